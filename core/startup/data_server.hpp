#pragma once
// Where the station's keyed files live: the data folder itself (SQLite, the
// default) or a PostgreSQL server shared by several stations, chosen in the
// station's Suite.ini, section "ServidorDatos":
//   Usar=1, Servidor (name, address or socket folder), Puerto (5432), Base,
//   Usuario, Clave (sealed like the other secrets; readable is taken too) or
//   ArchivoClaves (a PostgreSQL password file; none: libpq's own), and for
//   TLS ModoSSL (disable, prefer, require, verify-ca, verify-full),
//   Certificado and LlaveCertificado (a login by client certificate) and
//   CertificadoRaiz (the authority that signed the server's).
// The data folder (RutaDatos) and the folders under it are then kept on the
// server; every other folder stays local.
#include <string>

#include "platform/data/server_failure.hpp"
#include "platform/data/server_settings.hpp"

namespace clinora::core {

// The section as the station file holds it; `sealedPassword` is "Clave" as
// stored (sealed), never the clear text.
struct DataServerSetting {
    bool use = false;
    data::ServerSettings server;  // without the password
    std::string sealedPassword;
};
DataServerSetting readDataServer(const std::string& stationFile);
// Writes the section in one go; a non-empty `clearPassword` replaces the
// stored one, sealed. False, with the reason in *why, when the file could
// not be written.
bool writeDataServer(const std::string& stationFile, const DataServerSetting& setting, const std::string& clearPassword,
                     std::string* why = nullptr);

// Applies the choice of the station file for the data folder. False when the
// server's password is sealed and cannot be unsealed here (the key file is
// missing, unreadable or another one): the station then must not connect,
// and dataServerProblem() says why.
bool chooseDataStore(const std::string& stationFile, const std::string& dataFolder);

// Why the station cannot use the data server its station file chose, in one
// text for its user and its log ("|" between lines): which server, what
// failed and what to check. Empty when it is not on a server or the server
// took it; a readable password in the station file is then sealed there.
std::string dataServerProblem();
// Whether the station file chose a data server (the data folder is then not
// a database of its own).
bool dataOnServer();
// A connection the server (or the way to it) refused, in parts.
using data::ServerFailure;
using data::describeServerFailure;
// The same in one text ("|" between lines); `answer` is the connection's own words.
std::string explainServerFailure(const data::ServerSettings& s, const std::string& answer);
// Where the station's data are, as the log names it: the server (host,
// port, database, user) or the data folder.
std::string dataStoreName(const std::string& dataFolder);

// Run by chooseDataStore before it reads the station file: the tests' server
// series gives every test station its [ServidorDatos] here. nullptr: none.
// Returns the hook it replaces.
using StationFileHook = void (*)(const std::string& stationFile, const std::string& dataFolder);
StationFileHook setStationFileHookForTests(StationFileHook hook);

}  // namespace clinora::core
