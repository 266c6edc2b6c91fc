#include "platform/rt/match.hpp"

#include <regex>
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

}  // namespace

bool wildMatch(std::string_view value, std::string_view pattern, bool noCase) {
    value = clip(value);
    pattern = clip(pattern);
    auto isChar = [](char c, char w) { return c == w; };
    if (ascii(value) && ascii(pattern)) {
        // Codes and most names: byte by byte, without building anything.
        if (noCase)
            return wild(value, pattern, [](char a, char b) { return upperAsciiChar(a) == upperAsciiChar(b); },
                        isChar);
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
            try {
                auto flags = std::regex::ECMAScript;
                std::string v(clip(value)), p(clip(pattern));
                if (noCase) {
                    v = upper(v);
                    p = upper(p);
                }
                return std::regex_search(v, std::regex(p, flags));
            } catch (const std::regex_error&) {
                return false;  // a malformed pattern matches nothing
            }
        }
        case MATCH_SOUNDEX: {
            std::string a = soundex(value), b = soundex(pattern);
            return !a.empty() && a == b;
        }
        case MATCH_SIMPLE: {
            std::string_view v = clip(value), p = clip(pattern);
            return noCase ? upper(v) == upper(p) : v == p;
        }
        default:
            return wildMatch(value, pattern, noCase);
    }
}

std::string searchPattern(std::string_view text) {
    std::string t(clip(text));
    if (t.empty()) return "*";
    if (t.back() != '*') t += '*';
    return t;
}

}  // namespace clinora::rt
