// Reservations of serials in stock: one holder per unit, across processes as
// across lines, and every way a holder lets go.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/tests/params_fixture.hpp"
#include "platform/data/file_errors.hpp"
#include "sales/serials/serials.hpp"
#include "sales/tests/serials_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace core;
using core::testing::takeInProcesses;

class Reservations : public testing::SerialStation {
protected:
    void SetUp() override {
        SerialStation::SetUp();
        for (const char* s : {"S1", "S2", "S3"}) stock("01", s);
    }
    static std::string holder(const char* serial) {
        SerialHolder h;
        return serialHolder("01", "TV", serial, &h) ? h.control + "/" + h.stamp + "/" + h.station : "";
    }
};

TEST_F(Reservations, OneHolderPerUnitUntilItLetsGo) {
    EXPECT_EQ(reserveSerial("01", "TV", "S1", "DOC1", "L1"), 0);
    EXPECT_EQ(reserveSerial("01", "TV", "S1", "DOC1", "L1"), 0);  // the same line again
    EXPECT_EQ(reserveSerial("01", "TV", "S1", "DOC1", "L2"), data::ERR_DUPLICATE);
    EXPECT_EQ(reserveSerial("01", "TV", "S1", "DOC2", "L1"), data::ERR_DUPLICATE);
    EXPECT_EQ(reserveSerial("02", "TV", "S1", "DOC2", "L1"), data::ERR_NOT_FOUND);  // another warehouse's stock
    EXPECT_EQ(reserveSerial("01", "TV", "S9", "DOC2", "L1"), data::ERR_NOT_FOUND);
    EXPECT_EQ(holder("S1"), "DOC1/L1/CAJA1");

    EXPECT_EQ(reserveSerial("01", "TV", "S2", "DOC1", "L2"), 0);
    EXPECT_EQ(releaseLineSerials("DOC1", "L1"), 0);
    EXPECT_EQ(holder("S1"), "");
    EXPECT_EQ(holder("S2"), "DOC1/L2/CAJA1");
    EXPECT_EQ(reserveSerial("01", "TV", "S1", "DOC2", "L1"), 0);

    EXPECT_EQ(releaseDocumentSerials("DOC1"), 0);
    EXPECT_EQ(holder("S2"), "");
    EXPECT_EQ(holder("S1"), "DOC2/L1/CAJA1");

    DCT.ESTACION = "CAJA2";
    EXPECT_EQ(reserveSerial("01", "TV", "S3", "DOC3", "L1"), 0);
    EXPECT_EQ(releaseStationSerials(), 0);  // CAJA2's start-up
    EXPECT_EQ(holder("S3"), "");
    EXPECT_EQ(holder("S1"), "DOC2/L1/CAJA1");
}

TEST_F(Reservations, TheLineStoreTakesAllOfItsSerialsOrNone) {
    row("DOC1", "L1", "S1");
    row("DOC1", "L1", "S2");
    row("DOC1", "L9", "S3");  // another line's row
    ASSERT_EQ(reserveSerial("01", "TV", "S2", "DOC7", "L1"), 0);
    std::string refused;
    EXPECT_EQ(reserveLineSerials("DOC1", "L1", "TV", "01", &refused), data::ERR_DUPLICATE);
    EXPECT_EQ(refused, "S2");
    EXPECT_EQ(holder("S1"), "");  // rolled back with the failure
    ASSERT_EQ(releaseDocumentSerials("DOC7"), 0);
    EXPECT_EQ(reserveLineSerials("DOC1", "L1", "TV", "01"), 0);
    EXPECT_EQ(holder("S1"), "DOC1/L1/CAJA1");
    EXPECT_EQ(holder("S2"), "DOC1/L1/CAJA1");
    EXPECT_EQ(holder("S3"), "");
    EXPECT_EQ(countLineSerials("DOC1", "TV", "L1"), 2);

    // Dropping the line takes its rows and reservations, not the other line's.
    EXPECT_EQ(releaseLineSerials("DOC1", "L1"), 0);
    EXPECT_EQ(countLineSerials("DOC1", "TV", "L1"), 0);
    EXPECT_EQ(countLineSerials("DOC1", "TV", "L9"), 1);
    EXPECT_EQ(holder("S1"), "");
}

TEST_F(Reservations, TwoProcessesNeverSellOneSerial) {
    constexpr int kStations = 3, kSerials = 12;
    for (int i = 0; i < kSerials; ++i) stock("01", "C" + std::to_string(i), "CAM");
    Dictionary_KillManagers();  // the children make their own connections
    // Each station tries every serial, as stations keying at once would; a
    // value taken is the serial's number, -1 a refusal.
    auto taken = core::testing::takeInProcesses<int>(root, kStations, kSerials, [](int station, int& v) {
        static int next = 0;
        const int i = next++;
        DCT.ESTACION = "CAJA" + std::to_string(station);
        const std::string control = "DOC" + std::to_string(station);
        int rc = reserveSerial("01", "CAM", "C" + std::to_string(i), control, "L" + std::to_string(i));
        if (rc != 0 && rc != data::ERR_DUPLICATE) return false;
        v = rc == 0 ? i : -1;
        return true;
    });
    Dictionary_InitManagers();
    std::multiset<int> won;
    for (int v : taken)
        if (v >= 0) won.insert(v);
    EXPECT_EQ(taken.size(), std::size_t(kStations * kSerials));
    EXPECT_EQ(won.size(), std::size_t(kSerials));  // each serial exactly once
    for (int i = 0; i < kSerials; ++i) EXPECT_EQ(won.count(i), 1u) << i;
}

}  // namespace
}  // namespace clinora::sales
