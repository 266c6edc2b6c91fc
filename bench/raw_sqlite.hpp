#pragma once
// The raw baselines' database: "raw.db" in a folder, with the journal and
// cache settings the SQLite driver uses, so only the layers above differ.
#include <sqlite3.h>

#include <string>

namespace clinora::bench {

inline sqlite3* rawOpen(const std::string& dir) {
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16000", nullptr, nullptr,
                 nullptr);
    return db;
}

}  // namespace clinora::bench
