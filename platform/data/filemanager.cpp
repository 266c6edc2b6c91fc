/*
 * Runs the record operations of one file for one thread: it opens the file on demand, primes and
 * numbers new records, checks field rules before a write and turns error codes into messages. An
 * operation first passes through UseFile, then calls the FileAccess handle, and the returned code
 * ends up in Read, StaleRecord or ThrowFileError, which give a Level. Init has to run first, since
 * the methods use the handle it stores. PrimeRecord may leave a numbered record already added in
 * the file; heldPosition_ remembers it until Insert rewrites it or CancelAutoInc removes it.
 * Look-ups made on the side go through probe() or between SaveFile and RestoreFile, so the buffer
 * being worked on is not disturbed.
 */
#include "platform/data/filemanager.hpp"

#include <cstdlib>
#include <utility>

#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/stale_record.hpp"
#include "platform/rt/runtime_error.hpp"

namespace clinora::data {
namespace {

// A number written in decimal, split for an exact comparison.
struct NumberText {
    bool ok = false;
    bool negative = false;
    std::string whole, fraction;  // without leading (whole) and trailing (fraction) zeros
};

// "-12.50" gives negative, whole "12" and fraction "5"; "007" gives whole "7". Blanks may surround
// the number but not split it, so "1 2" is refused, as are "1E5" and text without a digit. On a
// refusal ok stays false and the other members may be half filled.
NumberText splitNumber(std::string_view s) {
    NumberText n;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
    std::size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            (point ? n.fraction : n.whole) += c;
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == ' ') {
            break;
        } else {
            return n;
        }
    }
    for (; i < s.size(); ++i)
        if (s[i] != ' ') return n;
    n.ok = digits > 0;
    n.whole.erase(
        0, n.whole.find_first_not_of('0') == std::string::npos ? n.whole.size() : n.whole.find_first_not_of('0'));
    while (!n.fraction.empty() && n.fraction.back() == '0') n.fraction.pop_back();
    // Zero has no sign, or "-0.00" would compare as less than "0".
    if (n.whole.empty() && n.fraction.empty()) n.negative = false;
    return n;
}

// Relies on the zeros being stripped: the longer whole part is then the larger number, and equal
// lengths compare as text. Fractions compare from the left, so "5" (.5) is above "45" (.45), and
// "4" is below "45" because it is a prefix of it.
int compareMagnitude(const NumberText& a, const NumberText& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (int c = a.whole.compare(b.whole)) return c < 0 ? -1 : 1;
    if (int c = a.fraction.compare(b.fraction)) return c < 0 ? -1 : 1;
    return 0;
}

// The per-file hooks must not disturb the runtime's error state of the
// operation they surround.
template <typename Hook>
Level keepingError(Hook hook) {
    // The state is taken before the hook runs because the hook may do record operations of its
    // own. What the hook has to say comes back only through its Level.
    int code = rt::errorCode();
    std::string file = rt::errorFile();
    Level l = hook();
    if (code)
        rt::setError(code, file);
    else if (rt::errorCode())
        rt::clearError();
    return l;
}

}  // namespace

int compareNumberText(std::string_view a, std::string_view b) {
    NumberText x = splitNumber(a), y = splitNumber(b);
    // One text that is not plain decimal sends both through strtold, so "1E3" against "999" gives
    // 1. Empty text reads as 0 there and equals "0".
    if (!x.ok || !y.ok) {
        // Exponent forms of REAL fields: compare as numbers.
        long double p = std::strtold(std::string(a).c_str(), nullptr);
        long double q = std::strtold(std::string(b).c_str(), nullptr);
        return p < q ? -1 : p > q ? 1 : 0;
    }
    if (x.negative != y.negative) return x.negative ? -1 : 1;
    int m = compareMagnitude(x, y);
    // Among negatives the larger magnitude is the smaller number: "-12.5" against "-3" has m = 1
    // and returns -1.
    return x.negative ? -m : m;
}

int FileAccess::readStored(Record& out) {
    // The record is read into the probe's buffer, so unsaved changes in this handle's buffer
    // survive. On a failure out is left as it was; without a current record nothing is read and 33
    // is returned.
    std::int64_t pos = position();
    if (!pos) return ERR_NOT_AVAILABLE;
    FileAccess& p = probe();
    if (int code = p.reget(pos)) return code;
    out.copyFrom(p.buffer());
    return 0;
}

int compareKeyComponent(const FileDef& def, const KeyDef& key, int field, std::string_view a, std::string_view b) {
    // Field numbers start at 1, the vector at 0.
    FieldType t = def.fields[std::size_t(field - 1)].type;
    if (t != FieldType::CString && t != FieldType::String) return compareNumberText(a, b);
    auto clip = [](std::string_view s) {
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return std::string(s);
    };
    std::string x = clip(a), y = clip(b);
    if (key.nocase()) {
        x = foldKeyText(x);
        y = foldKeyText(y);
    }
    // std::string compares bytes as unsigned, so accented characters outside ASCII sort after the
    // plain letters unless the folding has changed them.
    return x < y ? -1 : x > y ? 1 : 0;
}

namespace {
FieldRule ruleOf(FieldRule::Kind kind, int field, std::string fieldText) {
    FieldRule r;
    r.kind = kind;
    r.field = field;
    r.fieldText = std::move(fieldText);
    return r;
}
}  // namespace

FieldRule FieldRule::inList(int field, std::string fieldText, std::string list, std::string display) {
    FieldRule r = ruleOf(Kind::List, field, std::move(fieldText));
    r.list = std::move(list);
    r.display = std::move(display);
    return r;
}

FieldRule FieldRule::inRange(int field, std::string fieldText, std::string low, std::string high) {
    FieldRule r = ruleOf(Kind::Range, field, std::move(fieldText));
    r.low = std::move(low);
    r.high = std::move(high);
    return r;
}

FieldRule FieldRule::inFile(int field, std::string fieldText, FileManager& other, int otherKey, int otherField,
                            std::string fileText) {
    FieldRule r = ruleOf(Kind::InFile, field, std::move(fieldText));
    // Only the address is kept: the other manager must live as long as the rule. The fixed values
    // and alsoLinks start empty and are filled in by the caller before AddRule.
    r.other = &other;
    r.otherKey = otherKey;
    r.otherField = otherField;
    r.fileText = std::move(fileText);
    return r;
}

void FileManager::Init(FileAccess& file, std::string labelText, ErrorClass* errors, FileManager* aliasedFile) {
    initialized_ = false;
    file_ = &file;
    fileNameValue_ = std::move(labelText);
    errors_ = errors;
    aliased_ = aliasedFile;
}

void FileManager::Kill() {
    // Unlike Close, this closes the file whoever opened it and whatever the use count is. The keys
    // are dropped because the next UseFile declares them again and AddKey only appends.
    if (file_ && file_->isOpen()) file_->close();
    opened_ = 0;
    openedOnUse_ = false;
    keys_.clear();
    initialized_ = false;
    inUseFile_ = false;
}

void FileManager::DeclareKeys() {
    const auto& keys = Def().keys;
    for (int k = 0; k < int(keys.size()); ++k) AddKey(k, keys[k].description, keys[k].autoNumber);
}

void FileManager::AddKey(int key, std::string description, bool autoInc) {
    keys_.push_back({key, std::move(description), autoInc});
}

std::string FileManager::KeyName(int key) const {
    for (const auto& k : keys_)
        if (k.key == key && !k.description.empty()) return k.description;
    const auto& keys = Def().keys;
    if (key >= 0 && key < int(keys.size())) return Def().prefix + ":" + keys[key].name;
    return {};
}

unsigned char FileManager::UseFile(unsigned char useType) {
    if (!initialized_) {
        inUseFile_ = true;
        // Set before DeclareKeys, so that an override which comes back into UseFile does not
        // declare the keys a second time.
        initialized_ = true;
        DeclareKeys();
    }
    // With UseInitialise the keys are declared but the file is not opened; Open, TryOpen and
    // PrimeRecord depend on that.
    if (useType == UseInitialise) return 0;
    if (!file_->isOpen()) {
        int code = file_->open(Create, LockRecover);
        if (code == ERR_NO_FILE && Create) return 1;
        if (code) return 1;
        openedOnUse_ = true;
    }
    return 0;
}

Level FileManager::ThrowFileError(int number, bool handleErrors) {
    // In silent mode the error object is not touched; the caller gets Notify and can still ask for
    // the thread's file error.
    if (!handleErrors) return Level::Notify;
    // Code and text are those of the thread's last record operation, so this must run before
    // another operation replaces them.
    Errors().SetError(file_->errorCode(), file_->errorText());
    Errors().SetFile(fileNameValue_);
    return Errors().Throw(number);
}

Level FileManager::Open() {
    UseFile(UseInitialise);
    // Decided once, by the first Open. A file that an earlier read opened through UseFile has
    // openedOnUse_ set and is closed by the last Close; one opened directly on the handle is found
    // open without that mark and stays open.
    if (opened_ == 0) closesFile_ = openedOnUse_ || !file_->isOpen();
    if (opened_ == 0 && !file_->isOpen()) {
        int code = file_->open(Create, LockRecover);
        if (code) {
            // A missing file that could not be made is a creation failure.
            int number = code == ERR_NO_FILE || code == ERR_NO_PATH || code == ERR_NO_CREATE
                             ? (Create ? Msg::CreateFailed : Msg::OpenFailed)
                             : Msg::OpenFailed;
            return ThrowFileError(number, true);
        }
    }
    // Not reached when the open failed, so a failed Open must not be paired with a Close.
    ++opened_;
    return Level::Benign;
}

Level FileManager::TryOpen() {
    UseFile(UseInitialise);
    if (opened_ == 0) closesFile_ = openedOnUse_ || !file_->isOpen();
    if (opened_ == 0 && !file_->isOpen() && file_->open(Create, LockRecover)) return Level::Notify;
    ++opened_;
    return Level::Benign;
}

Level FileManager::Close() {
    if (opened_ == 0) return Level::Benign;
    // A file its owner opened before the first use stays open for the owner.
    if (--opened_ == 0 && closesFile_ && file_->isOpen()) {
        // Cleared so that the next first Open judges afresh who opened the file.
        openedOnUse_ = false;
        if (file_->close()) return ThrowFileError(Msg::CloseFailed, true);
    }
    return Level::Benign;
}

// ---- new records ---------------------------------------------------------

void FileManager::AddInitialValue(int field, std::string text) { initialValues_.emplace_back(field, std::move(text)); }

void FileManager::PrimeFields() {
    // Initial values go in first, so the primer can read or replace them.
    for (const auto& [field, text] : initialValues_) Buffer().setText(field, text);
    if (primer_) primer_(Buffer());
}

Level FileManager::PrimeRecord(bool suppressClear) {
    UseFile(UseInitialise);
    if (!suppressClear) Buffer().clear();
    // For an alias the base's PrimeFields runs in place of this manager's own. The base's buffer
    // and position are put back only after the result has been copied out of it.
    if (aliased_) {
        // The base's initial values, primed in its buffer and copied over.
        auto state = aliased_->SaveFile();
        if (!suppressClear)
            aliased_->Buffer().clear();
        else
            aliased_->Buffer().copyFrom(Buffer());
        aliased_->PrimeFields();
        Buffer().copyFrom(aliased_->Buffer());
        aliased_->RestoreFile(state);
    } else {
        PrimeFields();
    }
    // Numbering comes last because it adds the record at once: the primed values are stored with
    // it, and an earlier number would be wiped by the clear.
    for (const auto& k : keys_)
        if (k.autoInc) return PrimeAutoInc();
    return Level::Benign;
}

int FileManager::AddHeld(int key) {
    // Numbering and adding in one short transaction, so that two stations
    // reading the same highest value cannot both add it.
    bool own = !file_->inTransaction();
    // Inside a transaction the caller began, nothing is committed or rolled back here; that is
    // left to the caller, even when the add fails.
    if (own) {
        if (int code = file_->begin(std::chrono::seconds(2))) return code;
    }
    int code = file_->autoNumber(key);
    if (!code) code = file_->add();
    // The code of the failed step is kept in a local through the rollback, and a failing commit
    // becomes the result, so 0 means the record is really stored.
    if (own) {
        if (code)
            file_->rollback();
        else
            code = file_->commit();
    }
    return code;
}

Level FileManager::PrimeAutoInc() {
    int key = -1;
    for (const auto& k : keys_)
        if (k.autoInc) key = k.key;
    if (key < 0) return Level::Benign;
    // A record is already held, so a second one is not added.
    if (heldPosition_) return Level::Benign;
    if (!file_->isOpen() && UseFile() != 0) return ThrowFileError(Msg::OpenFailed, true);
    return NumberWithRetries([&] {
        int code = AddHeld(key);
        // From here on the new record exists in the file, and other stations can meet it before
        // the user has saved.
        if (!code) heldPosition_ = file_->position();
        return code;
    });
}

Level FileManager::NumberWithRetries(const std::function<int()>& attempt) {
    // With 3 tries in each of 3 rounds, attempt runs at most 9 times. After rounds 1 and 2 the
    // answer to AutoIncFailed decides, and only Benign goes on; after round 3 AutoIncGaveUp is
    // told and numbering ends.
    for (int round = 1;; ++round) {
        int code = 0;
        for (int n = 0; n < AutoIncTries; ++n)
            if ((code = attempt()) == 0) return Level::Benign;
        // The rollback of the try cleared the runtime's error: name it from its code.
        Errors().SetError(code, fileErrorText(code));
        Errors().SetFile(fileNameValue_);
        // A record another station holds (or a crashed one left) does not go
        // away by asking again: give up after a few rounds.
        if (round == AutoIncRounds) {
            Errors().Throw(Msg::AutoIncGaveUp);
            return Level::Notify;
        }
        if (Errors().Throw(Msg::AutoIncFailed) != Level::Benign) return Level::Notify;
    }
}

Level FileManager::CancelAutoInc() {
    if (!heldPosition_) return Level::Benign;
    // Reading the held record again overwrites the buffer and moves the position, so both are
    // saved and put back. The removal goes straight to the handle, and the delete hooks do not
    // run.
    auto state = SaveFile();
    int code = file_->reget(heldPosition_);
    if (!code) code = file_->remove();
    RestoreFile(state);
    // Forgotten even when the removal failed, so a later Insert adds a new record.
    heldPosition_ = 0;
    return code ? ThrowFileError(Msg::DeleteFailed, true) : Level::Benign;
}

// ---- reads -----------------------------------------------------------------

Level FileManager::Read(int code, bool handleErrors) {
    if (!code) return Level::Benign;
    // Not finding a record is an ordinary answer: Notify comes back without a message even when
    // handleErrors is set. Next and Previous report the end of the order this way, with code 33.
    if (code == ERR_NOT_FOUND || code == ERR_NOT_AVAILABLE || code == ERR_KEY_NOT_FOUND) return Level::Notify;
    return ThrowFileError(Msg::FetchFailed, handleErrors);
}

Level FileManager::Fetch(int key) {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, true);
    int code = file_->fetch(key);
    // Keeps the values of an earlier record from being taken for the one not found. Other failures
    // leave the buffer alone, and TryFetch does not clear it at all.
    if (code == ERR_NOT_FOUND || code == ERR_KEY_NOT_FOUND) Buffer().clear();
    return Read(code, true);
}

Level FileManager::TryFetch(int key) {
    if (UseFile()) return Level::Notify;
    return Read(file_->fetch(key), false);
}

Level FileManager::SetKey(int key, bool fromBuffer) {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, true);
    return Read(file_->setKey(key, fromBuffer), true);
}

Level FileManager::Next() {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, true);
    return Read(file_->next(), true);
}
Level FileManager::TryNext() { return UseFile() ? Level::Notify : Read(file_->next(), false); }
Level FileManager::Previous() {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, true);
    return Read(file_->previous(), true);
}
Level FileManager::TryPrevious() { return UseFile() ? Level::Notify : Read(file_->previous(), false); }

// ---- writes ----------------------------------------------------------------

Level FileManager::Write(bool insert, bool handleErrors) {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, handleErrors);
    // Rules run before the hooks, so a value that PreInsert or PreUpdate puts in the buffer is not
    // checked by them.
    if (Level l = ValidateRecord(handleErrors); failed(l)) return l;
    int code = 0;
    if (insert) {
        if (Level l = keepingError([this] { return PreInsert(); }); failed(l)) return l;
        if (heldPosition_) {
            // The number was held by an add: the record is rewritten.
            Record values(Def());
            // reget fills the buffer with the stored record, so the user's values are set aside
            // and copied back. That happens even when reget fails, so nothing typed is lost.
            values.copyFrom(Buffer());
            code = file_->reget(heldPosition_);
            Buffer().copyFrom(values);
            if (!code) code = file_->put();
        } else {
            code = file_->add();
        }
        if (!code) {
            // Cleared only after success: a failed Insert can be repeated and rewrites the same
            // held record.
            heldPosition_ = 0;
            return keepingError([this] { return PostInsert(); });
        }
    } else {
        if (Level l = keepingError([this] { return PreUpdate(); }); failed(l)) return l;
        code = file_->put();
        if (!code) return keepingError([this] { return PostUpdate(); });
    }
    if (code == ERR_DUPLICATE) {
        if (!handleErrors) return Level::Notify;
        // Name the key that failed: the first unique key another record holds.
        std::string keyName;
        FileAccess& probe = file_->probe();
        // The record being written may be found under its own key values, which is no clash. For a
        // plain add this is 0, so whichever record is found counts.
        const std::int64_t self = insert ? heldPosition_ : file_->position();
        for (int k = 0; k < int(Def().keys.size()) && keyName.empty(); ++k) {
            if (!Def().keys[k].unique()) continue;
            // Copied again for each key, since a fetch that finds a record overwrites the probe's
            // buffer. If no key is found to clash, the message goes out with an empty key name.
            probe.buffer().copyFrom(Buffer());
            if (probe.fetch(k) == 0 && probe.position() != self) keyName = KeyName(k);
        }
        Errors().SetFile(fileNameValue_);
        return Errors().ThrowMessage(Msg::DuplicateKey, keyName);
    }
    if (!insert && (code == ERR_CHANGED || code == ERR_NOT_FOUND)) return StaleRecord(code, handleErrors);
    return ThrowFileError(insert ? Msg::AddFailed : Msg::PutFailed, handleErrors);
}

Level FileManager::Insert() { return Write(true, true); }
Level FileManager::TryInsert() { return Write(true, false); }
Level FileManager::Update() { return Write(false, true); }
Level FileManager::TryUpdate() { return Write(false, false); }

Level FileManager::RawPut(bool handleErrors) {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, handleErrors);
    // The update hooks run here but the field rules do not. A record changed elsewhere is reported
    // as PutFailed like other failures and is not read again.
    if (Level l = keepingError([this] { return PreUpdate(); }); failed(l)) return l;
    if (file_->put()) return ThrowFileError(Msg::PutFailed, handleErrors);
    return keepingError([this] { return PostUpdate(); });
}

namespace {
thread_local int t_stale = 0;
}

// Reading it also resets it: after an update refused with 89 the first call gives 89 and the next
// 0.
int takeStaleRecord() { return std::exchange(t_stale, 0); }

// The record was changed or deleted by another station since it was read.
Level FileManager::StaleRecord(int code, bool handleErrors) {
    // Noted in silent mode too, so after TryUpdate or TryDelete the caller can tell a stale record
    // from other failures.
    t_stale = code;
    // Reported before the reget below, which sets the thread's error state anew.
    Level l = ThrowFileError(code == ERR_CHANGED ? Msg::RecordChanged : Msg::RecordVanished, handleErrors);
    // Read the other station's version so that the user works on it.
    if (code == ERR_CHANGED) file_->reget(file_->position());
    return l;
}

Level FileManager::RawDelete(bool handleErrors) {
    if (UseFile()) return ThrowFileError(Msg::OpenFailed, handleErrors);
    if (Level l = keepingError([this] { return PreDelete(); }); failed(l)) return l;
    if (int code = file_->remove()) {
        if (code == ERR_CHANGED || code == ERR_NOT_FOUND) return StaleRecord(code, handleErrors);
        return ThrowFileError(Msg::DeleteFailed, handleErrors);
    }
    // A deleted record must not stay marked as held, or Insert would try to rewrite it and
    // CancelAutoInc to remove it again.
    if (heldPosition_ == file_->position()) heldPosition_ = 0;
    return keepingError([this] { return PostDelete(); });
}

Level FileManager::Delete() { return RawDelete(true); }
Level FileManager::TryDelete() { return RawDelete(false); }

// ---- field rules -------------------------------------------------------------

void FileManager::AddRule(FieldRule rule) { rules_.push_back(std::move(rule)); }

Level FileManager::ValidateFields(int first, int last, bool handleErrors) {
    // Both ends are included, and checking stops at the first field that fails, so the user meets
    // one message at a time.
    for (int f = first; f <= last; ++f)
        if (Level l = ValidateFieldServer(f, handleErrors); failed(l)) return l;
    return Level::Benign;
}

Level FileManager::ValidateRecord(bool handleErrors) { return ValidateFields(1, Def().fieldCount(), handleErrors); }

Level FileManager::ValidateFieldServer(int field, bool handleErrors) {
    if (aliased_) {
        // An alias has the base's rules: run them on a copy of this record.
        auto state = aliased_->SaveFile();
        aliased_->Buffer().copyFrom(Buffer());
        Level l = aliased_->ValidateFieldServer(field, handleErrors);
        // Restored before the result is looked at, so the base gets its buffer back whether or not
        // the rule failed.
        aliased_->RestoreFile(state);
        if (failed(l)) return l;
    }
    // Only the first rule added for a field is applied, after those of the base.
    for (const auto& rule : rules_)
        if (rule.field == field) return ApplyRule(rule, handleErrors);
    return Level::Benign;
}

Level FileManager::ApplyRule(const FieldRule& rule, bool handleErrors) {
    Errors().SetField(rule.fieldText);
    const std::string value = Buffer().text(rule.field);
    switch (rule.kind) {
    case FieldRule::Kind::List: {
        // The brackets make the match whole: in "]0[]1[]2[" the value "1" is found as "]1[", while
        // "12" is not. An empty value looks for "][", which that list does not contain.
        if (rule.list.find("]" + value + "[") != std::string::npos) return Level::Benign;
        return handleErrors ? Errors().ThrowMessage(Msg::FieldNotInList, rule.display) : Level::Notify;
    }
    case FieldRule::Kind::Range: {
        // Compared by value, so "1000" is above "999" though it sorts before it as text. An empty
        // field counts as 0: it passes "0" to "999" and fails "1" to "999".
        if (compareNumberText(value, rule.low) >= 0 && compareNumberText(value, rule.high) <= 0) return Level::Benign;
        return handleErrors ? Errors().ThrowMessage(Msg::FieldOutOfRange, rule.low + " .. " + rule.high)
                            : Level::Notify;
    }
    case FieldRule::Kind::InFile: {
        // Looked up through a second handle: the other file's buffer and
        // position stay exactly as they were.
        FileManager& other = *rule.other;
        other.UseFile(UseInitialise);
        FileAccess& probe = other.File().probe();
        // Emptied first so that no key field keeps a value from an earlier look-up. The checked
        // value is set last and wins if a fixed value or link names the same field.
        probe.buffer().clear();
        for (const auto& [field, text] : rule.fixed) probe.buffer().setText(field, text);
        for (const auto& [mine, theirs] : rule.alsoLinks) probe.buffer().setValue(theirs, Buffer().value(mine));
        probe.buffer().setText(rule.otherField, value);
        // Whatever code the fetch returns, not just a missing record, makes the rule fail.
        Level l = probe.fetch(rule.otherKey) ? Level::Notify : Level::Benign;
        if (failed(l) && handleErrors) {
            const std::string& name = rule.fileText.empty() ? other.FileNameValue() : rule.fileText;
            l = Errors().ThrowMessage(Msg::FieldNotInFile, name);
        }
        return l;
    }
    }
    return Level::Benign;
}

}  // namespace clinora::data
