// The receivables account window walked with its keys: the customer entry,
// the lists of its tabs and the fields of the invoice and debit-note tabs.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/rt/message.hpp"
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

class AccountKeys : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        owe("FAC1", "FAC", "457", "1000", today + 5);
        for (auto* right : {&DCT.ACTPAGCXC, &DCT.ACTNCCXC, &DCT.ACTFACCXC, &DCT.ACTNDCXC, &DCT.ACTIMPCXC}) *right = 1;
        DCT.ACTGIRCXC = 0;
        DCT.VALCOBRADOR = "";
        store(VENDEDORES, [] {
            VEN.CODVEN = "V1";
            VEN.NOMBRE = "Cobrador Uno";
        });
    }
};

// One key pressed in one control of a tab (C1 loaded unless the row says
// not), and what follows: the control with the focus, a window that opens
// (closed again), or "" for the account window closing. A row without a key
// only looks where the tab put the focus; key 0 presses the control itself
// (a button, answered with `answer` when it asks).
struct KeyRow {
    const char* tab;  // nullptr: Movimiento
    const char* at;
    int key;
    const char* focus = nullptr;
    const char* opens = nullptr;
    bool loaded = true;
    bool marked = false;         // FAC1 marked with 100 first
    const char* item = nullptr;  // the item then chosen from the popup menu
    unsigned answer = 0;         // also to the warning a key brings
    bool billed = false;         // two bills of 100 drawn first, left with Esc for a row at an entry
};

void drawBills(ScriptDriver& d) {
    d.type("?GLO:NUMGIR", "2")
        .press(key::TAB)
        .type("?GLO:DESCRIPGIR", "Financiamiento")
        .press(key::TAB)
        .type("?GLO:DIASGIR", "30")
        .press(key::TAB)
        .type("?GLO:TOTALPAGO", "100")
        .press(key::TAB);
}

void walk(ScriptDriver& d, const KeyRow& r) {
    if (!r.at) {
        d.inspect([want = std::string(r.focus)](const Screen& s) { EXPECT_EQ(s.focusName(), want); }).accept("?CERRAR");
        return;
    }
    if (!r.key && r.opens) {  // reached
        d.focus(r.at).expectWindow(r.opens).close().expectWindow("CuentasPorCobrar");
        d.inspect([want = std::string(r.focus)](const Screen& s) { EXPECT_EQ(s.focusName(), want); }).accept("?CERRAR");
        return;
    }
    if (!r.key) {
        d.accept(r.at);
        if (r.answer) d.answer(r.answer);
        d.inspect([want = std::string(r.focus)](const Screen& s) { EXPECT_EQ(s.focusName(), want); }).accept("?CERRAR");
        return;
    }
    if (r.answer) {
        d.focus(r.at)
            .press(r.key)
            .answer(r.answer)
            .inspect([want = std::string(r.focus)](const Screen& s) { EXPECT_EQ(s.focusName(), want); })
            .accept("?CERRAR");
        return;
    }
    if (!r.item) {
        ui::testing::pressLeadingTo(d, "CuentasPorCobrar", r.at, r.key, {r.focus, r.opens}, "?CERRAR");
        return;
    }
    d.focus(r.at)
        .press(r.key)
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Popup")); })
        .accept(r.item)
        .expectWindow(r.opens)
        .close()
        .expectWindow("CuentasPorCobrar")
        .accept("?CERRAR");
}

// A double click on a document to collect or credit opens it as Enter does.
TEST_F(AccountKeys, ADoubleClickOnADocumentOpensItAsEnterDoes) {
    for (auto [tab, list] : {std::pair{"?Tab:Pago", "?LIST"}, {"?Tab:NotaCredito", "?LIST1"}}) {
        SCOPED_TRACE(tab);
        paymentMarks().clear();
        creditMarks().clear();
        ScriptDriver d;
        d.type("?GLO:CODIGO", "C1")
            .press(key::TAB)
            .chooseTab(tab)
            .choose(list, 1, true)
            .expectWindow("PagarDetalle_Frm")
            .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CPD:MONTOPAG"), "1,000.00"); })
            .close()
            .expectWindow("CuentasPorCobrar")
            .accept("?CERRAR");
        CuentasPorCobrar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// "&Buscar:" on either list of documents goes to the first document of the
// kind typed, or of the kind after it, whatever its letter case; a letter
// typed on the list starts the search there.
TEST_F(AccountKeys, TheSearchEntryOfEachListGoesToTheKindTyped) {
    owe("ND1", "N/D", "000012", "50", today + 5);
    owe("GIR1", "GIRO", "000001", "80", today + 5);
    const struct {
        const char *tab, *entry, *list, *typed, *kind;
        bool onList = false;  // typed on the list, not in the entry
    } rows[] = {
        {"?Tab:Pago", "?LOC:BUSCARENPAGOS", "?LIST", "giro", "GIRO"},
        {"?Tab:Pago", "?LOC:BUSCARENPAGOS", "?LIST", "h", "N/D"},
        {"?Tab:Pago", "?LOC:BUSCARENPAGOS", "?LIST", "n", "N/D", true},
        {"?Tab:NotaCredito", "?LOC:BUSCARENNC", "?LIST1", "n/d", "N/D"},
        {"?Tab:NotaCredito", "?LOC:BUSCARENNC", "?LIST1", "fa", "FAC"},
        {"?Tab:NotaCredito", "?LOC:BUSCARENNC", "?LIST1", "g", "GIRO", true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.entry) + " " + r.typed);
        ScriptDriver d;
        d.type("?GLO:CODIGO", "C1").press(key::TAB).chooseTab(r.tab);
        // From the last row, so that the search has to move the highlight.
        d.focus(r.list).press(key::END);
        if (r.onList)
            d.press(std::toupper(r.typed[0]))
                .inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.entry); })
                .press(key::TAB);
        else
            d.type(r.entry, r.typed).press(key::TAB);
        d.inspect([&r](const Screen& s) {
             const auto& list = s.control(r.list);
             ASSERT_GE(list.selected, 1);
             EXPECT_EQ(list.rows.at(std::size_t(list.selected - 1)).at(0), r.kind);
         }).accept("?CERRAR");
        CuentasPorCobrar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(AccountKeys, EveryKeyOfTheWindowGoesWhereItsRowSays) {
    DCT.ACTGIRCXC = 1;
    // The station's last debit note, for the reprint to print.
    owe("ND1", "N/D", "9", "0", today);
    store(TEMPULTDOCUMENTO, [] {
        ULT.CODDOC = 7;
        ULT.CONTROL = "ND1";
    });
    const KeyRow rows[] = {
        // The customer entry.
        {nullptr, "?GLO:CODIGO", key::F2, nullptr, "SelecClientes", false},
        {nullptr, "?GLO:CODIGO", key::ESC, "", nullptr, false},
        {nullptr, "?GLO:CODIGO", key::UP, "", nullptr, false},
        {nullptr, "?GLO:CODIGO", key::ESC, ""},  // also with a customer loaded
        // The movements; the right button offers an invoice's lines.
        {nullptr, "?LIST:2", key::ESC, "?GLO:CODIGO"},
        {nullptr, "?LIST:2", 0, "?GLO:CODIGO", "SelecClientes", false},  // no customer yet: asked for, left
        {nullptr, "?LIST:2", key::MOUSE_RIGHT, nullptr, "VerdetalleFac", true, false, "?Popup:1"},
        // Where each tab puts the focus when it comes forward.
        {nullptr, nullptr, 0, "?LIST:2"},
        {"?Tab:Factura", nullptr, 0, "?LOC:NUMREF"},
        {"?Tab:NotaDebito", nullptr, 0, "?LOC:DESCRIP11"},
        {"?Tab:Pago", nullptr, 0, "?LIST"},
        {"?Tab:NotaCredito", nullptr, 0, "?LIST1"},
        {"?Tab:Giros", nullptr, 0, "?GLO:NUMGIR"},
        {"?Tab:Saldos", nullptr, 0, "?LOC:SALDO1"},
        // The documents to collect: Enter, the right button's "&Modificar"
        // or the button mark; Esc totals or goes back.
        {"?Tab:Pago", "?LIST", key::ENTER, nullptr, "PagarDetalle_Frm"},
        {"?Tab:Pago", "?LIST", key::MOUSE_RIGHT, nullptr, "PagarDetalle_Frm", true, false, "?Popup:2"},
        {"?Tab:Pago", "?LIST", key::ESC, "?LIST:2"},
        {"?Tab:Pago", "?LIST", key::ESC, nullptr, "totalpago", true, true},
        {"?Tab:Pago", "?CANCELARPAG", 0, "?GLO:CODIGO"},
        {"?Tab:Pago", "?REIMPRESIONP", 0, "?LIST", nullptr, true, false, nullptr, rt::BUTTON_NO},
        {"?Tab:NotaCredito", "?LIST1", key::ENTER, nullptr, "PagarDetalle_Frm"},
        {"?Tab:NotaCredito", "?LIST1", key::MOUSE_RIGHT, nullptr, "PagarDetalle_Frm", true, false, "?Popup:2"},
        {"?Tab:NotaCredito", "?CANCELARNC", 0, "?GLO:CODIGO"},
        {"?Tab:NotaCredito", "?REIMPRESIONN", 0, "?LIST1", nullptr, true, false, nullptr, rt::BUTTON_NO},
        // The invoice: its first field goes back to the movements, the
        // others step back and on.
        {"?Tab:Factura", "?LOC:NUMREF", key::ESC, "?LIST:2"},
        {"?Tab:Factura", "?LOC:NUMREF", key::UP, "?LIST:2"},
        {"?Tab:Factura", "?LOC:NUMREF", key::SHIFT_TAB, "?LIST:2"},
        {"?Tab:Factura", "?LOC:VENDEDOR", key::ESC, "?LOC:NUMREF"},
        {"?Tab:Factura", "?LOC:VENDEDOR", key::UP, "?LOC:NUMREF"},
        {"?Tab:Factura", "?LOC:VENDEDOR", key::DOWN, "?LOC:DESCRIP1"},
        {"?Tab:Factura", "?LOC:VENDEDOR", key::F2, nullptr, "SeleccVendedores"},
        {"?Tab:Factura", "?LOC:DESCRIP1", key::UP, "?LOC:VENDEDOR"},
        {"?Tab:Factura", "?LOC:OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
        {"?Tab:Factura", "?CANCELARFAC", 0, "?LIST:2"},
        // The debit note.
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::ESC, "?LIST:2"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::UP, "?LIST:2"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::SHIFT_TAB, "?LIST:2"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::DOWN, "?LOC:DESCRIP21"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP21", key::ESC, "?LOC:DESCRIP11"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP21", key::UP, "?LOC:DESCRIP11"},
        {"?Tab:NotaDebito", "?LOC:OPERACIONES1", key::F2, nullptr, "Tipos_Operaciones"},
        {"?Tab:NotaDebito", "?CANCELARND", 0, "?LIST:2"},
        {"?Tab:NotaDebito", "?REINPRIMIR", 0, "?LOC:DESCRIP11", nullptr, true, false, nullptr, rt::BUTTON_NO},
        {"?Tab:NotaDebito", "?REINPRIMIR", 0, "?LOC:DESCRIP11", nullptr, true, false, nullptr, rt::BUTTON_YES},
        // The bills: the count goes back to the movements, the others step
        // back and on; the drawn bills' list edits on Enter and goes back to
        // the collector on Esc.
        {"?Tab:Giros", "?GLO:NUMGIR", key::ESC, "?LIST:2"},
        {"?Tab:Giros", "?GLO:NUMGIR", key::UP, "?LIST:2"},
        {"?Tab:Giros", "?GLO:NUMGIR", key::SHIFT_TAB, "?LIST:2"},
        {"?Tab:Giros", "?GLO:DESCRIPGIR", key::ESC, "?GLO:NUMGIR", nullptr, true, false, nullptr, 0, true},
        {"?Tab:Giros", "?GLO:DESCRIPGIR", key::UP, "?GLO:NUMGIR", nullptr, true, false, nullptr, 0, true},
        {"?Tab:Giros", "?GLO:DESCRIPGIR", key::DOWN, "?GLO:FECHA", nullptr, true, false, nullptr, 0, true},
        // On with the field before it missing: warned back to that field.
        {"?Tab:Giros", "?GLO:NUMGIR", key::DOWN, "?GLO:NUMGIR", nullptr, true, false, nullptr, rt::BUTTON_OK},
        {"?Tab:Giros", "?GLO:VENDEDOR", key::F2, nullptr, "SeleccVendedores", true, false, nullptr, 0, true},
        {"?Tab:Giros", "?CANCELARGIROS", 0, "?GLO:CODIGO"},
        {"?Tab:Giros", "?ACTUALIZARGIROS", key::RIGHT, "?CANCELARGIROS"},
        {"?Tab:Giros", "?CANCELARGIROS", key::LEFT, "?ACTUALIZARGIROS"},
        {"?Tab:Giros", nullptr, 0, "?LIST:3", nullptr, true, false, nullptr, 0, true},
        {"?Tab:Giros", "?LIST:3", key::ENTER, nullptr, "UpdateGiros", true, false, nullptr, 0, true},
        {"?Tab:Giros", "?LIST:3", key::ESC, "?GLO:VENDEDOR", nullptr, true, false, nullptr, 0, true},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.tab ? r.tab : "?Tab:Movimiento") + " " + (r.at ? r.at : "(opened)") + " " +
                     ui::keyName(r.key) + (r.marked ? " marked" : "") + (r.billed ? " billed" : ""));
        paymentMarks().clear();
        ScriptDriver d;
        if (r.loaded) d.type("?GLO:CODIGO", "C1").press(key::TAB);
        if (r.tab) d.chooseTab(r.tab);
        if (r.marked) {
            d.choose("?LIST", 1)
                .accept("?MODIFFAC")
                .expectWindow("PagarDetalle_Frm")
                .type("?CPD:MONTOPAG", "100")
                .accept("?OK")
                .expectWindow("CuentasPorCobrar");
        }
        if (r.billed) {
            drawBills(d);
            if (r.at && std::string(r.at) != "?LIST:3") d.press(key::ESC);
        }
        walk(d, r);
        CuentasPorCobrar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The bills drawn, the entries are shut while the list has the focus (only
// the list's keys edit them) and open again when Esc leaves it; back on the
// number of bills, the bills and all that was typed are gone.
TEST_F(AccountKeys, TheBillEntriesAreShutWhileTheDrawnBillsHaveTheFocus) {
    DCT.ACTGIRCXC = 1;
    auto shut = [](bool want) {
        return [want](const Screen& s) {
            EXPECT_EQ(s.focusName(), want ? "?LIST:3" : "?GLO:VENDEDOR");
            EXPECT_EQ(s.control("?DatosGiros").enabled, !want);
        };
    };
    ScriptDriver d;
    d.type("?GLO:CODIGO", "C1").press(key::TAB).chooseTab("?Tab:Giros");
    drawBills(d);
    d.inspect(shut(true)).press(key::ESC).inspect(shut(false));
    d.focus("?GLO:DESCRIPGIR").press(key::SHIFT_TAB).inspect([](const Screen& s) {
        EXPECT_EQ(s.focusName(), "?GLO:NUMGIR");
        EXPECT_TRUE(s.control("?LIST:3").rows.empty());
        EXPECT_EQ(s.value("?GLO:DESCRIPGIR"), "");
    });
    d.accept("?CERRAR");
    CuentasPorCobrar();
    EXPECT_TRUE(d.ok()) << d.account();
}

// Esc in the movements leaves the advance the collections offer at what the
// customer's advance notes hold.
TEST_F(AccountKeys, EscInTheMovementsSetsTheAdvanceOfTheListedNotes) {
    advanceNote("NCA1", "3", "300");
    customer([] { PRO.ANTICIPOS = d("500"); });  // the stored total out of step with the notes
    ScriptDriver s;
    s.type("?GLO:CODIGO", "C1").press(key::TAB).focus("?LIST:2").press(key::ESC).inspect([](const Screen& sc) {
        EXPECT_EQ(sc.focusName(), "?GLO:CODIGO");
    });
    s.press(key::ESC);
    RGLO.TOTALANTICIPO = d("0");
    CuentasPorCobrar();
    EXPECT_TRUE(s.ok()) << s.account();
    EXPECT_EQ(RGLO.TOTALANTICIPO.get().toString(2), "300.00");
}

// The collection walked backwards from each field: Up, Esc and Shift+Tab go
// back a field, Down and Enter on; back from the first field of its kind the
// window closes with nothing posted. Several documents take only the means; one
// document also its withholding (the customer withholds) or the advance it
// applies (the customer withholding too), or only its base (the customer
// does not withhold); the special note its amount. Each kind opens on its
// first field; F2 in a code opens its list.
TEST_F(AccountKeys, TheCollectionStepsBackThroughItsMeans) {
    owe("FAC2", "FAC", "458", "500", today - 40);
    enum Kind { Several, Withheld, Advanced, Special, Plain };
    const char* const opensAt[] = {"?LOC:MONTOEFE", "?GLO:BASEIMPONIBLE", "?LOC:MONTOPA", "?LOC:MONTOANTICIPO",
                                   "?GLO:BASEIMPONIBLE"};
    struct Row {
        Kind kind;
        const char* at;
        const char* back;  // "": the window closes
        const char* down;
        const char* picks = nullptr;  // the list F2 opens there
    };
    const Row rows[] = {
        {Several, "?LOC:MONTOEFE", "", "?LOC:MONTOCHE"},
        {Several, "?LOC:CODBANCO", "?LOC:NUMCHE", nullptr, "SeleccBanco"},
        {Several, "?LOC:CODTARINSTRU1", "?LOC:NUMINSTRU1", nullptr, "SeleccInstrumento1"},
        {Several, "?LOC:CODBANINSTRU1", "?LOC:CODTARINSTRU1", nullptr, "SeleccBancoInstru1"},
        {Several, "?DCT:DES_OPERACIONES", "?GLO:CANCOPIAS", nullptr, "Tipos_Operaciones"},
        {Withheld, "?LOC:CODTAR", "?LOC:MONTOTAR", nullptr, "SeleccTarjeta"},
        {Withheld, "?LOC:CODRET", "?LOC:MONTODES", nullptr, "SeleccConceptosRet"},
        {Several, "?LOC:MONTOCHE", "?LOC:MONTOEFE", nullptr},
        {Several, "?LOC:MONTOTAR", "?LOC:MONTOCHE", nullptr},
        {Several, "?LOC:MONTOINSTRU1", "?LOC:MONTOTAR", nullptr},
        {Several, "?LOC:CODVEN", "?LOC:MONTOINSTRU1", nullptr, "SeleccVendedores"},
        {Withheld, "?GLO:BASEIMPONIBLE", "", "?LOC:MONTODES"},
        {Withheld, "?LOC:MONTODES", "?GLO:BASEIMPONIBLE", nullptr},
        {Withheld, "?LOC:MONTOEFE", "?LOC:CODRET", nullptr},
        {Advanced, "?LOC:MONTOPA", "", nullptr},
        {Advanced, "?LOC:MONTODES", "?LOC:MONTOPA", nullptr},
        {Special, "?LOC:MONTOANTICIPO", "", nullptr},
        {Special, "?LOC:MONTOEFE", "?LOC:MONTOANTICIPO", nullptr},
        {Plain, "?GLO:BASEIMPONIBLE", "", nullptr},
        {Plain, "?LOC:MONTOEFE", "", nullptr},
    };
    for (const Row& r : rows) {
        customer([&] {
            PRO.CALCIMPUESTO = r.kind == Withheld || r.kind == Advanced ? 1 : 0;
            PRO.PORRET = d(r.kind == Withheld || r.kind == Advanced ? "3" : "0");
            PRO.ANTICIPOS = d(r.kind == Advanced ? "50" : "0");
        });
        std::vector<std::pair<int, const char*>> keys = {
            {key::ESC, r.back}, {key::UP, r.back}, {key::SHIFT_TAB, r.back}};
        if (r.down) {
            keys.emplace_back(key::DOWN, r.down);
            keys.emplace_back(key::ENTER, r.down);  // Enter as Tab, the station's rule
        }
        if (r.picks) keys.emplace_back(key::F2, r.picks);
        for (const auto& [k, to] : keys) {
            SCOPED_TRACE(std::to_string(r.kind) + " " + r.at + " " + ui::keyName(k));
            paymentMarks().clear();
            paymentMarks().set("FAC1", Mark{d("400"), d("400"), d("16"), {}});
            if (r.kind == Several) paymentMarks().set("FAC2", Mark{d("500"), d("0"), d("0"), {}});
            if (r.kind == Special) paymentMarks().clear();
            GLO.CODIGO = "C1";
            GLO.TIPREG = 1;
            GLO.TOTALPAGO = d(r.kind == Several ? "900" : r.kind == Special ? "0" : "400");
            GLO.MOVIMIENTO = r.kind == Special ? 1 : 0;
            RGLO.BASEIMPONIBLE = d(r.kind == Several ? "0" : "400");
            RGLO.NOTAESPECIAL = r.kind == Special ? 1 : 0;
            RGLO.CONTARPAG = std::int32_t(paymentMarks().count());
            RGLO.GRABO = 0;
            ScriptDriver s;
            if (r.kind == Advanced) s.answer(rt::BUTTON_YES);  // the advance applied
            s.expectWindow("totalpago").inspect([want = std::string(opensAt[r.kind])](const Screen& sc) {
                EXPECT_EQ(sc.focusName(), want);
            });
            if (r.kind == Special) s.type("?LOC:MONTOANTICIPO", "100");
            const bool collector = std::string(r.at) == "?LOC:CODVEN";
            if (k == key::F2 && collector) s.type(r.at, "V1");
            s.focus(r.at).press(k);
            if (k == key::F2)  // the collector's list left without a pick takes the collector with it
                s.expectWindow(to)
                    .close()
                    .expectWindow("totalpago")
                    .inspect([&](const Screen& sc) {
                        if (collector) {
                            EXPECT_EQ(sc.value(r.at), "");
                        }
                    })
                    .accept("?Cancel");
            else if (*to)
                s.inspect([want = std::string(to)](const Screen& sc) {
                     EXPECT_EQ(sc.focusName(), want);
                 }).accept("?Cancel");
            totalpago();
            EXPECT_TRUE(s.ok()) << s.account();
            EXPECT_EQ(RGLO.GRABO, 0);
            EXPECT_TRUE(documents("PAGxFAC").empty());
        }
    }
    paymentMarks().clear();
}

// The credit note over one marked document: back from its first field, or
// any key but F2 on the collector, closes storing nothing; the others step
// back; F2 opens the lists.
TEST_F(AccountKeys, TheCreditNoteStepsBackAndLeavesFromItsFirstField) {
    struct Row {
        const char* at;
        int key;
        const char* focus;  // "": the window closes
        const char* opens = nullptr;
    };
    const Row rows[] = {
        {"?LOC:AFECTALIBRO", key::ESC, ""},
        {"?LOC:AFECTALIBRO", key::UP, ""},
        {"?LOC:AFECTALIBRO", key::SHIFT_TAB, ""},
        {"?LOC:BASEIVA", key::ESC, "?LOC:AFECTALIBRO"},
        {"?LOC:BASEIVA", key::UP, "?LOC:AFECTALIBRO"},
        {"?LOC:BASEIVA", key::SHIFT_TAB, "?LOC:AFECTALIBRO"},
        {"?LOC:CODVEN", key::ESC, ""},
        {"?LOC:CODVEN", key::UP, ""},
        {"?LOC:CODVEN", key::SHIFT_TAB, ""},
        {"?LOC:DESCRIP", key::UP, "?LOC:CODVEN"},
        {"?LOC:DESCRIP", key::ESC, "?LOC:CODVEN"},
        {"?LOC:CODVEN", key::DOWN, "?LOC:DESCRIP"},
        {"?LOC:CODVEN", key::ENTER, "?LOC:DESCRIP"},  // Enter as Tab, the station's rule
        {"?LOC:CODVEN", key::F2, nullptr, "SeleccVendedores"},
        {"?DCT:DES_OPERACIONES", key::F2, nullptr, "Tipos_Operaciones"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(r.key));
        creditMarks().clear();
        creditMarks().set("FAC1", Mark{d("100"), d("0"), d("0"), {}});
        GLO.CODIGO = "C1";
        GLO.TIPREG = 1;
        GLO.TOTALPAGO = d("100");
        RGLO.GRABO = 0;
        const bool enterAsTab = ui::enterAsTab();
        ui::setEnterAsTab(true);
        ScriptDriver s;
        s.expectWindow("totalpagoconNotaCredito");
        ui::testing::pressLeadingTo(s, "totalpagoconNotaCredito", r.at, r.key, {r.focus, r.opens}, "?Cancel");
        totalpagoconNotaCredito();
        ui::setEnterAsTab(enterAsTab);
        EXPECT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(RGLO.GRABO, 0);
    }
    creditMarks().clear();
}

// The second-currency balances only show: any key closes them, on the
// window or on its button.
TEST_F(AccountKeys, AnyKeyClosesTheSecondCurrencyBalances) {
    const int keys[] = {key::ESC,  key::ENTER, key::SPACE, key::TAB, key::SHIFT_TAB, key::UP, key::DOWN,
                        key::LEFT, key::RIGHT, key::F2,    'X'};
    for (int k : keys)
        for (const char* at : {"?Salir", ""}) {
            SCOPED_TRACE(std::string(at) + " " + ui::keyName(k));
            ScriptDriver s;
            s.expectWindow("Saldos_CXC_BC");
            if (*at) s.focus(at);
            s.press(k);
            Saldos_CXC_BC();
            EXPECT_TRUE(s.ok()) << s.account();
        }
}

}  // namespace
}  // namespace clinora::receivables::testing
