// The lists that step to a row when a letter or digit is typed on them: each
// window's list, from a row, to the first row whose locator field starts
// with the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "payables/payables.hpp"
#include "platform/rt/date.hpp"
#include "queries/queries.hpp"
#include "receivables/windows/windows.hpp"
#include "sales/keying/pickers.hpp"
#include "sales/medical/medical.hpp"
#include "sales/reprint_medical/reprint_medical.hpp"
#include "sales/returns/returns.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::shell {
namespace {

using namespace core;
using namespace core::testing;

class StepLocators : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        party(1, "C1");
        party(0, "P1");
    }
    // A document of a party, dated today, numbered by its control.
    static void head(const std::string& control, int tipreg, const char* kind, const char* party) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = tipreg;
            CPD.CODIGO = party;
            CPD.TIPTRAN = kind;
            CPD.NUMREF = control;
            CPD.FECEMIS = rt::today();
        });
    }
    // A document with three lines stamped "1…", "2…" and "3…".
    static void document(const char* control, int tipreg, const char* kind, const char* party) {
        head(control, tipreg, kind, party);
        for (const char* digit : {"1", "2", "3"})
            put(DETMOVML, [&] {
                DET.CONTROL = control;
                DET.FECHORA = std::string(digit) + control;
                DET.CODPRO = "P1";
            });
    }
    // Three invoices of a party, each its own first: "1…", "2…", "3…".
    static void account(int tipreg, const char* party) {
        for (const char* digit : {"1", "2", "3"}) head(digit + std::string(party), tipreg, "FAC", party);
    }
};

TEST_F(StepLocators, ATypedKeyStepsToTheFirstRowItStarts) {
    struct Row {
        const char* window;
        std::function<void()> fill;
        std::function<void()> open;
        std::function<void(ScriptDriver&)> reach;  // until the list holds its rows
        const char* list;
        int from;  // the row highlighted before the key
        int key;
        int expected;
    };
    const Row rows[] = {
        {"SeleccPresupuesto",
         [] {
             GLO.TIPREG = 1;
             document("Q1", 1, "PRE", "C1");
         },
         [] { sales::keying::SeleccPresupuesto(); }, [](ScriptDriver&) {}, "?LIST", 1, '3', 3},
        {"SeleccFacturaCompraVentas",
         [] {
             GLO.TIPREG = 1;
             document("F1", 1, "FAC", "C1");
         },
         [] {
             ui::GlobalRequest = ui::SelectRecord;
             sales::returns::SeleccFacturaCompraVentas();
         },
         [](ScriptDriver&) {}, "?Browse:2", 1, '3', 3},
        // The delivery note's lines, under the highlighted note.
        {"SeleccNotaEntrega",
         [] {
             GLO.TIPREG = 1;
             document("E1", 1, "N/E", "C1");
         },
         [] {
             ui::GlobalRequest = ui::SelectRecord;
             core::SeleccNotaEntrega();
         },
         [](ScriptDriver&) {}, "?Browse:2", 1, '3', 3},
        {"ReimprimeFactura_SER_Brw", [] { document("F2", 1, "FAC", "C1"); }, [] { sales::ReimprimeFactura_SER_Brw(); },
         [](ScriptDriver& d) { d.accept("?Mostrar:FAC"); }, "?Browse:2", 1, '3', 3},
        {"CuentasPorCobrar", [] { account(1, "C1"); }, [] { receivables::CuentasPorCobrar(); },
         [](ScriptDriver& d) { d.type("?GLO:CODIGO", "C1").press(key::TAB); }, "?LIST:2", 1, '3', 3},
        {"CuentasporPagar", [] { account(0, "P1"); }, [] { payables::CuentasporPagar(); },
         [](ScriptDriver& d) { d.type("?GLO:CODIGO", "P1").press(key::TAB); }, "?Browse:1", 1, '3', 3},
        // A party's statement steps on the party's code: its letter goes to the first row.
        {"ConsultaMovimientoCli",
         [] {
             party(1, "C2");
             account(1, "C2");
             GLO.TIPREG = 1;
             GLO.CODIGO = "C2";
         },
         [] { queries::ConsultaMovimientoCli(); }, [](ScriptDriver&) {}, "?Browse:1", 3, 'C', 1},
        {"ConsultaMovimientoPro",
         [] {
             party(0, "P2");
             account(0, "P2");
             GLO.TIPREG = 0;
             GLO.CODIGO = "P2";
         },
         [] { queries::ConsultaMovimientoPro(); }, [](ScriptDriver&) {}, "?Browse:1", 3, 'P', 1},
        // C2's account, as the row before left it.
        {"MovimientoDoc",
         [] {
             GLO.TIPREG = 1;
             GLO.CODIGO = "C2";
         },
         [] { queries::MovimientoDoc(); }, [](ScriptDriver&) {}, "?Browse:1", 3, 'C', 1},
        // Every row of a tab is of its group: the group's letter goes to the first.
        {"SeleccionarExamenes",
         [this] {
             writeSuite("RutaDatos=" + datos + "\nDepartamento=D1\nGrupo1=GA\n");
             for (const char* code : {"E1", "E2", "E3"})
                 put(INVENTML, [&] {
                     INV.CODPRO = code;
                     INV.CODIGO = "D1";
                     INV.GRUPOINV = "GA";
                     INV.TIPINV = 1;
                 });
         },
         [] { sales::medical::SeleccionarExamenes(); }, [](ScriptDriver&) {}, "?Browse:1", 3, 'G', 1},
        // Every serial of the list is of the line's product: its letter goes to the first.
        {"VendeSerialesTRAS",
         [] {
             GLO.CONTROL = "T1";
             GLO.FECHORA = "S1";
             DCT.CODPRO = "P1";
             for (const char* serial : {"A1", "B2", "C3"})
                 put(TEMPDETSERIALES, [&] {
                     TDE.CONTROL = "T1";
                     TDE.CODPRO = "P1";
                     TDE.FECHORA = "S1";
                     TDE.SERIAL = serial;
                 });
         },
         [] { stock::VendeSerialesTRAS(); }, [](ScriptDriver&) {}, "?Browse:1", 3, 'P', 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.window);
        r.fill();
        ScriptDriver d;
        d.expectWindow(r.window);
        r.reach(d);
        d.focus(r.list);
        for (int n = 1; n < r.from; ++n) d.press(key::DOWN);
        d.inspect([&](const Screen& s) { ASSERT_EQ(s.control(r.list).selected, r.from); })
            .press(r.key)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.control(r.list).selected, r.expected); })
            .close();
        r.open();
        EXPECT_TRUE(d.ok()) << d.account();
        ui::GlobalRequest = 0;
    }
}

}  // namespace
}  // namespace clinora::shell
