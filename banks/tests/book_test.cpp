// The bank book's release of deferred items, its search texts, and the
// monthly reconciliation with its balance record.
#include "banks/book.hpp"
#include "banks/tests/bank_fixture.hpp"

namespace clinora::banks::testing {
namespace {

class Book : public Bank {};

// The cheque C1 is due on 5 March and the deposit D1 on 15 March, so a release on 10 March takes
// only the first.
TEST_F(Book, ReleaseTakesTheDueItemsInOrderAndStopsAtTheFirstLaterOne) {
    data::RecordFile& f = core::BANCOS.file();
    f.openOrCreate();
    BAN.CODIGO = "B01";
    ASSERT_EQ(f.get(BAN.KEYBAN01), 0);
    // Figures that fit the two movements below: 5000 less the cheque's 1000 and its tax of 6 makes
    // 3994, and 5000 plus the deposit's 200 makes 5200. The deferred totals hold the same 1006 and
    // 200.
    BAN.SALACTLIB = rt::Value(amount("3994"));
    BAN.SALDISPO = rt::Value(amount("5200"));
    BAN.CREDIF = rt::Value(amount("1006"));
    BAN.DEBDIF = rt::Value(amount("200"));
    ASSERT_EQ(f.put(), 0);
    f.close();
    storeMovement("C1", "CH", rt::date(3, 1, 2024), "0", "1000", 1, rt::date(3, 5, 2024), "6");
    storeMovement("D1", "DP", rt::date(3, 1, 2024), "200", "0", 1, rt::date(3, 15, 2024));

    EXPECT_TRUE(hasDueDeferred("B01", rt::date(3, 10, 2024)));
    EXPECT_EQ(releaseDeferred("B01", rt::date(3, 10, 2024)), 1);
    // Releasing the cheque takes 1006 off the available balance, 5200 to 4194, and empties CREDIF.
    // The book balance does not move, and the deposit's 200 stays deferred.
    EXPECT_EQ(balances(), "3994.00 4194.00 200.00 0.00");
    ASSERT_TRUE(readMovement("C1"));
    EXPECT_EQ(MOV.DIFERIDO, 0);
    // The release date becomes the movement's own date, neither the planned 5 March nor the day of
    // the release.
    EXPECT_EQ(MOV.FECHALIB.get(), rt::date(3, 1, 2024));
    ASSERT_TRUE(readMovement("D1"));
    EXPECT_EQ(MOV.DIFERIDO, 1);
    EXPECT_FALSE(hasDueDeferred("B01", rt::date(3, 10, 2024)));
}

TEST(BookTexts, SearchesMonthsAndLastDays) {
    // The day comes first in the typed date, so this is 5 March, searched by its day number.
    EXPECT_EQ(searchText("F", "05/03/2024"), std::to_string(rt::date(3, 5, 2024)) + "*");
    EXPECT_EQ(searchText("R", ""), "*");
    EXPECT_EQ(searchText("B", " juan "), "juan*");
    // A text that already starts with an asterisk gets none added at the end.
    EXPECT_EQ(searchText("B", "*PEREZ"), "*PEREZ");
    EXPECT_EQ(lastDayOfMonth(12, 2023), rt::date(12, 31, 2023));
    EXPECT_EQ(lastDayOfMonth(2, 2024), rt::date(2, 29, 2024));
    EXPECT_EQ(monthText(3, 2024), "Marzo del 2024");
    EXPECT_EQ(monthText(13, 2024), "");
}

TEST_F(Book, ReconcilingMovesTheMarkedIntoTheMonthAndTheBankForward) {
    // A marked deferred cheque with tax, a marked deposit, one in transit and
    // a marked one after the statement month that stays out of it.
    storeMovement("C1", "CH", rt::date(2, 3, 2024), "0", "100", 1, rt::date(2, 20, 2024), "0.30", 1);
    storeMovement("D1", "DP", rt::date(2, 5, 2024), "400", "0", 0, 0, "0", 1);
    storeMovement("D2", "DP", rt::date(2, 9, 2024), "50", "0");
    storeMovement("L1", "ND", rt::date(3, 2, 2024), "0", "20", 0, 0, "0", 1);
    data::RecordFile& f = core::BANCOS.file();
    f.openOrCreate();
    BAN.CODIGO = "B01";
    ASSERT_EQ(f.get(BAN.KEYBAN01), 0);
    // The deferred cheque of 100 plus its tax of 0.30.
    BAN.CREDIF = rt::Value(amount("100.30"));
    ASSERT_EQ(f.put(), 0);
    f.close();
    // Set only in the buffer, after the file is closed: summarize takes the statement from BAN, so
    // nothing may reread the bank before it.
    BAN.MESEDO = 2;
    BAN.ANIOEDO = 2024;
    BAN.SALDOEDO = rt::Value(amount("5299.70"));

    Reconciliation r = summarize(true);
    EXPECT_EQ(r.deposits.toString(2), "400.00");
    EXPECT_EQ(r.cheques.toString(2), "-100.00");
    EXPECT_EQ(r.tax.toString(2), "-0.30");
    EXPECT_EQ(r.depositsOut.toString(2), "50.00");
    EXPECT_TRUE(r.debits.isZero());  // March's debit note is after the month
    // 5000 + 400 - 100 - 0.30 = 5299.70, the statement's balance. The unmarked deposit of 50
    // counts as in transit and stays out of this sum.
    EXPECT_TRUE(r.difference.isZero()) << r.difference.toString(2);

    ASSERT_EQ(reconcile(r, true), 0);
    // Read again so that the checks below see the stored bank, not the buffer reconcile worked on.
    readBank("B01");
    EXPECT_EQ(BAN.FECHACON.get(), rt::date(2, 29, 2024));
    EXPECT_EQ(BAN.SALANTCON.get().toString(2), "5299.70");
    EXPECT_EQ(BAN.MESEDO, 0);
    // Reconciling also releases the deferred cheque: 5000 - 100.30 = 4899.70.
    EXPECT_EQ(BAN.SALDISPO.get().toString(2), "4899.70");
    EXPECT_TRUE(BAN.CREDIF.get().isZero());
    ASSERT_TRUE(readMovement("C1"));
    EXPECT_EQ(MOV.CONCILIADA, 1);
    EXPECT_EQ(MOV.MARCAR, 0);
    EXPECT_EQ(MOV.DIFERIDO, 0);
    EXPECT_EQ(MOV.FECHACON.get(), rt::date(2, 29, 2024));
    ASSERT_TRUE(readMovement("L1"));
    EXPECT_EQ(MOV.CONCILIADA, 0);
    // The March debit note keeps its mark, ready for a later statement.
    EXPECT_EQ(MOV.MARCAR, 1);
    ASSERT_TRUE(core::banks::recordExists(core::SALDOBANCOS, SAB.KEYSAB01, [] {
        SAB.CODIGO = "B01";
        SAB.FECHACON = rt::date(2, 29, 2024);
    }));
    data::RecordFile& s = core::SALDOBANCOS.file();
    s.openOrCreate();
    // Sets no key of its own: it relies on the bank and date still standing in SAB from the check
    // above.
    ASSERT_EQ(s.get(SAB.KEYSAB01), 0);
    EXPECT_EQ(SAB.FECHACONANT.get(), rt::date(1, 31, 2024));
    EXPECT_EQ(SAB.SALDOCONACT.get().toString(2), "5299.70");
    EXPECT_EQ(SAB.DEPOTRA.get().toString(2), "50.00");
    EXPECT_EQ(SAB.IDBCON.get().toString(2), "-0.30");
    s.close();
}

}  // namespace
}  // namespace clinora::banks::testing
