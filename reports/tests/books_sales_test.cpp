// The sales book over a month of invoices, notes, returns and fiscal
// documents: which documents make a line, their numbers and signs, the sums
// by rate against figures worked out by hand, the two summaries, the report
// run through its shipped definition and the workbook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/dictionary/files/templibroventas1.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/books/globals.hpp"
#include "reports/books/sales_book.hpp"
#include "reports/tests/books_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;
using Summary = SalesBookOptions::Summary;

// Seeds a month in which eight documents make a line and the others have one reason each to be
// left out. The three kinds of customer decide the columns: C1's amounts go to the CON fields and
// C2's to the NO_CON ones.
class SalesBookMonth : public BooksStation {
protected:
    void SetUp() override {
        BooksStation::SetUp();
        customer("P1", "Contribuyente", 0);
        // Rates: A 16, B 8, C 31. Station 01 and 02 are the last two digits.
        doc({"00010101", "FAC", "C1", 1, "101"});
        // The discount comes off before tax: 2 × 50 - 10 = 90, at 16 % gives 14.40, together
        // 104.40.
        line("00010101", "A", "2", "50", "16", "14.40", "104.40", "10");  // base 100 - 10
        line("00010101", "E", "1", "20", "0", "0", "20");
        line("00010101", "X", "1", "50", "12", "6", "56");  // no rate of the station: left out
        // Has both a reference number and a fiscal one. The book shows 555, while a document that
        // affects this invoice still names 102.
        doc({.control = "00010202", .type = "FAC", .party = "C2", .day = 1, .numref = "102", .fiscal = 555, .z = 7});
        line("00010202", "B", "1", "100", "8", "8", "108");
        line("00010202", "C", "1", "10", "31", "3.10", "13.10");
        // Has no detail lines: its base comes from the document itself, 58 - 8 = 50 at rate A, and
        // enters the book negated.
        doc({"00010301", "N/CxFAC", "C1", 2, "101", "7", "16", "58", "8"});
        doc({.control = "00010402",
             .type = "DEVxFAC",
             .party = "C2",
             .day = 2,
             .numref = "900",
             .withheld = "3",
             .returned = "0000000102"});
        line("00010402", "B", "1", "50", "8", "4", "54");
        // A withholding note takes part only with its withheld tax, here -5 at rate A. It is
        // listed although its customer is an export one, whose invoice is not.
        doc({"00010501", "N/CxRETIMP", "C3", 3, "101", "8", "0", "0", "0", "5"});
        // The withholding mark makes this debit note carry only its 2 of tax, with a positive
        // sign.
        doc({.control = "00010601",
             .type = "N/D",
             .party = "C1",
             .day = 3,
             .numref = "55",
             .withheld = "2",
             .withholding = 1});
        doc({"00010701", "FAC", "C3", 3, "103"});  // an export customer's invoice
        line("00010701", "A", "1", "10", "16", "1.60", "11.60");
        // Each of these has one reason to stay out: AFECTALIBRO 1, TIPODOC 3, a supplier's
        // document, a date after the period, a date before it, and a payment.
        for (auto d : {Doc{.control = "00010801", .type = "FAC", .party = "C1", .day = 4, .affects = 1},
                       Doc{.control = "00010901", .type = "FAC", .party = "C1", .day = 4, .tipodoc = 3},
                       Doc{.control = "00011001", .type = "FAC", .party = "P1", .day = 4, .tipreg = 0},
                       Doc{.control = "00011101", .type = "FAC", .party = "C1", .day = 1, .month = 10},
                       Doc{.control = "00011201", .type = "FAC", .party = "C1", .day = 31, .month = 8},
                       Doc{.control = "00011401", .type = "PAGxFAC", .party = "C1", .day = 5}}) {
            doc(d);
            // Gives each of them an amount at rate A, so one let in by mistake would change the
            // sums as well as the number of lines.
            line(d.control, "A", "1", "10", "16", "1.60", "11.60");
        }
        // Dated on the last day of the range, which is included, as is the first day with document
        // 101.
        doc({"00011301", "FAC", "C1", 30, "130"});
        line("00011301", "A", "1", "100", "16", "16", "116");
        doc({"00011502", "N/D", "C2", 5, "56", "", "8", "54", "4"});
    }
    // Builds September 2026 and returns the number of lines made. The lines are left in the work
    // files, where lines() reads them.
    static int build(Summary s = Summary::None, bool fiscal = false) {
        SalesBookOptions o;
        o.summary = s;
        o.fiscal = fiscal;
        return BuildSalesBookLines(rt::date(9, 1, 2026), rt::date(9, 30, 2026), o);
    }
    // The lines of a work file in key order, as "field=value" texts.
    static std::vector<std::map<std::string, std::string>> lines(const FileHandle& f, int key) {
        std::vector<std::map<std::string, std::string>> out;
        f.access().Open();
        f.file().setKey(key);
        // next() returns zero while there are records and something else at the end, which stops
        // the loop.
        while (f.file().next() == 0) {
            std::map<std::string, std::string> m;
            const data::Record& r = f.buffer();
            // Values are numbered from 1 and field definitions from 0, hence the i - 1 below.
            for (int i = 1; i <= r.fieldCount(); ++i)
                m[r.def().fields[std::size_t(i - 1)].name] = r.value(i).toString();
            out.push_back(m);
        }
        f.access().Close();
        return out;
    }
};

TEST_F(SalesBookMonth, DetailedLinesCarryTheirNumbersSignsAndTheMonthsSumsByRate) {
    EXPECT_EQ(build(), 8);
    // The key puts the lines in order of date, then TIPODOC, then number. On day 3 the debit note
    // 55, of TIPODOC 1, comes before note 8, of TIPODOC 2.
    const auto got = lines(TEMPLIBROVENTAS, LIBV.KEYLIBV02);
    // Each row checks the line's identity and one amount that shows its sign, rate and kind of
    // customer.
    struct Want {
        const char *nrodoc, *afecta, *caja, *tiptran;
        int tipodoc;
        const char *field, *value;
    } want[] = {
        {"0000000101", "", "01", "FAC", 1, "CONBASE_A", "90"},
        {"0000000555", "", "02", "FAC", 1, "NO_CONBASE_B", "100"},  // the fiscal number first
        {"0000000007", "0000000101", "01", "N/CxFAC", 2, "CONBASEIVA_A", "-58"},
        {"0000000900", "0000000102", "02", "DEVxFAC", 2, "NO_CONIVA_B", "-4"},
        {"0000000055", "", "01", "N/D", 1, "CONIVA_A", "2"},
        {"0000000008", "0000000101", "01", "N/CxRETIMP", 2, "CONIVA_A", "-5"},
        {"0000000056", "", "02", "N/D", 1, "NO_CONBASEIVA_B", "54"},
        {"0000000130", "", "01", "FAC", 1, "CONBASEIVA_A", "116"},
    };
    // Stops here when the counts differ, since the loop below uses one index for both lists.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].at("NRODOC"), want[i].nrodoc) << i;
        EXPECT_EQ(got[i].at("NRODOCAFE"), want[i].afecta) << i;
        EXPECT_EQ(got[i].at("NROCAJA"), want[i].caja) << i;
        EXPECT_EQ(got[i].at("TIPTRAN"), want[i].tiptran) << i;
        EXPECT_EQ(got[i].at("TIPODOC"), std::to_string(want[i].tipodoc)) << i;
        // Compared as decimals, because the text of a field may have a different number of
        // decimals from the figure in the table.
        EXPECT_EQ(rt::Decimal::parse(got[i].at(want[i].field)), rt::Decimal::parse(want[i].value)) << i;
        // Invoice 102 was stored with a Z number of 7, yet a detailed build without the fiscal
        // option leaves the field at zero.
        EXPECT_EQ(got[i].at("COM_FISCAL_Z"), "0") << i;  // only the fiscal builders carry it
    }
    // The return keeps its withheld tax positive; an invoice has none.
    EXPECT_EQ(rt::Decimal::parse(got[3].at("MONTORETENCION")), money("3"));
    EXPECT_TRUE(rt::Decimal::parse(got[0].at("MONTORETENCION")).isZero());
    // The withholding notes carry nothing but their tax at rate A.
    EXPECT_TRUE(rt::Decimal::parse(got[4].at("CONBASEIVA_A")).isZero());

    // By hand: A 90 - 50 + 100; tax 14.40 - 8 + 2 - 5 + 16; B 100 - 50 + 50 ...
    const BookAmounts t = SalesBookTotals();
    // Total with tax at A: 104.40 - 58 + 116 = 162.40; the withholding notes add to the tax but
    // not to this sum. Total at B: 108 - 54 + 54 = 108.
    const std::map<std::string, const char*> sums = {
        {"CONEXENTAS", "20"},    {"CONBASE_A", "140"},         {"CONIVA_A", "19.40"},      {"CONBASEIVA_A", "162.40"},
        {"NO_CONBASE_B", "100"}, {"NO_CONIVA_B", "8"},         {"NO_CONBASEIVA_B", "108"}, {"NO_CONBASE_C", "10"},
        {"NO_CONIVA_C", "3.10"}, {"NO_CONBASEIVA_C", "13.10"}, {"MONTORETENCION", "3"}};
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A field that is not in the table must total zero, so an amount put in the wrong column
        // is caught too.
        const auto it = sums.find(kBookAmountFields[i]);
        EXPECT_EQ(t[i], money(it == sums.end() ? "0" : it->second)) << kBookAmountFields[i];
    }
    EXPECT_EQ(bookVars().MesProceso, "Septiembre");
    EXPECT_EQ(bookVars().AnioProceso, 2026);
    EXPECT_TRUE(lines(TEMPLIBROVENTAS1, LIBV1.KEYLIBV01).empty());
}

TEST_F(SalesBookMonth, SummariesCondensePerDayAndTypeOrPerStationIntoBothFiles) {
    // Eight lines become six: the two invoices of day 1 share a line, and so do the note and the
    // return of day 2. The two notes of day 3 differ in type and stay apart.
    EXPECT_EQ(build(Summary::PerDay), 6);
    auto day = lines(TEMPLIBROVENTAS, LIBV.KEYLIBV02);
    ASSERT_EQ(day.size(), 6u);
    // The summary is written to both work files, and the two must agree field by field.
    EXPECT_EQ(day, lines(TEMPLIBROVENTAS1, LIBV1.KEYLIBV02));
    // Day 1, invoices: both invoices, first and last number.
    EXPECT_EQ(day[0].at("NRODOC_DESDE"), "0000000101");
    EXPECT_EQ(day[0].at("NRODOC_HASTA"), "0000000555");
    // Only invoice 101 has an amount here; the second invoice belongs to C2 and goes to the other
    // columns.
    EXPECT_EQ(rt::Decimal::parse(day[0].at("CONBASEIVA_A")), money("104.40"));
    EXPECT_EQ(rt::Decimal::parse(day[0].at("NO_CONBASEIVA_C")), money("13.10"));
    EXPECT_EQ(day[0].at("NRODOC"), "");
    // Day 2, notes and returns: the return's withheld tax adds up positive.
    EXPECT_EQ(day[1].at("TIPODOC"), "2");
    EXPECT_EQ(day[1].at("NRODOC_DESDE"), "0000000007");
    EXPECT_EQ(day[1].at("NRODOC_HASTA"), "0000000900");
    // The note's -50 alone, as the return has its amounts at rate B and in the columns of the
    // other kind of customer.
    EXPECT_EQ(rt::Decimal::parse(day[1].at("CONBASE_A")), money("-50"));
    EXPECT_EQ(rt::Decimal::parse(day[1].at("MONTORETENCION")), money("3"));
    // One document: equal first and last.
    EXPECT_EQ(day[5].at("NRODOC_DESDE"), day[5].at("NRODOC_HASTA"));
    // The sums stay those of the detailed book.
    EXPECT_EQ(SalesBookTotals()[2], money("19.40"));

    // No two of the eight documents share day, type and station, so this summary still has eight
    // lines.
    EXPECT_EQ(build(Summary::PerStation, true), 8);
    auto station = lines(TEMPLIBROVENTAS, LIBV.KEYLIBV03);
    ASSERT_EQ(station.size(), 8u);
    EXPECT_EQ(station[0].at("NROCAJA"), "01");
    EXPECT_EQ(station[1].at("NROCAJA"), "02");
    // The fiscal option brings in the Z number of invoice 102, the only document that was given
    // one.
    EXPECT_EQ(station[1].at("COM_FISCAL_Z"), "7");
    EXPECT_EQ(station[0].at("COM_FISCAL_Z"), "0");

    // A detailed build after a summary leaves the summary file empty.
    build();
    EXPECT_TRUE(lines(TEMPLIBROVENTAS1, LIBV1.KEYLIBV01).empty());
}

TEST_F(SalesBookMonth, AnEmptyRangeMakesNoSummaryLine) {
    SalesBookOptions o;
    o.summary = Summary::PerDay;
    // January 2025 has no documents, so there is no group to write and the count is 0.
    EXPECT_EQ(BuildSalesBookLines(rt::date(1, 1, 2025), rt::date(1, 31, 2025), o), 0);
    EXPECT_TRUE(lines(TEMPLIBROVENTAS1, LIBV1.KEYLIBV01).empty());
}

TEST_F(SalesBookMonth, TheShippedBookBuildsThroughItsWindowAndPrintsTheTotals) {
    const std::string pdf = root + "/libro.pdf";
    report::FRB.ReportFileName = "LibroVentasFiscal.rpt";
    ScriptDriver d;
    d.accept("?Target2").accept("?OK");  // a PDF file
    // Runs when the dates window is open, before its OK: the title must be that of the fiscal
    // printer's book and the date the start of the processing period.
    d.inspect([](const ui::testing::Screen& s) {
         EXPECT_EQ(s.control("?Title").text, "Seleccionar Desde-Hasta para detalle (Maquina fiscal)");
         EXPECT_EQ(s.control("?GLO:FECHADESDE").value, "01/09/2026");
     })
        .accept("?OK")
        .answerFile(pdf);
    LIBROS_VENTAS();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    // Set by the run itself, as the definition chosen above is that of the fiscal book.
    EXPECT_EQ(bookVars().MaquinaFiscal, 1);
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = read(pdf + ".txt");
    // 140.00 and 19.40 are the base and tax at rate A, 100.00 the base at B and 3.10 the tax at C.
    for (const char* t : {"Período: Septiembre 2026", "0000000555", "Parte C2", "140.00", "19.40", "100.00", "3.10"}) {
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    EXPECT_EQ(text.find("0000000103"), std::string::npos) << text;  // the export invoice
}

// The letterhead of the book and of its workbook: the fiscal number with its
// label, or neither for a company without one.
TEST_F(SalesBookMonth, TheLetterheadLeavesOutTheFiscalLabelOfACompanyWithoutANumber) {
    build();
    // The first pass has no fiscal number and the second has one, so the last checks of each kind
    // expect opposite results.
    for (const std::string fiscal : {"", "J-30123456-7"}) {
        SCOPED_TRACE(fiscal);
        data::RecordFile& f = core::PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        core::PAR.CONTROL = 1;
        // Remembers whether the record exists, because the write below must replace it with put or
        // create it with add.
        const bool found = f.get(core::PAR.KEYPAR01) == 0;
        // Set again after the search, so that the record has its key whichever way it is written.
        core::PAR.CONTROL = 1;
        core::PAR.NOMBRE = "Clínica Las Acacias";
        core::PAR.NUMFISCAL = fiscal;
        ASSERT_EQ(found ? f.put() : f.add(), 0);
        f.close();
        // The length of the number tells the files of the two passes apart: 0 and 12.
        const std::string pdf = root + "/libro-rif" + std::to_string(fiscal.size()) + ".pdf";
        report::FRB.ReportFileName = "LibroVentasFiscal.rpt";
        ScriptDriver d;
        d.accept("?Target2").accept("?OK").accept("?OK").answerFile(pdf);
        LIBROS_VENTAS();
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
        const std::string text = read(pdf + ".txt");
        std::istringstream lines(text);
        int bare = 0;
        // Counts printed lines that hold the label and nothing else, which is how a missing number
        // would show.
        for (std::string line; std::getline(lines, line);) bare += rt::trim(line) == "RIF";
        EXPECT_EQ(bare, 0) << text;
        // Compares two truths, so one check covers both passes: the labelled number is there
        // exactly when the company has one.
        EXPECT_EQ(text.find("RIF J-30123456-7") != std::string::npos, !fiscal.empty()) << text;

        const std::string path = root + "/libro-rif" + std::to_string(fiscal.size()) + ".xlsx";
        ASSERT_TRUE(WriteSalesBookSheet(path, rt::date(9, 1, 2026), rt::date(9, 30, 2026)));
        ASSERT_EQ(std::system(("unzip -p '" + path + "' xl/sharedStrings.xml > '" + path + ".xml'").c_str()), 0);
        const std::string xml = read(path + ".xml");
        // In the workbook a label without its number would end right before the closing tag.
        EXPECT_EQ(xml.find("RIF <"), std::string::npos) << xml;
        // The name as it is, its record's trailing blanks left out.
        EXPECT_NE(xml.find(">Clínica Las Acacias<"), std::string::npos) << xml;
        EXPECT_EQ(xml.find("RIF J-30123456-7") != std::string::npos, !fiscal.empty()) << xml;
    }
}

TEST(SalesBookCatalogue, HasEveryNameOnceAndItsLengthInTheDesignersCodePage) {
    const std::string c = salesBookCatalogue();
    std::size_t chars = 0;  // one byte a character in Windows-1252: count the UTF-8 lead bytes
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are passed over: "í" takes two
    // bytes and counts as one.
    for (unsigned char ch : c) chars += (ch & 0xC0) != 0x80;
    EXPECT_EQ(chars, 6002u);
    EXPECT_EQ(c.back(), '|');
    // The terms in brackets add up to 113, which makes 565 bars.
    EXPECT_EQ(std::count(c.begin(), c.end(), '|'), 5 * (1 + 1 + 39 + 1 + 1 + 11 + 1 + 39 + 1 + 8 + 1 + 9));
    // rfind from position 0 only tests the start of the text, so this asks that the catalogue
    // begin with this entry.
    EXPECT_EQ(c.rfind("@ProcessedFiles|1|0|Libros_Ventas||Temporal de libro de ventas|2|-1|TEMPLIBROVENTAS||", 0), 0u);
}

TEST_F(SalesBookMonth, TheWorkbookHoldsTheLinesAndTheTotals) {
    // The workbook is written from the lines and totals of the last build, so one has to come
    // first.
    build();
    const std::string path = root + "/libro.xlsx";
    ASSERT_TRUE(WriteSalesBookSheet(path, rt::date(9, 1, 2026), rt::date(9, 30, 2026)));
    // Joins the shared texts and the cells of the first sheet into one file: the words are found
    // in the former and the numbers in the latter.
    ASSERT_EQ(
        std::system(
            ("unzip -p '" + path + "' xl/sharedStrings.xml xl/worksheets/sheet1.xml > '" + path + ".xml'").c_str()),
        0);
    const std::string xml = read(path + ".xml");
    // Numbers are stored as values without closing zeros, so 19.40 appears as 19.4.
    for (const char* t : {"Libro de Ventas", "0000000555", "Totales", "<v>140</v>", "<v>19.4</v>"}) {
        EXPECT_NE(xml.find(t), std::string::npos) << t;
    }
    // A folder that does not exist makes the write return false.
    EXPECT_FALSE(WriteSalesBookSheet(root + "/no/such/folder/libro.xlsx", 0, 0));
}

}  // namespace
}  // namespace clinora::reports
