// The credit-note tab of the supplier's account window.
#include "payables/windows/account_credit_note.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables::accounts {

using namespace core;

void CreditNoteTab::declare(int sheet) {
    openTab(sheet, "?TabNotaCredito", "Nota de &Crédito  ", "?LOC:NUMREF1", "Número N/C:");
    ui::Window& w = w_;
    const int t = tab_;
    description_ = entry("?LOC:DESCRIP11", "Detalle:", "@s60", doc_.description1, 60);
    description2_ = w.entry("?LOC:DESCRIP21", "@s60", t).use(doc_.description2, 60);
    registered_ = entry("?LOC:FECEMIS1", "F. Emis/exped:", "@d06b", doc_.registered);
    days_ = entry("?LOC:DIASVEN1", "Días de Vencimiento:", "@n4", doc_.days);
    due_ = entry("?LOC:FECVENC1", "F. Vencimiento:", "@d06b", doc_.due);
    net_ = entry("?LOC:MONTOSUB1", "Monto:", "@n-23.2", doc_.net);
    base_ = entry("?GLO:BASEIMPONIBLE1", "Base imponible:", "@n-23.2", doc_.base);
    vat_.declare(w, t, "?LOC:MONTOIMP1", "Impuesto:");
    tax2_.declare(w, t, "?LOC:MONTOIMP12", "Impuesto 2:");
    tax3_.declare(w, t, "?LOC:MONTOIMP13", "Impuesto 3:");
    withheld_.declare(w, t, "?LOC:MONTOIMPRET1", "Retenido:");
    finance_.declare(w, t, "1", doc_.classifier, doc_.fiscalControl, affectsBook_);
    w.prompt("?Prompt:LOC:MONTOTOT1", "Total N/D:", t);
    w.string("?LOC:MONTOTOT1", t).picture("@n-23.2").use(total_);
    accept_ = w.button("?ACEPTARND", "&Aceptar", t);
    cancel_ = w.button("?CANCELARND", "Cancelar", t);
}

// The rates are set after the tax fields are cleared, so the new note starts with them in place.
// The due date starts equal to the registration date.
void CreditNoteTab::prepare() {
    doc_ = {};
    doc_.kind = "N/C";
    doc_.registered = DCT.FECHAPROCESO;
    doc_.due = doc_.registered;
    for (TaxField* t : {&vat_, &tax2_, &tax3_, &withheld_}) t->clear();
    startRates();
    showWithheld();
    affectsBook_ = 1;
    total_ = Decimal(0);
    if (account_.supplierLoaded()) w_.select(number_);
}

// Only the rates are set; the amounts follow in fromNet(). The withholding rate is zero unless
// DCT.CONESPECIAL is set and the supplier is not exempt. checks() calls this again when the focus
// reaches the net or base amount, so a rate typed earlier gives way to the configured one.
void CreditNoteTab::startRates() {
    vat_.rate = rates_.a;
    withheld_.rate = DCT.CONESPECIAL && !exemptSupplier() ? PRO.PORRETIMP.get() : Decimal(0);
    tax2_.rate = DCT.IMPPOR2.get();
    tax3_.rate = DCT.IMPPOR3.get();
}

bool CreditNoteTab::accepted(int f) {
    // The shared buttons and the number are tried first; what remains is the dates, the amounts
    // and the taxes. False tells the caller that the control is not handled here.
    if (buttonOrNumber(f, "N/C")) return true;
    if (f == registered_ || f == days_) {
        // The dates and the interval are kept in step: 10 March with 30 days gives 9 April, and a
        // typed due date sets the days instead.
        doc_.due = doc_.registered + doc_.days;
    } else if (f == due_) {
        doc_.days = std::abs(long(doc_.due) - long(doc_.registered));
    } else if (f == net_ || f == base_) {
        fromNet(f == net_);
    } else if (f == vat_.control || f == tax2_.control || f == tax3_.control) {
        taxTyped(f);
    } else if (f == withheld_.control) {
        withholding();
    } else {
        return false;
    }
    w_.display();
    return true;
}

void CreditNoteTab::recalc() {
    // Comes before the sum, so that the total is worked out from the fields as this call leaves
    // them.
    clearUnused();
    // The withheld amount is subtracted while the other taxes are added: net 1000, VAT 160 and 120
    // withheld give 1040, before the second and third tax.
    total_ = doc_.net + vat_.value - withheld_.value + tax2_.value + tax3_.value;
}

void CreditNoteTab::fromNet(bool net) {
    // A typed net amount becomes the base as well, while a typed base leaves the net alone, so
    // part of the net can stay untaxed.
    if (net) doc_.base = doc_.net;
    // For an exempt supplier a net amount works out no taxes, but a base typed by hand does.
    if (!net || !exemptSupplier()) {
        vat_.set(vat_.rate * doc_.base / Decimal(100));
        // Withholding is a share of the VAT, not of the base, so the VAT has to be set first. A
        // base of 1000 at 16 % gives 160, and a withholding rate of 75 % of that gives 120.
        withheld_.set(withheld_.rate * vat_.value / Decimal(100));
        otherTaxes(tax2_, tax3_, doc_.base);
    }
    recalc();
}

void CreditNoteTab::taxTyped(int f) {
    TaxField& t = f == vat_.control ? vat_ : f == tax2_.control ? tax2_ : tax3_;
    if (!t.typed(w_, doc_.base, t.rate)) {
        // The withheld amount rests on the VAT, so it goes too when the VAT entry is not taken.
        // The second and third tax do not depend on it and stay.
        if (&t == &vat_) withheld_.clear();
        return recalc();
    }
    if (&t == &vat_) {
        if (vat_.text.find('%') == std::string::npos) withheld_.rate = PRO.PORRETIMP.get();
        otherTaxes(tax2_, tax3_, doc_.base);
        rates_.offerRounding(vat_.rate);
    }
    recalc();
}

void CreditNoteTab::withholding() {
    // Brings the typed text into withheld_.text, which is parsed below as either an amount or a
    // percentage.
    w_.update(withheld_.control);
    AmountRules rules;
    rules.tooMuch = "Retención no puede ser mayor al monto neto de la transacción.";
    rules.leadingAbove100 = "retención no puede ser mayor al 100 %.";
    rules.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
    const AmountEntry e = amountOrPercent(withheld_.text, doc_.base, vat_.value, rules);
    // A refused entry is cleared and gets the focus back; an accepted one keeps both its amount
    // and its rate, since save() stores the rate as well. Either way the total is worked out
    // again.
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        withheld_.clear();
        w_.select(withheld_.control);
    } else {
        withheld_.set(e.amount);
        withheld_.rate = e.rate;
        otherTaxes(tax2_, tax3_, doc_.base);
    }
    recalc();
}

bool CreditNoteTab::checks(int f) {
    // Each letter names one check in the switch below, and they run in the order written. The
    // later the field, the longer its list: the due date asks for number, description and date,
    // and the accept button for all of them. A control without a list passes.
    const std::string_view list =
        checksAt(f, {{{description_}, "N"},
                     {{description2_, registered_}, "ND"},
                     {{days_, due_}, "NDF"},
                     {{net_}, "NDFV"},
                     {{base_}, "M"},
                     {{vat_.control, withheld_.control, tax2_.control, tax3_.control}, "NDFVM"},
                     {{accept_}, "NDFVMT"}});
    if (list.empty()) return true;
    beginChecks();
    // Done before the amount is typed, so that fromNet() finds the starting rates when it is
    // accepted.
    if (f == net_ || f == base_) startRates();
    bool ok = true;
    // Marks the failure without ending the loop, so a blank number and a blank description give
    // two warnings in a row.
    auto fail = [&](const char* text, int control) {
        ui::Warn(text);
        sentBack_.to(w_, control);
        ok = false;
    };
    for (const char c : list) {
        switch (c) {
        case 'N':
            if (rt::blank(doc_.number)) fail("Indique el número del documento.", number_);
            break;
        case 'D':
            if (rt::blank(doc_.description1)) fail("Indique la descripción del documento.", description_);
            break;
        case 'F':
            if (doc_.registered == 0) fail("No ha indicado la fecha del documento.", registered_);
            break;
        case 'V':
            if (doc_.due < doc_.registered)
                fail("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.", due_);
            break;
        case 'M':
            if (doc_.net.isZero()) {
                fail("No se aceptan montos en cero.", net_);
                if (f == base_) return false;
            }
            break;
        case 'T':
            // No warning is given at this point; the focus goes back to the net amount and the
            // save is stopped.
            if (!rates_.configured(vat_.rate)) return sentBack_.to(w_, net_), false;
            break;
        }
    }
    return ok;
}

void CreditNoteTab::save() {
    if (!checks(accept_)) return;
    // Repeats the required fields and adds the due date, which checks() only compares with the
    // registration date.
    if (rt::blank(doc_.description1) || rt::blank(doc_.number) || doc_.registered == 0 || doc_.due == 0 ||
        doc_.net.isZero()) {
        ui::Warn("Faltan datos por indicar.");
        return void(w_.select(number_));
    }
    SupplierDocument d = filled(doc_, account_.supplier(), account_.supplierName(), vat_, tax2_, tax3_, withheld_,
                                vat_.rate, affectsBook_);
    // The tab has a single date entry for both, so the issue date is taken from the registration
    // date.
    d.issued = d.registered;
    d.withholdingRate = withheld_.rate;
    store(d);
}

}  // namespace clinora::payables::accounts
