// Every key of the general sales document window, one row each: from the
// field that has the focus, where the key takes it, which window it opens or
// which question it asks, and when it closes the window.
#include <functional>
#include <string>

#include "core/dictionary/files/secusuml.hpp"
#include "sales/tests/document_fixture.hpp"
#include "sales/tests/key_walk.hpp"

namespace clinora::sales::document::testing {
namespace {

using sales::testing::KeyRow;

class DocumentKeys : public DocumentStation {
protected:
    // The window brought to a field: the customer code as it opens, the
    // header's fields with customer C1 (L1 of the free level for the price
    // and the variant rows), the lines with one line or none.
    static void reach(ScriptDriver& s, const KeyRow& r) {
        const std::string from = r.from;
        if (from == "?GLO:CODIGO" || from == "?FIXED") return;  // a fixed customer opens past its code
        sales::testing::typeCustomer(s, r);
        if (from == "?BROWSE:2" || from == "?EMPTY") {
            s.type("?GLO:CODALMENT", "01").press(key::TAB).focus("?BROWSE:2").expectWindow("MovimientoINFO_Frm");
            if (from == "?BROWSE:2") keyLine(s, "P1", "1").expectWindow("MovimientoINFO_Frm");
            s.press(key::UP).expectWindow("FacturacionconINFO_Form");
            return;
        }
        if (from == "?GLO:CODALMENT" || from == "?GLO:PRECIO") s.type("?GLO:CODALMENT", "01");
        s.focus(from);
    }
    // "&Salir" from the lines; from the header the customer code's Esc.
    static void leaveFrom(ScriptDriver& s, const KeyRow& r) {
        if (std::string(r.from) == "?BROWSE:2")
            s.accept("?CANCELAR").answer(rt::BUTTON_YES);
        else
            s.focus("?GLO:CODIGO").press(key::ESC).answer(rt::BUTTON_YES);
    }

    void walk(const std::vector<KeyRow>& rows) {
        add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "L1"}, {"NOMBRE", "Libre"}, {"PRECIO", "0"}, {"CODVEN", "V1"}});
        recordTotals(false);
        sales::testing::walkKeys({"FacturacionconINFO_Form", FacturacionconINFO_Form, reach, leaveFrom,
                                  [this] { calls.clear(); }, sales::testing::windowsOf(calls)},
                                 rows);
    }
};

using sales::testing::customerFixed;
const char* const kLeave = sales::testing::kLeaveSales;

void customerChosen() { DCT.ACTCLIENTE = 1; }
// The user who takes the cash-only totals first.
void shortTotalsFirst() { DCT.ACC_TOTALCORTO_FAC = 1; }
void salespersonFixed() {
    DCT.ACTVENDEDOR = 0;
    DCT.VALVENDEDOR = "V1";
}

TEST_F(DocumentKeys, EachKeyOfTheHeaderAndTheListGoesWhereItShould) {
    walk({
        // the customer code
        {"?GLO:CODIGO", key::ESC, {}, "?GLO:CODIGO", nullptr, kLeave},
        {"?GLO:CODIGO", key::UP, {}, "?GLO:CODIGO", nullptr, kLeave},
        {"?GLO:CODIGO", key::F2, {}, "?GLO:CODIGO", "SelecClientes"},
        {"?GLO:CODIGO", key::INSERT, [] { DCT.CREACLIENTE = 1; }, "?GLO:CODIGO", "Clientes_Frm"},
        {"?GLO:CODIGO", key::INSERT, {}, "?GLO:CODIGO"},  // without the right to create
        {"?GLO:CODIGO", key::ctrl(key::INSERT),
         [] {
             DCT.CREACLIENTE = 1;
             DCT.CARGACLIRAP = 1;
         },
         "?GLO:CODIGO", "Clientes_Frm"},
        {"?GLO:CODIGO", key::INSERT,
         [] {
             DCT.CREACLIENTE = 1;
             DCT.CARGACLIRAP = 1;
         },
         "?GLO:CODIGO", "ClientesEXPRESS_Frm"},
        // the salesperson
        {"?CPD:CODVEN", key::F2, {}, "?CPD:CODVEN", "SeleccVendedores"},
        {"?CPD:CODVEN", key::ESC, customerChosen, "?GLO:CODIGO"},
        {"?CPD:CODVEN", key::UP, customerChosen, "?GLO:CODIGO"},
        {"?FIXED", key::ESC, customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?FIXED", key::UP, customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?CPD:CODVEN", key::DOWN, {}, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?CPD:CODVEN", key::DOWN, {}, "?GLO:CODALMENT"},  // a fixed level takes no focus
        // the price level
        {"?GLO:PRECIO", key::UP, {}, "?CPD:CODVEN"},
        {"?GLO:PRECIO", key::DOWN, {}, "?GLO:CODALMENT"},
        // the warehouse
        {"?GLO:CODALMENT", key::F2, {}, "?GLO:CODALMENT", "SelectDepostio"},
        {"?GLO:CODALMENT", key::UP, {}, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?GLO:CODALMENT", key::ESC, {}, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?GLO:CODALMENT", key::shift(key::TAB), {}, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?GLO:CODALMENT", key::UP, {}, "?CPD:CODVEN"},
        {"?GLO:CODALMENT", key::ESC, {}, "?CPD:CODVEN"},
        {"?GLO:CODALMENT", key::shift(key::TAB), {}, "?CPD:CODVEN"},
        {"?GLO:CODALMENT", key::UP, salespersonFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?GLO:CODALMENT", key::ESC, salespersonFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?GLO:CODALMENT", key::shift(key::TAB), salespersonFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?GLO:CODALMENT", key::DOWN, {}, "?CPD:NROSINIESTRO"},
        {"?GLO:CODALMENT", key::TAB, {}, "?CPD:NROSINIESTRO"},
        {"?GLO:CODALMENT", key::ENTER, {}, "?CPD:NROSINIESTRO"},
        // the list
        {"?BROWSE:2", key::ENTER, {}, "?BROWSE:2", "MovimientoINFO_Frm"},
        {"?BROWSE:2", key::ESC, {}, nullptr, nullptr, nullptr, "TotalFac"},
        {"?BROWSE:2", key::shift(key::ESC), {}, nullptr, nullptr, nullptr, "Totalfaccorto"},
        {"?BROWSE:2", key::ESC, shortTotalsFirst, nullptr, nullptr, nullptr, "Totalfaccorto"},
        {"?BROWSE:2", key::shift(key::ESC), shortTotalsFirst, nullptr, nullptr, nullptr, "TotalFac"},
        {"?EMPTY", key::ESC, customerChosen, "?GLO:CODIGO"},
        {"?EMPTY", key::shift(key::ESC), customerChosen, "?GLO:CODIGO"},
        {"?EMPTY", key::ESC, customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?EMPTY", key::shift(key::ESC), customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?BROWSE:2", key::F10, {}, "?BROWSE:2"},
        {"?BROWSE:2", key::F11, {}, nullptr, "SeleccFactura"},
        {"?BROWSE:2", key::F11, [] { DCT.FACFAC = 1; }, "?BROWSE:2"},
        {"?GLO:CODALMENT", key::F11, {}, "?GLO:CODALMENT"},  // only the list's key
        // the window's function keys
        {"?BROWSE:2", key::F3, {}, nullptr, "SeleccPresupuesto"},
        {"?BROWSE:2", key::F5, {}, nullptr, "SeleccFacturaEspera"},
        {"?BROWSE:2", key::F6, {}, nullptr, "SeleccNotaEntrega"},
        {"?BROWSE:2", key::F6, [] { DCT.FACNE = 1; }, "?BROWSE:2"},
        {"?BROWSE:2", key::F3, [] { DCT.FACPRE = 1; }, "?BROWSE:2"},
        {"?BROWSE:2", key::F7, [] { DCT.VERESTA = 1; }, nullptr, "ResumenDiario"},
        {"?BROWSE:2", key::F8, [] { DCT.VERESTA = 1; }, nullptr, "ResumenMes"},
        {"?BROWSE:2", key::F9, {}, nullptr, "Saldos"},
        {"?GLO:CODIGO",
         key::F9,
         {},
         "?GLO:CODIGO",
         nullptr,
         "No ha indicado el código del Cliente.",
         nullptr,
         false,
         false,
         rt::BUTTON_OK},
        {"?BROWSE:2", key::F12, {}, nullptr, "ConsultaPRECIOS_Frm"},
        {"?BROWSE:2", key::alt('G'), [] { GLO.GAVETA = 1; }, nullptr, "Clave"},
    });
}

// Choosing a tab of commands sends the focus back to the lines, or to the
// customer code while no customer is named.
TEST_F(DocumentKeys, ChoosingACommandTabGoesBackToTheLinesOrTheCustomer) {
    struct Case {
        const char* from;  // the lines' state the window is brought to
        const char* focus;
        const char* tab;
        const char* to;
    };
    const Case cases[] = {
        {"?BROWSE:2", "?DET:DESCRIP1", "?TAB:VER", "?BROWSE:2"},
        {"?BROWSE:2", "?CPD:NROSINIESTRO", "?TAB:IMPORTAR", "?BROWSE:2"},
        {"?GLO:CODIGO", "?DET:DESCRIP1", "?TAB:VER", "?GLO:CODIGO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + c.tab);
        const KeyRow row{c.from, 0, {}};
        ScriptDriver s;
        s.expectWindow("FacturacionconINFO_Form");
        reach(s, row);
        s.focus(c.focus).chooseTab(c.tab).inspect([&c](const Screen& sc) { EXPECT_EQ(sc.focusName(), c.to); });
        leaveFrom(s, KeyRow{c.to, 0, {}});
        FacturacionconINFO_Form();
        EXPECT_TRUE(s.ok()) << s.account();
    }
}

}  // namespace
}  // namespace clinora::sales::document::testing
