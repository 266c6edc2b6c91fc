/*
 * Rounds prices by mode and converts amounts to the second currency in decimal arithmetic.
 * REDONDEO wraps roundPrice for floating-point callers. CONVBC turns text into a decimal and back
 * into formatted text, reading the operator and factor from DCT at each call.
 */
#include "core/shared/amounts.hpp"

#include "platform/rt/picture.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

rt::Decimal roundPrice(const rt::Decimal& value, Byte mode) {
    // Rounds the size and restores the sign: -2.14 to tenths becomes 2.14, then 2.2, then -2.2.
    if (value.sign() < 0 && mode >= DownToWhole && mode <= ToTenths) return -roundPrice(-value, mode);
    switch (mode) {
    case DownToWhole: return value.truncate(0);
    case UpToWhole: {
        rt::Decimal whole = value.truncate(0);
        return whole == value ? whole : whole + 1;
    }
    case ToTenths: {
        // Tenths kept, hundredths digit decides: 0..3 stays, 4..9 goes up.
        const rt::Decimal tenths = value.truncate(1);
        // Truncated so later digits do not count: 2.139 gives 3 and stays 2.1, 2.149 gives 4 and
        // becomes 2.2.
        const std::int64_t hundredths = ((value - tenths) * 100).truncate(0).toInt64();
        return hundredths >= 4 ? tenths + rt::Decimal::fromRaw(1, 1) : tenths;
    }
    default: return value;
    }
}

double REDONDEO(double value, Byte mode) { return roundPrice(rt::Decimal::fromDouble(value), mode).toDouble(); }

std::string CONVBC(std::string_view amount) {
    static const std::string kError = "Error";
    bool ok = false;
    const std::string digits = rt::deformat(amount, std::string_view{}, &ok).toString();
    if (!ok || !rt::numeric(digits)) return kError;
    const std::string& op = DCT.MULTIPLICA_DIVIDE.str();
    const char how = op.empty() ? ' ' : rt::upper(op.substr(0, 1))[0];
    const rt::Decimal value = rt::Decimal::parse(digits);
    const rt::Decimal& factor = DCT.FACTORCONVERSION;
    rt::Decimal result;
    if (how == '*') {
        result = value * factor;
    } else if (how == '/' || how == ' ') {
        if (factor.isZero()) return kError;
        // Straight to two places: rounding the quotient first at twelve
        // places could move a third decimal of 4 up to 5.
        const rt::int128 num = value.raw() * rt::Decimal::pow10(factor.scale() + 2);
        const rt::int128 den = factor.raw() * rt::Decimal::pow10(value.scale());
        rt::int128 q = num / den;
        const rt::int128 r = num % den;
        // With both scales 0, 1 / 8 is 100 / 8: q = 12, r = 4, and the half goes up to 0.13. The
        // sign comes from num and den because q may be 0: -1 / 200 gives -0.01.
        if (2 * (r < 0 ? -r : r) >= (den < 0 ? -den : den)) q += (num < 0) == (den < 0) ? 1 : -1;
        result = rt::Decimal::fromRaw(q, 2);
    } else {
        return kError;
    }
    return rt::formatNumber(result.round(2), "@n-_19.2");
}

}  // namespace clinora::core
