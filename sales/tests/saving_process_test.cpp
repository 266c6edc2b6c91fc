// Saves in other processes, as other stations or a station that dies: a
// killed save leaves nothing, and stations saving at once never share a number.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "platform/data/tests/pg_server_run.hpp"
#include "platform/ui/testing/killed_process.hpp"
#include "sales/tests/saving_fixture.hpp"

namespace clinora::sales::saving::testing {
namespace {

class SavingStations : public SaleStation {};

TEST_F(SavingStations, AStationKilledInTheMiddleOfASaveLeavesTheFolderAsBefore) {
    const auto before = folder();
    Dictionary_KillManagers();  // the child makes its own connections
    ASSERT_TRUE(ui::testing::killedWhereItStops([&](const std::function<void()>& stop) {
        std::thread([&] {
            DataThread dt;
            keyed("220", "280", "18");
            windowValues().vatWithholding = d("24");
            // Everything but the header's number is written by now.
            setStepHook([&](std::string_view step) {
                if (step == "satelites") stop();
                return 0;
            });
            saveInvoice();
        }).join();
    }));
    Dictionary_InitManagers();
    EXPECT_EQ(folder(), before);
    // Nothing was left locked: the same invoice saves now, with the same number.
    keyed("482", "0");
    ASSERT_EQ(saveInvoice(), 0) << ::testing::PrintToString(boxes());
    EXPECT_EQ(core::GLO.NUMFAC, 41);
}

TEST_F(SavingStations, StationsSavingAtOnceTakeConsecutiveNumbers) {
    constexpr int kStations = 3, kEach = 6;
    // Each station's invoices over their own lines.
    for (int station = 0; station < kStations; ++station)
        for (int i = 1; i <= kEach; ++i) linesOf450("S" + std::to_string(station) + "-" + std::to_string(i));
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

// The server's connection goes in the middle of a save: nothing of it stays,
// and the boxes say why in the driver's words.
TEST_F(SavingStations, ALostServerConnectionIsToldInTheDriversWords) {
    if (!data::testing::onServer()) GTEST_SKIP() << "needs the server: runs in the pg. series";
    const auto before = folder();
    keyed("482", "0");
    setStepHook([](std::string_view step) {
        if (step == "lineas") data::testing::dropStationConnections();
        return 0;
    });
    EXPECT_EQ(saveInvoice(), 1);
    setStepHook({});
    ASSERT_FALSE(boxes().empty());
    for (const std::string& box : boxes())
        EXPECT_NE(box.find("Error: Se perdió la conexión con el servidor de datos"), std::string::npos) << box;
    EXPECT_EQ(folder(), before);
}

}  // namespace
}  // namespace clinora::sales::saving::testing
