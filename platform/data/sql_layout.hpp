#pragma once
// What the SQL drivers share: quoting of identifiers, the extra columns a
// definition needs, and the layout signature kept with every table.
#include "platform/data/record.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace clinora::data {

std::string quoteIdentifier(std::string_view id);
inline std::string foldedColumn(const FieldDef& f) { return f.name + "~F"; }
inline std::string memoColumn(const MemoDef& m) { return "memo~" + m.name; }
// Fields that need a stored folded column: text components of a folding key.
std::vector<bool> foldedFields(const FileDef& def);
// The definition's stored layout as text, and back.
std::string layoutSignature(const FileDef& def);
bool parseLayout(std::string_view layout, FileDef& def);

}  // namespace clinora::data

namespace clinora::data {

// A key as its index orders it: the quoted columns (the folded one for a
// folding text component), their binding types and directions.
struct SqlKey {
    std::vector<std::string> cols;
    std::vector<FieldType> types;
    std::vector<bool> folded;
    std::vector<bool> desc;
    bool allSame = true;   // every component in one direction
    bool tie = false;      // _id is part of the order (duplicates)
    std::string where;     // partial-index condition, or empty
};
std::vector<SqlKey> sqlKeys(const FileDef& def);
std::string sqlOrderBy(const SqlKey& k, bool backward);
// The records after (or from) a position in the order, with "?" for the
// values: the key's values in order, then the id; spelt out term by term
// (each term repeating the values before it) when directions are mixed.
std::string sqlAfter(const SqlKey& k, bool backward, bool inclusive, bool withId);
// "_id", "_ver", then every stored field and the memo.
std::string sqlSelectList(const FileDef& def);
// The index of key k on a (quoted) table.
std::string sqlCreateIndex(const FileDef& def, std::size_t k, const std::string& table, const std::string& index);

}  // namespace clinora::data
