// The monthly tax forms: the figures taken from a month of purchases, sales
// and payments against sums worked out by hand, the totals, the window's
// recomputation and the save that keeps the other forms of the month.
#include <gtest/gtest.h>

#include "core/dictionary/files/formaseniat.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/books/tax_forms.hpp"
#include "reports/tests/books_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using rt::Decimal;
using ui::testing::ScriptDriver;

// Seeds purchases, sales and payments around September 2026. Rows of another month, year or type
// carry amounts that would upset the sums if they were taken in.
class TaxForms : public BooksStation {
protected:
    void SetUp() override {
        BooksStation::SetUp();
        struct D {
            const char *control, *type;
            int tipreg, day, month, year;
            const char *gross, *tax, *exempt;
        } docs[] = {
            {"P1", "FAC", 0, 3, 9, 2026, "1000", "160", "0"},
            {"P2", "FAC", 0, 30, 9, 2026, "500", "80", "0"},
            {"P3", "DEVxFAC", 0, 10, 9, 2026, "200", "32", "0"},
            {"P4", "N/CxFAC", 0, 10, 9, 2026, "100", "16", "0"},  // notes never count
            {"P5", "FAC", 0, 3, 9, 2025, "999", "99", "0"},       // another year
            {"P6", "FAC", 0, 1, 10, 2026, "999", "99", "0"},      // another month
            {"S1", "FAC", 1, 4, 9, 2026, "800", "128", "0"},
            {"S2", "FAC", 1, 4, 9, 2026, "300", "0", "300"},  // with an exempt total: left out
            {"S3", "DEVxFAC", 1, 5, 9, 2026, "100", "16", "0"},
        };
        for (const D& d : docs)
            put(CPDOCUML, [&] {
                CPD.CONTROL = d.control;
                CPD.TIPTRAN = d.type;
                CPD.TIPREG = d.tipreg;
                // Sales go to customer C1 and purchases to P1; TIPREG tells the two apart.
                CPD.CODIGO = d.tipreg ? "C1" : "P1";
                CPD.FECEMIS = rt::date(d.month, d.day, d.year);
                CPD.MONTOBRU = money(d.gross);
                CPD.MONTOIMP = money(d.tax);
                CPD.TOTALEXENTAS = money(d.exempt);
            });
        // Of concept "11" only G1, G2 and G3 count: G6 withholds nothing and G7 belongs to August.
        // That leaves 100 + 50 + 25 = 175.
        struct Pay {
            const char *control, *code, *withheld;
            int month;
        } pays[] = {{"G1", "11", "100", 9}, {"G2", "11", "50", 9}, {"G3", "11", "25", 9}, {"G4", "91", "10.75", 9},
                    {"G5", "99", "40", 9},  {"G6", "11", "0", 9},  {"G7", "11", "500", 8}};
        for (const Pay& p : pays)
            put(CPDOCUML, [&] {
                CPD.CONTROL = p.control;
                CPD.TIPTRAN = "PAGxFAC";
                CPD.TIPREG = 0;
                CPD.CODIGO = "P1";
                CPD.FECEMIS = rt::date(p.month, 12, 2026);
                CPD.CODRET = p.code;
                CPD.MONTORET = money(p.withheld);
            });
    }
    // Tells whether 2026 has a stored record for the month and leaves that record in the FOR
    // buffer. The tests read the FOR fields right after it, so no other fetch may come between.
    static bool month(int m) {
        FORMASENIAT.access().Open();
        // The buffer is emptied before the year and month are set, so the search key holds nothing
        // from an earlier record.
        FORMASENIAT.buffer().clear();
        FOR.ANIOF = 2026;
        FOR.MESF = m;
        const bool found = FORMASENIAT.file().get(FOR.KEYFOR00) == 0;
        FORMASENIAT.access().Close();
        return found;
    }
};

TEST_F(TaxForms, VatFormTakesTheMonthsInvoicesAndReturnsAndTotals) {
    VatForm f;
    f.tax[1] = money("50");   // keyed: last month's excess
    f.tax[23] = money("30");  // keyed: never part of line 24
    f.base[6] = money("1");   // recomputed from 0
    // The day within the date does not limit the sums: with the 15th given, the purchase of the
    // 30th is still counted.
    computeVatForm(f, rt::date(9, 15, 2026));
    EXPECT_EQ(f.base[6], money("1300"));  // 1000 + 500 - 200
    // 160 + 80 - 32, the tax of the two purchases less that of the return.
    EXPECT_EQ(f.tax[6], money("208"));
    EXPECT_EQ(f.base[15], money("700"));  // 800 - 100
    EXPECT_EQ(f.tax[15], money("112"));
    EXPECT_EQ(f.tax[11], money("258"));
    EXPECT_EQ(f.tax[20], money("112"));
    EXPECT_EQ(f.tax[21], money("146"));
    EXPECT_TRUE(f.tax[22].isZero());
    EXPECT_TRUE(f.tax[24].isZero());
    EXPECT_EQ(f.tax[1], money("50"));

    // Credits against debits: the excess or the tax to pay.
    struct {
        const char *credit, *debit, *excess, *tax;
    } cases[] = {{"1000", "600", "400", "0"}, {"600", "1000", "0", "400"}, {"700", "700", "0", "0"}};
    for (const auto& c : cases) {
        // A new form for each case, so that only the two amounts set here enter the totals.
        VatForm t;
        t.tax[5] = money(c.credit);
        t.tax[14] = money(c.debit);
        totalVatForm(t);
        EXPECT_EQ(t.tax[21], money(c.excess)) << c.credit;
        EXPECT_EQ(t.tax[22], money(c.tax)) << c.credit;
        EXPECT_EQ(t.tax[24], t.tax[22]) << c.credit;
    }
}

TEST_F(TaxForms, WithholdingFormCountsThePaymentsPerConcept) {
    WithholdingForm f;
    computeWithholdingForm(f, rt::date(9, 1, 2026));
    EXPECT_EQ(f.count[7], Decimal(3));  // concept "11"
    // The amount is the sum withheld in the payments, and the form's tax is the concept's rate
    // over it: 2 % of 175 is 3.50.
    EXPECT_EQ(f.amount[7], money("175"));
    EXPECT_EQ(f.tax[7], money("3.50"));  // 2 %
    EXPECT_EQ(f.count[4], Decimal(1));   // "91" at 34 %
    // 34 % of 10.75 is 3.655, rounded to 3.66. With the 3.50 above it makes the total of 7.16, so
    // the payment under "99" adds nothing.
    EXPECT_EQ(f.tax[4], money("3.66"));
    EXPECT_EQ(f.total, money("7.16"));
    // Concepts without payments stay at zero; the three indexes are a sample that takes in the
    // first ones and a late one.
    for (std::size_t i : {0u, 1u, 19u}) EXPECT_TRUE(f.count[i].isZero());

    ASSERT_EQ(saveWithholdingForm(f, rt::date(9, 1, 2026)), 0);
    ASSERT_TRUE(month(9));
    EXPECT_EQ(FOR.F1311A.get(), Decimal(3));
    EXPECT_EQ(FOR.F1311C.get(), money("3.50"));
    EXPECT_EQ(FOR.F1391B.get(), Decimal(11));  // the fortuitous gains are stored without cents
    EXPECT_EQ(FOR.MONTO.get(), money("7.16"));
}

TEST_F(TaxForms, TheWindowRecomputesOnTheDateAndSavesKeepingTheOtherForm) {
    // The month already holds form No. 13 and a cash figure.
    WithholdingForm w;
    // Only the total is set, as it is the figure saved in MONTO that must survive the other form's
    // save.
    w.total = money("77");
    ASSERT_EQ(saveWithholdingForm(w, rt::date(9, 1, 2026)), 0);
    FORMASENIAT.access().Open();
    ASSERT_TRUE(month(9));
    FORMASENIAT.access().Open();
    // The put below rewrites the record that month() has just fetched, so the 77 stays beside the
    // new cash figure.
    FOR.EFECTIVO = money("5");
    ASSERT_EQ(FORMASENIAT.file().put(), 0);
    FORMASENIAT.access().Close();

    ScriptDriver d;
    d.type("?GLO:FECHADESDE", "15/09/2026")
        .press(ui::key::TAB)
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?LOC:BASE6").value, "1,300.00");
            EXPECT_EQ(s.control("?LOC:IMPUESTO15").value, "112.00");
            EXPECT_EQ(s.control("?LOC:IMPUESTO21").value, "96.00");
        })
        .type("?LOC:IMPUESTO1", "50")
        .press(ui::key::TAB)
        .chooseTab("?TabB")
        .type("?LOC:IMPUESTO24", "999")  // a total typed over is computed again
        .press(ui::key::TAB)
        .inspect([](const ui::testing::Screen& s) {
            EXPECT_EQ(s.control("?LOC:IMPUESTO21").value, "146.00");
            EXPECT_EQ(s.control("?LOC:IMPUESTO24").value, "");
        })
        .accept("?OK");
    EXPECT_EQ(FechaForma30(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // Fetches the record again, so the checks below see what was stored and not what the buffer
    // held.
    ASSERT_TRUE(month(9));
    EXPECT_EQ(FOR.F30COMINBASEIMPONIBLE.get(), money("1300"));
    EXPECT_EQ(FOR.F30EXECCREDITOFISCAL.get(), money("146"));
    // These two figures belong to the other form and to cash; saving this form must leave them as
    // they were.
    EXPECT_EQ(FOR.MONTO.get(), money("77"));
    EXPECT_EQ(FOR.EFECTIVO.get(), money("5"));
    EXPECT_EQ(GLO.FECHAHASTA, 0);
}

// The form's keys: it opens on the date; Down and Enter go on from a field
// and Up comes back, as Tab and Shift+Tab do.
TEST_F(TaxForms, TheVatFormOpensOnTheDateAndWalksWithTheArrows) {
    // The three keys walk the same pair of fields: IMPUESTO1 is followed by BASE2, and Up from
    // BASE2 returns to IMPUESTO1.
    const struct {
        int key;
        const char* from;
        const char* to;
    } rows[] = {{ui::key::DOWN, "?LOC:IMPUESTO1", "?LOC:BASE2"},
                {ui::key::ENTER, "?LOC:IMPUESTO1", "?LOC:BASE2"},
                {ui::key::UP, "?LOC:BASE2", "?LOC:IMPUESTO1"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(ui::keyName(r.key));
        // Each row opens the window afresh with its own driver, so the focus starts at the date
        // each time.
        ScriptDriver d;
        d.inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:FECHADESDE"); })
            .focus(r.from)
            .press(r.key)
            .inspect([&](const ui::testing::Screen& s) { EXPECT_EQ(s.focusName(), r.to); })
            .close();
        FechaForma30();
        ASSERT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(TaxForms, TheMonthlyReportPrintsTheStoredMonths) {
    VatForm f;
    computeVatForm(f, rt::date(9, 1, 2026));
    // The report reads stored months, so the form has to be saved before it runs.
    ASSERT_EQ(saveVatForm(f, rt::date(9, 1, 2026)), 0);
    const std::string pdf = root + "/seniat.pdf";
    report::FRB.ReportFileName = "InformacionSeniat.rpt";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK").answerFile(pdf);
    RPT_SENIAT();
    ASSERT_TRUE(d.ok()) << d.account();
    // Turns the PDF into text that can be searched. The pdftotext program must be installed, or
    // the command fails here.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = read(pdf + ".txt");
    // No excess was keyed, so the stored form holds 208 - 112 = 96.
    for (const char* t : {"Mes 9 / 2026", "1,300.00", "208.00", "96.00"}) {
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
}

}  // namespace
}  // namespace clinora::reports
