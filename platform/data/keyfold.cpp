#include "platform/data/keyfold.hpp"

namespace clinora::data {

std::string_view clipRight(std::string_view t) {
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

std::size_t utf8Length(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t) n += (c & 0xC0) != 0x80;
    return n;
}

std::string_view utf8Prefix(std::string_view t, std::size_t chars) {
    std::size_t i = 0, n = 0;
    while (i < t.size()) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
            if (n == chars) break;
            ++n;
        }
        ++i;
    }
    return t.substr(0, i);
}

namespace {
// Folded letters of U+00C0..U+00FF; 0 keeps the character as it is, 'n' is Ñ.
constexpr char kLatin1[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // C0
    0,   'n', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 'Y', 0,   0,    // D0
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I',  // E0
    0,   'n', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 'Y', 0,   'Y',  // F0
};
}  // namespace

std::string foldKeyText(std::string_view text) {
    text = clipRight(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : char(c));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char d = static_cast<unsigned char>(text[i + 1]);
            char f = (d >= 0x80 && d <= 0xBF) ? kLatin1[d - 0x80] : 0;
            if (f == 'n') {
                out += "N\x7F";  // after every N..., before O
                ++i;
            } else if (f) {
                out.push_back(f);
                ++i;
            } else {
                out.push_back(char(c));
            }
        } else {
            out.push_back(char(c));
        }
    }
    return out;
}

}  // namespace clinora::data
