/*
 * Gives the FileAccess interface a body by forwarding to a RecordFile and handing back its code,
 * where 0 lets the caller go on. Record operations pass through ready() first, which matters only
 * for the probe: a second handle with its own buffer that opens itself, so a lookup there leaves
 * the main buffer alone. The main handle belongs to the caller and the probe to this object, so
 * closing or destroying this object closes the probe too. Transactions and error codes are not
 * kept here; they come from shared functions of the data layer.
 */
#include "platform/data/filemanager_access.hpp"

namespace clinora::data {

// The caller's handle stays as it is; only the probe's file, which nobody else can close, is
// closed here.
RecordFileAccess::~RecordFileAccess() {
    if (probeFile_ && probeFile_->isOpen()) probeFile_->close();
}

int RecordFileAccess::ready() {
    if (autoOpen_ && !file_->isOpen()) return file_->open(MODE_SHARED);
    return 0;
}

int RecordFileAccess::open(bool create, int lockRecoverSeconds) {
    if (!create) {
        // Has to go out before the open it is meant for; when creating, the seconds travel as an
        // argument instead.
        if (lockRecoverSeconds > 0) file_->send("Recover=" + std::to_string(lockRecoverSeconds));
        return file_->open(MODE_SHARED);
    }
    int code = file_->openOrCreate(MODE_SHARED, lockRecoverSeconds);
    // Another station made the file at the same moment: it exists now.
    if (code == ERR_SHARING) code = file_->open(MODE_SHARED);
    return code;
}

int RecordFileAccess::close() {
    if (probeFile_ && probeFile_->isOpen()) probeFile_->close();
    return file_->close();
}

int RecordFileAccess::fetch(int key) {
    if (int c = ready()) return c;
    return file_->get(key);
}

int RecordFileAccess::setKey(int key, bool fromBuffer) {
    if (int c = ready()) return c;
    return fromBuffer ? file_->setKeyFrom(key) : file_->setKey(key);
}

int RecordFileAccess::next() {
    if (int c = ready()) return c;
    return file_->next();
}

int RecordFileAccess::previous() {
    if (int c = ready()) return c;
    return file_->previous();
}

int RecordFileAccess::add() {
    if (int c = ready()) return c;
    return file_->add();
}

int RecordFileAccess::put() {
    if (int c = ready()) return c;
    return file_->update();
}

int RecordFileAccess::remove() {
    if (int c = ready()) return c;
    return file_->erase();
}

int RecordFileAccess::reget(std::int64_t position) {
    if (int c = ready()) return c;
    return file_->get(Position{position});
}

int RecordFileAccess::autoNumber(int key) {
    if (int c = ready()) return c;
    return file_->autoNumber(key);
}

std::shared_ptr<void> RecordFileAccess::save() { return file_->saveState(); }

void RecordFileAccess::restore(const std::shared_ptr<void>& state) {
    // The void pointer carries no type to check, so the state must be one that save() returned.
    // Null is ignored.
    if (state) file_->restoreState(*static_cast<RecordFile::State*>(state.get()));
}

FileAccess& RecordFileAccess::probe() {
    // Built once and then reused. Each object refers to the one made before it, and the members
    // are declared in the same order, so they are destroyed in reverse.
    if (!probe_) {
        probeRecord_ = std::make_unique<Record>(def());
        probeFile_ = std::make_unique<RecordFile>(def(), *probeRecord_);
        probe_ = std::make_unique<RecordFileAccess>(*probeFile_);
        probe_->autoOpen_ = true;
    }
    return *probe_;
}

int RecordFileAccess::begin(std::chrono::milliseconds timeout) {
    // Rounds up to whole seconds: 1 ms becomes 1, 1000 stays 1 and 1001 becomes 2, so a short wait
    // never turns into 0.
    int seconds = int((timeout.count() + 999) / 1000);
    if (int c = ready()) return c;
    return logout(seconds, {file_});
}

int RecordFileAccess::commit() { return data::commit(); }
int RecordFileAccess::rollback() { return data::rollback(); }
bool RecordFileAccess::inTransaction() const { return data::inTransaction(); }

int RecordFileAccess::setFrom(int key, std::int64_t position, const std::vector<Slot>& keyValues) {
    if (int c = ready()) return c;
    return file_->setFrom(key, Position{position}, keyValues);
}

int RecordFileAccess::removeMatching(int key, const Record& values, const std::vector<bool>& use) {
    if (int c = ready()) return c;
    // The call needs somewhere to put the count, but the caller gets only the code.
    std::int64_t erased = 0;
    return file_->eraseMatching(key, values, use, erased);
}

int RecordFileAccess::resume(std::int64_t position, std::int64_t version) {
    if (int c = ready()) return c;
    return file_->resume(Position{position}, version);
}

int RecordFileAccess::errorCode() const { return fileErrorCode(); }

std::string RecordFileAccess::errorText() const {
    int code = fileErrorCode();
    // A driver's failure in its own words: "FileDriver: Error" alone tells
    // nothing of a server the station cannot reach.
    // A damaged file in its words too: which file, and how it comes back.
    if ((code == ERR_DRIVER || code == ERR_BAD_DATA) && !fileErrorDriverText().empty()) return fileErrorDriverText();
    if (heldElsewhere(fileErrorDriverText())) return kHeldElsewhere;  // another station's save, not a refusal
    std::string text = fileErrorText(code);
    if (text.empty()) text = fileErrorDriverText();
    return text;
}

}  // namespace clinora::data
