/*
 * Derives a product's prices, utilities and prices with tax from its costs, and rolls component
 * costs and prices up into a kit. The product functions work in memory on a ProductPrices: load()
 * fills it, the accept and recompute functions rewrite the fields that depend on the one that
 * changed, and store() puts the result back. The average cost is the base of the margins. The kit
 * functions read the files through the shared buffers ARP and AIN2 and overwrite them; of these
 * only rollUpKit() writes to a file, inside a transaction.
 */
#include "stock/products/pricing.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/products/support.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/picture.hpp"

namespace clinora::stock {

namespace {

const Decimal kHundred(100);
// Highest utility accepted with a cost; at 100 the divisor (100 - utility) / 100 would be zero.
const Decimal kTopUtility = Decimal::parse("99.99");

Decimal dec(const data::Record& r, const std::string& name) { return r.value(name).toDecimal(); }
void setDec(data::Record& r, const std::string& name, const Decimal& v) { r.setValue(name, rt::Value(v)); }

// Stored values carry two decimals; later steps use the stored value.
Decimal two(const Decimal& v) { return v.round(2); }

Decimal rate(const ProductPrices& p) { return p.exempt ? Decimal() : p.tax; }

// The margin formula on the foreign cost: 80 at utility 20 gives 80 / 0.80 = 100 before rounding.
void reference(ProductPrices& p, int n) {
    if (!p.imported) return;
    const Decimal& u = p.level[n].utility;
    // A utility of 100 has no reference price: 0.
    p.level[n].reference =
        u >= kHundred ? Decimal() : two(core::roundPrice(p.foreignCost / ((kHundred - u) / kHundred), p.rounding));
}

}  // namespace

// The rounding mode is not among the fields read; it stays at its default 0 unless the caller sets
// it.
void ProductPrices::load(const data::Record& r) {
    current = dec(r, "COSTOACT");
    average = dec(r, "COSTOPRO");
    previous = dec(r, "COSTOANT");
    for (int n = 0; n < 3; ++n) {
        level[n].price = dec(r, "PRECIO" + std::to_string(n + 1));
        level[n].utility = dec(r, "UTILPRECIO" + std::to_string(n + 1));
    }
    tax = dec(r, "IMPPOR");
    exempt = r.value("EXENTO").toLong() == 1;
    imported = r.value("TIPPRO").toLong() == 1;
    exchange = dec(r, "CAMBIOEXT");
    foreignCost = dec(r, "COSTOEXT");
}

void ProductPrices::store(data::Record& r) const {
    setDec(r, "COSTOACT", current);
    setDec(r, "COSTOPRO", average);
    setDec(r, "COSTOANT", previous);
    for (int n = 0; n < 3; ++n) {
        setDec(r, "PRECIO" + std::to_string(n + 1), level[n].price);
        setDec(r, "UTILPRECIO" + std::to_string(n + 1), level[n].utility);
    }
    setDec(r, "IMPPOR", exempt ? Decimal() : tax);
}

// The utility is a share of the sale price, so the cost is divided by what is left: cost 75 at 25
// gives 75 / 0.75 = 100 before roundPrice(). From 100 up the divisor would be zero or negative, so
// the result is 0.
Decimal priceFromUtility(const Decimal& cost, const Decimal& utility, core::Byte rounding) {
    if (utility >= kHundred) return {};
    return two(core::roundPrice(cost / ((kHundred - utility) / kHundred), rounding));
}

// Inverse of priceFromUtility(): cost 75 and price 100 give 25. A price below cost, 75 against
// 100, gives -33.33 under Plain and 0 under the other rules.
Decimal utilityFromPrice(const Decimal& cost, const Decimal& price, UtilityRule rule) {
    // The rules part here only when the price is zero too: Entry then gives 0, the others 100.
    // With a price, Entry also reaches 100, through the formula.
    if (cost.isZero() && rule != UtilityRule::Entry) return kHundred;
    if (price.isZero()) return {};
    Decimal u = two(kHundred - cost * kHundred / price);
    if (u.sign() < 0 && rule != UtilityRule::Plain) return {};
    return u;
}

Decimal taxedPrice(const Decimal& price, const Decimal& rate) {
    if (rate.isZero()) return {};
    return core::products::priceWithTax(price, rate);
}

void applyExemption(ProductPrices& p) {
    if (p.exempt) p.tax = Decimal();
}

void recomputeWithTax(ProductPrices& p) {
    applyExemption(p);
    for (PriceLevel& l : p.level) l.withTax = core::products::priceWithTax(l.price, rate(p));
}

// Without a positive average cost the prices are kept and only rounded.
void recalculatePrices(ProductPrices& p) {
    const Decimal& k = p.average;
    for (int n = 0; n < 3; ++n) {
        PriceLevel& l = p.level[n];
        if (k.sign() > 0) {
            // A negative utility takes this branch too and sells below cost: 100 at -25 gives 100
            // / 1.25 = 80.
            if (!l.utility.isZero() && l.utility <= kTopUtility) {
                l.price = k / ((kHundred - l.utility) / kHundred);
                if (p.imported) l.reference = p.foreignCost / ((kHundred - l.utility) / kHundred);
            } else if (l.utility > kTopUtility) {
                l.price = Decimal();
                l.utility = Decimal();
            } else {
                l.price = k;
            }
        }
        if (!l.price.isZero()) {
            l.price = two(core::roundPrice(l.price, p.rounding));
            if (p.imported && !p.foreignCost.isZero()) l.reference = two(core::roundPrice(l.reference, p.rounding));
        }
    }
    recomputeWithTax(p);
    // Rounding moves a price off its margin, so the utility is read back from the rounded price.
    // With a zero average cost each becomes 100.
    for (PriceLevel& l : p.level) l.utility = utilityFromPrice(k, l.price, UtilityRule::Plain);
}

void recalculateForeignCost(ProductPrices& p) {
    if (!p.imported) return;
    p.current = p.average = p.previous = two(p.exchange * p.foreignCost);
    // Done before recalculatePrices(), which replaces the utilities at its end. For a utility of 0
    // it computes no reference of its own and only rounds this one.
    for (int n = 0; n < 3; ++n) reference(p, n);
    recalculatePrices(p);
}

void zeroPrices(ProductPrices& p) {
    for (PriceLevel& l : p.level) l.price = l.utility = l.withTax = Decimal();
}

// Expects the new price already in the level. The utility is computed first because reference()
// reads it.
void acceptPrice(ProductPrices& p, int n) {
    PriceLevel& l = p.level[n];
    l.utility = utilityFromPrice(p.average, l.price, UtilityRule::Entry);
    applyExemption(p);
    l.withTax = core::products::priceWithTax(l.price, rate(p));
    reference(p, n);
}

bool acceptUtility(ProductPrices& p, int n) {
    PriceLevel& l = p.level[n];
    if (!p.average.isZero()) {
        // A refusal returns early, so price, price with tax and reference keep their values.
        if (l.utility > kTopUtility) {
            l.utility = Decimal();
            return false;
        }
        if (l.utility.isZero())
            l.price = p.average;
        else if (l.utility >= Decimal(1))
            l.price = priceFromUtility(p.average, l.utility, p.rounding);
    } else {
        // Without a cost the price stays as it is, and the reference of an imported product
        // becomes 0.
        l.utility = kHundred;
    }
    applyExemption(p);
    l.withTax = core::products::priceWithTax(l.price, rate(p));
    reference(p, n);
    return true;
}

// Takes the tax out of the typed total, then computes forward again from the rounded price. The
// two can differ by a cent: 10.04 at 16 percent gives price 8.66, tax 1.39 and total 10.05.
std::string acceptPriceWithTax(ProductPrices& p, int n, const Decimal& typed, const std::string& taxName) {
    PriceLevel& l = p.level[n];
    const Decimal t = rate(p);
    l.price = two(typed / (t / kHundred + Decimal(1)));
    l.utility = utilityFromPrice(p.average, l.price, UtilityRule::Entry);
    reference(p, n);
    const Decimal tax = two(l.price * t / kHundred);
    const Decimal total = two(l.price + tax);
    l.withTax = total;
    if (total == typed) return {};
    return "El precio con " + taxName + " indicado, no se corresponde al calculo de " + taxName + " sobre el PVP." +
           "|Precio calculado      = " + rt::formatNumber(l.price, "@n12.2") + "|" + taxName +
           " calculado         = " + rt::formatNumber(tax, "@n12.2") + "|Precio + " + taxName +
           " calculado= " + rt::formatNumber(total, "@n12.2");
}

KitTotals kitTotals(const std::string& kit) {
    KitTotals t;
    core::RPPALIAS.access().Open();
    core::INV2ALIAS.access().Open();
    data::RecordFile& lines = core::RPPALIAS.file();
    core::PROPRO_Buffer& line = core::ARP;
    data::RecordFile& items = core::INV2ALIAS.file();
    auto& item = core::AIN2;
    line.clear();
    line.CODPRO = kit;
    if (lines.setKeyFrom(line.KEYRPP01) != 0) return t;
    // Relies on KEYRPP01 keeping the lines of a kit together: the first other code ends the loop.
    while (lines.next() == 0 && line.CODPRO.get() == kit) {
        const Decimal q = line.CANTIDAD.get();
        item.clear();
        item.CODPRO = line.CODPROPRO.get();
        if (items.get(item.KEYINV01) != 0) continue;
        t.average += item.COSTOPRO.get() * q;
        t.current += item.COSTOACT.get() * q;
        t.previous += item.COSTOANT.get() * q;
        t.price[0] += item.PRECIO1.get() * q;
        t.price[1] += item.PRECIO2.get() * q;
        t.price[2] += item.PRECIO3.get() * q;
    }
    return t;
}

std::string firstKitOf(const std::string& component) {
    core::RPPALIAS.access().Open();
    data::RecordFile& lines = core::RPPALIAS.file();
    core::PROPRO_Buffer& line = core::ARP;
    line.clear();
    line.CODPROPRO = component;
    if (lines.setKeyFrom(line.KEYRPP02) != 0 || lines.next() != 0) return {};
    // The record reached may belong to another component, so it is compared before its kit is
    // returned.
    return line.CODPROPRO.get() == component ? line.CODPRO.get() : std::string();
}

int rollUpKit(const std::string& kit) {
    return core::withinTransaction({&core::RPPALIAS.file(), &core::INV2ALIAS.file()}, [&] {
        // kitTotals() leaves a component in AIN2, so the kit is read into that buffer only
        // afterwards. A kit without lines ends with costs and prices of 0 and utilities of 100.
        const KitTotals t = kitTotals(kit);
        auto& k = core::AIN2;
        k.clear();
        k.CODPRO = kit;
        if (int rc = core::INV2ALIAS.file().get(k.KEYINV01)) return rc;
        k.COSTOPRO = rt::Value(t.average);
        k.COSTOACT = rt::Value(t.current);
        k.COSTOANT = rt::Value(t.previous);
        // Read back from the field, so that the utilities follow from the cost as the record holds
        // it.
        const Decimal average = k.COSTOPRO.get();
        k.PRECIO1 = rt::Value(t.price[0]);
        k.PRECIO2 = rt::Value(t.price[1]);
        k.PRECIO3 = rt::Value(t.price[2]);
        k.UTILPRECIO1 = rt::Value(utilityFromPrice(average, k.PRECIO1.get(), UtilityRule::Kit));
        k.UTILPRECIO2 = rt::Value(utilityFromPrice(average, k.PRECIO2.get(), UtilityRule::Kit));
        k.UTILPRECIO3 = rt::Value(utilityFromPrice(average, k.PRECIO3.get(), UtilityRule::Kit));
        return core::INV2ALIAS.file().put();
    });
}

}  // namespace clinora::stock
