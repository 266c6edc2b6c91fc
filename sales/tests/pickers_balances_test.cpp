// The customer's ageing: which documents count and in which bucket, the
// documents behind an amount, the blank-customer refusal, the sale summary.
#include <gtest/gtest.h>

#include "core/dictionary/files/cpdocuml.hpp"
#include "sales/tests/pickers_fixture.hpp"

namespace clinora::sales {
namespace {

using namespace testing;

// Files customer documents around a fixed processing day and checks how prepararSaldos() turns
// them into bucket totals and rows, and how SaldosCliente() shows them. The calculation takes its
// customer from GLO.CODIGO and its day from DCT.FECHAPROCESO, so both are set before it runs. Due
// dates are counted back from this constant, which keeps the results independent of the real date.
// The sale summary shares the fixture but reads three totals set by its own test.
constexpr int kToday = 80000;

class Balances : public SalesLineStation {
protected:
    void SetUp() override {
        SalesLineStation::SetUp();
        DCT.FECHAPROCESO = kToday;
        GLO.CODIGO = "C1";
    }
    // A positive daysLate is overdue, 0 falls due today and a negative one is still to come; the
    // issue date is 30 days before the due date. With daysLate 31, FECVENC is 79969 and FECEMIS
    // 79939. Control "02" gives NUMREF "N02", the name the tests know a row by.
    static void document(const std::string& control, const char* type, const char* balance, int daysLate,
                         const char* customer = "C1", int tipreg = 1) {
        insert(CPDOCUML, [&] {
            CPD.CONTROL = control;
            CPD.CONTROLDOC = control;
            CPD.TIPREG = tipreg;
            CPD.CODIGO = customer;
            CPD.TIPTRAN = type;
            CPD.NUMREF = "N" + control;
            CPD.FECEMIS = kToday - daysLate - 30;
            CPD.FECVENC = kToday - daysLate;
            CPD.MONTOSAL = balance;
        });
    }
    // Joins the bucket digit of each row in queue order, so one string checks the number of rows,
    // their buckets and their sorting.
    static std::string flags() {
        std::string s;
        for (const BalanceDocument& d : SGLO.BalanceDocumentQueue) s += d.FLAG;
        return s;
    }
};

TEST_F(Balances, EachCountedDocumentFallsInOneBucketByDaysPastDue) {
    // Filed first although it is the oldest, so a flags() string ending in 5 shows that rows are
    // sorted by bucket and not by control. Apart from this one, most amounts are powers of two, so
    // a document in the wrong bucket changes the sums in a recognisable way.
    document("01", "FAC", "100", 121);  // more than 120
    document("02", "FAC", "1", 0);      // due today: not yet due
    document("03", "N/D", "2", 1);      // a day late
    document("04", "GIRO", "4", 30);
    document("05", "FAC", "8", 31);
    document("06", "FAC", "16", 60);
    document("07", "FAC", "32", 61);
    document("08", "FAC", "64", 90);
    document("09", "FAC", "-5", 91);  // a negative balance counts with its sign
    document("10", "FAC", "128", 120);
    document("11", "FAC", "7", -10);   // due in ten days
    document("12", "N/C", "500", 40);  // other types never count
    document("13", "PAG", "500", 40);
    document("14", "FAC", "0", 40);  // settled
    document("15", "FAC", "900", 40, "C2");
    document("16", "FAC", "900", 40, "C1", 0);  // a supplier with the same code
    prepararSaldos();
    EXPECT_EQ(SGLO.SALDOPORVENCER.get().toString(2), "8.00");
    EXPECT_EQ(SGLO.SALDOA30.get().toString(2), "6.00");
    EXPECT_EQ(SGLO.SALDOA60.get().toString(2), "24.00");
    EXPECT_EQ(SGLO.SALDOA90.get().toString(2), "96.00");
    // The two edges of the bucket, 91 and 120 days: -5 + 128 = 123.
    EXPECT_EQ(SGLO.SALDOA120.get().toString(2), "123.00");
    EXPECT_EQ(SGLO.SALDOM120.get().toString(2), "100.00");
    // The sum of the five overdue buckets, 6 + 24 + 96 + 123 + 100; the 8 not yet due stays out.
    EXPECT_EQ(SGLO.SALDOVENCIDO.get().toString(2), "349.00");
    EXPECT_EQ(flags(), "00112233445");
    // Within a bucket the rows keep their reading order.
    EXPECT_EQ(SGLO.BalanceDocumentQueue.get(1)->NUMERO.str(), "N02");
    EXPECT_EQ(SGLO.BalanceDocumentQueue.get(2)->NUMERO.str(), "N11");

    // A customer without open documents: all seven at zero, no rows.
    GLO.CODIGO = "C9";
    // Runs on top of the first result, so totals and rows have to be cleared on each call and not
    // added to.
    prepararSaldos();
    EXPECT_TRUE(SGLO.SALDOVENCIDO.get().isZero());
    EXPECT_TRUE(SGLO.SALDOM120.get().isZero());
    EXPECT_EQ(SGLO.BalanceDocumentQueue.records(), 0u);
}

TEST_F(Balances, AnAmountListsItsDocumentsAndAnEmptyBucketHidesTheList) {
    document("01", "FAC", "10", 5);
    document("02", "FAC", "20", 45);
    document("03", "FAC", "30", 0);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.control("?Monto1").text, "30.00");
         // Equal to the amount above only by the figures chosen: that one is N03 alone, this one
         // is 10 + 20 overdue.
         EXPECT_EQ(s.control("?Monto2").text, "30.00");
         EXPECT_EQ(s.control("?Monto5").text, "");  // blank when zero
         EXPECT_FALSE(s.shown("?Documentos"));
     })
        .accept("?Monto2")
        .inspect([](const Screen& s) {
            ASSERT_TRUE(s.shown("?Documentos"));
            // The overdue total gathers the rows of several buckets, here 5 and 45 days late, and
            // leaves out N03, which is due today.
            EXPECT_EQ(column(s, "?Documentos", 0), (Strings{"N01", "N02"}));
            EXPECT_EQ(s.control("?Documentos").rows.at(1).at(3), "20.00");
            EXPECT_EQ(s.focusName(), "?Documentos");
        })
        .accept("?Monto3")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Documentos", 0), (Strings{"N01"})); })
        .accept("?Monto7")
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Documentos")); })
        // A double click, as the tips ask for, is two presses: the documents once.
        .accept("?Monto2")
        .accept("?Monto2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Documentos", 0), (Strings{"N01", "N02"}));
            EXPECT_EQ(s.focusName(), "?Documentos");
        })
        .accept("?Salir");
    // Cleared so that no request left from before reaches the procedure, which is called directly
    // here to check its result.
    GlobalRequest = 0;
    EXPECT_TRUE(SaldosCliente());
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST_F(Balances, ABlankCustomerIsRefusedWithoutAWindow) {
    // Spaces alone count as no customer.
    GLO.CODIGO = "   ";
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    EXPECT_FALSE(SaldosCliente());
    ASSERT_TRUE(d.ok()) << d.account();
    // Stops the test if there is no message, since the next line indexes the first one.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No ha indicado el código del Cliente.");
    EXPECT_TRUE(d.windowsOpened().empty());
}

TEST_F(Balances, TheSummaryShowsTheLastSavedInvoice) {
    // The figures agree with each other: 120 paid less 116.50 leaves 3.50. The payment is given
    // without decimals, and the screen must still show two.
    SGLO.TOTALFACTURA = rt::Decimal::parse("116.50");
    SGLO.TOTALPAGOFACTURA = rt::Decimal::parse("120");
    SGLO.TOTALCAMBIO = rt::Decimal::parse("3.50");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?GLO:TOTALFACTURA"), "116.50");
         EXPECT_EQ(s.value("?GLO:TOTALPAGOFACTURA"), "120.00");
         EXPECT_EQ(s.value("?GLO:TOTALCAMBIO"), "3.50");
     }).accept("?Salir");
    ASSERT_TRUE(run(d, MuestraResumen));
}

}  // namespace
}  // namespace clinora::sales
