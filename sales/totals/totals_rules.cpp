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

Typed readTyped(std::string_view text) {
    Typed t;
    std::string s(rt::trim(text));
    if (!s.empty() && (s.front() == '%' || s.back() == '%')) {
        t.percent = true;
        if (s.front() == '%')
            s.erase(0, 1);
        else
            s.pop_back();
        s = std::string(rt::trim(s));
    }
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

Decimal percentOf(const Decimal& a, const Decimal& percent) { return money(a * percent / Decimal(100)); }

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

void setRatesAndBases(const Rates& rates) {
    CPD.PORIMP = rt::Value(rates.general);
    CPD.PORIMPR = rt::Value(rates.reduced);
    CPD.PORIMPL = rt::Value(rates.luxury);
    CPD.PORIMP2 = rt::Value(SGLO.PORIMP2.get());
    CPD.PORIMP3 = rt::Value(SGLO.PORIMP3.get());
    CPD.BASEIMPONIBLEIVA = rt::Value(SGLO.TOTALBASEIMPONIBEDET.get());
    CPD.BASEIMPONIBLE = rt::Value(SGLO.TOTALBASEIMPONIBEDET.get());
    CPD.BASEIMPONIBLER = rt::Value(SGLO.TOTALBASEIMPONIBERDET.get());
    CPD.BASEIMPONIBLEL = rt::Value(SGLO.TOTALBASEIMPONIBELDET.get());
}

void computeTaxes() {
    const Decimal general = CPD.BASEIMPONIBLEIVA.get();
    CPD.MONTOIMP = rt::Value(percentOf(general, CPD.PORIMP.get()));
    CPD.MONTOIMPR = rt::Value(percentOf(CPD.BASEIMPONIBLER.get(), CPD.PORIMPR.get()));
    CPD.MONTOIMPL = rt::Value(percentOf(CPD.BASEIMPONIBLEL.get(), CPD.PORIMPL.get()));
    CPD.MONTOIMP2 = rt::Value(percentOf(general, CPD.PORIMP2.get()));
    CPD.MONTOIMP3 = rt::Value(percentOf(general, CPD.PORIMP3.get()));
}

Decimal taxSum() { return CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get(); }

Decimal documentTotal() {
    const Decimal total = CPD.MONTOBRU.get() - CPD.MONTODES.get() + taxSum() - CPD.MONTORETIMP.get() +
                          CPD.MONTOIMP2.get() + CPD.MONTOIMP3.get();
    CPD.MONTOTOT = rt::Value(total);
    return CPD.MONTOTOT.get();
}

void splitPayment() {
    const Decimal paid = CPD.MONTOPAG.get(), total = CPD.MONTOTOT.get();
    CPD.MONTOCHE = rt::Value(Decimal(0));
    CPD.MONTOTAR = rt::Value(Decimal(0));
    CPD.MONTOPA = rt::Value(Decimal(0));
    CPD.NUMCHE = "";
    CPD.NUMTAR = "";
    Decimal change, balance, cash;
    if (paid.isZero())
        balance = total;
    else if (paid < total)
        balance = total - paid, cash = paid;
    else if (paid == total)
        cash = paid;
    else
        change = paid - total, cash = total;
    CPD.CAMBIO = rt::Value(change);
    CPD.MONTOSAL = rt::Value(balance);
    CPD.MONTOEFE = rt::Value(cash);
}

void clearFinancing() {
    CPD.GIROS = 0;
    for (auto* amount : {&CPD.MONTOGIROS, &CPD.MONTOMANEJO, &CPD.MONTOINTERES}) *amount = rt::Value(Decimal(0));
}

void poleTotal() { lines::showOnPoleDisplay(CPD.MONTOTOT.get(), " *** T O T A L *** "); }

void poleChange() {
    if (!CPD.CAMBIO.get().isZero()) lines::showOnPoleDisplay(CPD.CAMBIO.get(), " ***   CAMBIO   *** ");
}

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

bool inPeriod(std::int32_t date) { return date >= GLO.FECPRODES && date <= GLO.FECPROHAS; }

}  // namespace clinora::sales::totals
