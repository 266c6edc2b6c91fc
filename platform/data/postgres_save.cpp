// The server driver's transactions and save scopes: begin, commit and
// savepoints, the writes sent late, the rows a save keeps, reads ahead,
// and the scopes whose reads lock nothing (UnlockedReads) or add up (AddedUp).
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

// The files (by their stored definition) whose reads inside a save of this
// thread lock nothing (UnlockedReads), once per scope that names them.
thread_local std::vector<const FileDef*> t_unlockedReads;

// Compares the address of the stored definition, not a file name, so the scope and the table
// asking must both hold the same storageDef() object. A file named by two nested scopes is in the
// list twice and stays unlocked until both have ended.
bool readsUnlocked(const FileDef* def) {
    return std::find(t_unlockedReads.begin(), t_unlockedReads.end(), def) != t_unlockedReads.end();
}

// The files a save of this thread adds to (AddedUp): by field number (1-based),
// whether the save's changes of it are added.
struct AddedUpFile {
    const FileDef* def;
    std::vector<bool> adds;
};
thread_local std::vector<AddedUpFile> t_addedUp;

// Searched from the newest entry back, so that with nested scopes over one file the innermost
// decides which fields add. The pointer goes into t_addedUp itself: it must be used before another
// AddedUp scope opens or closes on this thread, which may move or erase the entry.
const std::vector<bool>* addedUpFields(const FileDef* def) {
    for (auto it = t_addedUp.rbegin(); it != t_addedUp.rend(); ++it)
        if (it->def == def) return &it->adds;
    return nullptr;
}

// Starts the transaction and resets what the last one left: queued writes, kept error codes, the
// savepoint count. Raising transactions_ is what makes kept rows, missing keys and added rows of
// an earlier transaction stale, as those stores compare their own number with it. All of it goes
// in one exec, whose last statement yields the one row checked below.
int ServerDatabase::begin(std::chrono::milliseconds timeout) {
    if (inTransaction()) return ERR_IN_TRANSACTION;
    if (int rc = usable()) return rc;
    conflicted_ = false;
    deferred_.clear();
    deferredRc_ = 0;
    abortedRc_ = 0;
    savepoints_ = 0;
    ++transactions_;
    // At least 1, because the server takes a lock_timeout of 0 as no timeout at all, and a caller
    // asking for no wait would then wait without end.
    long long ms = std::max<long long>(1, timeout.count());
    // A writing transaction's statements go by key, so their plans do not
    // hang on the values: each is planned once, where the server would
    // plan the first five runs of each again (a station's first saves).
    const bool generic = conn_.get() && pqCalls().PQserverVersion(conn_.get()) >= 120000;
    // With concurrent writes there is no common lock. Otherwise every writer queues here on one
    // advisory lock for at most the caller's timeout; once it is held the timeout becomes kBusyMs
    // for the statements that follow. SET LOCAL and the xact lock both end with the transaction,
    // so nothing has to be undone.
    std::string sql = concurrentWrites()
                          ? std::string(generic ? "BEGIN; SET LOCAL plan_cache_mode = force_generic_plan" : "BEGIN")
                          : "BEGIN; SET LOCAL lock_timeout = " + std::to_string(ms) +
                                "; SELECT pg_advisory_xact_lock(" + toText(std::int64_t(2) ^ salt()) +
                                "); SET LOCAL lock_timeout = " + std::to_string(kBusyMs);
    // The transaction's number, for asking whether it was kept when the
    // answer to its commit never comes (lostCommit).
    sql += "; SELECT txid_current()";
    Result r = conn_.exec(sql);
    // Nothing was written yet: a connection found gone is made again.
    if (pqCalls().PQresultStatus(r.r) != PGRES_TUPLES_OK && !conn_.alive() && conn_.reset()) r = conn_.exec(sql);
    // A begin that failed halfway (the advisory lock timed out, say) leaves the server inside a
    // failed transaction; the ROLLBACK clears it, or the next begin() would answer
    // ERR_IN_TRANSACTION.
    if (pqCalls().PQresultStatus(r.r) != PGRES_TUPLES_OK || r.rows() != 1) {
        fail(r);
        if (conn_.alive()) conn_.exec("ROLLBACK");
        return ERR_TRANSACTION;
    }
    xid_ = intOf(r.at(0, 0));
    return 0;
}

// Settles a commit whose answer was lost by asking the server for the fate of xid_. It returns 0
// when the transaction was kept, an error saying the connection was lost when it was not, and
// another error when the server could not tell, since repeating the save might then store it
// twice.
int ServerDatabase::lostCommit() {
    deferred_.clear();
    deferredRc_ = abortedRc_ = 0;
    endBroken();
    Params p;
    p.integer(xid_);
    // The session that went may still be ending: it has the transaction
    // "in progress" until the server has kept or undone it.
    for (int attempt = 1; attempt <= 50; ++attempt) {
        // The wait grows by 2 ms an attempt: 2, 4, 6 and so on up to 100, about two and a half
        // seconds over the 50 attempts. A null status becomes the empty text, which is neither
        // "committed" nor "in progress" and so counts as not kept.
        Result r = conn_.run("SELECT txid_status(?::bigint)", p);
        if (pqCalls().PQresultStatus(r.r) != PGRES_TUPLES_OK || r.rows() != 1) break;
        const std::string_view status = r.null(0, 0) ? "" : r.at(0, 0);
        if (status == "committed") return 0;
        if (status != "in progress") {
            message_ = lostText(settings_);
            return lastCode_ = ERR_DRIVER;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * attempt));
    }
    message_ = "Se perdió la conexión con el servidor de datos (" + serverName(settings_) +
               ") al confirmar la grabación, y no se pudo saber si quedó guardada: compruébelo antes de repetirla";
    return lastCode_ = ERR_DRIVER;
}

// Ends the transaction in one of four ways: a broken connection or an earlier failure undoes it,
// queued writes travel together with the COMMIT, and with nothing queued a plain COMMIT is sent.
// Except when lostCommit() has to ask, 0 means that the server answered COMMIT.
int ServerDatabase::commit() {
    if (broken_) {
        endBroken();
        return ERR_TRANSACTION;
    }
    if (!inTransaction()) return ERR_TRANSACTION;
    if (aborted()) {
        // A statement failed and nothing took it back: the server keeps
        // nothing of the transaction, and its first failure says why.
        conn_.exec("ROLLBACK");
        // The message and code of the first failure are given back here, after the ROLLBACK, so
        // that the caller sees the cause and not the later refusals of an aborted transaction. A
        // failed late write takes precedence over abortedRc_.
        message_ = abortedMessage_;
        lastCode_ = deferredRc_ ? deferredRc_ : abortedRc_;
        abortedRc_ = deferredRc_ = 0;
        deferred_.clear();
        ++writes_;
        return ERR_TRANSACTION;
    }
    // The writes kept go with the commit, in one round trip: each one
    // fails on the server when it finds no row, so that the commit after
    // it never keeps the rest.
    Result r;
    if (!deferredRc_ && !deferred_.empty()) {
        const Connection::Statement commitStatement{"COMMIT", {}};
        std::vector<Result> committed;
        // On success the only entry of committed is the answer to COMMIT. On failure r stays null
        // and flush has set deferredRc_, so the block below undoes the transaction and the plain
        // COMMIT further down is not reached.
        if (flush({&commitStatement}, committed, true) == 0) r = std::move(committed.back());
        // The commit went with the writes: whether the server kept them
        // is asked, not guessed.
        if (!conn_.alive()) return lostCommit();
    }
    if (deferredRc_ || broken_) {
        // A write sent late failed: nothing of the transaction is kept.
        deferredRc_ = abortedRc_ = 0;
        if (broken_)
            endBroken();
        else if (inTransaction())
            conn_.exec("ROLLBACK");
        ++writes_;
        return ERR_TRANSACTION;
    }
    // A null r means there was nothing queued and so no COMMIT has gone out yet; with an answer
    // already in hand a second COMMIT would be wrong.
    if (!r.r) r = conn_.exec("COMMIT");
    if (!conn_.alive()) return lostCommit();
    // An aborted transaction "commits" as a rollback.
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK || std::strcmp(pqCalls().PQcmdStatus(r.r), "COMMIT") != 0) {
        if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK)
            fail(r);
        else
            message_ = "El servidor de datos deshizo la transacción por un error anterior";
        if (!conn_.alive())
            endBroken();
        else if (inTransaction())
            conn_.exec("ROLLBACK");
        // The rows this transaction wrote are gone again, so the write counter moves as it does
        // for a write; the other ways of undoing a transaction here do the same.
        ++writes_;
        return ERR_TRANSACTION;
    }
    return 0;
}

// Queued writes are simply dropped, as they have not reached the server. On a broken connection
// there is nothing to send, and the call succeeds after clearing that state; without a transaction
// it answers ERR_ROLLBACK.
int ServerDatabase::rollback() {
    deferred_.clear();
    deferredRc_ = 0;
    abortedRc_ = 0;
    savepoints_ = 0;
    if (broken_) {
        endBroken();
        return 0;  // the server undid it when the connection went
    }
    if (!inTransaction()) return ERR_ROLLBACK;
    Result r = conn_.exec("ROLLBACK");
    ++writes_;
    return pqCalls().PQresultStatus(r.r) == PGRES_COMMAND_OK ? 0 : (fail(r), ERR_ROLLBACK);
}

// A broken connection still counts as being in a transaction, so that work goes on failing until
// the caller ends it with commit() or rollback(), instead of continuing outside any transaction. A
// transaction in error counts too, since it still needs its ROLLBACK.
bool ServerDatabase::inTransaction() const {
    if (broken_) return true;
    auto s = pqCalls().PQtransactionStatus(conn_.get());
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

// Savepoints are named by depth: with two open the next is p3. The count rises only after the
// server has accepted it, so a failed SAVEPOINT leaves the numbering in step with the server.
int ServerDatabase::savepoint() {
    if (!inTransaction()) return ERR_TRANSACTION;
    if (int rc = command("SAVEPOINT p" + std::to_string(savepoints_ + 1))) return rc;
    ++savepoints_;
    return 0;
}

// Goes back to the newest savepoint and removes it: with two open, p2 is undone and released and
// one remains. ROLLBACK TO alone would leave the savepoint standing on the server, hence the
// RELEASE, after which the name can be used again.
int ServerDatabase::rollbackToSavepoint() {
    if (broken_) return usable();
    if (!inTransaction() || savepoints_ == 0) return ERR_ROLLBACK;
    const std::string name = "p" + std::to_string(savepoints_--);
    deferred_.clear();
    deferredRc_ = 0;
    Result r = conn_.exec("ROLLBACK TO SAVEPOINT " + name + "; RELEASE SAVEPOINT " + name);
    // A new number although the transaction goes on: rows kept since the savepoint may hold values
    // just undone, so the stores that compare this number must start empty.
    ++transactions_;
    ++writes_;
    if (pqCalls().PQresultStatus(r.r) != PGRES_COMMAND_OK) return conn_.alive() ? (fail(r), ERR_ROLLBACK) : lost();
    // Only now is the earlier failure taken back. Had the server refused the rollback, the
    // transaction would still be aborted and must go on reporting it.
    abortedRc_ = 0;
    return 0;
}

int ServerDatabase::releaseSavepoint() {
    if (!inTransaction() || savepoints_ == 0) return ERR_TRANSACTION;
    if (int rc = command("RELEASE SAVEPOINT p" + std::to_string(savepoints_))) return rc;
    --savepoints_;
    return 0;
}

// Queues a write for the next flush instead of sending it. Its table and id go along because they
// are needed to tell a changed record from a missing one if the write finds no row; insert marks
// those for which a duplicate key means another station's record.
void ServerDatabase::defer(std::string sql, Params p, std::string table, std::int64_t id, bool insert) {
    deferred_.push_back({{std::move(sql), std::move(p)}, std::move(table), id, insert});
    ++writes_;
}

// Hands out record numbers from a stock of 32 a table, so that one round trip serves many inserts.
// A sequence does not go back on rollback, so numbers left over stay usable in later transactions;
// gaps in the numbering are normal.
int ServerDatabase::takeId(const std::string& table, std::int64_t& id) {
    std::vector<std::int64_t>& ids = reservedIds_[table];
    if (ids.empty()) {
        Params p;
        p.text(table);
        Result r;
        if (int rc = query("SELECT nextval(pg_get_serial_sequence(?, '_id')) FROM generate_series(1, 32)", p, r))
            return rc;
        // Pushed in reverse because they are taken from the back: of 101 to 132, 101 ends up last
        // and is handed out first.
        for (int i = r.rows() - 1; i >= 0; --i) ids.push_back(intOf(r.at(i, 0)));
        if (ids.empty()) return ERR_DRIVER;
    }
    id = ids.back();
    ids.pop_back();
    return 0;
}

// The way into all that a save remembers of a table. It answers null when nothing may be served
// from memory (no save, a broken connection, a failed write), and callers then go to the server.
// The first call under a new transaction number empties the four stores together, so none outlives
// the others.
ServerDatabase::KeptRows* ServerDatabase::kept(const std::string& table, bool lookups) {
    if (!saving() || broken_ || deferredRc_ || aborted()) return nullptr;
    if (keptIn_ != transactions_) {
        kept_.clear();
        lookups_.clear();
        missing_.clear();
        missingLocked_.clear();
        keptIn_ = transactions_;
    }
    return &(lookups ? lookups_ : kept_)[table];
}

// kept() is called for its checks and for its clearing of stale stores, not for the rows: missing_
// must not be read before it has run.
std::set<std::string>* ServerDatabase::missingLookups(const std::string& table) {
    return kept(table, true) ? &missing_[table] : nullptr;
}

std::set<std::string>* ServerDatabase::missingLocked(const std::string& table) {
    return kept(table) ? &missingLocked_[table] : nullptr;
}

// The fields that add, for a row this transaction has already updated by adding; null for other
// rows. Entries of an older transaction are ignored here by their number and cleared by the next
// noteAdded().
const std::vector<bool>* ServerDatabase::addedRow(const std::string& table, std::int64_t id) {
    if (addedIn_ != transactions_) return nullptr;
    auto t = added_.find(table);
    return t != added_.end() && t->second.second.count(id) ? &t->second.first : nullptr;
}

void ServerDatabase::noteAdded(const std::string& table, std::int64_t id, const std::vector<bool>& adds) {
    if (addedIn_ != transactions_) {
        added_.clear();
        addedIn_ = transactions_;
    }
    auto& t = added_[table];
    // The first update's fields stand for the whole table in this transaction; later calls only
    // add their row's id.
    if (t.first.empty()) t.first = adds;
    t.second.insert(id);
}

void ServerDatabase::forgetKept(const std::string& table) {
    kept_.erase(table);
    lookups_.erase(table);
    missing_.erase(table);
    missingLocked_.erase(table);
}

// Sends the queued writes and then these reads in one go, so the reads see the save's own writes.
// A failure already recorded is returned without sending anything, and out has one result for each
// read, in the same order.
int ServerDatabase::queryAll(const std::vector<const Connection::Statement*>& reads, std::vector<Result>& out) {
    if (int rc = usable()) return rc;
    if (deferredRc_) return deferredRc_;
    if (aborted()) {
        message_ = abortedMessage_;
        return lastCode_ = abortedRc_;
    }
    if (int rc = flush(reads, out)) return rc;
    for (const Result& r : out)
        if (!r.r || pqCalls().PQresultStatus(r.r) != PGRES_TUPLES_OK) return conn_.alive() && r.r ? fail(r) : lost();
    return 0;
}

int ServerDatabase::flush(const Connection::Statement* last, Result& r) {
    std::vector<Result> lasts;
    if (int rc =
            flush(last ? std::vector<const Connection::Statement*>{last} : std::vector<const Connection::Statement*>{},
                  lasts))
        return rc;
    if (last) r = std::move(lasts.back());
    return 0;
}

// Sends the queued writes, then the statements in lasts, as one pipeline, and judges the writes in
// order. The first that failed sets deferredRc_, which stops later reads and makes commit() undo
// everything. Only when all writes succeeded does out receive the results of lasts.
int ServerDatabase::flush(const std::vector<const Connection::Statement*>& lasts, std::vector<Result>& out,
                          bool failOnServer) {
    std::vector<Deferred> writes;
    // The queue is emptied before sending, so that a failure cannot lead to the same writes being
    // sent a second time.
    writes.swap(deferred_);
    // An update that matches no row is no error to the server, and a COMMIT behind it would keep
    // the rest. Wrapped this way, one row gives 1 / 1 and passes, while no row gives 1 / 0, an
    // error that stops the COMMIT in the same pipeline.
    if (failOnServer)
        for (Deferred& d : writes) d.statement.sql = "WITH w AS (" + d.statement.sql + ") SELECT 1 / count(*) FROM w";
    std::vector<const Connection::Statement*> batch;
    batch.reserve(writes.size() + lasts.size());
    for (const Deferred& d : writes) batch.push_back(&d.statement);
    batch.insert(batch.end(), lasts.begin(), lasts.end());
    std::vector<Result> results = conn_.pipeline(batch);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        Result& w = results[i];
        const ExecStatusType st = w.r ? pqCalls().PQresultStatus(w.r) : PGRES_FATAL_ERROR;
        if (st == PGRES_TUPLES_OK && w.rows() == 1) continue;
        if (!conn_.alive()) return deferredRc_ = lost();
        const char* state = w.r ? pqCalls().PQresultErrorField(w.r, PG_DIAG_SQLSTATE) : nullptr;
        if (writes[i].insert && state && std::strcmp(state, "23505") == 0) {
            // Another station's record of the same key, added without the
            // key's lock: the save runs again and finds it.
            noteConflict();
            message_.clear();
            return deferredRc_ = lastCode_ = ERR_DUPLICATE;
        }
        // Two signs of the same thing: without the wrapper the write answers with no row, with it
        // the division by zero arrives as an error. Both mean that the WHERE found nothing.
        const bool noRow = st == PGRES_TUPLES_OK || (failOnServer && state && std::strcmp(state, "22012") == 0);
        if (noRow) {
            // Changed by another station since it was read, or gone: asked
            // after the transaction is undone when the server stopped it.
            if (st != PGRES_TUPLES_OK) conn_.exec("ROLLBACK");
            // Looks the id up once more: if it is there, the record was changed since it was read
            // (ERR_CHANGED); if not, it was deleted (ERR_NOT_FOUND).
            Params q;
            q.integer(writes[i].id);
            Result e = conn_.run("SELECT 1 FROM " + writes[i].table + " WHERE \"_id\" = ?", q);
            message_.clear();
            return deferredRc_ = lastCode_ = e.rows() ? ERR_CHANGED : ERR_NOT_FOUND;
        }
        return deferredRc_ = fail(w);
    }
    // The first writes.size() results belong to the writes and are done with; the remaining ones
    // answer lasts.
    out.assign(std::make_move_iterator(results.begin() + std::ptrdiff_t(writes.size())),
               std::make_move_iterator(results.end()));
    return 0;
}

// Bounds the memory of a long save, separately for rows read with a lock and for look-ups. When a
// table is full new rows are not kept, but a row already there is still brought up to date, since
// a stale copy would be served as current.
constexpr std::size_t kKeptPerTable = 1024;

// Keeps a row just read, so that the save can have it again without a round trip. lookup picks the
// store: rows read without a lock are held apart from those the save has locked.
void ServerTable::keepRead(const StoredRow& row, const Slot* cells, const std::string* memo, bool lookup) {
    ServerDatabase::KeptRows* rows = db_.kept(table_, lookup);
    if (!rows || (rows->size() >= kKeptPerTable && !rows->count(row.id))) return;
    ServerDatabase::KeptRow& k = (*rows)[row.id];
    k.version = row.version;
    k.cells.assign(cells, cells + def_.fields.size());
    k.memo = def_.memos.empty() || !memo ? std::string() : *memo;
}

// As the server stores it and readRow gives it back: texts without trailing
// blanks (a STRING padded again), the memo cut to its size.
void ServerTable::keepWritten(std::int64_t id, std::int64_t version, const Record& rec) {
    // The write may hold values a look-up found missing.
    noLongerMissing(rec);
    ServerDatabase::KeptRows* rows = db_.kept(table_);
    if (!rows) return;
    if (rows->size() >= kKeptPerTable && !rows->count(id)) return;
    ServerDatabase::KeptRow& k = (*rows)[id];
    k.version = version;
    k.cells.assign(def_.fields.size(), Slot{});
    for (std::size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        const Slot& from = rec.slot(int(i) + 1);
        Slot& c = k.cells[i];
        // A group's slot stays empty.
        if (f.type == FieldType::Group) continue;
        c.i = from.i;
        c.r = from.r;
        if (isTextType(f.type)) {
            c.s = std::string(rt::clip(from.s));
            if (f.type == FieldType::String) {
                // Length and padding count characters, not bytes: "Peña" in a STRING of 10 is 5
                // bytes long but 4 characters, and gets 6 blanks.
                std::size_t len = rt::utf8Length(c.s);
                if (len < std::size_t(f.size)) c.s.append(std::size_t(f.size) - len, ' ');
            }
        }
    }
    k.memo =
        def_.memos.empty() ? std::string() : std::string(rt::utf8Left(rec.memo(), std::size_t(def_.memos[0].size)));
}

void ServerTable::forget(std::int64_t id) {
    for (bool lookup : {false, true})
        if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup)) rows->erase(id);
}

// Fills the record from memory as a read would, including its version, noted in the map that
// matches the store. False means the caller must read from the server.
bool ServerTable::serveKept(std::int64_t id, Record& into, StoredRow& row, bool lookup) {
    ServerDatabase::KeptRows* rows = db_.kept(table_, lookup);
    if (!rows) return false;
    auto it = rows->find(id);
    if (it == rows->end()) return false;
    thread_local Page scratch;
    // A copy goes to the record, so that the kept row stays whole whatever takeSlots does with the
    // slots it is handed.
    scratch.cells = it->second.cells;
    scratch.memos.assign(1, it->second.memo);
    row.id = id;
    row.version = it->second.version;
    (lookup ? readUnlocked() : known())[id] = row.version;
    into.takeSlots(scratch.cells.data(), def_.memos.empty() ? nullptr : &scratch.memos[0]);
    return true;
}

// The kept row whose values of a unique key are these (bound as the read
// binds them); 0 when none. Only a unique key's: no row the save cannot see
// can have the same values.
std::int64_t ServerTable::keptByKey(int key, const Params& values, bool lookup) {
    ServerDatabase::KeptRows* rows = db_.kept(table_, lookup);
    const KeyDef& kd = def_.keys[std::size_t(key)];
    if (!rows || rows->empty() || !kd.unique()) return 0;
    const SqlKey& k = keys_[std::size_t(key)];
    // A key with a condition leaves some records out, and blank or zero values are the ones that
    // may fall under it. Such values need not be unique, so a match in memory would not prove it
    // is the right record.
    if (!k.where.empty() &&
        std::all_of(values.v.begin(), values.v.end(), [](const std::string& v) { return v.empty() || v == "0"; }))
        return 0;  // maybe a record the key leaves out
    Params p;
    for (const auto& [id, kr] : *rows) {
        p.clear();
        for (std::size_t c = 0; c < k.cols.size() && c < kd.components.size(); ++c) {
            // Components are field numbers from 1 whose sign is not part of the number: -3 means
            // cells[2].
            const Slot& cell = kr.cells[std::size_t(std::abs(kd.components[c]) - 1)];
            if (isTextType(k.types[c]) && k.folded[c]) {
                Slot folded;
                folded.s = foldKeyText(cell.s);
                p.slot(k.types[c], folded, true);
            } else {
                p.slot(k.types[c], cell, k.folded[c]);
            }
        }
        // Compared as bound parameters, text by text, so the kept cell has to go through the same
        // folding and binding as the value looked for; otherwise equal keys would seem different.
        if (p.v == values.v) return id;
    }
    return 0;
}

// The advisory lock number that stands for a key value with no row to lock yet. Table, key and
// each value in turn enter the hash, so stations looking for the same record reach the same
// number. Two different keys that collide merely wait for each other. The mask clears the sign
// bit, so the number is not negative.
std::int64_t ServerTable::missingKeyLock(int key, const Params& p) const {
    std::uint64_t h = rt::fnv1a64(table_) ^ std::uint64_t(key + 1);
    for (const auto& v : p.v) h = (h * 1099511628211ull) ^ rt::fnv1a64(v);
    return std::int64_t(h & 0x7FFFFFFFFFFFFFFFull);
}

std::string ServerTable::missingName(int key, const Params& p) {
    std::string name = std::to_string(key);
    // The separator keeps the values apart: without it "ab","c" and "a","bc" would give one name.
    for (const std::string& v : p.v) name += '\x1f' + v;
    return name;
}

// Called when the save writes a record: its value for each unique key is struck from both sets, or
// a later read would still be told that the record does not exist.
void ServerTable::noLongerMissing(const Record& rec) {
    std::set<std::string>* sets[] = {db_.missingLookups(table_), db_.missingLocked(table_)};
    if (std::none_of(std::begin(sets), std::end(sets), [](auto* m) { return m && !m->empty(); })) return;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (!def_.keys[key].unique()) continue;
        Params p;
        bindKey(p, keys_[key], keyValuesOf(def_, int(key), rec), keys_[key].cols.size());
        const std::string name = missingName(int(key), p);
        for (auto* m : sets)
            if (m) m->erase(name);
    }
}

std::int64_t ServerTable::missingKeyLock(int key, const KeyValues& kv) const {
    Params p;
    bindKey(p, keys_[std::size_t(key)], kv, keys_[std::size_t(key)].cols.size());
    return missingKeyLock(key, p);
}

// True when no unique key of the table can clash with another record, so that this one can be
// added without asking. It relies on the keys noted by noteMissing(), which are locked and were
// found absent.
bool ServerTable::addsMissingRecord(const Record& rec) {
    std::set<std::string>* locked = db_.missingLocked(table_);
    if (!locked || locked->empty()) return false;
    auto fieldsOf = [&](std::size_t key) {
        std::set<int> f;
        for (int c : def_.keys[key].components) f.insert(std::abs(c));
        return f;
    };
    std::vector<std::set<int>> missing;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (!def_.keys[key].unique()) continue;
        Params p;
        bindKey(p, keys_[key], keyValuesOf(def_, int(key), rec), keys_[key].cols.size());
        if (locked->count(missingName(int(key), p))) missing.push_back(fieldsOf(key));
    }
    if (missing.empty()) return false;
    for (std::size_t key = 0; key < keys_.size(); ++key) {
        if (!def_.keys[key].unique()) continue;
        const std::set<int> f = fieldsOf(key);
        // If fields 1 and 2 together are known to be absent, a key over 1, 2 and 3 cannot clash
        // either, as a clash there would need the same 1 and 2. A key over field 4 alone is not
        // covered and makes the answer false. std::includes needs sorted ranges, which the sets
        // give.
        if (std::none_of(missing.begin(), missing.end(),
                         [&](const std::set<int>& m) { return std::includes(f.begin(), f.end(), m.begin(), m.end()); }))
            return false;
    }
    return true;
}

// Of the values just read ahead, those that no kept row answers. Only whole unique keys qualify:
// with part of a key, or one that allows duplicates, finding nothing says little about the next
// record. Plain look-ups, neither locking nor adding up, give an empty list.
std::vector<KeyValues> ServerTable::missingAhead(int key, std::size_t leading, const std::vector<KeyValues>& values,
                                                 bool lock, bool addsUp) {
    std::vector<KeyValues> out;
    if (!db_.saving() || (!lock && !addsUp) || key < 0 || key >= int(keys_.size())) return out;
    const SqlKey& k = keys_[std::size_t(key)];
    if (!def_.keys[std::size_t(key)].unique() || leading < k.cols.size()) return out;
    for (const KeyValues& kv : values) {
        if (kv.size() < k.cols.size()) continue;
        Params p;
        bindKey(p, k, kv, k.cols.size());
        if (!k.where.empty() &&
            std::all_of(p.v.begin(), p.v.end(), [](const std::string& v) { return v.empty() || v == "0"; }))
            continue;  // a record the key leaves out
        if (!keptByKey(key, p, !lock)) out.push_back(kv);
    }
    return out;
}

// To be called after the second read, made under the key locks: what is in neither store by then
// is absent, and stays so for other stations that take the same lock before adding.
void ServerTable::noteMissing(int key, const std::vector<KeyValues>& missing) {
    std::set<std::string>* locked = db_.missingLocked(table_);
    if (!locked) return;
    const SqlKey& k = keys_[std::size_t(key)];
    for (const KeyValues& kv : missing) {
        Params p;
        bindKey(p, k, kv, k.cols.size());
        if (!keptByKey(key, p) && !keptByKey(key, p, true)) locked->insert(missingName(key, p));
    }
}

// Builds the read of all records whose first leading components match one of the values, without
// sending it. values must not be empty. A value with fewer components than leading gives
// ERR_UNSUPPORTED, and leading is cut to the key's own columns.
int ServerTable::aheadStatement(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock,
                                Connection::Statement& out) {
    if (key < 0 || key >= int(keys_.size())) return ERR_KEY_NOT_FOUND;
    const SqlKey& k = keys_[std::size_t(key)];
    leading = std::min(leading, k.cols.size());
    if (leading == 0) return ERR_UNSUPPORTED;
    const std::string order = " ORDER BY " + sqlOrderBy(k, false) + (lock ? " FOR UPDATE" : "");
    if (values.size() == 1) {
        // One record (a line's document, a customer's month): plain equalities,
        // whose plan the server keeps, where a list is planned at every read.
        if (values[0].size() < leading) return ERR_UNSUPPORTED;
        Params p;
        bindKey(p, k, values[0], leading);
        std::string where;
        for (std::size_t c = 0; c < leading; ++c) where += (c ? " AND " : "") + k.cols[c] + " = ?";
        if (!k.where.empty()) where += " AND " + k.where;
        out.sql = select_ + " WHERE " + where + order;
        out.params = std::move(p);
        return 0;
    }
    // The values as one array a component, so that the statement is the same
    // whatever their number and is prepared once.
    std::vector<std::string> arrays(leading, "{");
    for (const KeyValues& kv : values) {
        if (kv.size() < leading) return ERR_UNSUPPORTED;
        Params one;
        bindKey(one, k, kv, leading);
        for (std::size_t c = 0; c < leading; ++c) {
            std::string& a = arrays[c];
            // Each element is quoted, with quotes and backslashes escaped, so that commas, braces
            // or blanks in a value cannot break the array's text: a"b becomes "a\"b".
            a += a.size() > 1 ? ",\"" : "\"";
            for (char ch : one.v[c]) {
                if (ch == '"' || ch == '\\') a += '\\';
                a += ch;
            }
            a += '"';
        }
    }
    Params p;
    std::string cols, lists;
    // One array a column, read side by side: the values (5, A) and (7, B) become {"5","7"} and
    // {"A","B"}, and unnest turns them back into the pairs (5, A) and (7, B), not into every
    // combination.
    for (std::size_t c = 0; c < leading; ++c) {
        p.text(arrays[c] + "}");
        cols += (c ? ", " : "") + k.cols[c];
        const char* type = k.folded[c] || isTextType(k.types[c]) ? "text"
                           : isRealType(k.types[c])              ? "float8"
                                                                 : "bigint";
        lists += std::string(c ? ", " : "") + "?::" + type + "[]";
    }
    // One component: = ANY, whose plan the server keeps (a list from unnest is
    // planned again at every read); several go as rows of the lists.
    std::string where =
        leading == 1 ? cols + " = ANY(" + lists + ")" : "(" + cols + ") IN (SELECT * FROM unnest(" + lists + "))";
    if (!k.where.empty()) where += " AND " + k.where;
    out.sql = select_ + " WHERE " + where + order;
    out.params = std::move(p);
    return 0;
}

int ServerTable::readAhead(int key, std::size_t leading, const std::vector<KeyValues>& values, bool lock) {
    // A file whose changes are added needs no row lock: the update adds its difference to whatever
    // the server holds by then.
    lock = lock && !addsUp();
    Connection::Statement read;
    if (int rc = aheadStatement(key, leading, values, lock, read)) return rc;
    Result r;
    if (int rc = db_.query(read.sql, read.params, r)) return rc;
    keepAhead(r, lock);
    return 0;
}

// Stores the rows of a read ahead where serveKept() and keptByKey() look for them. lock must be
// the value the statement was built with, as it decides which store the rows go to.
void ServerTable::keepAhead(const Result& r, bool lock) {
    thread_local Page scratch;
    scratch.cells.resize(def_.fields.size());
    scratch.memos.resize(1);
    for (int i = 0; i < r.rows(); ++i) {
        StoredRow row;
        readRow(r, i, scratch.cells.data(), &scratch.memos[0], row);
        if (!lock) {
            // The save already holds this row, perhaps with its own changes, so an unlocked read
            // must not put a second copy of it among the look-ups.
            if (known().count(row.id)) continue;  // this save's own already
            readUnlocked()[row.id] = row.version;
        }
        keepRead(row, scratch.cells.data(), &scratch.memos[0], !lock);
    }
}

std::unordered_map<std::int64_t, std::int64_t>& ServerTable::known() { return known_.of(db_.transactionNumber()); }

bool ServerTable::unlocked() const { return db_.saving() && (readsUnlocked(storage_) || addedUpFields(storage_)); }

const std::vector<bool>* ServerTable::addsUp() const { return db_.saving() ? addedUpFields(storage_) : nullptr; }

// The version the save may rely on when it writes the row, or null if it has none. A version found
// only in a kept row is copied to known() first, so that the pointer returned refers to an entry
// there, which the caller can alter.
std::int64_t* ServerTable::knownVersion(std::int64_t id) {
    auto& versions = known();
    auto it = versions.find(id);
    if (it == versions.end()) {
        ServerDatabase::KeptRows* rows = db_.kept(table_);
        auto k = rows ? rows->find(id) : ServerDatabase::KeptRows::iterator{};
        if (!rows || k == rows->end()) return nullptr;
        it = versions.emplace(id, k->second.version).first;
    }
    return &it->second;
}

std::unordered_map<std::int64_t, std::int64_t>& ServerTable::readUnlocked() {
    return readUnlocked_.of(db_.transactionNumber());
}

// For a row about to be written that was read without a lock: gives the version seen then, once,
// or -1 when there is none or the save already knows the row. The look-up copy is dropped in
// either case, as the write makes it out of date.
std::int64_t ServerTable::versionReadUnlocked(std::int64_t id) {
    if (!db_.saving()) return -1;
    if (ServerDatabase::KeptRows* rows = db_.kept(table_, true)) rows->erase(id);
    auto& read = readUnlocked();
    auto it = read.find(id);
    if (it == read.end() || known().count(id)) return -1;
    const std::int64_t v = it->second;
    read.erase(it);  // written now: locked to the save, its version known
    return v;
}

// Writes only what changed since the row was read, and for the fields marked in adds sends the
// difference. If a total was read as 100 and is now 130, the server adds 30; with another
// station's 150 there meanwhile it ends at 180. It returns -1 when no kept copy exists to compare
// with, and the caller must write another way.
int ServerTable::updateAdding(std::int64_t id, const std::vector<bool>& adds, const Record& rec, StoredRow& row) {
    const ServerDatabase::KeptRow* base = nullptr;
    for (bool lookup : {false, true})
        if (ServerDatabase::KeptRows* rows = db_.kept(table_, lookup); rows && !base) {
            auto it = rows->find(id);
            if (it != rows->end()) base = &it->second;
        }
    if (!base) return -1;
    // shape has a sign for each field, such as ".+=" for unchanged, added and replaced, with an m
    // for the memo. Equal shapes give the same SQL text, so it serves as the key of addingSql_ and
    // the statement is built once for each.
    std::string set, shape;
    Params p;
    for (int no = 1; no <= rec.fieldCount(); ++no) {
        const FieldDef& f = def_.fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        const Slot& now = rec.slot(no);
        const Slot& was = base->cells[std::size_t(no - 1)];
        const bool text = isTextType(f.type), real = isRealType(f.type);
        if (text ? rt::clip(now.s) == rt::clip(was.s) : real ? now.r == was.r : now.i == was.i) {
            shape += '.';
            continue;
        }
        const std::string col = quoteIdentifier(f.name);
        // adds is indexed by field number from 1, so its entry 0 is unused. Texts cannot be added
        // and are replaced even when marked.
        if (!text && std::size_t(no) < adds.size() && adds[std::size_t(no)]) {
            shape += '+';
            set += col + " = " + col + " + ?, ";
            if (real)
                p.v.push_back(toText(now.r - was.r));
            else
                p.integer(now.i - was.i);
            continue;
        }
        shape += '=';
        set += col + " = ?, ";
        p.slot(f.type, now);
        // The folded copy of a text is a column of its own and must change together with it, or
        // searches by key would go on finding the old text.
        if (folded_[std::size_t(no)]) {
            set += quoteIdentifier(foldedColumn(f)) + " = ?, ";
            p.text(foldKeyText(now.s));
        }
    }
    if (!def_.memos.empty()) {
        const std::string memo(rt::utf8Left(rec.memo(), std::size_t(def_.memos[0].size)));
        if (memo != base->memo) {
            shape += 'm';
            set += quoteIdentifier(memoColumn(def_.memos[0])) + " = ?, ";
            p.text(memo);
        }
    }
    const std::int64_t version = base->version + 1;
    row.id = id;
    row.version = version;
    if (shape.find_first_not_of('.') == std::string::npos) return 0;  // nothing changed
    std::string& sql = addingSql_[shape];
    if (sql.empty())
        sql = "UPDATE " + table_ + " SET " + set + "\"_ver\" = \"_ver\" + 1 WHERE \"_id\" = ? RETURNING \"_ver\"";
    // The id goes last because its placeholder, in the WHERE, comes after those of the SET list.
    p.integer(id);
    // A deferred update is judged later by flush(), which reports a missing row then; sent now, it
    // is checked here at once.
    if (db_.canDefer()) {
        db_.defer(sql, std::move(p), table_, id);
    } else {
        Result r;
        if (int rc = db_.guarded([&] { return db_.query(sql, p, r); })) return rc;
        if (r.rows() == 0) {
            forget(id);
            return ERR_NOT_FOUND;
        }
        db_.wrote();
    }
    db_.noteAdded(table_, id, adds);
    // From now on the save serves it as it wrote it.
    if (ServerDatabase::KeptRows* rows = db_.kept(table_, true)) rows->erase(id);
    // The row now counts as written by the save: left here, its version as first read could be
    // used for a later write.
    readUnlocked().erase(id);
    keepWritten(id, version, rec);
    return 0;
}

}  // namespace clinora::data::pg

namespace clinora::data {

bool locksRowsRead(const Database& db) {
    auto* server = dynamic_cast<const ServerDatabase*>(&db);
    return server && server->saving();
}

namespace {

// A table of the handle's own database and table, for what the database
// keeps of a save by table; null outside a save on the server.
std::unique_ptr<ServerTable> savingTable(RecordFile& file) {
    auto* db = dynamic_cast<ServerDatabase*>(file.database());
    PhysicalName pn;
    // The database must be on the server and in the middle of a save, and the name must split into
    // its parts; otherwise callers treat the null as nothing to do.
    if (!db || !db->saving() || !splitPhysicalName(file.name(), pn)) return nullptr;
    return std::make_unique<ServerTable>(*db, file.def().storageDef(), db->qualified(pn.table));
}

}  // namespace

// Outside a save, or with no values, it does nothing and returns 0: reading ahead only saves round
// trips and locks early, and later reads work without it.
int lockAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values) {
    std::unique_ptr<ServerTable> table = values.empty() ? nullptr : savingTable(file);
    return table ? table->readAhead(key, leading, values, true) : 0;
}

int lookAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values) {
    std::unique_ptr<ServerTable> table = values.empty() ? nullptr : savingTable(file);
    return table ? table->readAhead(key, leading, values, false) : 0;
}

// The records a save read ahead by whole unique keys and did not find (a
// month's first totals, a product's first sale): their keys locked at once,
// in one order for every station, and read again (another station's, added
// meanwhile), in one round trip; those still missing are known missing to
// the save, which adds them without asking again.
int aheadOfMissing(ServerDatabase& db, const std::vector<std::unique_ptr<ServerTable>>& tables,
                   const std::vector<const ReadAhead*>& sent, const std::vector<bool>& locks) {
    // missing runs parallel to tables, sent and locks: index i means the same read in all four.
    std::vector<std::vector<KeyValues>> missing(tables.size());
    std::vector<std::int64_t> keyLocks;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const ReadAhead& a = *sent[i];
        missing[i] = tables[i]->missingAhead(a.key, a.leading, a.values, locks[i], tables[i]->addsUp() != nullptr);
        for (const KeyValues& kv : missing[i]) keyLocks.push_back(tables[i]->missingKeyLock(a.key, kv));
    }
    if (keyLocks.empty()) return 0;
    // Sorted so that two stations locking several of the same keys take them in the same order and
    // do not wait for each other in a circle. Repeats are dropped because one lock covers them.
    std::sort(keyLocks.begin(), keyLocks.end());
    keyLocks.erase(std::unique(keyLocks.begin(), keyLocks.end()), keyLocks.end());
    std::string list = "{";
    for (std::int64_t h : keyLocks) list += (list.size() > 1 ? "," : "") + toText(h);
    std::vector<Connection::Statement> statements(1);
    // The locks are taken as the inner rows are produced; counting them brings back a single row
    // however many there are.
    statements[0].sql = "SELECT count(*) FROM (SELECT pg_advisory_xact_lock(h) FROM unnest(?::bigint[]) AS h) l";
    statements[0].params.text(list + "}");
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (missing[i].empty()) continue;
        const ReadAhead& a = *sent[i];
        statements.emplace_back();
        if (int rc = tables[i]->aheadStatement(a.key, a.leading, missing[i], locks[i], statements.back())) return rc;
        again.push_back(i);
    }
    // Pointers are taken only now that statements has stopped growing, since emplace_back may move
    // its elements.
    std::vector<const Connection::Statement*> batch;
    for (const Connection::Statement& st : statements) batch.push_back(&st);
    std::vector<Result> results;
    if (int rc = db.queryAll(batch, results)) return rc;
    for (std::size_t j = 0; j < again.size(); ++j) {
        const std::size_t i = again[j];
        // Result 0 belongs to the locks, so the read for again[j] is at j + 1. The rows are kept
        // before noteMissing() runs, which would otherwise take a record just found for a missing
        // one.
        tables[i]->keepAhead(results[j + 1], locks[i]);
        tables[i]->noteMissing(sent[i]->key, missing[i]);
    }
    return 0;
}

// Reads for the first server connection found are gathered into one round trip; one for another
// connection is sent at once by itself. Files outside a save and empty lists are passed over. A
// second round trip follows only when whole unique keys were not found.
int readAheadAll(const std::vector<ReadAhead>& reads) {
    std::vector<std::unique_ptr<ServerTable>> tables;
    std::vector<Connection::Statement> statements;
    std::vector<bool> locks;
    std::vector<const ReadAhead*> sent;
    ServerDatabase* db = nullptr;
    for (const ReadAhead& a : reads) {
        std::unique_ptr<ServerTable> table = a.values.empty() ? nullptr : savingTable(*a.file);
        if (!table) continue;
        auto* on = dynamic_cast<ServerDatabase*>(a.file->database());
        if (db && on != db) {
            // Another folder's connection: on its own.
            if (int rc = table->readAhead(a.key, a.leading, a.values, a.lock)) return rc;
            continue;
        }
        db = on;
        statements.emplace_back();
        const bool lock = a.lock && !table->addsUp();
        if (int rc = table->aheadStatement(a.key, a.leading, a.values, lock, statements.back())) return rc;
        tables.push_back(std::move(table));
        locks.push_back(lock);
        // Points into the caller's reads, which outlives this call; tables, locks and sent grow
        // together so that their indexes match the results.
        sent.push_back(&a);
    }
    if (!db) return 0;
    std::vector<const Connection::Statement*> batch;
    for (const Connection::Statement& st : statements) batch.push_back(&st);
    std::vector<Result> results;
    if (int rc = db->queryAll(batch, results)) return rc;
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i]->keepAhead(results[i], locks[i]);
    return aheadOfMissing(*db, tables, sent, locks);
}

// Asks about the record whose key values stand in the file's buffer now, so the caller sets those
// fields first.
bool heldBySave(RecordFile& file, int key) {
    std::unique_ptr<ServerTable> table = savingTable(file);
    return table && table->holds(key, keyValuesOf(file.def(), key, file.buffer()));
}

// Adds one entry for each file named, even if an outer scope already has it, so that each scope
// can take back exactly what it put in. The lists belong to the thread: a scope must end on the
// thread that opened it.
UnlockedReads::UnlockedReads(std::initializer_list<const RecordFile*> files) {
    for (const RecordFile* f : files) {
        const FileDef* def = &f->def().storageDef();
        defs_.push_back(def);
        t_unlockedReads.push_back(def);
    }
}

AddedUp::AddedUp(std::vector<File> files) {
    for (const File& f : files) {
        const FileDef* def = &f.file->def().storageDef();
        // One place more than there are fields, so that field numbers from 1 can be used directly.
        // A name the file does not have is ignored.
        std::vector<bool> adds(def->fields.size() + 1, false);
        for (const std::string& name : f.adds)
            if (const int no = def->fieldNumber(name); no > 0) adds[std::size_t(no)] = true;
        defs_.push_back(def);
        t_addedUp.push_back({def, std::move(adds)});
    }
}

AddedUp::~AddedUp() {
    for (const FileDef* def : defs_) {
        auto it =
            std::find_if(t_addedUp.rbegin(), t_addedUp.rend(), [def](const AddedUpFile& f) { return f.def == def; });
        // it runs backwards, and std::next(it).base() is the forward iterator to the same element.
        // Erasing the newest entry of the file gives an outer scope its own list of adding fields
        // back.
        if (it != t_addedUp.rend()) t_addedUp.erase(std::next(it).base());
    }
}

UnlockedReads::~UnlockedReads() {
    for (const FileDef* def : defs_) {
        auto it = std::find(t_unlockedReads.rbegin(), t_unlockedReads.rend(), def);
        // Removes one entry for each one added: from A, B, A the end of a scope over A leaves A,
        // B, and A is still read without locks.
        if (it != t_unlockedReads.rend()) t_unlockedReads.erase(std::next(it).base());
    }
}

int serverSavepoint(Database& db, SavepointStep step) { return savepointOf<ServerDatabase>(db, step); }

bool serverWritesAtOnce() { return concurrentWrites(); }

// Whether a save met another station's record and is worth running again. The mark outlasts
// rollback() and is cleared by the next begin(), so it has to be asked for in between.
bool transactionConflicted(const Database& db) {
    auto* server = dynamic_cast<const ServerDatabase*>(&db);
    return server && server->conflicted();
}

}  // namespace clinora::data
