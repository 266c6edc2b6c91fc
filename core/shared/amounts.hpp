#pragma once
// Price rounding by the company's rounding mode, and amounts in the second
// currency.
#include <string>
#include <string_view>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"

namespace clinora::core {

// The rounding modes of GLO:REDONDEO (the parameters window's four choices).
enum RoundingMode : Byte { NoRounding = 0, DownToWhole = 1, UpToWhole = 2, ToTenths = 3 };

// REDONDEO in decimal arithmetic: 0 the value as it is; 1 the whole part;
// 2 the next whole number when there is a fraction; 3 one decimal, decided by
// the hundredths digit with 4 as the turning digit (2.13 gives 2.1, 2.14 and
// 2.16 give 2.2), later digits ignored. Negative values are rounded as their
// size and keep their sign; any other mode leaves the value as it is.
rt::Decimal roundPrice(const rt::Decimal& value, Byte mode);

// REDONDEO(value, mode) on a REAL: the value is read as the shortest decimal
// text that gives it back (so 2.34 is 2.34, not 2.33999...), rounded by
// roundPrice and given back as a REAL.
double REDONDEO(double value, Byte mode);

// CONVBC: the amount (any text; formatting characters are stripped) in the
// second currency, multiplied ("*") or divided ("/", also a blank operator)
// by DCT:FACTORCONVERSION as DCT:MULTIPLICA_DIVIDE says, rounded half away
// from zero to two decimals and shown with @n-_19.2. "Error" for an amount
// that is not a number, another operator, or a division by a zero factor.
std::string CONVBC(std::string_view amount);

}  // namespace clinora::core
