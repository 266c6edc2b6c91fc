#include "purchases/entry/amounts.hpp"

#include <algorithm>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/station_rates.hpp"
#include "core/shared/withholding.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "purchases/globals.hpp"

namespace clinora::purchases {

using core::DCT;
using core::DET;
using core::GLO;

namespace {

Decimal pct(const Decimal& a, const Decimal& p) { return r2(a * p / Decimal(100)); }
const Decimal kHundred(100);

}  // namespace

StationRates stationRates() {
    const auto r = core::stationTaxRates();  // the company's rate while the station has none, as in sales
    return {r[0], r[1], r[2]};
}

std::string rateCaption(const Decimal& rate) {
    std::string text = r2(rate).toString(2);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return std::string(rt::clip(GLO.IDIMPUESTO.str())) + "(" + text + "%)";
}

LineTotals sumLines(const std::string& control, const StationRates& rates) {
    LineTotals t;
    data::RecordFile& d = core::DETMOVML.file();
    d.buffer().clear();
    DET.CONTROL = control;
    if (d.setKeyRange(DET.KEYDET01, 1) != 0) return t;
    while (d.next() == 0 && DET.CONTROL.get() == control) {
        ++t.lines;
        if (DET.TIPODET == 2) ++t.missingSerials;
        const Decimal total = DET.TOTAL.get(), tax = DET.MONTOIMP.get(), rate = DET.IMPPOR.get();
        t.gross += total;
        t.tax2 += DET.MONTOIMP2.get();
        t.tax3 += DET.MONTOIMP3.get();
        const bool taxed = !tax.isZero();
        bool matched = false;
        if (rate == rates.general) {
            t.taxGeneral += tax;
            if (taxed) t.baseGeneral += total;
            matched = true;
        }
        if (rate == rates.reduced) {
            t.taxReduced += tax;
            if (taxed) t.baseReduced += total;
            matched = true;
        }
        if (rate == rates.third) {
            t.taxThird += tax;
            if (taxed) t.baseThird += total;
            matched = true;
        }
        if (!matched && taxed) {
            t.unmatchedTax += tax;
            t.unmatchedBase += total;
        }
    }
    t.taxGeneral += t.unmatchedTax;
    t.baseGeneral += t.unmatchedBase;
    for (Decimal* v : {&t.gross, &t.tax2, &t.tax3, &t.taxGeneral, &t.taxReduced, &t.taxThird, &t.baseGeneral,
                       &t.baseReduced, &t.baseThird})
        *v = r2(*v);
    return t;
}

void linePricesFromProduct() {
    using core::INV;
    DET.PRECIO1 = dec(INV.PRECIO1.get());
    DET.PRECIO2 = dec(INV.PRECIO2.get());
    DET.PRECIO3 = dec(INV.PRECIO3.get());
    DET.UTILPRECIO1 = dec(INV.UTILPRECIO1.get());
    DET.UTILPRECIO2 = dec(INV.UTILPRECIO2.get());
    DET.UTILPRECIO3 = dec(INV.UTILPRECIO3.get());
}

Decimal averageCostAfterLine() {
    using core::INV;
    const Decimal average = INV.COSTOPRO.get(), unit = DET.PRECOSUNI.get(), qty = DET.CANTIDAD.get();
    const Decimal stock = r2(INV.EXISTENCIA.get() + INV.EXISTENCIA2.get() + INV.EXISTENCIA3.get() +
                             INV.EXISTENCIA4.get() + INV.EXISTENCIA5.get());
    return average.sign() > 0 && stock.sign() > 0 ? r2((stock * average + qty * unit) / (stock + qty)) : unit;
}

void CreaPrecioCosto() {
    using core::INV;
    const Decimal unit = DET.PRECOSUNI.get(), cost = averageCostAfterLine();
    auto price = [](int n) -> auto& { return n == 0 ? DET.PRECIO1 : n == 1 ? DET.PRECIO2 : DET.PRECIO3; };
    auto margin = [](int n) -> auto& { return n == 0 ? DET.UTILPRECIO1 : n == 1 ? DET.UTILPRECIO2 : DET.UTILPRECIO3; };
    const Decimal productMargin[3] = {INV.UTILPRECIO1.get(), INV.UTILPRECIO2.get(), INV.UTILPRECIO3.get()};
    for (int n = 0; n < 3; ++n) {
        if (unit.isZero()) {
            price(n) = dec(Decimal());
            margin(n) = dec(Decimal());
            continue;
        }
        // A negative cost proposes no price; the margins still follow the average.
        if (unit.sign() > 0)
            price(n) = dec(productMargin[n].isZero()
                               ? unit
                               : r2(core::roundPrice(cost / ((kHundred - productMargin[n]) / kHundred), GLO.REDONDEO)));
        margin(n) = dec(r2(kHundred - cost * kHundred / price(n).get()));
    }
}

PurchaseBases completeHeader(core::CPDOCUML_Record& h, const LineTotals& t) {
    h.FECEMIS = DCT.FECHAPROCESO;
    h.FECVENC = DCT.FECHAPROCESO;
    h.MONTOBRU = dec(t.gross);
    h.MONTOSUB = dec(t.gross);
    h.MONTOIMP = dec(t.taxGeneral);
    h.MONTOIMPR = dec(t.taxReduced);
    h.MONTOIMPL = dec(t.taxThird);
    h.MONTOIMP2 = dec(t.tax2);
    h.MONTOIMP3 = dec(t.tax3);
    auto rate = [](const Decimal& tax, const Decimal& base) { return r2(tax * kHundred / base); };
    h.PORIMP = dec(rate(t.taxGeneral, t.baseGeneral));
    h.PORIMP2 = dec(rate(t.tax2, t.baseGeneral));
    h.PORIMP3 = dec(rate(t.tax3, t.baseGeneral));
    h.PORIMPR = dec(rate(t.taxReduced, t.baseReduced));
    h.PORIMPL = dec(rate(t.taxThird, t.baseThird));
    const Decimal total = t.total();
    h.MONTOPAG = dec(total);
    h.MONTOTOT = dec(total);
    h.MONTOEFE = dec(total);
    // The bases to the cent, as buymod's copies keep them.
    const PurchaseBases b{r2(t.baseGeneral), r2(t.baseReduced), r2(t.baseThird), h.PORIMP.get(),
                          h.PORIMPR.get(),   h.PORIMPL.get(),   h.PORIMP2.get(), h.PORIMP3.get()};
    BGLO.PORIMP = b.rate;
    BGLO.PORIMP2 = b.rate2;
    BGLO.PORIMP3 = b.rate3;
    BGLO.PORIMPR = b.rateReduced;
    BGLO.PORIMPL = b.rateThird;
    BGLO.TOTALBASEIMPONIBEDET = b.general;
    BGLO.BASEIMPONIBLER = b.reduced;
    BGLO.BASEIMPONIBLEL = b.third;
    return b;
}

PurchaseBases publishedBases() {
    PurchaseBases b;
    b.general = BGLO.TOTALBASEIMPONIBEDET.get();
    b.reduced = BGLO.BASEIMPONIBLER.get();
    b.third = BGLO.BASEIMPONIBLEL.get();
    b.rate = BGLO.PORIMP.get();
    b.rateReduced = BGLO.PORIMPR.get();
    b.rateThird = BGLO.PORIMPL.get();
    b.rate2 = BGLO.PORIMP2.get();
    b.rate3 = BGLO.PORIMP3.get();
    return b;
}

Typed readTyped(std::string_view text, bool leading) {
    Typed t;
    std::string s(rt::trim(text));
    if (!s.empty() && s.back() == '%') {
        t.percent = true;
        s.pop_back();
    } else if (leading && !s.empty() && s.front() == '%') {
        t.percent = true;
        s.erase(0, 1);
    }
    std::string digits;
    for (char c : s)
        if (c != ',' && c != ' ' && c != '%') digits += c;
    if (digits.empty()) return t;
    t.value = Decimal::parse(digits, &t.ok);
    if (!t.ok) t.value = Decimal();
    return t;
}

void recomputeTotals(core::CPDOCUML_Record& h) {
    h.MONTOSUB = dec(h.MONTOBRU.get() - h.MONTODES.get() + h.MONTOFLETE.get());
    const Decimal total = h.MONTOBRU.get() - h.MONTODES.get() + h.MONTOIMP.get() - h.MONTORETIMP.get() +
                          h.MONTOIMP2.get() + h.MONTOIMP3.get() + h.MONTOIMPR.get() + h.MONTOIMPL.get() -
                          h.MONTORET.get() + h.MONTOFLETE.get() - h.TOTALMONTORET_OTR1.get() -
                          h.TOTALMONTORET_OTR2.get();
    h.MONTOTOT = dec(r2(total));
    h.MONTOPAG = dec(r2(total));
    h.MONTOSAL = dec(Decimal());
    // The old distribution was of another amount: all of the new one in cash.
    allInCash(h);
}

void taxesFromBases(core::CPDOCUML_Record& h, const Decimal& vatPercent, const PurchaseBases& start) {
    h.MONTOIMP = dec(pct(h.BASEIMPONIBLEIVA.get(), start.rate));
    h.MONTOIMPR = dec(pct(h.BASEIMPONIBLER.get(), start.rateReduced));
    h.MONTOIMPL = dec(pct(h.BASEIMPONIBLEL.get(), start.rateThird));
    h.MONTOIMP2 = dec(DCT.ACTIMP2 ? pct(h.BASEIMPONIBLEIVA.get(), start.rate2) : Decimal());
    h.MONTOIMP3 = dec(DCT.ACTIMP3 ? pct(h.BASEIMPONIBLEIVA.get(), start.rate3) : Decimal());
    h.PORIMP = dec(start.rate);
    h.PORIMPR = dec(start.rateReduced);
    h.PORIMPL = dec(start.rateThird);
    h.PORIMP2 = dec(DCT.ACTIMP2 ? start.rate2 : Decimal());
    h.PORIMP3 = dec(DCT.ACTIMP3 ? start.rate3 : Decimal());
    h.PORRETIMP = dec(vatPercent);
    h.MONTORETIMP = dec(pct(h.MONTOIMP.get() + h.MONTOIMPR.get() + h.MONTOIMPL.get(), vatPercent));
}

namespace {

// The purchase's bases scaled by `percent` (negative lowers them).
void scaleBases(core::CPDOCUML_Record& h, const Decimal& percent, const PurchaseBases& start) {
    auto scaled = [&](const Decimal& base) { return r2(base + base * percent / kHundred); };
    h.BASEIMPONIBLEIVA = dec(scaled(start.general));
    h.BASEIMPONIBLE = dec(h.BASEIMPONIBLEIVA.get());
    h.BASEIMPONIBLER = dec(scaled(start.reduced));
    h.BASEIMPONIBLEL = dec(scaled(start.third));
}

// Discount and surcharge together on the purchase's bases; the rates stay
// the purchase's unless the whole gross was discounted.
void rebase(core::CPDOCUML_Record& h, const Decimal& vatPercent, const PurchaseBases& start) {
    const Decimal gross = h.MONTOBRU.get();
    const Decimal net = gross.isZero() ? Decimal() : (h.MONTOFLETE.get() - h.MONTODES.get()) * kHundred / gross;
    scaleBases(h, net, start);
    taxesFromBases(h, vatPercent, start);
    if (!gross.isZero() && h.MONTODES.get() == gross) {
        for (auto* f : {&h.PORIMP, &h.PORIMPR, &h.PORIMPL, &h.PORIMP2, &h.PORIMP3, &h.PORRETIMP}) *f = dec(Decimal());
        h.BASEIMPONIBLEIVA = dec(Decimal());
    }
    recomputeTotals(h);
}

std::string applyPart(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent, const PurchaseBases& start,
                      bool discount) {
    auto& amount = discount ? h.MONTODES : h.MONTOFLETE;
    auto& percent = discount ? h.PORDES : h.PORFLETE;
    const Decimal gross = h.MONTOBRU.get();
    auto refuse = [&](const char* text) {
        amount = dec(Decimal());
        percent = dec(Decimal());
        rebase(h, vatPercent, start);
        return std::string(text);
    };
    if (!t.ok || t.value < Decimal())
        return refuse("El valor indicado no es válido.|Indique un monto (1000) o un porcentaje (10%).");
    if (t.percent) {
        if (t.value > kHundred) return refuse("% Descuento no puede ser mayor al 100 %.");
        percent = dec(r2(t.value));
        amount = dec(pct(gross, t.value));
    } else {
        if (t.value > gross) return refuse("Descuento no puede ser mayor al monto de la transacción.");
        amount = dec(r2(t.value));
        percent = dec(gross.isZero() ? Decimal() : r2(t.value * kHundred / gross));
    }
    rebase(h, vatPercent, start);
    return {};
}

}  // namespace

std::string applyDiscount(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent,
                          const PurchaseBases& start) {
    return applyPart(h, t, vatPercent, start, true);
}
std::string applySurcharge(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent,
                           const PurchaseBases& start) {
    return applyPart(h, t, vatPercent, start, false);
}

std::string applyVatWithholding(core::CPDOCUML_Record& h, const Typed& t, const Decimal& vatPercent) {
    const Decimal taxes = h.MONTOIMP.get() + h.MONTOIMPR.get() + h.MONTOIMPL.get();
    auto back = [&](const char* text) {
        h.PORRETIMP = dec(vatPercent);
        h.MONTORETIMP = dec(pct(taxes, vatPercent));
        recomputeTotals(h);
        return std::string(text);
    };
    if (!t.ok) return back("El valor indicado no es válido.|Indique un monto (1000) o un porcentaje (10% o %10).");
    if (t.percent) {
        if (t.value > kHundred) return back("Porcentaje de retención no puede ser mayor al 100 %.");
        h.PORRETIMP = dec(r2(t.value));
        h.MONTORETIMP = dec(pct(taxes, t.value));
    } else {
        h.MONTORETIMP = dec(r2(t.value));
        h.PORRETIMP = dec(taxes.isZero() ? Decimal() : r2(t.value * kHundred / taxes));
    }
    if (h.MONTORETIMP.get().isZero() || h.PORRETIMP.get().isZero()) {
        h.MONTORETIMP = dec(Decimal());
        h.PORRETIMP = dec(Decimal());
    }
    const Decimal w = h.MONTORETIMP.get();
    if (w > taxes) return back("Retención no puede ser mayor al monto del impuesto.");
    if (w > h.MONTOBRU.get()) return back("Retención no puede ser mayor al monto de la transacción.");
    if (w > h.MONTOSUB.get()) return back("Retención no puede ser mayor al monto neto de la transacción.");
    recomputeTotals(h);
    return {};
}

bool withholdingFromConcept(const core::CPDOCUML_Record& h, Withholding& w, int personKind) {
    return core::fillFromConcept(h, w, personKind);
}

void withholdingToHeader(core::CPDOCUML_Record& h, const Withholding& w, int which) {
    core::putWithholding(h, w, which);
    recomputeTotals(h);
}

std::string applyPayment(core::CPDOCUML_Record& h) {
    if (h.MONTOPAG.get() > h.MONTOTOT.get()) {
        h.MONTOPAG = dec(h.MONTOTOT.get());
        h.MONTOSAL = dec(Decimal());
        return "Monto pagado no puede ser mayor al monto total de la transacción.";
    }
    if (h.MONTOPAG.get() < Decimal()) h.MONTOPAG = dec(Decimal());
    h.MONTOSAL = dec(h.MONTOTOT.get() - h.MONTOPAG.get());
    allInCash(h);
    return {};
}

void allInCash(core::CPDOCUML_Record& h) {
    for (auto* amount : {&h.MONTOCHE, &h.MONTOTAR, &h.MONTOPA, &h.MONTOGIROS, &h.MONTOINSTRU1, &h.MONTOINSTRU2})
        *amount = dec(Decimal());
    for (auto* text : {&h.NUMCHE, &h.NUMTAR, &h.NUMINSTRU1, &h.NUMINSTRU2}) *text = "";
    h.MONTOEFE = dec(std::max(h.MONTOPAG.get(), Decimal()));
}

bool meansAddUp(const core::CPDOCUML_Record& h) {
    const Decimal sum = h.MONTOEFE.get() + h.MONTOCHE.get() + h.MONTOTAR.get() + h.MONTOPA.get() + h.MONTOGIROS.get() +
                        h.MONTOINSTRU1.get() + h.MONTOINSTRU2.get();
    return sum == h.MONTOPAG.get();
}

}  // namespace clinora::purchases
