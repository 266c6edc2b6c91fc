/*
 * Guards a folder's files with byte-range locks on one lock file and puts its writers in line.
 * LockFile maps lock, probe and unlock calls onto single bytes through apply, and the retry
 * helpers poll until a deadline. WriterTurn has its own handle on the same file: take draws a
 * ticket, locks the ticket's byte and waits for the byte before it, while leave frees the byte and
 * rings a bell in shared memory that wakes the waiters. take and close both call leave first, so
 * an object holds at most one turn.
 */
#include "platform/data/locks.hpp"

#include "platform/data/file_errors.hpp"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

namespace clinora::data {

namespace {
constexpr std::int64_t kGate = 1;
// The writers' counter (its value: the file's first 8 bytes) and their
// turns, below every table's locks.
constexpr std::int64_t kTurnCounter = 2, kTurns = std::int64_t(1) << 20, kTurnSlots = std::int64_t(1) << 16;

bool apply(int fd, int cmd, short type, std::int64_t offset, std::int64_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = off_t(length);
    // Linux refuses open-file-description lock commands unless l_pid is zero.
    fl.l_pid = 0;
    for (;;) {
        if (fcntl(fd, cmd, &fl) == 0) return true;
        // A signal only restarts the call, so false means a conflicting lock or a real error.
        if (errno != EINTR) return false;
    }
}
}  // namespace

int LockFile::open(const std::string& folder) {
    close();
    std::string path = folder + "/" + kLockFile;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // O_CREAT makes a missing file, so ENOENT points at a missing folder.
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
    // The set low bit keeps t from being zero, so the smallest base is 1 << 36, well above the
    // gate, the counter and the turn bytes. A hash ending in 0x000002 gives t = 3; the largest
    // base stays under 2^60 and so positive.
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
        // The attempt comes before the clock, so zero seconds still gives one try.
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
    // Asks about a write lock, which conflicts with shared and exclusive holders alike. Locks
    // taken through this same handle don't conflict, so the caller's own lock does not show.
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

namespace {
// The turns' bell: a word in the lock file's first page, mapped by every
// writer, rung (a futex, across processes) each time a turn ends.
constexpr std::size_t kBellPage = 4096, kBellAt = 64;
std::atomic<std::int64_t> stillMs{500};

std::atomic<std::uint32_t>* bellOf(void* page) {
    return reinterpret_cast<std::atomic<std::uint32_t>*>(static_cast<char*>(page) + kBellAt);
}
}  // namespace

bool WriterTurn::open(const std::string& folder) {
    if (fd_ >= 0) return true;
    fd_ = ::open((folder + "/" + kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return false;
    struct stat st {};
    // An empty file has no page behind the mapping and the first touch would kill the process, so
    // the file is grown first. If a step fails, bell_ stays null and take polls instead.
    if (::fstat(fd_, &st) == 0 && (st.st_size >= off_t(kBellPage) || ::ftruncate(fd_, off_t(kBellPage)) == 0)) {
        void* page = ::mmap(nullptr, kBellPage, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (page != MAP_FAILED) bell_ = page;
    }
    return true;
}

std::chrono::milliseconds setStillTurnLimit(std::chrono::milliseconds limit) {
    return std::chrono::milliseconds(stillMs.exchange(limit.count()));
}

std::chrono::milliseconds WriterTurn::take(const std::string& folder, std::chrono::milliseconds wait) {
    leave();
    if (!open(folder) || !apply(fd_, F_OFD_SETLKW, F_WRLCK, kTurnCounter, 1)) return wait;
    std::uint64_t ticket = 0;
    if (::pread(fd_, &ticket, sizeof ticket, 0) != ssize_t(sizeof ticket)) ticket = 0;
    const std::uint64_t next = ticket + 1;
    const bool counted = ::pwrite(fd_, &next, sizeof next, 0) == ssize_t(sizeof next);
    // The byte is locked before the counter is released, so whoever draws the next ticket already
    // finds it held. Ticket 5 locks byte 1048576 + 5; ticket 65536 wraps to the first slot again.
    const std::int64_t mine = kTurns + std::int64_t(ticket % kTurnSlots);
    if (counted && apply(fd_, F_OFD_SETLK, F_WRLCK, mine, 1)) held_ = mine;
    apply(fd_, F_OFD_SETLK, F_UNLCK, kTurnCounter, 1);
    if (held_ < 0) return wait;
    // The one before holds its byte from before this ticket was taken until
    // its transaction ends; asked again at each ring of the bell, and every
    // few milliseconds (one that died rings nothing). While no turn of the
    // folder ends for half a second the order waits on a writer that does
    // not move: the store's own wait takes over, with what is left.
    const std::int64_t before = kTurns + std::int64_t((ticket + kTurnSlots - 1) % kTurnSlots);
    const auto from = std::chrono::steady_clock::now(), until = from + wait;
    auto left = [&] {
        return std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                          until - std::chrono::steady_clock::now()));
    };
    std::uint32_t heard = bell_ ? bellOf(bell_)->load() : 0;
    auto moved = from;
    for (;;) {
        // The bell is read before the lock is probed. A turn that ends in between changes the
        // word, so FUTEX_WAIT returns at once instead of sleeping through the ring.
        const std::uint32_t rung = bell_ ? bellOf(bell_)->load() : 0;
        const auto now = std::chrono::steady_clock::now();
        if (rung != heard) heard = rung, moved = now;
        if (apply(fd_, F_OFD_SETLK, F_RDLCK, before, 1)) {
            apply(fd_, F_OFD_SETLK, F_UNLCK, before, 1);
            return left();
        }
        if (now >= until) return std::chrono::milliseconds(0);
        // Without a bell no progress can be seen, so this early exit needs one.
        if (bell_ && now - moved >= std::chrono::milliseconds(stillMs.load())) return left();
        const auto nap = std::min<std::chrono::nanoseconds>(until - now, std::chrono::milliseconds(5));
        if (!bell_) {
            std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(nap, std::chrono::milliseconds(1)));
            continue;
        }
        const timespec ts{0, long(nap.count())};
        ::syscall(SYS_futex, bellOf(bell_), FUTEX_WAIT, rung, &ts, nullptr, 0);
    }
}

void WriterTurn::leave() {
    if (held_ < 0) return;
    // Unlock first, ring after: a waiter woken by the bell probes the byte at once and must find
    // it free.
    apply(fd_, F_OFD_SETLK, F_UNLCK, held_, 1);
    held_ = -1;
    if (!bell_) return;
    bellOf(bell_)->fetch_add(1);
    ::syscall(SYS_futex, bellOf(bell_), FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
}

void WriterTurn::close() {
    // The turn ends while the descriptor and the mapping are both still there, as leave needs
    // them.
    leave();
    if (bell_) ::munmap(bell_, kBellPage);
    bell_ = nullptr;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int openFolderLocks(const std::string& folder, std::unique_ptr<Locks>& out) {
    auto l = std::make_unique<LockFile>();
    if (int rc = l->open(folder)) return rc;
    out = std::move(l);
    return 0;
}

}  // namespace clinora::data
