// The fiscal sales book: which documents make a line, their split amounts
// and signs, the order and sums of the sheet rows, and the refused dates.
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/templibroventas.hpp"
#include "core/office/excel.hpp"
#include "core/startup/startup.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/odt/testsupport/read_zip.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/suite/suite.hpp"
#include "platform/suite/tests/suite_support.hpp"
#include "reports/books/sales_book.hpp"
#include "shell/src/clinic/exports.hpp"
#include "shell/src/frame.hpp"

namespace clinora::shell {
namespace {

using namespace core;
using namespace core::testing;
using ui::testing::ScriptDriver;

rt::Decimal money(double v) { return rt::Decimal::fromDouble(v, 2); }

// A workbook kept in memory: its headings and cells as the user reads them
// (numbers with two decimals).
struct CapturedSheet : reports::SheetWriter {
    std::map<std::pair<std::uint32_t, std::uint16_t>, std::string> headed, cells;
    bool ok() const override { return true; }
    bool close() override { return true; }
    void title(std::uint32_t, const std::string&, double) override {}
    void heading(std::uint32_t r, std::uint16_t c, const std::string& t) override { headed[{r, c}] = t; }
    void width(std::uint16_t, double) override {}
    void cell(std::uint32_t r, std::uint16_t c, const reports::SheetCell& v) override {
        cells[{r, c}] = v.kind == reports::SheetCell::Kind::Text ? v.text : money(v.number).toString(2);
    }
    // The headings of row `r` by column.
    std::map<std::uint16_t, std::string> headings(std::uint32_t r) const {
        std::map<std::uint16_t, std::string> h;
        for (const auto& [at, text] : headed)
            if (at.first == r) h[at.second] = text;
        return h;
    }
    // Row `r` from column `from` as far as it is written without a gap.
    std::vector<std::string> row(std::uint32_t r, std::uint16_t from) {
        std::vector<std::string> shown;
        for (std::uint16_t c = from; cells.count({r, c}); ++c) shown.push_back(cells[{r, c}]);
        return shown;
    }
};

class SalesBook : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        GLO.RUTAPROG = program;
        writeSuite("IVAA=12\nIVAB=8\n");
        for (auto [code, type] : {std::pair{"C1", "Contribuyente"}, {"C2", "Consumidor Final"}, {"C3", "Otro"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = 1;
                PRO.CODIGO = code;
                PRO.TIPOCLI = type;
            });
    }
    struct Doc {
        const char *control, *kind, *customer, *serial;
        long fiscal;
        double rate, total, tax, exempt, withheld;
        int type = 0, affects = 0;
        const char* ref = "";
    };
    void doc(const Doc& d) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = d.control;
            CPD.FECEMIS = day;
            CPD.TIPTRAN = d.kind;
            CPD.TIPREG = 1;
            CPD.CODIGO = d.customer;
            CPD.SERIALIMP = d.serial;
            CPD.COM_FISCAL = d.fiscal;
            CPD.PORIMP = money(d.rate);
            CPD.MONTOTOT = money(d.total);
            CPD.MONTOIMP = money(d.tax);
            CPD.TOTALEXENTAS = money(d.exempt);
            CPD.MONTORETIMP = money(d.withheld);
            CPD.TIPODOC = d.type;
            CPD.AFECTALIBRO = d.affects;
            CPD.NUMREF = d.ref;
            CPD.NUMREFDEV = d.ref;
            CPD.NOMBRE = std::string("Cliente ") + d.customer;
        });
    }
    void line(const char* control, const char* product, double qty, double price, double rate, double tax,
              double total) {
        put(DETMOVML, [&] {
            DET.CONTROL = control;
            DET.CODPRO = product;
            DET.FECHORA = ++stamp_;  // each line its own
            DET.CANTIDAD = rt::Decimal::fromDouble(qty, 3);
            DET.PRECOSUNI = money(price);
            DET.IMPPOR = money(rate);
            DET.MONTOIMP = money(tax);
            DET.TOTAL = money(total);
        });
    }
    // The programs the windows start (the desktop's opener) are kept here instead.
    void recordLaunches() {
        frameCalls().launch = [this](const std::vector<std::string>& argv, const rt::LaunchOptions&) {
            launched.push_back(argv);
            rt::LaunchResult r;
            r.started = true;
            return r;
        };
    }
    // An export window over `day` whose workbook is kept at `chosen`; `told`:
    // the box it ends with is answered.
    bool exportTo(void (*window)(), const std::string& chosen, ScriptDriver& d, bool told = true) {
        GLO.FECHADESDE = day;
        GLO.FECHAHASTA = day;
        d.accept("?OK").answerFile(chosen);
        if (told) d.answer(rt::BUTTON_OK);
        return run(d, window);
    }
    const std::int32_t day = rt::date(5, 10, 2026);
    std::vector<std::vector<std::string>> launched;

    // An office suite a test left running, because it failed first, ends with it.
    void TearDown() override {
        rt::endListedGroups();
        WindowStation::TearDown();
    }

private:
    int stamp_ = 0;
};

TEST_F(SalesBook, LinesSplitTheAmountsAndTheSheetFollowsSerialAndNumber) {
    // An invoice of a taxpayer with lines at rate A, rate B and exempt.
    doc({"000101", "FAC", "C1", "S2", 5, 0, 0, 0, 0, 0});
    line("000101", "A", 2, 50, 12, 12, 112);
    line("000101", "B", 1.5, 10.01, 8, 1.2, 16.2);
    line("000101", "E", 1, 7, 0, 0, 7);
    doc({"000102", "N/CxFAC", "C1", "S1", 9, 12, 112, 12, 0, 0, 0, 0, "44"});
    doc({"000103", "DEVxFAC", "C2", "S1", 3, 0, 0, 0, 0, 4, 0, 0, "0000000044"});
    line("000103", "A", 1, 100, 12, 12, 112);
    doc({"000104", "N/CxRETIMP", "C3", "S1", 7, 0, 0, 0, 0, 6});
    // None of these makes a line.
    doc({"000105", "N/D", "C1", "S1", 1, 16, 116, 16, 0, 0});
    doc({"000106", "N/D", "C3", "S1", 2, 12, 112, 12, 0, 0});
    doc({"000107", "N/D", "C1", "S1", 4, 12, 112, 12, 0, 0, 3});
    doc({"000108", "N/D", "C1", "S1", 6, 12, 112, 12, 0, 0, 0, 1});
    doc({"000109", "N/D", "C9", "S1", 8, 12, 112, 12, 0, 0});

    ASSERT_EQ(BuildSalesBook(day, day), 4);
    ASSERT_EQ(TEMPLIBROVENTAS.access().Open(), data::Level::Benign);
    std::map<std::string, std::string> book;
    TEMPLIBROVENTAS.file().setKey(LIBV.KEYLIB04);
    while (TEMPLIBROVENTAS.file().next() == 0) {
        std::string s = LIBV.NROCAJA.get() + "|" + LIBV.NRODOCAFE.get() + "|" + std::to_string(int(LIBV.TIPODOC));
        for (const auto* f :
             {&LIBV.CONEXENTAS, &LIBV.CONBASE_A, &LIBV.CONIVA_A, &LIBV.CONBASEIVA_A, &LIBV.CONBASE_B, &LIBV.CONIVA_B,
              &LIBV.CONBASEIVA_B, &LIBV.NO_CONBASE_A, &LIBV.NO_CONIVA_A, &LIBV.MONTORETENCION})
            s += "|" + f->get().toString(2);
        book[LIBV.NRODOC.get()] = s;
    }
    TEMPLIBROVENTAS.access().Close();
    EXPECT_EQ(book, (std::map<std::string, std::string>{
                        {"0000000005", "01||1|7.00|100.00|12.00|112.00|15.02|1.20|16.22|0.00|0.00|0.00"},
                        {"0000000009", "02|0000000044|2|0.00|-100.00|-12.00|-112.00|0.00|0.00|0.00|0.00|0.00|0.00"},
                        {"0000000003", "03|0000000044|2|0.00|0.00|0.00|0.00|0.00|0.00|0.00|-100.00|-12.00|4.00"},
                        {"0000000007", "04|0000000000|2|0.00|0.00|-6.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}}));

    Strings shown;
    for (const auto& row : SalesBookRows()) {
        std::string s = std::to_string(int(row[1].number)) + "|" + row[3].text + "|" + row[4].text + "|" + row[5].text;
        for (int c = 8; c < 13; ++c) s += "|" + rt::Decimal::fromDouble(row[std::size_t(c)].number, 2).toString(2);
        shown.push_back(s);
    }
    EXPECT_EQ(shown,
              (Strings{"3|Samsung|S1||0.00|-100.00|-8.00|-108.00|-108.00", "7|Samsung|S1||0.00|0.00|-6.00|-6.00|-6.00",
                       "9|Samsung|S1||0.00|-100.00|-12.00|-112.00|-112.00",
                       "5|Samsung|S2||7.00|100.00|12.00|112.00|119.00"}));

    const std::string path = (std::filesystem::path(program) / "libro.xlsx").string();
    ASSERT_TRUE(WriteSalesBookWorkbook(path, day));
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

TEST_F(SalesBook, AnEmptyRangeStillGivesAWorkbookAndBadDatesAreRefused) {
    EXPECT_EQ(BuildSalesBook(day, day), 0);
    EXPECT_TRUE(SalesBookRows().empty());
    EXPECT_TRUE(WriteSalesBookWorkbook((std::filesystem::path(program) / "vacio.xlsx").string(), day));

    struct Case {
        std::int32_t from, to;
        const char* message;
    };
    for (const Case& c : {Case{0, day, "No ha indicado la fecha inicial del proceso."},
                          {day, 0, "No ha indicado la fecha final del proceso."},
                          {day + 1, day, "las fecha indicadas son erroneas."}}) {
        GLO.FECHADESDE = c.from;
        GLO.FECHAHASTA = c.to;
        ScriptDriver d;
        d.accept("?OK").answer(rt::BUTTON_OK).accept("?Cancel");
        ASSERT_TRUE(run(d, Excel_Libro_Ventas_Win));
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, c.message);
    }
}

// The workbook's letterhead gives the fiscal number with its label, or no
// label for a company without one.
TEST_F(SalesBook, TheWorkbookLeavesOutTheFiscalLabelOfACompanyWithoutANumber) {
    struct Titles : reports::SheetWriter {
        std::vector<std::string> lines;
        bool ok() const override { return true; }
        bool close() override { return true; }
        void title(std::uint32_t, const std::string& text, double) override { lines.push_back(text); }
        void heading(std::uint32_t, std::uint16_t, const std::string&) override {}
        void width(std::uint16_t, double) override {}
        void cell(std::uint32_t, std::uint16_t, const reports::SheetCell&) override {}
    };
    EXPECT_EQ(BuildSalesBook(day, day), 0);
    for (const std::string fiscal : {"", "J-30123456-7"}) {
        SCOPED_TRACE(fiscal);
        data::RecordFile& f = PARAMEML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        PAR.CONTROL = 1;
        const bool found = f.get(PAR.KEYPAR01) == 0;
        PAR.CONTROL = 1;
        PAR.NUMFISCAL = fiscal;
        ASSERT_EQ(found ? f.put() : f.add(), 0);
        f.close();
        Titles sheet;
        WriteSalesBookWorkbook(sheet, day);
        ASSERT_GE(sheet.lines.size(), 3u);
        EXPECT_EQ(sheet.lines[2], fiscal.empty() ? "" : "RIF " + fiscal);
    }
}

// "Pasar ventas a excel" keeps its seventeen columns with the general rate,
// and adds the reduced rate's base, rate and tax in columns 18 to 20 and the
// luxury rate's in 21 to 23 for the documents that carry them.
TEST_F(SalesBook, TheSalesWorkbookAddsTheReducedAndLuxuryRatesADocumentCarries) {
    const struct {
        const char* name;
        const char* kind;
        double general, reduced, luxury;  // bases at 12, 8 and 31 %
        std::vector<std::string> shown;   // columns 14 to 16, then what follows them
    } cases[] = {
        {"general", "FAC", 20, 0, 0, {"20.00", "12.00", "2.40"}},
        {"reducida", "FAC", 0, 10, 0, {"0.00", "12.00", "0.00", "10.00", "8.00", "0.80"}},
        {"suntuaria", "FAC", 0, 0, 50, {"0.00", "12.00", "0.00", "", "", "", "50.00", "31.00", "15.50"}},
        {"mixta", "FAC", 20, 5, 50, {"20.00", "12.00", "2.40", "5.00", "8.00", "0.40", "50.00", "31.00", "15.50"}},
        {"devolucion", "DEVxFAC", 0, 10, 0, {"0.00", "12.00", "0.00", "-10.00", "8.00", "-0.80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(CPDOCUML, [&] {
            CPD.CONTROL = "R1";
            CPD.FECEMIS = day;
            CPD.TIPTRAN = c.kind;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.PORIMP = money(12), CPD.PORIMPR = money(8), CPD.PORIMPL = money(31);
            CPD.BASEIMPONIBLEIVA = money(c.general), CPD.MONTOIMP = money(c.general * 0.12);
            CPD.BASEIMPONIBLER = money(c.reduced), CPD.MONTOIMPR = money(c.reduced * 0.08);
            CPD.BASEIMPONIBLEL = money(c.luxury), CPD.MONTOIMPL = money(c.luxury * 0.31);
            CPD.MONTOTOT = money(c.general * 1.12 + c.reduced * 1.08 + c.luxury * 1.31);
        });
        CapturedSheet sheet;
        ASSERT_TRUE(WriteSalesWorkbook(sheet, day, day));
        std::vector<std::string> shown;
        for (std::uint16_t col = 13; sheet.cells.count({9, col}); ++col)
            if (col != 16) shown.push_back(sheet.cells[{9, col}]);  // not "Retenido"
        EXPECT_EQ(shown, c.shown);
        const auto headings = sheet.headings(7);
        EXPECT_EQ(headings.at(13), "Base");
        EXPECT_EQ(headings.at(16), "Retenido");
        const std::vector<std::string> added = {"Base Reducida",  "% IVA Reducida",  "IVA Reducida",
                                                "Base Suntuaria", "% IVA Suntuaria", "IVA Suntuaria"};
        // The added columns' headings, as far as the document reaches.
        std::vector<std::string> headed;
        for (const auto& [col, text] : headings)
            if (col >= 17) headed.push_back(text);
        EXPECT_EQ(headed, std::vector<std::string>(added.begin(), added.begin() + long(c.shown.size() - 3)));
        ASSERT_EQ(CPDOCUML.access().Open(), data::Level::Benign);
        CPD.CONTROL = "R1";
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        ASSERT_EQ(CPDOCUML.file().erase(), 0);
        CPDOCUML.access().Close();
    }
}

// "Nro.NC" names the return's or the note's own number and "Afectada" the
// invoice it applies to, though a return keeps them in the other fields.
TEST_F(SalesBook, TheSalesWorkbookNamesEachDocumentsOwnNumberAndTheOneItAffects) {
    const struct {
        const char *control, *kind, *numref, *numdoc;
    } docs[] = {
        {"F1", "FAC", "000001", ""},
        {"F2", "FAC", "000002", ""},
        {"D1", "DEVxFAC", "000001", "000002"},  // return 000001 of invoice 000002
        {"N1", "N/CxFAC", "000001", "000003"},  // note 000003 on invoice 000001
    };
    std::int32_t issued = day;
    for (const auto& doc : docs)
        put(CPDOCUML, [&] {
            CPD.CONTROL = doc.control;
            CPD.FECEMIS = issued++;  // the sheet's rows in this order
            CPD.TIPTRAN = doc.kind;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.NUMREF = doc.numref;
            CPD.NUMDOC = doc.numdoc;
            CPD.NUMREFDEV = std::string(doc.kind) == "DEVxFAC" ? doc.numdoc : "";
            CPD.MONTOTOT = money(10);
        });
    CapturedSheet sheet;
    ASSERT_TRUE(WriteSalesWorkbook(sheet, day, issued));
    const auto headings = sheet.headings(7);
    ASSERT_EQ(headings.at(8), "Nro.NC");
    ASSERT_EQ(headings.at(10), "Afectada");
    // Columns "Nro.ND" to "Afectada", a row a document.
    std::vector<std::vector<std::string>> shown;
    for (std::uint32_t r = 9; r < 13; ++r) {
        const auto row = sheet.row(r, 7);
        shown.emplace_back(row.begin(), row.begin() + std::min<long>(4, long(row.size())));
    }
    EXPECT_EQ(
        shown,
        (std::vector<std::vector<std::string>>{
            {"", "", "01", ""}, {"", "", "01", ""}, {"", "000001", "02", "000002"}, {"", "000003", "02", "000001"}}));
}

// One month in the sales book and in "Pasar ventas a excel": the same
// documents, a note kept out of the book (AFECTALIBRO 1) out of both, and a
// note over two rates with each rate's share where that rate goes.
TEST_F(SalesBook, TheBookAndTheSalesWorkbookOfAMonthAgree) {
    writeSuite("IVAA=16\nIVAB=8\n");
    auto header = [&](const char* control, const char* kind, const char* own, int affects, double general, double tax,
                      double reduced, double reducedTax) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.FECEMIS = day;
            CPD.TIPTRAN = kind;
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.NUMREF = "000002";
            CPD.NUMDOC = own;
            CPD.AFECTALIBRO = affects;
            CPD.PORIMP = money(16), CPD.BASEIMPONIBLEIVA = money(general), CPD.MONTOIMP = money(tax);
            CPD.PORIMPR = money(8), CPD.BASEIMPONIBLER = money(reduced), CPD.MONTOIMPR = money(reducedTax);
            CPD.MONTOTOT = money(general + tax + reduced + reducedTax);
        });
    };
    header("V2", "FAC", "", 0, 20, 3.2, 30, 2.4);
    line("V2", "A", 1, 20, 16, 3.2, 23.2);
    line("V2", "B", 1, 30, 8, 2.4, 32.4);
    header("N5", "N/CxFAC", "000005", 0, 0.58, 0.09, 0.86, 0.07);
    header("N6", "N/CxFAC", "000006", 1, 1.38, 0.22, 0, 0);

    reports::SalesBookOptions o;
    o.progress = false;
    ASSERT_EQ(reports::BuildSalesBookLines(day, day, o), 2);
    Strings book;
    ASSERT_EQ(TEMPLIBROVENTAS.access().Open(), data::Level::Benign);
    TEMPLIBROVENTAS.file().setKey(LIBV.KEYLIB04);
    while (TEMPLIBROVENTAS.file().next() == 0) {
        std::string s(rt::clip(LIBV.TIPTRAN.get()));
        for (const auto* f : {&LIBV.CONEXENTAS, &LIBV.CONBASE_A, &LIBV.CONIVA_A, &LIBV.CONBASE_B, &LIBV.CONIVA_B})
            s += "|" + f->get().toString(2);
        book.push_back(s);
    }
    TEMPLIBROVENTAS.access().Close();
    std::sort(book.begin(), book.end());
    EXPECT_EQ(book, (Strings{"FAC|0.00|20.00|3.20|30.00|2.40", "N/CxFAC|0.00|-0.58|-0.09|-0.86|-0.07"}));

    CapturedSheet sheet;
    ASSERT_TRUE(WriteSalesWorkbook(sheet, day, day));
    EXPECT_FALSE(sheet.cells.count({11, 0}));  // two rows only
    // "Ventas" to "Retenido", then the reduced rate's base, rate and tax.
    EXPECT_EQ(sheet.row(9, 11), (Strings{"55.60", "0.00", "20.00", "16.00", "3.20", "0.00", "30.00", "8.00", "2.40"}));
    EXPECT_EQ(sheet.row(10, 11),
              (Strings{"-1.60", "0.00", "-0.58", "16.00", "-0.09", "0.00", "-0.86", "8.00", "-0.07"}));
}

// The fiscal book's workbook keeps its thirteen columns and, for the lines
// that carry them, adds the base and tax at the reduced rate, then at the
// luxury rate, with their totals and summary rows.
TEST_F(SalesBook, TheFiscalBookWorkbookAddsTheReducedAndLuxuryRatesItsLinesCarry) {
    writeSuite("IVAA=12\nIVAB=8\nIVAC=31\n");
    const struct {
        const char* name;
        double general, reduced, luxury;      // a line of that base at 12, 8 and 31 %
        std::vector<std::string> shown;       // the row from the exempt column on
        std::vector<std::string> added;       // the headings after "Total Ventas"
        std::vector<std::string> summarised;  // the taxed summary rows: concept, base, tax
    } cases[] = {
        {"general",
         20,
         0,
         0,
         {"0.00", "20.00", "2.40", "22.40", "22.40"},
         {},
         {"Ventas Internas Gravadas por Alicuota General", "20.00", "2.40"}},
        {"reducida",
         0,
         10,
         0,
         {"0.00", "0.00", "0.00", "0.00", "0.00", "10.00", "0.80"},
         {"BI 8%", "Alicuota 8%"},
         {"Ventas Internas Gravadas por Alicuota General", "0.00", "0.00",
          "Ventas Internas Gravadas por Alicuota Reducida", "10.00", "0.80"}},
        {"suntuaria",
         0,
         0,
         50,
         {"0.00", "0.00", "0.00", "0.00", "0.00", "", "", "50.00", "15.50"},
         {"BI 8%", "Alicuota 8%", "BI 31%", "Alicuota 31%"},
         {"Ventas Internas Gravadas por Alicuota General", "0.00", "0.00",
          "Ventas Internas Gravadas por Alicuota Reducida", "0.00", "0.00",
          "Ventas Internas Gravadas por Alicuota General mas Adicional", "50.00", "15.50"}},
        {"mixta",
         20,
         10,
         50,
         {"0.00", "20.00", "2.40", "22.40", "22.40", "10.00", "0.80", "50.00", "15.50"},
         {"BI 8%", "Alicuota 8%", "BI 31%", "Alicuota 31%"},
         {"Ventas Internas Gravadas por Alicuota General", "20.00", "2.40",
          "Ventas Internas Gravadas por Alicuota Reducida", "10.00", "0.80",
          "Ventas Internas Gravadas por Alicuota General mas Adicional", "50.00", "15.50"}},
    };
    std::int32_t on = day;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string control = std::string("LB") + c.name;
        ++on;  // each case its own day
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.FECEMIS = on;
            CPD.TIPTRAN = "FAC";
            CPD.TIPREG = 1;
            CPD.CODIGO = "C1";
            CPD.SERIALIMP = "S1";
            CPD.COM_FISCAL = 11;
        });
        for (const auto& [base, rate] : {std::pair{c.general, 12.0}, {c.reduced, 8.0}, {c.luxury, 31.0}})
            if (base != 0) line(control.c_str(), "P", 1, base, rate, base * rate / 100, base * (1 + rate / 100));
        ASSERT_EQ(BuildSalesBook(on, on), 1);
        CapturedSheet sheet;
        ASSERT_TRUE(WriteSalesBookWorkbook(sheet, on));
        EXPECT_EQ(sheet.row(8, 8), c.shown);
        const auto headings = sheet.headings(6);
        EXPECT_EQ(headings.at(9), "BI 12%");
        EXPECT_EQ(headings.at(12), "Total Ventas");
        std::vector<std::string> added;
        for (const auto& [col, text] : headings)
            if (col >= 13) added.push_back(text);
        EXPECT_EQ(added, c.added);
        // "Totales:" two rows under the only row, the summary four under it.
        EXPECT_EQ((sheet.cells[{10, 0}]), "Totales:");
        std::vector<std::string> totals = sheet.row(10, 8);
        std::vector<std::string> expected = c.shown;
        for (std::string& e : expected)
            if (e.empty()) e = "0.00";
        EXPECT_EQ(totals, expected);
        std::vector<std::string> summarised;
        for (std::uint32_t r = 15; sheet.cells.count({r, 0}); ++r)
            for (const std::string& cell : sheet.row(r, 0)) summarised.push_back(cell);
        EXPECT_EQ(summarised, c.summarised);
    }
}

TEST_F(SalesBook, TheSalesWorkbookGoesWhereTheUserSaysAndIsTold) {
    // A station without an office suite: the file writer.
    librarySettings().update("Oficina", "Programa", root + "/sin-oficina/soffice");
    doc({"F1", "FAC", "C1", "S1", 7, 12, 112, 12, 0, 0});
    const std::string home = root + "/casa";
    std::filesystem::create_directories(home + "/Documentos");
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);
    recordLaunches();
    GLO.FECHADESDE = day;
    GLO.FECHAHASTA = day;
    const std::string chosen = home + "/Documentos/mayo";  // typed without its extension
    ScriptDriver d;
    d.accept("?OK")
        .answerFile("")  // cancelled: nothing is written and the dates stay
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.value("?GLO:FECHADESDE"), "10/05/2026"); })
        .accept("?OK")
        .answerFile(chosen)
        .answer(rt::BUTTON_OK);
    const bool ran = run(d, ExcelVentas_Win);
    if (oldHome)
        setenv("HOME", keptHome.c_str(), 1);
    else
        unsetenv("HOME");
    resetFrameCalls();
    ASSERT_TRUE(ran);
    ASSERT_EQ(d.fileRequests().size(), 2u);
    EXPECT_TRUE(d.fileRequests()[0].save);
    EXPECT_EQ(d.fileRequests()[0].folder, home + "/Documentos");
    EXPECT_EQ(d.fileRequests()[0].defaultName, "Ventas-20260510.xlsx");
    EXPECT_GT(std::filesystem::file_size(chosen + ".xlsx"), 0u);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "El libro quedó guardado en " + chosen + ".xlsx");
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", chosen + ".xlsx"}}));
    // The dates' format is day-month-four-digit-year in every suite ("yyy" is
    // a two-digit year and a letter in some).
    std::string styles;
    for (const auto& e : odt::testing::readZip(chosen + ".xlsx"))
        if (e.name == "xl/styles.xml") styles = e.data;
    EXPECT_NE(styles.find("formatCode=\"dd-mm-yyyy\""), std::string::npos) << styles.substr(0, 600);
}

// With the station's office suite the window fills the workbook there (a
// headless suite of its own, ended when the workbook is saved) and saves it
// where the user said; the saved file read back holds the rows, a name that
// begins with "=" as its text and a code "01" as written.
TEST_F(SalesBook, WithAnOfficeSuiteTheSalesAreFilledThereAndSaved) {
    if (!suite::built() || !std::filesystem::exists(suite::Options{}.program))
        CLINORA_WITHOUT("No office suite on this machine (" + suite::Options{}.program + ").");
    doc({"F1", "FAC", "C1", "S1", 7, 12, 112, 12, 0, 0});
    put(CPDOCUML, [&] {
        CPD.CONTROL = "F2";
        CPD.FECEMIS = day;
        CPD.TIPTRAN = "FAC";
        CPD.TIPREG = 1;
        CPD.CODIGO = "C2";
        CPD.NOMBRE = "=1+2";
        CPD.RIF = "01";
        CPD.MONTOTOT = money(50);
    });
    recordLaunches();
    // Headless, whatever screen the run has: with one the workbook would be left open instead.
    const suite::testing::DisplayVariable display;
    ::unsetenv("DISPLAY");
    // The station's suite, whatever an earlier test set, given the time a
    // loaded machine takes to start it: else the file writer would write
    // the workbook instead, and say why in the log.
    rt::Settings& settings = currentSettings() ? *currentSettings() : librarySettings();
    settings.update("Oficina", "Programa", suite::Options{}.program);
    settings.update("Oficina", "Espera", "600");
    std::string withoutSuite;
    const rt::LogSink kept = rt::setLogSink([&](std::string_view category, rt::LogLevel level, std::string_view text) {
        if (category == "office" && level >= rt::LogLevel::Warning) withoutSuite += std::string(text) + "\n";
    });
    const std::string chosen = program + "/ventas-oficina.xlsx";
    ScriptDriver d;
    const bool ran = exportTo(ExcelVentas_Win, chosen, d);
    rt::setLogSink(kept);
    resetFrameCalls();
    ASSERT_TRUE(ran);
    ASSERT_EQ(withoutSuite, "") << "the workbook was not the suite's";
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "El libro quedó guardado en " + chosen);
    EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", chosen}}));

    core::office::EXCEL back;
    ASSERT_TRUE(back.ABRIRARCHIVO(chosen)) << back.error;
    EXPECT_EQ(back.LEER("A2"), "Libro de Ventas");
    EXPECT_EQ(back.LEER("D8"), "Nombre o Razón Social");
    EXPECT_EQ(back.LEER("B10"), "46152");  // 10/05/2026 as the spreadsheet's day
    EXPECT_EQ(back.LEER("D10"), "Cliente C1");
    EXPECT_EQ(back.LEER("L10"), "112");
    EXPECT_EQ(back.LEER("D11"), "=1+2");
    EXPECT_EQ(back.LEER("C11"), "01");
    std::string sheet;
    for (const auto& e : odt::testing::readZip(chosen))
        if (e.name == "xl/worksheets/sheet1.xml") sheet = e.data;
    EXPECT_NE(sheet.find("<mergeCell ref=\"A8:A9\"/>"), std::string::npos) << sheet.substr(0, 400);
    std::string styles;
    for (const auto& e : odt::testing::readZip(chosen))
        if (e.name == "xl/styles.xml") styles = e.data;
    EXPECT_NE(styles.find("dd\\-mm\\-yyyy"), std::string::npos) << styles.substr(0, 600);
}

// On a station with a screen the workbook is filled hidden and then left
// open in the suite, in front, as the file it was saved as: no second
// program opens it, and it stays there after the window has gone.
TEST_F(SalesBook, OnAScreenTheFilledWorkbookIsLeftOpenInTheSuite) {
    std::string why;
    if (!suite::testing::haveSuite(why)) CLINORA_WITHOUT(why);
    suite::testing::VirtualScreen screen;
    if (!screen.start(why)) CLINORA_WITHOUT(why);
    doc({"F1", "FAC", "C1", "S1", 7, 12, 112, 12, 0, 0});
    recordLaunches();
    rt::Settings& settings = currentSettings() ? *currentSettings() : librarySettings();
    settings.update("Oficina", "Programa", suite::Options{}.program);
    settings.update("Oficina", "Espera", "600");
    const std::string chosen = program + "/ventas-pantalla.xlsx";
    ScriptDriver d;
    const bool ran = exportTo(ExcelVentas_Win, chosen, d, false);
    resetFrameCalls();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(d.messages().empty()) << d.messages()[0].text;
    EXPECT_TRUE(launched.empty()) << "no second program opens it";

    // The suite's window shows the saved workbook, and its process goes on.
    std::string windows;
    ASSERT_TRUE(suite::testing::waitFor([&] {
        windows = screen.suiteWindows();
        return windows.find("ventas-pantalla.xlsx") != std::string::npos;
    })) << windows;
    EXPECT_TRUE(suite::testing::waitFor([&] {
        return screen.activeWindowName().find("ventas-pantalla.xlsx") != std::string::npos;
    })) << "in front: "
        << screen.activeWindowName();
    const std::size_t at = windows.find("_NET_WM_PID(CARDINAL) = ");
    ASSERT_NE(at, std::string::npos) << windows;
    const pid_t suite = pid_t(std::atol(windows.c_str() + at + 24));
    ASSERT_GT(suite, 0);
    EXPECT_EQ(::kill(suite, 0), 0);

    core::office::EXCEL back;
    ASSERT_TRUE(back.ABRIRARCHIVO(chosen)) << back.error;
    EXPECT_EQ(back.LEER("A2"), "Libro de Ventas");
    EXPECT_EQ(back.LEER("D10"), "Cliente C1");
    EXPECT_EQ(back.LEER("L10"), "112");
    // The user closes it.
    ::kill(suite, SIGTERM);
    EXPECT_TRUE(suite::testing::waitFor([&] { return ::kill(suite, 0) != 0; }));
}

// Without the desktop's opener the user is told where the workbook is and why it was not opened.
TEST_F(SalesBook, AWorkbookThatCannotBeOpenedIsStillSavedAndSaysWhy) {
    librarySettings().update("Oficina", "Programa", root + "/sin-oficina/soffice");
    frameCalls().launch = [](const std::vector<std::string>& argv, const rt::LaunchOptions&) {
        rt::LaunchResult r;
        r.error = "No se encontró el programa " + argv[0];
        return r;
    };
    const std::string chosen = program + "/sin-abrir.xlsx";
    ScriptDriver d;
    const bool ran = exportTo(Excel_Libro_Ventas_Win, chosen, d);
    resetFrameCalls();
    ASSERT_TRUE(ran);
    EXPECT_GT(std::filesystem::file_size(chosen), 0u);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "El libro quedó guardado en " + chosen +
                                        ".\nNo se pudo abrir con el programa del escritorio: No se encontró el "
                                        "programa xdg-open (xdg-open se instala con el paquete xdg-utils).");
}

}  // namespace
}  // namespace clinora::shell
