#pragma once
// What the SQL drivers do for word_index.hpp.
#include "platform/data/driver.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace clinora::data {

// More candidates than this and findWords leaves the search to a walk.
constexpr std::size_t kWordCandidates = 2000;

// The fields of a definition that keep a word index (numbers from 1).
std::vector<int> wordFields(const FileDef& def);
// The search text as the index takes it: the blanks at either end dropped
// (a superset), empty when fewer than three characters are left.
std::string wordProbe(std::string_view text);

// Each driver's answer; 80 when the database is not its own or it cannot.
int sqliteFindWords(Database& db, const FileDef& def, const std::string& table, int key, int field,
                    const std::string& probe, const KeyValues& from, std::vector<std::int64_t>& ids);
int postgresFindWords(Database& db, const FileDef& def, const std::string& table, int key, int field,
                      const std::string& probe, const KeyValues& from, std::vector<std::int64_t>& ids);

}  // namespace clinora::data
