/*
 * Turns a file definition into SQL and fills it from a record. RawTable prepares its INSERT at
 * construction and an UPDATE the first time a list of fields is written. The column names and the
 * bound values come from separate walks over the fields, which must agree in order and number;
 * columnsOf() and bind() keep that match, both giving a folded field two places.
 */
#pragma once
// Whole rows and changed columns written by hand into a table made like the
// engine's (bench::copyTables): every column, the folded key columns and the
// memo, bound from a record buffer's slots with prepared statements, as a
// hand-written program would keep them.
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "bench/raw_sqlite.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/record.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/rt/text.hpp"

namespace clinora::bench {

// Borrows the connection and the file definition; both must outlive the object.
class RawTable {
public:
    RawTable(sqlite3* db, const data::FileDef& def, std::string table)
        : db_(db), def_(def), table_(std::move(table)), folded_(data::foldedFields(def)) {
        std::string cols, values;
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            const data::FieldDef& f = def_.fields[i];
            // add() skips the same fields; if only one of them did, every later value would land
            // in the wrong column.
            if (f.type == data::FieldType::Group) continue;
            for (const std::string& c : columnsOf(int(i + 1))) {
                cols += (cols.empty() ? "\"" : ", \"") + c + "\"";
                values += values.empty() ? "?" : ", ?";
            }
        }
        // Memo columns follow the fields, as in add(). The leading comma relies on at least one
        // field column before them.
        for (const auto& m : def_.memos) {
            cols += ", \"" + data::memoColumn(m) + "\"";
            values += ", ?";
        }
        insert_ = rawPrepare(db_, "INSERT INTO \"" + table_ + "\" (" + cols + ") VALUES (" + values + ")");
    }
    ~RawTable() {
        sqlite3_finalize(insert_);
        for (auto& [_, st] : updates_) sqlite3_finalize(st);
    }
    RawTable(const RawTable&) = delete;
    RawTable& operator=(const RawTable&) = delete;

    // The record as a new row; its id.
    std::int64_t add(const data::Record& rec) {
        int at = 1;
        for (int no = 1; no <= def_.fieldCount(); ++no)
            if (def_.fields[std::size_t(no - 1)].type != data::FieldType::Group) bind(insert_, at, rec, no);
        for (std::size_t m = 0; m < def_.memos.size(); ++m)
            sqlite3_bind_text(insert_, at++, rec.memo().data(), int(rec.memo().size()), SQLITE_TRANSIENT);
        rawDone(db_, insert_);
        // Read straight after the insert, since the connection remembers only its latest one.
        return sqlite3_last_insert_rowid(db_);
    }
    // The fields `numbers` of the record written into row id.
    void put(std::int64_t id, const data::Record& rec, const std::vector<int>& numbers) {
        // The list's order is part of the key: {2, 5} and {5, 2} get separate statements.
        sqlite3_stmt*& st = updates_[numbers];
        if (!st) {
            std::string set;
            for (int no : numbers)
                for (const std::string& c : columnsOf(no)) set += "\"" + c + "\" = ?, ";
            st = rawPrepare(db_, "UPDATE \"" + table_ + "\" SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ?");
        }
        // With numbers {2, 5} and only field 2 folded, field 2 takes places 1 and 2, field 5 takes
        // 3 and the row id 4.
        int at = 1;
        for (int no : numbers) bind(st, at, rec, no);
        sqlite3_bind_int64(st, at, id);
        rawDone(db_, st);
    }

private:
    std::vector<std::string> columnsOf(int no) const {
        const data::FieldDef& f = def_.fields[std::size_t(no - 1)];
        // Field numbers start at 1: folded_ is indexed by the number itself, def_.fields by the
        // number less one.
        if (folded_[std::size_t(no)]) return {f.name, data::foldedColumn(f)};
        return {f.name};
    }
    // Moves at past the places it fills, so the caller can go on from there.
    void bind(sqlite3_stmt* st, int& at, const data::Record& rec, int no) {
        const data::FieldDef& f = def_.fields[std::size_t(no - 1)];
        const data::Slot& s = rec.slot(no);
        if (data::isTextType(f.type)) {
            const std::string_view v = rt::clip(s.s);
            sqlite3_bind_text(st, at++, v.data(), int(v.size()), SQLITE_TRANSIENT);
            if (folded_[std::size_t(no)]) {
                // The key is made from the slot's unclipped text. It is a local that ends before
                // the statement runs, hence SQLITE_TRANSIENT, which makes SQLite copy it.
                const std::string k = data::foldKeyText(s.s);
                sqlite3_bind_text(st, at++, k.data(), int(k.size()), SQLITE_TRANSIENT);
            }
        } else if (data::isRealType(f.type)) {
            sqlite3_bind_double(st, at++, s.r);
        } else {
            sqlite3_bind_int64(st, at++, s.i);
        }
    }

    sqlite3* db_;
    const data::FileDef& def_;
    std::string table_;
    std::vector<bool> folded_;
    sqlite3_stmt* insert_ = nullptr;
    std::map<std::vector<int>, sqlite3_stmt*> updates_;
};

}  // namespace clinora::bench
