// The SQLite driver's transactions: writing ones, the read transactions of
// beginReading, savepoints, and the rows kept within a transaction.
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

// Ends an open read transaction first, since SQLite refuses a BEGIN inside another one, then takes
// the folder's turn and uses what that returns as busyMs_ for the BEGIN alone. Each failure after
// that gives the turn back. The raised rowsToken_ makes keptRows() clear the rows of an earlier
// transaction before one of them is used.
int SqliteDatabase::begin(std::chrono::milliseconds timeout) {
    if (inTransaction()) return ERR_IN_TRANSACTION;
    if (damagedForWriting(false)) {
        message_ = damaged_;
        return lastCode_ = ERR_DRIVER;
    }
    stopReading();
    busyMs_ = int(turn_.take(folder_, timeout).count());
    savepoints_ = 0;
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    busyMs_ = kBusyMs;
    ++rowsToken_;
    if (rc != SQLITE_OK) {
        turn_.leave();
        fail(rc);
        return ERR_TRANSACTION;
    }
    // The header's note of a damage, read within the transaction: no write
    // of another station's comes between.
    if (headerNoted()) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        turn_.leave();
        damagedForWriting();
        message_ = damaged_;
        return lastCode_ = ERR_DRIVER;
    }
    return 0;
}

int SqliteDatabase::commit() {
    if (!inTransaction()) return ERR_TRANSACTION;
    dropKeptRows();
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        turn_.leave();
        flagHeaderWhenDue();
    } else {
        // The refusal is recorded before the ROLLBACK runs, which sets the connection's error
        // anew.
        const int code = fail(rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        turn_.leave();
        ++writes_;
        // A new epoch makes imageOf() refuse the image a handle holds, which may show a write just
        // undone.
        ++epoch_;
        recheckTables();
        flagHeaderWhenDue();
        // A full disk says so, and where, instead of the bare refusal.
        return (rc & 0xFF) == SQLITE_FULL ? code : ERR_TRANSACTION;
    }
    return 0;
}

int SqliteDatabase::rollback() {
    if (!inTransaction()) {
        turn_.leave();  // the store ended the transaction itself
        return ERR_ROLLBACK;
    }
    int rc = sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    turn_.leave();
    flagHeaderWhenDue();
    ++writes_;
    ++epoch_;
    dropKeptRows();
    recheckTables();
    versions_ = -1;  // a column added inside it went with it
    return rc == SQLITE_OK ? 0 : (fail(rc), ERR_ROLLBACK);
}

// readers_ counts the nested calls and only the first opens a transaction: two calls and two
// endReading() give one BEGIN and one COMMIT. Inside a write transaction the call is counted and
// nothing is opened. BEGIN DEFERRED takes no lock; the snapshot starts with the first read after
// it.
int SqliteDatabase::beginReading() {
    if (readers_++ > 0 || inTransaction()) return 0;
    if (int rc = sqlite3_exec(db_, "BEGIN DEFERRED", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        --readers_;
        return fail(rc);
    }
    reading_ = true;
    return 0;
}

void SqliteDatabase::endReading() {
    if (readers_ > 0 && --readers_ == 0) stopReading();
}

// A write may call this while callers are still counted in readers_. The count stays, and the last
// endReading() then finds reading_ false and sends no COMMIT.
void SqliteDatabase::stopReading() {
    if (!reading_) return;
    reading_ = false;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

int SqliteDatabase::savepoint() {
    if (!inTransaction()) return ERR_TRANSACTION;
    // The name comes from the depth: with one savepoint open the next is p2. A refused SAVEPOINT
    // puts the count back, so that names and depth keep matching.
    int rc = sqlite3_exec(db_, ("SAVEPOINT p" + std::to_string(++savepoints_)).c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) --savepoints_;
    return rc == SQLITE_OK ? 0 : (fail(rc), ERR_TRANSACTION);
}

int SqliteDatabase::rollbackToSavepoint() {
    if (!inTransaction() || savepoints_ == 0) return ERR_ROLLBACK;
    const std::string name = "p" + std::to_string(savepoints_--);
    // ROLLBACK TO undoes the writes but leaves the savepoint standing; the RELEASE takes it off as
    // well. With p1 and p2 open, p2 goes and p1 is the next to end.
    int rc = sqlite3_exec(db_, ("ROLLBACK TO " + name + "; RELEASE " + name).c_str(), nullptr, nullptr, nullptr);
    // As after a rollback: what was kept may be what the savepoint undid.
    ++writes_;
    ++epoch_;
    ++rowsToken_;
    for (auto& t : tables_) t.second->rows.clear();
    recheckTables();
    versions_ = -1;
    return rc == SQLITE_OK ? 0 : (fail(rc), ERR_ROLLBACK);
}

// Nothing is undone here, so images and kept rows stay good.
int SqliteDatabase::releaseSavepoint() {
    if (!inTransaction() || savepoints_ == 0) return ERR_TRANSACTION;
    int rc = sqlite3_exec(db_, ("RELEASE p" + std::to_string(savepoints_--)).c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : (fail(rc), ERR_TRANSACTION);
}

void SqliteDatabase::dropKeptRows() {
    ++rowsToken_;
    for (auto& t : tables_) t.second->rows.clear();
}

std::int64_t SqliteDatabase::dataVersion() {
    if (!dataVersion_ && dataVersion_.prepare(db_, "PRAGMA data_version")) return -1;
    std::int64_t v = -1;
    if (sqlite3_step(dataVersion_.get()) == SQLITE_ROW) v = sqlite3_column_int64(dataVersion_.get(), 0);
    sqlite3_reset(dataVersion_.get());
    unsigned pager = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &pager) == SQLITE_OK) return pager;
    return v;
}

// Asks the pager alone, without a read: the answer is as of this connection's last look at the
// file.
std::int64_t SqliteDatabase::readDataVersion() {
    unsigned pager = 0;
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &pager) != SQLITE_OK) return dataVersion();
    return pager;
}

}  // namespace clinora::data::lite

namespace clinora::data {

int sqliteSavepoint(Database& db, SavepointStep step) { return savepointOf<SqliteDatabase>(db, step); }

int savepoint(Database& db, SavepointStep step) {
    const int rc = sqliteSavepoint(db, step);
    // Only ERR_UNSUPPORTED passes the step on to the server driver; another failure is returned as
    // it is.
    return rc == ERR_UNSUPPORTED ? serverSavepoint(db, step) : rc;
}

}  // namespace clinora::data
