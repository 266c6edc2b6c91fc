// Party accounts: statement rows, totals, pending documents and their
// marks; the statement of one document number.
#include <gtest/gtest.h>

#include "core/dictionary/files/procliml.hpp"
#include "queries/tests/fixture.hpp"

namespace clinora::queries::testing {
namespace {

using core::GLO;

// The account P1 exists twice, once under PRO:TIPREG 0 and once under 1, with the same figures.
// Customer and supplier tests can then share one code and differ only in the TIPREG that current()
// selects.
class AccountQuery : public QueryStation {
protected:
    void SetUp() override {
        QueryStation::SetUp();
        for (const char* reg : {"0", "1"})
            store(core::PROCLIML, {{"PRO:TIPREG", reg},
                                   {"PRO:CODIGO", "P1"},
                                   {"PRO:NOMBRE", "Ana Pérez"},
                                   {"PRO:MONTODEB", "100"},
                                   {"PRO:MONTOCRE", "40"},
                                   {"PRO:ANTICIPOS", "50"}});
        GLO.CODIGO = "P1";
    }
    // A document of P1: the control orders the statement within its group.
    static void doc(const char* control, const char* tiptran, int tipreg, const char* controldoc, const char* numref,
                    const char* numdoc, const char* total, const char* due = "0", Values extra = {}) {
        // These values go into the record through setText in list order, so a field repeated in
        // extra, which is appended last, replaces the default set here.
        std::vector<std::pair<const char*, const char*>> v = {{"CPD:CODIGO", "P1"},
                                                              {"CPD:CONTROLDOC", controldoc},
                                                              {"CPD:NUMDOC", numdoc},
                                                              {"CPD:MONTOTOT", total},
                                                              {"CPD:MONTOSAL", due}};
        v.insert(v.end(), extra.begin(), extra.end());
        // The record is first written by the shared document() helper and then read back by its
        // control, completed with the account fields and rewritten. The final put() updates the
        // record that get() made current, so the get() has to succeed first.
        document(control, tiptran, tipreg, rt::date(3, 5, 2026), {});
        data::RecordFile& f = core::CPDOCUML.file();
        // The fatal assertions return from the function without a value, which is why this helper
        // and current() must stay void.
        ASSERT_EQ(f.openOrCreate(), 0);
        core::CPD.clear();
        core::CPD.CONTROL = control;
        ASSERT_EQ(f.get(core::CPD.KEYCPD01), 0);
        core::CPD.NUMREF = numref;
        for (const auto& [field, value] : v) core::CPD.setText(field, value);
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // Loads one of the two P1 records into the PRO buffer and sets GLO.TIPREG to match. Call it
    // after the documents are stored and before the consultation opens, so that buffer and global
    // name the same account.
    static void current(int tipreg) {
        ASSERT_TRUE(
            fetch(core::PROCLIML, core::PRO.KEYPRO01, {{"PRO:TIPREG", tipreg ? "1" : "0"}, {"PRO:CODIGO", "P1"}}));
        GLO.TIPREG = tipreg;
    }
};

TEST_F(AccountQuery, CustomerStatementPendingAndMarks) {
    // The invoice starts out already marked, with 30 of its 80 due entered as a payment. That
    // gives the pending list something to deduct and the consultation something to clear.
    doc("0001", "FAC", 1, "0001", "F-1", "", "100", "80", {{"CPD:MARCA", "1"}, {"CPD:MONTOPAG", "30"}});
    doc("0002", "PAGxFAC", 1, "0001", "F-1", "R-9", "40");
    doc("0003", "N/CxP/A", 1, "0003", "A-1", "", "50");
    // This type must not appear in the statement: the list expected below has three rows, and the
    // totals leave out its 70.
    doc("0004", "PRE", 1, "0004", "Q-1", "", "70");
    doc("0005", "FAC", 0, "0005", "X-1", "", "500", "500");  // the supplier with the same code
    current(1);
    // The whole script is laid down before the consultation is called. The call then plays it, and
    // d.ok() afterwards tells whether it ran as written.
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         const auto& l = s.control("?Browse:1");
         EXPECT_EQ(column(l), (std::vector<std::string>{"FAC", "  PAGxFAC", "N/CxP/A"}));
         EXPECT_EQ(column(l, 1), (std::vector<std::string>{"F-1", "R-9", "A-1"}));
         // Charges and credits have separate columns: the invoice fills column 5, while the
         // payment and the advance fill column 6 in parentheses. The cell on the other side stays
         // blank rather than showing zero.
         EXPECT_EQ(column(l, 5), (std::vector<std::string>{"100.00", "", ""}));
         EXPECT_EQ(column(l, 6), (std::vector<std::string>{"", "(40.00)", "(50.00)"}));
         EXPECT_EQ(s.value("?LOC:TOTDEB"), "100.00");
         EXPECT_EQ(s.value("?LOC:TOTRE"), "(40.00)");
         EXPECT_EQ(s.value("?LOC:TOTANTI"), "(50.00)");
         // The invoice less its payment gives 100 - 40 = 60. Taking off the advance of 50 leaves
         // the 10.00 expected for the balance below.
         EXPECT_EQ(s.value("?LOC:TOTSAL"), "60.00");
         EXPECT_EQ(s.value("?LOC:SALDOCLI"), "10.00");
         EXPECT_EQ(s.value("?LOC:SALDON"), "10.00");
         // The pending row shows 80 due less the 30 marked for payment, so 50.00, and one document
         // counts as marked.
         EXPECT_EQ(column(s.control("?Browse:2"), 5), std::vector<std::string>{"50.00"});
         EXPECT_EQ(s.value("?GLO:CONTARPAG"), "1");
     })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            // Changing tabs has dropped the mark: the row is back to the full 80.00 and the count
            // to 0.
            EXPECT_EQ(column(s.control("?Browse:2"), 5), std::vector<std::string>{"80.00"});
            EXPECT_EQ(s.value("?GLO:CONTARPAG"), "0");
        })
        .accept("?Close");
    ConsultaMovimientoCli();
    ASSERT_TRUE(d.ok()) << d.account();
    // Reads the invoice again from the file, so the two checks below prove that the mark and its
    // amount were cleared in the stored record and not just on screen.
    ASSERT_TRUE(fetch(core::CPDOCUML, core::CPD.KEYCPD01, {{"CPD:CONTROL", "0001"}}));
    EXPECT_EQ(core::CPD.MARCA, 0);
    EXPECT_TRUE(core::CPD.MONTOPAG.get().isZero());
}

// For a supplier the sides swap: the invoice stands in column 6 in parentheses, the payment and
// the advance in column 5 as plain amounts. The PED document is left out of the list.
TEST_F(AccountQuery, SupplierStatementReadsTheOtherWay) {
    doc("0001", "FAC", 0, "0001", "C-1", "", "100", "100");
    doc("0002", "PAGxFAC", 0, "0001", "C-1", "E-7", "40");
    doc("0003", "N/DxP/A", 0, "0003", "A-2", "", "25");
    doc("0004", "PED", 0, "0004", "O-1", "", "9");
    current(0);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         const auto& l = s.control("?Browse:1");
         EXPECT_EQ(column(l), (std::vector<std::string>{"FAC", "  PAGxFAC", "N/DxP/A"}));
         EXPECT_EQ(column(l, 5), (std::vector<std::string>{"", "40.00", "25.00"}));
         EXPECT_EQ(column(l, 6), (std::vector<std::string>{"(100.00)", "", ""}));
         EXPECT_EQ(s.value("?LOC:TOTDEB"), "40.00");
         EXPECT_EQ(s.value("?LOC:TOTRE"), "(100.00)");
         // This total comes from the N/DxP/A document of 25, whereas the balance below uses the 50
         // held in the account record. The two differ on purpose in the data, so a mix-up of the
         // sources would show.
         EXPECT_EQ(s.value("?LOC:TOTANTI"), "25.00");
         EXPECT_EQ(s.value("?LOC:SALDON"), "110.00");  // 100 - 40 + 50
         // Only C-1 was stored with a balance due, so it alone is pending.
         EXPECT_EQ(column(s.control("?Browse:2"), 1), std::vector<std::string>{"C-1"});
     }).accept("?Close");
    ConsultaMovimientoPro();
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST_F(AccountQuery, OneDocumentAndItsPayments) {
    doc("0001", "FAC", 1, "0001", "F-1", "", "100");
    doc("0002", "PAGxFAC", 1, "0001", "F-1", "R-1", "30");
    doc("0003", "PAGxFAC", 1, "0001", "F-1", "R-2", "20");
    doc("0004", "FAC", 1, "0004", "F-2", "", "70");
    // Only the globals are set here, without current(); the code P1 comes from SetUp. The
    // consultation has to work from these keys.
    GLO.TIPREG = 1;
    LGLO().NUMREF = "F-1";
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").rows.size(), 4u); })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Tab:2").text, "Documento ");
            // The second tab narrows the four rows of the account to the invoice F-1 and the two
            // payments that carry its number, leaving 100 - 30 - 20 = 50. F-2 drops out with its
            // 70.
            EXPECT_EQ(column(s.control("?Browse:1"), 1), (std::vector<std::string>{"F-1", "R-1", "R-2"}));
            EXPECT_EQ(s.value("?LOC:TOTSAL"), "50.00");
        })
        .accept("?Close");
    MovimientoDoc();
    ASSERT_TRUE(d.ok()) << d.account();

    // No account has this code, so the same call must end with one error message. The script holds
    // the OK answer and no step for closing a window.
    GLO.CODIGO = "NADIE";
    ScriptDriver e;
    e.answer(rt::BUTTON_OK);
    MovimientoDoc();
    ASSERT_TRUE(e.ok()) << e.account();
    ASSERT_EQ(e.messages().size(), 1u);
    EXPECT_EQ(e.messages()[0].title, "Mensaje de Error");
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the error detail after it free.
    EXPECT_EQ(e.messages()[0].text.rfind("Leyendo archivo de Clientes - Proveedores. Error: ", 0), 0u);
}

}  // namespace
}  // namespace clinora::queries::testing
