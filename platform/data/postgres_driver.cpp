// The PostgreSQL driver on libpq: the client library loaded at the first
// connection, connections (kept idle for the next database, lost and made
// again), the server settings, and the driver that opens a folder's
// database. Statements are prepared once per connection and every value is a
// bound parameter; identifiers come from checked definitions (and folder
// paths), always quoted.
#include "platform/data/postgres_driver.hpp"
#include "platform/data/postgres_internal.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/data/server_requests.hpp"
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

// The table of calls is filled once, on first use, and a failed load is kept as well: its reason
// stays in the failed member, which Connection::open reads before it makes any libpq call. The
// library is not tried again in the same process.
const PqCalls& pqCalls() {
    static const PqCalls calls = rt::loadCalls<PqCalls>(
        kPqLibrary, [](rt::LoadedLibrary& lib, PqCalls& calls) { CLINORA_PQ_CALLS(CLINORA_LIBRARY_TAKE) },
        std::string("no se pudo cargar el cliente de PostgreSQL (") + kPqLibrary + "): ",
        std::string("el cliente de PostgreSQL ") + kPqLibrary + " es de otra versión");
    return calls;
}

std::string unreachableText(const ServerSettings& s, std::string msg) {
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    // An empty answer becomes "?", so the description has some text to work from.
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

std::string lostReadText(const ServerSettings& s) {
    return "Se perdió la conexión con el servidor de datos (" + serverName(s) +
           ") durante la consulta; no se leyó nada. Repita la consulta cuando el servidor responda";
}

std::mutex g_settingsMutex;
ServerSettings g_settings;
// Goes up with each change of settings. ServerDriver::connect compares it with the number its
// thread last saw and drops that thread's cached databases when they differ.
std::atomic<int> g_generation{0};
std::atomic<std::uint64_t> g_connections{0};
std::atomic<std::uint64_t> g_taken{0};
std::atomic<std::uint64_t> g_roundTrips{0};
std::atomic<bool> g_requestHooked{false};

namespace {
ServerRequestHook& hooked() {
    static ServerRequestHook hook;
    return hook;
}
}  // namespace

void requestHook(PGconn* c, std::string_view sql) {
    if (const ServerRequestHook& hook = hooked()) hook(c, sql);
}

ServerTableHook& tableHook() {
    static ServerTableHook hook;
    return hook;
}

// Read from the environment once, so a later change has no effect on a running process. Only the
// exact value "0" turns it off; unset or empty leaves it on.
bool concurrentWrites() {
    static const bool on = [] {
        const char* v = std::getenv("CLINORA_PG_CONCURRENT");
        return !(v && std::string_view(v) == "0");
    }();
    return on;
}

bool under(const std::string& folder, const std::string& root) {
    if (folder == root) return true;
    // The character after the root must be a slash, so with root /srv/data the folder
    // /srv/data/norte is under it and /srv/database is not. The root "/" already ends in its slash
    // and is let through separately.
    return folder.size() > root.size() && folder.compare(0, root.size(), root) == 0 &&
           (folder[root.size()] == '/' || root == "/");
}

std::string toText(std::int64_t v) {
    char b[24];
    // to_chars writes no terminator, so the string is cut at r.ptr. The longest value, the lowest
    // int64, takes 20 characters of the 24.
    auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

std::string toText(double v) {
    char b[40];
    // Seventeen significant digits are enough for a double to come back bit for bit: 0.1 is sent
    // as 0.10000000000000001.
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::int64_t intOf(const char* p) {
    std::int64_t v = 0;
    // A null pointer or a text that doesn't start with a number gives 0, as does a number too
    // large for 64 bits, since from_chars then leaves v untouched.
    if (p) std::from_chars(p, p + std::strlen(p), v);
    return v;
}

// Statements are written with ? marks, while the server wants numbered ones: "a = ? AND b = ?" has
// to reach it as "a = $1 AND b = $2".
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
    // insert reports whether the pair is new, so the same host and mode warn once per process. The
    // mutex is there because connections are opened from several threads.
    if (told.insert(s.host + "|" + s.sslMode).second) rt::logWarning("data", risk);
}

}  // namespace

bool Connection::open(const ServerSettings& s, std::string& message) {
    std::vector<const char*> keys, values;
    std::string port = std::to_string(s.port);
    // Keeps only pointers to the texts, so what is passed in must outlive PQconnectdbParams. That
    // is why port, sslMode, app and timeout are named locals and not temporaries. An empty setting
    // is left out altogether, which lets libpq use its own default for it.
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
    // libpq reads the two arrays in step until it meets a null key.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    if (const std::string& why = pqCalls().failed; !why.empty()) {
        message = "No se pudo conectar con el servidor de datos: " + why;
        return false;
    }
    c_ = pqCalls().PQconnectdbParams(keys.data(), values.data(), 0);
    // The process that made the session is remembered, because a forked child inherits the object
    // but must not use the parent's socket.
    pid_ = getpid();
    settings_ = settingsKey(s);
    if (!c_ || pqCalls().PQstatus(c_) != CONNECTION_OK) {
        // c_ is null only when libpq could not allocate the connection, and then there is no
        // message to ask for.
        message =
            "No se pudo conectar con el servidor de datos: " + std::string(c_ ? pqCalls().PQerrorMessage(c_) : "");
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        return false;
    }
    g_connections.fetch_add(1, std::memory_order_relaxed);
    pqCalls().PQsetClientEncoding(c_, "UTF8");
    // Without a processor of its own libpq prints the server's notices to stderr; this one drops
    // them.
    pqCalls().PQsetNoticeProcessor(
        c_, [](void*, const char*) {}, nullptr);
    // Bounds the wait for another session's lock. A statement that exceeds it fails with state
    // 55P03, which codeOfState turns into ERR_ACCESS.
    Result r(pqCalls().PQexec(c_, ("SET lock_timeout = " + std::to_string(kBusyMs)).c_str()));
    return true;
}

Result Connection::run(const std::string& sql, const Params& p) {
    Result r;
    const std::string* name = prepared(sql, p, r);
    // When the preparation failed, r already holds the server's error, so the caller checks one
    // result whichever step went wrong.
    if (!name) return r;
    // Not thread_local: files closed by the thread's own exit-time
    // destructors still run statements after such a vector is gone.
    std::vector<const char*> values;
    values.reserve(p.v.size());
    for (const auto& v : p.v) values.push_back(v.c_str());
    roundTrip(c_, sql);
    // The null lengths and formats mean that the values go out as zero-terminated text, and the
    // final 0 asks for text back; intOf and its like rely on that.
    return Result(pqCalls().PQexecPrepared(c_, name->c_str(), int(values.size()), values.data(), nullptr, nullptr, 0));
}

// Sends a batch in one go and gives one result per statement, in the same order. A slot stays
// empty when its statement was not reached, so callers must check each result and not just the
// last. Preparation comes first and separately, because PQprepare waits for its answer and is not
// allowed in pipeline mode; if one fails, its error is in its own slot and nothing of the batch
// was run.
std::vector<Result> Connection::pipeline(const std::vector<const Statement*>& batch) {
    std::vector<Result> out(batch.size());
    std::vector<const std::string*> names(batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i)
        if (!(names[i] = prepared(batch[i]->sql, batch[i]->params, out[i]))) return out;
    // Pipeline mode can be refused, for instance when the connection is busy. The statements then
    // go one by one, stopping at the first error just as the server skips the rest of a pipeline
    // after one.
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
        // The vector can be reused at once, since libpq has copied the values into its own send
        // buffer when the call returns.
        values.clear();
        for (const auto& v : batch[i]->params.v) values.push_back(v.c_str());
        sent = pqCalls().PQsendQueryPrepared(c_, names[i]->c_str(), int(values.size()), values.data(), nullptr, nullptr,
                                             0);
    }
    roundTrip(c_, batch.empty() ? std::string_view() : std::string_view(batch.back()->sql));
    // The sync marks the end of the batch: it makes the server send its answers and, after an
    // error, tells it where to start listening again.
    if (sent) sent = pqCalls().PQpipelineSync(c_);
    if (sent) {
        for (std::size_t i = 0; i < batch.size(); ++i) {
            // Each statement's results end with a null. Reading up to it keeps out[i] matched to
            // batch[i]; stopping early would give the next statement this one's leftovers.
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

// Statements are prepared on first use under the names s1, s2 and so on, and found again by their
// SQL text as written. pipeline holds several of the returned pointers while it prepares more, so
// prepared_ must be a container whose elements stay put on insertion. A failed preparation is not
// stored and the next call tries it again under a new name.
const std::string* Connection::prepared(const std::string& sql, const Params& p, Result& failed) {
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        std::string name = "s" + std::to_string(++statements_);
        roundTrip(c_, sql);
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
    // The pool is made with new and not deleted, so a database destroyed late in the exit can
    // still call give, which then finds closed_ set. The exit handler goes through get as well and
    // so closes the pool of the process it runs in.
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
            // Declared outside the locked block so that freshen runs without the mutex and other
            // threads are not held up. One that fails it is closed as c goes out of scope, and the
            // loop tries the next until the list is empty.
            Connection c;
            {
                std::lock_guard g(m_);
                // Those of earlier settings are not wanted again.
                std::erase_if(idle_, [&](const Connection& k) { return k.settings() != key; });
                if (idle_.empty()) return false;
                // The one given back last is taken first; the oldest wait at the front, where give
                // drops them.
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
        // Declared before the lock guard, so it is destroyed after the mutex is released: closing
        // the session pushed out doesn't hold up the other threads.
        Connection gone;
        std::lock_guard g(m_);
        if (closed_) return;
        // With four kept, a fifth pushes out the one at the front, which has waited longest.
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
        // From here on give keeps nothing, so a connection returned later in the exit is closed by
        // its owner.
        closed_ = true;
        idle_.clear();
    }
    std::mutex m_;
    std::vector<Connection> idle_;
    bool closed_ = false;
};

}  // namespace

// Another station's save holds what this one waited for.
static bool heldElsewhereState(const char* state) {
    std::string_view s = state ? state : "";
    // PostgreSQL's states for a lock not obtained in time, a deadlock and a serialisation failure.
    return s == "55P03" || s == "40P01" || s == "40001";
}

// Turns a PostgreSQL error state into a runtime code. The order matters: 42P01 (no such table) has
// to be tested before the general test for class 42, which would make it ERR_ACCESS. A syntax
// error, 42601, is kept out of that class and falls through to ERR_DRIVER, as do a null state and
// any state not listed.
int codeOfState(const char* state) {
    std::string_view s = state ? state : "";
    if (s == "23505") return ERR_DUPLICATE;
    if (s == "55P03" || s == "57014" || s == "40P01" || s == "40001") return ERR_ACCESS;
    if (s == "42P01" || s == "3F000") return ERR_NO_FILE;
    if (s == "53200") return 8;
    if (s.substr(0, 2) == "42" && s != "42601") return ERR_ACCESS;  // rights
    return ERR_DRIVER;
}

namespace {
std::mutex g_openMutex;
std::multiset<std::string> g_open;  // serverFoldersOpen()'s
}  // namespace

void ServerDatabase::opened(const std::string& database) {
    std::lock_guard g(g_openMutex);
    // Erases one entry by iterator. Erasing by value would remove the entries of all the other
    // databases open on the same schema as well.
    if (!open_.empty()) g_open.erase(g_open.find(open_));
    open_ = database + "\n" + schema_;
    g_open.insert(open_);
}

ServerDatabase::~ServerDatabase() {
    if (!open_.empty()) {
        std::lock_guard g(g_openMutex);
        g_open.erase(g_open.find(open_));
    }
    // give turns down a session that is not idle, so one with an unfinished transaction is closed
    // here, and the server rolls it back, instead of passing to the next database.
    IdleConnections::get().give(std::move(conn_));
}

int ServerDatabase::connect(const ServerSettings& s, bool makeIt) {
    settings_ = s;
    opened(s.database);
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
    // Looking first means that a schema already there costs one small query and no lock; the setup
    // below is for a new one.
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
        // The error is read before the ROLLBACK. The ROLLBACK is needed because the text opened
        // its own transaction, which an error leaves open and refusing statements.
        fail(r);
        conn_.exec("ROLLBACK");
        return lastCode_;
    }
    return 0;
}

// Runs one statement, with the checks in a fixed order: a usable connection, then a failure
// already on record, then deferred statements still to be sent. Returns 0 only when the result has
// the status given in ok; otherwise message_ and lastCode_ say why.
int ServerDatabase::query(const std::string& sql, const Params& p, Result& r, ExecStatusType ok) {
    if (int rc = usable()) return rc;
    // Once a deferred statement has failed, later ones get its code instead of running as if it
    // had gone through.
    if (deferredRc_) return deferredRc_;
    if (aborted()) {
        // Whatever is sent now the server refuses as "current transaction
        // is aborted": every statement gives the failure that aborted it,
        // so that a save run again is told the real reason (a deadlock).
        message_ = abortedMessage_;
        return lastCode_ = abortedRc_;
    }
    // What was put off goes to flush together with this statement as the last, so that it runs
    // after the writes made before it.
    if (!deferred_.empty()) {
        const Connection::Statement last{sql, p};
        if (int rc = flush(&last, r)) return rc;
        if (pqCalls().PQresultStatus(r.r) == ok) return 0;
        return conn_.alive() ? fail(r) : lost();
    }
    r = conn_.run(sql, p);
    if (pqCalls().PQresultStatus(r.r) == ok) return 0;
    if (!conn_.alive()) {
        // Nothing is run again inside a transaction: its earlier statements went with the session,
        // and repeating just this one would act without them.
        if (wasInTransaction_) return lost();
        // Only a SELECT outside a transaction may be repeated on a new session. For a write the
        // answer may have been lost after the server did the work, so repeating it could do it
        // twice.
        bool read = ok == PGRES_TUPLES_OK && sql.compare(0, 6, "SELECT") == 0;
        // Sets the message and code for a write, which returns them below; a read replaces them if
        // it fails again or can't reconnect.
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

int ServerDatabase::script(const std::string& sql) {
    if (int rc = usable()) return rc;
    if (deferredRc_) return deferredRc_;
    // Deferred statements go ahead of the script, so it sees their effects.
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
    // Some failures leave no text in the result, such as a send that didn't work; the connection's
    // own message then stands in.
    if (message_.empty()) message_ = pqCalls().PQerrorMessage(conn_.get());
    const char* state = pqCalls().PQresultErrorField(r.r, PG_DIAG_SQLSTATE);
    lastCode_ = codeOfState(state);
    if (heldElsewhereState(state)) message_ = std::string(kHeldElsewhere) + " (" + message_ + ")";
    // A deadlock or a serialisation failure: the server undid this
    // transaction's part for the other's sake; run again, it goes through.
    if (state && (std::strcmp(state, "40P01") == 0 || std::strcmp(state, "40001") == 0)) conflicted_ = true;
    // A dead connection outranks the statement's error, so its message and code replace the ones
    // set above.
    if (!conn_.alive()) return lost();
    // Only the first failure of a transaction is kept. The server refuses what follows because of
    // it, and query repeats this code and text for those statements.
    if (!abortedRc_ && pqCalls().PQtransactionStatus(conn_.get()) == PQTRANS_INERROR) {
        abortedRc_ = lastCode_;
        abortedMessage_ = message_;
    }
    return lastCode_;
}

int ServerDatabase::lost() {
    message_ = lostText(settings_);
    lastCode_ = ERR_DRIVER;
    // Outside a transaction the next call may simply reconnect. Inside one, broken_ makes usable
    // refuse further statements until endBroken, so the second half of a save can't run alone on a
    // new session.
    if (wasInTransaction_) broken_ = true;
    return lastCode_;
}

// Clears the flags before reconnecting, so the next statement starts outside a transaction. The
// result of reset is not needed here: usable tries again when the connection is still down.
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
    // Noted before the statement is sent, because libpq reports an unknown state once the
    // connection is gone and query and lost need to know what was open.
    wasInTransaction_ = s == PQTRANS_INTRANS || s == PQTRANS_INERROR;
    if (!conn_.alive() && !wasInTransaction_ && !conn_.reset()) return unreached();
    return 0;
}

int ServerDatabase::unreached() {
    message_ = unreachableText(settings_, conn_.get() ? pqCalls().PQerrorMessage(conn_.get()) : "");
    return lastCode_ = ERR_DRIVER;
}

namespace {

class ServerDriver final : public Driver {
public:
    const char* name() const override { return "PostgreSQL"; }
    int connect(const std::string& folder, std::shared_ptr<Database>& out) override {
        // A folder outside the server's root goes to the SQLite driver. Its message is copied, so
        // lastMessage answers for this driver whichever one did the work.
        if (!folderOnServer(folder)) {
            int rc = sqliteDriver().connect(folder, out);
            lastMessage_ = rc ? sqliteDriver().lastMessage() : std::string();
            return rc;
        }
        // One cache per thread, holding weak pointers: it lets a thread share a database that is
        // still open but doesn't keep one open by itself.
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
            // The data folder itself may have its schema made without a folder on this machine; a
            // folder under it must exist here or its schema must already be there.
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
    // Raised after the new settings are in place, so a thread that sees the new number also reads
    // the new settings.
    ++g_generation;
}

ServerSettings serverSettings() {
    std::lock_guard g(g_settingsMutex);
    return g_settings;
}

// The host may be a list separated by commas, and one name elsewhere is enough for false:
// "localhost,db1" passes its first name and fails at the second. An empty host or one starting
// with / or @ means a Unix socket. The loop tests at the bottom so that an empty text still gets
// its one pass.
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
    // On another machine a blank mode means encryption or no connection at all; on this one libpq
    // may fall back to a clear connection.
    return serverOnThisMachine(s.host) ? "prefer" : "require";
}

std::string clearConnectionRisk(const ServerSettings& s) {
    const std::string mode = rt::lower(rt::trim(s.sslMode));
    // A blank mode passes without a warning, because effectiveSslMode turns it into "require" for
    // a remote host.
    if (serverOnThisMachine(s.host) || (mode != "disable" && mode != "allow" && mode != "prefer")) return {};
    return "El servidor de datos " + s.host + " no está en esta máquina y el modo SSL \"" + mode +
           "\" deja conectar sin cifrar: las claves y los datos pueden viajar a la vista por la red. "
           "Deje el modo SSL en blanco (require) o use verify-ca o verify-full.";
}

std::string checkServer(const ServerSettings& s) {
    Connection c;
    std::string message;
    // An empty answer means the server accepted the connection. It is opened just for this and
    // closed on return, not taken from the idle ones, so it tests the settings given.
    return c.open(s, message) ? std::string() : message;
}

// Counts what the server holds over a connection of its own, without setting up any schema. On an
// error out may be partly filled, so its numbers hold only when the result is 0.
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
        // The join leaves out names in ~layout that have no table, which the count below would
        // fail on. A schema name can't be a bound parameter in FROM, so it is quoted into the text
        // there and bound only where it is compared.
        Result tables = c.run("SELECT l.name FROM " + quoteIdentifier(schema) +
                                  ".\"~layout\" l JOIN pg_tables t ON t.schemaname = ? AND t.tablename = l.name",
                              p);
        if (pqCalls().PQresultStatus(tables.r) != PGRES_TUPLES_OK) return failed(tables);
        for (int t = 0; t < tables.rows(); ++t) {
            // Each table's count has its own text and runs once, so it goes through exec without
            // being prepared.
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
    // With no root set, every folder counts as being on the server.
    return root.empty() || under(folder, root);
}

// With root /srv/data, the root itself becomes "datos" and /srv/data/norte becomes "datos/norte".
// For the root "/" nothing is cut off, so /srv becomes "datos/srv". Without a root the folder's
// full path is the name. Changing this mapping would make existing schemas impossible to find.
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
        // The last 46 bytes and the "~" leave 16 of the 63 for the hash. The tail is kept because
        // that is where long paths tend to differ, and the hash is taken of the whole name before
        // it is replaced.
        name = name.substr(name.size() - 46) + "~" + rt::fnv1a64Hex(name);
    }
    return name;
}

std::uint64_t serverConnectionsMade() { return g_connections.load(std::memory_order_relaxed); }
std::uint64_t serverConnectionsTaken() { return g_taken.load(std::memory_order_relaxed); }
void setServerRequestHook(ServerRequestHook hook) {
    // The flag goes down before the hook is replaced and comes up only if the new one can be
    // called, so an empty hook turns the calls off.
    g_requestHooked = false;
    hooked() = std::move(hook);
    g_requestHooked = bool(hooked());
}

void setServerTableHook(ServerTableHook hook) { tableHook() = std::move(hook); }

std::vector<std::string> serverFoldersOpen() {
    std::lock_guard g(g_openMutex);
    // A copy made under the lock, with one entry per open database: a schema opened twice appears
    // twice, as the database's name, a line break and the schema.
    return {g_open.begin(), g_open.end()};
}

std::uint64_t serverRoundTrips() { return g_roundTrips.load(std::memory_order_relaxed); }

Driver& postgresDriver() {
    // One driver serves all threads; what differs between them, the last message and the cache of
    // open databases, is thread-local.
    static ServerDriver d;
    return d;
}

void keepKeyedFilesOnServer() { setKeyedDriver(&postgresDriver()); }

}  // namespace clinora::data
