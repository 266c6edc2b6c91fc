#pragma once
// The file managers' access to a record file through the engine's RecordFile.
#include <memory>

#include "platform/data/filemanager.hpp"
#include "platform/data/record_file.hpp"

namespace clinora::data {

class RecordFileAccess final : public FileAccess {
public:
    // `file` is the thread's handle; it must outlive this object.
    explicit RecordFileAccess(RecordFile& file) : file_(&file) {}
    ~RecordFileAccess() override;

    RecordFile& recordFile() { return *file_; }

    const FileDef& def() const override { return file_->def(); }
    Record& buffer() override { return file_->buffer(); }
    int open(bool create, int lockRecoverSeconds) override;
    int close() override;
    bool isOpen() const override { return file_->isOpen(); }
    int fetch(int key) override;
    int setKey(int key, bool fromBuffer) override;
    int next() override;
    int previous() override;
    int add() override;
    int put() override;
    int remove() override;
    std::int64_t position() const override { return file_->position().id; }
    int reget(std::int64_t position) override;
    int autoNumber(int key) override;
    std::shared_ptr<void> save() override;
    void restore(const std::shared_ptr<void>& state) override;
    FileAccess& probe() override;
    int begin(std::chrono::milliseconds timeout) override;
    int commit() override;
    int rollback() override;
    bool inTransaction() const override;
    const void* transactionDomain() const override { return file_->database(); }
    int errorCode() const override;
    std::string errorText() const override;
    int setFrom(int key, std::int64_t position, const std::vector<Slot>& keyValues) override;
    void readAhead(int records) override { file_->readAhead(records); }
    const std::vector<Slot>* servedKey(int key) const override { return file_->servedKey(key); }
    int removeMatching(int key, const Record& values, const std::vector<bool>& use) override;
    std::int64_t readVersion() const override { return file_->version(); }
    int resume(std::int64_t position, std::int64_t version) override;

private:
    int ready();  // the probe opens itself on first use

    RecordFile* file_;
    bool autoOpen_ = false;
    // The probe owns its buffer and handle.
    std::unique_ptr<Record> probeRecord_;
    std::unique_ptr<RecordFile> probeFile_;
    std::unique_ptr<RecordFileAccess> probe_;
};

// A record file with its own buffer and handle, for files that no
// dictionary declares (tests, tools).
struct OwnedRecordFile {
    explicit OwnedRecordFile(const FileDef& def) : record(def), file(def, record), access(file) {}
    Record record;
    RecordFile file;
    RecordFileAccess access;
};

}  // namespace clinora::data
