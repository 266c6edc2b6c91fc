// The cash-only totals window: the amount received must cover the total, its
// split over cash, cheque and card, its keys, and what reaches the saver.
#include "sales/tests/totals_fixture.hpp"

namespace clinora::sales::totals::testing {
namespace {

class CashOnlyTest : public TotalsStation {};

TEST_F(CashOnlyTest, MoreThanTheTotalGivesChangeAndStoresACashInvoice) {
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
         EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG");
         EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00");
     })
        .type("?CPD:MONTOPAG", "1200")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            // The whole amount received goes to cash at first, and the change is 1200 - 1145 = 55.
            EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "1,200.00");
            EXPECT_EQ(sc.value("?CPD:CAMBIO"), "55.00");
        })
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?OK"); })
        .press(key::ENTER);
    ASSERT_TRUE(run(s, Totalfaccorto));
    ASSERT_EQ(saved_.size(), 1u);
    const Saved& v = saved_[0];
    EXPECT_EQ(v.kind, "invoice");
    EXPECT_EQ(v.cashOnly, 1);
    EXPECT_EQ(v.total, d("1145"));
    EXPECT_EQ(v.paid, d("1200"));
    // Cash is stored as received, with the change beside it and not taken off.
    EXPECT_EQ(v.cash, d("1200"));
    EXPECT_EQ(v.change, d("55"));
    EXPECT_EQ(v.discount, d("0"));
    EXPECT_EQ(v.vatHeld, d("0"));
    EXPECT_EQ(v.base, d("600"));  // the tax snapshot, in the buffer and the values
    EXPECT_EQ(v.values.baseGeneral.get(), d("600"));
    EXPECT_EQ(v.due, rt::today());
    EXPECT_EQ(SGLO.GRABO, 1);
    // The flag was 1 when the save ran, as cashOnly shows, and must be back to 0 so that it does
    // not reach the next sale.
    EXPECT_EQ(SGLO.CASHONLY, 0);
}

// The window keys its own header: another header left in the CPD: buffer
// while it is open (as another window would leave one) is not the one it
// shows or stores.
TEST_F(CashOnlyTest, AnotherHeaderLeftInTheBufferIsNotTheWindows) {
    ScriptDriver s;
    s.type("?CPD:MONTOPAG", "1200").press(key::TAB).inspect([](const Screen&) {
        // Runs with the window open, after the payment is keyed. The 50s would show up in the
        // later checks if the window read its amounts back from this buffer.
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "OTRO";
        for (auto* amount : {&CPD.MONTOTOT, &CPD.MONTOPAG, &CPD.MONTOEFE, &CPD.BASEIMPONIBLEIVA})
            *amount = rt::Value(d("50"));
    });
    s.press(key::TAB).press(key::TAB).press(key::TAB).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00");
        EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "1,200.00");
    });
    s.press(key::ENTER);
    ASSERT_TRUE(run(s, Totalfaccorto));
    ASSERT_EQ(saved_.size(), 1u);
    const Saved& v = saved_[0];
    EXPECT_EQ(v.control, "DOC1");
    EXPECT_EQ(v.total, d("1145"));
    EXPECT_EQ(v.paid, d("1200"));
    EXPECT_EQ(v.cash, d("1200"));
    EXPECT_EQ(v.base, d("600"));
}

// Less than the total is refused with the key that opens the full window.
// The line sums are the handed document's: another window's left in SGLO
// are not this sale's bases.
TEST_F(CashOnlyTest, TheSumsAreTheDocumentsNotWhatAnotherWindowLeft) {
    // Taken while SGLO still has this sale's sums; taken after the lines below, it would carry the
    // 50s as well.
    const saving::Document sale = saving::windowDocument();
    SGLO.MONTOBRUTO = d("50");
    SGLO.TOTALBASEIMPONIBEDET = d("50");
    SGLO.TOTALBASEIMPONIBERDET = d("0");
    SGLO.TOTALBASEIMPONIBELDET = d("0");
    ScriptDriver s;
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00"); })
        .type("?CPD:MONTOPAG", "1145")
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .press(key::ENTER);
    // The document goes in as an argument, so the bases of 600 and 300 can only come from it and
    // not from the globals.
    ASSERT_TRUE(run(s, [&] { TotalfaccortoFor(sale); }));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].total, d("1145"));
    EXPECT_EQ(saved_[0].values.baseGeneral.get(), d("600"));
    EXPECT_EQ(saved_[0].values.baseReduced.get(), d("300"));
}

TEST_F(CashOnlyTest, LessThanTheTotalNamesTheOtherWindowsKey) {
    // The setting only changes the key named in the message: [Shift] + [Esc] with 1, plain [Esc]
    // with 0. The refusal itself is the same.
    for (int right : {1, 0}) {
        SCOPED_TRACE(right);
        DCT.ACC_TOTALCORTO_FAC = std::uint8_t(right);
        ScriptDriver s;
        s.type("?CPD:MONTOPAG", "1000")
            .press(key::TAB)
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG");
                // The refused 1000 is replaced by the total, so the field again holds an amount
                // the window accepts.
                EXPECT_EQ(sc.value("?CPD:MONTOPAG"), "1,145.00");
            })
            .press(key::ESC);
        ASSERT_TRUE(run(s, Totalfaccorto));
        EXPECT_EQ(texts(s).at(0), std::string("Esta ventana solo permite facturación de contado.|Invoque la ventada "
                                              "expandida de totalización ") +
                                      (right == 1 ? "[Shift] + [Esc]" : "[Esc]"));
        EXPECT_TRUE(saved_.empty());
        EXPECT_EQ(SGLO.GRABO, 0);
    }
}

TEST_F(CashOnlyTest, CashAndCardAddUpOrTheSplitIsReset) {
    {
        ScriptDriver s;
        // Leaving the first field untouched keeps the total as the amount received. What a field
        // leaves uncovered moves on to the next: 1145 - 645 = 500 to the cheque, and with the
        // cheque at 0, the same 500 to the card.
        s.press(key::TAB)
            .type("?CPD:MONTOEFE", "645")
            .press(key::TAB)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOCHE"), "500.00"); })
            .type("?CPD:MONTOCHE", "0")
            .press(key::TAB)
            .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOTAR"), "500.00"); })
            .press(key::TAB)
            .accept("?OK");
        ASSERT_TRUE(run(s, Totalfaccorto));
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].cash, d("645"));
        EXPECT_EQ(saved_[0].card, d("500"));
    }
    // The first run stored its sale, so the list is emptied and the lines are set up again before
    // the second window.
    saved_.clear();
    lines("1000", "600", "300", "100");
    ScriptDriver s;
    // 700 in cash and 500 by card do add up to the 1200 received, yet the split is refused. It
    // goes back to all cash, 1,200.00 and 0.00 by card, with the focus on the cash field for
    // another try.
    s.type("?CPD:MONTOPAG", "1200")
        .press(key::TAB)
        .type("?CPD:MONTOEFE", "700")
        .press(key::TAB)
        .type("?CPD:MONTOCHE", "0")
        .press(key::TAB)
        .press(key::TAB)  // 500 by card, with 55 of change
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "1,200.00");
            EXPECT_EQ(sc.value("?CPD:MONTOTAR"), "0.00");
        })
        .press(key::ESC)
        .press(key::ESC);
    // The two Esc before this go from cash to the amount received and then out, so the refused
    // split is never stored.
    ASSERT_TRUE(run(s, Totalfaccorto));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, "Distribución de pago erronea.");
    EXPECT_EQ(s.messages()[0].title, "Mensaje al usuario");
    EXPECT_TRUE(saved_.empty());
}

TEST_F(CashOnlyTest, KeysGoBackOneFieldAndLeaveFromTheFirst) {
    ScriptDriver s;
    // Two tabs reach the cheque field. Up and Esc both step back one field, and only from the
    // first does Esc close the window, with the document's control left as it was.
    s.press(key::TAB)
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOCHE"); })
        .press(key::UP)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE"); })
        .press(key::ESC)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG"); })
        .press(key::ESC);
    ASSERT_TRUE(run(s, Totalfaccorto));
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(SGLO.GRABO, 0);
    EXPECT_EQ(GLO.CONTROL.str(), "DOC1");
}

TEST_F(CashOnlyTest, EachAmountCarriesItsTip) {
    const struct {
        const char* control;
        const char* tip;
    } rows[] = {
        {"?CPD:MONTOTOT", "Monto Total"},
        {"?CPD:CAMBIO", "Monto en Tarjeta"},
    };
    ScriptDriver s;
    // The tips are read as soon as the window opens; Esc from the first field then leaves it with
    // nothing stored.
    s.inspect([&](const Screen& sc) {
         for (const auto& r : rows) EXPECT_EQ(sc.control(r.control).tip, r.tip) << r.control;
     }).press(key::ESC);
    ASSERT_TRUE(run(s, Totalfaccorto));
    EXPECT_TRUE(saved_.empty());
}

TEST_F(CashOnlyTest, AnIssueDateOutsideThePeriodIsReplacedOrCloses) {
    for (int ask : {0, 1}) {
        SCOPED_TRACE(ask);
        // Both passes share the fixture, so each starts with no saves and fresh lines.
        saved_.clear();
        lines("1000", "600", "300", "100");
        // One day before GLO.FECPRODES is enough to fall outside the period.
        CPD.FECEMIS = GLO.FECPRODES - 1;
        DCT.PREGUNTARTOTAL = std::uint8_t(ask);
        ScriptDriver s;
        // Four tabs reach the OK button, and the date is questioned only when Enter presses it.
        // Both settings show one message there.
        s.press(key::TAB).press(key::TAB).press(key::TAB).press(key::TAB).press(key::ENTER).answer(rt::BUTTON_OK);
        // With 0 the window stays open on the cash field and a second OK stores the sale. With 1
        // the window has closed after the message, so the script must have no further steps.
        if (ask == 0) s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE"); }).accept("?OK");
        ASSERT_TRUE(run(s, Totalfaccorto));
        EXPECT_EQ(saved_.size(), ask == 0 ? 1u : 0u);
        EXPECT_EQ(SGLO.GRABO, ask == 0 ? 1 : 0);
        if (ask == 0) {
            // The date stored is the process date, not the one that was refused.
            EXPECT_EQ(saved_[0].values.issueDate, DCT.FECHAPROCESO);
        }
    }
}

TEST_F(CashOnlyTest, ABlankWarehouseClosesAtOnce) {
    GLO.CODALMENT = "";
    ScriptDriver s;
    // The script has no keys, only the answer to the message: the window has to end by itself,
    // without a field being reached.
    s.answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(s, Totalfaccorto));
    EXPECT_EQ(texts(s), std::vector<std::string>{"El código del almacen o deposito no puede ser espacios."});
    EXPECT_EQ(SGLO.GRABO, 0);
}

}  // namespace
}  // namespace clinora::sales::totals::testing
