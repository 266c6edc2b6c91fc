#pragma once
// The postings of the receivables account: invoices and debit notes keyed
// without lines, collections of one or several documents with their
// withholding notes, advance notes, credit notes and bills of exchange.
//
// Each posting is one transaction on the data folder: its numbers (taken
// under the parameters lock), documents, balances, customer totals,
// statistics and cash-box entries are stored together or not at all. The
// balance of every document a posting lowers is read inside the
// transaction, so two stations never take more than a document owes.
// A failure or refusal hands its box back for the caller to show after the
// rollback; printing comes after the commit.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shared/document_text.hpp"
#include "core/shared/document_vat.hpp"
#include "core/shared/save_result.hpp"
#include "payables/saving/saving.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::receivables {

using rt::Decimal;

// The means of a payment: cash, one cheque, one card and one other instrument.
struct Means {
    Decimal cash, cheque, card, instrument;
    std::string chequeNumber, bank;
    bool otherPlace = false;
    std::string cardNumber, cardType;
    std::string instrumentNumber, instrumentBank, instrumentType;
    Decimal total() const { return cash + cheque + card + instrument; }
    bool anyNegative() const {
        return cash.sign() < 0 || cheque.sign() < 0 || card.sign() < 0 || instrument.sign() < 0;
    }
};

// A further credit note of a collected document, with its reason.
struct FurtherNote {
    Decimal amount, rate;
    bool salesBook = false;  // "¿Afecta libro?"
    std::string reason;
};

// One document taken into a collection or a credit note, with what is
// deducted from it: the advance applied, the income-tax and VAT withholdings
// and up to three further credit notes. The rest is paid by the means.
struct CollectedDocument {
    std::string control;
    Decimal amount;      // what the document's balance goes down by
    Decimal base, rate;  // taxable base and VAT rate (the marking's)
    Decimal advance;
    Decimal incomeTax, incomeTaxRate, incomeTaxBase;
    std::string incomeTaxConcept;
    Decimal vat, vatRate;
    FurtherNote notes[3];
    Decimal deductions() const;
    Decimal net() const { return amount - deductions(); }
};

struct Collection {
    std::string customer;
    std::vector<CollectedDocument> documents;
    Means means;
    bool creditNote = false;  // a credit note: "N/Cx..." documents, no means, no cash box
    // The credit note's own tax: whether it counts in the sales book (its
    // counter), whether it behaves as a withholding, its base and tax at each
    // rate of the credited document (general, reduced, luxury) and the
    // withholding of a special taxpayer, which the note's amount holds only
    // when the credited document's balance was net of its own (`net`).
    struct NoteTax {
        bool salesBook = false, asWithholding = false;
        std::array<core::VatAmounts, 3> rates{};
        Decimal withholdingRate, withholding;
        bool net = false;
        Decimal base() const { return rates[0].base + rates[1].base + rates[2].base; }
        Decimal tax() const { return rates[0].tax + rates[1].tax + rates[2].tax; }
        Decimal untaxed(const Decimal& amount) const {
            return amount - tax() - base() + (net ? withholding : Decimal(0));
        }
    } noteTax;
    std::string collector, description, classifier;
    std::int32_t date = 0;
    int copies = 0;
    Decimal total() const;  // the documents' amounts
    Decimal net() const;    // what the means must pay
};

struct Posted {
    std::int64_t number = 0;            // the receipt, note or document number
    std::vector<std::string> controls;  // the control numbers written, in order
};

// A posting's save answers core::Saved<Posted>: stored or not, its number
// (a receipt's or note's in six digits), the box the caller shows; and what
// it wrote.

// The collection: one receipt (or credit-note) number, per document its
// payment, its advance application and its notes; balances, the customer,
// the advance notes, statistics and the cash box. Prints the receipt.
core::Saved<Posted> saveCollection(const Collection& c);
// The counter a credit note takes its number from, in the sales book or not.
const char* creditNoteCounter(bool salesBook);

// The advance note "N/CxP/A": the whole amount as the customer's advance,
// as the collection window keyed it.
struct AdvanceNote {
    std::string customer;     // the account's customer (GLO:CODIGO)
    Decimal amount;           // the note's amount
    Means means;              // how it was paid
    std::string collector;    // the collector picked
    std::string description;  // the window's description
    std::string classifier;   // the operation classifier picked
    std::int32_t date = 0;    // the window's date
    int copies = 0;           // copies of the receipt to print
};
// Stored: the number is the note's in six digits; the observations are asked
// and the receipt printed. Not stored: the box is the caller's to show.
core::Saved<Posted> saveAdvanceNote(const AdvanceNote& n);

// An invoice or debit note keyed without lines, as the account window's
// invoice or debit-note tab holds it.
struct KeyedDocument {
    std::string customer;                    // the account's customer (GLO:CODIGO)
    std::string number;                      // the invoice's own number (a debit note takes one)
    std::string salesperson;                 // invoices only
    std::string description1, description2;  // the tab's descriptions
    std::int32_t issue = 0, due = 0;         // the tab's issue and due dates
    std::int32_t days = 0;                   // its credit days
    std::string classifier;                  // the operation classifier picked
    bool salesBook = false;                  // "¿ Afecta libro de ventas?"
    Decimal net;                             // LOC:MONTOSUB
    Decimal base, baseReduced, baseLuxury;   // the tab's taxable bases, rates and taxes
    Decimal rate, rateReduced, rateLuxury;
    Decimal tax, taxReduced, taxLuxury;
    Decimal tax2, rate2, tax3, rate3;
    Decimal withheld, withholdingRate;  // the VAT withheld and its rate
    std::string shownNumber;            // the debit note's number as the tab showed it
    int copies = 0;                     // debit notes: copies to print
    Decimal total() const;              // after the withholding: what the customer owes
};
// Stored: the invoice's number is its control number; the debit note's its
// own in six digits, and it is printed. Not stored: the code is kRefused
// when a check stopped it before any write, else the error of the write
// that failed; the box is the caller's to show.
constexpr int kRefused = 1;
core::Saved<Posted> saveInvoice(const KeyedDocument& d);
core::Saved<Posted> saveDebitNote(const KeyedDocument& d);

// Bills of exchange: one kind of bill and one split for customers and
// suppliers.
using payables::Bill;
using payables::splitBills;
using payables::sumOf;

// A series of bills as the account's Giros tab (or a sale, or the
// conversion form) keyed and split it.
struct BillIssue {
    std::string customer;        // the account's customer (GLO:CODIGO)
    std::string description;     // the tab's description
    std::string salesperson;     // the collector picked
    std::string module = "CxC";  // CPD:DESDEMODULO
    std::int32_t issue = 0;      // the bills' issue date
    int days = 0;                // the days between two bills
    std::vector<Bill> bills;     // the split, as the list shows it
    bool authorization = false;  // the station's authorisation on each bill (sales)
    bool print = false;          // the tab's "print the bills" choice: printed once stored
};
// One "GIRO" document per bill under the group number, each added to the
// customer's debits, inside the caller's transaction: 0 or the runtime error.
// Their control numbers are added to `controls`; GLO:CONTROL is left alone.
int writeBills(const BillIssue& issue, const std::string& group, std::vector<std::string>* controls = nullptr);
// The bills of the account's Giros tab on their own: one transaction; printed
// once when `print` is set. Stored: the number is the group's, and
// Posted::controls holds it first. Not stored: the box is the caller's to show.
core::Saved<Posted> saveBills(const BillIssue& issue);

// Invoices turned into bills: a credit note per marked document for its
// amount (one number), the balances lowered, and the bills of the amount
// plus handling and interest charged, in one transaction.
struct BillConversion {
    Collection notes;  // the documents, collector, description, date and copies of the credit notes
    Decimal handling;  // the form's handling charge
    Decimal interest;  // the interest: what the bills add beyond the documents and the handling
    BillIssue bills;   // printed once stored when its `print` is set
};
// Stored: the number is the notes' in six digits; printed. Not stored: the
// box is the caller's to show.
core::Saved<Posted> saveBillConversion(const BillConversion& c);

// The customer's advance notes "N/CxP/A" lowered by `amount`, lowest
// number first, inside the caller's transaction: 0 or the runtime error.
int consumeAdvanceNotes(const std::string& customer, Decimal amount);

// Tests: called inside the transaction at each named step ("numero",
// "documentos", "saldos", "cliente", "estadisticas", "caja"); a code other
// than 0 fails the posting there as a failed write would.
using FailHook = std::function<int(std::string_view step)>;
void setFailHook(FailHook hook);

using core::dateDigits;
using core::sixDigits;

}  // namespace clinora::receivables
