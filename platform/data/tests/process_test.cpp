// Two processes on one data folder. Children are forked while the parent has
// no connection open, so that each process has only its own database state.
#include "fixture.hpp"
#include "platform/data/locks.hpp"
#include "platform/data/tests/pg_server.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

class Stations : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        PacRecord p(def);
        RecordFile f(def, p);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(MODE_SHARED), 0);
        for (int i = 1; i <= 10; ++i) addPatient(f, p, i, "P" + std::to_string(i));
    }
    FileDef def = pacientesDef();
    // Another station that renames a patient once told to go.
    pid_t renameLater(Pipe& go, int codigo) {
        return runChild([&, codigo] {
            go.wait();
            PacRecord p(def);
            RecordFile f(def, p);
            p.CODIGO = codigo;
            if (f.open(MODE_SHARED) || f.get(KEY_CODIGO)) return 1;
            p.NOMBRE = "Cambiado";
            return f.update();
        });
    }
    // This station reads record 4, then the other station renames it.
    void readThenRenamedElsewhere(RecordFile& f, PacRecord& p) {
        Pipe go;
        pid_t child = renameLater(go, 4);
        ASSERT_EQ(f.open(MODE_SHARED), 0);
        p.CODIGO = 4;
        ASSERT_EQ(f.get(KEY_CODIGO), 0);
        go.signal();
        ASSERT_EQ(waitChild(child), 0);
    }
};

// A lock waits for the other station's; a wait for the file to be free does
// too, and leaves nothing locked.
TEST_F(Stations, LockWaitsForTheOtherStation) {
    Pipe locked, done, relocked;
    pid_t child = runChild([&] {
        PacRecord p(def);
        RecordFile f(def, p);
        if (f.open(MODE_SHARED) || f.lock(0)) return 1;
        locked.signal();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        f.unlock();
        if (!done.wait()) return 2;
        if (f.lock(0)) return 3;  // nothing of the other's wait is left
        relocked.signal();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        f.unlock();
        return 0;
    });
    ASSERT_TRUE(locked.wait());
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    EXPECT_EQ(f.lock(0), ERR_LOCKED);
    EXPECT_EQ(f.waitUnlocked(0), ERR_LOCKED);
    EXPECT_EQ(f.waitUnlocked(5), 0);
    done.signal();
    ASSERT_TRUE(relocked.wait());
    EXPECT_EQ(f.waitUnlocked(0), ERR_LOCKED);
    EXPECT_EQ(f.lock(5), 0);
    f.unlock();
    EXPECT_EQ(waitChild(child), 0);
}

TEST_F(Stations, UpdateOfARecordChangedByTheOtherStationFailsWith89) {
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_NO_FATAL_FAILURE(readThenRenamedElsewhere(f, p));
    p.NOMBRE = "Mío";
    EXPECT_EQ(f.update(), ERR_CHANGED);
    ASSERT_EQ(f.reget(), 0);
    EXPECT_EQ(p.NOMBRE.get(), "Cambiado");
    p.NOMBRE = "Mío";
    EXPECT_EQ(f.update(), 0);
}

// A change of one column is written against the row as this station read
// it; the other station's change since is noticed, so a put stores this
// station's whole buffer, never a mix of both.
TEST_F(Stations, APutOfOneColumnAfterTheOtherStationChangedAnotherStoresTheWholeBuffer) {
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_NO_FATAL_FAILURE(readThenRenamedElsewhere(f, p));
    p.EDAD = 50;
    ASSERT_EQ(f.put(), 0);
    ASSERT_EQ(f.reget(), 0);
    EXPECT_EQ(p.EDAD.get(), 50);
    EXPECT_EQ(p.NOMBRE.get(), "P4");
}

// Station B deletes the last record and adds another; station A still holds
// the deleted one. Neither A's write nor its delete may land on B's record.
TEST_F(Stations, AStaleRecordNeverReachesTheOtherStationsNewRecord) {
    Pipe go;
    pid_t child = runChild([&] {
        go.wait();
        PacRecord p(def);
        RecordFile f(def, p);
        p.CODIGO = 10;
        if (f.open(MODE_SHARED) || f.get(KEY_CODIGO) || f.erase()) return 1;
        p.clear();
        p.CODIGO = 11;
        p.NOMBRE = "Nuevo";
        return f.add();
    });
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    p.CODIGO = 10;
    ASSERT_EQ(f.get(KEY_CODIGO), 0);
    go.signal();
    ASSERT_EQ(waitChild(child), 0);
    p.NOMBRE = "Viejo";
    EXPECT_EQ(f.update(), ERR_NOT_FOUND) << "gone, not changed";
    EXPECT_EQ(f.erase(), ERR_NOT_FOUND);
    p.CODIGO = 11;
    ASSERT_EQ(f.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.NOMBRE.get(), "Nuevo");
    EXPECT_EQ(f.records(), 10);
}

TEST_F(Stations, DeleteOfARecordChangedByTheOtherStationFailsWith89) {
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_NO_FATAL_FAILURE(readThenRenamedElsewhere(f, p));
    EXPECT_EQ(f.erase(), ERR_CHANGED);
    EXPECT_EQ(f.records(), 10);
    ASSERT_EQ(f.reget(), 0);
    EXPECT_EQ(f.erase(), 0) << "deleted once it was read again";
    EXPECT_EQ(f.records(), 9);
}

TEST_F(Stations, ATransactionWaitsItsTimeForTheOtherStations) {
    Pipe inside, done;
    pid_t child = runChild([&] {
        PacRecord p(def);
        RecordFile f(def, p);
        if (f.open(MODE_SHARED) || logout(2, {&f})) return 1;
        addPatient(f, p, 500, "Ajeno");
        inside.signal();
        done.wait();
        return commit();
    });
    ASSERT_TRUE(inside.wait());
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    EXPECT_EQ(f.records(), 10);  // readers do not wait for the writer
    if (onServer() && serverWritesAtOnce()) {
        // Stations write at once: this one's save starts beside the other's,
        // sees none of what it has not committed, and both are kept.
        ASSERT_EQ(logout(1, {&f}), 0);
        EXPECT_EQ(f.records(), 10);
        addPatient(f, p, 600, "Propio");
        EXPECT_EQ(commit(), 0);
        done.signal();
        EXPECT_EQ(waitChild(child), 0);
        EXPECT_EQ(f.records(), 12);
        return;
    }
    EXPECT_EQ(logout(1, {&f}), ERR_TRANSACTION);
    EXPECT_FALSE(inTransaction());
    done.signal();
    EXPECT_EQ(waitChild(child), 0);
    ASSERT_EQ(logout(1, {&f}), 0);
    EXPECT_EQ(f.records(), 11);
    EXPECT_EQ(commit(), 0);
}

TEST_F(Stations, NoUpdateIsLost) {
    // Each station adds 1 to the same record's balance 100 times, reading
    // again whenever the other got there first.
    auto work = [&] {
        PacRecord p(def);
        RecordFile f(def, p);
        if (f.open(MODE_SHARED)) return 1;
        for (int n = 0; n < 100;) {
            p.CODIGO = 1;
            if (f.get(KEY_CODIGO)) return 2;
            p.SALDO += 1;
            int rc = f.update();
            if (rc == 0)
                ++n;
            else if (rc != ERR_CHANGED && rc != ERR_ACCESS)
                return 3;
        }
        return 0;
    };
    pid_t a = runChild(work);
    pid_t b = runChild(work);
    EXPECT_EQ(waitChild(a), 0);
    EXPECT_EQ(waitChild(b), 0);
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    p.CODIGO = 1;
    ASSERT_EQ(f.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.SALDO.text(), "200");
}

TEST_F(Stations, AProcessKilledInATransactionLeavesTheFileAsBefore) {
    Pipe inside;
    pid_t child = runChild([&] {
        PacRecord p(def);
        RecordFile f(def, p);
        if (f.open(MODE_SHARED)) return 1;
        // A committed transaction stays.
        if (logout(2, {&f})) return 2;
        for (int i = 100; i < 105; ++i) addPatient(f, p, i, "Confirmado");
        if (commit()) return 3;
        // This one is cut off by the kill.
        if (logout(2, {&f})) return 4;
        for (int i = 1000; i < 3000; ++i) addPatient(f, p, i, "Perdido");
        f.set();
        while (f.next() == 0 && p.CODIGO < 1000) {
            p.NOMBRE = "Tocado";
            EXPECT_EQ(f.put(), 0);
        }
        inside.signal();
        for (;;) pause();
    });
    ASSERT_TRUE(inside.wait());
    kill(child, SIGKILL);
    EXPECT_EQ(waitChild(child), -SIGKILL);

    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    EXPECT_EQ(f.records(), 15);
    f.setKey(KEY_CODIGO);
    while (f.next() == 0) EXPECT_NE(p.NOMBRE.get(), "Tocado") << p.CODIGO;
    // The file takes writes again at once: no lock was left behind.
    ASSERT_EQ(f.lock(0), 0);
    ASSERT_EQ(logout(1, {&f}), 0);
    addPatient(f, p, 5000, "Nuevo");
    EXPECT_EQ(commit(), 0);
}

class FirstOpen : public DataFolder {};

TEST_F(FirstOpen, StationsMakingAMissingFileAtOnceLoseNoRecord) {
    // Each station finds the file missing, makes it and adds its record; a
    // second creation must not wipe what the first station already wrote.
    FileDef def = pacientesDef();
    for (int round = 0; round < 5; ++round) {
        pacName() = physicalFileName(dir, "NUEVO" + std::to_string(round) + ".TPS");
        std::vector<pid_t> kids;
        for (int s = 1; s <= 4; ++s)
            kids.push_back(runChild([&, s] {
                PacRecord p(def);
                RecordFile f(def, p);
                if (int rc = f.openOrCreate(MODE_SHARED, 10)) return rc;
                p.clear();
                p.CODIGO = s;
                p.NOMBRE = "Estación " + std::to_string(s);
                return f.add() ? 2 : 0;
            }));
        for (pid_t k : kids) EXPECT_EQ(waitChild(k), 0) << "round " << round;
        PacRecord p(def);
        RecordFile f(def, p);
        ASSERT_EQ(f.open(MODE_SHARED), 0);
        EXPECT_EQ(f.records(), 4) << "round " << round;
    }
}

// A writer that dies holding its turn at the folder keeps no one waiting:
// its turn goes with its process, and the next writer goes on at once. The
// limit for a writer that does not move is set out of reach, so only the
// dead writer's turn ending can let the next one on.
TEST_F(DataFolder, ADeadWritersTurnKeepsNoOneWaiting) {
    Pipe took;
    const pid_t writer = runChild([&] {
        WriterTurn turn;
        turn.take(dir, std::chrono::seconds(10));
        took.signal();
        pause();
        return 0;
    });
    ASSERT_TRUE(took.wait());
    kill(writer, SIGKILL);
    EXPECT_EQ(waitChild(writer), -SIGKILL);
    const auto still = setStillTurnLimit(std::chrono::hours(2));
    WriterTurn next;
    const std::chrono::milliseconds wait = std::chrono::hours(1);
    EXPECT_GT(next.take(dir, wait), std::chrono::milliseconds(0));  // its turn came before the wait ran out
    setStillTurnLimit(still);
}

// Waits for the watcher of dir (open at `watcher`) to have done, then checks
// that it stopped the server `postmaster` and removed its folders.
void expectServerGone(int watcher, pid_t postmaster, const std::string& home, const std::string& dir) {
    ASSERT_EQ(flock(watcher, LOCK_EX), 0);  // the watcher has done
    ::close(watcher);
    std::string state;
    std::ifstream stat("/proc/" + std::to_string(postmaster) + "/stat");
    if (stat) {
        std::string pid, name;
        stat >> pid >> name >> state;
    }
    EXPECT_TRUE(state.empty() || state == "Z") << "the server " << postmaster << " still runs: " << state;
    EXPECT_FALSE(std::filesystem::exists(home));
    EXPECT_FALSE(std::filesystem::exists(dir));
}

// A test program that is killed, as ctest's time limit kills it, takes its
// private server with it: the watcher stops the server and removes its
// folders once the program has gone, whatever ended it.
TEST(TestServerOfAProgram, EndsWithTheProgramKilledBySignal) {
    if (onServer()) GTEST_SKIP() << "a server of its own: runs once, outside the pg. series";
    if (postgresBin().empty()) CLINORA_WITHOUT_SERVER("PostgreSQL is not installed");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const std::string dir = "/tmp/clinora-pgkilled-" + std::to_string(getpid());
    pid_t program = fork();
    if (program == 0) {
        std::string error;
        const char said = startServer(dir, error) ? 'y' : 'n';
        if (::write(ready[1], &said, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    ::close(ready[1]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(said, 'y') << "the server did not start in " << dir;
    const std::string home = serverHome(dir);
    pid_t postmaster = 0;
    std::ifstream(home + "/data/postmaster.pid") >> postmaster;
    ASSERT_GT(postmaster, 0);
    const int watcher = ::open(watcherLock(dir).c_str(), O_RDWR);
    ASSERT_GE(watcher, 0);

    kill(program, SIGKILL);
    ASSERT_EQ(waitChild(program), -SIGKILL);
    expectServerGone(watcher, postmaster, home, dir);
}

// And so does one killed while its server starts: as soon as the server
// answers, before the database is made.
TEST(TestServerOfAProgram, EndsWithTheProgramKilledWhileItsServerStarts) {
    if (onServer()) GTEST_SKIP() << "a server of its own: runs once, outside the pg. series";
    if (postgresBin().empty()) CLINORA_WITHOUT_SERVER("PostgreSQL is not installed");
    Pipe answered, go;
    const std::string dir = "/tmp/clinora-pgstarting-" + std::to_string(getpid());
    pid_t program = fork();
    if (program == 0) {
        std::string error;
        startServer(dir, error, getpid(), [&] {
            answered.signal();
            go.wait();
            raise(SIGKILL);
        });
        _exit(2);  // the server never answered
    }
    ::close(answered.fd[1]);  // a child that ends before the server answers is seen
    answered.fd[1] = -1;
    ASSERT_TRUE(answered.wait()) << "the server did not start in " << dir;
    const std::string home = serverHome(dir);
    pid_t postmaster = 0;
    std::ifstream(home + "/data/postmaster.pid") >> postmaster;
    const int watcher = ::open(watcherLock(dir).c_str(), O_RDWR);
    go.signal();
    EXPECT_EQ(waitChild(program), -SIGKILL);
    if (watcher < 0) {
        ADD_FAILURE() << "no watcher was set while the server started";
        stopServer(dir);
        return;
    }
    ASSERT_GT(postmaster, 0);
    expectServerGone(watcher, postmaster, home, dir);
}

// And one killed while initdb runs: the watcher ends initdb first, which
// would otherwise make the server's folder again once the watcher removed
// it. A stand-in initdb says it runs and waits for the test to let it go.
TEST(TestServerOfAProgram, EndsWithTheProgramKilledWhileInitdbRuns) {
    if (onServer()) GTEST_SKIP() << "a server of its own: runs once, outside the pg. series";
    std::string bin = "/tmp/clinora-fakepg-XXXXXX";  // the server's user enters it
    ASSERT_TRUE(mkdtemp(bin.data()));
    const std::string started = bin + "/started", go = bin + "/go";
    ASSERT_EQ(mkfifo(started.c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    std::ofstream(bin + "/initdb") << "#!/bin/sh\necho > '" << started << "'\ncat '" << go
                                   << "' > /dev/null\nmkdir -p \"$2\"\n";
    const std::pair<std::string, mode_t> modes[] = {{bin, 0755}, {bin + "/initdb", 0755}, {started, 0666}, {go, 0666}};
    for (const auto& [file, mode] : modes) ASSERT_EQ(chmod(file.c_str(), mode), 0);
    int ended[2];  // its write end lives in each process of the program, initdb's too
    ASSERT_EQ(pipe(ended), 0);
    const std::string dir = "/tmp/clinora-pginitdb-" + std::to_string(getpid());
    pid_t program = fork();
    if (program == 0) {
        ::close(ended[0]);
        std::string error;
        startServer(dir, error, getpid(), {}, bin);
        _exit(2);  // initdb was never let go
    }
    ::close(ended[1]);
    char line[8];
    const int says = ::open(started.c_str(), O_RDONLY);
    ASSERT_GE(says, 0);
    EXPECT_EQ(::read(says, line, sizeof line), 1);
    ::close(says);
    const std::string home = serverHome(dir);
    const int watcher = ::open(watcherLock(dir).c_str(), O_RDWR);
    kill(program, SIGKILL);
    EXPECT_EQ(waitChild(program), -SIGKILL);
    ASSERT_GE(watcher, 0) << "no watcher was set before initdb ran";
    ASSERT_EQ(flock(watcher, LOCK_EX), 0);  // the watcher has done
    ::close(watcher);
    // An initdb still there goes on now; the test waits for it to end.
    if (const int letGo = ::open(go.c_str(), O_WRONLY | O_NONBLOCK); letGo >= 0) ::close(letGo);
    EXPECT_EQ(::read(ended[0], line, sizeof line), 0);
    ::close(ended[0]);
    EXPECT_FALSE(std::filesystem::exists(home)) << home;
    EXPECT_FALSE(std::filesystem::exists(dir));
    std::error_code ec;
    for (const std::string& folder : {home, dir, bin}) std::filesystem::remove_all(folder, ec);
}

}  // namespace
