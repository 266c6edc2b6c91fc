#pragma once
// The hand-over of a keyed sales document to the totals windows that store
// it: the header is the document's own record and the lines are stored
// under the document's control; the window in use says whether it stored it.
#include <functional>

#include "core/dictionary/record_value.hpp"
#include "sales/keying/routines.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::keying {

// The totals windows a document window opens ("Totalizar": sales::totals::
// TotalFacFor, and TotalfaccortoFor for the short total) and the held-invoice
// saver; each is handed the document window's document with its header (the
// totals window keys its own copy and gives it back when nothing is stored)
// and answers whether it was stored, with the stored sale. Tests put their
// own in to observe the hand-over.
struct TotalsWindows {
    using Run = std::function<saving::Totalled(const saving::Document&, core::CPDOCUML_Record& header)>;
    Run full;  // TotalFac
    Run cash;  // Totalfaccorto
    Run held;  // the held-invoice saver
};
TotalsWindows setTotalsWindows(TotalsWindows windows);
// The defaults: the totals windows and the held-invoice saver of the sales module.
TotalsWindows defaultTotalsWindows();

// The kind stored of a document keyed in mode `m`.
saving::DocumentKind kindOf(Mode m);

// The document a sales window keys, its own from the start: the kind of its
// mode, its control, customer and warehouse. Handed as a value to what it
// opens, the totals windows and their save included; the globals the print
// formats read are set by the save once it has committed.
struct KeyedDocument : saving::Document {
    explicit KeyedDocument(Mode m) : saving::Document{kindOf(m), {}, {}, {}, false}, mode(m) {}
    // As the line form keys its lines (the header's salesperson for new ones).
    lines::LineContext lineContext() const;
    // The control at the width its lines are stored under.
    void setControl(const std::string& code);
    void setCustomer(const std::string& code);
    // No customer: the code, the header's name, tax ids, addresses and phone,
    // and the credit.
    void clearCustomer();
    void setWarehouse(const std::string& code);
    // The customer forms propose the code in GLO:CODIGO: this document's.
    void offerCustomer() const;
    // The customer list or a new customer's form closed: the customer it
    // answered in GLO:CODIGO taken when it completed. True then.
    bool customerAnswered();
    // An earlier document's header copied: the customer, warehouse, price
    // level and tax kind the copy answered in `copied`.
    void headerCopied(const lines::LineContext& copied);

    Mode mode;
    // The salesperson of the invoice last stored from the window: the
    // medical reprint's biller while the header names none.
    std::string storedBiller;
    // The header the window keys: its entries are bound here, not to the
    // thread's CPD: buffer, which any window it opens may read another
    // document into.
    core::RecordValue<core::CPDOCUML_Record> header{core::CPDOCUML.def()};
};

// "Totalizar": the totals window in use for the open `document`, the short
// one for an invoice when opensShortTotal says so. True when it stored the document, whose lines are the stored
// one's then: its control is cleared.
saving::Totalled openTotalsWindow(bool shortTotal, KeyedDocument& document);
// "&Guardar": the open `document` stored as a held invoice through the
// held-invoice saver in use, as above. True when stored.
bool storeHeldInvoice(KeyedDocument& document);

// Which totals window "Totalizar" opens for an invoice: DCT:ACC_TOTALCORTO_FAC
// swaps the meaning of Esc (short = false) and Shift+Esc (short = true).
// True: the short, cash-only window.
bool opensShortTotal(bool accessShortTotal, bool shiftEsc);

}  // namespace clinora::sales::keying
