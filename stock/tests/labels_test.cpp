// The product labels window driven as a user would: the counts are edited in
// the list (never for a service), printing runs the label format over the
// marked products and clears them, and opening clears what was left.
#include <gtest/gtest.h>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "core/tests/search_panel_walk.hpp"
#include "platform/report/kit.hpp"
#include "reports/framework/dispatch.hpp"
#include "stock/products/labels.hpp"

namespace clinora::stock {
namespace {

using namespace core;
using namespace core::testing;

class Labels : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        put(PARAMEML, [] { PAR.CONTROL = 1; });
        for (auto [code, name, tipinv, kit, mark] : {std::tuple{"A1", "Aspirina", 0, 0, 2},
                                                     {"B1", "Botiquin", 0, 1, 0},
                                                     {"C1", "Curitas", 0, 0, 0},
                                                     {"S1", "Consulta", 1, 0, 0}})
            put(INVENTML, [&] {
                INV.CODPRO = code;
                INV.DESCRIP1 = name;
                INV.TIPINV = tipinv;
                INV.PROCOMPUESTO = kit;
                INV.MARCA = mark;  // left by an earlier run
                // The two stocks differ so that their sum can be told apart: the list must show 4
                // + 1 = 5.00.
                INV.EXISTENCIA = rt::Value(rt::Decimal(4));
                INV.EXISTENCIA3 = rt::Value(rt::Decimal(1));
            });
        GLO.RUTAREPORTES = "C:\\Reportes";
    }
    // Each product's count as stored.
    static std::vector<int> marks() {
        std::vector<int> m;
        // count is used here to visit the records, not for its total, so its result is dropped.
        count(INVENTML, [&] {
            m.push_back(INV.MARCA);
            return true;
        });
        return m;
    }
    // Rows count from 1. The Tab ends the edit in the cell, so the next step starts from the list;
    // the driver is returned for chaining.
    static ScriptDriver& setCount(ScriptDriver& d, int row, const char* n) {
        return d.choose("?Browse:1", row).accept("?Change").type("?EIP:INV:MARCA", n).press(key::TAB);
    }
};

TEST_F(Labels, CountsAreSetInTheListPrintedAndClearedAfterwards) {
    std::vector<std::pair<std::string, int>> printedMarks;
    std::string file;
    reports::ReportProcedureStandIn print("Formatos_EtiquetasInventario", [&] {
        file = report::FRB.ReportFileName.str();
        count(INVENTML, [&] {
            // Products with no count are passed over, so C1 and S1 must not turn up among the
            // printed ones.
            if (INV.MARCA != 0) printedMarks.push_back({INV.CODPRO.get(), INV.MARCA});
            return false;
        });
    });
    ScriptDriver d;
    d.expectWindow("InventarioEtiquetas_Brw").inspect([](const Screen& s) {
        EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"A1", "B1", "C1", "S1"}));
        EXPECT_EQ(column(s, "?Browse:1", 3), (Strings{"", "", "", ""}));  // the earlier count is gone
        EXPECT_EQ(s.control("?Browse:1").rows.at(0).at(2), "5.00");
    });
    setCount(d, 1, "3");
    setCount(d, 2, "1");  // a kit may have labels
    // The service is refused by a message as soon as ?Change is pressed; no cell opens, so there
    // is nothing to type.
    d.choose("?Browse:1", 4).accept("?Change").answer(rt::BUTTON_OK);
    // Refusing the print must keep the counts, as the second attempt prints the same ones; only
    // the accepted print empties the column.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse:1", 3), (Strings{"3", "1", "", ""}));
     })
        .accept("?Imprimir")
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 3), (Strings{"3", "1", "", ""}));
        })
        .accept("?Imprimir")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 3), (Strings{"", "", "", ""}));
        })
        .accept("?Close");
    InventarioEtiquetas_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
    Strings texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts,
              (Strings{"El registro seleccionado es un servicio. No puede ser modificado a través de este proceso",
                       "Desea Ud. imprimir las etiquetas de prductos seleccionados. ",
                       "Desea Ud. imprimir las etiquetas de prductos seleccionados. "}));
    // Message 0 is the service's refusal, so 1 is the first print question, which must offer No as
    // its default.
    EXPECT_EQ(d.messages().at(1).defaultButton, rt::BUTTON_NO);
    // One pair for each marked product also shows that the report ran once: had the refused
    // attempt printed too, there would be four.
    EXPECT_EQ(printedMarks, (std::vector<std::pair<std::string, int>>{{"A1", 3}, {"B1", 1}}));
    EXPECT_EQ(file, "C:\\Reportes\\EtiquetasInventario.rpt");
    // Checked in the file as well as on the screen, since a blank column alone would not show that
    // zeros were stored.
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(Labels, ASearchByDepartmentListsTheCodesThatBeginWithTheText) {
    // Brings C1's record into the buffer first, so that the put below rewrites that product with
    // its new department.
    fetch(INVENTML, INV.KEYINV01, [] { INV.CODPRO = "C1"; });
    // Longer than the text searched for: "01" finds "01X" only as a beginning, and an exact
    // comparison would list nothing.
    INV.CODIGO = "01X";
    ASSERT_EQ(INVENTML.file().put(), 0);
    ScriptDriver d;
    d.expectWindow("InventarioEtiquetas_Brw")
        .accept("?Buscar")
        .accept("?Busca:D")
        .type("?GLO:CAMPOINFO", "01")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"C1"})); })
        .accept("?Close");
    InventarioEtiquetas_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
}

// The search panel's keys (F2 on the list opens it), and Enter in the
// locator finds the row and keeps the window.
TEST_F(Labels, TheSearchPanelAndTheLocatorTakeTheirKeys) {
    // The walk hands its scripts to this lambda, which has to open the window for them. A failed
    // ASSERT_TRUE leaves only the lambda, not the test.
    core::testing::walkSearchPanel("?Browse:1", "?Busca:", [](ScriptDriver& d) {
        InventarioEtiquetas_Brw();
        ASSERT_TRUE(d.ok()) << d.account();
    });
    ScriptDriver d;
    d.type("?Locator", "c")
        .focus("?Locator")
        .press(key::ENTER)
        .expectWindow("InventarioEtiquetas_Brw")
        .inspect([](const Screen& s) {
            const auto& list = s.control("?Browse:1");
            // selected counts from 1 and rows from 0: C1 is the third row, index 2. With nothing
            // selected, at() throws instead of reading outside the list.
            EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), "C1");
        })
        .accept("?Close");
    InventarioEtiquetas_Brw();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::stock
