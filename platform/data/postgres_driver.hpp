#pragma once
// The PostgreSQL driver: the keyed files of several stations on one database
// server. Each folder is a schema of the server's database, each physical file
// a table of it, with the SQLite driver's layouts; holds and locks are the
// server's advisory locks, so a station that dies releases them with its
// connection.
#include "platform/data/driver.hpp"

#include <cstdint>
#include <initializer_list>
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
Driver& postgresDriver();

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

// Rows read inside the database's open transaction are locked to it until
// its end (a server's), so a read and the write back of the same row need no
// lock of their own. False on the embedded store, whose transactions hold the
// whole database (BEGIN IMMEDIATE).
bool locksRowsRead(const Database& db);

class RecordFile;
// Inside a save on the server: the records of the open `file` whose first
// `leading` components of `key` equal those of one of `values` (as
// keyValuesOf gives them), read in one statement in the key's order, locked
// to the save and kept for it. The reads of each that follow are served
// without a round trip, and saves that meet on some of them lock those in
// the same order: they wait for each other, never deadlock. 0 and nothing
// done outside a save or on the embedded store.
int lockAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values);
// The same without locking them: kept as the save's look-ups, served as read
// to the file's reads that lock nothing (UnlockedReads).
int lookAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values);
// Several reads ahead (lockAhead, lookAhead) of one folder in one round trip,
// run in the order given: saves that lock the same records in the same order
// still never deadlock.
struct ReadAhead {
    RecordFile* file = nullptr;
    int key = 0;
    std::size_t leading = 0;
    std::vector<KeyValues> values;
    bool lock = true;
};
int readAheadAll(const std::vector<ReadAhead>& reads);
// Inside a save on the server: whether the record that the values of a unique
// key in the file's buffer name is one the save read locked or wrote, and so
// holds to its end. False elsewhere.
bool heldBySave(RecordFile& file, int key);

// While it lives, the reads of these files inside a save of this thread on
// the server lock nothing: look-ups the save never writes (salespersons, card
// kinds), or a record read early whose write comes late, after a locked read
// of its own (the customer's balances). A write of a row read so is held to
// the version read; one that finds it changed since by another station marks
// the transaction as conflicted (transactionConflicted), to be run again.
// Nothing changes outside a save or on the embedded store, whose
// transactions hold the whole database.
class UnlockedReads {
public:
    explicit UnlockedReads(std::initializer_list<const RecordFile*> files);
    ~UnlockedReads();
    UnlockedReads(const UnlockedReads&) = delete;
    UnlockedReads& operator=(const UnlockedReads&) = delete;

private:
    std::vector<const FileDef*> defs_;
};
// While it lives, the records of these files that a save of this thread on
// the server writes are ones it adds to (a product's stock, a month's
// totals) or stamps (a last sale): read without a lock and written as what
// the save changed in them, each of the `adds` fields as `field = field +
// the change`, any other changed field as its new value. Such a write sent
// late takes the row's lock only then, near the commit: two stations' saves
// sharing a product wait for each other only there, and neither's addition
// is lost. A row the save wrote so is written so to the save's end, in or
// out of the scope. A missing record is still locked by its key, so two
// first adds of one make one record. Nothing changes outside a save, with
// one writer a folder or on the embedded store.
class AddedUp {
public:
    struct File {
        const RecordFile* file = nullptr;
        std::vector<std::string> adds;  // the fields added to, by name
    };
    explicit AddedUp(std::vector<File> files);
    ~AddedUp();
    AddedUp(const AddedUp&) = delete;
    AddedUp& operator=(const AddedUp&) = delete;

private:
    std::vector<const FileDef*> defs_;
};
// Whether stations on the server write at once, each transaction holding
// only the rows it touches (the default), or one at a time per data folder
// (CLINORA_PG_CONCURRENT=0 in the station's environment).
bool serverWritesAtOnce();
// The database's open (or just ended) transaction failed on a conflict with
// another station's (a deadlock, a serialisation failure, a unique key
// another station took since this one looked): run again as a whole, it goes
// through. Cleared when the next one begins.
bool transactionConflicted(const Database& db);

// The schema that holds a folder on the server.
std::string serverSchemaOf(const std::string& folder);
// Whether a folder is on the server under the present settings.
bool folderOnServer(const std::string& folder);

}  // namespace clinora::data
