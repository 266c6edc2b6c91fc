#pragma once
// A working copy of a record file: Load copies the records of the physical
// file (all, a key range, those a filter takes, or the first n) into a second
// file of the same layout; the program works on the copy; Save writes it back
// in one transaction, replacing the physical records of the same range and
// filter. Single changes can be pushed across one record at a time, and one
// record of the copy read again from the physical file.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/record_file.hpp"

namespace clinora::core {

class FileSynchronization {
public:
    enum Limit { NoLimit = 0, KeyOrder = 1, SingleValue = 2, LowToHigh = 3 };

    virtual ~FileSynchronization() = default;

    virtual void Init(data::RecordFile& memory, data::RecordFile& physical);
    void SetOrderKey(int key);
    void SetRange();                              // no range; the key order stays
    void SetRange(int field, std::string value);  // the key's free component equals a value
    void SetRange(int field, std::string low, std::string high);
    // A test over the physical buffer; an empty one takes every record. A test
    // that throws stops the load where it is, as the end of a range does.
    void SetFilter(std::function<bool()> test) { filter_ = std::move(test); }
    void SetRecordsToRead(long n) { recordsToRead_ = n; }
    // Receives the physical position of each record loaded or refreshed.
    void SetRecordPositionField(std::function<void(std::int64_t)> take) { positionField_ = std::move(take); }

    virtual int Load();
    virtual int Save();
    int SyncInsert() { return SyncInsert(*target_); }
    int SyncUpdate() { return SyncUpdate(*target_); }
    int SyncDelete() { return SyncDelete(*target_); }
    int SyncRefresh() { return SyncRefresh(*target_); }
    int SyncInsert(data::RecordFile& from);
    int SyncUpdate(data::RecordFile& from);
    int SyncDelete(data::RecordFile& from);
    int SyncRefresh(data::RecordFile& from);
    virtual void Kill();
    virtual int Reset();  // empties the working copy
    virtual int Open();
    virtual void Close();

    bool GetLoadSuccess() const { return loadSuccess_; }
    const std::string& GetSyncError() const { return syncError_; }
    int GetSyncErrorCode() const { return syncErrorCode_; }
    int PrimaryKey() const { return primaryKey_; }  // -1: none
    bool Killed() const { return killed_; }

    bool SaveOnKill = false;
    bool Silent = true;

protected:
    // Hooks: after a record is copied into the working buffer, and into the
    // physical buffer.
    virtual void PrimeRecord() {}
    virtual void PrimeSaveRecord() {}
    // 0 take the record, 5 skip it, 3 stop.
    virtual int ValidateRecord();
    virtual void ShowError(const std::string& title, const std::string& message);
    bool ResetRange();

private:
    int SyncOne(data::RecordFile& from, const char* what);
    int OpenOne(data::RecordFile& f, unsigned& oldMode, bool physical);

    data::RecordFile* target_ = nullptr;
    data::RecordFile* original_ = nullptr;
    int primaryKey_ = -1;
    int rangeKey_ = -1;
    Limit limit_ = NoLimit;
    int freeField_ = 0;
    std::string low_, high_;
    std::function<bool()> filter_;
    std::function<void(std::int64_t)> positionField_;
    long recordsToRead_ = 0;
    bool killed_ = false;
    unsigned oldTarget_ = 1, oldOrigin_ = 1;  // 0: opened here, to be closed here
    bool loadSuccess_ = false;
    bool onLoad_ = false, onSave_ = false, onRefresh_ = false;
    std::string syncError_;
    int syncErrorCode_ = 0;
};

}  // namespace clinora::core
