/*
 * Wraps a RecordFileAccess so that its callers need not know about layout upgrades. The buffer,
 * the position, the transaction and the error state all belong to the inner access, and the
 * methods here forward to it. Opening is the exception, as it may change the stored file between
 * two attempts.
 */
#pragma once
// The file managers' access to a declared file: the engine's RecordFileAccess,
// except that an open that meets a stored file of an older layout brings the
// file up to its declaration first and opens it again.
#include <memory>

#include "platform/data/filemanager_access.hpp"

namespace clinora::core {

// A forward declaration is enough because the class holds just a reference; the members of
// FileDecl are needed where open() is defined.
struct FileDecl;

class UpgradingAccess final : public data::FileAccess {
public:
    // The declaration is not copied, so it must outlive this object.
    UpgradingAccess(const FileDecl& decl, data::RecordFile& file) : decl_(decl), inner_(file) {}

    const data::FileDef& def() const override { return inner_.def(); }
    data::Record& buffer() override { return inner_.buffer(); }
    // Returns the inner result as it is, apart from data::ERR_LAYOUT on the first attempt, which
    // starts the upgrade.
    int open(bool create, int lockRecoverSeconds) override;
    int close() override { return inner_.close(); }
    bool isOpen() const override { return inner_.isOpen(); }
    int fetch(int key) override { return inner_.fetch(key); }
    int setKey(int key, bool fromBuffer) override { return inner_.setKey(key, fromBuffer); }
    int next() override { return inner_.next(); }
    int previous() override { return inner_.previous(); }
    int add() override { return inner_.add(); }
    int put() override { return inner_.put(); }
    int remove() override { return inner_.remove(); }
    std::int64_t position() const override { return inner_.position(); }
    int reget(std::int64_t position) override { return inner_.reget(position); }
    int autoNumber(int key) override { return inner_.autoNumber(key); }
    // The saved state is opaque here: what inner_ hands out goes back to inner_ unchanged in
    // restore().
    std::shared_ptr<void> save() override { return inner_.save(); }
    void restore(const std::shared_ptr<void>& state) override { inner_.restore(state); }
    // This hands out the inner access's own probe, so calls made on it do not pass through this
    // class or its open().
    data::FileAccess& probe() override { return inner_.probe(); }
    int begin(std::chrono::milliseconds timeout) override { return inner_.begin(timeout); }
    int commit() override { return inner_.commit(); }
    int rollback() override { return inner_.rollback(); }
    bool inTransaction() const override { return inner_.inTransaction(); }
    const void* transactionDomain() const override { return inner_.transactionDomain(); }
    int errorCode() const override { return inner_.errorCode(); }
    std::string errorText() const override { return inner_.errorText(); }
    int setFrom(int key, std::int64_t position, const std::vector<data::Slot>& keyValues) override {
        return inner_.setFrom(key, position, keyValues);
    }
    void readAhead(int records) override { inner_.readAhead(records); }
    int removeMatching(int key, const data::Record& values, const std::vector<bool>& use) override {
        return inner_.removeMatching(key, values, use);
    }
    std::int64_t readVersion() const override { return inner_.readVersion(); }
    int resume(std::int64_t position, std::int64_t version) override { return inner_.resume(position, version); }

private:
    const FileDecl& decl_;
    data::RecordFileAccess inner_;
};

}  // namespace clinora::core
