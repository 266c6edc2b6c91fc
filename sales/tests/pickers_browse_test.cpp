// The sales counter's product browse: what the user's rights and options
// show, the search by department code, the panel's sums, no departments.
#include <gtest/gtest.h>

#include "core/dictionary/files/almacen.hpp"
#include "core/tests/search_panel_walk.hpp"
#include "sales/tests/pickers_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace testing;

// Runs the browse Inventario_Fac_Brw against three products, one warehouse and one department.
// Each test sets its options or changes the files first, queues steps and checks on a
// ScriptDriver, and then starts the browse, during which the queued checks are made. The products
// differ on purpose: A1 carries cost and stocks, B1 a taxed price, and C1 a zero price and a
// department code that begins like A1's.
class CounterBrowse : public SalesLineStation {
protected:
    void SetUp() override {
        SalesLineStation::SetUp();
        record(ALMACEN, {{"CODIGO", "01"}, {"NOMBRE", "Mostrador"}});
        // No product uses D1. It is here because the browse refuses to open when the departments
        // file is empty.
        record(DEPARTML, {{"CODIGO", "D1"}, {"NOMBRE", "Farmacia"}});
        product("A1", "ALCOHOL",
                {{"CODIGO", "MED"},
                 {"PRECIO1", "5"},
                 {"IMPPOR", "0"},
                 {"COSTOACT", "3"},
                 {"EXISTENCIA", "2"},
                 {"EXISTENCIA4", "-3"},
                 {"EXISTENCIA5", "1.5"}});
        product("B1", "BATA", {{"CODIGO", "MAT"}, {"PRECIO1", "10"}, {"IMPPOR", "16"}, {"TIPINV", "1"}});
        product("C1", "CURITAS", {{"CODIGO", "MEDIC"}, {"PRECIO1", "0"}, {"IMPPOR", "16"}});
    }
};

TEST_F(CounterBrowse, RightsAndOptionsDecideWhatIsShown) {
    struct Case {
        int costs, withTax, info;
    } cases[] = {{0, 0, 0}, {1, 1, 1}};
    // The three switches go off and on together, so the traced cost value is enough to name the
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costs);
        SEC.VERCOSTOINFOVENT = c.costs;
        DCT.VERPRECIOSCONIVA = c.withTax;
        GLO.ESTADISENINFOPROD = c.info;
        ScriptDriver d;
        d.inspect([&c](const Screen& s) {
             EXPECT_EQ(s.state().props.title, "Productos y servicios");
             EXPECT_EQ(s.shown("?COSTOACT"), c.costs == 1);
             EXPECT_EQ(s.shown("?GroupConIVA"), c.withTax == 1);
             EXPECT_EQ(s.shown("?Informacion"), c.info == 1);
             EXPECT_FALSE(s.shown("?Select"));                // a consultation, not a choice
             // 2 - 3 + 1.5 = 0.50 over the three stock fields filled for A1, the highlighted
             // product.
             EXPECT_EQ(s.value("?LOC:EXISTENCIAS"), "0.50");  // negative stocks lower the total
             EXPECT_EQ(s.value("?LOC:DESALM1"), "Mostrador");
             // Only warehouse 01 was filed, so the second one has no name to show.
             EXPECT_EQ(s.value("?LOC:DESALM2"), "Desconocido");
         })
            .chooseTab("?Tab2")
            .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?COSTOACT")); })  // the cost sits on the first tab
            .choose("?List", 2)
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), "11.60"); })
            .choose("?List", 3)
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:PRECIOIVA1"), ""); })  // blank when zero
            .accept("?Close");
        ASSERT_TRUE(run(d, Inventario_Fac_Brw));
        EXPECT_EQ(INV.CODPRO.get(), "C1");  // the last highlighted product stays in the buffer
    }
}

TEST_F(CounterBrowse, ADepartmentSearchFindsEveryDepartmentStartingWithTheText) {
    ScriptDriver d;
    d.accept("?BuscarOrdenar")
        .accept("?Modo:D")
        .type("?GLO:CAMPOINFO", "med")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(GLO.CAMPOINFO.str(), "med*");
            // The asterisk added at the end makes the text a prefix, matched without regard to
            // case: MED and MEDIC fit, MAT does not.
            EXPECT_EQ(column(s, "?List", 2), (Strings{"A1", "C1"}));
            EXPECT_FALSE(s.shown("?PanelBuscar"));
        })
        .accept("?BuscarOrdenar")
        .accept("?Modo:N")
        .type("?GLO:CAMPOINFO", "*a*a")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(GLO.CAMPOINFO.str(), "*a*a*");  // asterisks inside still get a last one
            // The pattern needs two letters A in the name. BATA has them; ALCOHOL and CURITAS have
            // one each.
            EXPECT_EQ(column(s, "?List", 2), (Strings{"B1"}));
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Inventario_Fac_Brw));
}

// The search panel's keys, and F3 on the product's information only where the
// user's option offers it.
TEST_F(CounterBrowse, TheSearchPanelAndF3TakeTheirKeys) {
    // ASSERT_TRUE returns from the function it stands in, so the lambda must return void, and a
    // failure leaves only the lambda.
    core::testing::walkSearchPanel("?List", "?Modo:", [](ScriptDriver& d) { ASSERT_TRUE(run(d, Inventario_Fac_Brw)); });
    for (const int info : {1, 0}) {
        SCOPED_TRACE(info);
        GLO.ESTADISENINFOPROD = info;
        ScriptDriver d;
        d.focus("?List").press(key::F3);
        // With the option off no step is queued for the information window, and the browse must
        // still be the window in front after F3.
        if (info) d.expectWindow("ConsultaInfoProducto").accept("?OK");
        d.expectWindow("Inventario_Fac_Brw").accept("?Close");
        ASSERT_TRUE(run(d, Inventario_Fac_Brw));
        // The parentheses around the brace lists keep their commas from being read as separators
        // of the macro's arguments.
        EXPECT_EQ(d.windowsOpened(),
                  info ? (Strings{"Inventario_Fac_Brw", "ConsultaInfoProducto"}) : (Strings{"Inventario_Fac_Brw"}));
    }
}

TEST_F(CounterBrowse, WithoutDepartmentsItWarnsAndDoesNotOpen) {
    DEPARTML.access().Open();
    DEPARTML.file().set();
    // Reads from the start until next() reports no more records, so the file ends up empty
    // whatever the base fixture put in it.
    while (DEPARTML.file().next() == 0) {
        EXPECT_EQ(DEPARTML.file().erase(), 0);
    }
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    // run() holds here although the browse never opens, so the refusal has to be read from the
    // message and the empty window list.
    ASSERT_TRUE(run(d, Inventario_Fac_Brw));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No posee departamentos definidos, No se pueden crear productos.");
    EXPECT_TRUE(d.windowsOpened().empty());
}

}  // namespace
}  // namespace clinora::sales
