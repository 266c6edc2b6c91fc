/*
 * Replaces whole files through a temporary and a rename, clears away temporaries left by dead
 * writers, and offers a scoped exclusive lock. Writer and cleaner depend on the same two marks,
 * the ".tmp<pid>" suffix and the flock on the temporary, so a change to either must be made on
 * both sides.
 */
#include "platform/rt/files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace clinora::rt {

bool writeFileAtomically(const std::string& given, std::string_view text, std::string& error) {
    // A link (a station's Suite.ini kept in the user's configuration folder)
    // is written through: the rename would otherwise put a file in its place.
    std::error_code ec;
    std::string path = given;
    if (std::filesystem::is_symlink(given, ec)) {
        const std::filesystem::path target = std::filesystem::weakly_canonical(given, ec);
        if (!ec) path = target.string();
    }
    // It sits in the target's own folder because a rename cannot cross file systems.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // Held until the rename, so a cleaner on another station leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);
    auto give_up = [&] {
        // errno is read first, since close and unlink may overwrite it.
        error = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return give_up();
        }
        // A write may take only part of the text; the next one continues from here.
        done += std::size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0) return give_up();
    // give_up is not used here because it would close the descriptor a second time.
    if (::close(fd) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

int removeStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view name)>& ours) {
    namespace fs = std::filesystem;
    std::error_code ec;
    int removed = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string file = e.path().filename().string();
        const std::size_t at = file.rfind(".tmp");
        if (at == std::string::npos || at == 0 || at + 4 == file.size()) continue;
        const std::string digits = file.substr(at + 4);
        // Nine digits at most, so the number fits a pid_t.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
        if (!ours(std::string_view(file).substr(0, at))) continue;
        const pid_t pid = pid_t(std::stol(digits));
        // Signal 0 only asks whether the process exists; EPERM means it does, under another user.
        // Our own number is skipped because another thread may be writing.
        if (pid == ::getpid() || (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM))) continue;
        const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(e.path().c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

FileLock::FileLock(const std::string& path, int mode) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, mode_t(mode));
    if (fd_ < 0) return;
    int rc;
    // A signal can interrupt the wait, which then starts again.
    while ((rc = ::flock(fd_, LOCK_EX)) != 0 && errno == EINTR) {}
    if (rc != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace clinora::rt
