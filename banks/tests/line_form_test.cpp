// The bank movement's accounting line ("Movimiento"): the card type of a
// point-of-sale deposit with the commission its first line takes off, one
// line per opening, and the road of a point-of-sale deposit through the
// movement form with the step locator of its lines.
#include "banks/banks.hpp"
#include "banks/tests/bank_fixture.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "platform/ui/keys.hpp"

#include <vector>

namespace clinora::banks::testing {
namespace {

namespace key = ui::key;

class BankLine : public Bank {
protected:
    void SetUp() override {
        Bank::SetUp();
        storeAccount("1.1.01", "Banco Uno");
        storeAccount("4.1.01", "Ingresos");
        storeAccount("6.1.01", "Comisiones", 1, 0);
        for (auto [code, name, rate] : {std::tuple{"VISA", "Visa", "2.00"}, {"MC", "Master", "1.50"}})
            store(core::TIPOSTAR, [code = code, name = name, rate = rate] {
                core::TAR.CODTAR = code;
                core::TAR.NOMBRE = name;
                core::TAR.PORRET = rt::Value(amount(rate));
            });
        core::DCT.AGREGARBAN = 1;
    }
    void TearDown() override {
        core::DCT.AGREGARBAN = 0;
        state() = ModuleState{};
        core::GLO.LINEA = 0;
        core::GLO.DIFERENCIAS = rt::Decimal(0);
        Bank::TearDown();
    }
    // The lines of movement `control`: "number account debit credit".
    static std::vector<std::string> storedLines(const char* control) {
        std::vector<std::string> v;
        data::RecordFile& f = core::CONBANCO.file();
        f.openOrCreate();
        core::CONBANCO.buffer().clear();
        CON.CONTROL = control;
        if (f.setKeyFrom(CON.KEYCON01) == 0)
            while (f.next() == 0 && CON.CONTROL.get() == control)
                v.push_back(std::to_string(CON.NUMLIN) + " " + std::string(rt::clip(CON.CUENTACON.get())) + " " +
                            CON.DEBITOS.get().toString(2) + " " + CON.CREDITOS.get().toString(2));
        f.close();
        return v;
    }
};

// The debit proposes the open difference again only with a card type of a
// rate: less the commission (the factor in two decimals) on the first line
// of a point-of-sale deposit, the plain difference once a line was taken or
// off a point-of-sale deposit; a card type without a rate leaves what was typed.
TEST_F(BankLine, TheDebitProposesTheDifferenceLessTheCardCommissionOnTheFirstLine) {
    const struct {
        int pointOfSale, accepted;
        const char* card;  // typed in "Tipo de tarjeta:"; empty: none
        const char* difference;
        const char *debit, *credit;  // on entering the debit, after "5" was typed in it
        const char* rate;            // shown beside the card's name
    } rows[] = {
        {1, 0, "VISA", "-102", "100.00", "", "2.00"}, {1, 0, "MC", "-102", "100.00", "", "1.50"},  // 1.015 held as 1.02
        {1, 0, "VISA", "102", "", "100.00", "2.00"},  {1, 1, "VISA", "-102", "102.00", "", "2.00"},
        {1, 0, "", "-102", "5.00", "", "0.00"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.card) + " " + r.difference + " " + std::to_string(r.accepted));
        state().esPuntoDeVenta = r.pointOfSale;
        state().lineasAceptadas = r.accepted;
        core::GLO.LINEA = 1;
        core::GLO.DIFERENCIAS = amount(r.difference);
        CON.CONTROL = "M1";
        ScriptDriver d;
        d.expectWindow("Act_Cuentas").inspect([](const Screen& s) {
            EXPECT_EQ(s.state().props.title, "Movimiento");
            EXPECT_TRUE(s.shown("?LOC:CODTAR"));
            EXPECT_EQ(s.value("?TAR:NOMBRE"), "");
        });
        if (*r.card) d.type("?LOC:CODTAR", r.card).press(key::TAB);
        d.type("?CON:DEBITOS", "5")
            .focus("?CON:DESCRIP1")
            .focus("?CON:DEBITOS")
            .inspect([&r](const Screen& s) {
                EXPECT_EQ(s.value("?TAR:PORRET"), r.rate);
                EXPECT_EQ(s.value("?CON:DEBITOS"), r.debit);
                EXPECT_EQ(s.value("?CON:CREDITOS"), r.credit);
            })
            .accept("?Cancel");
        EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// Off a point-of-sale deposit the card type is not asked; the cost centre
// and the third party show until the account says it needs neither, and a
// stored line closes the form with its number two above the last.
TEST_F(BankLine, ALineIsStoredAloneNumberedTwoAboveTheLast) {
    core::GLO.LINEA = 1;
    core::GLO.DIFERENCIAS = amount("150");
    CON.CONTROL = "M1";
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.shown("?LOC:CODTAR"));
         EXPECT_TRUE(s.shown("?CON:CODCC"));
         EXPECT_TRUE(s.shown("?CON:NOMBRE"));
         EXPECT_EQ(s.value("?CON:CREDITOS"), "150.00");
     })
        .type("?CON:CUENTACON", "4.1.01")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?CON:CODCC"));
            EXPECT_FALSE(s.shown("?CON:NOMBRE"));
            EXPECT_EQ(s.value("?CON:DESCRIP1"), "Ingresos");
        })
        .accept("?OK");
    EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(storedLines("M1"), std::vector<std::string>{"3 4.1.01 0.00 150.00"});
    EXPECT_EQ(core::GLO.LINEA, 3);
    EXPECT_TRUE(core::GLO.DIFERENCIAS.get().isZero());
    EXPECT_EQ(state().lineasAceptadas, 1);
}

// A card type not on file opens "Medios de pago": its choice comes back into
// the entry with its name and rate; left without a choice, the focus stays
// on the entry and no card type shows. F2 on the account opens its list.
TEST_F(BankLine, ACardTypeNotOnFileOpensThePaymentMeans) {
    state().esPuntoDeVenta = 1;
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose);
        core::GLO.LINEA = 1;
        CON.CONTROL = "M1";
        ScriptDriver d;
        d.type("?LOC:CODTAR", "AMEX").press(key::TAB).expectWindow("SelTarjetas");
        if (choose)
            d.choose("?Browse:1", 2, true);
        else
            d.accept("?Close");
        d.expectWindow("Act_Cuentas")
            .inspect([choose](const Screen& s) {
                EXPECT_EQ(s.value("?LOC:CODTAR"), choose ? "VISA" : "AMEX");
                EXPECT_EQ(s.value("?TAR:NOMBRE"), choose ? "Visa" : "");
                if (!choose) {
                    EXPECT_EQ(s.focusName(), "?LOC:CODTAR");
                }
            })
            .focus("?CON:CUENTACON")
            .press(key::F2)
            .expectWindow("SelectCuentas")
            .accept("?Close")
            .expectWindow("Act_Cuentas")
            .accept("?Cancel");
        EXPECT_EQ(runWith(ui::InsertRecord, Act_Cuentas), ui::RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

// A deposit of point-of-sale card payments: its first line, opened at once,
// asks the card type and proposes the amount less the commission; the rest
// goes on a line added with "&Agregar". The lines list steps to a line by
// its number.
TEST_F(BankLine, APointOfSaleDepositTakesTheCommissionOffItsFirstLine) {
    store(core::CENTROSCOSTOS, [] { core::CEN.CENTROCOSTO = "VENTAS"; });
    readBank("B01");
    ScriptDriver d;
    d.press(key::ENTER)
        .press(key::ENTER)
        .accept("?TIPOREF:DP")
        .press(key::ENTER)
        .accept("?GLO:ESPUNTODEVENTA")
        .type("?MOV:REFEREN", "DEP-9")
        .press(key::ENTER)
        .press(key::ENTER)
        .press(key::ENTER)
        .type("?MOV:DEBITOS", "510")
        .press(key::ENTER)
        .expectWindow("Act_Cuentas")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:CREDITOS"), "510.00"); })
        .type("?CON:CUENTACON", "4.1.01")
        .press(key::TAB)
        .type("?LOC:CODTAR", "VISA")
        .press(key::TAB)
        .focus("?CON:DEBITOS")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CON:CREDITOS"), "500.00"); })
        .accept("?OK")
        .expectWindow("UpdateMovbanco")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:DIFERENCIA"), "10.00"); })
        .accept("?Insert")
        .expectWindow("Act_Cuentas")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?CON:CREDITOS"), "10.00");
            EXPECT_EQ(s.value("?LOC:CODTAR"), "");
        })
        .type("?CON:CUENTACON", "6.1.01")
        .press(key::TAB)
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // the commission's account needs a cost centre
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CON:CODCC"); })
        .type("?CON:CODCC", "VENTAS")
        .press(key::TAB)
        .accept("?OK")
        .expectWindow("UpdateMovbanco")
        .focus("?List")
        .press('5')
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").selected, 3); })
        .press('1')
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").selected, 1); })
        .press('3')
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").selected, 2); })
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?OK"); })
        .accept("?OK")
        .answer(rt::BUTTON_OK);  // the bank has no deposit form
    EXPECT_EQ(runWith(ui::InsertRecord, UpdateMovbanco), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(boxTexts(d),
              (std::vector<std::string>{
                  "Debe indicar el centro de costo.",
                  "No hay formato de depósito asociado para este banco. No se puede imprimir el depósito."}));
    const std::string control = MOV.CONTROL.get();
    EXPECT_EQ(storedLines(control.c_str()),
              (std::vector<std::string>{"1 1.1.01 510.00 0.00", "3 4.1.01 0.00 500.00", "5 6.1.01 0.00 10.00"}));
}

}  // namespace
}  // namespace clinora::banks::testing
