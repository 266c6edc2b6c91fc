#pragma once
// The record files a window or a job keeps open while it lives.
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/data/record_file.hpp"

namespace clinora::core {

// Opened through their managers, closed in the reverse order when this goes:
// `related` through their relation managers (with their related files), then
// `alone` through their file managers. A file whose open failed is not closed.
class OpenFiles {
public:
    OpenFiles(std::vector<const FileHandle*> related, std::vector<const FileHandle*> alone = {});
    ~OpenFiles();
    OpenFiles(const OpenFiles&) = delete;
    OpenFiles& operator=(const OpenFiles&) = delete;
    // Every file opened.
    bool ok() const { return ok_; }

private:
    std::vector<const FileHandle*> related_, alone_;
    bool ok_ = true;
};

// Files opened (made when missing) for a call or a job, each only when nobody
// has it open, and closed again by this alone. The first that cannot be
// opened stops the opening.
class OpenIfClosed {
public:
    explicit OpenIfClosed(data::RecordFile& f) { open(f); }
    explicit OpenIfClosed(const FileHandle& h) { open(h.file()); }
    explicit OpenIfClosed(const std::vector<const FileHandle*>& files);
    ~OpenIfClosed();
    OpenIfClosed(const OpenIfClosed&) = delete;
    OpenIfClosed& operator=(const OpenIfClosed&) = delete;
    // 0 when every file is open (by this or before); else the failed open's result.
    int rc() const { return rc_; }
    bool ok() const { return rc_ == 0; }

private:
    void open(data::RecordFile& f);
    std::vector<data::RecordFile*> mine_;
    int rc_ = 0;
};

}  // namespace clinora::core
