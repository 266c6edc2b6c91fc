// Invoices financed in bills from the credit-note marks, driven as a user
// would: the bills generated, one changed in the bill form, and what the
// conversion leaves on the account.
#include <string>

#include "core/dictionary/files/vendedores.hpp"
#include "platform/rt/picture.hpp"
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

class Conversion : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        owe("FAC1", "FAC", "457", "100", today, today);
        owe("FAC2", "FAC", "458", "40", today, today - 3);
        store(VENDEDORES, [] {
            VEN.CODVEN = "V1";
            VEN.NOMBRE = "Cobrador Uno";
        });
        creditMarks().clear();
        creditMarks().set("FAC1", Mark{d("60"), {}, {}, {}});
        creditMarks().set("FAC2", Mark{d("40"), {}, {}, {}});
        GLO.TIPREG = 1;
        GLO.CODIGO = "C1";
        GLO.CANCOPIAS = 1;
        RGLO.TOTALPAGO1 = d("100");
    }
    void TearDown() override {
        creditMarks().clear();
        Account::TearDown();
    }
    // The bills' parameters up to the generated list: 2 bills, 30 days apart.
    ScriptDriver& parameters(ScriptDriver& s) {
        return s.expectWindow("Pagocongiros_Win")
            .type("?GLO:NUMGIR", "2")
            .press(key::TAB)
            .press(key::TAB)  // the description proposed
            .press(key::TAB)  // issued today
            .type("?GLO:DIASGIR", "30")
            .press(key::TAB)
            .press(key::TAB)  // the first due date follows
            .type("?GLO:VENDEDOR", "V1")
            .press(key::TAB)
            .press(key::TAB)  // the lookup button
            .type("?GLO:MONTOMANEJO", "5")
            .press(key::TAB)
            .type("?GLO:MONTOINTERES", "15")
            .press(key::TAB)
            .press(key::TAB);  // the total: marked amount, handling and interest
    }
};

TEST_F(Conversion, TwoInvoicesWithHandlingAndInterestInTwoBills) {
    ScriptDriver s;
    parameters(s)
        .inspect([this](const Screen& w) {
            EXPECT_EQ(w.value("?GLO:TOTALPAGO1"), "120.00");
            EXPECT_EQ(w.value("?GLO:FECVEN"), rt::formatDate(today + 30, "@D06b"));
            EXPECT_EQ(w.control("?LIST:3").rows.size(), 2u);
            EXPECT_EQ(w.value("?LOC:TOTALGIROS"), "120.00");
            EXPECT_EQ(w.focusName(), "?LIST:3");
        })
        .press(key::ESC)
        .accept("?ACTUALIZARGIROS")
        .answer(rt::BUTTON_YES)  // "Desea actualizar la información existente."
        .answer(rt::BUTTON_NO);  // "Desea imprimir los giros o letras de cambio."
    Pagocongiros_Win();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(RGLO.GRABO, 1);
    EXPECT_EQ(RGLO.GIROSCREADOS, 1);
    EXPECT_EQ(documents("N/CxFAC"),
              (std::vector<std::string>{"457 000007 P/G 60.00 0.00", "458 000007 P/G 40.00 0.00"}));
    EXPECT_EQ(documents("GIRO"), (std::vector<std::string>{"1/2  60.00 60.00", "2/2  60.00 60.00"}));
    EXPECT_EQ(balanceOf("FAC1"), "40.00");
    EXPECT_EQ(balances(), "260.00 100.00 0.00");  // the balance rises by the handling and interest
    expectBalancesMatchDocuments();
}

// A conversion begun on the account prints its credit notes as many times
// as the account opened with, and finances what the account marked,
// whatever another window left in GLO:CANCOPIAS and RGLO.TOTALPAGO1
// meanwhile (it printed that many, and took the other amount's interest).
TEST_F(Conversion, TheAccountsConversionPrintsItsNotesWithTheAccountsCopies) {
    GLO.COPIAS = 1;
    DCT.ACTNCCXC = 1;  // the credit-note tab
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1")
        .press(key::TAB)
        .chooseTab("?Tab:NotaCredito")
        .choose("?LIST1", 1)
        .accept("?MODIFNC")
        .expectWindow("PagarDetalle_Frm")
        .type("?CPD:MONTOPAG", "100")
        .accept("?OK")
        .expectWindow("CuentasPorCobrar")
        .inspect([](const Screen&) { GLO.CANCOPIAS = 3; })
        .accept("?NCGIROS");
    parameters(s)
        .inspect([](const Screen&) { RGLO.TOTALPAGO1 = d("1"); })  // nor another amount financed
        .press(key::ESC)
        .accept("?ACTUALIZARGIROS")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_NO)  // the bills are not printed
        .expectWindow("CuentasPorCobrar")
        .accept("?CERRAR");
    CuentasPorCobrar();
    DCT.ACTNCCXC = 0;
    ASSERT_TRUE(s.ok()) << s.account();
    ASSERT_EQ(RGLO.GIROSCREADOS, 1);
    int notes = 0;
    for (const std::string& p : printed()) notes += p.rfind("NC.rpt:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(documents("GIRO"), (std::vector<std::string>{"1/2  60.00 60.00", "2/2  60.00 60.00"}));
    EXPECT_EQ(balances(), "260.00 100.00 0.00");  // the balance rises by the handling and interest
    expectBalancesMatchDocuments();
}

TEST_F(Conversion, ABillChangedInTheFormChangesWhatIsFinanced) {
    ScriptDriver s;
    parameters(s)
        .choose("?LIST:3", 2)
        .accept("?CHANGE:2")
        .expectWindow("UpdateGirosNC")
        .type("?GIR:MONTOBRU", "70")
        .press(key::TAB)
        .expectWindow("Pagocongiros_Win")
        .press(key::ESC)
        .answer(rt::BUTTON_OK)  // the total follows the bills
        .inspect([](const Screen& w) { EXPECT_EQ(w.value("?GLO:TOTALPAGO1"), "130.00"); })
        .accept("?ACTUALIZARGIROS")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_NO);
    Pagocongiros_Win();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(s.messages().at(0).text,
              "El monto total de los giros o letras es diferente al monto inicial. El mismo será ajustado");
    EXPECT_EQ(documents("GIRO"), (std::vector<std::string>{"1/2  60.00 60.00", "2/2  70.00 70.00"}));
    EXPECT_EQ(balances(), "270.00 100.00 0.00");
    expectBalancesMatchDocuments();
}

TEST_F(Conversion, AnInvoiceDatedAfterTheBillsRefusesTheWholeConversion) {
    ScriptDriver s;
    s.expectWindow("Pagocongiros_Win")
        .type("?GLO:NUMGIR", "1")
        .press(key::TAB)
        .press(key::TAB)
        .type("?GLO:FECHA", rt::formatDate(today - 1, "@d06b"))  // before FAC1
        .press(key::TAB)
        .type("?GLO:DIASGIR", "30")
        .press(key::TAB)
        .press(key::TAB)
        .type("?GLO:VENDEDOR", "V1")
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .press(key::TAB)
        .press(key::ESC)
        .accept("?ACTUALIZARGIROS")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK);  // dated after the bills
    Pagocongiros_Win();
    ASSERT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(RGLO.GIROSRECHAZO, 1);
    EXPECT_EQ(RGLO.GRABO, 0);
    EXPECT_TRUE(documents("GIRO").empty());
    EXPECT_EQ(balanceOf("FAC1"), "100.00");
    EXPECT_EQ(counter("NROININC"), 7);
}

// Each key of the window from where it is pressed: the number of bills
// leaves storing nothing, the fields after it step back and on, the buttons
// step between themselves or back to the total, the drawn bills' list edits
// on Enter and goes back to Aceptar on Esc.
TEST_F(Conversion, EveryKeyGoesWhereItsRowSays) {
    enum Stage { Opened, Counted, Drawn, Left };  // Left: the list left with Esc
    struct Row {
        Stage stage;
        const char* at;
        int key;
        const char* focus;  // "": the window closes
        const char* opens = nullptr;
    };
    const Row rows[] = {
        {Opened, "?GLO:NUMGIR", key::ESC, ""},
        {Opened, "?GLO:NUMGIR", key::UP, ""},
        {Opened, "?GLO:NUMGIR", key::SHIFT_TAB, ""},
        {Counted, "?GLO:DESCRIPGIR", key::ESC, "?GLO:NUMGIR"},
        {Counted, "?GLO:DESCRIPGIR", key::UP, "?GLO:NUMGIR"},
        {Counted, "?GLO:DESCRIPGIR", key::DOWN, "?GLO:FECHA"},
        {Drawn, "?LIST:3", key::ENTER, nullptr, "UpdateGirosNC"},
        {Drawn, "?LIST:3", key::ESC, "?ACTUALIZARGIROS"},
        {Left, "?GLO:VENDEDOR", key::F2, nullptr, "SeleccVendedores"},
        {Left, "?GLO:MONTOINTERES", key::UP, "?GLO:MONTOMANEJO"},
        {Left, "?ACTUALIZARGIROS", key::RIGHT, "?CANCELARGIROS"},
        {Left, "?ACTUALIZARGIROS", key::UP, "?GLO:TOTALPAGO1"},
        {Left, "?ACTUALIZARGIROS", key::ESC, "?GLO:TOTALPAGO1"},
        {Left, "?CANCELARGIROS", key::LEFT, "?ACTUALIZARGIROS"},
        {Left, "?CANCELARGIROS", key::ENTER, ""},  // Enter presses it, the station's rule
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.stage) + " " + r.at + " " + ui::keyName(r.key));
        RGLO.GRABO = 0;
        ScriptDriver s;
        if (r.stage == Counted) s.expectWindow("Pagocongiros_Win").type("?GLO:NUMGIR", "2").press(key::TAB);
        if (r.stage >= Drawn) parameters(s);
        if (r.stage == Left) s.press(key::ESC);
        ui::testing::pressLeadingTo(s, "Pagocongiros_Win", r.at, r.key, {r.focus, r.opens}, "?CANCELARGIROS");
        // Left from the total the bills are drawn again, the list taking the focus.
        if (r.focus && std::string(r.focus) == "?GLO:TOTALPAGO1") s.press(key::ESC).accept("?CANCELARGIROS");
        Pagocongiros_Win();
        EXPECT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(RGLO.GRABO, 0);
        EXPECT_TRUE(documents("GIRO").empty());
    }
    // Enter in the number of bills takes it and goes on, as Tab does.
    const bool enterAsTab = ui::enterAsTab();
    ui::setEnterAsTab(true);
    ScriptDriver s;
    s.expectWindow("Pagocongiros_Win")
        .type("?GLO:NUMGIR", "2")
        .press(key::ENTER)
        .inspect([](const Screen& w) { EXPECT_EQ(w.focusName(), "?GLO:DESCRIPGIR"); })
        .accept("?CANCELARGIROS");
    Pagocongiros_Win();
    ui::setEnterAsTab(enterAsTab);
    EXPECT_TRUE(s.ok()) << s.account();
}

}  // namespace
}  // namespace clinora::receivables::testing
