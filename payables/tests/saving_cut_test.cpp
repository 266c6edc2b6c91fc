// A payment of two marked invoices whose server session is cut at each
// request of its save, the commit among them: the folder holds the whole
// payment or none of it, the marks stay for another try when none, and the
// next attempt goes on from there.
#include <gtest/gtest.h>

#include "payables/tests/payables_fixture.hpp"
#include "platform/data/tests/server_cut.hpp"

namespace clinora::payables::testing {
namespace {

class CutPayments : public PayablesStation {
protected:
    void SetUp() override {
        if (!data::testing::onServer()) GTEST_SKIP() << "needs the server: runs in the pg. series";
        PayablesStation::SetUp();
    }
    static SeveralPayment byCash() {
        SeveralPayment p;
        p.party = kSupplier;
        p.date = rt::date(3, 10, 2026);
        p.description = "Pago marzo";
        p.total = amount("150");
        p.parts.cash = amount("150");
        return p;
    }
    struct Before {
        long receipt;
        Decimal debit;
    };
    // The receipt counter as stored: 0 counts as 1, so the first payment takes it to 2.
    Before before() {
        readSupplier();
        return {counter("NROPAGOCXP"), PRO.MONTODEB.get()};
    }
    // "none" or "whole" when every record agrees, else what each holds.
    std::string paid(const std::string& a, const std::string& b, const Before& was) {
        int payments = 0;
        for (const Doc& d : docsOf("PAGxFAC")) payments += d.controldoc == a || d.controldoc == b;
        readSupplier();
        const Doc da = doc(a), db = doc(b);
        const bool whole[] = {da.montosal.isZero() && db.montosal.isZero(),
                              da.marca == 0 && db.marca == 0 && da.montopag.isZero() && db.montopag.isZero(),
                              payments == 2, counter("NROPAGOCXP") == (was.receipt == 0 ? 2 : was.receipt + 1),
                              PRO.MONTODEB.get() == was.debit + amount("150")};
        const bool none[] = {
            da.montosal == amount("100") && db.montosal == amount("50"),
            da.marca == 1 && db.marca == 1 && da.montopag == amount("100") && db.montopag == amount("50"),
            payments == 0, counter("NROPAGOCXP") == was.receipt, PRO.MONTODEB.get() == was.debit};
        std::string each;
        bool allWhole = true, allNone = true;
        for (std::size_t i = 0; i < std::size(whole); ++i) {
            allWhole = allWhole && whole[i];
            allNone = allNone && none[i];
            each += whole[i] ? 'W' : none[i] ? 'N' : '?';
        }
        return allWhole ? "whole" : allNone ? "none" : "balances, marks, PAGxFAC, receipt, supplier: " + each;
    }
};

TEST_F(CutPayments, APaymentCutAtAnyRequestIsWholeOrNoneAndTheNextAttemptGoesOn) {
    int n = 0;
    std::string a, b;
    Before was{};
    core::Saved<PaymentWritten> out;
    data::testing::cutAtEveryRequest(
        [&](data::testing::SessionCut& cut) {
            ++n;
            a = storeDocument("FAC", ("A" + std::to_string(n)).c_str(), "100", "100");
            b = storeDocument("FAC", ("B" + std::to_string(n)).c_str(), "50", "50");
            EXPECT_EQ(markDocument(a, amount("100")), 0);
            EXPECT_EQ(markDocument(b, amount("50")), 0);
            was = before();
            sink.asked.clear();
            data::testing::CutSave done;
            done.rc = cut.run([&] { return asTheWindow(saveSeveralPayment(byCash()), out); });
            for (const auto& box : sink.asked) done.boxes.push_back(box.text);
            done.state = paid(a, b, was);
            return done;
        },
        // The next attempt: the marks a payment not stored left are paid
        // now; after one stored nothing is marked, and nothing more is paid.
        [&](const std::string& state, const std::string& where) {
            const Before again = before();
            const int next = asTheWindow(saveSeveralPayment(byCash()), out);
            if (state == "none") {
                EXPECT_EQ(next, 0) << where;
                EXPECT_EQ(paid(a, b, again), "whole") << where;
            } else {
                EXPECT_NE(next, 0) << where;
                EXPECT_EQ(counter("NROPAGOCXP"), again.receipt) << where;
                EXPECT_EQ(docsOf("PAGxFAC").size(), std::size_t(2 * n)) << where;
            }
        });
}

// One invoice with its VAT withheld, paid by cheque through the one-document
// window's posting: the payment, the withholding note and its receipt number,
// the paid balance, the supplier and the release of the mark, whole or none.
TEST_F(CutPayments, AOneDocumentPaymentCutAtAnyRequestIsWholeOrNone) {
    int n = 0;
    std::string invoice;
    long payments = 0, withholdings = 0;
    Decimal debit;
    auto pay = [&](core::Saved<PaymentWritten>& out) {
        SinglePayment p;
        p.party = kSupplier;
        p.date = rt::date(3, 10, 2026);
        p.amount = amount("1040");
        p.parts.cheque = amount("1040");
        p.parts.chequeNumber = "77";
        p.parts.bank = "B01";
        p.vat = amount("120");
        p.vatRate = amount("75");
        p.document = invoice;
        return asTheWindow(saveSinglePayment(p), out);
    };
    auto state = [&] {
        const Doc d = doc(invoice);
        int written = 0;
        for (const Doc& w : docs()) written += w.controldoc == invoice && w.control != invoice;
        readSupplier();
        const bool whole[] = {d.montosal.isZero(), d.marca == 0 && d.montopag.isZero(), written == 2,
                              counter("NROPAGOCXP") > payments && counter("NRORETIMP") > withholdings,
                              PRO.MONTODEB.get() == debit + amount("1160")};
        const bool none[] = {d.montosal == amount("1160"), d.marca == 1 && d.montopag == amount("1160"), written == 0,
                             counter("NROPAGOCXP") == payments && counter("NRORETIMP") == withholdings,
                             PRO.MONTODEB.get() == debit};
        std::string each;
        for (std::size_t i = 0; i < std::size(whole); ++i) each += whole[i] ? 'W' : none[i] ? 'N' : '?';
        return each == "WWWWW"   ? std::string("whole")
               : each == "NNNNN" ? std::string("none")
                                 : "balance, mark, documents, receipts, supplier: " + each;
    };
    auto before = [&] {
        payments = counter("NROPAGOCXP");
        withholdings = counter("NRORETIMP");
        readSupplier();
        debit = PRO.MONTODEB.get();
    };
    data::testing::cutAtEveryRequest(
        [&](data::testing::SessionCut& cut) {
            invoice = storeDocument("FAC", ("F" + std::to_string(++n)).c_str(), "1160", "1160");
            EXPECT_EQ(markDocument(invoice, amount("1160")), 0);
            before();
            sink.asked.clear();
            core::Saved<PaymentWritten> out;
            data::testing::CutSave done;
            done.rc = cut.run([&] { return pay(out); });
            for (const auto& box : sink.asked) done.boxes.push_back(box.text);
            done.state = state();
            return done;
        },
        [&](const std::string& was, const std::string& where) {
            before();
            core::Saved<PaymentWritten> out;
            const int next = pay(out);
            if (was == "none") {
                EXPECT_EQ(next, 0) << where;
                EXPECT_EQ(state(), "whole") << where;
            } else {
                EXPECT_NE(next, 0) << where;  // nothing left of its balance
                EXPECT_EQ(counter("NROPAGOCXP"), payments) << where;
            }
        });
}

}  // namespace
}  // namespace clinora::payables::testing
