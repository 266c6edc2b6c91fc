// The bulk passes over the products file: prices, taxes and commissions.
#include <functional>

#include "batch/passes.hpp"
#include "batch/walk.hpp"
#include "core/dictionary/files/inventim.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/shared/amounts.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/strings.hpp"

namespace clinora::batch {

using core::INV;
using core::IMP;

namespace {

const Decimal kZero{};
const Decimal kHundred = Decimal::parse("100");

std::string clip(const std::string& s) {
    std::string t = s;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Price from cost and margin. A margin of 100 or more has no price: the old
// one stays.
Decimal priceFromMargin(const Decimal& cost, const Decimal& margin, const Decimal& old) {
    if (margin >= kHundred) return old;
    return cost / ((kHundred - margin) / kHundred);
}

// Margin of a price; a price of 0 with a cost has none, and gives 0.
Decimal marginOf(const Decimal& cost, const Decimal& price) {
    if (cost == kZero || price == kZero) return kZero;
    return kHundred - cost * kHundred / price;
}

void setTipRange(int type) {
    core::GLO.TIPDES = type == 2 ? 1 : 0;
    core::GLO.TIPHAS = type == 0 ? 9 : type == 1 ? 0 : 1;
}

struct PriceFields {
    data::DecimalRef* price;
    data::DecimalRef* margin;
    data::DecimalRef* foreign;
};

std::array<PriceFields, 3> priceFields() {
    return {{{&INV.PRECIO1, &INV.UTILPRECIO1, &IMP.PRECIO1},
             {&INV.PRECIO2, &INV.UTILPRECIO2, &IMP.PRECIO2},
             {&INV.PRECIO3, &INV.UTILPRECIO3, &IMP.PRECIO3}}};
}

void store(data::DecimalRef& f, const Decimal& v) { f = rt::Value(v.round(2)); }

int rounding() { return core::GLO.REDONDEO; }
Decimal rounded(const Decimal& v) { return core::roundPrice(v, std::uint8_t(rounding())); }

// The foreign reference prices of an imported product by the base.
void adjustForeign(const PriceAdjustment& a) {
    const Decimal costExt = INV.COSTOEXT.get();
    auto f = priceFields();
    for (int n = 0; n < 3; ++n) {
        if (!a.levels[n]) continue;
        const Decimal& por = a.percent[n];
        const Decimal u = f[n].margin->get();
        const Decimal ref = f[n].foreign->get();
        switch (a.base) {
        case 0:
            if (por != kZero) store(*f[n].foreign, rounded(ref + ref * por / kHundred));
            break;
        case 1:
            if (por > kZero)
                store(*f[n].foreign, rounded(priceFromMargin(costExt, u, ref)));
            else if (por < kZero)
                store(*f[n].foreign, costExt);
            break;
        case 2: store(*f[n].foreign, por != kZero ? rounded(priceFromMargin(costExt, u, ref)) : costExt); break;
        default: break;
        }
    }
}

// Prices by the new exchange factor; a product without a factor keeps them.
void adjustByFactor(const Decimal& factor) {
    const Decimal old = INV.CAMBIOEXT.get();
    if (old == kZero) return;
    const Decimal cost = INV.COSTOPRO.get();
    const Decimal costExt = INV.COSTOEXT.get();
    for (auto& f : priceFields()) {
        store(*f.price, rounded(factor * f.price->get() / old));
        Decimal u = cost == kZero ? kHundred : marginOf(cost, f.price->get());
        if (u < kZero) u = kZero;
        store(*f.margin, u);
        store(*f.foreign, rounded(priceFromMargin(costExt, u, f.foreign->get())));
    }
    INV.CAMBIOEXT = rt::Value(factor);
}

std::string line(const char* what) { return std::string(what) + INV.CODPRO.get(); }

// Every service, in one transaction, with its progress line; `change`
// answers false for a service it leaves as it was.
int passServices(const char* what, Progress& p, const std::function<bool()>& change) {
    p.open("Un momento por favor......");
    const int rc = inTransaction({&core::INVENTML}, [&] {
        INV.clear();
        INV.TIPINV = 1;
        return rewrite(
            core::INVENTML, INV.KEYINV04, [] { return INV.TIPINV == 1; },
            [&] {
                p.show("Un momento por favor......", line(what), INV.DESCRIP1.get());
                return change() ? core::INVENTML.file().put() : 0;
            });
    });
    p.close();
    return rc;
}

}  // namespace

bool ProductFilter::matches() const {
    const std::string* cats[3] = {&INV.CODIGO.get(), &INV.GRUPOINV.get(), &INV.LINEAINV.get()};
    for (int i = 0; i < 3; ++i)
        if (!category[i].empty() && clip(*cats[i]) != clip(category[i])) return false;
    const int tip = INV.TIPPRO;
    if (tip < core::GLO.TIPDES || tip > core::GLO.TIPHAS) return false;
    const std::string code = clip(INV.CODPRO.get());
    const std::string hi = to.empty() ? std::string(15, 'Z') : clip(to);
    return !(code < clip(from)) && !(code > hi);
}

void adjustLevel(Level& l, const Decimal& cost, int base, const Decimal& por, const Decimal& priceWithTax,
                 const Decimal& taxPercent, int mode, bool keepNegativeMargin) {
    auto remargin = [&] {
        l.margin = marginOf(cost, l.price);
        if (l.margin < kZero && !keepNegativeMargin) l.margin = kZero;
    };
    const auto round = [&](const Decimal& v) { return core::roundPrice(v, std::uint8_t(mode)); };
    switch (base) {
    case 0:
        if (por == kZero) return;
        l.price = round(l.price + l.price * por / kHundred);
        remargin();
        break;
    case 1:
        if (por > kZero) {
            l.margin = l.margin + l.margin * por / kHundred;
            l.price = round(priceFromMargin(cost, l.margin, l.price));
        } else if (por < kZero) {
            l.margin = kZero;
            l.price = cost;
        }
        break;
    case 2:
        if (por != kZero) {
            l.margin = por;
            l.price = round(priceFromMargin(cost, l.margin, l.price));
        } else {
            l.margin = kZero;
            l.price = cost;
        }
        break;
    case 3:
        l.price = priceWithTax / (Decimal::parse("1") + taxPercent / kHundred);
        remargin();
        break;
    default: break;
    }
    l.price = l.price.round(2);
    l.margin = l.margin.round(2);
}

int AdjustProductPrices(const PriceAdjustment& a, Progress& p) {
    setTipRange(a.filter.type);
    const bool imported = a.filter.type == 2;
    p.open("Un momento por favor......");
    const int rc = inTransaction({&core::INVENTML, &core::INVENTIM}, [&] {
        INV.clear();
        INV.GRUPOINV = a.filter.category[1];
        return rewrite(
            core::INVENTML, INV.KEYINV07, [] { return true; },
            [&] {
                p.show("Un momento por favor......", line("Procesando precios del Producto : "), INV.DESCRIP1.get());
                if (!a.filter.matches()) return 0;
                if (!a.foreignByFactor) {
                    const Decimal cost = INV.COSTOPRO.get();
                    for (int n = 0; n < 3; ++n) {
                        if (!a.levels[n]) continue;
                        auto f = priceFields()[n];
                        Level l{f.price->get(), f.margin->get()};
                        adjustLevel(l, cost, a.base, a.percent[n], a.priceWithTax, INV.IMPPOR.get(), rounding());
                        store(*f.price, l.price);
                        store(*f.margin, l.margin);
                    }
                }
                if (imported) {
                    IMP.clear();
                    IMP.CODPRO = INV.CODPRO.get();
                    if (core::INVENTIM.file().get(IMP.KEYIMP01) == 0) {
                        if (a.foreignByFactor)
                            adjustByFactor(a.factor);
                        else
                            adjustForeign(a);
                        if (int rc = core::INVENTIM.file().put()) return rc;
                    }
                }
                return core::INVENTML.file().put();
            });
    });
    p.close();
    return rc;
}

int AdjustServicePrices(int base, const Decimal& percent, Progress& p) {
    return passServices("Procesando precios del Servicio : ", p, [&] {
        Level l{INV.PRECIO1.get(), INV.UTILPRECIO1.get()};
        adjustLevel(l, INV.COSTOPRO.get(), base, percent, kZero, kZero, rounding(), true);
        store(INV.PRECIO1, l.price);
        store(INV.UTILPRECIO1, l.margin);
        return true;
    });
}

int AdjustProductTax(const std::string& department, int type, bool exempt, const Decimal& rate, Progress& p) {
    setTipRange(type);
    p.open("Un momento por favor......");
    const int rc = inTransaction({&core::INVENTML, &core::PARAMEML}, [&] {
        INV.clear();
        INV.CODIGO = department;
        int rc = rewrite(
            core::INVENTML, INV.KEYINV03, [] { return true; },
            [&] {
                p.show("Un momento por favor......", line("Procesando impuesto del Producto : "), INV.DESCRIP1.get());
                if (INV.TIPINV == 1) return 0;
                if (!department.empty() && clip(INV.CODIGO.get()) != clip(department)) return 0;
                if (INV.TIPPRO < core::GLO.TIPDES || INV.TIPPRO > core::GLO.TIPHAS) return 0;
                if (INV.EXENTO == 1 && !exempt) return 0;
                INV.EXENTO = 0;
                INV.IMPPOR = rt::Value(rate);
                return core::INVENTML.file().put();
            });
        if (rc) return rc;
        core::PAR.clear();
        core::PAR.CONTROL = 1;
        if ((rc = core::PARAMEML.file().get(core::PAR.KEYPAR01))) return rc;
        core::PAR.IMPPOR = rt::Value(rate);
        return core::PARAMEML.file().put();
    });
    p.close();
    return rc;
}

int AdjustServiceTax(bool exempt, const Decimal& rate, Progress& p) {
    return passServices("Procesando impuesto del Servicio : ", p, [&] {
        if (INV.IMPPOR.get() == kZero && !exempt) return false;
        INV.IMPPOR = rt::Value(rate);
        return true;
    });
}

int AdjustCommissions(const CommissionAdjustment& a, Progress& p) {
    setTipRange(a.filter.type);
    p.open("Un momento por favor......");
    data::DecimalRef* amounts[3] = {&INV.MONTOCOM1, &INV.MONTOCOM2, &INV.MONTOCOM3};
    const int rc = inTransaction({&core::INVENTML}, [&] {
        INV.clear();
        INV.GRUPOINV = a.filter.category[1];
        return rewrite(
            core::INVENTML, INV.KEYINV07, [] { return true; },
            [&] {
                p.show("Un momento por favor......", line("Procesando precios del Producto : "), INV.DESCRIP1.get());
                if (!a.filter.matches() || INV.ACTIVARCOMXMONTO == 0) return 0;
                for (int n = 0; n < 3; ++n)
                    if (a.levels[n]) store(*amounts[n], a.amount[n]);
                return core::INVENTML.file().put();
            });
    });
    p.close();
    return rc;
}

}  // namespace clinora::batch
