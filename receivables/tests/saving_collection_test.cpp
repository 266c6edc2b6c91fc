// Collections of one or several documents, their withholding notes, the
// advances they apply, and the advance note: one transaction each.
#include "platform/ui/testing/script_driver.hpp"
#include "receivables/tests/account_fixture.hpp"

namespace clinora::receivables::testing {
namespace {

// Checks collections, credit notes and advance notes saved against one customer's account, each as
// a single transaction that is stored whole or not at all. The fixture owes two invoices before
// each test, and its builders give a valid collection or credit note that a test saves as it is or
// spoils in one respect. A save takes numbers from the counters, writes payments and notes against
// the invoices, then shows in the customer's balances, the cash box and the printed reports, which
// the tests read back. The file buffers are shared globals, so a lookup clears the buffer and
// fills the key before it reads.
class Collecting : public Account {
protected:
    void SetUp() override {
        Account::SetUp();
        // The two invoices make the customer's debits 1500.00, the first figure of balances() in
        // the tests below. Collecting never lowers it: payments and notes add to the second figure
        // instead.
        owe("FAC1", "FAC", "457", "1000", today + 5);
        owe("FAC2", "FAC", "458", "500", today - 10);
    }
    Collection twoInvoicesByCheque() {
        Collection c;
        c.customer = "C1";
        c.collector = "V1";
        c.description = "Abono marzo";
        c.date = today;
        c.copies = 1;
        CollectedDocument first;
        first.control = "FAC1";
        first.amount = d("1000");
        first.base = d("862.07");
        first.vat = d("90");
        first.vatRate = d("75");
        CollectedDocument second;
        second.control = "FAC2";
        second.amount = d("500");
        c.documents = {first, second};
        // The cheque must equal the net of the collection: 1000 + 500 less the 90 withheld is
        // 1410. A test that changes a deduction has to change the cheque too, or the means no
        // longer match.
        c.means.cheque = d("1410");
        c.means.chequeNumber = "000123";
        c.means.bank = "B01";
        return c;
    }
    // A credit note of C1 over the documents given as control and amount.
    Collection creditNote(const char* description, std::initializer_list<std::pair<const char*, const char*>> docs) {
        Collection c;
        c.customer = "C1";
        // This flag makes saveCollection write credit notes numbered from NROININC instead of
        // payments under a receipt number. No means of payment are filled in, since a note brings
        // no money into the cash box.
        c.creditNote = true;
        c.collector = "V1";
        c.description = description;
        c.date = today;
        c.copies = 1;
        for (const auto& [control, amount] : docs) {
            CollectedDocument doc;
            doc.control = control;
            doc.amount = d(amount);
            c.documents.push_back(doc);
        }
        return c;
    }
};

TEST_F(Collecting, TwoInvoicesWithAWithholdingAndACheque) {
    // The record is stored before the save, which puts the receipt's control in it; the test reads
    // it back by the same CODDOC further down.
    store(TEMPULTDOCUMENTO, [] { ULT.CODDOC = 8; });
    Posted posted;
    ASSERT_EQ(asTheWindow(saveCollection(twoInvoicesByCheque()), &posted), 0);
    // The receipt takes the counter's current value, 41, and leaves the next one, 42, stored.
    EXPECT_EQ(posted.number, 41);
    EXPECT_EQ(counter("NROINIREC"), 42);
    // One payment per invoice under the receipt's number: what the cheque paid of each.
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 000041 910.00 0.00", "458 000041 500.00 0.00"}));
    // The VAT withholding is a note of its own with the sales book's number (0 counts as 1).
    EXPECT_EQ(documents("N/CxFAC"), (std::vector<std::string>{"457 000001 90.00 0.00"}));
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 2);
    EXPECT_EQ(balanceOf("FAC1"), "0.00");
    EXPECT_EQ(balanceOf("FAC2"), "0.00");
    // The credits are the two payments and the withholding note: 910 + 500 + 90 = 1500.
    EXPECT_EQ(balances(), "1500.00 1500.00 0.00");
    expectBalancesMatchDocuments();
    // The cheque in the cash box, referenced by the receipt and listing both invoices.
    EXPECT_EQ(cashLines(), (std::vector<std::string>{"1 41 1410.00 CxC|457 458"}));
    EXPECT_EQ(printed(), (std::vector<std::string>{"RECIBO.rpt:" + posted.controls.front()}));
    EXPECT_EQ(GLO.NUMFAC, 41);  // the receipt prints its own number, not the note's
    EXPECT_EQ(GLO.MONTOCHE.get().toString(2), "1410.00");
    // The station remembers the receipt for the tab's reprint.
    TEMPULTDOCUMENTO.buffer().clear();
    ULT.CODDOC = 8;
    ASSERT_EQ(TEMPULTDOCUMENTO.file().get(ULT.KEYULT01), 0);
    EXPECT_EQ(rt::clip(ULT.CONTROL.get()), posted.controls.front());

    // The first control posted is the payment of the first document in the collection, so the
    // record read here must point back to FAC1.
    CPDOCUML.buffer().clear();
    CPD.CONTROL = posted.controls.front();
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    EXPECT_EQ(rt::clip(CPD.CONTROLDOC.get()), "FAC1");
    EXPECT_EQ(rt::clip(CPD.DESCRIP2.get()), "Pago a factura 457");
    EXPECT_EQ(rt::clip(CPD.NUMCHE.get()), "000123");
    EXPECT_EQ(rt::clip(CPD.DESDEMODULO.get()), "CxC");
    EXPECT_EQ(rt::clip(CPD.FECEMISS.get()), "20260310");
    EXPECT_EQ(int(CPD.CONTADOR), 2);
}

// A write that fails anywhere leaves nothing: no number spent, no document,
// balance, cash line or statistic.
TEST_F(Collecting, AFailedWriteLeavesNothingHalfWritten) {
    // The steps lie at different points of the save, so a failure is tried before and after other
    // records have been written. Each pass starts from the same state only because the one before
    // it left nothing behind.
    for (const char* step : {"numero", "documentos", "caja", "estadisticas"}) {
        setFailHook([step](std::string_view s) { return s == step ? 37 : 0; });
        EXPECT_NE(asTheWindow(saveCollection(twoInvoicesByCheque())), 0) << step;
        EXPECT_EQ(counter("NROINIREC"), 41) << step;
        EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 0) << step;
        EXPECT_TRUE(documents("PAGxFAC").empty()) << step;
        EXPECT_TRUE(documents("N/CxFAC").empty()) << step;
        EXPECT_EQ(balanceOf("FAC1"), "1000.00") << step;
        EXPECT_EQ(balances(), "1500.00 0.00 0.00") << step;
        // The cash box and the statistics are counted as well, because a balance that looks right
        // would not show a stray record there.
        EXPECT_EQ(stored(CAJAM), 0) << step;
        EXPECT_EQ(stored(HISPROCLI), 0) << step;
    }
    EXPECT_TRUE(printed().empty());
}

// Another station collected part of an invoice after it was marked here:
// the balance read inside the transaction refuses the whole collection.
TEST_F(Collecting, NeverTakesMoreThanTheStoredBalance) {
    Collection c = twoInvoicesByCheque();
    CPDOCUML.buffer().clear();
    CPD.CONTROL = "FAC2";
    ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
    // The stored balance of FAC2 drops to 200 while the collection, already built, still asks for
    // 500.
    CPD.MONTOSAL = d("200");
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    boxes.asked.clear();
    EXPECT_NE(asTheWindow(saveCollection(c)), 0);
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_EQ(boxes.asked[0].text,
              "El monto a cobrar del documento 458 (500.00) es mayor que su saldo (200.00).|No se guardó nada.");
    // FAC1 could have been collected in full, 1000 against 1000, but it is refused together with
    // FAC2.
    EXPECT_EQ(balanceOf("FAC1"), "1000.00");
    EXPECT_EQ(counter("NROINIREC"), 41);
    EXPECT_EQ(stored(CAJAM), 0);
}

TEST_F(Collecting, RefusesBeforeWritingWhatCannotBeRight) {
    struct Case {
        const char* why;
        std::function<void(Collection&)> change;
        const char* message;
    };
    // Each case spoils one thing in a valid collection. The withholding of 600 exceeds the 500 of
    // its invoice and also upsets the net, yet the message is about the amounts, so that check
    // comes before the one on the means.
    const Case cases[] = {
        {"means short of the net", [](Collection& c) { c.means.cheque = d("1400"); },
         "El desglose del pago es diferente al monto neto del pago "},
        {"a withholding above the amount", [](Collection& c) { c.documents[1].vat = d("600"); },
         "Los montos del documento no son válidos: ninguna deducción puede ser negativa ni mayor que el monto a "
         "cobrar."},
        {"income tax without its concept",
         [](Collection& c) {
             // The cheque goes down by the same 10, 1410 to 1400, so that the breakdown agrees and
             // the absent concept is what gets refused.
             c.documents[1].incomeTax = d("10");
             c.means.cheque = d("1400");
         },
         "No ha indicado el tipo de retención."},
        {"an advance the customer has not",
         [](Collection& c) {
             // Again the means are kept in step, 1410 - 100 = 1310; what fails is that the
             // customer has no advance to draw on.
             c.documents[1].advance = d("100");
             c.means.cheque = d("1310");
         },
         "Monto excede del total de anticipo del cliente.|El monto de pagos anticipados es de 0.00"},
    };
    for (const Case& k : cases) {
        Collection c = twoInvoicesByCheque();
        k.change(c);
        boxes.asked.clear();
        EXPECT_NE(asTheWindow(saveCollection(c)), 0) << k.why;
        ASSERT_FALSE(boxes.asked.empty()) << k.why;
        EXPECT_EQ(boxes.asked.back().text, k.message) << k.why;
        EXPECT_EQ(counter("NROINIREC"), 41) << k.why;
        EXPECT_TRUE(documents("PAGxFAC").empty()) << k.why;
    }
}

// The 250 is taken from the notes in order: all 200 of the first, then 50 of the second, which
// keeps 50. Nothing is left to pay, so there is no payment record and no cash line, but the
// P/AxFAC document still takes a receipt number.
TEST_F(Collecting, AnAdvanceAloneConsumesTheOldestNotesAndNoCash) {
    advanceNote("NCA1", "000001", "200");
    advanceNote("NCA2", "000002", "100");
    Collection c;
    c.customer = "C1";
    c.collector = "V1";
    c.description = "Con anticipo";
    c.date = today;
    CollectedDocument doc;
    doc.control = "FAC2";
    doc.amount = d("250");
    doc.advance = d("250");
    c.documents = {doc};
    ASSERT_EQ(asTheWindow(saveCollection(c)), 0);
    EXPECT_TRUE(documents("PAGxFAC").empty());
    EXPECT_EQ(documents("P/AxFAC"), (std::vector<std::string>{"458 000041 250.00 0.00"}));
    EXPECT_EQ(documents("N/CxP/A"), (std::vector<std::string>{"000001  0.00 0.00", "000002  50.00 50.00"}));
    EXPECT_EQ(balanceOf("FAC2"), "250.00");
    // The third figure is the advance still available: 200 + 100 - 250 = 50.
    EXPECT_EQ(balances(), "1500.00 250.00 50.00");
    EXPECT_EQ(stored(CAJAM), 0);
    expectBalancesMatchDocuments();
}

TEST_F(Collecting, OneInvoiceWithIncomeTaxAndFurtherNotes) {
    Collection c;
    c.customer = "C1";
    c.collector = "V1";
    c.description = "Pago";
    c.date = today;
    CollectedDocument doc;
    doc.control = "FAC1";
    doc.amount = d("1000");
    doc.incomeTax = d("30");
    doc.incomeTaxRate = d("3");
    doc.incomeTaxBase = d("1000");
    doc.incomeTaxConcept = "H001";
    doc.vat = d("12");
    // The flag picks the counter: true numbers the note from the sales book's counter, false from
    // NROININC.
    doc.notes[0] = FurtherNote{d("5"), d("0"), true, "Descuento pronto pago"};
    doc.notes[1] = FurtherNote{d("3"), d("0"), false, "Ajuste"};
    c.documents = {doc};
    // The cash is what remains after every deduction: 1000 - 30 - 12 - 5 - 3 = 950.
    c.means.cash = d("950");
    ASSERT_EQ(asTheWindow(saveCollection(c)), 0);
    EXPECT_EQ(documents("PAGxFAC"), (std::vector<std::string>{"457 000041 950.00 0.00"}));
    // The income tax note takes no number of its own; it carries the receipt's 41 with IMP after
    // it.
    EXPECT_EQ(documents("N/CxIMP"), (std::vector<std::string>{"457 000041 IMP 30.00 0.00"}));
    // VAT and the book's note share the book's counter; the other note takes the credit notes'.
    EXPECT_EQ(documents("N/CxFAC"),
              (std::vector<std::string>{"457 000001 12.00 0.00", "457 000002 5.00 0.00", "457 000007 3.00 0.00"}));
    // The book's counter stood at 0, which counts as 1, and two notes used it: 1 and 2, leaving 3.
    EXPECT_EQ(counter("NRO_NC_DEV_VENTAS"), 3);
    EXPECT_EQ(counter("NROININC"), 8);
    EXPECT_EQ(cashLines(), (std::vector<std::string>{"0 41 950.00 CxC|457"}));
    EXPECT_EQ(balanceOf("FAC1"), "0.00");
    expectBalancesMatchDocuments();
}

TEST_F(Collecting, TheAdvanceNoteHoldsItsWholeAmount) {
    AdvanceNote n;
    n.customer = "C1";
    n.amount = d("100");
    // The means must add up to the note, 60 + 40 = 100. They become two cash lines under the
    // single note number 7, the leading 0 marking cash and the 2 marking the card.
    n.means.cash = d("60");
    n.means.card = d("40");
    n.means.cardNumber = "4111";
    n.means.cardType = "01";
    n.collector = "V1";
    n.description = "Anticipo";
    n.date = today;
    n.copies = 2;
    Posted posted;
    ASSERT_EQ(asTheWindow(saveAdvanceNote(n), &posted), 0);
    EXPECT_EQ(documents("N/CxP/A"), (std::vector<std::string>{"000007  100.00 100.00"}));
    EXPECT_EQ(counter("NROININC"), 8);
    EXPECT_EQ(cashLines(), (std::vector<std::string>{"0 7 60.00 N/CxP/A|", "2 7 40.00 N/CxP/A|"}));
    EXPECT_EQ(balances(), "1500.00 0.00 100.00");
    // Two copies were asked for, so the report is printed twice.
    EXPECT_EQ(printed().size(), 2u);

    // Without a cash box the note and the customer are still written.
    DCT.USACAJA = 0;
    ASSERT_EQ(asTheWindow(saveAdvanceNote(n)), 0);
    // These are still the two lines of the first save; the second added none, though the advance
    // rose to 200.
    EXPECT_EQ(stored(CAJAM), 2);
    EXPECT_EQ(balances(), "1500.00 0.00 200.00");
}

TEST_F(Collecting, ACreditNoteOverMarkedDocuments) {
    Collection c = creditNote("Devolución parcial", {{"FAC1", "116"}});
    // The general rate covers the whole note: a base of 100 and a tax of 16 make 116, which leaves
    // nothing exempt.
    c.noteTax.rates[kGeneralRate] = {d("16"), d("100"), d("16")};
    ASSERT_EQ(asTheWindow(saveCollection(c)), 0);
    EXPECT_EQ(documents("N/CxFAC"), (std::vector<std::string>{"457 000007 116.00 0.00"}));
    EXPECT_EQ(counter("NROININC"), 8);
    EXPECT_EQ(stored(CAJAM), 0);
    EXPECT_EQ(balanceOf("FAC1"), "884.00");
    EXPECT_EQ(balances(), "1500.00 116.00 0.00");
    expectBalancesMatchDocuments();
    CPDALIAS.buffer().clear();
    ASSERT_EQ(CPDALIAS.file().set(), 0);
    // The scan stops with the note in the buffer, and the checks after it, the printed control
    // among them, read their fields from there.
    while (CPDALIAS.file().next() == 0 && rt::clip(ACP.TIPTRAN.get()) != "N/CxFAC") {}
    EXPECT_EQ(rt::clip(ACP.DESCRIP2.get()), "N/C a factura 457");
    EXPECT_EQ(ACP.TOTALEXENTAS.get().toString(2), "0.00");  // wholly taxed
    // The collector V1 given in the collection is not stored in this field of a credit note.
    EXPECT_EQ(rt::clip(ACP.CODVEN.get()), "");
    EXPECT_EQ(printed(), (std::vector<std::string>{"NC.rpt:" + std::string(rt::clip(ACP.CONTROL.get()))}));
}

// A note over two invoices in the shipped note: each document it credits on
// its own line with its amount, and the note's total in figures and words.
TEST_F(Collecting, ACreditNoteOverTwoInvoicesPrintsWhole) {
    shippedReceipt();
    DCT.NC = "";  // the shipped note
    const Collection c = creditNote("Descuento por volumen", {{"FAC1", "116"}, {"FAC2", "50"}});
    const std::string pdf = root + "/nota.pdf";
    // The answers are queued before the save because the print asks its questions inside that
    // call, when the test can no longer step in.
    ui::testing::ScriptDriver s;
    s.accept("?Target2").accept("?OK").answer(rt::BUTTON_NO).answerFile(pdf);
    ASSERT_EQ(asTheWindow(saveCollection(c)), 0);
    ASSERT_TRUE(s.ok()) << s.account();
    const std::string text = pdfText(pdf);
    // The two credits, 116 and 50, share the number 000007 and are totalled as 166 in figures and
    // in words.
    for (const char* t : {"NOTA DE CRÉDITO", "000007", "Descuento por volumen", "N/C a factura 457", "116.00",
                          "N/C a factura 458", "50.00", "166.00", "Ciento Sesenta y Seis con 00/100"})
        EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // One heading: the note is one document, not one per record.
    EXPECT_EQ(text.find("Número:"), text.rfind("Número:")) << text;
}

}  // namespace
}  // namespace clinora::receivables::testing
