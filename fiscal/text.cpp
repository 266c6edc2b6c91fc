#include "fiscal/text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

namespace clinora::fiscal {
namespace {

// cp1252 0x80..0x9F; 0 marks the five unused places.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char encodeOne(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp && cp != 0) return static_cast<char>(0x80 + i);
    return '?';
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length and code point of the UTF-8 sequence at s[i]; 0 when not valid.
int decodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;
    return len;
}

}  // namespace

std::string toCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        int len = b < 0x80 ? 1 : decodeUtf8(utf8, i, cp);
        if (b < 0x80) {
            out += utf8[i];
        } else if (len == 0) {
            out += utf8[i];  // already a cp1252 byte
            len = 1;
        } else {
            out += encodeOne(cp);
        }
        i += len;
    }
    return out;
}

std::string fromCp1252(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        auto b = static_cast<unsigned char>(c);
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0) cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : U'?';
        appendUtf8(out, cp);
    }
    return out;
}

std::string trimControl(std::string_view text) {
    std::size_t a = 0, e = text.size();
    while (a < e && static_cast<unsigned char>(text[a]) <= 0x20) ++a;
    while (e > a && static_cast<unsigned char>(text[e - 1]) <= 0x20) --e;
    return std::string(text.substr(a, e - a));
}

std::string getField(std::string_view text, int n, char delimiter) {
    if (delimiter == ' ') delimiter = LIBRARY_DELIMITER;
    if (n < 1) return {};
    std::size_t start = 0;
    for (int k = 1; k < n; ++k) {
        auto p = text.find(delimiter, start);
        if (p == std::string_view::npos) return {};
        start = p + 1;
    }
    auto end = text.find(delimiter, start);
    return trimControl(text.substr(start, end == std::string_view::npos ? end : end - start));
}

int toInt(std::string_view text, int fallback) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return fallback;
    long long v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < INT_MIN || v > INT_MAX) return fallback;
    return static_cast<int>(v);
}

std::string decodeByteList(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    text.remove_prefix(1);
    while (!text.empty()) {
        auto p = text.find('#');
        auto part = text.substr(0, p);
        long long v = 0;
        auto [q, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        if (!part.empty() && ec == std::errc() && q == part.data() + part.size())
            out += static_cast<char>(static_cast<unsigned long long>(v) & 0xFF);
        if (p == std::string_view::npos) break;
        text.remove_prefix(p + 1);
    }
    return out;
}

std::string padRight(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string out(text.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

std::string setField(std::string_view text, char delimiter, int n, std::string_view value) {
    if (delimiter == ' ') delimiter = LIBRARY_DELIMITER;
    std::string out;
    int k = 0;
    std::size_t start = 0;
    if (!text.empty()) {
        while (true) {
            auto p = text.find(delimiter, start);
            auto field = text.substr(start, p == std::string_view::npos ? p : p - start);
            ++k;
            out += k == n ? value : field;
            out += delimiter;
            if (p == std::string_view::npos || p + 1 == text.size()) break;
            start = p + 1;
        }
    }
    for (; k < n - 1; ++k) out += delimiter;
    if (k < n) {
        out += value;
        out += delimiter;
    }
    return out;
}

std::string midText(std::string_view text, int pos, int len) {
    if (pos < 1 || len <= 0 || static_cast<std::size_t>(pos) > text.size()) return {};
    return std::string(text.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(len)));
}

std::string firstChars(std::string_view text, int n) {
    return std::string(text.substr(0, std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), text.size())));
}

std::vector<std::string> splitTrimmed(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto p = text.find(separator, start);
        out.push_back(trimControl(text.substr(start, p == std::string_view::npos ? p : p - start)));
        if (p == std::string_view::npos) return out;
        start = p + 1;
    }
}

std::string lastChars(std::string_view text, std::size_t n) {
    return std::string(text.size() <= n ? text : text.substr(text.size() - n));
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

std::string hexBytes(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        if (!out.empty()) out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace clinora::fiscal
