// A collection whose server session is cut at each request of its save, the
// commit among them: the folder holds the whole collection or none of it,
// the station says which, and the next attempt goes on from there.
#include "platform/data/tests/server_cut.hpp"
#include "receivables/tests/account_fixture.hpp"

namespace clinora::receivables::testing {
namespace {

constexpr const char* kLost = "Se perdió la conexión con el servidor de datos";

class CutSessions : public Account {
protected:
    void SetUp() override {
        if (!data::testing::onServer()) GTEST_SKIP() << "needs the server: runs in the pg. series";
        Account::SetUp();
    }
    Collection byCash(const std::string& invoice) {
        Collection c;
        c.customer = "C1";
        c.collector = "V1";
        c.description = "Abono";
        c.date = today;
        CollectedDocument d;
        d.control = invoice;
        d.amount = rt::Decimal(100);
        c.documents = {d};
        c.means.cash = rt::Decimal(100);
        return c;
    }
    int saveCut(data::testing::SessionCut& cut, const std::string& invoice) {
        boxes.asked.clear();
        return cut.run([&] { return saveCollection(byCash(invoice)); });
    }

    // What the folder holds of the collection of `invoice`, as one text.
    struct Before {
        std::int64_t receipt;
        std::size_t cash;
        std::string credit;
    };
    Before before() {
        Before b{counter("NROINIREC"), cashLines().size(), {}};
        b.credit = credit();
        return b;
    }
    static std::string credit() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        EXPECT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        return PRO.MONTOCRE.get().toString(2);
    }
    static int payments(const std::string& invoice) {
        int n = 0;
        CPDOCUML.buffer().clear();
        CPDOCUML.file().set();
        while (CPDOCUML.file().next() == 0)
            if (rt::clip(CPD.TIPTRAN.get()) == "PAGxFAC" && rt::clip(CPD.CONTROLDOC.get()) == invoice) ++n;
        return n;
    }
    // "none" or "whole" when every record agrees, else what each holds.
    std::string collected(const std::string& invoice, const Before& b) {
        CPDOCUML.buffer().clear();
        CPD.CONTROL = invoice;
        EXPECT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        const bool paid[] = {CPD.MONTOSAL.get().isZero(),
                             int(CPD.TOTCONTADOR) == 2,
                             CPD.FECULTIMOPAGO.get() == today,
                             payments(invoice) == 1,
                             counter("NROINIREC") == b.receipt + 1,
                             cashLines().size() == b.cash + 1,
                             credit() == (rt::Decimal::parse(b.credit) + rt::Decimal(100)).toString(2)};
        int n = 0;
        std::string each;
        for (bool p : paid) {
            n += p;
            each += p ? '1' : '0';
        }
        return n == 0   ? "none"
               : n == 7 ? "whole"
                        : "balance, TOTCONTADOR, FECULTIMOPAGO, PAGxFAC, receipt, cash, "
                          "credit: " +
                              each;
    }
};

TEST_F(CutSessions, ACollectionCutAtAnyRequestIsWholeOrNoneAndTheNextAttemptGoesOn) {
    // The statements are prepared on the session first, as at every cut's next attempt.
    owe("FAC0", "FAC", "400", "100", today + 5);
    ASSERT_EQ(saveCollection(byCash("FAC0")), 0);
    bool committed = false;
    for (int k = 1;; ++k) {
        ASSERT_LT(k, 200) << "the save never ended";
        const std::string invoice = "FAC" + std::to_string(k);
        owe(invoice.c_str(), "FAC", std::to_string(400 + k).c_str(), "100", today + 5);
        const Before b = before();
        data::testing::SessionCut cut(k);
        const int rc = saveCut(cut, invoice);
        const std::string where = "cut at request " + std::to_string(k) + ": " + cut.sql();
        const std::string state = collected(invoice, b);
        if (!cut.cut()) {
            // Past the save's last request: nothing was cut.
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(state, "whole");
            EXPECT_TRUE(committed) << "no cut fell after the commit was sent";
            break;
        }
        committed = committed || cut.sql() == "COMMIT";
        ASSERT_TRUE(state == "none" || state == "whole") << where << " leaves " << state;
        // Stored when, and only when, the station says so.
        EXPECT_EQ(rc == 0, state == "whole") << where;
        if (rc) {
            std::string told;
            for (const auto& box : boxes.asked) told += box.text + "\n";
            EXPECT_EQ(boxes.asked.size(), 1u) << where << ": " << told;
            EXPECT_NE(told.find(kLost), std::string::npos) << where << ": " << told;
        }
        // The next attempt on the same invoice: a collection not stored goes
        // through whole, one stored is refused as more than the balance.
        const Before again = before();
        boxes.asked.clear();
        const int next = saveCollection(byCash(invoice));
        if (state == "none") {
            EXPECT_EQ(next, 0) << where;
            EXPECT_EQ(collected(invoice, again), "whole") << where;
        } else {
            EXPECT_NE(next, 0) << where;
            // Nothing more than the first one stored.
            EXPECT_EQ(collected(invoice, again),
                      "balance, TOTCONTADOR, FECULTIMOPAGO, PAGxFAC, receipt, cash, credit: 1111000")
                << where;
        }
    }
}

// The invoice read inside the save finds the connection gone: the box says
// so, not that another station changed the invoice.
TEST_F(CutSessions, ALostConnectionWhileReadingTheInvoiceIsToldAsSuch) {
    owe("FAC1", "FAC", "401", "100", today + 5);
    const Before b = before();
    data::testing::SessionCut cut([](std::string_view sql) {
        return sql.rfind("SELECT", 0) == 0 && sql.find("\"DCHEADER\"") != std::string_view::npos;
    });
    EXPECT_NE(saveCut(cut, "FAC1"), 0);
    ASSERT_TRUE(cut.cut()) << "the invoice was never read from the server";
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(boxes.asked[0].text.find(kLost), std::string::npos) << boxes.asked[0].text;
    EXPECT_EQ(boxes.asked[0].text.find("otra estación"), std::string::npos) << boxes.asked[0].text;
    EXPECT_EQ(collected("FAC1", b), "none");
}

}  // namespace
}  // namespace clinora::receivables::testing
