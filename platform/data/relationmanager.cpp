#include "platform/data/relationmanager.hpp"

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/data/file_errors.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/stale_record.hpp"

namespace clinora::data {

namespace {
// A savepoint step on the file's database; 80 for a file not kept by a driver.
int savepointOf(FileAccess& f, SavepointStep step) {
    auto* records = dynamic_cast<RecordFileAccess*>(&f);
    Database* db = records ? records->recordFile().database() : nullptr;
    if (!db) return ERR_UNSUPPORTED;
    if (step == SavepointStep::Set && !db->inTransaction()) return ERR_TRANSACTION;
    return savepoint(*db, step);
}
}  // namespace

struct RelationManager::Found {
    std::int64_t position = 0;
    std::int64_t version = 0;
    std::vector<Slot> slots;
    std::string memo;
};

struct RelationManager::Work {
    std::vector<FileAccess*> begun;   // one file per database in the transaction
    std::vector<FileAccess*> marked;  // one per database a caller's transaction frames: its savepoint
    bool refused = false;             // a restrict (or the user) said no
};

void RelationManager::Init(FileManager& me, bool useLogout) {
    me_ = &me;
    UseLogout = useLogout;
    LogoutTimeout = 2;
}

void RelationManager::Kill() {
    if (me_) me_->Kill();
    relations_.clear();
    deferredDone_ = false;
    alias_ = nullptr;
}

void RelationManager::AddRelation(RelationManager& other) {
    relations_.push_back(Relation{&other, false, RelationAction::None, RelationAction::None, -1, {}});
}

void RelationManager::AddRelation(RelationManager& other, RelationAction onUpdate, RelationAction onDelete,
                                  int otherKey) {
    relations_.push_back(Relation{&other, true, onUpdate, onDelete, otherKey, {}});
}

void RelationManager::AddRelationLink(int myField, int otherField) {
    if (!relations_.empty()) relations_.back().links.emplace_back(myField, otherField);
}

void RelationManager::AddRelationCondition(int myField, std::string value) {
    if (!relations_.empty()) relations_.back().onlyWhen.emplace_back(myField, std::move(value));
}

std::vector<Relation>& RelationManager::List() {
    // An alias carries its base's relations: same fields, its own buffer.
    if (alias_) return alias_->List();
    if (!deferredDone_) {
        deferredDone_ = true;
        DeferedAddRelations();
    }
    return relations_;
}

const std::vector<Relation>& RelationManager::Relations() { return List(); }

// ---- open and close together -------------------------------------------------

Level RelationManager::OpenAll(std::vector<RelationManager*>& seen, bool open) {
    Level result = open ? me_->Open() : me_->Close();
    if (failed(result)) return result;
    for (const Relation& r : List()) {
        if (std::find(seen.begin(), seen.end(), r.other) != seen.end()) continue;
        seen.push_back(r.other);
        Level l = open ? r.other->Me().Open() : r.other->Me().Close();
        if (failed(l)) result = l;
    }
    return result;
}

Level RelationManager::Open() {
    std::vector<RelationManager*> seen{this};
    return OpenAll(seen, true);
}

Level RelationManager::Close() {
    std::vector<RelationManager*> seen{this};
    return OpenAll(seen, false);
}

// ---- the transaction ---------------------------------------------------------

void RelationManager::CollectDomains(Work& w) {
    std::vector<RelationManager*> todo{this}, seen{this};
    while (!todo.empty()) {
        RelationManager* rm = todo.back();
        todo.pop_back();
        FileManager& fm = rm->Me();
        fm.UseFile();
        const void* domain = fm.File().transactionDomain();
        bool known = std::any_of(w.begun.begin(), w.begun.end(),
                                 [&](FileAccess* f) { return f->transactionDomain() == domain; });
        if (!known) w.begun.push_back(&fm.File());
        for (const Relation& r : rm->List()) {
            if (!r.keyed || (r.onUpdate == RelationAction::None && r.onDelete == RelationAction::None)) continue;
            if (std::find(seen.begin(), seen.end(), r.other) != seen.end()) continue;
            seen.push_back(r.other);
            todo.push_back(r.other);
        }
    }
}

Level RelationManager::Begin(Work& w) {
    if (!UseLogout) return Level::Benign;
    std::vector<FileAccess*> domains;
    CollectDomains(w);
    domains.swap(w.begun);
    for (FileAccess* f : domains) {
        int code = 0;
        if (f->inTransaction()) {
            // A caller's transaction frames us: a savepoint keeps the
            // cascade one unit, so a refused step undoes only it, all of it.
            code = savepointOf(*f, SavepointStep::Set);
            if (code == 0) w.marked.push_back(f);
            if (code == ERR_UNSUPPORTED || code == ERR_TRANSACTION) code = 0;  // framed as it is
            if (code == 0) continue;
        } else {
            code = f->begin(std::chrono::seconds(LogoutTimeout));
        }
        if (code) {
            for (FileAccess* m : w.marked) savepointOf(*m, SavepointStep::RollBack);
            for (FileAccess* b : w.begun) b->rollback();
            w.marked.clear();
            w.begun.clear();
            ErrorClass& e = me_->Errors();
            e.SetError(f->errorCode() ? f->errorCode() : code, f->errorText());
            e.SetFile(me_->FileNameValue());
            e.Throw(Msg::LogoutFailed);
            return Level::Notify;
        }
        w.begun.push_back(f);
    }
    return Level::Benign;
}

Level RelationManager::End(Work& w, Level result) {
    for (FileAccess* m : w.marked) {
        if (failed(result)) {
            savepointOf(*m, SavepointStep::RollBack);
        } else if (savepointOf(*m, SavepointStep::Release)) {
            result = me_->ThrowFileError(Msg::LogoutFailed, true);
        }
    }
    w.marked.clear();
    if (failed(result)) {
        for (FileAccess* f : w.begun) f->rollback();
    } else {
        for (std::size_t i = 0; i < w.begun.size(); ++i) {
            if (w.begun[i]->commit()) {
                for (std::size_t j = i; j < w.begun.size(); ++j) w.begun[j]->rollback();
                result = me_->ThrowFileError(Msg::LogoutFailed, true);
                break;
            }
        }
    }
    w.begun.clear();
    return result;
}

// ---- dependants ----------------------------------------------------------------

Level RelationManager::Dependants(const Relation& r, const Record& values, std::vector<std::int64_t>& out,
                                  std::vector<Found>* rows, bool firstOnly) {
    for (const auto& [field, value] : r.onlyWhen)
        if (values.value(field) != rt::Value(value)) return Level::Benign;
    // Read through the child's second handle: its buffer and position stay.
    FileManager& child = r.other->Me();
    child.UseFile(FileManager::UseInitialise);
    FileAccess& probe = child.File().probe();
    Record& buf = probe.buffer();
    buf.clear();
    std::vector<std::string> expected;
    for (const auto& [mine, theirs] : r.links) {
        buf.setText(theirs, values.text(mine));
        expected.push_back(buf.text(theirs));  // in the child's own field form
    }
    const KeyDef& key = child.Def().keys[std::size_t(r.otherKey)];
    // The linked fields that lead the key bound the run of candidates; a
    // linked field further on (or outside the key) only sorts rows in or out.
    auto linked = [&](int field) {
        for (const auto& link : r.links)
            if (link.second == field) return true;
        return false;
    };
    std::size_t leading = 0;
    while (leading < key.components.size() && linked(std::abs(key.components[leading]))) ++leading;
    auto bounds = [&](int field) {
        for (std::size_t k = 0; k < leading; ++k)
            if (std::abs(key.components[k]) == field) return true;
        return false;
    };
    if (firstOnly) probe.readAhead(2);
    int code = probe.setKey(r.otherKey, true);
    while (!code && !(code = probe.next())) {
        bool inRun = true, match = true;
        for (std::size_t i = 0; i < r.links.size(); ++i) {
            int field = r.links[i].second;
            if (compareKeyComponent(child.Def(), key, field, buf.text(field), expected[i]) == 0) continue;
            match = false;
            if (bounds(field)) inRun = false;
        }
        if (!inRun) break;
        if (!match) continue;
        out.push_back(probe.position());
        if (rows) {
            Found& f = rows->emplace_back();
            f.position = probe.position();
            f.version = probe.readVersion();
            f.slots.reserve(std::size_t(buf.fieldCount()));
            for (int no = 1; no <= buf.fieldCount(); ++no) f.slots.push_back(buf.slot(no));
            f.memo = buf.memo();
        }
        if (firstOnly) break;
    }
    if (code && code != ERR_NOT_AVAILABLE && code != ERR_NOT_FOUND) return child.ThrowFileError(Msg::FetchFailed, true);
    return Level::Benign;
}

// A file whose deletes do nothing past the delete itself: no delete actions
// of its own, no hooks (only a manager of a class of its own can have them)
// and no number held for a new record.
bool RelationManager::PlainDeletes() {
    if (typeid(Me()) != typeid(FileManager) || Me().AutoIncHeld()) return false;
    return std::none_of(List().begin(), List().end(),
                        [](const Relation& r) { return r.keyed && r.onDelete != RelationAction::None; });
}

// Whether what is done to one dependant leaves its siblings as the scan read
// them: no hooks anywhere it leads (they may write anything) and no action
// that comes back to this file.
bool RelationManager::StepsLeaveSiblings() {
    const FileDef* mine = &Me().Def().storageDef();
    std::vector<RelationManager*> todo{this}, seen{this};
    while (!todo.empty()) {
        RelationManager* rm = todo.back();
        todo.pop_back();
        if (typeid(rm->Me()) != typeid(FileManager)) return false;
        for (const Relation& r : rm->List()) {
            if (!r.keyed || (r.onUpdate == RelationAction::None && r.onDelete == RelationAction::None)) continue;
            if (&r.other->Me().Def().storageDef() == mine) return false;
            if (std::find(seen.begin(), seen.end(), r.other) != seen.end()) continue;
            seen.push_back(r.other);
            todo.push_back(r.other);
        }
    }
    return true;
}

// A cascade into a file of plain deletes is one statement over the key's
// range. done stays false when it cannot be one (links outside the key, real
// numbers, a driver without it); the caller then goes record by record.
Level RelationManager::DeleteMatching(const Relation& r, const Record& values, bool handleErrors, bool& done) {
    done = false;
    RelationManager& other = *r.other;
    if (!other.PlainDeletes()) return Level::Benign;
    for (const auto& [field, value] : r.onlyWhen)
        if (values.value(field) != rt::Value(value)) return done = true, Level::Benign;
    FileManager& child = other.Me();
    if (child.UseFile(FileManager::UseInitialise)) return child.ThrowFileError(Msg::OpenFailed, handleErrors);
    const FileDef& def = child.Def();
    const KeyDef& key = def.keys[std::size_t(r.otherKey)];
    std::vector<bool> use(key.components.size(), false);
    Record& buf = child.File().probe().buffer();
    buf.clear();
    for (const auto& [mine, theirs] : r.links) {
        auto c = std::find_if(key.components.begin(), key.components.end(),
                              [f = theirs](int comp) { return std::abs(comp) == f; });
        if (c == key.components.end() || isRealType(def.fields[std::size_t(theirs - 1)].type)) return Level::Benign;
        use[std::size_t(c - key.components.begin())] = true;
        buf.setText(theirs, values.text(mine));
    }
    int code = child.File().removeMatching(r.otherKey, buf, use);
    if (code == ERR_UNSUPPORTED) return Level::Benign;
    done = true;
    return code ? child.ThrowFileError(Msg::DeleteFailed, handleErrors) : Level::Benign;
}

// A dependant restricts: the message names the dependant's file.
Level RelationManager::Refuse(Work& w, const Relation& r, int number, bool handleErrors) {
    w.refused = true;
    if (handleErrors) {
        me_->Errors().SetFile(r.other->Me().FileNameValue());
        me_->Errors().Throw(number);
    }
    return Level::Notify;
}

// Runs `step` on each dependant, read into the child's buffer (and given as
// stored); the child's buffer and position come back afterwards.
Level RelationManager::EachDependant(const Relation& r, const Record& values, bool handleErrors,
                                     const std::function<Level(const Record&)>& step) {
    // The rows the scan read serve as they are unless a step could change them.
    const bool asRead = r.other->StepsLeaveSiblings();
    std::vector<std::int64_t> deps;
    std::vector<Found> rows;
    if (Level l = Dependants(r, values, deps, asRead ? &rows : nullptr); failed(l)) return l;
    FileManager& child = r.other->Me();
    auto state = child.SaveFile();
    Record childStored(child.Def());
    Level result = Level::Benign;
    for (std::size_t i = 0; i < deps.size(); ++i) {
        int code = 0;
        if (asRead) {
            Record& buf = child.Buffer();
            for (int no = 1; no <= buf.fieldCount(); ++no) buf.slot(no) = rows[i].slots[std::size_t(no - 1)];
            buf.memo() = rows[i].memo;
            code = child.File().resume(rows[i].position, rows[i].version);
        } else {
            code = child.File().reget(deps[i]);
        }
        if (code) {
            result = child.ThrowFileError(Msg::FetchFailed, handleErrors);
        } else {
            childStored.copyFrom(child.Buffer());
            result = step(childStored);
        }
        if (failed(result)) break;
    }
    child.RestoreFile(state);
    return result;
}

// ---- update --------------------------------------------------------------------

Level RelationManager::UpdateIn(Work& w, const Record& stored, bool handleErrors, bool validate) {
    Record& buf = me_->Buffer();
    std::vector<const Relation*> changed;
    for (const Relation& r : List()) {
        if (!r.keyed || r.onUpdate == RelationAction::None) continue;
        bool differs = std::any_of(r.links.begin(), r.links.end(),
                                   [&](const auto& l) { return buf.text(l.first) != stored.text(l.first); });
        if (differs) changed.push_back(&r);
    }
    // Restrict first: nothing is written when a dependant holds the old values.
    for (const Relation* r : changed) {
        if (r->onUpdate != RelationAction::Restrict) continue;
        std::vector<std::int64_t> deps;
        if (Level l = Dependants(*r, stored, deps, nullptr, true); failed(l)) return l;
        if (deps.empty()) continue;
        for (const Relation& any : List())
            for (const auto& link : any.links)
                if (any.keyed && any.onUpdate != RelationAction::None) buf.setText(link.first, stored.text(link.first));
        return Refuse(w, *r, Msg::RestrictUpdate, handleErrors);
    }
    Level l = validate ? (handleErrors ? me_->Update() : me_->TryUpdate()) : me_->RawPut(handleErrors);
    if (failed(l)) return l;
    for (const Relation* r : changed) {
        if (r->onUpdate != RelationAction::Cascade && r->onUpdate != RelationAction::Clear) continue;
        Level l2 = EachDependant(*r, stored, handleErrors, [&](const Record& childStored) {
            for (const auto& [mine, theirs] : r->links)
                r->other->Me().Buffer().setText(
                    theirs, r->onUpdate == RelationAction::Cascade ? buf.text(mine) : std::string());
            return r->other->UpdateIn(w, childStored, handleErrors, false);
        });
        if (failed(l2)) return l2;
    }
    return Level::Benign;
}

Level RelationManager::Update(bool handleErrors) {
    if (me_->UseFile()) return me_->ThrowFileError(Msg::OpenFailed, handleErrors);
    bool actions = std::any_of(List().begin(), List().end(),
                               [](const Relation& r) { return r.keyed && r.onUpdate != RelationAction::None; });
    if (!actions) return handleErrors ? me_->Update() : me_->TryUpdate();
    Record stored(me_->Def());
    if (me_->File().readStored(stored))
        return handleErrors ? me_->Update() : me_->TryUpdate();  // reports what is wrong
    Work w;
    if (Level l = Begin(w); failed(l)) return l;
    Level l = End(w, UpdateIn(w, stored, handleErrors, true));
    if (failed(l) && me_->File().position()) {
        // Rolled back: take the stored version again but keep what the user typed.
        Record typed(me_->Def());
        typed.copyFrom(me_->Buffer());
        if (!me_->File().reget(me_->File().position())) me_->Buffer().copyFrom(typed);
    }
    return l;
}

// ---- delete --------------------------------------------------------------------

Level RelationManager::DeleteIn(Work& w, bool handleErrors) {
    Record values(me_->Def());
    values.copyFrom(me_->Buffer());
    // Restrict first: a refused delete touches nothing.
    for (const Relation& r : List()) {
        if (!r.keyed || r.onDelete != RelationAction::Restrict) continue;
        std::vector<std::int64_t> deps;
        if (Level l = Dependants(r, values, deps, nullptr, true); failed(l)) return l;
        if (deps.empty()) continue;
        return Refuse(w, r, Msg::RestrictDelete, handleErrors);
    }
    for (const Relation& r : List()) {
        if (!r.keyed || (r.onDelete != RelationAction::Cascade && r.onDelete != RelationAction::Clear)) continue;
        if (r.onDelete == RelationAction::Cascade) {
            bool done = false;
            if (Level l = DeleteMatching(r, values, handleErrors, done); failed(l)) return l;
            if (done) continue;
        }
        Level l = EachDependant(r, values, handleErrors, [&](const Record& childStored) {
            if (r.onDelete == RelationAction::Cascade) return r.other->DeleteIn(w, handleErrors);
            for (const auto& link : r.links) r.other->Me().Buffer().setText(link.second, std::string());
            return r.other->UpdateIn(w, childStored, handleErrors, false);
        });
        if (failed(l)) return l;
    }
    return me_->RawDelete(handleErrors);
}

Level RelationManager::Delete(bool askConfirm) {
    if (me_->UseFile()) return me_->ThrowFileError(Msg::OpenFailed, true);
    ErrorClass& e = me_->Errors();
    if (askConfirm && e.Throw(Msg::ConfirmDelete) != Level::Benign) return Level::Cancel;
    const std::int64_t pos = me_->File().position();
    for (;;) {
        Work w;
        takeStaleRecord();
        Level l = Begin(w);
        if (!failed(l)) l = End(w, DeleteIn(w, true));
        if (!failed(l) || w.refused) return l;
        // Changed or removed by another station: its message said so, and
        // trying again cannot succeed.
        if (takeStaleRecord()) return l;
        if (e.Throw(Msg::RetryDelete) != Level::Benign) return l;
        if (pos) me_->File().reget(pos);
    }
}

}  // namespace clinora::data
