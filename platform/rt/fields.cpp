#include "platform/rt/fields.hpp"

namespace clinora::rt {
namespace {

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
    Decimal r = v.round(places);
    if (digits <= 0 || digits > Decimal::kMaxDigits) return r;
    int128 limit = Decimal::pow10(digits);
    int128 raw = r.raw();
    if (raw >= limit || raw <= -limit) {
        if (overflow) *overflow = true;
        return Decimal::fromRaw(raw % limit, r.scale());
    }
    return r;
}

Decimal toDecimal(const Value& v, int digits, int places, bool* overflow) {
    return toDecimal(v.toDecimal(), digits, places, overflow);
}

}  // namespace clinora::rt
