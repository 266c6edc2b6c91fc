// The accepted bills stored as "GIRO" documents inside the saver's transaction.
#include "core/shared/transaction.hpp"
#include "platform/rt/text.hpp"
#include "sales/tests/bills_fixture.hpp"

namespace clinora::sales::testing {
namespace {

// Posts the bills waiting in TEMPGIROS with bills::postBills and reads the outcome back from the
// shared files. The fixture fills by hand the globals that end up in the documents, such as the
// issue date, the due days and the collector; bills() then lists the stored GIRO documents and
// debits() gives the customer's MONTODEB. The two must move together: a posting adds documents and
// debt, a failed save leaves neither.
class BillsPosting : public BillsStation {
protected:
    void SetUp() override {
        BillsStation::SetUp();
        ASSERT_EQ(CPDOCUML.access().Open(), data::Level::Benign);
        SGLO.DESCRIPGIR = "Financiamiento factura 457";
        core::GLO.FECHA = D;
        SGLO.DIASGIR = 30;
        SGLO.VENDEDOR = "V1";
        core::DCT.NROAUTORIZA = "AUT-1";
    }
    static std::vector<std::string> bills() {
        std::vector<std::string> out;
        CPDOCUML.buffer().clear();
        CPDOCUML.file().set();
        while (CPDOCUML.file().next() == 0)
            if (CPD.TIPTRAN.get() == "GIRO")
                out.push_back(std::string(CPD.NUMREF.get()) + " " + CPD.MONTOSAL.get().toString(2) + " " +
                              CPD.FECVENCS.get());
        return out;
    }
    // Reads the customer again from PROCLIML by its key, so the sum is the stored one and not what
    // a posting left in the buffer.
    static std::string debits() {
        PROCLIML.buffer().clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = "C1";
        EXPECT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
        return PRO.MONTODEB.get().toString(2);
    }
};

TEST_F(BillsPosting, EachBillBecomesADocumentOfTheCustomer) {
    put(TEMPGIROS, [] {
        GIR.NUMDOC = "1/2";
        GIR.FECVENC = rt::date(4, 1, 2026);
        GIR.MONTOBRU = rt::Value(rt::Decimal::parse("300"));
        GIR.NUMGIRO = 1;
    });
    put(TEMPGIROS, [] {
        GIR.NUMDOC = "2/2";
        GIR.FECVENC = rt::date(5, 1, 2026);
        GIR.MONTOBRU = rt::Value(rt::Decimal::parse("333.34"));
        GIR.NUMGIRO = 2;
    });
    std::vector<std::string> controls;
    ASSERT_EQ(bills::postBills(&controls), 0);
    EXPECT_EQ(bills(), (std::vector<std::string>{"1/2 300.00 20260401", "2/2 333.34 20260501"}));
    // The fixture's 50 plus 300 plus 333.34 makes 683.34, so each bill adds its full amount to the
    // debt.
    EXPECT_EQ(debits(), "683.34");        // 50 owed before
    EXPECT_EQ(storedBills().size(), 2u);  // the work file stays as it was

    // Cleared so that the fields checked below come from the record read by its key, not from the
    // last one bills() passed over.
    CPDOCUML.buffer().clear();
    ASSERT_EQ(controls.size(), 2u);
    const std::string last = controls.back();  // the last bill's control number
    CPD.CONTROL = last;
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(rt::clip(CPD.CONTROLDOC.get()), rt::clip(last));
    EXPECT_EQ(CPD.CODIGO.get(), "C1");
    EXPECT_EQ(CPD.NOMBRE.get(), "Farmacia Sol");
    EXPECT_EQ(CPD.TIPOCLI.get(), "Contribuyente");
    EXPECT_EQ(CPD.CONTROLGIR.get(), "FAC1");
    EXPECT_EQ(CPD.FECEMIS, D);
    EXPECT_EQ(CPD.FECEMISS.get(), "20260302");
    EXPECT_EQ(CPD.DIASVEN, 30);
    EXPECT_EQ(CPD.CODVEN.get(), "V1");
    EXPECT_EQ(CPD.CODUSER.get(), "ANA");
    EXPECT_EQ(CPD.IDCAJERO.get(), "01");
    EXPECT_EQ(CPD.DESDEMODULO.get(), "Ventas");
    EXPECT_EQ(CPD.NROAUTORIZA.get(), "AUT-1");
    EXPECT_EQ(CPD.MONTOTOT.get().toString(2), "333.34");
    EXPECT_EQ(int(CPD.CONTADOR), 1);
    EXPECT_EQ(int(CPD.TIPODOC), 1);
}

// postBills succeeds inside the open transaction and joins it, so the error returned afterwards
// undoes its work too: no GIRO document stays and the debt is 50.00 again, not 350.00.
TEST_F(BillsPosting, ASaveThatFailsLaterKeepsNoBill) {
    addBills(3, "100");
    const int rc = withinTransaction({&CPDOCUML.file()}, [] {
        EXPECT_EQ(bills::postBills(), 0);
        return int(data::ERR_DUPLICATE);  // a later step of the save fails
    });
    EXPECT_EQ(rc, data::ERR_DUPLICATE);
    EXPECT_TRUE(bills().empty());
    EXPECT_EQ(debits(), "50.00");
}

// An empty work file counts as success. With a bill waiting, a GLO.CODIGO that has no customer
// record fails the call before any document is kept.
TEST_F(BillsPosting, NothingToPostOrACustomerGoneMeanwhile) {
    EXPECT_EQ(bills::postBills(), 0);
    EXPECT_TRUE(bills().empty());
    addBills(1, "100");
    GLO.CODIGO = "OTRO";
    EXPECT_EQ(bills::postBills(), data::ERR_NOT_FOUND);
    EXPECT_TRUE(bills().empty());
}

}  // namespace
}  // namespace clinora::sales::testing
