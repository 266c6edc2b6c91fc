/*
 * Measures, cuts, pads, compares and changes the case of UTF-8 text by characters. Cutting rests
 * on utf8Offset, which turns a character count into a byte offset; the field assignments and
 * padding build on it through utf8Left. Functions that return a view point into the caller's text,
 * which must outlive the result.
 */
#include "platform/rt/text.hpp"

namespace clinora::rt {
namespace {

// Continuation bytes have the form 10xxxxxx; the mask keeps the top two bits.
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Latin-1 letters live at U+00C0..U+00FE, encoded as C3 80..C3 BE; upper and lower
// differ by 0x20 in the second byte, except × (C3 97) and ÷ (C3 B7).
template <bool toUpper>
std::string changeCase(std::string_view s) {
    // Both cases of a letter take the same number of bytes, so the copy is changed in place and
    // keeps its length.
    std::string out(s);
    for (size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (toUpper && c >= 'a' && c <= 'z')
            out[i] = static_cast<char>(c - 32);
        else if (!toUpper && c >= 'A' && c <= 'Z')
            out[i] = static_cast<char>(c + 32);
        else if (c == 0xC3 && i + 1 < out.size()) {
            unsigned char d = static_cast<unsigned char>(out[i + 1]);
            // ñ is C3 B1 and becomes C3 91, Ñ. The range stops at BE because ÿ (C3 BF) has its
            // capital outside this block; the lower-case branch stops at 9E so that ß (C3 9F) does
            // not turn into ÿ.
            if (toUpper && d >= 0xA0 && d <= 0xBE && d != 0xB7)
                out[i + 1] = static_cast<char>(d - 0x20);
            else if (!toUpper && d >= 0x80 && d <= 0x9E && d != 0x97)
                out[i + 1] = static_cast<char>(d + 0x20);
            // Steps over the second byte, changed or not, since it belongs to the letter just
            // handled.
            ++i;
        }
    }
    return out;
}

}  // namespace

std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (char c : s) n += !isContinuation(c);
    return n;
}

std::size_t utf8Offset(std::string_view s, std::size_t n) {
    // Each character takes a byte at least: a text of n bytes or fewer ends first.
    if (n >= s.size()) return s.size();
    std::size_t i = 0;
    while (i < s.size()) {
        // The count goes down at the first byte of each character, and the offset returned is
        // where one begins. For "Ñandú" and n = 2, Ñ and a use up the count and n is found at byte
        // 3.
        if (!isContinuation(s[i])) {
            if (n == 0) return i;
            --n;
        }
        ++i;
    }
    // Reached when the text has n characters or fewer but more than n bytes, as with "Ñandú" and n
    // = 5.
    return s.size();
}

std::string_view utf8Left(std::string_view s, std::size_t n) { return s.substr(0, utf8Offset(s, n)); }

std::string_view utf8Sub(std::string_view s, std::size_t start, std::size_t count) {
    // A start past the end gives s.size(), for which substr returns an empty view and does not
    // throw.
    std::size_t b = utf8Offset(s, start);
    std::string_view rest = s.substr(b);
    return rest.substr(0, utf8Offset(rest, count));
}

namespace {

// What a field of `width` bytes with its terminating zero keeps of a value.
std::string_view cStringPart(std::string_view value, int width) {
    auto zero = value.find('\0');
    if (zero != std::string_view::npos) value = value.substr(0, zero);
    // The test on width comes before the cast: a zero or negative width would otherwise become a
    // huge count and keep everything.
    return utf8Left(value, width > 1 ? static_cast<std::size_t>(width - 1) : 0);
}

}  // namespace

std::string toCString(std::string_view value, int width) { return std::string(cStringPart(value, width)); }

// Written into the field's own storage: a record's fields are assigned for
// every record written, and a new string each time was an allocation a field.
void assignCString(std::string& field, std::string_view value, int width) {
    // The part may lie inside field itself; assign copes with a source in its own buffer.
    const std::string_view part = cStringPart(value, width);
    field.assign(part.data(), part.size());
}

std::string padRight(std::string_view s, std::size_t width) {
    std::string_view cut = utf8Left(s, width);
    std::string out(cut);
    // Counted in characters after the cut, so have is at most width and the subtraction cannot
    // wrap.
    std::size_t have = utf8Length(cut);
    if (have < width) out.append(width - have, ' ');
    return out;
}

std::string padLeft(std::string_view s, std::size_t width) {
    std::string_view cut = utf8Left(s, width);
    std::size_t have = utf8Length(cut);
    std::string out(have < width ? width - have : 0, ' ');
    out.append(cut);
    return out;
}

std::string toFixedString(std::string_view value, int width) {
    return padRight(value, width > 0 ? static_cast<std::size_t>(width) : 0);
}

void assignString(std::string& field, std::string_view value, int width) {
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    const std::string_view cut = utf8Left(value, w);
    // Counted before the assignment: value may be a view of field, whose bytes change on the next
    // line.
    const std::size_t have = utf8Length(cut);
    field.assign(cut.data(), cut.size());
    if (have < w) field.append(w - have, ' ');
}

// Takes off blanks only; tabs and line ends stay.
std::string_view clip(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string_view trim(std::string_view s) {
    // For a text of blanks i reaches the size, and an empty view is left.
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return clip(s.substr(i));
}

int compareText(std::string_view a, std::string_view b) {
    int c = clip(a).compare(clip(b));
    // compare promises only a sign, so the result is brought to -1, 0 or 1. Bytes compare as
    // unsigned, which puts accented letters after all ASCII ones.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool equalText(std::string_view a, std::string_view b) { return clip(a) == clip(b); }

std::string upper(std::string_view s) { return changeCase<true>(s); }
std::string lower(std::string_view s) { return changeCase<false>(s); }

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Bytes of accented letters are outside A to Z, so UTF-8 sequences pass through whole.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

}  // namespace clinora::rt
