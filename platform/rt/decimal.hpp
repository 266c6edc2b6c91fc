#pragma once
// Fixed-point decimal of the runtime: an exact integer count of units of
// 10^-scale. Fields hold up to 17 digits with 0 to 4 places; intermediate
// results may carry up to kMaxScale places so that products and quotients stay
// exact (or rounded once, half away from zero) until they are assigned.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace clinora::rt {

__extension__ typedef __int128 int128;
__extension__ typedef unsigned __int128 uint128;

class Decimal {
public:
    static constexpr int kMaxScale = 12;     // places an intermediate result may carry
    static constexpr int kDivideScale = 12;  // places of a quotient before trimming
    static constexpr int kMaxDigits = 31;    // digits kept before and after the point

    constexpr Decimal() = default;
    constexpr Decimal(int v) : raw_(v) {}  // NOLINT: integers convert implicitly
    constexpr Decimal(long v) : raw_(v) {}
    constexpr Decimal(long long v) : raw_(v) {}
    constexpr Decimal(unsigned v) : raw_(v) {}
    constexpr Decimal(unsigned long v) : raw_(v) {}
    constexpr Decimal(unsigned long long v) : raw_(v) {}

    // raw units of 10^-scale: fromRaw(12345, 2) is 123.45.
    static Decimal fromRaw(int128 raw, int scale);
    // Rounds half away from zero to `places` (0..kMaxScale); NaN and infinities give 0.
    static Decimal fromDouble(double v, int places);
    // Shortest text that reads back as v, at most kMaxScale places.
    static Decimal fromDouble(double v);
    // "[blanks][+|-]digits[.digits][blanks]"; anything else gives 0 and *ok = false.
    static Decimal parse(std::string_view text, bool* ok = nullptr);

    int128 raw() const { return raw_; }
    int scale() const { return scale_; }
    bool isZero() const { return raw_ == 0; }
    int sign() const { return raw_ < 0 ? -1 : (raw_ > 0 ? 1 : 0); }

    // Half away from zero to `places`; the result has exactly that scale.
    Decimal round(int places) const;
    // Toward zero to `places`.
    Decimal truncate(int places) const;
    // Same value with trailing zero places dropped, down to `minScale`.
    Decimal trimmed(int minScale = 0) const;
    Decimal abs() const { return raw_ < 0 ? -*this : *this; }

    // Integer part, toward zero (saturates outside the range of int64).
    std::int64_t toInt64() const;
    double toDouble() const;
    // Plain text without trailing zero places: "1500.5", "-0.25", "7".
    std::string toString() const;
    // Plain text with exactly `places` places, rounded half away from zero.
    std::string toString(int places) const;
    // Digits before the point (at least 1 for a value below one).
    int integerDigits() const;

    Decimal operator-() const { return fromRawUnchecked(-raw_, scale_); }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Quotient rounded half away from zero to kDivideScale places, then trimmed
    // down to the larger scale of the operands. Division by zero gives 0.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    static int compare(const Decimal& a, const Decimal& b);

    static int128 pow10(int n);  // n in 0..38

private:
    static Decimal fromRawUnchecked(int128 raw, int scale) {
        Decimal d;
        d.raw_ = raw;
        d.scale_ = static_cast<std::int8_t>(scale);
        return d;
    }
    int128 raw_ = 0;
    std::int8_t scale_ = 0;
};

// Writes the decimal digits of |v| (no sign) ending at `end`; returns the first one.
char* writeDigits(int128 v, char* end);

}  // namespace clinora::rt
