// The receivables account window walked with its keys: the customer entry,
// the lists of its tabs and the fields of the invoice and debit-note tabs.
#include <string>
#include <utility>
#include <vector>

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
// (closed again), or "" for the account window closing.
struct KeyRow {
    const char* tab;  // nullptr: Movimiento
    const char* at;
    int key;
    const char* focus = nullptr;
    const char* opens = nullptr;
    bool loaded = true;
    bool marked = false;  // FAC1 marked with 100 first
};

TEST_F(AccountKeys, EveryKeyOfTheWindowGoesWhereItsRowSays) {
    const KeyRow rows[] = {
        // The customer entry.
        {nullptr, "?GLO:CODIGO", key::F2, nullptr, "SelecClientes", false},
        {nullptr, "?GLO:CODIGO", key::ESC, "", nullptr, false},
        {nullptr, "?GLO:CODIGO", key::UP, "", nullptr, false},
        {nullptr, "?GLO:CODIGO", key::ESC, ""},  // also with a customer loaded
        // The movements.
        {nullptr, "?LIST:2", key::ESC, "?GLO:CODIGO"},
        // The documents to collect: Enter marks, Esc totals or goes back.
        {"?Tab:Pago", "?LIST", key::ENTER, nullptr, "PagarDetalle_Frm"},
        {"?Tab:Pago", "?LIST", key::ESC, "?LIST:2"},
        {"?Tab:Pago", "?LIST", key::ESC, nullptr, "totalpago", true, true},
        {"?Tab:NotaCredito", "?LIST1", key::ENTER, nullptr, "PagarDetalle_Frm"},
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
        // The debit note.
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::ESC, "?LIST:2"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::UP, "?LIST:2"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::SHIFT_TAB, "?LIST:2"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP11", key::DOWN, "?LOC:DESCRIP21"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP21", key::ESC, "?LOC:DESCRIP11"},
        {"?Tab:NotaDebito", "?LOC:DESCRIP21", key::UP, "?LOC:DESCRIP11"},
    };
    for (const KeyRow& r : rows) {
        SCOPED_TRACE(std::string(r.tab ? r.tab : "?Tab:Movimiento") + " " + r.at + " " + ui::keyName(r.key) +
                     (r.marked ? " marked" : ""));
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
        ui::testing::pressLeadingTo(d, "CuentasPorCobrar", r.at, r.key, {r.focus, r.opens}, "?CERRAR");
        CuentasPorCobrar();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// The collection of several documents walked backwards from each means and
// from the collector: Up, Esc and Shift+Tab go back a field, Down on; back
// from the cash the window closes with nothing posted.
TEST_F(AccountKeys, TheCollectionStepsBackThroughItsMeans) {
    owe("FAC2", "FAC", "458", "500", today - 40);
    struct Row {
        const char* at;
        const char* back;  // "": the window closes
        const char* down;
    };
    const Row rows[] = {
        {"?LOC:MONTOEFE", "", "?LOC:MONTOCHE"},        {"?LOC:MONTOCHE", "?LOC:MONTOEFE", nullptr},
        {"?LOC:MONTOTAR", "?LOC:MONTOCHE", nullptr},   {"?LOC:MONTOINSTRU1", "?LOC:MONTOTAR", nullptr},
        {"?LOC:CODVEN", "?LOC:MONTOINSTRU1", nullptr},
    };
    for (const Row& r : rows) {
        std::vector<std::pair<int, const char*>> keys = {
            {key::ESC, r.back}, {key::UP, r.back}, {key::SHIFT_TAB, r.back}};
        if (r.down) keys.emplace_back(key::DOWN, r.down);
        for (const auto& [k, to] : keys) {
            SCOPED_TRACE(std::string(r.at) + " " + ui::keyName(k));
            paymentMarks().clear();
            paymentMarks().set("FAC1", Mark{d("400"), d("0"), d("0"), {}});
            paymentMarks().set("FAC2", Mark{d("500"), d("0"), d("0"), {}});
            GLO.CODIGO = "C1";
            GLO.TIPREG = 1;
            GLO.TOTALPAGO = d("900");
            RGLO.NOTAESPECIAL = 0;
            RGLO.CONTARPAG = 2;
            RGLO.GRABO = 0;
            ScriptDriver s;
            s.expectWindow("totalpago").focus(r.at).press(k);
            if (*to)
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

// The credit note over one marked document: back from its first field it
// closes storing nothing; the others step back; F2 opens the lists.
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
        {"?LOC:DESCRIP", key::UP, "?LOC:CODVEN"},
        {"?LOC:DESCRIP", key::ESC, "?LOC:CODVEN"},
        {"?LOC:CODVEN", key::DOWN, "?LOC:DESCRIP"},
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
        ScriptDriver s;
        s.expectWindow("totalpagoconNotaCredito");
        ui::testing::pressLeadingTo(s, "totalpagoconNotaCredito", r.at, r.key, {r.focus, r.opens}, "?Cancel");
        totalpagoconNotaCredito();
        EXPECT_TRUE(s.ok()) << s.account();
        EXPECT_EQ(RGLO.GRABO, 0);
    }
    creditMarks().clear();
}

}  // namespace
}  // namespace clinora::receivables::testing
