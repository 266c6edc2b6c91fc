#pragma once
// The data dictionary: one declaration per record file (docs/dictionary.md),
// and per thread the file's record buffer, file structure (RecordFile), file
// manager and relation manager.
//
// A declaration is a header with the field and key lists and a .cpp with the
// rest (version, name global, relations, rules, initial values, new-field
// defaults). From it come:
//   - the typed buffer, named by the prefix: GIR.NUMDOC, GIR.KEYGIR01 (a key's index);
//   - the file handle, named by the label: TEMPGIROS.access() ($ACCESS:TEMPGIROS),
//     TEMPGIROS.relate() ($RELATE:TEMPGIROS), TEMPGIROS.file() ($TEMPGIROS),
//     TEMPGIROS.def() (the descriptor, the same for every thread).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/filemanager.hpp"
#include "platform/data/record.hpp"
#include "platform/data/record_file.hpp"
#include "platform/data/relationmanager.hpp"

namespace clinora::core {

// A key that numbers new records (the manager's auto-increment flag), given
// with the key's flags in a key list.
inline constexpr unsigned KEY_AUTOINC = 0x100;

struct FileDecl;

// The body of a declaration (the block after CLINORA_DECLARE).
class Declaration {
public:
    explicit Declaration(FileDecl& d) : d_(d) {}

    // The physical-name global; an alias takes its base's without saying so.
    template <int N>
    Declaration& name(CStr<N>& global) {
        CStr<N>* g = &global;
        return nameFrom([g] { return g->str(); });
    }
    Declaration& nameFrom(std::function<std::string()> read);
    Declaration& memo(std::string name, int size);
    Declaration& driver(data::DriverKind kind);

    // Relations of the relation manager, in declaration order. Fields and keys
    // are full labels ("DET:CODPRO", "TDE:KEYTDE02"). A related file that no
    // declaration has yet is left out on every thread.
    // The last relation holds only while this file's field has the value.
    Declaration& when(std::string field, std::string value);
    Declaration& related(std::string otherLabel);  // opened and closed together, no action
    Declaration& relation(std::string otherLabel, std::string otherKey, data::RelationAction onUpdate,
                          data::RelationAction onDelete, std::vector<std::pair<std::string, std::string>> links);

    // Field rules of ValidateFieldServer (fields by name without prefix or by label).
    Declaration& inList(std::string field, std::string fieldText, std::string list, std::string display);
    Declaration& inRange(std::string field, std::string fieldText, std::string low, std::string high);
    Declaration& inFile(std::string field, std::string fieldText, std::string otherLabel, std::string otherKey,
                        std::string otherField, std::string fileText = {},
                        std::vector<std::pair<std::string, std::string>> fixed = {});

    // The last must-exist rule also copies this field into the other key (a pair must exist).
    Declaration& alsoLink(std::string field, std::string otherField);

    // Initial values of a new record; a primer runs after them for what text cannot say.
    Declaration& initial(std::string field, std::string text);
    Declaration& primer(std::function<void(data::Record&)> fn);

    // File-structure upgrade: the value a field gets when an upgrade adds it
    // ("AUTONUMBER": a distinct stamp per record).
    Declaration& newDefault(std::string field, std::string value);

private:
    FileDecl& d_;
};

// One key of a key list: K(NAME, "External", flags, "FIELD1 FIELD2 -DESCENDING", "Description").
struct KeyDecl {
    const char* name;
    const char* externalName;
    unsigned flags;
    const char* components;
    const char* description;
};

struct RelationDecl {
    std::string other;
    bool keyed = false;
    std::string otherKey;
    data::RelationAction onUpdate = data::RelationAction::None;
    data::RelationAction onDelete = data::RelationAction::None;
    std::vector<std::pair<std::string, std::string>> links{};
    std::vector<std::pair<std::string, std::string>> onlyWhen{};  // this file's field, value
};

struct RuleDecl {
    data::FieldRule::Kind kind = data::FieldRule::Kind::List;
    std::string field, fieldText, a, b;  // list+display, or low+high
    std::string other, otherKey, otherField, fileText;
    std::vector<std::pair<std::string, std::string>> fixed{};      // other file's field label, value
    std::vector<std::pair<std::string, std::string>> alsoLinks{};  // this file's field, other file's field
};

// What the declaration macros give.
struct FileEntry {
    std::string label, prefix, labelText;
    int version = 0;
    std::string baseLabel;  // alias files
    int recordSize = 0;     // as declared, checked at build time
    std::vector<data::FieldDef> (*fields)() = nullptr;
    const KeyDecl* keys = nullptr;
    int keyCount = 0;
    // The calling thread's buffer: a thread_local object of the declaring
    // file, reached through a function of that file so it is made on first use.
    data::Record& (*threadBuffer)() = nullptr;
    void (*declare)(Declaration&) = nullptr;
};

// Everything a declaration gives: process-wide and constant once the
// dictionary is built.
struct FileDecl : FileEntry {
    // Filled when the dictionary is built.
    data::FileDef def;
    const FileDecl* base = nullptr;
    std::vector<RelationDecl> relations;
    std::vector<RuleDecl> rules;
    std::vector<std::pair<std::string, std::string>> initials;
    std::function<void(data::Record&)> primer;
    std::vector<std::pair<std::string, std::string>> newDefaults;
    int slot = -1;  // position in the dictionary's order

    bool isAlias() const { return !baseLabel.empty(); }
};

// A record file's name in C++: the label. Reaches the calling thread's instances.
class FileHandle {
public:
    explicit FileHandle(FileDecl& d);
    const FileDecl& decl() const { return d_; }
    const data::FileDef& def() const;
    data::Record& buffer() const;
    data::RecordFile& file() const;         // $LABEL
    data::FileManager& access() const;      // $ACCESS:LABEL; throws when not set up
    data::RelationManager& relate() const;  // $RELATE:LABEL; throws when not set
    bool accessSet() const;
    bool relateSet() const;

private:
    FileDecl& d_;
};

// The dictionary, built once from every declaration of the process.
// Bases come before aliases; otherwise files keep the order of their labels.
const std::vector<const FileDecl*>& dictionaryFiles();
const FileDecl* findFile(std::string_view label);  // any case; nullptr when undeclared

// The calling thread's instances, by label (nullptr when undeclared or not set).
data::Record* threadBuffer(std::string_view label);
data::RecordFile* threadFile(std::string_view label);
data::FileManager* access(std::string_view label);
data::RelationManager* relate(std::string_view label);

// Per-thread managers. A thread's buffers and files are made on its first
// use of the dictionary and released when it ends; its managers are built
// at that moment too (Dictionary_ThreadStart) and killed at its end
// (Dictionary_ThreadEnd). Dictionary_InitManagers builds them when they are
// missing: the start-up calls it on the first thread.
void Dictionary_InitManagers();
void Dictionary_KillManagers();
bool Dictionary_ManagersBuilt();
void Dictionary_ThreadStart();
void Dictionary_ThreadEnd();

// Marks a thread's life for the data: its managers are built when this is
// made and killed when it goes, while the thread's runtime state still lives.
// A thread that never makes one still gets both, on its first use of a file
// and at its exit.
class DataThread {
public:
    DataThread();
    // NOLINTNEXTLINE(bugprone-exception-escape): see the definition
    ~DataThread();
    DataThread(const DataThread&) = delete;
    DataThread& operator=(const DataThread&) = delete;
};

// SetErrors on every file manager of the calling thread.
void Dictionary_SetErrors(data::ErrorClass* errors);

// The current error object: every new file manager reports through it.
data::ErrorClass* currentErrors();
void setCurrentErrors(data::ErrorClass* errors);

// Observes the managers being made, set up and killed: ("create", label),
// ("init", label), ("kill", label). For tests; empty to stop.
void setManagerTrace(std::function<void(std::string_view, const std::string&)> trace);

namespace detail {
FileDecl& registerFile(FileEntry entry);
// The descriptor a buffer is made on; builds the dictionary when needed.
const data::FileDef& bufferDef(const FileDecl& d);
constexpr int fieldWidth(data::FieldType t, int size) {
    switch (t) {
    case data::FieldType::Byte: return 1;
    case data::FieldType::Short:
    case data::FieldType::UShort: return 2;
    case data::FieldType::Long:
    case data::FieldType::ULong:
    case data::FieldType::SReal: return 4;
    case data::FieldType::Real: return 8;
    case data::FieldType::Decimal: return (size + 1) / 2;
    case data::FieldType::CString:
    case data::FieldType::String: return size;
    case data::FieldType::Group: return 0;
    }
    return 0;
}
}  // namespace detail

}  // namespace clinora::core

// --- the declaration macros (docs/dictionary.md) ---

#define CLINORA_KEY_ENUM_(name, ext, flags, comps, desc) name,
#define CLINORA_KEY_DECL_(name, ext, flags, comps, desc) {#name, ext, flags, comps, desc},
#define CLINORA_FIELD_WIDTH_(n, t, s, p) +::clinora::core::detail::fieldWidth(::clinora::data::FieldType::t, s)

// In the file's header, inside namespace clinora::core: the typed buffer
// LABEL_Buffer (fields and key indexes), the buffer PRE of the calling
// thread, the file handle LABEL, and the record size checked while compiling.
#define CLINORA_FILE(LABEL, PRE, SIZE, FIELDS, KEYS)                                 \
    CLINORA_RECORD(LABEL##_Record, FIELDS);                                          \
    struct LABEL##_Buffer : LABEL##_Record {                                         \
        using LABEL##_Record::LABEL##_Record;                                        \
        enum : int { KEYS(CLINORA_KEY_ENUM_) _keyCount };                            \
        static constexpr int declaredSize = SIZE;                                    \
        static const ::clinora::core::KeyDecl* keyDecls() {                          \
            static const ::clinora::core::KeyDecl k[] = {KEYS(CLINORA_KEY_DECL_){}}; \
            return k;                                                                \
        }                                                                            \
    };                                                                               \
    static_assert(0 FIELDS(CLINORA_FIELD_WIDTH_) == SIZE, "record size of " #LABEL); \
    extern thread_local LABEL##_Buffer PRE;                                          \
    extern const ::clinora::core::FileHandle LABEL

// An alias in the header: the base's buffer type under the alias's prefix.
#define CLINORA_ALIAS(LABEL, PRE, BASE)     \
    using LABEL##_Buffer = BASE##_Buffer;   \
    extern thread_local LABEL##_Buffer PRE; \
    extern const ::clinora::core::FileHandle LABEL

#define CLINORA_DECLARE_(LABEL, PRE, TEXT, VERSION, BASE)                                                            \
    static void clinora_declare_##LABEL(::clinora::core::Declaration& d);                                            \
    static ::clinora::data::Record& clinora_buffer_##LABEL();                                                        \
    static ::clinora::core::FileDecl& clinora_decl_##LABEL = ::clinora::core::detail::registerFile(                  \
        {#LABEL, #PRE, TEXT, VERSION, BASE, LABEL##_Buffer::declaredSize, &LABEL##_Buffer::fieldDefs,                \
         LABEL##_Buffer::keyDecls(), LABEL##_Buffer::_keyCount, &clinora_buffer_##LABEL, &clinora_declare_##LABEL}); \
    const ::clinora::core::FileHandle LABEL{clinora_decl_##LABEL};                                                   \
    /* An object, not a reference: a thread_local reference may be read */                                           \
    /* before its initialisation has run once the optimiser moves the read. */                                       \
    thread_local LABEL##_Buffer PRE{::clinora::core::detail::bufferDef(clinora_decl_##LABEL)};                       \
    static ::clinora::data::Record& clinora_buffer_##LABEL() { return PRE; }                                         \
    static void clinora_declare_##LABEL([[maybe_unused]] ::clinora::core::Declaration& d)

// In the file's .cpp, inside namespace clinora::core, followed by the body:
//   CLINORA_DECLARE(TEMPGIROS, GIR, "TEMPGIROS", 3) { d.name(DCT.GIROSTEMP); }
#define CLINORA_DECLARE(LABEL, PRE, TEXT, VERSION) CLINORA_DECLARE_(LABEL, PRE, TEXT, VERSION, "")
#define CLINORA_DECLARE_ALIAS(LABEL, PRE, TEXT, VERSION, BASE) CLINORA_DECLARE_(LABEL, PRE, TEXT, VERSION, #BASE)
