/*
 * Cuts, searches, pads and checks UTF-8 text by character position. Sub and instring turn
 * positions into byte offsets through the table that offsets builds; sub skips the table for plain
 * ASCII. Left, right and center share place, which trims first and hands a text that fills the
 * field to sub. Nothing here keeps state between calls.
 */
#include "platform/rt/strings.hpp"

#include <vector>

namespace clinora::rt {

// Needs i < s.size(). n is the number of continuation bytes the lead byte announces; C0, C1 and F5
// upwards can start no valid sequence and get -1.
char32_t decodeUtf8(std::string_view s, size_t& i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 0 : b >= 0xC2 && b < 0xE0 ? 1 : b >= 0xE0 && b < 0xF0 ? 2 : b >= 0xF0 && b < 0xF5 ? 3 : -1;
    // ASCII, a bad lead byte and a sequence cut off by the end of the text leave here, one byte
    // on.
    if (n <= 0 || i + static_cast<size_t>(n) >= s.size()) {
        ++i;
        return b;
    }
    // The mask keeps the lead byte's payload: 5 bits for n = 1, 4 for n = 2, 3 for n = 3.
    char32_t c = b & (0x3F >> n);
    for (int k = 1; k <= n; ++k) {
        unsigned char t = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((t & 0xC0) != 0x80) {
            // Moves one byte only, so the bytes after a broken lead are read again on their own.
            ++i;
            return b;
        }
        c = (c << 6) | (t & 0x3F);
    }
    i += static_cast<size_t>(n) + 1;
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {
// Byte offsets of every character start, plus the end.
// (A character starts at every byte that is not a continuation byte, as
// utf8Length counts them.)
std::vector<size_t> offsets(std::string_view s) {
    std::vector<size_t> o;
    o.reserve(s.size() + 1);
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) o.push_back(i);
    // The end offset lets a cut reach the last character: "añ" gives 0, 1, 3, so the character
    // count is size - 1.
    o.push_back(s.size());
    return o;
}

bool isAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}
}  // namespace

std::string sub(std::string_view s, long start, long length) {
    // Codes and numbers are plain ASCII: byte positions are character positions.
    bool ascii = isAscii(s);
    std::vector<size_t> o;
    if (!ascii) o = offsets(s);
    long n = ascii ? static_cast<long>(s.size()) : static_cast<long>(o.size()) - 1;
    auto at = [&](long pos) { return ascii ? static_cast<size_t>(pos) : o[static_cast<size_t>(pos)]; };
    // With 6 characters, start -2 becomes 5.
    if (start < 0) start = n + start + 1;
    if (start < 1) {
        // The part before the text uses up length: start 0, length 2 leaves one character from
        // position 1.
        if (length >= 0 && (length += start - 1) <= 0) return {};
        start = 1;
    }
    if (start > n || length == 0) return {};
    long avail = n - start + 1;
    long take = length < 0 || length > avail ? avail : length;
    if (take <= 0) return {};
    size_t b = at(start - 1), e = at(start - 1 + take);
    return std::string(s.substr(b, e - b));
}

long instring(std::string_view needle, std::string_view s, long step, long start) {
    if (needle.empty() || step == 0) return 0;
    std::vector<size_t> o = offsets(s);
    long n = static_cast<long>(o.size()) - 1;
    long astep = step < 0 ? -step : step;
    if (start < 1) start = 1;
    for (long p = start; p >= 1 && p <= n; p += step) {
        size_t b = o[static_cast<size_t>(p - 1)];
        // Near the end compare sees a shorter piece, which cannot equal needle. With step 3, a
        // find at position 4 returns 2.
        if (s.compare(b, needle.size(), needle) == 0) return (p - 1) / astep + 1;
    }
    return 0;
}

namespace {
std::string place(std::string_view s, long length, int where) {
    std::string_view t = trim(s);
    // A negative length takes the width of s before trimming, so the blanks removed come back as
    // padding.
    long width = length < 0 ? static_cast<long>(utf8Length(s)) : length;
    long have = static_cast<long>(utf8Length(t));
    if (have >= width) return sub(t, 1, width);
    long pad = width - have;
    // Centering puts the odd blank behind: "ab" in 5 gets one before and two after.
    long before = where < 0 ? 0 : where > 0 ? pad : pad / 2;
    return std::string(static_cast<size_t>(before), ' ') + std::string(t) +
           std::string(static_cast<size_t>(pad - before), ' ');
}
}  // namespace

std::string left(std::string_view s, long length) { return place(s, length, -1); }
std::string right(std::string_view s, long length) { return place(s, length, 1); }
std::string center(std::string_view s, long length) { return place(s, length, 0); }

bool numeric(std::string_view s) {
    s = trim(s);
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    bool digit = false, point = false;
    for (char c : s) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // "5." and ".5" pass; a lone sign or point has no digit and fails.
    return digit;
}

std::string quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    for (char c : s) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace clinora::rt
