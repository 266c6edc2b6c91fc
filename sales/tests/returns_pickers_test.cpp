// The pickers of the returned document: today's invoices first, other dates
// after "Procesar", an unknown number told, a returned invoice left out.
#include <gtest/gtest.h>

#include "platform/rt/picture.hpp"
#include "sales/tests/returns_fixture.hpp"

namespace clinora::sales::returns::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// Both helpers are static because they work on the shared file buffers and a given screen, not on
// fixture members.
class ReturnPickers : public ReturnStation {
protected:
    // Takes the second cell of each listed row, in list order, so the tests depend on the document
    // number standing in that column.
    static std::vector<std::string> numbers(const Screen& sc) {
        std::vector<std::string> v;
        for (const auto& row : sc.control("?Browse:1").rows) v.push_back(row.at(1));
        return v;
    }
    // Stores a document for party C1 through source(), then rereads it by CONTROL and overwrites
    // its number, issue date and returned flag. A failed assertion here ends only this helper; the
    // calling test goes on.
    static void dated(const char* control, const char* number, std::int32_t date, int returned = 0) {
        source(control, 1, "C1");
        // The get must succeed before the put: it loads the whole stored record, so that the put
        // changes just the three fields set below.
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        CPD.NUMREF = number;
        CPD.FECEMIS = date;
        CPD.DEVUELTA = returned;
        ASSERT_EQ(CPDOCUML.file().put(), 0);
    }
};

TEST_F(ReturnPickers, TodaysInvoicesFirstAndOtherDatesAfterProcesar) {
    const std::int32_t today = rt::today();
    dated("A", "000010", today);
    dated("B", "000011", today - 5);
    dated("C", "000012", today, 1);  // returned whole: never offered
    ScriptDriver s;
    // The script is laid down before the picker is called; its steps and inspections run while the
    // window is open.
    s.expectWindow("SeleccFacturaCompraVentas")
        .inspect([](const Screen& sc) { EXPECT_EQ(numbers(sc), (std::vector<std::string>{"000010"})); })
        .type("?loc:fechadesdes", rt::formatDate(today - 10, "@d06"))
        .accept("?Process")
        .inspect([](const Screen& sc) {
            // With the start date moved to today - 10, B at today - 5 comes into range. C is dated
            // today and still stays out, because its DEVUELTA is 1.
            EXPECT_EQ(numbers(sc), (std::vector<std::string>{"000010", "000011"}));
        })
        .type("?ACP:NUMREF", "999999")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .choose("?Browse:1", 2)
        .accept("?Select");
    ui::GlobalRequest = ui::SelectRecord;
    SeleccFacturaCompraVentas();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text, "Número del documento no existe");
    // The picker hands back the document's CONTROL, not its number: row 2 shows 000011 and yields
    // B.
    EXPECT_EQ(RGLO.NUMFACESP.str(), "B");
}

// Enter in either date does what "Seleccionar" does: the highlighted invoice.
TEST_F(ReturnPickers, EnterInADateChoosesTheHighlightedInvoice) {
    dated("A", "000010", rt::today());
    for (const char* date : {"?loc:fechadesdes", "?loc:fechahasta"}) {
        SCOPED_TRACE(date);
        ScriptDriver s;
        // No row is chosen in the script, so the highlight rests on the one invoice stored, A.
        s.expectWindow("SeleccFacturaCompraVentas").focus(date).press(key::ENTER);
        ui::GlobalRequest = ui::SelectRecord;
        SeleccFacturaCompraVentas();
        ASSERT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(RGLO.NUMFACESP.str(), "A");
    }
}

TEST_F(ReturnPickers, LeavingWithoutChoosingHandsNothingBack) {
    dated("A", "000010", rt::today());
    ScriptDriver s;
    // 90 % of 255 is 229.5, which the window holds as 229.
    s.expectWindow("SeleccNE")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.state().props.alpha, 229); })  // 90 % opaque
        .accept("?Close");
    ui::GlobalRequest = ui::SelectRecord;
    SeleccNE();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_TRUE(RGLO.NUMFACESP.str().empty());
}

// F3 on the documents of either picker opens the party list; the party
// chosen there bounds the documents, and the focus is back on them.
TEST_F(ReturnPickers, F3OnTheDocumentsChoosesTheParty) {
    dated("A", "000010", rt::today());
    using Picker = void (*)();
    const struct {
        Picker picker;
        const char* window;
    } rows[] = {{SeleccFacturaCompraVentas, "SeleccFacturaCompraVentas"}, {SeleccNE, "SeleccNE"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.window);
        // Reopens the party range on each pass; otherwise the second picker would start with the
        // C1 to C1 left by the first.
        RGLO.codigocliente1 = "";
        RGLO.codigocliente2 = "ZZZZZZZZZZZZZZZZZZZ";
        ScriptDriver s;
        s.expectWindow(r.window)
            .focus("?Browse:1")
            .press(key::F3)
            .expectWindow("SelecClientes")
            .choose("?Browse:1", 1, true)
            .expectWindow(r.window)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?Browse:1"); })
            .accept("?Close");
        ui::GlobalRequest = ui::SelectRecord;
        r.picker();
        ASSERT_TRUE(s.ok()) << s.account();
        // Both bounds take the chosen party, which narrows the range to that single code.
        EXPECT_EQ(RGLO.codigocliente1.str(), "C1");
        EXPECT_EQ(RGLO.codigocliente2.str(), "C1");
        // Choosing a party is not choosing a document: closing afterwards still returns none.
        EXPECT_TRUE(RGLO.NUMFACESP.str().empty());
    }
}

}  // namespace
}  // namespace clinora::sales::returns::testing
