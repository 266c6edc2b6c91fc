#pragma once
// The raw baselines' database: "raw.db" in a folder, with the journal and
// cache settings the SQLite driver uses, so only the layers above differ.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace clinora::bench {

inline sqlite3* rawOpen(const std::string& dir) {
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-16000", nullptr, nullptr,
                 nullptr);
    return db;
}

inline void rawExec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error);
        std::exit(1);
    }
}

inline sqlite3_stmt* rawPrepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(db));
        std::exit(1);
    }
    return st;
}

// A write that must succeed: the statement run, then reset for the next one.
inline void rawDone(sqlite3* db, sqlite3_stmt* st) {
    if (sqlite3_step(st) != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    sqlite3_reset(st);
}

inline void bindText(sqlite3_stmt* st, int i, const std::string& v) {
    sqlite3_bind_text(st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
}

inline std::string columnText(sqlite3_stmt* st, int i) {
    const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? p : "";
}

// A file's table from its stored name ("datos\\IVPROSER.TPS"): no folder, no extension.
inline std::string tableOf(std::string stored) {
    stored = stored.substr(stored.find_last_of("\\/") + 1);
    return stored.substr(0, stored.find('.'));
}

// The engine's stored tables (columns, keys, and their rows when `rows`)
// made again in the raw database, so a baseline writes rows as wide and
// as indexed as the engine's.
inline void copyTables(sqlite3* raw, const std::string& engineFile, const std::vector<std::string>& tables, bool rows) {
    rawExec(raw, "ATTACH DATABASE '" + engineFile + "' AS eng");
    rawExec(raw, "BEGIN");
    for (const std::string& t : tables) {
        sqlite3_stmt* st = rawPrepare(raw,
                                      "SELECT sql FROM eng.sqlite_master WHERE tbl_name = ?1 AND sql IS NOT NULL "
                                      "AND type IN ('table', 'index') "  // not a word index's triggers
                                      "ORDER BY type DESC");             // the table before its indexes
        sqlite3_bind_text(st, 1, t.data(), int(t.size()), SQLITE_TRANSIENT);
        int made = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            rawExec(raw, reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            ++made;
        }
        sqlite3_finalize(st);
        if (!made) {
            std::fprintf(stderr, "no stored table %s\n", t.c_str());
            std::exit(1);
        }
        if (rows) rawExec(raw, "INSERT INTO main.\"" + t + "\" SELECT * FROM eng.\"" + t + "\"");
    }
    rawExec(raw, "COMMIT");
    rawExec(raw, "DETACH DATABASE eng");
}

}  // namespace clinora::bench
