// Transaction types and the detail of one document.
#include <gtest/gtest.h>

#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/tiptran.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

// Opening the selector on an empty table stores the whole set of 36 types, while its list offers
// just six of them. The checks after the call look at the table itself for types that the list
// does not show.
TEST_F(QueryStation, TypeSelectorFillsOnlyAnEmptyTable) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s.control("?Browse:1")),
                   (std::vector<std::string>{"DEVxFAC", "FAC", "N/E", "PED", "PEDxCLI", "PRE"}));
     })
        .choose("?Browse:1", 2)
        .accept("?Select");
    // The request has to be set before the call, since the selector takes no argument. The outcome
    // comes back the same way, in GlobalResponse, with the chosen record left in the TIP buffer;
    // row 2 is FAC because rows count from 1.
    ui::GlobalRequest = ui::SelectRecord;
    SelecTiposTransaccion();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    EXPECT_EQ(rt::clip(core::TIP.TIPTRAN.get()), "FAC");
    EXPECT_EQ(count(core::TIPTRAN), 36);
    EXPECT_TRUE(fetch(core::TIPTRAN, core::TIP.KEYTIP01, {{"TIP:TIPTRAN", "N/DxRETIMP"}}));
    // This type must not be among the stored ones, so the check expects the fetch to fail.
    EXPECT_FALSE(fetch(core::TIPTRAN, core::TIP.KEYTIP01, {{"TIP:TIPTRAN", "P/AxGIR"}}));
    // This module's own names (the report scripts' picker writes others for these).
    ASSERT_TRUE(fetch(core::TIPTRAN, core::TIP.KEYTIP01, {{"TIP:TIPTRAN", "TRA"}}));
    EXPECT_EQ(rt::clip(core::TIP.NOMBRE.get()), "Traslados o traspasos del Inventario");
    ASSERT_TRUE(fetch(core::TIPTRAN, core::TIP.KEYTIP01, {{"TIP:TIPTRAN", "N/CxGIRO"}}));
    EXPECT_EQ(rt::clip(core::TIP.NOMBRE.get()), "Nota de Crédito por Giro");
}

TEST_F(QueryStation, TypeSelectorLeavesATableWithRows) {
    store(core::TIPTRAN, {{"TIP:TIPTRAN", "FAC"}, {"TIP:NOMBRE", "Facturas"}, {"TIP:TIPDOC", "1"}});
    ScriptDriver d;
    d.accept("?Close");
    SelecTiposTransaccion();
    ASSERT_TRUE(d.ok()) << d.account();
    // A single existing row is enough to prevent the filling; the count would otherwise rise well
    // above 1.
    EXPECT_EQ(count(core::TIPTRAN), 1);
}

TEST_F(QueryStation, DocumentDetailFindsEveryHeaderOfTheNumber) {
    store(core::TIPTRAN, {{"TIP:TIPTRAN", "FAC"}, {"TIP:NOMBRE", "Facturas"}, {"TIP:TIPDOC", "1"}});
    store(core::TIPTRAN, {{"TIP:TIPTRAN", "PAGxFAC"}, {"TIP:NOMBRE", "Pagos"}, {"TIP:TIPDOC", "2"}});
    const std::int32_t day = rt::date(3, 3, 2026);
    // K1 and K2 share type, number and TIPREG, so a search must list both. K3 has the same number
    // but TIPREG 1, and with GLO.TIPREG at 0 it must stay out.
    document("K1", "FAC", 0, day,
             {{"CPD:NUMREF", "100"},
              {"CPD:NOMBRE", "Uno"},
              {"CPD:MONTOBRU", "90"},
              {"CPD:MONTODESCUENTO", "10"},
              {"CPD:MONTOTOT", "100"}});
    document("K2", "FAC", 0, day, {{"CPD:NUMREF", "100"}, {"CPD:NOMBRE", "Dos"}, {"CPD:MONTOTOT", "7"}});
    document("K3", "FAC", 1, day, {{"CPD:NUMREF", "100"}, {"CPD:NOMBRE", "Cliente"}});
    // Lines hang on their header by CONTROL. The serial below repeats the control, stamp and
    // product of this line, which ties it to the line; the line of K2 has no serial.
    store(core::DETMOVML, {{"DET:CONTROL", "K1"}, {"DET:FECHORA", "T1"}, {"DET:CODPRO", "A"}, {"DET:CANTIDAD", "2"}});
    store(core::DETMOVML, {{"DET:CONTROL", "K2"}, {"DET:FECHORA", "T2"}, {"DET:CODPRO", "B"}});
    store(core::DETSERIALES,
          {{"DES:CONTROL", "K1"}, {"DES:FECHORA", "T1"}, {"DES:CODPRO", "A"}, {"DES:SERIAL", "SN1"}});
    GLO.TIPREG = 0;
    ScriptDriver d;
    // The type exists in the table, but no document of that type has number 100. The search
    // therefore ends in a message, answered with OK, and an empty list.
    d.type("?GLO:TIPTRAN", "PAGxFAC")  // not offered by the selector, yet valid
        .type("?GLO:NUMREF", "100")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:1").rows.empty()); })
        .type("?GLO:TIPTRAN", "FAC")
        .type("?GLO:NUMREF", "100")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s.control("?Browse:1"), 3), (std::vector<std::string>{"Uno", "Dos"}));
            // A successful search moves the focus to the headers, with the first one, K1,
            // selected; the lists of lines and serials already follow it.
            EXPECT_EQ(s.focusName(), "?Browse:1");
            EXPECT_EQ(s.value("?LOC:TOTALCOMPLETO"), "100.00");
            EXPECT_EQ(column(s.control("?Browse:2")), std::vector<std::string>{"A"});
            EXPECT_EQ(column(s.control("?Browse:3")), std::vector<std::string>{"SN1"});
        })
        .choose("?Browse:1", 2)
        .inspect([](const Screen& s) {
            // Moving to K2 must refresh both dependent lists: its own line B replaces A, and SN1
            // disappears.
            EXPECT_EQ(column(s.control("?Browse:2")), std::vector<std::string>{"B"});
            EXPECT_TRUE(s.control("?Browse:3").rows.empty());
        })
        .focus("?GLO:NUMREF")
        .inspect([](const Screen& s) {
            // Returning to the number field starts a new search, so the headers found and the
            // number typed are both cleared.
            EXPECT_TRUE(s.control("?Browse:1").rows.empty());
            EXPECT_EQ(s.value("?GLO:NUMREF"), "");
        })
        .accept("?Close");
    Consulta_Factura();
    ASSERT_TRUE(d.ok()) << d.account();
    // Just the failed first search may produce a message; the second search and the moves between
    // rows must stay silent.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Documento a buscar no existe");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de advertencia");
}

}  // namespace
}  // namespace clinora::queries::testing
