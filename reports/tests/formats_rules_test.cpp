// The per-row work of the document formats: the statement columns, the
// serial-number texts, the invoice's line slots and tax groups.
#include <gtest/gtest.h>

#include "core/dictionary/globals.hpp"
#include "platform/report/definition.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/formats/formats.hpp"
#include "reports/tests/formats_fixture.hpp"

namespace clinora::reports {
namespace {

using core::GLO;
using ui::testing::ScriptDriver;

rt::Decimal dec(const char* s) { return rt::Decimal::parse(s); }

TEST(FormatStatement, DebitsCreditsAndBalanceBySideAndType) {
    struct Row {
        int side;
        const char* type;
        const char* total;
        const char* numdoc;
        const char* debit;
        const char* credit;
        const char* balance;
        const char* shownType;
        const char* shownNumber;
    };
    struct Run {
        bool receivables;
        std::vector<Row> rows;
    } runs[] = {
        // A customer invoice of three lines adds its total once per row.
        {false,
         {{1, "FAC", "100", "D1", "100", "0", "100", "FAC", "R"},
          {1, "FAC", "100", "D1", "100", "0", "200", "FAC", "R"},
          {1, "N/C", "40", "", "0", "-40", "160", "  N/C", "R"},
          {1, "N/C", "40", "D9", "0", "-40", "120", "  N/C", "D9"}}},
        // Suppliers: their invoice and credit note are credits, a return a debit.
        {false,
         {{0, "FAC", "100", "D1", "0", "-100", "-100", "FAC", "R"},
          {0, "N/C", "50", "", "0", "-50", "-150", "N/C", "R"},
          {0, "DEVxFAC", "30", "D3", "30", "0", "-120", "  DEVxFAC", "D3"},
          {7, "FAC", "999", "", "30", "0", "-120", "  DEVxFAC", "D3"}}},
        // Receivables: bills are debits, an advance credit keeps its number.
        {true,
         {{1, "FAC", "100", "", "100", "0", "100", "FAC", "R"},
          {1, "PAGxFAC", "60", "", "0", "-60", "40", "  PAGxFAC", "R"},
          {1, "N/CxP/A", "10", "D5", "0", "-10", "30", "N/CxP/A", "R"},
          {1, "GIRO", "5", "", "5", "0", "35", "GIRO", "R"},
          {1, "N/DxRET", "5", "", "0", "-5", "30", "  N/DxRET", "R"},
          {1, "ABCDEFGHIJ", "-5", "", "0", "5", "35", "  ABCDEFGH", "R"}}},
        {true,
         {{0, "FAC", "100", "", "0", "-100", "-100", "FAC", "R"},
          {0, "PAGxFAC", "100", "", "100", "0", "0", "  PAGxFAC", "R"},
          {0, "N/DxP/A", "20", "X", "20", "0", "20", "N/DxP/A", "R"}}},
    };
    for (const Run& run : runs) {
        StatementValues v;
        for (const Row& r : run.rows) {
            SCOPED_TRACE(std::string(r.type) + " side " + std::to_string(r.side));
            addStatementRow(v, r.side, r.type, dec(r.total), "R", r.numdoc, run.receivables);
            EXPECT_EQ(v.Debitos, dec(r.debit));
            EXPECT_EQ(v.Credito, dec(r.credit));
            EXPECT_EQ(v.Saldo, dec(r.balance));
            EXPECT_EQ(v.TipoTran, r.shownType);
            EXPECT_EQ(v.NumDoc, r.shownNumber);
        }
    }
}

TEST(FormatSerials, PackedIntoTheTextsOfEachFormat) {
    const std::string s30a(30, 'a'), s30b(30, 'b');
    // The invoice: short serials share the first text; long ones move on
    // once a text passes 64 characters.
    {
        std::string t[20];
        for (const char* s : {"A1", "B2", "C3"}) packInvoiceSerial(t, s);
        finishSerials(t);
        EXPECT_EQ(t[0], "A1, B2, C3");
        EXPECT_EQ(t[1], "");
    }
    {
        std::string t[20];
        for (int i = 0; i < 5; ++i) packInvoiceSerial(t, i < 3 ? s30a : s30b);
        finishSerials(t);
        EXPECT_EQ(t[0], s30a + ", " + s30a + ", " + s30a);
        EXPECT_EQ(t[1], s30b + ", " + s30b);
    }
    // The other documents: lines of 252, a serial that does not fit is split.
    {
        std::string t[20];
        for (int i = 0; i < 9; ++i) packDocumentSerial(t, s30a);
        finishSerials(t);
        std::string first;
        for (int i = 0; i < 7; ++i) first += s30a + ", ";
        first += std::string(29, 'a');
        EXPECT_EQ(t[0], first);
        EXPECT_EQ(t[1], "a, " + s30a);
        EXPECT_EQ(t[2], "");
    }
    {
        std::string t[20];
        for (int i = 0; i < 19; ++i) t[i] = std::string(252, 'x');
        for (int i = 0; i < 12; ++i) packDocumentSerial(t, s30b);
        EXPECT_EQ(t[19].size(), 254u);  // whole serials until 252, cut at 254
        finishSerials(t);
        EXPECT_EQ(t[18], std::string(252, 'x'));
    }
}

// The rates the formats and books print and split by: a station that has set
// none yet takes the company's as its general one, as its sales do.
class StationRates : public testing::ReportStation {};

TEST_F(StationRates, AStationWithoutRatesPrintsTheCompanysAsItsGeneral) {
    const rt::Decimal company = GLO.IMPPOR.get();
    GLO.IMPPOR = dec("16");
    EXPECT_EQ(stationTaxRate("IVAA"), dec("16"));
    EXPECT_TRUE(stationTaxRate("IVAB").isZero());
    writeSuite("IVAA=12\nIVAB=8\n");
    EXPECT_EQ(stationTaxRate("IVAA"), dec("12"));
    EXPECT_EQ(stationTaxRate("IVAB"), dec("8"));
    GLO.IMPPOR = company;
}

// A layout of the invoice type that prints the per-row values.
class FormatRows : public testing::FormatStation {
protected:
    void SetUp() override {
        FormatStation::SetUp();
        writeSuite("IVAA=12\nIVAB=8\nIVAC=0\n");
        report::Definition d;
        d.type = "Formatos_Factura";
        d.name = "Valores";
        using namespace layout;
        auto v = [](const char* name) { return std::string("CLIP(LEFT(FORMAT(") + name + ", '@n-12.2')))"; };
        const std::string row = "CLIP(DET:CODPRO) & '|' & " + v("Saldo") + " & '|' & " + v("BaseIVA_A") + " & '|' & " +
                                v("BaseIVA_B") + " & '|' & " + v("BaseIVA_C") + " & '|' & CLIP(Texto1Seriales)";
        d.bands = {
            {report::BandKind::Detail, 5, "", {expression(0, 190, row)}},
            {report::BandKind::Summary,
             5,
             "",
             {expression(0, 190,
                         "'slots ' & CLIP(codpro1) & ' ' & CLIP(codpro4) & ' ' & CLIP(codpro5) & ' ' & "
                         "CLIP(descrip2) & ' ' & " +
                             v("cantidad1"))}},
        };
        std::string error;
        ASSERT_TRUE(report::saveDefinition(reportsDir + "/Valores.rpt", d, error)) << error;
    }
};

TEST_F(FormatRows, SlotsTaxGroupsSerialsAndBalancePerLine) {
    GLO.BANDERA = 1;
    GLO.TIPREG = 1;
    addProduct("P016", "Jeringa", 0, 0);
    addDocument("0000000001", "FAC", "1", {{"P001", 1.005, 10, 12}, {"P002", 1, 80, 8}, {"P003", 1, 20, 0}});
    addDocument("0000000002", "FAC", "2", {{"P016", 1, 5, 16}, {"P001", 1, 1, 12}});
    addSerial("0000000001-11", "P002", "S-1");
    addSerial("0000000001-11", "P002", "S-2");
    addSerial("0000000002-11", "P002", "S-9");  // P001 uses no serials
    // Both headers in the work file: a batch.
    {
        data::RecordFile& stored = core::CPDOCUML.file();
        data::RecordFile& work = core::TEMPCPDOCU.file();
        ASSERT_EQ(stored.openOrCreate(), 0);
        ASSERT_EQ(work.openOrCreate(), 0);
        for (const char* c : {"0000000001", "0000000002"}) {
            core::CPD.CONTROL = c;
            ASSERT_EQ(stored.get(core::CPD.KEYCPD01), 0);
            for (int i = 1; i <= int(core::CPDOCUML.buffer().def().fields.size()); ++i)
                core::TEMPCPDOCU.buffer().setValue(i, core::CPDOCUML.buffer().value(i));
            ASSERT_EQ(work.add(), 0);
        }
        work.close();
        stored.close();
    }
    const std::string txt = root + "/valores.txt";
    ScriptDriver d;
    d.accept("?Target3").accept("?OK").answerFile(txt);
    report::FRB.ReportSearchPath = reportsDir;
    report::FRB.ReportFileName = "Valores.rpt";
    FORMATOS_FACTURA();
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string text = read(txt);
    // Invoice 1 (total 117.66) on each of its three lines, invoice 2 (6.92) on its two.
    // A line at 12 % in group A, at 8 % in B, an exempt one in none, one at
    // 16 % in none; serials only for the product that uses them.
    for (const char* t :
         {"P001|117.66|10.05|0.00|0.00|", "P002|235.32|0.00|80.00|0.00|S-1, S-2", "P003|352.98|0.00|0.00|0.00|",
          "P016|359.90|0.00|0.00|0.00|", "P001|366.82|1.00|0.00|0.00|", "slots P001 P016 P001 Termómetro digital 1.01"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

}  // namespace
}  // namespace clinora::reports
