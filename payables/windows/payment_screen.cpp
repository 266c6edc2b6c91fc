// The payment windows' screen: the controls of each kind, the look-ups of
// their codes and the bookkeeping of the payment's amounts.
#include <algorithm>
#include <array>
#include <utility>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "payables/windows/payment_screen.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables::payment {

using namespace core;
using D = CPDOCUML_Record::F;

// NOLINTNEXTLINE(readability-function-size): the window's declaration
PaymentScreen::PaymentScreen(Kind kind, bool customer, Decimal amount, bool older)
    : WindowManager(older                     ? "X_totalpagoCxPANTERIOR"
                    : customer                ? "totalpagoCXC_UNO"
                    : kind == Kind::One       ? "totalpagoCxP_UNO"
                    : kind == Kind::DebitNote ? "totalpagoCxPconNotaDebito"
                                              : "totalpagoCxP_VARIOS"),
      kind_(kind),
      customer_(customer),
      older_(older),
      olderOne_(older && kind == Kind::One),
      dialogue_(!older && !customer && (kind == Kind::Several || kind == Kind::Advance)),
      marked_(amount) {
    // The older flag outranks the kind here: an older window gets the calculator keys even for one
    // document or a debit note. A window for one document that is not older matches neither test
    // and keeps the SharedKeys it had.
    if (older || kind == Kind::Several || kind == Kind::Advance) SharedKeys = core::products::kCalculatorKeys;
    if (kind == Kind::DebitNote && !older) SharedKeys = core::products::kSystemCalculatorKey;
    ui::Window& w = window;
    // The title follows the same precedence as the window name above, older first and then the
    // kind.
    w.props().title = older                     ? "Total pago"
                      : kind == Kind::One       ? "Totalizar pago factura"
                      : kind == Kind::DebitNote ? "Totalizar N/D"
                                                : "Totalizar pago";
    const bool oneDocument = kind == Kind::One || kind == Kind::DebitNote;
    if (oneDocument) {
        // The caption's control name is built by dropping the leading question mark:
        // "?CPD:TIPTRAN" with name + 1 gives "?Prompt:CPD:TIPTRAN". A name passed without that
        // mark would lose its first letter.
        auto line = [&](const char* name, const char* caption, int field, const char* picture) {
            w.prompt(std::string("?Prompt:") + (name + 1), caption);
            w.string(name).picture(picture).use(ui::bindField(CPD, field));
        };
        line("?CPD:TIPTRAN", "Documento:", D::TIPTRAN, "@s10");
        line("?CPD:NUMREF", "Número:", D::NUMREF, "@s20");
        line("?CPD:MONTOSAL", "Saldo:", D::MONTOSAL, "@n-18.2");
    }
    w.prompt("?Prompt:GLO:TOTALPAGO", kind == Kind::Advance ? "Anticipo:" : "Monto a pagar:");
    // The control's name changes with the kind but the id and the variable do not, so the rest of
    // the class works with total and total_ whichever it is. It can be typed in only for an
    // advance.
    total = w.entry(kind == Kind::Advance ? "?LOC:MONTOANTICIPO" : "?GLO:TOTALPAGO", "@n23.2")
                .use(total_)
                .tip("Monto Bruto");
    if (kind != Kind::Advance) w.ref(total).readOnly();
    groups_.declare();
    // Only the older window for one document declares this group; in the others the old... ids
    // stay 0 and both control lists stay empty, so code that uses them has to test olderOne_
    // first.
    if (olderOne_) declareOlderWithholdings(w);
    w.prompt("?Prompt:CPD:MONTOPAG", kind == Kind::DebitNote ? "Nota débito:" : "Pago:");
    paid = w.entry("?CPD:MONTOPAG", "@n23.2").use(paid_).tip("Monto Pagado");
    w.ref(paid).readOnly(kind != Kind::DebitNote);
    // How it is paid.
    means_.declare(!customer_);
    // The first amount of these windows alerts the three keys that step backwards, so that they
    // reach the window as key events. An advance has its first amount in total, which is why the
    // next line does the same there.
    if (olderOne_ || dialogue_) w.ref(means_.advance).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    if (kind == Kind::Advance) w.ref(total).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    // The document's own data.
    w.prompt("?Prompt:LOC:NUMEROND", "Número:");
    noteNumber = w.entry("?LOC:NUMEROND", "@s30").use(noteNumber_, 30);
    w.prompt("?Prompt:LOC:NUMEROCONTROLND", "Control:");
    noteControl = w.entry("?LOC:NUMEROCONTROLND", "@s30").use(noteControl_, 30);
    w.prompt("?Prompt:DCT:DES_OPERACIONES", "Clasificador:");
    classifier = w.entry("?DCT:DES_OPERACIONES", "@s30").use(classifier_, 30).tip("Clasificador de documento");
    w.ref(classifier).alert(ui::key::F2);
    classifierLookup = w.button("?LookupClasificador", "...").tip("Seleccionar clasificador");
    w.prompt("?Prompt:LOC:DESCRIP", "Descripción:");
    description = w.entry("?LOC:DESCRIP", "@s60").use(description_, 60);
    // In the windows that show no receipt the id stays at its initial 0, and so does
    // purchaseControl outside the older window. Test the id before handing it to the window.
    if (older || dialogue_) {
        w.prompt("?Prompt:GLO:NUMRECIBO", "Nro. Recibo:");
        receipt = w.string("?GLO:NUMRECIBO").picture("@s15").use(receiptShown_);
    }
    if (older) {
        w.prompt("?Prompt:LOC:NROCONTROLCOMPRA", "Control fiscal compra:");
        purchaseControl = w.entry("?LOC:NROCONTROLCOMPRA", "@s30").use(purchaseControl_, 30);
        // Ctrl+' brings back the concept (one document only) and the card number of the last payment stored.
        RegisterHistory({oldCode, means_.cardNumber});
    }
    w.prompt("?Prompt:LOC:FECHA", oneDocument && !older ? "Fecha registro:" : "Fecha Emisión o expedición:");
    date = w.entry("?LOC:FECHA", "@d06b").use(date_).tip("Fecha de Emisión o expedición del Documento");
    // The one-document windows: out of the withheld VAT or the amount leaves, out of the date back to the amount.
    if (oneWindow() || customerOne())
        for (int c : {groups_.vatEntry, paid, date})
            w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    w.control(date).required = true;
    accept = w.button("?ACEPTAR", "&Aceptar").isDefault();
    // Cancelling drops what the focused amount holds, instead of checking it.
    leave = w.button("?Cancelar", "Cancelar").standardClose();
}

// The aliases name no window and no control, so after this call the remapped keys apply wherever
// the focus is, not just to the payment's amounts.
void PaymentScreen::stepKeys() {
    ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::DOWN, ui::key::ENTER);
}

// Binds the older group to concept_ and vat_, the same vat_ that recompute() subtracts. The ids of
// the related controls are gathered in two lists, so that each tax can be handled as a block.
void PaymentScreen::declareOlderWithholdings(ui::Window& w) {
    w.prompt("?Prompt:GLO:BASEIMPONIBLE", "Base imponible:");
    oldBase = w.entry("?GLO:BASEIMPONIBLE", "@n23.2").use(concept_.base);
    w.prompt("?Prompt:NDISLR", "N/D ISLR");
    const int islrPrompt = w.prompt("?Prompt:LOC:MONTODES", "retención:");
    // Bound to text rather than to a Decimal, because the entry takes a percent sign before or
    // after the number as well as a plain amount. What is typed here must be interpreted before
    // concept_ reflects it.
    oldIslr = w.entry("?LOC:MONTODES", "@s20")
                  .use(islrText_, 20)
                  .tip(
                      "Monto de impuesto retenido al proveedor\n, ejemplo :\n\n1000, para indicar un monto de "
                      "retención de 1000.\n\n%10 o 10%, para indicar que desea un 10% de retención.");
    const int ratePrompt = w.prompt("?Prompt:LOC:PORRET", "% ISLR:");
    oldRate = w.entry("?LOC:PORRET", "@n6.2").use(concept_.percent);
    const int codePrompt = w.prompt("?Prompt:CPD:CODRET", "Tipo:");
    oldCode = w.entry("?CPD:CODRET", "@s15").use(concept_.code, 15);
    oldLookup = w.button("?LookupCodRet", "...").tip("Seleccionar el tipo de retención");
    const int name = w.string("?RET:NOMBRE").picture("@s45").use(ui::bindField(RET, CONCEPTOSRET_Record::F::NOMBRE));
    // The base is left out of this list because it does not belong to the income tax alone; the
    // list holds the withholding, its rate and its concept, with their captions, look-up button
    // and name.
    incomeTaxControls_ = {islrPrompt, oldIslr, ratePrompt, oldRate, codePrompt, oldCode, oldLookup, name};
    w.prompt("?Prompt:NDIVA", "N/D " + GLO.IDIMPUESTO.str());
    w.prompt("?Prompt:LOC:MONTOIMP", "Monto " + GLO.IDIMPUESTO.str());
    // A string control, so the tax is shown but cannot be typed. Only the VAT withheld and its
    // rate, declared next, are entries.
    oldVatTax = w.string("?LOC:MONTOIMP").picture("@n-23.2").use(vatTax_);
    const int vatPromptOld = w.prompt("?Prompt:LOC:MONTORETENIDOIVADES", "retención:");
    oldVat = w.entry("?LOC:MONTORETENIDOIVADES", "@n23.2").use(vat_.amount);
    const int vatRatePrompt = w.prompt("?Prompt:LOC:PORRETENCIONIVA", GLO.IDIMPUESTO.str());
    oldVatRate = w.entry("?LOC:PORRETENCIONIVA", "@n6.2").use(vat_.rate);
    vatControls_ = {vatPromptOld, oldVat, vatRatePrompt, oldVatRate};
    for (int c : {oldBase, oldIslr, oldCode}) w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    w.ref(oldCode).alert(ui::key::F2);
}

// The look-up works through the shared RET record: the typed code becomes its key and a successful
// read fills the rest, including the name that the older window displays. The key is overwritten
// even when nothing is found.
bool PaymentScreen::conceptExists() {
    RET.CODRET = concept_.code;
    return CONCEPTOSRET.file().get(RET.KEYRET01) == 0;
}

void PaymentScreen::chooseConcept(int from) { pickConcept(window, concept_.code, from); }

// The withholdings by concept come from one source or the other, never from both: the older window
// for one document keeps a single concept, the others ask the groups.
Decimal PaymentScreen::withheldNow() const { return olderOne_ ? concept_.total : groups_.withheld(); }

// Works from initial_ each time, not from the last result, so repeated calls do not subtract
// twice. With 1000 marked, 120 of VAT and 30 by concept, paid_ becomes 850; if vat_.done is set
// the VAT counts as 0 and it becomes 970. Several documents and advances are left untouched.
void PaymentScreen::recompute() {
    if (kind_ == Kind::One || kind_ == Kind::DebitNote) {
        paid_ = initial_ - (vat_.done ? Decimal(0) : vat_.amount) - withheldNow();
        if (kind_ == Kind::One) total_ = paid_;
    }
}

// Serves as the callback of groups_. paid_ has to be renewed first because the cash is derived
// from it: 850 less an advance of 200 and a cheque of 500 leaves 150 in cash. With a further 300
// on the card the remainder is -150, and the cash stops at 0.
void PaymentScreen::withheldChanged() {
    recompute();
    if (kind_ == Kind::One)
        means_.v.cash = std::max(paid_ - means_.v.advance - means_.v.cheque - means_.v.card, Decimal(0));
}

// The list pairs each control with the address of its live amount, so the reset reaches the
// variable the control is bound to. Zero is accepted; only a value below it is refused.
bool PaymentScreen::negativeRefused(int control) {
    std::vector<std::pair<int, Decimal*>> amounts = {{paid, &paid_}};
    for (const auto& a : means_.amounts()) amounts.push_back(a);
    for (auto& [c, value] : amounts) {
        // A control of 0 lets the whole list through, any other id narrows it to that amount. The
        // first negative found ends the loop, so a second one is reported on the next call.
        if ((control && c != control) || value->sign() >= 0) continue;
        if (c == paid && kind_ != Kind::DebitNote) continue;  // computed: its withholdings are checked
        *value = Decimal(0);
        // The means are shown again after the reset and before the warning, so the screen follows
        // the corrected value while the message is open.
        means_.showGroups();
        ui::Warn("El monto indicado no puede ser negativo.");
        Select(c);
        return true;
    }
    return false;
}

}  // namespace clinora::payables::payment
