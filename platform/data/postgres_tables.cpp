// The server driver's files: each a table of the folder's schema, made,
// probed and dropped here, and the statements of its reads and writes,
// made once for the table and kept by their shape.
#include "platform/data/postgres_driver.hpp"
#include "platform/data/postgres_internal.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/data/word_index_driver.hpp"

#include "platform/data/connection_counts.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/sharing_locks.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/rt/hash.hpp"
#include "platform/rt/loaded_library.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"

#include <libpq-fe.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

namespace clinora::data::pg {

// Each part is quoted on its own, so the dot between them stays a separator. The result goes
// straight into statements and is also the name under which a table's kept rows are forgotten.
std::string ServerDatabase::qualified(const std::string& table) const {
    return quoteIdentifier(schema_) + "." + quoteIdentifier(table);
}

// The left join still gives a row for a table that has no layout recorded, so such a table counts
// as ERR_LAYOUT, while ERR_NO_FILE means the catalogue has no such table in this schema.
int ServerDatabase::probe(const FileDef& def, const std::string& table) {
    Params p;
    p.text(schema_);
    p.text(table);
    Result r;
    if (int rc = query("SELECT l.layout FROM pg_tables t LEFT JOIN " + quoteIdentifier(schema_) +
                           ".\"~layout\" l ON l.name = t.tablename WHERE t.schemaname = ? AND t.tablename = ?",
                       p, r))
        return rc;
    if (r.rows() == 0) return ERR_NO_FILE;
    return r.at(0, 0) == layoutSignature(def.storageDef()) ? 0 : ERR_LAYOUT;
}

// Called inside a caller's transaction, it neither begins nor ends one and takes no set-up lock;
// the caller's commit or rollback then decides whether the table stays.
int ServerDatabase::create(const FileDef& def0, const std::string& table, bool keepExisting) {
    const FileDef& def = def0.storageDef();
    bool outer = !inTransaction();
    if (outer) {
        if (int rc = begin(std::chrono::milliseconds(kBusyMs))) return rc;
    }
    // Two stations opening a file that is not there yet make it one after
    // the other: the second finds the first's and keeps it. (Inside a
    // caller's transaction the lock would be held to its end.)
    if (outer) {
        Params lock;
        lock.integer(std::int64_t(kSetupLock ^ salt()));
        Result locked;
        // The lock belongs to the transaction, so the commit or rollback below lets it go. It must
        // be held before the probe, or two stations could both find no table and both make one.
        if (int rc = query("SELECT pg_advisory_xact_lock(?::bigint)", lock, locked)) {
            rollback();
            return rc;
        }
    }
    int rc = 0;
    // With keepExisting a table stays only if its recorded layout matches. One with another layout
    // goes on to createIn, which drops it together with its rows.
    bool keep = keepExisting && probe(def, table) == 0;
    if (!keep) {
        forgetKept(qualified(table));  // its ids start again
        rc = createIn(def, table);
    }
    if (outer) {
        if (rc)
            rollback();
        else if (commit())
            rc = ERR_DRIVER;
    }
    if (!keep) ++writes_;
    return rc;
}

// The table goes first and its layout row second. As storedTables joins the two, a layout row
// whose table is gone is not listed. A table that does not exist is no failure here.
int ServerDatabase::drop(const std::string& table) {
    forgetKept(qualified(table));
    Result r;
    if (int rc = script("DROP TABLE IF EXISTS " + qualified(table))) return rc;
    Params p;
    p.text(table);
    ++writes_;
    return query("DELETE FROM " + quoteIdentifier(schema_) + ".\"~layout\" WHERE name = ?", p, r, PGRES_COMMAND_OK);
}

// Word indexes are a help to searching and not a condition of opening: keepWordsIndexed reports
// nothing back, so a station that may not create them still gets its table.
int ServerDatabase::open(const FileDef& def, const std::string& table, std::unique_ptr<Table>& out) {
    if (int rc = probe(def, table)) return rc;
    keepWordsIndexed(def.storageDef(), table);
    out = std::make_unique<ServerTable>(*this, def.storageDef(), qualified(table));
    return 0;
}

// translate pairs the two lists by position, so they must keep the same length and order; a letter
// without a partner would be deleted from the text. 'café' becomes 'CAFÉ', and characters outside
// the first list pass unchanged. The index and the search must both use this very expression, or
// the server cannot match one to the other.
std::string ServerDatabase::wordsExpression(const FieldDef& f) {
    return "translate(" + quoteIdentifier(f.name) +
           ", 'abcdefghijklmnopqrstuvwxyzàáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ', "
           "'ABCDEFGHIJKLMNOPQRSTUVWXYZÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ')";
}

// Done at most once for a table while its name stands in wordsKept_, and not inside a transaction,
// where a failing statement would spoil the caller's work and a new index would hold its locks to
// the end.
void ServerDatabase::keepWordsIndexed(const FileDef& def, const std::string& table) {
    if (wordsKept_.count(table) || inTransaction()) return;
    std::vector<int> fields = wordFields(def);
    if (fields.empty()) return;
    // Marked before the work starts. An index that cannot be made takes the mark off again, so a
    // later open tries once more; a failure to get the extension leaves it on.
    wordsKept_.insert(table);
    // Made already (nearly always): looked up in the catalogue, since a
    // CREATE INDEX, even one that finds its index there, waits for every
    // other station's save that wrote to the table.
    Params p;
    p.text(schema_);
    p.text(table);
    Result made;
    // What remains in fields are the ones still lacking an index: for table "cust" and field
    // "NAME" the name looked for is "cust~words~NAME". If this look-up fails all fields remain,
    // and IF NOT EXISTS below covers those already indexed.
    if (query("SELECT indexname FROM pg_indexes WHERE schemaname = ? AND tablename = ?", p, made) == 0)
        for (int i = 0; i < made.rows(); ++i)
            std::erase_if(fields, [&](int no) {
                return table + "~words~" + def.fields[std::size_t(no - 1)].name == made.at(i, 0);
            });
    if (fields.empty()) return;
    // The extension may live in a schema outside the search path, so its schema is asked for once,
    // kept quoted, and put before the operator class in each CREATE INDEX.
    if (trigrams_.empty()) {
        Result r;
        if (command("CREATE EXTENSION IF NOT EXISTS pg_trgm") ||
            query("SELECT n.nspname FROM pg_extension e JOIN pg_namespace n ON n.oid = e.extnamespace "
                  "WHERE e.extname = 'pg_trgm'",
                  Params{}, r) ||
            r.rows() != 1)
            return;
        trigrams_ = quoteIdentifier(r.at(0, 0));
    }
    for (int no : fields) {
        // Field numbers count from 1, the vector from 0.
        const FieldDef& f = def.fields[std::size_t(no - 1)];
        if (command("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(table + "~words~" + f.name) + " ON " +
                    qualified(table) + " USING gin (" + wordsExpression(f) + " " + trigrams_ + ".gin_trgm_ops)"))
            wordsKept_.erase(table);
    }
}

// Lists the tables that have both a layout row and a table in the catalogue. One whose layout text
// cannot be parsed is still listed, with readable false, so the caller can tell it from one that
// is not there.
int ServerDatabase::storedTables(std::vector<StoredTable>& out) {
    out.clear();
    Params p;
    p.text(schema_);
    Result r;
    if (int rc = query("SELECT l.name, l.layout, l.version FROM " + quoteIdentifier(schema_) +
                           ".\"~layout\" l JOIN pg_tables t ON t.schemaname = ? AND t.tablename = l.name",
                       p, r))
        return rc;
    for (int i = 0; i < r.rows(); ++i) {
        StoredTable t;
        t.table = r.at(i, 0);
        t.readable = parseLayout(r.at(i, 1), t.layout);
        t.version = int(intOf(r.at(i, 2)));
        out.push_back(std::move(t));
    }
    return 0;
}

int ServerDatabase::setVersion(const std::string& table, int version) {
    Params p;
    p.integer(version);
    p.text(table);
    Result r;
    if (int rc = query("UPDATE " + quoteIdentifier(schema_) + ".\"~layout\" SET version = ?::integer WHERE name = ?", p,
                       r, PGRES_COMMAND_OK))
        return rc;
    // libpq gives the number of changed rows as text; "0" means no layout row has this name.
    return std::strcmp(pqCalls().PQcmdTuples(r.r), "0") == 0 ? ERR_NO_FILE : 0;
}

std::string ServerDatabase::createStatements(const FileDef& def, const std::string& table, const std::string& q) {
    // BY DEFAULT lets an insert bring its own id, which the late inserts of ServerTable do. The
    // version starts at 1, the same number insert reports without asking the server.
    std::string sql = "CREATE TABLE " + q +
                      " (\"_id\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, \"_ver\" BIGINT NOT NULL "
                      "DEFAULT 1";
    auto folded = foldedFields(def);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        // A group has no column of its own; readRow and bindRecord skip it too, and the three must
        // agree or values land in the wrong columns.
        if (f.type == FieldType::Group) continue;
        // The "C" collation compares text by its bytes, so key order does not depend on the
        // server's locale. Each column has a default and refuses null.
        sql += ", " + quoteIdentifier(f.name) +
               (isTextType(f.type)   ? " TEXT COLLATE \"C\" NOT NULL DEFAULT ''"
                : isRealType(f.type) ? " DOUBLE PRECISION NOT NULL DEFAULT 0"
                                     : " BIGINT NOT NULL DEFAULT 0");
        // folded is indexed by field number, which counts from 1, hence i + 1. The folded copy
        // comes directly after its field, the order bindRecord follows.
        if (folded[i + 1]) sql += ", " + quoteIdentifier(foldedColumn(f)) + " TEXT COLLATE \"C\" NOT NULL DEFAULT ''";
    }
    for (const auto& m : def.memos) sql += ", " + quoteIdentifier(memoColumn(m)) + " TEXT NOT NULL DEFAULT ''";
    sql += ")";
    for (std::size_t k = 0; k < def.keys.size(); ++k)
        sql += "; " + sqlCreateIndex(def, k, q, quoteIdentifier(table + "~" + def.keys[k].name));
    return sql;
}

int ServerDatabase::createIn(const FileDef& def, const std::string& table) {
    const std::string q = qualified(table);
    const std::string layout = layoutSignature(def);
    std::string made;
    // The hook is shown the statements under the schema name "~" and may answer with its own. An
    // empty answer, or no hook, runs the usual statements for the real schema.
    if (const ServerTableHook& hook = tableHook())
        made = hook(settings_.database, schema_, table, layout,
                    createStatements(def, table, quoteIdentifier("~") + "." + quoteIdentifier(table)));
    // An existing table of this name is dropped with all its rows first, so whether to keep it
    // must be settled before this call.
    if (int rc = script("DROP TABLE IF EXISTS " + q + "; " + (made.empty() ? createStatements(def, table, q) : made)))
        return rc;
    Params p;
    p.text(table);
    p.text(layout);
    Result r;
    // When the name already has a layout row, just its layout is replaced; the version stored
    // there by setVersion stays as it was.
    return query("INSERT INTO " + quoteIdentifier(schema_) +
                     ".\"~layout\"(name, layout) VALUES (?, ?) ON CONFLICT(name) DO UPDATE SET layout = "
                     "excluded.layout",
                 p, r, PGRES_COMMAND_OK);
}

// folded_, keys_ and byKey_ are worked out from def_, so def_ must be declared before them in the
// class. storage_ keeps the address of the definition passed in, which therefore has to outlive
// the table. byKey_ starts with an empty text for each key, filled at its first use.
ServerTable::ServerTable(ServerDatabase& db, const FileDef& def, const std::string& qualified)
    : db_(db),
      def_(def),
      storage_(&def),
      table_(qualified),
      folded_(foldedFields(def_)),
      keys_(sqlKeys(def_)),
      byKey_(def_.keys.size()) {
    select_ = "SELECT " + sqlSelectList(def_) + " FROM " + table_;
    byId_ = select_ + " WHERE \"_id\" = ?";
}

void ServerTable::readCell(const Result& r, int row, int col, const FieldDef& f, Slot& s) const {
    switch (f.type) {
    case FieldType::Group: break;
    case FieldType::Real:
    case FieldType::SReal: s.r = std::strtod(r.at(row, col), nullptr); break;
    case FieldType::CString:
    case FieldType::String: {
        s.s.assign(r.at(row, col), std::size_t(pqCalls().PQgetlength(r.r, row, col)));
        if (f.type == FieldType::String) {
            // A fixed-length text is padded with blanks to its size, counted in characters and not
            // bytes: "né" in a field of size 5 takes three bytes but gets three blanks.
            std::size_t len = rt::utf8Length(s.s);
            if (len < std::size_t(f.size)) s.s.append(std::size_t(f.size) - len, ' ');
        }
        break;
    }
    default: s.i = intOf(r.at(row, col)); break;
    }
}

// Relies on the column order of the select list: id, version, the fields without groups, then the
// memo. cells counts groups, col does not: with fields A, group G and B, B is read from column 3
// into cells[2].
void ServerTable::readRow(const Result& r, int row, Slot* cells, std::string* memo, StoredRow& out) const {
    out.id = intOf(r.at(row, 0));
    out.version = intOf(r.at(row, 1));
    int col = 2;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        if (f.type == FieldType::Group) continue;
        readCell(r, row, col++, f, cells[i]);
    }
    if (!def_.memos.empty() && memo) memo->assign(r.at(row, col), std::size_t(pqCalls().PQgetlength(r.r, row, col)));
}

// The order must match the placeholders of the insert and update texts: each field, its folded
// copy if it has one, then the memos. The row's id and version are bound after these by the
// callers.
void ServerTable::bindRecord(Params& p, const Record& rec) const {
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        const Slot& s = rec.slot(no);
        p.slot(f.type, s);
        if (folded_[std::size_t(no)]) p.text(foldKeyText(s.s));
    }
    for (const auto& m : def_.memos) p.text(rt::utf8Left(rec.memo(), std::size_t(m.size)));
}

// Binds the first n columns of the key, or fewer when fewer values are given. maxLast passes one
// less than the key has, leaving its last column open.
void ServerTable::bindKey(Params& p, const SqlKey& k, const KeyValues& kv, std::size_t n) const {
    for (std::size_t c = 0; c < n && c < kv.size(); ++c) p.slot(k.types[c], kv[c], k.folded[c]);
}

int ServerTable::count(std::int64_t& n) {
    Result r;
    if (int rc = db_.query("SELECT COUNT(*) FROM " + table_, Params{}, r)) return rc;
    n = intOf(r.at(0, 0));
    return 0;
}

// Inside a transaction the row read is the row's latest, locked until the
// end: what the transaction writes back from it (a stock, a balance, a
// counter) cannot overwrite another station's write in between. A file
// read unlocked in the save is held to the version read instead.
int ServerTable::queryRead(const std::string& sql, const Params& p, Result& r) {
    if (!db_.saving() || unlocked()) return db_.query(sql, p, r);
    // The locking text is kept under the address of sql, not its contents. Callers must pass a
    // text that stays in place and unchanged as long as the table lives, such as byId_ or an entry
    // of byKey_; a temporary's address could later belong to another statement and fetch the wrong
    // one.
    std::string& locking = forUpdate_[&sql];
    if (locking.empty()) locking = sql + " FOR UPDATE";
    return db_.query(locking, p, r);
}

int ServerTable::fetchOne(const std::string& sql, const Params& p, Record& into, StoredRow& row) {
    Result r;
    const bool unlockedRead = unlocked();
    if (int rc = queryRead(sql, p, r)) return rc;
    if (r.rows() == 0) return ERR_NOT_FOUND;
    // The row is read into a scratch page first, so a row that is not found leaves the caller's
    // record as it was. The page is one per thread and reused, which spares allocating cells at
    // each read.
    thread_local Page scratch;
    scratch.cells.resize(def_.fields.size());
    scratch.memos.resize(1);
    readRow(r, 0, scratch.cells.data(), &scratch.memos[0], row);
    if (unlockedRead) {
        // Another station may change it before this save ends: kept only for
        // the save's look-ups, as read.
        if (!known().count(row.id)) {
            readUnlocked()[row.id] = row.version;
            keepRead(row, scratch.cells.data(), &scratch.memos[0], true);
        }
    } else {
        if (db_.readsHeld()) known()[row.id] = row.version;
        // The copy for the save is made before the record takes the cells out of scratch.
        keepRead(row, scratch.cells.data(), &scratch.memos[0]);
    }
    into.takeSlots(scratch.cells.data(), def_.memos.empty() ? nullptr : &scratch.memos[0]);
    return 0;
}

// The first fetch goes without a lock, so a record that exists costs nothing extra. After the lock
// the fetch is repeated, because another station may have added the record while this one waited.
// Keys that are not unique are left out, as are unlocked reads of a table without addsUp().
template <class Fetch>
int ServerTable::lockedIfMissing(int key, const Params& p, Fetch&& fetch) {
    int rc = fetch();
    if (rc != ERR_NOT_FOUND || !db_.saving() || (unlocked() && !addsUp()) || !def_.keys[std::size_t(key)].unique())
        return rc;
    // Not there: a transaction that adds it now (a month's first totals, a
    // product's first sale) might meet another station's adding the same
    // record, which it cannot see until that one commits. The missing key is
    // locked to the transaction, so the other waits here, then finds it.
    Params lock;
    lock.integer(missingKeyLock(key, p));
    Result r;
    if (int lc = db_.query("SELECT pg_advisory_xact_lock(?::bigint)", lock, r)) return lc;
    rc = fetch();
    // A key still missing under its lock is noted, and fetchByKey then answers for it without
    // asking the server again.
    if (rc == ERR_NOT_FOUND)
        if (std::set<std::string>* locked = db_.missingLocked(table_)) locked->insert(missingName(key, p));
    return rc;
}

int ServerTable::fetchById(std::int64_t id, Record& into, StoredRow& row) {
    // Rows kept by this save come first. The second set, rows read unlocked for look-ups, may
    // serve just an unlocked read: a locked one has to go to the server to get its lock.
    if (serveKept(id, into, row) || (unlocked() && serveKept(id, into, row, true))) return 0;
    Params p;
    p.integer(id);
    return fetchOne(byId_, p, into, row);
}

// Tries the cheapest answer first: kept rows, then for unlocked reads the look-up rows and known
// misses, then keys locked as missing, and last the server. The key values are bound before all
// this because the kept rows are searched by the bound values.
int ServerTable::fetchByKey(int key, const KeyValues& kv, Record& into, StoredRow& row) {
    const SqlKey& k = keys_[std::size_t(key)];
    std::string& sql = byKey_[std::size_t(key)];
    if (sql.empty()) sql = sqlByKey(k, select_);
    Params p;
    bindKey(p, k, kv, k.cols.size());
    if (std::int64_t id = keptByKey(key, p); id && serveKept(id, into, row)) return 0;
    std::set<std::string>* missing = nullptr;
    std::string missingKey;
    if (unlocked()) {
        if (std::int64_t id = keptByKey(key, p, true); id && serveKept(id, into, row, true)) return 0;
        // missing stays null unless the read is unlocked and the key unique, so the last step
        // notes a miss for just those reads. With a key that is not unique, finding nothing is not
        // remembered.
        if (def_.keys[std::size_t(key)].unique() && (missing = db_.missingLookups(table_))) {
            missingKey = missingName(key, p);
            if (missing->count(missingKey)) return ERR_NOT_FOUND;
        }
    }
    if (std::set<std::string>* locked = db_.missingLocked(table_);
        locked && !locked->empty() && def_.keys[std::size_t(key)].unique() && locked->count(missingName(key, p)))
        return ERR_NOT_FOUND;
    int rc = lockedIfMissing(key, p, [&] { return fetchOne(sql, p, into, row); });
    if (rc == ERR_NOT_FOUND && missing) missing->insert(missingKey);
    return rc;
}

// Not kept for the save: a read of some fields stands for no whole row.
int ServerTable::fetchFieldsByKey(int key, const KeyValues& kv, const std::vector<int>& fields, Record& into,
                                  StoredRow& row) {
    const SqlKey& k = keys_[std::size_t(key)];
    // The text is kept by key and field list together, the list in the order asked, since the
    // columns are read back by position.
    std::string& sql = fieldsByKey_[{key, fields}];
    if (sql.empty()) sql = sqlByKey(k, "SELECT " + sqlSelectFields(def_, fields) + " FROM " + table_);
    Params p;
    bindKey(p, k, kv, k.cols.size());
    return lockedIfMissing(key, p, [&] {
        Result r;
        if (int rc = queryRead(sql, p, r)) return rc;
        // The cast makes this return agree with the lambda's other returns, which are int.
        if (r.rows() == 0) return int(ERR_NOT_FOUND);
        row.id = intOf(r.at(0, 0));
        row.version = intOf(r.at(0, 1));
        // Columns 0 and 1 are the id and version, so the field at place j is in column j + 2.
        // Slots of fields not asked for keep what the record had.
        for (std::size_t j = 0; j < fields.size(); ++j)
            readCell(r, 0, int(j) + 2, def_.fields[std::size_t(fields[j] - 1)], into.slot(fields[j]));
        if (unlocked()) {
            if (!known().count(row.id)) readUnlocked()[row.id] = row.version;
        } else if (db_.readsHeld()) {
            known()[row.id] = row.version;
        }
        return 0;
    });
}

constexpr auto kWalkEndFresh = std::chrono::milliseconds(20);  // as fresh as RecordFile keeps a page

// Tells that the page asked for must be empty, sparing a trip to the server. If a scan with limit
// 50 gave 30 rows and the last had id 812, a request starting after 812 with the same key,
// direction and equal values has nothing left. Any local write since, or more than 20 ms gone by,
// makes the answer void; within that time another station's new row can go unseen.
bool ServerTable::walkEnded(const ScanRequest& req) const {
    const WalkEnd& e = walkEnd_;
    auto same = [](const KeyValues& a, const KeyValues& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Slot& x, const Slot& y) { return x.i == y.i && x.r == y.r && x.s == y.s; });
    };
    return e.known && req.from && !req.from->inclusive && req.from->id == e.lastId && req.key == e.key &&
           req.backward == e.backward && req.equal == e.equal && same(req.equalValues, e.equalValues) &&
           db_.localWrites() == e.writes && std::chrono::steady_clock::now() - e.at <= kWalkEndFresh;
}

int ServerTable::scan(const ScanRequest& req, Page& page) {
    page.clear();
    page.fields = int(req.fields ? req.fields->size() : def_.fields.size());
    if (req.fields) page.columns = *req.fields;
    if (walkEnded(req)) {
        // Used once: the same request made again goes to the server, so a caller that keeps asking
        // does see new rows.
        walkEnd_.known = false;
        return 0;
    }
    walkEnd_.known = false;
    // Values are bound and not written into the text, so one statement serves all requests of the
    // same shape. A scan of chosen fields needs the field list in its key as well.
    std::string& sql = req.fields ? fieldScans_[{sqlScanSlot(req), *req.fields}] : scans_[sqlScanSlot(req)];
    if (sql.empty())
        sql = sqlScan(keys_, req,
                      req.fields ? "SELECT " + sqlSelectFields(def_, *req.fields) + " FROM " + table_ : select_);
    Params p;
    // sqlScanValues must give the values in the order in which sqlScan placed them; the limit
    // comes last.
    sqlScanValues(
        keys_, req, [&](FieldType t, const Slot& v, bool folded) { p.slot(t, v, folded); },
        [&](std::int64_t id) { p.integer(id); });
    p.integer(req.limit);
    Result r;
    // Sent through query and not queryRead: a scan locks no rows, even inside a save, and adds
    // nothing to known().
    if (int rc = db_.query(sql, p, r)) return rc;
    const std::size_t nf = std::size_t(page.fields);
    int n = r.rows();
    page.rows.resize(std::size_t(n));
    page.cells.resize(std::size_t(n) * nf);
    if (req.fields) {
        for (int i = 0; i < n; ++i) {
            StoredRow& row = page.rows[std::size_t(i)];
            row.id = intOf(r.at(i, 0));
            row.version = intOf(r.at(i, 1));
            // The cells of all rows lie in one vector, row after row: with 4 fields, row 2 starts
            // at cell 8. Here a cell's place is that in the asked list, not the field number.
            Slot* cells = page.cells.data() + std::size_t(i) * nf;
            for (std::size_t j = 0; j < nf; ++j)
                readCell(r, i, int(j) + 2, def_.fields[std::size_t((*req.fields)[j] - 1)], cells[j]);
        }
    } else {
        if (!def_.memos.empty()) page.memos.resize(std::size_t(n));
        for (int i = 0; i < n; ++i)
            readRow(r, i, page.cells.data() + std::size_t(i) * nf,
                    def_.memos.empty() ? nullptr : &page.memos[std::size_t(i)], page.rows[std::size_t(i)]);
    }
    // A page shorter than the limit is the end of the walk. A full page says nothing about what
    // follows, and an empty one has no last id to start from.
    if (n > 0 && n < req.limit)
        walkEnd_ = {true,
                    req.key,
                    req.backward,
                    req.equal,
                    req.equalValues,
                    page.rows.back().id,
                    db_.localWrites(),
                    std::chrono::steady_clock::now()};
    return 0;
}

int ServerTable::eraseMatching(int key, const KeyValues& kv, const std::vector<bool>& use, std::int64_t& erased) {
    erased = 0;
    if (std::find(use.begin(), use.end(), true) == use.end()) return ERR_UNSUPPORTED;  // never the whole file
    const SqlKey& k = keys_[std::size_t(key)];
    Params p;
    // Just the columns marked in use are bound, in key order, to match the statement made from the
    // same marks: {true, false, true} binds the first and third values.
    for (std::size_t c = 0; c < k.cols.size() && c < use.size() && c < kv.size(); ++c)
        if (use[c]) p.slot(k.types[c], kv[c], k.folded[c]);
    Result r;
    if (int rc = db_.query(sqlEraseMatching(k, use, table_), p, r, PGRES_COMMAND_OK)) return rc;
    erased = intOf(pqCalls().PQcmdTuples(r.r));
    // The server tells how many rows went, not which, so the known versions and both sets of kept
    // rows are dropped for the whole table.
    if (erased) {
        known().clear();
        for (bool lookup : {false, true})
            if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup)) rows->clear();
        db_.wrote();
    }
    return 0;
}

int ServerTable::maxLast(int key, const KeyValues& leading, Slot& out, bool& found) {
    const SqlKey& k = keys_[std::size_t(key)];
    std::size_t n = k.cols.size();
    Params p;
    bindKey(p, k, leading, n - 1);
    Result r;
    // An automatic number inside a save: the key's numbers under these
    // leading values are locked to the transaction until it ends, so another
    // station's next number is taken after this one is stored.
    if (db_.saving()) {
        // The lock number mixes the table, the key and each bound value; the multiplication makes
        // the order of the values count. The top bit is cleared to keep it from being negative.
        // Should two different keys meet in one number, their stations merely wait for each other.
        std::uint64_t h = rt::fnv1a64(table_) ^ (std::uint64_t(key + 1) << 40);
        for (const auto& v : p.v) h = (h * 1099511628211ull) ^ rt::fnv1a64(v);
        Params lock;
        lock.integer(std::int64_t(h & 0x7FFFFFFFFFFFFFFFull));
        if (int rc = db_.query("SELECT pg_advisory_xact_lock(?::bigint)", lock, r)) return rc;
    }
    if (int rc = db_.query(sqlMaxLast(k, table_), p, r)) return rc;
    // No row, or a null, means nothing is stored under these leading values: found is false, out
    // stays untouched and the call still succeeds.
    found = r.rows() == 1 && !r.null(0, 0);
    if (found) {
        if (isRealType(k.types[n - 1]))
            out.r = std::strtod(r.at(0, 0), nullptr);
        else
            out.i = intOf(r.at(0, 0));
    }
    return 0;
}

// Goes one of two ways: late, when the save knows that the record is missing, or at once, when the
// server has to say whether it is a duplicate.
int ServerTable::insert(const Record& rec, StoredRow& row) {
    if (db_.saving() && db_.canDefer() && addsMissingRecord(rec)) {
        // No other record can be there: sent late, with an id of its own.
        std::int64_t id = 0;
        // The id is taken beforehand because the caller needs it now, while the row itself is sent
        // later.
        if (int rc = db_.takeId(table_, id)) return rc;
        if (insertWithId_.empty()) insertWithId_ = sqlInsert(def_, table_, true) + " RETURNING \"_id\"";
        Params p;
        bindRecord(p, rec);
        p.integer(id);
        db_.defer(insertWithId_, std::move(p), table_, id, true);
        row.id = id;
        row.version = 1;
        // With its version known, a later update or erase of this record in the same save can be
        // sent late too.
        known()[id] = 1;
        keepWritten(id, 1, rec);
        return 0;
    }
    // A duplicate gives no row instead of an error, so that a transaction
    // around it goes on.
    if (insert_.empty()) insert_ = sqlInsert(def_, table_) + " ON CONFLICT DO NOTHING RETURNING \"_id\"";
    Params p;
    bindRecord(p, rec);
    Result r;
    if (int rc = db_.query(insert_, p, r)) return rc;
    if (r.rows() == 0) {
        // Maybe another station's record, added since this transaction
        // looked for it and found none (a month's totals, a product's last
        // sale): run again, the transaction finds it.
        if (db_.saving()) db_.noteConflict();
        return ERR_DUPLICATE;
    }
    row.id = intOf(r.at(0, 0));
    row.version = 1;
    if (db_.readsHeld()) known()[row.id] = 1;
    keepWritten(row.id, 1, rec);
    db_.wrote();
    return 0;
}

int ServerTable::update(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row) {
    const std::vector<bool>* adds = addsUp();
    if (!adds && db_.saving()) adds = db_.addedRow(table_, id);
    if (adds) {
        // A negative result means the adding way did not handle the row, and the ordinary update
        // below takes over. Zero or an error code is final.
        const int rc = updateAdding(id, *adds, rec, row);
        if (rc >= 0) return rc;
    }
    const std::int64_t read = versionReadUnlocked(id);
    const bool heldToRead = read >= 0;
    // A caller that expects no version is still held to the one read unlocked, since nothing kept
    // other stations from changing the row since.
    if (expectVersion < 0) expectVersion = read;
    bool checked = expectVersion >= 0;
    // The two texts differ in their last placeholder, so the choice here must match whether a
    // version is bound below.
    std::string& sql = checked ? updateChecked_ : updateAny_;
    if (sql.empty()) {
        // sqlSetAll ends its list with a comma, so the version can follow directly. The server
        // raises the version itself.
        std::string set = sqlSetAll(def_);
        sql = "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?" +
              (checked ? " AND \"_ver\" = ?" : "") + " RETURNING \"_ver\"";
    }
    Params p;
    bindRecord(p, rec);
    p.integer(id);
    if (checked) p.integer(expectVersion);
    if (db_.canDefer()) {
        std::int64_t* version = knownVersion(id);
        // If the version known differs from the one expected, nothing is sent late: the update
        // goes at once and the server decides.
        if (version && (!checked || *version == expectVersion)) {
            if (!checked) {
                // Checked against the version it is known by: what is sent
                // late must fail rather than overwrite a change it cannot see.
                if (updateChecked_.empty())
                    updateChecked_ = "UPDATE " + table_ + " SET " + sqlSetAll(def_) +
                                     "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ? AND \"_ver\" = ? RETURNING \"_ver\"";
                p.integer(*version);
            }
            db_.defer(checked ? sql : updateChecked_, std::move(p), table_, id);
            row.id = id;
            // Raised before the server has run the statement, so updates queue in step: known at
            // 4, this one is bound to 4 and leaves 5, and the next one is bound to 5.
            row.version = ++*version;
            keepWritten(id, row.version, rec);
            return 0;
        }
    }
    Result r;
    int rc = db_.guarded([&] { return db_.query(sql, p, r); });
    if (rc) return rc;
    if (r.rows() == 0) {
        // The kept copy no longer agrees with the server and must not be served again.
        forget(id);
        if (!checked) return ERR_NOT_FOUND;
        rc = changedOrGone(id);
        // Read unlocked, changed since by another station: run again, the
        // save reads it as it is now.
        if (heldToRead && rc == ERR_CHANGED) db_.noteConflict();
        return rc;
    }
    row.id = id;
    row.version = intOf(r.at(0, 0));
    if (db_.readsHeld()) known()[id] = row.version;
    keepWritten(id, row.version, rec);
    db_.wrote();
    return 0;
}

// Follows update in choosing the version to check and in sending late when the version is known; a
// row read unlocked is checked even if the caller passes a negative version.
int ServerTable::erase(std::int64_t id, std::int64_t expectVersion) {
    const std::int64_t read = versionReadUnlocked(id);
    const bool heldToRead = read >= 0;
    if (expectVersion < 0) expectVersion = read;
    bool checked = expectVersion >= 0;
    Params p;
    p.integer(id);
    if (db_.canDefer()) {
        std::int64_t* version = knownVersion(id);
        if (version && (!checked || *version == expectVersion)) {
            if (erase_.empty()) erase_ = "DELETE FROM " + table_ + " WHERE \"_id\" = ? AND \"_ver\" = ? RETURNING 1";
            // Bound before known() loses its entry, since version may point into that entry.
            p.integer(*version);
            known().erase(id);
            forget(id);
            db_.defer(erase_, std::move(p), table_, id);
            return 0;
        }
    }
    if (checked) p.integer(expectVersion);
    Result r;
    if (int rc = db_.query("DELETE FROM " + table_ + " WHERE \"_id\" = ?" + (checked ? " AND \"_ver\" = ?" : ""), p, r,
                           PGRES_COMMAND_OK))
        return rc;
    forget(id);
    if (std::strcmp(pqCalls().PQcmdTuples(r.r), "0") == 0) {
        if (!checked) return ERR_NOT_FOUND;
        const int rc = changedOrGone(id);
        if (heldToRead && rc == ERR_CHANGED) db_.noteConflict();
        return rc;
    }
    known().erase(id);
    db_.wrote();
    return 0;
}

// A checked write that met no row: changed by another station (89), or gone (35).
int ServerTable::changedOrGone(std::int64_t id) {
    Params q;
    q.integer(id);
    Result e;
    if (int rc = db_.query("SELECT 1 FROM " + table_ + " WHERE \"_id\" = ?", q, e)) return rc;
    return e.rows() ? ERR_CHANGED : ERR_NOT_FOUND;
}

int ServerTable::empty() {
    Result r;
    // DELETE leaves the identity counter where it is, so records added afterwards do not take ids
    // from before. create forgets kept rows for the opposite reason: there the ids start again.
    if (int rc = db_.query("DELETE FROM " + table_, Params{}, r, PGRES_COMMAND_OK)) return rc;
    known().clear();
    for (bool lookup : {false, true})
        if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup)) rows->clear();
    db_.wrote();
    return 0;
}

}  // namespace clinora::data::pg

namespace clinora::data {

// Appends to ids, in the order of the key from the given values on, the records whose field holds
// the probe. ERR_UNSUPPORTED means that this way cannot or should not be used: another kind of
// database, or too many matches. ids is not cleared first.
int postgresFindWords(Database& db0, const FileDef& def, const std::string& table, int key, int field,
                      const std::string& probe, const KeyValues& from, std::vector<std::int64_t>& ids) {
    auto* db = dynamic_cast<ServerDatabase*>(&db0);
    if (!db) return ERR_UNSUPPORTED;
    std::string pattern = "%";
    // The probe is put in capitals to meet the index's expression, and LIKE's own signs are
    // escaped so they stand for themselves: 5%_a becomes %5\%\_A%.
    for (char c : rt::upper(probe)) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    const std::string q = db->qualified(table);
    const std::string holds =
        ServerDatabase::wordsExpression(def.fields[std::size_t(field - 1)]) + " LIKE ? ESCAPE '\\'";
    // The inner limit stops one past kWordCandidates, enough to know there are too many without
    // counting them all. This counts matches in the whole table, including those before the
    // starting values.
    Params count;
    count.text(pattern);
    count.integer(std::int64_t(kWordCandidates) + 1);
    Result r;
    if (int rc = db->query("SELECT COUNT(*) FROM (SELECT 1 FROM " + q + " WHERE " + holds + " LIMIT ?) s", count, r))
        return rc;
    if (r.rows() != 1 || std::strtoll(r.at(0, 0), nullptr, 10) > std::int64_t(kWordCandidates)) return ERR_UNSUPPORTED;
    const std::vector<SqlKey> keys = sqlKeys(def);
    const SqlKey& k = keys[std::size_t(key)];
    // The key's own condition, if it has one, is kept, so records left out of the key are not
    // found through it.
    std::string where = k.where;
    where += (where.empty() ? "" : " AND ") + sqlAfter(k, false, true, false);
    // Made just to have sqlScanValues bind the starting values for the sqlAfter condition; the
    // start is inclusive, so a record equal to from is found.
    ScanRequest req;
    req.key = key;
    req.from = ScanFrom{from, 0, true};
    Params p;
    sqlScanValues(
        keys, req, [&](FieldType t, const Slot& v, bool folded) { p.slot(t, v, folded); },
        [&](std::int64_t id) { p.integer(id); });
    // The pattern is bound last because its condition stands after the key's in the statement.
    p.text(pattern);
    Result found;
    if (int rc = db->query(
            "SELECT \"_id\" FROM " + q + " WHERE " + where + " AND " + holds + " ORDER BY " + sqlOrderBy(k, false), p,
            found))
        return rc;
    for (int i = 0; i < found.rows(); ++i) ids.push_back(std::strtoll(found.at(i, 0), nullptr, 10));
    return 0;
}

}  // namespace clinora::data
