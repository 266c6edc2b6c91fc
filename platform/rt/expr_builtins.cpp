// The functions every expression may call without BIND.
#include <cmath>
#include <string_view>

#include "platform/rt/date.hpp"
#include "platform/rt/expr_nodes.hpp"
#include "platform/rt/match.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/strings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::rt::expr_detail {
namespace {

using Args = std::span<const Value>;

// Strings pass through as they are and other kinds are rendered by toString, so the text functions
// below accept a value of any kind.
std::string text(const Value& v) { return v.isString() ? v.str() : v.toString(); }
long num(const Value& v) { return static_cast<long>(v.toLong()); }
Value flag(bool b) { return Value(b ? 1 : 0); }

// The width a function is asked to fill; a width no text can have fails the
// evaluation before anything is allocated.
long width(const Value& v, const char* function) {
    // Only the upper bound is tested. Zero and negative widths pass through, and each caller must
    // cope with them: ALL answers with an empty text. The function name is there only to make the
    // message readable.
    const std::int64_t w = v.toLong();
    if (w > kMaxExprText)
        throw EvalFailure{EXPR_ILLEGAL, std::string(function) + ": la longitud " + std::to_string(w) +
                                            " pasa del máximo de un texto (" + std::to_string(kMaxExprText) + ")"};
    return static_cast<long>(w);
}

// The general form; calls in expressions compile to a node that skips the values.
Value fMatch(Args a) {
    // Without a third argument the mode is MATCH_WILD. The first two arguments are read unchecked,
    // as elsewhere in this file: the caller must already have held the count against minArgs in
    // kBuiltins.
    int mode = a.size() > 2 ? static_cast<int>(a[2].toLong()) : MATCH_WILD;
    return flag(match(text(a[0]), text(a[1]), mode));
}
Value fClip(Args a) { return Value(std::string(clip(text(a[0])))); }
Value fUpper(Args a) { return Value(upper(text(a[0]))); }
Value fLower(Args a) { return Value(lower(text(a[0]))); }
// A missing length is handed on as -1; LEFT, RIGHT and CENTER mark a missing width the same way.
Value fSub(Args a) { return Value(sub(text(a[0]), num(a[1]), a.size() > 2 ? num(a[2]) : -1)); }
Value fInstring(Args a) {
    return Value(static_cast<long long>(
        instring(text(a[0]), text(a[1]), a.size() > 2 ? num(a[2]) : 1, a.size() > 3 ? num(a[3]) : 1)));
}
Value fLeft(Args a) { return Value(left(text(a[0]), a.size() > 1 ? width(a[1], "LEFT") : -1)); }
Value fRight(Args a) { return Value(right(text(a[0]), a.size() > 1 ? width(a[1], "RIGHT") : -1)); }
Value fCenter(Args a) { return Value(center(text(a[0]), a.size() > 1 ? width(a[1], "CENTER") : -1)); }
Value fLen(Args a) { return Value(static_cast<long long>(utf8Length(text(a[0])))); }
Value fNumeric(Args a) { return flag(numeric(text(a[0]))); }
Value fQuote(Args a) { return Value(quote(text(a[0]))); }
Value fAll(Args a) {
    std::string unit = text(a[0]);
    // Counted in characters, not bytes; 255 when no width is given.
    const long chars = a.size() > 1 ? width(a[1], "ALL") : 255;
    // A unit of no character width (only continuation bytes) could never fill it.
    const size_t unitChars = utf8Length(unit);
    if (unitChars == 0 || chars <= 0) return Value(std::string());
    // ALL('abc', 8) has unitChars 3, so whole is 2 and rest is 2: two full copies and then 'ab'
    // give 'abcabcab'.
    const size_t whole = static_cast<size_t>(chars) / unitChars, rest = static_cast<size_t>(chars) % unitChars;
    std::string out;
    // Reserved in bytes, with one extra unit as room for the partial copy, so appending never
    // reallocates.
    out.reserve(whole * unit.size() + unit.size());
    for (size_t i = 0; i < whole; ++i) out += unit;
    out += utf8Left(unit, rest);
    return Value(std::move(out));
}
Value fChr(Args a) {
    std::string out;
    // The mask keeps the low 21 bits, so a negative or huge number wraps instead of failing:
    // 2097217 (0x200041) gives the same character as 65.
    appendUtf8(out, static_cast<char32_t>(a[0].toLong() & 0x1FFFFF));
    return Value(std::move(out));
}
Value fVal(Args a) {
    std::string s = text(a[0]);
    // There is no first character to decode in an empty text, so it answers 0. Otherwise only the
    // first character counts and the rest is ignored.
    if (s.empty()) return Value(0);
    size_t i = 0;
    return Value(static_cast<long long>(decodeUtf8(s, i)));
}

Value fFormat(Args a) { return Value(format(a[0], text(a[1]))); }
Value fDeformat(Args a) { return deformat(text(a[0]), a.size() > 1 ? text(a[1]) : std::string()); }

Value fYear(Args a) { return Value(year(static_cast<std::int32_t>(a[0].toLong()))); }
Value fMonth(Args a) { return Value(month(static_cast<std::int32_t>(a[0].toLong()))); }
Value fDay(Args a) { return Value(day(static_cast<std::int32_t>(a[0].toLong()))); }
Value fDate(Args a) { return Value(date(num(a[0]), num(a[1]), num(a[2]))); }
Value fToday(Args) { return Value(today()); }
Value fClock(Args) { return Value(clock()); }

// Both bounds belong to the range: INRANGE(5, 5, 9) is 1.
Value fInrange(Args a) { return flag(Value::compare(a[0], a[1]) >= 0 && Value::compare(a[0], a[2]) <= 0); }
Value fInlist(Args a) {
    // Starts at 1 because a[0] is the value sought, so the index is also the position reported:
    // INLIST('b', 'a', 'b', 'b') is 2, the first match. No match gives 0.
    for (size_t i = 1; i < a.size(); ++i)
        if (Value::compare(a[0], a[i]) == 0) return Value(static_cast<long long>(i));
    return Value(0);
}
// Our fields are never null.
Value fNull(Args) { return Value(0); }

Value fAbs(Args a) {
    const Value& v = a[0];
    // The result keeps the kind of a REAL or LONG argument; everything else, text included, goes
    // through Decimal. That is why the table declares ABS as Any.
    if (v.kind() == Value::Kind::Real) return Value(std::fabs(v.toReal()));
    if (v.kind() == Value::Kind::Long) return v.toLong() < 0 ? -v : v;
    return Value(v.toDecimal().abs());
}
Value fInt(Args a) {
    const Value& v = a[0];
    // Cuts toward zero and does not floor: -2.7 becomes -2. The kinds are handled as in ABS.
    if (v.kind() == Value::Kind::Real) return Value(std::trunc(v.toReal()));
    if (v.kind() == Value::Kind::Long) return v;
    return Value(v.toDecimal().truncate(0));
}
// ROUND(value, step): to the nearest multiple of step, half away from zero.
Value fRound(Args a) {
    Decimal v = a[0].toDecimal(), step = a[1].toDecimal().abs();
    // A zero step has no multiples and would be a division by zero below, so the value comes back
    // unrounded.
    if (step.isZero()) return Value(v);
    // ROUND(7.25, 0.5): the quotient 14.5 rounds to 15, and 15 times 0.5 is 7.5. The sign of the
    // step was dropped above, so -0.5 gives the same.
    Decimal q = (v / step).round(0);
    return Value((q * step).trimmed(step.scale()));
}

// Names must be in upper case, since findBuiltin compares them exactly. INLIST is not marked
// logical because it returns a position, not just 1 or 0. The argument limits must agree with what
// each function reads unchecked.
const Builtin kBuiltins[] = {
    {"ABS", 1, 1, ExprType::Any, false, fAbs},
    {"ALL", 1, 2, ExprType::String, false, fAll},
    {"CENTER", 1, 2, ExprType::String, false, fCenter},
    {"CHR", 1, 1, ExprType::String, false, fChr},
    {"CLIP", 1, 1, ExprType::String, false, fClip},
    {"CLOCK", 0, 0, ExprType::Long, false, fClock},
    {"DATE", 3, 3, ExprType::Long, false, fDate},
    {"DAY", 1, 1, ExprType::Long, false, fDay},
    {"DEFORMAT", 1, 2, ExprType::Any, false, fDeformat},
    {"FORMAT", 2, 2, ExprType::String, false, fFormat},
    {"INLIST", 2, -1, ExprType::Long, false, fInlist},
    {"INRANGE", 3, 3, ExprType::Long, true, fInrange},
    {"INSTRING", 2, 4, ExprType::Long, false, fInstring},
    {"INT", 1, 1, ExprType::Any, false, fInt},
    {"LEFT", 1, 2, ExprType::String, false, fLeft},
    {"LEN", 1, 1, ExprType::Long, false, fLen},
    {"LOWER", 1, 1, ExprType::String, false, fLower},
    {"MATCH", 2, 3, ExprType::Long, true, fMatch},
    {"MONTH", 1, 1, ExprType::Long, false, fMonth},
    {"NULL", 1, 1, ExprType::Long, true, fNull},
    {"NUMERIC", 1, 1, ExprType::Long, true, fNumeric},
    {"QUOTE", 1, 1, ExprType::String, false, fQuote},
    {"RIGHT", 1, 2, ExprType::String, false, fRight},
    {"ROUND", 2, 2, ExprType::Decimal, false, fRound},
    {"SUB", 2, 3, ExprType::String, false, fSub},
    {"TODAY", 0, 0, ExprType::Long, false, fToday},
    {"UPPER", 1, 1, ExprType::String, false, fUpper},
    {"VAL", 1, 1, ExprType::Long, false, fVal},
    {"YEAR", 1, 1, ExprType::Long, false, fYear},
};

}  // namespace

// A linear search, so the order of the table does not matter. The pointer refers to the static
// table: it stays valid and the caller must not free it.
const Builtin* findBuiltin(std::string_view upperName) {
    for (const Builtin& b : kBuiltins)
        if (upperName == b.name) return &b;
    return nullptr;
}

}  // namespace clinora::rt::expr_detail
