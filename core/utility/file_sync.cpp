/*
 * Copies records from a physical file into a memory file, and writes them back either all at once
 * or one at a time. Init names the two files, then the order key, range and filter may be set,
 * then Load fills the memory file. Save replaces the same range of the physical file inside a
 * transaction, while the Sync methods carry single records across by primary key. Flags raised
 * during loading, saving and refreshing keep the matching Sync calls from echoing work in
 * progress. Most methods answer 0 for success and 3 for failure.
 */
#include "core/utility/file_sync.hpp"

#include <vector>

#include "platform/data/file_errors.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/value.hpp"

namespace clinora::core {

namespace {
// Up for the length of a scope.
struct Running {
    // A reference, so the destructor lowers the owner's flag on every way out, early returns
    // included. It goes to false, not to its earlier value.
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
};
constexpr unsigned READ_WRITE_SHARED = 0x42, READ_ONLY_SHARED = 0x40, EXCLUSIVE = 0x12, DENY_WRITE = 0x22;
}  // namespace

// Keeps pointers to both files without owning them, so they must outlive this object. It clears
// the limit and the filter, so those are set after it.
void FileSynchronization::Init(data::RecordFile& memory, data::RecordFile& physical) {
    target_ = &memory;
    original_ = &physical;
    recordsToRead_ = 0;
    SaveOnKill = false;
    limit_ = NoLimit;
    Silent = true;
    loadSuccess_ = false;
    filter_ = nullptr;
    // The primary key; failing one, the last unique key.
    primaryKey_ = -1;
    const auto& keys = physical.def().keys;
    // The first primary key ends the search. With none, unique keys 0 and 2 give 2; with no unique
    // key the result stays -1 and SyncOne refuses to work.
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k].flags & data::KEY_PRIMARY) {
            primaryKey_ = int(k);
            break;
        }
        if (keys[k].unique()) primaryKey_ = int(k);
    }
    killed_ = false;
}

// This also replaces a value range by plain key order, so the key is set before SetRange is given
// its values.
void FileSynchronization::SetOrderKey(int key) {
    rangeKey_ = key;
    limit_ = KeyOrder;
}

void FileSynchronization::SetRange() { limit_ = NoLimit; }

// Fields count from 1. The value stays text here and is converted to the field's type when records
// are compared.
void FileSynchronization::SetRange(int field, std::string value) {
    freeField_ = field;
    low_ = std::move(value);
    limit_ = SingleValue;
}

void FileSynchronization::SetRange(int field, std::string low, std::string high) {
    freeField_ = field;
    low_ = std::move(low);
    high_ = std::move(high);
    limit_ = LowToHigh;
}

// Reads the error of the latest file operation, so it has to be called before another one is made.
void FileSynchronization::ShowError(const std::string& title, const std::string& message) {
    const int code = data::fileErrorCode();
    std::string text = message + "|Error(" + std::to_string(code) + ") " + data::fileErrorText(code);
    if (code == data::ERR_DRIVER) text += "|File Error(" + std::to_string(code) + ") " + data::fileErrorDriverText();
    rt::message(text, title, rt::Icon::Exclamation);
}

// Leaves 0 in oldMode when the file was opened here, which tells Close to close it again. A file
// found open reports its mode and is left open. A missing file is created first.
int FileSynchronization::OpenOne(data::RecordFile& f, unsigned& oldMode, bool physical) {
    oldMode = f.isOpen() ? f.mode() : 0;
    if (oldMode) return 0;
    int rc = f.open(READ_WRITE_SHARED);
    if (rc == data::ERR_NO_FILE) {
        if (f.create() != 0) return 3;
        rc = f.open(READ_WRITE_SHARED);
    }
    if (rc == 0) return 0;
    if (rc == data::ERR_ALREADY_OPEN) {
        oldMode = f.mode();
        return 0;
    }
    if (physical && rc == data::ERR_ACCESS) {
        if (!Silent && SaveOnKill)
            ShowError("FileSync - Open",
                      "Error Opening the Physical file.|The File will be open as Read Only and|will not be saved back "
                      "to the original file|when the program finish.|File:" +
                          f.name());
        // A file that can only be read must not be written back when the object ends, so saving is
        // switched off before the second attempt.
        SaveOnKill = false;
        rc = f.open(READ_ONLY_SHARED);
        if (rc == 0) return 0;
    }
    syncError_ = data::fileErrorText(rc);
    syncErrorCode_ = rc;
    ShowError("FileSync - Open", physical ? "Error Opening the Physical file.|File:" + f.name()
                                          : std::string("Error Opening the Memory File."));
    return 3;
}

int FileSynchronization::Open() {
    syncError_.clear();
    syncErrorCode_ = 0;
    if (OpenOne(*target_, oldTarget_, false) != 0) return 3;
    return OpenOne(*original_, oldOrigin_, true);
}

void FileSynchronization::Close() {
    if (oldOrigin_ == 0) original_->close();
    if (oldTarget_ == 0) target_->close();
    // Anything but 0 means "not ours", so a second Close leaves both files alone.
    oldOrigin_ = oldTarget_ = 1;
}

// Empties the memory file. That takes an exclusive or write-denying mode, so an open file is
// closed first and opened again afterwards in its former mode, even if emptying failed.
int FileSynchronization::Reset() {
    data::RecordFile& t = *target_;
    const unsigned was = t.isOpen() ? t.mode() : 0;
    if (was) {
        if (t.records() == 0) return 0;
        t.close();
    }
    int rc = t.open(EXCLUSIVE);
    if (rc == data::ERR_ACCESS) rc = t.open(DENY_WRITE);
    if (rc == data::ERR_NO_FILE) {
        if (t.create() != 0) {
            ShowError("FileSync - Reset", "Error Creating the Memory File.|FileName:" + t.name());
            return 3;
        }
        rc = t.open(EXCLUSIVE);
    }
    int result = 0;
    if (rc != 0) {
        if (rc != data::ERR_ACCESS)
            ShowError("FileSync - Reset", "Error Opening the Memory File.|FileName:" + t.name());
        result = 3;
    } else {
        t.empty();
        t.close();
    }
    if (was && t.open(was) != 0) return 3;
    return result;
}

// Places the physical file at the start of the walk: file order without a key or limit, the start
// of the key, or the first record from the low value on. The single value is kept in low_ as well.
bool FileSynchronization::ResetRange() {
    data::RecordFile& o = *original_;
    if (rangeKey_ < 0 || limit_ == NoLimit) return o.set() == 0;
    if (limit_ == KeyOrder) return o.setKey(rangeKey_) == 0;
    o.buffer().clear();
    o.buffer().setText(freeField_, low_);
    return o.setKeyFrom(rangeKey_) == 0;
}

// Answers 0 to take the record, 5 to skip it and 3 to end the walk. Ending is right because the
// records come in key order: for a range of 10 to 20, reading 25 means no later one can fit.
int FileSynchronization::ValidateRecord() {
    int result = 0;
    if (filter_) {
        try {
            result = filter_() ? 0 : 5;
        } catch (const std::exception&) {
            ShowError("FileSync - ValidateRecord", "Error on Evaluate.");
            return 3;
        }
    }
    if (result == 0 && rangeKey_ >= 0 && (limit_ == SingleValue || limit_ == LowToHigh)) {
        const data::Record& b = original_->buffer();
        const rt::Value v = b.value(freeField_);
        const auto& f = b.def().fields[std::size_t(freeField_ - 1)];
        // Turns the limit into the field's own type, so that in a numeric field 9 comes before 10,
        // which it would not as text.
        auto typed = [&](const std::string& s) {
            data::Slot slot;
            data::Record::assignText(f, slot, s);
            return data::Record::valueOf(f, slot);
        };
        if (limit_ == SingleValue && v != typed(low_)) return 3;
        if (limit_ == LowToHigh && (v < typed(low_) || v > typed(high_))) return 3;
    }
    return result;
}

// Reset comes before Open because it needs the memory file to itself. While the flag is up,
// SyncInsert does nothing, so records added here are not sent back to where they came from.
int FileSynchronization::Load() {
    loadSuccess_ = false;
    const Running running(onLoad_);
    if (int rc = Reset(); rc != 0) return rc;
    if (int rc = Open(); rc != 0) return rc;
    data::RecordFile& o = *original_;
    data::RecordFile& t = *target_;
    const long count = recordsToRead_ ? recordsToRead_ : long(o.records());
    int result = 0;
    if (count > 0) {
        o.buffer().clear();
        ResetRange();
        long added = 0;
        // Counts records added, not read: with a count of 10 and 5 skipped by the filter, 15 are
        // read.
        while (added < count) {
            const int rc = o.next();
            if (rc == data::ERR_NOT_AVAILABLE || rc == data::ERR_NOT_FOUND) break;
            if (rc != 0) {
                result = 3;
                break;
            }
            const int v = ValidateRecord();
            if (v == 5) continue;
            if (v == 3) break;
            t.buffer().clear();
            t.buffer().copyFrom(o.buffer());
            // The hook and the stored position fill in the memory record before it is added, while
            // the physical file still stands on its source.
            PrimeRecord();
            if (positionField_) positionField_(o.position().id);
            if (t.add() != 0) {
                ShowError("FileSync - Load", "Error Writing the Memory file.|FileName:" + o.name());
                result = 3;
                break;
            }
            ++added;
        }
    }
    // Save relies on this: writing back a memory file that was not fully loaded would erase
    // physical records it does not hold.
    if (result == 0) loadSuccess_ = true;
    Close();
    return result;
}

// Erases the physical records of the range and adds the memory file's records in their place. It
// refuses to run unless the last Load succeeded.
int FileSynchronization::Save() {
    if (!loadSuccess_) return 3;
    const Running running(onSave_);
    if (int rc = Open(); rc != 0) return rc;
    data::RecordFile& o = *original_;
    data::RecordFile& t = *target_;
    if (o.mode() == READ_ONLY_SHARED) {
        Close();
        rt::message("Error Opening the Physical file.|The File is Read Only.|FileName:" + o.name(), "FileSync - Save",
                    rt::Icon::Exclamation);
        return 3;
    }
    // One transaction: the physical file is replaced whole or not at all.
    if (data::logout(10, {&o}) != 0) {
        Close();
        return 3;
    }
    bool ok = true;
    // The positions are gathered first and erased afterwards, so the walk along the key is not
    // disturbed by its own deletions.
    std::vector<data::Position> doomed;
    o.buffer().clear();
    // The same start and the same checks as in Load, so records outside the range or refused by
    // the filter stay in the physical file.
    ResetRange();
    for (;;) {
        const int rc = o.next();
        if (rc == data::ERR_NOT_AVAILABLE || rc == data::ERR_NOT_FOUND) break;
        if (rc != 0) {
            ShowError("FileSync - Save", "Error Reading the Physical file.|FileName:" + o.name());
            ok = false;
            break;
        }
        const int v = ValidateRecord();
        if (v == 5) continue;
        if (v == 3) break;
        doomed.push_back(o.position());
    }
    for (std::size_t i = 0; ok && i < doomed.size(); ++i) ok = o.get(doomed[i]) == 0 && o.erase() == 0;
    if (ok) {
        const std::int64_t n = t.records();
        t.buffer().clear();
        t.set();
        for (std::int64_t i = 0; ok && i < n; ++i) {
            if (t.next() != 0) break;
            o.buffer().clear();
            o.buffer().copyFrom(t.buffer());
            PrimeSaveRecord();
            ok = o.add() == 0;
        }
    }
    if (!ok)
        data::rollback();
    else if (data::commit() != 0)
        ok = false;
    Close();
    return ok ? 0 : 3;
}

// Carries one record, taken from the buffer of `from`, in the direction named by `what`. Insert
// adds without a lookup; the others first fetch the physical record by its key, and anything but
// Update or Delete copies it back into `from`.
int FileSynchronization::SyncOne(data::RecordFile& from, const char* what) {
    const std::string w = what;
    if (primaryKey_ < 0) {
        rt::message("Error Synchronizing " + w + ".|Physical File does not have a PK.|FileName:" + target_->name(),
                    "FileSync - Sync" + w, rt::Icon::Exclamation);
        return 3;
    }
    if (Open() != 0) return 3;
    data::RecordFile& o = *original_;
    o.buffer().clear();
    o.buffer().copyFrom(from.buffer());
    PrimeSaveRecord();
    int rc = 0;
    if (w == "Insert") {
        rc = o.add();
    } else if ((rc = o.get(primaryKey_)) == 0) {
        if (w == "Update") {
            // The fetch has overwritten the buffer with the stored record, so the new values are
            // copied in a second time.
            o.buffer().copyFrom(from.buffer());
            PrimeSaveRecord();
            rc = o.put();
        } else if (w == "Delete") {
            rc = o.erase();
        } else {
            from.buffer().clear();
            from.buffer().copyFrom(o.buffer());
            PrimeRecord();
            if (positionField_) positionField_(o.position().id);
            rc = from.put();
        }
    }
    int result = 0;
    // No message is shown for this failure; the text and code are kept, and Open clears them the
    // next time.
    if (rc != 0) {
        syncError_ = data::fileErrorText(rc);
        syncErrorCode_ = rc;
        result = 3;
    }
    Close();
    return result;
}

// Each call is dropped with success while its own flag is up: inserts during a load, deletes
// during a save, updates during a refresh.
int FileSynchronization::SyncInsert(data::RecordFile& from) { return onLoad_ ? 0 : SyncOne(from, "Insert"); }
int FileSynchronization::SyncDelete(data::RecordFile& from) { return onSave_ ? 0 : SyncOne(from, "Delete"); }
int FileSynchronization::SyncUpdate(data::RecordFile& from) { return onRefresh_ ? 0 : SyncOne(from, "Update"); }

int FileSynchronization::SyncRefresh(data::RecordFile& from) {
    const Running running(onRefresh_);
    return SyncOne(from, "Refresh");
}

// Works once until the next Init. A load limited to a number of records is not saved, because Save
// would erase the rest of the range. Limit and filter are cleared only after Save has used them.
void FileSynchronization::Kill() {
    if (killed_) return;
    if (SaveOnKill && recordsToRead_ == 0) Save();
    limit_ = NoLimit;
    filter_ = nullptr;
    killed_ = true;
}

}  // namespace clinora::core
