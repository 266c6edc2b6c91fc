// The purchase book: how each document is presented (signs, observations,
// warehouses, auxiliary record) and the shipped book over a month of
// purchases, returns and notes, totalled by hand.
#include <gtest/gtest.h>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuaux.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "reports/books/purchase_book.hpp"
#include "reports/tests/books_fixture.hpp"

namespace clinora::reports {
namespace {

using namespace testing;
using ui::testing::ScriptDriver;

// Stores one supplier, one warehouse and six documents. Only Q1 has observations and an auxiliary
// record, so the other documents show what happens when those are absent.
class PurchaseBook : public BooksStation {
protected:
    void SetUp() override {
        BooksStation::SetUp();
        customer("P1", "Contribuyente", 0);
        put(ALMACEN, [] {
            ALM.CODIGO = "A1";
            // Longer than the 40 characters the book shows, to prove that the name is cut; the 60
            // characters of OBS1 serve the same end.
            ALM.NOMBRE = std::string(50, 'W');
        });
        put(OBSERVACIONES, [] {
            OBS.CONTROL = "Q1";
            OBS.OBS1 = std::string(60, 'o');
            OBS.OBS2 = "segunda";
        });
        put(CPDOCUAUX, [] {
            CPA.CONTROL = "Q1";
            CPA.NROSNE = "SNE-1";
        });
        // The base and tax columns are for the general rate, with the reduced rate apart. Q4 uses
        // both: 5 + 0.80 + 5.37 + 0.43 = 11.60.
        struct D {
            const char *control, *type, *numref, *total, *base, *tax;
            int day;
            const char *reducedBase = "0", *reducedTax = "0";  // at 8 %
        } docs[] = {
            {"Q1", "FAC", "F-1", "116", "100", "16", 2},
            {"Q2", "FAC", "F-2", "232", "200", "32", 9},
            {"Q3", "DEVxFAC", "D-1", "58", "50", "8", 12},
            {"Q4", "N/DxFAC", "ND-1", "11.60", "5", "0.80", 15, "5.37", "0.43"},  // over a document of two rates
            {"Q5", "N/CxFAC", "NC-1", "23.20", "20", "3.20", 20},
            {"Q6", "FAC", "F-3", "999", "999", "0", 31},  // the next month: out of the dates
        };
        for (const D& d : docs)
            put(CPDOCUML, [&] {
                CPD.CONTROL = d.control;
                CPD.TIPTRAN = d.type;
                CPD.TIPREG = 0;
                CPD.CODIGO = "P1";
                CPD.NUMREF = d.numref;
                CPD.NOMBRE = "Droguería Central";
                // Day 31 stands for October 1, since September has no such day.
                CPD.FECEMIS = d.day == 31 ? rt::date(10, 1, 2026) : rt::date(9, d.day, 2026);
                CPD.MONTOTOT = money(d.total);
                CPD.BASEIMPONIBLEIVA = money(d.base);
                CPD.MONTOIMP = money(d.tax);
                CPD.PORIMP = money("16");
                CPD.BASEIMPONIBLER = money(d.reducedBase);
                CPD.MONTOIMPR = money(d.reducedTax);
                CPD.PORIMPR = money("8");
                CPD.CODALREC = "A1";
            });
    }
};

// Checks the choice of sign by type first, then runs two stored documents through
// preparePurchaseDocument one after the other, so values left by one would show in the next.
TEST_F(PurchaseBook, ReturnsAndDebitNotesArePresentedNegatedAndTheRestAsStored) {
    // Blanks after the type are ignored, while the case of its letters counts: "devxfac" further
    // down is not taken as a return.
    for (const char* t : {"DEVxFAC", "N/DxFAC", "N/DxGIRO", "N/DxN/D", "N/DxFAC  "}) {
        EXPECT_TRUE(purchaseBookSigned(t)) << t;
    }
    for (const char* t : {"FAC", "N/CxFAC", "PAGxFAC", "devxfac"}) EXPECT_FALSE(purchaseBookSigned(t)) << t;

    // All four files stay open while documents are prepared, because the preparation looks up the
    // observations, warehouse and auxiliary record of the current document.
    CPDOCUML.access().Open();
    OBSERVACIONES.access().Open();
    ALMACEN.access().Open();
    CPDOCUAUX.access().Open();
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "Q4";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    // Planted on purpose: Q4 has no auxiliary record, so the preparation itself has to blank this
    // field.
    CPA.NROSNE = "left over";
    preparePurchaseDocument();
    EXPECT_EQ(CPD.MONTOTOT.get(), money("-11.60"));
    EXPECT_EQ(CPD.BASEIMPONIBLEIVA.get(), money("-5"));
    // The general rate is negated along with its amounts, unlike the reduced rate checked below.
    EXPECT_EQ(CPD.PORIMP.get(), money("-16"));
    EXPECT_EQ(CPD.BASEIMPONIBLER.get(), money("-5.37"));  // its reduced rate's share, as its general one
    EXPECT_EQ(CPD.MONTOIMPR.get(), money("-0.43"));
    EXPECT_EQ(CPD.PORIMPR.get(), money("8"));  // a rate, not an amount
    EXPECT_EQ(CPA.NROSNE.get(), "");           // no auxiliary record: nothing left over
    EXPECT_EQ(GLO.OBS1.str(), "");
    // CODALREC names warehouse A1, whose 50 letters are cut to 40.
    EXPECT_EQ(GLO.DEPENTRADA.str(), std::string(40, 'W'));
    EXPECT_EQ(GLO.DEPSALIDA.str(), "");

    // An invoice after a note: its amounts come out as stored, and its own observations replace
    // the blanks left by Q4.
    CPD.CONTROL = "Q1";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    preparePurchaseDocument();
    EXPECT_EQ(CPD.MONTOTOT.get(), money("116"));
    EXPECT_EQ(GLO.OBS1.str(), std::string(40, 'o'));
    EXPECT_EQ(GLO.OBS2.str(), "segunda");
    EXPECT_EQ(CPA.NROSNE.get(), "SNE-1");
    // The stored document keeps its sign.
    CPD.CONTROL = "Q4";
    // Fetching Q4 again gives the positive total, so the preparation changed the buffer and not
    // the file.
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(CPD.MONTOTOT.get(), money("11.60"));
    for (const FileHandle* f : {&CPDOCUML, &OBSERVACIONES, &ALMACEN, &CPDOCUAUX}) f->access().Close();
}

TEST_F(PurchaseBook, TheShippedBookTotalsTheMonth) {
    // Starts from the customers' value to show that LIBROS_COMPRAS itself switches to suppliers,
    // as the check for 0 after the run confirms.
    GLO.TIPREG = 1;
    const std::string pdf = root + "/compras.pdf";
    report::FRB.ReportFileName = "LibroCompras.rpt";
    ScriptDriver d;
    // The answers must be queued in the order the windows ask: the PDF target, the dates, then the
    // file name.
    d.accept("?Target2").accept("?OK");
    d.accept("?OK");  // the dates window: the processing period
    d.answerFile(pdf);
    LIBROS_COMPRAS();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(GLO.TIPREG, 0);
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
    const std::string text = read(pdf + ".txt");
    // By hand: 116 + 232 - 58 - 11.60 + 23.20 = 301.60; bases A 100 + 200 - 50 - 5 + 20 = 265 and
    // their tax 16 + 32 - 8 - 0.80 + 3.20 = 42.40; the note's share at B, -5.37 and -0.43, alone.
    for (const char* t : {"Libro de Compras", "Droguería Central", "Base B", "IVA C", "-58.00", "301.60", "265.00",
                          "42.40", "-5.37", "-0.43"}) {
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    }
    // Q6 is dated October 1, one day past the period, so its number must not be printed.
    EXPECT_EQ(text.find("F-3"), std::string::npos) << text;
}

}  // namespace
}  // namespace clinora::reports
