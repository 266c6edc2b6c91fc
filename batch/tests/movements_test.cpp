// Clean-up, count and repair of movements.
#include "batch/tests/batch_fixture.hpp"

namespace clinora::batch::testing {
namespace {

using rt::date;

class Movements : public BatchStation {};

TEST_F(Movements, CleanUpDeletesSettledDocumentsMovementsAndRelatedOnes) {
    party(1, "C1");
    header("F0", "FAC", 1, "C1", date(3, 1, 2024), "100", "0");
    line("F0", "A1", "FAC", date(3, 1, 2024), "1");
    // F1 still has 10 open and has to stay, while F0 in the same period has a balance of 0 and
    // goes.
    header("F1", "FAC", 1, "C1", date(3, 2, 2024), "10", "10");
    header("CA", "CAR", 0, "", date(3, 3, 2024));
    header("PR", "PRE", 1, "C1", date(3, 4, 2024));
    header("NE", "N/E", 1, "C1", date(3, 5, 2024));
    header("OLD", "PAGxFAC", 1, "C1", date(1, 5, 2020), "70");
    ASSERT_EQ(CPDOCUML.file().openOrCreate(), 0);
    // header() does not set CONTROLDOC, so OLD is read back by its control and written again with
    // the link to F0.
    CPD.CONTROL = "OLD";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    CPD.CONTROLDOC = "F0";  // related to the settled invoice, dated outside
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    CPDOCUML.file().close();
    line("OLD", "A1", "PAGxFAC", date(1, 5, 2020), "1");
    Progress p;
    // March 2024 holds each document above except OLD, which can only be reached through its link.
    ASSERT_EQ(CleanUpMovements(date(3, 1, 2024), date(3, 31, 2024), p), 0);
    for (const char* gone : {"F0", "CA", "OLD"}) EXPECT_FALSE(headerExists(gone)) << gone;
    for (const char* kept : {"F1", "PR", "NE"}) EXPECT_TRUE(headerExists(kept)) << kept;
    EXPECT_EQ(storedRecords(DETMOVML), 1);  // the related document's own line stays
    readParty(1, "C1");
    // The party total is rebuilt from what remains: the 10 still open on F1.
    EXPECT_EQ(PRO.MONTODEB.get(), d("10"));
}

TEST_F(Movements, TotalsTakeEveryDocumentAndTheRepairClearsACent) {
    party(1, "C1");
    party(0, "P1");
    // No balance is given and the dates are years old: the totals come from MONTOTOT, whatever the
    // age of the document.
    header("F1", "FAC", 1, "C1", date(1, 1, 2020), "100");
    header("D1", "N/D", 1, "C1", date(1, 1, 2020), "20");
    header("G1", "PAGxFAC", 1, "C1", date(1, 1, 2020), "70");
    // A delivery note enters neither total, so C1 ends with a debit of 100 + 20 = 120 and a credit
    // of 70.
    header("E1", "N/E", 1, "C1", date(1, 1, 2020), "50");
    // For tipreg 0 the sides are swapped: the invoice of 100 counts as credit and the return of 30
    // as debit.
    header("F2", "FAC", 0, "P1", date(1, 1, 2020), "100");
    header("R2", "DEVxFAC", 0, "P1", date(1, 1, 2020), "30");
    // One cent in either direction is cleared to 0, and 0.02 is already past that limit and stays.
    for (const char* adv : {"0.01", "-0.01", "0.02"}) {
        SCOPED_TRACE(adv);
        ASSERT_EQ(PROCLIML.file().openOrCreate(), 0);
        PRO.TIPREG = 0;
        PRO.CODIGO = "P1";
        ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        PRO.ANTICIPOS = rt::Value(d(adv));
        ASSERT_EQ(PROCLIML.file().put(), 0);
        PROCLIML.file().close();
        Progress p;
        ASSERT_EQ(RecomputePartyTotals(true, "x", p), 0);
        readParty(0, "P1");
        // The same figures are expected on each of the three rounds, so the pass has to rebuild
        // the totals and not add to those already stored.
        EXPECT_EQ(PRO.MONTOCRE.get(), d("100"));
        EXPECT_EQ(PRO.MONTODEB.get(), d("30"));
        EXPECT_EQ(PRO.ANTICIPOS.get(), std::string(adv) == "0.02" ? d("0.02") : d("0"));
    }
    readParty(1, "C1");
    EXPECT_EQ(PRO.MONTODEB.get(), d("120"));
    EXPECT_EQ(PRO.MONTOCRE.get(), d("70"));
}

TEST_F(Movements, CountGivesOneRowPerYear) {
    header("A", "FAC", 1, "C1", date(5, 1, 2023));
    header("B", "FAC", 1, "C1", date(6, 1, 2023));
    header("C", "N/C", 1, "C1", date(7, 1, 2023));
    header("D", "CAR", 0, "", date(1, 1, 2024));
    header("E", "TRA", 0, "", date(2, 1, 2024));
    header("F", "PRE", 1, "C1", date(2, 2, 2024));
    std::vector<YearCount> rows;
    std::uint32_t total = 0;
    Progress p;
    ASSERT_EQ(CountMovements(date(1, 1, 2023), date(12, 31, 2024), rows, total, p), 0);
    // Six documents are stored but F, a PRE, is not counted: three from 2023 plus the CAR and the
    // TRA of 2024 make 5.
    EXPECT_EQ(total, 5u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].year, "2023");
    EXPECT_EQ(rows[0].count, 3u);
    EXPECT_EQ(rows[1].count, 2u);
    // rows still holds the two years of the first run, so one row shows that the pass replaces
    // them. A period without movements gives a single row with a blank year, not an empty list.
    ASSERT_EQ(CountMovements(date(1, 1, 2030), date(12, 31, 2030), rows, total, p), 0);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].year, "");
}

// The window shows the total and each year's count in the count's number
// picture, thirteen positions with their leading blanks.
TEST_F(Movements, TheCountWindowShowsItsFiguresInTheirPicture) {
    header("A", "FAC", 1, "C1", date(5, 1, 2023));
    header("B", "CAR", 0, "", date(6, 1, 2023));
    header("C", "TRA", 0, "", date(1, 1, 2024));
    // The dates are typed day first. The figures are inspected after the Yes, since the count runs
    // only then, and ?Salir ends the window.
    ScriptDriver s;
    s.type("?GLO:FECHADESDE", "01/01/2023")
        .type("?GLO:FECHAHASTA", "31/12/2024")
        .accept("?Aceptar")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& sc) {
            EXPECT_EQ(sc.value("?CUENTA"), std::string(12, ' ') + "3");
            EXPECT_EQ(sc.control("?List").rows,
                      (std::vector<std::vector<std::string>>{{"2023", std::string(12, ' ') + "2"},
                                                             {"2024", std::string(12, ' ') + "1"}}));
        })
        .accept("?Salir");
    Contar();
    EXPECT_TRUE(s.ok()) << s.account();
}

TEST_F(Movements, AcceptWithoutDatesIsRefused) {
    ScriptDriver s;
    s.accept("?Aceptar")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& sc) { EXPECT_EQ(sc.focusName(), "?GLO:FECHADESDE"); })
        .accept("?Salir");
    Reparar();
    ASSERT_TRUE(s.ok()) << s.account();
    // A single box: the missing dates are refused before the window asks for any confirmation.
    EXPECT_EQ(boxTexts(s), std::vector<std::string>{"No ha indicado las fechas del proceso."});
}

}  // namespace
}  // namespace clinora::batch::testing
