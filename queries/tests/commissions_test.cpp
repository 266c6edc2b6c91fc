// Collection commissions: bands, returns, days late and the checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tpcomven.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "platform/report/kit.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "queries/tests/fixture.hpp"
#include "reports/framework/defaults.hpp"

namespace clinora::queries::testing {
namespace {

// Salesperson V1 has a collection table and V2 has none. The customer belongs to V2 although the
// documents carry V1, which lets the tests tell the two salespersons apart in the result.
class CommissionRun : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        // Two percentage bands, 0 to 100 at 10 and 100 to 500 at 20. They share the limit 100, so
        // a base of exactly 100 fits both, and amounts above 500 fit neither.
        store(core::VENDEDORES, {{"VEN:CODVEN", "V1"},
                                 {"VEN:NOMBRE", "Vera"},
                                 {"VEN:USATABCOBROS", "1"},
                                 {"VEN:TIPOCALCULOCOBRO", "Porcentaje"},
                                 {"VEN:TCR1D", "0"},
                                 {"VEN:TCR1H", "100"},
                                 {"VEN:TCR1CAL", "10"},
                                 {"VEN:TCR2D", "100"},
                                 {"VEN:TCR2H", "500"},
                                 {"VEN:TCR2CAL", "20"}});
        store(core::VENDEDORES, {{"VEN:CODVEN", "V2"}, {"VEN:NOMBRE", "Sin tabla"}});
        store(core::PROCLIML,
              {{"PRO:TIPREG", "1"}, {"PRO:CODIGO", "C1"}, {"PRO:CODVEN", "V2"}, {"PRO:DIASBLOQUEO", "5"}});
        // The documents are dated on the first of the current month because the tests that process
        // them type no dates and rely on the period the window proposes. A fixed date would fall
        // out of that period as time passes.
        const std::int32_t today = rt::today(), first = rt::date(rt::month(today), 1, rt::year(today));
        day = first;
        auto doc = [&](const char* control, const char* tiptran, const char* sub, const char* saldo, int paidAfter,
                       const char* paid) {
            // The string is named so that it outlives the list below, which keeps only a pointer
            // to its characters.
            const std::string last = std::to_string(first + paidAfter);
            document(control, tiptran, 1, first,
                     {{"CPD:CODVEN", "V1"},
                      {"CPD:CODIGO", "C1"},
                      {"CPD:MONTOSUB", sub},
                      {"CPD:MONTOTOT", sub},
                      {"CPD:MONTOSAL", saldo},
                      {"CPD:DIASVEN", "10"},
                      {"CPD:FECULTIMOPAGO", last.c_str()},
                      {"CPD:MONTOPAGF", paid},
                      {"CPD:MONTOCOS", "30"}});
        };
        // Commission is 100 at 20 percent, so 20 and not 10. Paid after 20 days, with 10 days of
        // term and 5 more from the customer's DIASBLOQUEO, it is 20 - 10 - 5 = 5 days late.
        doc("A", "FAC", "100", "0", 20, "0");     // on both band limits: the later band
        // A base of 50 lies in the first band, so the commission is 5, written as -5. Paid after
        // 12 days it is within the 15 allowed, and the days late stop at 0 instead of going
        // negative.
        doc("B", "DEVxFAC", "50", "0", 12, "0");  // a return: all negative
        // Its commission is 0, yet the document still gets a row. Although its last payment is 30
        // days after issue, both day counts are expected to be 0.
        doc("C", "FAC", "900", "0", 30, "900");   // in no band; paid in full
        doc("D", "FAC", "80", "5", 1, "0");       // balance left: not listed
    }
    std::int32_t day = 0;
};

TEST_F(CommissionRun, RowsOfTheCollectedDocuments) {
    ScriptDriver d;
    // The report's output choice comes next; cancelled here.
    d.type("?VEN:CODVEN", "V1").press(key::TAB).accept("?Procesar").accept("?Cancel").accept("?Close");
    ComisionCobranza();
    ASSERT_TRUE(d.ok()) << d.account();
    // Documents A, B and C leave a row each; D does not, because 5 of its balance is still open.
    EXPECT_EQ(count(core::TPCOMVEN), 3);
    struct Row {
        const char *numref, *commission, *base;
        int late, transit;
    } rows[] = {{"A", "20", "100", 5, 20}, {"B", "-5", "-50", 0, 12}, {"C", "0", "900", 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.numref);
        ASSERT_TRUE(fetch(core::TPCOMVEN, core::TPC.KEY_TCP01, {{"TPC:NUMREF", r.numref}}));
        EXPECT_EQ(core::TPC.MONTOCOMI.get().toString(), r.commission);
        EXPECT_EQ(core::TPC.MONTOBASE.get().toString(), r.base);
        EXPECT_EQ(core::TPC.DIASMORA, r.late);
        EXPECT_EQ(core::TPC.DIASTRANS, r.transit);
        // This is the salesperson of the customer's record, not the V1 of the document.
        EXPECT_EQ(rt::clip(core::TPC.CODVENDNAT.get()), "V2");
    }
    // The TPC buffer still holds the last row fetched by the loop, so C must stay last in the
    // table above. Its profit is 900 less the cost of 30.
    EXPECT_EQ(core::TPC.UTILIDADVENTA.get().toString(), "870");
    EXPECT_EQ(LGLO().FECDESCOMIS, day);
}

TEST_F(CommissionRun, ChecksBeforeProcessing) {
    // V2 is still selected at the third attempt, yet only the date message appears. The date check
    // therefore comes before the check for a collection table, and changing that order would
    // change the expected texts.
    ScriptDriver d;
    d.accept("?Procesar")
        .answer(rt::BUTTON_OK)
        .type("?VEN:CODVEN", "V2")
        .press(key::TAB)
        .accept("?Procesar")
        .answer(rt::BUTTON_OK)
        .type("?LOC:FECDES", "01/01/2099")
        .accept("?Procesar")
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    ComisionCobranza();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d), (std::vector<std::string>{
                            "No ha indicado el vendedor o cobrador que desea analizar.",
                            "El vendedor que usted ha seleccionado no usa Tabla de comisiones por cobranza.",
                            "La fecha \"desde\" no puede ser mayor a la fecha \"hasta\" o fecha final."}));
    // Each refusal must come before any row is written.
    EXPECT_EQ(count(core::TPCOMVEN), 0);
}

// The report of the run: each document of the salesperson, and under them
// the running base and the commission the collection table gives for it.
TEST_F(CommissionRun, TheReportPrintsTheRunsDocumentsAndTheTablesCommission) {
    report::testing::guiApp();
    const std::string folder = root + "/reportes", txt = root + "/comisiones.txt";
    std::filesystem::create_directories(folder);
    core::GLO.RUTAREPORTES = folder;
    ASSERT_GT(reports::InstallDefaultDefinitions(folder), 0);
    // The two passes run the same script with the detailed and the summary form. Title,
    // salesperson and amount are checked in both, the table line and the document type only in the
    // first.
    for (const char* kind : {"?LOC:DETALLERESUMEN:Radio1", "?LOC:DETALLERESUMEN:Radio2"}) {
        SCOPED_TRACE(kind);
        report::FRB.SkipPreview = true;  // straight to the file
        ScriptDriver d;
        d.type("?VEN:CODVEN", "V1")
            .press(key::TAB)
            .accept(kind)
            .accept("?Procesar")
            .accept("?Target3")
            .accept("?OK")
            .answerFile(txt)
            .accept("?Close");
        ComisionCobranza();
        ASSERT_TRUE(d.ok()) << d.account();
        std::ifstream in(txt);
        // The extra parentheses around the first iterator make this a variable; without them the
        // line would declare a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("Comisiones de Cobranza"), std::string::npos) << text;
        EXPECT_NE(text.find("V1"), std::string::npos) << text;
        // Bases 100, 50 and 950: the last in no range, the commission of 50 at 10 stays.
        EXPECT_NE(text.find("500.00"), std::string::npos) << text;
        // The conversion to std::string compares the characters; comparing the two pointers would
        // not.
        if (std::string(kind) == "?LOC:DETALLERESUMEN:Radio1") {
            EXPECT_NE(text.find("Comisión según tabla:"), std::string::npos) << text;
            EXPECT_NE(text.find("DEVxFAC"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace clinora::queries::testing
