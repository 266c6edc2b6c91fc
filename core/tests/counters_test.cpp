// Document counters: what each kind gives and stores, the caller's
// transaction, the parameters lock, and stations taking numbers at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "core/counters/counters.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/server_settings.hpp"
#include "platform/data/tests/pg_server.hpp"

namespace clinora::core {
namespace {

// Drives takeCounter against the parameters record: a test puts a known value in a field, takes
// numbers, and reads the field back. Both store and stored open and close the file themselves and
// work on the record whose CONTROL is 1, through the shared PAR buffer. beginSave instead leaves
// the file open inside a transaction, so its caller ends that with commit or rollback and closes
// the file before calling stored. The later tests set a second thread, and then several processes,
// to compete for the same record.
class Counters : public testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        ASSERT_EQ(testing::seedParameters(), 0);
    }
    // Reads the whole record before changing one field, so put writes the other fields back as
    // they were. The file is closed again at the end, leaving no open behind for the take that
    // follows.
    void store(const char* field, std::int64_t v) {
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        f.buffer().setInteger(f.def().fieldNumber(field), v);
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // A save of this thread begun on the parameters, `field` at `value`.
    void beginSave(const char* field, std::int64_t value) {
        // The value is written before logout, so it lies outside the transaction and is what a
        // rollback returns to. Since store closes the file, it has to be opened once more for
        // logout to include it.
        store(field, value);
        ASSERT_EQ(PARAMEML.file().openOrCreate(), 0);
        ASSERT_EQ(data::logout(2, {&PARAMEML.file()}), 0);
    }
    // Uses EXPECT because gtest's ASSERT macros need a function returning void. The read goes
    // through PAR, so it replaces whatever that buffer held.
    std::int64_t stored(const char* field) {
        data::RecordFile& f = PARAMEML.file();
        EXPECT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        EXPECT_EQ(f.get(PAR.KEYPAR01), 0);
        std::int64_t v = f.buffer().value(f.def().fieldNumber(field)).toLong();
        f.close();
        return v;
    }
};

TEST_F(Counters, EachKindGivesItsNumberAndStoresTheNext) {
    struct Case {
        const char* field;
        std::int64_t before, given, after;
    };
    // Some counters give the stored value and keep the next (7 gives 7, leaves 8); others add
    // first and keep what they gave (41 gives 42, leaves 42). NRO_NC_DEV_VENTAS treats 0 as 1,
    // while NROINIBANCHE really gives 0. The limits differ too: CONTADORCONTROL goes from 99999
    // back to 1, but CONTADORSER goes on to 100000.
    const Case cases[] = {
        {"NROINIFAC", 7, 7, 8},
        {"PAR:NROINIBANCHE", 0, 0, 1},
        {"NRO_NC_DEV_VENTAS", 0, 1, 2},
        {"NRO_NC_DEV_VENTAS", 5, 5, 6},
        {"CONTADORCONTROL", 41, 42, 42},
        {"CONTADORCONTROL", 99999, 1, 1},
        {"CONTADORSER", 99999, 100000, 100000},
        {"NROINIATRIBUTOS", 999999, 1, 1},
        // Posting vouchers go on past one byte instead of giving 0, 1, ... again.
        {"PREAUTO", 255, 256, 256},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // takeCounter gets the name with its prefix, but the field look-up here wants it bare, so
        // four characters are skipped: "PAR:NROINIBANCHE" becomes "NROINIBANCHE".
        store(c.field + (std::string_view(c.field).starts_with("PAR:") ? 4 : 0), c.before);
        // No case expects -1, so a take that reports success without setting n is caught.
        std::int64_t n = -1;
        ASSERT_EQ(takeCounter(c.field, n), 0);
        EXPECT_EQ(n, c.given);
        EXPECT_EQ(stored(c.field + (std::string_view(c.field).starts_with("PAR:") ? 4 : 0)), c.after);
    }
    std::int64_t n = -1;
    // A field that is no counter is refused, and the caller's variable keeps its value.
    EXPECT_EQ(takeCounter("NOMBRE", n), data::ERR_UNSUPPORTED);
    EXPECT_EQ(n, -1);
}

TEST_F(Counters, TheCallersRollbackGivesTheNumberBack) {
    beginSave("NROINIREC", 10);
    std::int64_t n = 0;
    ASSERT_EQ(takeCounter("NROINIREC", n), 0);
    EXPECT_EQ(n, 10);
    ASSERT_EQ(takeCounter("NROINIREC", n), 0);  // the same transaction sees its own take
    EXPECT_EQ(n, 11);
    // Undoes both takes at once: 10 and 11 were given, yet the field goes back to 10.
    ASSERT_EQ(data::rollback(), 0);
    PARAMEML.file().close();
    EXPECT_EQ(stored("NROINIREC"), 10);
}

TEST_F(Counters, AHeldParametersLockIsWaitedForThenGivesUp) {
    store("NROINIODC", 1);
    std::atomic<bool> held{false}, release{false};
    const std::string folder = datos;
    std::thread other([&] {
        DataThread dt;
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        ASSERT_EQ(f.lock(), 0);
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Keeps the lock for a while after release is set, so the second take starts while the
        // file is still locked and has to wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        f.unlock();
        f.close();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::int64_t n = 0;
    // With a limit of 0 the take gives up with ERR_LOCKED. The read after it shows that the lock
    // does not stop readers and that the refused take used up no number.
    EXPECT_EQ(takeCounter("NROINIODC", n, 0), data::ERR_LOCKED);
    EXPECT_EQ(stored("NROINIODC"), 1);
    release = true;
    EXPECT_EQ(takeCounter("NROINIODC", n, 10), 0);  // waits for the other to let go
    EXPECT_EQ(n, 1);
    other.join();
    EXPECT_EQ(stored("NROINIODC"), 2);
}

// On the server a save that took a number holds the parameters record to its
// end, so its next takes wait for no station's lock of the file: no other
// take can come between them before it commits.
TEST_F(Counters, ASaveHoldingTheParametersTakesAgainWhoeverLocksTheFile) {
    if (!data::testing::onServer() || !data::serverWritesAtOnce())
        GTEST_SKIP() << "the embedded store and the folder lock take numbers under the file's lock";
    beginSave("NROINIREC", 10);
    std::int64_t n = 0;
    // This first take must come before the other thread locks the file: it is what gives the save
    // its hold on the record.
    ASSERT_EQ(takeCounter("NROINIREC", n), 0);
    std::atomic<bool> locked{false}, held{false}, done{false};
    std::thread other([&] {
        DataThread dt;
        data::RecordFile& g = PARAMEML.file();
        locked = g.openOrCreate() == 0 && g.lock() == 0;
        // Set whether or not the lock was obtained; otherwise a failed open would leave the main
        // thread waiting in its loop for good.
        held = true;
        while (locked && !done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        g.close();
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(locked);
    // The limit of 0 leaves no room for waiting, so success here means the other thread's lock was
    // not in the way.
    EXPECT_EQ(takeCounter("NROINIREC", n, 0), 0);
    EXPECT_EQ(n, 11);
    done = true;
    other.join();
    ASSERT_EQ(data::commit(), 0);
    PARAMEML.file().close();
    EXPECT_EQ(stored("NROINIREC"), 12);
}

TEST_F(Counters, StationsTakingAtOnceNeverShareANumber) {
    Dictionary_KillManagers();  // the children make their own connections
    constexpr int kStations = 4, kEach = 40;
    // Four processes take 40 numbers each, 160 in all. As many distinct values as takes means no
    // repeats, and with 0 the lowest and 159 the highest there are no gaps either.
    auto all = testing::takeInProcesses<std::int64_t>(
        root, kStations, kEach, [](int, std::int64_t& n) { return takeCounter("NROINIFAC", n, 30) == 0; });
    ASSERT_EQ(all.size(), std::size_t(kStations * kEach));
    std::set<std::int64_t> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), all.size());
    EXPECT_EQ(*distinct.begin(), 0);
    EXPECT_EQ(*distinct.rbegin(), kStations * kEach - 1);
    // The managers were released before the processes started, so they are built again before
    // stored uses the file.
    Dictionary_InitManagers();
    EXPECT_EQ(stored("NROINIFAC"), kStations * kEach);
}

}  // namespace
}  // namespace clinora::core
