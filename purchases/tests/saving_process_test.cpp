// Purchases posted by other processes, as other stations or a station that
// dies: a killed posting leaves nothing, and stations posting at once never
// share a number.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <thread>

#include "core/tests/params_fixture.hpp"
#include "platform/ui/testing/killed_process.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class PostingStations : public PurchaseStation {};

// The line is stored before the snapshot, so the child's posting is the only thing that could
// change the folder. The same posting then succeeds here with the same control.
TEST_F(PostingStations, AStationKilledInTheMiddleOfAPostingLeavesTheFolderAsBefore) {
    line("P1", "L1", "A1", "10", "7");
    const auto before = folder();
    Dictionary_KillManagers();  // the child makes its own connections
    ASSERT_TRUE(ui::testing::killedWhereItStops([&](const std::function<void()>& stop) {
        // The header is keyed inside this thread because the header buffer belongs to the thread
        // that saves.
        std::thread([&] {
            DataThread dt;
            header("70", "11.20", "8.40", "0", "72.80");
            setPurchaseStepHook([&](std::string_view step) {
                // The child stops inside the save, at this step; returning 0 lets the other steps
                // go on, where another value would fail the save.
                if (step == "saldos") stop();
                return 0;
            });
            (void)savePurchase(input(Kind::Invoice, "P1"));
        }).join();
    }));
    Dictionary_InitManagers();
    EXPECT_EQ(folder(), before);
    header("70", "11.20", "8.40", "0", "72.80");
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Invoice, "P1"))).saved.code, 0) << r.saved.failure;
    EXPECT_EQ(parameter("NROPAGOCXP"), 43);  // nothing was left locked or taken
}

TEST_F(PostingStations, StationsPostingAtOnceTakeDistinctNumbers) {
    constexpr int kStations = 3, kEach = 4;
    Dictionary_KillManagers();
    auto numbers =
        core::testing::takeInProcesses<std::string>(root, kStations, kEach, [this](int station, std::string& n) {
            // Each process counts its own postings, so the station in the control keeps them
            // apart: the third of station 2 is S2-3, and its invoice S2-3F.
            static int posted = 0;
            const std::string control = "S" + std::to_string(station) + "-" + std::to_string(++posted);
            // An order takes its number; its payment-free invoice twin takes a payment number.
            header("0", "0", "0", "0", "0");
            core::Saved<PurchaseWritten> r;
            if ((r = savePurchase(input(Kind::Order, control))).saved.code != 0) return false;
            // 100 plus 16 tax less 12 withheld leaves 104, all paid, so the invoice takes both a
            // payment and a withholding number.
            header("100", "16", "12", "0", "104");
            core::Saved<PurchaseWritten> p;
            if ((p = savePurchase(input(Kind::Invoice, control + "F"))).saved.code != 0) return false;
            if (!document("PAGxFAC")) return false;
            n = "O" + r.saved.number + "/P" + p.paymentControl;
            return true;
        });
    Dictionary_InitManagers();
    ASSERT_EQ(numbers.size(), std::size_t(kStations * kEach));
    std::set<std::string> orders, payments;
    // The part before the slash is the order's number; the set drops repeats, so equal sizes mean
    // none was shared.
    for (const std::string& s : numbers) orders.insert(s.substr(0, s.find('/')));
    EXPECT_EQ(orders.size(), numbers.size());
    // Numbers are padded with zeros, so the first in text order is also the lowest.
    EXPECT_EQ(*orders.begin(), "O000042");
    // Twelve postings move each counter by exactly twelve, here from 42 to 54; a skipped or shared
    // number would show.
    EXPECT_EQ(parameter("NROINIODC"), 42 + kStations * kEach);
    EXPECT_EQ(parameter("NROPAGOCXP"), 42 + kStations * kEach);
    EXPECT_EQ(parameter("NRORETIMP"), 7 + kStations * kEach);
    // The multiset keeps repeats: its size proves one payment per posting, and the set made from
    // it proves their numbers differ.
    std::multiset<std::string> numdocs;
    ASSERT_EQ(CPDOCUML.access().Open(), data::Level::Benign);
    CPDOCUML.file().set();
    while (CPDOCUML.file().next() == 0)
        if (std::string(rt::clip(CPD.TIPTRAN.get())) == "PAGxFAC") numdocs.insert(CPD.NUMDOC.get());
    EXPECT_EQ(std::set<std::string>(numdocs.begin(), numdocs.end()).size(), std::size_t(kStations * kEach));
    EXPECT_EQ(numdocs.size(), std::size_t(kStations * kEach));
}

}  // namespace
}  // namespace clinora::purchases
