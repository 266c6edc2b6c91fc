// The earlier purchases of a product: only this supplier's invoices of it,
// oldest first.
#include <gtest/gtest.h>

#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class EarlierPurchasesTest : public PurchaseStation {
protected:
    // line() fills only the product, quantity and cost, so the stored line is read back by its
    // document and stamp, given its type, party and date, and rewritten.
    void storedLine(const char* stamp, const char* product, int tipreg, const char* type, const char* party,
                    std::int32_t date, const char* cost) {
        line("DOC", stamp, product, "2", cost);
        fetch(DETMOVML, DET.KEYDET01, [&] {
            DET.CONTROL = "DOC";
            DET.FECHORA = stamp;
        });
        DET.TIPREG = tipreg;
        DET.TIPTRAN = type;
        DET.CODIGO = party;
        DET.FECEMIS = date;
        // A failed ASSERT here ends only this helper; the calling test goes on.
        ASSERT_EQ(DETMOVML.file().put(), 0);
    }
};

TEST_F(EarlierPurchasesTest, OnlyThisSuppliersInvoicesOfTheProductOldestFirst) {
    put(PROCLIML, [] {
        PRO.TIPREG = 0;
        PRO.CODIGO = "S2";
        PRO.NOMBRE = "Otro";
    });
    const std::int32_t day = today_;
    // L3 is stored first but expected last, so the order must come from date and stamp, not from
    // storing. The wanted lines cost 5, 6 and 7 and the others 9, which makes a wrongly listed
    // line visible.
    storedLine("L3", "A1", 0, "FAC", "S1", day, "7");
    storedLine("L1", "A1", 0, "FAC", "S1", day - 10, "5");
    storedLine("L2", "A1", 0, "FAC", "S1", day, "6");      // same day: in the order keyed
    storedLine("L4", "A1", 0, "FAC", "S2", day, "9");      // another supplier
    storedLine("L5", "A1", 0, "N/E", "S1", day, "9");      // a delivery note
    storedLine("L6", "A1", 0, "FACxESP", "S1", day, "9");  // a held invoice
    storedLine("L7", "A1", 1, "FAC", "S1", day, "9");      // a sale
    storedLine("L8", "S1", 0, "FAC", "S1", day, "9");      // another product
    // The window takes its product from the INV buffer and its supplier from GLO.CODIGO, so both
    // are set before the call.
    fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "A1"; });
    GLO.CODIGO = "S1";
    ScriptDriver s;
    // The steps are queued first and played while the window procedure runs.
    s.expectWindow("Ver_ComprasAnteriores")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?INV:DESCRIP1"), "Aspirina");
            std::vector<std::string> costs;
            for (const auto& row : sc.control("?Browse:1").rows) {
                // Column 2 holds the supplier's name and column 4 the unit cost.
                EXPECT_EQ(row.at(2), "Droguería Alfa");
                costs.push_back(row.at(4));
            }
            EXPECT_EQ(costs, (std::vector<std::string>{"5.00", "6.00", "7.00"}));
        })
        .accept("?Close");
    Ver_ComprasAnteriores();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(INV.CODPRO.get(), "A1");  // the caller's buffer is left as it was

    // A blank supplier must give an empty list, not the invoices of all suppliers.
    GLO.CODIGO = "";  // no supplier yet
    ScriptDriver none;
    none.expectWindow("Ver_ComprasAnteriores")
        .inspect([](const Screen& sc) { EXPECT_TRUE(sc.control("?Browse:1").rows.empty()); })
        .accept("?Close");
    Ver_ComprasAnteriores();
    ASSERT_TRUE(none.ok()) << none.account();
}

}  // namespace
}  // namespace clinora::purchases
