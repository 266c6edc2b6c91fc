// The PostgreSQL driver on libpq. Statements are prepared once per connection
// and every value is a bound parameter; identifiers come from checked
// definitions (and folder paths), always quoted.
#include "platform/data/postgres_driver.hpp"
#include "platform/data/postgres_internal.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/data/word_index_driver.hpp"

#include "platform/data/connection_counts.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/sharing_locks.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/rt/hash.hpp"
#include "platform/rt/loaded_library.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"

#include <libpq-fe.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace clinora::data::pg {

// PostgreSQL's client library, loaded at the first server connection: a
// station on its embedded folder never loads it (nor the TLS, Kerberos and
// directory libraries it brings). Never closed.
constexpr const char* kPqLibrary = "libpq.so.5";

const PqCalls& pqCalls() {
    static const PqCalls calls = rt::loadCalls<PqCalls>(
        kPqLibrary, [](rt::LoadedLibrary& lib, PqCalls& calls) { CLINORA_PQ_CALLS(CLINORA_LIBRARY_TAKE) },
        std::string("no se pudo cargar el cliente de PostgreSQL (") + kPqLibrary + "): ",
        std::string("el cliente de PostgreSQL ") + kPqLibrary + " es de otra versión");
    return calls;
}

std::string unreachableText(const ServerSettings& s, std::string msg) {
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    const ServerFailure f = describeServerFailure(s, msg.empty() ? std::string("?") : msg);
    return "No se puede llegar al servidor de datos (" + f.server + "): " + f.what + ". Compruebe: " + f.check +
           ". La estación vuelve a conectarse en cuanto el servidor responda: repita la operación entonces. "
           "Respuesta: " +
           f.answer;
}

std::string lostText(const ServerSettings& s) {
    return "Se perdió la conexión con el servidor de datos (" + serverName(s) +
           "); lo que no se había confirmado no se guardó";
}

std::mutex g_settingsMutex;
ServerSettings g_settings;
std::atomic<int> g_generation{0};
std::atomic<std::uint64_t> g_connections{0};
std::atomic<std::uint64_t> g_taken{0};
std::atomic<std::uint64_t> g_roundTrips{0};

bool concurrentWrites() {
    static const bool on = [] {
        const char* v = std::getenv("CLINORA_PG_CONCURRENT");
        return !(v && std::string_view(v) == "0");
    }();
    return on;
}

// The files (by their stored definition) whose reads inside a save of this
// thread lock nothing (UnlockedReads), once per scope that names them.
thread_local std::vector<const FileDef*> t_unlockedReads;

bool readsUnlocked(const FileDef* def) {
    return std::find(t_unlockedReads.begin(), t_unlockedReads.end(), def) != t_unlockedReads.end();
}

// The files a save of this thread adds to (AddedUp): by field number (1-based),
// whether the save's changes of it are added.
struct AddedUpFile {
    const FileDef* def;
    std::vector<bool> adds;
};
thread_local std::vector<AddedUpFile> t_addedUp;

const std::vector<bool>* addedUpFields(const FileDef* def) {
    for (auto it = t_addedUp.rbegin(); it != t_addedUp.rend(); ++it)
        if (it->def == def) return &it->adds;
    return nullptr;
}

bool under(const std::string& folder, const std::string& root) {
    if (folder == root) return true;
    return folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
           (folder[root.size()] == '/' || root == "/");
}

std::string toText(std::int64_t v) {
    char b[24];
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

std::string toText(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::int64_t intOf(const char* p) {
    std::int64_t v = 0;
    if (p) std::from_chars(p, p + std::strlen(p), v);
    return v;
}

std::string numbered(const std::string& sql) {
    return placeholders(sql, [](int n) { return "$" + std::to_string(n); });
}

namespace {

// Once for each server and mode, so the log is not filled by every thread's connection.
void warnOfClearConnection(const ServerSettings& s) {
    const std::string risk = clearConnectionRisk(s);
    if (risk.empty()) return;
    static std::mutex m;
    static std::set<std::string> told;
    std::lock_guard lock(m);
    if (told.insert(s.host + "|" + s.sslMode).second) rt::logWarning("data", risk);
}

}  // namespace

bool Connection::open(const ServerSettings& s, std::string& message) {
    std::vector<const char*> keys, values;
    std::string port = std::to_string(s.port);
    auto add = [&](const char* k, const std::string& v) {
        if (v.empty()) return;
        keys.push_back(k);
        values.push_back(v.c_str());
    };
    add("host", s.host);
    add("port", port);
    add("dbname", s.database);
    add("user", s.user);
    add("password", s.password);
    add("passfile", s.passFile);
    const std::string sslMode = effectiveSslMode(s);
    add("sslmode", sslMode);
    warnOfClearConnection(s);
    add("sslcert", s.sslCert);
    add("sslkey", s.sslKey);
    add("sslrootcert", s.sslRootCert);
    // The station's process in its sessions' name, so that an administrator
    // (or a test) can tell one station's sessions from another's.
    const std::string app = "clinora-" + std::to_string(getpid()), timeout = "10";
    add("application_name", app);
    add("connect_timeout", timeout);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    if (const std::string& why = pqCalls().failed; !why.empty()) {
        message = "No se pudo conectar con el servidor de datos: " + why;
        return false;
    }
    c_ = pqCalls().PQconnectdbParams(keys.data(), values.data(), 0);
    pid_ = getpid();
    settings_ = settingsKey(s);
    if (!c_ || pqCalls().PQstatus(c_) != CONNECTION_OK) {
        message =
            "No se pudo conectar con el servidor de datos: " + std::string(c_ ? pqCalls().PQerrorMessage(c_) : "");
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        return false;
    }
    g_connections.fetch_add(1, std::memory_order_relaxed);
    pqCalls().PQsetClientEncoding(c_, "UTF8");
    pqCalls().PQsetNoticeProcessor(
        c_, [](void*, const char*) {}, nullptr);
    Result r(pqCalls().PQexec(c_, ("SET lock_timeout = " + std::to_string(kBusyMs)).c_str()));
    return true;
}

Result Connection::run(const std::string& sql, const Params& p) {
    Result r;
    const std::string* name = prepared(sql, p, r);
    if (!name) return r;
    // Not thread_local: files closed by the thread's own exit-time
    // destructors still run statements after such a vector is gone.
    std::vector<const char*> values;
    values.reserve(p.v.size());
    for (const auto& v : p.v) values.push_back(v.c_str());
    roundTrip();
    return Result(pqCalls().PQexecPrepared(c_, name->c_str(), int(values.size()), values.data(), nullptr, nullptr, 0));
}

std::vector<Result> Connection::pipeline(const std::vector<const Statement*>& batch) {
    std::vector<Result> out(batch.size());
    std::vector<const std::string*> names(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (!(names[i] = prepared(batch[i]->sql, batch[i]->params, out[i]))) return out;
    if (!pqCalls().PQenterPipelineMode(c_)) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            out[i] = run(batch[i]->sql, batch[i]->params);
            if (pqCalls().PQresultStatus(out[i].r) == PGRES_FATAL_ERROR) break;
        }
        return out;
    }
    bool sent = true;
    std::vector<const char*> values;
    for (std::size_t i = 0; i < batch.size() && sent; ++i) {
        values.clear();
        for (const auto& v : batch[i]->params.v) values.push_back(v.c_str());
        sent = pqCalls().PQsendQueryPrepared(c_, names[i]->c_str(), int(values.size()), values.data(), nullptr, nullptr,
                                             0);
    }
    if (sent) sent = pqCalls().PQpipelineSync(c_);
    roundTrip();
    if (sent) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            PGresult* res = pqCalls().PQgetResult(c_);
            if (!res) break;
            out[i] = Result(res);
            while (PGresult* more = pqCalls().PQgetResult(c_)) pqCalls().PQclear(more);  // to the end of its results
        }
        while (PGresult* res = pqCalls().PQgetResult(c_)) {  // the sync
            const bool sync = pqCalls().PQresultStatus(res) == PGRES_PIPELINE_SYNC;
            pqCalls().PQclear(res);
            if (sync) break;
        }
    }
    // Anything still unread (a lost connection's) is dropped on the way out.
    for (int tries = 0; !pqCalls().PQexitPipelineMode(c_) && tries < 1000 && pqCalls().PQstatus(c_) == CONNECTION_OK;
         ++tries)
        if (PGresult* res = pqCalls().PQgetResult(c_)) pqCalls().PQclear(res);
    return out;
}

const std::string* Connection::prepared(const std::string& sql, const Params& p, Result& failed) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        std::string name = "s" + std::to_string(++statements_);
        roundTrip();
        failed = Result(pqCalls().PQprepare(c_, name.c_str(), numbered(sql).c_str(), int(p.v.size()), nullptr));
        if (pqCalls().PQresultStatus(failed.r) != PGRES_COMMAND_OK) return nullptr;
        it = prepared_.emplace(sql, name).first;
    }
    return &it->second;
}

namespace {

// Connections the databases of the process gave back, for the next database
// (another folder, or the same one opened again): a new session costs the
// server far more than any statement of a save. Only an idle connection
// comes back, so no transaction, transaction lock or prepared statement
// passes from one user to the next; locks of handles have their own session
// (LockSession).
class IdleConnections {
public:
    static IdleConnections& get() {
        static IdleConnections* p = nullptr;
        static pid_t owner = 0;
        static std::mutex m;
        std::lock_guard g(m);
        if (!p || owner != getpid()) {
            p = new IdleConnections;  // a forked child leaves its parent's alone
            owner = getpid();
            static const bool closing = [] {
                std::atexit([] { get().close(); });
                return true;
            }();
            (void)closing;
        }
        return *p;
    }

    // An idle connection made with these settings, ready; false when none.
    bool take(const ServerSettings& s, Connection& into) {
        const std::string key = Connection::settingsKey(s);
        for (;;) {
            Connection c;
            {
                std::lock_guard g(m_);
                // Those of earlier settings are not wanted again.
                std::erase_if(idle_, [&](const Connection& k) { return k.settings() != key; });
                if (idle_.empty()) return false;
                c = std::move(idle_.back());
                idle_.pop_back();
            }
            if (c.freshen()) {
                into = std::move(c);
                return true;
            }
        }
    }
    void give(Connection&& c) {
        if (!c.get() || c.owner() != getpid() || !c.alive() || pqCalls().PQtransactionStatus(c.get()) != PQTRANS_IDLE)
            return;
        Connection gone;
        std::lock_guard g(m_);
        if (closed_) return;
        if (idle_.size() >= kKept) {
            gone = std::move(idle_.front());
            idle_.erase(idle_.begin());
        }
        idle_.push_back(std::move(c));
    }

private:
    static constexpr std::size_t kKept = 4;
    // At the exit the sessions end as a closed station's do.
    void close() {
        std::lock_guard g(m_);
        closed_ = true;
        idle_.clear();
    }
    std::mutex m_;
    std::vector<Connection> idle_;
    bool closed_ = false;
};

}  // namespace

int codeOfState(const char* state) {
    std::string_view s = state ? state : "";
    if (s == "23505") return ERR_DUPLICATE;
    if (s == "55P03" || s == "57014" || s == "40P01" || s == "40001") return ERR_ACCESS;
    if (s == "42P01" || s == "3F000") return ERR_NO_FILE;
    if (s == "53200") return 8;
    if (s.substr(0, 2) == "42" && s != "42601") return ERR_ACCESS;  // rights
    return ERR_DRIVER;
}

ServerDatabase::~ServerDatabase() { IdleConnections::get().give(std::move(conn_)); }

int ServerDatabase::connect(const ServerSettings& s, bool makeIt) {
    settings_ = s;
    // The start-up proved the server: a connection refused now is a server lost since.
    if (!IdleConnections::get().take(s, conn_) && !conn_.open(s, message_)) {
        message_ = unreachableText(s, message_);
        return ERR_DRIVER;
    }
    g_taken.fetch_add(1, std::memory_order_relaxed);
    std::string q = quoteIdentifier(schema_);
    Params p;
    p.text(schema_);
    Result found;
    if (int rc = query("SELECT 1 FROM pg_namespace WHERE nspname = ?", p, found)) return rc;
    if (found.rows() == 1) return 0;
    // A folder is made on the server by the station that has it, as a
    // folder is made before files go into it; the data folder always is.
    std::error_code ec;
    if (!makeIt && !std::filesystem::is_directory(folder_, ec)) {
        message_ = "La carpeta " + folder_ + " no existe en el servidor de datos";
        return ERR_NO_PATH;
    }
    // Under one lock: two stations making the same schema take turns.
    Result r = conn_.exec("BEGIN; SELECT pg_advisory_xact_lock(" + toText(kSetupLock) +
                          "); CREATE SCHEMA IF NOT EXISTS " + q + "; CREATE TABLE IF NOT EXISTS " + q +
                          ".\"~layout\"(name TEXT COLLATE \"C\" PRIMARY KEY, layout TEXT NOT NULL, version "
                          "INTEGER NOT NULL DEFAULT -1); COMMIT");
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK) {
        fail(r);
        conn_.exec("ROLLBACK");
        return lastCode_;
    }
    return 0;
}

std::string ServerDatabase::qualified(const std::string& table) const {
    return quoteIdentifier(schema_) + "." + quoteIdentifier(table);
}

int ServerDatabase::probe(const FileDef& def, const std::string& table) {
    Params p;
    p.text(schema_);
    p.text(table);
    Result r;
    if (int rc = query("SELECT l.layout FROM pg_tables t LEFT JOIN " + quoteIdentifier(schema_) +
                           ".\"~layout\" l ON l.name = t.tablename WHERE t.schemaname = ? AND t.tablename = ?",
                       p, r))
        return rc;
    if (r.rows() == 0) return ERR_NO_FILE;
    return r.at(0, 0) == layoutSignature(def.storageDef()) ? 0 : ERR_LAYOUT;
}

int ServerDatabase::create(const FileDef& def0, const std::string& table, bool keepExisting) {
    const FileDef& def = def0.storageDef();
    bool outer = !inTransaction();
    if (outer) {
        if (int rc = begin(std::chrono::milliseconds(kBusyMs))) return rc;
    }
    // Two stations opening a file that is not there yet make it one after
    // the other: the second finds the first's and keeps it. (Inside a
    // caller's transaction the lock would be held to its end.)
    if (outer) {
        Params lock;
        lock.integer(std::int64_t(kSetupLock ^ salt()));
        Result locked;
        if (int rc = query("SELECT pg_advisory_xact_lock(?::bigint)", lock, locked)) {
            rollback();
            return rc;
        }
    }
    int rc = 0;
    bool keep = keepExisting && probe(def, table) == 0;
    if (!keep) {
        forgetKept(qualified(table));  // its ids start again
        rc = createIn(def, table);
    }
    if (outer) {
        if (rc)
            rollback();
        else if (commit())
            rc = ERR_DRIVER;
    }
    if (!keep) ++writes_;
    return rc;
}

int ServerDatabase::drop(const std::string& table) {
    forgetKept(qualified(table));
    Result r;
    if (int rc = script("DROP TABLE IF EXISTS " + qualified(table))) return rc;
    Params p;
    p.text(table);
    ++writes_;
    return query("DELETE FROM " + quoteIdentifier(schema_) + ".\"~layout\" WHERE name = ?", p, r, PGRES_COMMAND_OK);
}

int ServerDatabase::open(const FileDef& def, const std::string& table, std::unique_ptr<Table>& out) {
    if (int rc = probe(def, table)) return rc;
    keepWordsIndexed(def.storageDef(), table);
    out = std::make_unique<ServerTable>(*this, def.storageDef(), qualified(table));
    return 0;
}

std::string ServerDatabase::wordsExpression(const FieldDef& f) {
    return "translate(" + quoteIdentifier(f.name) +
           ", 'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ', "
           "'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ')";
}

void ServerDatabase::keepWordsIndexed(const FileDef& def, const std::string& table) {
    if (wordsKept_.count(table) || inTransaction()) return;
    std::vector<int> fields = wordFields(def);
    if (fields.empty()) return;
    wordsKept_.insert(table);
    // Made already (nearly always): looked up in the catalogue, since a
    // CREATE INDEX, even one that finds its index there, waits for every
    // other station's save that wrote to the table.
    Params p;
    p.text(schema_);
    p.text(table);
    Result made;
    if (query("SELECT indexname FROM pg_indexes WHERE schemaname = ? AND tablename = ?", p, made) == 0)
        for (int i = 0; i < made.rows(); ++i)
            std::erase_if(fields, [&](int no) {
                return table + "~words~" + def.fields[std::size_t(no - 1)].name == made.at(i, 0);
            });
    if (fields.empty()) return;
    if (trigrams_.empty()) {
        Result r;
        if (command("CREATE EXTENSION IF NOT EXISTS pg_trgm") ||
            query("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                  "WHERE e.extname = 'pg_trgm'",
                  Params{}, r) ||
            r.rows() != 1)
            return;
        trigrams_ = quoteIdentifier(r.at(0, 0));
    }
    for (int no : fields) {
        const FieldDef& f = def.fields[std::size_t(no - 1)];
        if (command("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(table + "~words~" + f.name) + " ON " +
                    qualified(table) + " USING gin (" + wordsExpression(f) + " " + trigrams_ + ".gin_trgm_ops)"))
            wordsKept_.erase(table);
    }
}

int ServerDatabase::begin(std::chrono::milliseconds timeout) {
    if (inTransaction()) return ERR_IN_TRANSACTION;
    if (int rc = usable()) return rc;
    conflicted_ = false;
    deferred_.clear();
    deferredRc_ = 0;
    abortedRc_ = 0;
    savepoints_ = 0;
    ++transactions_;
    long long ms = std::max<long long>(1, timeout.count());
    // A writing transaction's statements go by key, so their plans do not
    // hang on the values: each is planned once, where the server would
    // plan the first five runs of each again (a station's first saves).
    const bool generic = conn_.get() && pqCalls().PQserverVersion(conn_.get()) >= 120000;
    std::string sql = concurrentWrites()
                          ? std::string(generic ? "BEGIN; SET LOCAL plan_cache_mode = force_generic_plan" : "BEGIN")
                          : "BEGIN; SET LOCAL lock_timeout = " + std::to_string(ms) +
                                "; SELECT pg_advisory_xact_lock(" + toText(std::int64_t(2) ^ salt()) +
                                "); SET LOCAL lock_timeout = " + std::to_string(kBusyMs);
    Result r = conn_.exec(sql);
    // Nothing was written yet: a connection found gone is made again.
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK && !conn_.alive() && conn_.reset()) r = conn_.exec(sql);
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK) {
        fail(r);
        if (conn_.alive()) conn_.exec("ROLLBACK");
        return ERR_TRANSACTION;
    }
    return 0;
}

int ServerDatabase::commit() {
    if (broken_) {
        endBroken();
        return ERR_TRANSACTION;
    }
    if (!inTransaction()) return ERR_TRANSACTION;
    if (aborted()) {
        // A statement failed and nothing took it back: the server keeps
        // nothing of the transaction, and its first failure says why.
        conn_.exec("ROLLBACK");
        message_ = abortedMessage_;
        lastCode_ = deferredRc_ ? deferredRc_ : abortedRc_;
        abortedRc_ = deferredRc_ = 0;
        deferred_.clear();
        ++writes_;
        return ERR_TRANSACTION;
    }
    // The writes kept go with the commit, in one round trip: each one
    // fails on the server when it finds no row, so that the commit after
    // it never keeps the rest.
    Result r;
    if (!deferredRc_ && !deferred_.empty()) {
        const Connection::Statement commitStatement{"COMMIT", {}};
        std::vector<Result> committed;
        if (flush({&commitStatement}, committed, true) == 0) r = std::move(committed.back());
    }
    if (deferredRc_ || broken_) {
        // A write sent late failed: nothing of the transaction is kept.
        deferredRc_ = abortedRc_ = 0;
        if (broken_)
            endBroken();
        else if (inTransaction())
            conn_.exec("ROLLBACK");
        ++writes_;
        return ERR_TRANSACTION;
    }
    if (!r.r) r = conn_.exec("COMMIT");
    // An aborted transaction "commits" as a rollback.
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK || std::strcmp(pqCalls().PQcmdStatus(r.r), "COMMIT") != 0) {
        if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK)
            fail(r);
        else
            message_ = "El servidor de datos deshizo la transacción por un error anterior";
        if (!conn_.alive())
            endBroken();
        else if (inTransaction())
            conn_.exec("ROLLBACK");
        ++writes_;
        return ERR_TRANSACTION;
    }
    return 0;
}

int ServerDatabase::rollback() {
    deferred_.clear();
    deferredRc_ = 0;
    abortedRc_ = 0;
    savepoints_ = 0;
    if (broken_) {
        endBroken();
        return 0;  // the server undid it when the connection went
    }
    if (!inTransaction()) return ERR_ROLLBACK;
    Result r = conn_.exec("ROLLBACK");
    ++writes_;
    return pqCalls().PQresultStatus(r.r) == PGRES_COMMAND_OK ? 0 : (fail(r), ERR_ROLLBACK);
}

bool ServerDatabase::inTransaction() const {
    if (broken_) return true;
    auto s = pqCalls().PQtransactionStatus(conn_.get());
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

int ServerDatabase::savepoint() {
    if (!inTransaction()) return ERR_TRANSACTION;
    if (int rc = command("SAVEPOINT p" + std::to_string(savepoints_ + 1))) return rc;
    ++savepoints_;
    return 0;
}

int ServerDatabase::rollbackToSavepoint() {
    if (broken_) return usable();
    if (!inTransaction() || savepoints_ == 0) return ERR_ROLLBACK;
    const std::string name = "p" + std::to_string(savepoints_--);
    deferred_.clear();
    deferredRc_ = 0;
    Result r = conn_.exec("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    ++transactions_;
    ++writes_;
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK) return conn_.alive() ? (fail(r), ERR_ROLLBACK) : lost();
    abortedRc_ = 0;
    return 0;
}

int ServerDatabase::releaseSavepoint() {
    if (!inTransaction() || savepoints_ == 0) return ERR_TRANSACTION;
    if (int rc = command("RELEASE SAVEPOINT p" + std::to_string(savepoints_))) return rc;
    --savepoints_;
    return 0;
}

void ServerDatabase::defer(std::string sql, Params p, std::string table, std::int64_t id, bool insert) {
    deferred_.push_back({{std::move(sql), std::move(p)}, std::move(table), id, insert});
    ++writes_;
}

int ServerDatabase::takeId(const std::string& table, std::int64_t& id) {
    std::vector<std::int64_t>& ids = reservedIds_[table];
    if (ids.empty()) {
        Params p;
        p.text(table);
        Result r;
        if (int rc = query("SELECT nextval(pg_get_serial_sequence(?, '_id')) FROM generate_series(1, 32)", p, r))
            return rc;
        for (int i = r.rows() - 1; i >= 0; --i) ids.push_back(intOf(r.at(i, 0)));
        if (ids.empty()) return ERR_DRIVER;
    }
    id = ids.back();
    ids.pop_back();
    return 0;
}

ServerDatabase::KeptRows* ServerDatabase::kept(const std::string& table, bool lookups) {
    if (!saving() || broken_ || deferredRc_ || aborted()) return nullptr;
    if (keptIn_ != transactions_) {
        kept_.clear();
        lookups_.clear();
        missing_.clear();
        missingLocked_.clear();
        keptIn_ = transactions_;
    }
    return &(lookups ? lookups_ : kept_)[table];
}

std::set<std::string>* ServerDatabase::missingLookups(const std::string& table) {
    return kept(table, true) ? &missing_[table] : nullptr;
}

std::set<std::string>* ServerDatabase::missingLocked(const std::string& table) {
    return kept(table) ? &missingLocked_[table] : nullptr;
}

const std::vector<bool>* ServerDatabase::addedRow(const std::string& table, std::int64_t id) {
    if (addedIn_ != transactions_) return nullptr;
    auto t = added_.find(table);
    return t != added_.end() && t->second.second.count(id) ? &t->second.first : nullptr;
}

void ServerDatabase::noteAdded(const std::string& table, std::int64_t id, const std::vector<bool>& adds) {
    if (addedIn_ != transactions_) {
        added_.clear();
        addedIn_ = transactions_;
    }
    auto& t = added_[table];
    if (t.first.empty()) t.first = adds;
    t.second.insert(id);
}

void ServerDatabase::forgetKept(const std::string& table) {
    kept_.erase(table);
    lookups_.erase(table);
    missing_.erase(table);
    missingLocked_.erase(table);
}

int ServerDatabase::storedTables(std::vector<StoredTable>& out) {
    out.clear();
    Params p;
    p.text(schema_);
    Result r;
    if (int rc = query("SELECT l.name, l.layout, l.version FROM " + quoteIdentifier(schema_) +
                           ".\"~layout\" l JOIN pg_tables t ON t.schemaname = ? AND t.tablename = l.name",
                       p, r))
        return rc;
    for (int i = 0; i < r.rows(); ++i) {
        StoredTable t;
        t.table = r.at(i, 0);
        t.readable = parseLayout(r.at(i, 1), t.layout);
        t.version = int(intOf(r.at(i, 2)));
        out.push_back(std::move(t));
    }
    return 0;
}

int ServerDatabase::setVersion(const std::string& table, int version) {
    Params p;
    p.integer(version);
    p.text(table);
    Result r;
    if (int rc = query("UPDATE " + quoteIdentifier(schema_) + ".\"~layout\" SET version = ?::integer WHERE name = ?", p,
                       r, PGRES_COMMAND_OK))
        return rc;
    return std::strcmp(pqCalls().PQcmdTuples(r.r), "0") == 0 ? ERR_NO_FILE : 0;
}

int ServerDatabase::query(const std::string& sql, const Params& p, Result& r, ExecStatusType ok) {
    if (int rc = usable()) return rc;
    if (deferredRc_) return deferredRc_;
    if (aborted()) {
        // Whatever is sent now the server refuses as "current transaction
        // is aborted": every statement gives the failure that aborted it,
        // so that a save run again is told the real reason (a deadlock).
        message_ = abortedMessage_;
        return lastCode_ = abortedRc_;
    }
    if (!deferred_.empty()) {
        const Connection::Statement last{sql, p};
        if (int rc = flush(&last, r)) return rc;
        if (pqCalls().PQresultStatus(r.r) == ok) return 0;
        return conn_.alive() ? fail(r) : lost();
    }
    r = conn_.run(sql, p);
    if (pqCalls().PQresultStatus(r.r) == ok) return 0;
    if (!conn_.alive()) {
        if (wasInTransaction_) return lost();
        bool read = ok == PGRES_TUPLES_OK && sql.compare(0, 6, "SELECT") == 0;
        lost();
        if (read && conn_.reset()) {
            r = conn_.run(sql, p);
            return pqCalls().PQresultStatus(r.r) == ok ? 0 : fail(r);
        }
        if (read) return unreached();
        return lastCode_;
    }
    return fail(r);
}

int ServerDatabase::command(const std::string& sql) {
    Result r;
    return query(sql, Params{}, r, PGRES_COMMAND_OK);
}

int ServerDatabase::queryAll(const std::vector<const Connection::Statement*>& reads, std::vector<Result>& out) {
    if (int rc = usable()) return rc;
    if (deferredRc_) return deferredRc_;
    if (aborted()) {
        message_ = abortedMessage_;
        return lastCode_ = abortedRc_;
    }
    if (int rc = flush(reads, out)) return rc;
    for (const Result& r : out)
        if (!r.r || pqCalls().PQresultStatus(r.r) != PGRES_TUPLES_OK) return conn_.alive() && r.r ? fail(r) : lost();
    return 0;
}

int ServerDatabase::script(const std::string& sql) {
    if (int rc = usable()) return rc;
    if (deferredRc_) return deferredRc_;
    if (!deferred_.empty()) {
        Result sent;
        if (int rc = flush(nullptr, sent)) return rc;
    }
    Result r = conn_.exec(sql);
    if (pqCalls().PQresultStatus(r.r) == PGRES_COMMAND_OK) return 0;
    return conn_.alive() ? fail(r) : lost();
}

int ServerDatabase::fail(const Result& r) {
    message_ = pqCalls().PQresultErrorMessage(r.r);
    while (!message_.empty() && (message_.back() == '\n' || message_.back() == ' ')) message_.pop_back();
    if (message_.empty()) message_ = pqCalls().PQerrorMessage(conn_.get());
    const char* state = pqCalls().PQresultErrorField(r.r, PG_DIAG_SQLSTATE);
    lastCode_ = codeOfState(state);
    // A deadlock or a serialisation failure: the server undid this
    // transaction's part for the other's sake; run again, it goes through.
    if (state && (std::strcmp(state, "40P01") == 0 || std::strcmp(state, "40001") == 0)) conflicted_ = true;
    if (!conn_.alive()) return lost();
    if (!abortedRc_ && pqCalls().PQtransactionStatus(conn_.get()) == PQTRANS_INERROR) {
        abortedRc_ = lastCode_;
        abortedMessage_ = message_;
    }
    return lastCode_;
}

int ServerDatabase::flush(const Connection::Statement* last, Result& r) {
    std::vector<Result> lasts;
    if (int rc =
            flush(last ? std::vector<const Connection::Statement*>{last} : std::vector<const Connection::Statement*>{},
                  lasts))
        return rc;
    if (last) r = std::move(lasts.back());
    return 0;
}

int ServerDatabase::flush(const std::vector<const Connection::Statement*>& lasts, std::vector<Result>& out,
                          bool failOnServer) {
    std::vector<Deferred> writes;
    writes.swap(deferred_);
    if (failOnServer)
        for (Deferred& d : writes) d.statement.sql = "WITH w AS (" + d.statement.sql + ") SELECT 1 / count(*) FROM w";
    std::vector<const Connection::Statement*> batch;
    batch.reserve(writes.size() + lasts.size());
    for (const Deferred& d : writes) batch.push_back(&d.statement);
    batch.insert(batch.end(), lasts.begin(), lasts.end());
    std::vector<Result> results = conn_.pipeline(batch);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        Result& w = results[i];
        const ExecStatusType st = w.r ? pqCalls().PQresultStatus(w.r) : PGRES_FATAL_ERROR;
        if (st == PGRES_TUPLES_OK && w.rows() == 1) continue;
        if (!conn_.alive()) return deferredRc_ = lost();
        const char* state = w.r ? pqCalls().PQresultErrorField(w.r, PG_DIAG_SQLSTATE) : nullptr;
        if (writes[i].insert && state && std::strcmp(state, "23505") == 0) {
            // Another station's record of the same key, added without the
            // key's lock: the save runs again and finds it.
            noteConflict();
            message_.clear();
            return deferredRc_ = lastCode_ = ERR_DUPLICATE;
        }
        const bool noRow = st == PGRES_TUPLES_OK || (failOnServer && state && std::strcmp(state, "22012") == 0);
        if (noRow) {
            // Changed by another station since it was read, or gone: asked
            // after the transaction is undone when the server stopped it.
            if (st != PGRES_TUPLES_OK) conn_.exec("ROLLBACK");
            Params q;
            q.integer(writes[i].id);
            Result e = conn_.run("SELECT 1 FROM " + writes[i].table + " WHERE \"_id\" = ?", q);
            message_.clear();
            return deferredRc_ = lastCode_ = e.rows() ? ERR_CHANGED : ERR_NOT_FOUND;
        }
        return deferredRc_ = fail(w);
    }
    out.assign(std::make_move_iterator(results.begin() + std::ptrdiff_t(writes.size())),
               std::make_move_iterator(results.end()));
    return 0;
}

int ServerDatabase::lost() {
    message_ = lostText(settings_);
    lastCode_ = ERR_DRIVER;
    if (wasInTransaction_) broken_ = true;
    return lastCode_;
}

void ServerDatabase::endBroken() {
    broken_ = false;
    wasInTransaction_ = false;
    conn_.reset();
    ++writes_;
}

int ServerDatabase::usable() {
    if (broken_) {
        message_ = lostText(settings_);
        return lastCode_ = ERR_DRIVER;
    }
    auto s = pqCalls().PQtransactionStatus(conn_.get());
    wasInTransaction_ = s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
    if (!conn_.alive() && !wasInTransaction_ && !conn_.reset()) return unreached();
    return 0;
}

int ServerDatabase::unreached() {
    message_ = unreachableText(settings_, conn_.get() ? pqCalls().PQerrorMessage(conn_.get()) : "");
    return lastCode_ = ERR_DRIVER;
}

int ServerDatabase::createIn(const FileDef& def, const std::string& table) {
    std::string q = qualified(table);
    std::string sql = "DROP TABLE IF EXISTS " + q + "; CREATE TABLE " + q +
                      " (\"_id\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, \"_ver\" BIGINT NOT NULL "
                      "DEFAULT 1";
    auto folded = foldedFields(def);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.type == FieldType::Group) continue;
        sql += ", " + quoteIdentifier(f.name) +
               (isTextType(f.type)   ? " TEXT COLLATE \"C\" NOT NULL DEFAULT ''"
                : isRealType(f.type) ? " DOUBLE PRECISION NOT NULL DEFAULT 0"
                                     : " BIGINT NOT NULL DEFAULT 0");
        if (folded[i + 1]) sql += ", " + quoteIdentifier(foldedColumn(f)) + " TEXT COLLATE \"C\" NOT NULL DEFAULT ''";
    }
    for (const auto& m : def.memos) sql += ", " + quoteIdentifier(memoColumn(m)) + " TEXT NOT NULL DEFAULT ''";
    sql += ")";
    for (std::size_t k = 0; k < def.keys.size(); ++k)
        sql += "; " + sqlCreateIndex(def, k, q, quoteIdentifier(table + "~" + def.keys[k].name));
    if (int rc = script(sql)) return rc;
    Params p;
    p.text(table);
    p.text(layoutSignature(def));
    Result r;
    return query("INSERT INTO " + quoteIdentifier(schema_) +
                     ".\"~layout\"(name, layout) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET layout = "
                     "excluded.layout",
                 p, r, PGRES_COMMAND_OK);
}

ServerTable::ServerTable(ServerDatabase& db, const FileDef& def, const std::string& qualified)
    : db_(db),
      def_(def),
      storage_(&def),
      table_(qualified),
      folded_(foldedFields(def_)),
      keys_(sqlKeys(def_)),
      byKey_(def_.keys.size()) {
    select_ = "SELECT " + sqlSelectList(def_) + " FROM " + table_;
    byId_ = select_ + " WHERE \"_id\" = ?";
}

void ServerTable::readCell(const Result& r, int row, int col, const FieldDef& f, Slot& s) const {
    switch (f.type) {
    case FieldType::Group: break;
    case FieldType::Real:
    case FieldType::SReal: s.r = std::strtod(r.at(row, col), nullptr); break;
    case FieldType::CString:
    case FieldType::String: {
        s.s.assign(r.at(row, col), std::size_t(pqCalls().PQgetlength(r.r, row, col)));
        if (f.type == FieldType::String) {
            std::size_t len = rt::utf8Length(s.s);
            if (len < std::size_t(f.size)) s.s.append(std::size_t(f.size) - len, ' ');
        }
        break;
    }
    default: s.i = intOf(r.at(row, col)); break;
    }
}

void ServerTable::readRow(const Result& r, int row, Slot* cells, std::string* memo, StoredRow& out) const {
    out.id = intOf(r.at(row, 0));
    out.version = intOf(r.at(row, 1));
    int col = 2;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        if (f.type == FieldType::Group) continue;
        readCell(r, row, col++, f, cells[i]);
    }
    if (!def_.memos.empty() && memo) memo->assign(r.at(row, col), std::size_t(pqCalls().PQgetlength(r.r, row, col)));
}

void ServerTable::bindRecord(Params& p, const Record& rec) const {
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        const Slot& s = rec.slot(no);
        p.slot(f.type, s);
        if (folded_[std::size_t(no)]) p.text(foldKeyText(s.s));
    }
    for (const auto& m : def_.memos) p.text(rt::utf8Left(rec.memo(), std::size_t(m.size)));
}

void ServerTable::bindKey(Params& p, const SqlKey& k, const KeyValues& kv, std::size_t n) const {
    for (std::size_t c = 0; c < n && c < kv.size(); ++c) p.slot(k.types[c], kv[c], k.folded[c]);
}

int ServerTable::count(std::int64_t& n) {
    Result r;
    if (int rc = db_.query("SELECT COUNT(*) FROM " + table_, Params{}, r)) return rc;
    n = intOf(r.at(0, 0));
    return 0;
}

// Inside a transaction the row read is the row's latest, locked until the
// end: what the transaction writes back from it (a stock, a balance, a
// counter) cannot overwrite another station's write in between. A file
// read unlocked in the save is held to the version read instead.
int ServerTable::queryRead(const std::string& sql, const Params& p, Result& r) {
    if (!db_.saving() || unlocked()) return db_.query(sql, p, r);
    std::string& locking = forUpdate_[&sql];
    if (locking.empty()) locking = sql + " FOR UPDATE";
    return db_.query(locking, p, r);
}

int ServerTable::fetchOne(const std::string& sql, const Params& p, Record& into, StoredRow& row) {
    Result r;
    const bool unlockedRead = unlocked();
    if (int rc = queryRead(sql, p, r)) return rc;
    if (r.rows() == 0) return ERR_NOT_FOUND;
    thread_local Page scratch;
    scratch.cells.resize(def_.fields.size());
    scratch.memos.resize(1);
    readRow(r, 0, scratch.cells.data(), &scratch.memos[0], row);
    if (unlockedRead) {
        // Another station may change it before this save ends: kept only for
        // the save's look-ups, as read.
        if (!known().count(row.id)) {
            readUnlocked()[row.id] = row.version;
            keepRead(row, scratch.cells.data(), &scratch.memos[0], true);
        }
    } else {
        if (db_.readsHeld()) known()[row.id] = row.version;
        keepRead(row, scratch.cells.data(), &scratch.memos[0]);
    }
    into.takeSlots(scratch.cells.data(), def_.memos.empty() ? nullptr : &scratch.memos[0]);
    return 0;
}

constexpr std::size_t kKeptPerTable = 1024;

void ServerTable::keepRead(const StoredRow& row, const Slot* cells, const std::string* memo, bool lookup) {
    ServerDatabase::KeptRows* rows = db_.kept(table_, lookup);
    if (!rows || (rows->size() >= kKeptPerTable && !rows->count(row.id))) return;
    ServerDatabase::KeptRow& k = (*rows)[row.id];
    k.version = row.version;
    k.cells.assign(cells, cells + def_.fields.size());
    k.memo = def_.memos.empty() || !memo ? std::string() : *memo;
}

// As the server stores it and readRow gives it back: texts without trailing
// blanks (a STRING padded again), the memo cut to its size.
void ServerTable::keepWritten(std::int64_t id, std::int64_t version, const Record& rec) {
    // The write may hold values a look-up found missing.
    noLongerMissing(rec);
    ServerDatabase::KeptRows* rows = db_.kept(table_);
    if (!rows) return;
    if (rows->size() >= kKeptPerTable && !rows->count(id)) return;
    ServerDatabase::KeptRow& k = (*rows)[id];
    k.version = version;
    k.cells.assign(def_.fields.size(), Slot{});
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        const Slot& from = rec.slot(int(i) + 1);
        Slot& c = k.cells[i];
        if (f.type == FieldType::Group) continue;
        c.i = from.i;
        c.r = from.r;
        if (isTextType(f.type)) {
            c.s = std::string(rt::clip(from.s));
            if (f.type == FieldType::String) {
                std::size_t len = rt::utf8Length(c.s);
                if (len < std::size_t(f.size)) c.s.append(std::size_t(f.size) - len, ' ');
            }
        }
    }
    k.memo =
        def_.memos.empty() ? std::string() : std::string(rt::utf8Left(rec.memo(), std::size_t(def_.memos[0].size)));
}

void ServerTable::forget(std::int64_t id) {
    for (bool lookup : {false, true})
        if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup)) rows->erase(id);
}

bool ServerTable::serveKept(std::int64_t id, Record& into, StoredRow& row, bool lookup) {
    ServerDatabase::KeptRows* rows = db_.kept(table_, lookup);
    if (!rows) return false;
    auto it = rows->find(id);
    if (it == rows->end()) return false;
    thread_local Page scratch;
    scratch.cells = it->second.cells;
    scratch.memos.assign(1, it->second.memo);
    row.id = id;
    row.version = it->second.version;
    (lookup ? readUnlocked() : known())[id] = row.version;
    into.takeSlots(scratch.cells.data(), def_.memos.empty() ? nullptr : &scratch.memos[0]);
    return true;
}

// The kept row whose values of a unique key are these (bound as the read
// binds them); 0 when none. Only a unique key's: no row the save cannot see
// can have the same values.
std::int64_t ServerTable::keptByKey(int key, const Params& values, bool lookup) {
    ServerDatabase::KeptRows* rows = db_.kept(table_, lookup);
    const KeyDef& kd = def_.keys[std::size_t(key)];
    if (!rows || rows->empty() || !kd.unique()) return 0;
    const SqlKey& k = keys_[std::size_t(key)];
    if (!k.where.empty() &&
        std::all_of(values.v.begin(), values.v.end(), [](const std::string& v) { return v.empty() || v == "0"; }))
        return 0;  // maybe a record the key leaves out
    Params p;
    for (const auto& [id, kr] : *rows) {
        p.clear();
        for (std::size_t c = 0; c < k.cols.size() && c < kd.components.size(); ++c) {
            const Slot& cell = kr.cells[std::size_t(std::abs(kd.components[c]) - 1)];
            if (isTextType(k.types[c]) && k.folded[c]) {
                Slot folded;
                folded.s = foldKeyText(cell.s);
                p.slot(k.types[c], folded, true);
            } else {
                p.slot(k.types[c], cell, k.folded[c]);
            }
        }
        if (p.v == values.v) return id;
    }
    return 0;
}

template <class Fetch>
int ServerTable::lockedIfMissing(int key, const Params& p, Fetch&& fetch) {
    int rc = fetch();
    if (rc != ERR_NOT_FOUND || !db_.saving() || (unlocked() && !addsUp()) || !def_.keys[std::size_t(key)].unique())
        return rc;
    // Not there: a transaction that adds it now (a month's first totals, a
    // product's first sale) might meet another station's adding the same
    // record, which it cannot see until that one commits. The missing key is
    // locked to the transaction, so the other waits here, then finds it.
    Params lock;
    lock.integer(missingKeyLock(key, p));
    Result r;
    if (int lc = db_.query("SELECT pg_advisory_xact_lock(?::bigint)", lock, r)) return lc;
    rc = fetch();
    if (rc == ERR_NOT_FOUND)
        if (std::set<std::string>* locked = db_.missingLocked(table_)) locked->insert(missingName(key, p));
    return rc;
}

std::int64_t ServerTable::missingKeyLock(int key, const Params& p) const {
    std::uint64_t h = rt::fnv1a64(table_) ^ std::uint64_t(key + 1);
    for (const auto& v : p.v) h = (h * 1099511628211ull) ^ rt::fnv1a64(v);
    return std::int64_t(h & 0x7FFFFFFFFFFFFFFFull);
}

std::string ServerTable::missingName(int key, const Params& p) {
    std::string name = std::to_string(key);
    for (const std::string& v : p.v) name += '\x1f' + v;
    return name;
}

void ServerTable::noLongerMissing(const Record& rec) {
    std::set<std::string>* sets[] = {db_.missingLookups(table_), db_.missingLocked(table_)};
    if (std::none_of(std::begin(sets), std::end(sets), [](auto* m) { return m && !m->empty(); })) return;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (!def_.keys[key].unique()) continue;
        Params p;
        bindKey(p, keys_[key], keyValuesOf(def_, int(key), rec), keys_[key].cols.size());
        const std::string name = missingName(int(key), p);
        for (auto* m : sets)
            if (m) m->erase(name);
    }
}

std::int64_t ServerTable::missingKeyLock(int key, const KeyValues& kv) const {
    Params p;
    bindKey(p, keys_[std::size_t(key)], kv, keys_[std::size_t(key)].cols.size());
    return missingKeyLock(key, p);
}

bool ServerTable::addsMissingRecord(const Record& rec) {
    std::set<std::string>* locked = db_.missingLocked(table_);
    if (!locked || locked->empty()) return false;
    auto fieldsOf = [&](std::size_t key) {
        std::set<int> f;
        for (int c : def_.keys[key].components) f.insert(std::abs(c));
        return f;
    };
    std::vector<std::set<int>> missing;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (!def_.keys[key].unique()) continue;
        Params p;
        bindKey(p, keys_[key], keyValuesOf(def_, int(key), rec), keys_[key].cols.size());
        if (locked->count(missingName(int(key), p))) missing.push_back(fieldsOf(key));
    }
    if (missing.empty()) return false;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (!def_.keys[key].unique()) continue;
        const std::set<int> f = fieldsOf(key);
        if (std::none_of(missing.begin(), missing.end(),
                         [&](const std::set<int>& m) { return std::includes(f.begin(), f.end(), m.begin(), m.end()); }))
            return false;
    }
    return true;
}

std::vector<KeyValues> ServerTable::missingAhead(int key, std::size_t leading, const std::vector<KeyValues>& values,
                                                 bool lock, bool addsUp) {
    std::vector<KeyValues> out;
    if (!db_.saving() || (!lock && !addsUp) || key < 0 || key >= int(keys_.size())) return out;
    const SqlKey& k = keys_[std::size_t(key)];
    if (!def_.keys[std::size_t(key)].unique() || leading < k.cols.size()) return out;
    for (const KeyValues& kv : values) {
        if (kv.size() < k.cols.size()) continue;
        Params p;
        bindKey(p, k, kv, k.cols.size());
        if (!k.where.empty() &&
            std::all_of(p.v.begin(), p.v.end(), [](const std::string& v) { return v.empty() || v == "0"; }))
            continue;  // a record the key leaves out
        if (!keptByKey(key, p, !lock)) out.push_back(kv);
    }
    return out;
}

void ServerTable::noteMissing(int key, const std::vector<KeyValues>& missing) {
    std::set<std::string>* locked = db_.missingLocked(table_);
    if (!locked) return;
    const SqlKey& k = keys_[std::size_t(key)];
    for (const KeyValues& kv : missing) {
        Params p;
        bindKey(p, k, kv, k.cols.size());
        if (!keptByKey(key, p) && !keptByKey(key, p, true)) locked->insert(missingName(key, p));
    }
}

int ServerTable::fetchById(std::int64_t id, Record& into, StoredRow& row) {
    if (serveKept(id, into, row) || (unlocked() && serveKept(id, into, row, true))) return 0;
    Params p;
    p.integer(id);
    return fetchOne(byId_, p, into, row);
}

int ServerTable::fetchByKey(int key, const KeyValues& kv, Record& into, StoredRow& row) {
    const SqlKey& k = keys_[std::size_t(key)];
    std::string& sql = byKey_[std::size_t(key)];
    if (sql.empty()) sql = sqlByKey(k, select_);
    Params p;
    bindKey(p, k, kv, k.cols.size());
    if (std::int64_t id = keptByKey(key, p); id && serveKept(id, into, row)) return 0;
    std::set<std::string>* missing = nullptr;
    std::string missingKey;
    if (unlocked()) {
        if (std::int64_t id = keptByKey(key, p, true); id && serveKept(id, into, row, true)) return 0;
        if (def_.keys[std::size_t(key)].unique() && (missing = db_.missingLookups(table_))) {
            missingKey = missingName(key, p);
            if (missing->count(missingKey)) return ERR_NOT_FOUND;
        }
    }
    if (std::set<std::string>* locked = db_.missingLocked(table_);
        locked && !locked->empty() && def_.keys[std::size_t(key)].unique() && locked->count(missingName(key, p)))
        return ERR_NOT_FOUND;
    int rc = lockedIfMissing(key, p, [&] { return fetchOne(sql, p, into, row); });
    if (rc == ERR_NOT_FOUND && missing) missing->insert(missingKey);
    return rc;
}

// Not kept for the save: a read of some fields stands for no whole row.
int ServerTable::fetchFieldsByKey(int key, const KeyValues& kv, const std::vector<int>& fields, Record& into,
                                  StoredRow& row) {
    const SqlKey& k = keys_[std::size_t(key)];
    std::string& sql = fieldsByKey_[{key, fields}];
    if (sql.empty()) sql = sqlByKey(k, "SELECT " + sqlSelectFields(def_, fields) + " FROM " + table_);
    Params p;
    bindKey(p, k, kv, k.cols.size());
    return lockedIfMissing(key, p, [&] {
        Result r;
        if (int rc = queryRead(sql, p, r)) return rc;
        if (r.rows() == 0) return int(ERR_NOT_FOUND);
        row.id = intOf(r.at(0, 0));
        row.version = intOf(r.at(0, 1));
        for (std::size_t j = 0; j < fields.size(); ++j)
            readCell(r, 0, int(j) + 2, def_.fields[std::size_t(fields[j] - 1)], into.slot(fields[j]));
        if (unlocked()) {
            if (!known().count(row.id)) readUnlocked()[row.id] = row.version;
        } else if (db_.readsHeld()) {
            known()[row.id] = row.version;
        }
        return 0;
    });
}

int ServerTable::aheadStatement(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock,
                                Connection::Statement& out) {
    if (key < 0 || key >= int(keys_.size())) return ERR_KEY_NOT_FOUND;
    const SqlKey& k = keys_[std::size_t(key)];
    leading = std::min(leading, k.cols.size());
    if (leading == 0) return ERR_UNSUPPORTED;
    const std::string order = " ORDER BY " + sqlOrderBy(k, false) + (lock ? " FOR UPDATE" : "");
    if (values.size() == 1) {
        // One record (a line's document, a customer's month): plain equalities,
        // whose plan the server keeps, where a list is planned at every read.
        if (values[0].size() < leading) return ERR_UNSUPPORTED;
        Params p;
        bindKey(p, k, values[0], leading);
        std::string where;
        for (std::size_t c = 0; c < leading; ++c) where += (c ? " AND " : "") + k.cols[c] + " = ?";
        if (!k.where.empty()) where += " AND " + k.where;
        out.sql = select_ + " WHERE " + where + order;
        out.params = std::move(p);
        return 0;
    }
    // The values as one array a component, so that the statement is the same
    // whatever their number and is prepared once.
    std::vector<std::string> arrays(leading, "{");
    for (const KeyValues& kv : values) {
        if (kv.size() < leading) return ERR_UNSUPPORTED;
        Params one;
        bindKey(one, k, kv, leading);
        for (std::size_t c = 0; c < leading; ++c) {
            std::string& a = arrays[c];
            a += a.size() > 1 ? ",\"" : "\"";
            for (char ch : one.v[c]) {
                if (ch == '"' || ch == '\\') a += '\\';
                a += ch;
            }
            a += '"';
        }
    }
    Params p;
    std::string cols, lists;
    for (std::size_t c = 0; c < leading; ++c) {
        p.text(arrays[c] + "}");
        cols += (c ? ", " : "") + k.cols[c];
        const char* type = k.folded[c] || isTextType(k.types[c]) ? "text"
                           : isRealType(k.types[c])              ? "float8"
                                                                 : "bigint";
        lists += std::string(c ? ", " : "") + "?::" + type + "[]";
    }
    // One component: = ANY, whose plan the server keeps (a list from unnest is
    // planned again at every read); several go as rows of the lists.
    std::string where =
        leading == 1 ? cols + " = ANY(" + lists + ")" : "(" + cols + ") IN (SELECT * FROM unnest(" + lists + "))";
    if (!k.where.empty()) where += " AND " + k.where;
    out.sql = select_ + " WHERE " + where + order;
    out.params = std::move(p);
    return 0;
}

int ServerTable::readAhead(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock) {
    lock = lock && !addsUp();
    Connection::Statement read;
    if (int rc = aheadStatement(key, leading, values, lock, read)) return rc;
    Result r;
    if (int rc = db_.query(read.sql, read.params, r)) return rc;
    keepAhead(r, lock);
    return 0;
}

void ServerTable::keepAhead(const Result& r, bool lock) {
    thread_local Page scratch;
    scratch.cells.resize(def_.fields.size());
    scratch.memos.resize(1);
    for (int i = 0; i < r.rows(); ++i) {
        StoredRow row;
        readRow(r, i, scratch.cells.data(), &scratch.memos[0], row);
        if (!lock) {
            if (known().count(row.id)) continue;  // this save's own already
            readUnlocked()[row.id] = row.version;
        }
        keepRead(row, scratch.cells.data(), &scratch.memos[0], !lock);
    }
}

constexpr auto kWalkEndFresh = std::chrono::milliseconds(20);  // as fresh as RecordFile keeps a page

bool ServerTable::walkEnded(const ScanRequest& req) const {
    const WalkEnd& e = walkEnd_;
    auto same = [](const KeyValues& a, const KeyValues& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Slot& x, const Slot& y) { return x.i == y.i && x.r == y.r && x.s == y.s; });
    };
    return e.known && req.from && !req.from->inclusive && req.from->id == e.lastId && req.key == e.key &&
           req.backward == e.backward && req.equal == e.equal && same(req.equalValues, e.equalValues) &&
           db_.localWrites() == e.writes && std::chrono::steady_clock::now() - e.at <= kWalkEndFresh;
}

int ServerTable::scan(const ScanRequest& req, Page& page) {
    page.clear();
    page.fields = int(req.fields ? req.fields->size() : def_.fields.size());
    if (req.fields) page.columns = *req.fields;
    if (walkEnded(req)) {
        walkEnd_.known = false;
        return 0;
    }
    walkEnd_.known = false;
    std::string& sql = req.fields ? fieldScans_[{sqlScanSlot(req), *req.fields}] : scans_[sqlScanSlot(req)];
    if (sql.empty())
        sql = sqlScan(keys_, req,
                      req.fields ? "SELECT " + sqlSelectFields(def_, *req.fields) + " FROM " + table_ : select_);
    Params p;
    sqlScanValues(
        keys_, req, [&](FieldType t, const Slot& v, bool folded) { p.slot(t, v, folded); },
        [&](std::int64_t id) { p.integer(id); });
    p.integer(req.limit);
    Result r;
    if (int rc = db_.query(sql, p, r)) return rc;
    const std::size_t nf = std::size_t(page.fields);
    int n = r.rows();
    page.rows.resize(std::size_t(n));
    page.cells.resize(std::size_t(n) * nf);
    if (req.fields) {
        for (int i = 0; i < n; ++i) {
            StoredRow& row = page.rows[std::size_t(i)];
            row.id = intOf(r.at(i, 0));
            row.version = intOf(r.at(i, 1));
            Slot* cells = page.cells.data() + std::size_t(i) * nf;
            for (std::size_t j = 0; j < nf; ++j)
                readCell(r, i, int(j) + 2, def_.fields[std::size_t((*req.fields)[j] - 1)], cells[j]);
        }
    } else {
        if (!def_.memos.empty()) page.memos.resize(std::size_t(n));
        for (int i = 0; i < n; ++i)
            readRow(r, i, page.cells.data() + std::size_t(i) * nf,
                    def_.memos.empty() ? nullptr : &page.memos[std::size_t(i)], page.rows[std::size_t(i)]);
    }
    if (n > 0 && n < req.limit)
        walkEnd_ = {true,
                    req.key,
                    req.backward,
                    req.equal,
                    req.equalValues,
                    page.rows.back().id,
                    db_.localWrites(),
                    std::chrono::steady_clock::now()};
    return 0;
}

int ServerTable::eraseMatching(int key, const KeyValues& kv, const std::vector<bool>& use, std::int64_t& erased) {
    erased = 0;
    if (std::find(use.begin(), use.end(), true) == use.end()) return ERR_UNSUPPORTED;  // never the whole file
    const SqlKey& k = keys_[std::size_t(key)];
    Params p;
    for (std::size_t c = 0; c < k.cols.size() && c < use.size() && c < kv.size(); ++c)
        if (use[c]) p.slot(k.types[c], kv[c], k.folded[c]);
    Result r;
    if (int rc = db_.query(sqlEraseMatching(k, use, table_), p, r, PGRES_COMMAND_OK)) return rc;
    erased = intOf(pqCalls().PQcmdTuples(r.r));
    if (erased) {
        known().clear();
        for (bool lookup : {false, true})
            if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup)) rows->clear();
        db_.wrote();
    }
    return 0;
}

int ServerTable::maxLast(int key, const KeyValues& leading, Slot& out, bool& found) {
    const SqlKey& k = keys_[std::size_t(key)];
    std::size_t n = k.cols.size();
    Params p;
    bindKey(p, k, leading, n - 1);
    Result r;
    // An automatic number inside a save: the key's numbers under these
    // leading values are locked to the transaction until it ends, so another
    // station's next number is taken after this one is stored.
    if (db_.saving()) {
        std::uint64_t h = rt::fnv1a64(table_) ^ (std::uint64_t(key + 1) << 40);
        for (const auto& v : p.v) h = (h * 1099511628211ull) ^ rt::fnv1a64(v);
        Params lock;
        lock.integer(std::int64_t(h & 0x7FFFFFFFFFFFFFFFull));
        if (int rc = db_.query("SELECT pg_advisory_xact_lock(?::bigint)", lock, r)) return rc;
    }
    if (int rc = db_.query(sqlMaxLast(k, table_), p, r)) return rc;
    found = r.rows() == 1 && !r.null(0, 0);
    if (found) {
        if (isRealType(k.types[n - 1]))
            out.r = std::strtod(r.at(0, 0), nullptr);
        else
            out.i = intOf(r.at(0, 0));
    }
    return 0;
}

int ServerTable::insert(const Record& rec, StoredRow& row) {
    if (db_.saving() && db_.canDefer() && addsMissingRecord(rec)) {
        // No other record can be there: sent late, with an id of its own.
        std::int64_t id = 0;
        if (int rc = db_.takeId(table_, id)) return rc;
        if (insertWithId_.empty()) insertWithId_ = sqlInsert(def_, table_, true) + " RETURNING \"_id\"";
        Params p;
        bindRecord(p, rec);
        p.integer(id);
        db_.defer(insertWithId_, std::move(p), table_, id, true);
        row.id = id;
        row.version = 1;
        known()[id] = 1;
        keepWritten(id, 1, rec);
        return 0;
    }
    // A duplicate gives no row instead of an error, so that a transaction
    // around it goes on.
    if (insert_.empty()) insert_ = sqlInsert(def_, table_) + " ON CONFLICT DO NOTHING RETURNING \"_id\"";
    Params p;
    bindRecord(p, rec);
    Result r;
    if (int rc = db_.query(insert_, p, r)) return rc;
    if (r.rows() == 0) {
        // Maybe another station's record, added since this transaction
        // looked for it and found none (a month's totals, a product's last
        // sale): run again, the transaction finds it.
        if (db_.saving()) db_.noteConflict();
        return ERR_DUPLICATE;
    }
    row.id = intOf(r.at(0, 0));
    row.version = 1;
    if (db_.readsHeld()) known()[row.id] = 1;
    keepWritten(row.id, 1, rec);
    db_.wrote();
    return 0;
}

std::unordered_map<std::int64_t, std::int64_t>& ServerTable::known() { return known_.of(db_.transactionNumber()); }

bool ServerTable::unlocked() const { return db_.saving() && (readsUnlocked(storage_) || addedUpFields(storage_)); }

const std::vector<bool>* ServerTable::addsUp() const { return db_.saving() ? addedUpFields(storage_) : nullptr; }

std::int64_t* ServerTable::knownVersion(std::int64_t id) {
    auto& versions = known();
    auto it = versions.find(id);
    if (it == versions.end()) {
        ServerDatabase::KeptRows* rows = db_.kept(table_);
        auto k = rows ? rows->find(id) : ServerDatabase::KeptRows::iterator{};
        if (!rows || k == rows->end()) return nullptr;
        it = versions.emplace(id, k->second.version).first;
    }
    return &it->second;
}

std::unordered_map<std::int64_t, std::int64_t>& ServerTable::readUnlocked() {
    return readUnlocked_.of(db_.transactionNumber());
}

std::int64_t ServerTable::versionReadUnlocked(std::int64_t id) {
    if (!db_.saving()) return -1;
    if (ServerDatabase::KeptRows* rows = db_.kept(table_, true)) rows->erase(id);
    auto& read = readUnlocked();
    auto it = read.find(id);
    if (it == read.end() || known().count(id)) return -1;
    const std::int64_t v = it->second;
    read.erase(it);  // written now: locked to the save, its version known
    return v;
}

int ServerTable::updateAdding(std::int64_t id, const std::vector<bool>& adds, const Record& rec, StoredRow& row) {
    const ServerDatabase::KeptRow* base = nullptr;
    for (bool lookup : {false, true})
        if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup); rows && !base) {
            auto it = rows->find(id);
            if (it != rows->end()) base = &it->second;
        }
    if (!base) return -1;
    std::string set, shape;
    Params p;
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        const Slot& now = rec.slot(no);
        const Slot& was = base->cells[std::size_t(no - 1)];
        const bool text = isTextType(f.type), real = isRealType(f.type);
        if (text ? rt::clip(now.s) == rt::clip(was.s) : real ? now.r == was.r : now.i == was.i) {
            shape += '.';
            continue;
        }
        const std::string col = quoteIdentifier(f.name);
        if (!text && std::size_t(no) < adds.size() && adds[std::size_t(no)]) {
            shape += '+';
            set += col + " = " + col + " + ?, ";
            if (real)
                p.v.push_back(toText(now.r - was.r));
            else
                p.integer(now.i - was.i);
            continue;
        }
        shape += '=';
        set += col + " = ?, ";
        p.slot(f.type, now);
        if (folded_[std::size_t(no)]) {
            set += quoteIdentifier(foldedColumn(f)) + " = ?, ";
            p.text(foldKeyText(now.s));
        }
    }
    if (!def_.memos.empty()) {
        const std::string memo(rt::utf8Left(rec.memo(), std::size_t(def_.memos[0].size)));
        if (memo != base->memo) {
            shape += 'm';
            set += quoteIdentifier(memoColumn(def_.memos[0])) + " = ?, ";
            p.text(memo);
        }
    }
    const std::int64_t version = base->version + 1;
    row.id = id;
    row.version = version;
    if (shape.find_first_not_of('.') == std::string::npos) return 0;  // nothing changed
    std::string& sql = addingSql_[shape];
    if (sql.empty())
        sql = "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ? RETURNING \"_ver\"";
    p.integer(id);
    if (db_.canDefer()) {
        db_.defer(sql, std::move(p), table_, id);
    } else {
        Result r;
        if (int rc = db_.guarded([&] { return db_.query(sql, p, r); })) return rc;
        if (r.rows() == 0) {
            forget(id);
            return ERR_NOT_FOUND;
        }
        db_.wrote();
    }
    db_.noteAdded(table_, id, adds);
    // From now on the save serves it as it wrote it.
    if (ServerDatabase::KeptRows* rows = db_.kept(table_, true)) rows->erase(id);
    readUnlocked().erase(id);
    keepWritten(id, version, rec);
    return 0;
}

int ServerTable::update(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row) {
    const std::vector<bool>* adds = addsUp();
    if (!adds && db_.saving()) adds = db_.addedRow(table_, id);
    if (adds) {
        const int rc = updateAdding(id, *adds, rec, row);
        if (rc >= 0) return rc;
    }
    const std::int64_t read = versionReadUnlocked(id);
    const bool heldToRead = read >= 0;
    if (expectVersion < 0) expectVersion = read;
    bool checked = expectVersion >= 0;
    std::string& sql = checked ? updateChecked_ : updateAny_;
    if (sql.empty()) {
        std::string set = sqlSetAll(def_);
        sql = "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?" +
              (checked ? " AND \"_ver\" = ?" : "") + " RETURNING \"_ver\"";
    }
    Params p;
    bindRecord(p, rec);
    p.integer(id);
    if (checked) p.integer(expectVersion);
    if (db_.canDefer()) {
        std::int64_t* version = knownVersion(id);
        if (version && (!checked || *version == expectVersion)) {
            if (!checked) {
                // Checked against the version it is known by: what is sent
                // late must fail rather than overwrite a change it cannot see.
                if (updateChecked_.empty())
                    updateChecked_ = "UPDATE " + table_ + " SET " + sqlSetAll(def_) +
                                     "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ? AND \"_ver\" = ? RETURNING \"_ver\"";
                p.integer(*version);
            }
            db_.defer(checked ? sql : updateChecked_, std::move(p), table_, id);
            row.id = id;
            row.version = ++*version;
            keepWritten(id, row.version, rec);
            return 0;
        }
    }
    Result r;
    int rc = db_.guarded([&] { return db_.query(sql, p, r); });
    if (rc) return rc;
    if (r.rows() == 0) {
        forget(id);
        if (!checked) return ERR_NOT_FOUND;
        rc = changedOrGone(id);
        // Read unlocked, changed since by another station: run again, the
        // save reads it as it is now.
        if (heldToRead && rc == ERR_CHANGED) db_.noteConflict();
        return rc;
    }
    row.id = id;
    row.version = intOf(r.at(0, 0));
    if (db_.readsHeld()) known()[id] = row.version;
    keepWritten(id, row.version, rec);
    db_.wrote();
    return 0;
}

int ServerTable::erase(std::int64_t id, std::int64_t expectVersion) {
    const std::int64_t read = versionReadUnlocked(id);
    const bool heldToRead = read >= 0;
    if (expectVersion < 0) expectVersion = read;
    bool checked = expectVersion >= 0;
    Params p;
    p.integer(id);
    if (db_.canDefer()) {
        std::int64_t* version = knownVersion(id);
        if (version && (!checked || *version == expectVersion)) {
            if (erase_.empty()) erase_ = "DELETE FROM " + table_ + " WHERE \"_id\" = ? AND \"_ver\" = ? RETURNING 1";
            p.integer(*version);
            known().erase(id);
            forget(id);
            db_.defer(erase_, std::move(p), table_, id);
            return 0;
        }
    }
    if (checked) p.integer(expectVersion);
    Result r;
    if (int rc = db_.query("DELETE FROM " + table_ + " WHERE \"_id\" = ?" + (checked ? " AND \"_ver\" = ?" : ""), p, r,
                           PGRES_COMMAND_OK))
        return rc;
    forget(id);
    if (std::strcmp(pqCalls().PQcmdTuples(r.r), "0") == 0) {
        if (!checked) return ERR_NOT_FOUND;
        const int rc = changedOrGone(id);
        if (heldToRead && rc == ERR_CHANGED) db_.noteConflict();
        return rc;
    }
    known().erase(id);
    db_.wrote();
    return 0;
}

// A checked write that met no row: changed by another station (89), or gone (35).
int ServerTable::changedOrGone(std::int64_t id) {
    Params q;
    q.integer(id);
    Result e;
    if (int rc = db_.query("SELECT 1 FROM " + table_ + " WHERE \"_id\" = ?", q, e)) return rc;
    return e.rows() ? ERR_CHANGED : ERR_NOT_FOUND;
}

int ServerTable::empty() {
    Result r;
    if (int rc = db_.query("DELETE FROM " + table_, Params{}, r, PGRES_COMMAND_OK)) return rc;
    known().clear();
    for (bool lookup : {false, true})
        if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup)) rows->clear();
    db_.wrote();
    return 0;
}

namespace {

class ServerDriver final : public Driver {
public:
    const char* name() const override { return "PostgreSQL"; }
    int connect(const std::string& folder, std::shared_ptr<Database>& out) override {
        if (!folderOnServer(folder)) {
            int rc = sqliteDriver().connect(folder, out);
            lastMessage_ = rc ? sqliteDriver().lastMessage() : std::string();
            return rc;
        }
        struct Cache {
            int generation = -1;
            std::map<std::string, std::weak_ptr<ServerDatabase>> open;
        };
        thread_local Cache cache;
        int gen = g_generation.load();
        if (cache.generation != gen) {
            cache.open.clear();
            cache.generation = gen;
        }
        return cachedConnection(cache.open, folder, out, lastMessage_, [&](std::shared_ptr<ServerDatabase>& db) {
            db = std::make_shared<ServerDatabase>(folder, serverSchemaOf(folder));
            ServerSettings s = serverSettings();
            return db->connect(s, folder == s.folder);
        });
    }
    std::string lastMessage() const override { return lastMessage_; }
    static thread_local std::string lastMessage_;
};
thread_local std::string ServerDriver::lastMessage_;

}  // namespace
}  // namespace clinora::data::pg

namespace clinora::data {

void setServerSettings(const ServerSettings& s) {
    std::lock_guard g(g_settingsMutex);
    g_settings = s;
    while (g_settings.folder.size() > 1 && g_settings.folder.back() == '/') g_settings.folder.pop_back();
    ++g_generation;
}

ServerSettings serverSettings() {
    std::lock_guard g(g_settingsMutex);
    return g_settings;
}

bool serverOnThisMachine(const std::string& host) {
    std::size_t start = 0;
    do {
        const std::size_t comma = host.find(',', start);
        std::string h(rt::trim(
            std::string_view(host).substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        start = comma == std::string::npos ? std::string::npos : comma + 1;
        const std::string lower = rt::lower(h);
        const bool local = h.empty() || h.front() == '/' || h.front() == '@' || lower == "localhost" ||
                           lower.ends_with(".localhost") || lower.rfind("127.", 0) == 0 || lower == "::1" ||
                           lower == "[::1]";
        if (!local) return false;
    } while (start != std::string::npos);
    return true;
}

std::string effectiveSslMode(const ServerSettings& s) {
    if (!rt::trim(s.sslMode).empty()) return s.sslMode;
    return serverOnThisMachine(s.host) ? "prefer" : "require";
}

std::string clearConnectionRisk(const ServerSettings& s) {
    const std::string mode = rt::lower(rt::trim(s.sslMode));
    if (serverOnThisMachine(s.host) || (mode != "disable" && mode != "allow" && mode != "prefer")) return {};
    return "El servidor de datos " + s.host + " no está en esta máquina y el modo SSL \"" + mode +
           "\" deja conectar sin cifrar: las claves y los datos pueden viajar a la vista por la red. "
           "Deje el modo SSL en blanco (require) o use verify-ca o verify-full.";
}

std::string checkServer(const ServerSettings& s) {
    Connection c;
    std::string message;
    return c.open(s, message) ? std::string() : message;
}

int serverHoldings(const ServerSettings& s, ServerHoldings& out, std::string& error) {
    out = {};
    Connection c;
    if (!c.open(s, error)) return ERR_DRIVER;
    auto failed = [&](const Result& r) {
        error = "El servidor de datos no respondió: " + std::string(pqCalls().PQresultErrorMessage(r.r));
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return ERR_DRIVER;
    };
    // Our own sessions are named after the process (see Connection::open): a
    // station is one name however many sessions it holds.
    Params own;
    own.text("clinora-" + std::to_string(getpid()));
    Result sessions = c.run(
        "SELECT count(DISTINCT application_name) FROM pg_stat_activity WHERE datname = current_database() "
        "AND pid <> pg_backend_pid() "
        "AND application_name LIKE 'clinora-%' AND application_name <> ?",
        own);
    if (pqCalls().PQresultStatus(sessions.r) != PGRES_TUPLES_OK) return failed(sessions);
    out.stations = int(intOf(sessions.at(0, 0)));
    Params none;
    Result schemas = c.run(
        "SELECT n.nspname FROM pg_class k JOIN pg_namespace n ON n.oid = k.relnamespace "
        "WHERE k.relname = '~layout' AND k.relkind = 'r' AND (n.nspname = 'datos' OR n.nspname LIKE 'datos/%') "
        "ORDER BY n.nspname",
        none);
    if (pqCalls().PQresultStatus(schemas.r) != PGRES_TUPLES_OK) return failed(schemas);
    for (int i = 0; i < schemas.rows(); ++i) {
        const std::string schema = schemas.at(i, 0);
        out.schemas.push_back(schema);
        Params p;
        p.text(schema);
        Result tables = c.run("SELECT l.name FROM " + quoteIdentifier(schema) +
                                  ".\"~layout\" l JOIN pg_tables t ON t.schemaname = ? AND t.tablename = l.name",
                              p);
        if (pqCalls().PQresultStatus(tables.r) != PGRES_TUPLES_OK) return failed(tables);
        for (int t = 0; t < tables.rows(); ++t) {
            Result n =
                c.exec("SELECT count(*) FROM " + quoteIdentifier(schema) + "." + quoteIdentifier(tables.at(t, 0)));
            if (pqCalls().PQresultStatus(n.r) != PGRES_TUPLES_OK) return failed(n);
            ++out.tables;
            out.records += intOf(n.at(0, 0));
        }
    }
    return 0;
}

bool folderOnServer(const std::string& folder) {
    std::string root = serverSettings().folder;
    return root.empty() || under(folder, root);
}

std::string serverSchemaOf(const std::string& folder) {
    std::string root = serverSettings().folder;
    std::string name;
    if (root.empty())
        name = folder;
    else if (folder == root)
        name = "datos";
    else
        name = "datos" + folder.substr(root == "/" ? 0 : root.size());
    // Names longer than the server keeps are cut with a hash of the whole.
    if (name.size() > 63) {
        name = name.substr(name.size() - 46) + "~" + rt::fnv1a64Hex(name);
    }
    return name;
}

bool locksRowsRead(const Database& db) {
    auto* server = dynamic_cast<const ServerDatabase*>(&db);
    return server && server->saving();
}

namespace {

// A table of the handle's own database and table, for what the database
// keeps of a save by table; null outside a save on the server.
std::unique_ptr<ServerTable> savingTable(RecordFile& file) {
    auto* db = dynamic_cast<ServerDatabase*>(file.database());
    PhysicalName pn;
    if (!db || !db->saving() || !splitPhysicalName(file.name(), pn)) return nullptr;
    return std::make_unique<ServerTable>(*db, file.def().storageDef(), db->qualified(pn.table));
}

}  // namespace

int lockAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values) {
    std::unique_ptr<ServerTable> table = values.empty() ? nullptr : savingTable(file);
    return table ? table->readAhead(key, leading, values, true) : 0;
}

int lookAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values) {
    std::unique_ptr<ServerTable> table = values.empty() ? nullptr : savingTable(file);
    return table ? table->readAhead(key, leading, values, false) : 0;
}

// The records a save read ahead by whole unique keys and did not find (a
// month's first totals, a product's first sale): their keys locked at once,
// in one order for every station, and read again (another station's, added
// meanwhile), in one round trip; those still missing are known missing to
// the save, which adds them without asking again.
int aheadOfMissing(ServerDatabase& db, const std::vector<std::unique_ptr<ServerTable>>& tables,
                   const std::vector<const ReadAhead*>& sent, const std::vector<bool>& locks) {
    std::vector<std::vector<KeyValues>> missing(tables.size());
    std::vector<std::int64_t> keyLocks;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const ReadAhead& a = *sent[i];
        missing[i] = tables[i]->missingAhead(a.key, a.leading, a.values, locks[i], tables[i]->addsUp() != nullptr);
        for (const KeyValues& kv : missing[i]) keyLocks.push_back(tables[i]->missingKeyLock(a.key, kv));
    }
    if (keyLocks.empty()) return 0;
    std::sort(keyLocks.begin(), keyLocks.end());
    keyLocks.erase(std::unique(keyLocks.begin(), keyLocks.end()), keyLocks.end());
    std::string list = "{";
    for (std::int64_t h : keyLocks) list += (list.size() > 1 ? "," : "") + toText(h);
    std::vector<Connection::Statement> statements(1);
    statements[0].sql = "SELECT count(*) FROM (SELECT pg_advisory_xact_lock(h) FROM unnest(?::bigint[]) AS h) l";
    statements[0].params.text(list + "}");
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (missing[i].empty()) continue;
        const ReadAhead& a = *sent[i];
        statements.emplace_back();
        if (int rc = tables[i]->aheadStatement(a.key, a.leading, missing[i], locks[i], statements.back())) return rc;
        again.push_back(i);
    }
    std::vector<const Connection::Statement*> batch;
    for (const Connection::Statement& st : statements) batch.push_back(&st);
    std::vector<Result> results;
    if (int rc = db.queryAll(batch, results)) return rc;
    for (std::size_t j = 0; j < again.size(); ++j) {
        const std::size_t i = again[j];
        tables[i]->keepAhead(results[j + 1], locks[i]);
        tables[i]->noteMissing(sent[i]->key, missing[i]);
    }
    return 0;
}

int readAheadAll(const std::vector<ReadAhead>& reads) {
    std::vector<std::unique_ptr<ServerTable>> tables;
    std::vector<Connection::Statement> statements;
    std::vector<bool> locks;
    std::vector<const ReadAhead*> sent;
    ServerDatabase* db = nullptr;
    for (const ReadAhead& a : reads) {
        std::unique_ptr<ServerTable> table = a.values.empty() ? nullptr : savingTable(*a.file);
        if (!table) continue;
        auto* on = dynamic_cast<ServerDatabase*>(a.file->database());
        if (db && on != db) {
            // Another folder's connection: on its own.
            if (int rc = table->readAhead(a.key, a.leading, a.values, a.lock)) return rc;
            continue;
        }
        db = on;
        statements.emplace_back();
        const bool lock = a.lock && !table->addsUp();
        if (int rc = table->aheadStatement(a.key, a.leading, a.values, lock, statements.back())) return rc;
        tables.push_back(std::move(table));
        locks.push_back(lock);
        sent.push_back(&a);
    }
    if (!db) return 0;
    std::vector<const Connection::Statement*> batch;
    for (const Connection::Statement& st : statements) batch.push_back(&st);
    std::vector<Result> results;
    if (int rc = db->queryAll(batch, results)) return rc;
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->keepAhead(results[i], locks[i]);
    return aheadOfMissing(*db, tables, sent, locks);
}

bool heldBySave(RecordFile& file, int key) {
    std::unique_ptr<ServerTable> table = savingTable(file);
    return table && table->holds(key, keyValuesOf(file.def(), key, file.buffer()));
}

UnlockedReads::UnlockedReads(std::initializer_list<const RecordFile*> files) {
    for (const RecordFile* f : files) {
        const FileDef* def = &f->def().storageDef();
        defs_.push_back(def);
        t_unlockedReads.push_back(def);
    }
}

AddedUp::AddedUp(std::vector<File> files) {
    for (const File& f : files) {
        const FileDef* def = &f.file->def().storageDef();
        std::vector<bool> adds(def->fields.size() + 1, false);
        for (const std::string& name : f.adds)
            if (const int no = def->fieldNumber(name); no > 0) adds[std::size_t(no)] = true;
        defs_.push_back(def);
        t_addedUp.push_back({def, std::move(adds)});
    }
}

AddedUp::~AddedUp() {
    for (const FileDef* def : defs_) {
        auto it =
            std::find_if(t_addedUp.rbegin(), t_addedUp.rend(), [def](const AddedUpFile& f) { return f.def == def; });
        if (it != t_addedUp.rend()) t_addedUp.erase(std::next(it).base());
    }
}

UnlockedReads::~UnlockedReads() {
    for (const FileDef* def : defs_) {
        auto it = std::find(t_unlockedReads.rbegin(), t_unlockedReads.rend(), def);
        if (it != t_unlockedReads.rend()) t_unlockedReads.erase(std::next(it).base());
    }
}

int serverSavepoint(Database& db, SavepointStep step) { return savepointOf<ServerDatabase>(db, step); }

bool serverWritesAtOnce() { return concurrentWrites(); }

bool transactionConflicted(const Database& db) {
    auto* server = dynamic_cast<const ServerDatabase*>(&db);
    return server && server->conflicted();
}

std::uint64_t serverConnectionsMade() { return g_connections.load(std::memory_order_relaxed); }
std::uint64_t serverConnectionsTaken() { return g_taken.load(std::memory_order_relaxed); }
std::uint64_t serverRoundTrips() { return g_roundTrips.load(std::memory_order_relaxed); }

Driver& postgresDriver() {
    static ServerDriver d;
    return d;
}

void keepKeyedFilesOnServer() { setKeyedDriver(&postgresDriver()); }

int postgresFindWords(Database& db0, const FileDef& def, const std::string& table, int key, int field,
                      const std::string& probe, const KeyValues& from, std::vector<std::int64_t>& ids) {
    auto* db = dynamic_cast<ServerDatabase*>(&db0);
    if (!db) return ERR_UNSUPPORTED;
    std::string pattern = "%";
    for (char c : rt::upper(probe)) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    const std::string q = db->qualified(table);
    const std::string holds =
        ServerDatabase::wordsExpression(def.fields[std::size_t(field - 1)]) + " LIKE ? ESCAPE '\\'";
    Params count;
    count.text(pattern);
    count.integer(std::int64_t(kWordCandidates) + 1);
    Result r;
    if (int rc = db->query("SELECT COUNT(*) FROM (SELECT 1 FROM " + q + " WHERE " + holds + " LIMIT ?) s", count, r))
        return rc;
    if (r.rows() != 1 || std::strtoll(r.at(0, 0), nullptr, 10) > std::int64_t(kWordCandidates)) return ERR_UNSUPPORTED;
    const std::vector<SqlKey> keys = sqlKeys(def);
    const SqlKey& k = keys[std::size_t(key)];
    std::string where = k.where;
    where += (where.empty() ? "" : " AND ") + sqlAfter(k, false, true, false);
    ScanRequest req;
    req.key = key;
    req.from = ScanFrom{from, 0, true};
    Params p;
    sqlScanValues(
        keys, req, [&](FieldType t, const Slot& v, bool folded) { p.slot(t, v, folded); },
        [&](std::int64_t id) { p.integer(id); });
    p.text(pattern);
    Result found;
    if (int rc = db->query(
            "SELECT \"_id\" FROM " + q + " WHERE " + where + " AND " + holds + " ORDER BY " + sqlOrderBy(k, false), p,
            found))
        return rc;
    for (int i = 0; i < found.rows(); ++i) ids.push_back(std::strtoll(found.at(i, 0), nullptr, 10));
    return 0;
}

}  // namespace clinora::data
