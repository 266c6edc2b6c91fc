// The invoice tab of the supplier's account window.
#include "payables/windows/account_invoice.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables::accounts {

using namespace core;

// Keeps an invoice's dates, bases, taxes, withheld amount and total in step as each control is
// accepted, then stores them as one document. declare must run first, since it sets the control
// ids that accepted and checks compare with. accepted sends a changed amount to a routine that
// recomputes what depends on it and ends in recalc, where the total is summed. Those routines
// share the applied and withholding rates, which startRates fills and a typed tax or withheld
// amount can replace. save goes on only when its run of checks passes.
void InvoiceTab::declare(int sheet) {
    openTab(sheet, "?TabFactura", "&Factura ", "?LOC:NUMREF", "Nro. Factura:");
    ui::Window& w = w_;
    const int t = tab_;
    description_ = entry("?LOC:DESCRIP1", "Detalle:", "@s60", doc_.description1, 60);
    registered_ = entry("?LOC:FECEMIS", "Fecha registro:", "@d06b", doc_.registered);
    issued_ = entry("?LOC:FECHAEMISIONCOMPRA", "Fecha emisión:", "@d06b", doc_.issued);
    days_ = entry("?LOC:DIASVEN", "a días", "@n4", doc_.days);
    due_ = entry("?LOC:FECVENC", "Fecha Vencimiento:", "@d06b", doc_.due);
    net_ = entry("?LOC:MONTOSUB", "Monto:", "@n-23.2", doc_.net);
    baseAEntry_ = entry("?GLO:BASEIMPONIBLE", "Base imponible A:", "@n-23.2", baseA_);
    taxA_.declare(w, t, "?LOC:MONTOIMP", "Impuesto A:");
    baseBEntry_ = entry("?GLO:BASEIMPONIBLER", "Base imponible B:", "@n-23.2", baseB_);
    taxB_.declare(w, t, "?LOC:MONTOIMPR", "Impuesto B:");
    baseCEntry_ = entry("?GLO:BASEIMPONIBLEL", "Base imponible C:", "@n-23.2", baseC_);
    taxC_.declare(w, t, "?LOC:MONTOIMPL", "Impuesto C:");
    tax2_.declare(w, t, "?LOC:MONTOIMP2", "Impuesto 2:");
    tax3_.declare(w, t, "?LOC:MONTOIMP3", "Impuesto 3:");
    withheld_.declare(w, t, "?LOC:MONTOIMPRET", "Retenido:");
    w.prompt("?Prompt:LOC:MONTOTOT", "Total factura:", t);
    w.string("?LOC:MONTOTOT", t).picture("@n-23.2").use(total_);
    finance_.declare(w, t, "", doc_.classifier, doc_.fiscalControl, affectsBook_);
    accept_ = w.button("?ACEPTARFAC", "&Aceptar", t);
    cancel_ = w.button("?CANCELARFAC", "Cancelar", t);
}

void InvoiceTab::prepare() {
    doc_ = {};
    doc_.registered = doc_.issued = DCT.FECHAPROCESO;
    doc_.due = doc_.issued;
    baseA_ = baseB_ = baseC_ = Decimal(0);
    for (TaxField* t : {&taxA_, &taxB_, &taxC_, &tax2_, &tax3_, &withheld_}) t->clear();
    startRates();
    showWithheld();
    affectsBook_ = 1;
    total_ = Decimal(0);
    if (account_.supplierLoaded()) w_.select(number_);
}

void InvoiceTab::startRates() {
    appliedA_ = rates_.a;
    appliedB_ = rates_.b;
    appliedC_ = rates_.c;
    // Withholding needs both CONESPECIAL set and a supplier that is not exempt. Otherwise the rate
    // is 0, and so is the withheld amount computed from it.
    withholdingRate_ = DCT.CONESPECIAL && !exemptSupplier() ? PRO.PORRETIMP.get() : Decimal(0);
    tax2_.rate = DCT.IMPPOR2.get();
    tax3_.rate = DCT.IMPPOR3.get();
}

bool InvoiceTab::accepted(int f) {
    if (buttonOrNumber(f, "FAC")) return true;
    if (f == registered_ || f == issued_ || f == days_) {
        doc_.due = doc_.issued + doc_.days;
    } else if (f == due_) {
        // The days lose their sign: a due date 10 days before the issue date gives 10, not -10.
        // The dates stay as typed, so check V still refuses them.
        doc_.days = std::abs(long(doc_.due) - long(doc_.issued));
    } else if (f == net_) {
        fromNet();
    } else if (f == baseAEntry_ || f == baseBEntry_ || f == baseCEntry_) {
        fromBases();
    } else if (f == taxA_.control || f == tax2_.control || f == tax3_.control) {
        taxTyped(f);
    } else if (f == withheld_.control) {
        withholding();
    } else {
        return false;
    }
    w_.display();
    return true;
}

void InvoiceTab::recalc() {
    clearUnused();
    // The withheld tax is subtracted: net 1000, tax A 160 and withheld 120, with the other taxes
    // at 0, make 1040.
    total_ = doc_.net + taxA_.value + taxB_.value + taxC_.value + tax2_.value + tax3_.value - withheld_.value;
}

void InvoiceTab::fromNet() {
    // A newly keyed net goes whole to base A. With rate A at 16, withholding at 75 and taxes B and
    // C at 0, a net of 1000 gives tax A 160 and withheld 120. For an exempt supplier the taxes are
    // not recomputed here.
    baseA_ = doc_.net;
    if (!exemptSupplier()) {
        taxA_.set(appliedA_ * doc_.net / Decimal(100));
        withheld_.set((taxB_.value + taxA_.value + taxC_.value) * withholdingRate_ / Decimal(100));
        otherTaxes(tax2_, tax3_, baseA_);
    }
    recalc();
}

void InvoiceTab::fromBases() {
    otherTaxes(tax2_, tax3_, baseA_);
    taxA_.set(baseA_ * appliedA_ / Decimal(100));
    taxB_.set(baseB_ * appliedB_ / Decimal(100));
    taxC_.set(baseC_ * appliedC_ / Decimal(100));
    // Withholding is a share of taxes A, B and C, so the three must be set before this line. Taxes
    // 2 and 3 do not count towards it.
    withheld_.set((taxB_.value + taxA_.value + taxC_.value) * withholdingRate_ / Decimal(100));
    recalc();
}

void InvoiceTab::taxTyped(int f) {
    TaxField& t = f == taxA_.control ? taxA_ : f == tax2_.control ? tax2_ : tax3_;
    Decimal& rate = f == taxA_.control ? appliedA_ : t.rate;
    if (!t.typed(w_, baseA_, rate)) {
        if (&t == &taxA_) {
            withheld_.clear();
            withholdingRate_ = Decimal(0);
        }
        return recalc();
    }
    if (&t == &taxA_) {
        const bool typedAmount = taxA_.text.find('%') == std::string::npos;
        // A plain amount, without a percent sign, resets the withholding rate: 0 for a zero tax,
        // PRO.PORRETIMP for any other. An entry such as 8% leaves this rate as it was.
        if (typedAmount) withholdingRate_ = taxA_.value.isZero() ? Decimal(0) : PRO.PORRETIMP.get();
        otherTaxes(tax2_, tax3_, baseA_);
        recalc();
        rates_.offerRounding(appliedA_);
    }
    recalc();
}

void InvoiceTab::withholding() {
    w_.update(withheld_.control);
    const Decimal taxes = taxA_.value + taxB_.value + taxC_.value;
    AmountRules rules;
    rules.leadingMarks = false;
    rules.tooMuch = "Retención no puede ser mayor a los impuestos.";
    rules.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
    const AmountEntry e = amountOrPercent(withheld_.text, taxes, taxes, rules);
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        withheld_.clear();
        withholdingRate_ = Decimal(0);
        w_.select(withheld_.control);
    } else {
        // The rate is kept with the amount because a later change of base B or C recomputes the
        // withheld tax from it.
        withheld_.set(e.amount);
        withholdingRate_ = e.rate;
    }
    recalc();
}

bool InvoiceTab::checks(int f) {
    // Each letter is one check of the switch below. Reaching the net runs N, D, R, E and V, the
    // taxes add M, and the accept button adds T. Base A asks for M alone, that the net is not
    // zero.
    const std::string_view list =
        checksAt(f, {{{description_}, "N"},
                     {{registered_}, "ND"},
                     {{days_}, "NDR"},
                     {{due_}, "NDRE"},
                     {{net_}, "NDREV"},
                     {{taxA_.control, tax2_.control, tax3_.control, withheld_.control}, "NDREVM"},
                     {{baseAEntry_}, "M"},
                     {{accept_}, "NDREVMT"}});
    if (list.empty()) return true;
    beginChecks();
    // This comes before the checks, so reaching the net or base A restores the starting rates even
    // when a check then fails.
    if (f == net_ || f == baseAEntry_) startRates();
    auto fail = [this](const char* text, int control) {
        ui::Warn(text);
        sentBack_.to(w_, control);
    };
    bool ok = true;
    for (const char c : list) {
        switch (c) {
        case 'N':
            // The comma puts both actions under the if. There is no return, so the loop goes on
            // and ok carries the failure to the end.
            if (rt::blank(doc_.number)) fail("No ha indicado el Número del documento.", number_), ok = false;
            break;
        case 'D':
            if (rt::blank(doc_.description1))
                return fail("No ha indicado la descripción del documento.", description_), false;
            break;
        case 'R':
            if (doc_.registered == 0)
                return fail("No ha indicado la fecha de registro del documento.", registered_), false;
            break;
        case 'E':
            if (doc_.issued == 0) return fail("No ha indicado la fecha de emisión del documento.", issued_), false;
            break;
        case 'V':
            // Equal dates pass. When the net is being reached the focus goes back to the issue
            // date, otherwise to the due date.
            if (doc_.due < doc_.issued)
                return fail("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.",
                            f == net_ ? issued_ : due_),
                       false;
            break;
        case 'M':
            if (doc_.net.isZero()) return fail("No se aceptan montos en cero.", net_), false;
            break;
        case 'T':
            if (!rates_.configured(appliedA_)) return sentBack_.to(w_, net_), false;
            break;
        }
    }
    return ok;
}

void InvoiceTab::save() {
    if (!checks(accept_)) return;
    SupplierDocument d = filled(doc_, account_.supplier(), account_.supplierName(), taxA_, tax2_, tax3_, withheld_,
                                rates_.a, affectsBook_);
    // filled receives taxes A, 2 and 3 and the withheld amount. The bases, taxes B and C and the
    // remaining fields are set on its result before it is stored.
    d.base = baseA_;
    d.baseB = baseB_;
    d.baseC = baseC_;
    d.taxB = taxB_.value;
    d.rateB = rates_.b;
    d.taxC = taxC_.value;
    d.rateC = rates_.c;
    d.withholdingRate = withholdingRate_;
    d.seller = PRO.CODVEN.get();
    store(d);
}

}  // namespace clinora::payables::accounts
