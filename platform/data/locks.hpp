#pragma once
// Locks of the file-based drivers: open-file-description byte-range locks on
// one lock file per folder, released by the system when the handle closes or
// its process dies.
#include "platform/data/driver.hpp"

#include <chrono>
#include <cstdint>
#include <string>

namespace clinora::data {

// The lock file of a folder, beside its database: every station of the
// folder opens it for writing.
inline constexpr const char* kLockFile = "clinora.lck";

class LockFile final : public Locks {
public:
    LockFile() = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile() override { close(); }

    int open(const std::string& folder);  // runtime code: 0, 3 or 5
    void close();

    bool tryLock(std::int64_t n, bool exclusive) override;
    bool heldElsewhere(std::int64_t n) override;
    void unlock(std::int64_t n) override;
    bool lockGate() override;
    void unlockGate() override;

private:
    int fd_ = -1;
};

// The writers of one folder take their turns in the order they came: a
// ticket from a counter kept in the folder's lock file, and a lock on the
// ticket's byte held until the writer's transaction ends; each waits for
// the byte of the ticket before its own. Without an order, a writer that
// polls for a free moment may lose it again and again to those that came
// after it. A process that dies lets its byte go with it, and no one waits
// for the order longer than it may wait at all, nor while no writer of the
// folder moves for half a second.
class WriterTurn {
public:
    WriterTurn() = default;
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;
    ~WriterTurn() { close(); }

    // Waits for the writers that came before, at most `wait`; what is left
    // of it (nothing when it ran out, all of it where the folder keeps no
    // lock file: then there is no order).
    std::chrono::milliseconds take(const std::string& folder, std::chrono::milliseconds wait);
    void leave();
    void close();

private:
    bool open(const std::string& folder);
    int fd_ = -1;
    std::int64_t held_ = -1;
    void* bell_ = nullptr;  // the lock file's first page, mapped
};

// How long the order waits while no writer's turn in the folder ends (half
// a second); answers the limit it replaces. A test sets it out of reach, so
// that only a turn that really ends lets the next writer on.
std::chrono::milliseconds setStillTurnLimit(std::chrono::milliseconds limit);

// The lock handle of a folder, for the drivers' openLocks.
int openFolderLocks(const std::string& folder, std::unique_ptr<Locks>& out);

}  // namespace clinora::data
