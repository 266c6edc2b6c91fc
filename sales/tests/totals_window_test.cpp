// The full totals window driven as a user would: the totals of the line
// globals, the global discount, the VAT withholding, the amount paid with
// its payment detail, credit and its limit, and what reaches the saver.
#include "sales/tests/totals_fixture.hpp"

#include <algorithm>

#include "platform/rt/picture.hpp"

namespace clinora::sales::totals::testing {
namespace {

class TotalFacTest : public TotalsStation {};

// The amount paid accepted as it is proposed, the payment detail accepted
// with everything in cash, then the window's "&Aceptar".
ScriptDriver& payAll(ScriptDriver& s) {
    return s
        .press(key::TAB)  // the amount paid, as proposed
        .expectWindow("DetallePagoFAC")
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .accept("?ACEPTAR");
}

TEST_F(TotalFacTest, TotalsTheLinesAtTheThreeRatesAndHandsTheInvoiceToItsSaver) {
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
        EXPECT_EQ(sc.state().props.title, "Totalizar facturación");
        EXPECT_EQ(sc.focusName(), "?LOC:MONTODES");
        EXPECT_EQ(sc.value("?CPD:MONTOIMPIVA"), "96.00");
        EXPECT_EQ(sc.value("?CPD:MONTOIMPR"), "24.00");
        EXPECT_EQ(sc.value("?CPD:MONTOIMPL"), "25.00");
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00");
        EXPECT_EQ(sc.control("?LOC:NOMBREIMPUESTOR").text, "IVA(8.00%):");
        EXPECT_FALSE(sc.shown("?LOC:MONTORETSOBREIMP"));  // not a special taxpayer
    });
    s.press(key::TAB);
    payAll(s);
    saving::Totalled answer;
    ASSERT_TRUE(run(s, [&] { answer = TotalFacFor(saving::windowDocument()); }));
    ASSERT_EQ(saved_.size(), 1u);
    const Saved& v = saved_[0];
    EXPECT_EQ(v.kind, "invoice");
    EXPECT_EQ(v.total, d("1145"));
    EXPECT_EQ(v.paid, d("1145"));
    EXPECT_EQ(v.cash, d("1145"));
    EXPECT_EQ(v.balance, d("0"));
    EXPECT_EQ(v.values.rateGeneral.get(), d("16"));
    EXPECT_EQ(v.values.rateLuxury.get(), d("25"));
    EXPECT_EQ(v.values.baseSum.get(), d("1000"));
    EXPECT_EQ(v.values.vatReduced.get(), d("24"));
    EXPECT_EQ(v.values.salesperson.str(), "V1");
    // The sale answered the document window, for its over-maximum notice.
    EXPECT_TRUE(answer.stored);
    EXPECT_EQ(answer.total.get(), d("1145"));
    // The hand-back of a stored invoice.
    EXPECT_EQ(SGLO.GRABO, 1);
    EXPECT_EQ(GLO.CONTROL.str(), "");
    EXPECT_TRUE(CPD.MONTOTOT.get().isZero());
}

// A global discount typed as an amount or a percentage, "%" first or last;
// the bases and taxes follow it, refusals put the discount back to 0.
TEST_F(TotalFacTest, GlobalDiscountByAmountOrPercentage) {
    struct Case {
        const char* typed;
        const char* discount;  // stored, "" when refused
        const char* percent;
        const char* total;
        const char* message;
    };
    const Case cases[] = {
        {"10%", "100", "10", "1030.50", nullptr},
        {"%10", "100", "10", "1030.50", nullptr},
        {"150", "150", "15", "973.25", nullptr},
        {"1,000", "", "", "",
         "% Descuento no puede ser mayor al asignado al cliente.|El descuento máximo otorgado es de 20.00%"},
        {"25%", "", "", "",
         "% Descuento no puede ser mayor al asignado al cliente.|El descuento máximo otorgado es de 20.00%"},
        {"diez", "", "", "", "El valor indicado no es válido.|Indique un monto (1000) o un porcentaje (10% o %10)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        saved_.clear();
        lines("1000", "600", "300", "100");
        ScriptDriver s;
        s.type("?LOC:MONTODES", c.typed).press(key::TAB);
        if (c.message) {
            s.answer(rt::BUTTON_OK).inspect([](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?LOC:MONTODES");
                EXPECT_EQ(sc.value("?LOC:MONTODES"), "0.00");
                EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00");
            });
            s.press(key::ESC);  // leaving the first field backwards
        } else {
            s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG"); });
            payAll(s);
        }
        ASSERT_TRUE(run(s, TotalFac));
        if (c.message) {
            EXPECT_EQ(texts(s), std::vector<std::string>{c.message});
            EXPECT_TRUE(saved_.empty());
            EXPECT_EQ(SGLO.GRABO, 0);
            continue;
        }
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].discount, d(c.discount));
        EXPECT_EQ(saved_[0].percent, d(c.percent));
        EXPECT_EQ(saved_[0].total, d(c.total));
        EXPECT_EQ(saved_[0].values.discountText, rt::Decimal::parse(c.discount).toString(2));
    }
}

TEST_F(TotalFacTest, ADiscountOfTheWholeAmountZeroesBasesAndTaxes) {
    customer({{"PORMAXDESGLO", "100"}});
    ScriptDriver s;
    s.type("?LOC:MONTODES", "%100").press(key::TAB).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.value("?LOC:MONTODES"), "0.00");
        EXPECT_EQ(sc.value("?CPD:BASEIMPONIBLER"), "0.00");
        EXPECT_EQ(sc.value("?CPD:MONTOIMPIVA"), "0.00");
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "0.00");
    });
    s.press(key::TAB).accept("?ACEPTAR");  // nothing to pay: no payment detail
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].total, d("0"));
    EXPECT_EQ(saved_[0].discount, d("1000"));
}

// A special taxpayer: the VAT withholding is proposed at its percentage and
// may be typed as an amount or a percentage, within the tax and the base.
TEST_F(TotalFacTest, VatWithholdingOfASpecialTaxpayer) {
    customer({{"CONESPECIAL", "1"}, {"PORRETIMP", "75"}});
    struct Case {
        const char* typed;
        const char* held;  // stored withholding, "" when refused
        const char* percent;
        const char* message;
        const char* shownAfter;  // the field's text after a refusal
    };
    const Case cases[] = {
        {"%100", "145", "100", nullptr, nullptr},
        {"50", "50", "34.48", nullptr, nullptr},
        {"0", "0", "0", nullptr, nullptr},
        {"200", "", "", "Retención no puede ser mayor al monto del impuesto.", "0.00"},
        {"150%", "", "", "Porcentaje de retención no puede ser mayor al 100 %.", "108.75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        saved_.clear();
        lines("1000", "600", "300", "100");
        ScriptDriver s;
        s.press(key::TAB).inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?LOC:MONTORETSOBREIMP");
            EXPECT_EQ(sc.value("?LOC:MONTORETSOBREIMP"), "108.75");  // 75 % of 145.00
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,036.25");
        });
        s.type("?LOC:MONTORETSOBREIMP", c.typed).press(key::TAB);
        if (c.message) {
            const std::string after = c.shownAfter;
            s.answer(rt::BUTTON_OK).inspect([after](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?LOC:MONTORETSOBREIMP");
                EXPECT_EQ(sc.value("?LOC:MONTORETSOBREIMP"), after);
            });
            s.press(key::ESC).press(key::ESC);  // back to the discount, then out
        } else {
            payAll(s);
        }
        ASSERT_TRUE(run(s, TotalFac));
        if (c.message) {
            EXPECT_EQ(texts(s), std::vector<std::string>{c.message});
            EXPECT_TRUE(saved_.empty());
            continue;
        }
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].vatHeld, d(c.held));
        EXPECT_EQ(saved_[0].vatHeldPercent, d(c.percent));
        EXPECT_EQ(saved_[0].total, d("1145") - d(c.held));
        EXPECT_EQ(saved_[0].values.vatWithholding.get(), d(c.held));
    }
}

// A tax or a withholding whose third decimal is 5 goes up to the next cent,
// never down nor to the even cent.
TEST_F(TotalFacTest, AHalfCentOfTaxOrWithholdingGoesUp) {
    customer({{"CONESPECIAL", "1"}, {"PORRETIMP", "75"}});
    struct Case {
        const char *luxuryBase, *luxuryTax, *withheld, *total;
    };
    const Case cases[] = {
        {"100.02", "25.01", "108.76", "1,036.27"},  // 25 % of 100.02 is 25.005
        {"100.08", "25.02", "108.77", "1,036.33"},  // 75 % of 145.02 is 108.765
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.luxuryBase);
        lines((d("900") + d(c.luxuryBase)).toString(2).c_str(), "600", "300", c.luxuryBase);
        ScriptDriver s;
        s.press(key::TAB).inspect([c](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOIMPL"), c.luxuryTax);
            EXPECT_EQ(sc.value("?LOC:MONTORETSOBREIMP"), c.withheld);
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), c.total);
        });
        s.press(key::ESC).press(key::ESC);
        ASSERT_TRUE(run(s, TotalFac));
    }
}

TEST_F(TotalFacTest, AWithholdingAboveTheGeneralBaseGoesBackToTheDefault) {
    customer({{"CONESPECIAL", "1"}, {"PORRETIMP", "75"}});
    lines("450", "50", "300", "100");  // taxes 8.00 + 24.00 + 25.00
    ScriptDriver s;
    s.press(key::TAB)
        .type("?LOC:MONTORETSOBREIMP", "55")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?LOC:MONTORETSOBREIMP"), "42.75"); })
        .press(key::ESC)
        .press(key::ESC);
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_EQ(texts(s), std::vector<std::string>{"Retención no puede ser mayor al monto de la base imponible."});
}

// Cash and card in the payment detail: accepted when they make up the amount
// paid, refused when they do not.
TEST_F(TotalFacTest, PaymentSplitOverCashAndCard) {
    ScriptDriver s;
    s.press(key::TAB)
        .press(key::TAB)
        .expectWindow("DetallePagoFAC")
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.state().props.title, "Facturación");
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "1,145.00");
        })
        .type("?CPD:MONTOEFE", "645")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:MONTOCHE"), "500.00"); })
        .type("?CPD:MONTOCHE", "0")
        .press(key::TAB)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOTAR");
            EXPECT_EQ(sc.value("?CPD:MONTOTAR"), "500.00");
        })
        .press(key::TAB)
        .type("?CPD:NUMTAR", "4111")
        .type("?CPD:CODTAR", "01")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?TAR:NOMBRE"), "Visa"); })
        .accept("?ACEPTAR")
        .expectWindow("TotalFac")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:ODC"); })
        .type("?CPD:OPERACIONES", "")
        .accept("?ACEPTAR");
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_EQ(saved_.size(), 1u);
    const Saved& v = saved_[0];
    EXPECT_EQ(v.cash, d("645"));
    EXPECT_EQ(v.card, d("500"));
    EXPECT_EQ(v.cheque, d("0"));
    EXPECT_EQ(v.cardNumber, "4111");
    EXPECT_EQ(v.cardType, "01");
    EXPECT_EQ(SGLO.BASERETPAGO.get(), d("0"));
}

TEST_F(TotalFacTest, APaymentSplitThatDoesNotAddUpIsRefused) {
    ScriptDriver s;
    s.press(key::TAB)
        .press(key::TAB)
        .type("?CPD:MONTOEFE", "645")
        .press(key::TAB)
        .type("?CPD:MONTOCHE", "0")
        .press(key::TAB)
        .type("?CPD:MONTOTAR", "400")
        .press(key::TAB)
        .type("?CPD:NUMTAR", "4111")
        .type("?CPD:CODTAR", "01")
        .accept("?ACEPTAR")  // 645 + 400 of 1145
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
            EXPECT_EQ(sc.value("?CPD:MONTOTAR"), "400.00");  // nothing typed is lost
        })
        .accept("?BUTTON10")
        .expectWindow("TotalFac")
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG"); })
        .press(key::ESC)
        .press(key::ESC);
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_EQ(texts(s), std::vector<std::string>{"Diferencia en la distribución del pago. Verifique."});
    EXPECT_EQ(SGLO.GRABO1, 0);
    EXPECT_TRUE(saved_.empty());
}

// The detail answers the totals itself: a payment cancelled stays unpaid
// whatever another window left in the globals meanwhile.
TEST_F(TotalFacTest, ACancelledPaymentDetailIsNotTakenFromTheGlobals) {
    ScriptDriver s;
    s.press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC").inspect([](const Screen&) { SGLO.GRABO1 = 1; });
    s.accept("?BUTTON10").expectWindow("TotalFac");
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG"); }).press(key::ESC).press(key::ESC);
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_TRUE(saved_.empty());
}

// More than the total paid: the change; cash then cannot be mixed with a card.
TEST_F(TotalFacTest, ChangeIsComputedAndCannotGoWithACard) {
    {
        ScriptDriver s;
        s.press(key::TAB).type("?CPD:MONTOPAG", "1200").press(key::TAB);
        s.expectWindow("DetallePagoFAC").accept("?ACEPTAR").expectWindow("TotalFac");
        s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?CPD:CAMBIO"), "55.00"); }).accept("?ACEPTAR");
        ASSERT_TRUE(run(s, TotalFac));
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].change, d("55"));
        EXPECT_EQ(saved_[0].paid, d("1200"));
        EXPECT_EQ(saved_[0].balance, d("0"));
    }
    saved_.clear();
    lines("1000", "600", "300", "100");
    ScriptDriver s;
    s.press(key::TAB).type("?CPD:MONTOPAG", "1200").press(key::TAB);
    s.type("?CPD:MONTOEFE", "700").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB).press(key::TAB);
    s.type("?CPD:NUMTAR", "4111").type("?CPD:CODTAR", "01").accept("?ACEPTAR");
    s.expectWindow("TotalFac").accept("?ACEPTAR").answer(rt::BUTTON_OK);
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG"); });
    s.press(key::ESC).press(key::ESC);
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_EQ(s.messages().size(), 1u);
    EXPECT_EQ(s.messages()[0].text, "Distribución de pago erronea.");
    EXPECT_EQ(s.messages()[0].title, "Mensaje al usuario");
    EXPECT_TRUE(saved_.empty());
}

// Credit: the user's right, the customer's permission, the credit limit.
TEST_F(TotalFacTest, CreditSalesNeedTheRightThePermissionAndRoomInTheLimit) {
    struct Case {
        const char* name;
        int userRight, customerMay;
        const char* limit;
        const char* message;
    };
    const Case cases[] = {
        {"no right", 0, 1, "0", "Ud no esta autorizado para facturación a crédito."},
        {"customer may not", 1, 0, "0", "No hay autorización para otorgar crédito al cliente."},
        {"over the limit", 1, 1, "3000", nullptr},
    };
    customer({{"MONTODEB", "5000"}, {"MONTOCRE", "3000"}, {"ANTICIPOS", "500"}, {"LIMITECRE", "3000"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines("1000", "600", "300", "100");
        DCT.ACTCREDITO = std::uint8_t(c.userRight);
        SGLO.PERCREDITO = std::uint8_t(c.customerMay);
        SGLO.LIMITECRE = d(c.limit);
        SGLO.SALDOCLI = d("2500");
        ScriptDriver s;
        s.press(key::TAB).type("?CPD:MONTOPAG", "0").press(key::TAB);
        if (c.message) {
            s.answer(rt::BUTTON_OK);
        } else {
            s.expectWindow("Limite").inspect([](const Screen& sc) {
                EXPECT_EQ(sc.state().props.title, "Límite de crédito");
                EXPECT_EQ(sc.value("?PRO:NOMBRE"), "Ana Pérez");
                EXPECT_EQ(sc.value("?LOC:SALANT"), "2,500.00");
                EXPECT_EQ(sc.value("?LOC:ESTATRAN"), "1,145.00");
                EXPECT_EQ(sc.value("?LOC:TOTSALDO"), "3,645.00");
                EXPECT_EQ(sc.value("?LOC:LIMITE"), "3,000.00");
                EXPECT_EQ(sc.value("?LOC:DIFERENCIA"), "645.00");
            });
            s.accept("?Salir").expectWindow("TotalFac");
        }
        s.inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOPAG");
            EXPECT_EQ(sc.value("?CPD:MONTOPAG"), "1,145.00");
            EXPECT_EQ(sc.value("?CPD:MONTOSAL"), "0.00");
        });
        s.press(key::ESC).press(key::ESC);
        ASSERT_TRUE(run(s, TotalFac));
        if (c.message) {
            EXPECT_EQ(texts(s).at(0), c.message);
        }
        EXPECT_TRUE(saved_.empty());
    }
}

// The limit is a ceiling the balance may reach: a sale on credit that brings
// it exactly to the limit is taken without the limit's window.
TEST_F(TotalFacTest, ACreditSaleUpToTheLimitIsTaken) {
    DCT.ACTCREDITO = 1;
    SGLO.PERCREDITO = 1;
    SGLO.SALDOCLI = d("2500");
    SGLO.LIMITECRE = d("3645");  // 2,500.00 and this sale's 1,145.00
    ScriptDriver s;
    s.press(key::TAB).type("?CPD:MONTOPAG", "0").press(key::TAB).accept("?ACEPTAR");
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_TRUE(texts(s).empty());
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].balance, d("1145"));
}

// Another window opened while this sale is keyed (a quote, a return, another
// sale) leaves its own line sums and customer credit in SGLO: the totals and
// the credit check are still the ones of the document handed over.
TEST_F(TotalFacTest, TheSumsAndTheCreditAreTheDocumentsNotWhatAnotherWindowLeft) {
    struct Case {
        const char* name;
        const char* limit;  // this customer's, on a balance of 2,500.00
        std::uint8_t otherMay;
        const char* otherLimit;  // left by the other window, on no balance
        bool overLimit;
    };
    const Case cases[] = {
        {"over this customer's limit", "3000", 0, "0", true},
        {"within this customer's limit", "5000", 1, "1000", false},
    };
    DCT.ACTCREDITO = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved_.clear();
        lines("1000", "600", "300", "100");
        saving::Document sale = saving::windowDocument();
        sale.credit.limit = d(c.limit);
        sale.credit.balance = d("2500");
        sale.credit.allowed = true;
        auto otherWindow = [&c] {
            SGLO.MONTOBRUTO = d("50");
            SGLO.TOTALBASEIMPONIBEDET = d("50");
            SGLO.TOTALBASEIMPONIBERDET = d("0");
            SGLO.TOTALBASEIMPONIBELDET = d("0");
            SGLO.PERCREDITO = c.otherMay;
            SGLO.LIMITECRE = d(c.otherLimit);
            SGLO.SALDOCLI = d("0");
        };
        otherWindow();
        ScriptDriver s;
        s.inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CPD:MONTOIMPIVA"), "96.00");
            EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00");
        });
        s.press(key::TAB).type("?CPD:MONTOPAG", "0").inspect([&](const Screen&) { otherWindow(); }).press(key::TAB);
        if (c.overLimit)
            s.expectWindow("Limite").accept("?Salir").expectWindow("TotalFac").press(key::ESC).press(key::ESC);
        else
            s.accept("?ACEPTAR");
        ASSERT_TRUE(run(s, [&] { TotalFacFor(sale); }));
        EXPECT_TRUE(texts(s).empty()) << ::testing::PrintToString(texts(s));
        if (c.overLimit) {
            EXPECT_TRUE(saved_.empty());
            continue;
        }
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].total, d("1145"));
        EXPECT_EQ(saved_[0].balance, d("1145"));
        EXPECT_EQ(saved_[0].base, d("600"));
    }
}

TEST_F(TotalFacTest, ACreditSaleWithinTheLimitGetsItsDueDate) {
    customer({{"DIASCRE", "15"}});
    SGLO.LIMITECRE = d("3000");
    ScriptDriver s;
    s.press(key::TAB).type("?CPD:MONTOPAG", "145").press(key::TAB);
    s.expectWindow("DetallePagoFAC").accept("?ACEPTAR").expectWindow("TotalFac");
    s.focus("?CPD:FECEMIS").inspect([](const Screen& sc) {
        EXPECT_TRUE(sc.shown("?CPD:DIASVEN"));
        EXPECT_EQ(sc.value("?CPD:DIASVEN"), "15");
    });
    s.accept("?ACEPTAR");
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].balance, d("1000"));
    EXPECT_EQ(saved_[0].cash, d("145"));
    EXPECT_EQ(saved_[0].days, 15);
    EXPECT_EQ(saved_[0].due, rt::today() + 15);
}

// The draft names the document the window was opened for, and "Guardar"
// hands over the held invoice's: the window closes without a stored sale.
TEST_F(TotalFacTest, TheDraftNamesTheDocumentAndItsCustomer) {
    customer({});  // C2
    GLO.CONTROL = "DOC7";
    ScriptDriver s;
    s.press(key::TAB);
    payAll(s);
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].kind, "invoice");
    EXPECT_EQ(saved_[0].control, "DOC7");
    EXPECT_EQ(saved_[0].customer, "C2");
    EXPECT_EQ(saved_[0].total, d("1145"));

    saved_.clear();
    DCT.ACTESPERA = 1;
    GLO.CONTROL = "DOC8";
    lines("1000", "600", "300", "100");
    ScriptDriver h;
    h.accept("?BUTTON3");
    ASSERT_TRUE(run(h, TotalFac));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].kind, "heldInvoice");
    EXPECT_EQ(saved_[0].control, "DOC8");
    EXPECT_EQ(saved_[0].customer, "C2");
    EXPECT_EQ(SGLO.GRABO, 0);
    EXPECT_EQ(GLO.CONTROL.str(), "DOC8");  // not a stored sale: the document stays the window's
}

// The copies asked for travel in the draft: GLO:CANCOPIAS is the stored
// document's, set by the saver after its commit, so a window whose save
// stored nothing leaves it as it was.
TEST_F(TotalFacTest, TheCopiesGoToTheSaverInTheDraft) {
    GLO.COPIAS = 2;
    core::GLO.CANCOPIAS = 7;
    ScriptDriver s;
    s.press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC").accept("?ACEPTAR");
    s.expectWindow("TotalFac").type("?GLO:CANCOPIAS", "3").accept("?ACEPTAR");
    ASSERT_TRUE(run(s, TotalFac));
    lines("1000", "600", "300", "100");
    GLO.CONTROL = "DOC2";
    ScriptDriver cash;
    cash.expectWindow("Totalfaccorto").type("?CPD:MONTOPAG", "1145").accept("?OK");
    ASSERT_TRUE(run(cash, Totalfaccorto));
    ASSERT_EQ(saved_.size(), 2u);
    EXPECT_EQ(saved_[0].copies, 3);
    EXPECT_EQ(saved_[1].copies, 2);  // the cash-only window prints the station's copies
    EXPECT_EQ(core::GLO.CANCOPIAS, 7);
}

// The payment detail and the credit limit read the customer of the document
// handed over, not the one GLO:CODIGO names now: another customer's advances
// are not offered, the limit shows this one's name and balance.
TEST_F(TotalFacTest, ThePaymentDetailAndTheLimitReadTheDocumentsCustomer) {
    customer({{"NOMBRE", "Otro Cliente"}, {"ANTICIPOS", "500"}, {"MONTODEB", "900"}});  // C2, in GLO:CODIGO
    saving::Document document = saving::windowDocument();
    document.customer = "C1";
    ScriptDriver s;
    s.press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC").accept("?ACEPTAR");
    s.expectWindow("TotalFac").accept("?ACEPTAR");
    ASSERT_TRUE(run(s, [&] { TotalFacFor(document); }));
    EXPECT_TRUE(texts(s).empty()) << ::testing::PrintToString(texts(s));
    ASSERT_EQ(saved_.size(), 1u);
    EXPECT_EQ(saved_[0].customer, "C1");

    lines("1000", "600", "300", "100");
    document.credit.limit = d("1000");
    ScriptDriver limit;
    limit.press(key::TAB).type("?CPD:MONTOPAG", "0").press(key::TAB);
    limit.expectWindow("Limite").inspect([](const Screen& sc) {
        EXPECT_EQ(sc.value("?PRO:NOMBRE"), "Ana Pérez");
        EXPECT_EQ(sc.value("?LOC:SALANT"), "0.00");
    });
    limit.accept("?Salir").expectWindow("TotalFac").press(key::ESC).press(key::ESC);
    ASSERT_TRUE(run(limit, [&] { TotalFacFor(document); }));
}

// The window keys its own header: a window it opens that leaves another
// document's header in the CPD: buffer (here the financing window of the
// payment detail) changes neither what it shows nor what it stores.
TEST_F(TotalFacTest, AnotherHeaderLeftInTheBufferIsNotTheWindows) {
    DCT.GIRFAC = 1;
    setFinancing([](const rt::Decimal&) {
        SGLO.GRABOGIROS = 1;
        CPDOCUML.buffer().clear();
        CPD.CONTROL = "OTRO";
        CPD.CODIGO = "C9";
        CPD.FECEMIS = rt::today() - 1;
        for (auto* amount : {&CPD.MONTOTOT, &CPD.MONTOPAG, &CPD.MONTOEFE}) *amount = rt::Value(d("50"));
    });
    ScriptDriver s;
    s.press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC");
    s.type("?CPD:MONTOEFE", "145").press(key::TAB).type("?CPD:MONTOCHE", "0").press(key::TAB);
    s.type("?CPD:MONTOTAR", "0").press(key::TAB).type("?CPD:MONTOINSTRU1", "0").press(key::TAB);
    s.type("?CPD:MONTOINSTRU2", "0").press(key::TAB).accept("?CPD:GIROS").press(key::TAB).press(key::TAB);
    s.accept("?ACEPTAR").expectWindow("TotalFac").inspect([](const Screen& sc) {
        EXPECT_EQ(sc.value("?CPD:MONTOTOT"), "1,145.00");
        EXPECT_EQ(sc.value("?CPD:MONTOPAG"), "1,145.00");
        EXPECT_EQ(sc.value("?CPD:FECEMIS"), rt::formatDate(rt::today(), "@d06b"));
    });
    s.accept("?ACEPTAR");
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_EQ(saved_.size(), 1u);
    const Saved& v = saved_[0];
    EXPECT_EQ(v.total, d("1145"));
    EXPECT_EQ(v.paid, d("1145"));
    EXPECT_EQ(v.cash, d("145"));
    EXPECT_EQ(std::int32_t(v.values.issueDate), rt::today());
}

// Each kind of document goes to its own saver; leaving the issue date
// backwards on a quote closes without saving.
TEST_F(TotalFacTest, EachKindGoesToItsSaver) {
    const std::pair<int, const char*> kinds[] = {{2, "quote"}, {3, "invoiceReturn"}, {4, "customerOrder"}};
    for (auto [movement, kind] : kinds) {
        SCOPED_TRACE(kind);
        saved_.clear();
        lines("1000", "600", "300", "100");
        GLO.MOVIMIENTO = std::uint8_t(movement);
        GLO.CONTROL = "DOC1";
        ScriptDriver s;
        s.press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC").accept("?ACEPTAR");
        s.expectWindow("TotalFac").accept("?ACEPTAR");
        ASSERT_TRUE(run(s, TotalFac));
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].kind, kind);
        EXPECT_EQ(SGLO.GRABO, 1);
    }
    GLO.MOVIMIENTO = 2;
    lines("1000", "600", "300", "100");
    saved_.clear();
    ScriptDriver s;
    s.press(key::TAB).press(key::TAB).accept("?ACEPTAR").expectWindow("TotalFac");
    s.focus("?CPD:FECEMIS").press(key::UP);
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_TRUE(saved_.empty());
    EXPECT_EQ(SGLO.GRABO, 0);
}

// The window stores the kind of the document it was handed, whatever
// GLO:MOVIMIENTO says now: its title, its payment detail's and the draft
// follow the document.
TEST_F(TotalFacTest, TheKindStoredIsTheDocuments) {
    struct Case {
        saving::DocumentKind kind;
        const char* title;
        const char* detail;
        const char* saved;
    };
    const Case cases[] = {
        {saving::DocumentKind::Quote, "Totalizar cotización", "Presup/Cotización", "quote"},
        {saving::DocumentKind::DeliveryNote, "Totalizar notas de entrega", "Notas de Entrega", "deliveryNote"},
        {saving::DocumentKind::CustomerOrder, "Totalizar pedidos de cliente", "Pedido de Cliente", "customerOrder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        saved_.clear();
        lines("1000", "600", "300", "100");
        GLO.MOVIMIENTO = 1;  // the invoicing menu's, left over
        GLO.TIPSALIDA = 0;
        saving::Document document = saving::windowDocument();
        document.kind = c.kind;
        ScriptDriver s;
        s.inspect([&](const Screen& sc) { EXPECT_EQ(sc.state().props.title, c.title); });
        s.press(key::TAB).press(key::TAB).expectWindow("DetallePagoFAC");
        s.inspect([&](const Screen& sc) { EXPECT_EQ(sc.state().props.title, c.detail); }).accept("?ACEPTAR");
        s.expectWindow("TotalFac").accept("?ACEPTAR");
        ASSERT_TRUE(run(s, [&] { TotalFacFor(document); }));
        ASSERT_EQ(saved_.size(), 1u);
        EXPECT_EQ(saved_[0].kind, c.saved);
    }
}

// A delivery note at fixed prices takes its amounts as they came: every group
// from the sub total to the balance is disabled, the header texts are not.
TEST_F(TotalFacTest, ADeliveryNoteAtFixedPricesLeavesNoAmountToType) {
    GLO.TIPSALIDA = 1;
    DCT.PRECIONE = 1;
    ScriptDriver s;
    s.inspect([](const Screen& sc) {
        EXPECT_EQ(sc.focusName(), "?CPD:ODC");
        for (const char* group : {"?GROUP:TOTALES", "?GROUP:IMPUESTOS", "?GROUP:PAGO"})
            EXPECT_FALSE(sc.control(group).enabled) << group;
        EXPECT_TRUE(sc.control("?GROUP:DOCUMENTO").enabled);
    });
    s.press(key::SHIFT_TAB);
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_TRUE(saved_.empty());
}

TEST_F(TotalFacTest, AFailedSaveKeepsTheDocument) {
    setSaver([](const saving::Draft&) { return core::SaveResult{}; });  // the quote is not stored
    GLO.MOVIMIENTO = 2;
    ScriptDriver s;
    s.press(key::TAB).press(key::TAB).accept("?ACEPTAR").expectWindow("TotalFac").accept("?ACEPTAR");
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_EQ(SGLO.GRABO, 0);
    EXPECT_EQ(GLO.CONTROL.str(), "DOC1");
    EXPECT_EQ(CPD.MONTOTOT.get(), d("1145"));
}

TEST_F(TotalFacTest, ABlankWarehouseOpensNothing) {
    GLO.CODALMENT = "";
    ScriptDriver s;
    s.answer(rt::BUTTON_OK);
    ASSERT_TRUE(run(s, TotalFac));
    EXPECT_EQ(texts(s), std::vector<std::string>{"El código del almacen no puede contener espacios en blanco."});
    EXPECT_TRUE(s.windowsOpened().empty());
}

TEST_F(TotalFacTest, ThePoleDisplayShowsTheTotalAndTheChange) {
    GLO.VISOR = 1;
    GLO.PUERTOVISOR = "COM2";
    ScriptDriver s;
    s.press(key::ESC);
    ASSERT_TRUE(run(s, TotalFac));
    ASSERT_GE(launched_.size(), 2u);
    EXPECT_EQ(launched_[0], (std::vector<std::string>{"serialview.exe", "Muestra/        0.00/COM2/"}));
    EXPECT_EQ(launched_[1],
              (std::vector<std::string>{"serialview.exe", "Muestra/    1,145.00/COM2/ *** T O T A L ***"}));
    launched_.clear();
    lines("1000", "600", "300", "100");
    ScriptDriver t;
    t.press(key::TAB).type("?CPD:MONTOPAG", "1200").press(key::TAB).accept("?ACEPTAR").expectWindow("TotalFac");
    t.press(key::ESC).press(key::ESC).press(key::ESC);
    ASSERT_TRUE(run(t, TotalFac));
    const std::vector<std::string> change{"serialview.exe", "Muestra/       55.00/COM2/ ***   CAMBIO   ***"};
    EXPECT_NE(std::find(launched_.begin(), launched_.end(), change), launched_.end());
}

}  // namespace
}  // namespace clinora::sales::totals::testing
