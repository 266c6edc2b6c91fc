#pragma once
// Assignment to typed fields, one rule for all of them: a decimal narrowed to
// fewer places rounds half away from zero to the target's places; a value
// that goes into an integer field is truncated toward zero first. Text that
// does not read as a number assigns 0.
#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"

#include <cstdint>

namespace clinora::rt {

std::uint8_t toByte(const Value& v);    // modulo 256: 256 -> 0, -1 -> 255
std::int16_t toShort(const Value& v);   // modulo 65536, signed
std::uint16_t toUShort(const Value& v); // modulo 65536
std::int32_t toLong(const Value& v);    // modulo 2^32, signed
std::uint32_t toULong(const Value& v);  // modulo 2^32
double toReal(const Value& v);

// DECIMAL(digits, places): rounded to `places`; a value with more digits than
// the field holds keeps its low digits, as the packed field would, and sets
// *overflow.
Decimal toDecimal(const Value& v, int digits, int places, bool* overflow = nullptr);
Decimal toDecimal(const Decimal& v, int digits, int places, bool* overflow = nullptr);

}  // namespace clinora::rt
