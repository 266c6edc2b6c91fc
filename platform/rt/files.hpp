#pragma once
// Whole files written so that a reader never meets half of one.
#include <functional>
#include <string>
#include <string_view>

namespace clinora::rt {

// Writes `text` to `path` through a temporary file beside it
// ("<name>.tmp<pid>", locked while it is written), flushed to the disk, and a
// rename over the old file. False with `error` (the system's reason) when it
// could not; the old file is then as it was.
bool writeFileAtomically(const std::string& path, std::string_view text, std::string& error);

// Removes the temporary files of writes that never finished (the writer was
// killed) from `folder`: "<name>.tmp<pid>" whose <name> `ours` accepts, whose
// process is not running here and whose lock nobody holds (a writer on
// another station holds it). The number removed.
int removeStaleTemporaries(const std::string& folder, const std::function<bool(std::string_view name)>& ours);

// An exclusive lock on the file `path` (made with `mode` when missing), held
// while the object lives: a read, change and rewrite of a shared file done
// under it is never interleaved with another station's or thread's. It waits
// for the holder; held() is false when the file cannot be opened or locked.
class FileLock {
public:
    explicit FileLock(const std::string& path, int mode = 0644);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace clinora::rt
