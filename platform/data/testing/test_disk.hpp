#pragma once
// A disk for the tests of what a power cut or a full disk does: while one
// lives it is SQLite's default file system, over the real one. What a file
// lastingly holds is what it held when this disk first saw it, when settle()
// was called, or at its last sync; cut() writes a folder holding only that,
// as the machine would find it when the power came back. A folder filled
// takes no more writes, as a full disk takes none.
// The databases opened while it lives sync their commits as a station's do.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace clinora::data::testing {

class TestDisk {
public:
    TestDisk();  // the embedded connections kept idle are closed first
    ~TestDisk();
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;

    // Everything written so far reached the disk (as the system's own
    // write-back does in a while).
    void settle();
    // The syncs of the files in `folder` since this disk was made.
    int syncs(const std::string& folder) const;
    // Writes into `to` the files of `folder` as a power cut now leaves them.
    void cut(const std::string& folder, const std::string& to) const;
    // From now on (or again, with false) every write to the files of
    // `folder` fails as on a full disk.
    void fill(const std::string& folder, bool full = true);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
    bool flushed_;
};

}  // namespace clinora::data::testing
