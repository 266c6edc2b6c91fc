#include "platform/data/locks.hpp"

#include "platform/data/file_errors.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <thread>

namespace clinora::data {

namespace {
constexpr std::int64_t kGate = 1;

bool apply(int fd, int cmd, short type, std::int64_t offset, std::int64_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = off_t(length);
    fl.l_pid = 0;
    for (;;) {
        if (fcntl(fd, cmd, &fl) == 0) return true;
        if (errno != EINTR) return false;
    }
}
}  // namespace

int LockFile::open(const std::string& folder) {
    close();
    std::string path = folder + "/" + kLockFile;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return errno == ENOENT ? ERR_NO_PATH : ERR_ACCESS;
    return 0;
}

void LockFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::int64_t Locks::tableBase(const std::string& table) {
    // FNV-1a of the name; 24 bits of table, 36 bits of record numbers each.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : table) h = (h ^ c) * 16777619u;
    std::int64_t t = std::int64_t(h & 0xFFFFFF) | 1;
    return t << 36;
}

bool LockFile::tryLock(std::int64_t offset, bool exclusive) {
    return fd_ >= 0 && apply(fd_, F_OFD_SETLK, exclusive ? F_WRLCK : F_RDLCK, offset, 1);
}

namespace {

template <class Try>
bool retriedWithin(int seconds, Try&& attempt) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        if (attempt()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

bool Locks::lockWithin(std::int64_t offset, int seconds) {
    return retriedWithin(seconds, [&] { return tryLock(offset, true); });
}

bool Locks::freeWithin(std::int64_t offset, int seconds) {
    return retriedWithin(seconds, [&] { return isFree(offset); });
}

bool LockFile::heldElsewhere(std::int64_t offset) {
    if (fd_ < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = 1;
    if (fcntl(fd_, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

void LockFile::unlock(std::int64_t offset) {
    if (fd_ >= 0) apply(fd_, F_OFD_SETLK, F_UNLCK, offset, 1);
}

bool LockFile::lockGate() { return fd_ >= 0 && apply(fd_, F_OFD_SETLKW, F_WRLCK, kGate, 1); }
void LockFile::unlockGate() { unlock(kGate); }

int openFolderLocks(const std::string& folder, std::unique_ptr<Locks>& out) {
    auto l = std::make_unique<LockFile>();
    if (int rc = l->open(folder)) return rc;
    out = std::move(l);
    return 0;
}

}  // namespace clinora::data
