#include "platform/rt/decimal.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace clinora::rt {
namespace {

constexpr int128 makePow10(int n) {
    int128 v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

struct Pow10Table {
    int128 v[39];
    constexpr Pow10Table() : v{} {
        for (int i = 0; i <= 38; ++i) v[i] = makePow10(i);
    }
};
constexpr Pow10Table kPow10;

// raw / 10^k, half away from zero.
int128 divRound(int128 raw, int k) {
    if (k <= 0) return raw;
    if (k > 38) return 0;
    const int128 p = kPow10.v[k];
    int128 q = raw / p;
    int128 r = raw % p;
    if (r < 0) r = -r;
    if (r * 2 >= p) q += raw < 0 ? -1 : 1;
    return q;
}

int clampScale(int s) { return s < 0 ? 0 : (s > Decimal::kMaxScale ? Decimal::kMaxScale : s); }

bool scaleUp(int128 raw, int by, int128& out) {
    if (by <= 0) {
        out = raw;
        return true;
    }
    return !__builtin_mul_overflow(raw, kPow10.v[by], &out);
}

}  // namespace

int128 Decimal::pow10(int n) { return kPow10.v[n < 0 ? 0 : (n > 38 ? 38 : n)]; }

Decimal Decimal::fromRaw(int128 raw, int scale) {
    if (scale < 0) {
        int128 out = 0;
        scaleUp(raw, -scale, out);
        return fromRawUnchecked(out, 0);
    }
    if (scale > kMaxScale) return fromRawUnchecked(divRound(raw, scale - kMaxScale), kMaxScale);
    return fromRawUnchecked(raw, scale);
}

Decimal Decimal::fromDouble(double v, int places) {
    if (!std::isfinite(v)) return {};
    places = clampScale(places);
    // Through the shortest exact text first, so 2.675 rounds as written, not as stored.
    Decimal exact = fromDouble(v);
    return exact.round(places);
}

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v)) return {};
    char buf[64];
    auto end = fmt::format_to_n(buf, sizeof buf - 1, "{}", v).out;
    std::string_view text(buf, static_cast<size_t>(end - buf));
    if (text.find_first_of("eE") == std::string_view::npos) {
        bool ok = false;
        Decimal d = parse(text, &ok);
        if (ok) return d;
    }
    // Very large or very small: fixed notation with as many places as the digits allow.
    if (std::fabs(v) >= 1e36) return {};
    int places = std::fabs(v) < 1e24 ? kMaxScale : 0;
    end = fmt::format_to_n(buf, sizeof buf - 1, "{:.{}f}", v, places).out;
    bool ok = false;
    Decimal d = parse(std::string_view(buf, static_cast<size_t>(end - buf)), &ok);
    return ok ? d.trimmed() : Decimal{};
}

Decimal Decimal::parse(std::string_view s, bool* ok) {
    if (ok) *ok = false;
    size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    bool neg = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) {
        neg = s[i] == '-';
        ++i;
    }
    int128 raw = 0;
    int digits = 0, scale = 0, significant = 0;
    bool point = false, dropped = false;
    // Up to 18 figures fit 64 bits: the 128-bit arithmetic only past them.
    std::uint64_t low = 0;
    for (; i < n && significant < 18; ++i) {
        const auto figure = static_cast<unsigned>(s[i] - '0');
        if (figure > 9) {
            if (s[i] != '.' || point) return {};
            point = true;
            continue;
        }
        if (point) {
            if (scale == kMaxScale) break;  // the places dropped are rounded below
            ++scale;
        }
        ++digits;
        significant += significant > 0 || figure != 0;
        low = low * 10 + figure;
    }
    raw = static_cast<int128>(low);
    for (; i < n; ++i) {
        char c = s[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return {};
        ++digits;
        if (point && scale == kMaxScale) {
            // Places beyond those we keep: the first one dropped decides the rounding.
            if (!dropped && c >= '5') raw += 1;
            dropped = true;
            continue;
        }
        if (point) ++scale;
        if (significant > 0 || c != '0') ++significant;
        if (significant > 36) return {};
        raw = raw * 10 + (c - '0');
    }
    if (digits == 0) return {};
    if (ok) *ok = true;
    return fromRawUnchecked(neg ? -raw : raw, scale);
}

Decimal Decimal::round(int places) const {
    if (places == scale_) return *this;  // a field's value under a picture of its own places
    places = clampScale(places);
    if (places >= scale_) {
        int128 out;
        if (!scaleUp(raw_, places - scale_, out)) return *this;
        return fromRawUnchecked(out, places);
    }
    return fromRawUnchecked(divRound(raw_, scale_ - places), places);
}

Decimal Decimal::truncate(int places) const {
    places = clampScale(places);
    if (places >= scale_) return round(places);
    return fromRawUnchecked(raw_ / kPow10.v[scale_ - places], places);
}

Decimal Decimal::trimmed(int minScale) const {
    int s = scale_;
    if (raw_ >= std::numeric_limits<std::int64_t>::min() && raw_ <= std::numeric_limits<std::int64_t>::max()) {
        auto r = static_cast<std::int64_t>(raw_);  // the common case, without 128-bit divisions
        while (s > minScale && r % 10 == 0) {
            r /= 10;
            --s;
        }
        return fromRawUnchecked(r, s);
    }
    int128 r = raw_;
    while (s > minScale && r % 10 == 0) {
        r /= 10;
        --s;
    }
    return fromRawUnchecked(r, s);
}

std::int64_t Decimal::toInt64() const {
    int128 q = raw_ / kPow10.v[scale_];
    if (q > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (q < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(q);
}

double Decimal::toDouble() const {
    // Integer and fraction apart, so values that fit a double's digits come out exact.
    int128 p = kPow10.v[scale_];
    int128 ip = raw_ / p, fp = raw_ % p;
    return static_cast<double>(ip) + static_cast<double>(fp) / static_cast<double>(p);
}

char* writeDigits(int128 v, char* end) {
    uint128 u = v < 0 ? static_cast<uint128>(-(v + 1)) + 1u : static_cast<uint128>(v);
    // 19 digits at a time keep the 128-bit divisions few.
    constexpr std::uint64_t chunk = 10000000000000000000ull;
    while (u >= chunk) {
        std::uint64_t part = static_cast<std::uint64_t>(u % chunk);
        u /= chunk;
        for (int i = 0; i < 19; ++i, part /= 10) *--end = static_cast<char>('0' + part % 10);
    }
    // Two figures a division: field values are mostly a handful of them.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    std::uint64_t rest = static_cast<std::uint64_t>(u);
    while (rest >= 100) {
        const auto pair = static_cast<unsigned>(rest % 100) * 2;
        rest /= 100;
        *--end = kPairs[pair + 1];
        *--end = kPairs[pair];
    }
    if (rest >= 10) {
        *--end = kPairs[rest * 2 + 1];
        *--end = kPairs[rest * 2];
    } else {
        *--end = static_cast<char>('0' + rest);
    }
    return end;
}

namespace {

// The plain text of d at its own scale, built backwards so that `end` is its
// end: "-1500.50". Returns where it starts.
char* writePlain(const Decimal& d, char* end) {
    char* p = writeDigits(d.raw(), end);
    const int scale = d.scale();
    while (end - p <= scale) *--p = '0';
    if (scale > 0) {
        // The places move one to the right to make room for the point.
        std::copy(p, end - scale, p - 1);
        --p;
        end[-scale - 1] = '.';
    }
    if (d.raw() < 0) *--p = '-';
    return p;
}

}  // namespace

std::string Decimal::toString(int places) const {
    char buf[80];
    char* end = buf + sizeof buf;
    char* p = writePlain(round(places), end);
    return std::string(p, end);
}

std::string Decimal::toString() const {
    char buf[80];
    char* end = buf + sizeof buf;
    char* p = writePlain(trimmed(), end);
    return std::string(p, end);
}

int Decimal::integerDigits() const {
    int128 ip = raw_ / kPow10.v[scale_];
    if (ip < 0) ip = -ip;
    int n = 1;
    while (ip >= 10) {
        ip /= 10;
        ++n;
    }
    return n;
}

int Decimal::compare(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return a.raw_ < b.raw_ ? -1 : (a.raw_ > b.raw_ ? 1 : 0);
    if (a.sign() != b.sign()) return a.sign() < b.sign() ? -1 : 1;
    int128 x = a.raw_, y = b.raw_;
    bool okx = true, oky = true;
    if (a.scale_ < b.scale_)
        okx = scaleUp(a.raw_, b.scale_ - a.scale_, x);
    else
        oky = scaleUp(b.raw_, a.scale_ - b.scale_, y);
    if (!okx) return a.sign();  // |a| is beyond anything b can be
    if (!oky) return -b.sign();
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {

// Brings both to the larger scale; on overflow the finer one is rounded down instead.
void align(const Decimal& a, const Decimal& b, int128& x, int128& y, int& scale) {
    scale = a.scale() > b.scale() ? a.scale() : b.scale();
    if (scaleUp(a.raw(), scale - a.scale(), x) && scaleUp(b.raw(), scale - b.scale(), y)) return;
    scale = a.scale() < b.scale() ? a.scale() : b.scale();
    x = divRound(a.raw(), a.scale() - scale);
    y = divRound(b.raw(), b.scale() - scale);
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return Decimal::fromRawUnchecked(a.raw_ + b.raw_, a.scale_);
    int128 x, y;
    int s;
    align(a, b, x, y, s);
    return Decimal::fromRawUnchecked(x + y, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return Decimal::fromRawUnchecked(a.raw_ - b.raw_, a.scale_);
    int128 x, y;
    int s;
    align(a, b, x, y, s);
    return Decimal::fromRawUnchecked(x - y, s);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    int128 out;
    int s = a.scale_ + b.scale_;
    if (!__builtin_mul_overflow(a.raw_, b.raw_, &out)) return Decimal::fromRaw(out, s);
    // Too many digits for exactness: keep the integer part and as many places as fit.
    for (int keep = Decimal::kMaxScale; keep >= 0; keep -= 2) {
        Decimal x = a.scale_ > keep / 2 ? a.round(keep / 2) : a;
        Decimal y = b.scale_ > keep / 2 ? b.round(keep / 2) : b;
        if (!__builtin_mul_overflow(x.raw_, y.raw_, &out)) return Decimal::fromRaw(out, x.scale_ + y.scale_);
    }
    return Decimal::fromDouble(a.toDouble() * b.toDouble());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.raw_ == 0) return {};
    // a.raw * 10^k / b.raw has scale a.scale + k - b.scale; one extra digit decides the rounding.
    const int target = Decimal::kDivideScale;
    int k = target - a.scale_ + b.scale_ + 1;
    int128 num;
    while (k > 0 && !scaleUp(a.raw_, k, num)) --k;
    if (k <= 0) num = a.raw_, k = 0;
    int128 q = num / b.raw_;
    int resultScale = a.scale_ + k - b.scale_;
    // Half away from zero depends only on whether the extra digit is 5 or more.
    Decimal r = Decimal::fromRaw(q, resultScale);  // rounds the extra digit away
    int keep = a.scale_ > b.scale_ ? a.scale_ : b.scale_;
    return r.trimmed(keep < r.scale_ ? keep : r.scale_);
}

}  // namespace clinora::rt
