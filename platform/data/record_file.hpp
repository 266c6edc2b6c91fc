#pragma once
// RecordFile: the runtime's record operations on one handle of a record file
// (the file structure of the runtime). Each thread has its own handles; an
// alias is a handle of its own on its base's physical file, with its own
// buffer and position. Every operation sets the thread's runtime error
// (file_errors.hpp) and returns its code, 0 on success. Direct operations
// apply no validation and no cascade; the file and relation managers add both.
#include "platform/data/driver.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/record.hpp"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace clinora::data {

// Open modes: low four bits the access, high four bits the sharing.
enum OpenMode : unsigned {
    ACCESS_READ = 0x0,
    ACCESS_WRITE = 0x1,
    ACCESS_READ_WRITE = 0x2,
    SHARE_COMPAT = 0x00,  // as deny-write
    SHARE_DENY_ALL = 0x10,
    SHARE_DENY_WRITE = 0x20,
    SHARE_DENY_READ = 0x30,
    SHARE_DENY_NONE = 0x40,
    MODE_DEFAULT = 0x22,  // OPEN(file): read/write, others may read
    MODE_SHARED = 0x42,   // the file managers': read/write, others may too
};

// A record's place: its stored id. Valid across handles of the same file.
struct Position {
    std::int64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Position&) const = default;
};

// The runtime's file call-back: told before and after each operation on one
// open file. Before: false stops the operation, which then reports the
// code (a number; 90 when none) and the message written. After: false makes
// the operation, done already, report them.
class FileCallBack {
public:
    virtual ~FileCallBack() = default;
    virtual bool FunctionCalled(int operation, std::string& errorCode, std::string& errorMessage) = 0;
    virtual bool FunctionDone(int operation, std::string& errorCode, std::string& errorMessage) = 0;
};

// The operations a call-back is told of, by the runtime's numbers.
namespace fileop {
constexpr int Add = 1, Delete = 11, GetByKey = 15, GetByPosition = 16, Previous = 17, Next = 24, Put = 30, Reget = 31,
              Update = 54;
}  // namespace fileop

class RecordFile {
public:
    // `buffer` is the thread's record buffer of this file (or alias).
    RecordFile(const FileDef& def, Record& buffer);
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    ~RecordFile();

    const FileDef& def() const { return def_; }
    Record& buffer() { return buf_; }
    const std::string& name() const { return name_; }  // the physical name of the last open

    // --- the file ---
    int open(unsigned mode = MODE_DEFAULT);
    // The open of the file managers: a missing file is created when the
    // file's CREATE is on, and an open refused because another station holds
    // the file is tried once more after waiting up to lockRecover seconds.
    int openOrCreate(unsigned mode = MODE_SHARED, int lockRecover = 10);
    int close();
    bool isOpen() const { return table_ != nullptr; }
    unsigned mode() const { return mode_; }
    // A new empty file under the current name (replacing one there). The
    // handle must be closed; fails with 64 when another handle has it open.
    int create();
    // The same, but a file of this layout that is there by now is kept: the
    // open of a missing file uses it, so two stations never wipe each other.
    int createMissing();
    int empty();   // all records removed; needs an exclusive open (0x12 or 0x22)
    int remove();  // the file dropped; needs it closed everywhere
    // The file's records replaced by those of another physical file of the
    // same layout, in one step. Needs the handle closed.
    int replace(const std::string& sourceName);
    // Driver strings: "Recover=n" makes a refused open wait up to n seconds.
    int send(std::string_view command);
    int recoverSeconds() const { return recover_; }
    std::int64_t records();  // record count; -1 when not open (sets 37)

    // --- reading ---
    int get(int key);  // exact match on the key's values in the buffer
    int get(std::string_view keyLabel);
    int get(Position pos);               // by position
    int reget();                         // the current record again, as stored now
    int set();                           // stored order from the first record added
    int setKey(int key);                 // the key's order from its start
    int setKeyFrom(int key);             // from the key's values in the buffer: >= (SET(key, key))
    int setFrom(int key, Position pos);  // from a record's place in the key's order (RESET)
    // setKeyFrom, but next and previous serve only the records whose first
    // `leading` key components equal the buffer's: a walk over one
    // document's lines reads none of the records after them.
    int setKeyRange(int key, int leading);
    // The same from the key values the record had when it was read (keyValuesOf),
    // without reading it: a record gone since leaves the place where it was.
    int setFrom(int key, Position pos, const KeyValues& values);
    // The order set next reads its first page of this many records (a list's
    // page and the rows it looks ahead); later pages are the usual size.
    void readAhead(int records) { aheadNext_ = records > 0 ? std::size_t(records) : 0; }
    int next();
    int previous();
    // Reads of only some fields (numbers; a GROUP has no column of its own):
    // while a list is set, get(key), next and previous fetch only those
    // fields and, on a walk, the components of the key walked, and change
    // nothing else of the buffer, its memo included. A record read so is not
    // whole: put, update and erase refuse it with 5 until reget (or a get by
    // position), which always reads whole, reads it again. An empty list
    // reads whole records again.
    void readOnly(std::vector<int> fields);
    const std::vector<int>& readingOnly() const { return only_; }
    // The current record was read with a field list.
    bool readInPart() const { return cur_.valid && cur_.partial; }
    Position position() const { return cur_.valid ? Position{cur_.id} : Position{}; }
    // The key values the record just served by next/previous had in the
    // order's key (as keyValuesOf gives them); nullptr when that is not it.
    const KeyValues* servedKey(int key) const {
        return cur_.valid && haveLast_ && !last_.inclusive && order_ == key && key >= 0 && last_.id == cur_.id
                   ? &last_.values
                   : nullptr;
    }
    std::int64_t version() const { return cur_.valid ? cur_.version : 0; }
    // A record read before at pos, its values put back in the buffer, is the
    // current record again as it was read: version and all, without a read.
    int resume(Position pos, std::int64_t version);

    // --- writing ---
    // A write's code is the caller's to act on: a failed one inside a
    // transaction must roll it back, so none may be dropped unseen.
    [[nodiscard]] int add();     // the buffer as a new record
    [[nodiscard]] int put();     // overwrites the current record
    [[nodiscard]] int update();  // put, but 89 when another handle changed it since read
    [[nodiscard]] int erase();   // the current record (DELETE)
    // Every record erased in one statement, as a walk of erases would leave
    // the file (no exclusive open needed; no call-back is told of each).
    [[nodiscard]] int eraseAll();
    // Every record whose key components marked in `use` equal those of
    // `values` (a record of this layout), in one statement.
    [[nodiscard]] int eraseMatching(int key, const Record& values, const std::vector<bool>& use, std::int64_t& erased);
    // The next number of an auto-numbering key: the highest last component
    // under the buffer's leading components, plus one, set in the buffer.
    int autoNumber(int key);

    // --- concurrency ---
    int hold(int seconds = 0);  // the current record; 43 when held elsewhere
    int release();
    int lock(int seconds = 0);  // the whole file; 32 when locked elsewhere
    int unlock();
    // Waits, as lock does, until no other handle holds the whole file, and
    // keeps no lock: 32 when it is still held.
    int waitUnlocked(int seconds = 0);
    bool locked() const { return locked_; }
    int stream();  // batches writes until flush
    int flush();

    // SaveFile / RestoreFile of the managers: the buffer, the current record
    // and the place in the order set, put back as they were.
    struct State;
    std::shared_ptr<State> saveState() const;
    void restoreState(const State& state);

    Database* database() const { return db_.get(); }

    // Watchers of this file's operations, told in the order they came.
    void addCallBack(FileCallBack* cb);
    void removeCallBack(FileCallBack* cb);

private:
    int called(int operation);
    int done(int operation, int rc);
    int createFile(bool keepExisting);
    friend int logout(int, std::initializer_list<RecordFile*>);
    friend class ReadSnapshot;
    friend int commit();
    friend int rollback();

    struct Current {
        bool valid = false;
        std::int64_t id = 0;
        std::int64_t version = 0;
        bool partial = false;  // read with a field list: not to be written back
    };
    int fail(int code);
    int ok() { return setFileError(0); }
    int needOpen();
    int needWrite();
    int resolve(PhysicalName& pn);
    int takeSharing(unsigned mode);
    int serve(bool backward);
    int fetchPage(bool backward);
    int refuseInPart();
    int refuseCut();
    void takeCells(Slot* cells, std::string* memo);
    std::size_t cellOf(int no) const {
        return page_.columns.empty() ? std::size_t(no - 1) : cellOf_[std::size_t(no - 1)];
    }
    void notePosition(const Slot* cells, std::int64_t id);
    void keyOf(const Slot* cells, KeyValues& out) const;
    bool inRange(const KeyValues& values) const;
    // After a write of this handle alone to the record just served: the
    // records read ahead after it are still as stored, the page stays.
    bool pageCurrent() const { return pageNext_ <= page_.size() && pageWrites_ == db_->localWrites(); }
    void keepPage(bool wasCurrent, bool keyKept) {
        if (wasCurrent && keyKept) pageWrites_ = db_->localWrites();
    }
    bool servedKeyKept() const;
    void dropPage() {
        page_.clear();
        pageNext_ = 0;
    }
    int otherOpens();

    const FileDef& def_;
    Record& buf_;
    std::string name_;
    PhysicalName pn_;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Table> table_;
    std::unique_ptr<Locks> locks_;
    std::int64_t lockBase_ = 0;
    unsigned mode_ = 0;
    int recover_ = 0;
    Current cur_;
    std::int64_t held_ = 0;
    bool locked_ = false;
    bool streaming_ = false;
    std::vector<FileCallBack*> callBacks_;

    // Sequence: the order, where it started, and the last record served.
    int order_ = -1;
    bool sequenceSet_ = false;
    bool haveLast_ = false;
    ScanFrom start_;
    bool haveStart_ = false;
    int edge_ = 0;  // 1 past the end, -1 before the start: the way back starts there
    ScanFrom last_;
    std::size_t rangeLeading_ = 0;  // setKeyRange's fixed components
    KeyValues rangeValues_;
    KeyValues rangeProbe_;
    Page page_;
    std::size_t pageNext_ = 0;
    bool pageBackward_ = false;
    std::uint64_t pageWrites_ = 0;
    std::int64_t pageVersion_ = 0;
    std::chrono::steady_clock::time_point pageTime_;
    std::size_t firstPage_ = 0;        // the first page of the order set; 0 once read
    std::size_t aheadNext_ = 0;        // readAhead's size for the next order set
    std::vector<int> only_;            // readOnly's fields, ascending; empty: whole records
    std::vector<int> pageFields_;      // what a walk's page reads: only_ and the walked key's components
    int pageFieldsOrder_ = -2;         // the order pageFields_ was made for
    std::vector<int> cellsOf_;         // the columns cellOf_ was made for
    std::vector<std::size_t> cellOf_;  // a field's place among a page's cells read in part
};

// readOnly for a scope: the handle's field list before is put back at its end.
class ReadingOnly {
public:
    ReadingOnly(RecordFile& file, std::vector<int> fields) : file_(file), before_(file.readingOnly()) {
        file_.readOnly(std::move(fields));
    }
    ReadingOnly(const ReadingOnly&) = delete;
    ReadingOnly& operator=(const ReadingOnly&) = delete;
    ~ReadingOnly() { file_.readOnly(std::move(before_)); }

private:
    RecordFile& file_;
    std::vector<int> before_;
};

// Reads of open files from one committed state of their folders for a scope
// (Database::beginReading): a pass that only reads sees each document with
// the lines it had at one moment, and on SQLite takes its read lock once,
// not once a statement. A write or a transaction begun in a folder ends that
// folder's state early; on a server each read stays its own.
class ReadSnapshot {
public:
    explicit ReadSnapshot(std::initializer_list<RecordFile*> files);
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;
    ~ReadSnapshot();

private:
    std::vector<std::shared_ptr<Database>> held_;
};

// Transactions over files of one folder (LOGOUT, COMMIT, ROLLBACK) on the
// calling thread. logout waits up to `seconds` for other stations' writers.
int logout(int seconds, std::initializer_list<RecordFile*> files);
int commit();
int rollback();
bool inTransaction();

// What a save says of its reads and writes, so that stations on the server
// save at once.

// Rows read inside the database's open transaction are locked to it until
// its end (a server's), so a read and the write back of the same row need no
// lock of their own. False on the embedded store, whose transactions hold the
// whole database (BEGIN IMMEDIATE).
bool locksRowsRead(const Database& db);

// Inside a save on the server: the records of the open `file` whose first
// `leading` components of `key` equal those of one of `values` (as
// keyValuesOf gives them), read in one statement in the key's order, locked
// to the save and kept for it. The reads of each that follow are served
// without a round trip, and saves that meet on some of them lock those in
// the same order: they wait for each other, never deadlock. 0 and nothing
// done outside a save or on the embedded store.
int lockAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values);
// The same without locking them: kept as the save's look-ups, served as read
// to the file's reads that lock nothing (UnlockedReads).
int lookAhead(RecordFile& file, int key, std::size_t leading, const std::vector<KeyValues>& values);
// Several reads ahead (lockAhead, lookAhead) of one folder in one round trip,
// run in the order given: saves that lock the same records in the same order
// still never deadlock.
struct ReadAhead {
    RecordFile* file = nullptr;
    int key = 0;
    std::size_t leading = 0;
    std::vector<KeyValues> values;
    bool lock = true;
};
int readAheadAll(const std::vector<ReadAhead>& reads);
// Inside a save on the server: whether the record that the values of a unique
// key in the file's buffer name is one the save read locked or wrote, and so
// holds to its end. False elsewhere.
bool heldBySave(RecordFile& file, int key);

// While it lives, the reads of these files inside a save of this thread on
// the server lock nothing: look-ups the save never writes (salespersons, card
// kinds), or a record read early whose write comes late, after a locked read
// of its own (the customer's balances). A write of a row read so is held to
// the version read; one that finds it changed since by another station marks
// the transaction as conflicted (transactionConflicted), to be run again.
// Nothing changes outside a save or on the embedded store, whose
// transactions hold the whole database.
class UnlockedReads {
public:
    explicit UnlockedReads(std::initializer_list<const RecordFile*> files);
    ~UnlockedReads();
    UnlockedReads(const UnlockedReads&) = delete;
    UnlockedReads& operator=(const UnlockedReads&) = delete;

private:
    std::vector<const FileDef*> defs_;
};
// While it lives, the records of these files that a save of this thread on
// the server writes are ones it adds to (a product's stock, a month's
// totals) or stamps (a last sale): read without a lock and written as what
// the save changed in them, each of the `adds` fields as `field = field +
// the change`, any other changed field as its new value. Such a write sent
// late takes the row's lock only then, near the commit: two stations' saves
// sharing a product wait for each other only there, and neither's addition
// is lost. A row the save wrote so is written so to the save's end, in or
// out of the scope. A missing record is still locked by its key, so two
// first adds of one make one record. Nothing changes outside a save, with
// one writer a folder or on the embedded store.
class AddedUp {
public:
    struct File {
        const RecordFile* file = nullptr;
        std::vector<std::string> adds;  // the fields added to, by name
    };
    explicit AddedUp(std::vector<File> files);
    ~AddedUp();
    AddedUp(const AddedUp&) = delete;
    AddedUp& operator=(const AddedUp&) = delete;

private:
    std::vector<const FileDef*> defs_;
};
// Whether stations on the server write at once, each transaction holding
// only the rows it touches (the default), or one at a time per data folder
// (CLINORA_PG_CONCURRENT=0 in the station's environment).
bool serverWritesAtOnce();
// The database's open (or just ended) transaction failed on a conflict with
// another station's (a deadlock, a serialisation failure, a unique key
// another station took since this one looked): run again as a whole, it goes
// through. Cleared when the next one begins.
bool transactionConflicted(const Database& db);

// The name rule of the name globals: folder with trailing blanks removed, "\",
// file name.
std::string physicalFileName(std::string_view folder, std::string_view file);

}  // namespace clinora::data
