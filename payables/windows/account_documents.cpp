// The entry of a supplier's invoice or credit note on the account window:
// the amounts and taxes as typed or worked out, the checks and the save.
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/transaction.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/module.hpp"
#include "payables/payables.hpp"
#include "payables/windows/account_screen.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables::accounts {

using namespace core;
using D = CPDOCUML_Record::F;
using P = PROCLIML_Record::F;

// Clearing the fields has to come before invoiceRates: TaxField::clear also zeroes the rate, so
// the other order would leave the second and third taxes at 0 %. The registration, issue and due
// dates all start equal, which passes the due-date check.
void AccountDocuments::prepareInvoice() {
    invoice_ = {};
    invoice_.registered = invoice_.issued = DCT.FECHAPROCESO;
    invoice_.due = invoice_.issued;
    baseA_ = baseB_ = baseC_ = Decimal(0);
    for (TaxField* t : {&taxA, &taxB, &taxC, &tax2, &tax3, &withheld}) t->clear();
    invoiceRates();
    affectsBook_ = 1;
    invoiceTotal_ = Decimal(0);
    if (loaded()) Select(invNumber);
}

// Clears the tax fields first and sets their rates after, since a credit note keeps every rate
// inside its TaxField and clear would wipe it. There is no separate issue date here;
// saveCreditNote takes it from the registration date.
void AccountDocuments::prepareCreditNote() {
    credit_ = {};
    credit_.kind = "N/C";
    credit_.registered = DCT.FECHAPROCESO;
    credit_.due = credit_.registered;
    for (TaxField* t : {&ncVat, &ncTax2, &ncTax3, &ncWithheld}) t->clear();
    creditRates();
    creditAffectsBook_ = 1;
    creditTotal_ = Decimal(0);
    if (loaded()) Select(ncNumber);
}

// The comparison is exact, so any other spelling or casing of the supplier type counts as not
// exempt.
bool AccountDocuments::exempt() const { return rt::clip(PRO.TIPOCLI.get()) == "Exento"; }

// The first-tax rates are copied to applied ones, so typing another rate for this document leaves
// the configured rateA_ as it was. The withholding rate likewise lives in withholdingRate_ and not
// in withheld.rate.
void AccountDocuments::invoiceRates() {
    appliedA_ = rateA_;
    appliedB_ = rateB_;
    appliedC_ = rateC_;
    // Nothing is withheld unless the company is a special taxpayer and the supplier is not exempt.
    withholdingRate_ = DCT.CONESPECIAL && !exempt() ? PRO.PORRETIMP.get() : Decimal(0);
    tax2.rate = DCT.IMPPOR2.get();
    tax3.rate = DCT.IMPPOR3.get();
}

// Unlike the invoice's, these rates go straight into the fields, so a clear() on one of them also
// loses its rate until this runs again.
void AccountDocuments::creditRates() {
    ncVat.rate = rateA_;
    ncWithheld.rate = DCT.CONESPECIAL && !exempt() ? PRO.PORRETIMP.get() : Decimal(0);
    ncTax2.rate = DCT.IMPPOR2.get();
    ncTax3.rate = DCT.IMPPOR3.get();
}

// Taxes switched off in the settings are emptied before the sum, so a leftover amount cannot enter
// the total. With net 1000, first tax 160 and 120 withheld, the total is 1040. The sum starts from
// the net, not from the three bases.
void AccountDocuments::recalcInvoice() {
    if (DCT.ACTIMP2 == 0) tax2.clear();
    if (DCT.ACTIMP3 == 0) tax3.clear();
    if (DCT.CONESPECIAL == 0) withheld.clear();
    invoiceTotal_ = invoice_.net + taxA.value + taxB.value + taxC.value + tax2.value + tax3.value - withheld.value;
}

// Multiplies before dividing, and set rounds to two decimals: a rate of 3 on a base of 1000 gives
// 30.00. A field whose rate was cleared comes out at zero.
void AccountDocuments::otherTaxes(TaxField& t2, TaxField& t3, const Decimal& base) {
    t2.set(t2.rate * base / Decimal(100));
    t3.set(t3.rate * base / Decimal(100));
}

// Takes the whole net as the first base. For an exempt supplier only that base and the total
// change; the tax fields keep what they hold.
void AccountDocuments::invoiceFromNet() {
    baseA_ = invoice_.net;
    if (!exempt()) {
        taxA.set(appliedA_ * invoice_.net / Decimal(100));
        // Needs the first tax already set, because the withholding is a share of the taxes and not
        // of the net: net 1000 at 16 % gives 160, and 75 % of that withholds 120.
        withheld.set((taxB.value + taxA.value + taxC.value) * withholdingRate_ / Decimal(100));
        otherTaxes(tax2, tax3, baseA_);
    }
    recalcInvoice();
}

// Works each tax out from its own base, leaving the net alone. The three taxes must be set before
// the withholding, which is taken from their rounded amounts.
void AccountDocuments::invoiceFromBases() {
    otherTaxes(tax2, tax3, baseA_);
    taxA.set(baseA_ * appliedA_ / Decimal(100));
    taxB.set(baseB_ * appliedB_ / Decimal(100));
    taxC.set(baseC_ * appliedC_ / Decimal(100));
    withheld.set((taxB.value + taxA.value + taxC.value) * withholdingRate_ / Decimal(100));
    recalcInvoice();
}

// Shared by the amount and percentage entries of both documents. On success the field holds the
// rounded amount and `rate` the rate that goes with it. On refusal it returns false without
// touching the total, so the caller has to recalculate.
bool AccountDocuments::taxTyped(TaxField& t, const Decimal& base, Decimal& rate) {
    window.update(t.control);
    const AmountEntry e = amountOrPercent(t.text, base, base);
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        t.clear();
        // For the invoice's first tax `rate` is appliedA_, which t.clear() does not reach, so it
        // is zeroed here.
        rate = Decimal(0);
        Select(t.control);
        return false;
    }
    t.set(e.amount);
    rate = e.rate;
    return true;
}

// Asks only when the rate is neither zero nor exactly the company's: with a company rate of 16, a
// rate of 16.01 brings the question and 16 does not. Accepting replaces the rate alone; the tax
// amount stays as keyed.
void AccountDocuments::roundingQuestion(Decimal& rate) {
    if (rate == companyRate_ || rate.isZero()) return;
    if (ui::Confirm("Matemáticamente, por efectos del redondeo el porcentaje del " + GLO.IDIMPUESTO.str() + " da " +
                        rate.toString() + "%.|¿Desea redondear el porcentaje a " +
                        std::string(rt::trim(rt::formatNumber(companyRate_, "@n7.2"))) + "%?. ",
                    true))
        rate = companyRate_;
}

// Expects one of the three tax controls; whatever is not the first or second tax is handled as the
// third.
void AccountDocuments::invoiceTaxEntry(int f) {
    TaxField& t = f == taxA.control ? taxA : f == tax2.control ? tax2 : tax3;
    // The first tax keeps its working rate in appliedA_, the other two in their own field.
    Decimal& rate = f == taxA.control ? appliedA_ : t.rate;
    if (!taxTyped(t, baseA_, rate)) {
        // The withholding is a share of the taxes, so a refused first tax takes it, and its rate,
        // down to zero.
        if (&t == &taxA) {
            withheld.clear();
            withholdingRate_ = Decimal(0);
        }
        return recalcInvoice();
    }
    if (&t == &taxA) {
        const bool typedAmount = taxA.text.find('%') == std::string::npos;
        if (typedAmount) withholdingRate_ = taxA.value.isZero() ? Decimal(0) : PRO.PORRETIMP.get();
        otherTaxes(tax2, tax3, baseA_);
        recalcInvoice();
        roundingQuestion(appliedA_);
    }
    recalcInvoice();
}

// The amount withheld is measured against the sum of the three taxes, not against the net: with
// taxes of 160, 75 % stands for 120. A refusal zeroes both the amount and withholdingRate_, which
// is the rate saved with the invoice.
void AccountDocuments::invoiceWithholding() {
    window.update(withheld.control);
    const Decimal taxes = taxA.value + taxB.value + taxC.value;
    AmountRules rules;
    rules.leadingMarks = false;
    rules.tooMuch = "Retención no puede ser mayor a los impuestos.";
    rules.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
    const AmountEntry e = amountOrPercent(withheld.text, taxes, taxes, rules);
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        withheld.clear();
        withholdingRate_ = Decimal(0);
        Select(withheld.control);
    } else {
        withheld.set(e.amount);
        withholdingRate_ = e.rate;
    }
    recalcInvoice();
}

// Empties the unused taxes before adding up. A net of 500 with VAT of 80 and 60 withheld gives
// 520.
void AccountDocuments::recalcCredit() {
    if (DCT.ACTIMP2 == 0) ncTax2.clear();
    if (DCT.ACTIMP3 == 0) ncTax3.clear();
    if (DCT.CONESPECIAL == 0) ncWithheld.clear();
    creditTotal_ = credit_.net + ncVat.value - ncWithheld.value + ncTax2.value + ncTax3.value;
}

// With `fromNet` the net becomes the base, and an exempt supplier's taxes are left alone. Without
// it the base was keyed by itself, and the taxes are worked out from it even for an exempt
// supplier.
void AccountDocuments::creditFromNet(bool fromNet) {
    if (fromNet) credit_.base = credit_.net;
    if (!fromNet || !exempt()) {
        ncVat.set(ncVat.rate * credit_.base / Decimal(100));
        // Reads the VAT just set above, so the two lines cannot change places.
        ncWithheld.set(ncWithheld.rate * ncVat.value / Decimal(100));
        otherTaxes(ncTax2, ncTax3, credit_.base);
    }
    recalcCredit();
}

// Every rate here is the field's own, so a refusal has already zeroed it through clear(). Any
// control other than the VAT or second tax is taken as the third.
void AccountDocuments::creditTaxEntry(int f) {
    TaxField& t = f == ncVat.control ? ncVat : f == ncTax2.control ? ncTax2 : ncTax3;
    if (!taxTyped(t, credit_.base, t.rate)) {
        // Without its VAT there is nothing to withhold from, so the amount and its rate go too.
        if (&t == &ncVat) ncWithheld.clear();
        return recalcCredit();
    }
    if (&t == &ncVat) {
        if (ncVat.text.find('%') == std::string::npos) ncWithheld.rate = PRO.PORRETIMP.get();
        otherTaxes(ncTax2, ncTax3, credit_.base);
        roundingQuestion(ncVat.rate);
    }
    recalcCredit();
}

// Two different amounts are passed, the credit note's base and its VAT, where the invoice passes
// its taxes twice; the first refusal text speaks of the net amount accordingly.
void AccountDocuments::creditWithholding() {
    window.update(ncWithheld.control);
    AmountRules rules;
    rules.tooMuch = "Retención no puede ser mayor al monto neto de la transacción.";
    rules.leadingAbove100 = "retención no puede ser mayor al 100 %.";
    rules.trailingAbove100 = "% Retención no  puede ser mayor al 100 %.";
    const AmountEntry e = amountOrPercent(ncWithheld.text, credit_.base, ncVat.value, rules);
    if (!e.refusal.empty()) {
        ui::Warn(e.refusal);
        ncWithheld.clear();
        Select(ncWithheld.control);
    } else {
        ncWithheld.set(e.amount);
        ncWithheld.rate = e.rate;
        otherTaxes(ncTax2, ncTax3, credit_.base);
    }
    recalcCredit();
}

// Looks the number up by supplier and document kind. One already used is announced, emptied
// through the reference and focused again. For an invoice, a number that passes is copied over the
// fiscal control number, an empty one included.
void AccountDocuments::checkDuplicate(const char* kind, std::string& number, int control) {
    window.update(control);
    // Cleared first so that no value of a record read earlier stays in the buffer used for the
    // search.
    CPDALIAS.buffer().clear();
    ACP.TIPREG = 0;
    ACP.CODIGO = GLO.CODIGO.str();
    ACP.TIPTRAN = kind;
    ACP.NUMREF = number;
    data::RecordFile& f = CPDALIAS.file();
    // Positioning on the key and reading on may land on a neighbouring record, so each field is
    // compared again before calling it a duplicate. An empty number skips the search.
    if (!rt::blank(number) && f.setKeyFrom(ACP.KEYCPD03) == 0 && f.next() == 0 && ACP.TIPREG.get() == 0 &&
        ACP.CODIGO.get() == GLO.CODIGO.str() && ACP.TIPTRAN.get() == kind && ACP.NUMREF.get() == number) {
        ui::Warn("Nro. de documento ya existe, para este proveedor.");
        number.clear();
        Select(control);
    } else if (std::string_view(kind) == "FAC") {
        invoice_.fiscalControl = number;
    }
    window.display();
}

// The control is noted as well as focused, so that documentChecks lets the focus arrive there
// without checking again.
void AccountDocuments::sendBack(int control) {
    sentBack_.push_back(control);
    Select(control);
}

bool AccountDocuments::documentChecks(int f) {
    // A field the checks sent the focus to is let through once. Without this, landing on an empty
    // description with the number also empty would raise the number's warning again and move the
    // focus away. The entry is removed, so the next arrival is checked.
    if (const auto back = std::find(sentBack_.begin(), sentBack_.end(), f); back != sentBack_.end()) {
        sentBack_.erase(back);
        return true;
    }
    // Each function returns true at once for a control it does not list, so one call to both
    // serves either document.
    return invoiceChecks(f) && creditChecks(f);
}

// Zero passes as no tax. Otherwise the match is exact: with 16 configured, 16.01 is refused, which
// is what accepting roundingQuestion avoids when the company's rate is among the three.
bool AccountDocuments::configuredRate(const Decimal& rate) {
    if (rate.isZero() || rate == rateA_ || rate == rateB_ || rate == rateC_) return true;
    ui::Message("% de " + GLO.IDIMPUESTO.str() + " no puede ser diferente a los configurados", "Mensaje de advertencia",
                rt::Icon::Exclamation);
    return false;
}

// Each letter names a case of the switch below and they run in the order written, so later fields
// add checks to those of earlier ones. The rate, T, is checked only on accepting. A control not
// listed returns before the sent-back list is cleared.
bool AccountDocuments::invoiceChecks(int f) {
    std::string_view checks;
    if (f == invDescription)
        checks = "N";
    else if (f == invRegistered)
        checks = "ND";
    else if (f == invDays)
        checks = "NDR";
    else if (f == invDue)
        checks = "NDRE";
    else if (f == invNet)
        checks = "NDREV";
    else if (f == taxA.control || f == tax2.control || f == tax3.control || f == withheld.control)
        checks = "NDREVM";
    else if (f == invBaseA)
        checks = "M";
    else if (f == invAccept)
        checks = "NDREVMT";
    else
        return true;
    sentBack_.clear();
    // Takes the text on the screen into the variables, which the checks below read.
    Update();
    // Reaching the net or the first base restores the starting rates, dropping any rate typed
    // before.
    if (f == invNet || f == invBaseA) invoiceRates();
    auto fail = [this](const char* text, int control) {
        ui::Warn(text);
        sendBack(control);
    };
    bool ok = true;
    for (const char c : checks) {
        switch (c) {
        case 'N':
            // The only failure that does not end the loop: with number and description both empty,
            // both are announced, and `ok` keeps the result false.
            if (rt::blank(invoice_.number)) fail("No ha indicado el Número del documento.", invNumber), ok = false;
            break;
        case 'D':
            if (rt::blank(invoice_.description1))
                return fail("No ha indicado la descripción del documento.", invDescription), false;
            break;
        case 'R':
            if (invoice_.registered == 0)
                return fail("No ha indicado la fecha de registro del documento.", invRegistered), false;
            break;
        case 'E':
            if (invoice_.issued == 0)
                return fail("No ha indicado la fecha de emisión del documento.", invIssued), false;
            break;
        case 'V':
            // Equal dates pass. On the way to the net the focus goes to the issue date, otherwise
            // to the due date.
            if (invoice_.due < invoice_.issued)
                return fail("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.",
                            f == invNet ? invIssued : invDue),
                       false;
            break;
        case 'M':
            if (invoice_.net.isZero()) return fail("No se aceptan montos en cero.", invNet), false;
            break;
        case 'T':
            // configuredRate has already shown its own message, so the focus is sent back without
            // a second warning.
            if (!configuredRate(appliedA_)) return sendBack(invNet), false;
            break;
        }
    }
    return ok;
}

// Works like invoiceChecks, but most failures let the loop go on, so one pass can announce several
// and note several fields as sent back.
bool AccountDocuments::creditChecks(int f) {
    std::string_view checks;
    if (f == ncDescription)
        checks = "N";
    else if (f == ncDescription2 || f == ncRegistered)
        checks = "ND";
    else if (f == ncDays || f == ncDue)
        checks = "NDF";
    else if (f == ncNet)
        checks = "NDFV";
    else if (f == ncBase)
        checks = "M";
    else if (f == ncVat.control || f == ncWithheld.control || f == ncTax2.control || f == ncTax3.control)
        checks = "NDFVM";
    else if (f == ncAccept)
        checks = "NDFVMT";
    else
        return true;
    sentBack_.clear();
    Update();
    if (f == ncNet || f == ncBase) creditRates();
    bool ok = true;
    // Sets `ok` itself, so a case only has to call it for the final result to be false.
    auto fail = [&](const char* text, int control) {
        ui::Warn(text);
        sendBack(control);
        ok = false;
    };
    for (const char c : checks) {
        switch (c) {
        case 'N':
            if (rt::blank(credit_.number)) fail("Indique el número del documento.", ncNumber);
            break;
        case 'D':
            if (rt::blank(credit_.description1)) fail("Indique la descripción del documento.", ncDescription);
            break;
        case 'F':
            if (credit_.registered == 0) fail("No ha indicado la fecha del documento.", ncRegistered);
            break;
        case 'V':
            // Compared with the registration date, since that is also saved as the issue date.
            if (credit_.due < credit_.registered)
                fail("La fecha de Vencimiento no puede ser menor a la fecha de emisión o expedición.", ncDue);
            break;
        case 'M':
            if (credit_.net.isZero()) {
                fail("No se aceptan montos en cero.", ncNet);
                if (f == ncBase) return false;
            }
            break;
        case 'T':
            if (!configuredRate(ncVat.rate)) return sendBack(ncNet), false;
            break;
        }
    }
    return ok;
}

// Takes the document by value, so the keyed one stays intact if the save fails. `rateA` comes
// separately because the invoice does not keep it in its TaxField. The withholding rate is left to
// the caller.
SupplierDocument AccountDocuments::filled(SupplierDocument d, const TaxField& a, const TaxField& t2, const TaxField& t3,
                                          const TaxField& w, const Decimal& rateA) const {
    d.name = name_;
    d.taxA = a.value;
    d.rateA = rateA;
    d.tax2 = t2.value;
    d.rate2 = t2.rate;
    d.tax3 = t3.value;
    d.rate3 = t3.rate;
    d.withheld = w.value;
    d.affectsBook = affectsBook_ != 0;
    return d;
}

void AccountDocuments::saveInvoice() {
    // Calls the checks directly, not through documentChecks, so the sent-back exemption does not
    // apply to saving.
    if (!invoiceChecks(invAccept)) return;
    SupplierDocument d = filled(invoice_, taxA, tax2, tax3, withheld, rateA_);
    d.base = baseA_;
    d.baseB = baseB_;
    d.baseC = baseC_;
    d.taxB = taxB.value;
    d.rateB = rateB_;
    d.taxC = taxC.value;
    d.rateC = rateC_;
    d.withholdingRate = withholdingRate_;
    d.seller = PRO.CODVEN.get();
    // When it is not stored, the form keeps what was typed and the focus returns to the number.
    // Only after success are the totals read again and the form emptied.
    if (!core::storedElseShown(saveSupplierDocument(d))) return Select(invNumber);
    totals_ = accountTotals(GLO.CODIGO.str());
    prepareInvoice();
    window.display();
}

void AccountDocuments::saveCreditNote() {
    if (!creditChecks(ncAccept)) return;
    if (rt::blank(credit_.description1) || rt::blank(credit_.number) || credit_.registered == 0 || credit_.due == 0 ||
        credit_.net.isZero()) {
        ui::Warn("Faltan datos por indicar.");
        return Select(ncNumber);
    }
    SupplierDocument d = filled(credit_, ncVat, ncTax2, ncTax3, ncWithheld, ncVat.rate);
    // The form has no issue date of its own.
    d.issued = d.registered;
    // Replaces the value `filled` took from the invoice's purchase-book box.
    d.affectsBook = creditAffectsBook_ != 0;
    d.withholdingRate = ncWithheld.rate;
    if (!core::storedElseShown(saveSupplierDocument(d))) return Select(ncNumber);
    totals_ = accountTotals(GLO.CODIGO.str());
    prepareCreditNote();
    window.display();
}

}  // namespace clinora::payables::accounts
