#pragma once
// Record-file definitions as data, and the record buffer that holds one record
// of a file. A definition says what a file is (fields, keys, memo, alias base,
// driver, physical name); a buffer holds field values by number and is what the
// storage drivers read from and write into.
//
// Typed access: a file's buffer type is declared once from an X-macro field
// list (CLINORA_RECORD below); it derives from Record and has one member per
// field, named as the field, so module code writes CPD.NUMREF for CPD:NUMREF.
#include "platform/rt/decimal.hpp"
#include "platform/rt/fields.hpp"
#include "platform/rt/value.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace clinora::data {

// The runtime's field types (Byte, Short, UShort, Long, ULong, SReal, Real,
// Decimal, String, CString, Group).
using FieldType = rt::FieldType;

inline bool isTextType(FieldType t) { return t == FieldType::CString || t == FieldType::String; }
inline bool isRealType(FieldType t) { return t == FieldType::Real || t == FieldType::SReal; }

struct FieldDef {
    std::string name;  // without prefix: "NUMREF"
    FieldType type = FieldType::Long;
    int size = 0;    // CSTRING/STRING: declared n; DECIMAL: digits; GROUP: total width of its members
    int places = 0;  // DECIMAL only
    rt::FieldShape shape() const { return {type, size, places}; }
    // Width in bytes in the runtime's packed record layout (a GROUP has none of its own).
    int width() const { return type == FieldType::Group ? 0 : rt::storedWidth(shape()); }
};

// Key attribute bits. Which of 0x02 and 0x04 is which is our choice
// (docs/storage.md): the keys that carry 0x04 alone are name look-ups.
enum KeyFlag : unsigned {
    KEY_DUP = 0x01,     // duplicates allowed
    KEY_OPT = 0x02,     // records whose key fields are all empty are left out
    KEY_NOCASE = 0x04,  // text components compared folded
    KEY_PRIMARY = 0x10,
};

struct KeyDef {
    std::string name;          // without prefix: "KEYCPD01"
    std::string externalName;  // "Keycpd01", may be empty
    unsigned flags = 0;
    std::vector<int> components;  // 1-based field numbers; negative = descending
    std::string description;      // user-visible
    bool autoNumber = false;

    bool unique() const { return !(flags & KEY_DUP); }
    bool nocase() const { return flags & KEY_NOCASE; }
    bool excludesEmpty() const { return flags & KEY_OPT; }
    bool primary() const { return flags & KEY_PRIMARY; }
};

struct MemoDef {
    std::string name;  // "SERIALES"
    int size = 0;      // maximum characters
};

enum class DriverKind : std::uint8_t { Keyed, Raw, Ascii };

struct FileDef {
    std::string label;      // "CPDOCUML"
    std::string labelText;  // "CpdocuML"
    std::string prefix;     // "CPD"
    DriverKind driver = DriverKind::Keyed;
    std::vector<FieldDef> fields;
    std::vector<KeyDef> keys;
    std::vector<MemoDef> memos;     // at most one in practice
    const FileDef* base = nullptr;  // alias files: the file they are a second handle on
    bool create = true;             // the file's CREATE attribute
    // Physical name at open time: the name variable's current content, or a
    // fixed name when there is no variable (TAGSAVE).
    std::function<std::string()> nameVariable;
    std::string fixedName;

    std::string physicalName() const { return nameVariable ? nameVariable() : fixedName; }
    const FileDef& storageDef() const { return base ? base->storageDef() : *this; }
    int fieldCount() const { return int(fields.size()); }
    int recordSize() const;  // sum of field widths
    // 1-based field number of "PRE:NAME" or "NAME" (any case); 0 when unknown.
    int fieldNumber(std::string_view label) const;
    // Index of the key "PRE:KEY" or "KEY" (any case); -1 when unknown.
    int keyIndex(std::string_view label) const;
    std::string fieldLabel(int no) const { return prefix + ":" + fields.at(no - 1).name; }
    // Same layout: same field count and per field the same type and size.
    bool sameLayout(const FileDef& other) const;
    // Throws std::logic_error on a definition that cannot be stored.
    void check() const;
};

// An alias: the base's fields and keys under the alias's own label and prefix.
FileDef aliasOf(const FileDef& base, std::string label, std::string labelText, std::string prefix);

// One field value. Integers and decimals (scaled by 10^places) live in i,
// REAL and SREAL in r, text in s. The type comes from the definition. A
// decimal too wide for its field keeps its low digits in i, as the packed
// field would, and its whole value as text in s, so that no write stores it.
struct Slot {
    std::int64_t i = 0;
    double r = 0;
    std::string s;
};

class Record {
public:
    explicit Record(const FileDef& def);
    Record(const Record&) = delete;  // typed members point into the slots
    Record& operator=(const Record&) = delete;
    virtual ~Record() = default;

    const FileDef& def() const { return *def_; }
    int fieldCount() const { return int(slots_.size()); }
    Slot& slot(int no) { return slots_[std::size_t(no - 1)]; }
    Slot& checkedSlot(int no);  // throws std::out_of_range
    const Slot& slot(int no) const { return slots_[std::size_t(no - 1)]; }
    std::string& memo() { return memo_; }
    const std::string& memo() const { return memo_; }

    // CLEAR(record): 0 zeros and blanks; 1 highest values; -1 lowest values.
    void clear(int how = 0);
    // Whole-record copy between files of the same layout (throws otherwise).
    void copyFrom(const Record& other);
    // Copy of the fields with the same name; returns how many were copied.
    int copyMatching(const Record& other);

    // Generic access by number or by full label ("CPD:NUMREF", any case), with
    // the runtime's conversions on assignment.
    rt::Value value(int no) const;
    void setValue(int no, const rt::Value& v);
    rt::Value value(std::string_view label) const { return value(requireField(label)); }
    void setValue(std::string_view label, const rt::Value& v) { setValue(requireField(label), v); }
    // The text form: numbers as plain text ("-12.5"), text as held; a GROUP
    // reads as its members' texts one after another.
    std::string text(int no) const;
    void setText(int no, std::string_view v) { setValue(no, rt::Value(v)); }
    std::string text(std::string_view label) const { return text(requireField(label)); }
    void setText(std::string_view label, std::string_view v) { setText(requireField(label), v); }
    void setInteger(int no, std::int64_t v) { assignInteger(def_->fields.at(std::size_t(no - 1)), slot(no), v); }
    // Decimal fields as scaled units (value * 10^places).
    std::int64_t units(int no) const { return slot(no).i; }
    void setUnits(int no, std::int64_t units);
    // The first DECIMAL field holding a value it cannot keep whole (0 when
    // none), and the refusal of it that a write reports, naming the field and
    // its maximum.
    int cutField() const;
    std::string cutMessage(int no) const;

    // Writes a value with the field's own rules (CSTRING keeps n-1 characters,
    // STRING pads to n, BYTE keeps modulo 256, SHORT/LONG wrap, DECIMAL rounds
    // half away from zero).
    static void assign(const FieldDef& f, Slot& s, const rt::Value& v);
    static void assignText(const FieldDef& f, Slot& s, std::string_view v);
    static void assignInteger(const FieldDef& f, Slot& s, std::int64_t v);
    static rt::Value valueOf(const FieldDef& f, const Slot& s);
    // A decimal's value as assigned: the whole one when the field had to cut it
    // (what value, text and the typed member read too; only a write refuses it).
    static rt::Decimal wholeDecimal(const FieldDef& f, const Slot& s);

    int requireField(std::string_view label) const;
    // Takes a stored record's values (swapped in; what comes back is spent).
    void takeSlots(Slot* cells, std::string* memo);

private:
    const FileDef* def_;
    std::vector<Slot> slots_;
    std::string memo_;
};

// Typed members of a record buffer: thin views on one slot.
class FieldRef {
protected:
    FieldRef(Record& r, int no) : slot_(&r.checkedSlot(no)), field_(&r.def().fields[std::size_t(no - 1)]) {}
    FieldRef(const FieldRef&) = delete;
    Slot* slot_;
    const FieldDef* field_;

public:
    const FieldDef& field() const { return *field_; }
};

template <typename T>
class IntRef : public FieldRef {
public:
    IntRef(Record& r, int no) : FieldRef(r, no) {}
    operator T() const { return T(slot_->i); }
    T get() const { return T(slot_->i); }
    IntRef& operator=(std::int64_t v) {
        Record::assignInteger(*field_, *slot_, v);
        return *this;
    }
    IntRef& operator=(const rt::Value& v) {
        Record::assign(*field_, *slot_, v);
        return *this;
    }
    IntRef& operator=(const IntRef& o) { return *this = std::int64_t(o.get()); }
    IntRef& operator+=(std::int64_t v) { return *this = std::int64_t(get()) + v; }
    IntRef& operator-=(std::int64_t v) { return *this = std::int64_t(get()) - v; }
};
using ByteRef = IntRef<std::uint8_t>;
using ShortRef = IntRef<std::int16_t>;
using UShortRef = IntRef<std::uint16_t>;
using LongRef = IntRef<std::int32_t>;
using ULongRef = IntRef<std::uint32_t>;

class RealRef : public FieldRef {
public:
    RealRef(Record& r, int no) : FieldRef(r, no) {}
    operator double() const { return slot_->r; }
    double get() const { return slot_->r; }
    RealRef& operator=(double v) {
        Record::assign(*field_, *slot_, rt::Value(v));
        return *this;
    }
    RealRef& operator=(const rt::Value& v) {
        Record::assign(*field_, *slot_, v);
        return *this;
    }
    RealRef& operator=(const RealRef& o) { return *this = o.get(); }
};

class DecimalRef : public FieldRef {
public:
    DecimalRef(Record& r, int no) : FieldRef(r, no) {}
    operator rt::Decimal() const { return get(); }
    rt::Decimal get() const {
        return slot_->s.empty() ? rt::Decimal::fromRaw(slot_->i, field_->places)
                                : Record::wholeDecimal(*field_, *slot_);
    }
    std::int64_t units() const { return slot_->i; }  // value * 10^places
    void setUnits(std::int64_t u);
    DecimalRef& operator=(const rt::Value& v) {
        Record::assign(*field_, *slot_, v);
        return *this;
    }
    DecimalRef& operator=(const DecimalRef& o) { return *this = rt::Value(o.get()); }
    DecimalRef& operator+=(const rt::Decimal& d) { return *this = rt::Value(get() + d); }
    DecimalRef& operator-=(const rt::Decimal& d) { return *this = rt::Value(get() - d); }
    std::string text() const { return get().toString(); }
};

class TextRef : public FieldRef {
public:
    TextRef(Record& r, int no) : FieldRef(r, no) {}
    operator const std::string&() const { return slot_->s; }
    const std::string& get() const { return slot_->s; }
    const char* c_str() const { return slot_->s.c_str(); }
    TextRef& operator=(std::string_view v) {
        Record::assignText(*field_, *slot_, v);
        return *this;
    }
    TextRef& operator=(const char* v) { return *this = std::string_view(v); }
    TextRef& operator=(const std::string& v) { return *this = std::string_view(v); }
    TextRef& operator=(const TextRef& o) { return *this = std::string_view(o.get()); }
    TextRef& operator=(const rt::Value& v) {
        Record::assign(*field_, *slot_, v);
        return *this;
    }
    friend bool operator==(const TextRef& a, std::string_view b) { return a.get() == b; }
};
using CStringRef = TextRef;
using StringRef = TextRef;

// A GROUP's members are fields of their own; the group itself is read as
// the concatenation of its members' texts.
class GroupRef : public FieldRef {
public:
    GroupRef(Record& r, int no) : FieldRef(r, no), rec_(&r), no_(no) {}
    std::string text() const { return rec_->text(no_); }

private:
    Record* rec_;
    int no_;
};

namespace detail {
template <FieldType T>
struct RefOf;
template <>
struct RefOf<FieldType::Byte> {
    using type = ByteRef;
};
template <>
struct RefOf<FieldType::Short> {
    using type = ShortRef;
};
template <>
struct RefOf<FieldType::UShort> {
    using type = UShortRef;
};
template <>
struct RefOf<FieldType::Long> {
    using type = LongRef;
};
template <>
struct RefOf<FieldType::ULong> {
    using type = ULongRef;
};
template <>
struct RefOf<FieldType::SReal> {
    using type = RealRef;
};
template <>
struct RefOf<FieldType::Real> {
    using type = RealRef;
};
template <>
struct RefOf<FieldType::Decimal> {
    using type = DecimalRef;
};
template <>
struct RefOf<FieldType::CString> {
    using type = TextRef;
};
template <>
struct RefOf<FieldType::String> {
    using type = TextRef;
};
template <>
struct RefOf<FieldType::Group> {
    using type = GroupRef;
};
}  // namespace detail

}  // namespace clinora::data

// Declares the typed buffer of one file from its field list, an X-macro that
// calls F(NAME, TYPE, SIZE, PLACES) once per field in declaration order (TYPE
// one of Byte, Short, UShort, Long, ULong, SReal, Real, Decimal, CString,
// String, Group):
//
//   #define CPDOCUML_FIELDS(F) F(CONTROL, Long, 0, 0) F(NUMREF, CString, 21, 0)
//   CLINORA_RECORD(CpdocumlRecord, CPDOCUML_FIELDS)
//
// gives CpdocumlRecord (members CONTROL and NUMREF, field numbers
// CpdocumlRecord::F::NUMREF) and CpdocumlRecord::fieldDefs() for the FileDef.
#define CLINORA_FIELD_NO_(n, t, s, p) n,
#define CLINORA_FIELD_MEMBER_(n, t, s, p) \
    ::clinora::data::detail::RefOf<::clinora::data::FieldType::t>::type n{*this, F::n};
#define CLINORA_FIELD_DEF_(n, t, s, p) {#n, ::clinora::data::FieldType::t, s, p},
#define CLINORA_RECORD(Type, LIST)                                                                       \
    struct Type : ::clinora::data::Record {                                                              \
        struct F {                                                                                       \
            enum : int { _none = 0, LIST(CLINORA_FIELD_NO_) _end };                                      \
        };                                                                                               \
        explicit Type(const ::clinora::data::FileDef& d) : ::clinora::data::Record(d) {                  \
            if (d.fieldCount() != F::_end - 1) throw std::logic_error(d.label + ": other fields");       \
        }                                                                                                \
        static std::vector<::clinora::data::FieldDef> fieldDefs() { return {LIST(CLINORA_FIELD_DEF_)}; } \
        LIST(CLINORA_FIELD_MEMBER_)                                                                      \
    }
