#pragma once
// What the files of the PostgreSQL driver share: the client library's calls,
// a connection, the statements' values and results, and the database and
// table classes whose methods those files define by concern.
#include "platform/data/driver.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/record.hpp"
#include "platform/data/server_requests.hpp"
#include "platform/data/server_settings.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/data/word_index_driver.hpp"
#include "platform/rt/hash.hpp"
#include "platform/rt/loaded_library.hpp"
#include "platform/rt/text.hpp"

#include <libpq-fe.h>

#include <sys/types.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace clinora::data::pg {

// clang-format off
#define CLINORA_PQ_CALLS(X) \
    X(PQcancel) X(PQclear) X(PQcmdStatus) X(PQcmdTuples) X(PQconnectdbParams) X(PQconsumeInput) \
    X(PQenterPipelineMode) X(PQerrorMessage) X(PQexec) X(PQexecParams) X(PQexecPrepared) \
    X(PQexitPipelineMode) X(PQfinish) X(PQfname) X(PQfreeCancel) X(PQftype) X(PQgetCancel) \
    X(PQgetResult) X(PQgetisnull) X(PQgetlength) X(PQgetvalue) X(PQisBusy) X(PQnfields) \
    X(PQntuples) X(PQpipelineSync) X(PQprepare) X(PQreset) X(PQresultErrorField) \
    X(PQresultErrorMessage) X(PQresultStatus) X(PQsendQueryParams) X(PQsendQueryPrepared) \
    X(PQserverVersion) X(PQsetClientEncoding) X(PQsetNoticeProcessor) \
    X(PQsocket) X(PQstatus) X(PQtransactionStatus)
// clang-format on

struct PqCalls {
    CLINORA_PQ_CALLS(CLINORA_LIBRARY_CALL)
    std::string failed;  // why it could not be loaded, in the user's words
};

// The client library, loaded at the first call.
const PqCalls& pqCalls();

// A server that cannot be reached, as a station says it whatever the request:
// which server, what failed, what to check.
std::string unreachableText(const ServerSettings& s, std::string msg);
// A connection lost inside a transaction: what it had not committed is gone.
std::string lostText(const ServerSettings& s);
// A connection lost during a read by a caller's statement.
std::string lostReadText(const ServerSettings& s);

inline constexpr int kBusyMs = 10000;                         // other writers' rows: wait this long, then 5
inline constexpr std::int64_t kSetupLock = 0x636c696e6f7261;  // schema creation, all stations

extern std::mutex g_settingsMutex;
extern ServerSettings g_settings;
extern std::atomic<int> g_generation;
extern std::atomic<std::uint64_t> g_connections;
extern std::atomic<std::uint64_t> g_taken;
extern std::atomic<std::uint64_t> g_roundTrips;

// Counted, and shown to the tests' request hook (server_requests.hpp) first.
void requestHook(PGconn* c, std::string_view sql);
extern std::atomic<bool> g_requestHooked;
// The tests' maker of tables (server_requests.hpp); set before any table is made.
ServerTableHook& tableHook();
inline void roundTrip(PGconn* c, std::string_view sql) {
    g_roundTrips.fetch_add(1, std::memory_order_relaxed);
    if (g_requestHooked.load(std::memory_order_relaxed)) requestHook(c, sql);
}

// Stations writing at once (see ServerDatabase::begin), unless
// CLINORA_PG_CONCURRENT=0 brings back one writer per folder at a time.
bool concurrentWrites();

// Whether reads of the file (by its stored definition) inside a save of this
// thread lock nothing (UnlockedReads).
bool readsUnlocked(const FileDef* def);
// Of a file a save of this thread adds to (AddedUp): by field number
// (1-based), whether the save's changes of it are added; null when none.
const std::vector<bool>* addedUpFields(const FileDef* def);

bool under(const std::string& folder, const std::string& root);
std::string toText(std::int64_t v);
std::string toText(double v);
std::int64_t intOf(const char* p);

// Each "?" placeholder outside quoted identifiers and literals written as
// `mark` gives it (its number from 1).
template <class Mark>
std::string placeholders(const std::string& sql, Mark&& mark) {
    std::string out;
    out.reserve(sql.size() + 16);
    char quote = 0;
    int n = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '?') {
            out += mark(++n);
            continue;
        }
        out += c;
    }
    return out;
}

// "?" placeholders as "$1", "$2"...
std::string numbered(const std::string& sql);

// Values of one statement, as text.
struct Params {
    std::vector<std::string> v;
    void clear() { v.clear(); }
    void text(std::string_view s) { v.emplace_back(s); }
    void integer(std::int64_t i) { v.push_back(toText(i)); }
    void slot(FieldType t, const Slot& s, bool folded = false) {
        if (folded || isTextType(t))
            text(rt::clip(s.s));
        else if (isRealType(t))
            v.push_back(toText(s.r));
        else
            integer(s.i);
    }
};

struct Result {
    PGresult* r = nullptr;
    Result() = default;
    explicit Result(PGresult* p) : r(p) {}
    Result(Result&& o) noexcept : r(o.r) { o.r = nullptr; }
    Result& operator=(Result&& o) noexcept {
        std::swap(r, o.r);
        return *this;
    }
    ~Result() {
        if (r) pqCalls().PQclear(r);
    }
    int rows() const { return r ? pqCalls().PQntuples(r) : 0; }
    const char* at(int row, int col) const { return pqCalls().PQgetvalue(r, row, col); }
    bool null(int row, int col) const { return pqCalls().PQgetisnull(r, row, col); }
};

// One libpq connection. Not shared between processes: after a fork the
// child makes its own and leaves the parent's socket alone.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection(Connection&& o) noexcept { swap(o); }
    Connection& operator=(Connection&& o) noexcept {
        Connection gone(std::move(*this));
        swap(o);
        return *this;
    }
    ~Connection() {
        if (c_ && pid_ == getpid()) pqCalls().PQfinish(c_);
    }
    void swap(Connection& o) noexcept {
        std::swap(c_, o.c_);
        std::swap(pid_, o.pid_);
        std::swap(settings_, o.settings_);
        std::swap(prepared_, o.prepared_);
        std::swap(statements_, o.statements_);
    }

    // Everything that makes one connection differ from another.
    static std::string settingsKey(const ServerSettings& s) {
        std::string k;
        for (const std::string* v : {&s.host, &s.database, &s.user, &s.password, &s.passFile, &s.sslMode, &s.sslCert,
                                     &s.sslKey, &s.sslRootCert})
            k += *v + '\n';
        return k + std::to_string(s.port);
    }
    const std::string& settings() const { return settings_; }
    pid_t owner() const { return pid_; }

    bool open(const ServerSettings& s, std::string& message);

    bool alive() const { return c_ && pqCalls().PQstatus(c_) == CONNECTION_OK; }
    // Makes the connection again; every statement is prepared anew.
    bool reset() {
        if (!c_) return false;
        prepared_.clear();
        pqCalls().PQreset(c_);
        if (pqCalls().PQstatus(c_) != CONNECTION_OK) return false;
        Result r(pqCalls().PQexec(c_, ("SET lock_timeout = " + std::to_string(kBusyMs)).c_str()));
        return true;
    }
    PGconn* get() const { return c_; }
    // Ready for another user: alive, and nothing of the last one's prepared
    // statements (a table may be made again with other columns).
    bool freshen() {
        if (!alive() || pqCalls().PQtransactionStatus(c_) != PQTRANS_IDLE) return false;
        Result r(pqCalls().PQexec(c_, "DEALLOCATE ALL"));
        prepared_.clear();
        return pqCalls().PQresultStatus(r.r) == PGRES_COMMAND_OK;
    }

    Result exec(const std::string& sql) {
        roundTrip(c_, sql);
        return Result(pqCalls().PQexec(c_, sql.c_str()));
    }

    // Runs a statement with "?" placeholders, prepared the first time.
    Result run(const std::string& sql, const Params& p);

    struct Statement {
        std::string sql;
        Params params;
    };
    // Statements sent together and answered in one round trip, their results
    // in order. After a failed one the server skips the rest (their results
    // are PGRES_PIPELINE_ABORTED); a result left empty was never answered (a
    // lost connection).
    std::vector<Result> pipeline(const std::vector<const Statement*>& batch);

private:
    // The statement's name on this connection, prepared the first time; null
    // when the server refused it (`failed` says why).
    const std::string* prepared(const std::string& sql, const Params& p, Result& failed);

    PGconn* c_ = nullptr;
    pid_t pid_ = 0;
    std::string settings_;
    std::unordered_map<std::string, std::string> prepared_;
    std::uint64_t statements_ = 0;
};

int codeOfState(const char* state);

// ----- tables ----------------------------------------------------------------

class ServerDatabase;

class ServerTable final : public Table {
public:
    ServerTable(ServerDatabase& db, const FileDef& def, const std::string& qualified);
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
    // lockAhead: the rows, read locked in key order and kept for the save;
    // lookAhead: read as the save's look-ups.
    int readAhead(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock);
    // The same in two halves, for sending several reads ahead together.
    int aheadStatement(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock,
                       Connection::Statement& out);
    void keepAhead(const Result& r, bool lock);
    // Of a read ahead by a whole unique key: the values that found no record
    // (none for a read of fewer components, or one not locking them).
    std::vector<KeyValues> missingAhead(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock,
                                        bool addsUp);
    void noteMissing(int key, const std::vector<KeyValues>& missing);
    // The lock of a missing record's unique key values (as lockedIfMissing takes it).
    std::int64_t missingKeyLock(int key, const KeyValues& kv) const;
    std::int64_t missingKeyLock(int key, const Params& p) const;
    // Inside an AddedUp scope that names this file: the fields added to.
    const std::vector<bool>* addsUp() const;
    // heldBySave: whether the row of a unique key's values is kept for the save.
    bool holds(int key, const KeyValues& kv) {
        if (key < 0 || key >= int(keys_.size())) return false;
        Params p;
        bindKey(p, keys_[std::size_t(key)], kv, keys_[std::size_t(key)].cols.size());
        return keptByKey(key, p) != 0;
    }

private:
    void readRow(const Result& r, int row, Slot* cells, std::string* memo, StoredRow& out) const;
    void readCell(const Result& r, int row, int col, const FieldDef& f, Slot& s) const;
    int queryRead(const std::string& sql, const Params& p, Result& r);
    // A read by key that finds nothing inside a save locks the missing key.
    template <class Fetch>
    int lockedIfMissing(int key, const Params& p, Fetch&& fetch);
    // How a unique key's values name a record in the save's sets of missing ones.
    static std::string missingName(int key, const Params& p);
    // A written record is no longer missing by any of its unique keys.
    void noLongerMissing(const Record& rec);
    // Whether no record can have the unique keys of `rec`: one of them, whose
    // fields every other one holds, was found missing and locked by the save.
    bool addsMissingRecord(const Record& rec);
    std::string insertWithId_;
    void bindRecord(Params& p, const Record& rec) const;
    void bindKey(Params& p, const SqlKey& k, const KeyValues& kv, std::size_t n) const;
    int fetchOne(const std::string& sql, const Params& p, Record& into, StoredRow& row);
    int changedOrGone(std::int64_t id);
    // The save's own rows (ServerDatabase::kept): what is kept of a row read
    // or written, a read served from them, the row a unique key's values name.
    void keepRead(const StoredRow& row, const Slot* cells, const std::string* memo, bool lookup = false);
    void keepWritten(std::int64_t id, std::int64_t version, const Record& rec);
    void forget(std::int64_t id);
    bool serveKept(std::int64_t id, Record& into, StoredRow& row, bool lookup = false);
    std::int64_t keptByKey(int key, const Params& values, bool lookup = false);
    // The versions of the rows this transaction read locked or wrote: a write
    // of such a row cannot meet another station's change, so it need not be
    // answered at once (ServerDatabase::defer).
    std::unordered_map<std::int64_t, std::int64_t>& known();
    // The version a row is known by: known to this handle, or kept for the
    // save (read ahead locked, written through another handle); null when
    // neither.
    std::int64_t* knownVersion(std::int64_t id);
    // Versions by row id that belong to one transaction: emptied when another begins.
    struct TransactionVersions {
        std::unordered_map<std::int64_t, std::int64_t> map;
        std::uint64_t in = 0;  // the transaction they belong to
        std::unordered_map<std::int64_t, std::int64_t>& of(std::uint64_t now) {
            if (in != now) {
                map.clear();
                in = now;
            }
            return map;
        }
    };
    TransactionVersions known_;
    // Reads inside a save that lock nothing (UnlockedReads), and the versions
    // they read: a write of such a row is held to that version, and one that
    // finds it changed makes the save conflicted, to run again.
    bool unlocked() const;
    // A write of a row the save adds to (AddedUp), as what changed since the
    // save last read or wrote it; -1 when it knows the row by neither.
    int updateAdding(std::int64_t id, const std::vector<bool>& adds, const Record& rec, StoredRow& row);
    std::map<std::string, std::string> addingSql_;  // by the shape of the change
    std::unordered_map<std::int64_t, std::int64_t>& readUnlocked();
    TransactionVersions readUnlocked_;
    // A write that is not held to a version, of a row read unlocked: held to
    // the version read. Returns that version, or -1.
    std::int64_t versionReadUnlocked(std::int64_t id);

    // A page that came back short ended its walk: the walk's next page, asked
    // while the page itself would still be served from memory (no write
    // through the connection since, and as fresh as a page must be), is
    // known to be empty without asking the server.
    struct WalkEnd {
        bool known = false;
        int key = -1;
        bool backward = false;
        std::size_t equal = 0;
        KeyValues equalValues;
        std::int64_t lastId = 0;
        std::uint64_t writes = 0;
        std::chrono::steady_clock::time_point at;
    } walkEnd_;
    bool walkEnded(const ScanRequest& req) const;

    ServerDatabase& db_;
    FileDef def_;
    const FileDef* storage_;  // the definition the handles name (UnlockedReads)
    std::string table_;       // schema and table, quoted
    std::vector<bool> folded_;
    std::vector<SqlKey> keys_;
    std::string select_, byId_, insert_, updateAny_, updateChecked_;
    std::map<int, std::string> scans_;
    std::vector<std::string> byKey_;
    std::map<const std::string*, std::string> forUpdate_;  // the reads by id and key, locking
    std::string erase_;                                    // a write sent late: checked, answering with a row
    // Reads of some fields: scans by their slot, reads by key, each with its fields.
    std::map<std::pair<int, std::vector<int>>, std::string> fieldScans_, fieldsByKey_;
};

class ServerDatabase final : public Database {
public:
    ServerDatabase(std::string folder, std::string schema)
        : folder_(std::move(folder)), schema_(std::move(schema)), salt_(rt::fnv1a64(schema_)) {}

    ~ServerDatabase() override;
    int connect(const ServerSettings& s, bool makeIt);

    const std::string& folder() const override { return folder_; }
    std::string qualified(const std::string& table) const;
    int probe(const FileDef& def, const std::string& table) override;
    int create(const FileDef& def0, const std::string& table, bool keepExisting) override;
    int drop(const std::string& table) override;
    int open(const FileDef& def, const std::string& table, std::unique_ptr<Table>& out) override;

    // The text a word index compares: the field with its letters upper-cased
    // as the program does (ASCII and Latin-1, accents kept).
    static std::string wordsExpression(const FieldDef& f);
    // A trigram index (pg_trgm) on that text, made at the table's first open
    // outside a transaction; the server keeps it on every write. Without the
    // extension the searches still give the same rows, read without it.
    void keepWordsIndexed(const FileDef& def, const std::string& table);
    friend int clinora::data::postgresFindWords(Database&, const FileDef&, const std::string&, int, int,
                                                const std::string&, const KeyValues&, std::vector<std::int64_t>&);

    // By default one writing transaction per folder at a time, as SQLite's
    // BEGIN IMMEDIATE: a transaction-level advisory lock of the folder taken
    // within the start time-out. With concurrentWrites() there is no lock of
    // the folder: stations write at once, each transaction taking the rows it
    // reads by key or position (saving()) and writes, and waiting for a row
    // another station holds up to kBusyMs.
    int begin(std::chrono::milliseconds timeout) override;
    int commit() override;
    int rollback() override;
    bool inTransaction() const override;
    // Savepoints: sent with the writes kept before them; rolling back to one
    // drops the writes kept since, and forgets the versions of rows this
    // transaction knew (some of them it undid).
    int savepoint();
    int rollbackToSavepoint();
    int releaseSavepoint();
    bool conflicted() const { return conflicted_; }
    // The transaction the connection is in, counted from its first; 0 outside one.
    std::uint64_t transactionNumber() const { return inTransaction() ? transactions_ : 0; }
    // Whether rows read now stay as read until the transaction ends: locked
    // to it (writing at once), or under the folder's writer lock.
    bool readsHeld() const { return saving() || (!concurrentWrites() && inTransaction() && !broken_); }
    // A write whose answer is known before it is sent (the row's version is
    // this transaction's): kept and sent with the next statement that needs
    // an answer, or before the commit, all in one round trip. One that fails
    // there spoils the transaction: every statement after it and the commit
    // fail with its code, and nothing of the transaction is kept.
    bool canDefer() const { return inTransaction() && !broken_ && !deferredRc_ && deferred_.size() < kMaxDeferred; }
    void defer(std::string sql, Params p, std::string table, std::int64_t id, bool insert = false);
    // An id for a row of the table that an add sends late: taken from the
    // table's own sequence, a few at a time for the connection.
    int takeId(const std::string& table, std::int64_t& id);
    // A transaction of a LOGOUT (a save), not the batch of a stream: only its
    // reads lock rows.
    bool saving() const { return concurrentWrites() && logoutOwns && inTransaction(); }
    void noteConflict() { conflicted_ = true; }
    // Rows a save read locked or wrote, by table: no other station can change
    // them before it ends, so a read of one again is served from here. None
    // outside a save, and none once a statement of it failed.
    struct KeptRow {
        std::int64_t version = 0;
        std::vector<Slot> cells;
        std::string memo;
    };
    using KeptRows = std::unordered_map<std::int64_t, KeptRow>;
    // The look-ups a save read unlocked (UnlockedReads) are kept apart: they
    // are served again to reads unlocked only, as first read.
    KeptRows* kept(const std::string& table, bool lookups = false);
    // The values of unique keys the save's look-ups found no record for.
    std::set<std::string>* missingLookups(const std::string& table);
    // The values of unique keys the save found no record for and locked
    // (a read ahead of missing records): none is there until the save adds it.
    std::set<std::string>* missingLocked(const std::string& table);
    // The rows this save wrote as additions (AddedUp), by table, with the
    // fields added to: written so again to the save's end.
    const std::vector<bool>* addedRow(const std::string& table, std::int64_t id);
    void noteAdded(const std::string& table, std::int64_t id, const std::vector<bool>& adds);
    void forgetKept(const std::string& table);
    std::uint64_t localWrites() const override { return writes_; }
    // No cheap change counter on the server: a page read ahead is trusted only
    // while it is fresh.
    std::int64_t dataVersion() override { return ++versions_; }
    std::int64_t readDataVersion() override { return versions_; }
    std::string lastMessage() const override { return message_; }

    // A read by a caller's own statement (read_query.hpp), in a READ ONLY
    // transaction of its own: the server refuses whatever would write. The
    // folder's schema comes first in the names looked up, and the bare names
    // of its tables and columns are quoted as they are stored.
    int readOnly(const QueryRequest& req, QueryPage& out, std::string& error);
    int openLocks(std::unique_ptr<Locks>& out) override;
    int storedTables(std::vector<StoredTable>& out) override;
    int setVersion(const std::string& table, int version) override;

    // Runs a statement; a read outside a transaction that finds the connection
    // gone makes it again and runs once more. Inside a transaction a lost
    // connection fails everything until its commit or rollback, so nothing
    // after the loss is written on its own.
    int query(const std::string& sql, const Params& p, Result& r, ExecStatusType ok = PGRES_TUPLES_OK);
    int command(const std::string& sql);
    // Reads inside a transaction sent together (after the writes kept), in
    // one round trip and in order: the server runs each as if sent alone.
    int queryAll(const std::vector<const Connection::Statement*>& reads, std::vector<Result>& out);
    // Statements made here from names and declarations, with no values in
    // them (a file's table and its indexes), sent as one text: one round
    // trip, and nothing prepared that would never run again.
    int script(const std::string& sql);
    // A statement that may fail on its own (a duplicate key) inside a
    // transaction: under a savepoint, so that the transaction goes on.
    template <class F>
    int guarded(F&& f) {
        if (!inTransaction() || broken_) return f();
        if (int rc = command("SAVEPOINT w")) return rc;
        int rc = f();
        if (broken_) return rc;
        if (rc) {
            Result back = conn_.exec("ROLLBACK TO SAVEPOINT w");
            if (pqCalls().PQresultStatus(back.r) != PGRES_COMMAND_OK) return conn_.alive() ? fail(back) : lost();
            abortedRc_ = 0;
            return rc;
        }
        if (int rc2 = command("RELEASE SAVEPOINT w")) return rc2;
        return rc;
    }

    void wrote() { ++writes_; }
    bool aborted() const { return abortedRc_ && pqCalls().PQtransactionStatus(conn_.get()) == PQTRANS_INERROR; }
    std::int64_t salt() const { return std::int64_t(salt_ & 0x0FFFFFFFFFFFFFFFull); }
    int fail(const Result& r);

private:
    static constexpr std::size_t kMaxDeferred = 200;
    struct Deferred {
        Connection::Statement statement;
        std::string table;  // quoted, for telling a changed row from a gone one
        std::int64_t id;
        bool insert = false;  // an add with an id taken ahead (takeId)
    };

    // Sends the kept writes, and `last` after them when given, in one round
    // trip; `r` is last's result. Non-zero: a kept write failed (the
    // transaction is spoiled) or the connection went.
    int flush(const Connection::Statement* last, Result& r);
    // The same with several statements after the writes; `out` their results.
    // `failOnServer`: each write made to fail on the server when it finds no
    // row (a division by its count of rows), so that what follows it in the
    // batch (the commit) is not run.
    int flush(const std::vector<const Connection::Statement*>& lasts, std::vector<Result>& out,
              bool failOnServer = false);

    int lost();
    void endBroken();
    // The answer to a COMMIT sent never came: asked on a new connection
    // whether the server kept the transaction. 0 when it did; else 90, its
    // message saying whether nothing was kept or that nobody can tell.
    int lostCommit();
    // Before a statement: whether it may run, and whether it runs inside a
    // transaction (for what a lost connection means).
    int usable();
    // Outside a transaction nothing was lost: the server is out of reach now.
    int unreached();
    int createIn(const FileDef& def, const std::string& table);
    static std::string createStatements(const FileDef& def, const std::string& table, const std::string& qualified);

    std::string folder_;
    std::string schema_;
    ServerSettings settings_;  // connect()'s, for what a lost server says
    std::string open_;         // as serverFoldersOpen() names it
    void opened(const std::string& database);
    std::uint64_t salt_;
    Connection conn_;
    std::uint64_t writes_ = 0;
    std::int64_t versions_ = 0;
    std::string message_;
    int lastCode_ = 0;
    bool broken_ = false;  // the connection went inside a transaction
    bool wasInTransaction_ = false;
    bool conflicted_ = false;                         // the transaction met a deadlock or a serialisation failure
    std::unordered_map<std::string, KeptRows> kept_;  // see kept()
    std::unordered_map<std::string, KeptRows> lookups_;
    std::unordered_map<std::string, std::set<std::string>> missing_, missingLocked_;
    std::uint64_t keptIn_ = 0;                                                // the transaction they belong to
    std::unordered_map<std::string, std::vector<std::int64_t>> reservedIds_;  // takeId()
    std::unordered_map<std::string, std::pair<std::vector<bool>, std::set<std::int64_t>>> added_;  // addedRow()
    std::uint64_t addedIn_ = 0;
    int abortedRc_ = 0;  // the failure that aborted the transaction on the server
    std::string abortedMessage_;
    int savepoints_ = 0;  // open inside the transaction
    std::uint64_t transactions_ = 0;
    std::int64_t xid_ = 0;             // the open transaction's number on the server
    std::vector<Deferred> deferred_;   // writes not sent yet (canDefer)
    int deferredRc_ = 0;               // the code of a kept write that failed
    std::set<std::string> wordsKept_;  // tables whose word index was made or found
    std::string trigrams_;             // the schema of pg_trgm, once known
};

}  // namespace clinora::data::pg

// The pieces of the driver see each other's names as those of one file.
namespace clinora::data {
using namespace pg;
}  // namespace clinora::data
