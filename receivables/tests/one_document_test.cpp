// The collection of one document, driven as a user would: the withholdings
// proposed and typed, the means, and what the posting leaves on the account.
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/key_rows.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/tests/account_fixture.hpp"
#include "receivables/windows/windows.hpp"

namespace clinora::receivables::testing {
namespace {

using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

class OneDocument : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        ASSERT_EQ(CONCEPTOSRET.file().openOrCreate(), 0);
        // An invoice of 1,000.00 and 160.00 of VAT, dated before today.
        store(CPDOCUML, [&] {
            CPD.CONTROL = "FAC1";
            CPD.CONTROLDOC = "FAC1";
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.TIPTRAN = "FAC";
            CPD.NUMREF = "457";
            CPD.FECEMIS = today - 10;
            CPD.FECVENC = today + 20;
            CPD.MONTOBRU = d("1000");
            CPD.MONTOSUB = d("1000");
            CPD.BASEIMPONIBLEIVA = d("1000");
            CPD.MONTOIMP = d("160");
            CPD.PORIMP = d("16");
            CPD.MONTOTOT = d("1160");
            CPD.MONTOSAL = d("1160");
            CPD.TOTCONTADOR = 1;
        });
        customer([] {
            PRO.MONTODEB = d("1160");
            PRO.PORRETIMP = d("75");
        });
        store(BANCOS, [] {
            BAN.CODIGO = "B01";
            BAN.NOMBRE = "Banco Uno";
        });
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        ASSERT_EQ(PARAMEML.file().get(PAR.KEYPAR01), 0);
        PAR.NROPAGOCXP = 999999;  // the payables' payment counter numbers the payment
        PAR.NRORETIMP = 0;        // a stored 0 counts as 1
        ASSERT_EQ(PARAMEML.file().put(), 0);
        DCT.CONESPECIAL = 1;
        GLO.TIPREG = 1;
        GLO.CODIGO = "C1";
        RGLO.CONTROLCOBRO = "FAC1";
    }
    // The window closes the files it opened; the checks read them again.
    static void collect() {
        totalpagoCXC_UNO();
        for (const FileHandle* h : kFiles)
            if (!h->file().isOpen()) {
                ASSERT_EQ(h->file().openOrCreate(), 0);
            }
    }
    void TearDown() override {
        CONCEPTOSRET.file().close();
        Account::TearDown();
    }
};

TEST_F(OneDocument, TheVatWithheldAndTheRestByChequeLeaveTheAccountInStep) {
    paymentMarks().set("FAC1", Mark{d("1160"), d("1000"), d("16"), {}});
    ScriptDriver d;
    d.expectWindow("totalpagoCXC_UNO")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:MONTORETSOBREIMP");
            EXPECT_EQ(s.value("?LOC:MONTORETSOBREIMP"), "120.00");  // the customer's 75 % proposed
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,040.00");
            EXPECT_FALSE(s.control("?LOC:BENEFICIARIO").visible);
        })
        .type("?LOC:MONTORETSOBREIMP", "%50")  // a rate typed before its sign
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?LOC:MONTORETSOBREIMP"), "80.00");
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,080.00");
        })
        .type("?LOC:MONTOEFE", "80")
        .press(key::TAB)
        .type("?LOC:MONTOCHE", "1000")
        .press(key::TAB)
        .type("?LOC:CODBANCO", "B01")
        .press(key::TAB)
        .type("?LOC:NUMCHE", "000777")
        .press(key::TAB)
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_NO);  // "Desea imprimir recibo de retención IVA"
    RGLO.GRABO = 0;
    collect();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(RGLO.GRABO, 1);
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 999999 1080.00 0.00"}));
    EXPECT_EQ(documents("N/DxRET"), (std::vector<std::string>{"457 000001 80.00 0.00"}));
    EXPECT_EQ(balanceOf("FAC1"), "0.00");
    EXPECT_EQ(balances(), "1160.00 1160.00 0.00");
    EXPECT_EQ(counter("NRORETIMP"), 2);
    EXPECT_TRUE(cashLines().empty());  // a collection of one document makes no cash-box line
    EXPECT_EQ(paymentMarks().find("FAC1"), nullptr);
    expectBalancesMatchDocuments();
}

TEST_F(OneDocument, AnAdvancePaysPartAndItsNoteIsConsumed) {
    DCT.CONESPECIAL = 0;
    advanceNote("ANT1", "000031", "300");
    paymentMarks().set("FAC1", Mark{d("500"), d("1000"), d("16"), {}});
    ScriptDriver d;
    d.expectWindow("totalpagoCXC_UNO")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.control("?LOC:MONTORETSOBREIMP").visible);
            EXPECT_EQ(s.value("?CPD:MONTOPAG"), "500.00");
        })
        .type("?LOC:MONTOPA", "300")
        .press(key::TAB)
        .type("?LOC:MONTOEFE", "200")
        .press(key::TAB)
        .accept("?ACEPTAR");
    collect();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 999999 200.00 0.00"}));
    EXPECT_EQ(documents("P/AxFAC"), (std::vector<std::string>{"457 457 P/A 300.00 0.00"}));
    EXPECT_EQ(balanceOf("FAC1"), "660.00");
    EXPECT_EQ(balanceOf("ANT1"), "0.00");
    EXPECT_EQ(balances(), "1160.00 500.00 0.00");
    expectBalancesMatchDocuments();
}

// A negative means would let another exceed the debt (cash -100 and a
// cheque of 1,260 for 1,160): it is refused where it is typed and at Aceptar.
TEST_F(OneDocument, ANegativeMeansIsRefusedAndNoChequeExceedsTheDebt) {
    DCT.CONESPECIAL = 0;
    paymentMarks().set("FAC1", Mark{d("1160"), d("1000"), d("16"), {}});
    ScriptDriver d;
    d.expectWindow("totalpagoCXC_UNO")
        .type("?LOC:MONTOEFE", "-100")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:MONTOEFE");
            EXPECT_EQ(s.value("?LOC:MONTOEFE"), "0.00");
        })
        .type("?LOC:MONTOEFE", "100")
        .press(key::TAB)
        .type("?LOC:MONTOCHE", "1260")
        .press(key::TAB)
        .type("?LOC:CODBANCO", "B01")
        .press(key::TAB)
        .type("?LOC:NUMCHE", "000777")
        .press(key::TAB)
        .type("?LOC:MONTOEFE", "-100")  // straight to Aceptar
        .accept("?ACEPTAR")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:MONTOEFE"); })
        .type("?LOC:MONTOEFE", "100")
        .type("?LOC:MONTOCHE", "1060")
        .accept("?ACEPTAR");
    collect();
    ASSERT_TRUE(d.ok()) << d.account();
    const auto boxes = d.messages();
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "El monto indicado no puede ser negativo.");
    EXPECT_EQ(boxes[1].text, "El monto indicado no puede ser negativo.");
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 999999 1160.00 0.00"}));
    EXPECT_EQ(balanceOf("FAC1"), "0.00");
    expectBalancesMatchDocuments();
}

TEST_F(OneDocument, NothingToCollectClosesAtOnceOrSaysSo) {
    RGLO.CONTROLCOBRO = "";
    ScriptDriver none;
    totalpagoCXC_UNO();  // no document: no window, no message
    EXPECT_TRUE(none.ok()) << none.account();
    RGLO.CONTROLCOBRO = "FAC1";  // a document with nothing marked
    ScriptDriver zero;
    zero.answer(rt::BUTTON_OK);
    totalpagoCXC_UNO();
    ASSERT_TRUE(zero.ok()) << zero.account();
    ASSERT_EQ(zero.messages().size(), 1u);
    EXPECT_EQ(zero.messages()[0].text.rfind("Error monto a pagar no puede ser cero.", 0), 0u);
    EXPECT_EQ(RGLO.GRABO, 0);
    EXPECT_TRUE(documents("PAGxFAC").empty());
}

// Where the window opens, and the keys of the window from each field: back out of the VAT withheld or
// the amount leaves with nothing posted and tells the caller so; back out of
// the date goes to the amount; once the focus has been in one of those, Up
// and Esc step back and Down on anywhere; F2 opens a code's list.
TEST_F(OneDocument, EveryKeyGoesWhereItsRowSays) {
    struct Row {
        const char* at;  // nullptr: the field with the focus as the window opens
        int key;
        const char* focus;  // "": the window closes with nothing posted
        const char* opens = nullptr;
        bool vat = true;         // the company withholds VAT
        const char* rate = "0";  // the customer's: a VAT withholding proposed
    };
    const Row rows[] = {
        // The VAT withheld first when the company withholds it and none is
        // proposed; else the income tax's code.
        {nullptr, 0, "?LOC:MONTORETSOBREIMP"},
        {nullptr, 0, "?LOC:CODRET_ISLR", nullptr, true, "75"},
        {nullptr, 0, "?LOC:CODRET_ISLR", nullptr, false},
        {"?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
        {"?LOC:CODRET_ISLR", key::F2, nullptr, "SeleccConceptosRet"},
        {"?LOC:MONTORETSOBREIMP", key::ESC, ""},
        {"?LOC:MONTORETSOBREIMP", key::UP, ""},
        {"?LOC:MONTORETSOBREIMP", key::SHIFT_TAB, ""},
        {"?CPD:MONTOPAG", key::ESC, ""},
        {"?CPD:MONTOPAG", key::UP, ""},
        {"?CPD:MONTOPAG", key::SHIFT_TAB, ""},
        {"?LOC:FECHA", key::ESC, "?CPD:MONTOPAG"},
        {"?LOC:FECHA", key::UP, "?CPD:MONTOPAG"},
        {"?LOC:FECHA", key::SHIFT_TAB, "?CPD:MONTOPAG"},
        {"?LOC:FECHA", key::UP, "?CPD:MONTOPAG", nullptr, false},
        // The VAT withheld had the focus: the keys step anywhere.
        {"?LOC:CODRET_ISLR", key::DOWN, "?LOC:BASEPARARET_ISLR"},
        {"?LOC:PORCENTAJERET_ISLR", key::UP, "?LOC:BASEPARARET_ISLR"},
        {"?LOC:MONTOCHE", key::UP, "?LOC:MONTOEFE"},
        {"?LOC:MONTOCHE", key::ESC, "?LOC:MONTOEFE"},
        {"?LOC:MONTOEFE", key::DOWN, "?LOC:MONTOCHE"},
        // None of them had it yet: Up stays put.
        {"?LOC:MONTOCHE", key::UP, "?LOC:MONTOCHE", nullptr, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.at ? r.at : "(opening)") + " " + ui::keyName(r.key) +
                     (r.vat ? "" : " (no VAT withheld)") + " rate " + r.rate);
        customer([&r] {
            PRO.CALCIMPUESTO = 1;
            PRO.PORRETIMP = d(r.rate);
        });
        DCT.CONESPECIAL = r.vat ? 1 : 0;
        paymentMarks().set("FAC1", Mark{d("1160"), d("1000"), d("16"), {}});
        RGLO.GRABO = 1;  // as the caller left it
        ScriptDriver s;
        s.expectWindow("totalpagoCXC_UNO");
        if (r.at)
            ui::testing::pressLeadingTo(s, "totalpagoCXC_UNO", r.at, r.key, {r.focus, r.opens}, "?Cancelar");
        else
            s.inspect([&r](const Screen& sc) { EXPECT_EQ(sc.focusName(), r.focus); }).accept("?Cancelar");
        collect();
        EXPECT_TRUE(s.ok()) << s.account();
        const bool leftBack = r.focus && !*r.focus;
        EXPECT_EQ(RGLO.GRABO, leftBack ? 0 : 1);
        EXPECT_TRUE(documents("PAGxFAC").empty());
    }
    paymentMarks().clear();
}

}  // namespace
}  // namespace clinora::receivables::testing
