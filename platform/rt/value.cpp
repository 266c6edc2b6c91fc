/*
 * Carries out arithmetic, conversion and comparison for the runtime's generic value. The
 * arithmetic operators first turn text operands into numbers through parseNumber, then work at the
 * higher level of the two operands, with Long below Decimal and Decimal below Real. A Long sum,
 * difference or product that overflows is worked out again as a decimal. The conversions switch on
 * the kind and send a STRING through the same parsing first, so text and numbers follow one set of
 * rules.
 */
#include "platform/rt/value.hpp"

#include "platform/rt/text.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace clinora::rt {
namespace {

bool looksLikeExponent(std::string_view t) { return t.find_first_of("eE") != std::string_view::npos; }

// The numeric form of a value for arithmetic and comparison.
Value numeric(const Value& v) { return v.isString() ? parseNumber(v.str()) : v; }

// The order of the names is the order of widening: common picks the larger one with >, so a new
// level has to be placed by rank.
enum class Level { Long, Decimal, Real };

// A STRING would count as Long here, so the operators pass their operands through numeric before
// asking for a level.
Level levelOf(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Real: return Level::Real;
    case Value::Kind::Decimal: return Level::Decimal;
    default: return Level::Long;
    }
}

Level common(const Value& a, const Value& b) {
    Level x = levelOf(a), y = levelOf(b);
    return x > y ? x : y;
}

int cmp3(auto a, auto b) { return a < b ? -1 : (a > b ? 1 : 0); }

std::string realText(double v) {
    if (!std::isfinite(v)) return "0";
    double a = std::fabs(v);
    if (a == 0) return "0";
    // Within these bounds the decimal form gives plain digits; a value outside them, such as 1e20,
    // is written by fmt and may carry an exponent.
    if (a < 1e17 && a >= 1e-12) return Decimal::fromDouble(v).toString();
    return fmt::format("{}", v);
}

}  // namespace

Value parseNumber(std::string_view text, bool* ok) {
    if (ok) *ok = false;
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t.empty()) return Value(0);
    if (looksLikeExponent(t)) {
        std::string z(t);
        char* end = nullptr;
        double d = std::strtod(z.c_str(), &end);
        // strtod also reads hexadecimal and names such as "nan", so text with x or n is refused.
        // "1e400" overflows to infinity and is refused too, while "1e3" gives REAL 1000.
        if (end != z.c_str() + z.size() || !std::isfinite(d) || z.find_first_of("xXnN") != std::string::npos)
            return Value(0);
        if (ok) *ok = true;
        return Value(d);
    }
    bool good = false;
    Decimal d = Decimal::parse(t, &good);
    if (!good) return Value(0);
    if (ok) *ok = true;
    // Without a point the raw integer is the value itself: "12" becomes LONG 12. Whole numbers
    // beyond 64 bits stay DECIMAL instead of being cut.
    if (t.find('.') == std::string_view::npos && d.raw() <= std::numeric_limits<std::int64_t>::max() &&
        d.raw() >= std::numeric_limits<std::int64_t>::min())
        return Value(static_cast<long long>(d.raw()));
    return Value(d);
}

// Blank text has the value 0 but leaves ok false, so it does not count as numeric.
bool Value::isNumeric() const {
    if (isNumber()) return true;
    bool ok = false;
    parseNumber(str_, &ok);
    return ok && !trim(str_).empty();
}

std::int64_t Value::toLong() const {
    switch (kind_) {
    case Kind::Long: return long_;
    case Kind::Decimal: return dec_.toInt64();
    case Kind::Real: {
        if (!std::isfinite(real_)) return 0;
        double t = std::trunc(real_);
        // Converting a double outside the 64-bit range is undefined, so the result is pinned to
        // the limits slightly before 2^63, about 9.223e18.
        if (t >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (t <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return static_cast<std::int64_t>(t);
    }
    // numeric gives back a LONG, DECIMAL or REAL, so this second call ends in one of the cases
    // above.
    case Kind::String: return numeric(*this).toLong();
    }
    return 0;
}

Decimal Value::toDecimal() const {
    switch (kind_) {
    case Kind::Long: return Decimal(static_cast<long long>(long_));
    case Kind::Decimal: return dec_;
    case Kind::Real: return Decimal::fromDouble(real_);
    case Kind::String: return numeric(*this).toDecimal();
    }
    return {};
}

double Value::toReal() const {
    switch (kind_) {
    case Kind::Long: return static_cast<double>(long_);
    case Kind::Decimal: return dec_.toDouble();
    case Kind::Real: return real_;
    case Kind::String: return numeric(*this).toReal();
    }
    return 0;
}

std::string Value::toString() const {
    switch (kind_) {
    case Kind::Long: return std::to_string(long_);
    case Kind::Decimal: return dec_.toString();
    case Kind::Real: return realText(real_);
    case Kind::String: return str_;
    }
    return {};
}

bool Value::truthy() const {
    switch (kind_) {
    case Kind::Long: return long_ != 0;
    case Kind::Decimal: return !dec_.isZero();
    case Kind::Real: return real_ != 0;
    // Text is judged by being blank, not by its number: "0" is true although LONG 0 is false.
    case Kind::String: return !clip(str_).empty();
    }
    return false;
}

Value operator+(const Value& a0, const Value& b0) {
    Value a = numeric(a0), b = numeric(b0);
    switch (common(a, b)) {
    case Level::Long: {
        long long r;
        if (!__builtin_add_overflow(a.toLong(), b.toLong(), &r)) return Value(r);
        return Value(a.toDecimal() + b.toDecimal());
    }
    case Level::Decimal: return Value(a.toDecimal() + b.toDecimal());
    case Level::Real: return Value(a.toReal() + b.toReal());
    }
    return {};
}

Value operator-(const Value& a0, const Value& b0) {
    Value a = numeric(a0), b = numeric(b0);
    switch (common(a, b)) {
    case Level::Long: {
        long long r;
        if (!__builtin_sub_overflow(a.toLong(), b.toLong(), &r)) return Value(r);
        return Value(a.toDecimal() - b.toDecimal());
    }
    case Level::Decimal: return Value(a.toDecimal() - b.toDecimal());
    case Level::Real: return Value(a.toReal() - b.toReal());
    }
    return {};
}

Value operator*(const Value& a0, const Value& b0) {
    Value a = numeric(a0), b = numeric(b0);
    switch (common(a, b)) {
    case Level::Long: {
        long long r;
        if (!__builtin_mul_overflow(a.toLong(), b.toLong(), &r)) return Value(r);
        return Value(a.toDecimal() * b.toDecimal());
    }
    case Level::Decimal: return Value(a.toDecimal() * b.toDecimal());
    case Level::Real: return Value(a.toReal() * b.toReal());
    }
    return {};
}

Value operator/(const Value& a0, const Value& b0) {
    Value a = numeric(a0), b = numeric(b0);
    if (common(a, b) == Level::Real) {
        double d = b.toReal();
        return Value(d == 0 ? 0.0 : a.toReal() / d);
    }
    // Two LONG operands come here as well, so 7 / 2 gives 3.5 and not 3.
    return Value(a.toDecimal() / b.toDecimal());
}

Value operator%(const Value& a0, const Value& b0) {
    Value a = numeric(a0), b = numeric(b0);
    switch (common(a, b)) {
    case Level::Long: {
        long long d = b.toLong();
        if (d == 0) return Value(0);
        // The smallest 64-bit number % -1 overflows in hardware; any whole number leaves 0 here,
        // so the division is skipped.
        if (d == -1) return Value(0);
        return Value(static_cast<long long>(a.toLong() % d));
    }
    case Level::Decimal: {
        Decimal x = a.toDecimal(), y = b.toDecimal();
        if (y.isZero()) return Value(0);
        // For -7.5 % 2 the quotient -3.75 is cut to -3, and -7.5 + 6 leaves -1.5, with the sign of
        // the dividend.
        Decimal q = (x / y).truncate(0);
        return Value(x - q * y);
    }
    case Level::Real: {
        double d = b.toReal();
        return Value(d == 0 ? 0.0 : std::fmod(a.toReal(), d));
    }
    }
    return {};
}

Value Value::operator-() const {
    Value a = numeric(*this);
    switch (a.kind_) {
    case Kind::Long:
        // The smallest LONG has no positive counterpart in 64 bits, so it is negated as a decimal.
        if (a.long_ == std::numeric_limits<std::int64_t>::min()) return Value(-a.toDecimal());
        return Value(static_cast<long long>(-a.long_));
    case Kind::Decimal: return Value(-a.dec_);
    case Kind::Real: return Value(-a.real_);
    case Kind::String: break;
    }
    return {};
}

Value Value::concat(const Value& a, const Value& b) { return Value(a.toString() + b.toString()); }

// Two texts compare as texts even when both hold digits. A number against a text compares by value
// if the text is numeric, so 5 equals "5.0", while 5 against "abc" compares "5" with "abc".
int Value::compare(const Value& a, const Value& b) {
    bool numericCompare = false;
    if (a.isNumber() && b.isNumber())
        numericCompare = true;
    else if (a.isNumber() != b.isNumber())
        numericCompare = a.isNumeric() && b.isNumeric();
    if (!numericCompare) {
        if (a.isString() && b.isString()) return compareText(a.str_, b.str_);
        return compareText(a.toString(), b.toString());
    }
    Value x = numeric(a), y = numeric(b);
    if (x.kind_ == Kind::Long && y.kind_ == Kind::Long) return cmp3(x.long_, y.long_);
    if (x.kind_ == Kind::Real || y.kind_ == Kind::Real) {
        // Exactly through decimals while they can hold the value; as doubles beyond.
        double dx = x.toReal(), dy = y.toReal();
        // Equal kinds here mean two REAL values, which need no detour through decimals.
        if (x.kind_ == y.kind_ || std::fabs(dx) >= 1e20 || std::fabs(dy) >= 1e20) return cmp3(dx, dy);
    }
    return Decimal::compare(x.toDecimal(), y.toDecimal());
}

}  // namespace clinora::rt
