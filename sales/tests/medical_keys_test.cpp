// Every key of the medical invoice window, one row each, walked as the
// general sales window's keys are.
#include "sales/tests/key_walk.hpp"
#include "sales/tests/medical_fixture.hpp"

#include "core/dictionary/files/secusuml.hpp"

namespace clinora::sales::medical::testing {
namespace {

using sales::testing::KeyRow;

// Ties the shared key walk to the medical window: reach() queues the steps that bring the window
// to the state a row starts from, leaveFrom() those that close it, and walk() stores the extra
// records and hands both over with the rows. A row's starting point is a control's name, or one of
// two names that stand for a state: "?FIXED", the window as it opens, and "?EMPTY", the list
// without lines.
class MedicalKeys : public MedicalLines {
protected:
    // The customer code as the window opens; the header with customer C1
    // (L1 of the free level for the price and the variant rows); the lines
    // with one line or none.
    static void reach(ScriptDriver& s, const KeyRow& r) {
        // Held as a std::string so that the comparisons below are of the text and not of pointers.
        const std::string from = r.from;
        // Both start from the window as it opens, so nothing may be typed first.
        if (from == "?GLO:CODIGO" || from == "?FIXED") return;
        sales::testing::typeCustomer(s, r);
        // Focusing the empty list opens the line form by itself, so both list states pass through
        // that form, and "?EMPTY" leaves it without keying anything.
        if (from == "?BROWSE:2" || from == "?EMPTY") {
            s.focus("?BROWSE:2").expectWindow("MovimientoINFO_Frm");
            // The Tab after the quantity ends the line and a new line form opens for the next one,
            // which is why the same window is expected again.
            if (from == "?BROWSE:2")
                s.type("?DET:CODPRO", "P1")
                    .press(key::TAB)
                    .type("?DET:CANTIDAD", "1")
                    .press(key::TAB)
                    .expectWindow("MovimientoINFO_Frm");
            // Up goes back to the invoice window. Esc would not do once a line is keyed: it leads
            // on to the totals, which is what some of the rows are there to check.
            s.press(key::UP).expectWindow("FacturacionconCONSULTORIOS_Form");
            return;
        }
        // These three controls sit on the patient's tab, which has to be in front before one of
        // them can take the focus.
        if (from == "?CPD:CODCLI" || from == "?CPD:CEDPACIENTE" || from == "?CPD:NOMMED") s.chooseTab("?TAB:PACIENTE");
        s.focus(from);
    }
    // Cancelling is confirmed with Yes, so the document in progress is given up. The steps are the
    // same wherever the row began, hence the unnamed parameter.
    static void leaveFrom(ScriptDriver& s, const KeyRow&) { s.accept("?CANCELAR").answer(rt::BUTTON_YES); }

    void walk(const std::vector<KeyRow>& rows) {
        // L1 has price level 0, the free one, where the fixture gives C1 level 1. It shares
        // salesperson V1 with C1, so the two customers differ in the level the header rows depend
        // on.
        add(PROCLIML, {{"TIPREG", "1"}, {"CODIGO", "L1"}, {"NOMBRE", "Libre"}, {"PRECIO", "0"}, {"CODVEN", "V1"}});
        // With a user on file the drawer asks who opens it.
        ASSERT_EQ(SECUSUML.access().Open(), data::Level::Benign);
        // add() stores the buffer as it stands, so it is emptied first to keep values of an
        // earlier record out of this one.
        SECUSUML.buffer().clear();
        SEC.CODUSER = "ANA";
        SEC.DESCRIP = "Ana Cajera";
        ASSERT_EQ(SECUSUML.file().add(), 0);
        // The totals windows are the fixture's recorders, which note each opening in calls and
        // store nothing here. The lambda empties that list, so a window opened for one row is not
        // taken for another's.
        sales::testing::walkKeys({"FacturacionconCONSULTORIOS_Form", FacturacionconCONSULTORIOS_Form, reach, leaveFrom,
                                  [this] { calls.clear(); }, sales::testing::windowsOf(calls)},
                                 rows);
    }
};

using sales::testing::customerFixed;
// The text the window is expected to ask with when Esc or Up is pressed on the customer code, the
// same as in the general sales window.
const char* const kLeave = sales::testing::kLeaveSales;

// The fixture fixes the warehouse by setting this right to 0; with 1 the warehouse field can take
// the focus.
void warehouseFree() { DCT.ACTDEPOSITO = 1; }
// The warehouse is freed as well, since the rows using this start on it. With the biller fixed to
// V1 and C1's price level fixed too, going back from the warehouse finds no earlier field among
// those.
void salespersonFixed() {
    warehouseFree();
    DCT.ACTVENDEDOR = 0;
    DCT.VALVENDEDOR = "V1";
}

// Several keys appear twice under the same rights with a different customer. Down from the biller
// reaches "?GLO:PRECIO" for L1, whose level is free, but passes on to "?GLO:CODALMENT" for C1; the
// last flag of a row asks for L1. Rights are tried both ways too: F7 opens "ResumenDiario" with
// VERESTA at 1 and stays on the list with 0. A new row that depends on a right should set it
// itself, as these do.
TEST_F(MedicalKeys, EachKeyOfTheHeaderAndTheListGoesWhereItShould) {
    walk({
        // the paying customer
        {"?GLO:CODIGO", key::ESC, {}, "?GLO:CODIGO", nullptr, kLeave},
        {"?GLO:CODIGO", key::UP, {}, "?GLO:CODIGO", nullptr, kLeave},
        {"?GLO:CODIGO", key::F2, {}, "?GLO:CODIGO", "SelecClientes"},
        {"?GLO:CODIGO", key::INSERT, [] { DCT.CREACLIENTE = 1; }, "?GLO:CODIGO", "ClientesEXPRESS_Frm_SER"},
        {"?GLO:CODIGO", key::ctrl(key::INSERT), [] { DCT.CREACLIENTE = 1; }, "?GLO:CODIGO", "Clientes_Frm"},
        // the biller
        {"?CPD:CODVEN", key::F2, {}, "?CPD:CODVEN", "SeleccVendedores"},
        {"?CPD:CODVEN", key::ESC, {}, "?GLO:CODIGO"},
        {"?CPD:CODVEN", key::UP, {}, "?GLO:CODIGO"},
        {"?FIXED", key::ESC, customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?FIXED", key::UP, customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?CPD:CODVEN", key::DOWN, warehouseFree, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?CPD:CODVEN", key::DOWN, warehouseFree, "?GLO:CODALMENT"},  // a fixed level takes no focus
        // the price level
        {"?GLO:PRECIO", key::DOWN, warehouseFree, "?GLO:CODALMENT"},
        // the warehouse
        {"?GLO:CODALMENT", key::F2, warehouseFree, "?GLO:CODALMENT", "SelectDepostio"},
        {"?GLO:CODALMENT", key::UP, warehouseFree, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?GLO:CODALMENT", key::ESC, warehouseFree, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?GLO:CODALMENT", key::shift(key::TAB), warehouseFree, "?GLO:PRECIO", nullptr, nullptr, nullptr, false, true},
        {"?GLO:CODALMENT", key::UP, warehouseFree, "?CPD:CODVEN"},
        {"?GLO:CODALMENT", key::ESC, warehouseFree, "?CPD:CODVEN"},
        {"?GLO:CODALMENT", key::shift(key::TAB), warehouseFree, "?CPD:CODVEN"},
        {"?GLO:CODALMENT", key::UP, salespersonFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?GLO:CODALMENT", key::ESC, salespersonFixed, nullptr, nullptr, nullptr, nullptr, true},
        {"?GLO:CODALMENT", key::shift(key::TAB), salespersonFixed, nullptr, nullptr, nullptr, nullptr, true},
        // the patient's tab
        {"?CPD:CODCLI", key::F2, {}, "?CPD:CODCLI", "Selecct_Intermediario_SER"},
        {"?CPD:CEDPACIENTE", key::F2, {}, "?CPD:CEDPACIENTE", "Selecct_Paciente_Alias_SER"},
        {"?CPD:NOMMED", key::F2, {}, "?CPD:NOMMED", "Selecct_Especialista_SER"},
        // the list
        {"?BROWSE:2", key::ENTER, {}, "?BROWSE:2", "MovimientoINFO_Frm"},
        {"?BROWSE:2", key::ESC, {}, nullptr, nullptr, nullptr, "TotalFac"},
        {"?BROWSE:2", key::shift(key::ESC), {}, nullptr, nullptr, nullptr, "Totalfaccorto"},
        {"?EMPTY", key::ESC, {}, "?GLO:CODIGO"},
        {"?EMPTY", key::shift(key::ESC), {}, "?GLO:CODIGO"},
        {"?EMPTY", key::ESC, customerFixed, nullptr, nullptr, nullptr, nullptr, true},
        // the window's function keys
        {"?BROWSE:2", key::F3, {}, nullptr, "SeleccPresupuesto"},
        {"?BROWSE:2", key::F5, [] { DCT.ACTESPERA = 1; }, nullptr, "SeleccFacturaEspera"},
        {"?BROWSE:2", key::F7, [] { DCT.VERESTA = 1; }, nullptr, "ResumenDiario"},
        {"?BROWSE:2", key::F8, [] { DCT.VERESTA = 1; }, nullptr, "ResumenMes"},
        {"?BROWSE:2", key::F9, {}, nullptr, "Saldos"},
        {"?BROWSE:2", key::F9, [] { DCT.FACADD = 1; }, "?BROWSE:2"},  // the button hidden, the key with it
        // the rights that take a key away: it then opens nothing
        {"?BROWSE:2", key::F3, [] { DCT.FACPRE = 1; }, "?BROWSE:2"},
        {"?BROWSE:2", key::F5, [] { DCT.ACTESPERA = 0; }, "?BROWSE:2"},
        {"?BROWSE:2", key::F7, [] { DCT.VERESTA = 0; }, "?BROWSE:2"},
        {"?GLO:CODIGO", key::INSERT, [] { DCT.CREACLIENTE = 0; }, "?GLO:CODIGO"},
        // No customer yet: the warning, and the code takes the focus.
        {.from = "?GLO:CODIGO",
         .key = key::F9,
         .rights = {},
         .focus = "?GLO:CODIGO",
         .asks = "No ha indicado el código del Cliente.",
         .answer = rt::BUTTON_OK},
        {"?BROWSE:2", key::F12, {}, nullptr, "ConsultaPRECIOS_Frm"},
        {"?BROWSE:2", key::alt('G'), [] { GLO.GAVETA = 1; }, nullptr, "Clave"},
    });
}

}  // namespace
}  // namespace clinora::sales::medical::testing
