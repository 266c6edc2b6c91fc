// The SQLite driver's files: each a table of the folder's database, made,
// probed, rebuilt and dropped here with its word index, and the statements
// of its reads and writes, prepared once and shared by the table's handles.
#include "platform/data/connection_counts.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/embedded_check.hpp"
#include "platform/data/embedded_flush.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/locks.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/data/sqlite_internal.hpp"
#include "platform/data/word_index_driver.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"

#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace clinora::data::lite {

// Binds one value at parameter idx and moves idx on, so callers bind in the order of the
// statement's parameters. Texts are bound as SQLITE_STATIC, a pointer and not a copy: the slot
// must stay unchanged until the statement has been stepped. A folded value is bound as given;
// nothing is folded here.
void bindSlot(sqlite3_stmt* st, int& idx, FieldType t, const Slot& s, bool folded) {
    if (folded || isTextType(t)) {
        std::string_view v = rt::clip(s.s);
        sqlite3_bind_text(st, idx++, v.data(), int(v.size()), SQLITE_STATIC);
    } else if (isRealType(t)) {
        sqlite3_bind_double(st, idx++, s.r);
    } else {
        sqlite3_bind_int64(st, idx++, s.i);
    }
}

void readSlot(sqlite3_stmt* st, int col, const FieldDef& f, Slot& s) {
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: s.r = sqlite3_column_double(st, col); break;
    case FieldType::CString:
    case FieldType::String: {
        // The text is asked for before its byte count, because the first call may convert the
        // value and the count is of the converted text. A NULL gives no pointer and a count of 0,
        // so the slot becomes empty.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        int n = sqlite3_column_bytes(st, col);
        s.s.assign(p ? p : "", std::size_t(n));
        if (f.type == FieldType::String) {
            // bindSlot() stores the text clipped, so a String gets its padding back here, counted
            // by utf8Length and not by bytes: "José" in a field of size 6 is 5 bytes long but gets
            // 2 spaces.
            std::size_t len = rt::utf8Length(s.s);
            if (len < std::size_t(f.size)) s.s.append(std::size_t(f.size) - len, ' ');
        }
        break;
    }
    case FieldType::Group: break;
    default: s.i = sqlite3_column_int64(st, col); break;
    }
}

// Tells apart three cases: no table of the name (ERR_NO_FILE), a table whose stored layout text
// differs from the signature of def (ERR_LAYOUT), and a match (0). Only the text written by
// createIn() is compared; the table's real columns are not looked at.
int SqliteDatabase::probe(const FileDef& def, const std::string& table) {
    std::string layout;
    bool found = false;
    int rc = storedLayout(table, layout, found);
    if (rc) return rc;
    if (!found) return ERR_NO_FILE;
    return layout == layoutSignature(def.storageDef()) ? 0 : ERR_LAYOUT;
}

int SqliteDatabase::create(const FileDef& def0, const std::string& table, bool keepExisting) {
    stopReading();
    const FileDef& def = def0.storageDef();
    // IMMEDIATE so that two stations creating the same missing file take
    // turns, and the second one sees the first one's table.
    bool outer = !inTransaction();
    if (outer && exec("BEGIN IMMEDIATE")) return lastCode_;
    int rc = 0;
    // An existing table is kept only when the probe matches. With keepExisting and another layout,
    // createIn() drops the table with its rows and makes it anew, and the handles open on it lose
    // their shared entry first.
    bool keep = keepExisting && probe(def, table) == 0;
    if (!keep) forgetTable(table), rc = createIn(def, table);
    // Inside a caller's transaction neither COMMIT nor ROLLBACK is sent: the error is returned and
    // the caller ends it. When the COMMIT fails its code is saved before the ROLLBACK, whose own
    // failure would overwrite lastCode_.
    if (outer) {
        if (rc)
            exec("ROLLBACK");
        else if (exec("COMMIT"))
            rc = lastCode_, exec("ROLLBACK");
    }
    if (!keep) ++writes_;
    return rc;
}

int SqliteDatabase::drop(const std::string& table) {
    stopReading();
    forgetTable(table);
    // The word index is a table of its own, so dropping the file's table would leave it behind.
    // The layout row goes last. A table that does not exist gives 0, as neither the DROP nor the
    // DELETE minds finding nothing.
    if (dropWords(table)) return lastCode_;
    std::string sql = "DROP TABLE IF EXISTS " + quote(table);
    if (exec(sql)) return lastCode_;
    Stmt del;
    if (int rc = del.prepare(db_, "DELETE FROM \"~layout\" WHERE name = ?1")) return fail(rc);
    sqlite3_bind_text(del.get(), 1, table.data(), int(table.size()), SQLITE_STATIC);
    int rc = sqlite3_step(del.get());
    ++writes_;
    return rc == SQLITE_DONE ? 0 : fail(rc);
}

int SqliteDatabase::open(const FileDef& def0, const std::string& table, std::unique_ptr<Table>& out) {
    const FileDef& def = def0.storageDef();
    auto known = tables_.find(table);
    const std::int64_t schema = schemaVersion();
    // The checks are skipped only when the entry is known, its schema number is still the
    // database's and the layout is the same. If the entry was checked at schema 12 and another
    // station then adds an index, the database says 13 and the file is probed again. A schema of
    // -1, set by recheckTables(), never matches a number read from the database.
    if (known == tables_.end() || schema < 0 || known->second->schema != schema ||
        !data::sameLayout(known->second->def, def)) {
        stopReading();  // the checks may rebuild the table or its word index
        int rc = probe(def, table);
        if (rc) {
            forgetTable(table);
            return rc;
        }
        // Ids come before words, since a rebuild of the table also makes its word index. The entry
        // is looked up after both, because forgetTable() may have erased it and the iterator in
        // known with it.
        keepIdsUnique(def, table);  // may rebuild the table, and forget it here
        keepWordsIndexed(def, table);
        std::shared_ptr<TableShared>& shared = tables_[table];
        if (!shared || !data::sameLayout(shared->def, def)) shared = std::make_shared<TableShared>(def);
        // Read again and not taken from schema above: the two checks may have changed the schema
        // themselves, and the old number would cause another probe at the next open.
        shared->schema = schemaVersion();
        known = tables_.find(table);
    }
    out = std::make_unique<SqliteTable>(*this, known->second, table);
    return 0;
}

int SqliteDatabase::storedTables(std::vector<StoredTable>& out) {
    out.clear();
    // Only tables made through the driver have a layout; a database of an
    // older release has no version column yet (every version is -1 there).
    std::string sql = std::string("SELECT l.name, l.layout, ") + (hasVersions() ? "l.version" : "-1") +
                      " FROM \"~layout\" l JOIN sqlite_schema s ON s.type = 'table' AND s.name = l.name";
    Stmt st;
    if (int rc = st.prepare(db_, sql)) return fail(rc);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        StoredTable t;
        auto text = [&](int col) {
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), col));
            return std::string(p ? p : "", std::size_t(sqlite3_column_bytes(st.get(), col)));
        };
        t.table = text(0);
        // A layout that cannot be parsed does not end the listing; the table is returned with
        // readable false.
        t.readable = parseLayout(text(1), t.layout);
        t.version = int(sqlite3_column_int64(st.get(), 2));
        out.push_back(std::move(t));
    }
    return rc == SQLITE_DONE ? 0 : fail(rc);
}

int SqliteDatabase::setVersion(const std::string& table, int version) {
    stopReading();
    if (!hasVersions() && exec("ALTER TABLE \"~layout\" ADD COLUMN version INTEGER NOT NULL DEFAULT -1"))
        return lastCode_;
    // Remembered at once, so that hasVersions() does not ask again. A rollback sets versions_ back
    // to -1, since the ALTER TABLE may have been undone with it.
    versions_ = 1;
    Stmt st;
    if (int rc = st.prepare(db_, "UPDATE \"~layout\" SET version = ?2 WHERE name = ?1")) return fail(rc);
    sqlite3_bind_text(st.get(), 1, table.data(), int(table.size()), SQLITE_STATIC);
    sqlite3_bind_int(st.get(), 2, version);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_DONE) return fail(rc);
    // No row changed means that the name has no layout row, so the version was stored nowhere.
    return sqlite3_changes(db_) ? 0 : ERR_NO_FILE;
}

// Handles still open share ownership of the entry, so it outlives its place in the map. With
// current false they keep no more rows, and their writes make the whole database forget its kept
// rows, because a newer entry of the same name may hold some. Forgetting an unknown table does
// nothing.
void SqliteDatabase::forgetTable(const std::string& table) {
    auto it = tables_.find(table);
    if (it == tables_.end()) return;
    it->second->current = false;
    it->second->rows.clear();
    tables_.erase(it);
    ++rowsToken_;
}

void SqliteDatabase::recheckTables() {
    // No number read from the database is -1, so the next open() of each table probes it again.
    // The entries and their prepared statements stay.
    for (auto& t : tables_) t.second->schema = -1;
}

std::int64_t SqliteDatabase::schemaVersion() {
    if (!schemaVersion_ && schemaVersion_.prepare(db_, "PRAGMA schema_version")) return -1;
    std::int64_t v = -1;
    if (sqlite3_step(schemaVersion_.get()) == SQLITE_ROW) v = sqlite3_column_int64(schemaVersion_.get(), 0);
    sqlite3_reset(schemaVersion_.get());
    return v;
}

bool SqliteDatabase::hasVersions() {
    if (versions_ < 0) {
        sqlite3_stmt* st = nullptr;
        // Preparing is the test: SQLite refuses the statement when the column does not exist, and
        // nothing is stepped. versions_ is -1 while unknown, then 0 or 1.
        versions_ = sqlite3_prepare_v2(db_, "SELECT version FROM \"~layout\" LIMIT 0", -1, &st, nullptr) == SQLITE_OK;
        sqlite3_finalize(st);
    }
    return versions_ == 1;
}

int SqliteDatabase::exec(const std::string& sql) {
    // The statement may change rows behind the kept ones, so the token is raised even if it then
    // fails: losing kept rows costs only a read.
    ++rowsToken_;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : fail(rc);
}

// Makes sure that the table's ids come from AUTOINCREMENT; without it SQLite may give the id of a
// deleted last row to a new one, and a handle would take one row for the other. It is checked once
// for each table of this connection. A failure is not reported: the table opens as it is, and
// because idsKept_ lacks it a later checked open tries again.
void SqliteDatabase::keepIdsUnique(const FileDef& def, const std::string& table) {
    if (idsKept_.count(table) || inTransaction()) return;
    bool kept = false;
    if (autoIncrementing(table, kept)) return;
    if (!kept) {
        // The wait is set to 2000 for the BEGIN alone and put back whatever its result, so that an
        // open is not held up as long as a busy folder might last.
        busyMs_ = 2000;
        int rc = exec("BEGIN IMMEDIATE");
        busyMs_ = kBusyMs;
        if (rc) return;
        // Another station may have done it meanwhile.
        rc = autoIncrementing(table, kept);
        if (!rc && !kept) rc = rebuildWithIds(def, table);
        if (rc || exec("COMMIT")) {
            exec("ROLLBACK");
            return;
        }
        ++writes_;
    }
    idsKept_.insert(table);
}

// sqlite3_table_column_metadata() answers from the schema the connection has in memory and does
// not notice another station's change. Stepping a statement compares that schema with the file and
// loads it again when it is old. LIMIT 0 makes the step read no row.
int SqliteDatabase::freshSchema() {
    if (!schemaCheck_ && schemaCheck_.prepare(db_, "SELECT 1 FROM sqlite_schema LIMIT 0"))
        return fail(sqlite3_errcode(db_));
    const int rc = sqlite3_step(schemaCheck_.get());
    sqlite3_reset(schemaCheck_.get());
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? 0 : fail(rc);
}

// Sets kept to whether the _id column is AUTOINCREMENT. SQLITE_ERROR stands both for a missing
// table and for a missing column, so tableThere() is asked which: the first is ERR_NO_FILE, the
// second gives kept false and leads to a rebuild.
int SqliteDatabase::autoIncrementing(const std::string& table, bool& kept) {
    int autoinc = 0;
    if (int c = freshSchema()) return c;
    const int rc =
        sqlite3_table_column_metadata(db_, "main", table.c_str(), "_id", nullptr, nullptr, nullptr, nullptr, &autoinc);
    if (rc == SQLITE_OK) {
        kept = autoinc != 0;
        return 0;
    }
    if (rc != SQLITE_ERROR) return fail(rc);
    bool there = false;
    if (int c = tableThere(table, there)) return c;
    if (!there) return ERR_NO_FILE;
    kept = false;  // a table without the id column of its own
    return 0;
}

int SqliteDatabase::tableThere(const std::string& table, bool& there) {
    if (int c = freshSchema()) return c;
    // Without a column name the call only tells whether the table exists: SQLITE_ERROR is then the
    // plain answer no, and other codes are failures.
    const int rc =
        sqlite3_table_column_metadata(db_, "main", table.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_ERROR) return fail(rc);
    there = rc == SQLITE_OK;
    return 0;
}

// Moves the table aside as "~old", creates it anew under its name, copies the rows and drops the
// old one. It opens no transaction and stops at the first error with the work half done, so it
// must run inside one that the caller rolls back, as keepIdsUnique() does.
int SqliteDatabase::rebuildWithIds(const FileDef& def, const std::string& table) {
    forgetTable(table);
    const std::string old = table + "~old";
    if (exec("DROP TABLE IF EXISTS " + quote(old))) return lastCode_;
    if (exec("ALTER TABLE " + quote(table) + " RENAME TO " + quote(old))) return lastCode_;
    // The indexes keep their names when their table is renamed.
    std::vector<std::string> indexes;
    {
        // The names are gathered first and the statement ends with this block, because an index
        // cannot be dropped while a read is open. Indexes without SQL text are SQLite's own and
        // refuse a DROP. The others must go before createIn(), which makes indexes of the same
        // names.
        Stmt st;
        if (int rc = st.prepare(db_,
                                "SELECT name FROM sqlite_schema WHERE type = 'index' AND tbl_name = ?1 "
                                "AND sql IS NOT NULL"))
            return fail(rc);
        sqlite3_bind_text(st.get(), 1, old.data(), int(old.size()), SQLITE_STATIC);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    for (const auto& i : indexes)
        if (exec("DROP INDEX " + quote(i))) return lastCode_;
    if (int rc = createIn(def, table)) return rc;
    std::string cols;
    {
        Stmt st;
        if (int rc = st.prepare(db_, "SELECT name FROM pragma_table_info(?1)")) return fail(rc);
        sqlite3_bind_text(st.get(), 1, table.data(), int(table.size()), SQLITE_STATIC);
        while (sqlite3_step(st.get()) == SQLITE_ROW)
            cols += (cols.empty() ? "" : ", ") + quote(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0)));
    }
    // The columns are named on both sides, so their order in the old table does not matter. Ids
    // are copied with the rows, and AUTOINCREMENT goes on from the highest of them. The new
    // table's insert trigger fills the word index as the rows arrive, which is why createIn() need
    // not fill it.
    if (exec("INSERT INTO " + quote(table) + " (" + cols + ") SELECT " + cols + " FROM " + quote(old)))
        return lastCode_;
    return exec("DROP TABLE " + quote(old));
}

std::vector<std::string> SqliteDatabase::wordTriggers(const std::string& table) {
    // The order counts: makeWords() takes 0 as the insert trigger, 1 as the update trigger and 2
    // as the delete trigger.
    return {table + "~words~add", table + "~words~change", table + "~words~erase"};
}

int SqliteDatabase::dropWords(const std::string& table) {
    // The triggers go before the table they write to; one left behind would make each write to the
    // file fail.
    for (const auto& t : wordTriggers(table))
        if (exec("DROP TRIGGER IF EXISTS " + quote(t))) return lastCode_;
    wordsKept_.erase(table);
    return exec("DROP TABLE IF EXISTS " + quote(wordsTable(table)));
}

// Makes the full-text table of the file's word fields and the three triggers that keep it in step.
// The table has content= set, so it stores the index and not the texts, and relies on the triggers
// being told of each change. With fields NAME and CITY, cols begins with a comma and a space for
// use after rowid; cols.substr(2) cuts these off for the CREATE. Trigrams let a search find a part
// of a word. No word fields means no index and 0.
int SqliteDatabase::makeWords(const FileDef& def, const std::string& table, bool fill) {
    const std::vector<int> fields = wordFields(def);
    if (fields.empty()) return 0;
    const std::string q = quote(table), w = quote(wordsTable(table));
    std::string cols, news, olds;
    for (int no : fields) {
        const std::string c = quote(def.fields[std::size_t(no - 1)].name);
        cols += ", " + c;
        news += ", new." + c;
        olds += ", old." + c;
    }
    const auto triggers = wordTriggers(table);
    const std::string add = "INSERT INTO " + w + "(rowid" + cols + ") VALUES (new.\"_id\"" + news + ");";
    // The index keeps no copy of the text, so a removal must hand over the old values as they were
    // indexed; other values would leave entries of the old text behind. An update therefore
    // removes with old and adds with new, in that order.
    const std::string remove =
        "INSERT INTO " + w + "(" + w + ", rowid" + cols + ") VALUES ('delete', old.\"_id\"" + olds + ");";
    std::string changed;
    // The update trigger names only the word columns. writeChanges() sets only the columns that
    // differ, so a change to other columns leaves the index alone.
    for (int no : fields) changed += (changed.empty() ? "" : ", ") + quote(def.fields[std::size_t(no - 1)].name);
    if (exec("CREATE VIRTUAL TABLE " + w + " USING fts5(" + cols.substr(2) + ", content='" + table +
             "', content_rowid='_id', tokenize='trigram')") ||
        exec("CREATE TRIGGER " + quote(triggers[0]) + " AFTER INSERT ON " + q + " BEGIN " + add + " END") ||
        exec("CREATE TRIGGER " + quote(triggers[1]) + " AFTER UPDATE OF " + changed + " ON " + q + " BEGIN " + remove +
             " " + add + " END") ||
        exec("CREATE TRIGGER " + quote(triggers[2]) + " AFTER DELETE ON " + q + " BEGIN " + remove + " END"))
        return lastCode_;
    // Triggers see only later writes. Rows already in the table are indexed by this command, which
    // reads them all; a table just created has none and skips it.
    if (fill && exec("INSERT INTO " + w + "(" + w + ") VALUES ('rebuild')")) return lastCode_;
    wordsKept_.insert(table);
    return 0;
}

int SqliteDatabase::wordsThere(const std::string& table, bool& there) {
    Stmt st;
    if (int rc = st.prepare(db_, "SELECT COUNT(*) FROM sqlite_schema WHERE name IN (?1, ?2, ?3, ?4)")) return fail(rc);
    const auto triggers = wordTriggers(table);
    const std::string w = wordsTable(table);
    sqlite3_bind_text(st.get(), 1, w.data(), int(w.size()), SQLITE_STATIC);
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_text(st.get(), i + 2, triggers[std::size_t(i)].data(), int(triggers[std::size_t(i)].size()),
                          SQLITE_STATIC);
    int rc = sqlite3_step(st.get());
    if (rc != SQLITE_ROW) return fail(rc);
    // The index table and its three triggers make 4. With 3 or fewer the index may have missed
    // writes, so it counts as not there and keepWordsIndexed() builds the whole again.
    there = sqlite3_column_int64(st.get(), 0) == 4;
    return 0;
}

// Works as keepIdsUnique() does: once a table, never inside a transaction, and with failures left
// for a later open. The index is looked for again after BEGIN IMMEDIATE, because another station
// may have built it while this one waited.
void SqliteDatabase::keepWordsIndexed(const FileDef& def, const std::string& table) {
    if (wordsKept_.count(table) || inTransaction() || wordFields(def).empty()) return;
    bool there = false;
    if (wordsThere(table, there)) return;
    if (!there) {
        busyMs_ = 2000;
        int rc = exec("BEGIN IMMEDIATE");
        busyMs_ = kBusyMs;
        if (rc) return;
        rc = wordsThere(table, there);
        // What remains of a partial index is dropped first, as the CREATE statements would fail on
        // names already taken. The fill is asked for, since the table may hold rows.
        if (!rc && !there) rc = dropWords(table) ? lastCode_ : makeWords(def, table, true);
        if (rc || exec("COMMIT")) {
            exec("ROLLBACK");
            // makeWords() marks the table before the COMMIT, so the mark must be taken back when
            // the work is undone.
            wordsKept_.erase(table);
            return;
        }
        ++writes_;
    }
    wordsKept_.insert(table);
}

bool SqliteDatabase::wordsReady(const std::string& table) {
    if (wordsKept_.count(table)) {
        const std::int64_t schema = schemaVersion();
        if (schema >= 0 && wordsSchema_[table] == schema) return true;
        bool there = false;
        if (wordsThere(table, there) || !there) return false;
        wordsSchema_[table] = schema;
        return true;
    }
    return false;
}

int SqliteDatabase::storedLayout(const std::string& table, std::string& layout, bool& found) {
    // A table that is not there returns 0 with found false. One that is there without a layout row
    // leaves found true and the text empty, so the caller must not take found as proof of a
    // layout.
    if (int rc = tableThere(table, found); rc || !found) return rc;
    layout.clear();
    if (!layoutOf_ && layoutOf_.prepare(db_, "SELECT layout FROM \"~layout\" WHERE name = ?1"))
        return fail(sqlite3_errcode(db_));
    sqlite3_bind_text(layoutOf_.get(), 1, table.data(), int(table.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(layoutOf_.get());
    if (rc == SQLITE_ROW)
        if (auto p = reinterpret_cast<const char*>(sqlite3_column_text(layoutOf_.get(), 0))) layout = p;
    layoutOf_.reset();
    return rc == SQLITE_ROW || rc == SQLITE_DONE ? 0 : fail(rc);
}

// Drops the table of this name with its words and makes table, indexes, word index and layout row.
// It opens no transaction: create() and keepIdsUnique() run it inside one, so that other stations
// never see a table without its layout.
int SqliteDatabase::createIn(const FileDef& def, const std::string& table) {
    std::string q = quote(table);
    if (dropWords(table)) return lastCode_;
    if (exec("DROP TABLE IF EXISTS " + q)) return lastCode_;
    // _ver starts at 1, which insert() reports without reading it back, and each update adds 1.
    std::string sql =
        "CREATE TABLE " + q + " (\"_id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"_ver\" INTEGER NOT NULL DEFAULT 1";
    // folded is indexed by field number, which starts at 1, while def.fields starts at 0:
    // fields[0] is answered by folded[1]. A folded field gets a second column right after its own,
    // the order in which bindRecord() binds them.
    auto folded = foldedFields(def);
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.type == FieldType::Group) continue;
        sql += ", " + quote(f.name) +
               (isTextType(f.type)   ? " TEXT NOT NULL DEFAULT ''"
                : isRealType(f.type) ? " REAL NOT NULL DEFAULT 0"
                                     : " INTEGER NOT NULL DEFAULT 0");
        if (folded[i + 1]) sql += ", " + quote(foldedColumn(f)) + " TEXT NOT NULL DEFAULT ''";
    }
    for (const auto& m : def.memos) sql += ", " + quote(memoColumn(m)) + " TEXT NOT NULL DEFAULT ''";
    sql += ")";
    if (exec(sql)) return lastCode_;
    for (std::size_t k = 0; k < def.keys.size(); ++k) {
        // Index names carry the table's name, because SQLite has one set of index names for the
        // whole database and two files may both have a key of the same name.
        std::string idx = sqlCreateIndex(def, k, q, quote(table + "~" + def.keys[k].name));
        if (exec(idx)) return lastCode_;
    }
    // No fill: the table is empty, and its triggers catch the rows to come.
    if (makeWords(def, table, false)) return lastCode_;
    Stmt st;
    // The name may have a row from the table just dropped; the conflict clause replaces its layout
    // and leaves the other columns, such as the version, as they were.
    if (int rc = st.prepare(db_,
                            "INSERT INTO \"~layout\"(name, layout) VALUES (?1, ?2) "
                            "ON CONFLICT(name) DO UPDATE SET layout = excluded.layout"))
        return fail(rc);
    std::string sig = layoutSignature(def);
    sqlite3_bind_text(st.get(), 1, table.data(), int(table.size()), SQLITE_STATIC);
    sqlite3_bind_text(st.get(), 2, sig.data(), int(sig.size()), SQLITE_STATIC);
    int rc = sqlite3_step(st.get());
    return rc == SQLITE_DONE ? 0 : fail(rc);
}

// A handle works with the statements and key data of the table's shared entry, so a second handle
// finds them prepared. shared_ keeps the entry alive after forgetTable() has taken it off the map.
// The other members read shared_ and not the parameter, which has been moved from, so shared_ has
// to be declared before them in the class.
SqliteTable::SqliteTable(SqliteDatabase& db, std::shared_ptr<TableShared> shared, const std::string& table)
    : db_(db),
      shared_(std::move(shared)),
      def_(shared_->def),
      table_(quote(table)),
      folded_(shared_->folded),
      keys_(shared_->keys),
      insert_(shared_->insert),
      updateAny_(shared_->updateAny),
      updateChecked_(shared_->updateChecked),
      erase_(shared_->erase),
      eraseChecked_(shared_->eraseChecked),
      exists_(shared_->exists),
      byId_(shared_->byId),
      count_(shared_->count),
      empty_(shared_->empty),
      byKey_(shared_->byKey),
      maxLast_(shared_->maxLast),
      scans_(shared_->scans),
      erasures_(shared_->erasures),
      fieldScans_(shared_->fieldScans),
      fieldsByKey_(shared_->fieldsByKey),
      changes_(shared_->changes) {}

// Prepares on first use only; a statement already there is left alone, whatever sql says. Callers
// must therefore pick a statement by all that shapes its text.
int SqliteTable::prep(Stmt& st, const std::string& sql) {
    if (st) return 0;
    int rc = st.prepare(db_.handle(), sql);
    return rc == SQLITE_OK ? 0 : db_.fail(rc);
}

int SqliteTable::fail(int rc) { return db_.fail(rc); }

// Gives SQLITE_ROW or SQLITE_DONE as they are, and an error as the driver's code made negative, so
// one int carries both: callers test for below 0 and return -rc. After an error the statement is
// already reset; after a row or the end the caller resets it, or it would keep its read open.
int SqliteTable::step(Stmt& st) {
    // A write then fails as it runs; one of its own (outside a save) first
    // reads the mark of another station, and takes its turn among the
    // folder's writers as a save does.
    const bool single = !db_.inTransaction() && !sqlite3_stmt_readonly(st.get());
    if (single)
        db_.damagedForWriting();
    else
        db_.damaged();
    if (single) db_.takeTurn();
    int rc = sqlite3_step(st.get());
    if (single) db_.leaveTurn();
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    int code = fail(rc);
    st.reset();
    return -code;
}

std::string SqliteTable::selectList() const { return sqlSelectList(def_); }

// Reads the columns in the order of selectList(): id, version, the fields without the groups, then
// the memo. A group has no column, so col stays behind i from there on: with a group at index 1,
// cells[2] comes from column 3. The cell of a group is left as it was. A null memo pointer skips
// the text.
int SqliteTable::readRow(sqlite3_stmt* st, Slot* cells, std::string* memo, StoredRow& row) {
    row.id = sqlite3_column_int64(st, 0);
    row.version = sqlite3_column_int64(st, 1);
    int col = 2;
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        if (f.type == FieldType::Group) continue;
        readSlot(st, col++, f, cells[i]);
    }
    if (!def_.memos.empty() && memo) {
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        memo->assign(p ? p : "", std::size_t(sqlite3_column_bytes(st, col)));
    }
    return 0;
}

void SqliteTable::readFields(sqlite3_stmt* st, const std::vector<int>& fields, Slot* cells, StoredRow& row) {
    row.id = sqlite3_column_int64(st, 0);
    row.version = sqlite3_column_int64(st, 1);
    // cells follows the order of the list and not the field numbers: for fields 7 and 3, cells[0]
    // is field 7.
    for (std::size_t j = 0; j < fields.size(); ++j)
        readSlot(st, int(j) + 2, def_.fields[std::size_t(fields[j] - 1)], cells[j]);
}

void SqliteTable::bindRecord(sqlite3_stmt* st, int& idx, const Record& rec) {
    // Folded texts must outlive the step: kept in a buffer sized once per call.
    thread_local std::vector<std::string> scratch;
    // Sized before the first bind. Growing the vector later would move the strings while SQLite
    // holds pointers to them. It never shrinks, so the next record uses the same memory.
    if (scratch.size() < std::size_t(rec.fieldCount() + 1)) scratch.resize(std::size_t(rec.fieldCount() + 1));
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        const Slot& s = rec.slot(no);
        // The order here must be that of the columns in the statement: each field, its folded copy
        // if it has one, then the memos. Parameters go by position, so a difference would store
        // values in the wrong columns.
        bindSlot(st, idx, f.type, s);
        if (folded_[std::size_t(no)]) {
            std::string& v = scratch[std::size_t(no)];
            foldKeyTextInto(s.s, v);
            sqlite3_bind_text(st, idx++, v.data(), int(v.size()), SQLITE_STATIC);
        }
    }
    for (std::size_t m = 0; m < def_.memos.size(); ++m) {
        // A record has one memo text; each memo column gets it cut to its own size.
        std::string_view v = rt::utf8Left(rec.memo(), std::size_t(def_.memos[m].size));
        sqlite3_bind_text(st, idx++, v.data(), int(v.size()), SQLITE_STATIC);
    }
}

// Binds the first n components of a key, or fewer when kv is shorter. Since bindSlot() folds
// nothing, the text of a folded component has to arrive folded, or it would be compared as written
// with folded columns.
void SqliteTable::bindKey(sqlite3_stmt* st, int& idx, const KeyInfo& k, const KeyValues& kv, std::size_t n) {
    for (std::size_t c = 0; c < n && c < kv.size(); ++c) bindSlot(st, idx, k.types[c], kv[c], k.folded[c]);
}

int SqliteTable::count(std::int64_t& n) {
    if (!count_)
        if (int rc = prep(count_, "SELECT COUNT(*) FROM " + table_)) return rc;
    int rc = step(count_);
    if (rc < 0) return -rc;
    n = sqlite3_column_int64(count_.get(), 0);
    count_.reset();
    return 0;
}

// A stored row's cells and memo into the caller's buffer.
static void copyRowInto(const FileDef& def, const std::vector<Slot>& cells, const std::string& memo, Record& into) {
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        // A group's cell was never filled by readRow(), so copying it would put stale data into
        // the record.
        if (def.fields[i].type == FieldType::Group) continue;
        const Slot& c = cells[i];
        Slot& d = into.slot(int(i + 1));
        d.i = c.i;
        d.r = c.r;
        d.s = c.s;
    }
    if (def.memos.empty())
        into.memo().clear();
    else
        into.memo() = memo;
}

// Inside a write transaction a row already read is answered from memory: no other station can
// write meanwhile, and this connection's own writes update or drop the kept rows. The image is set
// as well, so that an update() that follows needs no read either.
int SqliteTable::fetchById(std::int64_t id, Record& into, StoredRow& row) {
    if (auto* rows = keptRows()) {
        auto it = rows->find(id);
        if (it != rows->end()) {
            const TableShared::KeptRow& k = it->second;
            image_.cells = k.cells;
            image_.memo = k.memo;
            image_.id = id;
            image_.version = k.version;
            image_.epoch = db_.epoch();
            copyRowInto(def_, k.cells, k.memo, into);
            row.id = id;
            row.version = k.version;
            return 0;
        }
    }
    if (!byId_)
        if (int rc = prep(byId_, "SELECT " + selectList() + " FROM " + table_ + " WHERE \"_id\" = ?1")) return rc;
    sqlite3_bind_int64(byId_.get(), 1, id);
    return fetchOne(byId_, into, row);
}

// Steps a bound statement for one record; the buffer changes only when found.
// The row is kept as read (image_), so that a change to it needs no read.
int SqliteTable::fetchOne(Stmt& st, Record& into, StoredRow& row) {
    int rc = step(st);
    if (rc < 0) return -rc;
    // Neither the caller's record nor the image has been touched yet; a failed search leaves both
    // as they were.
    if (rc == SQLITE_DONE) {
        st.reset();
        return ERR_NOT_FOUND;
    }
    image_.cells.resize(def_.fields.size());
    readRow(st.get(), image_.cells.data(), &image_.memo, row);
    st.reset();
    image_.id = row.id;
    image_.version = row.version;
    image_.epoch = db_.epoch();
    // Called once the image is complete, id and version included, because it files the row under
    // image_.id. Outside a transaction it does nothing.
    keepImage();
    copyRowInto(def_, image_.cells, image_.memo, into);
    return 0;
}

// An id of 0 marks an empty image. The epoch must match too: an image read at epoch 4 is refused
// after a rollback has made it 5, since it may show what was undone.
bool SqliteTable::imageOf(std::int64_t id) const { return id && image_.id == id && image_.epoch == db_.epoch(); }

// The rows kept for the open write transaction; nullptr outside one.
std::unordered_map<std::int64_t, TableShared::KeptRow>* SqliteTable::keptRows() {
    if (!shared_->current || !db_.inTransaction()) return nullptr;
    // The rows belong to the token under which they were kept. begin(), exec() and a rollback
    // raise the database's token; the rows are cleared here, at the next use, even for a table
    // that was not touched in between.
    if (shared_->rowsToken != db_.rowsToken()) {
        shared_->rows.clear();
        shared_->rowsToken = db_.rowsToken();
    }
    return &shared_->rows;
}

// The image, as it is stored now, kept for the transaction.
void SqliteTable::keepImage() {
    auto* rows = keptRows();
    if (!rows || !image_.id) return;
    if (rows->size() >= kKeptRows) rows->clear();  // a long run keeps its last rows only
    // Replaces what was kept for the same id, so an older version never stays beside the newer
    // one.
    TableShared::KeptRow& k = (*rows)[image_.id];
    k.version = image_.version;
    k.cells = image_.cells;
    k.memo = image_.memo;
}

// For writes whose rows are not known one by one: all rows kept for the table go, and those of
// other tables stay.
void SqliteTable::wroteRows() {
    if (shared_->current)
        shared_->rows.clear();
    else
        db_.forgetRows();  // another entry may keep this table's rows
}

// Looks up by all components of the key. Only the first row is read, so where several rows share
// the values the statement's order decides. Kept rows are not searched, as they are filed by id,
// but the row found is kept for the next fetchById().
int SqliteTable::fetchByKey(int key, const KeyValues& kv, Record& into, StoredRow& row) {
    const KeyInfo& k = keys_[std::size_t(key)];
    Stmt& st = byKey_[std::size_t(key)];
    if (!st)
        if (int rc = prep(st, sqlByKey(k, "SELECT " + selectList() + " FROM " + table_))) return rc;
    int idx = 1;
    bindKey(st.get(), idx, k, kv, k.cols.size());
    return fetchOne(st, into, row);
}

// A read of some fields is neither the handle's image nor one of the rows
// kept for the save: both stand for whole rows.
int SqliteTable::fetchFieldsByKey(int key, const KeyValues& kv, const std::vector<int>& fields, Record& into,
                                  StoredRow& row) {
    const KeyInfo& k = keys_[std::size_t(key)];
    // Both the key and the list of fields shape the statement's text, so each pair has one of its
    // own.
    Stmt& st = fieldsStmt(fieldsByKey_, key, fields, lastByKey_);
    if (!st)
        if (int rc = prep(st, sqlByKey(k, "SELECT " + sqlSelectFields(def_, fields) + " FROM " + table_))) return rc;
    int idx = 1;
    bindKey(st.get(), idx, k, kv, k.cols.size());
    int rc = step(st);
    if (rc < 0) return -rc;
    if (rc == SQLITE_DONE) {
        st.reset();
        return ERR_NOT_FOUND;
    }
    row.id = sqlite3_column_int64(st.get(), 0);
    row.version = sqlite3_column_int64(st.get(), 1);
    // Unlike in readFields(), each value goes to the slot of its own field number. The record's
    // other slots keep what they held, and the memo is not read.
    for (std::size_t j = 0; j < fields.size(); ++j)
        readSlot(st.get(), int(j) + 2, def_.fields[std::size_t(fields[j] - 1)], into.slot(fields[j]));
    st.reset();
    return 0;
}

int SqliteTable::scan(const ScanRequest& req, Page& page) {
    page.clear();
    const std::vector<int>* fields = req.fields;
    page.fields = int(fields ? fields->size() : def_.fields.size());
    if (fields) page.columns = *fields;
    // The kind of scan picks the statement, and for a partial read the list of fields as well;
    // values and the row limit are bound and need no new statement.
    Stmt& st = fields ? fieldsStmt(fieldScans_, sqlScanSlot(req), *fields, lastScan_) : scans_[sqlScanSlot(req)];
    if (!st) {
        const std::string select = fields ? sqlSelectFields(def_, *fields) : selectList();
        if (int rc = prep(st, sqlScan(keys_, req, "SELECT " + select + " FROM " + table_))) return rc;
    }
    int idx = 1;
    sqlScanValues(
        keys_, req, [&](FieldType t, const Slot& v, bool folded) { bindSlot(st.get(), idx, t, v, folded); },
        [&](std::int64_t id) { sqlite3_bind_int64(st.get(), idx++, id); });
    // The limit is the last parameter, after the values and the id of the starting point, which
    // sqlScanValues() hands over in the statement's order.
    sqlite3_bind_int(st.get(), idx++, req.limit);
    const std::size_t nf = std::size_t(page.fields);
    for (;;) {
        int rc = step(st);
        if (rc < 0) return -rc;
        if (rc == SQLITE_DONE) break;
        std::size_t r = page.rows.size();
        page.rows.emplace_back();
        // Cells lie in one flat array, nf for each row: with 3 fields, row 2 takes cells 6 to 8.
        // It grows before the pointer for the row is taken, as a resize may move the array.
        page.cells.resize((r + 1) * nf);
        if (fields) {
            readFields(st.get(), *fields, page.cells.data() + r * nf, page.rows[r]);
            continue;
        }
        if (!def_.memos.empty()) page.memos.resize(r + 1);
        readRow(st.get(), page.cells.data() + r * nf, def_.memos.empty() ? nullptr : &page.memos[r], page.rows[r]);
    }
    st.reset();
    if (fields) return 0;  // rows read in part are kept nowhere
    // A walk's later pages (a long walk over a big file) are not kept once
    // the table's share is full: copying every row of them only to drop
    // them four pages later cost a long walk inside a transaction more than
    // its reads. A first page (a save's own lines) still takes the place.
    auto* rows = keptRows();
    // The test counts rows of the page that may already be kept, so it errs towards a full table.
    // A page larger than kFirstPage is then not kept at all; a smaller one takes the place of all
    // kept so far.
    if (rows && rows->size() + page.size() > kKeptRows) {
        if (page.size() > kFirstPage)
            rows = nullptr;
        else
            rows->clear();
    }
    if (rows) {
        for (std::size_t r = 0; r < page.size(); ++r) {
            // A row met again is overwritten with what was just read; cells are cut from the flat
            // array by the same r * nf.
            TableShared::KeptRow& k = (*rows)[page.rows[r].id];
            k.version = page.rows[r].version;
            k.cells.assign(page.cells.begin() + std::ptrdiff_t(r * nf),
                           page.cells.begin() + std::ptrdiff_t((r + 1) * nf));
            if (page.memos.empty())
                k.memo.clear();
            else
                k.memo = page.memos[r];
        }
    }
    return 0;
}

// Deletes the rows that match the key components marked in use. Which rows these are is not known
// beforehand, so the image and all rows kept for the table go, before the statement runs and even
// if it then fails.
int SqliteTable::eraseMatching(int key, const KeyValues& kv, const std::vector<bool>& use, std::int64_t& erased) {
    db_.stopReading();
    erased = 0;
    image_.id = 0;
    wroteRows();
    if (std::find(use.begin(), use.end(), true) == use.end()) return ERR_UNSUPPORTED;  // never the whole file
    const KeyInfo& k = keys_[std::size_t(key)];
    // The mask decides which conditions the text has, so it is part of the statement's name
    // together with the key.
    Stmt& st = erasures_[{key, use}];
    if (!st)
        if (int rc = prep(st, sqlEraseMatching(k, use, table_))) return rc;
    int idx = 1;
    // Unused components take no parameter: with use true, false, true the values 0 and 2 become
    // parameters 1 and 2. The loop must skip exactly those that the statement leaves out.
    for (std::size_t c = 0; c < k.cols.size() && c < use.size() && c < kv.size(); ++c)
        if (use[c]) bindSlot(st.get(), idx, k.types[c], kv[c], k.folded[c]);
    int rc = step(st);
    st.reset();
    if (rc < 0) return -rc;
    // Counts the rows of this table only; what the delete trigger does in the word index is not
    // included. With none deleted no write is reported.
    erased = sqlite3_changes(db_.handle());
    if (erased) db_.wrote();
    return 0;
}

// Gives the highest last component among the rows whose other components equal leading. The last
// one is read as a real or an integer.
int SqliteTable::maxLast(int key, const KeyValues& leading, Slot& out, bool& found) {
    const KeyInfo& k = keys_[std::size_t(key)];
    Stmt& st = maxLast_[std::size_t(key)];
    std::size_t n = k.cols.size();
    if (!st)
        if (int rc = prep(st, sqlMaxLast(k, table_))) return rc;
    int idx = 1;
    bindKey(st.get(), idx, k, leading, n - 1);
    int rc = step(st);
    if (rc < 0) return -rc;
    // MAX over no rows still returns one row, holding NULL. That is how an empty group is told
    // from one whose highest value is 0; out is left unchanged then.
    found = sqlite3_column_type(st.get(), 0) != SQLITE_NULL;
    if (found) {
        if (isRealType(k.types[n - 1]))
            out.r = sqlite3_column_double(st.get(), 0);
        else
            out.i = sqlite3_column_int64(st.get(), 0);
    }
    st.reset();
    return 0;
}

int SqliteTable::insert(const Record& rec, StoredRow& row) {
    db_.stopReading();
    if (!insert_)
        if (int rc = prep(insert_, sqlInsert(def_, table_))) return rc;
    int idx = 1;
    bindRecord(insert_.get(), idx, rec);
    int rc = step(insert_);
    insert_.rewind();
    if (rc < 0) return -rc;
    // Asked at once, since the connection remembers only its latest insert.
    row.id = sqlite3_last_insert_rowid(db_.handle());
    // The DEFAULT of _ver in createIn(). The new row is neither image nor kept row, so its first
    // fetch or update reads it.
    row.version = 1;
    db_.wrote();
    return 0;
}

// Writes only the columns that differ from the stored row, so that the
// indexes none of whose columns changed are not rewritten (a document line
// has a dozen of them). The stored row is the one this handle read or wrote
// last when that is the row, or else it is read first; the write is held to
// that row's version, and a row changed in between takes the whole-row write.
int SqliteTable::update(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row) {
    db_.stopReading();
    // readRow() and writeChanges() handle the first memo only, so a file with several is written
    // whole.
    if (def_.memos.size() > 1) return updateWhole(id, expectVersion, rec, row);
    bool done = false;
    // Tries the image first, which saves the read. A negative expectVersion asks for no check.
    // Suppose the image and the caller both have version 3 while another station has written 4:
    // the write finds no row of version 3 and done stays false. The read below then finds 4, and
    // the answer is ERR_CHANGED.
    if (imageOf(id) && (expectVersion < 0 || image_.version == expectVersion)) {
        if (int rc = writeChanges(id, rec, row, done)) return rc;
        if (done) return 0;
        // Changed or gone since: the read below tells which.
    }
    // Marked empty before it is filled again, so that an error on the way leaves no image with the
    // cells of one row and the id of another.
    image_.id = 0;
    if (!byId_)
        if (int rc = prep(byId_, "SELECT " + selectList() + " FROM " + table_ + " WHERE \"_id\" = ?1")) return rc;
    sqlite3_bind_int64(byId_.get(), 1, id);
    int rc = step(byId_);
    if (rc < 0) return -rc;
    if (rc == SQLITE_DONE) {
        byId_.reset();
        return ERR_NOT_FOUND;
    }
    image_.cells.resize(def_.fields.size());
    StoredRow now;
    readRow(byId_.get(), image_.cells.data(), &image_.memo, now);
    byId_.reset();
    image_.id = id;
    image_.version = now.version;
    image_.epoch = db_.epoch();
    // The image stays: it now holds the row as stored, ready for a caller that tries again with
    // the new version.
    if (expectVersion >= 0 && now.version != expectVersion) return ERR_CHANGED;
    if ((rc = writeChanges(id, rec, row, done))) return rc;
    if (done) return 0;
    // The row changed between the read and the write. A checked update reports which of the two
    // happened; an unchecked one writes all columns without asking for a version, so it cannot
    // miss for that reason again.
    return expectVersion >= 0 ? changedOrGone(id) : updateWhole(id, expectVersion, rec, row);
}

// The statement that writes these columns (and the memo when it changed),
// prepared once for the shape of the change.
int SqliteTable::changesStatement(const std::vector<int>& changed, bool memoChanged, Stmt*& out) {
    auto found = changes_.find(shape_);
    if (found == changes_.end()) {
        // Emptying the map ends all its statements, so the pointer given out below is good only
        // until the next call.
        if (changes_.size() > 256) changes_.clear();  // an odd caller writing ever new sets
        found = changes_.try_emplace(shape_).first;
    }
    Stmt& st = found->second;
    if (!st) {
        // The parameters are: each changed column followed by its folded copy, the memo, the id,
        // the version. writeChanges() binds in this same order. With nothing changed the set part
        // is empty and the statement only raises _ver, so that such a save still counts as one for
        // other handles.
        std::string set;
        for (int no : changed) {
            const FieldDef& f = def_.fields[std::size_t(no - 1)];
            set += quote(f.name) + " = ?, ";
            if (folded_[std::size_t(no)]) set += quote(foldedColumn(f)) + " = ?, ";
        }
        if (memoChanged) set += quote(memoColumn(def_.memos[0])) + " = ?, ";
        if (int prc = prep(
                st, "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ? AND \"_ver\" = ?"))
            return prc;
    }
    out = &st;
    return 0;
}

// After a change written: the image, and the row kept for the transaction,
// are what was written (texts compare clipped, as stored).
void SqliteTable::keepChanges(std::int64_t id, const Record& rec, const std::vector<int>& changed,
                              std::string_view memo, bool memoChanged) {
    // The UPDATE matched the image's version and added 1, so the new number is known without
    // reading: from 3 it is 4.
    const std::int64_t version = image_.version + 1;
    for (int no : changed) image_.cells[std::size_t(no - 1)] = rec.slot(no);
    if (memoChanged) image_.memo.assign(memo);
    image_.version = version;
    // An entry replaced in the map cannot reach the rows that its successor may keep for this
    // table, so the whole database forgets its rows.
    if (!shared_->current) {
        db_.forgetRows();
    } else if (auto* rows = keptRows()) {
        auto kept = rows->find(id);
        if (kept == rows->end()) {
            // Not kept so far, so the whole image is filed; it already has the changes made above.
            keepImage();
        } else {  // only what changed
            for (int no : changed) kept->second.cells[std::size_t(no - 1)] = rec.slot(no);
            if (memoChanged) kept->second.memo.assign(memo);
            kept->second.version = version;
        }
    }
}

// The columns of rec that differ from image_ (the stored row of id), written
// where the row still has the image's version; done tells whether it had.
int SqliteTable::writeChanges(std::int64_t id, const Record& rec, StoredRow& row, bool& done) {
    done = false;
    thread_local std::vector<int> changed;
    changed.clear();
    // Two bytes, so numbers above 255 stay distinct: field 300 gives 1 and 44. With fields 2 and
    // 300 changed and the memo not, the shape is 0, 2, 1, 44 and the mark '-'. Equal shapes mean
    // equal statement texts.
    shape_.clear();  // the changed field numbers, two bytes each, then the memo mark
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        const Slot& a = rec.slot(no);
        const Slot& b = image_.cells[std::size_t(no - 1)];
        // Texts are compared as they would be stored. Padding is no change, so a record that holds
        // a text with fewer trailing spaces than the image does not cause a write of that column.
        const bool same = isTextType(f.type)   ? rt::clip(a.s) == rt::clip(b.s)
                          : isRealType(f.type) ? a.r == b.r
                                               : a.i == b.i;
        if (same) continue;
        changed.push_back(no);
        shape_ += char(no >> 8);
        shape_ += char(no & 0xff);
    }
    std::string_view memo;
    bool memoChanged = false;
    if (!def_.memos.empty()) {
        // Cut to the column's size before comparing. The stored memo was cut in the same way, and
        // an overlong text would otherwise look changed at every save.
        memo = rt::utf8Left(rec.memo(), std::size_t(def_.memos[0].size));
        memoChanged = memo != image_.memo;
    }
    shape_ += memoChanged ? 'm' : '-';

    Stmt* changes = nullptr;
    if (int prc = changesStatement(changed, memoChanged, changes)) return prc;
    Stmt& st = *changes;
    thread_local std::vector<std::string> foldedTexts;  // must outlive the step
    // Sized before the binds, for the same reason as in bindRecord(): the statement holds pointers
    // into these strings until it is reset.
    foldedTexts.resize(std::size_t(rec.fieldCount() + 1));
    int idx = 1;
    for (int no : changed) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        const Slot& v = rec.slot(no);
        bindSlot(st.get(), idx, f.type, v);
        if (folded_[std::size_t(no)]) {
            std::string& t = foldedTexts[std::size_t(no)];
            t = foldKeyText(v.s);
            sqlite3_bind_text(st.get(), idx++, t.data(), int(t.size()), SQLITE_STATIC);
        }
    }
    if (memoChanged) sqlite3_bind_text(st.get(), idx++, memo.data(), int(memo.size()), SQLITE_STATIC);
    sqlite3_bind_int64(st.get(), idx++, id);
    sqlite3_bind_int64(st.get(), idx++, image_.version);
    // No RETURNING: it costs a temporary table a statement, and the new
    // version is known when the one row of that version was changed.
    int rc = step(st);
    st.reset();
    // After a failure it is not known here what the row holds, so the image is given up and the
    // next update reads.
    if (rc < 0) return image_.id = 0, -rc;
    // Ids are unique, so the count is 1 or 0, and writes made by triggers are not counted. With 0
    // the row is gone or has another version; the image stays as it is and update() decides.
    done = sqlite3_changes(db_.handle()) == 1;
    if (!done) return 0;
    const std::int64_t version = image_.version + 1;
    keepChanges(id, rec, changed, memo, memoChanged);
    row.id = id;
    row.version = version;
    db_.wrote();
    return 0;
}

// Writes all columns, for files with several memos and for rows that changed during an unchecked
// update. The result is not put into the image, so image and kept rows are dropped first.
// RETURNING is needed here, since the version before the write is not known.
int SqliteTable::updateWhole(std::int64_t id, std::int64_t expectVersion, const Record& rec, StoredRow& row) {
    image_.id = 0;
    wroteRows();
    bool checked = expectVersion >= 0;
    Stmt& st = checked ? updateChecked_ : updateAny_;
    if (!st) {
        std::string set = sqlSetAll(def_);
        std::string sql = "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?" +
                          (checked ? " AND \"_ver\" = ?" : "") + " RETURNING \"_ver\"";
        if (int rc = prep(st, sql)) return rc;
    }
    int idx = 1;
    bindRecord(st.get(), idx, rec);
    sqlite3_bind_int64(st.get(), idx++, id);
    if (checked) sqlite3_bind_int64(st.get(), idx++, expectVersion);
    int rc = step(st);
    if (rc < 0) return -rc;
    bool done = rc == SQLITE_ROW;
    if (done) {
        row.id = id;
        row.version = sqlite3_column_int64(st.get(), 0);
        // The first step gave the returned row, not the end. Outside a transaction the write is
        // committed only as the statement finishes, so a failure there comes out in this rc and is
        // returned below instead of a success.
        rc = step(st);  // finish the statement
    }
    st.reset();
    if (rc < 0) return -rc;
    if (!done) return checked ? changedOrGone(id) : ERR_NOT_FOUND;
    db_.wrote();
    return 0;
}

// The row leaves the image and the kept rows before the DELETE, so that a later fetchById() cannot
// answer with a deleted row. If the delete fails, the row is merely read again.
int SqliteTable::erase(std::int64_t id, std::int64_t expectVersion) {
    db_.stopReading();
    if (image_.id == id) image_.id = 0;
    if (!shared_->current)
        db_.forgetRows();
    else if (auto* rows = keptRows())
        rows->erase(id);
    bool checked = expectVersion >= 0;
    Stmt& st = checked ? eraseChecked_ : erase_;
    if (!st)
        if (int rc = prep(st, "DELETE FROM " + table_ + " WHERE \"_id\" = ?1" + (checked ? " AND \"_ver\" = ?2" : "")))
            return rc;
    sqlite3_bind_int64(st.get(), 1, id);
    if (checked) sqlite3_bind_int64(st.get(), 2, expectVersion);
    int rc = step(st);
    st.reset();
    if (rc < 0) return -rc;
    // No row met: a checked delete tells a changed row from a missing one, while an unchecked one
    // can only have missed a row that is not there.
    if (sqlite3_changes(db_.handle()) == 0) return checked ? changedOrGone(id) : ERR_NOT_FOUND;
    db_.wrote();
    return 0;
}

// A checked write that met no row: changed by another handle (89), or gone (35).
int SqliteTable::changedOrGone(std::int64_t id) {
    if (!exists_)
        if (int rc = prep(exists_, "SELECT 1 FROM " + table_ + " WHERE \"_id\" = ?1")) return rc;
    sqlite3_bind_int64(exists_.get(), 1, id);
    int rc = step(exists_);
    exists_.reset();
    if (rc < 0) return -rc;
    return rc == SQLITE_ROW ? ERR_CHANGED : ERR_NOT_FOUND;
}

// Deletes the rows one and all but keeps the table, its layout and its id counter: AUTOINCREMENT
// goes on from the highest id ever given, so old ids do not come back. The word index follows
// through its delete trigger.
int SqliteTable::empty() {
    db_.stopReading();
    image_.id = 0;
    wroteRows();
    if (!empty_)
        if (int rc = prep(empty_, "DELETE FROM " + table_)) return rc;
    int rc = step(empty_);
    empty_.reset();
    if (rc < 0) return -rc;
    db_.wrote();
    return 0;
}

}  // namespace clinora::data::lite

namespace clinora::data {

// Finds the rows whose field contains probe, in the order of the key and starting at from, and
// appends their ids to ids, which is not cleared. ERR_UNSUPPORTED means that the index is no help
// here (another driver, no index ready, too many matches) and that the caller has to search in
// another way. A probe of fewer than three characters holds no trigram and matches nothing.
int sqliteFindWords(Database& db0, const FileDef& def, const std::string& table, int key, int field,
                    const std::string& probe, const KeyValues& from, std::vector<std::int64_t>& ids) {
    auto* db = dynamic_cast<SqliteDatabase*>(&db0);
    if (!db || !db->wordsReady(table)) return ERR_UNSUPPORTED;
    sqlite3* h = db->handle();
    const std::string w = quote(table + "~words");
    // Braces limit the match to one column, and the quotes make the probe a single phrase, so that
    // words such as AND or a * in it are plain text. A quote inside is doubled: 5" tube becomes
    // "5"" tube".
    std::string phrase = "{" + def.fields[std::size_t(field - 1)].name + "} : \"";
    for (char c : probe) phrase += c == '"' ? std::string("\"\"") : std::string(1, c);
    phrase += "\"";
    const std::string matching = "SELECT rowid FROM " + w + " WHERE " + w + " MATCH ?";
    // A common word has its matches early in any order: a walk is quicker
    // than reading and ordering all its candidates.
    Stmt& count = db->wordsStatement("SELECT COUNT(*) FROM (" + matching + " LIMIT ?)");
    if (!count && count.prepare(h, "SELECT COUNT(*) FROM (" + matching + " LIMIT ?)"))
        return db->fail(sqlite3_errcode(h));
    sqlite3_bind_text(count.get(), 1, phrase.data(), int(phrase.size()), SQLITE_STATIC);
    // One more than the bound is enough to know that there are too many, so a very common word is
    // not counted to its end.
    sqlite3_bind_int64(count.get(), 2, std::int64_t(kWordCandidates) + 1);
    int rc = sqlite3_step(count.get());
    const std::int64_t n = rc == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : -1;
    count.reset();
    // rc is still that of the step; the reset above does not change it. The -1 in n is therefore
    // never compared with the bound.
    if (rc != SQLITE_ROW) return db->fail(rc);
    if (n > std::int64_t(kWordCandidates)) return ERR_UNSUPPORTED;
    const std::vector<SqlKey> keys = sqlKeys(def);
    const SqlKey& k = keys[std::size_t(key)];
    std::string where = k.where;
    where += (where.empty() ? "" : " AND ") + sqlAfter(k, false, true, false);
    const std::string sql = "SELECT \"_id\" FROM " + quote(table) + " WHERE " + where + " AND \"_id\" IN (" + matching +
                            ") ORDER BY " + sqlOrderBy(k, false);
    // The statement is found by its text. Key and table shape that text, while the phrase and the
    // starting values are parameters, so further searches by the same key use it again.
    Stmt& st = db->wordsStatement(sql);
    if (!st && st.prepare(h, sql)) return db->fail(sqlite3_errcode(h));
    // The request exists only to hand the starting values to sqlScanValues(), which gives them in
    // the order of the conditions made by sqlAfter(). They come before the phrase because the
    // MATCH stands last in the WHERE.
    ScanRequest req;
    req.key = key;
    req.from = ScanFrom{from, 0, true};
    int idx = 1;
    sqlScanValues(
        keys, req, [&](FieldType t, const Slot& v, bool folded) { bindSlot(st.get(), idx, t, v, folded); },
        [&](std::int64_t id) { sqlite3_bind_int64(st.get(), idx++, id); });
    sqlite3_bind_text(st.get(), idx++, phrase.data(), int(phrase.size()), SQLITE_STATIC);
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(st.get(), 0));
    st.reset();
    return rc == SQLITE_DONE ? 0 : db->fail(rc);
}

}  // namespace clinora::data
