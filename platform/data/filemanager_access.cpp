#include "platform/data/filemanager_access.hpp"

namespace clinora::data {
namespace {

struct SavedState {
    explicit SavedState(const FileDef& def) : values(def) {}
    Record values;
    std::int64_t position = 0;
    int order = -1;
};

}  // namespace

RecordFileAccess::~RecordFileAccess() {
    if (probeFile_ && probeFile_->isOpen()) probeFile_->close();
}

int RecordFileAccess::ready() {
    if (autoOpen_ && !file_->isOpen()) return file_->open(MODE_SHARED);
    return 0;
}

int RecordFileAccess::open(bool create, int lockRecoverSeconds) {
    if (lockRecoverSeconds > 0) file_->send("Recover=" + std::to_string(lockRecoverSeconds));
    int code = file_->open(MODE_SHARED);
    if (code == ERR_NO_FILE && create) {
        // Another station may be making it at this moment: a creation that
        // finds the file in use means it exists now.
        code = file_->create();
        if (!code || code == ERR_SHARING) code = file_->open(MODE_SHARED);
    }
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
    order_ = key;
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

std::shared_ptr<void> RecordFileAccess::save() {
    auto s = std::make_shared<SavedState>(def());
    s->values.copyFrom(buffer());
    s->position = position();
    s->order = order_;
    return s;
}

void RecordFileAccess::restore(const std::shared_ptr<void>& state) {
    auto* s = static_cast<SavedState*>(state.get());
    if (!s) return;
    if (s->position && file_->isOpen()) {
        if (s->order >= 0) {
            // Back on the record, with next and previous going on from it.
            if (file_->setFrom(s->order, Position{s->position}) || file_->next())
                file_->get(Position{s->position});
        } else {
            file_->get(Position{s->position});
        }
    }
    order_ = s->order;
    buffer().copyFrom(s->values);
}

FileAccess& RecordFileAccess::probe() {
    if (!probe_) {
        probeRecord_ = std::make_unique<Record>(def());
        probeFile_ = std::make_unique<RecordFile>(def(), *probeRecord_);
        probe_ = std::make_unique<RecordFileAccess>(*probeFile_);
        probe_->autoOpen_ = true;
    }
    return *probe_;
}

int RecordFileAccess::begin(std::chrono::milliseconds timeout) {
    int seconds = int((timeout.count() + 999) / 1000);
    if (int c = ready()) return c;
    return logout(seconds, {file_});
}

int RecordFileAccess::commit() { return data::commit(); }
int RecordFileAccess::rollback() { return data::rollback(); }
bool RecordFileAccess::inTransaction() const { return data::inTransaction(); }

int RecordFileAccess::errorCode() const { return fileErrorCode(); }

std::string RecordFileAccess::errorText() const {
    int code = fileErrorCode();
    std::string text = fileErrorText(code);
    if (text.empty()) text = fileErrorDriverText();
    return text;
}

}  // namespace clinora::data
