/*
 * Turns the text of a code into a row of bars and spaces and paints it with Qt. encodeBarcode
 * picks an encoder by symbology; the encoder fills an EncodedBarcode with elements measured in
 * modules, the module count with both quiet zones, and the texts to print and to measure. Nothing
 * is in pixels until drawBarcode, which has placeBarcode work out the module width and bar length
 * and then walks the elements. The EncodedBarcode is all that passes between the two steps, so its
 * module count must agree with its elements. barcodeProblem runs the same encoding to explain a
 * refusal in words.
 */
#include "platform/report/barcode.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/rt/strings.hpp"

namespace clinora::report {

namespace {

// Only trailing blanks go; leading ones stay part of the code.
std::string_view clipRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// True for an empty string too, so callers check the length as well.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Elements are built by kind and width; neighbours of the same kind merge,
// which draws exactly as the separate modules would.
struct Builder {
    std::vector<BarElement> elements;
    // These are kept apart from the elements because merging loses the number of separate modules.
    // `narrow` also takes the two modules of a wide Code 39 space.
    double narrow = 0, wide = 0;  // counted for the width
    // Must be set to the wideToNarrow of the options before wide elements are added: add() draws
    // with this ratio while count() multiplies by the option, and the two have to agree.
    double ratio = 2.0;

    void add(bool bar, double modules) {
        // Only a single module merges, and only into a neighbour of whole width: the modules
        // "0001101" become space 3, bar 2, space 1, bar 1. An element of 2.5 modules stays as it
        // is, so its width is rounded on its own when drawn.
        if (!elements.empty() && elements.back().bar == bar && modules == 1 && elements.back().modules >= 1 &&
            std::floor(elements.back().modules) == elements.back().modules)
            elements.back().modules += modules;
        else
            elements.push_back({bar, modules});
    }
    void narrowEl(bool bar) { add(bar, 1), narrow += 1; }
    void wideEl(bool bar) { add(bar, ratio), wide += 1; }
    void element(bool bar, bool isWide) { isWide ? wideEl(bar) : narrowEl(bar); }
    // "1" a bar module, "0" a space module.
    void modules(std::string_view m) {
        for (char c : m) narrowEl(c == '1');
    }
    int count(const BarcodeOptions& o) const {
        // The sum is cut to a whole number: 20 narrow and 5 wide elements at 2.5 with quiet zones
        // of 10 and 10 give 52.5, so 52.
        return static_cast<int>(narrow + o.quietLeft + o.quietRight + wide * o.wideToNarrow);
    }
};

// ---------------------------------------------------------------- EAN, UPC

constexpr std::array<const char*, 10> kSetA = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                               "0110001", "0101111", "0111011", "0110111", "0001011"};
// Each pattern is the set C pattern of the same digit read backwards, and set C is set A with bars
// and spaces swapped. An entry changed in one table breaks that relation.
constexpr std::array<const char*, 10> kSetB = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                               "0111001", "0000101", "0010001", "0001001", "0010111"};
// These start with a bar and end with a space, the opposite of sets A and B, so they fit between
// the middle guard and the closing one.
constexpr std::array<const char*, 10> kSetC = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                               "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the six left digits of EAN-13 by its first digit ('B' = set B).
constexpr std::array<const char*, 10> kEanParity = {"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                    "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};
// Parity of UPC-E's six digits by its check digit, number system 0.
constexpr std::array<const char*, 10> kUpcEParity = {"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                                     "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};

int d(char c) { return c - '0'; }

// Adds the check digit to `given` data digits, or verifies the last one.
std::optional<std::string> completeCheck(std::string code, size_t dataDigits, int& answer) {
    // Length and digits are checked together, so a letter in the code is also answered as a wrong
    // length. Past this point substr and d() see only digits.
    if (!allDigits(code) || (code.size() != dataDigits && code.size() != dataDigits + 1)) {
        answer = BARCODE_WRONG_LENGTH;
        return std::nullopt;
    }
    // Taken over the data digits alone, whether or not the code brought its own check digit:
    // "400638133393" gets "1", and "4006381333931" passes.
    char check = static_cast<char>('0' + ean13CheckDigit(std::string_view(code).substr(0, dataDigits)));
    if (code.size() == dataDigits) return code + check;
    if (code.back() != check) {
        answer = BARCODE_WRONG_CHECK_DIGIT;
        return std::nullopt;
    }
    return code;
}

void encodeEanUpc(Symbology s, std::string code, const BarcodeOptions& o, EncodedBarcode& out) {
    // Data digits without the check digit. addCheckDigit plays no part here: the length of the
    // code alone decides whether the digit is added or verified.
    size_t data = s == Symbology::UpcA ? 11 : s == Symbology::Ean13 ? 12 : 7;
    auto full = completeCheck(std::move(code), data, out.answer);
    if (!full) return;
    Builder b;
    b.modules("101");
    if (s == Symbology::Ean13) {
        // The first digit of an EAN-13 has no bars of its own; it shows only in which of the next
        // six digits use set B. A first digit of 4 gives "ABAABB".
        const char* parity = kEanParity[d((*full)[0])];
        for (int i = 1; i <= 6; ++i) b.modules((parity[i - 1] == 'B' ? kSetB : kSetA)[d((*full)[i])]);
        b.modules("01010");
        for (int i = 7; i <= 12; ++i) b.modules(kSetC[d((*full)[i])]);
    } else {
        // 6 digits on each side for UPC-A, 4 for EAN-8, all of the left ones in set A.
        size_t half = full->size() / 2;
        for (size_t i = 0; i < half; ++i) b.modules(kSetA[d((*full)[i])]);
        b.modules("01010");
        for (size_t i = half; i < full->size(); ++i) b.modules(kSetC[d((*full)[i])]);
    }
    b.modules("101");
    out.elements = std::move(b.elements);
    out.quietLeft = o.quietLeft;
    // Guards of 3, 5 and 3 modules plus 7 for each drawn digit: 11 + 12 * 7 = 95, or 11 + 8 * 7 =
    // 67 for EAN-8.
    out.moduleCount = (s == Symbology::Ean8 ? 67 : 95) + o.quietLeft + o.quietRight;
    out.text = out.measuredText = *full;
    out.drawn = true;
}

void encodeUpcE(std::string code, const BarcodeOptions& o, EncodedBarcode& out) {
    std::string upcE;
    // Eight digits are taken as a finished UPC-E: number system, six digits, check digit. Other
    // input must be a UPC-A of 11 or 12 digits, which is then compressed.
    if (code.size() == 8 && allDigits(code)) {
        std::string a = expandUpcE(code);
        // The check digit of a UPC-E is that of the UPC-A it stands for: "04252614" expands to
        // "042100005264", whose first 11 digits give 4.
        if (ean13CheckDigit(std::string_view(a).substr(0, 11)) != d(code[7])) {
            out.answer = BARCODE_WRONG_CHECK_DIGIT;
            return;
        }
        upcE = code;
    } else {
        auto full = completeCheck(std::move(code), 11, out.answer);
        if (!full) return;
        if ((*full)[0] != '0' && (*full)[0] != '1') {
            out.answer = BARCODE_WRONG_NUMBER_SYSTEM;
            return;
        }
        upcE = compressUpcA(*full);
        // A UPC-A code that has no UPC-E form cannot be drawn as one.
        if (upcE.empty()) {
            out.answer = BARCODE_WRONG_LENGTH;
            return;
        }
    }
    // Needed for the eight-digit path, which has not looked at the number system yet.
    if (upcE[0] != '0' && upcE[0] != '1') {
        out.answer = BARCODE_WRONG_NUMBER_SYSTEM;
        return;
    }
    const char* parity = kUpcEParity[d(upcE[7])];
    bool inverted = upcE[0] == '1';
    Builder b;
    b.modules("101");
    for (int i = 1; i <= 6; ++i) {
        // Number system 1 uses the same parity table with sets A and B exchanged; comparing with
        // != does the exchange.
        bool setB = (parity[i - 1] == 'B') != inverted;
        b.modules((setB ? kSetB : kSetA)[d(upcE[i])]);
    }
    b.modules("010101");
    out.elements = std::move(b.elements);
    out.quietLeft = o.quietLeft;
    // 3 for the opening guard, 6 * 7 for the digits and 6 for the closing guard. The number system
    // and check digit are carried by the parity, not by bars.
    out.moduleCount = 51 + o.quietLeft + o.quietRight;
    out.text = out.measuredText = upcE;
    out.drawn = true;
}

// ---------------------------------------------------------------- Code 39

constexpr std::string_view kCode39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Nine elements, bar first; a set bit is a wide element.
constexpr std::array<std::uint16_t, 43> kCode39 = {
    0x034, 0x121, 0x061, 0x160, 0x031, 0x130, 0x070, 0x025, 0x124, 0x064, 0x109, 0x049, 0x148, 0x019, 0x118,
    0x058, 0x00D, 0x10C, 0x04C, 0x01C, 0x103, 0x043, 0x142, 0x013, 0x112, 0x052, 0x007, 0x106, 0x046, 0x016,
    0x181, 0x0C1, 0x1C0, 0x091, 0x190, 0x0D0, 0x085, 0x184, 0x0C4, 0x0A8, 0x0A2, 0x08A, 0x02A};
// The start and stop character "*" is not in kCode39Chars, so a star inside the data can never be
// drawn as one.
constexpr std::uint16_t kCode39StartStop = 0x094;

// The full ASCII table: what each of the characters 0 to 127 is written as.
std::string fullAscii(unsigned c) {
    static const char* kControl = "UABCDEFGHIJKLMNOPQRSTUVWXYZABCDE";  // 0 %U, 1-26 $A-$Z, 27-31 %A-%E
    if (c == 0) return "%U";
    // The braces matter: they build a string of these two characters, while parentheses would
    // select the constructor taking a count and a character.
    if (c <= 26) return std::string{'$', static_cast<char>('A' + c - 1)};
    if (c <= 31) return std::string{'%', kControl[c]};
    // Only these stand for themselves. "$", "/", "+" and "%" open the two-character forms, so as
    // data they are written as pairs too: "$" becomes "/D".
    if (c == ' ' || c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        return std::string(1, static_cast<char>(c));
    if (c >= 33 && c <= 44) return std::string{'/', static_cast<char>('A' + c - 33)};
    if (c == '/') return "/O";
    if (c == ':') return "/Z";
    if (c >= 59 && c <= 63) return std::string{'%', static_cast<char>('F' + c - 59)};
    if (c == '@') return "%V";
    if (c >= 91 && c <= 95) return std::string{'%', static_cast<char>('K' + c - 91)};
    if (c == '`') return "%W";
    if (c >= 'a' && c <= 'z') return std::string{'+', static_cast<char>(c - 32)};
    if (c >= 123 && c <= 127) return std::string{'%', static_cast<char>('P' + c - 123)};
    // Not reached for 0 to 127, which the branches above cover; the caller drops anything higher.
    return {};
}

void code39Character(Builder& b, std::uint16_t pattern) {
    // The gap also precedes the start character, so the symbol begins with one space module, which
    // counts in the width.
    b.narrowEl(false);  // the gap before every character
    for (int i = 0; i < 9; ++i) {
        bool wide = (pattern >> (8 - i)) & 1;
        bool bar = i % 2 == 0;
        if (bar)
            b.element(true, wide);
        else if (wide)
            b.add(false, 2), b.narrow += 2;  // a wide space is always two modules
        else
            b.narrowEl(false);
    }
}

void encodeCode39(bool fullAsciiMode, std::string code, const BarcodeOptions& o, EncodedBarcode& out) {
    // Plain Code 39 has no lower case. In full ASCII mode the case must survive, since "a" is
    // written "+A" and "A" as itself.
    if (!fullAsciiMode)
        for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool starFront = !code.empty() && code.front() == '*';
    bool starBack = false;
    // Stars typed around the code are taken as start and stop marks, not data. The last one is
    // removed only if there was a first one; a lone "*" leaves an empty code.
    if (starFront) {
        code.erase(0, 1);
        if (!code.empty() && code.back() == '*') code.pop_back(), starBack = true;
    }
    // The Code 39 characters to draw.
    std::string chars;
    if (fullAsciiMode) {
        size_t i = 0;
        while (i < code.size()) {
            // decodeUtf8 must move i on, as nothing else in the loop does. Characters from 128 up
            // have no full ASCII form and are left out of the bars, but not of the printed text.
            char32_t c = rt::decodeUtf8(code, i);
            if (c < 128) chars += fullAscii(static_cast<unsigned>(c));
        }
    } else {
        for (char c : code)
            if (kCode39Chars.find(c) != std::string_view::npos) chars += c;
    }
    std::string shown = code;
    if (o.addCheckDigit) {
        // The check is taken over the characters drawn, so that a full ASCII
        // symbol reads back as the standard computes it.
        std::string_view over = fullAsciiMode ? std::string_view(chars) : std::string_view(code);
        // The position in kCode39Chars is the value, summed modulo 43: "AB1" gives 10 + 11 + 1 =
        // 22, so "M". In full ASCII mode "a" counts as "+A", 41 + 10 = 51, so "8". Characters
        // without a value add nothing and are collected in out.invalid; that happens only when a
        // check digit is asked for.
        int sum = 0;
        for (char c : over) {
            size_t v = kCode39Chars.find(c);
            if (v == std::string_view::npos)
                out.invalid += c;
            else
                sum += static_cast<int>(v);
        }
        char check = kCode39Chars[static_cast<size_t>(sum % 43)];
        chars += check;
        shown += check;
    }
    Builder b;
    b.ratio = o.wideToNarrow;
    code39Character(b, kCode39StartStop);
    for (char c : chars) code39Character(b, kCode39[kCode39Chars.find(c)]);
    code39Character(b, kCode39StartStop);
    out.elements = std::move(b.elements);
    out.quietLeft = o.quietLeft;
    out.moduleCount = b.count(o);
    // The text measured has both stars and no check digit, whatever is printed, so the room set
    // aside by drawBarcode does not depend on those options.
    out.measuredText = "*" + code + "*";
    // The stars are printed if the options ask for it or if the user typed them; a star typed only
    // in front is printed only in front.
    out.text = ((starFront || o.printStartStop) ? "*" : "") + shown +
               (((starFront && starBack) || o.printStartStop) ? "*" : "");
    out.drawn = true;
}

// ---------------------------------------------------------------- 2 of 5

constexpr std::array<const char*, 10> k2of5 = {"00110", "10001", "01001", "11000", "00101",
                                               "10100", "01100", "00011", "10010", "01010"};

void encode2of5(bool barsOnly, std::string_view code, const BarcodeOptions& o, EncodedBarcode& out) {
    std::string digits;
    for (char c : code)
        if (c >= '0' && c <= '9') digits += c;
    // Digits go in pairs: an odd count gets a leading "0".
    if ((digits.size() + (o.addCheckDigit ? 1 : 0)) % 2 == 1) digits.insert(0, "0");
    out.measuredText = digits;
    if (o.addCheckDigit) digits += static_cast<char>('0' + ean13CheckDigit(digits));
    // The elements: start, digits interleaved in pairs, stop.
    std::string seq = "0000";
    // The first digit of a pair goes to the even places (bars) and the second to the odd ones
    // (spaces): "12" mixes 10001 and 01001 into 1001000011. Start and pairs have even lengths, so
    // the stop always begins on a bar.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        for (int k = 0; k < 5; ++k) seq += k2of5[d(digits[i])][k], seq += k2of5[d(digits[i + 1])][k];
    seq += "100";
    Builder b;
    b.ratio = o.wideToNarrow;
    for (size_t i = 0; i < seq.size(); ++i) {
        // Here every place of the sequence becomes a bar, wide or narrow, and the spaces only
        // separate them; none follows the last bar.
        if (barsOnly) {
            b.element(true, seq[i] == '1');
            if (i + 1 < seq.size()) b.narrowEl(false);
        } else {
            b.element(i % 2 == 0, seq[i] == '1');
        }
    }
    out.elements = std::move(b.elements);
    out.quietLeft = o.quietLeft;
    out.moduleCount = b.count(o);
    out.text = digits;
    out.drawn = true;
}

// ---------------------------------------------------------------- Codabar

constexpr std::string_view kCodabarChars = "0123456789-$:/.+ABCD";
constexpr std::array<std::uint8_t, 20> kCodabar = {0x03, 0x06, 0x09, 0x60, 0x12, 0x42, 0x21, 0x24, 0x30, 0x48,
                                                   0x0C, 0x18, 0x45, 0x51, 0x54, 0x15, 0x1A, 0x29, 0x0B, 0x0E};

void encodeCodabar(std::string code, const BarcodeOptions& o, EncodedBarcode& out) {
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (o.addCheckDigit && !code.empty()) {
        int sum = 0;
        // The start and stop letters count in the sum as well.
        for (char c : code)
            if (size_t v = kCodabarChars.find(c); v != std::string_view::npos) sum += static_cast<int>(v);
        // The check character goes before the last one, which is the stop letter: "A123A" sums to
        // 16 + 1 + 2 + 3 + 16 = 38, so 10 is missing to 48 and the code becomes "A123-A". The
        // outer % 16 turns 16 into 0. The code must not be empty here, as size() - 1 would wrap.
        code.insert(code.size() - 1, 1, kCodabarChars[static_cast<size_t>((16 - sum % 16) % 16)]);
    }
    Builder b;
    b.ratio = o.wideToNarrow;
    bool first = true;
    for (char c : code) {
        size_t v = kCodabarChars.find(c);
        // Unknown characters get no bars and no gap but stay in the text. Start and stop letters
        // are not added: the code has to bring them.
        if (v == std::string_view::npos) continue;
        if (!first) b.narrowEl(false);
        first = false;
        for (int i = 0; i < 7; ++i) b.element(i % 2 == 0, (kCodabar[v] >> (6 - i)) & 1);
    }
    out.elements = std::move(b.elements);
    out.quietLeft = o.quietLeft;
    out.moduleCount = b.count(o);
    out.text = out.measuredText = code;
    // A code with no Codabar character at all leaves no elements, and counts as not drawn.
    out.drawn = !out.elements.empty();
}

// ---------------------------------------------------------------- Code 128

constexpr std::array<const char*, 107> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

// None means that no start symbol has been written yet.
enum Set { None = 0, A = 1, B = 2, C = 3 };

// The value a character stands for in set A or B; -1 when it has none.
// Characters from 201 up ask for the function symbols.
int valueIn(Set s, char32_t c) {
    switch (c) {
    case 203: return 96;   // FNC3
    case 202: return 97;   // FNC2
    case 240: return 98;   // SHIFT
    case 243: return 99;   // CODE C
    case 201: return 102;  // FNC1
    case 251: return 103;
    case 252: return 104;
    case 253: return 105;
    case 255: return 106;
    default: break;
    }
    if (s == A) {
        // Values 100 and 101 trade meanings between the sets: in A, 100 switches to B and 101 is
        // FNC4; in B, 100 is FNC4 and 101 switches to A.
        if (c == 242) return 100;
        if (c == 204) return 101;
        if (c >= 32 && c <= 95) return static_cast<int>(c) - 32;
        // Control characters come after the printable ones in set A: a tab (9) has the value 73.
        if (c < 32) return static_cast<int>(c) + 64;
        return -1;
    }
    if (c == 204) return 100;
    if (c == 241) return 101;
    if (c >= 32 && c <= 127) return static_cast<int>(c) - 32;
    return -1;
}

// Set C: a digit pair, or a function character followed by a blank.
int valueInC(char32_t a, char32_t b) {
    // One symbol carries two digits: "42" is the value 42. A function character needs the blank so
    // that it fills a pair too.
    if (a >= '0' && a <= '9' && b >= '0' && b <= '9') return static_cast<int>((a - '0') * 10 + (b - '0'));
    if (b != ' ') return -1;
    switch (a) {
    case 242: return 100;
    case 241: return 101;
    case 201: return 102;
    case 251: return 103;
    case 252: return 104;
    case 253: return 105;
    case 255: return 106;
    default: return -1;
    }
}

struct Code128Builder {
    std::vector<int> values;
    Set current = None;

    // Writes the start symbol the first time and a switch symbol when the set changes; staying in
    // the same set writes nothing.
    void enter(Set x) {
        if (current == None)
            values.push_back(x == A ? 103 : x == B ? 104 : 105);
        else if (current != x)
            values.push_back(x == A ? 101 : x == B ? 100 : 99);
        current = x;
    }
    // Adds the characters [p, p + n) in set x.
    void run(Set x, const std::u32string& t, size_t p, size_t n) {
        enter(x);
        size_t end = std::min(t.size(), p + n);
        if (x == C) {
            while (p < end) {
                // Without a value for the pair, only one character is skipped and pairing starts
                // again at the next: "1x23" gives just 23, and the last digit of "123" is left
                // out.
                int v = p + 1 < t.size() ? valueInC(t[p], t[p + 1]) : -1;
                if (v >= 0)
                    values.push_back(v), p += 2;
                else
                    ++p;
            }
            return;
        }
        for (; p < end; ++p)
            if (int v = valueIn(x, t[p]); v >= 0) values.push_back(v);
    }
};

std::vector<int> code128Values(Symbology s, std::string_view code) {
    std::u32string t;
    for (size_t i = 0; i < code.size();) t += rt::decodeUtf8(code, i);
    Code128Builder b;
    if (t.empty()) return {};
    if (s != Symbology::Code128) {
        b.run(s == Symbology::Code128A ? A : s == Symbology::Code128B ? B : C, t, 0, t.size());
    } else {
        size_t p = 0;
        while (p < t.size()) {
            // How many characters from p each set could take without a switch; nC counts digits
            // and is always even.
            size_t nA = 0, nB = 0, nC = 0;
            while (p + nA < t.size() && valueIn(A, t[p + nA]) >= 0) ++nA;
            while (p + nB < t.size() && valueIn(B, t[p + nB]) >= 0) ++nB;
            while (p + nC + 1 < t.size() && t[p + nC] >= '0' && t[p + nC] <= '9' && t[p + nC + 1] >= '0' &&
                   t[p + nC + 1] <= '9')
                nC += 2;
            Set S = b.current;
            // Set C is taken for digits at the start or when already in C, for 6 digits or more,
            // or for 4 when the other letter set is due anyway. Otherwise the longer run wins; a
            // tie stays in the current set, or goes to B from the start or from C. "123456ab"
            // gives start C, 12, 34, 56, 100, 65, 66. Each branch must move p on, or the loop
            // would not end.
            if (((S == None || S == C) && nC != 0) || nC >= 6 || (nC >= 4 && nB > nA && S == A) ||
                (nC >= 4 && nA > nB && S == B))
                b.run(C, t, p, nC), p += nC;
            else if (nB > nA || ((S == None || S == B || S == C) && nB == nA && nB != 0))
                b.run(B, t, p, nB), p += nB;
            else if (nA > nB || ((S == None || S == A) && nA == nB && nA != 0))
                b.run(A, t, p, nA), p += nA;
            else
                ++p;  // no set has this character
        }
    }
    // Left empty by the automatic mode when no set has any of the characters; a fixed set has at
    // least its start symbol here.
    if (b.values.empty()) return {};
    // The start symbol counts once and each later value by its position. The check value must be
    // added after the sum and before the stop symbol, 106. For "123456ab" the sum is 1474, and
    // 1474 % 103 = 32.
    long sum = b.values[0];
    for (size_t i = 1; i < b.values.size(); ++i) sum += static_cast<long>(b.values[i]) * static_cast<long>(i);
    b.values.push_back(static_cast<int>(sum % 103));
    b.values.push_back(106);
    return b.values;
}

void encodeCode128(Symbology s, std::string_view code, const BarcodeOptions& o, EncodedBarcode& out) {
    out.values = code128Values(s, code);
    out.text = out.measuredText = std::string(code);
    out.quietLeft = o.quietLeft;
    if (out.values.empty()) return;  // nothing to draw for an empty code
    // Bars and spaces simply alternate across symbols. This works because each pattern has six
    // widths, an even number, except the stop, whose seventh width is the closing bar.
    bool bar = true;
    for (int v : out.values)
        for (char w : std::string_view(kCode128[static_cast<size_t>(v)])) {
            out.elements.push_back({bar, static_cast<double>(w - '0')});
            bar = !bar;
        }
    // The quiet zones count in the width, as for every other symbology, so
    // that the symbol never runs past its control.
    out.moduleCount = static_cast<int>(out.values.size()) * 11 + 2 + o.quietLeft + o.quietRight;
    out.drawn = true;
}

// Red is in the lowest byte: 0x0000ff is red, 0xff0000 blue.
QColor colour(int bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

}  // namespace

int ean13CheckDigit(std::string_view digits) {
    int sum = 0, weight = 3;
    // Weights 3 and 1 alternate from the rightmost digit, so one function serves 7, 11 and 12
    // digits and the 2 of 5 codes. The last % 10 turns a result of 10 into 0. The input must be
    // digits only.
    for (size_t i = digits.size(); i-- > 0;) {
        sum += d(digits[i]) * weight;
        weight = 4 - weight;
    }
    return (10 - sum % 10) % 10;
}

std::string compressUpcA(std::string_view a) {
    if (a.size() != 12 || !allDigits(a)) return {};
    std::string_view m = a.substr(1, 5), p = a.substr(6, 5);
    int product = std::stoi(std::string(p));
    std::string six;
    std::string_view m345 = m.substr(2);
    // The tests go from the most special maker number to the most general, as "000" would also
    // match the later ones. The last of the six digits records the form used: maker 12300 with
    // product 00045 gives "123453".
    if (m345 == "000" || m345 == "100" || m345 == "200") {
        if (product > 999) return {};
        six = {m[0], m[1], p[2], p[3], p[4], m[2]};
    } else if (m.substr(3) == "00") {
        if (product > 99) return {};
        six = {m[0], m[1], m[2], p[3], p[4], '3'};
    } else if (m[4] == '0') {
        if (product > 9) return {};
        six = {m[0], m[1], m[2], m[3], p[4], '4'};
    } else {
        // The product's last digit takes the place of the form digit here, and 0 to 4 already mean
        // the other forms.
        if (product < 5 || product > 9) return {};
        six = {m[0], m[1], m[2], m[3], m[4], p[4]};
    }
    // The check digit is copied, not verified; encodeUpcE has done that before calling.
    return std::string(1, a[0]) + six + a[11];
}

std::string expandUpcE(std::string_view e) {
    if (e.size() != 8 || !allDigits(e)) return {};
    std::string_view s = e.substr(1, 6);
    std::string maker, product;
    // The reverse of compressUpcA: the last of the six digits tells where the zeros left out
    // belong. Here too the check digit is only copied.
    switch (s[5]) {
    case '0':
    case '1':
    case '2':
        maker = {s[0], s[1], s[5], '0', '0'};
        product = {'0', '0', s[2], s[3], s[4]};
        break;
    case '3':
        maker = {s[0], s[1], s[2], '0', '0'};
        product = {'0', '0', '0', s[3], s[4]};
        break;
    case '4':
        maker = {s[0], s[1], s[2], s[3], '0'};
        product = {'0', '0', '0', '0', s[4]};
        break;
    default: maker = std::string(s.substr(0, 5)); product = {'0', '0', '0', '0', s[5]};
    }
    return std::string(1, e[0]) + maker + product + e[7];
}

EncodedBarcode encodeBarcode(Symbology s, std::string_view code, const BarcodeOptions& o) {
    EncodedBarcode out;
    std::string c(clipRight(code));
    switch (s) {
    case Symbology::Code39: encodeCode39(false, std::move(c), o, out); break;
    case Symbology::Code39FullAscii: encodeCode39(true, std::move(c), o, out); break;
    // One encoder serves all four; it chooses the set itself only for plain Code128.
    case Symbology::Code128:
    case Symbology::Code128A:
    case Symbology::Code128B:
    case Symbology::Code128C: encodeCode128(s, c, o, out); break;
    case Symbology::UpcA:
    case Symbology::Ean13:
    case Symbology::Ean8: encodeEanUpc(s, std::move(c), o, out); break;
    case Symbology::UpcE: encodeUpcE(std::move(c), o, out); break;
    case Symbology::Interleaved2of5: encode2of5(false, c, o, out); break;
    case Symbology::TwoOfFiveBars: encode2of5(true, c, o, out); break;
    case Symbology::Codabar: encodeCodabar(std::move(c), o, out); break;
    default: break;  // reserved numbers draw nothing
    }
    return out;
}

Symbology symbologyNamed(std::string_view name) {
    static const std::map<std::string, int, std::less<>> names = {
        {"code39", 1}, {"code128", 3},          {"upca", 7},    {"upce", 8}, {"ean13", 9},
        {"ean8", 10},  {"interleaved2of5", 11}, {"codabar", 13}};
    std::string key;
    for (char c : name) key += char(std::tolower(static_cast<unsigned char>(c)));
    if (auto it = names.find(key); it != names.end()) return Symbology(it->second);
    // A name not in the table is read as a number: "13" is Codabar, and text without a leading
    // number gives 0, so None. Numbers up to 255 pass even if no encoder exists for them;
    // encodeBarcode then draws nothing.
    const int n = std::atoi(key.c_str());
    return n > 0 && n < 256 ? Symbology(n) : Symbology::None;
}

std::string barcodeProblem(Symbology s, std::string_view code, const BarcodeOptions& o) {
    const EncodedBarcode bc = encodeBarcode(s, code, o);
    if (bc.drawn) return {};
    // Indexed by the number of the symbology, so a new one needs its entry at that place, or it is
    // reported as not existing.
    static const char* const names[] = {"",      "Code 39", "Code 39", "Code 128", "Code 128", "Code 128", "Code 128",
                                        "UPC-A", "UPC-E",   "EAN-13",  "EAN-8",    "2 de 5",   "2 de 5",   "Codabar"};
    const std::size_t n = static_cast<std::size_t>(s);
    if (n == 0 || n >= std::size(names)) return "el tipo de código de barras " + std::to_string(n) + " no existe";
    const std::string code1 = std::string(clipRight(code));
    if (code1.empty()) return "el código está vacío";
    const std::string what = "el código «" + code1 + "» no se puede dibujar como " + names[n] + ": ";
    switch (bc.answer) {
    case BARCODE_WRONG_CHECK_DIGIT: return what + "su último dígito no es el de control que le corresponde";
    case BARCODE_WRONG_NUMBER_SYSTEM: return what + "su primer dígito (el sistema numérico) debe ser 0 o 1";
    case BARCODE_WRONG_LENGTH:
        switch (s) {
        case Symbology::UpcA: return what + "lleva 11 dígitos, o 12 con el de control";
        case Symbology::Ean13: return what + "lleva 12 dígitos, o 13 con el de control";
        case Symbology::Ean8: return what + "lleva 7 dígitos, o 8 con el de control";
        case Symbology::UpcE:
            return what + "lleva 8 dígitos, o los 11 (12 con el de control) de un UPC-A que tenga forma UPC-E";
        default: return what + "no tiene un largo que este tipo admita";
        }
    // Reached when the encoder found nothing to draw without setting an answer, such as a Codabar
    // code made only of foreign characters.
    default: return what + "tiene caracteres que este tipo no admite";
    }
}

// 203 dpi gives 5 and 300 dpi gives 3. An unknown resolution gives 0, which moduleWidth treats as
// 1.
int thousandthsPerDot(int dpi) { return dpi <= 0 ? 0 : static_cast<int>(std::lround(1000.0 / dpi)); }

int moduleWidth(int length, int count, const ModuleRule& r) {
    int dot = r.unitsPerDot > 0 ? r.unitsPerDot : 1;
    // Rounded down, so that the whole symbol fits in the length: 300 for 117 modules gives 2.
    int fit = count > 0 ? length / count : 0;
    if (r.report) {
        int w = r.xWidth != 0 ? r.xWidth : fit;
        w = w / dot * dot;  // whole device dots
        // The minimum of three dots wins over fitting: with 5 units to a dot, 1000 for 95 modules
        // gives 10, raised to 15, and the symbol becomes 1425 long.
        return std::max(w, 3 * dot);
    }
    int w = r.xWidth != 0 ? (r.forcePixels ? r.xWidth : r.xWidth / dot) : fit;
    return std::max(w, 1);
}

BarcodePlacement placeBarcode(const QRect& control, const EncodedBarcode& bc, const BarcodeStyle& st, int tw, int th) {
    int angle = st.angle;
    // Angles are in tenths of a degree; at these two the symbol runs along the height of the
    // control.
    bool across = angle == 900 || angle == 2700;
    BarcodePlacement pl;
    pl.rect = control;
    pl.moduleWidth = moduleWidth(across ? control.height() : control.width(), bc.moduleCount, st.rule);
    // The rectangle takes the length of the symbol and keeps its top left corner, so it can end up
    // shorter or longer than the control.
    int along = bc.moduleCount * pl.moduleWidth;
    if (across)
        pl.rect.setHeight(along);
    else
        pl.rect.setWidth(along);
    if (!across)
        pl.barLength = control.height() - (st.drawText ? th : 1);
    else
        pl.barLength = control.width() - (st.drawText ? tw : 0);
    return pl;
}

BarcodePlacement drawBarcode(QPainter& p, const QRect& control, const EncodedBarcode& bc, const BarcodeStyle& in) {
    BarcodeStyle st = in;
    if (st.angle != 0 && st.angle != 900 && st.angle != 1800 && st.angle != 2700) st.angle = 0;
    // Returns before the painter is touched, with the control's own rectangle and no sizes.
    if (!bc.drawn) return {control, 0, 0};
    p.save();
    p.setFont(st.font);
    // Measured for the painter's device, so that the text sizes match the resolution drawn at.
    QFontMetrics fm(st.font, p.device());
    int tw = 0, th = 0;
    if (st.drawText) {
        QRect r = fm.boundingRect(QString::fromStdString(bc.measuredText));
        tw = r.width();
        th = fm.height();
    }
    BarcodePlacement pl = placeBarcode(control, bc, st, tw, th);
    const QRect& r = pl.rect;
    // With neither colour set the bars are black. With only a background set, bars stay at -1 and
    // are not painted, so the background shows through.
    int barColor = st.barColor == -1 && st.backColor == -1 ? 0 : st.barColor;
    if (st.backColor != -1) p.fillRect(r, colour(st.backColor));
    const int mw = pl.moduleWidth, len = pl.barLength, offset = bc.quietLeft * mw;
    int x = 0;
    for (const auto& e : bc.elements) {
        // Cut to whole units per element: 2.5 modules of 3 give 7. x advances by the same cut
        // size, so neighbours touch without gap or overlap.
        int size = static_cast<int>(mw * e.modules);
        int c = e.bar ? barColor : st.backColor;
        if ((e.bar || st.drawSpaces) && c != -1) {
            QRect el;
            switch (st.angle) {
            // At 1800 the elements run from the right edge to the left, at 900 from the bottom up
            // and at 2700 from the top down; the quiet zone is left at the edge they start from.
            case 1800:
                el = QRect(r.left() + r.width() - offset - x - size, r.top() + r.height() - len, size, len);
                break;
            case 900: el = QRect(r.left(), r.top() + r.height() - offset - x - size, len, size); break;
            case 2700: el = QRect(r.left() + r.width() - len, r.top() + offset + x, len, size); break;
            default: el = QRect(r.left() + offset + x, r.top(), size, len); break;
            }
            p.fillRect(el, colour(c));
        }
        x += size;
    }
    if (st.drawText) {
        QString text = QString::fromStdString(bc.text);
        int w = fm.horizontalAdvance(text);
        // 1 is left, 2 is right and any other value centres. The text stays horizontal at every
        // angle.
        int tx = st.textAlign == 1   ? r.left()
                 : st.textAlign == 2 ? r.left() + r.width() - w
                                     : r.left() + (r.width() - w) / 2;
        int ty = r.top() + r.height() - th + 1;
        // Text is still drawn when the bars have no colour, in black.
        p.setPen(colour(barColor == -1 ? 0 : barColor));
        p.drawText(QRect(tx, ty, w, th), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
    p.restore();
    return pl;
}

}  // namespace clinora::report
