// The server driver's locks: the advisory locks of the process's one lock
// session, shared out among its file handles.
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

namespace {

// ----- locks -----------------------------------------------------------------

// The process's lock connection: advisory locks belong to a server session, so
// the handles of a process share one session and settle among themselves here
// which of them holds what.
class LockSession {
public:
    // The pid is compared on each call because a fork copies the pointer along with the parent's
    // connection. The child drops that pointer without deleting the object, so nothing is closed
    // or sent on a socket the parent still uses.
    static LockSession& get() {
        static LockSession* s = nullptr;
        static pid_t owner = 0;
        static std::mutex m;
        std::lock_guard g(m);
        if (!s || owner != getpid()) {
            s = new LockSession;  // a forked child leaves its parent's session alone
            owner = getpid();
        }
        return *s;
    }

    // Handles of one process are settled in the table first, since the server sees them as one
    // session and would grant both. If handle A holds 7 shared and B asks for it exclusively, B is
    // refused without a query. False also means the server was out of reach; unreachable() tells
    // the two apart.
    bool tryLock(const void* h, std::int64_t n, bool exclusive) {
        std::lock_guard g(m_);
        if (!ready()) return false;
        Entry& e = table_[n];
        for (auto& [who, excl] : e.holders)
            if (who != h && (exclusive || excl)) return tidy(n), false;
        // The server is asked only for a lock the session lacks. It counts repeated takes, so a
        // second take would need a second unlock, while the flags in Entry remember just one.
        if (exclusive && !e.serverExcl) {
            if (!advisory("pg_try_advisory_lock", n)) return tidy(n), false;
            e.serverExcl = true;
        } else if (!exclusive && !e.serverShared && !e.serverExcl) {
            if (!advisory("pg_try_advisory_lock_shared", n)) return tidy(n), false;
            e.serverShared = true;
        }
        e.holders[h] = exclusive;
        // A handle that changes its mode gets its surplus server lock dropped here, after the new
        // mode is recorded in the holders.
        settle(n, e);
        return true;
    }

    // As tryLock exclusive then unlock, in one round trip.
    bool isFree(const void* h, std::int64_t n) {
        std::lock_guard g(m_);
        if (!ready()) return false;
        auto it = table_.find(n);
        if (it != table_.end()) {
            for (auto& [who, excl] : it->second.holders)
                if (who != h) return false;
            // With the session holding the lock exclusively, no other session can have it, and the
            // loop above ruled out the other handles.
            if (it->second.serverExcl) return true;
        }
        // The statement has two placeholders, one for the take and one for the unlock, hence the
        // number twice. CASE runs the unlock only after a successful take, so it undoes that take
        // and leaves the session's earlier locks alone.
        Params p;
        p.integer(n);
        p.integer(n);
        Result r = conn_->run(
            "SELECT CASE WHEN pg_try_advisory_lock(?::bigint) THEN pg_advisory_unlock(?::bigint) ELSE false END", p);
        return pqCalls().PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() == 1 && r.at(0, 0)[0] == 't';
    }

    void unlock(const void* h, std::int64_t n) {
        std::lock_guard g(m_);
        // A number without an entry is ignored, so unlocking twice does no harm. There is no
        // ready() here: letting go is no reason to reconnect, and an entry exists only after a
        // connection was made.
        auto it = table_.find(n);
        if (it == table_.end()) return;
        it->second.holders.erase(h);
        settle(n, it->second);
        tidy(n);
    }

    void unlockAll(const void* h) {
        std::lock_guard g(m_);
        // The numbers are collected first because tidy() erases entries, which would invalidate
        // the iterator of a loop over the table.
        std::vector<std::int64_t> mine;
        for (auto& [n, e] : table_)
            if (e.holders.count(h)) mine.push_back(n);
        // The server's locks let go of together, in one round trip.
        std::vector<Connection::Statement> unlocks;
        // While this pointer is set, advisory() queues unlocks here and reports them as done, so
        // settle() clears its flags at once. It must be null again before the vector goes away and
        // before anyone else unlocks.
        releases_ = &unlocks;
        for (auto n : mine) {
            table_[n].holders.erase(h);
            settle(n, table_[n]);
            tidy(n);
        }
        releases_ = nullptr;
        // With a dead connection there is nothing to send, because the server frees a session's
        // advisory locks when the session ends. The table is already up to date by now.
        if (unlocks.empty() || !conn_ || !conn_->alive()) return;
        // Pointers into the vector are taken only once it has stopped growing, as a push_back
        // could move its elements.
        std::vector<const Connection::Statement*> batch;
        for (const auto& u : unlocks) batch.push_back(&u);
        conn_->pipeline(batch);
    }

    // An open's sharing (Locks::share) in one round trip: the gate, the
    // check that no other station holds one of `free` with the takes that
    // depend on it, and the gate let go.
    bool share(const void* h, const std::vector<std::int64_t>& free, const std::vector<std::int64_t>& take,
               std::int64_t gate) {
        {
            // The wait is done before m_ is taken, so handles queuing for the gate don't keep
            // others from locking and unlocking.
            std::unique_lock g(gateMutex_);
            gateFree_.wait(g, [&] { return !gateTaken_; });
            gateTaken_ = true;
        }
        bool shared = false;
        {
            std::lock_guard l(m_);
            // A second attempt is made only if the check went unanswered and the connection died,
            // in which case ready() reconnects. A refusal, whether from the table or the server,
            // ends the loop at once.
            for (int attempt = 0; attempt < 2 && ready(); ++attempt) {
                bool sent = false;
                shared = shareOnServer(h, free, take, gate, sent);
                if (sent || conn_->alive()) break;
            }
        }
        releaseGate();
        return shared;
    }

    bool heldElsewhere(const void* h, std::int64_t n) {
        std::lock_guard g(m_);
        if (!ready()) return false;
        auto it = table_.find(n);
        if (it != table_.end())
            for (auto& [who, excl] : it->second.holders)
                if (who != h) return true;
        // pg_locks shows a bigint key in two halves, the high 32 bits as classid and the low 32 as
        // objid, with objsubid 1. So 4294967303 (2^32 + 7) is looked up as 1 and 7. The shift is
        // done unsigned so that a negative number gives no negative half.
        auto u = std::uint64_t(n);
        Params p;
        p.integer(std::int64_t(u >> 32));
        p.integer(std::int64_t(u & 0xFFFFFFFFu));
        Result r = conn_->run(
            "SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND classid = ?::bigint::oid AND "
            "objid = ?::bigint::oid AND objsubid = 1 AND granted AND pid <> pg_backend_pid() LIMIT 1",
            p);
        return pqCalls().PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() > 0;
    }

    // The gate between stations' open checks: one handle of the process at a
    // time, and the process against the other stations.
    bool lockGate(std::int64_t n) {
        // The flag is needed besides the server's lock because a session is granted its own lock
        // again, so the server could not keep two handles of this process apart. On success it
        // stays set until unlockGate().
        std::unique_lock g(gateMutex_);
        gateFree_.wait(g, [&] { return !gateTaken_; });
        gateTaken_ = true;
        g.unlock();
        for (;;) {
            {
                std::lock_guard l(m_);
                if (!ready()) break;
                // Trying and sleeping, rather than blocking in the server, leaves m_ free between
                // attempts for the other handles. The loop has no time limit; it ends when the
                // gate is granted or the server can't be reached.
                if (advisory("pg_try_advisory_lock", n)) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        releaseGate();
        return false;
    }
    // Why the last call found the server out of reach; empty when it answered.
    std::string unreachable() {
        std::lock_guard l(m_);
        return lost_;
    }
    // To be called only after lockGate() returned true. The server's lock goes first, so the next
    // handle of the process starts with the gate fully released.
    void unlockGate(std::int64_t n) {
        {
            std::lock_guard l(m_);
            if (conn_ && conn_->alive()) advisory("pg_advisory_unlock", n);
        }
        releaseGate();
    }

private:
    // The holders are what this process's handles believe they have, the two flags what the
    // session has at the server. Several shared holders rest on one server lock, and tryLock()
    // lets an exclusive holder in only when it is alone.
    struct Entry {
        std::map<const void*, bool> holders;  // handle -> exclusive
        bool serverShared = false, serverExcl = false;
    };

    // Expects m_ held, the process's gate taken and a live connection. `answered` turns true only
    // when the check came back with its row. The takes are best effort: a refused one is left out
    // of the table and the result is still true.
    bool shareOnServer(const void* h, const std::vector<std::int64_t>& free, const std::vector<std::int64_t>& take,
                       std::int64_t gate, bool& answered) {
        answered = false;
        for (std::int64_t n : free) {
            auto it = table_.find(n);
            if (it != table_.end())
                for (auto& [who, excl] : it->second.holders)
                    if (who != h) return false;
        }
        // What the process holds already needs no lock of the server's; a
        // lock another handle of it holds exclusively is not shared.
        std::vector<std::int64_t> mine, ask;
        for (std::int64_t n : take) {
            auto it = table_.find(n);
            bool exclusiveHere = false;
            if (it != table_.end())
                for (auto& [who, excl] : it->second.holders) exclusiveHere = exclusiveHere || (who != h && excl);
            if (exclusiveHere) continue;
            mine.push_back(n);
            // Only numbers the session holds in neither mode are asked for; the rest of `mine`
            // just gains a holder.
            if (it == table_.end() || (!it->second.serverShared && !it->second.serverExcl)) ask.push_back(n);
        }
        Connection::Statement lock{"SELECT pg_advisory_lock(?::bigint)", {}}, check,
            unlock{"SELECT pg_advisory_unlock(?::bigint)", {}};
        lock.params.integer(gate);
        unlock.params.integer(gate);
        std::string cond = "true";
        if (!free.empty()) {
            cond =
                "NOT EXISTS (SELECT 1 FROM pg_locks WHERE locktype = 'advisory' AND granted AND pid <> "
                "pg_backend_pid() AND objsubid = 1 AND (classid, objid) IN (";
            for (std::size_t i = 0; i < free.size(); ++i) {
                const auto u = std::uint64_t(free[i]);
                cond += std::string(i ? ", " : "") + "(?::bigint::oid, ?::bigint::oid)";
                check.params.integer(std::int64_t(u >> 32));
                check.params.integer(std::int64_t(u & 0xFFFFFFFFu));
            }
            cond += "))";
        }
        check.sql = "SELECT f.free";
        for (std::size_t i = 0; i < ask.size(); ++i) {
            // CASE keeps a take from being tried when the check failed, so a refused open leaves
            // no new locks behind.
            check.sql += ", CASE WHEN f.free THEN pg_try_advisory_lock_shared(?::bigint) END";
            check.params.integer(ask[i]);
        }
        // The takes' values come after the check's in the statement's text.
        std::vector<std::string> values(check.params.v.begin() + std::ptrdiff_t(free.size() * 2), check.params.v.end());
        check.params.v.resize(free.size() * 2);
        check.params.v.insert(check.params.v.begin(), values.begin(), values.end());
        check.sql += " FROM (SELECT " + cond + " AS free) f";
        std::vector<Result> r = conn_->pipeline({&lock, &check, &unlock});
        // A failed check leaves the gate taken (the server skips what follows it).
        if (r[0].r && pqCalls().PQresultStatus(r[0].r) == PGRES_TUPLES_OK &&
            (!r[2].r || pqCalls().PQresultStatus(r[2].r) != PGRES_TUPLES_OK) && conn_->alive())
            advisory("pg_advisory_unlock", gate);
        if (!r[1].r || pqCalls().PQresultStatus(r[1].r) != PGRES_TUPLES_OK || r[1].rows() != 1) return false;
        answered = true;
        if (r[1].at(0, 0)[0] != 't') return false;
        // Column 0 is the check itself, so the answer for ask[i] is in column i + 1.
        for (std::size_t i = 0; i < ask.size(); ++i)
            if (r[1].at(0, int(i) + 1)[0] == 't') table_[ask[i]].serverShared = true;
        for (std::int64_t n : mine) {
            Entry& e = table_[n];
            if (!e.serverShared && !e.serverExcl) continue;  // the server refused it
            e.holders[h] = false;
        }
        return true;
    }

    // Waking one waiter is enough, since only one can take the gate.
    void releaseGate() {
        std::lock_guard g(gateMutex_);
        gateTaken_ = false;
        gateFree_.notify_one();
    }

    // Connected, or connected again with the process's locks taken again.
    bool ready() {
        if (conn_ && conn_->alive() && generation_ == g_generation.load()) return true;
        const ServerSettings s = serverSettings();
        std::string msg;
        // Under unchanged settings the same connection is reset; a new generation gets a new
        // connection with the settings just read. An empty msg stands for success further down, so
        // a failure without text is given "?".
        if (conn_ && generation_ == g_generation.load()) {
            if (!conn_->reset())
                msg = *pqCalls().PQerrorMessage(conn_->get()) ? pqCalls().PQerrorMessage(conn_->get()) : "?";
        } else {
            conn_ = std::make_unique<Connection>();
            generation_ = g_generation.load();
            if (!conn_->open(s, msg)) msg = msg.empty() ? std::string("?") : msg;
        }
        if (!msg.empty()) {
            lost_ = unreachableText(s, msg);
            return false;
        }
        lost_.clear();
        // A new session starts without locks, so each one the flags name is asked for again, and
        // the flags then record what was granted. This calls advisory() directly, which never
        // calls ready() itself.
        for (auto& [n, e] : table_) {
            if (e.serverExcl) e.serverExcl = advisory("pg_try_advisory_lock", n);
            if (e.serverShared) e.serverShared = advisory("pg_try_advisory_lock_shared", n);
        }
        return true;
    }

    bool advisory(const char* fn, std::int64_t n) {
        Params p;
        p.integer(n);
        // The 18 characters compared are the whole of "pg_advisory_unlock", so the _shared variant
        // matches too. Takes are never queued, because their answer is needed at once.
        if (releases_ && std::strncmp(fn, "pg_advisory_unlock", 18) == 0) {
            releases_->push_back({std::string("SELECT ") + fn + "(?::bigint)", std::move(p)});
            return true;
        }
        Result r = conn_->run(std::string("SELECT ") + fn + "(?::bigint)", p);
        return pqCalls().PQresultStatus(r.r) == PGRES_TUPLES_OK && r.rows() == 1 && r.at(0, 0)[0] == 't';
    }

    // The server locks the holders need: an exclusive one while any holds
    // exclusively, a shared one while only shared holders remain.
    void settle(std::int64_t n, Entry& e) {
        bool anyExcl = false;
        for (auto& [who, excl] : e.holders) anyExcl = anyExcl || excl;
        bool wantShared = !e.holders.empty() && !anyExcl;
        // The shared lock is taken before the exclusive one is dropped, so a handle going from
        // exclusive to shared leaves no gap for another station. The server allows the overlap
        // within one session.
        if (wantShared && !e.serverShared) e.serverShared = advisory("pg_try_advisory_lock_shared", n);
        if (!anyExcl && e.serverExcl) {
            advisory("pg_advisory_unlock", n);
            e.serverExcl = false;
        }
        if (!wantShared && e.serverShared && (e.holders.empty() || anyExcl)) {
            advisory("pg_advisory_unlock_shared", n);
            e.serverShared = false;
        }
    }
    // May erase the entry, so a reference to it must not be used afterwards.
    void tidy(std::int64_t n) {
        auto it = table_.find(n);
        if (it != table_.end() && it->second.holders.empty() && !it->second.serverExcl && !it->second.serverShared)
            table_.erase(it);
    }

    // Guards everything here but the gate's flag, which has gateMutex_. The two mutexes are never
    // held together.
    std::mutex m_;
    std::string lost_;
    std::unique_ptr<Connection> conn_;
    int generation_ = -1;
    std::map<std::int64_t, Entry> table_;
    std::mutex gateMutex_;
    std::condition_variable gateFree_;
    bool gateTaken_ = false;
    std::vector<Connection::Statement>* releases_ = nullptr;  // unlockAll's, sent together
};

// One file handle's locks; the numbers are the database's, mixed with the
// schema so that two folders on one server never share a lock.
class ServerLocks final : public Locks, public SharingLocks {
public:
    // The mask keeps the low 60 bits, so the top four bits of a lock number pass through the XOR
    // unchanged. Different numbers stay different under one salt.
    explicit ServerLocks(std::uint64_t salt) : salt_(std::int64_t(salt & 0x0FFFFFFFFFFFFFFFull)) {}
    // The handle's address is its identity in the table, so its entries must go before another
    // object can get the same address.
    ~ServerLocks() override { LockSession::get().unlockAll(this); }
    bool tryLock(std::int64_t n, bool exclusive) override {
        return LockSession::get().tryLock(this, n ^ salt_, exclusive);
    }
    bool heldElsewhere(std::int64_t n) override { return LockSession::get().heldElsewhere(this, n ^ salt_); }
    void unlock(std::int64_t n) override { LockSession::get().unlock(this, n ^ salt_); }
    bool isFree(std::int64_t n) override { return LockSession::get().isFree(this, n ^ salt_); }
    // The gate is number 1, the same server key tryLock(1) would use, so 1 is not available as an
    // ordinary lock number.
    bool lockGate() override { return LockSession::get().lockGate(1 ^ salt_); }
    bool share(const std::vector<std::int64_t>& free, const std::vector<std::int64_t>& take) override {
        std::vector<std::int64_t> f, t;
        for (std::int64_t n : free) f.push_back(n ^ salt_);
        for (std::int64_t n : take) t.push_back(n ^ salt_);
        return LockSession::get().share(this, f, t, 1 ^ salt_);
    }
    void unlockGate() override { LockSession::get().unlockGate(1 ^ salt_); }
    std::string unreachable() override { return LockSession::get().unreachable(); }

private:
    std::int64_t salt_;
};

}  // namespace

int ServerDatabase::openLocks(std::unique_ptr<Locks>& out) {
    // No connection is made here. The first call that needs the server makes it, so an unreachable
    // server shows up there and not in this result.
    out = std::make_unique<ServerLocks>(salt_);
    return 0;
}

}  // namespace clinora::data::pg
