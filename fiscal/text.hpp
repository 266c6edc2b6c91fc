#pragma once
// Text helpers of the bridge. Request, reply and printer texts are byte
// strings in the Windows character set (cp1252); the rest of the system
// speaks UTF-8, so conversion happens where text crosses that line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::fiscal {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;
constexpr char FS = 0x1C;
constexpr char ESC = 0x1B;

// The library delimiter; a blank passed as delimiter stands for it.
constexpr char LIBRARY_DELIMITER = '|';

// UTF-8 to cp1252; characters cp1252 has no place for become "?".
// Bytes that are not valid UTF-8 are taken as cp1252 already.
std::string toCp1252(std::string_view utf8);
std::string fromCp1252(std::string_view ansi);

// Drops every leading and trailing byte from 0x00 to 0x20.
std::string trimControl(std::string_view text);

// Field n (from 1) of text split on delimiter, trimmed; empty when absent.
std::string getField(std::string_view text, int n, char delimiter = ' ');

// Decimal integer with an optional sign; anything else gives the default.
int toInt(std::string_view text, int fallback);

// "#27#112#0" -> 1B 70 00: the first character is dropped, items split on "#",
// each kept to its low 8 bits. Items that are not numbers are skipped.
std::string decodeByteList(std::string_view text);

// The text padded with blanks or cut to exactly width characters.
std::string padRight(std::string_view text, int width);

// Rebuilds text field by field, each followed by the delimiter, with field n
// replaced by value (empty fields added when the text is shorter).
std::string setField(std::string_view text, char delimiter, int n, std::string_view value);

// Characters [pos, pos+len) counted from 1; what lies beyond the text is absent.
std::string midText(std::string_view text, int pos, int len);

// The first n characters (all of it when shorter).
std::string firstChars(std::string_view text, int n);

// The parts of text between separators, each trimmed; empty parts kept.
std::vector<std::string> splitTrimmed(std::string_view text, char separator);

// The last n characters (all of it when shorter).
std::string lastChars(std::string_view text, std::size_t n);

// Lines of a text file; line breaks are CR LF, CR or LF.
std::vector<std::string> splitLines(std::string_view text);

// Upper-case hexadecimal of bytes, "02 21 38" style, for transcripts.
std::string hexBytes(std::string_view bytes);

}  // namespace clinora::fiscal
