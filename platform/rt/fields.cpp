/*
 * Converts a Value to what a typed field can hold, and tells how wide that field is when stored.
 * The integer conversions share one 64-bit step and then drop the high bits, while decimals are
 * rounded before their digits are counted. narrow picks the conversion from a FieldShape, and
 * tooLargeFor runs the decimal one only for its overflow flag, to word a refusal.
 */
#include "platform/rt/fields.hpp"

#include "platform/rt/text.hpp"

namespace clinora::rt {
namespace {

// Going through an unsigned type makes the later cuts plain modulo arithmetic, negatives included:
// 300 as a byte is 44, and 40000 as a short is -25536.
std::uint64_t wrapped(const Value& v) { return static_cast<std::uint64_t>(v.toLong()); }

}  // namespace

std::uint8_t toByte(const Value& v) { return static_cast<std::uint8_t>(wrapped(v)); }
std::int16_t toShort(const Value& v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(wrapped(v))); }
std::uint16_t toUShort(const Value& v) { return static_cast<std::uint16_t>(wrapped(v)); }
std::int32_t toLong(const Value& v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped(v))); }
std::uint32_t toULong(const Value& v) { return static_cast<std::uint32_t>(wrapped(v)); }
double toReal(const Value& v) { return v.toReal(); }

Decimal toDecimal(const Decimal& v, int digits, int places, bool* overflow) {
    if (overflow) *overflow = false;
    // Rounding comes before the size check because it can add a digit: 999.995 for (5,2) becomes
    // 1000.00 and overflows.
    Decimal r = v.round(places);
    // With a digit count outside this range there is no limit to test, so the value is only
    // rounded.
    if (digits <= 0 || digits > Decimal::kMaxDigits) return r;
    int128 limit = Decimal::pow10(digits);
    int128 raw = r.raw();
    if (raw >= limit || raw <= -limit) {
        if (overflow) *overflow = true;
        // The remainder keeps the low digits and the sign: 1234.56 for (5,2) has raw 123456, the
        // limit is 100000, and 23456 is left, that is 234.56.
        return Decimal::fromRaw(raw % limit, r.scale());
    }
    return r;
}

Decimal toDecimal(const Value& v, int digits, int places, bool* overflow) {
    return toDecimal(v.toDecimal(), digits, places, overflow);
}

std::string decimalMaximum(int digits, int places) {
    // With no digits before the point the whole part is a single 0: (2,2) gives "0.99".
    std::string m(std::size_t(digits > places ? digits - places : 1), digits > places ? '9' : '0');
    if (places > 0) m += "." + std::string(std::size_t(places), '9');
    return m;
}

std::string tooLargeFor(std::string_view name, const Decimal& v, int digits, int places) {
    bool overflow = false;
    toDecimal(v, digits, places, &overflow);
    if (!overflow) return {};
    return std::string(name) + ": el valor " + v.toString(places) + " es demasiado grande (máximo " +
           decimalMaximum(digits, places) + ").";
}

}  // namespace clinora::rt

namespace clinora::rt {

Value narrow(const FieldShape& f, const Value& v) {
    switch (f.type) {
    case FieldType::Byte: return Value(static_cast<int>(toByte(v)));
    case FieldType::Short: return Value(static_cast<int>(toShort(v)));
    case FieldType::UShort: return Value(static_cast<int>(toUShort(v)));
    case FieldType::Long: return Value(static_cast<long long>(toLong(v)));
    case FieldType::ULong: return Value(static_cast<long long>(toULong(v)));
    // The trip through float drops the precision a four-byte field cannot keep.
    case FieldType::SReal: return Value(static_cast<double>(static_cast<float>(v.toReal())));
    case FieldType::Real: return Value(v.toReal());
    case FieldType::Decimal: return Value(toDecimal(v, f.size, f.places));
    case FieldType::String: return Value(toFixedString(v.toString(), f.size));
    case FieldType::CString: return Value(toCString(v.toString(), f.size));
    case FieldType::Group: return Value(v.toString());
    }
    return v;
}

int storedWidth(const FieldShape& f) {
    switch (f.type) {
    case FieldType::Byte: return 1;
    case FieldType::Short:
    case FieldType::UShort: return 2;
    case FieldType::Long:
    case FieldType::ULong:
    case FieldType::SReal: return 4;
    case FieldType::Real: return 8;
    // Integer division: 5 and 6 digits both take 3 bytes, 7 take 4.
    case FieldType::Decimal: return (f.size + 1) / 2;
    case FieldType::String:
    case FieldType::CString:
    case FieldType::Group: return f.size;
    }
    return 0;
}

}  // namespace clinora::rt
