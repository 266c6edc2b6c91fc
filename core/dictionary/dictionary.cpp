/*
 * Collects the record files that the libraries declare and gives each thread its own buffers, file
 * objects and managers for them. Declarations gather in one shared registry until something first
 * needs the dictionary; that builds the definitions once, puts base files before aliases and
 * numbers each file with a slot. After that no file can be added, because the slot indexes the
 * parallel vectors every thread holds. A thread's set, managers included, is made on its first use
 * and released at its exit. The registry, the current error object and the trace function are
 * shared by all threads.
 */
#include "core/dictionary/dictionary.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/dictionary/upgrading_access.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

// decls owns the declarations, while order and byLabel only point to them. Each is allocated on
// its own, so the pointers stay good while decls grows.
struct Registry {
    std::vector<std::unique_ptr<FileDecl>> decls;
    std::vector<const FileDecl*> order;
    std::map<std::string, FileDecl*> byLabel;  // upper case
    std::once_flag built;
    // Set at the very end of build; registerFile reads it to refuse late declarations.
    bool done = false;
};

// A static inside the function is constructed on the first call, so a file registered while
// libraries load finds the registry ready whatever the load order.
Registry& registry() {
    static Registry r;
    return r;
}

// Splits at blanks and commas. Runs of separators give no empty word, so a caller may look at a
// word's first character: "-A, B" gives "-A" and "B".
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ' ' || c == ',') {
            if (!cur.empty()) out.push_back(std::move(cur));
            // A moved-from string has unspecified contents, so it is cleared before the next word
            // is gathered.
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// fieldNumber gives 0 for an unknown name. Throwing here makes a misspelt declaration fail when it
// is built and not when the field is used.
int requireField(const data::FileDef& def, std::string_view name) {
    int no = def.fieldNumber(name);
    if (!no) throw std::logic_error(def.label + ": no field " + std::string(name));
    return no;
}

void buildBase(FileDecl& d) {
    data::FileDef& def = d.def;
    def.label = d.label;
    def.labelText = d.labelText;
    def.prefix = d.prefix;
    // The fields have to be in place before the keys, whose components are looked up among them.
    def.fields = d.fields();
    for (int k = 0; k < d.keyCount; ++k) {
        const KeyDecl& kd = d.keys[k];
        data::KeyDef key;
        key.name = kd.name;
        key.externalName = kd.externalName ? kd.externalName : "";
        // Only the low eight bits are the key's own flags; KEY_AUTOINC is tested on the whole
        // value.
        key.flags = kd.flags & 0xFF;
        key.autoNumber = (kd.flags & KEY_AUTOINC) != 0;
        key.description = kd.description ? kd.description : "";
        for (const auto& w : words(kd.components ? kd.components : "")) {
            bool desc = w[0] == '-';
            int no = requireField(def, desc ? std::string_view(w).substr(1) : std::string_view(w));
            // The sign carries the direction: a component "-X" whose field is number 3 is stored
            // as -3, descending. This works because no field has number 0.
            key.components.push_back(desc ? -no : no);
        }
        def.keys.push_back(std::move(key));
    }
}

// Runs once, from built(). The bases are finished first, since an alias copies its base's
// definition.
void build(Registry& r) {
    std::vector<FileDecl*> bases, aliases;
    for (auto& d : r.decls) (d->isAlias() ? aliases : bases).push_back(d.get());
    auto byName = [](const FileDecl* a, const FileDecl* b) { return a->label < b->label; };
    // Sorting by label makes the slots independent of the order in which the libraries registered
    // their files.
    std::sort(bases.begin(), bases.end(), byName);
    std::sort(aliases.begin(), aliases.end(), byName);
    for (FileDecl* d : bases) {
        buildBase(*d);
        Declaration decl(*d);
        d->declare(decl);
        // Checked after declare, so that what the declaration added to the definition is covered
        // too.
        d->def.check();
    }
    for (FileDecl* d : aliases) {
        // Looks in byLabel directly: findFile would call built() again from inside its own
        // call_once and never return.
        auto it = r.byLabel.find(rt::upperAscii(d->baseLabel));
        // An alias of an alias is refused, because its base's definition might not have been made
        // yet.
        if (it == r.byLabel.end() || it->second->isAlias())
            throw std::logic_error(d->label + ": base file " + d->baseLabel + " is not declared");
        d->base = it->second;
        d->def = data::aliasOf(d->base->def, d->label, d->labelText, d->prefix);
        // declare comes after the copy; the other way round, the assignment to def would wipe out
        // what it had set there.
        Declaration decl(*d);
        d->declare(decl);
    }
    for (FileDecl* d : bases) r.order.push_back(d);
    for (FileDecl* d : aliases) r.order.push_back(d);
    // The slot is the file's position in order. The list is handed out as const, hence the cast
    // for this one write.
    for (std::size_t i = 0; i < r.order.size(); ++i) const_cast<FileDecl*>(r.order[i])->slot = int(i);
    r.done = true;
}

Registry& built() {
    Registry& r = registry();
    // Threads that arrive during the first build wait here until it has finished.
    std::call_once(r.built, [&] { build(r); });
    return r;
}

// --- per-thread instances ---

data::ErrorClass* g_errors = nullptr;
// Empty means no tracing. When set, it hears "create", "init" and "kill" with the file's label.
std::function<void(std::string_view, const std::string&)> g_trace;

void trace(std::string_view what, const std::string& label) {
    if (g_trace) g_trace(what, label);
}

class DictRelationManager final : public data::RelationManager {
public:
    explicit DictRelationManager(const FileDecl& d) : d_(d) {}

protected:
    void DeferedAddRelations() override;

private:
    // A reference is enough, since the registry never removes a declaration.
    const FileDecl& d_;
};

// All vectors have one entry per file, indexed by slot. Members are destroyed in reverse order, so
// the handles go before the files they work on.
struct ThreadFiles {
    std::vector<data::Record*> buffers;  // the declaring files' thread_local objects
    std::vector<std::unique_ptr<data::RecordFile>> files;
    std::vector<std::unique_ptr<UpgradingAccess>> handles;
    // The hidden references, and the exported ones ($ACCESS, $RELATE).
    std::vector<std::unique_ptr<data::FileManager>> fileManagers;
    std::vector<std::unique_ptr<DictRelationManager>> relationManagers;
    // The two lists of references are what the look-ups give out. An entry is null before the
    // managers are built and after they are killed.
    std::vector<data::FileManager*> accessRef;
    std::vector<data::RelationManager*> relateRef;
    // Makes building and killing repeatable: a second call of either returns at once.
    bool managers = false;

    // Each file object is tied to the thread's buffer and each handle to the file object, so the
    // three are made in this order. The managers only get their places here.
    ThreadFiles() {
        const auto& order = built().order;
        for (const FileDecl* d : order) {
            buffers.push_back(&d->threadBuffer());
            files.push_back(std::make_unique<data::RecordFile>(d->def, *buffers.back()));
            handles.push_back(std::make_unique<UpgradingAccess>(*d, *files.back()));
        }
        fileManagers.resize(order.size());
        relationManagers.resize(order.size());
        accessRef.assign(order.size(), nullptr);
        relateRef.assign(order.size(), nullptr);
    }
    // Only the registry's first build throws, and it is done before any manager is made.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    ~ThreadFiles() { killManagers(); }

    void buildManagers();
    void killManagers();
};

// Made on a thread's first use of the dictionary: that is the thread's start
// as far as the data is concerned. Released at the thread's exit by a holder
// made after the thread's other runtime state, so that the managers' last
// closes still find that state alive.
thread_local ThreadFiles* t_files = nullptr;
// True only while threadFiles calls Dictionary_ThreadStart; a call from elsewhere therefore does
// nothing.
thread_local bool t_starting = false;

struct ThreadFilesHolder {
    ThreadFiles* files = nullptr;
    ~ThreadFilesHolder() {
        // The pointer is cleared after the delete, not before: while the managers close, a call to
        // threadFiles must still find this set and not start a new one.
        delete files;
        t_files = nullptr;
    }
};

void adopt(ThreadFiles* files) {
    // Thread-local objects are destroyed in the reverse order of their construction, and this one
    // is constructed at the first call.
    thread_local ThreadFilesHolder holder;
    holder.files = files;
}

// Returns the calling thread's set, making it at the first call. The calls whose results are
// dropped only bring the thread's error and transaction state into being ahead of the holder.
ThreadFiles& threadFiles() {
    if (!t_files) {
        (void)data::fileErrorDriverText();
        (void)data::errorStatus();
        (void)rt::errorCode();
        (void)data::inTransaction();
        // The pointer has to be set before Dictionary_ThreadStart, which uses it, and the
        // managers' set-up may call threadFiles again.
        t_files = new ThreadFiles();
        adopt(t_files);
        GlobalRequest = 0;
        GlobalResponse = 0;
        VCRRequest = 0;
        t_starting = true;
        Dictionary_ThreadStart();
        t_starting = false;
    }
    return *t_files;
}

// Does not create anything, for callers that only ask about or end a thread's data and must not
// start it by doing so.
ThreadFiles* existingThreadFiles() { return t_files; }

void ThreadFiles::buildManagers() {
    if (managers) return;
    const auto& order = built().order;
    // Every file's pair first, then their set-up: an alias's set-up takes its
    // base's managers, and every base comes before its aliases.
    for (std::size_t i = 0; i < order.size(); ++i) {
        relationManagers[i] = std::make_unique<DictRelationManager>(*order[i]);
        fileManagers[i] = std::make_unique<data::FileManager>();
        trace("create", order[i]->label);
    }
    // All references are filled before any set-up, because DeferedAddRelations skips a file whose
    // reference is still null.
    for (std::size_t i = 0; i < order.size(); ++i) relateRef[i] = relationManagers[i].get();
    // Set before the set-up loop, so a nested call does not build again and killManagers still
    // clears up if a declaration error is thrown below.
    managers = true;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const FileDecl& d = *order[i];
        data::FileManager& fm = *fileManagers[i];
        // Null for a base file. For an alias it is the base's manager, already set up because its
        // slot is lower.
        data::FileManager* base = d.base ? fileManagers[std::size_t(d.base->slot)].get() : nullptr;
        fm.Init(*handles[i], d.labelText, currentErrors(), base);
        for (const RuleDecl& r : d.rules) {
            int field = requireField(d.def, r.field);
            switch (r.kind) {
            case data::FieldRule::Kind::List: fm.AddRule(data::FieldRule::inList(field, r.fieldText, r.a, r.b)); break;
            case data::FieldRule::Kind::Range:
                fm.AddRule(data::FieldRule::inRange(field, r.fieldText, r.a, r.b));
                break;
            case data::FieldRule::Kind::InFile: {
                const FileDecl* other = findFile(r.other);
                if (!other) break;  // declared later by another subsystem
                // keyIndex counts from 0 and is negative when the key is not found, unlike a field
                // number, where 0 means missing.
                int key = other->def.keyIndex(r.otherKey);
                int otherField = requireField(other->def, r.otherField);
                if (key < 0) throw std::logic_error(d.label + ": no key " + r.otherKey);
                // The rule refers to the other file's manager, which may come later in the order;
                // it exists already because the first loop made them all.
                auto rule = data::FieldRule::inFile(field, r.fieldText, *fileManagers[std::size_t(other->slot)], key,
                                                    otherField, r.fileText);
                // A fixed value names a field of the other file, while alsoLinks pairs a field of
                // this file with one of the other.
                for (const auto& [label, value] : r.fixed)
                    rule.fixed.emplace_back(requireField(other->def, label), value);
                for (const auto& [mine, theirs] : r.alsoLinks)
                    rule.alsoLinks.emplace_back(requireField(d.def, mine), requireField(other->def, theirs));
                fm.AddRule(std::move(rule));
                break;
            }
            }
        }
        for (const auto& [field, text] : d.initials) fm.AddInitialValue(requireField(d.def, field), text);
        if (d.primer) fm.SetPrimer(d.primer);
        // Published only now, so access() does not hand out a manager that still lacks its rules
        // and initial values.
        accessRef[i] = &fm;
        relationManagers[i]->Init(fm, true);
        if (d.base) relationManagers[i]->SetAlias(*relationManagers[std::size_t(d.base->slot)]);
        trace("init", d.label);
    }
}

void ThreadFiles::killManagers() {
    if (!managers) return;
    const auto& order = built().order;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Kill comes before the two resets, as it still works on the file manager.
        relationManagers[i]->Kill();  // kills the file manager too
        // Cleared file by file, so code running during a later file's Kill finds null here and not
        // a deleted manager.
        accessRef[i] = nullptr;
        relateRef[i] = nullptr;
        fileManagers[i].reset();
        relationManagers[i].reset();
        trace("kill", order[i]->label);
    }
    managers = false;
}

void DictRelationManager::DeferedAddRelations() {
    ThreadFiles& t = threadFiles();
    for (const RelationDecl& r : d_.relations) {
        const FileDecl* other = findFile(r.other);
        // A relation to a file that is not declared, or has no manager on this thread, is left out
        // without an error.
        if (!other || !t.relateRef[std::size_t(other->slot)]) continue;
        data::RelationManager& rm = *t.relateRef[std::size_t(other->slot)];
        // Declared with related(): the files are tied together without key, links or actions.
        if (!r.keyed) {
            AddRelation(rm);
            continue;
        }
        int key = other->def.keyIndex(r.otherKey);
        if (key < 0) throw std::logic_error(d_.label + ": no key " + r.otherKey);
        AddRelation(rm, r.onUpdate, r.onDelete, key);
        // The link and condition calls name no relation, so they have to follow the AddRelation
        // they belong to.
        for (const auto& [mine, theirs] : r.links)
            AddRelationLink(requireField(d_.def, mine), requireField(other->def, theirs));
        for (const auto& [mine, value] : r.onlyWhen) AddRelationCondition(requireField(d_.def, mine), value);
    }
}

std::size_t slotOf(const FileDecl& d) {
    // The slot is assigned during the build, so the build has to come first.
    built();
    return std::size_t(d.slot);
}

}  // namespace

// --- Declaration ---

Declaration& Declaration::nameFrom(std::function<std::string()> read) {
    // The function is kept and not called here, so the name can be read when it is needed.
    d_.def.nameVariable = std::move(read);
    return *this;
}
Declaration& Declaration::memo(std::string name, int size) {
    d_.def.memos.push_back({std::move(name), size});
    return *this;
}
Declaration& Declaration::driver(data::DriverKind kind) {
    d_.def.driver = kind;
    return *this;
}
Declaration& Declaration::related(std::string otherLabel) {
    d_.relations.push_back({std::move(otherLabel), false, {}, {}, {}, {}});
    return *this;
}
Declaration& Declaration::relation(std::string otherLabel, std::string otherKey, data::RelationAction onUpdate,
                                   data::RelationAction onDelete,
                                   std::vector<std::pair<std::string, std::string>> links) {
    d_.relations.push_back({std::move(otherLabel), true, std::move(otherKey), onUpdate, onDelete, std::move(links)});
    return *this;
}
Declaration& Declaration::when(std::string field, std::string value) {
    // The condition joins the relation declared last, so the order of the chained calls matters.
    // Several may follow one relation.
    if (d_.relations.empty()) throw std::logic_error(d_.label + ": a condition needs a relation before it");
    d_.relations.back().onlyWhen.emplace_back(std::move(field), std::move(value));
    return *this;
}
Declaration& Declaration::inList(std::string field, std::string fieldText, std::string list, std::string display) {
    d_.rules.push_back({data::FieldRule::Kind::List,
                        std::move(field),
                        std::move(fieldText),
                        std::move(list),
                        std::move(display),
                        {},
                        {},
                        {},
                        {}});
    return *this;
}
Declaration& Declaration::inRange(std::string field, std::string fieldText, std::string low, std::string high) {
    d_.rules.push_back({data::FieldRule::Kind::Range,
                        std::move(field),
                        std::move(fieldText),
                        std::move(low),
                        std::move(high),
                        {},
                        {},
                        {},
                        {}});
    return *this;
}
Declaration& Declaration::inFile(std::string field, std::string fieldText, std::string otherLabel, std::string otherKey,
                                 std::string otherField, std::string fileText,
                                 std::vector<std::pair<std::string, std::string>> fixed) {
    d_.rules.push_back({data::FieldRule::Kind::InFile,
                        std::move(field),
                        std::move(fieldText),
                        {},
                        {},
                        std::move(otherLabel),
                        std::move(otherKey),
                        std::move(otherField),
                        std::move(fileText),
                        std::move(fixed)});
    return *this;
}
Declaration& Declaration::alsoLink(std::string field, std::string otherField) {
    // The link joins the last rule, which must be an inFile rule. An inList or inRange declared in
    // between makes this throw.
    if (d_.rules.empty() || d_.rules.back().kind != data::FieldRule::Kind::InFile)
        throw std::logic_error(d_.label + ": alsoLink needs a must-exist rule before it");
    d_.rules.back().alsoLinks.emplace_back(std::move(field), std::move(otherField));
    return *this;
}
Declaration& Declaration::initial(std::string field, std::string text) {
    d_.initials.emplace_back(std::move(field), std::move(text));
    return *this;
}
Declaration& Declaration::primer(std::function<void(data::Record&)> fn) {
    d_.primer = std::move(fn);
    return *this;
}
Declaration& Declaration::newDefault(std::string field, std::string value) {
    d_.newDefaults.emplace_back(std::move(field), std::move(value));
    return *this;
}

// --- handles and look-ups ---

FileHandle::FileHandle(FileDecl& d) : d_(d) {}
const data::FileDef& FileHandle::def() const {
    // The definition is empty until the build, so a handle makes sure of it before giving it out.
    built();
    return d_.def;
}
// The same handle gives each thread its own buffer. The first use on a thread also makes its files
// and managers.
data::Record& FileHandle::buffer() const { return *threadFiles().buffers[slotOf(d_)]; }
data::RecordFile& FileHandle::file() const { return *threadFiles().files[slotOf(d_)]; }
data::FileManager& FileHandle::access() const {
    data::FileManager* fm = threadFiles().accessRef[slotOf(d_)];
    // Happens after Dictionary_KillManagers, or when managers are asked for during their own
    // set-up. accessSet tells without throwing.
    if (!fm) throw std::logic_error("$ACCESS:" + d_.label + " is not set on this thread");
    return *fm;
}
data::RelationManager& FileHandle::relate() const {
    data::RelationManager* rm = threadFiles().relateRef[slotOf(d_)];
    if (!rm) throw std::logic_error("$RELATE:" + d_.label + " is not set on this thread");
    return *rm;
}
bool FileHandle::accessSet() const { return threadFiles().accessRef[slotOf(d_)] != nullptr; }
bool FileHandle::relateSet() const { return threadFiles().relateRef[slotOf(d_)] != nullptr; }

const std::vector<const FileDecl*>& dictionaryFiles() { return built().order; }

const FileDecl* findFile(std::string_view label) {
    Registry& r = built();
    // Labels are matched in upper case, as registerFile stores them; an unknown one gives null.
    auto it = r.byLabel.find(rt::upperAscii(label));
    return it == r.byLabel.end() ? nullptr : it->second;
}

// The look-ups by label return null for an unknown file where a handle would throw; access and
// relate also return null while the managers are not set.
data::Record* threadBuffer(std::string_view label) {
    const FileDecl* d = findFile(label);
    return d ? threadFiles().buffers[std::size_t(d->slot)] : nullptr;
}
data::RecordFile* threadFile(std::string_view label) {
    const FileDecl* d = findFile(label);
    return d ? threadFiles().files[std::size_t(d->slot)].get() : nullptr;
}
data::FileManager* access(std::string_view label) {
    const FileDecl* d = findFile(label);
    return d ? threadFiles().accessRef[std::size_t(d->slot)] : nullptr;
}
data::RelationManager* relate(std::string_view label) {
    const FileDecl* d = findFile(label);
    return d ? threadFiles().relateRef[std::size_t(d->slot)] : nullptr;
}

// --- managers ---

void Dictionary_InitManagers() { threadFiles().buildManagers(); }

void Dictionary_KillManagers() {
    // A thread that never used the dictionary has nothing to kill, and none is made for it here.
    if (ThreadFiles* t = existingThreadFiles()) t->killManagers();
}

bool Dictionary_ManagersBuilt() {
    ThreadFiles* t = existingThreadFiles();
    return t && t->managers;
}

void Dictionary_ThreadStart() {
    // Called while the thread's instances are being made: every thread gets
    // its managers at once, whether or not it will use them.
    if (t_starting) t_files->buildManagers();
}

void Dictionary_ThreadEnd() { Dictionary_KillManagers(); }

// Starts the thread's data at once. The destructor kills only the managers; buffers and files stay
// until the thread exits.
DataThread::DataThread() { threadFiles(); }
// Only the registry's first build throws, and it is done before any manager is made.
// NOLINTNEXTLINE(bugprone-exception-escape)
DataThread::~DataThread() { Dictionary_ThreadEnd(); }

void Dictionary_SetErrors(data::ErrorClass* errors) {
    ThreadFiles& t = threadFiles();
    // Reaches only the calling thread's managers that already exist. Those built later take
    // currentErrors(), which setCurrentErrors changes and this does not.
    for (data::FileManager* fm : t.accessRef)
        if (fm) fm->SetErrors(errors);
}

data::ErrorClass* currentErrors() { return g_errors; }
void setCurrentErrors(data::ErrorClass* errors) { g_errors = errors; }

void setManagerTrace(std::function<void(std::string_view, const std::string&)> fn) { g_trace = std::move(fn); }

namespace detail {

FileDecl& registerFile(FileEntry entry) {
    // Uses registry() and not built(), since building here would close the dictionary to the files
    // still to come.
    Registry& r = registry();
    auto key = rt::upperAscii(entry.label);
    // The key is in upper case, so two labels that differ only in case count as the same file.
    if (r.byLabel.count(key)) throw std::logic_error("record file declared twice: " + entry.label);
    // A record buffer touched while the libraries load builds the dictionary
    // early; a file declared after that would have no slot and no buffer.
    if (r.done)
        throw std::logic_error("record file " + entry.label +
                               " declared after the dictionary was built: a record buffer was used before every "
                               "library had loaded");
    auto d = std::make_unique<FileDecl>();
    // Only the FileEntry part is taken over; the definition, slot and rules are filled in later by
    // the build.
    static_cast<FileEntry&>(*d) = std::move(entry);
    r.decls.push_back(std::move(d));
    r.byLabel[key] = r.decls.back().get();
    // The reference stays valid when more files are added, because the vector moves only the
    // pointers.
    return *r.decls.back();
}

const data::FileDef& bufferDef(const FileDecl& d) {
    // Called for its effect alone: it makes sure the dictionary is built before the definition is
    // given out.
    slotOf(d);
    return d.def;
}

}  // namespace detail

}  // namespace clinora::core
