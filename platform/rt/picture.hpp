#pragma once
// Display pictures: how the runtime shows a value in a control, a list column
// or a report, and how it reads typed text back (FORMAT and DEFORMAT).
//
//   @n[~pre~][-|(][_|0|*]width[grouping][.|`|v places][-|)][~suf~][b]
//        numbers; "-" leading minus (also the default), "(" parentheses for
//        negatives, a trailing "-" a trailing minus; "_" blank fill and "0"
//        zero fill (both without grouping), "*" asterisk fill; without a fill
//        the thousands are grouped with ","; a grave accent as the decimal mark
//        swaps the two (point between thousands, comma before the decimals);
//        an explicit grouping character ("." "," or "_" for a blank) may stand
//        before the decimal mark, as in "n12.`2"; "b" shows zero as blanks;
//        text between "~" is a literal prefix or suffix.
//   @s<n>   text of n characters.
//   @d<n>[.|-|_|,][b]  dates; a leading "0" in the number zero-pads the first
//        figure ("@d06" 05/03/2024, "@d6" 5/03/2024). n is 1 mm/dd/yy,
//        2 mm/dd/yyyy, 3 mmm dd, yyyy, 4 mmmmmmmmm dd, yyyy, 5 dd/mm/yy,
//        6 dd/mm/yyyy, 7 dd mmm yy, 8 dd mmm yyyy, 9 yy/mm/dd, 10 yyyy/mm/dd,
//        11 yymmdd, 12 yyyymmdd, 13 mm/yy, 14 mm/yyyy, 15 yy/mm, 16 yyyy/mm,
//        17 the short date of the locale (dd/mm/yyyy), 18 its long date
//        (5 de Marzo de 2024).
//   @t<n>[b]  times; 1 hh:mm, 2 hhmm, 3 hh:mmAM, 4 hh:mm:ss, 5 hhmmss,
//        6 hh:mm:ssAM, 7 the short time of the locale (hh:mm), 8 its long time
//        (hh:mm:ss); a leading "0" zero-pads the hour.
//   @p<pattern>p  "#" a digit, "<" a digit or a blank for a leading zero,
//        anything else literal: "@P##/##/####P".
// The "@" may be left out and letters may be of either case. A second "@"
// ends the picture (list formats embed pictures as "@s40@").
#include "platform/rt/decimal.hpp"
#include "platform/rt/value.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace clinora::rt {

struct Picture {
    enum class Kind : std::uint8_t { None, Number, String, Date, Time, Pattern };
    enum class Sign : std::uint8_t { Leading, Trailing, Parentheses };

    Kind kind = Kind::None;
    bool blankZero = false;  // "b"
    int width = 0;           // number and text width in characters
    // Numbers.
    int places = 0;
    Sign sign = Sign::Leading;
    char fill = ' ';         // ' ', '0' or '*' (a fill also turns grouping off)
    char grouping = ',';     // 0 for none; ',', '.' or ' '
    char decimalMark = '.';  // '.', ',' or 0 for an implied point ("v")
    std::string prefix, suffix;
    // Dates and times.
    int format = 0;
    bool leadingZero = false;
    char separator = 0;  // replaces "/" in dates when given
    // Patterns.
    std::string pattern;

    std::string source;
};

// Compiled once per thread and kept for the thread's life (pictures repeat on
// every row), so the reference stays valid.
const Picture& compilePicture(std::string_view picture);

std::string format(const Value& value, std::string_view picture);
std::string format(const Value& value, const Picture& picture);

// Reads text typed or shown under the picture: a DECIMAL rounded to the
// picture's places for numbers, a LONG date or time, a STRING for texts.
// Blank text gives 0 (no date, no time). Text that does not fit the picture
// gives 0 and *ok = false; text pictures never fail. Without a picture (or
// with one of no known kind) the result is the text with only its digits,
// signs and decimal points left ("1,234.50 Bs" gives "1234.50"), and *ok
// tells whether that reads as a number.
Value deformat(std::string_view text, std::string_view picture, bool* ok = nullptr);
Value deformat(std::string_view text, const Picture& picture, bool* ok = nullptr);

// What a control or a list cell shows of a plain value: a text picture cuts
// the text to its width; the other pictures show it as a number when it reads
// as one (else as the text), without the blanks that pad it to the width; no
// known picture leaves it as it is. `out` is overwritten and keeps its
// storage, so a list formats its cells without allocating.
void formatShown(std::string_view plain, const Picture& picture, std::string& out);
// The same from the number itself, without its text.
void formatShown(const Decimal& value, const Picture& picture, std::string& out);

// Convenience for the common cases.
std::string formatNumber(const Decimal& value, std::string_view picture);
std::string formatDate(std::int32_t date, std::string_view picture);
std::string formatTime(std::int32_t time, std::string_view picture);

}  // namespace clinora::rt
