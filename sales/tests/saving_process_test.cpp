// Saves in other processes, as other stations or a station that dies: a
// killed save leaves nothing, and stations saving at once never share a number.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <set>
#include <thread>

#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

class SavingStations : public SaleStation {};

TEST_F(SavingStations, AStationKilledInTheMiddleOfASaveLeavesTheFolderAsBefore) {
    const auto before = folder();
    int inside[2];
    ASSERT_EQ(pipe(inside), 0);
    Dictionary_KillManagers();  // the child makes its own connections
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::thread([&] {
            DataThread dt;
            keyed("220", "280", "18");
            windowValues().vatWithholding = d("24");
            // Everything but the balances is written by now.
            setStepHook([&](std::string_view step) {
                if (step == "saldos") {
                    if (::write(inside[1], "x", 1) != 1) _exit(3);
                    for (;;) pause();
                }
                return 0;
            });
            saveInvoice();
        }).join();
        _exit(2);
    }
    char c = 0;
    ASSERT_EQ(::read(inside[0], &c, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    ::close(inside[0]);
    ::close(inside[1]);

    Dictionary_InitManagers();
    EXPECT_EQ(folder(), before);
    // Nothing was left locked: the same invoice saves now, with the same number.
    keyed("482", "0");
    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());
    EXPECT_EQ(core::GLO.NUMFAC, 41);
}

TEST_F(SavingStations, StationsSavingAtOnceTakeConsecutiveNumbers) {
    constexpr int kStations = 3, kEach = 6;
    Dictionary_KillManagers();
    auto numbers =
        core::testing::takeInProcesses<std::int64_t>(root, kStations, kEach, [this](int station, std::int64_t& n) {
            static int saved = 0;
            keyed("482", "0");
            GLO.CONTROL = "S" + std::to_string(station) + "-" + std::to_string(++saved);
            if (saveInvoice() != 0) return false;
            n = core::GLO.NUMFAC;
            return true;
        });
    Dictionary_InitManagers();
    ASSERT_EQ(numbers.size(), std::size_t(kStations * kEach));
    const std::set<std::int64_t> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), numbers.size());
    EXPECT_EQ(*distinct.begin(), 41);
    EXPECT_EQ(*distinct.rbegin(), 41 + kStations * kEach - 1);
    EXPECT_EQ(counter("NROINIFAC"), 41 + kStations * kEach);
    // Every invoice is there once with its payment.
    std::multiset<std::string> kinds;
    ASSERT_EQ(CPDOCUML.access().Open(), data::Level::Benign);
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0) kinds.insert(CPD.TIPTRAN.get());
    EXPECT_EQ(kinds.count("FAC"), std::size_t(kStations * kEach));
    EXPECT_EQ(kinds.count("PAGxFAC"), std::size_t(kStations * kEach));
}

}  // namespace
}  // namespace clinora::sales::saving::testing
