#include "platform/rt/match.hpp"

#include <re2/re2.h>
#include <cctype>
#include <cstdio>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/rt/strings.hpp"

namespace clinora::rt {
namespace {

// Characters as byte ranges: one starts at every byte that is not a UTF-8
// continuation byte, so "?" stands for one letter, accented or not.
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    out.reserve(s.size());
    size_t start = 0;
    for (size_t i = 1; i <= s.size(); ++i)
        if (i == s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            out.push_back(s.substr(start, i - start));
            start = i;
        }
    if (s.empty()) out.clear();
    return out;
}

// Iterative match with one backtrack point: no pattern can make it blow up.
// V and P are sequences of characters; same(a, b) compares two of them.
template <class V, class P, class Same, class Is>
bool wild(const V& v, const P& p, Same same, Is is) {
    size_t vi = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (vi < v.size()) {
        if (pi < p.size() && (is(p[pi], '?') || same(p[pi], v[vi]))) {
            ++vi;
            ++pi;
        } else if (pi < p.size() && is(p[pi], '*')) {
            star = pi++;
            mark = vi;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            vi = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && is(p[pi], '*')) ++pi;
    return pi == p.size();
}

bool ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

char upperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// --- regular expressions ---
//
// The pattern syntax is ECMAScript's; the engine is RE2, which runs in time
// linear in the text and never recurses on it, so no pattern hangs a filter
// or overflows the stack. The few ECMAScript forms RE2 spells otherwise are
// translated; the ones it has not (back references, look-arounds) refuse the
// pattern.

bool hexDigits(std::string_view s, size_t at, size_t n) {
    if (at + n > s.size()) return false;
    for (size_t i = at; i < at + n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The escape whose letter is at p[i], in RE2's words; i ends on its last character.
void translateEscape(std::string_view p, size_t& i, bool inClass, std::string& out) {
    const char e = p[i];
    switch (e) {
    case '0': out += "\\x00"; break;
    case 'b': out += inClass ? "\\x08" : "\\b"; break;
    case 'u':
        if (hexDigits(p, i + 1, 4)) {
            out += "\\x{" + std::string(p.substr(i + 1, 4)) + "}";
            i += 4;
        } else {
            out += 'u';
        }
        break;
    case 'c':
        if (i + 1 < p.size() && std::isalpha(static_cast<unsigned char>(p[i + 1]))) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", p[i + 1] & 31);
            out += hex;
            ++i;
        } else {
            out += "\\\\c";
        }
        break;
    case 'x': out += hexDigits(p, i + 1, 2) ? "\\x" : "x"; break;
    case 'd':
    case 'D':
    case 'w':
    case 'W':
    case 's':
    case 'S':
    case 'B':
    case 'f':
    case 'n':
    case 'r':
    case 't':
    case 'v':
        out += '\\';
        out += e;
        break;
    default:
        // Any other letter stands for itself; a sign stays escaped.
        if (std::isalnum(static_cast<unsigned char>(e)))
            out += e;
        else
            (out += '\\') += e;
    }
}

// ECMAScript to RE2; false with the reason when RE2 has no form for it.
bool translate(std::string_view p, std::string& out, std::string& why) {
    out.clear();
    bool inClass = false;
    for (size_t i = 0; i < p.size(); ++i) {
        char c = p[i];
        if (c == '\\') {
            if (i + 1 >= p.size()) {
                out += '\\';  // RE2 reports it
                continue;
            }
            const char e = p[++i];
            if (e >= '1' && e <= '9' && !inClass) {
                why = "las referencias a grupos anteriores (\\" + std::string(1, e) + ") no se admiten";
                return false;
            }
            translateEscape(p, i, inClass, out);
            continue;
        }
        if (inClass) {
            if (c == ']') inClass = false;
            if (c == '[') out += '\\';  // a plain "[" inside a class
            out += c;
            continue;
        }
        if (c == '[') {
            // "[]" matches nothing and "[^]" any character; in RE2 a "]"
            // right after the opening is a member.
            bool negated = i + 1 < p.size() && p[i + 1] == '^';
            size_t close = i + (negated ? 2 : 1);
            if (close < p.size() && p[close] == ']') {
                out += negated ? "[\\x{0}-\\x{10FFFF}]" : "[^\\x{0}-\\x{10FFFF}]";
                i = close;
                continue;
            }
            inClass = true;
            out += c;
            if (negated) out += p[++i];
            continue;
        }
        if (c == '(' && i + 2 < p.size() && p[i + 1] == '?') {
            char k = p[i + 2];
            bool behind = k == '<' && i + 3 < p.size() && (p[i + 3] == '=' || p[i + 3] == '!');
            if (k == '=' || k == '!' || behind) {
                why = "las búsquedas hacia adelante o hacia atrás ((?= (?! (?<= (?<!) no se admiten";
                return false;
            }
            if (k == '<') {
                out += "(?P<";
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return true;
}

std::string reasonOf(RE2::ErrorCode code) {
    switch (code) {
    case RE2::ErrorBadEscape: return "secuencia de escape no válida";
    case RE2::ErrorBadCharClass:
    case RE2::ErrorBadCharRange: return "clase o rango de caracteres no válido";
    case RE2::ErrorMissingBracket: return "falta el «]» de una clase de caracteres";
    case RE2::ErrorMissingParen: return "falta un «)»";
    case RE2::ErrorUnexpectedParen: return "sobra un «)»";
    case RE2::ErrorTrailingBackslash: return "termina en «\\»";
    case RE2::ErrorRepeatArgument: return "una repetición no tiene qué repetir";
    case RE2::ErrorRepeatSize: return "repetición no válida o de más de 1000 veces";
    case RE2::ErrorRepeatOp: return "operador de repetición no válido";
    case RE2::ErrorBadPerlOp: return "construcción «(?» no admitida";
    case RE2::ErrorBadUTF8: return "el texto no es UTF-8 válido";
    case RE2::ErrorBadNamedCapture: return "nombre de grupo no válido";
    case RE2::ErrorPatternTooLarge: return "es demasiado grande o está anidada demasiado";
    default: return "no se puede usar";
    }
}

struct Compiled {
    std::unique_ptr<RE2> re;  // null when refused
    std::string error;
};

// Filters test one pattern against every record: compiled once per thread.
const Compiled& compiled(std::string_view pattern, bool noCase) {
    thread_local std::unordered_map<std::string, Compiled> cache;
    std::string key;
    key.reserve(pattern.size() + 1);
    key += noCase ? 'i' : 'c';
    key += pattern;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= 64) cache.clear();
    Compiled c;
    std::string re2, why;
    if (!translate(pattern, re2, why)) {
        c.error = "Expresión regular no válida: " + why;
    } else {
        RE2::Options o;
        o.set_encoding(RE2::Options::EncodingUTF8);
        o.set_case_sensitive(!noCase);
        o.set_never_capture(true);
        o.set_log_errors(false);
        auto re = std::make_unique<RE2>(re2, o);
        if (re->ok())
            c.re = std::move(re);
        else
            c.error = "Expresión regular no válida: " + reasonOf(re->error_code());
    }
    return cache.emplace(std::move(key), std::move(c)).first->second;
}

}  // namespace

std::string regexError(std::string_view pattern, bool noCase) { return compiled(clip(pattern), noCase).error; }

bool wildMatch(std::string_view value, std::string_view pattern, bool noCase) {
    value = clip(value);
    pattern = clip(pattern);
    auto isChar = [](char c, char w) { return c == w; };
    if (ascii(value) && ascii(pattern)) {
        // Codes and most names: byte by byte, without building anything.
        if (noCase)
            return wild(
                value, pattern, [](char a, char b) { return upperAsciiChar(a) == upperAsciiChar(b); }, isChar);
        return wild(value, pattern, isChar, isChar);
    }
    auto same = [](std::string_view a, std::string_view b) { return a == b; };
    auto isText = [](std::string_view c, char w) { return c.size() == 1 && c[0] == w; };
    if (!noCase) return wild(characters(value), characters(pattern), same, isText);
    std::string v = upper(value), p = upper(pattern);
    return wild(characters(v), characters(p), same, isText);
}

std::string soundex(std::string_view word) {
    static const char* codes = "01230120022455012623010202";  // A..Z
    std::string out;
    char last = 0;
    for (unsigned char ch : word) {
        char c = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
        if (c < 'A' || c > 'Z') continue;
        char code = codes[c - 'A'];
        if (out.empty()) {
            out += c;
            last = code;
            continue;
        }
        if (code != '0' && code != last) out += code;
        // H and W do not separate equal codes; vowels do.
        if (c != 'H' && c != 'W') last = code;
        if (out.size() == 4) break;
    }
    if (out.empty()) return out;
    while (out.size() < 4) out += '0';
    return out;
}

bool match(std::string_view value, std::string_view pattern, int mode) {
    bool noCase = (mode & MATCH_NOCASE) != 0;
    int kind = mode & ~MATCH_NOCASE;
    switch (kind) {
    case MATCH_REGULAR: {
        const Compiled& c = compiled(clip(pattern), noCase);
        if (!c.re) return false;  // a refused pattern matches nothing
        std::string_view v = clip(value);
        return RE2::PartialMatch(re2::StringPiece(v.data(), v.size()), *c.re);
    }
    case MATCH_SOUNDEX: {
        std::string a = soundex(value), b = soundex(pattern);
        return !a.empty() && a == b;
    }
    case MATCH_SIMPLE: {
        std::string_view v = clip(value), p = clip(pattern);
        return noCase ? upper(v) == upper(p) : v == p;
    }
    default: return wildMatch(value, pattern, noCase);
    }
}

std::string searchPattern(std::string_view text) {
    std::string t(clip(text));
    if (t.empty()) return "*";
    if (t.back() != '*') t += '*';
    return t;
}

}  // namespace clinora::rt
