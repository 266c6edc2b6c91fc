#pragma once
// What the files of the SQLite driver share: a prepared statement, the
// values bound and read, and the database and table classes whose methods
// those files define by concern.
#include "platform/data/driver.hpp"
#include "platform/data/locks.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/record.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/data/word_index_driver.hpp"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clinora::data::lite {

inline constexpr const char* kDatabaseFile = "clinora.db";
inline constexpr std::size_t kKeptRows = 1024;  // rows kept a table within one transaction
inline constexpr std::size_t kFirstPage = 64;   // the page a reposition reads, unless asked for more

inline constexpr const char* kLayoutTable =
    "CREATE TABLE IF NOT EXISTS \"~layout\"(name TEXT PRIMARY KEY, layout TEXT NOT NULL, "
    "version INTEGER NOT NULL DEFAULT -1)";

// A database found damaged while it is used: said once a file, with what to
// do; the text each failure says after it. `first`: it was not known before.
std::string tellDamaged(const std::string& folder, bool none, bool& first);
// The damage noted in the database file's own header, for the stations and
// starts that find no mark beside it (the folder took no new file, or the
// mark was removed by hand): through a connection of its own, so it is not
// undone with the transaction that met the damage. False when it could not be.
bool flagDamagedHeader(const std::string& folder);
// Whether the header of the database `h` has that note.
bool damagedHeader(sqlite3* h);
// What a write into a database found damaged says, with what to do; empty
// while the file of `folder` is not known damaged. `seen` is the caller's
// count of the files found damaged when it last asked: it is asked again only
// when another was found since.
std::string damagedRefusal(const std::string& folder, unsigned& seen);
// How a connection syncs its commits.
const char* syncPragma();
inline std::string quote(std::string_view id) { return quoteIdentifier(id); }
// A new database file, made aside and linked into place.
void makeDatabaseFile(const std::string& path);
// SQLite's result code as a record-file error.
int codeOf(int rc);

class Stmt {
public:
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s_); }
    int prepare(sqlite3* db, const std::string& sql) {
        sqlite3_finalize(s_);
        s_ = nullptr;
        return sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s_, nullptr);
    }
    explicit operator bool() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    void reset() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    // For a statement whose every parameter is bound again before each step.
    void rewind() { sqlite3_reset(s_); }

private:
    sqlite3_stmt* s_ = nullptr;
};

void bindSlot(sqlite3_stmt* st, int& idx, FieldType t, const Slot& s, bool folded = false);
void readSlot(sqlite3_stmt* st, int col, const FieldDef& f, Slot& s);

class SqliteDatabase;

// What every handle on one table of a connection shares: the layout it was
// opened with, its key columns and its prepared statements. Kept by the
// connection across closes, so that a file opened and closed around each
// save does not prepare its statements again. A statement is always reset
// before a call returns, so handles never see each other's.
struct TableShared {
    explicit TableShared(const FileDef& d)
        : def(d), folded(foldedFields(def)), keys(sqlKeys(def)), byKey(def.keys.size()), maxLast(def.keys.size()) {}
    FileDef def;
    std::vector<bool> folded;
    std::vector<SqlKey> keys;
    Stmt insert, updateAny, updateChecked, erase, eraseChecked, exists, byId, count, empty;
    std::vector<Stmt> byKey, maxLast;
    std::map<int, Stmt> scans;                                   // by key * 8 + backward * 4 + from * 2 + inclusive
    std::map<std::pair<int, std::vector<bool>>, Stmt> erasures;  // by key and components used
    // Reads of some fields only: scans by their slot, reads by key, each with its fields.
    std::map<std::pair<int, std::vector<int>>, Stmt> fieldScans, fieldsByKey;
    std::unordered_map<std::string, Stmt> changes;  // updates by the set of columns they write
    std::int64_t schema = -1;                       // the schema version its layout was last checked at
    bool current = true;                            // still the connection's entry for the table

    // Rows read or written inside the connection's write transaction: no
    // other connection can change them before it ends, and every change
    // through this connection passes here. rowsToken tells which transaction.
    struct KeptRow {
        std::int64_t version = 0;
        std::vector<Slot> cells;
        std::string memo;
    };
    std::unordered_map<std::int64_t, KeptRow> rows;
    std::uint64_t rowsToken = 0;
};

class SqliteTable final : public Table {
public:
    SqliteTable(SqliteDatabase& db, std::shared_ptr<TableShared> shared, const std::string& table);
    const FileDef& def() const override { return def_; }
    int count(std::int64_t& n) override;
    int fetchById(std::int64_t id, Record& into, StoredRow& row) override;
    int fetchByKey(int key, const KeyValues& kv, Record& into, StoredRow& row) override;
    int fetchFieldsByKey(int key, const KeyValues& kv, const std::vector<int>& fields, Record& into,
                         StoredRow& row) override;
    int scan(const ScanRequest& req, Page& page) override;
    int eraseMatching(int key, const KeyValues& kv, const std::vector<bool>& use, std::int64_t& erased) override;
    int maxLast(int key, const KeyValues& leading, Slot& out, bool& found) override;
    int insert(const Record& rec, StoredRow& row) override;
    int update(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row) override;
    int erase(std::int64_t id, std::int64_t expectVersion) override;
    int empty() override;

private:
    using KeyInfo = SqlKey;
    int prep(Stmt& st, const std::string& sql);
    int fail(int rc);
    std::string selectList() const;
    int readRow(sqlite3_stmt* st, Slot* cells, std::string* memo, StoredRow& row);
    void readFields(sqlite3_stmt* st, const std::vector<int>& fields, Slot* cells, StoredRow& row);
    void bindRecord(sqlite3_stmt* st, int& idx, const Record& rec);
    void bindKey(sqlite3_stmt* st, int& idx, const KeyInfo& k, const KeyValues& kv, std::size_t n);
    int step(Stmt& st);
    int fetchOne(Stmt& st, Record& into, StoredRow& row);
    int writeChanges(std::int64_t id, const Record& rec, StoredRow& row, bool& done);
    int changesStatement(const std::vector<int>& changed, bool memoChanged, Stmt*& out);
    void keepChanges(std::int64_t id, const Record& rec, const std::vector<int>& changed, std::string_view memo,
                     bool memoChanged);
    int updateWhole(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row);
    int changedOrGone(std::int64_t id);

    SqliteDatabase& db_;
    std::shared_ptr<TableShared> shared_;
    const FileDef& def_;
    std::string table_;  // quoted
    const std::vector<bool>& folded_;
    const std::vector<KeyInfo>& keys_;
    Stmt &insert_, &updateAny_, &updateChecked_, &erase_, &eraseChecked_, &exists_, &byId_, &count_, &empty_;
    std::vector<Stmt>&byKey_, &maxLast_;
    std::map<int, Stmt>& scans_;
    std::map<std::pair<int, std::vector<bool>>, Stmt>& erasures_;
    std::map<std::pair<int, std::vector<int>>, Stmt>&fieldScans_, &fieldsByKey_;
    // The statement of the handle's last read of some fields, found again
    // without making its key (a walk over each document's lines asks often).
    struct LastFields {
        int slot = -1;
        std::vector<int> fields;
        Stmt* st = nullptr;
    } lastScan_, lastByKey_;
    static Stmt& fieldsStmt(std::map<std::pair<int, std::vector<int>>, Stmt>& in, int slot,
                            const std::vector<int>& fields, LastFields& last) {
        if (last.st && last.slot == slot && last.fields == fields) return *last.st;
        last = {slot, fields, &in[{slot, fields}]};
        return *last.st;
    }
    std::unordered_map<std::string, Stmt>& changes_;
    std::string shape_;  // the key of changes_ being built

    // The row this handle last read or wrote, as stored: a change is written
    // against it without reading the row again. It holds only while nothing
    // was rolled back on the connection since (epoch), and the write itself
    // is held to its version.
    struct Image {
        std::int64_t id = 0;
        std::int64_t version = 0;
        std::uint64_t epoch = 0;
        std::vector<Slot> cells;
        std::string memo;
    } image_;
    bool imageOf(std::int64_t id) const;
    std::unordered_map<std::int64_t, TableShared::KeptRow>* keptRows();
    void keepImage();
    void wroteRows();  // a change not kept row by row
};

class SqliteDatabase final : public Database, public std::enable_shared_from_this<SqliteDatabase> {
public:
    explicit SqliteDatabase(std::string folder) : folder_(std::move(folder)) {}
    ~SqliteDatabase() override {
        for (auto& t : tables_) t.second->current = false;
        tables_.clear();
        stmts_.clear();
        if (reader_) sqlite3_close_v2(reader_);
        if (db_) sqlite3_close_v2(db_);
    }
    int connect();
    // Once its file was found damaged the connection writes nothing more
    // (SQLite's query_only: a write statement fails when it runs); true then.
    bool damaged();
    // The same, first reading the mark another station may have left beside
    // the file, and (`header`) the note in the file's header: before a save
    // (whose header is read within it) and a single write.
    bool damagedForWriting(bool header = true);
    // A single write's turn among the folder's writers (its commit ends it).
    void takeTurn() { busyMs_ = int(turn_.take(folder_, std::chrono::milliseconds(kBusyMs)).count()); }
    void leaveTurn() {
        turn_.leave();
        busyMs_ = kBusyMs;
    }

    const std::string& folder() const override { return folder_; }

    int probe(const FileDef& def, const std::string& table) override;
    int create(const FileDef& def0, const std::string& table, bool keepExisting) override;
    int drop(const std::string& table) override;

    // The layout is checked again only when the schema changed since the
    // last open of the table on this connection.
    int open(const FileDef& def0, const std::string& table, std::unique_ptr<Table>& out) override;
    int begin(std::chrono::milliseconds timeout) override;
    int commit() override;
    int rollback() override;
    bool inTransaction() const override { return db_ && !reading_ && !sqlite3_get_autocommit(db_); }
    // A read transaction held between statements; never a write transaction.
    int beginReading() override;
    void endReading() override;
    // Before anything that may write: a write inside the read transaction
    // would wait for its end to be committed, or meet a later commit.
    void stopReading();
    int savepoint();
    int rollbackToSavepoint();
    int releaseSavepoint();
    std::uint64_t localWrites() const override { return writes_; }
    // Changes with every rollback and every failed statement: rows kept by
    // the handles since then may no longer be what is stored.
    std::uint64_t epoch() const { return epoch_; }
    // Changes with every transaction's start and end and with anything that
    // could change rows behind the tables' backs.
    std::uint64_t rowsToken() const { return rowsToken_; }
    void forgetRows() { ++rowsToken_; }
    // At a transaction's end: what was kept for it is spent.
    void dropKeptRows();
    // Both give the pager's change counter: the pragma only makes it look at
    // the database now; a read statement leaves it as that read found it.
    std::int64_t dataVersion() override;
    std::int64_t readDataVersion() override;
    std::string lastMessage() const override { return message_; }
    int openLocks(std::unique_ptr<Locks>& out) override { return openFolderLocks(folder_, out); }

    int storedTables(std::vector<StoredTable>& out) override;
    int setVersion(const std::string& table, int version) override;

    sqlite3* handle() const { return db_; }
    // The connection of the reads by a caller's own statement: read-only and
    // allowed nothing but reading, so the store refuses whatever would write;
    // UPPER folds the Spanish letters as the conditions' values are folded.
    sqlite3* reader(std::string& error);
    // The reader's printf and format, bound as its values are.
    static bool boundFormatting(sqlite3* reader);
    void wrote() { ++writes_; }
    bool ready = false;  // connected; only such a connection is kept idle
    // Taken again after it was kept idle: other programs may have rebuilt a
    // table or added the layout's version column meanwhile.
    void resumed();
    int fail(int rc);

private:
    static constexpr int kBusyMs = 10000;

    // Another connection's lock is waited for in short even steps, up to
    // busyMs_. SQLite's own timeout sleeps longer the longer it has waited
    // (100 ms a try after the first quarter second), so with four stations
    // saving back to back the one that had waited longest kept missing the
    // moments the lock was free to those that had just begun, and waited
    // seconds for it.
    static int waitBusy(void* self, int tries);
    int busyMs_ = kBusyMs;
    std::chrono::steady_clock::time_point busySince_;
    // Its transactions take their turn among the folder's writers (begin
    // to commit or rollback), so the wait above is rarely for another save.
    WriterTurn turn_;
    // After each commit, its write lock let go: the turn ends there, before
    // the journal is written into the file (every 1000 pages, as SQLite's
    // own checkpoint), so the next writer does not wait for those syncs.
    static constexpr int kCheckpointPages = 1000;
    static int committed(void* self, sqlite3* h, const char* schema, int pages);
    // The damage this connection found, noted in the file's header once no
    // transaction of its own holds the file.
    bool headerDue_ = false;
    void flagHeaderWhenDue();
    // Whether the file's header notes a damage (damagedHeader, its statement kept).
    bool headerNoted();
    Stmt headerRead_;

    static void upperOf(sqlite3_context* cx, int, sqlite3_value** v);
    static int onlyReading(void*, int action, const char*, const char*, const char*, const char*);

    // A table made, dropped or rebuilt: handles still open on it keep what
    // they share, but no longer as the table's entry (their writes then
    // make every kept row unknown).
    void forgetTable(const std::string& table);
    // After a rollback: a table made inside it went with it, and the schema
    // version went back, so every layout is checked again at the next open.
    void recheckTables();

    // -1 when it cannot be read.
    std::int64_t schemaVersion();
    bool hasVersions();

    // Structure changes and the transactions of the structure work.
    int exec(const std::string& sql);

    // Tables of earlier releases let SQLite give a deleted last row's id to
    // the next row, so a stale record could reach another station's new one.
    // They are rebuilt once with AUTOINCREMENT, every row keeping its id. Done
    // at an open outside a transaction; when it cannot be done now (read-only
    // folder, a long writer elsewhere) the table is used as it is and the next
    // open tries again.
    void keepIdsUnique(const FileDef& def, const std::string& table);
    int freshSchema();

    // From the schema SQLite already holds in memory: a query of
    // sqlite_schema reads every table's and index's text, and the frame
    // opens dozens of files at start.
    int autoIncrementing(const std::string& table, bool& kept);

    // Whether the folder holds the table (not a view). The schema SQLite
    // holds is brought up to date first: another station may have made or
    // dropped the table since, and only a statement notices that.
    int tableThere(const std::string& table, bool& there);
    int rebuildWithIds(const FileDef& def, const std::string& table);

    // The word index of a table: an FTS5 table of 3-character runs over its
    // indexed fields, fed by triggers, so every write path keeps it true
    // (those of an older release included). Its names are not record files.
    static std::string wordsTable(const std::string& table) { return table + "~words"; }
    static std::vector<std::string> wordTriggers(const std::string& table);
    int dropWords(const std::string& table);
    int makeWords(const FileDef& def, const std::string& table, bool fill);
    // Whether the table's word index and all its triggers are there.
    int wordsThere(const std::string& table, bool& there);
    // An existing folder's table gets its word index at its first open
    // outside a transaction; one left half there (its triggers dropped with
    // the table by an older release) is made again from the records.
    void keepWordsIndexed(const FileDef& def, const std::string& table);

public:
    // Whether the word index of a table can be trusted on this connection.
    bool wordsReady(const std::string& table);
    Stmt& wordsStatement(const std::string& sql) { return wordsStmts_[sql]; }

private:
    int storedLayout(const std::string& table, std::string& layout, bool& found);
    int createIn(const FileDef& def, const std::string& table);

    std::string folder_;
    sqlite3* db_ = nullptr;
    sqlite3* reader_ = nullptr;  // reader()
    std::uint64_t writes_ = 0;
    std::uint64_t epoch_ = 1;
    std::uint64_t rowsToken_ = 1;
    int savepoints_ = 0;    // open inside the transaction
    int readers_ = 0;       // beginReading calls not ended yet
    bool reading_ = false;  // the read transaction of beginReading is open
    Stmt dataVersion_;
    std::string message_;
    int lastCode_ = 0;
    std::string damaged_;  // what a write says once the file was found damaged
    unsigned damageSeen_ = 0;
    std::map<std::string, std::shared_ptr<TableShared>> tables_;
    Stmt schemaVersion_;
    Stmt layoutOf_;      // a table's stored layout
    Stmt schemaCheck_;   // a statement that brings the schema up to date
    int versions_ = -1;  // whether "~layout" has its version column; -1 not asked yet
    std::vector<Stmt> stmts_;
    std::set<std::string> idsKept_;    // tables known to give every id once
    std::set<std::string> wordsKept_;  // tables whose word index is there and fed
    std::map<std::string, std::int64_t> wordsSchema_;
    std::map<std::string, Stmt> wordsStmts_;
};

}  // namespace clinora::data::lite

// The pieces of the driver see each other's names as those of one file.
namespace clinora::data {
using namespace lite;
}  // namespace clinora::data
