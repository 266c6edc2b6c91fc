#pragma once
// Included by one file of a test program: with CLINORA_TEST_PG_DIR set the
// program's keyed files are kept on the tests' PostgreSQL server, and a test
// that opened embedded databases but never reached the server fails.
// (core/tests/station_on_server.cpp puts the stations there too.)
#include "platform/data/connection_counts.hpp"
#include "platform/data/tests/pg_server.hpp"

#include <libpq-fe.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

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

// The database of one station's data folder, made afresh the first time the
// process names the folder (a folder left by an earlier process of the same
// number is not this test's) and dropped when the process ends.
inline std::string stationDatabase(const std::string& dataFolder) {
    static std::mutex m;
    static std::map<std::string, std::string>* made = nullptr;
    static pid_t owner = 0;
    std::lock_guard g(m);
    if (!made || owner != getpid()) {
        made = new std::map<std::string, std::string>;  // a forked station makes its own
        owner = getpid();
        std::atexit([] {
            if (owner != getpid()) return;
            for (const auto& [folder, db] : *made) serverCommand("DROP DATABASE IF EXISTS \"" + db + "\" WITH (FORCE)");
        });
    }
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(dataFolder, ec).string();
    if (ec) key = dataFolder;
    auto it = made->find(key);
    if (it != made->end()) return it->second;
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    char name[40];
    std::snprintf(name, sizeof name, "estacion_%016llx", static_cast<unsigned long long>(h));
    serverCommand(std::string("DROP DATABASE IF EXISTS \"") + name + "\" WITH (FORCE)");
    // Copied file by file: the empty template is small, and writing each of
    // its pages to the log as well costs the server more.
    std::string error = serverCommand(std::string("CREATE DATABASE \"") + name + "\" STRATEGY FILE_COPY");
    if (!error.empty()) std::fprintf(stderr, "no database for the station %s: %s\n", key.c_str(), error.c_str());
    return (*made)[key] = name;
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
        ::testing::UnitTest::GetInstance()->listeners().Append(new ReachesServer);
    }
};
inline const auto* const g_onServer = ::testing::AddGlobalTestEnvironment(new OnServer);

}  // namespace clinora::data::testing
