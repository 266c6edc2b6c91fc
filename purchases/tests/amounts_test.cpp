// The arithmetic of the purchase window and its totals window: the tax split
// by exact rate, the header's rates, the amount-or-percentage texts, the
// discount and surcharge on the bases, the VAT withholding and the income
// tax from its concept.
#include <gtest/gtest.h>

#include "purchases/entry/amounts.hpp"
#include "purchases/entry/balance.hpp"
#include "purchases/tests/purchase_fixture.hpp"

namespace clinora::purchases {
namespace {

using namespace testing;

class Amounts : public PurchaseStation {};

TEST_F(Amounts, EachLineTaxGoesToItsExactRateAndNoLineIsLost) {
    // line() takes the document, the line's stamp, the product, the quantity, the unit cost and
    // the tax rate. The four lines give a gross of 100 + 50 + 20 + 30 = 200.
    line("D1", "L1", "A1", "10", "10", "16");  // 100 at 16 %
    line("D1", "L2", "S1", "1", "50", "8");    // 50 at 8 %
    line("D1", "L3", "K1", "1", "20", "12");   // 20 at 12 %: none of the station's
    line("D1", "L4", "A1", "2", "15", "0");    // exempt
    // The rates go in as general, reduced and third. The third is 0, the same as the exempt line's
    // rate, so an exempt line must not be matched by rate, or its 30 would land in baseThird.
    const LineTotals t = sumLines("D1", {d("16"), d("8"), d("0")});
    EXPECT_EQ(t.lines, 4);
    EXPECT_EQ(t.gross, d("200"));
    EXPECT_EQ(t.taxReduced, d("4"));
    EXPECT_EQ(t.baseReduced, d("50"));
    // The 12 % line keeps its tax and base in the general ones.
    EXPECT_EQ(t.unmatchedTax, d("2.40"));
    // 100 at 16 % gives 16 and the unmatched 20 at 12 % adds 2.40; the general base takes the same
    // two lines, 100 + 20.
    EXPECT_EQ(t.taxGeneral, d("18.40"));
    EXPECT_EQ(t.baseGeneral, d("120"));
    EXPECT_TRUE(t.baseThird.isZero());  // the exempt line is in no base
    EXPECT_EQ(t.total(), d("222.40"));

    CPDOCUML.buffer().clear();
    completeHeader(CPD, t);
    // The header's rates are worked back from tax over base: 4 / 50 is 8 %, and 18.40 / 120 is
    // 15.333, kept as 15.33. A mixed general base therefore shows a rate that no line carries.
    EXPECT_EQ(CPD.PORIMPR.get(), d("8"));
    EXPECT_EQ(CPD.PORIMP.get(), d("15.33"));
    EXPECT_TRUE(CPD.PORIMPL.get().isZero());  // no base: 0, not a division error
    EXPECT_EQ(CPD.MONTOTOT.get(), d("222.40"));
    // completeHeader also leaves the general base in the shared BGLO, outside the record it is
    // given.
    EXPECT_EQ(BGLO.TOTALBASEIMPONIBEDET.get(), d("120"));
}

// A station that has set no rates yet takes the company's as its general
// one, as its product forms and sales do: a line at it is taxed at it.
TEST_F(Amounts, AStationWithoutRatesTakesTheCompanysRateAsItsGeneral) {
    // The company's rate is global and outlives this test, so it is saved here and put back on the
    // last line.
    const Decimal company = core::GLO.IMPPOR.get();
    core::GLO.IMPPOR = d("16");
    // With neither IVAA nor IVAB among the settings, the general rate falls back to GLO.IMPPOR.
    // Once both are written below, IVAA's 12 wins over the company's 16.
    writeSuite("RutaDatos=" + datos + "\n");
    EXPECT_EQ(stationRates().general, d("16"));
    line("D1", "L1", "A1", "10", "10", "16");
    EXPECT_TRUE(sumLines("D1", stationRates()).unmatchedTax.isZero());
    writeSuite("RutaDatos=" + datos + "\nIVAA=12\nIVAB=8\n");
    EXPECT_EQ(stationRates().general, d("12"));
    EXPECT_EQ(stationRates().reduced, d("8"));
    core::GLO.IMPPOR = company;
}

// A price is cost / (1 - margin / 100), on the average after the line. In the first case (10 x 5 +
// 10 x 7) / 20 = 6, and 6 / 0.75 = 8. A price under the unit cost is raised to it: margin 0 gives
// 6, so 7, and its margin becomes 1 / 7 = 14.29 %. A margin of 100 would divide by zero and gives
// price 0. In the last case the average is 2, so the kept 12 has a margin of 10 / 12 = 83.33 %.
TEST_F(Amounts, PricesAreProposedFromTheAverageCostAfterTheLine) {
    struct Case {
        const char* what;
        const char *average, *stock, *qty, *unit;
        const char* margins[3];  // the product's
        int rounding;
        const char* prices[3];  // proposed, and their margins
        const char* out[3];
    } cases[] = {
        {"stock 10 at 5 and 10 at 7 average 6",
         "5",
         "10",
         "10",
         "7",
         {"25", "0", "100"},
         0,
         {"8", "7", "0"},
         {"25", "14.29", "100"}},
        {"no average: the unit cost, whatever the stock",
         "0",
         "10",
         "10",
         "7",
         {"30", "0", "0"},
         0,
         {"10", "7", "7"},
         {"30", "0", "0"}},
        {"no stock: the unit cost", "5", "-3", "10", "7", {"30", "0", "0"}, 0, {"10", "7", "7"}, {"30", "0", "0"}},
        {"rounded up to the whole",
         "5",
         "10",
         "10",
         "7",
         {"30", "0", "0"},
         2,
         {"9", "7", "7"},
         {"33.33", "14.29", "14.29"}},
        {"no unit cost: all zero", "5", "10", "10", "0", {"25", "0", "100"}, 0, {"0", "0", "0"}, {"0", "0", "0"}},
        {"a negative cost keeps the prices",
         "5",
         "10",
         "10",
         "-1",
         {"25", "0", "100"},
         0,
         {"12", "20", "0"},
         {"83.33", "90", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INVENTML.buffer().clear();
        INV.COSTOPRO = rt::Value(d(c.average));
        // The stock is spread over two fields, 9 + 1 for a stock of 10, so the expected averages
        // come out only if both are added.
        INV.EXISTENCIA = rt::Value(d(c.stock) - d("1"));
        INV.EXISTENCIA4 = rt::Value(d("1"));
        INV.UTILPRECIO1 = rt::Value(d(c.margins[0]));
        INV.UTILPRECIO2 = rt::Value(d(c.margins[1]));
        INV.UTILPRECIO3 = rt::Value(d(c.margins[2]));
        DETMOVML.buffer().clear();
        DET.CANTIDAD = rt::Value(d(c.qty));
        DET.PRECOSUNI = rt::Value(d(c.unit));
        // Two prices are set beforehand to show which cases overwrite them and which keep them;
        // the third stays at the cleared 0.
        DET.PRECIO1 = rt::Value(d("12"));
        DET.PRECIO2 = rt::Value(d("20"));
        // Rounding 2 lifts 6 / 0.7 = 8.57 to 9, and the margin is then taken again from the
        // rounded price: 3 / 9 = 33.33 %.
        GLO.REDONDEO = c.rounding;
        // The call has no arguments: it reads the product, the line and the rounding from the
        // shared buffers and writes prices and margins back to the line.
        CreaPrecioCosto();
        EXPECT_EQ(DET.PRECIO1.get(), d(c.prices[0]));
        EXPECT_EQ(DET.PRECIO2.get(), d(c.prices[1]));
        EXPECT_EQ(DET.PRECIO3.get(), d(c.prices[2]));
        EXPECT_EQ(DET.UTILPRECIO1.get(), d(c.out[0]));
        EXPECT_EQ(DET.UTILPRECIO2.get(), d(c.out[1]));
        EXPECT_EQ(DET.UTILPRECIO3.get(), d(c.out[2]));
    }
    GLO.REDONDEO = 0;
}

TEST_F(Amounts, TextsAreAmountsOrPercentages) {
    struct Case {
        const char* text;
        bool leading, percent, ok;
        const char* value;
    };
    // The second field tells on which side a percent sign counts: before the number when true,
    // after it when false. A sign on the other side is dropped, so "%10" without leading is the
    // amount 10. Text that is no number gives ok false and the value 0.
    for (const Case& c : {Case{"10", false, false, true, "10"}, Case{"10%", false, true, true, "10"},
                          Case{"%10", false, false, true, "10"}, Case{"%10", true, true, true, "10"},
                          Case{"1,000.50", false, false, true, "1000.50"}, Case{"abc", true, false, false, "0"}}) {
        SCOPED_TRACE(c.text);
        const Typed t = readTyped(c.text, c.leading);
        EXPECT_EQ(t.percent, c.percent);
        EXPECT_EQ(t.ok, c.ok);
        EXPECT_EQ(t.value, d(c.value));
    }
}

class Totals : public PurchaseStation {
protected:
    // Gross 1000 at 16 %, the supplier's 75 % withheld.
    void SetUp() override {
        PurchaseStation::SetUp();
        DCT.ACTIMP2 = 0;
        DCT.ACTIMP3 = 0;
        CPDOCUML.buffer().clear();
        LineTotals t;
        t.gross = d("1000");
        t.taxGeneral = d("160");
        t.baseGeneral = d("1000");
        // These bases are kept apart from the header because the discount and surcharge calls need
        // the figures from before any scaling, while the header's own are overwritten.
        bases_ = completeHeader(CPD, t);
        CPD.BASEIMPONIBLEIVA = rt::Value(d("1000"));
        // 75 % of the 160 of tax withholds 120. The totals are recomputed afterwards, since they
        // subtract that amount.
        taxesFromBases(CPD, d("75"), bases_);
        recomputeTotals(CPD);
    }
    PurchaseBases bases_;
};

TEST_F(Totals, ADiscountOrSurchargeScalesTheBasesTaxesAndWithholding) {
    EXPECT_EQ(CPD.MONTOTOT.get(), d("1040"));  // 1000 + 160 - 120
    ASSERT_EQ(applyDiscount(CPD, readTyped("10%", false), d("75"), bases_), "");
    // 10 % of the gross of 1000 is 100. The base falls to 900, its tax to 144 and the withholding
    // to 108, so the total is 900 + 144 - 108 = 936.
    EXPECT_EQ(CPD.MONTODES.get(), d("100"));
    EXPECT_EQ(CPD.BASEIMPONIBLEIVA.get(), d("900"));
    EXPECT_EQ(CPD.MONTOIMP.get(), d("144"));
    EXPECT_EQ(CPD.MONTORETIMP.get(), d("108"));
    EXPECT_EQ(CPD.MONTOSUB.get(), d("900"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("936"));
    EXPECT_EQ(CPD.MONTOPAG.get(), d("936"));  // full payment proposed again

    ASSERT_EQ(applySurcharge(CPD, readTyped("50", false), d("75"), bases_), "");  // on top of the discount
    // The surcharge's percentage is on the gross, 50 / 1000, not on the discounted 900. Both
    // adjustments act together: 1000 - 100 + 50 = 950.
    EXPECT_EQ(CPD.PORFLETE.get(), d("5"));
    EXPECT_EQ(CPD.BASEIMPONIBLEIVA.get(), d("950"));
    EXPECT_EQ(CPD.MONTOSUB.get(), d("950"));

    EXPECT_EQ(applyDiscount(CPD, readTyped("1200", false), d("75"), bases_),
              "Descuento no puede ser mayor al monto de la transacción.");
    // A refused discount is cleared, and the earlier 100 does not come back.
    EXPECT_TRUE(CPD.MONTODES.get().isZero());
    EXPECT_EQ(applyDiscount(CPD, readTyped("120%", false), d("75"), bases_),
              "% Descuento no puede ser mayor al 100 %.");
    // A discount equal to the gross is still accepted. The bases become 0, and the percentages
    // must come out as 0 instead of dividing by them.
    ASSERT_EQ(applyDiscount(CPD, readTyped("1000", false), d("75"), bases_), "");
    EXPECT_TRUE(CPD.PORIMP.get().isZero());  // the whole gross discounted
    EXPECT_TRUE(CPD.PORRETIMP.get().isZero());
}

TEST_F(Totals, TheVatWithholdingIsBoundedByTheTaxes) {
    // The sign leads in this field: "%50" is half of the 160 of tax, 80, while a plain 40 is an
    // amount and gives 40 / 160 = 25 %.
    ASSERT_EQ(applyVatWithholding(CPD, readTyped("%50", true), d("75")), "");
    EXPECT_EQ(CPD.MONTORETIMP.get(), d("80"));
    ASSERT_EQ(applyVatWithholding(CPD, readTyped("40", true), d("75")), "");
    EXPECT_EQ(CPD.PORRETIMP.get(), d("25"));
    EXPECT_EQ(applyVatWithholding(CPD, readTyped("200", true), d("75")),
              "Retención no puede ser mayor al monto del impuesto.");
    EXPECT_EQ(CPD.MONTORETIMP.get(), d("120"));  // back to the supplier's percentage
    EXPECT_EQ(applyVatWithholding(CPD, readTyped("101%", true), d("75")),
              "Porcentaje de retención no puede ser mayor al 100 %.");
}

TEST_F(Totals, TheIncomeTaxComesFromTheConceptColumnOfThePersonKind) {
    fetch(CONCEPTOSRET, RET.KEYRET01, [] { RET.CODRET = "H1"; });
    RET.PJD_PORRETENCION = rt::Value(d("3"));
    RET.PJD_APLICAR = 1;
    RET.PJD_MONTOMAYORA = rt::Value(d("500"));
    RET.PJD_SUSTRAENDO = rt::Value(d("10"));
    // The concept is found again by the code in w, so each change to its columns is stored before
    // the next call.
    ASSERT_EQ(CONCEPTOSRET.file().put(), 0);
    Withholding w;
    w.code = "H1";
    ASSERT_TRUE(withholdingFromConcept(CPD, w, 1));
    EXPECT_EQ(w.name, "Honorarios");
    EXPECT_EQ(w.base, d("1160"));  // gross plus the taxes
    // 3 % of 1160 is 34.80, and the deduction of 10 leaves 24.80 to withhold. The total then falls
    // from 1040 to 1015.20.
    EXPECT_EQ(w.amount, d("34.80"));
    EXPECT_EQ(w.total, d("24.80"));
    withholdingToHeader(CPD, w, 0);
    EXPECT_EQ(CPD.MONTORET.get(), d("24.80"));
    EXPECT_EQ(CPD.MONTOTOT.get(), d("1015.20"));

    RET.PJD_SUSTRAENDO = rt::Value(d("50"));  // more than the amount: nothing negative
    ASSERT_EQ(CONCEPTOSRET.file().put(), 0);
    ASSERT_TRUE(withholdingFromConcept(CPD, w, 1));
    EXPECT_TRUE(w.total.isZero());
    RET.PJD_MONTOMAYORA = rt::Value(d("5000"));  // under the threshold: all zeros
    ASSERT_EQ(CONCEPTOSRET.file().put(), 0);
    // The result is true even when nothing is withheld; the caller has to look at the amounts.
    ASSERT_TRUE(withholdingFromConcept(CPD, w, 1));
    EXPECT_TRUE(w.base.isZero());
    EXPECT_TRUE(w.amount.isZero());
}

TEST_F(Totals, APaymentAboveTheTotalIsRefusedAndAPartLeavesABalance) {
    CPD.MONTOPAG = rt::Value(d("2000"));
    EXPECT_EQ(applyPayment(CPD), "Monto pagado no puede ser mayor al monto total de la transacción.");
    // A refused payment goes back to the full total instead of staying as typed.
    EXPECT_EQ(CPD.MONTOPAG.get(), d("1040"));
    CPD.MONTOPAG = rt::Value(d("600"));
    // These stand for means left from an earlier payment. applyPayment puts the whole 600 in cash
    // and must empty the others, or the means would exceed the amount paid.
    CPD.MONTOCHE = rt::Value(d("5"));
    CPD.MONTOINSTRU1 = rt::Value(d("7"));
    CPD.NUMINSTRU2 = "T-2";
    EXPECT_EQ(applyPayment(CPD), "");
    EXPECT_EQ(CPD.MONTOSAL.get(), d("440"));
    EXPECT_EQ(CPD.MONTOEFE.get(), d("600"));
    EXPECT_TRUE(CPD.MONTOCHE.get().isZero());
    EXPECT_TRUE(CPD.MONTOINSTRU1.get().isZero());  // an earlier instrument would break the sum
    EXPECT_EQ(CPD.NUMINSTRU2.get(), "");
    EXPECT_TRUE(meansAddUp(CPD));
}

// A total recomputed proposes its full payment in cash: what was cash or a
// cheque of the old total is not left beside it.
TEST_F(Totals, ARecomputedTotalIsPaidInCash) {
    // Cash and cheque make 1200 against a proposed payment of 1040, so the means do not add up at
    // first.
    CPD.MONTOEFE = rt::Value(d("1160"));  // the total before the withholding
    CPD.MONTOCHE = rt::Value(d("40"));
    EXPECT_FALSE(meansAddUp(CPD));
    // 999.59 at 16 % is 159.9344, so the new total depends on rounding; payment and cash are
    // compared with the total itself.
    ASSERT_EQ(applyDiscount(CPD, readTyped("0.41", false), d("75"), bases_), "");
    EXPECT_EQ(CPD.MONTOPAG.get(), CPD.MONTOTOT.get());
    EXPECT_EQ(CPD.MONTOEFE.get(), CPD.MONTOTOT.get());
    EXPECT_TRUE(CPD.MONTOCHE.get().isZero());
    EXPECT_TRUE(meansAddUp(CPD));
}

}  // namespace
}  // namespace clinora::purchases

namespace clinora::purchases {
namespace {

using namespace testing;

class Ageing : public PurchaseStation {
protected:
    // Stores one document of supplier S1 with its due date and open balance, the two values the
    // ageing is sorted by.
    void open(const char* control, const char* type, const char* number, std::int32_t due, const char* balance) {
        put(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = 0;
            CPD.CODIGO = "S1";
            CPD.TIPTRAN = type;
            CPD.NUMREF = number;
            // Issue and due dates differ by 30 days so that ageing from the wrong one would show:
            // C1 was issued 30 days ago and still counts as not yet due.
            CPD.FECEMIS = due - 30;
            CPD.FECVENC = due;
            CPD.MONTOSAL = rt::Value(d(balance));
        });
    }
};

TEST_F(Ageing, OpenDocumentsGoToTheirAgeAtTheWorkingDate) {
    const std::int32_t today = today_;
    // The due dates sit on the edges of the ranges: 1 and 30 days share the first (20 + 30 = 50),
    // 31 opens the second, 120 is still inside SALDOA120 and 121 is past it.
    open("C1", "FAC", "A", today, "10");           // due today: not yet due
    open("C2", "FAC", "B", today - 1, "20");       // 1 day
    open("C3", "N/D", "C", today - 30, "30");      // 30 days
    open("C4", "GIRO", "D", today - 31, "40");     // 31 days
    open("C5", "FAC", "E", today - 120, "50");     // 120 days
    open("C6", "FAC", "F", today - 121, "-5");     // overpaid, more than 120
    open("C7", "FAC", "G", today - 10, "0");       // paid
    open("C8", "PAGxFAC", "H", today - 10, "70");  // not a debt
    const auto docs = supplierAgeing("S1", today);
    // The paid C7 and the payment C8 drop out, but the overpaid C6 stays: only a zero balance is
    // left out, not a negative one.
    ASSERT_EQ(docs.size(), 6u);
    EXPECT_EQ(BGLO.SALDOPORVENCER.get(), d("10"));
    EXPECT_EQ(BGLO.SALDOA30.get(), d("50"));
    EXPECT_EQ(BGLO.SALDOA60.get(), d("40"));
    EXPECT_EQ(BGLO.SALDOA120.get(), d("50"));
    EXPECT_EQ(BGLO.SALDOM120.get(), d("-5"));
    // The overdue sum leaves out the 10 not yet due and lets the overpayment reduce it: 20 + 30 +
    // 40 + 50 - 5 = 135.
    EXPECT_EQ(BGLO.SALDOVENCIDO.get(), d("135"));
    std::string ages;
    for (const OpenDocument& o : docs) ages += o.age;
    // One age digit per document, in the order returned: 0 is not yet due and 5 is over 120 days.
    // No document here falls in age 3.
    EXPECT_EQ(ages, "011245");
    EXPECT_TRUE(supplierAgeing("NADIE", today).empty());
    // The balances in BGLO still held those of S1; a supplier without documents must reset them,
    // not leave them standing.
    EXPECT_TRUE(BGLO.SALDOVENCIDO.get().isZero());
}

}  // namespace
}  // namespace clinora::purchases
