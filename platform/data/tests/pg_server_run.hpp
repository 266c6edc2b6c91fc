#pragma once
// Included by one file of a test program: with CLINORA_TEST_PG_DIR set the
// program's keyed files are kept on the tests' PostgreSQL server, and a test
// that opened embedded databases but never reached the server fails.
// (core/tests/station_on_server.cpp puts the stations there too.)
#include "platform/data/connection_counts.hpp"
#include "platform/data/server_requests.hpp"
#include "platform/data/tests/pg_server.hpp"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace clinora::data::testing {

// Runs one statement on a database of the test server (its own by default);
// empty when it went through, else the server's message. The rows it gave
// are counted in *rows, their values joined in *values. The session on the
// server's own database is kept for the next statement (a station's
// database is made and dropped through it): starting a session costs the
// server more than the statement.
inline std::string serverCommand(const std::string& sql, int* rows = nullptr, std::string* values = nullptr,
                                 const std::string& database = {}) {
    const TestServer& t = testServer();
    ServerSettings s = settingsFor(t.dir);
    std::string conninfo = "host=" + s.host + " port=" + std::to_string(s.port) +
                           " dbname=" + (database.empty() ? s.database : database) + " user=" + s.user;
    // Never destroyed: the stations' databases are dropped at the exit.
    struct Kept {
        PGconn* c = nullptr;
        pid_t pid = 0;
        std::string info;
        std::mutex m;
    };
    static Kept* const kept = new Kept;
    std::unique_lock lock(kept->m, std::defer_lock);
    PGconn* c = nullptr;
    if (database.empty()) {
        lock.lock();
        if (kept->c && kept->pid == getpid() && kept->info == conninfo) c = kept->c;  // a forked child makes its own
        kept->c = nullptr;
    }
    for (bool again = c != nullptr;; again = false) {
        if (!c) c = PQconnectdb(conninfo.c_str());
        std::string error;
        if (PQstatus(c) != CONNECTION_OK) {
            error = PQerrorMessage(c);
        } else {
            PQsetNoticeProcessor(
                c, [](void*, const char*) {}, nullptr);
            PGresult* r = PQexec(c, sql.c_str());
            if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
                error = PQerrorMessage(c);
            } else {
                if (rows) *rows = PQntuples(r);
                if (values)
                    for (int i = 0; i < PQntuples(r); ++i)
                        for (int j = 0; j < PQnfields(r); ++j) *values += PQgetvalue(r, i, j);
            }
            PQclear(r);
        }
        const bool usable = PQstatus(c) == CONNECTION_OK && PQtransactionStatus(c) == PQTRANS_IDLE;
        if (database.empty() && usable) {
            kept->c = c;
            kept->pid = getpid();
            kept->info = conninfo;
            return error;
        }
        PQfinish(c);
        c = nullptr;
        // A kept session the server ended since: once more on a new one.
        if (!again || usable) return error;
    }
}

// Ends every server session of this process (a station whose connection
// went); other test programs share the server and keep theirs.
inline void dropStationConnections() {
    int dropped = 0;
    std::string error =
        serverCommand("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = 'clinora-" +
                          std::to_string(getpid()) + "' AND pid <> pg_backend_pid()",
                      &dropped);
    ASSERT_EQ(error, "");
    EXPECT_GT(dropped, 0) << "no station connection to drop";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

inline std::string quotedName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// The server's work in this series is mostly making each case's files
// afresh; the tables a case made are kept once it has ended and handed,
// emptied, to a later case that makes a table of the same shape: moving one
// costs the server a fraction of making it. A case has ended with a folder
// once the folder is gone; its schema is then renamed out of every
// station's sight, and so is each schema of a station's database, which the
// next station then takes instead of a database made afresh. Each process
// keeps its own (a forked station makes and keeps none). CLINORA_TEST_PG_FRESH
// set: every case's made afresh, as a clinic's are.
class KeptTables {
public:
    static bool wanted() {
        const char* fresh = std::getenv("CLINORA_TEST_PG_FRESH");
        return !fresh || !*fresh;
    }

    static KeptTables& get() {
        static std::mutex m;
        static KeptTables* k = nullptr;
        std::lock_guard g(m);
        if (!k || k->owner_ != getpid()) k = new KeptTables;
        return *k;
    }

    // The server driver's table hook: the statements that bring a kept
    // table of this shape to schema, or none.
    std::string take(const std::string& database, const std::string& schema, const std::string& table,
                     const std::string& layout, const std::string& shape) {
        std::lock_guard g(m_);
        made_[{database, schema}][table] = {layout, shape};
        auto it = kept_.find(database + "\n" + shape);
        if (it == kept_.end() || it->second.empty()) return {};
        const std::string from = it->second.back();
        it->second.pop_back();
        const std::string q = quotedName(schema) + "." + quotedName(table);
        std::string literal = "'";
        for (char c : q) literal += c == '\'' ? std::string("''") : std::string(1, c);
        // Its numbers start again as a new table's (setval: no change to the catalogue).
        return "ALTER TABLE " + quotedName(from) + "." + quotedName(table) + " SET SCHEMA " + quotedName(schema) +
               "; SELECT setval(pg_get_serial_sequence(" + literal + "', '_id'), 1, false); DELETE FROM " + q;
    }

    // The database of one station's data folder: one an ended case's
    // station left, else made afresh the first time the process names the
    // folder (a folder left by an earlier process of the same number is not
    // this test's); each dropped when the process ends.
    std::string stationDatabase(const std::string& dataFolder) {
        std::error_code ec;
        std::string key = std::filesystem::weakly_canonical(dataFolder, ec).string();
        if (ec) key = dataFolder;
        std::lock_guard g(m_);
        if (auto it = stations_.find(key); it != stations_.end()) return it->second;
        if (!free_.empty()) {
            std::string db = free_.back();
            free_.pop_back();
            return stations_[key] = db;
        }
        std::uint64_t h = 1469598103934665603ull;
        for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
        char name[40];
        std::snprintf(name, sizeof name, "estacion_%016llx", static_cast<unsigned long long>(h));
        serverCommand(std::string("DROP DATABASE IF EXISTS \"") + name + "\" WITH (FORCE)");
        // Copied file by file: the empty template is small, and writing each of
        // its pages to the log as well costs the server more.
        std::string error = serverCommand(std::string("CREATE DATABASE \"") + name + "\" STRATEGY FILE_COPY");
        if (!error.empty()) std::fprintf(stderr, "no database for the station %s: %s\n", key.c_str(), error.c_str());
        if (databases_.empty()) {
            // Each process's own, a forked one's too: get() gives the process's.
            std::atexit([] {
                KeptTables& k = get();
                for (const auto& db : k.databases_)
                    serverCommand("DROP DATABASE IF EXISTS \"" + db + "\" WITH (FORCE)");
                k.databases_.clear();
            });
        }
        databases_.push_back(name);
        return stations_[key] = name;
    }

    // At a case's end: what it has ended with is put away.
    void putAway() {
        if (!wanted()) return;
        std::lock_guard g(m_);
        // A folder still open (a file the case left open, read again later) stays as it is.
        std::set<std::string> open, openDatabases;
        for (const std::string& f : serverFoldersOpen()) {
            open.insert(f);
            openDatabases.insert(f.substr(0, f.find('\n')));
        }
        for (auto it = stations_.begin(); it != stations_.end();) {
            std::error_code ec;
            if (std::filesystem::exists(it->first, ec) || ec || openDatabases.count(it->second) ||
                !putAwayDatabase(it->second)) {
                ++it;
                continue;
            }
            free_.push_back(it->second);
            it = stations_.erase(it);
        }
        const std::string shared = settingsFor(testServer().dir).database;
        for (auto it = made_.begin(); it != made_.end();) {
            const auto& [database, schema] = it->first;
            // A station's are put away with its database; a folder's schema is named by its path.
            const bool path = schema.rfind('/', 0) == 0;
            std::error_code ec;
            if (database != shared || (path && (std::filesystem::exists(schema, ec) || ec)) ||
                open.count(database + "\n" + schema)) {
                ++it;
                continue;
            }
            if (path) putAwaySchema(database, schema);
            it = made_.erase(it);
        }
    }

private:
    struct Made {
        std::string layout, shape;
    };

    // The rows of a string_agg(..., E'\x1e').
    static std::vector<std::string> rows(const std::string& joined) {
        std::vector<std::string> out;
        for (std::size_t at = 0; at < joined.size();) {
            std::size_t end = joined.find('\x1e', at);
            if (end == std::string::npos) end = joined.size();
            out.push_back(joined.substr(at, end - at));
            at = end + 1;
        }
        return out;
    }

    // Renames the schema out of sight; its tables as made are kept.
    bool putAwaySchema(const std::string& database, const std::string& schema) {
        const std::string on = database == settingsFor(testServer().dir).database ? std::string() : database;
        const std::string to = "~kept-" + std::to_string(owner_) + "-" + std::to_string(++count_);
        std::string listed;
        const std::string error =
            serverCommand("ALTER SCHEMA " + quotedName(schema) + " RENAME TO " + quotedName(to) +
                              "; SELECT string_agg(l.name || E'\\x1f' || l.layout, E'\\x1e') FROM " + quotedName(to) +
                              ".\"~layout\" l JOIN pg_tables t ON t.schemaname = '" + to + "' AND t.tablename = l.name",
                          nullptr, &listed, on);
        // A schema without its list of files (not the driver's) goes all the same.
        if (!error.empty())
            return serverCommand("ALTER SCHEMA " + quotedName(schema) + " RENAME TO " + quotedName(to), nullptr,
                                 nullptr, on)
                .empty();
        const auto made = made_.find({database, schema});
        for (const std::string& row : rows(listed)) {
            const std::size_t cut = row.find('\x1f');
            if (cut == std::string::npos || made == made_.end()) continue;
            const auto table = made->second.find(row.substr(0, cut));
            // Changed since it was made (an upgrade): not the shape it was made to.
            if (table != made->second.end() && table->second.layout == row.substr(cut + 1))
                kept_[database + "\n" + table->second.shape].push_back(to);
        }
        return true;
    }

    // Every schema of a station's database put away, when nothing of the
    // ended case stays there: no lock held, no setting of its own.
    bool putAwayDatabase(const std::string& database) {
        std::string clean, schemas;
        if (!serverCommand("SELECT (SELECT count(*) FROM pg_locks l WHERE l.database = d.oid AND l.locktype = "
                           "'advisory') = 0 AND d.datallowconn AND NOT EXISTS (SELECT 1 FROM pg_db_role_setting s "
                           "WHERE s.setdatabase = d.oid) FROM pg_database d WHERE d.datname = '" +
                               database + "'",
                           nullptr, &clean)
                 .empty() ||
            clean != "t")
            return false;
        if (!serverCommand("SELECT string_agg(nspname, E'\\x1e') FROM pg_namespace WHERE nspname NOT LIKE 'pg\\_%' "
                           "AND nspname NOT LIKE '~kept-%' AND nspname NOT IN ('public', 'information_schema')",
                           nullptr, &schemas, database)
                 .empty())
            return false;
        bool all = true;
        for (const std::string& schema : rows(schemas)) all = putAwaySchema(database, schema) && all;
        for (auto it = made_.begin(); it != made_.end();)
            it = it->first.first == database ? made_.erase(it) : std::next(it);
        return all;
    }

    std::mutex m_;
    pid_t owner_ = getpid();
    int count_ = 0;
    std::map<std::pair<std::string, std::string>, std::map<std::string, Made>> made_;  // by database and schema
    std::map<std::string, std::vector<std::string>> kept_;  // their schemas, by database and shape
    std::map<std::string, std::string> stations_;           // each station's database, by its folder
    std::vector<std::string> free_, databases_;             // databases of ended stations; all made
};

inline std::string stationDatabase(const std::string& dataFolder) {
    return KeptTables::get().stationDatabase(dataFolder);
}

// Each test starts on the server, whatever the one before chose, and must
// reach it when it uses keyed files at all.
class ReachesServer : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        setServerSettings(settingsFor(testServer().dir));
        setKeyedDriver(&postgresDriver());
        embedded_ = embeddedConnectionsMade();
        server_ = serverConnectionsTaken();
    }
    void OnTestEnd(const ::testing::TestInfo& info) override {
        KeptTables::get().putAway();
        if (info.result()->Skipped()) return;
        const std::uint64_t embedded = embeddedConnectionsMade() - embedded_;
        const std::uint64_t server = serverConnectionsTaken() - server_;
        if (embedded > 0 && server == 0)
            ADD_FAILURE() << "the test opened " << embedded
                          << " embedded databases and no connection to the server: its keyed files stayed on SQLite";
        else if (&driverFor(DriverKind::Keyed) != &postgresDriver())
            ADD_FAILURE() << "the test ended with its keyed files on SQLite (a station without its [ServidorDatos])";
    }

private:
    std::uint64_t embedded_ = 0, server_ = 0;
};

class OnServer : public ::testing::Environment {
public:
    void SetUp() override {
        if (!onServer()) return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);  // ctest passes one variable to this series
        const TestServer& s = testServer();
        // A series that ran nothing must not pass for one that ran.
        if (!s.error.empty()) CLINORA_WITHOUT_SERVER("no PostgreSQL server for the tests: " + s.error);
        setServerSettings(settingsFor(s.dir));
        setKeyedDriver(&postgresDriver());
        if (KeptTables::wanted())
            setServerTableHook([](const std::string& database, const std::string& schema, const std::string& table,
                                  const std::string& layout, const std::string& shape) {
                return KeptTables::get().take(database, schema, table, layout, shape);
            });
        ::testing::UnitTest::GetInstance()->listeners().Append(new ReachesServer);
    }
};
inline const auto* const g_onServer = ::testing::AddGlobalTestEnvironment(new OnServer);

}  // namespace clinora::data::testing
