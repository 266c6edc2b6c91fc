#pragma once
// The runtime's text functions. Text is UTF-8; positions and lengths count
// characters, not bytes, and the first character is at position 1. CLIP,
// UPPER and LOWER are those of text.hpp.
#include <string>
#include <string_view>

#include "platform/rt/text.hpp"

namespace clinora::rt {

// One code point from s at byte offset i, which moves past it. A byte that
// does not start a valid sequence is taken as the character of that value.
char32_t decodeUtf8(std::string_view s, size_t& i);
void appendUtf8(std::string& out, char32_t c);

// SUB(text, start, length): length characters from position start. A negative
// start counts from the end (-1 is the last character); whatever lies
// outside the text is left out (start 0 lies just before the first
// character). length < 0 means to the end.
std::string sub(std::string_view s, long start, long length = -1);

// INSTRING(needle, text, step, start): looks for needle at positions start,
// start+step, ... (a negative step searches backwards from start) and
// returns the step number of the first place it is found, (position-1)/|step|+1,
// which is the position itself for step 1; 0 when it is not there.
long instring(std::string_view needle, std::string_view s, long step = 1, long start = 1);

// LEFT, RIGHT, CENTER: the text without its leading and trailing blanks,
// placed at the left, right or middle of a field of length characters
// (length < 0: the text's own length); a longer text is cut to length.
std::string left(std::string_view s, long length = -1);
std::string right(std::string_view s, long length = -1);
std::string center(std::string_view s, long length = -1);

// NUMERIC: true when the text, blanks around it aside, is a number: an
// optional sign, digits with at most one decimal point, at least one digit.
bool numeric(std::string_view s);

// QUOTE: every apostrophe doubled, so the text can stand inside '...' in an
// expression.
std::string quote(std::string_view s);

}  // namespace clinora::rt
