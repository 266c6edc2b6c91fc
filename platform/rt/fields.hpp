#pragma once
// Assignment to typed fields, one rule for all of them: a decimal narrowed to
// fewer places rounds half away from zero to the target's places; a value
// that goes into an integer field is truncated toward zero first. Text that
// does not read as a number assigns 0.
#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace clinora::rt {

std::uint8_t toByte(const Value& v);     // modulo 256: 256 -> 0, -1 -> 255
std::int16_t toShort(const Value& v);    // modulo 65536, signed
std::uint16_t toUShort(const Value& v);  // modulo 65536
std::int32_t toLong(const Value& v);     // modulo 2^32, signed
std::uint32_t toULong(const Value& v);   // modulo 2^32
double toReal(const Value& v);

// DECIMAL(digits, places): rounded to `places`; a value with more digits than
// the field holds keeps its low digits, as the packed field would, and sets
// *overflow.
Decimal toDecimal(const Value& v, int digits, int places, bool* overflow = nullptr);
Decimal toDecimal(const Decimal& v, int digits, int places, bool* overflow = nullptr);

// The largest value of a DECIMAL(digits, places): "999.99" for (5,2).
std::string decimalMaximum(int digits, int places);
// The refusal of `v` for the DECIMAL(digits, places) entry called `name`:
// "Total: el valor 1000.00 es demasiado grande (máximo 999.99)."; empty when it fits.
std::string tooLargeFor(std::string_view name, const Decimal& v, int digits, int places);

}  // namespace clinora::rt

namespace clinora::rt {

// The declared type of a field, for code that reaches fields by label or number.
enum class FieldType : std::uint8_t { Byte, Short, UShort, Long, ULong, SReal, Real, Decimal, String, CString, Group };

struct FieldShape {
    FieldType type = FieldType::Long;
    int size = 0;    // digits of a DECIMAL, characters of a STRING or CSTRING, bytes of a GROUP
    int places = 0;  // places of a DECIMAL
};

// What the field keeps when `value` is assigned to it, by the rules above:
// a LONG for the integer types, a DECIMAL with the field's places, a REAL,
// or the text cut (CSTRING) or padded (STRING) to the field's width. A GROUP
// takes the text as it is.
Value narrow(const FieldShape& shape, const Value& value);
// Bytes of the field in the stored record: DECIMAL(d,p) takes (d+1)/2.
int storedWidth(const FieldShape& shape);

}  // namespace clinora::rt
