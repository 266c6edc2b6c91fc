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

using core::CPD;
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

PurchaseBases completeHeader(const LineTotals& t) {
    CPD.FECEMIS = DCT.FECHAPROCESO;
    CPD.FECVENC = DCT.FECHAPROCESO;
    CPD.MONTOBRU = dec(t.gross);
    CPD.MONTOSUB = dec(t.gross);
    CPD.MONTOIMP = dec(t.taxGeneral);
    CPD.MONTOIMPR = dec(t.taxReduced);
    CPD.MONTOIMPL = dec(t.taxThird);
    CPD.MONTOIMP2 = dec(t.tax2);
    CPD.MONTOIMP3 = dec(t.tax3);
    auto rate = [](const Decimal& tax, const Decimal& base) { return r2(tax * kHundred / base); };
    CPD.PORIMP = dec(rate(t.taxGeneral, t.baseGeneral));
    CPD.PORIMP2 = dec(rate(t.tax2, t.baseGeneral));
    CPD.PORIMP3 = dec(rate(t.tax3, t.baseGeneral));
    CPD.PORIMPR = dec(rate(t.taxReduced, t.baseReduced));
    CPD.PORIMPL = dec(rate(t.taxThird, t.baseThird));
    const Decimal total = t.total();
    CPD.MONTOPAG = dec(total);
    CPD.MONTOTOT = dec(total);
    CPD.MONTOEFE = dec(total);
    // The bases to the cent, as buymod's copies keep them.
    const PurchaseBases b{r2(t.baseGeneral), r2(t.baseReduced), r2(t.baseThird),   CPD.PORIMP.get(),
                          CPD.PORIMPR.get(), CPD.PORIMPL.get(), CPD.PORIMP2.get(), CPD.PORIMP3.get()};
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

void recomputeTotals() {
    CPD.MONTOSUB = dec(CPD.MONTOBRU.get() - CPD.MONTODES.get() + CPD.MONTOFLETE.get());
    const Decimal total = CPD.MONTOBRU.get() - CPD.MONTODES.get() + CPD.MONTOIMP.get() - CPD.MONTORETIMP.get() +
                          CPD.MONTOIMP2.get() + CPD.MONTOIMP3.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get() -
                          CPD.MONTORET.get() + CPD.MONTOFLETE.get() - CPD.TOTALMONTORET_OTR1.get() -
                          CPD.TOTALMONTORET_OTR2.get();
    CPD.MONTOTOT = dec(r2(total));
    CPD.MONTOPAG = dec(r2(total));
    CPD.MONTOSAL = dec(Decimal());
    // The old distribution was of another amount: all of the new one in cash.
    allInCash();
}

void taxesFromBases(const Decimal& vatPercent, const PurchaseBases& start) {
    CPD.MONTOIMP = dec(pct(CPD.BASEIMPONIBLEIVA.get(), start.rate));
    CPD.MONTOIMPR = dec(pct(CPD.BASEIMPONIBLER.get(), start.rateReduced));
    CPD.MONTOIMPL = dec(pct(CPD.BASEIMPONIBLEL.get(), start.rateThird));
    CPD.MONTOIMP2 = dec(DCT.ACTIMP2 ? pct(CPD.BASEIMPONIBLEIVA.get(), start.rate2) : Decimal());
    CPD.MONTOIMP3 = dec(DCT.ACTIMP3 ? pct(CPD.BASEIMPONIBLEIVA.get(), start.rate3) : Decimal());
    CPD.PORIMP = dec(start.rate);
    CPD.PORIMPR = dec(start.rateReduced);
    CPD.PORIMPL = dec(start.rateThird);
    CPD.PORIMP2 = dec(DCT.ACTIMP2 ? start.rate2 : Decimal());
    CPD.PORIMP3 = dec(DCT.ACTIMP3 ? start.rate3 : Decimal());
    CPD.PORRETIMP = dec(vatPercent);
    CPD.MONTORETIMP = dec(pct(CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get(), vatPercent));
}

namespace {

// The purchase's bases scaled by `percent` (negative lowers them).
void scaleBases(const Decimal& percent, const PurchaseBases& start) {
    auto scaled = [&](const Decimal& base) { return r2(base + base * percent / kHundred); };
    CPD.BASEIMPONIBLEIVA = dec(scaled(start.general));
    CPD.BASEIMPONIBLE = dec(CPD.BASEIMPONIBLEIVA.get());
    CPD.BASEIMPONIBLER = dec(scaled(start.reduced));
    CPD.BASEIMPONIBLEL = dec(scaled(start.third));
}

// Discount and surcharge together on the purchase's bases; the rates stay
// the purchase's unless the whole gross was discounted.
void rebase(const Decimal& vatPercent, const PurchaseBases& start) {
    const Decimal gross = CPD.MONTOBRU.get();
    const Decimal net = gross.isZero() ? Decimal() : (CPD.MONTOFLETE.get() - CPD.MONTODES.get()) * kHundred / gross;
    scaleBases(net, start);
    taxesFromBases(vatPercent, start);
    if (!gross.isZero() && CPD.MONTODES.get() == gross) {
        for (auto* f : {&CPD.PORIMP, &CPD.PORIMPR, &CPD.PORIMPL, &CPD.PORIMP2, &CPD.PORIMP3, &CPD.PORRETIMP})
            *f = dec(Decimal());
        CPD.BASEIMPONIBLEIVA = dec(Decimal());
    }
    recomputeTotals();
}

std::string applyPart(const Typed& t, const Decimal& vatPercent, const PurchaseBases& start, bool discount) {
    auto& amount = discount ? CPD.MONTODES : CPD.MONTOFLETE;
    auto& percent = discount ? CPD.PORDES : CPD.PORFLETE;
    const Decimal gross = CPD.MONTOBRU.get();
    auto refuse = [&](const char* text) {
        amount = dec(Decimal());
        percent = dec(Decimal());
        rebase(vatPercent, start);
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
    rebase(vatPercent, start);
    return {};
}

}  // namespace

std::string applyDiscount(const Typed& t, const Decimal& vatPercent, const PurchaseBases& start) {
    return applyPart(t, vatPercent, start, true);
}
std::string applySurcharge(const Typed& t, const Decimal& vatPercent, const PurchaseBases& start) {
    return applyPart(t, vatPercent, start, false);
}

std::string applyVatWithholding(const Typed& t, const Decimal& vatPercent) {
    const Decimal taxes = CPD.MONTOIMP.get() + CPD.MONTOIMPR.get() + CPD.MONTOIMPL.get();
    auto back = [&](const char* text) {
        CPD.PORRETIMP = dec(vatPercent);
        CPD.MONTORETIMP = dec(pct(taxes, vatPercent));
        recomputeTotals();
        return std::string(text);
    };
    if (!t.ok) return back("El valor indicado no es válido.|Indique un monto (1000) o un porcentaje (10% o %10).");
    if (t.percent) {
        if (t.value > kHundred) return back("Porcentaje de retención no puede ser mayor al 100 %.");
        CPD.PORRETIMP = dec(r2(t.value));
        CPD.MONTORETIMP = dec(pct(taxes, t.value));
    } else {
        CPD.MONTORETIMP = dec(r2(t.value));
        CPD.PORRETIMP = dec(taxes.isZero() ? Decimal() : r2(t.value * kHundred / taxes));
    }
    if (CPD.MONTORETIMP.get().isZero() || CPD.PORRETIMP.get().isZero()) {
        CPD.MONTORETIMP = dec(Decimal());
        CPD.PORRETIMP = dec(Decimal());
    }
    const Decimal w = CPD.MONTORETIMP.get();
    if (w > taxes) return back("Retención no puede ser mayor al monto del impuesto.");
    if (w > CPD.MONTOBRU.get()) return back("Retención no puede ser mayor al monto de la transacción.");
    if (w > CPD.MONTOSUB.get()) return back("Retención no puede ser mayor al monto neto de la transacción.");
    recomputeTotals();
    return {};
}

bool withholdingFromConcept(Withholding& w, int personKind) { return core::fillFromConcept(w, personKind); }

void withholdingToHeader(const Withholding& w, int which) {
    core::putWithholding(w, which);
    recomputeTotals();
}

std::string applyPayment() {
    if (CPD.MONTOPAG.get() > CPD.MONTOTOT.get()) {
        CPD.MONTOPAG = dec(CPD.MONTOTOT.get());
        CPD.MONTOSAL = dec(Decimal());
        return "Monto pagado no puede ser mayor al monto total de la transacción.";
    }
    if (CPD.MONTOPAG.get() < Decimal()) CPD.MONTOPAG = dec(Decimal());
    CPD.MONTOSAL = dec(CPD.MONTOTOT.get() - CPD.MONTOPAG.get());
    allInCash();
    return {};
}

void allInCash() {
    for (auto* amount :
         {&CPD.MONTOCHE, &CPD.MONTOTAR, &CPD.MONTOPA, &CPD.MONTOGIROS, &CPD.MONTOINSTRU1, &CPD.MONTOINSTRU2})
        *amount = dec(Decimal());
    for (auto* text : {&CPD.NUMCHE, &CPD.NUMTAR, &CPD.NUMINSTRU1, &CPD.NUMINSTRU2}) *text = "";
    CPD.MONTOEFE = dec(std::max(CPD.MONTOPAG.get(), Decimal()));
}

bool meansAddUp() {
    const Decimal sum = CPD.MONTOEFE.get() + CPD.MONTOCHE.get() + CPD.MONTOTAR.get() + CPD.MONTOPA.get() +
                        CPD.MONTOGIROS.get() + CPD.MONTOINSTRU1.get() + CPD.MONTOINSTRU2.get();
    return sum == CPD.MONTOPAG.get();
}

}  // namespace clinora::purchases
