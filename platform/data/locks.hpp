#pragma once
// Locks of the file-based drivers: open-file-description byte-range locks on
// one lock file per folder, released by the system when the handle closes or
// its process dies.
#include "platform/data/driver.hpp"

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

// The lock handle of a folder, for the drivers' openLocks.
int openFolderLocks(const std::string& folder, std::unique_ptr<Locks>& out);

}  // namespace clinora::data
