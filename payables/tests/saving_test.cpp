// What the payables postings store: invoices and credit notes with their
// withholding notes, payments of one and of several documents, debit and
// advance notes, and that a failed write keeps nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "payables/tests/payables_fixture.hpp"

namespace clinora::payables::testing {
namespace {

// Builds the payables operations the tests below post and checks what lands in the files. A test
// fills a plain struct, hands it to a save function and passes the result through asTheWindow,
// which gives 0 once the operation is stored and another value when it is refused. It then reads
// documents, counters and the supplier back from the files. A refusal is judged by its message and
// by balances, marks and totals that have not moved.
class Posting : public PayablesStation {
protected:
    // The net amount doubles as the taxable base and the rate stays at 16, so callers pass a tax
    // that fits: 160 on 1000, 80 on 500, 16 on 100. The tax withheld is given as an amount, not
    // worked out here.
    SupplierDocument invoice(const char* number, const char* net, const char* tax, const char* withheld) {
        SupplierDocument d;
        d.supplier = kSupplier;
        d.number = number;
        d.description1 = "Compra de insumos";
        d.registered = rt::date(3, 5, 2026);
        d.issued = rt::date(3, 4, 2026);
        d.days = 30;
        // Due dates are plain day arithmetic: issued 4 March plus 30 days.
        d.due = d.issued + 30;
        d.net = amount(net);
        d.base = d.net;
        d.taxA = amount(tax);
        d.rateA = amount("16");
        d.withheld = amount(withheld);
        // The 75 goes with the amounts the tests use, 120 of 160 and 60 of 80. With nothing
        // withheld the rate is 0 too, so the document carries no rate without an amount.
        d.withholdingRate = d.withheld.isZero() ? Decimal(0) : amount("75");
        d.name = "Distribuidora Norte";
        return d;
    }
    // An advance note of `total` in cash.
    static SeveralPayment advanceNote(const char* total) {
        SeveralPayment note;
        note.party = kSupplier;
        note.date = rt::date(3, 2, 2026);
        note.description = "Anticipo";
        // The whole total goes in as cash, so the means of payment come to the total. A test that
        // changes one must change the other, as the advances test does when it goes from 60 to 80.
        note.total = amount(total);
        note.parts.cash = amount(total);
        return note;
    }
    // Marks a document for `pay` and posts the marked ones in one payment.
    int payMarked(const std::vector<std::pair<std::string, const char*>>& marks, const SeveralPayment& p,
                  core::Saved<PaymentWritten>& out) {
        // EXPECT rather than ASSERT, because the fatal macros return without a value and so do not
        // compile in a function that returns int. A mark that fails is reported and the payment is
        // still tried.
        for (auto& [control, pay] : marks) EXPECT_EQ(markDocument(control, amount(pay)), 0);
        // The payment carries no list of documents: the posting finds them by their marks under
        // the party's code. The marks must therefore be stored before this call.
        return asTheWindow(saveSeveralPayment(p), out);
    }
};

// Traces one invoice: 1000 plus 160 makes a total of 1160, and the 120 withheld leaves 1040 open.
// The supplier's credit rises by the full 1160 and the debit by the note's 120, so the two totals
// differ by the same 1040 the invoice still owes.
TEST_F(Posting, AnInvoiceWithWithholdingWritesItsNoteAndRaisesBothSupplierTotals) {
    ASSERT_EQ(asTheWindow(saveSupplierDocument(invoice("F-100", "1000", "160", "120"))), 0);
    const auto fac = docsOf("FAC");
    const auto note = docsOf("N/DxRET");
    ASSERT_EQ(fac.size(), 1u);
    ASSERT_EQ(note.size(), 1u);
    // The global names the invoice, although the same save also wrote the withholding note.
    EXPECT_EQ(GLO.CONTROL.str(), fac[0].control);
    EXPECT_EQ(fac[0].montotot, amount("1160"));
    EXPECT_EQ(fac[0].montosal, amount("1040"));
    // The voucher number belongs to the note alone. The same number 1 shows there in two forms,
    // padded to six digits in numdoc and bare in nrocomret.
    EXPECT_TRUE(fac[0].nrocomret.empty());
    EXPECT_EQ(note[0].controldoc, fac[0].control);
    EXPECT_EQ(note[0].montotot, amount("120"));
    EXPECT_EQ(note[0].montosal, Decimal(0));
    EXPECT_EQ(note[0].numdoc, "000001");  // a counter at 0 counts as 1
    EXPECT_EQ(note[0].nrocomret, "1");
    EXPECT_EQ(note[0].descrip1, "N/D por retención IVA factura F-100");
    // The note took 1, so the stored counter is already the number for the next one.
    EXPECT_EQ(counter("NRORETIMP"), 2);
    readSupplier();
    EXPECT_EQ(PRO.MONTOCRE.get(), amount("1160"));
    EXPECT_EQ(PRO.MONTODEB.get(), amount("120"));
}

// A withholding note needs three things at once: an amount withheld, a company with CONESPECIAL
// set and a supplier that is not Exento. Each case takes away one of them and keeps the other two.
TEST_F(Posting, NoWithholdingNoteWithoutWithheldVatAnExemptSupplierOrAnOrdinaryCompany) {
    struct Case {
        const char* withheld;
        int special;
        const char* type;
    } cases[] = {{"0", 1, "Ordinario"}, {"120", 0, "Ordinario"}, {"120", 1, "Exento"}};
    int n = 0;
    for (const auto& c : cases) {
        DCT.CONESPECIAL = Byte(c.special);
        // The supplier is read by its full key, TIPREG and CODIGO, before it is written back. The
        // put stores the whole record, so without the read the totals added by the earlier cases
        // would be overwritten with whatever the buffer held.
        PROCLIML.file().openOrCreate();
        PRO.TIPREG = 0;
        PRO.CODIGO = "P001";
        PROCLIML.file().get(PRO.KEYPRO01);
        PRO.TIPOCLI = c.type;
        ASSERT_EQ(PROCLIML.file().put(), 0);
        PROCLIML.file().close();
        ASSERT_EQ(
            asTheWindow(saveSupplierDocument(invoice(("F-" + std::to_string(++n)).c_str(), "1000", "160", c.withheld))),
            0);
        // Two of the cases do ask for 120 withheld, yet the balance stays at the full 1160: an
        // amount that gets no note must not lower what is owed either.
        EXPECT_EQ(docsOf("FAC").back().montosal, amount("1160")) << c.type << c.special;
    }
    EXPECT_TRUE(docsOf("N/DxRET").empty());
    EXPECT_EQ(counter("NRORETIMP"), 0);
    readSupplier();
    EXPECT_EQ(PRO.MONTODEB.get(), Decimal(0));
    // Three invoices of 1160 each, with no debit against them.
    EXPECT_EQ(PRO.MONTOCRE.get(), amount("3480"));
}

// "¿ Afecta libro de compras ?" ticked stores 0, as the books read the
// field of every document; unticked, 1.
TEST_F(Posting, TheBookBoxIsStoredAsTheBooksReadIt) {
    for (const auto& [ticked, number, affects] : {std::tuple{true, "F-1", 0}, std::tuple{false, "F-2", 1}}) {
        SupplierDocument d = invoice(number, "100", "16", "0");
        d.affectsBook = ticked;
        ASSERT_EQ(asTheWindow(saveSupplierDocument(d)), 0);
        // On the second pass both F-1 and F-2 are in the file, so the number picks the invoice
        // this pass stored.
        for (const Doc& stored : docsOf("FAC"))
            if (rt::clip(stored.numref) == number) {
                EXPECT_EQ(stored.affects, affects) << number;
            }
    }
}

TEST_F(Posting, ACreditNoteKeepsItsWithheldVatOutOfItsBalance) {
    // 500 plus 80 is a total of 580; less the 60 withheld, 520 stays open.
    SupplierDocument d = invoice("NC-7", "500", "80", "60");
    d.kind = "N/C";
    ASSERT_EQ(asTheWindow(saveSupplierDocument(d)), 0);
    const auto nc = docsOf("N/C");
    const auto note = docsOf("N/DxRET");
    ASSERT_EQ(nc.size(), 1u);
    ASSERT_EQ(note.size(), 1u);
    EXPECT_EQ(nc[0].montosal, amount("520"));
    EXPECT_EQ(nc[0].montotot, amount("580"));
    // The note keeps the whole 580 of the document it comes from as its gross amount, while its
    // own total is just the 60 withheld.
    EXPECT_EQ(note[0].montobru, amount("580"));
    EXPECT_EQ(note[0].montotot, amount("60"));
    readSupplier();
    // The supplier's totals move as they do for an invoice: credit by the full total, debit by the
    // tax withheld.
    EXPECT_EQ(PRO.MONTOCRE.get(), amount("580"));
    EXPECT_EQ(PRO.MONTODEB.get(), amount("60"));
}

TEST_F(Posting, AFailedNoteLeavesNeitherTheInvoiceNorTheCounterNorTheSupplier) {
    // The condition looks at the record about to be added and refuses the withholding note alone.
    // The invoice's own add is let through, so an empty file afterwards shows that it was taken
    // back and not merely never tried.
    refuse(CPDOCUML.file(), {data::fileop::Add}, [] { return rt::trim(CPD.TIPTRAN.get()) == "N/DxRET"; });
    EXPECT_NE(asTheWindow(saveSupplierDocument(invoice("F-100", "1000", "160", "120"))), 0);
    EXPECT_TRUE(docs().empty());
    EXPECT_EQ(counter("NRORETIMP"), 0);
    readSupplier();
    EXPECT_EQ(PRO.MONTOCRE.get(), Decimal(0));
    ASSERT_FALSE(sink.asked.empty());
    // rfind with position 0 returns 0 only when the text starts with these words. The error detail
    // that follows is left out of the comparison.
    EXPECT_EQ(sink.asked.back().text.rfind("Creando la retención sobre impuesto del pago. Error: ", 0), 0u);
    EXPECT_TRUE(GLO.CONTROL.empty());
}

// A save that fails shows no box while it runs: it hands its box back, and
// the window shows it once everything went back.
TEST_F(Posting, AFailedSaveHandsItsBoxBackToTheWindow) {
    struct Case {
        const char* what;
        // Held as a function so that its documents and its refusal are set up when its turn comes.
        // If the saves ran while the table was being built, the refusals of one case would hit the
        // documents another has to store first.
        std::function<core::SaveResult()> save;
        const char* text;
        const char* title = "Mensaje de Error";
    } cases[] = {
        {"supplier document",
         [&] {
             refuse(CPDOCUML.file(), {data::fileop::Add});
             return saveSupplierDocument(invoice("F-100", "1000", "160", "120"));
         },
         "Error: agregando factura. Error "},
        {"older debit notes",
         [&] {
             // No file is refused in this case: the save itself turns down a note of 10 March on a
             // document of 12 March. That is why it expects the warning title instead of the
             // default one.
             const std::string a = storeDocument("FAC", "A1", "300", "300", rt::date(3, 12, 2026));
             EXPECT_EQ(markDocument(a, amount("100")), 0);
             OlderDebitNotes n;
             n.supplier = kSupplier;
             n.marked = amount("100");
             n.date = rt::date(3, 10, 2026);  // before the document
             n.number = "ND-9";
             n.net = amount("100");
             return saveOlderDebitNotes(n);
         },
         "Fecha de la nota de débito, menor a la fecha de emisión", "Mensaje de Advertencia"},
        {"bills",
         [&] {
             refuse(CPDOCUML.file(), {data::fileop::Add});
             BillSeries s;
             s.supplier = kSupplier;
             s.description = "Financiamiento";
             s.issued = rt::date(3, 10, 2026);
             // Two bills of 50, so the refused add meets a series that would otherwise be valid.
             s.bills = splitBills(amount("100"), 2, rt::date(4, 1, 2026), 30);
             return issueBills(s);
         },
         "Error: agregando Giro o letra de cambio. Error "},
        // A due date that could not be written was once kept silent.
        {"due date",
         [&] {
             const std::string a = storeDocument("FAC", "D1", "100", "100");
             // Set after the document is stored, and for Put, because the due date is changed by
             // rewriting the existing record and not by adding one.
             refuse(CPDOCUML.file(), {data::fileop::Put});
             return changeDueDate({a, rt::date(3, 10, 2026)});
         },
         "La fecha de vencimiento no se cambió. Error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.asked.clear();
        const core::SaveResult saved = c.save();
        EXPECT_FALSE(saved.stored);
        EXPECT_NE(saved.code, 0);
        // The text streamed here is evaluated only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(sink.asked.empty()) << sink.asked.front().text;
        EXPECT_EQ(saved.failure.rfind(c.text, 0), 0u) << saved.failure;
        // From here on the box is the window's doing. It must appear once, with the very text and
        // title the save handed back.
        core::showFailure(saved);
        ASSERT_EQ(sink.asked.size(), 1u);
        EXPECT_EQ(sink.asked[0].text, saved.failure);
        EXPECT_EQ(sink.asked[0].title, c.title);
        // Lifts the refusal before the next case, which may have to store a document of its own
        // first.
        refusal.reset();
    }
}

// Two invoices with their VAT withheld, paid together by cheque: each gets
// its payment, both are settled and unmarked, and the supplier owes nothing.
TEST_F(Posting, TwoInvoicesWithWithholdingPaidTogetherByCheque) {
    // The sums to follow: open balances of 1040 and 520 make the cheque of 1560. The credit is
    // 1160 plus 580, or 1740, and the debit reaches the same 1740 from 120 and 60 withheld plus
    // the 1560 paid.
    ASSERT_EQ(asTheWindow(saveSupplierDocument(invoice("F-1", "1000", "160", "120"))), 0);
    ASSERT_EQ(asTheWindow(saveSupplierDocument(invoice("F-2", "500", "80", "60"))), 0);
    const auto fac = docsOf("FAC");
    SeveralPayment p;
    p.party = kSupplier;
    p.date = rt::date(3, 10, 2026);
    p.description = "Pago marzo";
    p.total = amount("1560");
    p.parts.cheque = amount("1560");
    p.parts.chequeNumber = "000123";
    p.parts.bank = "B01";
    core::Saved<PaymentWritten> out;
    ASSERT_EQ(payMarked({{fac[0].control, "1040"}, {fac[1].control, "520"}}, p, out), 0);
    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 2u);
    EXPECT_EQ(pag[0].montotot + pag[1].montotot, amount("1560"));
    // The two payments belong to one receipt and one cheque. Both carry number 000001 and the full
    // 1560 as the cheque's amount, while montotot holds the part that went to the document.
    for (const auto& d : pag) {
        EXPECT_EQ(d.numdoc, "000001");
        EXPECT_EQ(d.montoche, amount("1560"));
        EXPECT_EQ(d.cheque, "000123");
        EXPECT_EQ(d.bank, "B01");
    }
    EXPECT_EQ(out.saved.number, "000001");
    EXPECT_TRUE(out.cheque);
    // One receipt number for the whole operation, however many documents it pays: the counter goes
    // from 0, counted as 1, to 2.
    EXPECT_EQ(counter("NROPAGOCXP"), 2);
    for (const auto& d : docsOf("FAC")) {
        EXPECT_EQ(d.montosal, Decimal(0));
        EXPECT_EQ(d.marca, 0);
        EXPECT_EQ(d.montopag, Decimal(0));
    }
    EXPECT_EQ(docsOf("N/DxRET").size(), 2u);
    // The cheque's concept names the documents paid, in one text and separated by commas.
    EXPECT_EQ(GLO.CONCEPTOCH.str(), "Pago documento(s) F-1,F-2");
    readSupplier();
    EXPECT_EQ(PRO.MONTOCRE.get(), amount("1740"));
    EXPECT_EQ(PRO.MONTODEB.get(), amount("1740"));
}

TEST_F(Posting, AFailedSupplierWriteLeavesThePaymentUnwritten) {
    const std::string a = storeDocument("FAC", "A1", "100", "100");
    const std::string b = storeDocument("FAC", "A2", "50", "50");
    // Both ways of rewriting a record are refused, so the supplier's totals cannot be stored
    // whichever of the two the posting uses. The marks live in the documents' file and still go
    // through.
    refuse(PROCLIML.file(), {data::fileop::Put, data::fileop::Update});
    SeveralPayment p;
    p.party = kSupplier;
    p.date = rt::date(3, 10, 2026);
    p.total = amount("150");
    p.parts.cash = amount("150");
    core::Saved<PaymentWritten> out;
    EXPECT_NE(payMarked({{a, "100"}, {b, "50"}}, p, out), 0);
    EXPECT_TRUE(docsOf("PAGxFAC").empty());
    EXPECT_EQ(doc(a).montosal, amount("100"));
    EXPECT_EQ(doc(a).marca, 1);  // the marks wait for another try
    EXPECT_EQ(counter("NROPAGOCXP"), 0);
}

TEST_F(Posting, APaymentNeverTakesMoreThanTheOpenBalance) {
    const std::string a = storeDocument("FAC", "A1", "100", "100");
    ASSERT_EQ(markDocument(a, amount("150")), 0);
    EXPECT_EQ(doc(a).montopag, amount("100"));  // the mark is cut to the balance
    // Another station paid part of it meanwhile.
    CPDOCUML.file().openOrCreate();
    // Lowers the balance behind the mark: montopag stays at 100 while the balance drops to 30. The
    // posting must compare the mark with the balance it reads while saving, not with the one known
    // when the document was marked.
    CPD.CONTROL = a;
    CPDOCUML.file().get(CPD.KEYCPD01);
    CPD.MONTOSAL = rt::Value(amount("30"));
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    CPDOCUML.file().close();
    SeveralPayment p;
    p.party = kSupplier;
    p.date = rt::date(3, 10, 2026);
    p.total = amount("100");
    p.parts.cash = amount("100");
    core::Saved<PaymentWritten> out;
    EXPECT_NE(asTheWindow(saveSeveralPayment(p), out), 0);
    EXPECT_EQ(sink.asked.back().text, "El monto a pagar del documento A1 supera su saldo (30.00).");
    EXPECT_TRUE(docsOf("PAGxFAC").empty());

    // The payment of one document names it by its control and brings its own amount, so 40 against
    // 30 has to be caught on this path as well.
    SinglePayment one;
    one.party = kSupplier;
    one.date = rt::date(3, 10, 2026);
    one.amount = amount("40");
    one.parts.cash = amount("40");
    one.document = a;
    EXPECT_NE(asTheWindow(saveSinglePayment(one), out), 0);
    EXPECT_EQ(doc(a).montosal, amount("30"));

    // Nor does a negative withholding make room for more.
    one.amount = amount("35");
    one.parts.cash = amount("35");
    // The withholding is 1 less a deduction of 6, which gives -5. Added to the 35 paid it comes to
    // exactly the open 30, so a check of the sum against the balance would let it pass; the
    // negative total has to be refused by itself.
    one.concepts[1] = {"S01", "", amount("100"), amount("1"), amount("1"), amount("6"), amount("-5")};
    EXPECT_NE(asTheWindow(saveSinglePayment(one), out), 0);
    EXPECT_EQ(sink.asked.back().text, "El total retenido no puede ser negativo.");
    EXPECT_EQ(doc(a).montosal, amount("30"));
    EXPECT_TRUE(docsOf("N/DxOTR1").empty());
}

TEST_F(Posting, SeveralPaymentsRefuseADateBeforeADocumentAndTakeNoNumber) {
    const std::string a = storeDocument("FAC", "A1", "100", "100", rt::date(3, 11, 2026));
    SeveralPayment p;
    p.party = kSupplier;
    p.date = rt::date(3, 10, 2026);
    p.total = amount("100");
    p.parts.cash = amount("100");
    core::Saved<PaymentWritten> out;
    // The document is of 11 March and the payment of the 10th, one day too early.
    EXPECT_NE(payMarked({{a, "100"}}, p, out), 0);
    EXPECT_EQ(sink.asked.back().text, "Fecha de pago o abono, menor a la fecha de emisión o expedición del documento");
    EXPECT_EQ(counter("NROPAGOCXP"), 0);
    p.date = rt::date(3, 11, 2026);  // the document's own date passes
    // Nothing is marked again here: the refused attempt left the mark in place, and this one pays
    // it.
    EXPECT_EQ(asTheWindow(saveSeveralPayment(p), out), 0);
}

// An advance note, then a payment of three documents that applies part of it:
// the advance is shared out so each document's payment and advance come to
// its amount to pay, and the notes are drawn down oldest number first.
TEST_F(Posting, AdvancesAreRecordedSharedOutAndDrawnFromTheOldestNote) {
    // Two advances, 60 and then 80, give the supplier 140 in hand. They are stored as two notes so
    // that the payment below has to use up one and go on to the next.
    SeveralPayment note = advanceNote("60");
    core::Saved<PaymentWritten> out;
    ASSERT_EQ(asTheWindow(saveAdvanceNote(note), out), 0);
    note.total = amount("80");
    note.parts.cash = amount("80");
    ASSERT_EQ(asTheWindow(saveAdvanceNote(note), out), 0);
    auto notes = docsOf("N/DxP/A");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].numref, "000001");
    EXPECT_EQ(notes[0].montosal, amount("60"));
    readSupplier();
    EXPECT_EQ(PRO.ANTICIPOS.get(), amount("140"));

    const std::string a = storeDocument("FAC", "A1", "50", "50");
    const std::string b = storeDocument("FAC", "A2", "70", "70");
    const std::string c = storeDocument("N/C", "A3", "30", "30");
    SeveralPayment p;
    p.party = kSupplier;
    // The marks add up to 150, of which 100 comes from advances and 50 in cash. The total includes
    // the advance; the means of payment do not.
    p.date = rt::date(3, 10, 2026);
    p.total = amount("150");
    p.advance = amount("100");
    p.parts.cash = amount("50");
    ASSERT_EQ(payMarked({{a, "50"}, {b, "70"}, {c, "30"}}, p, out), 0);
    // How the advance falls on each document is not fixed here. What must hold is the sum on each
    // side, 50 paid and 100 advanced, and that none of the three documents keeps a balance.
    Decimal paid, advanced;
    for (const auto& d : docsOf("PAGxFAC")) paid += d.montotot;
    for (const auto& d : docsOf("PAGxN/C")) paid += d.montotot;
    for (const auto& d : docsOf("P/AxFAC")) advanced += d.montotot;
    for (const auto& d : docsOf("P/AxN/C")) advanced += d.montotot;
    EXPECT_EQ(paid, amount("50"));
    EXPECT_EQ(advanced, amount("100"));
    notes = docsOf("N/DxP/A");
    // The 100 takes the whole 60 of the first note and 40 of the second, which goes from 80 to 40.
    // The total of the second note comes down with its balance, and the supplier's 140 falls to
    // 40.
    EXPECT_EQ(notes[0].montosal, Decimal(0));
    EXPECT_EQ(notes[1].montosal, amount("40"));
    EXPECT_EQ(notes[1].montotot, amount("40"));
    readSupplier();
    EXPECT_EQ(PRO.ANTICIPOS.get(), amount("40"));
    for (const auto& control : {a, b, c}) EXPECT_EQ(doc(control).montosal, Decimal(0));

    p.total = amount("0");
    note.total = amount("0");
    // An advance note of nothing is refused with its own message.
    EXPECT_NE(asTheWindow(saveAdvanceNote(note), out), 0);
    EXPECT_EQ(sink.asked.back().text, "No ha indicado el monto de la nota de débito por pago anticipado.");
}

// GLO:CONTROL is left for the formats only by a stored save, the last
// document it wrote; an advance note or an issue of bills that fails leaves
// what the window had there (it held a control never stored).
TEST_F(Posting, OnlyAStoredSaveLeavesItsControlInTheGlobal) {
    const SeveralPayment note = advanceNote("60");
    BillSeries bills;
    bills.supplier = kSupplier;
    bills.description = "Financiamiento";
    bills.issued = rt::date(3, 10, 2026);
    bills.bills = splitBills(amount("100"), 2, rt::date(4, 1, 2026), 30);
    core::Saved<PaymentWritten> out;
    const struct {
        const char* kind;
        // Run twice per case, first with the add refused and then with the file accepting it, so
        // both runs post the same operation.
        std::function<int()> save;
    } cases[] = {
        {"N/DxP/A", [&] { return asTheWindow(saveAdvanceNote(note), out); }},
        {"GIRO", [&] { return asTheWindow(issueBills(bills)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // A value no stored document has, so any write to the global would show.
        GLO.CONTROL = "VENTANA";
        refuse(CPDOCUML.file(), {data::fileop::Add});
        EXPECT_NE(c.save(), 0);
        EXPECT_EQ(GLO.CONTROL.str(), "VENTANA");
        refusal.reset();
        ASSERT_EQ(c.save(), 0);
        ASSERT_FALSE(docsOf(c.kind).empty());
        // For the bills, which are written as several documents, the control left is the last
        // one's.
        EXPECT_EQ(GLO.CONTROL.str(), docsOf(c.kind).back().control);
    }
}

// The receipt number and the cheque's control are left for the print and the
// bank movement only by a stored payment: one that fails leaves what the
// globals held, though it took both inside its transaction.
TEST_F(Posting, OnlyAStoredPaymentLeavesItsReceiptAndChequeInTheGlobals) {
    const std::string a = storeDocument("FAC", "A1", "300", "300");
    // The builder of advance notes serves here for an ordinary payment: 100 in cash for the same
    // supplier, with another description.
    SeveralPayment several = advanceNote("100");
    several.description = "Pago";
    const struct {
        const char* kind;
        // The refusal must sit on the file the records are added through. The advance note is
        // added through CPDOCUML and the payment through CPDALIAS; a refusal on the other one
        // would let the first save succeed.
        data::RecordFile& refused;
        std::function<core::Saved<PaymentWritten>()> save;
    } cases[] = {
        {"N/DxP/A", CPDOCUML.file(), [&] { return saveAdvanceNote(advanceNote("60")); }},
        {"PAGxFAC", CPDALIAS.file(),
         [&] {
             // Marks inside the save because it runs twice. The 100 fits the balance of 300 both
             // times, and marking again with the same amount changes nothing.
             EXPECT_EQ(markDocument(a, amount("100")), 0);
             return saveSeveralPayment(several);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        PGLO.NUMRECIBO = "VENTANA";
        GLO.CONTROLCH = "VENTANA";
        refuse(c.refused, {data::fileop::Add});
        EXPECT_FALSE(c.save().saved.stored);
        EXPECT_EQ(PGLO.NUMRECIBO.str(), "VENTANA");
        EXPECT_EQ(GLO.CONTROLCH.str(), "VENTANA");
        refusal.reset();
        const core::Saved<PaymentWritten> out = c.save();
        ASSERT_TRUE(out.saved.stored) << out.saved.failure;
        // The control is handed back although both operations are in cash.
        EXPECT_FALSE(out.chequeControl.empty());
        EXPECT_EQ(PGLO.NUMRECIBO.str(), out.saved.number);
        EXPECT_EQ(GLO.CONTROLCH.str(), out.chequeControl);
    }
}

// The older debit notes leave their amount and date for the print only once
// stored: a date before the document's refuses them and leaves the globals.
TEST_F(Posting, OnlyStoredOlderDebitNotesLeaveTheirAmountAndDate) {
    const std::string a = storeDocument("FAC", "A1", "300", "300", rt::date(3, 12, 2026));
    ASSERT_EQ(markDocument(a, amount("100")), 0);
    OlderDebitNotes n;
    n.supplier = kSupplier;
    n.marked = amount("100");
    n.number = "ND-9";
    n.net = amount("100");
    // The refused pass goes first. It leaves the mark in place, and the stored pass then uses it.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "stored" : "refused");
        // Both globals start from values that neither pass would write, so an untouched global can
        // be told from one that was set.
        GLO.MONTO = amount("7");
        GLO.FECHA = 1;
        // The document is of 12 March: the 10th is too early and the 14th is accepted.
        n.date = stored ? rt::date(3, 14, 2026) : rt::date(3, 10, 2026);
        const core::SaveResult saved = saveOlderDebitNotes(n);
        ASSERT_EQ(saved.stored, stored) << saved.failure;
        EXPECT_EQ(GLO.MONTO.get(), stored ? n.net : amount("7"));
        EXPECT_EQ(GLO.FECHA, stored ? n.date : 1);
    }
}

TEST_F(Posting, OneDocumentWithIncomeTaxAndVatWithheldAndAnAdvance) {
    // The concept keeps its own numbering. With ACTIVARCORRELATIVO set, the income tax note takes
    // its number from the concept's record, and the check at the end finds the next one there as
    // 2.
    store(CONCEPTOSRET, [] {
        RET.CODRET = "H01";
        RET.NOMBRE = "Honorarios";
        RET.ACTIVARCORRELATIVO = 1;
    });
    // Puts the receipt counter at the highest number six digits can show, so this payment gets
    // 999999 and the one after it has to start over.
    setCounter("NROPAGOCXP", 999999);
    setSupplier("0", "1160", "100");
    const std::string a = storeDocument("FAC", "F-9", "1160", "1160");
    ASSERT_EQ(markDocument(a, amount("1160")), 0);
    SinglePayment p;
    p.party = kSupplier;
    p.date = rt::date(3, 10, 2026);
    // The invoice's 1160 is covered by 1020 paid, 120 of VAT and 20 of income tax. The 1020 is in
    // turn 100 from the advance and 920 by cheque, so the amount includes the advance but not the
    // withholdings.
    p.amount = amount("1020");
    p.advance = amount("100");
    p.parts.cheque = amount("920");
    p.parts.chequeNumber = "77";
    p.parts.bank = "B01";
    p.vat = amount("120");
    p.vatRate = amount("75");
    // Slot 0 is the income tax and becomes an N/DxIMP note: 2 percent of 1000 is 20, with no
    // deduction. Slots 1 and 2 give the N/DxOTR1 and N/DxOTR2 notes of the next test.
    p.concepts[0] = {"H01", "", amount("1000"), amount("2"), amount("20"), Decimal(0), amount("20")};
    p.document = a;
    core::Saved<PaymentWritten> out;
    ASSERT_EQ(asTheWindow(saveSinglePayment(p), out), 0);
    const auto pag = docsOf("PAGxFAC");
    ASSERT_EQ(pag.size(), 1u);
    // The advance becomes a document of its own, so the payment shows 920 and not 1020.
    EXPECT_EQ(pag[0].montotot, amount("920"));
    EXPECT_EQ(pag[0].numdoc, "999999");
    EXPECT_EQ(pag[0].actbanco, 1);
    EXPECT_EQ(pag[0].descrip1, "Pago a factura F-9");
    EXPECT_EQ(PGLO.ChequeDocumentControl.str(), pag[0].control);
    EXPECT_EQ(docsOf("P/AxFAC").at(0).montotot, amount("100"));
    const auto islr = docsOf("N/DxIMP");
    ASSERT_EQ(islr.size(), 1u);
    EXPECT_EQ(islr[0].numdoc, "000001");
    EXPECT_EQ(islr[0].montotot, amount("20"));
    EXPECT_EQ(islr[0].marca, 0);  // released with the marks
    EXPECT_EQ(docsOf("N/DxRET").at(0).montotot, amount("120"));
    EXPECT_EQ(doc(a).montosal, Decimal(0));
    EXPECT_EQ(doc(a).marca, 0);
    EXPECT_EQ(out.notes.size(), 2u);
    // Stored past the six digits as it is; the return to 1 happens when the next number is taken.
    EXPECT_EQ(counter("NROPAGOCXP"), 1000000);
    readSupplier();
    EXPECT_EQ(PRO.ANTICIPOS.get(), amount("0"));
    // 920, 100, 120 and 20 together: the supplier is debited for everything that settled the
    // invoice, not just for the cheque.
    EXPECT_EQ(PRO.MONTODEB.get(), amount("1160"));

    // The next receipt after the top starts again at 1.
    const std::string b = storeDocument("FAC", "F-10", "10", "10");
    ASSERT_EQ(markDocument(b, amount("10")), 0);
    SinglePayment q;
    q.party = kSupplier;
    q.date = p.date;
    q.amount = amount("10");
    q.parts.cash = amount("10");
    q.document = b;
    ASSERT_EQ(asTheWindow(saveSinglePayment(q), out), 0);
    EXPECT_EQ(out.saved.number, "000001");
    // A payment in cash clears the control left by the cheque before it, which would otherwise
    // still point to the other payment.
    EXPECT_TRUE(PGLO.ChequeDocumentControl.empty());
    CONCEPTOSRET.file().openOrCreate();
    RET.CODRET = "H01";
    CONCEPTOSRET.file().get(RET.KEYRET01);
    EXPECT_EQ(RET.PROXIMOCORRELATIVO.get(), 2);
    CONCEPTOSRET.file().close();
}

// A payment with both other-concept withholdings is one posting: when the
// second note cannot be written, neither the payment, the first note, the
// counters nor the paid balance stay.
TEST_F(Posting, AFailedOtherConceptNoteLeavesThePaymentUnwritten) {
    // Both notes draw on this one counter. It starts at 7, so a number taken and not given back
    // would show as 8 or 9.
    setCounter("NRORETIMPISLR", 7);
    setSupplier("0", "1160");
    const std::string a = storeDocument("FAC", "F-9", "1160", "1160");
    ASSERT_EQ(markDocument(a, amount("1160")), 0);
    SinglePayment p;
    p.party = kSupplier;
    p.date = rt::date(3, 10, 2026);
    p.amount = amount("1130");
    p.parts.cash = amount("1130");
    // 2 percent of 1000 is 20, less a deduction of 5 is 15; the third slot gives another 15
    // without a deduction. With the 1130 in cash they cover the 1160.
    p.concepts[1] = {"S01", "", amount("1000"), amount("2"), amount("20"), amount("5"), amount("15")};
    p.concepts[2] = {"A01", "", amount("1000"), amount("1.5"), amount("15"), Decimal(0), amount("15")};
    p.document = a;
    // Refuses nothing but the second note, by its type. The notes are added through the alias, so
    // the condition reads ACP and not CPD.
    refuse(CPDALIAS.file(), {data::fileop::Add}, [] { return rt::trim(ACP.TIPTRAN.get()) == "N/DxOTR2"; });
    core::Saved<PaymentWritten> out;
    EXPECT_NE(asTheWindow(saveSinglePayment(p), out), 0);
    EXPECT_EQ(sink.asked.back().text.rfind("Creando retencion de OTR2. Error: ", 0), 0u);
    // The one document left is the invoice itself.
    EXPECT_EQ(docs().size(), 1u);
    EXPECT_EQ(doc(a).montosal, amount("1160"));
    EXPECT_EQ(doc(a).marca, 1);
    EXPECT_EQ(counter("NRORETIMPISLR"), 7);
    EXPECT_EQ(counter("NROPAGOCXP"), 0);

    // Once the file takes it, the same payment writes both notes, numbered in turn.
    refusal.reset();
    ASSERT_EQ(asTheWindow(saveSinglePayment(p), out), 0);
    EXPECT_EQ(docsOf("N/DxOTR1").at(0).montotot, amount("15"));
    // The first note took 7 and this one 8, which also shows that the failed attempt used up no
    // numbers.
    EXPECT_EQ(docsOf("N/DxOTR2").at(0).numdoc, "000008");
    EXPECT_EQ(doc(a).montosal, Decimal(0));
    readSupplier();
    EXPECT_EQ(PRO.MONTODEB.get(), amount("1160"));
}

TEST_F(Posting, DebitNotesTakeTheTypedNumberAndNoCounter) {
    struct Case {
        const char* kind;
        const char* type;
        const char* words;
    } cases[] = {{"FAC", "N/DxFAC", "N/D a factura D1"},
                 {"N/C", "N/DxN/C", "N/D a N/C D2"},
                 {"GIRO", "N/DxGIRO", "N/D a GIRO D3"}};
    int n = 0;
    for (const auto& c : cases) {
        const std::string number = "D" + std::to_string(++n);
        const std::string control = storeDocument(c.kind, number.c_str(), "100", "100");
        SinglePayment p;
        p.party = kSupplier;
        p.date = rt::date(3, 10, 2026);
        p.amount = amount("40");
        // With this set the operation needs no means of payment: no parts are given, and the typed
        // number replaces the receipt number. The 40 still comes off the balance of 100, leaving
        // 60.
        p.debitNote = true;
        p.noteNumber = "ND-5";  // the same number twice is allowed
        p.document = control;
        core::Saved<PaymentWritten> out;
        ASSERT_EQ(asTheWindow(saveSinglePayment(p), out), 0);
        const auto notes = docsOf(c.type);
        // The type of the note follows the kind of its document, so one note per type is expected
        // even though all three share the number ND-5.
        ASSERT_EQ(notes.size(), 1u) << c.type;
        EXPECT_EQ(notes[0].descrip1, c.words);
        EXPECT_EQ(notes[0].numdoc, "ND-5");
        EXPECT_EQ(notes[0].montotot, amount("40"));
        EXPECT_EQ(doc(control).montosal, amount("60"));
    }
    EXPECT_EQ(counter("NROPAGOCXP"), 0);
}

// A note of 1.60 on an invoice of 20.00 at 16 % and 30.00 at 8 % with taxes
// 2 and 3 takes its share of them, as of the VAT, out of what it would leave
// untaxed: the whole invoice's were copied onto it.
TEST_F(Posting, ADebitNoteTakesItsShareOfTaxesTwoAndThree) {
    // The third case in figures: 50.00 of bases, 5.60 of VAT, 1.50 of the other taxes and 10.00
    // untaxed make 67.10, so the note's share is 1.60 of 67.10. Tax 2 gives 0.02, tax 3 0.01 and
    // the untaxed part 0.24. The VAT is rounded by rate, 0.08 and 0.06, which makes 0.14 where
    // rounding once would give 0.13.
    const struct {
        const char *tax2, *tax3, *exempt;
        std::vector<std::string> want;  // the note's tax 2, tax 3, untaxed part and VAT
    } cases[] = {
        {"1", "0", "0", {"0.03", "0.00", "0.00", "0.16"}},
        {"1", "0.50", "0", {"0.03", "0.01", "0.00", "0.16"}},
        {"1", "0.50", "10", {"0.02", "0.01", "0.24", "0.14"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string control = "T" + std::to_string(++n);
        SCOPED_TRACE(control);
        storeTwoRateInvoice(control, c.tax2, c.tax3, c.exempt);
        SinglePayment p;
        p.party = kSupplier;
        p.date = rt::date(3, 10, 2026);
        p.amount = amount("1.60");
        p.debitNote = true;
        p.noteNumber = "ND-" + control;
        p.document = control;
        core::Saved<PaymentWritten> out;
        ASSERT_EQ(asTheWindow(saveSinglePayment(p), out), 0);
        ASSERT_EQ(CPDOCUML.file().openOrCreate(), 0);
        // The control handed back finds the note just written, so its tax fields can be read
        // straight from the record.
        CPD.CONTROL = out.paymentControl;
        ASSERT_EQ(CPDOCUML.file().get(CPD.KEYCPD01), 0);
        EXPECT_EQ((std::vector<std::string>{CPD.MONTOIMP2.get().toString(2), CPD.MONTOIMP3.get().toString(2),
                                            CPD.TOTALEXENTAS.get().toString(2),
                                            (CPD.MONTOIMP.get() + CPD.MONTOIMPR.get()).toString(2)}),
                  c.want);
        // The amounts are shared out but the rate is not: it stays at 2.
        EXPECT_EQ(CPD.PORIMP2.get(), amount("2"));
        // The parts must add up to the note to the cent. In the first case the shares rounded one
        // by one are bases of 0.57 and 0.85, VAT of 0.16 and tax 2 of 0.03, or 1.61; one of the
        // parts has to absorb that cent.
        const Decimal held = CPD.BASEIMPONIBLEIVA.get() + CPD.BASEIMPONIBLER.get() + CPD.MONTOIMP.get() +
                             CPD.MONTOIMPR.get() + CPD.MONTOIMP2.get() + CPD.MONTOIMP3.get() + CPD.TOTALEXENTAS.get();
        EXPECT_EQ(held, amount("1.60"));
        CPDOCUML.file().close();
    }
}

// A payment, a debit note or a collection handed another party than the
// paid document's is refused whole: no document, no receipt number, the
// document's balance and mark, and every party's totals as they were. The
// several-documents payment and the older notes find the marks by the code
// alone: a customer of the same code is not the supplier.
TEST_F(Posting, ADocumentOfAnotherPartyIsRefusedAndNothingIsStored) {
    // Suppliers and customers share one file, told apart by TIPREG, 0 or 1, which is part of the
    // key next to the code. P001 can therefore exist twice, and a check of the code alone would
    // take one for the other.
    const Party otherSupplier{0, "P002"}, customerOfTheSameCode{1, "P001"};
    for (const Party& p : {otherSupplier, customerOfTheSameCode})
        store(PROCLIML, [&p] {
            PRO.TIPREG = Byte(p.tipreg);
            PRO.CODIGO = p.code;
            PRO.NOMBRE = "Otra parte";
        });
    const std::string a = storeDocument("FAC", "A1", "100", "100");
    ASSERT_EQ(markDocument(a, amount("100")), 0);
    const Long date = rt::date(3, 10, 2026);
    auto single = [&](const Party& party, bool debitNote, bool customer) {
        SinglePayment p;
        p.party = party;
        p.document = a;
        p.date = date;
        p.amount = amount("100");
        // A debit note moves no money, so it comes without means of payment.
        if (!debitNote) p.parts.cash = amount("100");
        p.debitNote = debitNote;
        p.noteNumber = "ND-1";
        p.customer = customer;
        // Just the save's outcome is returned, so that the three kinds of save fit the same table.
        return saveSinglePayment(p).saved;
    };
    const std::string ofSupplier = "El documento A1 no pertenece a este proveedor. No se guardó nada.";
    struct Case {
        const char* what;
        std::function<core::SaveResult()> save;
        std::string text;
    } cases[] = {
        {"one document", [&] { return single(otherSupplier, false, false); }, ofSupplier},
        {"debit note", [&] { return single(otherSupplier, true, false); }, ofSupplier},
        {"collection", [&] { return single(customerOfTheSameCode, false, true); },
         "El documento A1 no pertenece a este cliente. No se guardó nada."},
        {"several documents",
         [&] {
             SeveralPayment p;
             // No document is named in this operation. The mark on A1 is found under P001, and the
             // party kind is what shows that it belongs to someone else.
             p.party = customerOfTheSameCode;
             p.date = date;
             p.total = amount("100");
             p.parts.cash = amount("100");
             return saveSeveralPayment(p).saved;
         },
         ofSupplier},
        {"older debit notes",
         [&] {
             OlderDebitNotes n;
             n.supplier = customerOfTheSameCode;
             n.marked = amount("100");
             n.date = date;
             n.number = "ND-9";
             n.net = amount("100");
             return saveOlderDebitNotes(n);
         },
         ofSupplier},
    };
    // The cases share one document and one mark without setting them up again. That works because
    // a refusal changes nothing, and the checks in the loop confirm it after each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sink.asked.clear();
        EXPECT_NE(asTheWindow(c.save()), 0);
        ASSERT_FALSE(sink.asked.empty());
        EXPECT_EQ(sink.asked.back().text, c.text);
        EXPECT_EQ(docs().size(), 1u);
        EXPECT_EQ(doc(a).montosal, amount("100"));
        EXPECT_EQ(doc(a).marca, 1);
        EXPECT_EQ(counter("NROPAGOCXP"), 0);
        PROCLIML.file().openOrCreate();
        // The rightful supplier is checked along with the two wrong parties, since a posting could
        // go astray on either side.
        for (const Party& p : {kSupplier, otherSupplier, customerOfTheSameCode}) {
            PRO.TIPREG = Byte(p.tipreg);
            PRO.CODIGO = p.code;
            ASSERT_EQ(PROCLIML.file().get(PRO.KEYPRO01), 0);
            EXPECT_EQ(PRO.MONTODEB.get(), Decimal(0)) << p.tipreg << p.code;
            EXPECT_EQ(PRO.MONTOCRE.get(), Decimal(0)) << p.tipreg << p.code;
        }
        PROCLIML.file().close();
    }
}

TEST_F(Posting, ABillSeriesSplitsItsAmountAndRaisesTheSupplierCredit) {
    // 100 in three gives 33.33 each, 99.99 in all, so the last bill takes the remaining cent. The
    // due dates start at the date given and move on by 30 days, which puts the third 60 days after
    // the first.
    const auto bills = splitBills(amount("100"), 3, rt::date(4, 1, 2026), 30);
    ASSERT_EQ(bills.size(), 3u);
    EXPECT_EQ(bills[0].number, "1/3");
    EXPECT_EQ(bills[0].amount, amount("33.33"));
    EXPECT_EQ(bills[2].amount, amount("33.34"));  // the cents left over
    EXPECT_EQ(bills[2].due, rt::date(4, 1, 2026) + 60);
    // No bills asked for gives an empty list and not a division by zero.
    EXPECT_TRUE(splitBills(amount("100"), 0, 0, 30).empty());
    BillSeries s;
    s.supplier = kSupplier;
    s.description = "Financiamiento";
    s.issued = rt::date(3, 10, 2026);
    s.days = 30;
    s.bills = bills;
    ASSERT_EQ(asTheWindow(issueBills(s)), 0);
    const auto giros = docsOf("GIRO");
    ASSERT_EQ(giros.size(), 3u);
    Decimal sum;
    for (const auto& g : giros) {
        sum += g.montosal;
        EXPECT_EQ(g.montotot, g.montosal);
        EXPECT_EQ(g.descrip1, "Financiamiento");
    }
    EXPECT_EQ(sum, amount("100"));
    readSupplier();
    // The supplier's credit rises by the sum of the series, once.
    EXPECT_EQ(PRO.MONTOCRE.get(), amount("100"));
}

TEST_F(Posting, MarksAndTheDueDateChange) {
    const std::string a = storeDocument("FAC", "A1", "100", "100");
    const std::string b = storeDocument("FAC", "A2", "50", "50");
    ASSERT_EQ(markDocument(a, amount("40")), 0);
    ASSERT_EQ(markDocument(b, amount("50")), 0);
    EXPECT_EQ(markedDocuments("P001").size(), 2u);
    ASSERT_EQ(markDocument(b, Decimal(0)), 0);  // 0 unmarks
    EXPECT_EQ(markedDocuments("P001"), std::vector<std::string>{a});
    // Releases whatever the supplier still has marked and clears the amount to pay along with the
    // mark.
    ASSERT_EQ(unmarkSupplierDocuments("P001"), 0);
    EXPECT_TRUE(markedDocuments("P001").empty());
    EXPECT_EQ(doc(a).montopag, Decimal(0));

    CPDOCUML.file().openOrCreate();
    CPD.CONTROL = a;
    CPDOCUML.file().get(CPD.KEYCPD01);
    // The term lives in the document. The date passed below is the one the days are counted from,
    // not the new due date: 10 March plus 30 days is 9 April.
    CPD.DIASVEN = 30;
    ASSERT_EQ(CPDOCUML.file().put(), 0);
    CPDOCUML.file().close();
    ASSERT_TRUE(changeDueDate({a, rt::date(3, 10, 2026)}).stored);
    EXPECT_EQ(doc(a).fecvenc, rt::date(4, 9, 2026));
    EXPECT_FALSE(changeDueDate({a, 0}).stored);  // no date, no change
    EXPECT_EQ(doc(a).fecvenc, rt::date(4, 9, 2026));
}

// The older debit-note window's posting: one note per marked document with
// an amount, the operation's net on each, every marked document released.
class OlderDebitNotesPosting : public Posting {
protected:
    // A document marked directly, as a caller of the window leaves it.
    void markRaw(const std::string& control, const char* pay) {
        // Writes the mark straight into the record because markDocument treats 0 as unmarking and
        // cuts an amount to the balance. This way a document can be marked with nothing to pay.
        data::RecordFile& f = CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        CPD.CONTROL = control;
        // Loads the record first, so the put changes the mark and its amount and keeps everything
        // else.
        ASSERT_EQ(f.get(CPD.KEYCPD01), 0);
        CPD.MARCA = 1;
        CPD.MONTOPAG = rt::Value(amount(pay));
        ASSERT_EQ(f.put(), 0);
        f.close();
    }
    // Notes of `net` over marks of as much, as debit notes or as payments.
    static OlderDebitNotes notes(const char* net, bool asPayments = false) {
        OlderDebitNotes n;
        n.supplier = kSupplier;
        n.asPayments = asPayments;
        // The marks' sum and the net are given as the same figure, so a test must mark documents
        // for as much as it passes here.
        n.marked = amount(net);
        n.date = rt::date(3, 10, 2026);
        n.number = "ND-9";
        n.description = "Ajuste de precios";
        n.net = amount(net);
        return n;
    }
};

TEST_F(OlderDebitNotesPosting, OneNotePerMarkedDocumentAndEveryMarkReleased) {
    struct Case {
        int movement;
        // The same posting writes debit notes or payments, depending on asPayments. Movement 0
        // stands for payments, and nothing but the type and the wording differs between the cases.
        const char* type;
        const char* words;
    } cases[] = {{1, "N/DxFAC", "N/D a factura "}, {0, "PAGxFAC", "Pago a factura "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const std::string tag = std::to_string(c.movement);
        const std::string a = storeDocument("FAC", ("A" + tag).c_str(), "300", "300");
        const std::string b = storeDocument("FAC", ("B" + tag).c_str(), "200", "200");
        const std::string z = storeDocument("FAC", ("Z" + tag).c_str(), "80", "80");
        markRaw(a, "100");
        markRaw(b, "50");
        markRaw(z, "0");  // marked without an amount: released, no note
        readSupplier();
        // The supplier's debit carries over from one case to the next, so the rise of 150 is
        // measured from here and not from zero.
        const Decimal debitBefore = PRO.MONTODEB.get();
        ASSERT_EQ(asTheWindow(saveOlderDebitNotes(notes("150", c.movement == 0))), 0);
        const auto written = docsOf(c.type);
        ASSERT_EQ(written.size(), 2u);
        std::map<std::string, Decimal> byDoc;
        for (const auto& n : written) {
            // Keyed by the paid document, so the amounts can be checked whatever the order the
            // notes were written in.
            byDoc[n.controldoc] = n.montotot;
            // The gross amount on both notes is the operation's 150; the 100 or 50 that falls to
            // the document is in montotot.
            EXPECT_EQ(n.montobru, amount("150"));
            EXPECT_EQ(n.numdoc, "ND-9");
            EXPECT_EQ(n.nrocomret, "ND-9");
            EXPECT_EQ(n.montosal, Decimal(0));
            // Both notes say 2: the number of notes in the operation, not the place of this one.
            // The document marked with 0 is not counted.
            EXPECT_EQ(n.contador, 2);
            EXPECT_EQ(n.descrip2.rfind(c.words, 0), 0u) << n.descrip2;
        }
        EXPECT_EQ(byDoc[a], amount("100"));
        EXPECT_EQ(byDoc[b], amount("50"));
        EXPECT_EQ(doc(a).montosal, amount("200"));
        EXPECT_EQ(doc(b).montosal, amount("150"));
        // Released like the others, but its balance has not moved.
        EXPECT_EQ(doc(z).montosal, amount("80"));
        for (const auto& d : {doc(a), doc(b), doc(z)}) {
            EXPECT_EQ(d.marca, 0);
            EXPECT_EQ(d.montopag, Decimal(0));
        }
        readSupplier();
        EXPECT_EQ(PRO.MONTODEB.get(), debitBefore + amount("150"));
        EXPECT_EQ(GLO.MONTO.get(), amount("150"));
        // Every document away for the next case.
        data::RecordFile& f = CPDOCUML.file();
        ASSERT_EQ(f.openOrCreate(), 0);
        for (const auto& d : docs()) {
            CPD.CONTROL = d.control;
            if (f.get(CPD.KEYCPD01) == 0) {
                ASSERT_EQ(f.erase(), 0);
            }
        }
        f.close();
    }
    EXPECT_EQ(counter("NROPAGOCXP"), 0);  // the notes take no counter
}

// What a note's base and tax leave of its total is its untaxed part: a base
// and tax over the total are refused before anything is written, as much as
// the total is taken.
TEST_F(OlderDebitNotesPosting, ABaseAndTaxOverTheNotesTotalAreRefused) {
    const std::string a = storeDocument("FAC", "A1", "300", "300");
    markRaw(a, "100");
    struct Case {
        // 86.22 plus 13.79 is 100.01, a cent over the note's 100; 86.21 plus 13.79 is exactly
        // 100.00 and leaves an untaxed part of zero. The pair pins the limit to the cent.
        const char *base, *tax;
        bool stored;
    } cases[] = {{"86.22", "13.79", false}, {"86.21", "13.79", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        OlderDebitNotes n = notes("100");
        n.rates[0] = {amount("16"), amount(c.base), amount(c.tax)};
        // The refused case comes first and must leave the mark standing, or the second would have
        // nothing to write a note on.
        EXPECT_EQ(asTheWindow(saveOlderDebitNotes(n)) == 0, c.stored);
        EXPECT_EQ(docsOf("N/DxFAC").size(), c.stored ? 1u : 0u);
    }
    EXPECT_EQ(sink.asked.at(0).text,
              "La base imponible más el impuesto de la nota de débito es mayor que su total.|La nota no se guardó.");
    EXPECT_EQ(doc(a).montosal, amount("200"));  // taken once, by the note stored
}

TEST_F(OlderDebitNotesPosting, ARefusalOrAFailedNoteLeavesEverythingAsItWas) {
    const std::string a = storeDocument("FAC", "A1", "300", "300", rt::date(3, 12, 2026));
    const std::string b = storeDocument("FAC", "B1", "200", "200");
    markRaw(a, "100");
    markRaw(b, "50");
    EXPECT_TRUE(markedAfter(kSupplier.code, rt::date(3, 10, 2026)));
    EXPECT_FALSE(markedAfter(kSupplier.code, rt::date(3, 12, 2026)));  // the same date is taken
    EXPECT_NE(asTheWindow(saveOlderDebitNotes(notes("150"))), 0);      // dated before A1
    EXPECT_EQ(sink.asked.back().text,
              "Fecha de la nota de débito, menor a la fecha de emisión o expedición del documento al que afecta.");
    // The note on B1 alone is refused; the one on A1 is let through. A1's balance of 300 and its
    // mark afterwards show that a failure on one document undoes the whole operation.
    refuse(CPDALIAS.file(), {data::fileop::Add}, [b] { return rt::trim(ACP.CONTROLDOC.get()) == b; });
    OlderDebitNotes n = notes("150");
    // Moves the date to that of A1, so the attempt passes the date check and gets as far as
    // writing the notes.
    n.date = rt::date(3, 12, 2026);
    EXPECT_NE(asTheWindow(saveOlderDebitNotes(n)), 0);
    EXPECT_EQ(sink.asked.back().text.rfind("Error agregando nota de débito ", 0), 0u) << sink.asked.back().text;
    EXPECT_TRUE(docsOf("N/DxFAC").empty());
    EXPECT_EQ(doc(a).montosal, amount("300"));
    EXPECT_EQ(doc(a).marca, 1);
    readSupplier();
    EXPECT_EQ(PRO.MONTODEB.get(), Decimal(0));
}

}  // namespace
}  // namespace clinora::payables::testing
