#pragma once
// What the payables windows store: supplier invoices and credit notes with
// their withholding notes, payments of one or several documents, debit notes
// and advance-payment notes, the marks of the payment lists and the due-date
// change. Every posting is one transaction: the documents, the counters
// (taken under the parameters lock), the paid balances and the supplier go
// in whole or not at all, and a failure's box comes after the rollback.
// A balance is always read inside the transaction, so a payment never takes
// more than what another station left open.
#include <array>
#include <string>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "core/shared/document_text.hpp"
#include "core/shared/note_shares.hpp"
#include "core/shared/save_result.hpp"
#include "core/shared/withholding.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::payables {

using rt::Decimal;

using core::dateDigits;

// Whose documents a posting writes, as the window keying them hands it:
// register type 0 a supplier, 1 a customer (the receivables' collection of
// one document), and the party's code.
struct Party {
    int tipreg = 0;
    std::string code;
};

// --- supplier invoices and credit notes -------------------------------------

// The values of the invoice ("FAC") or credit-note ("N/C") tab, as the
// payables window keyed them.
struct SupplierDocument {
    Party supplier;                                  // the account's supplier
    std::string kind = "FAC";                        // the tab: "FAC" or "N/C"
    std::string number;                              // the supplier's document number (CPD:NUMREF)
    std::string fiscalControl;                       // the supplier's fiscal control number (CPD:NROCONTROLCOMPRA)
    std::string description1, description2;          // the tab's descriptions (the second, credit notes only)
    std::string classifier;                          // the operation classifier picked
    std::string seller;                              // the supplier's seller (PRO:CODVEN), invoices only
    std::string name;                                // the supplier's name as the window shows it
    core::Long registered = 0;                       // registration date (CPD:FECEMIS)
    core::Long issued = 0;                           // the supplier's issue date
    core::Long days = 0, due = 0;                    // credit days and the due date they give
    Decimal net, base, baseB, baseC;                 // net amount and the three taxable bases
    Decimal taxA, taxB, taxC, tax2, tax3, withheld;  // the tab's taxes and the VAT withheld
    Decimal rateA, rateB, rateC, rate2, rate3, withholdingRate;  // their rates
    bool affectsBook = false;                                    // it counts in the purchase book
};

// Net plus the five taxes less the withheld VAT.
Decimal documentTotal(const SupplierDocument& d);

// Stores the document of `doc.supplier`, its "N/DxRET" note when VAT was
// withheld (a special-taxpayer company and a supplier not "Exento"), the
// supplier's totals and, for an invoice, its statistics. Stored: the number
// and, for the print, GLO:CONTROL hold the document's control number. Otherwise nothing was
// kept and the box is the caller's to show.
core::SaveResult saveSupplierDocument(const SupplierDocument& doc);

// --- the marks of the payment and debit-note lists --------------------------

// The shares of an amount to pay of the document in CPD over its rates.
core::NoteShares documentShares(const Decimal& amount);
// The taxable part of an amount to pay of the document in CPD: its shares'
// bases, or for a document that keeps only its percentages the amount less
// them.
Decimal taxableBase(const Decimal& amount);
// The VAT an amount to pay of the document in CPD holds: its shares' taxes,
// or for a document that keeps only its percentages its taxes in the
// amount's proportion of its total.
Decimal amountTax(const Decimal& amount);
// What a stored mark made of the document: whether it is marked and the
// taxable base of the amount marked (0 when unmarked).
struct DocumentMark {
    bool marked = false;
    Decimal base;
};
// Marks (amount not 0) or unmarks the document `control` with `amount`, at
// most its balance; `own` also keeps its control number for the hand-over.
// `mark`, when given, is set only once the mark is stored.
int markDocument(const std::string& control, Decimal amount, bool own = true, DocumentMark* mark = nullptr);
// Every marked document of the supplier unmarked, amounts back to 0.
[[nodiscard]] int unmarkSupplierDocuments(const std::string& supplier);
// The control numbers of the supplier's marked documents, by number.
std::vector<std::string> markedDocuments(const std::string& supplier);
// The same for a posting: 0, or the read that failed.
int markedDocuments(const std::string& supplier, std::vector<std::string>& controls);

// --- payments ----------------------------------------------------------------

// How a payment is made.
struct PaymentParts {
    Decimal cash, cheque, card;
    std::string chequeNumber, bank, cardNumber, cardType, payee;
};

// A withholding of a payment by concept: income tax ("N/DxIMP") or the two
// other concepts ("N/DxOTR1", "N/DxOTR2"); its total is what is withheld.
using core::ConceptWithholding;

// The one-document payment (or, with `debitNote`, the debit note) of the
// document `document`.
struct SinglePayment {
    Party party;           // whose document it is
    std::string document;  // the paid document's control, as the window was handed it
    core::Long date = 0;
    std::string classifier;
    Decimal amount;   // paid, advance included
    Decimal advance;  // part taken from the supplier's advances
    PaymentParts parts;
    Decimal vat, vatRate;            // VAT withheld now (0: none)
    ConceptWithholding concepts[3];  // income tax, other 1, other 2 withheld now (total 0: none)
    bool debitNote = false;
    std::string noteNumber, noteControl;  // typed for a debit note
    // A customer's document (the receivables' one-document collection): the
    // customer's credit total takes what the document lost and its advance
    // notes are "N/CxP/A".
    bool customer = false;
    // The older payment window's purchase fiscal control number: on the
    // payment and the withholding notes, not on the advance application.
    std::string purchaseControl;
};

// What a posting leaves for the receipts and the bank dialogue, beside its
// SaveResult (stored or not, the receipt's number, the box the caller shows).
struct PaymentWritten {
    std::string paymentControl;      // the payment document (or note)
    std::vector<std::string> notes;  // the withholding notes written
    bool cheque = false;             // it carries a cheque
    std::string chequeControl;       // the control its bank movement takes (by name GLO:CONTROLCH)
    std::string chequeConcept;       // the several payment's cheque concept (by name GLO:CONCEPTOCH)
};

core::Saved<PaymentWritten> saveSinglePayment(const SinglePayment& p);

// The several-documents payment of every marked document of `party`.
struct SeveralPayment {
    Party party;
    core::Long date = 0;
    std::string description;
    std::string classifier;  // the operation classifier picked (PGLO:DES_OPERACIONES)
    Decimal total;           // GLO:TOTALPAGO
    Decimal advance;         // of the supplier's advances
    PaymentParts parts;
    bool debitNotes = false;      // "N/Dx..." documents instead of "PAGx..."
    std::string purchaseControl;  // on the payments and the advance note
};
core::Saved<PaymentWritten> saveSeveralPayment(const SeveralPayment& p);

// The advance-payment debit note "N/DxP/A" of `total`.
core::Saved<PaymentWritten> saveAdvanceNote(const SeveralPayment& p);

// The notes of the older debit-note window: one per marked invoice, credit
// note or bill with a balance and an amount to pay ("N/Dx..." or, as
// payments, "PAGx..."), numbered as typed, each carrying the operation's
// tax (refused when base and tax exceed a note's total); then every marked document settled and released, the
// supplier's debit total raised by the marks' total and its statistics. Stored: the number is the notes' typed one.
// Otherwise nothing was kept and the box is the caller's to show.
struct OlderDebitNotes {
    Party supplier;
    bool asPayments = false;  // "PAGx..." instead of "N/Dx..." (the window opened with GLO:MOVIMIENTO 0)
    Decimal marked;           // the marks' total the window showed (GLO:TOTALPAGO)
    core::Long date = 0;      // the window's date of the notes
    std::string number;       // the notes' number as typed
    std::string description;  // the window's description
    std::string classifier;   // the operation classifier picked
    Decimal net;              // the operation's net
    // Its base and tax at each rate (general, reduced, luxury): the typed
    // one's at one rate, or each rate's share of the one document noted.
    std::array<core::VatAmounts, 3> rates{};
    Decimal base() const { return rates[0].base + rates[1].base + rates[2].base; }
    Decimal tax() const { return rates[0].tax + rates[1].tax + rates[2].tax; }
};
core::SaveResult saveOlderDebitNotes(const OlderDebitNotes& n);
// Whether a marked document of `supplier` with a balance and an amount to
// pay was issued after `date`.
bool markedAfter(const std::string& supplier, core::Long date);

// The cheque's bank movement is still due on the payment `control` until
// this clears it.
int clearBankDue(const std::string& control);

// --- bills of exchange -------------------------------------------------------

// One bill of a series: "i/n", its due date and amount.
struct Bill {
    std::string number;
    core::Long due = 0;
    Decimal amount;
    bool operator==(const Bill&) const = default;
};
// `count` equal bills of `total` (the cents left over go to the last), due
// from `firstDue` every `days` days; none for a count below 1.
std::vector<Bill> splitBills(const Decimal& total, int count, core::Long firstDue, int days);
Decimal sumOf(const std::vector<Bill>& bills);

// The Giros tab's series, as the payables window keyed and split it.
struct BillSeries {
    Party supplier;
    std::string description;  // the tab's description
    std::string seller;       // the supplier's seller (PRO:CODVEN)
    core::Long issued = 0;    // the bills' issue date
    int days = 0;             // the days between two bills
    std::vector<Bill> bills;  // the split, as the tab's list shows it
};
// One "GIRO" document per bill owed to the supplier, and its credit
// total raised by their sum: every bill stored, or none and the box for the
// caller to show.
core::SaveResult issueBills(const BillSeries& series);

// --- the due date ------------------------------------------------------------

// The "Vencimiento" change of the movement tab.
struct DueDateChange {
    std::string control;       // the invoice highlighted in the movement list
    core::Long delivered = 0;  // the "Fecha entrega:" typed; 0 changes nothing
};
// The invoice falls due its credit days after its delivery; the change is
// notified when notifications are on. Stored when written; a write that
// failed hands its box back for the caller to show.
core::SaveResult changeDueDate(const DueDateChange& change);

}  // namespace clinora::payables
