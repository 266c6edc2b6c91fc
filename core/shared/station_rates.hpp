#pragma once
// The station's three rates of the value-added tax.
#include <array>

#include "platform/rt/decimal.hpp"

namespace clinora::core {

// The general, reduced and luxury rates of the station settings ("Suite.ini"
// of the program folder, section "Sistemas", "IVAA", "IVAB", "IVAC"), two
// places; a missing key is 0. A station that has configured none yet works
// with the company's rate (GLO:IMPPOR) as its general rate: the product forms
// prime every product with it, so the sales windows must tax it the same.
std::array<rt::Decimal, 3> stationTaxRates();

// Whether a product's first-tax rate is one the station has: 0 or one of its three.
bool stationTakesRate(const std::array<rt::Decimal, 3>& rates, const rt::Decimal& rate);

// The first-tax rate a new product or service is offered: the company's when
// the station takes it, else the station's general rate, so a new record is
// never offered a rate its own save refuses.
rt::Decimal offeredTaxRate(const std::array<rt::Decimal, 3>& rates, const rt::Decimal& company);

}  // namespace clinora::core
