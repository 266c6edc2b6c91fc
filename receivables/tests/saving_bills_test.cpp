// Bills of exchange: the split, the bills of the account, invoices into bills.
#include <functional>
#include <string_view>

#include "receivables/tests/account_fixture.hpp"

namespace clinora::receivables::testing {
namespace {

// Checks how bills of exchange are split, saved and put in the place of invoices, by running the
// saves on the fixture's account and reading documents, balances and counters back. The fixture
// builds an issue whose bills come from splitBills, and a conversion joins such an issue to the
// invoices it pays. Saves go through asTheWindow where the outcome matters, or are called directly
// where the box they hand back is examined. An invoice must be owed before it is converted, and a
// fail hook stays set for the later saves of the same test.
std::vector<std::string> texts(const std::vector<Bill>& bills) {
    std::vector<std::string> out;
    for (const Bill& b : bills) out.push_back(b.number + " " + dateDigits(b.due) + " " + b.amount.toString(2));
    return out;
}

// Every bill but the last gets the total divided by the count and rounded to cents; the last gets
// the total less those. For 100 in 3 that is 33.33 twice, then 100 - 66.66 = 33.34. Due dates step
// by the given days from the first.
TEST(BillSplit, TheLastBillTakesWhatDivisionLeaves) {
    const std::int32_t first = rt::date(2, 9, 2026);
    EXPECT_EQ(texts(splitBills(d("100"), 3, first, 30)),
              (std::vector<std::string>{"1/3 20260209 33.33", "2/3 20260311 33.33", "3/3 20260410 33.34"}));
    // Rounding up makes the last bill the smaller one: 0.05 / 2 = 0.025 becomes 0.03 and leaves
    // 0.02. A step of 0 days puts both on the same date.
    EXPECT_EQ(texts(splitBills(d("0.05"), 2, first, 0)),
              (std::vector<std::string>{"1/2 20260209 0.03", "2/2 20260209 0.02"}));
    EXPECT_TRUE(splitBills(d("100"), 0, first, 30).empty());
    // The sum must stay exact whichever way the division rounds: in 3 bills 333.34 + 333.34 +
    // 333.33, in 13 twelve of 76.92 and one of 76.97.
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(sumOf(splitBills(d("1000.01"), n, first, 7)).toString(2), "1000.01") << n;
}

class Bills : public Account {
protected:
    BillIssue issue(const char* total, int count) {
        BillIssue b;
        b.customer = "C1";
        b.description = "Financiamiento";
        b.issue = today;
        b.days = 30;
        // The first bill falls due 30 days after the issue date, not on it, and the rest follow 30
        // days apart.
        b.bills = splitBills(d(total), count, today + 30, 30);
        return b;
    }
    // FAC1 (owed by the test) financed whole in one bill.
    BillConversion conversion() {
        BillConversion c;
        c.notes.customer = "C1";
        CollectedDocument a;
        a.control = "FAC1";
        a.amount = d("100");
        c.notes.documents = {a};
        c.bills = issue("100", 1);
        return c;
    }
};

TEST_F(Bills, EachBillOwesOnItsOwnUnderOneGroup) {
    Posted posted;
    BillIssue printedIssue = issue("100", 3);
    printedIssue.print = true;
    ASSERT_EQ(asTheWindow(saveBills(printedIssue), &posted), 0);
    EXPECT_EQ(documents("GIRO"),
              (std::vector<std::string>{"1/3  33.33 33.33", "2/3  33.33 33.33", "3/3  33.34 33.34"}));
    EXPECT_EQ(balances(), "100.00 0.00 0.00");
    EXPECT_EQ(DCT.CONTROLGIR.str(), posted.controls.at(0));  // the print finds the issue by its group
    EXPECT_EQ(printed().size(), 1u);
    expectBalancesMatchDocuments();
}

// A sale's save writes its bills inside its own transaction: the document it
// is saving stays the open one, whether the bills go through or not.
TEST_F(Bills, TheBillsLeaveTheOpenDocumentAlone) {
    GLO.CONTROL = "FAC9";
    ASSERT_EQ(asTheWindow(saveBills(issue("100", 2))), 0);
    EXPECT_EQ(GLO.CONTROL.str(), "FAC9");
    // From here each step labelled "documentos" fails with 37, so the second issue is rolled back
    // while the first stays stored.
    setFailHook([](std::string_view s) { return s == "documentos" ? 37 : 0; });
    EXPECT_NE(asTheWindow(saveBills(issue("50", 2))), 0);
    EXPECT_EQ(GLO.CONTROL.str(), "FAC9");
}

TEST_F(Bills, AFailedBillLeavesNoneOfTheIssue) {
    setFailHook([](std::string_view s) { return s == "documentos" ? 37 : 0; });
    EXPECT_NE(asTheWindow(saveBills(issue("100", 3))), 0);
    EXPECT_TRUE(documents("GIRO").empty());
    EXPECT_EQ(balances(), "0.00 0.00 0.00");
}

// A save of bills that fails or is refused shows no box while it runs: it
// hands its box back, and the window shows it once everything went back.
TEST_F(Bills, AFailedOrRefusedSaveHandsItsBoxBackToTheWindow) {
    BillIssue undescribed = issue("100", 2);
    undescribed.description.clear();
    // The saves are kept as functions so that they run in the loop below, after the hook is set,
    // and not while the table is built.
    struct Case {
        const char* what;
        std::function<core::Saved<Posted>()> save;
        const char* text;
        const char* title;
    } cases[] = {
        {"bills", [&] { return saveBills(issue("100", 2)); }, "Grabando (documentos). Error: ", "Mensaje de Error"},
        {"bills without a description", [&] { return saveBills(undescribed); }, "No ha indicado la descripción.",
         "Mensaje de Advertencia"},
        {"invoices into bills", [&] { return saveBillConversion(conversion()); },
         "Grabando (documentos). Error: ", "Mensaje de Error"},
        {"invoices into bills of another sum",
         [&] {
             BillConversion c = conversion();
             // The invoice of 100 plus 1 of interest asks for bills of 101, but they still add up
             // to 100.
             c.interest = d("1");
             return saveBillConversion(c);
         },
         "El monto total de los giros o letras es diferente al monto inicial.", "Mensaje de Advertencia"},
    };
    owe("FAC1", "FAC", "457", "100", today, today);
    // The two refused cases give their own warning even with this hook set, which shows that they
    // are turned down before a document is written.
    setFailHook([](std::string_view s) { return s == "documentos" ? 37 : 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.asked.clear();
        expectBoxHandedBack(c.save().saved, c.text, c.title);
    }
    EXPECT_TRUE(documents("GIRO").empty());
    EXPECT_TRUE(documents("N/CxFAC").empty());
    EXPECT_EQ(balanceOf("FAC1"), "100.00");
    EXPECT_TRUE(printed().empty());
}

// The bills must equal what is taken from the invoices plus the charges: 60 + 40 + 5 + 15 = 120,
// two bills of 60.
TEST_F(Bills, InvoicesBecomeBillsWithHandlingAndInterest) {
    owe("FAC1", "FAC", "457", "100", today, today);
    owe("FAC2", "FAC", "458", "40", today, today - 3);
    BillConversion c;
    c.notes.customer = "C1";
    c.notes.collector = "V1";
    c.notes.copies = 1;
    CollectedDocument a;
    a.control = "FAC1";
    a.amount = d("60");
    CollectedDocument b;
    b.control = "FAC2";
    b.amount = d("40");
    c.notes.documents = {a, b};
    c.handling = d("5");
    c.interest = d("15");
    c.bills = issue("120", 2);
    c.bills.description = "Financiamiento facturas ";
    ASSERT_EQ(asTheWindow(saveBillConversion(c)), 0);
    // One number serves the whole conversion: both credit notes carry 000007, and the counter
    // moves only once, to 8.
    EXPECT_EQ(documents("N/CxFAC"),
              (std::vector<std::string>{"457 000007 P/G 60.00 0.00", "458 000007 P/G 40.00 0.00"}));
    EXPECT_EQ(documents("GIRO"), (std::vector<std::string>{"1/2  60.00 60.00", "2/2  60.00 60.00"}));
    EXPECT_EQ(balanceOf("FAC1"), "40.00");
    EXPECT_EQ(balanceOf("FAC2"), "0.00");
    EXPECT_EQ(balances(), "260.00 100.00 0.00");  // the balance rises by the handling and interest
    EXPECT_EQ(counter("NROININC"), 8);
    expectBalancesMatchDocuments();

    // A sum that does not match, an invoice dated after the bills, an
    // exhausted counter: nothing is written.
    c.notes.documents = {b};
    // FAC1 still owes 40 after the first conversion, so 40 is an amount it can bear and each
    // refusal below has another cause.
    c.notes.documents[0].control = "FAC1";
    c.notes.documents[0].amount = d("40");
    c.handling = d("0");
    c.interest = d("0");
    c.bills = issue("41", 1);
    EXPECT_NE(asTheWindow(saveBillConversion(c)), 0);
    c.bills = issue("40", 1);
    // The sum now agrees; the issue date is one day before the invoice's date.
    c.bills.issue = today - 1;
    c.bills.bills[0].due = today;
    EXPECT_NE(asTheWindow(saveBillConversion(c)), 0);
    counters({{"NROININC", 999999}});
    // A fresh issue restores the dates, which leaves the counter at 999999 as the only obstacle.
    c.bills = issue("40", 1);
    EXPECT_NE(asTheWindow(saveBillConversion(c)), 0);
    EXPECT_EQ(counter("NROININC"), 999999);
    EXPECT_EQ(balanceOf("FAC1"), "40.00");
    EXPECT_EQ(documents("GIRO").size(), 2u);
}

}  // namespace
}  // namespace clinora::receivables::testing
