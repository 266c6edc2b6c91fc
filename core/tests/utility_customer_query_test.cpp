// The customers' query window: a query typed row by row narrows the list
// (a quote is a character), a heading sorts, the locator searches the sorted
// column, and the query is kept by name; rows are edited in place in their
// list, and a customer dragged onto it adds one; the list's popup menu and
// toolbar open the customer form, and a heading dragged to another place stays.
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "core/utility/customer_query.hpp"

namespace clinora::core::testing {
namespace {

class CustomerQueryTest : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        put(VENDEDORES, [] {
            VEN.CODVEN = "V1";
            VEN.NOMBRE = "Vera";
        });
        struct P {
            int type;
            const char* code;
            const char* name;
        };
        for (const P& p : {P{1, "C01", "Ramón Pérez"}, P{1, "C02", "O'Hara Luis"}, P{1, "C03", "Raquel Díaz"},
                           P{2, "S01", "Ramírez Suministros"}, P{1, "C04", "Ana Mora"}}) {
            party(p.type, p.code, "V1");  // with regions the customer form finds
            ASSERT_TRUE(fetchParty(p.type, p.code));
            PRO.NOMBRE = p.name;
            PRO.DIRECC1 = "Calle 1";  // what the customer form asks for
            PRO.NUMTEL = "555";
            PRO.RIF = "J-1";
            ASSERT_EQ(PROCLIML.file().put(), 0);
        }
    }
};

TEST_F(CustomerQueryTest, AQueryNarrowsTheListAndIsKeptByName) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s, "?Browse", 0), (Strings{"C01", "C02", "C03", "C04"}));  // customers only
     })
        .choose("?Columna", 2)    // Nombre
        .choose("?Operador", 11)  // Begins With
        .type("?Valor", "ra")
        .accept("?AddRow")
        .accept("?Apply")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Rows", 0), (Strings{"Nombre"}));
            EXPECT_EQ(column(s, "?Browse", 1), (Strings{"Ramón Pérez", "Raquel Díaz"}));
        })
        .choose("?Operador", 15)  // Contains
        .type("?Valor", "'")
        .accept("?ChangeRow")
        .accept("?Apply")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse", 0), (Strings{"C02"})); })
        .accept("?Save")
        .expectWindow("QueryName")
        .type("?QueryName", "Con apóstrofo")
        .accept("?Ok")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Consulta"), "Con apóstrofo"); })
        .accept("?Drop")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse").rows.size(), 4u); })
        .clickHeader("?Browse", 2)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse", 1), (Strings{"Ana Mora", "O'Hara Luis", "Ramón Pérez", "Raquel Díaz"}));
            EXPECT_EQ(s.control("?Browse").columns.at(1), "<+Nombre>");
        })
        .type("?Locator", "raq")
        .accept("?Locator")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse", 0), (Strings{"C03"})); })
        .accept("?Load")
        .expectWindow("QueryList")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?QueryList", 0), (Strings{"Con apóstrofo"})); })
        .choose("?QueryList", 1)
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Rows", 2), (Strings{"'"})); })
        .close();
    run(d, &ConsultaClientesSQL);
    EXPECT_EQ(librarySettings().fetch("Clinora_ConsultaClientesSQL_QUERIES", "ENTRY_1"), "Con apóstrofo");
}

TEST_F(CustomerQueryTest, RowsAreEditedInTheListAndACustomerDraggedOntoItAddsOne) {
    ScriptDriver d;
    d.focus("?Rows")
        .press(ui::key::INSERT)
        .choose("?EIP:Rows:1", 2)   // Nombre
        .choose("?EIP:Rows:2", 15)  // Contains
        .type("?EIP:Rows:3", "mor")
        .press(ui::key::ENTER)
        .accept("?Apply")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Rows", 3), (Strings{"DONE"}));
            EXPECT_EQ(column(s, "?Browse", 0), (Strings{"C04"}));
            EXPECT_EQ(s.value("?Valor"), "mor");  // the row chosen is in the fields too
        })
        .accept("?Drop")
        .drag("?Browse", 2, "?Rows")  // sorted by code: a row for C02
        .accept("?Apply")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Rows", 0), (Strings{"Código"}));
            EXPECT_EQ(column(s, "?Rows", 2), (Strings{"C02"}));
            EXPECT_EQ(column(s, "?Browse", 1), (Strings{"O'Hara Luis"}));
        })
        .close();
    run(d, &ConsultaClientesSQL);
}

TEST_F(CustomerQueryTest, PopupAndToolbarChangeTheRowAndDraggedHeadingsStay) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.shown("?Select"));  // not opened to select
         EXPECT_TRUE(s.control("?Browse").movableColumns);
     })
        .accept("?Toolbar:Down")
        .accept("?Toolbar:Down")
        .choose("?Browse", 2)
        .focus("?Browse")
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& s) {
            Strings shown;
            for (const auto& c : s.state().controls)
                if (c.parent == s.control("?Browse:Popup").id && c.visible) shown.push_back(c.text);
            EXPECT_EQ(shown, (Strings{"&Modificar"}));
        })
        .accept("?Browse:Popup:1")
        .expectWindow("Clientes_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:CODIGO"), "C02"); })
        .type("?PRO:NOMBRE", "O'Hara Luisa")
        .accept("?OK")
        .expectWindow("ConsultaClientesSQL")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse", 1).at(1), "O'Hara Luisa"); })
        .accept("?Toolbar:Down")
        .accept("?Toolbar:Change")
        .expectWindow("Clientes_Frm")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:CODIGO"), "C03"); })
        .close()
        .expectWindow("ConsultaClientesSQL")
        .dragHeading("?Browse", 2, 1)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Browse").columns.at(0), "Nombre");
            EXPECT_EQ(column(s, "?Browse", 1), (Strings{"C01", "C02", "C03", "C04"}));
            EXPECT_TRUE(s.shown("?Toolbar:Help"));
        })
        .accept("?Toolbar:Help")  // presses the window's help button
        .close();
    run(d, &ConsultaClientesSQL);
    EXPECT_EQ(d.helpPages(), (Strings{"consultas.html"}));
    EXPECT_EQ(librarySettings().fetch("ConsultaClientesSQL", "ClientesFORMAT"),
              "PRO:NOMBRE|PRO:CODIGO|PRO:RIF|PRO:LIMITECRE");
    EXPECT_EQ(librarySettings().fetchNumber("ConsultaClientesSQL", "ClientesCOLUMN", 0), 2);

    ScriptDriver again;
    again.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse").columns.at(1), "<+Código>"); }).close();
    run(again, &ConsultaClientesSQL);
}

}  // namespace
}  // namespace clinora::core::testing
