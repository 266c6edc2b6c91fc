#pragma once
// The folded form of a text key component, the same on every backend: it is
// computed here and stored beside the field, so the database only compares bytes.
#include <string>
#include <string_view>

namespace clinora::data {

// Trailing blanks dropped; letters upper-cased; accented vowels (and Ç, Ý) take
// their plain letter; Ñ stays its own letter, ordered after N and before O.
std::string foldKeyText(std::string_view text);
// The same into `out`, whose memory is reused (a write folds every row).
void foldKeyTextInto(std::string_view text, std::string& out);

}  // namespace clinora::data
