#pragma once
// The runtime's MATCH(value, pattern, mode).
//
// Modes (they add up): MATCH_WILD 1 (the default), MATCH_REGULAR 2,
// MATCH_SOUNDEX 3, MATCH_SIMPLE 4, and MATCH_NOCASE 16, which makes any of
// them ignore letter case (accented letters and Ñ included). The business
// code uses 17: a wildcard match without regard to case.
//
// Wildcard: "*" stands for any run of characters (none included), "?" for
// exactly one character, every other character for itself; the whole value
// must match, so "*" alone matches everything. Trailing blanks of the value
// and of the pattern do not count (fixed-width fields are blank-padded).
#include <string>
#include <string_view>

namespace clinora::rt {

enum MatchMode : int {
    MATCH_WILD = 1,
    MATCH_REGULAR = 2,
    MATCH_SOUNDEX = 3,
    MATCH_SIMPLE = 4,
    MATCH_NOCASE = 16,
};

bool match(std::string_view value, std::string_view pattern, int mode = MATCH_WILD);

// Why a regular expression (mode 2) cannot be used, in the system's words
// ("Expresión regular no válida: falta un «)»"); empty when it can. MATCH
// with such a pattern is false.
std::string regexError(std::string_view pattern, bool noCase = false);

bool wildMatch(std::string_view value, std::string_view pattern, bool noCase);

// The four-character Soundex code of a word ("Robert" -> "R163").
std::string soundex(std::string_view word);

// The search text of a selection list turned into its wildcard pattern:
// trailing blanks removed, an empty text becomes "*", a text that does not
// end in "*" gets one appended.
std::string searchPattern(std::string_view text);

}  // namespace clinora::rt
