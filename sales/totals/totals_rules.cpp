/*
 * Does the arithmetic of a sales header in place, plus its display and text helpers. Amounts pass
 * between steps through the header's own fields, so order matters: setRatesAndBases fills rates
 * and bases, computeTaxes turns them into tax amounts, documentTotal adds those up, and
 * splitPayment divides what was paid against that total. No step reruns an earlier one, so a
 * changed base or discount needs the later steps called again.
 */
#include "sales/totals/totals_rules.hpp"

#include <array>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/station_rates.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/totals/totals.hpp"

namespace clinora::sales::totals {

using namespace core;

// Blank text, or a lone "%", returns with number still true, so an empty field counts as valid
// input. The sign is not checked here.
Typed readTyped(std::string_view text) {
    Typed t;
    std::string s(rt::trim(text));
    // One "%" is removed, the leading one first; "10 %" becomes "10" after the second trim.
    if (!s.empty() && (s.front() == '%' || s.back() == '%')) {
        t.percent = true;
        if (s.front() == '%')
            s.erase(0, 1);
        else
            s.pop_back();
        s = std::string(rt::trim(s));
    }
    // Commas are dropped wherever they stand: "1,000.50" reads as 1000.50, and "10,5" as 105.
    std::string digits;
    for (char c : s)
        if (c != ',' && c != ' ') digits += c;
    if (digits.empty()) return t;
    bool ok = false;
    t.value = Decimal::parse(digits, &ok);
    t.number = ok;
    if (!ok) t.value = Decimal(0);
    return t;
}

Decimal money(const Decimal& v) { return v.round(2); }

// Rounds once, after the division: 33.33 at 16 gives 5.3328, kept as 5.33.
Decimal percentOf(const Decimal& a, const Decimal& percent) { return money(a * percent / Decimal(100)); }

// The rounded result does not always convert back: 1000 of 3000 gives 33.33, and percentOf(3000,
// 33.33) gives 999.90.
Decimal percentage(const Decimal& part, const Decimal& whole) {
    if (whole.isZero()) return Decimal(0);
    return money(part * Decimal(100) / whole);
}

std::string shown(const Decimal& v, std::string_view picture) {
    return std::string(rt::trim(rt::formatNumber(v, picture)));
}

Rates stationRates() {
    const auto r = core::stationTaxRates();
    return {r[0], r[1], r[2]};
}

void setRatesAndBases(Header& h, const Rates& rates, const saving::LineSums& sums) {
    h.PORIMP = rt::Value(rates.general);
    h.PORIMPR = rt::Value(rates.reduced);
    h.PORIMPL = rt::Value(rates.luxury);
    h.PORIMP2 = rt::Value(sums.rateTax2.get());
    h.PORIMP3 = rt::Value(sums.rateTax3.get());
    // The general base goes into two fields, but computeTaxes reads only BASEIMPONIBLEIVA;
    // changing BASEIMPONIBLE alone leaves the taxes as they were.
    h.BASEIMPONIBLEIVA = rt::Value(sums.baseGeneral.get());
    h.BASEIMPONIBLE = rt::Value(sums.baseGeneral.get());
    h.BASEIMPONIBLER = rt::Value(sums.baseReduced.get());
    h.BASEIMPONIBLEL = rt::Value(sums.baseLuxury.get());
}

void computeTaxes(Header& h) {
    const Decimal general = h.BASEIMPONIBLEIVA.get();
    h.MONTOIMP = rt::Value(percentOf(general, h.PORIMP.get()));
    h.MONTOIMPR = rt::Value(percentOf(h.BASEIMPONIBLER.get(), h.PORIMPR.get()));
    h.MONTOIMPL = rt::Value(percentOf(h.BASEIMPONIBLEL.get(), h.PORIMPL.get()));
    // The second and third taxes are charged on the general base too, not on top of the first tax.
    h.MONTOIMP2 = rt::Value(percentOf(general, h.PORIMP2.get()));
    h.MONTOIMP3 = rt::Value(percentOf(general, h.PORIMP3.get()));
}

Decimal taxSum(const Header& h) { return h.MONTOIMP.get() + h.MONTOIMPR.get() + h.MONTOIMPL.get(); }

// taxSum covers only the three VAT amounts, so the other two taxes are added separately. With 100
// gross, 10 discount, 14.40 VAT and nothing else, the total is 104.40.
Decimal documentTotal(Header& h) {
    const Decimal total =
        h.MONTOBRU.get() - h.MONTODES.get() + taxSum(h) - h.MONTORETIMP.get() + h.MONTOIMP2.get() + h.MONTOIMP3.get();
    h.MONTOTOT = rt::Value(total);
    return h.MONTOTOT.get();
}

// Needs a current MONTOTOT. Cash plus balance equals the total: of 100, paying 40 leaves cash 40
// and balance 60; paying 120 gives cash 100 and change 20. MONTOPAG keeps the amount handed over.
void splitPayment(Header& h) {
    const Decimal paid = h.MONTOPAG.get(), total = h.MONTOTOT.get();
    h.MONTOCHE = rt::Value(Decimal(0));
    h.MONTOTAR = rt::Value(Decimal(0));
    h.MONTOPA = rt::Value(Decimal(0));
    h.NUMCHE = "";
    h.NUMTAR = "";
    Decimal change, balance, cash;
    if (paid.isZero())
        balance = total;
    else if (paid < total)
        balance = total - paid, cash = paid;
    else if (paid == total)
        cash = paid;
    else
        change = paid - total, cash = total;
    // All three are written whichever case applied, so no change or balance from an earlier
    // payment survives.
    h.CAMBIO = rt::Value(change);
    h.MONTOSAL = rt::Value(balance);
    h.MONTOEFE = rt::Value(cash);
}

// Leaves MONTOSAL and the total untouched.
void clearFinancing(Header& h) {
    h.GIROS = 0;
    for (auto* amount : {&h.MONTOGIROS, &h.MONTOMANEJO, &h.MONTOINTERES}) *amount = rt::Value(Decimal(0));
}

void poleTotal(const Header& h) { lines::showOnPoleDisplay(h.MONTOTOT.get(), " *** T O T A L *** "); }

void poleChange(const Header& h) {
    if (!h.CAMBIO.get().isZero()) lines::showOnPoleDisplay(h.CAMBIO.get(), " ***   CAMBIO   *** ");
}

// These read the shared buffer; a window keying its own copy must pass that header, or the display
// shows the buffer's amounts.
void poleTotal() { poleTotal(CPD); }
void poleChange() { poleChange(CPD); }

using saving::DocumentKind;

bool isInvoice(DocumentKind kind) { return kind == DocumentKind::Invoice; }
bool isDeliveryNote(DocumentKind kind) { return kind == DocumentKind::DeliveryNote; }
bool isInvoicing(DocumentKind kind) { return isInvoice(kind) || isDeliveryNote(kind); }

std::string kindName(DocumentKind kind) {
    switch (kind) {
    case DocumentKind::Invoice: return "Facturación";
    case DocumentKind::DeliveryNote: return "Notas de Entrega";
    case DocumentKind::Quote: return "Presup/Cotización";
    case DocumentKind::InvoiceReturn: return "Devolución";
    case DocumentKind::CustomerOrder: return "Pedido de Cliente";
    case DocumentKind::HeldInvoice: return "";
    }
    return "";
}

std::string periodMessage() {
    return "Fecha de emisión o expedición de la transacción no esta dentro del periodo.|EL periodo actual es del " +
           rt::formatDate(GLO.FECPRODES, "@d06") + " al " + rt::formatDate(GLO.FECPROHAS, "@d06");
}

// Both limits belong to the period.
bool inPeriod(std::int32_t date) { return date >= GLO.FECPRODES && date <= GLO.FECPROHAS; }

}  // namespace clinora::sales::totals
