/*
 * Ties the opening and closing of record files to the life of an object. OpenFiles goes through
 * the managers and tries every file even after one fails, while OpenIfClosed works on the record
 * files themselves and stops at the first nonzero result. Each remembers what it opened, and its
 * destructor walks that list backwards.
 */
#include "core/dictionary/open_files.hpp"

#include "platform/data/relationmanager.hpp"

namespace clinora::core {

OpenFiles::OpenFiles(std::vector<const FileHandle*> related, std::vector<const FileHandle*> alone) {
    for (const FileHandle* h : related)
        if (h->relate().Open() == data::Level::Benign)
            related_.push_back(h);
        else
            ok_ = false;
    for (const FileHandle* h : alone)
        if (h->access().Open() == data::Level::Benign)
            alone_.push_back(h);
        else
            ok_ = false;
}

OpenFiles::~OpenFiles() {
    for (auto h = alone_.rbegin(); h != alone_.rend(); ++h) (*h)->access().Close();
    for (auto h = related_.rbegin(); h != related_.rend(); ++h) (*h)->relate().Close();
}

OpenIfClosed::OpenIfClosed(const std::vector<const FileHandle*>& files) {
    for (const FileHandle* h : files) {
        open(h->file());
        if (rc_ != 0) return;
    }
}

void OpenIfClosed::open(data::RecordFile& f) {
    // A file already open stays out of mine_, so the destructor leaves it open for its owner.
    if (f.isOpen()) return;
    rc_ = f.openOrCreate();
    if (rc_ == 0) mine_.push_back(&f);
}

OpenIfClosed::~OpenIfClosed() {
    for (auto f = mine_.rbegin(); f != mine_.rend(); ++f) (*f)->close();
}

}  // namespace clinora::core
