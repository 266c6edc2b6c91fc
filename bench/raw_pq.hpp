#pragma once
// Whole rows and changed columns written by hand with libpq into a table
// made like the engine's on the server (CREATE TABLE ... LIKE): every
// column and the folded key columns, bound as text from a record buffer's
// slots with prepared statements, as a hand-written program would keep them.
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/data/keyfold.hpp"
#include "platform/data/record.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/rt/text.hpp"

namespace clinora::bench {

// A statement that must succeed; its result (tuples or none).
inline PGresult* pqMust(PGconn* c, PGresult* r) {
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(c));
        std::exit(1);
    }
    return r;
}
inline void pqRun(PGconn* c, const std::string& sql) { PQclear(pqMust(c, PQexec(c, sql.c_str()))); }

// Prepared statements by name, run with text parameters.
class PqStatements {
public:
    explicit PqStatements(PGconn* c) : c_(c) {}
    const std::string& prepare(const std::string& sql) {
        std::string& name = names_[sql];
        if (name.empty()) {
            name = "s" + std::to_string(names_.size());
            PQclear(pqMust(c_, PQprepare(c_, name.c_str(), sql.c_str(), 0, nullptr)));
        }
        return name;
    }
    // The rows of `sql` run with `values`; the caller clears the result.
    PGresult* run(const std::string& sql, const std::vector<std::string>& values) {
        std::vector<const char*> v;
        for (const std::string& s : values) v.push_back(s.c_str());
        return pqMust(c_, PQexecPrepared(c_, prepare(sql).c_str(), int(v.size()), v.data(), nullptr, nullptr, 0));
    }
    void done(const std::string& sql, const std::vector<std::string>& values) { PQclear(run(sql, values)); }

private:
    PGconn* c_;
    std::map<std::string, std::string> names_;
};

class PqTable {
public:
    PqTable(PqStatements& st, const data::FileDef& def, std::string table)
        : st_(st), def_(def), table_(std::move(table)), folded_(data::foldedFields(def)) {
        std::string cols, values;
        int n = 0;
        for (std::size_t i = 0; i < def_.fields.size(); ++i) {
            if (def_.fields[i].type == data::FieldType::Group) continue;
            for (const std::string& c : columnsOf(int(i + 1))) {
                cols += (cols.empty() ? "\"" : ", \"") + c + "\"";
                values += (values.empty() ? "$" : ", $") + std::to_string(++n);
            }
        }
        insert_ = "INSERT INTO " + table_ + " (" + cols + ") VALUES (" + values + ") RETURNING \"_id\"";
    }

    // The record as a new row; its id.
    std::int64_t add(const data::Record& rec) {
        std::vector<std::string> v;
        for (int no = 1; no <= def_.fieldCount(); ++no)
            if (def_.fields[std::size_t(no - 1)].type != data::FieldType::Group) bind(v, rec, no);
        PGresult* r = st_.run(insert_, v);
        const std::int64_t id = std::atoll(PQgetvalue(r, 0, 0));
        PQclear(r);
        return id;
    }
    // The fields `numbers` of the record written into row id.
    void put(std::int64_t id, const data::Record& rec, const std::vector<int>& numbers) {
        std::string set;
        int n = 0;
        for (int no : numbers)
            for (const std::string& c : columnsOf(no)) set += "\"" + c + "\" = $" + std::to_string(++n) + ", ";
        std::vector<std::string> v;
        for (int no : numbers) bind(v, rec, no);
        v.push_back(std::to_string(id));
        st_.done(
            "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = $" + std::to_string(n + 1),
            v);
    }

private:
    std::vector<std::string> columnsOf(int no) const {
        const data::FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (folded_[std::size_t(no)]) return {f.name, data::foldedColumn(f)};
        return {f.name};
    }
    void bind(std::vector<std::string>& v, const data::Record& rec, int no) const {
        const data::FieldDef& f = def_.fields[std::size_t(no - 1)];
        const data::Slot& s = rec.slot(no);
        if (data::isTextType(f.type)) {
            v.emplace_back(rt::clip(s.s));
            if (folded_[std::size_t(no)]) v.push_back(data::foldKeyText(s.s));
        } else if (data::isRealType(f.type)) {
            v.push_back(std::to_string(s.r));
        } else {
            v.push_back(std::to_string(s.i));
        }
    }

    PqStatements& st_;
    const data::FileDef& def_;
    std::string table_;
    std::vector<bool> folded_;
    std::string insert_;
};

}  // namespace clinora::bench
