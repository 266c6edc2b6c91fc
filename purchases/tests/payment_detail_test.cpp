// "Detalle pago" of a purchase opened on its own, as the totals window opens
// it: each means proposed as what the ones above leave, the supplier's
// advances, the card's type and the two other instruments, and what the
// posting makes of them.
#include <gtest/gtest.h>

#include "core/dictionary/files/tipostar.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class PurchasePayment : public PurchaseWindowStation {
protected:
    void SetUp() override {
        PurchaseWindowStation::SetUp();
        put(TIPOSTAR, [] {
            TAR.CODTAR = "T1";
            TAR.NOMBRE = "Visa";
        });
        put(TIPOSTAR, [] {
            TAR.CODTAR = "05";
            TAR.NOMBRE = "Transferencia";
            TAR.FUNCION = 5;
        });
    }
    // The header as the totals window leaves it for `amount` paid now, the
    // supplier holding `advances`.
    static void paying(const char* amount, const char* advances = "0") {
        ASSERT_TRUE(fetch(PROCLIML, PRO.KEYPRO01, [] {
            PRO.TIPREG = 0;
            PRO.CODIGO = "S1";
        }));
        PRO.ANTICIPOS = rt::Value(d(advances));
        ASSERT_EQ(PROCLIML.file().put(), 0);
        GLO.TIPREG = 0;
        GLO.CODIGO = "S1";
        CPDOCUML.buffer().clear();
        CPD.MONTOPAG = rt::Value(d(amount));
        BGLO.GRABO1 = 0;
        BGLO.IMPGIR = 0;
    }
    // Cash and cheque keyed and left with Tab, up to the card.
    static ScriptDriver& upToTheCard(ScriptDriver& s, const char* cash, const char* cheque) {
        return s.type("?CPD:MONTOEFE", cash).press(key::TAB).type("?CPD:MONTOCHE", cheque).press(key::TAB);
    }
    static std::vector<std::string> texts(const ScriptDriver& s) {
        std::vector<std::string> v;
        for (const auto& m : s.messages()) v.push_back(m.text);
        return v;
    }
};

// Cash proposes the whole payment; every means after it what is left, and one
// of 0 goes straight to the next. Another instrument needs no type nor number.
TEST_F(PurchasePayment, EachMeansProposesWhatTheOnesAboveLeave) {
    paying("100");
    ScriptDriver s;
    auto at = [&s](const char* field, const char* proposed) {
        s.inspect([field, proposed](const Screen& sc) {
            SCOPED_TRACE(field);
            EXPECT_EQ(sc.focusName(), field);
            EXPECT_EQ(sc.value(field), proposed);
        });
    };
    at("?CPD:MONTOEFE", "100.00");
    s.type("?CPD:MONTOEFE", "60").press(key::TAB);
    at("?CPD:MONTOCHE", "40.00");
    s.type("?CPD:MONTOCHE", "0").press(key::TAB);
    at("?CPD:MONTOTAR", "40.00");
    s.type("?CPD:MONTOTAR", "0").press(key::TAB);
    at("?CPD:MONTOINSTRU1", "40.00");
    s.type("?CPD:MONTOINSTRU1", "15").press(key::TAB);
    s.inspect([](const Screen& sc) {
        EXPECT_EQ(sc.focusName(), "?CPD:NUMINSTRU1");
        EXPECT_FALSE(sc.shown("?CPD:NUMTAR"));  // a card of 0 keeps its details hidden
    });
    s.type("?CPD:NUMINSTRU1", "TR-7").type("?CPD:CODTARINSTRU1", "05").press(key::TAB);
    s.inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?ATAR1:NOMBRE"), "Transferencia"); });
    s.focus("?CPD:MONTOINSTRU2");
    at("?CPD:MONTOINSTRU2", "25.00");
    s.press(key::TAB).accept("?OK");
    ASSERT_TRUE(run(s, DetallePagoCompras));
    EXPECT_TRUE(s.messages().empty()) << texts(s).at(0);
    EXPECT_EQ(BGLO.GRABO1, 1);
    EXPECT_EQ(CPD.MONTOEFE.get(), d("60"));
    EXPECT_EQ(CPD.MONTOINSTRU1.get(), d("15"));
    EXPECT_EQ(CPD.NUMINSTRU1.get(), "TR-7");
    EXPECT_EQ(CPD.CODTARINSTRU1.get(), "05");
    EXPECT_EQ(CPD.MONTOINSTRU2.get(), d("25"));
    EXPECT_EQ(CPD.NUMINSTRU2.get(), "");
}

// The advances: offered only on a purchase of a supplier holding some,
// proposed up to the amount paid; refused above either or at 0, and then
// proposed again; the cash is capped at what the advance leaves.
TEST_F(PurchasePayment, TheSuppliersAdvances) {
    struct Case {
        const char* name;
        int movement;
        const char* advances;
        unsigned answer;      // to the question, 0 when none is asked
        const char* typed;    // the advance keyed, or none
        const char* message;  // its refusal, or none
        const char* applied;  // the advance at "&Aceptar"
        int impgir;
    };
    const Case cases[] = {
        {"none held", 1, "0", 0, nullptr, nullptr, "0", 0},
        {"an order", 2, "30", 0, nullptr, nullptr, "0", 0},
        {"declined", 1, "30", rt::BUTTON_NO, nullptr, nullptr, "0", 0},
        {"taken", 1, "30", rt::BUTTON_YES, nullptr, nullptr, "30", 1},
        {"above the advances", 1, "30", rt::BUTTON_YES, "50",
         "Monto excede del total de anticipo del proveedor.|El monto de pagos anticipados es de 30.00", "30", 1},
        {"above the payment", 1, "300", rt::BUTTON_YES, "150",
         "Monto excede del total a pagar.|El monto de pagos anticipados es de 300.00", "100", 1},
        {"zero", 1, "30", rt::BUTTON_YES, "0",
         "Monto a aplicar no puede ser cero (0).|El monto de pagos anticipados es de 30.00", "30", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLO.MOVIMIENTO = c.movement;
        paying("100", c.advances);
        ScriptDriver s;
        std::vector<std::string> expected;
        if (c.answer) {
            s.answer(c.answer);
            expected.push_back(std::string("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta "
                                           "cancelación ?.|El monto de pagos anticipados es de ") +
                               (std::string(c.advances) == "300" ? "300.00" : "30.00"));
        }
        const bool applies = c.answer == rt::BUTTON_YES;
        s.inspect([applies](const Screen& sc) {
            EXPECT_EQ(sc.shown("?CPD:MONTOPA"), applies);
            EXPECT_EQ(sc.focusName(), applies ? "?CPD:MONTOPA" : "?CPD:MONTOEFE");
        });
        if (c.typed) {
            s.type("?CPD:MONTOPA", c.typed).press(key::TAB).answer(rt::BUTTON_OK);
            expected.push_back(c.message);
            s.inspect([c](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?CPD:MONTOPA");
                EXPECT_EQ(sc.value("?CPD:MONTOPA"), std::string(c.applied) + ".00");
            });
        }
        if (applies && std::string(c.applied) == "100") {
            // The advance pays everything: nothing else to ask.
            s.press(key::TAB).inspect([](const Screen& sc) {
                EXPECT_FALSE(sc.shown("?CPD:MONTOEFE"));
                EXPECT_FALSE(sc.shown("?CPD:MONTOCHE"));
                EXPECT_FALSE(sc.shown("?CPD:MONTOTAR"));
                EXPECT_FALSE(sc.shown("?CPD:MONTOINSTRU1"));  // nothing is left for them either
                EXPECT_EQ(sc.focusName(), "?OK");
            });
        } else {
            if (applies) s.press(key::TAB);
            const std::string rest = applies ? "70.00" : "100.00";
            s.inspect([rest](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
                EXPECT_EQ(sc.value("?CPD:MONTOEFE"), rest);
            });
            if (applies) {
                s.type("?CPD:MONTOEFE", "100").press(key::TAB).answer(rt::BUTTON_OK);
                expected.push_back("Monto en efectivo no pede ser mayor que el monto del pago.");
                s.inspect([](const Screen& sc) {
                    EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE");
                    EXPECT_EQ(sc.value("?CPD:MONTOEFE"), "70.00");
                });
            }
        }
        s.accept("?OK");
        ASSERT_TRUE(run(s, DetallePagoCompras));
        EXPECT_EQ(texts(s), expected);
        EXPECT_EQ(BGLO.GRABO1, 1);
        EXPECT_EQ(BGLO.IMPGIR, c.impgir);
        EXPECT_EQ(CPD.MONTOPA.get(), d(c.applied));
        EXPECT_EQ(CPD.MONTOPA.get() + CPD.MONTOEFE.get(), d("100"));
    }
}

// A card needs its type: "&Aceptar" opens the card types first, and without
// one refuses; the type chosen shows its name and is kept with its number.
TEST_F(PurchasePayment, ACardNeedsItsType) {
    paying("100");
    ScriptDriver s;
    upToTheCard(s, "0", "0")
        .press(key::TAB)  // the card takes the rest
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:NUMTAR"); })
        .type("?CPD:NUMTAR", "4111")
        .accept("?OK")
        .expectWindow("SeleccTarjeta")
        .close()
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:CODTAR"); })
        .type("?CPD:CODTAR", "T1")
        .press(key::TAB)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.value("?TAR:NOMBRE"), "Visa"); })
        .accept("?OK");
    ASSERT_TRUE(run(s, DetallePagoCompras));
    EXPECT_EQ(texts(s), std::vector<std::string>{"Debe indicar el tipo de tarjeta."});
    EXPECT_EQ(BGLO.GRABO1, 1);
    EXPECT_EQ(CPD.MONTOTAR.get(), d("100"));
    EXPECT_EQ(CPD.NUMTAR.get(), "4111");
    EXPECT_EQ(CPD.CODTAR.get(), "T1");
}

// An instrument above what the others leave is cut back to it; the parts
// must add up before "&Aceptar" takes them.
TEST_F(PurchasePayment, AnInstrumentIsCappedAndThePartsMustAddUp) {
    paying("100");
    ScriptDriver s;
    upToTheCard(s, "70", "0")
        .type("?CPD:MONTOTAR", "0")
        .press(key::TAB)
        .type("?CPD:MONTOINSTRU1", "50")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.focusName(), "?CPD:MONTOINSTRU1");
            EXPECT_EQ(sc.value("?CPD:MONTOINSTRU1"), "30.00");
        })
        .type("?CPD:MONTOEFE", "50")  // changed by the mouse: the sum no longer holds
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOEFE"); })
        .accept("?Cancel");
    ASSERT_TRUE(run(s, DetallePagoCompras));
    EXPECT_EQ(texts(s), (std::vector<std::string>{"Monto en instrumento no puede ser mayor que el saldo del pago.",
                                                  "Diferencia en la distribución del pago. Verifique."}));
    EXPECT_EQ(BGLO.GRABO1, 0);
}

// Entering a means asks first for what the one above it lacks: the cheque's
// number or bank before the card, the card's number or type before the
// first instrument.
TEST_F(PurchasePayment, EnteringAMeansCompletesTheOneAbove) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> typed;  // after cash 0, each left with Tab
        const char* entered;
        const char* message;  // or none when a list opens
        const char* list;
        const char* focus;  // after the message
    };
    const Case cases[] = {
        {"cheque without number",
         {{"?CPD:MONTOCHE", "100"}},
         "?CPD:MONTOTAR",
         "No ha indicado el número del cheque.",
         nullptr,
         "?CPD:NUMCHE"},
        {"cheque without bank",
         {{"?CPD:MONTOCHE", "100"}, {"?CPD:NUMCHE", "55"}},
         "?CPD:MONTOTAR",
         nullptr,
         "SeleccBancoInterno",
         nullptr},
        {"card without number",
         {{"?CPD:MONTOCHE", "0"}, {"?CPD:MONTOTAR", "100"}},
         "?CPD:MONTOINSTRU1",
         "No ha indicado el número de la tarjeta.",
         nullptr,
         "?CPD:NUMTAR"},
        {"card without type",
         {{"?CPD:MONTOCHE", "0"}, {"?CPD:MONTOTAR", "100"}, {"?CPD:NUMTAR", "4111"}},
         "?CPD:MONTOINSTRU1",
         nullptr,
         "SeleccTarjeta",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paying("100");
        ScriptDriver s;
        s.type("?CPD:MONTOEFE", "0").press(key::TAB);
        for (const auto& [field, text] : c.typed) s.type(field, text).press(key::TAB);
        s.focus(c.entered);
        if (c.list) {
            s.expectWindow(c.list).close().expectWindow("DetallePagoCompras");
        } else {
            s.answer(rt::BUTTON_OK).inspect([c](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.focus); });
        }
        s.accept("?Cancel");
        ASSERT_TRUE(run(s, DetallePagoCompras));
        EXPECT_EQ(texts(s), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(BGLO.GRABO1, 0);
    }
}

// Up and Esc step back a means; from the cash they leave the window unaccepted.
TEST_F(PurchasePayment, BackwardsStepsUpAMeansAndLeavesFromTheCash) {
    paying("100");
    ScriptDriver s;
    upToTheCard(s, "100", "0")
        .press(key::TAB)  // a card of 0
        .press(key::TAB)  // an instrument of 0
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOINSTRU2"); });
    for (const char* before : {"?CPD:MONTOINSTRU1", "?CPD:MONTOTAR", "?CPD:MONTOCHE", "?CPD:MONTOEFE"})
        s.press(key::UP).inspect([before](const Screen& sc) { EXPECT_EQ(sc.focusName(), before); });
    s.press(key::ESC);
    ASSERT_TRUE(run(s, DetallePagoCompras));
    EXPECT_EQ(BGLO.GRABO1, 0);
}

// Each key from each field of a payment of 100 all in cash: Up, Esc and
// Shift+Tab step back a means ("&Aceptar" back to the cash), from the cash
// they leave the window unaccepted; Down goes on as Tab.
TEST_F(PurchasePayment, EachKeyStepsBackOrOnAMeans) {
    struct Row {
        std::vector<int> to;  // from the card: the keys that reach the field
        int key;
        const char* focus;  // nullptr: the window closed
    };
    const Row rows[] = {
        {{}, key::UP, "?CPD:MONTOCHE"},
        {{}, key::ESC, "?CPD:MONTOCHE"},
        {{}, key::SHIFT_TAB, "?CPD:MONTOCHE"},
        {{}, key::DOWN, "?CPD:MONTOINSTRU1"},
        {{key::UP}, key::ESC, "?CPD:MONTOEFE"},
        {{key::UP}, key::SHIFT_TAB, "?CPD:MONTOEFE"},
        {{key::TAB}, key::ESC, "?CPD:MONTOTAR"},
        {{key::TAB}, key::SHIFT_TAB, "?CPD:MONTOTAR"},
        {{key::TAB}, key::DOWN, "?CPD:MONTOINSTRU2"},
        {{key::TAB, key::TAB}, key::ESC, "?CPD:MONTOINSTRU1"},
        {{key::TAB, key::TAB}, key::SHIFT_TAB, "?CPD:MONTOINSTRU1"},
        {{key::TAB, key::TAB}, key::DOWN, "?OK"},
        {{key::TAB, key::TAB, key::TAB}, key::UP, "?CPD:MONTOEFE"},
        {{key::TAB, key::TAB, key::TAB}, key::ESC, "?CPD:MONTOEFE"},
        {{key::TAB, key::TAB, key::TAB}, key::SHIFT_TAB, "?CPD:MONTOEFE"},
        {{key::UP, key::UP}, key::UP, nullptr},
        {{key::UP, key::UP}, key::SHIFT_TAB, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.to.size()) + " on, " + ui::keyName(r.key));
        paying("100");
        ScriptDriver s;
        upToTheCard(s, "100", "0");
        for (const int k : r.to) s.press(k);
        s.press(r.key);
        if (r.focus) {
            const std::string focus = r.focus;
            s.inspect([focus](const Screen& sc) { EXPECT_EQ(sc.focusName(), focus); }).accept("?Cancel");
        }
        ASSERT_TRUE(run(s, DetallePagoCompras));
        EXPECT_EQ(BGLO.GRABO1, 0);
        EXPECT_EQ(CPD.MONTOEFE.get(), d("100"));
    }
    // The supplier's advances applied: the window opens on the advance, and back from it closes.
    for (const int k : {key::UP, key::ESC, key::SHIFT_TAB}) {
        SCOPED_TRACE(std::string("advance, ") + ui::keyName(k));
        paying("100", "150");
        ScriptDriver s;
        s.answer(rt::BUTTON_YES).inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?CPD:MONTOPA"); }).press(k);
        ASSERT_TRUE(run(s, DetallePagoCompras));
        EXPECT_EQ(BGLO.GRABO1, 0);
    }
}

// The codes of a means with its details shown: F2 opens the code's list
// (left with its close box, the focus stays); the card type steps back to
// the card amount, the bank of a cheque to the field before it.
TEST_F(PurchasePayment, TheCodesOfEachMeansTakeTheirKeys) {
    enum class Means { Cheque, Card, Instrument1, Instrument2 };
    const struct {
        Means means;
        const char* field;
        int key;
        const char* to;
        const char* opens = nullptr;
    } rows[] = {
        {Means::Cheque, "?CPD:CODBANCO", key::F2, "?CPD:CODBANCO", "SeleccBancoInterno"},
        {Means::Cheque, "?CPD:CODBANCO", key::UP, "?CPD:OTRAPLAZA"},
        {Means::Card, "?CPD:CODTAR", key::F2, "?CPD:CODTAR", "SeleccTarjeta"},
        {Means::Card, "?CPD:CODTAR", key::UP, "?CPD:MONTOTAR"},
        {Means::Card, "?CPD:CODTAR", key::ESC, "?CPD:MONTOTAR"},
        {Means::Card, "?CPD:CODTAR", key::SHIFT_TAB, "?CPD:MONTOTAR"},
        {Means::Instrument1, "?CPD:CODTARINSTRU1", key::F2, "?CPD:CODTARINSTRU1", "SeleccInstrumento1"},
        {Means::Instrument1, "?CPD:CODBANINSTRU1", key::F2, "?CPD:CODBANINSTRU1", "SeleccBancoInstru1"},
        {Means::Instrument2, "?CPD:CODTARINSTRU2", key::F2, "?CPD:CODTARINSTRU2", "SeleccInstrumento2"},
        {Means::Instrument2, "?CPD:CODBANINSTRU2", key::F2, "?CPD:CODBANINSTRU2", "SeleccBancoInstru2"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        paying("100");
        ScriptDriver s;
        // The means takes the whole payment and shows its details.
        if (r.means == Means::Cheque) {
            upToTheCard(s, "0", "0").focus("?CPD:MONTOCHE").type("?CPD:MONTOCHE", "100").press(key::TAB);
            s.type("?CPD:NUMCHE", "991");
        } else {
            upToTheCard(s, "0", "0");
            if (r.means != Means::Card) s.type("?CPD:MONTOTAR", "0").press(key::TAB);
            if (r.means == Means::Instrument2) s.type("?CPD:MONTOINSTRU1", "0").press(key::TAB);
            s.press(key::TAB);
            if (r.means == Means::Card) s.type("?CPD:NUMTAR", "4111");
        }
        // An instrument's bank wants its type first.
        const std::string field = r.field;
        if (field.starts_with("?CPD:CODBANINSTRU")) s.type("?CPD:CODTARINSTRU" + field.substr(17), "05");
        s.focus(r.field).press(r.key);
        if (r.opens) s.expectWindow(r.opens).close().expectWindow("DetallePagoCompras");
        const std::string to = r.to;
        s.inspect([to](const Screen& sc) { EXPECT_EQ(sc.focusName(), to); }).accept("?Cancel");
        ASSERT_TRUE(run(s, DetallePagoCompras));
        EXPECT_EQ(BGLO.GRABO1, 0);
    }
}

// The card's type and both instruments reach the payment the posting stores.
TEST_F(PurchasePayment, TheCardAndTheInstrumentsArePostedWithThePayment) {
    line("P9", "L1", "A1", "1", "100", "0");
    header("100", "0", "0", "0", "100");
    CPD.MONTOEFE = rt::Value(d("10"));
    CPD.MONTOTAR = rt::Value(d("40"));
    CPD.NUMTAR = "4111";
    CPD.CODTAR = "T1";
    CPD.MONTOINSTRU1 = rt::Value(d("30"));
    CPD.NUMINSTRU1 = "TR-7";
    CPD.CODTARINSTRU1 = "05";
    CPD.CODBANINSTRU1 = "B1";
    CPD.MONTOINSTRU2 = rt::Value(d("20"));
    CPD.CODTARINSTRU2 = "05";
    core::Saved<PurchaseWritten> r;
    ASSERT_EQ((r = savePurchase(input(Kind::Invoice, "P9"))).saved.code, 0) << r.saved.failure;
    ASSERT_TRUE(document("PAGxFAC"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("100"));
    EXPECT_EQ(CPD.MONTOTAR.get(), d("40"));
    EXPECT_EQ(CPD.CODTAR.get(), "T1");
    EXPECT_EQ(CPD.MONTOINSTRU1.get(), d("30"));
    EXPECT_EQ(CPD.NUMINSTRU1.get(), "TR-7");
    EXPECT_EQ(CPD.CODTARINSTRU1.get(), "05");
    EXPECT_EQ(CPD.CODBANINSTRU1.get(), "B1");
    EXPECT_EQ(CPD.MONTOINSTRU2.get(), d("20"));
    EXPECT_EQ(CPD.CODTARINSTRU2.get(), "05");
}

}  // namespace
}  // namespace clinora::purchases
