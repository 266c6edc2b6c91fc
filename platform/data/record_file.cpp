/*
 * Gives a file definition and its record buffer a handle for opening, reading, writing and locking
 * one stored table. Opening resolves the physical name, connects a driver, settles sharing through
 * numbered locks and takes the table handle last, which is what marks the file open. Sequential
 * reads start with one of the set calls; next and previous then serve records from a page read
 * ahead and note the place of each, so that a new page or a change of direction goes on from
 * there. Writes act on the current record left by a read, an add or resume. A transaction belongs
 * to the calling thread and to one database, which the files named in it must share.
 */
#include "platform/data/record_file.hpp"

#include "platform/data/keyfold.hpp"
#include "platform/data/sharing_locks.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <thread>

namespace clinora::data {

namespace {

// The first page after a set call asks for 64 records unless a hint gave another size, and the
// pages after it for 256. A look at a few records stays cheap while a long walk makes fewer trips.
constexpr std::size_t kFirstPage = 64;
constexpr std::size_t kPage = 256;
// A page read ahead is served without asking the database for this long;
// after that, a change committed by another connection makes it read again.
constexpr auto kPageFresh = std::chrono::milliseconds(20);
// The time stream and replace hand to begin when they start their batch.
constexpr auto kStreamStart = std::chrono::seconds(10);

// The database whose transaction logout opened on this thread. commit and rollback take no
// argument and find it here; the shared pointer beside it keeps the database alive even if the
// files are closed before the transaction ends.
thread_local Database* t_logout = nullptr;
thread_local std::shared_ptr<Database> t_logoutHold;

// The low four bits of a mode carry the access and the next four the sharing. Any access other
// than write-only counts as reading here.
bool readAccess(unsigned mode) { return (mode & 0x0F) != ACCESS_WRITE; }
bool writeAccess(unsigned mode) { return (mode & 0x0F) == ACCESS_WRITE || (mode & 0x0F) == ACCESS_READ_WRITE; }
bool denyRead(unsigned mode) { return (mode & 0xF0) == SHARE_DENY_ALL || (mode & 0xF0) == SHARE_DENY_READ; }
// The compatibility mode denies writing to others but, unlike deny-all, leaves them free to read.
bool denyWrite(unsigned mode) {
    unsigned s = mode & 0xF0;
    return s == SHARE_DENY_ALL || s == SHARE_DENY_WRITE || s == SHARE_COMPAT;
}

}  // namespace

std::string physicalFileName(std::string_view folder, std::string_view file) {
    return std::string(rt::clip(folder)) + "\\" + std::string(file);
}

RecordFile::RecordFile(const FileDef& def, Record& buffer) : def_(def), buf_(buffer) {}

RecordFile::~RecordFile() { close(); }

// The database's own message goes along for three codes only, so db_ must still be set when this
// is called: callers that drop the connection call this first. Before the first open the name
// comes from the definition.
int RecordFile::fail(int code) {
    std::string text;
    if (db_ && (code == ERR_DRIVER || code == ERR_BAD_DATA || code == ERR_ACCESS)) text = db_->lastMessage();
    return setFileError(code, name_.empty() ? def_.physicalName() : name_, text);
}

int RecordFile::needOpen() { return table_ ? 0 : fail(ERR_NOT_OPEN); }

// Null and repeated pointers are ignored. The list does not own its callbacks, so each must be
// removed before it is destroyed.
void RecordFile::addCallBack(FileCallBack* cb) {
    if (cb && std::find(callBacks_.begin(), callBacks_.end(), cb) == callBacks_.end()) callBacks_.push_back(cb);
}

void RecordFile::removeCallBack(FileCallBack* cb) {
    callBacks_.erase(std::remove(callBacks_.begin(), callBacks_.end(), cb), callBacks_.end());
}

namespace {

constexpr int kUnreachableRetry = 10;  // seconds, as the open's retry between stations

// A callback's code counts when it starts with a positive number: "37" gives 37, while an empty or
// non-numeric code gives ERR_DRIVER.
int callBackError(const std::string& code, const std::string& message, const std::string& file) {
    const int n = std::atoi(code.c_str());
    return setFileError(n > 0 ? n : ERR_DRIVER, file, message);
}

}  // namespace

// Asks the callbacks before an operation; the first to answer false ends it with that callback's
// error. The loop runs over a copy of the list, so a callback may add or remove callbacks without
// upsetting the iteration.
int RecordFile::called(int operation) {
    for (FileCallBack* cb : std::vector<FileCallBack*>(callBacks_)) {
        std::string code, message;
        if (!cb->FunctionCalled(operation, code, message))
            return callBackError(code, message, name_.empty() ? def_.physicalName() : name_);
    }
    return 0;
}

// Tells the callbacks about a success; a failed operation passes through unannounced. A callback
// that answers false turns the result into an error, but the record already read or written stays
// as it is.
int RecordFile::done(int operation, int rc) {
    if (rc != 0 || callBacks_.empty()) return rc;
    for (FileCallBack* cb : std::vector<FileCallBack*>(callBacks_)) {
        std::string code, message;
        if (!cb->FunctionDone(operation, code, message))
            return callBackError(code, message, name_.empty() ? def_.physicalName() : name_);
    }
    return 0;
}

int RecordFile::needWrite() {
    if (!table_) return fail(ERR_NOT_OPEN);
    return writeAccess(mode_) ? 0 : fail(ERR_ACCESS);
}

int RecordFile::resolve(PhysicalName& pn) {
    name_ = def_.physicalName();
    if (name_.empty() || !splitPhysicalName(name_, pn)) return ERR_BAD_NAME;
    return 0;
}

// Each right wanted is paired with the opposite right that nobody else may hold. Opening for read
// and write while denying writes needs DENY_READ, DENY_WRITE and OPEN_WRITE free elsewhere, then
// takes OPEN_READ, OPEN_WRITE and DENY_WRITE. The check and the taking happen under one gate;
// without it two stations could both find the locks free and both go on.
int RecordFile::takeSharing(unsigned mode) {
    const std::int64_t b = lockBase_;
    std::vector<std::int64_t> free, take;
    if (readAccess(mode)) free.push_back(b + Locks::DENY_READ), take.push_back(b + Locks::OPEN_READ);
    if (writeAccess(mode)) free.push_back(b + Locks::DENY_WRITE), take.push_back(b + Locks::OPEN_WRITE);
    if (denyRead(mode)) free.push_back(b + Locks::OPEN_READ), take.push_back(b + Locks::DENY_READ);
    if (denyWrite(mode)) free.push_back(b + Locks::OPEN_WRITE), take.push_back(b + Locks::DENY_WRITE);
    // This kind of lock does the check and the taking in a single call, so it needs no gate.
    if (auto* server = dynamic_cast<SharingLocks*>(locks_.get())) return server->share(free, take) ? 0 : ERR_ACCESS;
    if (!locks_->lockGate()) return ERR_ACCESS;
    bool refused = false;
    for (std::int64_t n : free) refused = refused || locks_->heldElsewhere(n);
    if (!refused)
        for (std::int64_t n : take) locks_->tryLock(n, false);
    locks_->unlockGate();
    return refused ? ERR_ACCESS : 0;
}

int RecordFile::otherOpens() {
    return locks_->heldElsewhere(lockBase_ + Locks::OPEN_READ) || locks_->heldElsewhere(lockBase_ + Locks::OPEN_WRITE);
}

int RecordFile::open(unsigned mode) {
    if (table_) return fail(ERR_ALREADY_OPEN);
    if (int rc = resolve(pn_)) return fail(rc);
    Driver& drv = driverFor(def_.storageDef().driver);
    if (int rc = drv.connect(pn_.folder, db_)) return setFileError(rc, name_, drv.lastMessage());
    // The error is built before the connection is dropped, since its text may come from db_. Both
    // pointers are then cleared so that a failed open leaves no locks behind.
    auto giveUp = [&](int rc) {
        int code = fail(rc);
        locks_.reset();
        db_.reset();
        return code;
    };
    if (int rc = db_->openLocks(locks_)) return giveUp(rc);
    // Lock numbers are counted from a base made of folder and table, so handles that resolve to
    // the same pair meet on the same numbers.
    lockBase_ = Locks::tableBase(pn_.folder + "/" + pn_.table);
    int rc = takeSharing(mode);
    // A server out of reach is no refusal: the open is tried again for the
    // open's retry time, then the user is told the server cannot be reached.
    if (rc == ERR_ACCESS && !locks_->unreachable().empty()) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kUnreachableRetry);
        // Tries every 250 ms for up to 10 seconds. The loop also ends once the server answers,
        // even with a refusal; that refusal then goes through the ordinary retry below.
        while (rc && !locks_->unreachable().empty() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            rc = takeSharing(mode);
        }
        if (rc && !locks_->unreachable().empty()) {
            const std::string why = locks_->unreachable();
            locks_.reset();
            db_.reset();
            return setFileError(ERR_DRIVER, name_, why);
        }
    }
    // The wait set by "Recover=": with 5, a refused open is tried every 50 ms for five seconds.
    // With 0 the first refusal is final.
    if (rc && recover_ > 0) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(recover_);
        while (rc && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            rc = takeSharing(mode);
        }
    }
    if (rc) return giveUp(rc);
    // Keyed files are stored under the table part of the name, the other drivers under the file
    // part. create and remove make the same choice and must stay in step with this one.
    if ((rc = db_->open(def_, def_.storageDef().driver == DriverKind::Keyed ? pn_.table : pn_.file, table_)))
        return giveUp(rc);
    mode_ = mode;
    // A fresh open has no current record and no sequence, so writes to a record and next or
    // previous answer ERR_NOT_AVAILABLE until a read or a set call.
    cur_ = {};
    sequenceSet_ = haveLast_ = haveStart_ = false;
    dropPage();
    return ok();
}

// Opens the file, making it first when it is missing and its definition allows creation. The retry
// applies to an access refusal alone, and table_ is checked because the file must really be closed
// before a second try.
int RecordFile::openOrCreate(unsigned mode, int lockRecover) {
    auto openRecovering = [&] {
        int rc = open(mode);
        if (rc == ERR_ACCESS && lockRecover > 0 && table_ == nullptr) {
            // The longer wait holds for this one attempt; the handle's own setting comes back
            // afterwards whatever the result.
            int before = recover_;
            send("Recover=" + std::to_string(lockRecover));
            rc = open(mode);
            recover_ = before;
        }
        return rc;
    };
    // The wait for another station may end in finding the file still missing,
    // and the file just made may be held a moment by its maker: both orders.
    int rc = openRecovering();
    if (rc == ERR_NO_FILE && def_.create) {
        if ((rc = createMissing())) return rc;
        rc = openRecovering();
    }
    return rc;
}

// The record hold, the file lock and the stream are ended first because they need locks_ and db_,
// which go next. Closing a file that is not open succeeds, which lets the destructor call this at
// any time.
int RecordFile::close() {
    if (!table_) return ok();
    release();
    unlock();
    flush();
    table_.reset();
    locks_.reset();
    db_.reset();
    cur_ = {};
    dropPage();
    return ok();
}

int RecordFile::create() { return createFile(false); }
int RecordFile::createMissing() { return createFile(true); }

// Makes the table through a connection and locks that last only for this call; the handle stays
// closed. With keepExisting false, a file some other station has open is refused with ERR_SHARING.
int RecordFile::createFile(bool keepExisting) {
    if (table_) return fail(ERR_ALREADY_OPEN);
    if (!def_.create) return fail(ERR_NO_CREATE);
    if (int rc = resolve(pn_)) return fail(rc);
    Driver& drv = driverFor(def_.storageDef().driver);
    if (int rc = drv.connect(pn_.folder, db_)) return setFileError(rc, name_, drv.lastMessage());
    int rc = db_->openLocks(locks_);
    lockBase_ = Locks::tableBase(pn_.folder + "/" + pn_.table);
    // Making a missing file needs no sharing check: the driver keeps a file
    // that is there by now, and an open lock on a missing one is only another
    // station's open on its way to failing.
    if (!rc && !keepExisting && otherOpens()) rc = ERR_SHARING;
    if (!rc) rc = db_->create(def_, def_.storageDef().driver == DriverKind::Keyed ? pn_.table : pn_.file, keepExisting);
    // The result is recorded before the pointers are cleared, since fail may read the message from
    // db_.
    rc = rc ? fail(rc) : ok();
    locks_.reset();
    db_.reset();
    return rc;
}

int RecordFile::remove() {
    if (table_) return fail(ERR_ALREADY_OPEN);
    if (int rc = resolve(pn_)) return fail(rc);
    Driver& drv = driverFor(def_.storageDef().driver);
    if (int rc = drv.connect(pn_.folder, db_)) return setFileError(rc, name_, drv.lastMessage());
    int rc = db_->openLocks(locks_);
    lockBase_ = Locks::tableBase(pn_.folder + "/" + pn_.table);
    std::string table = def_.storageDef().driver == DriverKind::Keyed ? pn_.table : pn_.file;
    if (!rc && otherOpens()) rc = ERR_SHARING;
    if (!rc) {
        // A table whose layout differs from the definition may still be dropped, so that one
        // answer counts as success. Any other probe error, such as a missing file, ends the
        // removal.
        rc = db_->probe(def_, table);
        if (rc == ERR_LAYOUT) rc = 0;
    }
    if (!rc) rc = db_->drop(table);
    rc = rc ? fail(rc) : ok();
    locks_.reset();
    db_.reset();
    return rc;
}

// Fills this file anew from another one of the same layout. The source is opened before the target
// is created, so a source that cannot be opened leaves the target untouched. The caller's buffer
// is used for the copying and ends up with the last record copied.
int RecordFile::replace(const std::string& sourceName) {
    if (table_) return fail(ERR_ALREADY_OPEN);
    PhysicalName src;
    if (!splitPhysicalName(sourceName, src)) return fail(ERR_BAD_NAME);
    FileDef srcDef = def_.storageDef();
    // The copy must stand on its own: a base would lead storageDef away from it, and a name
    // variable would win over the fixed name in physicalName.
    srcDef.base = nullptr;
    srcDef.nameVariable = nullptr;
    srcDef.fixedName = sourceName;
    Record row(srcDef);
    RecordFile from(srcDef, row);
    if (int rc = from.open(ACCESS_READ | SHARE_DENY_WRITE)) return rc;
    if (int rc = create()) return rc;
    if (int rc = open(ACCESS_READ_WRITE | SHARE_DENY_ALL)) return rc;
    // The rows go into one transaction when it can be started, and are added one by one otherwise.
    // Reaching the end of the source shows up as ERR_NOT_AVAILABLE, which is cleared below so that
    // it leads to a commit.
    bool tx = db_->begin(kStreamStart) == 0;
    int rc = from.set();
    while (!rc && (rc = from.next()) == 0) {
        buf_.copyFrom(row);
        rc = add();
    }
    if (rc == ERR_NOT_AVAILABLE) rc = 0;
    if (tx) rc ? db_->rollback() : db_->commit();
    close();
    return rc ? fail(rc) : ok();
}

// Understands "Recover=" in any case; other commands are accepted without effect. "Recover=30"
// sets 30, "recover=-5" sets 0, and "Recover=x" leaves the setting as it was.
int RecordFile::send(std::string_view command) {
    constexpr std::string_view kRecover = "Recover=";
    if (command.size() > kRecover.size()) {
        bool match = true;
        for (std::size_t i = 0; i < kRecover.size(); ++i) match = match && (command[i] | 0x20) == (kRecover[i] | 0x20);
        if (match) {
            int v = 0;
            auto r = std::from_chars(command.data() + kRecover.size(), command.data() + command.size(), v);
            if (r.ec == std::errc()) recover_ = v < 0 ? 0 : v;
            return ok();
        }
    }
    return ok();
}

// Returns -1 on failure, so that an empty file's 0 stays distinct; the error itself has been set
// by then.
std::int64_t RecordFile::records() {
    if (needOpen()) return -1;
    std::int64_t n = 0;
    if (int rc = table_->count(n)) return fail(rc), -1;
    ok();
    return n;
}

// Emptying this way needs an open mode that denies writing to others. eraseAll makes the same
// table call with write access alone.
int RecordFile::empty() {
    if (int rc = needWrite()) return rc;
    if (!denyWrite(mode_)) return fail(ERR_EXCLUSIVE);
    if (int rc = table_->empty()) return fail(rc);
    cur_ = {};
    dropPage();
    return ok();
}

// --- reading ---

int RecordFile::get(int key) {
    if (!callBacks_.empty())
        if (int rc = called(fileop::GetByKey)) return rc;
    if (int rc = needOpen()) return rc;
    if (key < 0 || key >= int(def_.keys.size())) return fail(ERR_KEY_NOT_FOUND);
    StoredRow row;
    // With a field list set by readOnly only those fields are fetched, and the record is marked
    // partial.
    if (only_.empty()) {
        if (int rc = table_->fetchByKey(key, keyValuesOf(def_, key, buf_), buf_, row)) return fail(rc);
    } else if (int rc = table_->fetchFieldsByKey(key, keyValuesOf(def_, key, buf_), only_, buf_, row)) {
        return fail(rc);
    }
    cur_ = {true, row.id, row.version, !only_.empty()};
    return done(fileop::GetByKey, ok());
}

int RecordFile::get(std::string_view keyLabel) {
    int k = def_.keyIndex(keyLabel);
    if (k < 0) return fail(ERR_KEY_NOT_FOUND);
    return get(k);
}

// Reads the whole record whatever the field list says, so it can be written back afterwards. The
// place of a running sequence is not moved.
int RecordFile::get(Position pos) {
    if (!callBacks_.empty())
        if (int rc = called(fileop::GetByPosition)) return rc;
    if (int rc = needOpen()) return rc;
    StoredRow row;
    if (int rc = table_->fetchById(pos.id, buf_, row)) return fail(rc);
    cur_ = {true, row.id, row.version};
    return done(fileop::GetByPosition, ok());
}

// Reads the current record again by its id and takes its present version. After a partial read
// this makes the record complete, and so open to put, update and erase.
int RecordFile::reget() {
    if (int rc = needOpen()) return rc;
    if (!cur_.valid) return fail(ERR_NOT_AVAILABLE);
    if (!callBacks_.empty())
        if (int rc = called(fileop::Reget)) return rc;
    StoredRow row;
    if (int rc = table_->fetchById(cur_.id, buf_, row)) return fail(rc);
    cur_ = {true, row.id, row.version};
    return done(fileop::Reget, ok());
}

int RecordFile::set() { return setKey(-1); }

// Starts a sequence and forgets the previous place, start values, range and edge. Key -1 walks
// without a key. The page size hint serves one sequence and is then cleared.
int RecordFile::setKey(int key) {
    if (int rc = needOpen()) return rc;
    if (key < -1 || key >= int(def_.keys.size())) return fail(ERR_KEY_NOT_FOUND);
    order_ = key;
    sequenceSet_ = true;
    haveLast_ = haveStart_ = false;
    rangeLeading_ = 0;
    rangeValues_.clear();
    edge_ = 0;
    dropPage();
    firstPage_ = aheadNext_ ? aheadNext_ : kFirstPage;
    aheadNext_ = 0;
    return ok();
}

int RecordFile::setKeyFrom(int key) {
    if (int rc = setKey(key)) return rc;
    if (key < 0) return ok();
    // The start values come from the buffer at this moment; later changes to the buffer do not
    // move the start. They count until a record has been served, after which fetchPage goes on
    // from that record.
    start_.values = keyValuesOf(def_, key, buf_);
    start_.id = 0;
    start_.inclusive = true;
    haveStart_ = true;
    return ok();
}

// Keeps the walk within records that share the first components with the buffer. For a key of
// three components, leading 2 fixes the first two and lets the third vary; a larger count than the
// key has is cut to its size, and 0 or less means no range.
int RecordFile::setKeyRange(int key, int leading) {
    if (int rc = setKeyFrom(key)) return rc;
    if (key < 0 || leading <= 0) return ok();
    rangeLeading_ = std::min(std::size_t(leading), start_.values.size());
    rangeValues_.assign(start_.values.begin(), start_.values.begin() + std::ptrdiff_t(rangeLeading_));
    return ok();
}

int RecordFile::setFrom(int key, Position pos) {
    if (int rc = setKey(key)) return rc;
    if (key >= 0) {
        // The record is read into a buffer of its own, so the caller's fields stay as they are.
        // The place is inclusive: the next read returns that record itself.
        Record probe(def_);
        StoredRow row;
        if (int rc = table_->fetchById(pos.id, probe, row)) return fail(rc);
        last_.values = keyValuesOf(def_, key, probe);
    } else {
        last_.values.clear();
    }
    last_.id = pos.id;
    last_.inclusive = true;
    haveLast_ = true;
    return ok();
}

// The caller supplies the key values, which saves reading the record. Their number must match the
// key's components, because later comparisons go by position.
int RecordFile::setFrom(int key, Position pos, const KeyValues& values) {
    if (key >= 0 && key < int(def_.keys.size()) && values.size() != def_.keys[std::size_t(key)].components.size())
        return fail(ERR_KEY_NOT_FOUND);
    if (int rc = setKey(key)) return rc;
    last_.values = key >= 0 ? values : KeyValues{};
    last_.id = pos.id;
    last_.inclusive = true;
    haveLast_ = true;
    return ok();
}

// Remembers the record just served as an exclusive place, so the next page starts beyond it in
// either direction.
void RecordFile::notePosition(const Slot* cells, std::int64_t id) {
    last_.id = id;
    last_.inclusive = false;
    haveLast_ = true;
    if (order_ >= 0) keyOf(cells, last_.values);
}

// Each component by the member its type uses: a number's slot may carry a
// text left from elsewhere, which must not end the range.
bool RecordFile::inRange(const KeyValues& values) const {
    if (order_ < 0) return true;
    const KeyDef& k = def_.keys[std::size_t(order_)];
    for (std::size_t c = 0; c < rangeLeading_ && c < values.size() && c < k.components.size(); ++c) {
        const Slot &a = values[c], &b = rangeValues_[c];
        const FieldType t = def_.fields[std::size_t(std::abs(k.components[c]) - 1)].type;
        const bool same = foldedComponent(def_, k, int(c)) || isTextType(t) ? a.s == b.s
                          : isRealType(t)                                   ? a.r == b.r
                                                                            : a.i == b.i;
        if (!same) return false;
    }
    return true;
}

// Tells whether the buffer still has the key under which the current record was served. If a write
// changes that key, the record may belong elsewhere in the order and the page read ahead can no
// longer be relied on. An inclusive place means the record there has not been served yet.
bool RecordFile::servedKeyKept() const {
    if (order_ < 0) return true;
    if (!haveLast_ || last_.inclusive || last_.id != cur_.id) return false;
    const KeyValues now = keyValuesOf(def_, order_, buf_);
    if (now.size() != last_.values.size()) return false;
    for (std::size_t c = 0; c < now.size(); ++c) {
        const Slot &a = now[c], &b = last_.values[c];
        if (a.s != b.s || a.i != b.i || a.r != b.r) return false;
    }
    return true;
}

// Builds key values from a page row. A partial page holds only some columns, so the cell is found
// through cellOf and not by field number. Text is folded or clipped because range checks and the
// next page compare it in that form.
void RecordFile::keyOf(const Slot* cells, KeyValues& out) const {
    const KeyDef& k = def_.keys[std::size_t(order_)];
    KeyValues& values = out;
    values.resize(k.components.size());
    for (std::size_t c = 0; c < k.components.size(); ++c) {
        int no = std::abs(k.components[c]);
        const Slot& s = cells[cellOf(no)];
        FieldType t = def_.fields[std::size_t(no - 1)].type;
        Slot& d = values[c];
        if (isTextType(t)) {
            if (foldedComponent(def_, k, int(c)))
                d.s = foldKeyText(s.s);
            else
                d.s.assign(rt::clip(s.s));
        } else {
            d.i = s.i;
            d.r = s.r;
        }
    }
}

int RecordFile::fetchPage(bool backward) {
    ScanRequest req;
    req.key = order_;
    req.backward = backward;
    // Running off an end leaves last_ on the final record. After three records a fourth next fails
    // and sets edge_ to 1; previous then starts from the end without a place and returns record 3.
    // Starting from last_, which is exclusive, it would return record 2.
    bool fromEdge = (edge_ > 0 && backward) || (edge_ < 0 && !backward);
    if (fromEdge)
        req.from.reset();
    else if (haveLast_)
        req.from = last_;
    else if (haveStart_)
        req.from = start_;
    req.limit = int(firstPage_ ? firstPage_ : kPage);
    req.equal = rangeLeading_;
    req.equalValues = rangeValues_;
    if (!only_.empty()) {
        // The walked key's components are read too: the walk goes on from them.
        if (pageFieldsOrder_ != order_) {
            // The list is kept until the order or the field list changes. With fields 5 and 9 and
            // key components 2 and -5 it becomes 2, 5, 9: descending signs are dropped and repeats
            // removed.
            pageFields_ = only_;
            if (order_ >= 0)
                for (int c : def_.keys[std::size_t(order_)].components) pageFields_.push_back(std::abs(c));
            std::sort(pageFields_.begin(), pageFields_.end());
            pageFields_.erase(std::unique(pageFields_.begin(), pageFields_.end()), pageFields_.end());
            pageFieldsOrder_ = order_;
        }
        req.fields = &pageFields_;
    }
    firstPage_ = 0;
    pageTime_ = std::chrono::steady_clock::now();
    pageNext_ = 0;
    pageBackward_ = backward;
    int rc = table_->scan(req, page_);
    // The map from field number to cell is rebuilt only when the page brings a different set of
    // columns.
    if (!page_.columns.empty() && page_.columns != cellsOf_) {
        cellsOf_ = page_.columns;
        cellOf_.assign(def_.fields.size(), 0);
        for (std::size_t j = 0; j < page_.columns.size(); ++j) cellOf_[std::size_t(page_.columns[j] - 1)] = j;
    }
    // The version the scan itself read at, and the writes it saw.
    pageVersion_ = db_->readDataVersion();
    pageWrites_ = db_->localWrites();
    return rc;
}

int RecordFile::serve(bool backward) {
    // A page is used while it has records left, runs the wanted way and no local write has
    // happened since it was read. A page older than 20 ms must also match the database's current
    // version. Dropping it loses nothing, as the new one starts from the last place served.
    bool valid = pageNext_ < page_.size() && pageBackward_ == backward && pageWrites_ == db_->localWrites();
    if (valid) {
        auto now = std::chrono::steady_clock::now();
        if (now - pageTime_ > kPageFresh) {
            if (db_->dataVersion() != pageVersion_)
                valid = false;
            else
                pageTime_ = now;
        }
    }
    if (!valid) {
        if (int rc = fetchPage(backward)) return fail(rc);
        if (page_.size() == 0) {
            edge_ = backward ? -1 : 1;
            return fail(ERR_NOT_AVAILABLE);
        }
    }
    std::size_t r = pageNext_++;
    Slot* cells = page_.cells.data() + r * std::size_t(page_.fields);
    const StoredRow& row = page_.rows[r];
    if (rangeLeading_) {
        // A driver that cannot bound its scan: the range ends here all the same.
        keyOf(cells, rangeProbe_);
        if (!inRange(rangeProbe_)) {
            dropPage();
            edge_ = backward ? -1 : 1;
            return fail(ERR_NOT_AVAILABLE);
        }
    }
    edge_ = 0;
    // The place must be noted before takeCells, which swaps texts out of the page row: taken
    // afterwards, the key would be built from spent cells.
    notePosition(cells, row.id);
    takeCells(cells, page_.memos.empty() ? nullptr : &page_.memos[r]);
    cur_ = {true, row.id, row.version, !only_.empty()};
    return ok();
}

// A page read in part fills only its fields; a driver that read whole rows
// for a field list still changes no other field.
void RecordFile::takeCells(Slot* cells, std::string* memo) {
    if (only_.empty() && page_.columns.empty()) return buf_.takeSlots(cells, memo);
    auto take = [&](int no, Slot& c) {
        Slot& d = buf_.slot(no);
        d.i = c.i;
        d.r = c.r;
        d.s.swap(c.s);
        if (def_.fields[std::size_t(no - 1)].type == FieldType::Decimal) d.s.clear();  // stored values are whole
    };
    // Without a column list the cells are laid out by field number, so field 7 is in cell 6. With
    // one, cell j belongs to the field named in entry j.
    if (page_.columns.empty())
        for (int no : pageFields_) take(no, cells[no - 1]);  // a driver that read whole rows
    else
        for (std::size_t j = 0; j < page_.columns.size(); ++j) take(page_.columns[j], cells[j]);
}

// Limits later reads by key and in sequence to these fields. Numbers out of range, groups and
// repeats are dropped, and an empty list returns to whole records.
void RecordFile::readOnly(std::vector<int> fields) {
    std::erase_if(fields, [&](int no) {
        return no < 1 || no > int(def_.fields.size()) || def_.fields[std::size_t(no - 1)].type == FieldType::Group;
    });
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    if (fields == only_) return;
    only_ = std::move(fields);
    // -2 matches no order, since -1 already means no key, so the next page has to build its field
    // list again.
    pageFieldsOrder_ = -2;
    dropPage();  // its records were read with the other list
}

// A value its field could keep only in part is never stored: the write is
// refused with the field and its maximum, and the caller's save rolls back.
int RecordFile::refuseCut() {
    const int no = buf_.cutField();
    return no ? setFileError(ERR_DRIVER, name_.empty() ? def_.physicalName() : name_, buf_.cutMessage(no)) : 0;
}

// After a partial read the other fields still hold whatever the buffer had before. Storing them
// would mix two records, so the write is refused.
int RecordFile::refuseInPart() { return setFileError(ERR_ACCESS, name_.empty() ? def_.physicalName() : name_); }

int RecordFile::next() {
    if (!callBacks_.empty())
        if (int rc = called(fileop::Next)) return rc;
    if (int rc = needOpen()) return rc;
    if (!sequenceSet_) return fail(ERR_NOT_AVAILABLE);
    return done(fileop::Next, serve(false));
}

int RecordFile::previous() {
    if (!callBacks_.empty())
        if (int rc = called(fileop::Previous)) return rc;
    if (int rc = needOpen()) return rc;
    if (!sequenceSet_) return fail(ERR_NOT_AVAILABLE);
    return done(fileop::Previous, serve(true));
}

// --- writing ---

int RecordFile::add() {
    if (!callBacks_.empty())
        if (int rc = called(fileop::Add)) return rc;
    if (int rc = needWrite()) return rc;
    if (int rc = refuseCut()) return rc;
    StoredRow row;
    if (int rc = table_->insert(buf_, row)) return fail(rc);
    // The new record becomes the current one, so put, update, erase or hold can follow without a
    // read.
    cur_ = {true, row.id, row.version};
    return done(fileop::Add, ok());
}

int RecordFile::put() {
    if (!callBacks_.empty())
        if (int rc = called(fileop::Put)) return rc;
    if (int rc = needWrite()) return rc;
    if (!cur_.valid) return fail(ERR_NOT_AVAILABLE);
    if (cur_.partial) return refuseInPart();
    if (int rc = refuseCut()) return rc;
    StoredRow row;
    // Both answers are needed from before the write: they tell keepPage whether the page was good
    // until then and whether this write leaves its order alone. update does the same.
    const bool current = pageCurrent(), kept = current && servedKeyKept();
    // put hands over -1 where update hands over the version the record was read at.
    if (int rc = table_->update(cur_.id, -1, buf_, row)) return fail(rc);
    cur_.version = row.version;
    keepPage(current, kept);
    return done(fileop::Put, ok());
}

int RecordFile::update() {
    if (!callBacks_.empty())
        if (int rc = called(fileop::Update)) return rc;
    if (int rc = needWrite()) return rc;
    if (!cur_.valid) return fail(ERR_NOT_AVAILABLE);
    if (cur_.partial) return refuseInPart();
    if (int rc = refuseCut()) return rc;
    StoredRow row;
    const bool current = pageCurrent(), kept = current && servedKeyKept();
    if (int rc = table_->update(cur_.id, cur_.version, buf_, row)) return fail(rc);
    // Takes the version just written, so a second update of the same record is not compared with
    // the one before its own change.
    cur_.version = row.version;
    keepPage(current, kept);
    return done(fileop::Update, ok());
}

int RecordFile::erase() {
    if (!callBacks_.empty())
        if (int rc = called(fileop::Delete)) return rc;
    if (int rc = needWrite()) return rc;
    if (!cur_.valid) return fail(ERR_NOT_AVAILABLE);
    if (cur_.partial) return refuseInPart();
    // The page can survive a deletion only if the record erased is the last one served, as the
    // records still waiting in it are then others.
    const bool current = pageCurrent() && haveLast_ && last_.id == cur_.id;
    if (int rc = table_->erase(cur_.id, cur_.version)) return fail(rc);
    if (held_ == cur_.id) release();
    // A second erase finds no current record, while the sequence keeps its place and next goes on
    // after the deleted one.
    cur_ = {};
    keepPage(current, true);
    return done(fileop::Delete, ok());
}

int RecordFile::eraseAll() {
    if (int rc = needWrite()) return rc;
    if (int rc = table_->empty()) return fail(rc);
    release();
    cur_ = {};
    dropPage();
    return ok();
}

int RecordFile::eraseMatching(int key, const Record& values, const std::vector<bool>& use, std::int64_t& erased) {
    // Cleared before the checks, so a refused call reports 0 records erased.
    erased = 0;
    if (int rc = needWrite()) return rc;
    if (key < 0 || key >= int(def_.keys.size())) return fail(ERR_KEY_NOT_FOUND);
    if (int rc = table_->eraseMatching(key, keyValuesOf(def_, key, values), use, erased)) return fail(rc);
    return ok();
}

// Makes a record current without reading it. The buffer must already hold its whole content, and
// the version given is the one update and erase will pass on.
int RecordFile::resume(Position pos, std::int64_t version) {
    if (int rc = needOpen()) return rc;
    if (!pos) return fail(ERR_NOT_AVAILABLE);
    cur_ = {true, pos.id, version};
    return ok();
}

// Puts the next number into the key's last field, counting within the records that share the
// components before it. If the highest is 41 the field gets 42, and with no such record it gets 1.
// The other key fields must be set in the buffer beforehand, and the record still has to be added.
int RecordFile::autoNumber(int key) {
    if (int rc = needOpen()) return rc;
    if (key < 0 || key >= int(def_.keys.size())) return fail(ERR_KEY_NOT_FOUND);
    const KeyDef& k = def_.keys[std::size_t(key)];
    KeyValues kv = keyValuesOf(def_, key, buf_);
    kv.pop_back();
    Slot top;
    bool found = false;
    if (int rc = table_->maxLast(key, kv, top, found)) return fail(rc);
    int last = std::abs(k.components.back());
    const FieldDef& f = def_.fields[std::size_t(last - 1)];
    if (f.type == FieldType::Decimal) {
        // Decimals count in scaled units. With two places one is 100, so a highest value of 4100
        // gives 4200, which reads as 42.00.
        std::int64_t one = 1;
        for (int p = 0; p < f.places; ++p) one *= 10;
        buf_.setUnits(last, found ? top.i + one : one);
    } else if (isRealType(f.type)) {
        buf_.setValue(last, rt::Value(found ? top.r + 1 : 1.0));
    } else {
        buf_.setInteger(last, found ? top.i + 1 : 1);
    }
    return ok();
}

// --- concurrency ---

int RecordFile::hold(int seconds) {
    if (int rc = needOpen()) return rc;
    if (!cur_.valid) return fail(ERR_NOT_AVAILABLE);
    // A handle holds one record at a time. Asking again for the same one succeeds at once; asking
    // for another lets the first go, and it stays let go even if the new lock is not obtained in
    // time.
    if (held_ == cur_.id) return ok();
    release();
    if (!locks_->lockWithin(Locks::recordLock(lockBase_, cur_.id), seconds)) return fail(ERR_HELD);
    held_ = cur_.id;
    return ok();
}

int RecordFile::release() {
    if (held_ && locks_) locks_->unlock(Locks::recordLock(lockBase_, held_));
    held_ = 0;
    return ok();
}

int RecordFile::lock(int seconds) {
    if (int rc = needOpen()) return rc;
    if (locked_) return ok();
    if (!locks_->lockWithin(lockBase_ + Locks::WHOLE_FILE, seconds)) return fail(ERR_LOCKED);
    locked_ = true;
    return ok();
}

int RecordFile::unlock() {
    if (locked_ && locks_) locks_->unlock(lockBase_ + Locks::WHOLE_FILE);
    locked_ = false;
    return ok();
}

// Waits until no other station has the whole file locked, without taking the lock. The handle's
// own lock does not count.
int RecordFile::waitUnlocked(int seconds) {
    if (int rc = needOpen()) return rc;
    if (locked_) return ok();
    return locks_->freeWithin(lockBase_ + Locks::WHOLE_FILE, seconds) ? ok() : fail(ERR_LOCKED);
}

// Batches writes in a transaction that the files on one database share and count. A driver without
// transactions answers ERR_UNSUPPORTED, which is taken as success without batching. Inside a
// transaction that no stream began, the file is marked as streaming but not counted.
int RecordFile::stream() {
    if (int rc = needOpen()) return rc;
    if (streaming_) return ok();
    Database& db = *db_;
    if (db.streams == 0 && !db.inTransaction()) {
        if (int rc = db.begin(kStreamStart)) return rc == ERR_UNSUPPORTED ? ok() : fail(rc);
        db.streams = 1;
    } else if (db.streams > 0) {
        ++db.streams;
    }
    streaming_ = true;
    return ok();
}

int RecordFile::flush() {
    if (!streaming_) return ok();
    streaming_ = false;
    Database& db = *db_;
    if (db.streams == 0) return ok();
    // The last file to leave commits: with two streaming, the first flush takes the count from 2
    // to 1 and the second to 0. A transaction owned by logout is left for commit or rollback to
    // end.
    if (--db.streams == 0 && !db.logoutOwns && db.inTransaction()) {
        if (int rc = db.commit()) return fail(rc);
    }
    return ok();
}

// The buffer and the place in the sequence, as one copy. Locks, the open mode, the field list and
// the page are not part of it.
struct RecordFile::State {
    std::vector<Slot> slots;
    std::string memo;
    Current cur;
    int order = -1;
    bool sequenceSet = false, haveLast = false, haveStart = false;
    ScanFrom start, last;
    int edge = 0;
    std::size_t rangeLeading = 0;
    KeyValues rangeValues;
};

std::shared_ptr<RecordFile::State> RecordFile::saveState() const {
    auto st = std::make_shared<State>();
    st->slots.reserve(std::size_t(buf_.fieldCount()));
    for (int no = 1; no <= buf_.fieldCount(); ++no) st->slots.push_back(buf_.slot(no));
    st->memo = buf_.memo();
    st->cur = cur_;
    st->order = order_;
    st->sequenceSet = sequenceSet_;
    st->haveLast = haveLast_;
    st->haveStart = haveStart_;
    st->start = start_;
    st->last = last_;
    st->edge = edge_;
    st->rangeLeading = rangeLeading_;
    st->rangeValues = rangeValues_;
    return st;
}

void RecordFile::restoreState(const State& st) {
    for (int no = 1; no <= buf_.fieldCount() && std::size_t(no) <= st.slots.size(); ++no)
        buf_.slot(no) = st.slots[std::size_t(no - 1)];
    buf_.memo() = st.memo;
    cur_ = st.cur;
    order_ = st.order;
    sequenceSet_ = st.sequenceSet;
    haveLast_ = st.haveLast;
    haveStart_ = st.haveStart;
    start_ = st.start;
    last_ = st.last;
    edge_ = st.edge;
    rangeLeading_ = st.rangeLeading;
    rangeValues_ = st.rangeValues;
    // The page belongs to the place left behind; the next read fetches one from the restored
    // place.
    dropPage();
}

// --- transactions ---

ReadSnapshot::ReadSnapshot(std::initializer_list<RecordFile*> files) {
    for (RecordFile* f : files) {
        // Files on the same database need one snapshot between them, and files that are not open
        // are skipped. A database joins the list only when its reading has begun, so the
        // destructor ends exactly those.
        if (!f->db_ || std::find(held_.begin(), held_.end(), f->db_) != held_.end()) continue;
        if (f->db_->beginReading() == 0) held_.push_back(f->db_);
    }
}

ReadSnapshot::~ReadSnapshot() {
    for (auto& db : held_) db->endReading();
}

// Starts the thread's transaction; a second one before commit or rollback is refused. The named
// files must all be open and on the same database, and an empty list is an error because it names
// no database.
int logout(int seconds, std::initializer_list<RecordFile*> files) {
    if (t_logout) return setFileError(ERR_IN_TRANSACTION);
    Database* db = nullptr;
    for (RecordFile* f : files) {
        if (!f->isOpen()) return setFileError(ERR_NOT_OPEN, f->name());
        if (db && f->database() != db) return setFileError(ERR_TRANSACTION, f->name());
        db = f->database();
    }
    if (!db) return setFileError(ERR_TRANSACTION);
    if (db->streams > 0 && db->inTransaction()) {
        // Writes batched so far are kept; the streams go on without batching.
        if (int rc = db->commit()) return setFileError(rc);
        // With the count at 0, a later flush of a file that was streaming finds nothing to end and
        // leaves this transaction alone.
        db->streams = 0;
    }
    if (int rc = db->begin(std::chrono::seconds(seconds)))
        return setFileError(
            rc, files.size() ? (*files.begin())->name() : std::string{},
            rc == ERR_DRIVER || rc == ERR_TRANSACTION || rc == ERR_ACCESS ? db->lastMessage() : std::string());
    db->logoutOwns = true;
    t_logout = db;
    t_logoutHold = (*files.begin())->db_;
    return setFileError(0);
}

namespace {
// Ends the thread's transaction either way. The state is cleared even when the commit fails, so
// the thread can start another one. With none open, commit answers ERR_TRANSACTION and rollback
// ERR_ROLLBACK.
int endLogout(bool keep) {
    Database* db = t_logout;
    if (!db) return setFileError(keep ? ERR_TRANSACTION : ERR_ROLLBACK);
    // A save that is given up is worth a line in the station's log: what
    // failed is still the thread's last error here.
    if (!keep && rt::errorCode() != 0)
        rt::logWarning("data", "Grabación revertida: error " + std::to_string(rt::errorCode()) + " " + rt::errorText() +
                                   (rt::errorFile().empty() ? std::string() : " (" + rt::errorFile() + ")"));
    int rc = keep ? db->commit() : db->rollback();
    // The message is copied now because t_logoutHold, released below, may be the last thing
    // keeping the database alive.
    const std::string why =
        rc == ERR_DRIVER || rc == ERR_ACCESS || rc == ERR_TRANSACTION ? db->lastMessage() : std::string();
    if (keep && rc != 0)
        rt::logError("data", "No se pudo confirmar una grabación: error " + std::to_string(rc) +
                                 (why.empty() ? std::string() : " " + why));
    db->logoutOwns = false;
    db->streams = 0;
    t_logout = nullptr;
    t_logoutHold.reset();
    return setFileError(rc, {}, why);
}
}  // namespace

int commit() { return endLogout(true); }
int rollback() { return endLogout(false); }
bool inTransaction() { return t_logout != nullptr; }

}  // namespace clinora::data
