// Control numbers: their form, the counter's wrap, a failed read, and
// uniqueness between threads, processes and stations whose codes begin alike.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <thread>
#include <vector>

#include "core/dictionary/files/parameml.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "core/tests/params_fixture.hpp"
#include "core/tests/shared_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::core {
namespace {

class ControlNumbers : public testing::NamedStation {
protected:
    void SetUp() override {
        NamedStation::SetUp();
        ASSERT_EQ(testing::seedParameters(), 0);
        DCT.ESTACION = "CAJA1";
    }
    void TearDown() override {
        rt::clearTestClock();
        NamedStation::TearDown();
    }
    void storeCounter(std::int32_t v) {
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        ASSERT_EQ(f.get(PAR.KEYPAR01), 0);
        PAR.CONTADORCONTROL = v;
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    static std::string expected(std::int32_t date, std::int32_t time, int counter, const std::string& station) {
        char t[40];
        std::snprintf(t, sizeof t, "%d%07d%05d", date, time, counter);
        return t + station;
    }
};

TEST_F(ControlNumbers, DateClockCounterAndStation) {
    const std::int32_t day = rt::date(3, 5, 2026), time = rt::time(9, 30, 15, 25);
    rt::setTestClock(day, time);
    struct Case {
        std::int32_t before;
        int piece;
    };
    // The clock stands still, so each call takes one hundredth after the last.
    const Case cases[] = {{41, 42}, {99998, 99999}, {99999, 1}, {0, 1}};
    std::int32_t t = time;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        storeCounter(c.before);
        EXPECT_EQ(GETNUMCONTROL(), expected(day, t, c.piece, "CAJA1"));
        EXPECT_EQ(PAR.CONTADORCONTROL, c.piece);  // the buffer holds the record
        EXPECT_EQ(DCT.CK, t);
        ++t;
    }
    // An early clock keeps its seven digits, so every piece stays in place.
    rt::setTestClock(day + 1, rt::time(0, 0, 1));
    EXPECT_EQ(GETNUMCONTROL().substr(5, 7), "0000101");
    EXPECT_TRUE(sink.asked.empty());
}

TEST_F(ControlNumbers, StationsBeginningAlikeNeverShareTheFirst19Characters) {
    rt::setTestClock(rt::date(3, 5, 2026), rt::time(12, 0));
    // After a wrap the counter gives 00005 again, at the same clock reading.
    storeCounter(4);
    DCT.ESTACION = "CAJA1";
    const std::string a = GETNUMCONTROL();
    storeCounter(4);
    DCT.ESTACION = "CAJA2";
    const std::string b = GETNUMCONTROL();
    EXPECT_EQ(a.substr(12, 5), b.substr(12, 5));
    EXPECT_NE(a.substr(0, 19), b.substr(0, 19));
}

TEST_F(ControlNumbers, AMissingParametersRecordIsToldAndGivesNothing) {
    testing::dropParameters();
    EXPECT_EQ(GETNUMCONTROL(), "");
    EXPECT_EQ(rt::errorCode(), data::ERR_NOT_FOUND);
    ASSERT_EQ(sink.asked.size(), 3u);
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");
    EXPECT_EQ(sink.asked[0].text.rfind("Error:leyendo parametros en getcontrol.Error: ", 0), 0u);
}

// Inside a save the failure is answered, not shown: one take, no box, the
// runtime error left for the saver to tell after its rollback.
TEST_F(ControlNumbers, InsideASaveAFailedTakeShowsNothingAndAnswersEmpty) {
    testing::dropParameters();
    std::string number = "unset";
    int error = 0;
    const int rc = withinTransaction({&PARAMEML.file(), &SELLOCONTROL.file()}, [&] {
        number = GETNUMCONTROL();
        error = rt::errorCode();
        return error;
    });
    EXPECT_EQ(number, "");
    EXPECT_EQ(error, data::ERR_NOT_FOUND);
    EXPECT_EQ(rc, data::ERR_NOT_FOUND);
    EXPECT_TRUE(sink.asked.empty()) << sink.asked.size() << " boxes";
}

// The date and clock pieces alone are unique: a stamp is never given twice.
void expectDistinctStamps(const std::vector<std::string>& all, std::size_t count) {
    ASSERT_EQ(all.size(), count);
    std::set<std::string> stamps, numbers;
    for (const std::string& n : all) {
        stamps.insert(n.substr(0, 12));
        numbers.insert(n.substr(0, 19));
    }
    EXPECT_EQ(stamps.size(), count);
    EXPECT_EQ(numbers.size(), count);
}

TEST_F(ControlNumbers, TwoThreadsNeverShareANumber) {
    constexpr int kEach = 150;
    std::vector<std::string> taken[2];
    auto run = [&](int t) {
        DataThread dt;
        for (int i = 0; i < kEach; ++i) taken[t].push_back(GETNUMCONTROL());
    };
    std::thread a(run, 0), b(run, 1);
    a.join();
    b.join();
    std::vector<std::string> all = taken[0];
    all.insert(all.end(), taken[1].begin(), taken[1].end());
    expectDistinctStamps(all, 2 * kEach);
}

TEST_F(ControlNumbers, TwoProcessesOnAFrozenClockNeverShareANumber) {
    rt::setTestClock(rt::date(3, 5, 2026), rt::time(12, 0));
    storeCounter(99950);  // the run wraps past 99999 on the way
    Dictionary_KillManagers();
    constexpr int kEach = 60;
    auto all = testing::takeInProcesses<std::string>(root, 2, kEach, [](int s, std::string& n) {
        DCT.ESTACION = s == 0 ? "CAJA1" : "CAJA2";
        n = GETNUMCONTROL();
        return !n.empty();
    });
    expectDistinctStamps(all, 2 * kEach);
    Dictionary_InitManagers();
}

}  // namespace
}  // namespace clinora::core
