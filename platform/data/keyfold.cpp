/*
 * Turns key text into bytes whose plain comparison gives the wanted order, in one pass over the
 * UTF-8 input: "peña " becomes P, E, N, 7F, A. foldKeyText only wraps foldKeyTextInto, which must
 * not be given text that lies in `out`, as that is cleared before reading.
 */
#include "platform/data/keyfold.hpp"
#include "platform/rt/text.hpp"

namespace clinora::data {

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
    std::string out;
    foldKeyTextInto(text, out);
    return out;
}

void foldKeyTextInto(std::string_view text, std::string& out) {
    text = rt::clip(text);
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : char(c));
        } else if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char d = static_cast<unsigned char>(text[i + 1]);
            // Bytes C3 80 to C3 BF are U+00C0 to U+00FF, so the second byte less 0x80 is the
            // index: á is C3 A1, entry 33, 'A'.
            char f = (d >= 0x80 && d <= 0xBF) ? kLatin1[d - 0x80] : 0;
            if (f == 'n') {
                out += "N\x7F";  // after every N..., before O
                ++i;
            } else if (f) {
                out.push_back(f);
                ++i;
            } else {
                // Its second byte follows unchanged on the next turn.
                out.push_back(char(c));
            }
        } else {
            out.push_back(char(c));
        }
    }
}

}  // namespace clinora::data
