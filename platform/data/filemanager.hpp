#pragma once
// The file manager of one record file on one thread: opening through use
// counts, keys declared on the thread's first use, priming of new records
// (initial values, auto-numbered keys held by an immediate add), reads,
// checked writes with the field rules, change detection, and the error
// object's messages. The runtime's direct record operations on the file
// handle bypass all of this, as they should.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record.hpp"

namespace clinora::data {

// What a manager needs of its record file: one handle (buffer and position)
// of one thread. filemanager_access.cpp implements it on RecordFile.
class FileAccess {
public:
    virtual ~FileAccess() = default;
    virtual const FileDef& def() const = 0;
    virtual Record& buffer() = 0;
    // Every call returns the runtime's error code (0 success) and leaves the
    // calling thread's file error set as the runtime does.
    virtual int open(bool create, int lockRecoverSeconds) = 0;
    virtual int close() = 0;
    virtual bool isOpen() const = 0;
    virtual int fetch(int key) = 0;                    // GET by the key values in the buffer
    virtual int setKey(int key, bool fromBuffer) = 0;  // SET: start of key, or at the buffer's values
    virtual int next() = 0;
    virtual int previous() = 0;
    [[nodiscard]] virtual int add() = 0;
    [[nodiscard]] virtual int put() = 0;        // 89 when another station changed the record
    [[nodiscard]] virtual int remove() = 0;     // the current record
    virtual std::int64_t position() const = 0;  // 0 when there is no current record
    virtual int reget(std::int64_t position) = 0;
    // The next number of an auto-numbering key, set in the buffer.
    virtual int autoNumber(int key) = 0;
    // Buffer and position, for a look-up that must leave no trace.
    virtual std::shared_ptr<void> save() = 0;
    virtual void restore(const std::shared_ptr<void>& state) = 0;
    // A second handle on the same file with a buffer of its own: look-ups
    // through it leave this handle's buffer, position and read state alone.
    virtual FileAccess& probe() = 0;
    // Transactions of the calling thread over the files of one database.
    virtual int begin(std::chrono::milliseconds timeout) = 0;
    virtual int commit() = 0;
    virtual int rollback() = 0;
    virtual bool inTransaction() const = 0;
    virtual const void* transactionDomain() const = 0;
    // The calling thread's last file error.
    virtual int errorCode() const = 0;
    virtual std::string errorText() const = 0;
    // The stored copy of the current record, read through the probe.
    int readStored(Record& out);

    // For lists and cascades; each has a plain fallback, so a file without
    // them still works, only slower.
    // The key's order from a record's place, given the key values it was
    // read with (keyValuesOf), without reading it again. 80: not offered.
    virtual int setFrom(int key, std::int64_t position, const std::vector<Slot>& keyValues) {
        (void)key, (void)position, (void)keyValues;
        return ERR_UNSUPPORTED;
    }
    // The order set next starts by reading this many records at once.
    virtual void readAhead(int records) { (void)records; }
    // The key values (as keyValuesOf gives them) the record just served by
    // next/previous was read with in that key's order; nullptr when unknown.
    virtual const std::vector<Slot>* servedKey(int key) const {
        (void)key;
        return nullptr;
    }
    // Deletes every record whose key components marked in `use` equal those
    // of `values`, in one step. 80: not offered; delete one by one.
    virtual int removeMatching(int key, const Record& values, const std::vector<bool>& use) {
        (void)key, (void)values, (void)use;
        return ERR_UNSUPPORTED;
    }
    // The version the current record was read at, and a record read before
    // (its values put back in the buffer) made current again without reading.
    virtual std::int64_t readVersion() const { return 0; }
    virtual int resume(std::int64_t position, std::int64_t version) {
        (void)version;
        return reget(position);
    }
};

// One field rule of ValidateFieldServer.
struct FieldRule {
    enum class Kind { List, Range, InFile };
    Kind kind = Kind::List;
    int field = 0;          // 1-based field number
    std::string fieldText;  // given to SetField: "Días de Vencimiento"
    // List: "]0[]1[]2[" and the list as the user reads it ("'Tarjeta','Cheque'").
    std::string list, display;
    // Range, inclusive, compared as numbers: "0", "999".
    std::string low, high;
    // InFile: the other file's manager (of the same thread), the key to look
    // up by and the key field that takes this field's value. fileText is the
    // name in the message; empty means the other file's label text.
    class FileManager* other = nullptr;
    int otherKey = 0;
    int otherField = 0;
    std::string fileText;
    // InFile: other key fields held at fixed values during the look-up, so a
    // code is looked for among one register type only ({TIPREG field, "1"}).
    std::vector<std::pair<int, std::string>> fixed;
    // InFile: more of this record's fields copied into the other key with the
    // checked one (this file's field, the other file's field): a pair must exist.
    std::vector<std::pair<int, int>> alsoLinks;

    static FieldRule inList(int field, std::string fieldText, std::string list, std::string display);
    static FieldRule inRange(int field, std::string fieldText, std::string low, std::string high);
    static FieldRule inFile(int field, std::string fieldText, FileManager& other, int otherKey, int otherField,
                            std::string fileText = {});
};

// A key as the manager knows it after AddKey.
struct ManagedKey {
    int key = 0;  // index into the file's keys
    std::string description;
    bool autoInc = false;
};

class FileManager {
public:
    static constexpr unsigned char UseInitialise = 5;
    static constexpr int AutoIncTries = 3;
    // Rounds of AutoIncTries: the user is asked between rounds, and after
    // the last one told that numbering gave up.
    static constexpr int AutoIncRounds = 3;

    FileManager() = default;
    virtual ~FileManager() = default;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // Set-up (the file's Init()): the thread's handle, the label text, the
    // error object and, for an alias, the base's manager on the same thread.
    void Init(FileAccess& file, std::string labelText, ErrorClass* errors = nullptr,
              FileManager* aliasedFile = nullptr);
    virtual void Kill();
    void SetErrors(ErrorClass* errors) { errors_ = errors; }
    ErrorClass& Errors() const { return errors_ ? *errors_ : standardErrors(); }

    FileAccess& File() const { return *file_; }
    Record& Buffer() const { return file_->buffer(); }
    const FileDef& Def() const { return file_->def(); }
    const std::string& FileNameValue() const { return fileNameValue_; }
    FileManager* AliasedFile() const { return aliased_; }
    bool Initialized() const { return initialized_; }
    bool InUseFile() const { return inUseFile_; }
    bool Create = true;
    int LockRecover = 10;

    // First use on this thread declares the keys (DeclareKeys); every use
    // then opens the file when it is not open yet.
    virtual unsigned char UseFile(unsigned char useType = 0);
    void AddKey(int key, std::string description, bool autoInc);
    const std::vector<ManagedKey>& Keys() const { return keys_; }
    // Name of a key for messages: its description, else its label.
    std::string KeyName(int key) const;

    // Use counts: the file is opened by the first Open and closed by the last
    // Close; one that was already open when first used is left open.
    Level Open();
    Level TryOpen();
    Level Close();
    int OpenCount() const { return opened_; }

    // New records.
    Level PrimeRecord(bool suppressClear = false);
    Level PrimeAutoInc();
    Level CancelAutoInc();
    bool AutoIncHeld() const { return heldPosition_ != 0; }

    // Reads. Fetch clears the buffer when nothing is found; TryFetch shows no message.
    Level Fetch(int key);
    Level TryFetch(int key);
    Level SetKey(int key, bool fromBuffer = false);
    Level Next();
    Level TryNext();
    Level Previous();
    Level TryPrevious();

    // Checked writes: field rules first, then the write. Update meets a record
    // changed by another station with a message and reads it again.
    [[nodiscard]] Level Insert();
    [[nodiscard]] Level TryInsert();
    [[nodiscard]] Level Update();
    [[nodiscard]] Level TryUpdate();
    [[nodiscard]] Level Delete();
    [[nodiscard]] Level TryDelete();

    std::shared_ptr<void> SaveFile() { return file_->save(); }
    void RestoreFile(const std::shared_ptr<void>& state) { file_->restore(state); }

    // Field rules.
    void AddRule(FieldRule rule);
    Level ValidateField(int field) { return ValidateFieldServer(field, true); }
    Level TryValidateField(int field) { return ValidateFieldServer(field, false); }
    Level ValidateFields(int first, int last, bool handleErrors = true);
    Level ValidateRecord(bool handleErrors = true);
    virtual Level ValidateFieldServer(int field, bool handleErrors);

    // Initial values of a new record, assigned by PrimeFields after the clear.
    void AddInitialValue(int field, std::string text);
    void SetPrimer(std::function<void(Record&)> primer) { primer_ = std::move(primer); }

    // Writes without rules, for cascades and savers (the file's own hooks run).
    [[nodiscard]] Level RawPut(bool handleErrors);
    [[nodiscard]] Level RawDelete(bool handleErrors);

    // Reports the calling thread's last file error with table entry `number`.
    Level ThrowFileError(int number, bool handleErrors);
    Level StaleRecord(int code, bool handleErrors);
    // Numbers a new record: `attempt` (number and add, 0 when done) runs
    // AutoIncTries times a round, with the user asked between rounds.
    Level NumberWithRetries(const std::function<int()>& attempt);

protected:
    // Overrides per file.
    virtual void DeclareKeys();  // default: every key of the definition, in order
    virtual void PrimeFields();
    virtual Level PreInsert() { return Level::Benign; }
    virtual Level PostInsert() { return Level::Benign; }
    virtual Level PreUpdate() { return Level::Benign; }
    virtual Level PostUpdate() { return Level::Benign; }
    virtual Level PreDelete() { return Level::Benign; }
    virtual Level PostDelete() { return Level::Benign; }

private:
    Level ApplyRule(const FieldRule& rule, bool handleErrors);
    Level Read(int code, bool handleErrors);
    Level Write(bool insert, bool handleErrors);
    int AddHeld(int key);

    FileAccess* file_ = nullptr;
    ErrorClass* errors_ = nullptr;
    FileManager* aliased_ = nullptr;
    std::string fileNameValue_;
    bool initialized_ = false;
    bool inUseFile_ = false;
    int opened_ = 0;
    bool closesFile_ = false;   // the first Open opened the file
    bool openedOnUse_ = false;  // a use before any Open opened it
    std::vector<ManagedKey> keys_;
    std::vector<FieldRule> rules_;
    std::vector<std::pair<int, std::string>> initialValues_;
    std::function<void(Record&)> primer_;
    std::int64_t heldPosition_ = 0;
};

// Exact comparison of two numbers written in decimal ("-12.50", "3"); text
// that is not a number counts as 0. Returns <0, 0 or >0.
int compareNumberText(std::string_view a, std::string_view b);

// Compares two values of one key component as the key orders them: text
// without its trailing blanks (folded when the key ignores case), numbers by value.
int compareKeyComponent(const FileDef& def, const KeyDef& key, int field, std::string_view a, std::string_view b);

}  // namespace clinora::data
