// "Emisión giros o letras" and "Detalle giro" driven by a script.
#include "sales/tests/bills_fixture.hpp"

namespace clinora::sales::testing {
namespace {

// Plays scripts of keys and answers against Giros_Win and UpdateGiros, and checks the focus, the
// values shown, the messages, the rows of TEMPGIROS and the globals left behind. A script is built
// first and runs only when runBills or run plays it: the inspect steps see the window halfway, the
// checks after the run see the final state. Each answer belongs to the next message raised, so
// steps and messages must keep the same order. GRABOGIROS tells the outcome, 1 for accepted bills
// and 0 for a cancelled window.
class BillsWindow : public BillsStation {};

TEST_F(BillsWindow, ThreeBillsShareTheFinancedAmountWithItsCharges) {
    ScriptDriver d;
    keyBills(d, "3", "10", "5")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?List");
            EXPECT_EQ(s.value("?GLO:TOTALPAGO"), "1,015.00");
            EXPECT_EQ(s.value("?LOC:TOTAL"), "3");
            EXPECT_EQ(s.value("?LOC:TOTALGIROS"), "1,015.00");
            EXPECT_TRUE(s.shown("?AyudaLista"));
            EXPECT_FALSE(s.control("?Datos").enabled);
        })
        .press(key::ESC)  // back to the values, on "&Aceptar"
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Aceptar"); })
        .accept("?Aceptar");
    ASSERT_TRUE(runBills(d));
    // The text after << is evaluated only when the check fails, that is when there is a message,
    // so front() does not meet an empty list.
    EXPECT_TRUE(d.messages().empty()) << texts(d).front();
    // The total is 1000 + 10 + 5 = 1015, and a third of it rounds to 338.33. The last bill takes
    // the rest, 1015 - 2 x 338.33 = 338.34, so the bills add up to the total exactly. The due
    // dates step by the 30 days keyed.
    EXPECT_EQ(
        storedBills(),
        (std::vector<Bill>{{"1/3", D + 30, "338.33", 1}, {"2/3", D + 60, "338.33", 2}, {"3/3", D + 90, "338.34", 3}}));
    EXPECT_EQ(SGLO.GRABOGIROS, 1);
    // The window hands its values over in globals; the description, issue date and collector are
    // among those the posting tests set by hand.
    EXPECT_EQ(core::GLO.TOTALPAGO.get(), rt::Decimal::parse("1015"));
    EXPECT_EQ(SGLO.MONTOMANEJO.get(), rt::Decimal::parse("10"));
    EXPECT_EQ(SGLO.MONTOINTERES.get(), rt::Decimal::parse("5"));
    EXPECT_EQ(SGLO.DESCRIPGIR.str(), "Financiamiento factura 457");
    EXPECT_EQ(core::GLO.FECHA, D);
    EXPECT_EQ(SGLO.FECVEN, D + 30);
    EXPECT_EQ(SGLO.VENDEDOR.str(), "V1");
}

TEST_F(BillsWindow, CancelEmptiesTheList) {
    ScriptDriver d;
    // keyBills has already generated two rows, so the cancel has something to remove.
    keyBills(d, "2").press(key::ESC).accept("?Cancelar");
    ASSERT_TRUE(runBills(d));
    EXPECT_TRUE(storedBills().empty());
    EXPECT_EQ(SGLO.GRABOGIROS, 0);
    EXPECT_EQ(SGLO.NUMGIR, 0);
}

// 1000 in three is 333.33, 333.33 and 333.34. With the first bill cut to 300 the sum is 966.67;
// leaving the list reports the difference, and the total follows the bills while the other two
// keep their amounts.
TEST_F(BillsWindow, ACorrectedBillAdjustsTheGlobalAmount) {
    ScriptDriver d;
    keyBills(d, "3")
        .choose("?List", 1, true)  // "Detalle giro" on 1/3
        .expectWindow("UpdateGiros")
        .type("?GIR:MONTOBRU", "300")
        .press(key::TAB)  // a valid amount stores the bill and closes the form
        .press(key::ESC)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:TOTALPAGO"), "966.67"); })
        .accept("?Aceptar");
    ASSERT_TRUE(runBills(d));
    EXPECT_EQ(texts(d), (std::vector<std::string>{"El monto total de los giros  o letras de cambio es diferente al "
                                                  "monto inicial. El mismo será ajustado"}));
    EXPECT_EQ(
        storedBills(),
        (std::vector<Bill>{{"1/3", D + 30, "300.00", 1}, {"2/3", D + 60, "333.33", 2}, {"3/3", D + 90, "333.34", 3}}));
    EXPECT_EQ(SGLO.GRABOGIROS, 1);
    EXPECT_EQ(core::GLO.TOTALPAGO.get(), rt::Decimal::parse("966.67"));
}

TEST_F(BillsWindow, RefusalsOfTheValues) {
    // With nothing financed and no charges keyed, the global amount stays 0 and the last two
    // refusals can be reached.
    finance("0");
    ScriptDriver d;
    d.focus("?GLO:DESCRIPGIR")  // no number of bills yet
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:NUMGIR"); })
        .type("?GLO:NUMGIR", "1")
        .press(key::TAB)
        .press(key::TAB)
        .type("?GLO:FECHA", "01/01/2025")  // outside the open period
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([this](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:FECHA");
            // A refused issue date falls back to the working date, while a refused due date,
            // further down, is left blank.
            EXPECT_EQ(core::GLO.FECHA, D);  // set back to the working date
        })
        .press(key::TAB)
        .type("?GLO:DIASGIR", "30")
        .press(key::TAB)
        .type("?GLO:FECVEN", "01/02/2026")  // before the issue date
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:FECVEN");
            EXPECT_EQ(s.value("?GLO:FECVEN"), "");
        })
        .type("?GLO:FECVEN", "03/03/2026")
        .press(key::TAB)
        .type("?GLO:VENDEDOR", "V1")
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)  // a global amount of 0
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:TOTALPAGO");
            // The number of bills is valid here, so the blank count shows that the zero amount
            // alone stopped the generation.
            EXPECT_EQ(s.value("?LOC:TOTAL"), "");
        })
        .press(key::SHIFT_TAB)  // back to the interest, nothing generated
        .accept("?Aceptar")
        .answer(rt::BUTTON_OK)  // the checks on arriving at "&Aceptar"
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:TOTALPAGO"); })
        .press(key::SHIFT_TAB)
        .accept("?Cancelar");
    ASSERT_TRUE(runBills(d));
    // The zero amount is refused twice with different texts: first on leaving its field, then by
    // the checks of "&Aceptar".
    EXPECT_EQ(texts(d),
              (std::vector<std::string>{
                  "No ha indicado el numero de giros o letras de cambio.",
                  "Fecha de emisión o expedición de los giros  o letras de cambio no esta dentro del periodo.|EL "
                  "periodo actual es del 01/01/2026 al 31/12/2026",
                  "La fecha del primer vencimiento no puede ser menor a la fecha de emisión o expedición.",
                  "Monto no puede ser cero.",
                  "No ha indicado el  monto a financiar.",
              }));
    EXPECT_EQ(SGLO.GRABOGIROS, 0);
}

// Going back to the number sets it to 0 and drops the bills already made, so they cannot outlive
// the count they were generated from.
TEST_F(BillsWindow, ShiftTabBackToTheNumberStartsOver) {
    ScriptDriver d;
    keyBills(d, "2")
        .press(key::ESC)  // out of the list
        .focus("?GLO:DESCRIPGIR")
        .press(key::SHIFT_TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:NUMGIR");
            EXPECT_EQ(s.value("?GLO:NUMGIR"), "0");
            EXPECT_EQ(s.value("?LOC:TOTAL"), "");
        })
        .press(key::ESC);  // Esc on the number leaves as cancelled
    ASSERT_TRUE(runBills(d));
    EXPECT_TRUE(storedBills().empty());
    EXPECT_EQ(SGLO.GRABOGIROS, 0);
}

// Each field's keys: back (Up, Esc, Shift+Tab) to the field above, Down on
// to the next; back from the number of bills leaves as cancelled; the
// buttons' arrows; F2 on the collector its list.
TEST_F(BillsWindow, EachFieldsKeysGoToTheFieldAboveOrBelow) {
    struct Row {
        const char* from;
        int key;
        const char* to;  // null: the window closes as cancelled
        // A window the key must open first; once it is closed, the focus is checked against `to`.
        const char* opens = nullptr;
    };
    std::vector<Row> rows = {
        {"?GLO:VENDEDOR", key::F2, "?GLO:VENDEDOR", "SeleccVendedores"},
        {"?GLO:DESCRIPGIR", key::DOWN, "?GLO:FECHA"},
        {"?GLO:FECHA", key::DOWN, "?GLO:DIASGIR"},
        {"?Aceptar", key::RIGHT, "?Cancelar"},
        {"?Aceptar", key::UP, "?GLO:TOTALPAGO"},
        {"?Cancelar", key::LEFT, "?Aceptar"},
    };
    // Six rows for each of the three keys, with the six above, make 24 runs of the window.
    for (int back : {key::UP, key::ESC, key::SHIFT_TAB}) {
        rows.push_back({"?GLO:NUMGIR", back, nullptr});
        rows.push_back({"?GLO:DESCRIPGIR", back, "?GLO:NUMGIR"});
        rows.push_back({"?GLO:FECHA", back, "?GLO:DESCRIPGIR"});
        rows.push_back({"?GLO:DIASGIR", back, "?GLO:FECHA"});
        rows.push_back({"?GLO:MONTOINTERES", back, "?GLO:MONTOMANEJO"});
        rows.push_back({"?GLO:TOTALPAGO", back, "?GLO:MONTOINTERES"});
    }
    for (const Row& r : rows) {
        // All rows share the same checks, so the trace names the field and key that failed.
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        ScriptDriver d;
        const std::string from = r.from;
        // The number of bills comes first in either branch, because the window refuses to go on to
        // the later fields while it is missing.
        if (from == "?Aceptar" || from == "?Cancelar")
            keyBills(d, "2").press(key::ESC);  // the bills made, back on the buttons
        else
            d.type("?GLO:NUMGIR", "2").press(key::TAB);
        // The collector is reached past the due days, which propose the first due date.
        if (from == "?GLO:VENDEDOR")
            d.press(key::TAB).press(key::TAB).type("?GLO:DIASGIR", "30").press(key::TAB).press(key::TAB);
        d.focus(r.from).press(r.key);
        if (r.opens) d.expectWindow(r.opens).close().expectWindow("Giros_Win");
        // A row without `to` gets no close step, since its key must end the window by itself.
        // Capturing r by reference holds because the script is played within the same turn of the
        // loop.
        if (r.to) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.to); }).close();
        ASSERT_TRUE(runBills(d));
        EXPECT_EQ(SGLO.GRABOGIROS, 0);
    }
}

TEST_F(BillsWindow, TheBillFormGoesInNumberOrderAndOnlyChanges) {
    // Twelve bills are needed to show the text order: "/" sorts before "0", so 1/12 is followed by
    // 10/12 and not by 2/12.
    addBills(12, "10");
    core::GLO.FECHA = D;
    // Names the bill the form starts on.
    SGLO.NUMCOMPRA = "1/12";
    ScriptDriver d;
    d.press(key::DOWN)  // 1/12 -> 10/12, as text
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GIR:NUMDOC"), "10/12"); })
        .press(key::UP)
        .press(key::UP);  // before the first one: the form ends as cancelled
    ASSERT_TRUE(run(d, bills::UpdateGiros, ui::ChangeRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCancelled);

    // The form only changes bills: the other two requests end with one message, and the count of
    // 12 below shows that nothing was added or removed.
    for (int request : {ui::InsertRecord, ui::DeleteRecord}) {
        ScriptDriver refused;
        refused.answer(rt::BUTTON_OK);
        ASSERT_TRUE(run(refused, bills::UpdateGiros, request));
        ASSERT_EQ(refused.messages().size(), 1u);
        EXPECT_EQ(refused.messages()[0].title, "Solicitud inválida");
    }
    EXPECT_EQ(storedBills().size(), 12u);

    ScriptDriver zero;
    // The date is compared with the issue date in GLO.FECHA, 2 March 2026, so 1 January is refused
    // and 1 June passes.
    zero.type("?GIR:FECVENC", "01/01/2026")  // before the issue date
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?GIR:FECVENC", "01/06/2026")
        .press(key::TAB)
        .type("?GIR:MONTOBRU", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // the date typed goes only after asking
    ASSERT_TRUE(run(zero, bills::UpdateGiros, ui::ChangeRecord));
    EXPECT_EQ(texts(zero),
              (std::vector<std::string>{"La fecha de vencimiento no puede ser menor a la fecha de emisión o expedición",
                                        "No se permite monto de giro o letra de cambio en cero (0).",
                                        "¿Seguro que desea cancelar?"}));
    // Neither the refused 0 nor the cancelled form reached the stored bill.
    EXPECT_EQ(storedBills().at(0).amount, "10.00");
}

}  // namespace
}  // namespace clinora::sales::testing
