#include "platform/rt/match.hpp"

#include <regex>
#include <vector>

#include "platform/rt/strings.hpp"

namespace clinora::rt {
namespace {

std::string_view clipRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Code points of a UTF-8 text, folded when noCase; malformed bytes stand
// for themselves.
std::u32string codePoints(std::string_view s, bool noCase) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        char32_t c = decodeUtf8(s, i);
        out.push_back(noCase ? foldCase(c) : c);
    }
    return out;
}

bool wild(const std::u32string& v, const std::u32string& p) {
    // Iterative match with one backtrack point: linear in practice, and no
    // pattern can make it blow up.
    size_t vi = 0, pi = 0, star = std::u32string::npos, mark = 0;
    while (vi < v.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == v[vi])) {
            ++vi;
            ++pi;
        } else if (pi < p.size() && p[pi] == U'*') {
            star = pi++;
            mark = vi;
        } else if (star != std::u32string::npos) {
            pi = star + 1;
            vi = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

}  // namespace

bool wildMatch(std::string_view value, std::string_view pattern, bool noCase) {
    value = clipRight(value);
    pattern = clipRight(pattern);
    return wild(codePoints(value, noCase), codePoints(pattern, noCase));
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
                std::string v(clipRight(value)), p(clipRight(pattern));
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
            std::string_view v = clipRight(value), p = clipRight(pattern);
            return noCase ? upper(v) == upper(p) : v == p;
        }
        default:
            return wildMatch(value, pattern, noCase);
    }
}

std::string searchPattern(std::string_view text) {
    std::string t(clipRight(text));
    if (t.empty()) return "*";
    if (t.back() != '*') t += '*';
    return t;
}

}  // namespace clinora::rt
