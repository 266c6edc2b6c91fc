#pragma once
// The storage-driver interface. Everything above it (RecordFile, the managers,
// views) speaks only these calls; a driver turns them into its own storage
// (SQLite tables, a raw byte file, a text file, later PostgreSQL). Results are
// the runtime's error codes (errors.hpp), 0 for success.
#include "platform/data/file_errors.hpp"
#include "platform/data/record.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clinora::data {

// Where a physical name points: the database of its folder and the table
// named by its file name.
struct PhysicalName {
    std::string folder;  // a directory path with "/" separators; "." for none
    std::string table;   // upper case, ".TPS" dropped
    std::string file;    // the file name as given (raw and text drivers)
};
// Splits a physical name as the name globals write it ("C:\datos\CFPARAME.TPS",
// "/srv/datos\CFPARAME.TPS"); false when it names no file.
bool splitPhysicalName(std::string_view name, PhysicalName& out);

// One stored record as a driver hands it over.
struct StoredRow {
    std::int64_t id = 0;       // stored order: the order of adding
    std::int64_t version = 0;  // changes with every write of the row
};

// The values of a key's index columns, folded where the key folds
// (keyValuesOf), in the slot member that the field's type uses.
using KeyValues = std::vector<Slot>;
KeyValues keyValuesOf(const FileDef& def, int key, const Record& rec);
// The column of a key component holds folded text (a stored folded column).
bool foldedComponent(const FileDef& def, const KeyDef& key, int component);

// Records read ahead in one order: fields() slots per record, one after another.
struct Page {
    int fields = 0;
    // The field numbers a record's slots hold, in order, when the scan read
    // only some (ScanRequest::fields); empty: every field, then the memo.
    std::vector<int> columns;
    std::vector<Slot> cells;
    std::vector<std::string> memos;
    std::vector<StoredRow> rows;
    std::size_t size() const { return rows.size(); }
    void clear() {
        columns.clear();
        cells.clear();
        memos.clear();
        rows.clear();
    }
};

// A position in a key order (or in stored order when key < 0).
struct ScanFrom {
    KeyValues values;       // empty: from the start (or end) of the order
    std::int64_t id = 0;    // tie-breaker within equal key values
    bool inclusive = true;  // SET(key, key) starts at >=; next after a record is >
};

struct ScanRequest {
    int key = -1;  // index into FileDef::keys; -1 stored order
    bool backward = false;
    std::optional<ScanFrom> from;
    // Only the records whose first `equal` key components are these values
    // (as keyValuesOf gives them): a walk over one document's lines reads
    // no further than its last line.
    std::size_t equal = 0;
    KeyValues equalValues;
    int limit = 100;
    // Only these fields' columns (numbers, ascending, no GROUP; the key's
    // components among them): a walk that uses a few fields of a wide record
    // does not fetch the rest. Null: every field and the memo.
    const std::vector<int>* fields = nullptr;
};

class Table {
public:
    virtual ~Table() = default;
    virtual const FileDef& def() const = 0;
    virtual int count(std::int64_t& n) = 0;
    virtual int fetchById(std::int64_t id, Record& into, StoredRow& row) = 0;                // 35 when none
    virtual int fetchByKey(int key, const KeyValues& kv, Record& into, StoredRow& row) = 0;  // 35
    // The same reading only `fields` (numbers, ascending, no GROUP): the
    // other slots and the memo of `into` stay as they were. A driver without
    // such a read reads the whole record aside and copies those fields.
    virtual int fetchFieldsByKey(int key, const KeyValues& kv, const std::vector<int>& fields, Record& into,
                                 StoredRow& row);
    // Reads up to limit records in order into a page, so that the page can be
    // served later without touching the database.
    virtual int scan(const ScanRequest& req, Page& page) = 0;
    // Deletes, in one statement, every record whose key components marked in
    // `use` equal kv (as keyValuesOf gives them), within the key's own records
    // (a key that leaves out empty records leaves them out here too). 80 when
    // the driver has no such statement; the caller then deletes one by one.
    virtual int eraseMatching(int key, const KeyValues& kv, const std::vector<bool>& use, std::int64_t& erased) {
        (void)key, (void)kv, (void)use, (void)erased;
        return ERR_UNSUPPORTED;
    }
    // Highest value of the key's last component under equal leading components.
    virtual int maxLast(int key, const KeyValues& leading, Slot& out, bool& found) = 0;
    virtual int insert(const Record& rec, StoredRow& row) = 0;  // 40
    // expectVersion < 0 overwrites; otherwise 89 when the row changed since.
    virtual int update(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row) = 0;
    // expectVersion < 0 deletes whatever is there; otherwise 89 when the row
    // changed since, 35 when it is gone.
    virtual int erase(std::int64_t id, std::int64_t expectVersion) = 0;
    virtual int empty() = 0;
};

// Locks between handles and stations: one space of 64-bit numbers per
// database, each lock shared or exclusive. A handle's locks go when it drops
// them or its process ends, so a killed station leaves none behind.
class Locks {
public:
    virtual ~Locks() = default;
    virtual bool tryLock(std::int64_t n, bool exclusive) = 0;  // never waits
    virtual bool heldElsewhere(std::int64_t n) = 0;            // by another handle, either kind
    virtual void unlock(std::int64_t n) = 0;
    // Serialises the open checks of every station on the database.
    virtual bool lockGate() = 0;
    virtual void unlockGate() = 0;
    // After a call that failed: why the store that keeps the locks could not
    // be reached (a server lost), in the words a user is shown; empty when
    // the lock was only held by another handle.
    virtual std::string unreachable() { return {}; }

    // Whether an exclusive lock could be taken now (none is kept).
    virtual bool isFree(std::int64_t n) {
        if (!tryLock(n, true)) return false;
        unlock(n);
        return true;
    }

    bool lockWithin(std::int64_t n, int seconds);  // exclusive, retried
    bool freeWithin(std::int64_t n, int seconds);  // isFree, retried
    // The numbers of one table: its sharing bytes, its whole-file lock, its records.
    static std::int64_t tableBase(const std::string& table);
    enum Slot : std::int64_t {
        OPEN_READ = 0,
        OPEN_WRITE = 1,
        DENY_READ = 2,
        DENY_WRITE = 3,
        WHOLE_FILE = 4,
        FIRST_RECORD = 16
    };
    static std::int64_t recordLock(std::int64_t base, std::int64_t id) {
        return base + FIRST_RECORD + (id & ((std::int64_t(1) << 35) - 1));
    }
};

// What a database holds for one of its tables: the layout the table was
// made with (fields, keys with flags and components, memo) and the structure
// version written for it.
struct StoredTable {
    std::string table;
    FileDef layout;
    bool readable = true;  // false: the stored layout could not be read
    int version = -1;      // -1: none written
};
// Two definitions give the same stored layout.
bool sameLayout(const FileDef& a, const FileDef& b);

class Database {
public:
    virtual ~Database() = default;
    virtual const std::string& folder() const = 0;
    // 0 when the table exists with this layout, 2 when missing, 47 when its
    // stored layout differs, or another code.
    virtual int probe(const FileDef& def, const std::string& table) = 0;
    // Replaces a table there; with keepExisting, a table of this layout that is
    // already there (another station just made it) is kept as it is.
    virtual int create(const FileDef& def, const std::string& table, bool keepExisting = false) = 0;
    virtual int drop(const std::string& table) = 0;
    virtual int open(const FileDef& def, const std::string& table, std::unique_ptr<Table>& out) = 0;
    // Transactions over every table of this database. begin waits up to timeout
    // for other stations' writers; 48 when it cannot start.
    virtual int begin(std::chrono::milliseconds timeout) = 0;
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    // Reads from one committed state: until the matching endReading, the
    // reads through this connection see no commit made after the first of
    // them (and on SQLite take the read lock once, not once a statement).
    // Nested calls count; inside a transaction they change nothing; a write
    // or a transaction begun through the connection ends the state first.
    // 80 when the driver has none (each read is then its own).
    virtual int beginReading() { return ERR_UNSUPPORTED; }
    virtual void endReading() {}
    // Changes through this connection since it was made; lets cursors notice
    // their own process's writes without asking the database.
    virtual std::uint64_t localWrites() const = 0;
    // A number that changes when another connection commits a change.
    virtual std::int64_t dataVersion() = 0;
    // The same number as the last read through this connection saw it,
    // without asking the database again.
    virtual std::int64_t readDataVersion() { return dataVersion(); }
    // The driver's text for the last code 90 (and 36, 5) it returned.
    virtual std::string lastMessage() const = 0;
    // A lock handle of its own for one file handle; runtime code.
    virtual int openLocks(std::unique_ptr<Locks>& out) = 0;
    // Every table with its stored layout and version, read in one pass, so a
    // structure check costs one query whatever the number of files. 80 when
    // the driver keeps no layouts.
    virtual int storedTables(std::vector<StoredTable>& out) {
        out.clear();
        return ERR_UNSUPPORTED;
    }
    // Writes a table's structure version; 2 when the table is not there.
    virtual int setVersion(const std::string& table, int version) {
        (void)table, (void)version;
        return ERR_UNSUPPORTED;
    }

    // Kept here for the layer above: the handles streaming into the open
    // transaction, and whether a LOGOUT owns it.
    int streams = 0;
    bool logoutOwns = false;
};

class Driver {
public:
    virtual ~Driver() = default;
    virtual const char* name() const = 0;
    // The calling thread's connection to the database of a folder.
    virtual int connect(const std::string& folder, std::shared_ptr<Database>& out) = 0;
    // The driver's text for the calling thread's last failed connect.
    virtual std::string lastMessage() const = 0;
};

// Drivers by kind. The keyed kind is SQLite unless a station setting picks
// another registered driver.
Driver& driverFor(DriverKind kind);
void setKeyedDriver(Driver* driver);  // nullptr: back to SQLite
Driver& sqliteDriver();
Driver& rawDriver();
Driver& asciiDriver();

}  // namespace clinora::data
