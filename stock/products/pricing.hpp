#pragma once
// The arithmetic that keeps a product's costs, utilities, prices and prices
// with tax consistent. Utilities are margins in percent of the sale price
// over the average cost. Works on a copy of the values (ProductPrices);
// load() and store() move them between it and a product buffer.
#include <array>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/data/record.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::stock {

using rt::Decimal;

struct PriceLevel {
    Decimal price, utility, withTax, reference;  // reference: in the foreign currency
};

struct ProductPrices {
    Decimal current, average, previous;
    std::array<PriceLevel, 3> level{};
    Decimal tax;  // first tax, percent
    bool exempt = false;
    bool imported = false;
    Decimal exchange, foreignCost;
    core::Byte rounding = 0;  // GLO:REDONDEO

    // From / to the product fields of a buffer (INV:, AIN:); references and
    // prices with tax are not stored there.
    void load(const data::Record& product);
    void store(data::Record& product) const;
};

// How a utility follows from a price: on entry a zero cost gives 100 only in
// the kit and plain rules; entry and kit never go below 0.
enum class UtilityRule { Entry, Kit, Plain };

Decimal priceFromUtility(const Decimal& cost, const Decimal& utility, core::Byte rounding);
Decimal utilityFromPrice(const Decimal& cost, const Decimal& price, UtilityRule rule);
// 0 when the rate is 0, else price plus its tax, two decimals (the
// price-change windows; the product forms show an untaxed price as it is).
Decimal taxedPrice(const Decimal& price, const Decimal& rate);

// Rate that takes part in the prices: 0 for an exempt product (also stored so).
void applyExemption(ProductPrices& p);
void recomputeWithTax(ProductPrices& p);
// After a cost change: each price from its utility, then every utility again.
void recalculatePrices(ProductPrices& p);
// Imported products: costs from the foreign cost, references, then the above.
void recalculateForeignCost(ProductPrices& p);
// Prices, utilities and prices with tax to 0.
void zeroPrices(ProductPrices& p);

// Field handlers. n is 0..2.
void acceptPrice(ProductPrices& p, int n);
// False when the utility is refused (above 99.99 with a cost): it becomes 0.
bool acceptUtility(ProductPrices& p, int n);
// A typed price with tax; empty when it matches the computed total, else the
// warning to show (the price with tax then holds the computed total).
std::string acceptPriceWithTax(ProductPrices& p, int n, const Decimal& typed, const std::string& taxName);

// Sums over the lines of a kit of each component's costs and prices times the
// line's quantity (components that are gone are skipped).
struct KitTotals {
    Decimal average, current, previous;
    std::array<Decimal, 3> price{};
};
KitTotals kitTotals(const std::string& kit);

// The first kit (by code) that has `component` among its lines, or "".
std::string firstKitOf(const std::string& component);
// Rewrites the kit's costs and prices from its components; 0 or the runtime
// error (35 when the kit is gone).
int rollUpKit(const std::string& kit);

}  // namespace clinora::stock
