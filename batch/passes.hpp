#pragma once
// The batch passes over the shared data set, without their windows. Each
// pass runs in one database transaction over the files it changes, so a
// failed write, a crash or a station that holds the files leaves the data as
// it was before the pass; it returns 0 or the runtime error that stopped it.
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/rt/decimal.hpp"
#include "platform/ui/progress.hpp"

namespace clinora::batch {

using rt::Decimal;

// The three lines of the progress window, kept in GLO:MENSAJE, MENSAJE2 and
// MENSAJE3 as well.
class Progress {
public:
    void open(const std::string& l1, const std::string& l2 = {}, const std::string& l3 = {});
    void show(const std::string& l1, const std::string& l2, const std::string& l3);
    // The record a pass is on: the globals take every one, the window at
    // most one each kLineEvery (a pass over 100,000 lines would otherwise
    // redraw it 100,000 times); show and close draw at once.
    void line2(const std::string& l2);
    void close();
    static constexpr std::chrono::milliseconds kLineEvery{40};

private:
    ui::ProgressWindow window_{"$WINDOW_MEN"};
    std::chrono::steady_clock::time_point drawn_{};
};

// Products chosen by classification, code range and type (GLO:TIPOPRODUCTO:
// 0 all, 1 national, 2 imported). An empty category takes all of its level.
struct ProductFilter {
    std::array<std::string, 3> category;
    std::string from, to;  // an empty `to` takes every code
    int type = 0;
    bool matches() const;  // on the INV: buffer
};

// Adjustment of net prices by one of four bases (see prices.cpp).
struct PriceAdjustment {
    ProductFilter filter;
    std::array<bool, 3> levels{true, true, true};
    std::array<Decimal, 3> percent{};
    int base = 0;            // 0 price %, 1 margin %, 2 fixed margin, 3 fixed price with tax
    Decimal priceWithTax{};  // base 3
    bool foreignByFactor = false;
    Decimal factor{};  // the new exchange factor
};

// One price level under a base. keepNegativeMargin: the services pass keeps
// a margin below 0 that base 0 leaves.
struct Level {
    Decimal price, margin;
};
void adjustLevel(Level& l, const Decimal& cost, int base, const Decimal& percent, const Decimal& priceWithTax,
                 const Decimal& taxPercent, int rounding, bool keepNegativeMargin = false);

int AdjustProductPrices(const PriceAdjustment& a, Progress& p);
int AdjustServicePrices(int base, const Decimal& percent, Progress& p);

// New tax percentage on the products of one department (empty: all) and
// type, exempt ones too when `exempt`; it becomes the company's rate.
int AdjustProductTax(const std::string& department, int type, bool exempt, const Decimal& rate, Progress& p);
int AdjustServiceTax(bool exempt, const Decimal& rate, Progress& p);

struct CommissionAdjustment {
    ProductFilter filter;
    std::array<bool, 3> levels{true, true, true};
    std::array<Decimal, 3> amount{};
};
int AdjustCommissions(const CommissionAdjustment& a, Progress& p);

// INV:CANRESERVADA from the pending "PEDxCLI" lines, INV:CANODC from the
// pending "PED" lines; the five counted quantities back to 0.
enum class OrderQuantity { Committed, Ordered };
int RecountOrders(OrderQuantity which, Progress& p);
int ClearCounts(Progress& p);

}  // namespace clinora::batch
