/*
 * Turns amounts into Spanish words and centres text between asterisks. MontoEscrito formats the
 * amount with two decimals, right-aligns it in a fixed-width work text and reads that from the
 * right in groups of three digits. Each group adds its words through append, which manages the
 * blanks between pieces.
 */
#include "reports/script/text_functions.hpp"

#include <array>

#include "platform/rt/decimal.hpp"

namespace clinora::reports {

namespace {

constexpr std::array<const char*, 10> kUnits = {"",      "Un",   "Dos",   "Tres", "Cuatro",
                                                "Cinco", "Seis", "Siete", "Ocho", "Nueve"};
constexpr std::array<const char*, 10> kTeens = {"Diez",   "Once",      "Doce",       "Trece",     "Catorce",
                                                "Quince", "Dieciseis", "Diecisiete", "Dieciocho", "Diecinueve"};
// Entries 0 and 1 stay empty because 10 to 19 come from kTeens.
constexpr std::array<const char*, 10> kTens = {"",          "",        "Veinte",  "Treinta", "Cuarenta",
                                               "Cincuenta", "Sesenta", "Setenta", "Ochenta", "Noventa"};
constexpr std::array<const char*, 10> kHundreds = {
    "",           "Cien",        "Doscientos",  "Trescientos", "Cuatrocientos",
    "Quinientos", "Seiscientos", "Setecientos", "Ochocientos", "Novecientos"};

// Returns a view into the caller's text, so it is valid only while that text lives unchanged.
std::string_view clipRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Appending always drops the trailing blanks first, so " Mil " followed by
// " con " reads "Mil con".
void append(std::string& t, std::string_view piece) {
    t.resize(clipRight(t).size());
    t += piece;
}

// The "*" filler counts as 0, so short amounts need no special case.
int digit(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

void hundreds(std::string& t, int h, int tens, int u) {
    if (h == 1) {
        // 100 reads "Cien" and 101 "Ciento Uno": "to" has no leading blank, so it joins the word.
        append(t, " Cien");
        if (tens != 0 || u != 0) append(t, "to");
    } else if (h >= 2) {
        append(t, std::string(" ") + kHundreds[h]);
    }
}

// Tens and units of a millions or thousands group: the unit 1 reads "Un".
void tensAndUnits(std::string& t, int tens, int u) {
    if (tens == 1) {
        append(t, std::string(" ") + kTeens[u]);
    } else if (tens >= 2) {
        append(t, std::string(" ") + kTens[tens]);
        if (u > 0) {
            append(t, std::string(" y ") + kUnits[u]);
        }
    } else if (u > 0) {
        append(t, std::string(" ") + kUnits[u]);
    }
}

}  // namespace

std::string MontoEscrito(std::string_view amount) {
    bool ok = false;
    rt::Decimal value = rt::Decimal::parse(amount, &ok);
    if (!ok || value.isZero()) return {};
    bool negative = value.sign() < 0;
    std::string digits = value.abs().toString(2);  // "1234.50"
    // The work text: 17 columns, the empty ones "*"; only the last 12 are read.
    std::string work =
        digits.size() >= 17 ? digits.substr(digits.size() - 17) : std::string(17 - digits.size(), '*') + digits;
    // Counts from 1 at the right end: in "1234.50", at(1) is '0', at(3) the point and at(4) the
    // units digit '4'.
    auto at = [&](int fromRight) { return work[work.size() - static_cast<size_t>(fromRight)]; };
    auto group = [&](int unitsPos) {
        return std::array<int, 3>{digit(at(unitsPos + 2)), digit(at(unitsPos + 1)), digit(at(unitsPos))};
    };
    auto groupText = [&](int unitsPos) { return work.substr(work.size() - static_cast<size_t>(unitsPos) - 2, 3); };

    std::string t;
    auto [mh, mt, mu] = group(10);
    hundreds(t, mh, mt, mu);
    tensAndUnits(t, mt, mu);
    // Only a group of exactly "**1" is singular: 1000000.00 gives "Un Millon", 2000000.00 "Dos
    // Millones".
    if (!t.empty()) append(t, groupText(10) == "**1" ? " Millon " : " Millones ");

    auto [th, tt, tu] = group(7);
    hundreds(t, th, tt, tu);
    tensAndUnits(t, tt, tu);
    std::string thousands = groupText(7);
    // "***" means the amount is below 1000; "000" occurs in 2000000.00, which must not read
    // "Millones Mil".
    if (thousands != "***" && thousands != "000") append(t, " Mil ");

    // The units group ends the amount: its 1 reads "Uno".
    auto [uh, ut, uu] = group(4);
    hundreds(t, uh, ut, uu);
    if (ut == 1) {
        append(t, std::string(" ") + kTeens[uu]);
    } else {
        if (ut >= 2) {
            append(t, std::string(" ") + kTens[ut]);
        }
        if (uu > 0) {
            // 21 reads "Veinte y Uno", and 1 alone "Uno".
            append(t, std::string(ut >= 2 ? " y " : " ") + kUnits[uu] + (uu == 1 ? "o" : ""));
        }
    }
    // Below 1 there are no words yet, so 0.50 gives just "50/100".
    if (!t.empty()) append(t, " con ");
    append(t, std::string(" ") + std::string{at(2), at(1)});
    append(t, "/100");
    size_t first = t.find_first_not_of(' ');
    std::string result = first == std::string::npos ? std::string{} : t.substr(first);
    return negative ? "Menos " + result : result;
}

std::string Rellenar(std::string_view text) {
    std::string_view clipped = clipRight(text);
    // Lengths are bytes. The halves round down: 5 bytes get 57 stars a side, 119 in all.
    long n = (120 - static_cast<long>(clipped.size())) / 2;
    if (n < 0) n = 0;
    std::string stars(static_cast<size_t>(n), '*');
    return stars + std::string(clipped) + stars;
}

}  // namespace clinora::reports
