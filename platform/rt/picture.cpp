/*
 * Compiles picture strings into Picture records and applies them both ways: values to display
 * text, typed text back to values. compilePicture parses a string once per thread and hands out a
 * cached reference; format and deformat switch on the record's kind to reach the matching writer
 * or reader. Writers report a number too wide for its picture by overflow marks and an invalid
 * date or time by empty text, while readers clear an ok flag that deformat starts as true.
 * formatShown is the unpadded variant for display and fills a string supplied by the caller.
 */
#include "platform/rt/picture.hpp"

#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace clinora::rt {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Stops growing at six digits but still consumes the whole run, so a long number neither overflows
// v nor leaves digits behind for the next step: "1234567" gives 123456 with i past the 7. With no
// digit at i the result is 0 and i stays put.
int readInt(std::string_view s, size_t& i) {
    int v = 0;
    while (i < s.size() && isDigit(s[i])) {
        if (v < 100000) v = v * 10 + (s[i] - '0');
        ++i;
    }
    return v;
}

// "~text~" at i: the literal, with i past the closing "~".
std::string readLiteral(std::string_view s, size_t& i) {
    // Without a closing "~" the literal runs to the end of the text, and i stops there instead of
    // one beyond it.
    size_t close = s.find('~', i + 1);
    if (close == std::string_view::npos) close = s.size();
    std::string lit(s.substr(i + 1, close - i - 1));
    i = close < s.size() ? close + 1 : close;
    return lit;
}

// Reads left to right, each step leaving i where the next one starts: prefix literal, sign, fill,
// width, grouping, decimal mark with places, then the trailing flags in any order. "-12.2" gives
// width 12, mark ".", grouping "," and 2 places.
void parseNumberPicture(std::string_view s, Picture& p) {
    p.kind = Picture::Kind::Number;
    size_t i = 0;
    if (i < s.size() && s[i] == '~') p.prefix = readLiteral(s, i);
    if (i < s.size() && (s[i] == '-' || s[i] == '(')) {
        if (s[i] == '(') p.sign = Picture::Sign::Parentheses;
        ++i;
    }
    bool filled = false;
    // A "0" is a fill only before the width ("@n06"); "@n0" alone is a width.
    if (i < s.size() && (s[i] == '_' || s[i] == '*' || (s[i] == '0' && i + 1 < s.size() && isDigit(s[i + 1])))) {
        // "_" stands for a blank fill. Naming a fill also sets filled, which switches the default
        // grouping off further down.
        p.fill = s[i] == '_' ? ' ' : s[i];
        filled = true;
        ++i;
    }
    p.width = readInt(s, i);
    auto isMark = [](char c) { return c == '.' || c == '`' || c == 'v' || c == 'V'; };
    auto isGroup = [](char c) { return c == '.' || c == ',' || c == '_'; };
    char group = 0;
    // "." can be a separator or the decimal mark, so it counts as grouping only when a mark
    // follows directly: "12.2" has a decimal point, "12.`2" groups with "." and has a decimal
    // comma.
    if (i + 1 < s.size() && isGroup(s[i]) && isMark(s[i + 1])) {
        group = s[i] == '_' ? ' ' : s[i];
        ++i;
    } else if (i < s.size() && (s[i] == ',' || s[i] == '_')) {
        group = s[i] == '_' ? ' ' : s[i];  // grouping without places
        ++i;
    }
    char mark = 0;
    if (i < s.size() && isMark(s[i])) {
        mark = s[i];
        ++i;
        p.places = readInt(s, i);
        // Clamped so that rounding to p.places never asks for a scale above Decimal's maximum.
        if (p.places > Decimal::kMaxScale) p.places = Decimal::kMaxScale;
    }
    // Must be settled before the grouping, whose default depends on it. "v" sets 0, an implied
    // point: 12.34 with two places is written as the digits 1234. No mark at all still gives ".".
    p.decimalMark = mark == '`' ? ',' : ((mark == 'v' || mark == 'V') ? 0 : '.');
    // A separator named in the picture wins; failing that, a fill character means no grouping;
    // only then does the default apply, picked to differ from the decimal comma or point.
    if (group)
        p.grouping = group;
    else if (filled)
        p.grouping = 0;
    else
        p.grouping = p.decimalMark == ',' ? '.' : ',';
    // "12..2" names the point for both roles. Grouping gives way, so 1234.5 shows as 1234.50 and
    // the one point left is the decimal mark.
    if (p.grouping == p.decimalMark) p.grouping = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '-' && p.sign != Picture::Sign::Parentheses)
            p.sign = Picture::Sign::Trailing;
        else if (c == ')')
            p.sign = Picture::Sign::Parentheses;
        else if (c == 'b' || c == 'B')
            p.blankZero = true;
        else if (c == '~') {
            p.suffix = readLiteral(s, i);
            // readLiteral leaves i past the literal and the loop adds one more; without this step
            // back the flag right after the literal would be skipped.
            --i;
        }
    }
}

void parseDateOrTime(std::string_view s, Picture& p, bool isDate) {
    p.kind = isDate ? Picture::Kind::Date : Picture::Kind::Time;
    size_t i = 0;
    // Only looks at the zero; readInt then consumes it with the other digits, so "06" is format 6
    // with leadingZero set.
    p.leadingZero = i < s.size() && s[i] == '0';
    p.format = readInt(s, i);
    if (p.format == 0) p.format = isDate ? 17 : 7;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == 'b' || c == 'B')
            p.blankZero = true;
        else if (isDate && (c == '.' || c == '-' || c == ','))
            p.separator = c;
        else if (isDate && c == '_')
            p.separator = ' ';
    }
}

// Empty text or an unknown letter is no error: the record comes back with its kind untouched.
Picture compile(std::string_view src) {
    Picture p;
    // Kept exactly as given, before trimming and the removal of "@", because compilePicture
    // compares it with the caller's string to recognise a repeat.
    p.source.assign(src);
    std::string_view s = trim(src);
    if (!s.empty() && s.front() == '@') s.remove_prefix(1);
    if (s.empty()) return p;
    char k = lowerAscii(s.front());
    std::string_view rest = s.substr(1);
    if (k == 'p') {
        // The last p closes the pattern, so the pattern itself may contain that letter; with no
        // closing p, npos takes the whole rest. This branch returns before the cut at "@" below,
        // so an "@" inside a pattern survives.
        size_t end = rest.find_last_of("pP");
        p.kind = Picture::Kind::Pattern;
        p.pattern.assign(rest.substr(0, end));
        // Counted in characters, while the pattern itself is stored and filled by bytes.
        p.width = static_cast<int>(utf8Length(p.pattern));
        return p;
    }
    size_t at = rest.find('@');
    if (at != std::string_view::npos) rest = rest.substr(0, at);
    switch (k) {
    case 'n': parseNumberPicture(rest, p); break;
    case 'd': parseDateOrTime(rest, p, true); break;
    case 't': parseDateOrTime(rest, p, false); break;
    case 's': {
        size_t i = 0;
        p.kind = Picture::Kind::String;
        p.width = readInt(rest, i);
        break;
    }
    default: break;
    }
    return p;
}

// ---------------------------------------------------------------- numbers

// Digits, grouping and decimal mark of |value| (already rounded), right to left into `end`.
char* writeNumberBody(const Decimal& v, const Picture& p, bool group, char* end) {
    char digits[64];
    char* dend = digits + sizeof digits;
    char* d = writeDigits(v.raw(), dend);
    int n = static_cast<int>(dend - d);
    int places = v.scale();
    // Raw 5 at scale 2 arrives as one digit and is extended to "005", so that the split below
    // yields 0.05.
    while (n <= places) {  // at least one digit before the point
        *--d = '0';
        ++n;
    }
    char* out = end - places;
    std::copy(dend - places, dend, out);
    // The places are already in position, so the mark goes in front of them and the integer digits
    // in front of the mark. With an implied point nothing is written between the two.
    if (places > 0 && p.decimalMark) *--out = p.decimalMark;
    int intDigits = n - places;
    if (!group || intDigits <= 3) {
        out -= intDigits;
        std::copy(dend - places - intDigits, dend - places, out);
        return out;
    }
    // k counts integer digits from the units leftwards, so a separator comes before every third
    // digit already written and never stands first: 1234567 becomes 1,234,567 and 123456 becomes
    // 123,456.
    for (int k = 0; k < intDigits; ++k) {
        if (k > 0 && k % 3 == 0) *--out = p.grouping;
        *--out = dend[-1 - places - k];
    }
    return out;
}

// The number under the picture into `out` (overwritten, its storage kept).
// Unpadded, the blanks that would stand first are left out.
void writeNumberPicture(const Decimal& value, const Picture& p, std::string& out, bool padded = true) {
    // Rounding comes before the zero and sign tests: -0.004 at two places is then plain zero,
    // which can be blanked and gets no minus.
    Decimal v = value.round(p.places);
    if (v.isZero() && p.blankZero) {
        // A blanked zero takes up the room of the whole field, prefix and suffix included,
        // measured in characters so that a multibyte currency sign counts once.
        out.assign(static_cast<size_t>(p.width) + utf8Length(p.prefix) + utf8Length(p.suffix), ' ');
        return;
    }
    const bool neg = v.sign() < 0;
    const int signChars = neg ? (p.sign == Picture::Sign::Parentheses ? 2 : 1) : 0;
    char buf[160];
    char* end = buf + sizeof buf - 2;  // room for a trailing sign
    // For -1234567.89 in width 12 the grouped form needs 13 characters with its sign, so the
    // second pass writes -1234567.89 in 11 and pads one blank. Width 10 is too narrow for that as
    // well and gives ten "#". The second pass never groups, so it always returns.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool group = p.grouping != 0 && attempt == 0;
        char* body = writeNumberBody(v, p, group, end);
        int len = static_cast<int>(end - body) + signChars;
        if (len > p.width && p.width > 0) {
            if (group) continue;  // too wide grouped: try once without separators
            out.assign(p.prefix);
            out.append(static_cast<size_t>(p.width), '#');
            out += p.suffix;
            return;
        }
        // Width 0 means no limit and therefore no padding.
        int pad = p.width > len ? p.width - len : 0;
        // Blanks after a prefix are kept even when unpadded, since they stand between the prefix
        // and the number and not at the front.
        const size_t blanks = p.fill == ' ' && (padded || !p.prefix.empty()) ? static_cast<size_t>(pad) : 0;
        const size_t fills = p.fill != ' ' ? static_cast<size_t>(pad) : 0;
        const size_t bodyLen = static_cast<size_t>(end - body);
        out.resize(p.prefix.size() + blanks + fills + static_cast<size_t>(signChars) + bodyLen + p.suffix.size());
        char* o = out.data();
        o = std::copy(p.prefix.begin(), p.prefix.end(), o);
        o = std::fill_n(o, blanks, ' ');
        // A leading sign goes after blank padding but before fill characters: -12 in width 6 gives
        // "   -12" with blanks and "-00012" with zeros.
        if (neg && p.sign != Picture::Sign::Trailing) *o++ = p.sign == Picture::Sign::Parentheses ? '(' : '-';
        o = std::fill_n(o, fills, p.fill);
        o = std::copy(body, end, o);
        if (neg && p.sign == Picture::Sign::Parentheses) *o++ = ')';
        if (neg && p.sign == Picture::Sign::Trailing) *o++ = '-';
        std::copy(p.suffix.begin(), p.suffix.end(), o);
        return;
    }
}

std::string formatNumberPicture(const Decimal& value, const Picture& p) {
    std::string out;
    out.reserve(static_cast<size_t>(p.width) + p.prefix.size() + p.suffix.size() + 2);
    writeNumberPicture(value, p, out);
    return out;
}

void trimBlanksInPlace(std::string& s) {
    if (s.empty() || (s.front() != ' ' && s.back() != ' ')) return;  // the usual number
    size_t last = s.find_last_not_of(' ');
    // Past this test at least one non-blank exists, so both erase positions below are valid.
    if (last == std::string::npos) return s.clear();
    s.erase(last + 1);
    s.erase(0, s.find_first_not_of(' '));
}

// Compares with the literal's own blanks trimmed, so a prefix "$ " is also recognised in "$5". The
// caller ignores the result, which makes prefix and suffix optional in typed text.
bool stripLiteral(std::string_view& t, std::string_view lit, bool atStart) {
    std::string_view l = trim(lit);
    if (l.empty()) return true;
    if (atStart && t.substr(0, l.size()) == l) {
        t.remove_prefix(l.size());
        return true;
    }
    if (!atStart && t.size() >= l.size() && t.substr(t.size() - l.size()) == l) {
        t.remove_suffix(l.size());
        return true;
    }
    return false;
}

// Accepts any of the sign styles whatever the picture says: "(5)", "-5", "5-" and "+5" all read. A
// rejected text gives zero with ok cleared.
Value deformatNumber(std::string_view text, const Picture& p, bool& ok) {
    auto fail = [&ok] {
        ok = false;
        return Value(Decimal());
    };
    std::string_view t = trim(text);
    stripLiteral(t, p.prefix, true);
    stripLiteral(t, p.suffix, false);
    t = trim(t);
    // Empty input is a valid zero, brought to the picture's scale, and leaves ok alone.
    if (t.empty()) return Value(Decimal(0).round(p.places));
    bool neg = false;
    if (t.front() == '(' && t.back() == ')' && t.size() >= 2) {
        neg = true;
        t = trim(t.substr(1, t.size() - 2));
    } else if (t.front() == '-') {
        neg = true;
        t = trim(t.substr(1));
    } else if (t.back() == '-') {
        neg = true;
        t = trim(t.substr(0, t.size() - 1));
    } else if (t.front() == '+') {
        t = trim(t.substr(1));
    }
    while (!t.empty() && t.front() == '*') t.remove_prefix(1);
    // Plain digits with the picture's marks; a grouping mark must stand before three digits.
    std::string plain;
    plain.reserve(t.size());
    // Both marks have a fallback, so a picture without grouping or with an implied point still
    // reads text typed with separators or a point.
    const char mark = p.decimalMark ? p.decimalMark : '.';
    const char group = p.grouping ? p.grouping : (mark == ',' ? '.' : ',');
    bool seenMark = false;
    size_t lastGroup = std::string::npos;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (isDigit(c)) {
            plain.push_back(c);
        } else if (c == mark && !seenMark) {
            // lastGroup holds how many digits had been read at the last separator, so the
            // difference is the size of the group just ended. "1,234.5" has 4 - 1 = 3 and passes;
            // "12,34" has 4 - 2 = 2 and fails at the check after the loop.
            if (lastGroup != std::string::npos && plain.size() - lastGroup != 3) return fail();
            seenMark = true;
            // Cleared so that the final check does not measure the decimals as a group; no
            // separator is accepted after the mark.
            lastGroup = std::string::npos;
            plain.push_back('.');
        } else if (c == group && !seenMark && !plain.empty()) {
            if (lastGroup != std::string::npos && plain.size() - lastGroup != 3) return fail();
            lastGroup = plain.size();
        } else {
            return fail();
        }
    }
    if (lastGroup != std::string::npos && plain.size() - lastGroup != 3) return fail();
    bool good = false;
    Decimal d = Decimal::parse(plain, &good);
    if (!good) return fail();
    // Undoes the implied point: "1234" under two places becomes 12.34. A point typed by the user
    // has already set the scale, so that text is left as it is.
    if (!p.decimalMark && p.places > 0 && !seenMark) d = Decimal::fromRaw(d.raw(), d.scale() + p.places);
    d = d.round(p.places);
    return Value(neg ? -d : d);
}

// ---------------------------------------------------------------- dates

// The figures of each date format, in order, with the text between them.
struct DateLayout {
    // d is the day, m the month, y the year's last two digits, Y the full year, a the short and A
    // the long month name.
    const char* parts;  // e.g. "dmY"
    const char* seps;   // separator after each part but the last
};

// Each layout has a month, a year and at most three parts; deformatDatePicture relies on that for
// its array of three fields. An empty seps means the figures run together. For 18 the blanks only
// mark that something goes between, as the writer puts " de " there.
DateLayout dateLayout(int f) {
    switch (f) {
    case 1: return {"mdy", "//"};
    case 2: return {"mdY", "//"};
    case 3: return {"adY", " ,"};
    case 4: return {"AdY", " ,"};
    case 5: return {"dmy", "//"};
    case 6: return {"dmY", "//"};
    case 7: return {"day", "  "};
    case 8: return {"daY", "  "};
    case 9: return {"ymd", "//"};
    case 10: return {"Ymd", "//"};
    case 11: return {"ymd", ""};
    case 12: return {"Ymd", ""};
    case 13: return {"my", "/"};
    case 14: return {"mY", "/"};
    case 15: return {"ym", "/"};
    case 16: return {"Ym", "/"};
    case 18: return {"dAY", "  "};
    default: return {"dmY", "//"};  // 17 and unknown numbers: the locale's short date
    }
}

void appendTwo(std::string& out, int v, bool pad) {
    if (v < 10) {
        if (pad) out.push_back('0');
        out.push_back(static_cast<char>('0' + v));
        return;
    }
    out.push_back(static_cast<char>('0' + v / 10 % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

std::string formatDatePicture(std::int32_t d, const Picture& p) {
    if (!isValidDate(d)) return {};
    Ymd ymd = splitDate(d);
    DateLayout l = dateLayout(p.format);
    // Figures run together and the locale's short date always have two-digit days and months.
    const bool compact = p.format == 11 || p.format == 12 || p.format == 17;
    std::string out;
    out.reserve(20);
    bool first = true;
    for (size_t i = 0; l.parts[i]; ++i) {
        char part = l.parts[i];
        // The first figure is padded only on request, later ones as a rule: 1 March 2024 is
        // "1/03/2024" in format 6 and "01/03/2024" with leadingZero. Format 18 is never padded.
        bool pad = p.format != 18 && (compact || !first || p.leadingZero);
        switch (part) {
        case 'd': appendTwo(out, ymd.day, pad); break;
        case 'm': appendTwo(out, ymd.month, pad); break;
        case 'y': appendTwo(out, ymd.year % 100, true); break;
        case 'Y': out += std::to_string(ymd.year); break;
        case 'a': out += shortMonthName(ymd.month); break;
        case 'A': out += monthName(ymd.month); break;
        default: break;
        }
        first = false;
        // Tests the next part so that nothing follows the last one. The picture's own separator
        // replaces "/" only; blanks and commas around month names stay.
        if (l.parts[i + 1] && l.seps[0]) {
            char sep = l.seps[i];
            if (p.format == 18)
                out += " de ";
            else if (sep == '/' && p.separator)
                out.push_back(p.separator);
            else if (sep == ',')
                out += ", ";
            else
                out.push_back(sep);
        }
    }
    return out;
}

struct Token {
    bool number;
    std::string_view text;
};

// Runs of digits and runs of letters; everything else separates. -1 when there are more than 8.
int dateTokens(std::string_view t, Token (&tokens)[8]) {
    int count = 0;
    for (size_t i = 0; i < t.size();) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        bool digit = isDigit(t[i]);
        // Bytes from 0x80 up belong to multibyte UTF-8 characters and count as letters, so an
        // accented name is not torn into several tokens.
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        if (!digit && !letter) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < t.size()) {
            unsigned char e = static_cast<unsigned char>(t[j]);
            bool same = digit ? isDigit(t[j]) : ((e >= 'a' && e <= 'z') || (e >= 'A' && e <= 'Z') || e >= 0x80);
            if (!same) break;
            ++j;
        }
        // The array is full, and a ninth token means the text cannot be a date in these layouts.
        if (count == 8) return -1;
        tokens[count++] = Token{digit, t.substr(i, j - i)};
        i = j;
    }
    return count;
}

std::int32_t deformatDatePicture(std::string_view text, const Picture& p, bool& ok) {
    std::string_view t = trim(text);
    // Empty input reads as 0 and is not an error.
    if (t.empty()) return 0;
    DateLayout l = dateLayout(p.format);
    std::string_view parts = l.parts;
    Token tokens[8];
    int count = dateTokens(t, tokens);
    if (count < 0) return ok = false, 0;
    // Compacts the array in place: the five tokens of "5 de Marzo de 2024" become three, one for
    // each layout part.
    if (p.format == 18) {  // "5 de Marzo de 2024": the "de" carry nothing
        int kept = 0;
        for (int k = 0; k < count; ++k)
            if (tokens[k].number || lower(tokens[k].text) != "de") tokens[kept++] = tokens[k];
        count = kept;
    }
    // All figures run together ("15032024", "032024"): split by the layout's widths.
    std::string_view fields[3];
    int nfields = 0;
    // Layouts with a month name are left out, because a single run of digits cannot hold one.
    if (count == 1 && tokens[0].number && parts.find_first_of("aA") == std::string_view::npos) {
        std::string_view run = tokens[0].text;
        int fixed = 0;
        bool hasYear4 = false;
        for (char c : parts) {
            if (c == 'Y')
                hasYear4 = true;
            else
                fixed += 2;
        }
        // Day and month take two digits each and the year gets what remains: for "dmY", 8 digits
        // leave 4 and "150324" leaves 2. A layout with a two-digit year must match its length
        // exactly.
        int yearWidth = hasYear4 ? static_cast<int>(run.size()) - fixed : 0;
        if (hasYear4 && yearWidth != 2 && yearWidth != 4) return ok = false, 0;
        if (!hasYear4 && static_cast<int>(run.size()) != fixed) return ok = false, 0;
        size_t at = 0;
        for (char c : parts) {
            size_t w = c == 'Y' ? static_cast<size_t>(yearWidth) : 2;
            fields[nfields++] = run.substr(at, w);
            at += w;
        }
    } else {
        if (count != static_cast<int>(parts.size())) return ok = false, 0;
        for (int k = 0; k < count; ++k) fields[nfields++] = tokens[k].text;
    }
    // The day starts at 1, so layouts of month and year alone give the first of the month.
    int dd = 1, mm = 0, yy = -1;
    for (int k = 0; k < nfields; ++k) {
        char part = parts[static_cast<size_t>(k)];
        std::string_view f = fields[k];
        if (part == 'a' || part == 'A') {
            mm = monthFromName(f);
            if (mm == 0) return ok = false, 0;
            continue;
        }
        for (char c : f)
            if (!isDigit(c)) return ok = false, 0;
        // Also keeps the value far below the point where readInt stops adding digits.
        if (f.size() > 4) return ok = false, 0;
        size_t i = 0;
        int v = readInt(f, i);
        if (part == 'd')
            dd = v;
        else if (part == 'm')
            mm = v;
        else
            yy = f.size() <= 2 ? expandYear(v) : v;
    }
    // The order matters: month and year are checked first, so daysInMonth is called only with
    // values in range.
    if (mm < 1 || mm > 12 || yy < 1801 || yy > 9999 || dd < 1 || dd > daysInMonth(mm, yy)) return ok = false, 0;
    return date(mm, dd, yy);
}

// ---------------------------------------------------------------- times

std::string formatTimePicture(std::int32_t t, const Picture& p) {
    if (!isValidTime(t)) return {};
    int h = hours(t), m = minutes(t), s = seconds(t);
    const int f = p.format;
    const bool twelve = f == 3 || f == 6;
    // Taken from the 24-hour value, before h is converted on the next line: 0 becomes 12 AM and 13
    // becomes 1 PM.
    const char* suffix = h < 12 ? "AM" : "PM";
    if (twelve) h = h % 12 == 0 ? 12 : h % 12;
    std::string out;
    out.reserve(12);
    // Minutes and seconds always have two digits; the hour does only on request or in formats 2,
    // 5, 7 and 8. 9:05 is "9:05" in format 1, "0905" in 2 and "09:05" in 7.
    appendTwo(out, h, p.leadingZero || f == 2 || f == 5 || f == 7 || f == 8);
    if (f != 2 && f != 5) out.push_back(':');
    appendTwo(out, m, true);
    if (f == 4 || f == 5 || f == 6 || f == 8) {
        if (f != 5) out.push_back(':');
        appendTwo(out, s, true);
    }
    if (twelve) out += suffix;
    return out;
}

// Takes no picture: the reader accepts each of the forms below, whichever format the field is
// shown in.
std::int32_t deformatTimePicture(std::string_view text, bool& ok) {
    std::string_view t = trim(text);
    if (t.empty()) return 0;
    int half = 0;  // 1 AM, 2 PM
    std::string u = upperAscii(t);
    // v and its later pieces point into u, which has to outlive them.
    std::string_view v = u;
    for (std::string_view marker : {"AM", "PM", "A.M.", "P.M.", "A", "P"}) {
        // The marker must leave something before it, so "AM" alone stays and fails as a figure. It
        // is removed before separators are looked for, since the points of "P.M." would count as
        // such.
        if (v.size() > marker.size() && v.substr(v.size() - marker.size()) == marker) {
            half = marker.front() == 'A' ? 1 : 2;
            v = trim(v.substr(0, v.size() - marker.size()));
            break;
        }
    }
    int figures[3] = {0, 0, 0};
    int n = 0;
    bool separated = v.find_first_of(":.") != std::string_view::npos;
    if (separated) {
        size_t i = 0;
        // Running up to and including the end lets a trailing separator produce an empty piece, so
        // "9:" is refused instead of being read as 9.
        while (i <= v.size()) {
            size_t j = v.find_first_of(":.", i);
            std::string_view f = v.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i);
            if (f.empty() || f.size() > 2 || n == 3) return ok = false, 0;
            for (char c : f)
                if (!isDigit(c)) return ok = false, 0;
            size_t k = 0;
            figures[n++] = readInt(f, k);
            if (j == std::string_view::npos) break;
            i = j + 1;
        }
    } else {
        for (char c : v)
            if (!isDigit(c)) return ok = false, 0;
        // hmm, hhmm, hmmss, hhmmss
        if (v.size() < 3 || v.size() > 6) {
            // One or two digits are an hour by themselves: "9" is 9:00.
            if (v.size() >= 1 && v.size() <= 2) {
                size_t k = 0;
                figures[n++] = readInt(v, k);
            } else {
                return ok = false, 0;
            }
        } else {
            // An odd length means a one-digit hour: "930" is 9:30, "0930" the same, and "93015" is
            // 9:30:15.
            size_t hourLen = v.size() == 3 || v.size() == 5 ? 1 : 2;
            size_t k = 0;
            figures[n++] = readInt(v.substr(0, hourLen), k);
            k = 0;
            figures[n++] = readInt(v.substr(hourLen, 2), k);
            if (v.size() > 4) {
                k = 0;
                figures[n++] = readInt(v.substr(hourLen + 2, 2), k);
            }
        }
    }
    int h = figures[0], m = figures[1], s = figures[2];
    // With a marker the hour must be 1 to 12. The remainder turns 12 into 0 before the afternoon's
    // 12 is added, so 12 AM is 0, 12 PM is 12 and 1 PM is 13.
    if (half) {
        if (h < 1 || h > 12) return ok = false, 0;
        h = h % 12 + (half == 2 ? 12 : 0);
    }
    if (h > 23 || m > 59 || s > 59) return ok = false, 0;
    return time(h, m, s);
}

// ---------------------------------------------------------------- patterns

std::string formatPattern(const Value& v, const Picture& p) {
    std::string digits;
    if (v.isString()) {
        for (char c : v.str())
            if (isDigit(c)) digits.push_back(c);
    } else {
        // The magnitude as unsigned: -INT64_MIN has no signed value.
        std::int64_t n = v.toLong();
        // Negating in unsigned arithmetic wraps in a defined way and gives the right magnitude for
        // every value. The sign itself is not shown.
        std::uint64_t m = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        digits = std::to_string(m);
        // A number with more digits than the pattern has places shows the
        // overflow marks, as a number picture does, never its low digits alone.
        size_t slots = 0;
        for (char c : p.pattern) slots += c == '#' || c == '<';
        if (digits.size() > slots) return std::string(p.pattern.size(), '#');
    }
    // Starts as a copy of the pattern, so its fixed characters keep their places: 123 under
    // "###-##" gives "001-23", and 7 under "<##" gives " 07".
    std::string out = p.pattern;
    size_t di = digits.size();
    // Right to left: digits fill "#" and "<"; "<" shows a blank once the digits run out.
    for (size_t i = out.size(); i-- > 0;) {
        char c = out[i];
        if (c != '#' && c != '<') continue;
        if (di > 0)
            out[i] = digits[--di];
        else
            out[i] = c == '<' ? ' ' : '0';
    }
    return out;
}

Value deformatPattern(std::string_view text, const Picture& p, bool& ok) {
    std::string digits;
    for (char c : text)
        if (isDigit(c)) digits.push_back(c);
    size_t slots = 0;
    for (char c : p.pattern) slots += c == '#' || c == '<';
    // Any 18 digits fit a signed 64-bit integer, so the stoll below cannot throw for range.
    if (digits.size() > slots || digits.size() > 18) return ok = false, Value(0);
    if (digits.empty()) return Value(0);
    return Value(static_cast<long long>(std::stoll(digits)));
}

// ---------------------------------------------------------------- cache

struct TextHash {
    using is_transparent = void;
    // Together with std::equal_to<> this lets the map be searched by string_view, without building
    // a std::string for each lookup.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// last points at a record owned by the map. Entries are never removed, so it stays valid as long
// as the cache.
struct Cache {
    std::unordered_map<std::string, std::unique_ptr<Picture>, TextHash, std::equal_to<>> map;
    const Picture* last = nullptr;
};

}  // namespace

// The reference lives as long as the calling thread's cache, so it must not be kept beyond that
// thread. One cache per thread also means no locking.
const Picture& compilePicture(std::string_view picture) {
    thread_local Cache cache;
    // A column of values usually repeats one picture, and this comparison then spares the hash and
    // the search.
    if (cache.last && cache.last->source == picture) return *cache.last;
    auto it = cache.map.find(picture);
    if (it == cache.map.end())
        it = cache.map.emplace(std::string(picture), std::make_unique<Picture>(compile(picture))).first;
    cache.last = it->second.get();
    return *cache.last;
}

std::string format(const Value& value, const Picture& p) {
    switch (p.kind) {
    case Picture::Kind::Number: return formatNumberPicture(value.toDecimal(), p);
    case Picture::Kind::String: {
        std::string s = value.toString();
        return p.width > 0 ? padRight(s, static_cast<size_t>(p.width)) : s;
    }
    case Picture::Kind::Date: return formatDatePicture(static_cast<std::int32_t>(value.toLong()), p);
    case Picture::Kind::Time: return formatTimePicture(static_cast<std::int32_t>(value.toLong()), p);
    case Picture::Kind::Pattern: return formatPattern(value, p);
    case Picture::Kind::None: break;
    }
    // Without a picture kind the value's own text is returned.
    return value.toString();
}

std::string format(const Value& value, std::string_view picture) { return format(value, compilePicture(picture)); }

Value deformat(std::string_view text, const Picture& p, bool* okOut) {
    // Readers only ever clear this flag, so it has to start as true.
    bool ok = true;
    Value result;
    switch (p.kind) {
    case Picture::Kind::Number: result = deformatNumber(text, p, ok); break;
    case Picture::Kind::String:
        result = Value(p.width > 0 ? std::string(utf8Left(text, static_cast<size_t>(p.width))) : std::string(text));
        break;
    case Picture::Kind::Date: result = Value(deformatDatePicture(text, p, ok)); break;
    case Picture::Kind::Time: result = Value(deformatTimePicture(text, ok)); break;
    case Picture::Kind::Pattern: result = deformatPattern(text, p, ok); break;
    case Picture::Kind::None: {
        // Without a picture only digits, the sign and the decimal point stay.
        std::string kept;
        for (char c : text)
            if (isDigit(c) || c == '-' || c == '+' || c == '.') kept.push_back(c);
        // Called only to set ok: the result is the filtered text itself, as a string, and not the
        // parsed number.
        parseNumber(kept, &ok);
        result = Value(std::move(kept));
        break;
    }
    }
    if (okOut) *okOut = ok;
    return result;
}

Value deformat(std::string_view text, std::string_view picture, bool* ok) {
    return deformat(text, compilePicture(picture), ok);
}

std::string formatNumber(const Decimal& value, std::string_view picture) {
    const Picture& p = compilePicture(picture);
    // Goes straight to the number writer and so avoids wrapping the decimal in a Value and
    // unwrapping it again.
    if (p.kind == Picture::Kind::Number) return formatNumberPicture(value, p);
    return format(Value(value), p);
}

// Takes a value's plain text and overwrites out. Text and pictureless values are copied without
// being read as numbers, so leading zeros in a code survive.
void formatShown(std::string_view plain, const Picture& p, std::string& out) {
    switch (p.kind) {
    case Picture::Kind::None: out.assign(plain); return;
    case Picture::Kind::String:
        // No more bytes than the width: no more characters either.
        out.assign(p.width > 0 && plain.size() > static_cast<size_t>(p.width)
                       ? utf8Left(plain, static_cast<size_t>(p.width))
                       : plain);
        return;
    default: break;
    }
    bool ok = true;
    if (p.kind == Picture::Kind::Number) {
        // Plain digits read straight; other forms (exponents) the long way.
        Decimal d = Decimal::parse(plain, &ok);
        if (!ok) {
            Value v = parseNumber(plain, &ok);
            d = (ok ? v : Value(plain)).toDecimal();
        }
        // Writing into out keeps its storage, which saves an allocation when the same string is
        // used for many cells. The trim is still needed for a blanked zero, which comes out as
        // blanks only.
        writeNumberPicture(d, p, out, false);
        return trimBlanksInPlace(out);
    }
    Value v = parseNumber(plain, &ok);
    // Text that is no number stays a string, from which a pattern picks the digits.
    if (!ok) v = Value(plain);
    out = format(v, p);
    trimBlanksInPlace(out);
}

// For number pictures this skips the trip through text; other kinds are turned into plain text and
// take the overload above.
void formatShown(const Decimal& value, const Picture& p, std::string& out) {
    if (p.kind != Picture::Kind::Number) return formatShown(value.toString(), p, out);
    writeNumberPicture(value, p, out, false);
    trimBlanksInPlace(out);
}

std::string formatDate(std::int32_t d, std::string_view picture) { return format(Value(d), picture); }
std::string formatTime(std::int32_t t, std::string_view picture) { return format(Value(t), picture); }

}  // namespace clinora::rt
