// Identifier quoting, extra columns and layout signatures of the SQL drivers.
#include "platform/data/sql_layout.hpp"

#include "platform/data/driver.hpp"

#include <charconv>
#include <cstdlib>

namespace clinora::data {

namespace {

// Empty pieces are kept: "a;b;" gives "a", "b" and "", and an empty text gives one empty piece, so
// a caller may read the first piece without checking. The pieces are views into `s`, which must
// outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at <= s.size()) {
        std::size_t end = s.find(sep, at);
        if (end == std::string_view::npos) end = s.size();
        out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

// Reads a leading "-", which descending key components need. Text that doesn't start with a
// number, or a number too big for an int, gives 0 and no error.
int number(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

}  // namespace

// A quote inside the name is doubled, so it can't end the identifier early: a"b becomes "a""b".
std::string quoteIdentifier(std::string_view id) {
    std::string q = "\"";
    for (char c : id) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// Fields that need a stored folded column: text components of a folding key.
std::vector<bool> foldedFields(const FileDef& def) {
    // Indexed by field number, which counts from 1, so slot 0 stays unused. Components carry a
    // sign for their direction, hence the abs.
    std::vector<bool> need(def.fields.size() + 1, false);
    for (const auto& k : def.keys)
        for (std::size_t c = 0; c < k.components.size(); ++c)
            if (foldedComponent(def, k, int(c))) need[std::size_t(std::abs(k.components[c]))] = true;
    return need;
}

// Three parts divided by "|": a field A of type 1, size 10, no places, with a key K of flags 1 on
// fields 2 and -1 and a memo M of 500, gives "A:1:10:0;|K:1,2,-1;|M:500". The type is written as
// its enum number, so reordering FieldType would change what signatures already stored mean.
std::string layoutSignature(const FileDef& def) {
    std::string s;
    for (const auto& f : def.fields)
        s += f.name + ":" + std::to_string(int(f.type)) + ":" + std::to_string(f.size) + ":" +
             std::to_string(f.places) + ";";
    s += "|";
    for (const auto& k : def.keys) {
        s += k.name + ":" + std::to_string(k.flags);
        for (int c : k.components) s += "," + std::to_string(c);
        s += ";";
    }
    s += "|";
    for (const auto& m : def.memos) s += m.name + ":" + std::to_string(m.size);
    return s;
}

// The signature read back into a definition: fields, keys and memo.
bool parseLayout(std::string_view layout, FileDef& def) {
    // Entries are appended to `def`, so it should come in empty; after a false it may hold the
    // entries read before the bad one.
    auto parts = split(layout, '|');
    if (parts.size() != 3) return false;
    for (auto f : split(parts[0], ';')) {
        // The ";" that closes every entry leaves an empty last piece.
        if (f.empty()) continue;
        auto v = split(f, ':');
        if (v.size() != 4) return false;
        int type = number(v[1]);
        // Checked before the cast, so that a number above Group never becomes a FieldType.
        if (type < 0 || type > int(FieldType::Group)) return false;
        def.fields.push_back({std::string(v[0]), FieldType(type), number(v[2]), number(v[3])});
    }
    for (auto k : split(parts[1], ';')) {
        if (k.empty()) continue;
        auto colon = k.find(':');
        if (colon == std::string_view::npos) return false;
        KeyDef key;
        key.name = std::string(k.substr(0, colon));
        auto v = split(k.substr(colon + 1), ',');
        // For "K:1,2,-1" the pieces after the colon are 1, 2 and -1: the flags first, then the
        // components with their signs.
        key.flags = unsigned(number(v[0]));
        for (std::size_t i = 1; i < v.size(); ++i) key.components.push_back(number(v[i]));
        def.keys.push_back(std::move(key));
    }
    if (!parts[2].empty()) {
        auto colon = parts[2].rfind(':');
        if (colon == std::string_view::npos) return false;
        def.memos.push_back({std::string(parts[2].substr(0, colon)), number(parts[2].substr(colon + 1))});
    }
    return true;
}

// Component numbers count from 1 and are negative when descending, so -3 is fields[2] in
// descending order; 0 is not a valid component.
std::vector<SqlKey> sqlKeys(const FileDef& def) {
    std::vector<SqlKey> out;
    for (const auto& key : def.keys) {
        SqlKey k;
        std::string where;
        for (std::size_t c = 0; c < key.components.size(); ++c) {
            int no = key.components[c];
            const FieldDef& f = def.fields[std::size_t(std::abs(no) - 1)];
            bool fold = foldedComponent(def, key, int(c));
            k.cols.push_back(quoteIdentifier(fold ? foldedColumn(f) : f.name));
            k.types.push_back(f.type);
            k.folded.push_back(fold);
            k.desc.push_back(no < 0);
            if (!where.empty()) where += " OR ";
            where += k.cols.back() + (isTextType(f.type) ? " <> ''" : " <> 0");
        }
        // One component against the first one's direction is enough to clear it, which sends
        // sqlAfter to its term-by-term form.
        for (bool d : k.desc) k.allSame = k.allSame && d == k.desc.front();
        k.tie = !key.unique();
        // True when at least one component is filled, as in ("A" <> '' OR "N" <> 0). The
        // parentheses keep the ORs together when other conditions are joined to it with AND.
        if (key.excludesEmpty()) k.where = "(" + where + ")";
        out.push_back(std::move(k));
    }
    return out;
}

// Reading backward flips every column, the tie-breaker included. For A ascending and B descending
// with duplicates: "A", "B" DESC, "_id" forward, and "A" DESC, "B", "_id" DESC backward.
std::string sqlOrderBy(const SqlKey& k, bool backward) {
    std::string s;
    for (std::size_t c = 0; c < k.cols.size(); ++c)
        s += (c ? ", " : "") + k.cols[c] + ((k.desc[c] != backward) ? " DESC" : "");
    if (k.tie) {
        // The id runs down only when the whole key does; with mixed directions it runs up.
        // sqlAfter must choose the same way, or a read continued from a record would skip or
        // repeat duplicates.
        bool idDesc = (k.allSame && k.desc.front()) != backward;
        s += std::string(", \"_id\"") + (idDesc ? " DESC" : "");
    }
    return s;
}

// The records after (or from) a position in the order: a row-value comparison
// when every column runs one way, so that the index range does the work.
std::string sqlAfter(const SqlKey& k, bool backward, bool inclusive, bool withId) {
    std::size_t n = k.cols.size();
    bool useId = withId && k.tie;
    bool idDesc = (k.allSame && k.desc.front());
    // One operator serves the whole row, so this form needs a single direction: ("A", "B", "_id")
    // > (?, ?, ?). Without the id, an exclusive comparison passes over all records with those key
    // values and an inclusive one takes them all in.
    if (k.allSame) {
        bool down = k.desc.front() != backward;
        std::string l = "(", r = "(";
        for (std::size_t c = 0; c < n; ++c) {
            l += (c ? ", " : "") + k.cols[c];
            r += c ? ", ?" : "?";
        }
        if (useId) {
            l += ", \"_id\"";
            r += ", ?";
        }
        return l + ") " + (down ? "<" : ">") + (inclusive ? "= " : " ") + r + ")";
    }
    // Mixed directions: spelt out term by term.
    std::string s = "(";
    // For A ascending, B descending and the id: ("A" > ?) OR ("A" = ? AND "B" < ?) OR ("A" = ? AND
    // "B" = ? AND "_id" > ?). That is 1 + 2 + 3 = 6 values, the number and order in which
    // sqlScanValues gives them.
    std::size_t terms = n + (useId ? 1 : 0);
    for (std::size_t t = 0; t < terms; ++t) {
        if (t) s += " OR ";
        s += "(";
        for (std::size_t e = 0; e < t; ++e) s += (e < n ? k.cols[e] : std::string("\"_id\"")) + " = ? AND ";
        bool isId = t == n;
        bool down = (isId ? idDesc : k.desc[t]) != backward;
        // Equality is allowed in the last term alone; in an earlier one it would let in records
        // that later columns place before the position.
        bool last = t + 1 == terms;
        s += (isId ? std::string("\"_id\"") : k.cols[t]) + (down ? " <" : " >") + (last && inclusive ? "= ?" : " ?");
        s += ")";
    }
    return s + ")";
}

// Readers can count on this column order: id at 0, version at 1, fields from 2. A GROUP takes no
// position, and folded columns are not read back.
std::string sqlSelectList(const FileDef& def) {
    std::string s = "\"_id\", \"_ver\"";
    for (const auto& f : def.fields)
        if (f.type != FieldType::Group) s += ", " + quoteIdentifier(f.name);
    for (const auto& m : def.memos) s += ", " + quoteIdentifier(memoColumn(m));
    return s;
}

std::string sqlSelectFields(const FileDef& def, const std::vector<int>& fields) {
    std::string s = "\"_id\", \"_ver\"";
    for (int no : fields) s += ", " + quoteIdentifier(def.fields[std::size_t(no - 1)].name);
    return s;
}

std::string sqlCreateIndex(const FileDef& def, std::size_t k, const std::string& table, const std::string& index) {
    const KeyDef& key = def.keys[k];
    std::string cols, where;
    bool allDesc = true, allAsc = true;
    // Each component clears the flag of the opposite direction, so 2 and -1 together clear both.
    for (int c : key.components) (c < 0 ? allAsc : allDesc) = false;
    for (std::size_t c = 0; c < key.components.size(); ++c) {
        int no = key.components[c];
        const FieldDef& f = def.fields[std::size_t(std::abs(no) - 1)];
        std::string col = quoteIdentifier(foldedComponent(def, key, int(c)) ? foldedColumn(f) : f.name);
        if (!cols.empty()) cols += ", ";
        cols += col + (no < 0 ? " DESC" : "");
        if (!where.empty()) where += " OR ";
        where += col + (isTextType(f.type) ? " <> ''" : " <> 0");
    }
    // The id follows the same rule as in sqlOrderBy, so that the index can give the order without
    // a sort. A key of mixed directions gets no id column here.
    if (!key.unique() && (allAsc || allDesc)) cols += allDesc ? ", \"_id\" DESC" : ", \"_id\"";
    std::string idx =
        "CREATE " + std::string(key.unique() ? "UNIQUE " : "") + "INDEX " + index + " ON " + table + " (" + cols + ")";
    // The same condition as SqlKey::where, since a partial index serves only queries whose own
    // condition implies it. On a unique key it also lets many records with all components empty
    // coexist.
    if (key.excludesEmpty()) idx += " WHERE " + where;
    return idx;
}

// Whatever changes the text of sqlScan must change the slot, or a statement prepared for another
// shape would be run. Key 0 with one equal component, read forward from a record inclusively,
// gives 65536 + 16 + 8 + 2 + 1 = 65563.
int sqlScanSlot(const ScanRequest& req) {
    bool hasFrom = req.from.has_value();
    bool inclusive = hasFrom && req.from->inclusive;
    // SET(key, key) starts from key values only (id 0); a position at or after
    // a record carries its id as the tie-breaker.
    bool withId = hasFrom && req.from->id != 0;
    // Stored order ignores the equal components, so they don't split its slots.
    const int equal = req.key < 0 ? 0 : int(req.equal);
    return equal * 65536 + (req.key + 1) * 16 + (withId ? 8 : 0) + (req.backward ? 4 : 0) + (hasFrom ? 2 : 0) +
           (inclusive ? 1 : 0);
}

// The "?" run in the order equal values, position, limit. With one equal component on a duplicate
// key (A, B): "A" = ? AND ("A", "B", "_id") > (?, ?, ?), then LIMIT ?. `select` must not bring a
// WHERE of its own.
std::string sqlScan(const std::vector<SqlKey>& keys, const ScanRequest& req, const std::string& select) {
    bool hasFrom = req.from.has_value();
    bool inclusive = hasFrom && req.from->inclusive;
    bool withId = hasFrom && req.from->id != 0;
    std::string where, order;
    if (req.key < 0) {
        if (hasFrom) where = std::string("\"_id\" ") + (req.backward ? "<" : ">") + (inclusive ? "= ?" : " ?");
        order = std::string("\"_id\"") + (req.backward ? " DESC" : "");
    } else {
        const SqlKey& k = keys[std::size_t(req.key)];
        where = k.where;
        for (std::size_t c = 0; c < req.equal && c < k.cols.size(); ++c)
            where += (where.empty() ? "" : " AND ") + k.cols[c] + " = ?";
        if (hasFrom) where += (where.empty() ? "" : " AND ") + sqlAfter(k, req.backward, inclusive, withId);
        order = sqlOrderBy(k, req.backward);
    }
    return select + (where.empty() ? "" : " WHERE " + where) + " ORDER BY " + order + " LIMIT ?";
}

std::string sqlInsert(const FileDef& def, const std::string& table, bool withId) {
    std::string cols, vals;
    auto add = [&](const std::string& c) {
        cols += (cols.empty() ? "" : ", ") + quoteIdentifier(c);
        vals += vals.empty() ? "?" : ", ?";
    };
    auto folded = foldedFields(def);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.type == FieldType::Group) continue;
        add(f.name);
        // The folded copy comes right after its field, as in sqlSetAll, so that both statements
        // take their values in one order.
        if (folded[i + 1]) add(foldedColumn(f));
    }
    for (const auto& m : def.memos) add(memoColumn(m));
    if (withId) add("_id");
    return "INSERT INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
}

// The list ends in ", ", so the caller must add one more assignment after it.
std::string sqlSetAll(const FileDef& def) {
    std::string set;
    auto folded = foldedFields(def);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.type == FieldType::Group) continue;
        set += quoteIdentifier(f.name) + " = ?, ";
        if (folded[i + 1]) set += quoteIdentifier(foldedColumn(f)) + " = ?, ";
    }
    for (const auto& m : def.memos) set += quoteIdentifier(memoColumn(m)) + " = ?, ";
    return set;
}

// Among duplicates the first in key order is returned: the lowest id, or the highest when the
// whole key descends. A record the key excludes as empty isn't found.
std::string sqlByKey(const SqlKey& k, const std::string& select) {
    std::string where;
    for (std::size_t c = 0; c < k.cols.size(); ++c) where += (c ? " AND " : "") + k.cols[c] + " = ?";
    if (!k.where.empty()) where += " AND " + k.where;
    return select + " WHERE " + where + " ORDER BY " + sqlOrderBy(k, false) + " LIMIT 1";
}

// At least one component must be marked unless the key has a condition of its own; with that
// condition and no marks, every record in the key is deleted.
std::string sqlEraseMatching(const SqlKey& k, const std::vector<bool>& use, const std::string& table) {
    std::string where = k.where;
    for (std::size_t c = 0; c < k.cols.size() && c < use.size(); ++c)
        if (use[c]) where += (where.empty() ? "" : " AND ") + k.cols[c] + " = ?";
    return "DELETE FROM " + table + " WHERE " + where;
}

// For a key (A, B): SELECT MAX("B") with "A" = ?; a key of one component looks through the whole
// table. When nothing matches, SQL still returns one row, holding NULL.
std::string sqlMaxLast(const SqlKey& k, const std::string& table) {
    std::size_t n = k.cols.size();
    std::string sql = "SELECT MAX(" + k.cols[n - 1] + ") FROM " + table;
    std::string where;
    for (std::size_t c = 0; c + 1 < n; ++c) where += (c ? " AND " : "") + k.cols[c] + " = ?";
    return where.empty() ? sql : sql + " WHERE " + where;
}

}  // namespace clinora::data
