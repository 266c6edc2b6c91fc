#pragma once
// Text fields. Text is UTF-8; widths count characters, not bytes.
// CSTRING(n) keeps at most n-1 characters (the stored form ends with a zero
// byte); STRING(n) is always n characters, padded with blanks, and its
// trailing blanks do not count when it is compared.
#include <cstddef>
#include <string>
#include <string_view>

namespace clinora::rt {

// Characters in `s` (a byte that is not a UTF-8 continuation byte starts one).
std::size_t utf8Length(std::string_view s);
// Byte offset of character `n` (0-based); s.size() when s is shorter.
std::size_t utf8Offset(std::string_view s, std::size_t n);
// The first `n` characters.
std::string_view utf8Left(std::string_view s, std::size_t n);
// `count` characters from character `start` (0-based); shorter at the end.
std::string_view utf8Sub(std::string_view s, std::size_t start, std::size_t count);

// Assignment to a CSTRING(width): text up to the first zero byte, at most width-1 characters.
void assignCString(std::string& field, std::string_view value, int width);
std::string toCString(std::string_view value, int width);
// Assignment to a STRING(width): exactly width characters, blank padded.
void assignString(std::string& field, std::string_view value, int width);
std::string toFixedString(std::string_view value, int width);
// Blank-padded or cut to exactly `width` characters, on the left or the right.
std::string padRight(std::string_view s, std::size_t width);
std::string padLeft(std::string_view s, std::size_t width);

// Without trailing blanks (CLIP).
std::string_view clip(std::string_view s);
// Without leading and trailing blanks.
std::string_view trim(std::string_view s);
// Nothing but blanks, or empty.
inline bool blank(std::string_view s) { return clip(s).empty(); }
// Byte order of the texts with trailing blanks ignored: <0, 0, >0.
int compareText(std::string_view a, std::string_view b);
bool equalText(std::string_view a, std::string_view b);

// Letter case of ASCII and of the Latin-1 letters (á é í ó ú ü ñ and the rest).
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// ASCII letters only (accented ones stay as written).
std::string upperAscii(std::string_view s);
std::string lowerAscii(std::string_view s);

// n with a leading zero below 10: "07", "12".
std::string twoDigits(int n);

}  // namespace clinora::rt
