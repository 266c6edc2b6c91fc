// The general sales document window driven through the scripted driver:
// a whole sale keyed, totalled, paid and stored; the totals by tax rate; the
// casual customer; what a window left unsaved or closed leaves behind.
#include "sales/tests/document_fixture.hpp"

namespace clinora::sales::document::testing {
namespace {

class DocumentWindow : public DocumentStation {};

TEST_F(DocumentWindow, AWholeSaleIsKeyedTotalledPaidAndStoredWithItsStockAndReceivable) {
    ScriptDriver s;
    header(s);
    keyLine(s, "P1", "2");
    keyLine(s, "P2", "3");
    s.expectWindow("MovimientoINFO_Frm")
        .inspect([](const Screen&) {})
        .press(key::ESC);  // on the code: to the totals
    s.expectWindow("TotalFac")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "394.00");  // 200 + 32 at 16 %, 150 + 12 at 8 %
        })
        .press(key::TAB)
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR");
    leave(s);
    FacturacionconINFO_Form();
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_TRUE(document("FAC"));
    const std::string control = clipped(CPD.CONTROL.get());
    EXPECT_EQ(clipped(CPD.NUMREF.get()), "000041");
    EXPECT_EQ(CPD.MONTOBRU.get(), d("350"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("394"));
    EXPECT_EQ(CPD.MONTOSAL.get(), d("0"));
    EXPECT_EQ(clipped(CPD.CODVEN.get()), "V1");
    EXPECT_EQ(linesOf(control), 2);
    EXPECT_EQ(stock("P1"), d("3"));
    EXPECT_EQ(stock("P2"), d("7"));
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = "C1";
    ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
    EXPECT_EQ(PRO.MONTODEB.get() - PRO.MONTOCRE.get(), d("0"));  // paid in cash: nothing owed
    EXPECT_EQ(counter("NROINIFAC"), 42);
    EXPECT_EQ(GLO.CONTROL.str(), "");
}

}  // namespace
}  // namespace clinora::sales::document::testing
