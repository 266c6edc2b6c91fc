// After a return the receivables movements report reads, customer by
// customer, the balance the customer's account stores: the cash the box paid
// back and the credit note applied to the invoice are each counted once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/sales_reports/sales_reports.hpp"
#include "sales/tests/returns_fixture.hpp"

namespace clinora::sales::returns::testing {
namespace {

struct Row {
    std::string kind;
    rt::Decimal debit, credit, balance;
    bool operator==(const Row&) const = default;
};
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.kind << " " << r.debit.toString() << " " << r.credit.toString() << " " << r.balance.toString();
}

class ReturnReceivables : public ReturnStation {
protected:
    // The invoice as the invoice saver leaves it: its total owed, `paid` of it
    // paid by a payment applied to it.
    void invoice(const char* paid) {
        source("INV1", 1, "C1", "FAC", paid);
        if (d(paid).sign() > 0)
            add(CPDOCUML, {{"CONTROL", "PAG1"},
                           {"CONTROLDOC", "INV1"},
                           {"TIPREG", "1"},
                           {"CODIGO", "C1"},
                           {"TIPTRAN", "PAGxFAC"},
                           {"NUMREF", "000041R"},
                           {"MONTOTOT", paid}});
        ASSERT_TRUE(party(1, "C1"));
        PRO.MONTODEB = rt::Value(d("482"));
        PRO.MONTOCRE = rt::Value(d(paid));
        ASSERT_EQ(PROCLIML.file().put(), 0);
    }
    // The report's rows of the customer, in its order.
    static std::vector<Row> movements() {
        reports::SalesValues v;
        std::vector<Row> rows;
        data::RecordFile& f = CPDOCUML.file();
        f.setKey(CPD.KEYCPD02);
        while (f.next() == 0) {
            if (rt::clip(CPD.CODIGO.get()) != "C1" || CPD.TIPREG != 1) continue;
            reports::salesDocument(v);
            rows.push_back({std::string(rt::trim(v.Tipotran)), v.Debitos, v.Credito, v.Saldo});
        }
        return rows;
    }
    static rt::Decimal storedBalance() {
        EXPECT_TRUE(party(1, "C1"));
        return PRO.MONTODEB.get() - PRO.MONTOCRE.get();
    }
};

TEST_F(ReturnReceivables, ACashRefundLeavesTheBalanceWhereTheAccountHasIt) {
    invoice("482");
    pending("RET1", "INV1");
    ASSERT_EQ(save("482"), 0);
    ASSERT_TRUE(header("RET1"));
    ASSERT_EQ(CPD.MONTOEFE.get(), d("482"));
    EXPECT_EQ(storedBalance(), d("0"));
    const std::vector<Row> want = {
        {"FAC", d("482"), d("0"), d("482")},
        {"PAGxFAC", d("0"), d("-482"), d("0")},
        // The return credits its total; the cash the box paid back is its debit.
        {"DEVxFAC", d("482"), d("-482"), d("0")},
    };
    EXPECT_EQ(movements(), want);
}

TEST_F(ReturnReceivables, AReturnOnCreditIsCreditedOnceByItsNote) {
    invoice("0");
    pending("RET1", "INV1");
    returnOnly("S1", "0");
    ASSERT_EQ(save("0"), 0);  // 232 back, all of it a note applied to the invoice
    EXPECT_EQ(storedBalance(), d("250"));
    const std::vector<Row> want = {
        {"N/CxFAC", d("0"), d("-232"), d("-232")},
        {"FAC", d("482"), d("0"), d("250")},
        // Its note carries the credit: the return's own row nets to nothing.
        {"DEVxFAC", d("232"), d("-232"), d("250")},
    };
    EXPECT_EQ(movements(), want);
}

}  // namespace
}  // namespace clinora::sales::returns::testing
