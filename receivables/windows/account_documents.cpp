// The entry of a customer's invoice or debit note on the account window:
// the amounts and taxes as typed or worked out, the checks, the save and
// the reprint of the last one.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/notify.hpp"
#include "core/shared/station_rates.hpp"
#include "payables/payables.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "receivables/account/account.hpp"
#include "receivables/account/reprint.hpp"
#include "receivables/globals.hpp"
#include "receivables/saving/saving.hpp"
#include "receivables/windows/account_screen.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables::accounts {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::bindGlobal;
using detail::pickClassifier;
using detail::shown;

using rt::clipped;

// Starts a blank entry, also after a stored invoice and after a cancel. PRO must already hold the
// customer's record, since the credit days, the salesperson and the withholding come from it.
// bookValue_ is not reset, so the sales book choice carries over to the next invoice.
void AccountDocuments::prepareInvoice() {
    inv_ = KeyedDocument{};
    inv_.rate = rateA_;
    inv_.rateReduced = rateB_;
    inv_.rateLuxury = rateC_;
    // A tax that is switched off gets rate zero, so computeInvoice works it out as zero without
    // testing the switch again.
    inv_.rate2 = DCT.ACTIMP2 ? DCT.IMPPOR2.get() : Decimal(0);
    inv_.rate3 = DCT.ACTIMP3 ? DCT.IMPPOR3.get() : Decimal(0);
    const bool withholds = PRO.CONESPECIAL != 0;
    // The same flag decides the rate, the visibility of the withholding controls and whether
    // computeInvoice fills the withheld amount, so the three have to change together.
    inv_.withholdingRate = withholds ? DCT.PORRETIMPCLI.get() : Decimal(0);
    for (int id : withholdingControls_) window.setVisible(id, withholds);
    numberValue_.clear();
    descriptionValue_.clear();
    classifierValue_.clear();
    issueValue_ = DCT.FECHAPROCESO;
    daysValue_ = PRO.DIASCRE.get();
    dueValue_ = issueValue_ + daysValue_;
    salespersonValue_.clear();
    VENDEDORES.buffer().clear();
    // The customer's own salesperson is proposed only when the code is found in VENDEDORES.
    // Otherwise the field stays blank and the accept button asks for one.
    VEN.CODVEN = PRO.CODVEN.get();
    if (VENDEDORES.file().get(VEN.KEYVEN01) == 0) salespersonValue_ = clipped(VEN.CODVEN.get());
    Select(number_);
}

// Each base has its own rate, while the second and third taxes are both taken on inv_.base. Every
// tax is rounded to cents by itself: a base of 1000.00 at 16 gives 160.00.
void AccountDocuments::computeInvoice() {
    inv_.tax = (inv_.base * inv_.rate / Decimal(100)).round(2);
    inv_.taxReduced = (inv_.baseReduced * inv_.rateReduced / Decimal(100)).round(2);
    inv_.taxLuxury = (inv_.baseLuxury * inv_.rateLuxury / Decimal(100)).round(2);
    inv_.tax2 = (inv_.base * inv_.rate2 / Decimal(100)).round(2);
    inv_.tax3 = (inv_.base * inv_.rate3 / Decimal(100)).round(2);
    // The withheld part is a percentage of the taxes, not of the bases, so it has to follow them.
    // Taxes of 160.00 and 8.00 at a rate of 75 give 126.00; tax2 and tax3 do not count in it.
    if (PRO.CONESPECIAL != 0)
        inv_.withheld = ((inv_.tax + inv_.taxReduced + inv_.taxLuxury) * inv_.withholdingRate / Decimal(100)).round(2);
}

// Returns Notify when the branch has moved the focus or finished an action, Benign when the value
// was simply taken in, and -1 for a control with no work here. That includes net_ once a base
// holds an amount.
int AccountDocuments::invoiceAccepted(int f) {
    if (f == issue_ || f == days_) {
        dueValue_ = issueValue_ + daysValue_;
    } else if (f == due_) {
        daysValue_ = std::abs(dueValue_ - issueValue_);
    } else if (f == number_) {
        if (duplicateInvoice()) {
            ui::Warn("Nro. de documento ya existe para este cliente.");
            numberValue_.clear();
            Select(number_);
            return level::Notify;
        }
    } else if (f == net_ && inv_.base.isZero() && inv_.baseReduced.isZero() && inv_.baseLuxury.isZero()) {
        // The amount becomes the first base only while all three bases are zero. Typing 500.00 in
        // an empty table gives a base of 500.00 with its taxes; once the bases are split, changing
        // the amount leaves them as they are.
        inv_.base = inv_.net;
        computeInvoice();
    } else if (f == base_[0] || f == base_[1] || f == base_[2] || f == withholdingRate_) {
        computeInvoice();
    } else if (f == salesperson_) {
        // The key field is filled before the lookup reads it. A code that is not found opens the
        // list, and a blank one is left for the accept button to catch.
        VEN.CODVEN = salespersonValue_;
        if (!rt::clip(salespersonValue_).empty() && VENDEDORES.file().get(VEN.KEYVEN01) != 0)
            pickSalesperson(salespersonValue_);
    } else if (f == acceptInvoice_) {
        if (rt::clip(salespersonValue_).empty()) {
            ui::Warn("Vendedor no puede dejarse en blanco");
            Select(salesperson_);
            return level::Notify;
        }
        // The first rate may be zero or one of the three configured ones. With 16, 8 and 31
        // configured, 8 passes and 12 is refused.
        if (!inv_.rate.isZero() && inv_.rate != rateA_ && inv_.rate != rateB_ && inv_.rate != rateC_) {
            ui::Message("% de " + clipped(GLO.IDIMPUESTO.str()) + " no puede ser diferente a los configurados",
                        "Mensaje de advertencia");
            Select(net_);
            return level::Notify;
        }
        // inv_ holds just the amounts and rates; the number, dates and texts live in their own
        // values. They are joined in a copy, so inv_ is untouched if the save fails.
        KeyedDocument d = inv_;
        d.customer = GLO.CODIGO.str();
        d.number = numberValue_;
        d.salesperson = salespersonValue_;
        d.description1 = descriptionValue_;
        d.issue = issueValue_;
        d.days = daysValue_;
        d.due = dueValue_;
        d.classifier = classifierValue_;
        d.salesBook = bookValue_ == 1;
        // An invoice that could not be stored keeps what was typed and goes back to its number.
        if (const core::SaveResult saved = saveInvoice(d).saved; core::storedElseShown(saved))
            prepareInvoice();
        else if (saved.code != kRefused)
            Select(number_);
        return level::Notify;
    } else if (f == cancelInvoice_) {
        prepareInvoice();
        chooseTab(tabMovements_);
        return level::Notify;
    } else {
        return -1;
    }
    return level::Benign;
}

// Fills the four key parts, positions on KEYCPD03 and reads one record. A failure of either call
// counts as no duplicate.
bool AccountDocuments::duplicateInvoice() {
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 1;
    ACP.CODIGO = GLO.CODIGO.str();
    ACP.TIPTRAN = "FAC";
    ACP.NUMREF = numberValue_;
    data::RecordFile& f = CPDALIAS.file();
    if (f.setKeyFrom(ACP.KEYCPD03) || f.next()) return false;
    // The record read may belong to another customer, type or number, so each part is compared
    // again, clipped so that trailing blanks make no difference.
    return ACP.TIPREG == 1 && rt::clip(ACP.CODIGO.get()) == rt::clip(GLO.CODIGO.str()) &&
           clipped(ACP.TIPTRAN.get()) == "FAC" && rt::clip(ACP.NUMREF.get()) == rt::clip(numberValue_);
}

// A list closed without a choice leaves the target as it was typed.
void AccountDocuments::pickSalesperson(std::string& target) {
    if (ui::Pick(SeleccVendedores) == ui::RequestCompleted) target = clipped(VEN.CODVEN.get());
}

// Starts a blank note at the general rate in GLO.IMPPOR, with the next number of the NROININD
// counter on show. It also runs after a save, a reprint and a cancel.
void AccountDocuments::prepareDebitNote() {
    debit_ = KeyedDocument{};
    debit_.rate = GLO.IMPPOR.get();
    debit_.rate2 = DCT.ACTIMP2 ? DCT.IMPPOR2.get() : Decimal(0);
    debit_.rate3 = DCT.ACTIMP3 ? DCT.IMPPOR3.get() : Decimal(0);
    const bool withholds = PRO.CONESPECIAL != 0;
    debit_.withholdingRate = withholds ? DCT.PORRETIMPCLI.get() : Decimal(0);
    for (int id : debitWithholdingControls_) window.setVisible(id, withholds);
    debitIssueValue_ = DCT.FECHAPROCESO;
    debitDaysValue_ = PRO.DIASCRE.get();
    debitDueValue_ = debitIssueValue_ + debitDaysValue_;
    classifier1Value_.clear();
    debitCopies_ = GLO.COPIAS;
    const std::int64_t next = nextNumber("NROININD");
    // Numbers are shown with six digits, and 999998 is the last one taken without the warning.
    if (next >= 999999) {
        ui::Warn("Se ha excedido el contador de notas de débito");
        PostClose();
    }
    debitNumber_ = sixDigits(next);
    Select(window.find("?LOC:DESCRIP11"));
}

// With a single base, the withheld part is taken on debit_.tax alone, so it is worked out after
// it.
void AccountDocuments::computeDebitNote() {
    debit_.tax = (debit_.base * debit_.rate / Decimal(100)).round(2);
    debit_.tax2 = (debit_.base * debit_.rate2 / Decimal(100)).round(2);
    debit_.tax3 = (debit_.base * debit_.rate3 / Decimal(100)).round(2);
    if (PRO.CONESPECIAL != 0) debit_.withheld = (debit_.tax * debit_.withholdingRate / Decimal(100)).round(2);
}

int AccountDocuments::debitNoteAccepted(int f) {
    if (f == debitIssue_ || f == debitDays_) {
        debitDueValue_ = debitIssueValue_ + debitDaysValue_;
    } else if (f == debitDue_) {
        debitDaysValue_ = std::abs(debitDueValue_ - debitIssueValue_);
    } else if (f == debitBase_ || f == debitWithholdingRate_) {
        computeDebitNote();
    } else if (f == acceptDebit_) {
        KeyedDocument d = debit_;
        d.customer = GLO.CODIGO.str();
        d.issue = debitIssueValue_;
        d.days = debitDaysValue_;
        d.due = debitDueValue_;
        d.classifier = classifier1Value_;
        d.salesBook = debitBook_ == 1;
        d.shownNumber = debitNumber_;
        d.copies = debitCopies_;
        // Only a stored note clears the entry and brings up the next number; after a failure the
        // typed values stay for another try.
        if (core::storedElseShown(saveDebitNote(d).saved)) prepareDebitNote();
        return level::Notify;
    } else if (f == reprintDebit_) {
        if (ui::Confirm("¿ Desea Ud. Imprimir la última Nota de Débito emitida ?")) reprintLast(7, "nd");
        // reprintLast leaves the reprinted document's control in this global, so it is emptied
        // before the next note is started. A refused question clears the entry too.
        GLO.CONTROL = "";
        prepareDebitNote();
        return level::Notify;
    } else if (f == cancelDebit_) {
        prepareDebitNote();
        chooseTab(tabMovements_);
        return level::Notify;
    } else {
        return -1;
    }
    return level::Benign;
}

// Goes from the document code to its last control in TEMPULTDOCUMENTO, and from there to the
// document in CPDOCUML. If either record is missing it returns without printing or warning.
void AccountDocuments::reprintLast(int code, const char* format) {
    data::RecordFile& f = TEMPULTDOCUMENTO.file();
    TEMPULTDOCUMENTO.buffer().clear();
    ULT.CODDOC = std::uint8_t(code);
    if (f.get(ULT.KEYULT01)) return;
    CPDOCUML.buffer().clear();
    CPD.CONTROL = ULT.CONTROL.get();
    if (CPDOCUML.file().get(CPD.KEYCPD01)) return;
    // A receipt prints its own means, not those of whatever printed last.
    if (code == 8 && reprintReceipt()) return;
    // The control and the report settings are globals, so they must all be set before
    // CallReportType runs.
    GLO.CONTROL = CPD.CONTROL.get();
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = reports::documentFormat(format);
    report::FRB.ReportEditAction = 0;
    reports::CallReportType("Formatos_Documentos");
}

}  // namespace clinora::receivables::accounts
