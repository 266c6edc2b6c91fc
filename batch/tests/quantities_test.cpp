// Recounts of pending orders and the count reset.
#include "batch/tests/batch_fixture.hpp"

namespace clinora::batch::testing {
namespace {

class Quantities : public BatchStation {};

TEST_F(Quantities, CommittedIsTheSumOfPendingCustomerOrderLines) {
    product("A1", "1", "1");
    product("A2", "1", "1");
    product("Q1", "1", "1");
    // A2 has no order line, so its 99 can only disappear through the clearing pass. Q1 is cleared
    // as well, but its leading '?' keeps the 4 ordered below from being added.
    editProduct("A2", [] { INV.CANRESERVADA = rt::Value(d("99")); });
    editProduct("Q1", [] {
        INV.CANRESERVADA = rt::Value(d("99"));
        INV.DESCRIP1 = "?Obsoleto";
    });
    line("C1", "A1", "PEDxCLI", 1, "2");
    line("C1", "A1", "PEDxCLI", 1, "3.5");
    line("C2", "A1", "PEDxCLI", 1, "7", 1);  // processed
    line("C3", "A1", "PED", 1, "11");        // a purchase order
    line("C4", "Q1", "PEDxCLI", 1, "4");
    line("C5", "ZZ", "PEDxCLI", 1, "4");  // product gone
    Progress p;
    ASSERT_EQ(RecountOrders(OrderQuantity::Committed, p), 0);
    readProduct("A1");
    // 2 + 3.5 = 5.5; the processed 7 and the 11 of the purchase order stay out.
    EXPECT_EQ(INV.CANRESERVADA.get(), d("5.5"));
    EXPECT_EQ(INV.CANODC.get(), d("0"));
    readProduct("A2");
    EXPECT_EQ(INV.CANRESERVADA.get(), d("0"));
    readProduct("Q1");
    EXPECT_EQ(INV.CANRESERVADA.get(), d("0"));
    // The second recount fills CANODC from the PED line alone and must leave the committed 5.5 as
    // it is.
    ASSERT_EQ(RecountOrders(OrderQuantity::Ordered, p), 0);
    readProduct("A1");
    EXPECT_EQ(INV.CANODC.get(), d("11"));
    EXPECT_EQ(INV.CANRESERVADA.get(), d("5.5"));
}

TEST_F(Quantities, CancelLeavesTheCountsAndAcceptClearsThem) {
    product("A1", "1", "1");
    editProduct("A1", [] {
        INV.CONTEO1 = rt::Value(d("3"));
        INV.CONTEO5 = rt::Value(d("4"));
    });
    {
        // Scoped, so that the driver of the cancelled run is gone before the next one is created.
        ScriptDriver s;
        s.accept("?Cancelar");
        Borrar_Conteo();
        ASSERT_TRUE(s.ok()) << s.account();
    }
    readProduct("A1");
    EXPECT_EQ(INV.CONTEO1.get(), d("3"));
    ScriptDriver s;
    s.accept("?Aceptar");
    Borrar_Conteo();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    readProduct("A1");
    EXPECT_EQ(INV.CONTEO1.get(), d("0"));
    EXPECT_EQ(INV.CONTEO5.get(), d("0"));
    // The record is written back whole, so a field outside the counts has to keep its value.
    EXPECT_EQ(INV.PRECIO1.get(), d("1"));
}

}  // namespace
}  // namespace clinora::batch::testing
