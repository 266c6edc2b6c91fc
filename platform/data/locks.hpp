#pragma once
// Locks between stations and between handles: open-file-description byte-range
// locks on one lock file per data folder. The system releases them when the
// handle closes or its process dies, so a killed station leaves no stale lock.
#include <cstdint>
#include <string>

namespace clinora::data {

class LockFile {
public:
    LockFile() = default;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile() { close(); }

    int open(const std::string& folder);   // runtime code: 0, 3 or 5
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Ranges of one table (by its name) in the lock file.
    static std::int64_t tableBase(const std::string& table);
    enum Slot : std::int64_t { OPEN_READ = 0, OPEN_WRITE = 1, DENY_READ = 2, DENY_WRITE = 3, WHOLE_FILE = 4, FIRST_RECORD = 16 };

    // Non-blocking; true when taken.
    bool tryLock(std::int64_t offset, bool exclusive, std::int64_t length = 1);
    // Retries for up to `seconds` (0: one try).
    bool lockWithin(std::int64_t offset, int seconds);
    // True when another handle holds a lock that would conflict with `exclusive`.
    bool heldElsewhere(std::int64_t offset, bool exclusive = true);
    void unlock(std::int64_t offset, std::int64_t length = 1);
    // Serialises the open checks of every station on this folder.
    bool lockGate();
    void unlockGate();

private:
    int fd_ = -1;
};

}  // namespace clinora::data
