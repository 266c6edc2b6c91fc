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

}  // namespace clinora::core
