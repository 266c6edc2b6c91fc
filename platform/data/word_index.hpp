#pragma once
// Searches for a text inside a field (a word of a description) through an
// index of the field's 3-character runs, kept by the store on every write, so
// that a rare word does not cost a walk over the whole file.
#include "platform/data/record_file.hpp"

#include <string_view>
#include <vector>

namespace clinora::data {

// The field of the file (by its label) keeps such an index: made at the
// file's first open by this program (an existing folder's too), made again
// with the file. Declared before the file is opened.
void indexWords(std::string_view fileLabel, std::string_view field);
bool wordsIndexed(const FileDef& def, int field);

// The positions of the records of an open file whose field may hold `text`
// (letters of either case taken as the same), in the order of `key` from the
// key values in the file's buffer on (as setKeyFrom starts): every record that
// holds it and perhaps a few more, so the caller checks each as a walk would.
// 80 when the index cannot answer: no index, a text of fewer than three
// characters, or so many candidates that a walk finds its matches sooner.
int findWords(RecordFile& file, int key, int field, std::string_view text, std::vector<Position>& out);

}  // namespace clinora::data
