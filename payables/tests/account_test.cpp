// The account's computations: the ageing buckets, the movement rows and
// the amount-or-percentage entries of the tax fields.
#include <gtest/gtest.h>

#include "payables/account/account.hpp"
#include "payables/tests/payables_fixture.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::payables::testing {
namespace {

// Each test starts from the station's own SetUp, so supplier P001 is already stored and the clock
// already stands at 10 March 2026.
class Account : public PayablesStation {};

TEST_F(Account, AgeingPutsEachOpenInvoiceInOneBucketByItsDaysOverdue) {
    // The same day as the station's test clock, but handed to computeAgeing as an argument.
    const Long today = rt::date(3, 10, 2026);
    struct Case {
        const char* number;
        long overdue;
        // The days sit on the edges of the buckets: 30 days late is still mark 1 and 31 is mark 2,
        // 120 is still 4 and 121 is 5. A document due today counts as not due.
        char mark;
    } cases[] = {{"T0", 0, '0'},   {"T1", 1, '1'},     {"T30", 30, '1'},  {"T31", 31, '2'},
                 {"T90", 90, '3'}, {"T120", 120, '4'}, {"T121", 121, '5'}};
    // All are issued 200 days back, so only the due date can tell them apart. Each has a balance
    // of 10, so a bucket's amount also tells how many documents fell into it.
    for (const auto& c : cases) storeDocument("FAC", c.number, "10", "10", today - 200, today - c.overdue);
    storeDocument("N/C", "NC", "99", "99", today - 200, today - 50);   // credit notes are not aged
    storeDocument("FAC", "PAID", "99", "0", today - 200, today - 50);  // nor settled invoices
    store(CPDOCUML, [] {                                               // nor a customer's document with the same code
        CPD.CONTROL = "CUST";
        CPD.TIPREG = 1;
        CPD.CODIGO = "P001";
        CPD.TIPTRAN = "FAC";
        CPD.MONTOSAL = rt::Value(amount("99"));
    });
    const Ageing a = computeAgeing("P001", today);
    EXPECT_EQ(a.notDue, amount("10"));
    // T1 and T30 share this bucket, 10 + 10.
    EXPECT_EQ(a.d30, amount("20"));
    EXPECT_EQ(a.d60, amount("10"));
    EXPECT_EQ(a.d90, amount("10"));
    EXPECT_EQ(a.d120, amount("10"));
    EXPECT_EQ(a.over120, amount("10"));
    // The part not yet due stays out: 20 + 10 + 10 + 10 + 10 = 60.
    EXPECT_EQ(a.overdue, a.d30 + a.d60 + a.d90 + a.d120 + a.over120);
    // Seven are the cases alone; the credit note, the settled invoice and the customer's document
    // would raise the count.
    ASSERT_EQ(a.documents.size(), 7u);
    for (const auto& c : cases) {
        const auto docs = agedIn(a, c.mark);
        EXPECT_TRUE(std::any_of(docs.begin(), docs.end(), [&](const AgedDocument& d) { return d.number == c.number; }))
            << c.number;
    }
    // V gathers whatever is overdue, whichever its bucket: the seven cases less T0.
    EXPECT_EQ(agedIn(a, 'V').size(), 6u);
}

// The payment lists' scratch amounts go back to 0 all together or not at
// all: a refused write is told and every document keeps its amounts.
TEST_F(Account, ScratchAmountsThatCannotAllBeClearedStayAndAreTold) {
    data::RecordFile& f = CPDOCUML.file();
    for (const char* number : {"S1", "S2"}) {
        const std::string control = storeDocument("FAC", number, "100", "100");
        ASSERT_EQ(f.openOrCreate(), 0);
        CPDOCUML.buffer().clear();
        CPD.CONTROL = control;
        // The control set just above is the key of this read. The record has to be read first, as
        // put() then writes it back with only the scratch amount changed.
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.TEMP_BASE_IMP = rt::Value(amount("50"));
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // Counts the documents whose scratch amount is not zero by walking the file again, so the
    // answer comes from what is stored and not from what accountTotals left in memory.
    const auto withScratch = [&f] {
        int n = 0;
        EXPECT_EQ(f.openOrCreate(), 0);
        if (f.set() == 0)
            while (f.next() == 0) n += CPD.TEMP_BASE_IMP.get().isZero() ? 0 : 1;
        f.close();
        return n;
    };
    int puts = 0;
    // The condition counts the writes and holds on the second alone. The first document is
    // therefore cleared and the next one refused, which is the case where the first must get its
    // 50 back.
    refuse(f, {data::fileop::Put, data::fileop::Update}, [&] { return ++puts == 2; });
    ui::testing::ScriptDriver d;
    // The answer is queued before the call, because the message box comes up while accountTotals
    // is still running.
    d.answer(rt::BUTTON_OK);
    const AccountTotals t = accountTotals("P001");
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    // rfind from position 0 tests only the beginning; the error that follows the colon is left
    // open.
    EXPECT_EQ(
        d.messages()[0].text.rfind("Los montos de trabajo de los pagos del proveedor no volvieron a cero. Error: ", 0),
        0u)
        << d.messages()[0].text;
    // The totals are still worked out after the refusal: two invoices of 100, with credits carried
    // as negative amounts.
    EXPECT_EQ(t.credit, amount("-200"));
    // The refusal is lifted before the file is read back.
    refusal.reset();
    EXPECT_EQ(withScratch(), 2);
}

TEST_F(Account, MovementRowsIndentAppliedDocumentsAndShowAdvancesAsDebits) {
    struct Case {
        const char* kind;
        const char* numdoc;
        const char* balance;
        const char* shownKind;
        const char* shownNumber;
        const char* debit;
        const char* credit;
        int icon;
    } cases[] = {{"FAC", "", "600", "FAC", "R1", "0", "-1000", 1},
                 {"FAC", "", "0", "FAC", "R1", "0", "-1000", 2},
                 {"PAGxFAC", "000004", "0", "  PAGxFAC", "000004", "1000", "0", 0},
                 {"N/DxRET", "", "0", "  N/DxRET", "R1", "1000", "0", 0},
                 {"N/DxP/A", "", "1000", "N/DxP/A", "R1", "1000", "0", 1}};
    for (const auto& c : cases) {
        // movementRow() takes no argument and reads the document in the buffer, so nothing is
        // stored here. Clearing it keeps one case's fields from reaching the next.
        CPDOCUML.buffer().clear();
        CPD.TIPTRAN = c.kind;
        CPD.NUMREF = "R1";
        CPD.NUMDOC = c.numdoc;
        CPD.MONTOTOT = rt::Value(amount("1000"));
        CPD.MONTOSAL = rt::Value(amount(c.balance));
        const MovementRow r = movementRow();
        // Applied documents come out with two leading spaces, as "  PAGxFAC"; the advance N/DxP/A
        // is a debit too but keeps its kind unindented.
        EXPECT_EQ(r.kind, c.shownKind);
        EXPECT_EQ(r.number, c.shownNumber) << c.kind;
        EXPECT_EQ(r.debit, amount(c.debit)) << c.kind;
        EXPECT_EQ(r.credit, amount(c.credit)) << c.kind;
        // The invoice with 600 open has icon 1 and the one at zero has 2; the indented rows have
        // 0.
        EXPECT_EQ(r.icon, c.icon) << c.kind;
    }
    for (const char* k : {"DEVxFAC", "N/E", "PED", "DEVxN/E", "SOL"}) EXPECT_FALSE(listedInMovements(k)) << k;
    EXPECT_TRUE(listedInMovements("FAC"));
}

TEST(AmountOrPercent, TaxAndWithholdingEntries) {
    const Decimal base = Decimal::parse("1000"), taxes = Decimal::parse("160");
    // These rules are for the withholding cases only; the tax cases go with the default ones.
    AmountRules invoiceWithholding;
    invoiceWithholding.leadingMarks = false;
    invoiceWithholding.tooMuch = "Retención no puede ser mayor a los impuestos.";
    invoiceWithholding.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
    struct Case {
        const char* text;
        bool withholding;
        const char* amount;
        const char* rate;
        const char* refusal;
    } cases[] = {
        {"%16", false, "160", "16", ""},
        {"16%", false, "160", "16", ""},
        {"%100", false, "1000", "100", ""},
        {"%100.01", false, "0", "0", "% Impuesto no puede ser mayor al 100 %."},
        {"1000", false, "1000", "100", ""},
        {"1000.01", false, "0", "0", "Impuesto no puede ser mayor al monto neto de la transacción."},
        {"1,000.00", false, "1000", "100", ""},  // as the picture writes it
        {"150", false, "150", "15", ""},
        {"75%", true, "120", "75", ""},
        {"%75", true, "75", "46.88", ""},  // a leading mark is part of an amount here
        {"160.01", true, "0", "0", "Retención no puede ser mayor a los impuestos."},
        {"101%", true, "0", "0", "% Retención no  puede ser mayor al 100 %."},
    };
    for (const auto& c : cases) {
        // A withholding is measured against the taxes, so 75% gives 120 of 160, while %75 is read
        // as the amount 75 and 75 / 160 = 46.875 is rounded to 46.88. A tax is measured against
        // the base of 1000, so 150 is 15 %.
        const AmountEntry e = c.withholding ? amountOrPercent(c.text, taxes, taxes, invoiceWithholding)
                                            : amountOrPercent(c.text, base, base);
        EXPECT_EQ(e.amount, Decimal::parse(c.amount)) << c.text;
        EXPECT_EQ(e.rate, Decimal::parse(c.rate)) << c.text;
        // A refused entry brings its message with amount and rate both at zero; an accepted one
        // has an empty message.
        EXPECT_EQ(e.refusal, c.refusal) << c.text;
    }
    // Against a zero base an amount gives no rate, never a division by zero.
    EXPECT_EQ(amountOrPercent("-5", Decimal(0), Decimal(0)).rate, Decimal(0));
}

}  // namespace
}  // namespace clinora::payables::testing
