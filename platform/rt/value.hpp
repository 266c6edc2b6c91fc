#pragma once
// The runtime's generic value: what expressions, report fields and access to a
// field by its label work with. It is a LONG, a DECIMAL, a REAL or a STRING,
// converting as the runtime does: text that does not read as a number is 0, a
// number becomes its plain text, and two values compare as numbers when both
// are numbers (a text counts as one when it reads fully as a number) and as
// texts otherwise, trailing blanks not counting.
#include "platform/rt/decimal.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace clinora::rt {

class Value {
public:
    enum class Kind : std::uint8_t { Long, Decimal, Real, String };

    Value() = default;                             // LONG 0
    Value(int v) : kind_(Kind::Long), long_(v) {}  // NOLINT: values convert implicitly
    Value(long v) : kind_(Kind::Long), long_(v) {}
    Value(long long v) : kind_(Kind::Long), long_(v) {}
    Value(unsigned v) : kind_(Kind::Long), long_(v) {}
    Value(unsigned long v) : kind_(Kind::Long), long_(static_cast<std::int64_t>(v)) {}
    Value(unsigned long long v) : kind_(Kind::Long), long_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : kind_(Kind::Long), long_(v ? 1 : 0) {}
    Value(const rt::Decimal& v) : kind_(Kind::Decimal), dec_(v) {}
    Value(double v) : kind_(Kind::Real), real_(v) {}
    Value(std::string v) : kind_(Kind::String), str_(std::move(v)) {}
    Value(std::string_view v) : kind_(Kind::String), str_(v) {}
    Value(const char* v) : kind_(Kind::String), str_(v) {}

    Kind kind() const { return kind_; }
    bool isNumber() const { return kind_ != Kind::String; }
    bool isString() const { return kind_ == Kind::String; }
    // A number, or a text that reads fully as one.
    bool isNumeric() const;

    std::int64_t toLong() const;    // toward zero
    rt::Decimal toDecimal() const;  // a REAL keeps its shortest exact text, at most 12 places
    double toReal() const;
    std::string toString() const;  // numbers as plain text: "1500.5", "-3", "0.25"
    // The string itself without a copy, for a STRING value; empty otherwise.
    const std::string& str() const { return str_; }

    // A number is true when not zero, a text when not blank.
    bool truthy() const;
    explicit operator bool() const { return truthy(); }

    friend Value operator+(const Value& a, const Value& b);
    friend Value operator-(const Value& a, const Value& b);
    friend Value operator*(const Value& a, const Value& b);
    // LONG by LONG divides as decimals; division by zero gives 0.
    friend Value operator/(const Value& a, const Value& b);
    // Remainder with the sign of the dividend; by zero gives 0.
    friend Value operator%(const Value& a, const Value& b);
    Value operator-() const;
    // Text concatenation (&).
    static Value concat(const Value& a, const Value& b);

    // <0, 0, >0 by the runtime's rule above.
    static int compare(const Value& a, const Value& b);
    friend bool operator==(const Value& a, const Value& b) { return compare(a, b) == 0; }
    friend bool operator!=(const Value& a, const Value& b) { return compare(a, b) != 0; }
    friend bool operator<(const Value& a, const Value& b) { return compare(a, b) < 0; }
    friend bool operator<=(const Value& a, const Value& b) { return compare(a, b) <= 0; }
    friend bool operator>(const Value& a, const Value& b) { return compare(a, b) > 0; }
    friend bool operator>=(const Value& a, const Value& b) { return compare(a, b) >= 0; }

private:
    Kind kind_ = Kind::Long;
    std::int64_t long_ = 0;
    rt::Decimal dec_;
    double real_ = 0;
    std::string str_;
};

// Text to number: an integer text gives a LONG, one with a point a DECIMAL,
// one with an exponent a REAL; anything else gives LONG 0 and *ok = false.
// Leading and trailing blanks are allowed.
Value parseNumber(std::string_view text, bool* ok = nullptr);

// A decimal as a value, where a field assignment would otherwise take the
// overload of another type.
inline Value dec(const Decimal& d) { return Value(d); }

}  // namespace clinora::rt
