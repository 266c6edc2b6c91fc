#pragma once
// What the SQL drivers share: quoting of identifiers, the extra columns a
// definition needs, and the layout signature kept with every table.
#include "platform/data/driver.hpp"
#include "platform/data/record.hpp"

#include <map>
#include <memory>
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

// A thread's one connection per folder, kept while anyone holds it: the
// open one from `open`, or a new one from `make` (a shared_ptr to a Database
// with connect() already called; its code and message when that failed).
template <class Db, class Make>
int cachedConnection(std::map<std::string, std::weak_ptr<Db>>& open, const std::string& folder,
                     std::shared_ptr<Database>& out, std::string& message, Make make) {
    auto& slot = open[folder];
    if (auto db = slot.lock()) {
        out = db;
        return 0;
    }
    std::shared_ptr<Db> db;
    if (int rc = make(db)) {
        message = db ? db->lastMessage() : std::string();
        return rc;
    }
    message.clear();
    slot = db;
    out = db;
    return 0;
}

}  // namespace clinora::data

namespace clinora::data {

// A key as its index orders it: the quoted columns (the folded one for a
// folding text component), their binding types and directions.
struct SqlKey {
    std::vector<std::string> cols;
    std::vector<FieldType> types;
    std::vector<bool> folded;
    std::vector<bool> desc;
    bool allSame = true;  // every component in one direction
    bool tie = false;     // _id is part of the order (duplicates)
    std::string where;    // partial-index condition, or empty
};
std::vector<SqlKey> sqlKeys(const FileDef& def);
std::string sqlOrderBy(const SqlKey& k, bool backward);
// The records after (or from) a position in the order, with "?" for the
// values: the key's values in order, then the id; spelt out term by term
// (each term repeating the values before it) when directions are mixed.
std::string sqlAfter(const SqlKey& k, bool backward, bool inclusive, bool withId);
// "_id", "_ver", then every stored field and the memo.
std::string sqlSelectList(const FileDef& def);
// "_id", "_ver", then the columns of these fields (numbers, no GROUP), in order.
std::string sqlSelectFields(const FileDef& def, const std::vector<int>& fields);
// A read ahead in key (or stored) order: its slot among a table's prepared
// statements, its statement with "?" for the values and LIMIT, and the
// values in the order the statement takes them (slot for a key value, id for
// the tie-breaker).
int sqlScanSlot(const ScanRequest& req);
std::string sqlScan(const std::vector<SqlKey>& keys, const ScanRequest& req, const std::string& select);
template <class BindSlot, class BindId>
void sqlScanValues(const std::vector<SqlKey>& keys, const ScanRequest& req, BindSlot&& slot, BindId&& id) {
    if (req.key >= 0) {
        const SqlKey& k = keys[std::size_t(req.key)];
        for (std::size_t c = 0; c < req.equal && c < k.cols.size() && c < req.equalValues.size(); ++c)
            slot(k.types[c], req.equalValues[c], k.folded[c]);
    }
    if (!req.from) return;
    if (req.key < 0) return id(req.from->id);
    const SqlKey& k = keys[std::size_t(req.key)];
    const KeyValues& kv = req.from->values;
    const bool withId = req.from->id != 0 && k.tie;
    std::size_t n = k.cols.size();
    if (k.allSame) {
        for (std::size_t c = 0; c < n && c < kv.size(); ++c) slot(k.types[c], kv[c], k.folded[c]);
        if (withId) id(req.from->id);
        return;
    }
    std::size_t terms = n + (withId ? 1 : 0);
    for (std::size_t t = 0; t < terms; ++t)
        for (std::size_t e = 0; e <= t; ++e) {
            if (e < n)
                slot(k.types[e], kv[e], k.folded[e]);
            else
                id(req.from->id);
        }
}
// "INSERT INTO table (every stored column) VALUES (?, ...)" (`withId`: and
// "_id" last), and the "col = ?, " list of a whole-row update, in the order
// bindings take them.
std::string sqlInsert(const FileDef& def, const std::string& table, bool withId = false);
std::string sqlSetAll(const FileDef& def);
// One record by its key values; the records whose marked components equal
// values (within the key's own records); the highest last component under
// equal leading ones.
std::string sqlByKey(const SqlKey& k, const std::string& select);
std::string sqlEraseMatching(const SqlKey& k, const std::vector<bool>& use, const std::string& table);
std::string sqlMaxLast(const SqlKey& k, const std::string& table);
// The index of key k on a (quoted) table.
std::string sqlCreateIndex(const FileDef& def, std::size_t k, const std::string& table, const std::string& index);

}  // namespace clinora::data
