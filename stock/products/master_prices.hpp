#pragma once
// The product master form's prices: the costs (in the foreign currency too),
// the three prices with their utilities and prices with tax, the taxes and
// the second-currency button. It keeps the values the form shows
// (ProductPrices) and the station's tax rates, and keeps them consistent as
// each field is accepted.
#include <array>

#include "stock/products/master_screen.hpp"
#include "stock/products/pricing.hpp"

namespace clinora::stock::master {

class PriceSheet {
public:
    PriceSheet(const Screen& screen, Kind k) : screen_(screen), service_(isService(k)) {}

    // An imported product's exchange, foreign cost and reference prices (kept in `reference`).
    void declareForeign(int general, std::array<Decimal, 3>& reference);
    void declareCosts(int general);
    // A service's cost in amount and in percent.
    void declareServiceCost(int general);
    // The block of prices and, hidden, the note of why a supplies' item has none.
    void declareBlock(int general, bool product);
    // The three prices, each with its utility and price with tax.
    void declareTable();
    // The gym's one price with its tax.
    void declareOnePrice();
    // The tax percentage, and the second and third taxes when `more`; `offered`
    // gives the percentage the drop list of the station's rates.
    void declareTax(int box, const std::string& caption, bool more, bool offered = false);
    void declareCurrency();
    int block() const { return block_; }

    // The record's values taken when the form opens.
    void load();
    // The prices, the costs, the taxes the user may not change locked; the
    // taxes the station does not use dropped.
    void lockPrices();
    void lockCosts();
    void dropUnusedTaxes();
    // A kit's costs are its components'; the average cost follows the others on a new product.
    void enableCosts(bool on);

    // The record's exemption taken; retax() also computes the prices with tax again.
    void takeExemption();
    void retax();
    // The handlers of the cost, price, utility and price-with-tax fields:
    // true when `f` is one of them.
    bool recalculate(int f);
    // A first-tax rate must be one of the station's three.
    bool checkRate();
    int secondCurrency();
    // The kit's costs and prices become its components' sums (left in GLO:).
    void takeKitSums();
    // What the block and the tax show for the record.
    void show();
    // Into the record, as it is saved.
    void store();
    const ProductPrices& values() const { return prices_; }

    int currency() const { return currency_; }
    int tax() const { return tax_; }
    int firstPrice() const { return price_[0]; }

private:
    bool recalculateCost(int f);

    const Screen& screen_;
    bool service_;
    bool offered_ = false;  // the tax percentage is a drop list of the station's rates
    ProductPrices prices_;
    std::array<Decimal, 3> rates_{};
    std::array<int, 3> price_{}, utility_{}, withTax_{};
    int foreign_ = 0, exchange_ = 0, foreignCost_ = 0, current_ = 0, average_ = 0, previous_ = 0, costPercent_ = 0,
        block_ = 0, noPrices_ = 0, tax_ = 0, tax2_ = 0, tax3_ = 0, currency_ = 0;
};

}  // namespace clinora::stock::master
