#pragma once
// Monthly statistics of products (HISPRO), parties (HISPROCLI) and all the
// parties of one kind (HISRESUMEN). The savers hand them the figures as
// values; the forms without arguments read the same figures from the
// statistics globals, for a caller that hands them over that way.
//
// Both add inside the caller's transaction on the data folder when there is
// one, else in one of their own, which also keeps two stations from losing
// each other's additions. They return 0 or the runtime error of the read or
// write that failed, so a saver can tell a statistic it could not write. No
// global is written.
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::core {

// One line's figures for its product's month: the register type of the
// document's party (1 a customer, 0 a supplier) and, for a stock product,
// the quantity moved at `price` each.
struct LineMonth {
    std::uint8_t tipreg = 1;
    rt::Decimal quantity, price;
};

// A document's figures for its party's month: the party (its register type
// and code), the issue date that picks the month and the eight totals.
struct PartyMonth {
    std::uint8_t tipreg = 1;
    std::string party;
    std::int32_t issue = 0;
    rt::Decimal cash, credit, tax, paid, discounts, returns, cost, returnedCost;
};

// One document line (DETMOVML buffer; the product in the INVENTML buffer)
// into its product's month. Lines that are neither a stock product
// (DET:TIPINV 0) nor a service (1) add nothing; a service adds its own
// DET:CANTIDAD and DET:TOTAL. The month record is left in the HISPRO buffer.
int ESTADISTICAPRO(const LineMonth& line);
// The same with GLO:TIPREG, GLO:EXIESTA and GLO:PRECIODET as the figures.
int ESTADISTICAPRO();

// `month` into its party's month and the month of its kind of party. The
// records are left in the HISPROCLI and HISRESUMEN buffers.
int ESTADISTICAPROCLI(const PartyMonth& month);
// The same with CPD:FECEMIS, GLO:TIPREG, GLO:CODIGO and the GLO:TOT globals
// as the figures.
int ESTADISTICAPROCLI();

}  // namespace clinora::core
