// A collection whose server session is cut at each request of its save, the
// commit among them: the folder holds the whole collection or none of it,
// the station says which, and the next attempt goes on from there.
#include "platform/data/tests/server_cut.hpp"
#include "platform/ui/testing/records.hpp"
#include "receivables/tests/account_fixture.hpp"

namespace clinora::receivables::testing {
namespace {

constexpr const char* kLost = "Se perdió la conexión con el servidor de datos";

// A collection of invoices of 100.00 each (their controls given later),
// paid in cash or by cheque, the first with a VAT withholding or not.
struct Shape {
    const char* what;
    int invoices;
    bool cheque;
    bool withholding;
};

class CutSessions : public Account {
protected:
    void SetUp() override {
        if (!data::testing::onServer()) GTEST_SKIP() << "needs the server: runs in the pg. series";
        Account::SetUp();
    }
    Collection of(const Shape& s, const std::vector<std::string>& invoices) const {
        Collection c;
        c.customer = "C1";
        c.collector = "V1";
        c.description = "Abono";
        c.date = today;
        for (const std::string& control : invoices) {
            CollectedDocument d;
            d.control = control;
            d.amount = rt::Decimal(100);
            c.documents.push_back(d);
        }
        if (s.withholding) {
            c.documents[0].base = d("86.21");
            c.documents[0].vat = d("10");
            c.documents[0].vatRate = d("75");
        }
        const rt::Decimal paid = c.net();
        if (s.cheque) {
            c.means.cheque = paid;
            c.means.chequeNumber = "000123";
            c.means.bank = "B01";
        } else {
            c.means.cash = paid;
        }
        return c;
    }

    // Every record of the files a collection writes, as text.
    static std::vector<std::string> folder() {
        std::vector<std::string> rows;
        for (const FileHandle* h : kFiles) ui::test::appendRows(h->file(), h->decl().label, rows);
        ui::test::appendRows(SELLOCONTROL.file(), "SELLOCONTROL", rows);
        return rows;
    }
    struct Before {
        std::vector<std::string> rows;
        std::int64_t receipt, notes;
        std::size_t cash;
        rt::Decimal credit;
    };
    Before before() {
        return {folder(), counter("NROINIREC"), counter("NRO_NC_DEV_VENTAS"), cashLines().size(), credit()};
    }
    static rt::Decimal credit() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        EXPECT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        return PRO.MONTOCRE.get();
    }
    static int applied(const std::string& invoice, const char* kind) {
        int n = 0;
        CPDOCUML.buffer().clear();
        CPDOCUML.file().set();
        while (CPDOCUML.file().next() == 0)
            if (rt::clip(CPD.TIPTRAN.get()) == kind && rt::clip(CPD.CONTROLDOC.get()) == invoice) ++n;
        return n;
    }
    // "none" when the folder is as it was; "whole" when every record holds
    // the collection; else what each holds (1 collected, 0 not).
    std::string collected(const Shape& s, const std::vector<std::string>& invoices, const Before& b) {
        if (folder() == b.rows) return "none";
        std::vector<bool> paid;
        for (const std::string& invoice : invoices) {
            CPDOCUML.buffer().clear();
            CPD.CONTROL = invoice;
            EXPECT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
            paid.push_back(CPD.MONTOSAL.get().isZero());
            paid.push_back(int(CPD.TOTCONTADOR) == 2);
            paid.push_back(CPD.FECULTIMOPAGO.get() == today);
            paid.push_back(applied(invoice, "PAGxFAC") == 1);
        }
        if (s.withholding) {
            paid.push_back(applied(invoices[0], "N/CxFAC") == 1);
            paid.push_back(counter("NRO_NC_DEV_VENTAS") > b.notes);
        }
        paid.push_back(counter("NROINIREC") == b.receipt + 1);
        paid.push_back(cashLines().size() == b.cash + 1);
        paid.push_back(credit() == b.credit + rt::Decimal(100 * s.invoices));
        std::string each;
        for (bool p : paid) each += p ? '1' : '0';
        return each.find('0') == std::string::npos ? "whole" : "invoices, notes, receipt, cash, credit: " + each;
    }
};

TEST_F(CutSessions, ACollectionCutAtAnyRequestIsWholeOrNoneAndTheNextAttemptGoesOn) {
    const Shape shapes[] = {
        {"one invoice in cash", 1, false, false},
        {"two invoices by cheque, the first with its VAT withheld", 2, true, true},
    };
    int owed = 0;
    auto newInvoices = [&](const Shape& s) {
        std::vector<std::string> controls;
        for (int i = 0; i < s.invoices; ++i) {
            controls.push_back("FAC" + std::to_string(++owed));
            owe(controls.back().c_str(), "FAC", std::to_string(400 + owed).c_str(), "100", today + 5);
        }
        return controls;
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.what);
        // The statements are prepared on the session first, as at every cut's next attempt.
        ASSERT_EQ(asTheWindow(saveCollection(of(s, newInvoices(s)))), 0);
        std::vector<std::string> invoices;
        data::testing::cutAtEveryRequest(
            [&](data::testing::SessionCut& cut) {
                invoices = newInvoices(s);
                const Before b = before();
                boxes.asked.clear();
                data::testing::CutSave done;
                done.rc = cut.run([&] { return asTheWindow(saveCollection(of(s, invoices))); });
                for (const auto& box : boxes.asked) done.boxes.push_back(box.text);
                done.state = collected(s, invoices, b);
                return done;
            },
            // The next attempt on the same invoices: a collection not stored
            // goes through whole, one stored is refused and stores nothing more.
            [&](const std::string& state, const std::string& where) {
                const Before again = before();
                const int next = asTheWindow(saveCollection(of(s, invoices)));
                if (state == "none") {
                    EXPECT_EQ(next, 0) << where;
                    EXPECT_EQ(collected(s, invoices, again), "whole") << where;
                } else {
                    EXPECT_NE(next, 0) << where;
                    EXPECT_EQ(folder(), again.rows) << where;
                }
            });
    }
}

// The invoice read inside the save finds the connection gone: the box says
// so, not that another station changed the invoice.
TEST_F(CutSessions, ALostConnectionWhileReadingTheInvoiceIsToldAsSuch) {
    const Shape cash{"one invoice in cash", 1, false, false};
    owe("FAC1", "FAC", "401", "100", today + 5);
    const Before b = before();
    data::testing::SessionCut cut([](std::string_view sql) {
        return sql.rfind("SELECT", 0) == 0 && sql.find("\"DCHEADER\"") != std::string_view::npos;
    });
    boxes.asked.clear();
    EXPECT_NE(cut.run([&] { return asTheWindow(saveCollection(of(cash, {"FAC1"}))); }), 0);
    ASSERT_TRUE(cut.cut()) << "the invoice was never read from the server";
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].text.find(kLost), std::string::npos) << boxes.asked[0].text;
    EXPECT_EQ(boxes.asked[0].text.find("otra estación"), std::string::npos) << boxes.asked[0].text;
    EXPECT_EQ(collected(cash, {"FAC1"}, b), "none");
}

}  // namespace
}  // namespace clinora::receivables::testing
