// The totals windows of a return: the invoice return (discount, tax, the
// refund split into cash, a note applied to the invoice and an advance), its
// purchase twin that takes the invoice's figures, and the delivery-note
// return (type, date and copies only). Each hands the return to the save.
#include <algorithm>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tiposdevolucion.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/document_vat.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/returns/returns.hpp"
#include "sales/totals/totals.hpp"
#include "sales/totals/totals_rules.hpp"
#include "sales/totals/totals_window.hpp"

namespace clinora::sales::returns {

using namespace core;
using totals::money;
using totals::shown;
namespace key = ui::key;
namespace level = ui::level;
using F = CPDOCUML_Record::F;

namespace {

using rt::clipped;

// Decides three things: which controls the constructor builds, which opening routine Init() runs,
// and which save function save() calls. DeliveryNote serves both delivery-note entry points at the
// bottom, so it does not tell sales from purchases.
enum class Shape { Invoice, PurchaseInvoice, DeliveryNote };

// One window class for the three forms. The constructor declares the controls, Init() fills them
// from the draft, the accepted handlers recompute the header and the refund, note and advance
// split, and save() checks that split and hands it over. Control ids of fields a shape does not
// build stay 0.
class ReturnTotals : public totals::TotalsWindow {
public:
    // The ids start at 0 through the member initializers, which run before this body, so what
    // figures() assigns is kept. All controls must exist before Init(), because the opening
    // routines hide some of them by id.
    ReturnTotals(Shape shape, const char* procedure, const ReturnDraft& draft)
        : TotalsWindow(procedure, draft.document, totals::OwnCopy{draft.header}),
          head_(header()),
          shape_(shape),
          draft_(draft),
          files_({}, {&PROCLIML, &TIPOSDEVOLUCION, &TIPOSTAR}) {
        ui::Window& w = window;
        // Side 1 is a sale. It picks the captions: a sale speaks of credit notes (N/C), a purchase
        // of debit notes (N/D).
        const bool sales = draft_.side == 1;
        if (shape_ == Shape::DeliveryNote) {
            w.props().title = "Devolución Nota de Entrega o remisión";
        } else {
            w.props().title = shape_ == Shape::Invoice ? "Total devolución" : "Total devolucion";
            figures(sales);
        }
        // Only the delivery-note return tells the status line what these hold.
        const bool told = shape_ == Shape::DeliveryNote;
        w.prompt("?Prompt:CODDEV", "Tipo devolución:");
        // Bound to the header itself, so a typed code lands in head_.CODDEV. F2 is alerted here
        // and answered in TakeAlertKey(), which opens the same list as the lookup button.
        type_ = w.entry("?CPD:CODDEV", "@s15")
                    .use(ui::bindField(head_, F::CODDEV))
                    .tip("Código")
                    .statusText(told ? "Código" : "")
                    .alert(key::F2)
                    .alert(key::SHIFT_TAB)
                    .requiredMark()
                    .id();
        lookup_ = w.button("?LookupDev", "").image("buscar.ico").id();
        w.string("?DEV:NOMBRE").picture("@s40").use(typeName_);
        w.prompt("?Prompt:FECEMIS", "Fecha de Emisión o expedición:");
        date_ = w.entry("?CPD:FECEMIS", "@d06b")
                    .use(ui::bindField(head_, F::FECEMIS))
                    .tip("Fecha de Emisión o expedición del Documento")
                    .statusText(told ? "Fecha de Emisión o expedición del Documento" : "")
                    .alert(key::SHIFT_TAB)
                    .requiredMark(shape_ == Shape::DeliveryNote)
                    .id();
        w.prompt("?Prompt:CANCOPIAS", "Copias:");
        // Starts from GLO.COPIAS in Init() and reaches the save through keyed(), not through the
        // header.
        w.entry("?GLO:CANCOPIAS", "@n02").use(copies_).tip("Indique la cantidad de copias|ó 0 para no imprimir.");
        accept_ = w.button("?Accept", "&Aceptar").isDefault().id();
        cancel_ = w.button("?Cancel", "Cancelar").id();
        CancelControl = cancel_;
    }

    // Order matters: the warehouse check comes before anything is reset, the opening routines fill
    // and hide controls before the base Init() runs, and focus is placed only once that has
    // returned Benign. Any other result is passed straight back.
    int Init() override {
        const char* message = shape_ == Shape::DeliveryNote ? "El código del almacen o deposito no puede ser espacios."
                                                            : "El código del almacen no puede contener espacios.";
        // A purchase invoice return is let through with a blank warehouse; the other two shapes
        // stop here.
        if (shape_ != Shape::PurchaseInvoice && rt::blank(document().warehouse)) {
            ui::Warn(message);
            return level::Fatal;
        }
        // Stays 0 until save() has stored the return and sets it to 1, which is how an abandoned
        // window is told from a saved one.
        SGLO.GRABO = 0;
        SGLO.MONTOMANEJO = Decimal(0);
        SGLO.MONTOINTERES = Decimal(0);
        // The return type begins blank even if the header came with one. Reaching the date then
        // offers the list, and save() refuses a code that is still blank.
        head_.CODDEV = "";
        DEV.NOMBRE = "";
        copies_ = GLO.COPIAS;
        if (shape_ == Shape::Invoice) openInvoice();
        if (shape_ == Shape::PurchaseInvoice) openPurchase();
        int rc = TotalsWindow::Init();
        if (rc != level::Benign) return rc;
        backKeys();
        // Focus goes to the first amount the user may change: the discount if DCT.ACTDESCTOGLOBAL
        // is 1, else the refund, else the note when the refund is hidden. refundHidden_ was
        // settled by openInvoice() above.
        if (shape_ == Shape::Invoice)
            Select(DCT.ACTDESCTOGLOBAL == 1 ? discount_ : refundHidden_ ? note_ : refund_);
        else if (shape_ == Shape::PurchaseInvoice)
            Select(!refundHidden_ ? refund_ : note_);
        if (shape_ != Shape::DeliveryNote) totals::poleTotal(head_);
        return rc;
    }

    // Routes each accepted control to its handler. A handler that refuses returns with the focus
    // back on the field at fault. On an invoice return the advance has no handler of its own, so
    // its amount is first checked in save().
    int TakeAccepted() override {
        const int f = Field();
        if (f == discount_) return globalDiscount();
        if (f == tax_) return taxAmount();
        if (f == refund_) return refundAccepted();
        if (f == note_ && shape_ == Shape::Invoice) {
            advance_ = head_.MONTOTOT.get() - head_.MONTOPAG.get() - head_.MONTOSAL.get();
            return done();
        }
        if (f == advanceField_ && shape_ == Shape::PurchaseInvoice) return purchaseAdvance();
        if (f == type_) return typeAccepted(false);
        if (f == lookup_) return typeAccepted(true);
        if (f == date_) return dateAccepted();
        if (f == accept_) return save();
        return TotalsWindow::TakeAccepted();
    }

    // Up walks back from the note and the advance; elsewhere it backs out as Esc does.
    int TakeSelected() override {
        const int f = Field();
        if (f == note_ || f == advanceField_)
            ui::clearKeyAlias(key::UP);
        else if (f)
            backKeys();
        if (f && f == date_) {
            // A return carries no credit days, so the due date starts equal to the issue date.
            head_.DIASVEN = 0;
            head_.FECVENC = head_.FECEMIS.get();
            // Reaching the date with no return type yet offers the types at once.
            if (rt::blank(head_.CODDEV.get()) && pickType()) {
                typeName_ = clipped(DEV.NOMBRE.get());
                window.display();
            }
        }
        return TotalsWindow::TakeSelected();
    }

    // Order of the tests: F2 on the type, then Up on the note or the advance, then Shift+Tab.
    // Whatever none of them takes goes to the base window.
    int TakeAlertKey() override {
        const int f = Field();
        if (f == type_ && KeyCode() == key::F2) return typeAccepted(true);
        if (KeyCode() == key::UP && (f == note_ || f == advanceField_)) {
            // From the advance, Up tries the note, then the refund, then simply the previous
            // control. On a fully paid invoice the note is hidden, so Up goes from the advance
            // directly to the refund.
            if (f == advanceField_ && window.shown(note_))
                Select(note_);
            else if (window.shown(refund_))
                Select(refund_);
            else
                window.moveFocus(-1);
            return level::Notify;
        }
        const bool invoice = shape_ != Shape::DeliveryNote;
        // Leaving the first fields backwards (Up, Esc and Shift+Tab) leaves the window unsaved.
        if (KeyCode() == key::SHIFT_TAB) {
            // With an output other than 0 this step back to the type is not taken, and Shift+Tab
            // on the date goes on to the base window.
            if (f == date_ && draft_.output == 0) {
                Select(type_);
                return level::Notify;
            }
            // Lists the fields with nothing editable before them. The tax counts only while the
            // global discount is off; with it on, the block below steps back to the discount
            // instead. The type counts only on a delivery note, where no amounts precede it.
            const bool first = f == discount_ || f == refund_ || (f == type_ && !invoice) ||
                               (f == tax_ && DCT.ACTDESCTOGLOBAL != 1) ||
                               (invoice && (f == note_ || f == advanceField_));
            if (f == tax_ && DCT.ACTDESCTOGLOBAL == 1) {
                Select(discount_);
                return level::Notify;
            }
            // The zero test is needed because controls this shape lacks have id 0, so having no
            // current field would otherwise match one of them and close the window.
            if (first && f != 0) {
                leave();
                return level::Notify;
            }
        }
        return TotalsWindow::TakeAlertKey();
    }

private:
    // Builds the amounts of the two invoice shapes; a delivery note never gets here. The values
    // are filled later, in openInvoice() or openPurchase(), so nothing here may depend on them,
    // except the header read for the reduced and luxury rates.
    void figures(bool sales) {
        ui::Window& w = window;
        auto show = [&](const char* name, const char* prompt, Decimal& value) {
            w.prompt(std::string("?Prompt:") + name, prompt);
            w.string(std::string("?") + name).picture("@n-18.2").use(value);
        };
        auto showField = [&](const char* name, const char* prompt, int field) {
            w.prompt(std::string("?Prompt:") + name, prompt);
            w.string(std::string("?") + name).picture("@n-18.2").use(ui::bindField(head_, field));
        };
        if (shape_ == Shape::Invoice) {
            w.prompt("?Prompt:FACDEV", "Situación factura:");
            w.string("?GLO:FACDEV").picture("@s10").use(facdev_);
            show("GLO:PAGADOFAC", sales ? "Pagado y N/C:" : "Pagado y N/D:", paid_);
            show("GLO:PENDIENTEFAC", "Pendiente:", pending_);
            show("LOC:TOTALCOMPLETO", "Total Bruto:", gross_);
            showField("CPD:MONTODESCUENTO", "Descuentos Parciales:", F::MONTODESCUENTO);
            showField("CPD:MONTOBRU", "Sub total:", F::MONTOBRU);
            // An amount, or a percentage as "%10" or "10%".
            auto typed = [&](const char* name, const std::string& prompt, std::string& text, const char* what) {
                w.prompt(std::string("?Prompt:") + name, prompt);
                return w.entry(std::string("?LOC:") + name, "@s50")
                    .use(text, 50)
                    .tip(std::string("%10 o 10%, para indicar que desea un 10% de ") + what + ".")
                    .alert(key::SHIFT_TAB)
                    .id();
            };
            // The discount and the tax are text entries because they accept a percent sign;
            // totals::readTyped() parses them in globalDiscount() and taxAmount(), which then
            // rewrite the text as a plain amount.
            discount_ = typed("MONTODES", "Descuento Global:", discountText_, "descuento");
            showField("CPD:MONTOSUB", "Total Neto:", F::MONTOSUB);
            showField("CPD:BASEIMPONIBLEIVA", "Base imponible:", F::BASEIMPONIBLEIVA);
            tax_ = typed("MONTOIMP", clipped(GLO.IDIMPUESTO.str()) + " Monto:", taxText_, "impuesto");
            showField("CPD:MONTORETIMP", "Monto retenido:", F::MONTORETIMP);
            showField("CPD:MONTOTOT", "Total General:", F::MONTOTOT);
            // The reduced and luxury rates of what comes back, when it carries them.
            const auto rates = core::documentVat(head_);
            const struct {
                core::VatRate rate;
                const char *base, *tax;
                int baseField, taxField;
            } added[] = {{core::kReducedRate, "CPD:BASEIMPONIBLER", "CPD:MONTOIMPR", F::BASEIMPONIBLER, F::MONTOIMPR},
                         {core::kLuxuryRate, "CPD:BASEIMPONIBLEL", "CPD:MONTOIMPL", F::BASEIMPONIBLEL, F::MONTOIMPL}};
            for (const auto& a : added) {
                // Decided once, when the window is built. The two taxes are still part of the sum
                // in totalsFromTax() whether or not they have a line here.
                if (!rates[a.rate].carried()) continue;
                const std::string caption = core::vatCaption(GLO.IDIMPUESTO.str(), rates[a.rate].rate);
                showField(a.base, ("Base imponible " + caption + ":").c_str(), a.baseField);
                showField(a.tax, (caption + ":").c_str(), a.taxField);
            }
        } else {
            // A purchase shows the invoice's own figures, display only. The indexes must match the
            // order in which openPurchase() fills figures_.
            show("GLO:MONTOOTRASNDDEV", sales ? "Otras N/C:" : "Otras N/D:", figures_[0]);
            show("GLO:MONTOPAGOSDEV", "Pagos:", figures_[1]);
            show("GLO:MONTOTOTALDEV", "Total:", figures_[2]);
            show("GLO:MONTORETENCIONESDEV", "Retenciones:", figures_[3]);
            show("GLO:MONTOSALDODEV", "Saldo:", figures_[4]);
        }
        const bool purchaseLabels = shape_ == Shape::PurchaseInvoice;
        w.prompt("?Prompt:MONTOPAG", purchaseLabels && !sales ? "Monto recibir:" : "Monto a devolver por Caja:");
        // Bound to refundAmount_ and not to head_.MONTOPAG, despite the control's name. The header
        // gets the amount when an invoice return accepts the field, and again in save().
        refund_ = w.entry("?CPD:MONTOPAG", "@n-18.2")
                      .use(refundAmount_)
                      .tip("Monto a afectar o aplicar en caja.")
                      .alert(key::SHIFT_TAB)
                      .id();
        w.prompt("?Prompt:MONTOSAL", purchaseLabels ? (sales ? "Monto N/C:" : "Monto N/D:")
                                                    : (sales ? "Monto Nota de Crédito:" : "Monto Nota de Débito:"));
        note_ = w.entry("?CPD:MONTOSAL", "@n-18.2").use(noteAmount_).alert(key::SHIFT_TAB).alert(key::UP).id();
        w.prompt("?Prompt:ANTICIPO", purchaseLabels ? (sales ? "Monto N/C anticipo:" : "Monto N/D anticipo:")
                                                    : (sales ? "Monto Nota Crédito Pago Anticipado:"
                                                             : "Monto Nota Débito Pago Anticipado:"));
        advanceField_ =
            w.entry("?LOC:TOTALMONTOPAGOANTICIPADO", "@n-18.2").use(advance_).alert(key::SHIFT_TAB).alert(key::UP).id();
    }

    // Hides an entry together with its caption. The caption is found by the suffix it was declared
    // with, which need not resemble the entry's name: the advance entry goes with "ANTICIPO".
    void hideAmount(int control, const char* prompt) {
        window.hide(control);
        window.hide(window.find(std::string("?Prompt:") + prompt));
    }

    // Takes the invoice's rates, rebuilds the header totals, remembers the opening bases and taxes
    // for later discounts, and proposes a split from what the invoice has been paid.
    void openInvoice() {
        facdev_ = clipped(draft_.source.number);
        paid_ = draft_.source.paid;
        pending_ = draft_.source.pending;
        head_.PORIMP = v2(rate());
        head_.PORIMP2 = v2(draft_.source.taxRates[1]);
        head_.PORIMP3 = v2(draft_.source.taxRates[2]);
        head_.PORDES = v2(Decimal(0));
        // Must be read before the next line overwrites MONTOBRU with the amount after partial
        // discounts. With 1000 gross, 50 of partial and 95 of global discount, gross_ is 1000,
        // MONTOBRU becomes 950 and MONTOSUB 855.
        gross_ = head_.MONTOBRU.get();
        head_.MONTOBRU = v2(head_.MONTOBRU.get() - head_.MONTODESCUENTO.get());
        head_.MONTOSUB = v2(gross_ - head_.MONTODES.get() - head_.MONTODESCUENTO.get());
        head_.CAMBIO = v2(Decimal(0));
        // Opening values that globalDiscount() starts from each time; they are not changed after
        // this.
        base_ = head_.BASEIMPONIBLEIVA.get();
        tax0_ = head_.MONTOIMP.get();
        for (std::size_t i = 0; i < 2; ++i) otherRates_[i] = std::pair{otherBase(i).get(), otherTax(i).get()};
        // An invoice with nothing withheld gives a rate of zero, so the return withholds nothing
        // either, whatever rate the source carries.
        withholdingRate_ = draft_.source.withheld.isZero() ? Decimal(0) : draft_.source.withholdingRate;
        discountText_ = shown(head_.MONTODES.get());
        taxText_ = shown(head_.MONTOIMP.get());
        // Has to come before the split below, which shares out the MONTOTOT computed here.
        // refundHidden_ is still false at this point, so the branches below correct the amounts
        // where needed.
        totalsFromTax();
        // Reads the customer's or supplier's record, keyed by side and code, for the discount
        // limit PRO.PORMAXDESGLO that globalDiscount() applies.
        PROCLIML.buffer().clear();
        PRO.TIPREG = draft_.side;
        PRO.CODIGO = document().customer;
        PROCLIML.file().get(PRO.KEYPRO01);
        // Three cases for a return of 200. Nothing paid: no cash and no advance, a note of 200.
        // Fully paid: a refund of 200, and any part not refunded becomes an advance, so the note
        // is hidden. Partly paid: a refund of 200 is proposed and every field stays open.
        const bool nothingPaid = paid_.isZero(), fullyPaid = !paid_.isZero() && pending_.isZero();
        if (nothingPaid) {
            hideAmount(refund_, "MONTOPAG");
            hideAmount(advanceField_, "ANTICIPO");
            noteAmount_ = head_.MONTOTOT.get();
            refundAmount_ = Decimal(0);
            // totalsFromTax() reads this after every discount or tax change; without it the new
            // total would be proposed as a refund in a hidden field.
            refundHidden_ = true;
        } else if (fullyPaid) {
            hideAmount(note_, "MONTOSAL");
            noteAmount_ = Decimal(0);
            refundAmount_ = head_.MONTOTOT.get();
        } else {
            refundAmount_ = head_.MONTOTOT.get();
        }
    }

    // The purchase form computes no tax or discount; it proposes a split from the source invoice's
    // payments and balance, capped by the total in the header.
    void openPurchase() {
        figures_[0] = draft_.source.otherNotes;
        figures_[1] = draft_.source.payments;
        figures_[2] = draft_.source.invoiceTotal;
        figures_[3] = draft_.source.withholdings;
        figures_[4] = draft_.source.balance;
        const bool payments = !draft_.source.payments.isZero();
        refundAmount_ = payments ? draft_.source.payments : Decimal(0);
        if (!payments) {
            hideAmount(refund_, "MONTOPAG");
            hideAmount(advanceField_, "ANTICIPO");
            refundHidden_ = true;
        }
        // What is proposed never passes what comes back.
        const Decimal total = head_.MONTOTOT.get();
        // The note is served first and the refund gets what is left. Payments of 600, a balance of
        // 400 and a total of 500 give a note of 400 and a refund of 100. With payments of 300 and
        // a balance of 700, the note takes all 500 and the refund drops to 0.
        noteAmount_ = std::min(draft_.source.balance, total);
        if (draft_.source.balance.isZero()) hideAmount(note_, "MONTOSAL");
        if (refundAmount_ > total - noteAmount_) refundAmount_ = total - noteAmount_;
        head_.FECEMIS = 0;  // the user gives the return's date
    }

    // The tax and its withholding give the total; what is not refunded is a note.
    void totalsFromTax() {
        head_.MONTORETIMP = v2(head_.MONTOIMP.get() * withholdingRate_ / Decimal(100));
        head_.PORRETIMP = v2(withholdingRate_);
        // The second and third taxes are percentages of the same general base, so they follow a
        // discount without being typed.
        head_.MONTOIMP2 = v2(head_.BASEIMPONIBLEIVA.get() * head_.PORIMP2.get() / Decimal(100));
        head_.MONTOIMP3 = v2(head_.BASEIMPONIBLEIVA.get() * head_.PORIMP3.get() / Decimal(100));
        head_.MONTOTOT =
            v2(head_.MONTOSUB.get() + head_.MONTOIMP.get() + head_.MONTOIMPR.get() + head_.MONTOIMPL.get() -
               head_.MONTORETIMP.get() + head_.MONTOIMP2.get() + head_.MONTOIMP3.get());
        // Starts the split afresh: a refund, note or advance typed earlier is dropped, because it
        // was measured against the old total. The whole total goes to the refund, or to the note
        // when the refund is hidden.
        refundAmount_ = refundHidden_ ? Decimal(0) : head_.MONTOTOT.get();
        noteAmount_ = refundHidden_ ? head_.MONTOTOT.get() : Decimal(0);
        advance_ = Decimal(0);
    }

    void discountReset() {
        discountText_ = "0.00";
        head_.MONTODES = v2(Decimal(0));
        head_.PORDES = v2(Decimal(0));
    }

    // Turns the typed text into both an amount and a percentage, checks them against the
    // customer's limit and the gross, then rebuilds bases, taxes and total. With a gross and base
    // of 950, "10%" gives 95 off, a net and base of 855 and, at a 16% rate, tax of 136.80.
    int globalDiscount() {
        const totals::Typed t = totals::readTyped(discountText_);
        if (!t.number) return refuse(totals::MSG_NOT_A_NUMBER, discount_);
        if (t.value.sign() < 0) return refuse(totals::MSG_NEGATIVE, discount_);
        // This is MONTOBRU after the partial discounts, as openInvoice() left it, not gross_.
        const Decimal gross = head_.MONTOBRU.get();
        Decimal amount = t.value, percent;
        const Decimal maxPercent = PRO.PORMAXDESGLO.get();
        if (t.percent) {
            percent = t.value;
            if (percent > maxPercent) {
                discountReset();
                return refuse(
                    "% Descuento no puede ser mayor al asignado al cliente.|El descuento máximo otorgado es de " +
                        std::string(rt::trim(shown(maxPercent, "@n6.2"))) + "%",
                    discount_);
            }
            // Reached only when the customer's own limit is above 100; otherwise the test above
            // has already refused the value.
            if (percent > Decimal(100)) {
                discountReset();
                return refuse("% Descuento no puede ser mayor al 100 %.", discount_);
            }
            amount = money(gross * percent / Decimal(100));
        } else {
            if (amount > gross) {
                discountReset();
                return refuse("Descuento no puede ser mayor al monto de la transacción.", discount_);
            }
            // A fixed amount is held to the same limit as a percentage, so it is converted first.
            // A discount exactly at the limit passes.
            percent = totals::percentage(amount, gross);
            if (percent > maxPercent) {
                discountReset();
                return refuse(
                    "% Descuento no puede ser mayor al asignado al cliente.|El descuento máximo otorgado es de " +
                        std::string(rt::trim(shown(maxPercent, "@n6.2"))) + "%",
                    discount_);
            }
        }
        head_.MONTODES = v2(amount);
        head_.PORDES = v2(percent);
        head_.MONTOSUB = v2(gross - amount);
        // The base is always taken from what the window opened with, so a second discount does not compound.
        const Decimal base = amount == gross ? Decimal(0) : money(base_ - base_ * percent / Decimal(100));
        head_.BASEIMPONIBLEIVA = v2(base);
        // A zero discount restores the opening tax exactly instead of recomputing it from the
        // rate. Either way, a tax the user had typed is replaced.
        head_.MONTOIMP = amount.isZero() ? v2(tax0_) : v2(base * rate() / Decimal(100));
        head_.PORIMP = v2(amount == gross ? Decimal(0) : rate());
        // The reduced and luxury rates lose the same share.
        for (std::size_t i = 0; i < 2; ++i) {
            const Decimal b = otherRates_[i].first,
                          kept = amount == gross ? Decimal(0) : money(b - b * percent / Decimal(100));
            otherBase(i) = v2(kept);
            otherTax(i) = amount.isZero() ? v2(otherRates_[i].second) : v2(kept * otherRate(i).get() / Decimal(100));
        }
        totalsFromTax();
        // The field now holds the amount even if a percentage was typed, so accepting it again
        // reads it as an amount and works the percentage back.
        discountText_ = shown(amount);
        taxText_ = shown(head_.MONTOIMP.get());
        return done();
    }

    // Accepts an amount or a percentage of the current base, which already reflects the discount.
    // A value over a limit is replaced by the tax at the invoice's rate and the totals are redone
    // before the refusal, so the window stays consistent.
    int taxAmount() {
        const totals::Typed t = totals::readTyped(taxText_);
        if (!t.number) return refuse(totals::MSG_NOT_A_NUMBER, tax_);
        if (t.value.sign() < 0) return refuse(totals::MSG_NEGATIVE, tax_);
        const Decimal base = head_.BASEIMPONIBLEIVA.get();
        Decimal amount = t.value;
        if (t.percent) {
            if (t.value > Decimal(100)) {
                head_.PORIMP = v2(rate());
                head_.MONTOIMP = v2(base * rate() / Decimal(100));
                taxText_ = shown(head_.MONTOIMP.get());
                totalsFromTax();
                return refuse("Porcentaje de impuesto no puede ser mayor al 100 %.", tax_);
            }
            amount = money(base * t.value / Decimal(100));
        }
        // Equal to a limit is accepted; only more is refused. The message names the first limit
        // exceeded, in the order gross, net, base.
        if (amount > head_.MONTOBRU.get() || amount > head_.MONTOSUB.get() || amount > base) {
            const char* why = amount > head_.MONTOBRU.get() ? "Impuesto  no puede ser mayor al monto de la transacción."
                              : amount > head_.MONTOSUB.get()
                                  ? "Impuesto no puede ser mayor al monto neto de la transacción."
                                  : "Impuesto no puede ser mayor al monto de la base imponible.";
            head_.MONTOIMP = v2(base * rate() / Decimal(100));
            head_.PORIMP = v2(rate());
            taxText_ = shown(head_.MONTOIMP.get());
            totalsFromTax();
            return refuse(why, tax_);
        }
        head_.MONTOIMP = v2(amount);
        // A typed percentage is stored as given, not worked back from the rounded amount. By now
        // the amount is neither negative nor above the base, so a non-zero amount means a positive
        // base and the percentage has a valid divisor.
        head_.PORIMP = v2(amount.isZero() ? Decimal(0) : t.percent ? t.value : totals::percentage(amount, base));
        totalsFromTax();
        taxText_ = shown(amount);
        return done();
    }

    // Accepting the refund decides the other two amounts. On a purchase the refund is measured
    // against the invoice's payments, and what is left of them becomes the advance: payments of
    // 300 and a refund of 200 leave 100.
    int refundAccepted() {
        if (shape_ == Shape::PurchaseInvoice) {
            if (refundAmount_ > draft_.source.payments) {
                ui::Message("Monto a devolver no puede ser mayor al monto pagado", "Mensaje al usuario",
                            rt::Icon::Information);
                Select(refund_);
                return level::Notify;
            }
            Decimal left = draft_.source.payments - refundAmount_;
            advance_ = left.sign() > 0 ? left : Decimal(0);
            return done();
        }
        if (refundAmount_.sign() < 0 || refundAmount_ > head_.MONTOTOT.get())
            return refuse("Monto a devolver no puede ser mayor al total de la devolución.", refund_);
        // The rest of the total goes to one place only. Refunding 150 of 200 leaves a note of 50
        // on a partly paid invoice, or an advance of 50 on a fully paid one.
        const Decimal rest = head_.MONTOTOT.get() - refundAmount_;
        const bool fullyPaid = !paid_.isZero() && pending_.isZero();
        noteAmount_ = fullyPaid ? Decimal(0) : rest;
        advance_ = fullyPaid ? rest : Decimal(0);
        // Puts the whole refund in cash and clears the other means of payment before the detail
        // opens, so accepting the field again does not add to an earlier breakdown.
        head_.MONTOPAG = v2(refundAmount_);
        head_.MONTOEFE = v2(refundAmount_);
        for (auto* f : {&head_.MONTOCHE, &head_.MONTOTAR, &head_.MONTOINSTRU1, &head_.MONTOINSTRU2})
            *f = v2(Decimal(0));
        // A refund of zero needs no breakdown, and Shift+Tab must be able to go back without
        // opening the detail window.
        if (refundAmount_.sign() > 0 && KeyCode() != key::SHIFT_TAB) {
            const bool accepted = totals::DetallePago(document(), head_).accepted;
            backKeys();
            // If the detail is abandoned, the user returns to the refund and the pole display is
            // not updated.
            if (!accepted) {
                Select(refund_);
                return done();
            }
            totals::poleChange(head_);
        }
        return done();
    }

    // Refund and advance together may not pass what was paid. With payments of 300, a refund of
    // 200 and an advance of 150, the 350 is refused, the advance returns to 0 and the refund to
    // 300.
    int purchaseAdvance() {
        if (advance_ > draft_.source.payments || advance_ + refundAmount_ > draft_.source.payments) {
            ui::Message("Error en distribución de la devolución de los pagos realizados.", "Mensaje al usuario",
                        rt::Icon::Information);
            advance_ = Decimal(0);
            refundAmount_ = draft_.source.payments;
            Select(refund_);
            return level::Notify;
        }
        return done();
    }

    // A date outside the open period is refused where it is typed; leaving it
    // backwards takes it as it is.
    int dateAccepted() {
        if (KeyCode() != key::SHIFT_TAB && !totals::inPeriod(head_.FECEMIS.get())) {
            head_.FECEMIS = DCT.FECHAPROCESO;
            return refuse(totals::periodMessage(), date_);
        }
        if (shape_ != Shape::PurchaseInvoice) head_.FECVENC = head_.FECEMIS.get() + head_.DIASVEN.get();
        return done();
    }

    // The list of return types from the typed code: true when one was chosen.
    bool pickType() {
        TIPOSDEVOLUCION.buffer().clear();
        DEV.CODDEV = head_.CODDEV.get();
        ui::GlobalRequest = ui::SelectRecord;
        TiposDevolucion_Brw();
        backKeys();
        if (ui::GlobalResponse != ui::RequestCompleted) return false;
        head_.CODDEV = DEV.CODDEV.get();
        return true;
    }

    int typeAccepted(bool list) {
        // A blank code may be left behind here, so the user can move on; reaching the date offers
        // the list.
        if (!list && rt::blank(head_.CODDEV.get())) return done();
        TIPOSDEVOLUCION.buffer().clear();
        DEV.CODDEV = head_.CODDEV.get();
        // When the list was asked for, it opens without looking the code up. Otherwise it opens
        // only if the typed code is not found, since a non-zero result means no record.
        if ((list || TIPOSDEVOLUCION.file().get(DEV.KEYDEV01) != 0) && !pickType()) {
            Select(type_);
            return done();
        }
        typeName_ = clipped(DEV.NOMBRE.get());
        return done();
    }

    // Repeats the checks that moving between fields can skip, completes the header, and stores.
    // Each refusal leaves the window open with the entered values, so the user can correct them
    // and accept again.
    int save() {
        // Brings the date entry into the header before the period check and the save read it.
        window.update(date_);
        if (rt::blank(head_.CODDEV.get())) return refuse("No ha indicado el tipo de devolución", type_);
        TIPOSDEVOLUCION.buffer().clear();
        DEV.CODDEV = head_.CODDEV.get();
        TIPOSDEVOLUCION.file().get(DEV.KEYDEV01);
        // Checked again because the date may never have been visited, and Shift+Tab leaves it
        // without a check.
        if (!periodHolds(date_)) return level::Notify;
        head_.FECVENC = head_.FECEMIS.get();
        if (shape_ == Shape::DeliveryNote) {
            if (const core::SaveResult saved = saveDeliveryNoteReturn(keyed()); !saved.stored) {
                core::showFailure(saved);
                Select(type_);
                return level::Notify;
            }
        } else {
            // Each part is tested for a negative as well as the sum: with a total of 200, a refund
            // of 250 and a note of -50 would otherwise add up to an acceptable 200. A sum below
            // the total is allowed.
            if (refundAmount_.sign() < 0 || noteAmount_.sign() < 0 || advance_.sign() < 0 ||
                refundAmount_ + noteAmount_ + advance_ > head_.MONTOTOT.get())
                return refuse(
                    "Lo devuelto por caja, la nota y el anticipo no pueden sumar más que el total de la "
                    "devolución.",
                    refundHidden_ ? note_ : refund_);
            // Copies the function of each card type used in the payment detail into the header. A
            // blank code is skipped, and one not found leaves its function field unchanged.
            for (int i = 0; i < 2; ++i) {
                data::TextRef& code = i == 0 ? head_.CODTARINSTRU1 : head_.CODTARINSTRU2;
                if (rt::blank(code.get())) continue;
                TIPOSTAR.buffer().clear();
                TAR.CODTAR = code.get();
                if (TIPOSTAR.file().get(TAR.KEYTAR01) == 0)
                    (i == 0 ? head_.FUNCION1 : head_.FUNCION2) = TAR.FUNCION.get();
            }
            // A refund taken as the window proposed it never went through the payment
            // detail: it leaves the box in cash, as its caption says.
            const Decimal detailed = head_.MONTOEFE.get() + head_.MONTOCHE.get() + head_.MONTOTAR.get() +
                                     head_.MONTOINSTRU1.get() + head_.MONTOINSTRU2.get();
            if (shape_ != Shape::PurchaseInvoice && refundAmount_.sign() > 0 && detailed.isZero()) {
                head_.MONTOEFE = v2(refundAmount_);
                head_.CAMBIO = v2(Decimal(0));
            }
            // Both fields must be set before keyed() below, which copies the header into the draft
            // being saved.
            head_.MONTOPAG = v2(refundAmount_);
            head_.MONTOSAL = v2(noteAmount_);
            InvoiceReturn r;
            r.refund = refundAmount_;
            r.draft = keyed();
            r.note = noteAmount_;
            r.advance = advance_;
            r.salesperson = head_.CODVEN.get();
            // Only the purchase form asks the save to take the invoice's figures.
            r.copyInvoice = shape_ == Shape::PurchaseInvoice;
            r.returnType = head_.CODDEV.get();
            r.issue = head_.FECEMIS.get();
            // On failure the reason is shown and nothing below runs, so SGLO.GRABO stays 0 and the
            // window remains open.
            if (const core::SaveResult saved = saveInvoiceReturn(r); !saved.stored) {
                core::showFailure(saved);
                Select(shape_ == Shape::Invoice && discount_ ? discount_ : type_);
                return level::Notify;
            }
        }
        GLO.CODIGO = "";
        SGLO.GRABO = 1;
        PostClose();
        return level::Notify;
    }

    // The return as handed over, with the copies asked here and the header
    // as the window leaves it.
    ReturnDraft keyed() const {
        ReturnDraft d = draft_;
        d.copies = copies_;
        d.header.copyFrom(head_);
        return d;
    }

    // The header the window keys, its own copy of the one handed over.
    CPDOCUML_Record& head_;
    Shape shape_;
    ReturnDraft draft_;
    std::uint8_t copies_ = 0;
    totals::OpenFiles files_;
    // Zero means this shape has no such control. Code that compares the current field with these
    // ids must allow for a field number of 0.
    int discount_ = 0, tax_ = 0, refund_ = 0, note_ = 0, advanceField_ = 0;
    int type_ = 0, lookup_ = 0, date_ = 0, accept_ = 0, cancel_ = 0;
    std::string facdev_, discountText_, taxText_, typeName_;
    // Invoice form only: what openInvoice() read or worked out at the start. paid_ and pending_
    // also decide in refundAccepted() whether the rest becomes a note or an advance.
    Decimal paid_, pending_, gross_, base_, tax0_, withholdingRate_;
    std::pair<Decimal, Decimal> otherRates_[2];  // the reduced and luxury bases and taxes the window opened with
    // Index 0 is the reduced rate and 1 the luxury rate, here and in the two accessors below. They
    // return references into head_, so assigning through them changes the header.
    decltype(CPDOCUML_Record::BASEIMPONIBLER)& otherBase(std::size_t i) {
        return i == 0 ? head_.BASEIMPONIBLER : head_.BASEIMPONIBLEL;
    }
    decltype(CPDOCUML_Record::MONTOIMPR)& otherTax(std::size_t i) { return i == 0 ? head_.MONTOIMPR : head_.MONTOIMPL; }
    // The general tax rate of the document given back.
    const Decimal& rate() const { return draft_.source.taxRates[0]; }
    decltype(CPDOCUML_Record::PORIMPR)& otherRate(std::size_t i) { return i == 0 ? head_.PORIMPR : head_.PORIMPL; }
    // The split as shown and typed. These are the working values; the header's MONTOPAG and
    // MONTOSAL receive the final refund and note in save(), while the advance travels only in
    // InvoiceReturn.
    Decimal refundAmount_, noteAmount_, advance_;
    bool refundHidden_ = false;
    Decimal figures_[5];
};

// Runs the window to its end and returns nothing; the outcome is left in SGLO.GRABO.
void run(Shape shape, const char* procedure, const ReturnDraft& draft) {
    ReturnTotals w(shape, procedure, draft);
    w.Run();
}

}  // namespace

void TotalDev_ComprasVentas(const ReturnDraft& draft) { run(Shape::Invoice, "TotalDev_ComprasVentas", draft); }
void TotalDev_COMPRAS(const ReturnDraft& draft) { run(Shape::PurchaseInvoice, "TotalDev_COMPRAS", draft); }
void TotalDevNE(const ReturnDraft& draft) { run(Shape::DeliveryNote, "TotalDevNE", draft); }
// Differs from the function above only in the procedure name given to the window; the side is
// carried by the draft.
void TotalDevNE_COMPRAS(const ReturnDraft& draft) { run(Shape::DeliveryNote, "TotalDevNE_COMPRAS", draft); }

}  // namespace clinora::sales::returns
