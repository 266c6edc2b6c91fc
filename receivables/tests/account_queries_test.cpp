// What the account window reads: movement rows and totals, ageing, marks.
#include "receivables/tests/account_fixture.hpp"

namespace clinora::receivables::testing {
namespace {

// Each case fills only the record buffer and stores nothing, since movementRow() builds its row
// from the current CPD fields.
TEST_F(Account, MovementRowsPutEachKindOnItsSide) {
    struct Case {
        const char* kind;
        const char* numref;
        const char* numdoc;
        const char* balance;
        const char* shownKind;
        const char* shownNumber;
        const char* debit;
        const char* credit;
        int icon;
    };
    // The two zero-balance invoice and payment rows show that the icon depends on kind as well as
    // balance: an open document gets 1, a settled invoice 2, a payment 0. Payments are indented
    // two spaces and show NUMDOC, falling back to NUMREF when it is blank: 000041 in the fourth
    // case, 457 in the fifth.
    const Case cases[] = {
        {"FAC", "457", "", "100", "FAC", "457", "100.00", "0.00", 1},
        {"FAC", "458", "", "0", "FAC", "458", "100.00", "0.00", 2},
        {"N/CxP/A", "000003", "", "100", "N/CxP/A", "000003", "0.00", "-100.00", 1},
        {"PAGxFAC", "457", "000041", "0", "  PAGxFAC", "000041", "0.00", "-100.00", 0},
        {"PAGxFAC", "457", "", "0", "  PAGxFAC", "457", "0.00", "-100.00", 0},
    };
    for (const Case& c : cases) {
        // Clearing first keeps a field set by the previous case from leaking into this row.
        CPDOCUML.buffer().clear();
        CPD.TIPTRAN = c.kind;
        CPD.NUMREF = c.numref;
        CPD.NUMDOC = c.numdoc;
        CPD.MONTOTOT = d("100");
        CPD.MONTOSAL = d(c.balance);
        const MovementRow r = movementRow();
        EXPECT_EQ(r.kind, c.shownKind) << c.kind;
        EXPECT_EQ(r.number, c.shownNumber) << c.kind;
        EXPECT_EQ(r.debit.toString(2), c.debit) << c.kind;
        EXPECT_EQ(r.credit.toString(2), c.credit) << c.kind;
        EXPECT_EQ(r.icon, c.icon) << c.kind;
    }
}

TEST_F(Account, TotalsCountAdvanceNotesApartFromCredits) {
    owe("FAC1", "FAC", "457", "1000", today);
    owe("ND1", "N/D", "000001", "50", today);
    advanceNote("NCA1", "000001", "80");
    store(CPDOCUML, [] {  // a payment of 400 under the invoice
        CPD.CONTROL = "PAG1";
        CPD.CONTROLDOC = "FAC1";
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.TIPTRAN = "PAGxFAC";
        CPD.MONTOTOT = d("400");
    });
    store(CPDOCUML, [] {  // a quote is not part of the account
        CPD.CONTROL = "PRE1";
        CPD.TIPREG = 1;
        CPD.CODIGO = "C1";
        CPD.TIPTRAN = "PRE";
        CPD.MONTOTOT = d("999");
    });
    // Credits and advances come back negative, so the balances are plain sums: 1050 - 400 = 650,
    // and customerBalance() also takes off the advance, 650 - 80 = 570. Had the quote counted, its
    // 999 would show here.
    const MovementTotals t = movementTotals("C1");
    EXPECT_EQ(t.debits.toString(2), "1050.00");
    EXPECT_EQ(t.credits.toString(2), "-400.00");
    EXPECT_EQ(t.advances.toString(2), "-80.00");
    EXPECT_EQ(t.balance().toString(2), "650.00");
    EXPECT_EQ(t.customerBalance().toString(2), "570.00");
}

TEST_F(Account, AgeingBucketsCountFromTheDayAfterTheDueDate) {
    const std::pair<int, char> cases[] = {{-5, '0'}, {0, '0'},  {1, '1'},  {30, '1'},  {31, '2'}, {60, '2'},
                                          {61, '3'}, {90, '3'}, {91, '4'}, {120, '4'}, {121, '5'}};
    // The due date is today - late, so a negative value is a document that falls due in the
    // future.
    for (const auto& [late, bucket] : cases) EXPECT_EQ(ageBucket(today - late, today), bucket) << late;

    owe("F1", "FAC", "1", "100", today);      // due today: not yet due
    owe("F2", "FAC", "2", "200", today - 1);  // a day late
    owe("G1", "GIRO", "1/2", "300", today - 121);
    owe("F3", "FAC", "3", "400", today - 45);
    owe("F4", "FAC", "4", "0", today - 45);  // settled: not aged
    advanceNote("NCA1", "000001", "80");     // advances do not age
    const Ageing a = ageBalances("C1", today);
    EXPECT_EQ(a.notDue.toString(2), "100.00");
    EXPECT_EQ(a.days30.toString(2), "200.00");
    EXPECT_EQ(a.days60.toString(2), "400.00");
    EXPECT_EQ(a.over120.toString(2), "300.00");
    // Here that is 200 + 400 + 300 = 900; the 100 not yet due stays out.
    EXPECT_EQ(a.overdue.toString(2), (a.days30 + a.days60 + a.days90 + a.days120 + a.over120).toString(2));
    // '*' gathers the documents of all the overdue buckets: F2, F3 and G1.
    ASSERT_EQ(a.of('*').size(), 3u);
    EXPECT_EQ(a.of('*')[0].number, "2");  // in bucket order
    // G1 was stored before F3 but comes last, being 121 days late against 45.
    EXPECT_EQ(a.of('*')[2].number, "1/2");
    EXPECT_TRUE(a.of('3').empty());
    EXPECT_TRUE(ageBalances("NADIE", today).documents.empty());
}

TEST_F(Account, MarksOfZeroTakeTheDocumentOut) {
    Marks m;
    // Only the first value, the amount, enters total(): 100 + 50 = 150.
    m.set("F1", Mark{d("100"), d("86.21"), d("16"), d("0")});
    m.set("F2", Mark{d("50"), d("0"), d("0"), d("0")});
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.total().toString(2), "150.00");
    // A default Mark has a zero amount, which removes the entry instead of keeping it at zero, so
    // count() drops and find() returns null.
    m.set("F1", Mark{});
    EXPECT_EQ(m.count(), 1);
    EXPECT_EQ(m.find("F1"), nullptr);
    EXPECT_EQ(m.total().toString(2), "50.00");
}

}  // namespace
}  // namespace clinora::receivables::testing
