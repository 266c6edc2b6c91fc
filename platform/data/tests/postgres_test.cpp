// The keyed files on a PostgreSQL server. With CLINORA_TEST_PG_DIR set (the
// "pg." series) every test of this program runs on the server; the tests
// here need it and skip elsewhere.
#include "fixture.hpp"
#include "pg_server_run.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/data/tests/server_cut.hpp"

#include "platform/data/postgres_driver.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/word_index.hpp"
#include "platform/rt/runtime_error.hpp"

#include <libpq-fe.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <set>
#include <thread>

using namespace clinora::data;
using namespace clinora::data::testing;

namespace {

class Server : public DataFolder {
protected:
    void SetUp() override {
        if (!onServer()) {
            GTEST_SKIP() << "needs the server: runs in the pg. series";
        }
        DataFolder::SetUp();
        counterName = physicalFileName(dir, "CONTADOR.TPS");
        counterDef = pacientesDef();
        counterDef.label = "CONTADOR";
        counterDef.prefix = "CON";
        counterDef.nameVariable = [this] { return counterName; };
        PacRecord c(counterDef);
        RecordFile cf(counterDef, c);
        ASSERT_EQ(cf.create(), 0);
        ASSERT_EQ(cf.open(MODE_SHARED), 0);
        addPatient(cf, c, 1, "Facturas");
        PacRecord d(docs);
        RecordFile df(docs, d);
        ASSERT_EQ(df.create(), 0);
    }

    // One save: takes the next number under the counter file's lock and adds
    // the document with it, all in one transaction. Returns the number, or
    // minus the code of the step that failed.
    std::int64_t save(RecordFile& cf, PacRecord& c, RecordFile& df, PacRecord& d, int station) {
        if (int rc = logout(10, {&cf, &df})) return -rc;
        auto fail = [&](int rc) {
            rollback();
            cf.unlock();
            return -std::int64_t(rc);
        };
        if (int rc = cf.lock(10)) return fail(rc);
        c.CODIGO = 1;
        if (int rc = cf.get(KEY_CODIGO)) return fail(rc);
        std::int64_t next = std::stoll("0" + std::string(c.NOTA.get())) + 1;
        c.NOTA = std::to_string(next);
        if (int rc = cf.put()) return fail(rc);
        d.clear();
        d.CODIGO = int(next);
        d.NOMBRE = "Estación " + std::to_string(station);
        if (int rc = df.add()) return fail(rc);
        if (int rc = commit()) return fail(rc);
        cf.unlock();
        return next;
    }

    std::string counterName;
    FileDef counterDef;
    FileDef docs = pacientesDef();
};

TEST_F(Server, FourStationsNumberingDocumentsNeverShareOrLoseANumber) {
    constexpr int kStations = 4, kEach = 40;
    std::vector<pid_t> kids;
    for (int s = 1; s <= kStations; ++s)
        kids.push_back(runChild([&, s] {
            PacRecord c(counterDef), d(docs);
            RecordFile cf(counterDef, c), df(docs, d);
            if (cf.open(MODE_SHARED) || df.open(MODE_SHARED)) return 1;
            for (int i = 0; i < kEach;)
                if (std::int64_t n = save(cf, c, df, d, s); n > 0)
                    ++i;
                else if (n != -ERR_LOCKED && n != -ERR_TRANSACTION)
                    return 2;
            return 0;
        }));
    for (pid_t k : kids) EXPECT_EQ(waitChild(k), 0);

    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    std::set<int> numbers;
    df.setKey(KEY_CODIGO);
    while (df.next() == 0) numbers.insert(d.CODIGO);
    EXPECT_EQ(df.records(), kStations * kEach);
    ASSERT_EQ(numbers.size(), std::size_t(kStations * kEach));
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), kStations * kEach);
}

TEST_F(Server, AStationKilledInTheMiddleOfASaveLeavesNothingHalfWritten) {
    Pipe inside;
    pid_t child = runChild([&] {
        PacRecord c(counterDef), d(docs);
        RecordFile cf(counterDef, c), df(docs, d);
        if (cf.open(MODE_SHARED) || df.open(MODE_SHARED)) return 1;
        if (save(cf, c, df, d, 1) != 1) return 2;
        // The second save is cut off after its number and its document.
        if (logout(10, {&cf, &df}) || cf.lock(10)) return 3;
        c.CODIGO = 1;
        if (cf.get(KEY_CODIGO)) return 4;
        c.NOTA = "2";
        if (cf.put()) return 5;
        d.clear();
        d.CODIGO = 2;
        if (df.add()) return 6;
        inside.signal();
        for (;;) pause();
    });
    ASSERT_TRUE(inside.wait());
    kill(child, SIGKILL);
    EXPECT_EQ(waitChild(child), -SIGKILL);

    PacRecord c(counterDef), d(docs);
    RecordFile cf(counterDef, c), df(docs, d);
    ASSERT_EQ(cf.open(MODE_SHARED), 0);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    EXPECT_EQ(df.records(), 1);
    // The dead station's lock went with its connection: the next save runs at
    // once and takes number 2.
    EXPECT_EQ(save(cf, c, df, d, 2), 2);
}

// A save that reads its rows and writes them back waits for the server once
// a read, not three times a write more (savepoint, write, release): the writes
// go with the next statement that needs an answer, and with the commit.
TEST_F(Server, WritesOfRowsTheSaveReadTravelWithItsNextStatement) {
    constexpr int kRows = 30;
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    for (int i = 1; i <= kRows; ++i) addPatient(df, d, i, "Antes");
    const std::uint64_t before = serverRoundTrips();
    ASSERT_EQ(logout(10, {&df}), 0);
    for (int i = 1; i <= kRows; ++i) {
        d.CODIGO = i;
        ASSERT_EQ(df.get(KEY_CODIGO), 0);
        d.NOMBRE = "Después " + std::to_string(i);
        ASSERT_EQ(df.put(), 0);
    }
    ASSERT_EQ(commit(), 0);
    // The begin, a read a row, the last writes and the commit (and a statement prepared once or twice).
    EXPECT_LE(serverRoundTrips() - before, std::uint64_t(kRows + 6));
    for (int i = 1; i <= kRows; ++i) {
        d.CODIGO = i;
        ASSERT_EQ(df.get(KEY_CODIGO), 0);
        EXPECT_EQ(d.NOMBRE.get(), "Después " + std::to_string(i));
    }
}

// A write sent late that the server refuses (here a duplicate key) spoils the
// save: the steps after it and the commit fail, and nothing of it is kept.
TEST_F(Server, AWriteSentLateThatFailsUndoesTheWholeSave) {
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    for (int i = 1; i <= 5; ++i) addPatient(df, d, i, "P" + std::to_string(i));
    ASSERT_EQ(logout(10, {&df}), 0);
    d.CODIGO = 2;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    d.NOMBRE = "Cambiado";
    ASSERT_EQ(df.put(), 0);
    d.CODIGO = 4;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    d.CODIGO = 5;  // another record's key
    EXPECT_EQ(df.put(), 0) << "answered with the next statement";
    d.clear();
    d.CODIGO = 99;
    d.NOMBRE = "Nuevo";
    EXPECT_EQ(df.add(), ERR_DUPLICATE);
    EXPECT_EQ(commit(), ERR_TRANSACTION);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(df.records(), 5);
    d.CODIGO = 2;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    EXPECT_EQ(d.NOMBRE.get(), "P2");
    d.CODIGO = 99;
    EXPECT_EQ(df.get(KEY_CODIGO), ERR_NOT_FOUND);
    d.CODIGO = 4;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    EXPECT_EQ(d.NOMBRE.get(), "P4");
}

// The writes sent late travel with the commit, in one round trip; one of
// them that finds its row changed meanwhile keeps the commit from keeping the
// others. (Only a station outside the folder's writer lock can change a row
// a save read, so the change comes from outside the stations here.)
TEST_F(Server, WritesSentLateGoWithTheCommitAndOneFindingItsRowChangedKeepsNone) {
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    for (int i = 1; i <= 4; ++i) addPatient(df, d, i, "P" + std::to_string(i));
    PhysicalName pn;
    ASSERT_TRUE(splitPhysicalName(df.name(), pn));
    const std::string table = "\"" + serverSchemaOf(pn.folder) + "\".\"" + pn.table + "\"";
    // Twice with nothing changed (the second with every statement prepared), then with a row changed.
    for (const int round : {0, 1, 2}) {
        const bool changedMeanwhile = round == 2;
        SCOPED_TRACE(round);
        if (changedMeanwhile && serverWritesAtOnce()) continue;  // the save's rows are locked to it
        ASSERT_EQ(logout(10, {&df}), 0);
        for (int codigo : {1, 3}) {
            d.CODIGO = codigo;
            ASSERT_EQ(df.get(KEY_CODIGO), 0);
            d.NOMBRE = std::string(changedMeanwhile ? "Tarde" : "Bien") + std::to_string(codigo);
            ASSERT_EQ(df.put(), 0);
        }
        if (changedMeanwhile) {
            ASSERT_EQ(serverCommand("UPDATE " + table + " SET \"_ver\" = \"_ver\" + 1 WHERE \"CODIGO\" = 3"), "");
        }
        const std::uint64_t trips = serverRoundTrips();
        EXPECT_EQ(commit(), changedMeanwhile ? ERR_TRANSACTION : 0);
        if (round == 1) {
            EXPECT_EQ(serverRoundTrips() - trips, 1u) << "the writes and the commit together";
        }
        EXPECT_FALSE(inTransaction());
        for (int codigo : {1, 3}) {
            d.CODIGO = codigo;
            ASSERT_EQ(df.get(KEY_CODIGO), 0);
            EXPECT_EQ(d.NOMBRE.get(), "Bien" + std::to_string(codigo));
        }
    }
}

TEST_F(Server, TwoSavesThatDeadlockTellTheRealReasonAndTheOneUndoneRunsAgainClean) {
    if (!serverWritesAtOnce()) GTEST_SKIP() << "one writer per folder: saves never meet on rows";
    {
        PacRecord d(docs);
        RecordFile df(docs, d);
        ASSERT_EQ(df.open(MODE_SHARED), 0);
        for (int i = 1; i <= 2; ++i) addPatient(df, d, i, "P" + std::to_string(i));
    }
    // Each station reads one record in its save, then the other's.
    std::atomic<int> holding{0};
    struct Outcome {
        int second = -1, after = -1, again = -1;
        bool conflicted = false;
        std::string text, told;
    } out[2];
    auto station = [&](int first, Outcome& o) {
        PacRecord d(docs);
        RecordFile df(docs, d);
        if (df.open(MODE_SHARED) || logout(10, {&df})) return;
        d.CODIGO = first;
        if (df.get(KEY_CODIGO)) return;
        ++holding;
        while (holding < 2) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        d.CODIGO = 3 - first;
        o.second = df.get(KEY_CODIGO);
        if (o.second == 0) {
            d.NOMBRE = "Ganó";
            EXPECT_EQ(df.put(), 0);
            commit();
            return;
        }
        o.conflicted = transactionConflicted(*df.database());
        o.told = clinora::rt::errorText();
        d.CODIGO = first;  // the server refuses anything after it: the reason stays
        o.after = df.get(KEY_CODIGO);
        o.text = fileErrorDriverText();
        rollback();
        o.again = logout(10, {&df});
        d.CODIGO = 3 - first;
        if (o.again == 0) o.again = df.get(KEY_CODIGO);
        d.NOMBRE = "Otra vez";
        if (o.again == 0) o.again = df.put();
        if (o.again == 0) o.again = commit();
    };
    std::thread a(station, 1, std::ref(out[0])), b(station, 2, std::ref(out[1]));
    a.join();
    b.join();
    ASSERT_TRUE(out[0].second == 0 || out[1].second == 0) << "one of them goes through";
    const Outcome& undone = out[0].second == 0 ? out[1] : out[0];
    EXPECT_EQ(undone.second, ERR_ACCESS);
    EXPECT_TRUE(undone.conflicted);
    EXPECT_EQ(undone.after, ERR_ACCESS);
    EXPECT_NE(undone.text.find("deadlock"), std::string::npos) << undone.text;
    // The user is told another station's save held it, never "Acceso denegado".
    EXPECT_TRUE(heldElsewhere(undone.text)) << undone.text;
    EXPECT_EQ(undone.told, kHeldElsewhere);
    EXPECT_EQ(undone.again, 0) << "a new transaction, not the aborted one";
}

// Look-ups read unlocked inside a save hold nobody up: another station's
// save writes the same record and adds the one the look-up missed without
// waiting. A look-up read again (by key or by position, found or not) is
// served as first read. A write of a record read so is held to the version read: one that
// another station changed meanwhile is not overwritten, and the save is told
// to run again; one that nobody changed is written.
TEST_F(Server, ReadsUnlockedInASaveHoldNobodyAndAWriteOfOneChangedMeanwhileRunsTheSaveAgain) {
    if (!serverWritesAtOnce()) GTEST_SKIP() << "one writer per folder: saves never meet on rows";
    {
        PacRecord d(docs);
        RecordFile df(docs, d);
        ASSERT_EQ(df.open(MODE_SHARED), 0);
        for (int i = 1; i <= 2; ++i) addPatient(df, d, i, "P" + std::to_string(i));
    }
    Pipe read, written;
    struct {
        int missing = -1, missingAgain = -1, changed = -1, unchanged = -1, commit = -1;
        bool conflicted = false;
        std::uint64_t tripsOfTwoReads = 0;
    } first;
    std::thread station([&] {
        PacRecord d(docs);
        RecordFile df(docs, d);
        bool began = df.open(MODE_SHARED) == 0 && logout(10, {&df}) == 0;
        UnlockedReads lookups{&df};
        d.CODIGO = 7;
        if (began) first.missing = df.get(KEY_CODIGO);
        d.CODIGO = 1;
        began = began && df.get(KEY_CODIGO) == 0;
        read.signal();
        if (!written.wait() || !began) return;
        d.NOMBRE = "Primera";
        first.changed = df.put();
        first.conflicted = transactionConflicted(*df.database());
        const std::uint64_t trips = serverRoundTrips();
        d.CODIGO = 7;
        first.missingAgain = df.get(KEY_CODIGO);
        for (int again = 0; again < 2; ++again) {
            d.CODIGO = 2;
            df.get(KEY_CODIGO);
        }
        first.tripsOfTwoReads = serverRoundTrips() - trips;
        if (df.get(Position{df.position()}) == 0) {
            d.NOMBRE = "Primera";
            first.unchanged = df.put();
        }
        first.commit = commit();
    });
    ASSERT_TRUE(read.wait());
    {
        PacRecord d(docs);
        RecordFile df(docs, d);
        ASSERT_EQ(df.open(MODE_SHARED), 0);
        ASSERT_EQ(logout(10, {&df}), 0);
        d.CODIGO = 1;
        EXPECT_EQ(df.get(KEY_CODIGO), 0);
        d.NOMBRE = "Segunda";
        EXPECT_EQ(df.put(), 0);
        addPatient(df, d, 7, "Nueva");
        EXPECT_EQ(commit(), 0);
    }
    written.signal();
    station.join();
    EXPECT_EQ(first.missing, ERR_NOT_FOUND);
    EXPECT_EQ(first.missingAgain, ERR_NOT_FOUND) << "as first read, though added meanwhile";
    EXPECT_EQ(first.changed, ERR_CHANGED);
    EXPECT_TRUE(first.conflicted);
    EXPECT_EQ(first.tripsOfTwoReads, 1u) << "a look-up read again within the save is served as first read";
    EXPECT_EQ(first.unchanged, 0);
    EXPECT_EQ(first.commit, 0);
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    for (const auto& [codigo, nombre] : {std::pair{1, "Segunda"}, {2, "Primera"}, {7, "Nueva"}}) {
        d.CODIGO = codigo;
        ASSERT_EQ(df.get(KEY_CODIGO), 0);
        EXPECT_EQ(d.NOMBRE.get(), nombre) << codigo;
    }
}

// Rows read ahead in a save are one statement, locked to the save (another
// station's locking read skips them) and read again and written without
// waiting for the server.
TEST_F(Server, RowsLockedAheadInASaveAreHeldByItAndServedWithoutTheServer) {
    if (!serverWritesAtOnce()) GTEST_SKIP() << "one writer per folder: nothing is locked row by row";
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    for (int i = 1; i <= 4; ++i) addPatient(df, d, i, "P" + std::to_string(i));
    ASSERT_EQ(logout(10, {&df}), 0);
    std::vector<KeyValues> ahead;
    for (int codigo : {3, 1}) {
        d.clear();
        d.CODIGO = codigo;
        ahead.push_back(keyValuesOf(docs, KEY_CODIGO, d));
    }
    std::uint64_t trips = serverRoundTrips();
    ASSERT_EQ(lockAhead(df, KEY_CODIGO, 1, ahead), 0);
    EXPECT_LE(serverRoundTrips() - trips, 2u) << "one statement, prepared the first time";
    trips = serverRoundTrips();
    for (int codigo : {1, 3}) {
        d.CODIGO = codigo;
        ASSERT_EQ(df.get(KEY_CODIGO), 0);
        d.NOMBRE = "Leído antes " + std::to_string(codigo);
        ASSERT_EQ(df.put(), 0);
    }
    EXPECT_EQ(serverRoundTrips() - trips, 0u);
    PhysicalName pn;
    ASSERT_TRUE(splitPhysicalName(df.name(), pn));
    std::string free;
    EXPECT_EQ(serverCommand("SELECT \"CODIGO\" FROM \"" + serverSchemaOf(pn.folder) + "\".\"" + pn.table +
                                "\" ORDER BY 1 FOR UPDATE SKIP LOCKED",
                            nullptr, &free),
              "");
    EXPECT_EQ(free, "24");
    ASSERT_EQ(commit(), 0);
    for (int codigo : {1, 2, 3}) {
        d.CODIGO = codigo;
        ASSERT_EQ(df.get(KEY_CODIGO), 0);
        EXPECT_EQ(d.NOMBRE.get(), codigo == 2 ? "P2" : "Leído antes " + std::to_string(codigo));
    }
    // Met again on a walk, they are written as late as the rows the save read by key.
    ASSERT_EQ(logout(10, {&df}), 0);
    ASSERT_EQ(lockAhead(df, KEY_CODIGO, 1, ahead), 0);
    ASSERT_EQ(df.setKey(KEY_CODIGO), 0);
    std::uint64_t putTrips = 0;
    while (df.next() == 0) {
        if (d.CODIGO == 2 || d.CODIGO == 4) continue;
        d.NOMBRE = "Recorrido " + std::to_string(d.CODIGO);
        trips = serverRoundTrips();
        ASSERT_EQ(df.put(), 0);
        putTrips += serverRoundTrips() - trips;
    }
    EXPECT_EQ(putTrips, 0u);
    ASSERT_EQ(commit(), 0);
    d.CODIGO = 3;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    EXPECT_EQ(d.NOMBRE.get(), "Recorrido 3");
}

// Reads ahead of two files sent together: one round trip, then the reads and
// writes of the save none. Two stations whose saves lock the same records so,
// each giving them in its own order, wait for each other and never deadlock,
// and no write of one is lost to the other.
TEST_F(Server, ReadsAheadOfSeveralFilesGoTogetherAndSavesLockingThemLoseNoWrite) {
    if (!serverWritesAtOnce()) GTEST_SKIP() << "one writer per folder: nothing is locked row by row";
    constexpr int kEach = 15;
    {
        PacRecord c(counterDef), d(docs);
        RecordFile cf(counterDef, c), df(docs, d);
        ASSERT_EQ(cf.open(MODE_SHARED), 0);
        ASSERT_EQ(df.open(MODE_SHARED), 0);
        for (int i = 2; i <= 4; ++i) addPatient(cf, c, i, "C" + std::to_string(i));
        for (int i = 1; i <= 4; ++i) addPatient(df, d, i, "D" + std::to_string(i));
    }
    struct Outcome {
        int failed = 0;
        std::uint64_t aheadTrips = 0, afterTrips = 0;
    };
    Outcome alone, out[2];
    auto station = [&](int s, Outcome& o) {
        PacRecord c(counterDef), d(docs);
        RecordFile cf(counterDef, c), df(docs, d);
        if (cf.open(MODE_SHARED) || df.open(MODE_SHARED)) {
            o.failed = kEach;
            return;
        }
        std::vector<int> codes = s == 1 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{4, 3, 2, 1};
        auto keys = [&](const FileDef& def, PacRecord& r) {
            std::vector<KeyValues> kv;
            for (int code : codes) {
                r.clear();
                r.CODIGO = code;
                kv.push_back(keyValuesOf(def, KEY_CODIGO, r));
            }
            return kv;
        };
        for (int n = 0; n < kEach; ++n) {
            if (logout(10, {&cf, &df})) {
                ++o.failed;
                continue;
            }
            const std::uint64_t t0 = serverRoundTrips();
            int rc = readAheadAll({{&df, KEY_CODIGO, 1, keys(docs, d)}, {&cf, KEY_CODIGO, 1, keys(counterDef, c)}});
            const std::uint64_t t1 = serverRoundTrips();
            for (int code : codes)
                for (auto [file, rec] : {std::pair{&df, &d}, std::pair{&cf, &c}}) {
                    rec->CODIGO = code;
                    if (rc == 0) rc = file->get(KEY_CODIGO);
                    rec->EDAD = rec->EDAD + 1;
                    if (rc == 0) rc = file->put();
                }
            if (n > 0) {
                o.aheadTrips = std::max(o.aheadTrips, t1 - t0);
                o.afterTrips = std::max(o.afterTrips, serverRoundTrips() - t1);
            }
            if (rc == 0) rc = commit();
            if (rc) {
                ++o.failed;
                if (inTransaction()) rollback();
            }
        }
    };
    // Alone first: the round trips are counted for the whole process.
    std::thread(station, 1, std::ref(alone)).join();
    EXPECT_EQ(alone.failed, 0);
    EXPECT_EQ(alone.aheadTrips, 1u) << "both files' reads in one round trip";
    EXPECT_EQ(alone.afterTrips, 0u) << "the rows read ahead are served and written late";
    std::thread a(station, 1, std::ref(out[0])), b(station, 2, std::ref(out[1]));
    a.join();
    b.join();
    EXPECT_EQ(out[0].failed + out[1].failed, 0);
    PacRecord c(counterDef), d(docs);
    RecordFile cf(counterDef, c), df(docs, d);
    ASSERT_EQ(cf.open(MODE_SHARED), 0);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    for (int code = 1; code <= 4; ++code)
        for (auto [file, rec] : {std::pair{&df, &d}, std::pair{&cf, &c}}) {
            rec->CODIGO = code;
            ASSERT_EQ(file->get(KEY_CODIGO), 0);
            EXPECT_EQ(rec->EDAD, 3 * kEach) << code;
        }
}

// Rows a save only adds to: another station's save reads and writes the same
// row meanwhile without waiting, and commits first; both additions stand and
// the other changed field is the last save's. A record missing to both is
// added once: the second save waits for the first one's, then adds to it.
TEST_F(Server, RowsASaveAddsToWaitForNoOtherSaveAndLoseNoAddition) {
    if (!serverWritesAtOnce()) GTEST_SKIP() << "one writer per folder: nothing is locked row by row";
    {
        PacRecord d(docs);
        RecordFile df(docs, d);
        ASSERT_EQ(df.open(MODE_SHARED), 0);
        addPatient(df, d, 1, "Uno", {}, 10);
    }
    // Adds `n` to the age of patient `code` (added with it when missing) and
    // names it; `between` runs before the commit.
    auto addTo = [&](int code, int n, const std::string& name, const std::function<void()>& between = {}) {
        PacRecord d(docs);
        RecordFile df(docs, d);
        if (int rc = df.open(MODE_SHARED)) return rc;
        if (int rc = logout(10, {&df})) return rc;
        const AddedUp adding({{&df, {"EDAD"}}});
        d.clear();
        d.CODIGO = code;
        int rc = df.get(KEY_CODIGO);
        if (rc == ERR_NOT_FOUND) {
            d.clear();
            d.CODIGO = code;
            d.EDAD = n;
            d.NOMBRE = name;
            rc = df.add();
        } else if (rc == 0) {
            d.EDAD = d.EDAD + n;
            d.NOMBRE = name;
            rc = df.put();
        }
        if (between) between();
        if (rc == 0) rc = commit();
        if (rc && inTransaction()) rollback();
        return rc;
    };
    // The other save runs whole while this one is open: a lock of this one's
    // would keep it waiting, and this one waiting for it.
    int other = -1;
    EXPECT_EQ(addTo(1, 5, "Primera", [&] { std::thread([&] { other = addTo(1, 7, "Segunda"); }).join(); }), 0);
    EXPECT_EQ(other, 0) << "the other save met no lock";

    // Missing to both: the second waits for the first one's record.
    std::thread second;
    EXPECT_EQ(addTo(2, 3, "Nueva",
                    [&] {
                        second = std::thread([&] { other = addTo(2, 4, "Otra"); });
                        std::this_thread::sleep_for(std::chrono::milliseconds(150));
                    }),
              0);
    second.join();
    EXPECT_EQ(other, 0);

    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    d.CODIGO = 1;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    EXPECT_EQ(d.EDAD, 22);
    EXPECT_EQ(d.NOMBRE.get(), "Primera") << "the last save's";
    d.CODIGO = 2;
    ASSERT_EQ(df.get(KEY_CODIGO), 0);
    EXPECT_EQ(d.EDAD, 7);
    EXPECT_EQ(d.NOMBRE.get(), "Otra");
    EXPECT_EQ(df.records(), 2);
}

// A walk whose page comes back short ends there without asking the server
// again, unless the station wrote since (its own new record is walked to).
TEST_F(Server, AWalkEndsWithItsShortPageUnlessTheStationWroteSince) {
    PacRecord d(docs), o(docs);
    RecordFile df(docs, d), other(docs, o);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    ASSERT_EQ(other.open(MODE_SHARED), 0);
    for (int i = 1; i <= 3; ++i) addPatient(df, d, i, "P" + std::to_string(i));
    ASSERT_EQ(df.setKey(KEY_CODIGO), 0);
    const std::uint64_t trips = serverRoundTrips();
    const auto started = std::chrono::steady_clock::now();
    std::vector<int> walked;
    while (df.next() == 0) walked.push_back(d.CODIGO);
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 3}));
    // A page is trusted for 20 ms only: on a loaded machine a slower walk
    // rightly asks again, so the count holds for a walk done within it.
    if (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(15)) {
        EXPECT_LE(serverRoundTrips() - trips, 2u) << "one page (its statement prepared the first time)";
    }
    ASSERT_EQ(df.setKey(KEY_CODIGO), 0);
    walked.clear();
    for (int i = 0; i < 3 && df.next() == 0; ++i) walked.push_back(d.CODIGO);
    addPatient(other, o, 4, "P4");
    while (df.next() == 0) walked.push_back(d.CODIGO);
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 4}));
}

// A station's first open of a file with a word index, while another
// station's save has written to it, waits for nothing: the index is found,
// not made again (a CREATE INDEX waits for every save that wrote the table).
TEST_F(Server, AFirstOpenOfAWordIndexedFileWaitsForNoOtherStationsSave) {
    indexWords("PALABRAS", "NOMBRE");
    FileDef words = pacientesDef();
    words.label = "PALABRAS";
    words.nameVariable = [this] { return physicalFileName(dir, "PALABRAS.TPS"); };
    PacRecord w(words);
    RecordFile wf(words, w);
    ASSERT_EQ(wf.create(), 0);
    ASSERT_EQ(wf.open(MODE_SHARED), 0);
    ASSERT_EQ(logout(10, {&wf}), 0);
    addPatient(wf, w, 1, "Ana");
    std::atomic<bool> opened{false};
    int openRc = -1, waits = 0;
    std::thread station([&] {
        PacRecord o(words);
        RecordFile of(words, o);
        openRc = of.open(MODE_SHARED);
        opened = true;
    });
    while (!opened) {
        int rows = 0;
        EXPECT_EQ(serverCommand("SELECT 1 FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND query LIKE "
                                "'CREATE INDEX%'",
                                &rows),
                  "");
        waits += rows;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    station.join();
    EXPECT_EQ(commit(), 0);
    EXPECT_EQ(openRc, 0);
    EXPECT_EQ(waits, 0);
}

TEST_F(Server, ADroppedConnectionLosesTheOpenSaveWholeAndTheNextOneWorks) {
    PacRecord c(counterDef), d(docs);
    RecordFile cf(counterDef, c), df(docs, d);
    ASSERT_EQ(cf.open(MODE_SHARED), 0);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    ASSERT_EQ(save(cf, c, df, d, 1), 1);

    // Cut off between the document and the commit.
    ASSERT_EQ(logout(10, {&cf, &df}), 0);
    addPatient(df, d, 2, "Perdido");
    dropStationConnections();
    d.clear();
    d.CODIGO = 3;
    EXPECT_EQ(df.add(), ERR_DRIVER);
    EXPECT_NE(fileErrorDriverText().find("Se perdió la conexión con el servidor de datos"), std::string::npos)
        << fileErrorDriverText();
    EXPECT_EQ(commit(), ERR_TRANSACTION);

    // Reads come back by themselves; nothing of the lost save is there.
    EXPECT_EQ(df.records(), 1);
    EXPECT_EQ(save(cf, c, df, d, 1), 2);
    // Outside a transaction too.
    dropStationConnections();
    d.CODIGO = 2;
    EXPECT_EQ(df.get(KEY_CODIGO), 0);
}

// The answer to a commit never comes (the network went once it was sent):
// the station asks the server on a new session, so a save the server kept
// is told as stored, not as lost, and the next save takes the next number.
TEST_F(Server, ACommitWhoseAnswerIsLostIsAskedForAndAKeptSaveIsToldAsStored) {
    PacRecord c(counterDef), d(docs);
    RecordFile cf(counterDef, c), df(docs, d);
    ASSERT_EQ(cf.open(MODE_SHARED), 0);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    SessionCut cut([](std::string_view sql) { return sql == "COMMIT"; });
    EXPECT_EQ(cut.run([&] { return save(cf, c, df, d, 1); }), 1) << fileErrorDriverText();
    EXPECT_TRUE(cut.cut());
    EXPECT_EQ(df.records(), 1);
    EXPECT_EQ(save(cf, c, df, d, 1), 2);
    EXPECT_EQ(df.records(), 2);
}

// The server out of reach when a read finds its connection gone (a station
// left idle before its sign-in): the read names the server, what failed and
// what to check, as the start-up would, and reads again once it answers.
TEST_F(Server, AReadThatCannotReachTheServerAgainSaysWhichServerAndWhatToCheck) {
    const ServerSettings before = serverSettings();
    ServerSettings s = before;
    s.database = stationDatabase(dir + "/aparte");  // a database of its own, refused to no one else
    setServerSettings(s);
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.create(), 0);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    addPatient(df, d, 1, "Ana");
    const std::string base = "\"" + s.database + "\"";
    auto sessions = [&] {
        std::string n;
        EXPECT_EQ(
            serverCommand("SELECT count(*) FROM pg_stat_activity WHERE datname = '" + s.database + "'", nullptr, &n),
            "");
        return n;
    };
    ASSERT_EQ(serverCommand("ALTER DATABASE " + base + " ALLOW_CONNECTIONS false"), "");
    ASSERT_EQ(
        serverCommand("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + s.database + "'"),
        "");
    while (sessions() != "0") std::this_thread::yield();
    d.CODIGO = 1;
    EXPECT_EQ(df.get(KEY_CODIGO), ERR_DRIVER);
    const std::string told = fileErrorDriverText();
    ASSERT_EQ(serverCommand("ALTER DATABASE " + base + " ALLOW_CONNECTIONS true"), "");
    EXPECT_EQ(told.rfind("No se puede llegar al servidor de datos (" + serverName(s) + "): ", 0), 0u) << told;
    EXPECT_NE(told.find(". Compruebe: "), std::string::npos) << told;
    EXPECT_NE(told.find("is not currently accepting connections"), std::string::npos) << told;
    EXPECT_EQ(df.get(KEY_CODIGO), 0) << fileErrorDriverText();
    df.close();
    setServerSettings(before);
}

// A read by a caller's statement reads a backslash in a plain text as the
// check read it, a character, even on a server set the other way.
TEST_F(Server, AReadsTextsAreReadAsTheCheckReadsThemWhateverTheServersSetting) {
    const ServerSettings before = serverSettings();
    ServerSettings s = before;
    s.database = stationDatabase(dir + "/textos");
    ASSERT_EQ(serverCommand("ALTER DATABASE \"" + s.database + "\" SET standard_conforming_strings = off"), "");
    setServerSettings(s);
    PacRecord d(docs);
    RecordFile df(docs, d);
    ASSERT_EQ(df.create(), 0);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    addPatient(df, d, 1, "Ana");
    QueryRequest r;
    r.statement = "SELECT 'a\\''; DELETE FROM t; --'";
    ASSERT_TRUE(notASingleRead(r.statement, SqlReading::Server).empty());
    QueryPage page;
    std::string error;
    ASSERT_EQ(serverReadQuery(*df.database(), r, page, error), 0) << error;
    EXPECT_EQ(page.rows.at(0).at(0).s, "a\\'; DELETE FROM t; --");
    EXPECT_EQ(df.records(), 1);
    df.close();
    setServerSettings(before);
}

// Files opened and closed again, as windows do, and other folders take the
// sessions the station already has: one for each folder open at once, so a
// save in one folder never carries another folder's writes.
TEST_F(Server, FilesOpenedAgainTakeTheStationsSessionsAndEachFolderKeepsItsOwnSave) {
    std::filesystem::create_directories(dir + "/2024");
    FileDef other = pacientesDef();
    other.nameVariable = [this] { return physicalFileName(dir + "/2024", "PACIENTE.TPS"); };
    {
        PacRecord o(other);
        RecordFile of(other, o);
        ASSERT_EQ(of.create(), 0);
    }
    const std::uint64_t made = serverConnectionsMade();
    for (int i = 1; i <= 5; ++i) {
        PacRecord d(docs);
        RecordFile df(docs, d);
        ASSERT_EQ(df.open(MODE_SHARED), 0);
        addPatient(df, d, i, "Paciente");
    }
    EXPECT_EQ(serverConnectionsMade(), made);

    PacRecord d(docs), o(other);
    RecordFile df(docs, d), of(other, o);
    ASSERT_EQ(df.open(MODE_SHARED), 0);
    ASSERT_EQ(of.open(MODE_SHARED), 0);
    ASSERT_EQ(logout(10, {&df}), 0);
    addPatient(df, d, 6, "Deshecho");
    addPatient(of, o, 1, "Guardado");
    EXPECT_EQ(rollback(), 0);
    EXPECT_EQ(df.records(), 5);
    EXPECT_EQ(of.records(), 1);
    // The second folder's session is made only when no idle one is left (an
    // earlier test's thread may have left one).
    EXPECT_LE(serverConnectionsMade(), made + 1);
}

TEST(ServerFolders, FoldersMapToSchemasUnderTheDataFolder) {
    ServerSettings before = serverSettings();
    ServerSettings s;
    s.folder = "/srv/clinica/";
    setServerSettings(s);
    struct Case {
        const char* folder;
        bool onServer;
        const char* schema;
    };
    for (const Case& c : {Case{"/srv/clinica", true, "datos"}, Case{"/srv/clinica/2024", true, "datos/2024"},
                          Case{"/srv/clinica2", false, ""}, Case{"/tmp/trabajo", false, ""}}) {
        EXPECT_EQ(folderOnServer(c.folder), c.onServer) << c.folder;
        if (c.onServer) {
            EXPECT_EQ(serverSchemaOf(c.folder), c.schema);
        }
    }
    s.folder.clear();
    setServerSettings(s);
    EXPECT_TRUE(folderOnServer("/tmp/trabajo"));
    std::string longName = "/tmp/" + std::string(80, 'x');
    EXPECT_LE(serverSchemaOf(longName).size(), 63u);
    EXPECT_NE(serverSchemaOf(longName), serverSchemaOf(longName + "y"));
    setServerSettings(before);
}

}  // namespace

#include "platform/data/postgres_copy.hpp"

namespace {

// A database of this process's own on the test server: other tests' stations
// are connected to the shared one, and a copy refuses a database in use.
ServerSettings privateDatabase(const std::string& name) {
    ServerSettings s = settingsFor(testServer().dir);
    const std::string db = name + "_" + std::to_string(getpid());
    PGconn* c = PQconnectdb(
        ("host='" + s.host + "' port=" + std::to_string(s.port) + " dbname=" + s.database + " user=" + s.user).c_str());
    EXPECT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    for (const std::string& sql : {"DROP DATABASE IF EXISTS " + db, "CREATE DATABASE " + db})
        PQclear(PQexec(c, sql.c_str()));
    PQfinish(c);
    s.database = db;
    return s;
}

std::int64_t recordsIn(const std::string& folder, Driver& driver) {
    std::shared_ptr<Database> db;
    EXPECT_EQ(driver.connect(folder, db), 0) << driver.lastMessage();
    std::vector<StoredTable> tables;
    EXPECT_EQ(db->storedTables(tables), 0);
    std::int64_t n = 0;
    for (const auto& t : tables) {
        std::unique_ptr<Table> table;
        EXPECT_EQ(db->open(t.layout, t.table, table), 0);
        std::int64_t k = 0;
        EXPECT_EQ(table->count(k), 0);
        n += k;
    }
    return n;
}

TEST_F(Server, ACopyNeverReplacesTheServersDataUnaskedNorWhileStationsAreOn) {
    const ServerSettings before = serverSettings();
    setKeyedDriver(nullptr);
    FileDef def = pacientesDef();
    std::filesystem::create_directories(dir + "/2024");
    auto fill = [&](const std::string& folder, int from, int n) {
        pacName() = physicalFileName(folder, "PACIENTE.TPS");
        PacRecord p(def);
        RecordFile f(def, p);
        if (f.open(MODE_SHARED) != 0) {
            ASSERT_EQ(f.create(), 0);
            ASSERT_EQ(f.open(MODE_SHARED), 0);
        }
        for (int i = from; i < from + n; ++i) addPatient(f, p, i, "Paciente " + std::to_string(i));
    };
    fill(dir, 1, 1200);
    fill(dir + "/2024", 1, 3);
    ServerSettings s = privateDatabase("reemplazo");
    std::vector<CopiedTable> copied;
    std::string error;
    CopyReport report;
    ASSERT_EQ(copyFolderToServer(dir, s, copied, error, {}, {}, &report), 0) << error;
    EXPECT_EQ(report.found.records, 0);
    EXPECT_TRUE(report.backup.empty());

    // Another station's folder, older, copied over the live data: refused, nothing touched.
    fill(dir, 5000, 1);
    EXPECT_EQ(copyFolderToServer(dir, s, copied, error, {}, {}, &report), ERR_EXCLUSIVE);
    EXPECT_NE(error.find("ya hay datos: 1.203 registros en 2 archivos. No se copió nada."), std::string::npos) << error;
    EXPECT_EQ(recordsIn(dir, postgresDriver()), 1200);

    // A station signed in (with two sessions, as a station has): refused even when told to replace.
    {
        auto session = [&](const char* station) {
            return PQconnectdb(("host='" + s.host + "' port=" + std::to_string(s.port) + " dbname=" + s.database +
                                " user=" + s.user + " application_name=" + station)
                                   .c_str());
        };
        PGconn* sessions[] = {session("clinora-1"), session("clinora-1")};
        for (PGconn* c : sessions) ASSERT_EQ(PQstatus(c), CONNECTION_OK);
        CopyOptions replace;
        replace.replace = true;
        EXPECT_EQ(copyFolderToServer(dir, s, copied, error, {}, replace, &report), ERR_EXCLUSIVE);
        EXPECT_NE(error.find("Hay 1 estación conectada a la base"), std::string::npos) << error;
        // A second station: two, whatever the sessions.
        PGconn* second = session("clinora-2");
        ASSERT_EQ(PQstatus(second), CONNECTION_OK);
        EXPECT_EQ(copyFolderToServer(dir, s, copied, error, {}, replace, &report), ERR_EXCLUSIVE);
        EXPECT_NE(error.find("Hay 2 estaciones conectadas a la base"), std::string::npos) << error;
        PQfinish(second);
        for (PGconn* c : sessions) PQfinish(c);
    }

    // Replaced when asked, after what was there is kept where it can be copied back from.
    CopyOptions replace;
    replace.replace = true;
    replace.backup = dir + "-respaldo";
    const mode_t umasked = ::umask(022);
    for (int i = 0; i < 100; ++i) {  // the closed session leaves the server's list a moment later
        int rc = copyFolderToServer(dir, s, copied, error, {}, replace, &report);
        if (rc != ERR_EXCLUSIVE || report.found.stations == 0) {
            ASSERT_EQ(rc, 0) << error;
            break;
        }
        usleep(20000);
    }
    EXPECT_EQ(report.found.records, 1203);
    EXPECT_EQ(report.backedUp, 1203);
    EXPECT_EQ(recordsIn(dir + "-respaldo", sqliteDriver()), 1200);
    EXPECT_EQ(recordsIn(dir + "-respaldo/2024", sqliteDriver()), 3);
    ::umask(umasked);
    // Kept as a backup is, whatever the umask: the owner's alone.
    for (const std::string& f : {dir + "-respaldo", dir + "-respaldo/2024"})
        EXPECT_EQ(std::filesystem::status(f).permissions(), std::filesystem::perms(0700)) << f;
    for (const std::string& f : {dir + "-respaldo/clinora.db", dir + "-respaldo/2024/clinora.db"})
        EXPECT_EQ(std::filesystem::status(f).permissions(), std::filesystem::perms(0600)) << f;
    EXPECT_EQ(recordsIn(dir, postgresDriver()), 1201);
    // A backup folder is never written over.
    EXPECT_EQ(copyFolderToServer(dir, s, copied, error, {}, replace, &report), ERR_ACCESS);
    EXPECT_NE(error.find("ya existe"), std::string::npos) << error;
    std::error_code ec;
    std::filesystem::remove_all(dir + "-respaldo", ec);
    setServerSettings(before);
    setKeyedDriver(&postgresDriver());
}

TEST_F(Server, ADataFolderCopiedToTheServerOpensThereWithTheSameRecords) {
    // The folder as a station kept it: SQLite, with a folder under it.
    setKeyedDriver(nullptr);
    std::filesystem::create_directories(dir + "/2024");
    FileDef def = pacientesDef();
    auto fill = [&](const std::string& folder, int n) {
        pacName() = physicalFileName(folder, "PACIENTE.TPS");
        PacRecord p(def);
        RecordFile f(def, p);
        ASSERT_EQ(f.create(), 0);
        ASSERT_EQ(f.open(MODE_SHARED), 0);
        for (int i = 1; i <= n; ++i) {
            addPatient(f, p, i, i % 2 ? "José Muñoz" : "ana", "V-" + std::to_string(i), i % 90, i % 3 ? "" : "nota");
            p.SALDO = -12.5;
            p.memo() = "Observación " + std::to_string(i);
            ASSERT_EQ(f.put(), 0);
        }
        // Deleted records leave gaps in the stored order.
        p.CODIGO = 2;
        ASSERT_EQ(f.get(KEY_CODIGO), 0);
        ASSERT_EQ(f.erase(), 0);
    };
    fill(dir, 1500);
    fill(dir + "/2024", 3);

    std::vector<CopiedTable> copied;
    std::string error;
    ServerSettings s = privateDatabase("copia");
    ASSERT_EQ(copyFolderToServer(dir, s, copied, error), 0) << error;
    ASSERT_EQ(copied.size(), 2u);  // PACIENTE of each folder
    for (const auto& c : copied) EXPECT_TRUE(c.same()) << c.folder << " " << c.table;

    // Opened on the server through the data folder's setting.
    setKeyedDriver(&postgresDriver());
    EXPECT_TRUE(folderOnServer(dir + "/2024"));
    EXPECT_FALSE(folderOnServer("/tmp"));
    pacName() = physicalFileName(dir, "PACIENTE.TPS");
    PacRecord p(def);
    RecordFile f(def, p);
    ASSERT_EQ(f.open(MODE_SHARED), 0);
    EXPECT_EQ(f.records(), 1499);
    p.NOMBRE = "JOSE MUÑOZ";
    ASSERT_EQ(f.get(KEY_NOMBRE), 0);
    EXPECT_EQ(p.NOMBRE.get(), "José Muñoz");
    p.CODIGO = 1500;
    ASSERT_EQ(f.get(KEY_CODIGO), 0);
    EXPECT_EQ(p.memo(), "Observación 1500");
    EXPECT_EQ(p.SALDO.text(), "-12.5");
    // New records follow the copied ones in stored order.
    addPatient(f, p, 9000, "Nuevo");
    f.set();
    ASSERT_EQ(f.previous(), 0);
    EXPECT_EQ(p.CODIGO, 9000);
    setServerSettings(s);
}

}  // namespace
