#pragma once
// The totals windows of a keyed sales document: the full one and the
// cash-only one, with the payment detail and the credit-limit window they
// open. The caller hands over the document it totals (its kind, its control
// with the lines stored, its customer and warehouse, its line sums and the
// customer's credit; the header in CPD:, the document window's) and
// GLO:GRABO = 0. The window keys its own copy of the header, hands the saver
// a draft of it and gives it back to CPD: when nothing was stored; GLO:GRABO
// is 1 afterwards when it was stored.
#include <functional>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/globals.hpp"
#include "sales/saving/saving.hpp"

namespace clinora::sales::totals {

// "Totalizar" (TotalFac) and its cash-only variant (Totalfaccorto) over the
// `document` the caller hands them (its header in the CPD: buffer): stored
// when the window stored it (as a sale or as a held invoice), with the sale.
saving::Totalled TotalFacFor(const saving::Document& document);
saving::Totalled TotalfaccortoFor(const saving::Document& document);
// The same over the document window's own `header`: the window keys a copy
// and gives it back into `header` when nothing was stored.
saving::Totalled TotalFacFor(const saving::Document& document, core::CPDOCUML_Record& header);
saving::Totalled TotalfaccortoFor(const saving::Document& document, core::CPDOCUML_Record& header);
// The payment detail of the totals windows and of the return windows, over
// the `document` they total and the `header` they key, whose payment parts
// it fills. It answers its opener: whether the payment was accepted, the
// income-tax withholding base, and what the document keeps after it (the
// bills' terms of the financing window the invoice's opened).
struct PaymentAnswer {
    bool accepted = false;
    rt::Decimal withholdingBase;
    saving::WindowKept kept;
};
PaymentAnswer DetallePagoFAC(const saving::Document& document, core::CPDOCUML_Record& header);
PaymentAnswer DetallePago(const saving::Document& document, core::CPDOCUML_Record& header);
// Opened alone, over the CPD: buffer: the answer in SGLO.GRABO1 and SGLO.BASERETPAGO.
saving::WindowKept DetallePagoFAC(const saving::Document& document);
void DetallePago(const saving::Document& document);
// The credit-limit window of the document's customer, over the `sale` on credit.
void Limite(const saving::Document& document, const rt::Decimal& sale);

// What the windows call outside this folder; tests put their own in to
// observe the hand-over. Each returns the one it replaced.
using Saver = std::function<core::SaveResult(const saving::Draft&)>;  // saving::save
Saver setSaver(Saver saver);
// The bills of the amount financed (bills::Giros_WinFor).
using Financing = std::function<void(const rt::Decimal& financed)>;
Financing setFinancing(Financing financing);

}  // namespace clinora::sales::totals
