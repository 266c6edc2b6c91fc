#pragma once
// A disk that keeps only what was synced, for the tests of what a power cut
// leaves: while one lives it is SQLite's default file system, over the real
// one. What a file lastingly holds is what it held when this disk first saw
// it, when settle() was called, or at its last sync; cut() writes a folder
// holding only that, as the machine would find it when the power came back.
// The databases opened while it lives sync their commits as a station's do.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace clinora::data::testing {

class PowerCutDisk {
public:
    PowerCutDisk();  // the embedded connections kept idle are closed first
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Everything written so far reached the disk (as the system's own
    // write-back does in a while).
    void settle();
    // The syncs of the files in `folder` since this disk was made.
    int syncs(const std::string& folder) const;
    // Writes into `to` the files of `folder` as a power cut now leaves them.
    void cut(const std::string& folder, const std::string& to) const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
    bool flushed_;
};

}  // namespace clinora::data::testing
