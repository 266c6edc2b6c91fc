// The cash-box reports: the day's cash report of one cashier through the
// shipped "CierreCaja.rpt", totalled by instrument, and the daily closing's
// work file and report.
#include <gtest/gtest.h>

#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/cierrediariotmp.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/cash_reports/cash_reports.hpp"
#include "reports/tests/books_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;

// Sets up one cashier and seven cash movements. Five belong to ANA on the 14th; M6 differs only by
// cashier and M7 only by day, with amounts that would stand out in a total.
class CashReports : public BooksStation {
protected:
    void SetUp() override {
        BooksStation::SetUp();
        put(SECUSUML, [] {
            SEC.CODUSER = "ANA";
            SEC.DESCRIP = "Ana Cajera";
        });
        // Instrument 0 is cash, 1 cheque and 2 card, as the expected totals show. The withdrawal
        // M3 carries its own minus sign.
        struct M {
            const char *control, *box, *kind, *number, *amount;
            int instrument, day;
        } moves[] = {
            {"M1", "ANA", "INI", "1", "100", 0, 14},  {"M2", "ANA", "FAC", "2", "250.50", 0, 14},
            {"M3", "ANA", "MOV-", "3", "-40", 0, 14}, {"M4", "ANA", "FAC", "4", "300", 2, 14},
            {"M5", "ANA", "FAC", "5", "75", 1, 14},   {"M6", "BETO", "FAC", "6", "999", 0, 14},
            {"M7", "ANA", "FAC", "7", "888", 0, 15},
        };
        for (const M& m : moves)
            put(CAJAM, [&] {
                CAM.CONTROL = m.control;
                CAM.CODCAJA = m.box;
                CAM.TIPTRAN = m.kind;
                CAM.NUMREF = m.number;
                CAM.MONTOCOBRADO = money(m.amount);
                CAM.TIPOCOBRO = m.instrument;
                CAM.FECEMIS = rt::date(9, m.day, 2026);
                CAM.DESCRIP1 = std::string("Movimiento ") + m.number;
            });
        CAJAM.access().Close();
    }
    // Needs the pdftotext command on the machine; -layout keeps the columns of a row on one text
    // line, and the quotes allow blanks in the path.
    std::string pdfText(const std::string& name) {
        const std::string pdf = root + "/" + name;
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
        return read(pdf + ".txt");
    }
};

TEST_F(CashReports, TheDaysCashReportTotalsTheCashiersMovementsByInstrument) {
    GLO.CODUSER = "ANA";
    // Equal ends limit the report to a single day.
    GLO.FECHADESDE = GLO.FECHAHASTA = rt::date(9, 14, 2026);
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = reportsDir + "/CierreCaja.rpt";
    ScriptDriver d;
    // Queued before CAJA runs, since the output dialog is answered while the report is being
    // produced.
    d.accept("?Target2").accept("?OK").answerFile(root + "/caja.pdf");
    CAJA();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = pdfText("caja.pdf");
    // By hand: cash 100 + 250.50 - 40; card 300; cheque 75.
    for (const char* t : {"Cajero: ANA Ana Cajera", "Total Efectivo", "310.50", "Total Cheque", "75.00",
                          "Total Tarjeta", "300.00", "Total de la caja:", "685.50"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    EXPECT_EQ(text.find("999.00"), std::string::npos) << text;  // another cashier
    EXPECT_EQ(text.find("888.00"), std::string::npos) << text;  // another day
}

TEST_F(CashReports, TheDailyClosingLinesEachMovementUnderItsInstrument) {
    // The result is the number of lines written: ANA's five movements of that day.
    EXPECT_EQ(FillDailyCashClosing(rt::date(9, 14, 2026), "ANA"), 5);
    CIERREDIARIOTMP.access().Open();
    // The key fixes the reading order, on which the comparison with the expected list depends.
    CIERREDIARIOTMP.file().setKey(TTCD.KEYTTCD03);
    std::vector<std::string> got;
    // A non-zero result from next ends the loop.
    while (CIERREDIARIOTMP.file().next() == 0)
        got.push_back(TTCD.IDENTIFICADOR.get() + " " + TTCD.TIPOMOV.get() + " " + TTCD.TOTEFECTIVO.get().toString(2) +
                      " " + TTCD.TOTALCHEQUE.get().toString(2) + " " + TTCD.TOTALCREDITO.get().toString(2));
    CIERREDIARIOTMP.access().Close();
    // Each amount lands in one instrument column and the others stay 0.00. The -40 withdrawal is
    // marked D, the rest A.
    EXPECT_EQ(got, (std::vector<std::string>{"M1 A 100.00 0.00 0.00", "M2 A 250.50 0.00 0.00", "M3 D -40.00 0.00 0.00",
                                             "M4 A 0.00 0.00 300.00", "M5 A 0.00 75.00 0.00"}));

    // Here the form is found through the search path and a bare file name; the other test gives a
    // full path.
    report::FRB.ReportSearchPath = reportsDir;
    report::FRB.ReportFileName = "CierreCajaDiario.rpt";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK").answerFile(root + "/cierre.pdf");
    FORMATO_CIERRECAJAD_OJO();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = pdfText("cierre.pdf");
    // These are the same totals as in the cashier's report: 310.50 + 75 + 300 = 685.50.
    for (const char* t : {"Cierre diario de caja", "310.50", "75.00", "300.00", "685.50"}) {
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }

    // Filled again for a day without movements: empty, and the report says so.
    EXPECT_EQ(FillDailyCashClosing(rt::date(9, 1, 2026), "ANA"), 0);
    ScriptDriver empty;
    empty.accept("?Target2").accept("?OK").answer(rt::BUTTON_OK);
    FORMATO_CIERRECAJAD_OJO();
    ASSERT_TRUE(empty.ok()) << empty.account();
    // Calling back on an empty list is undefined, so the test stops here if no message came.
    ASSERT_FALSE(empty.messages().empty());
    EXPECT_NE(empty.messages().back().text.find("No se encontraron registros."), std::string::npos);
}

}  // namespace
}  // namespace clinora::reports
