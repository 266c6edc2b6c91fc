// The payment detail opened on its own, as the totals windows open it: the
// advances, the income-tax withholding, the caps of each instrument, the
// financing and the twin of the return windows.
#include "sales/tests/totals_fixture.hpp"

#include "core/dictionary/files/conceptosret.hpp"
#include "core/shared/transaction.hpp"
#include "sales/totals/totals_rules.hpp"

namespace clinora::sales::totals::testing {
namespace {

// Opens the payment detail directly, with a header prepared by paying(). SGLO.GRABO1 tells how the
// window ended: 1 when the payment was accepted, 0 when it was left.
class PaymentDetailTest : public TotalsStation {
protected:
    // The header as the full window leaves it for an amount paid now.
    static void paying(const char* amount) {
        // The fixture's lines with their VAT: 1000 + 96 (16 % of 600) + 24 (8 % of 300) + 25 (25 %
        // of 100) = 1145.
        CPD.MONTOTOT = rt::Value(d("1145"));
        CPD.MONTOPAG = rt::Value(d(amount));
        CPD.BASEIMPONIBLE = rt::Value(d("600"));
        CPD.BASEIMPONIBLER = rt::Value(d("300"));
        CPD.BASEIMPONIBLEL = rt::Value(d("100"));
        // splitPayment gets nothing but the header, so the amounts must already be in it. Fields
        // set neither here nor there keep what they held before.
        splitPayment(CPD);
    }
};

// The advance of 2000 is more than the payment, so the window proposes only 1145. Nothing is left
// for the other instruments, and Tab on that field accepts and closes the window without the
// accept button.
TEST_F(PaymentDetailTest, AdvancesAreOfferedAndCanPayEverything) {
    customer({{"ANTICIPOS", "2000"}});
    paying("1145");
    ScriptDriver s;
    // The offer of the advances comes before the first field, so its answer is the first step of
    // the script.
    s.answer(rt::BUTTON_YES)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOPA");
            EXPECT_EQ(sc.value("?CPD:MONTOPA"), "1,145.00");
        })
        .press(key::TAB);
    ASSERT_TRUE(run(s, DetallePagoFAC));
    EXPECT_EQ(s.messages().at(0).text,
              "El Cliente posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto de pagos "
              "anticipados es de 2,000.00");
    EXPECT_EQ(SGLO.GRABO1, 1);
    // This customer has no CALCIMPUESTO, so there is no base to withhold on; the withholding test
    // further down gets 1000 here.
    EXPECT_EQ(SGLO.BASERETPAGO.get(), d("0"));
    EXPECT_EQ(CPD.MONTOPA.get(), d("1145"));
    EXPECT_EQ(CPD.MONTOEFE.get(), d("0"));
}

// The advance covers only part of the payment: once the refused zero has been replaced by the
// proposed 300, the cash is offered the rest, 1145 - 300 = 845.
TEST_F(PaymentDetailTest, AnAdvanceOfZeroIsRefusedAndProposedAgain) {
    customer({{"ANTICIPOS", "300"}});
    paying("1145");
    ScriptDriver s;
    s.answer(rt::BUTTON_YES)
        .type("?CPD:MONTOPA", "0")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOPA"), "300.00"); })
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "845.00");
        })
        .accept("?ACEPTAR");
    ASSERT_TRUE(run(s, DetallePagoFAC));
    // Message 0 is the offer of the advances, so the refusal is message 1.
    EXPECT_EQ(s.messages().at(1).text,
              "Monto a aplicar no puede ser cero (0).|El monto de pagos anticipados es de 300.00");
    EXPECT_EQ(SGLO.GRABO1, 1);
    EXPECT_EQ(CPD.MONTOPA.get() + CPD.MONTOEFE.get(), d("1145"));
}

// A customer that withholds income tax: the withholding typed as an amount
// or a percentage of the base, its concept required.
TEST_F(PaymentDetailTest, IncomeTaxWithholdingByPercentageOrAmount) {
    // A null message marks an entry the window takes; held and percent are then the amounts
    // expected in the header. For a refused entry they are not read.
    struct Case {
        const char* typed;
        const char* held;
        const char* percent;
        const char* message;
    };
    // The base is 1000. A percent sign on either side makes the entry a rate, so 5 % holds 50; a
    // bare 20 is an amount, and its rate is worked out as 20 / 1000 = 2 %.
    const Case cases[] = {
        {"%5", "50", "5", nullptr},
        {"5%", "50", "5", nullptr},
        {"20", "20", "2", nullptr},
        {"%150", "", "", "% Retención no puede ser mayor al 100 %."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        customer({{"CALCIMPUESTO", "1"}, {"PORRET", "3"}});
        paying("1145");
        // Opened and closed once per round; the Close stands before the continue of the refused
        // case, so both paths reach it.
        CONCEPTOSRET.access().Open();
        CONCEPTOSRET.buffer().clear();
        RET.CODRET = "R1";
        RET.NOMBRE = "Honorarios";
        // Returns 0 in the later rounds too, when the concept is already in the file.
        EXPECT_EQ(core::addUnlessThere(CONCEPTOSRET.file()), 0);  // the first case adds it
        ScriptDriver s;
        s.inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?LOC:BASEIMPONIBLE"), "1,000.00");
            // 3 % of 1000, proposed before anything is typed. The refused entry below must bring
            // back this same 30.00.
            EXPECT_EQ(sc.value("?LOC:MONTORET"), "30.00");  // the customer's 3 %
        });
        s.type("?LOC:MONTORET", c.typed).press(key::TAB);
        if (c.message) {
            s.answer(rt::BUTTON_OK).inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?LOC:MONTORET");
                EXPECT_EQ(sc.value("?LOC:MONTORET"), "30.00");
            });
            // The refusal keeps the window open, so the script has to leave by this button, which
            // does not accept the payment.
            s.accept("?BUTTON10");
        } else {
            // Accepting without a concept is tried on purpose: the window answers with a message
            // and stays open, and only the second accept, with R1 named, goes through.
            s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:CODRET"); })
                .accept("?ACEPTAR")  // no concept yet
                .answer(rt::BUTTON_OK)
                .type("?CPD:CODRET", "R1")
                .press(key::TAB)
                .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?RET:NOMBRE"), "Honorarios"); })
                .accept("?ACEPTAR");
        }
        ASSERT_TRUE(run(s, DetallePagoFAC));
        CONCEPTOSRET.access().Close();
        if (c.message) {
            EXPECT_EQ(texts(s).at(0), c.message);
            EXPECT_EQ(SGLO.GRABO1, 0);
            continue;
        }
        EXPECT_EQ(CPD.MONTORET.get(), d(c.held));
        EXPECT_EQ(CPD.PORRET.get(), d(c.percent));
        EXPECT_EQ(texts(s).at(0), "No ha indicado el tipo de retención.");
        EXPECT_EQ(SGLO.GRABO1, 1);
        EXPECT_EQ(SGLO.BASERETPAGO.get(), d("1000"));
        // The withholding counts as part of the payment, so the cash falls by it: 1145 - 50 =
        // 1095, or 1125 when 20 is held.
        EXPECT_EQ(CPD.MONTOEFE.get(), d("1145") - d(c.held));
        EXPECT_EQ(CPD.CODRET.get(), "R1");
    }
}

// Each amount is capped at what the ones above it leave.
TEST_F(PaymentDetailTest, AnInstrumentAboveItsRemainderIsCutBack) {
    // The cash of 2000 is cut to the whole payment, 1145. Typed again as 145 it leaves 1000, and
    // the cheque of 1500 is cut to that. After each cut the focus stays on the field, so a further
    // Tab is needed to go on.
    paying("1145");
    ScriptDriver s;
    s.type("?CPD:MONTOEFE", "2000")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "1,145.00"); })
        .type("?CPD:MONTOEFE", "145")
        .press(key::TAB)
        .type("?CPD:MONTOCHE", "1500")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOCHE");
            EXPECT_EQ(sc.value("?CPD:MONTOCHE"), "1,000.00");
        })
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:NUMCHE"); })
        .type("?CPD:NUMCHE", "778")
        .press(key::TAB)
        .press(key::TAB)
        .type("?CPD:CODBANCO", "B1")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?BAN:NOMBRE"), "Banco Uno"); })
        .accept("?ACEPTAR");
    ASSERT_TRUE(run(s, DetallePagoFAC));
    // The whole list is compared, so a third message would fail the test as well.
    EXPECT_EQ(texts(s), (std::vector<std::string>{"Monto en efectivo no pede ser mayor que el monto del pago.",
                                                  "Monto en cheque no pede ser mayor que el saldo del pago."}));
    EXPECT_EQ(SGLO.GRABO1, 1);
    EXPECT_EQ(CPD.MONTOCHE.get(), d("1000"));
    EXPECT_EQ(CPD.NUMCHE.get(), "778");
    EXPECT_EQ(CPD.CODBANCO.get(), "B1");
}

// Going back with Shift+Tab, Up or Esc: each amount to the one above it, the
// financing check to the second instrument, the accept button to the cash;
// from the cash of a customer that does not withhold the window closes.
TEST_F(PaymentDetailTest, ShiftTabGoesBackToTheFieldAbove) {
    // Without it the financing check could not take part in the rows below.
    DCT.GIRFAC = 1;
    struct Case {
        const char* from;
        const char* to;
        bool byCard;  // the card's details shown first
    };
    // A null target means the key itself closes the window.
    const Case cases[] = {{"?CPD:MONTOCHE", "?CPD:MONTOEFE", false},
                          {"?CPD:MONTOTAR", "?CPD:MONTOCHE", false},
                          {"?CPD:CODTAR", "?CPD:MONTOTAR", true},
                          {"?CPD:MONTOINSTRU1", "?CPD:MONTOTAR", false},
                          {"?CPD:MONTOINSTRU2", "?CPD:MONTOINSTRU1", false},
                          {"?CPD:GIROS", "?CPD:MONTOINSTRU2", false},
                          {"?ACEPTAR", "?CPD:MONTOEFE", false},
                          {"?CPD:MONTOEFE", nullptr, false}};
    for (const int back : {key::SHIFT_TAB, key::UP, key::ESC})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.from) + " " + ui::keyName(back));
            paying("1145");
            ScriptDriver s;
            if (c.byCard) {
                // 145 in cash and no cheque leave 1000 for the card; only with an amount there can
                // the focus be put on the card's type.
                s.type("?CPD:MONTOEFE", "145").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB);
                s.press(key::TAB).type("?CPD:NUMTAR", "4111");
            }
            // The focus is checked before the key is pressed, so a row cannot pass from a field
            // that never got it.
            s.focus(c.from).inspect([&](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.from); }).press(back);
            // When the key only moves the focus the window is still open and must be closed by the
            // script; otherwise the key has closed it already.
            if (c.to) s.inspect([&](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.to); }).accept("?BUTTON10");
            ASSERT_TRUE(run(s, DetallePagoFAC));
            // Holds for both endings, as neither the back key nor the button accepts the payment.
            EXPECT_EQ(SGLO.GRABO1, 0);
        }
}

// The back keys of the fields above the cash: the advance and the base leave
// the window unaccepted, the withholding goes back to an advance taken (or
// leaves), and the cash of a customer that withholds goes back to the concept.
TEST_F(PaymentDetailTest, TheFirstFieldsBackKeysLeaveOrStepBack) {
    // The two flags choose the customer, and with it which fields come before the cash.
    struct Case {
        bool advance, withholds;
        const char* from;  // the cash once the concept is named
        const char* to;    // null: the window closed unaccepted
    };
    const Case cases[] = {{true, false, "?CPD:MONTOPA", nullptr},
                          {false, true, "?LOC:BASEIMPONIBLE", nullptr},
                          {false, true, "?LOC:MONTORET", nullptr},
                          {true, true, "?LOC:MONTORET", "?CPD:MONTOPA"},
                          {false, true, "?CPD:MONTOEFE", "?CPD:CODRET"}};
    ASSERT_EQ(CONCEPTOSRET.access().Open(), data::Level::Benign);
    // add() writes to the file, so it must be open by now. The concept is added once, outside the
    // loops.
    add(CONCEPTOSRET, {{"CODRET", "R1"}, {"NOMBRE", "Honorarios"}});
    for (const int back : {key::SHIFT_TAB, key::UP, key::ESC})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.from) + " " + ui::keyName(back) + (c.advance ? " advance" : ""));
            // No row has both flags off, so the last branch stands for a customer that only
            // withholds.
            if (c.advance && c.withholds)
                customer({{"ANTICIPOS", "300"}, {"CALCIMPUESTO", "1"}, {"PORRET", "3"}});
            else if (c.advance)
                customer({{"ANTICIPOS", "300"}});
            else
                customer({{"CALCIMPUESTO", "1"}, {"PORRET", "3"}});
            paying("1145");
            ScriptDriver s;
            // A customer with advances is asked about them first; an unanswered question would
            // hold up the steps that follow.
            if (c.advance) s.answer(rt::BUTTON_YES);
            // Naming the concept and pressing Tab leads on to the cash, where this row starts.
            if (std::string(c.from) == "?CPD:MONTOEFE") s.type("?CPD:CODRET", "R1").press(key::TAB);
            s.focus(c.from).inspect([&](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.from); }).press(back);
            if (c.to) s.inspect([&](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.to); }).accept("?BUTTON10");
            ASSERT_TRUE(run(s, DetallePagoFAC));
            EXPECT_EQ(SGLO.GRABO1, 0);
        }
    CONCEPTOSRET.access().Close();
}

// Another instrument of any kind takes its function from its type.
TEST_F(PaymentDetailTest, AnotherInstrumentKeepsItsFunction) {
    paying("1145");
    ScriptDriver s;
    // 145 in cash and zero in the cheque and the card pass the remaining 1000 down, where the
    // first other instrument proposes it.
    s.type("?CPD:MONTOEFE", "145").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB);
    s.type("?CPD:MONTOTAR", "0").press(key::TAB);
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOINSTRU1"), "1,000.00"); }).press(key::TAB);
    s.type("?CPD:NUMINSTRU1", "C-9").type("?CPD:CODTARINSTRU1", "05").press(key::TAB).accept("?ACEPTAR");
    ASSERT_TRUE(run(s, DetallePagoFAC));
    EXPECT_EQ(SGLO.GRABO1, 1);
    EXPECT_EQ(CPD.MONTOINSTRU1.get(), d("1000"));
    // The script types only the type 05; the 5 comes from the FUNCION of that type's record.
    EXPECT_EQ(CPD.FUNCIONINSTRU1.get(), 5);
}

// The fixture's financing leaves GRABOGIROS at 0, so leaving the financed amount is refused and
// the focus returns to it with the 1000 kept.
TEST_F(PaymentDetailTest, FinancingWithoutBillsIsRefused) {
    DCT.GIRFAC = 1;
    paying("1145");
    ScriptDriver s;
    s.type("?CPD:MONTOEFE", "145").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB);
    s.type("?CPD:MONTOTAR", "0").press(key::TAB).type("?CPD:MONTOINSTRU1", "0").press(key::TAB);
    s.type("?CPD:MONTOINSTRU2", "0").press(key::TAB);
    // Accepting the check ticks it; Tab then moves to the financed amount, which proposes the 1000
    // that the zeros above left unpaid.
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:GIROS"); }).accept("?CPD:GIROS").press(key::TAB);
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOGIROS"), "1,000.00"); }).press(key::TAB);
    s.answer(rt::BUTTON_OK).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.focusName(), "?CPD:MONTOGIROS");
        EXPECT_EQ(sc.value("?CPD:MONTOGIROS"), "1,000.00");
    });
    // The payment is still incomplete, so the window is left unaccepted.
    s.press(key::ESC).accept("?BUTTON10");
    ASSERT_TRUE(run(s, DetallePagoFAC));
    EXPECT_EQ(texts(s), std::vector<std::string>{"No se crearon los giros o letras de cambio."});
    EXPECT_EQ(SGLO.GRABO1, 0);
}

TEST_F(PaymentDetailTest, FinancedBillsTakeTheirCharges) {
    DCT.GIRFAC = 1;
    // The financing lambda refers to this local, so it must be declared first and the lambda must
    // not run once the test body has ended.
    rt::Decimal handed;
    setFinancing([&](const rt::Decimal& financed) {
        handed = financed;
        SGLO.GRABOGIROS = 1;
        SGLO.MONTOMANEJO = d("10");
        SGLO.MONTOINTERES = d("25.50");
    });
    paying("1145");
    ScriptDriver s;
    s.type("?CPD:MONTOEFE", "145").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB);
    s.type("?CPD:MONTOTAR", "0").press(key::TAB).type("?CPD:MONTOINSTRU1", "0").press(key::TAB);
    // The first Tab goes from the check to the amount; the second leaves the amount and calls the
    // financing with it.
    s.type("?CPD:MONTOINSTRU2", "0").press(key::TAB).accept("?CPD:GIROS").press(key::TAB).press(key::TAB);
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?ACEPTAR"); }).accept("?ACEPTAR");
    ASSERT_TRUE(run(s, DetallePagoFAC));
    EXPECT_EQ(SGLO.GRABO1, 1);
    // The financing is handed the bare remainder, 1145 - 145 = 1000.
    EXPECT_EQ(handed, d("1000"));
    // The charges answered, 10 and 25.50, are not added to the financed amount; the interest has
    // its own field.
    EXPECT_EQ(CPD.MONTOGIROS.get(), d("1000"));
    EXPECT_EQ(CPD.MONTOINTERES.get(), d("25.50"));
}

// The bills' terms the financing window answers are kept with the document
// as it closes: another window writing those globals before the save stores
// nothing of its own in the bills.
TEST_F(PaymentDetailTest, TheFinancedTermsAreTheFinancingWindowsWhateverTheGlobalsHoldLater) {
    DCT.GIRFAC = 1;
    // Answers one bill and four terms. The script later overwrites those same four globals with
    // other values, so the checks can tell a copy from a late reading.
    setFinancing([](const rt::Decimal&) {
        SGLO.GRABOGIROS = 1;
        SGLO.DESCRIPGIR = "Financiamiento factura 457";
        SGLO.VENDEDOR = "COB1";
        core::GLO.FECHA = 80000;
        SGLO.DIASGIR = 30;
    });
    paying("1145");
    ScriptDriver s;
    s.type("?CPD:MONTOEFE", "145").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB);
    s.type("?CPD:MONTOTAR", "0").press(key::TAB).type("?CPD:MONTOINSTRU1", "0").press(key::TAB);
    s.type("?CPD:MONTOINSTRU2", "0").press(key::TAB).accept("?CPD:GIROS").press(key::TAB).press(key::TAB);
    // Runs after the financing has answered and before the window is accepted, the one moment when
    // the globals and the kept terms can differ.
    s.inspect([](const Screen&) {
         SGLO.DESCRIPGIR = "Otra";
         SGLO.VENDEDOR = "";
         core::GLO.FECHA = 1;
         SGLO.DIASGIR = 0;
     }).accept("?ACEPTAR");
    saving::WindowKept kept;
    // Calls the procedure itself, not the fixture's wrapper, because the terms come back in its
    // result.
    ASSERT_TRUE(run(s, [&] { kept = totals::DetallePagoFAC(saving::windowDocument()); }));
    EXPECT_EQ(kept.billsDescription, "Financiamiento factura 457");
    EXPECT_EQ(kept.billsCollector, "COB1");
    // 80000 as the financing set it; a window that read GLO.FECHA only on closing would return 1.
    EXPECT_EQ(kept.billsIssue, 80000);
    EXPECT_EQ(kept.billsDays, 30);
}

// The return windows' twin backs the base out of the amount paid.
TEST_F(PaymentDetailTest, TheReturnsTwinBacksTheBaseOutOfTheAmount) {
    // The withholding makes the window show its base: 1160 with VAT at 16 % is 1160 / 1.16 = 1000.
    customer({{"CALCIMPUESTO", "1"}, {"PORRET", "2"}});
    GLO.MOVIMIENTO = 3;
    paying("1160");
    // Set after paying(), which does not fill the rate.
    CPD.PORIMP = rt::Value(d("16"));
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
        EXPECT_EQ(sc.state().props.title, "Total");
        EXPECT_EQ(sc.value("?HEADING"), "Detalle del Pago");
        EXPECT_EQ(sc.value("?LOC:BASEIMPONIBLE"), "1,000.00");
        EXPECT_EQ(sc.focusName(), "?LOC:MONTORET");
    });
    // Closed without accepting, so GRABO1 must stay 0.
    s.close();
    ASSERT_TRUE(run(s, DetallePago));
    EXPECT_EQ(SGLO.GRABO1, 0);
}

}  // namespace
}  // namespace clinora::sales::totals::testing
