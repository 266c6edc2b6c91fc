#pragma once
// The data server the keyed files may be kept on, as the station chose it,
// and what the rest of the system asks of it, whatever driver serves it.
#include <cstdint>
#include <string>
#include <vector>

namespace clinora::data {

struct ServerSettings {
    std::string host;  // a name, an address or a socket folder; empty: the local socket
    int port = 5432;
    std::string database;
    std::string user;
    std::string password;  // empty: the PostgreSQL password file (or none)
    std::string passFile;  // empty: libpq's own (~/.pgpass, PGPASSFILE)
    // TLS: the mode ("disable", "prefer", "require", "verify-ca",
    // "verify-full"; empty: see effectiveSslMode), and for a login by client
    // certificate the certificate and its key; the root certificate checks
    // the server's.
    std::string sslMode;
    std::string sslCert;
    std::string sslKey;
    std::string sslRootCert;
    // The data folder kept on the server: it and the folders under it are
    // schemas there, every other folder (work copies, exports) stays a local
    // SQLite folder. Empty: every folder is on the server.
    std::string folder;
};

// A server on this machine: no host (the local socket), a socket folder,
// "localhost" or a loopback address. Every name in a list of hosts must be.
bool serverOnThisMachine(const std::string& host);
// The TLS mode a connection asks for: the one set, else "require" for a
// server on another machine (passwords and data never cross the network in
// clear without a word) and libpq's "prefer" for one on this machine.
std::string effectiveSslMode(const ServerSettings& s);
// The warning for a mode set to let a connection to another machine go in
// clear ("disable", "allow", "prefer"); empty when there is nothing to tell.
std::string clearConnectionRisk(const ServerSettings& s);

// Replaces the settings; connections made before keep theirs until their
// threads make new ones.
void setServerSettings(const ServerSettings& s);
ServerSettings serverSettings();
// Connects once with `s` and leaves; empty when the server took it, else the
// reason, in the words a user is shown.
std::string checkServer(const ServerSettings& s);
// From now on the keyed files go to the server of serverSettings();
// setKeyedDriver(nullptr) brings them back to the data folder.
void keepKeyedFilesOnServer();

// What a copy of a data folder would replace on the server: the schemas of
// the clinic's data ("datos" and the folders under it) with their files'
// record counts, and the stations' sessions now on the database.
struct ServerHoldings {
    std::vector<std::string> schemas;
    int tables = 0;
    std::int64_t records = 0;
    int stations = 0;
};
// 0, or ERR_DRIVER with `error` in the words a user is shown.
int serverHoldings(const ServerSettings& s, ServerHoldings& out, std::string& error);

// The schema that holds a folder on the server.
std::string serverSchemaOf(const std::string& folder);
// Whether a folder is on the server under the present settings.
bool folderOnServer(const std::string& folder);

}  // namespace clinora::data
