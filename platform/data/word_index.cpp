/*
 * Keeps the program's list of fields that have a word index and passes a text search to the SQL
 * drivers in turn. indexWords fills the list, wordFields matches it against a file's storage
 * definition, and findWords answers only for a field found there.
 */
#include "platform/data/word_index.hpp"

#include "platform/data/word_index_driver.hpp"
#include "platform/rt/text.hpp"

#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace clinora::data {
namespace {

std::mutex g_mutex;
// Used with g_mutex held. The set is built on first use, so declarations made during static
// initialisation find it ready.
std::set<std::pair<std::string, std::string>>& declared() {
    static std::set<std::pair<std::string, std::string>> s;
    return s;
}

}  // namespace

void indexWords(std::string_view fileLabel, std::string_view field) {
    std::lock_guard lock(g_mutex);
    declared().emplace(rt::upper(fileLabel), rt::upper(field));
}

std::vector<int> wordFields(const FileDef& def0) {
    const FileDef& def = def0.storageDef();
    std::vector<int> out;
    std::lock_guard lock(g_mutex);
    if (declared().empty()) return out;
    const std::string label = rt::upper(def.label);
    for (std::size_t i = 0; i < def.fields.size(); ++i)
        if (isTextType(def.fields[i].type) && declared().count({label, rt::upper(def.fields[i].name)}))
            out.push_back(int(i + 1));
    return out;
}

bool wordsIndexed(const FileDef& def, int field) {
    for (int f : wordFields(def))
        if (f == field) return true;
    return false;
}

std::string wordProbe(std::string_view text) {
    // The length counts characters, not bytes: "ñez" is four bytes in UTF-8 and passes with three
    // characters, while " ñ " trims to one and gives an empty probe.
    std::string_view t = rt::trim(text);
    return rt::utf8Length(t) < 3 ? std::string() : std::string(t);
}

int findWords(RecordFile& file, int key, int field, std::string_view text, std::vector<Position>& out) {
    out.clear();
    if (!file.isOpen()) return ERR_NOT_OPEN;
    const FileDef& def = file.def().storageDef();
    const std::string probe = wordProbe(text);
    PhysicalName pn;
    if (probe.empty() || !wordsIndexed(def, field) || key < 0 || std::size_t(key) >= def.keys.size() ||
        !file.database() || !splitPhysicalName(file.name(), pn))
        return ERR_UNSUPPORTED;
    const KeyValues from = keyValuesOf(def, key, file.buffer());
    std::vector<std::int64_t> ids;
    int rc = sqliteFindWords(*file.database(), def, pn.table, key, field, probe, from, ids);
    // Only ERR_UNSUPPORTED moves on to the second driver; another error from the first is returned
    // as it is, not covered by a second attempt.
    if (rc == ERR_UNSUPPORTED) rc = postgresFindWords(*file.database(), def, pn.table, key, field, probe, from, ids);
    if (rc) return rc;
    out.reserve(ids.size());
    for (std::int64_t id : ids) out.push_back(Position{id});
    return 0;
}

}  // namespace clinora::data
