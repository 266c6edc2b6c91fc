/*
 * Looks up fields and keys by label, checks a file's definition, and moves values in and out of a
 * record's slots. A record has one slot for each field of its definition: whole numbers and
 * DECIMAL units sit in `i`, reals in `r`, text in `s`. A DECIMAL slot also uses `s`, as the full
 * value of a number too wide for the field, and an empty `s` means the units tell everything.
 * Writing through assign or setUnitsOf keeps that pair in step, wholeDecimal reads it back, and
 * cutField finds a slot where it is set. Field numbers start at 1, with 0 for no field.
 */
#include "platform/data/record.hpp"

#include "platform/rt/fields.hpp"
#include "platform/rt/text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>

namespace clinora::data {

namespace {

// Folds only the ASCII letters a to z, without a locale, so accented or other non-ASCII bytes must
// match exactly.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

// "PRE:NAME" when the prefix is ours, or a bare "NAME".
std::string_view bareName(std::string_view label, std::string_view prefix) {
    auto colon = label.find(':');
    if (colon == std::string_view::npos) return label;
    // Another file's prefix gives an empty name, which fieldNumber and keyIndex take as not found.
    // With the prefix PRO, "pro:CODIGO" gives "CODIGO" and "CLI:CODIGO" gives nothing. The result
    // is a view into `label`, so it lives no longer than that text.
    if (!sameName(label.substr(0, colon), prefix)) return {};
    return label.substr(colon + 1);
}

// A table: every decimal written asks for it.
std::int64_t pow10(int n) {
    static constexpr std::int64_t p[] = {1,
                                         10,
                                         100,
                                         1000,
                                         10000,
                                         100000,
                                         1000000,
                                         10000000,
                                         100000000,
                                         1000000000,
                                         10000000000,
                                         100000000000,
                                         1000000000000,
                                         10000000000000,
                                         100000000000000,
                                         1000000000000000,
                                         10000000000000000,
                                         100000000000000000,
                                         1000000000000000000};
    // The clamp keeps the index inside the table. 10^18 is the last power of ten that fits in 64
    // signed bits.
    return p[std::clamp(n, 0, 18)];
}

// Scaled units into a DECIMAL field: a value too wide keeps its low digits
// and is remembered whole, as an assignment does.
void setUnitsOf(const FieldDef& f, Slot& s, std::int64_t units) {
    const bool cut = f.size < 18 && (units >= pow10(f.size) || units <= -pow10(f.size));
    // The remainder keeps the sign of the units. For a field of 5 digits with 2 places, 1234567
    // units leave 34567 in `i` and 12345.67 as text in `s`, and -1234567 leaves -34567.
    s.i = cut ? units % pow10(f.size) : units;
    if (cut)
        s.s = rt::Decimal::fromRaw(units, f.places).toString(f.places);
    else
        s.s.clear();
}

}  // namespace

int FileDef::recordSize() const {
    int n = 0;
    for (const auto& f : fields) n += f.width();
    return n;
}

int FileDef::fieldNumber(std::string_view label) const {
    auto name = bareName(label, prefix);
    if (name.empty()) return 0;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, name)) return int(i + 1);
    return 0;
}

// Counts from 0 and answers -1 when there is no such key, unlike fieldNumber, where 0 is the
// failure.
int FileDef::keyIndex(std::string_view label) const {
    auto name = bareName(label, prefix);
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (sameName(keys[i].name, name)) return int(i);
    return -1;
}

// Names are not compared: two definitions with the same types, sizes and places in the same order
// match whatever their fields are called. copyFrom relies on this to copy slot by slot.
bool FileDef::sameLayout(const FileDef& o) const {
    if (fields.size() != o.fields.size()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].type != o.fields[i].type || fields[i].size != o.fields[i].size ||
            fields[i].places != o.fields[i].places)
            return false;
    return true;
}

// Stops at the first broken rule with a std::logic_error that starts with the file's label.
void FileDef::check() const {
    auto bad = [&](const std::string& why) { throw std::logic_error(label + ": " + why); };
    auto ident = [](const std::string& s) {
        if (s.empty()) return false;
        for (char c : s)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        return true;
    };
    std::set<std::string> names;
    for (const auto& f : fields) {
        if (!ident(f.name)) bad("bad field name '" + f.name + "'");
        std::string up;
        // Field names are compared in upper case because fieldNumber ignores case: of "Codigo" and
        // "CODIGO" it could only ever find the first.
        for (char c : f.name) up.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : c);
        if (!names.insert(up).second) bad("field name twice: " + f.name);
        // Eighteen digits is the limit because the units live in a 64-bit integer and pow10 goes
        // no further.
        if (f.type == FieldType::Decimal && (f.size < 1 || f.size > 18 || f.places < 0 || f.places > f.size))
            bad("bad decimal shape of " + f.name);
        if (isTextType(f.type) && f.size < 1) bad("text field without width: " + f.name);
    }
    std::set<std::string> keyNames;
    for (const auto& k : keys) {
        if (!ident(k.name) || !keyNames.insert(k.name).second) bad("bad or repeated key name '" + k.name + "'");
        if (k.components.empty() || k.components.size() > 16) bad("key without components: " + k.name);
        for (int c : k.components) {
            // A component is a field number that may carry a minus sign, so the sign is dropped
            // before the range check. A GROUP cannot be part of a key.
            int no = std::abs(c);
            if (no < 1 || no > fieldCount() || fields[std::size_t(no - 1)].type == FieldType::Group)
                bad("bad key component in " + k.name);
        }
    }
    if (memos.size() > 1) bad("more than one memo");
    for (const auto& m : memos) {
        if (!ident(m.name) || names.count(m.name)) bad("bad memo name");
    }
}

// The alias is a full copy of the definition, but it keeps a pointer to `base`, which must
// therefore outlive it and stay where it is.
FileDef aliasOf(const FileDef& base, std::string label, std::string labelText, std::string prefix) {
    FileDef a = base;
    a.label = std::move(label);
    a.labelText = std::move(labelText);
    a.base = &base;
    // A description that is the base key's own label becomes the alias's own.
    for (auto& k : a.keys) {
        std::string baseLabel = base.prefix + ":";
        // The length test asks for something after the colon. With base prefix PRO and alias
        // prefix PR2, "PRO:CODIGO" becomes "PR2:CODIGO", while a free description stays as it is.
        if (k.description.size() > baseLabel.size() && sameName(k.description.substr(0, baseLabel.size()), baseLabel))
            k.description = prefix + ":" + k.description.substr(baseLabel.size());
    }
    // Moved only now, since the loop above still reads `prefix`.
    a.prefix = std::move(prefix);
    return a;
}

// The record points to the definition and does not copy it, so `def` must outlive the record. It
// starts blank, as clear(0) leaves it.
Record::Record(const FileDef& def) : def_(&def), slots_(def.fields.size()) { clear(0); }

Slot& Record::checkedSlot(int no) {
    if (no < 1 || no > fieldCount()) throw std::out_of_range("field number " + std::to_string(no));
    return slot(no);
}

int Record::requireField(std::string_view label) const {
    int no = def_->fieldNumber(label);
    if (!no) throw std::out_of_range("no field " + std::string(label) + " in " + def_->label);
    return no;
}

// Zero blanks the record, a positive `how` fills each field with its highest value and a negative
// one with its lowest. The memo is emptied in all three cases.
void Record::clear(int how) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const FieldDef& f = def_->fields[i];
        Slot& s = slots_[i];
        // Also drops the full value a DECIMAL slot may remember. If it stayed, wholeDecimal would
        // go on reading the old number.
        s.s.clear();
        s.r = 0;
        s.i = 0;
        if (how == 0) {
            if (f.type == FieldType::String) s.s.assign(std::size_t(f.size), ' ');
            continue;
        }
        bool hi = how > 0;
        switch (f.type) {
        case FieldType::Byte: s.i = hi ? 255 : 0; break;
        case FieldType::Short: s.i = hi ? 32767 : -32768; break;
        case FieldType::UShort: s.i = hi ? 65535 : 0; break;
        case FieldType::Long: s.i = hi ? 2147483647 : -2147483647 - 1; break;
        case FieldType::ULong: s.i = hi ? 4294967295LL : 0; break;
        // The lowest real is the negated max(), because min() of a floating type is its smallest
        // positive normal value.
        case FieldType::SReal: s.r = hi ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max(); break;
        case FieldType::Real:
            s.r = hi ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
            break;
        // Five digits give 99999 or -99999 units, whatever the places.
        case FieldType::Decimal: s.i = (hi ? 1 : -1) * (pow10(f.size) - 1); break;
        case FieldType::CString:
        case FieldType::String: {
            // A CSTRING gives one position of its size to the terminator, so it takes one
            // character less than a STRING. The high fill writes four UTF-8 bytes for each
            // character, so the text is longer in bytes than `n`. A low CSTRING stays empty.
            int n = f.type == FieldType::CString ? f.size - 1 : f.size;
            if (hi)
                for (int c = 0; c < n; ++c) s.s += "\xF4\x8F\xBF\xBF";  // the highest character
            else if (f.type == FieldType::String)
                s.s.assign(std::size_t(n), ' ');
            break;
        }
        case FieldType::Group: break;
        }
    }
    memo_.clear();
}

void Record::copyFrom(const Record& other) {
    if (&other == this) return;
    if (!def_->sameLayout(*other.def_))
        throw std::logic_error(def_->label + " and " + other.def_->label + " differ in layout");
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = other.slots_[i];
    memo_ = other.memo_;
}

// Pairs fields by name, whatever their order, and returns how many were copied. Fields without a
// partner here keep their value, and GROUPs are skipped because their content is that of the
// fields they cover.
int Record::copyMatching(const Record& other) {
    int n = 0;
    for (int no = 1; no <= other.fieldCount(); ++no) {
        const FieldDef& f = other.def_->fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        int mine = def_->fieldNumber(f.name);
        if (!mine || def_->fields[std::size_t(mine - 1)].type == FieldType::Group) continue;
        const FieldDef& g = def_->fields[std::size_t(mine - 1)];
        const Slot& src = other.slot(no);
        // The slot is copied as it is only when type and shape agree, and a DECIMAL then brings
        // its remembered full value along. Text goes through assign even for equal types, since
        // the widths may differ, and so does a DECIMAL of another shape: 1250 units with two
        // places must become 12500 with three.
        if (g.type == f.type && (g.type != FieldType::Decimal || (g.places == f.places && g.size == f.size)) &&
            !isTextType(g.type))
            slot(mine) = src;
        else
            assign(g, slot(mine), valueOf(f, src));
        ++n;
    }
    return n;
}

// `cells` must hold one slot for each field, in field order, with values already in the field's
// form, as nothing is narrowed here. Texts are swapped, not copied, so the caller's cells and memo
// come back with the record's old contents. A null `memo` empties the record's memo.
void Record::takeSlots(Slot* cells, std::string* memo) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& d = slots_[i];
        Slot& c = cells[i];
        d.i = c.i;
        d.r = c.r;
        d.s.swap(c.s);
        if (def_->fields[i].type == FieldType::Decimal) d.s.clear();  // stored values are whole
    }
    if (memo)
        memo_.swap(*memo);
    else
        memo_.clear();
}

// A GROUP gives an empty text because one slot alone cannot show its members; value() sends it to
// text() instead. A DECIMAL gives its full value even when the field could not hold it.
rt::Value Record::valueOf(const FieldDef& f, const Slot& s) {
    switch (f.type) {
    case FieldType::Real:
    case FieldType::SReal: return rt::Value(s.r);
    case FieldType::Decimal: return rt::Value(wholeDecimal(f, s));
    case FieldType::CString:
    case FieldType::String: return rt::Value(s.s);
    case FieldType::Group: return rt::Value(std::string());
    default: return rt::Value(static_cast<long long>(s.i));
    }
}

rt::Value Record::value(int no) const {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    if (f.type == FieldType::Group) return rt::Value(text(no));
    return valueOf(f, slot(no));
}

// A GROUP reads as the fields that follow it, up to its width.
std::string Record::text(int no) const {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    switch (f.type) {
    case FieldType::CString:
    case FieldType::String: return slot(no).s;  // as valueOf(...).toString(), without the copies
    case FieldType::Decimal: return wholeDecimal(f, slot(no)).toString();
    case FieldType::Real:
    case FieldType::SReal: return valueOf(f, slot(no)).toString();
    case FieldType::Group: break;
    default: return std::to_string(static_cast<long long>(slot(no).i));
    }
    std::string out;
    int covered = 0;
    // Adds up the widths of the fields after the group until its size is reached: a group of 10
    // followed by fields of 6 and 4 takes those two and stops. The members must therefore come
    // right after the group in the definition.
    for (int m = no + 1; m <= fieldCount() && covered < f.size; ++m) {
        const FieldDef& g = def_->fields[std::size_t(m - 1)];
        if (g.type == FieldType::Group) continue;  // a nested group: its members come next
        out += valueOf(g, slot(m)).toString();
        covered += g.width();
    }
    return out;
}

void Record::setValue(int no, const rt::Value& v) { assign(def_->fields.at(std::size_t(no - 1)), slot(no), v); }

// Writing to a GROUP does nothing. The other types are narrowed to the field's shape first, except
// DECIMAL, which is converted below from the original value so that a cut can be noticed and the
// whole number kept.
void Record::assign(const FieldDef& f, Slot& s, const rt::Value& v) {
    if (f.type == FieldType::Group) return;
    rt::Value n = f.type == FieldType::Decimal ? rt::Value() : rt::narrow(f.shape(), v);
    if (isTextType(f.type))
        s.s = n.str();
    else if (isRealType(f.type))
        s.r = n.toReal();
    else if (f.type == FieldType::Decimal) {
        bool cut = false;
        const rt::Decimal d = rt::toDecimal(v.toDecimal(), f.size, f.places, &cut);
        s.i = static_cast<std::int64_t>(d.round(f.places).raw());
        if (cut)
            s.s = v.toDecimal().toString(f.places);
        else
            s.s.clear();
    } else
        s.i = n.toLong();
}

// Text fields are written straight into the slot's string, without building a Value; the other
// types go through assign.
void Record::assignText(const FieldDef& f, Slot& s, std::string_view v) {
    if (f.type == FieldType::CString)
        rt::assignCString(s.s, v, f.size);
    else if (f.type == FieldType::String)
        rt::assignString(s.s, v, f.size);
    else
        assign(f, s, rt::Value(v));
}

// Masks to the field's width and reinterprets the sign, so values wrap: 300 in a BYTE gives 44,
// and 40000 in a SHORT gives -25536. For a DECIMAL, `v` is a whole number and not units: 12 with
// two places is stored as 1200, where setUnits would store 0.12.
void Record::assignInteger(const FieldDef& f, Slot& s, std::int64_t v) {
    switch (f.type) {
    case FieldType::Byte: s.i = std::int64_t(std::uint8_t(v & 0xFF)); break;
    case FieldType::Short: s.i = std::int16_t(std::uint16_t(v & 0xFFFF)); break;
    case FieldType::UShort: s.i = std::int64_t(std::uint16_t(v & 0xFFFF)); break;
    case FieldType::Long: s.i = std::int32_t(std::uint32_t(v & 0xFFFFFFFF)); break;
    case FieldType::ULong: s.i = std::int64_t(std::uint32_t(v & 0xFFFFFFFF)); break;
    default: assign(f, s, rt::Value(static_cast<long long>(v))); break;
    }
}

void Record::setUnits(int no, std::int64_t units) {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    // Units mean something only for a DECIMAL; another type takes the number as a plain value.
    if (f.type != FieldType::Decimal) {
        setValue(no, rt::Value(static_cast<long long>(units)));
        return;
    }
    setUnitsOf(f, slot(no), units);
}

// Writes through to the field's slot by the same rule as Record::setUnits, so a value too wide is
// remembered here too.
void DecimalRef::setUnits(std::int64_t u) { setUnitsOf(*field_, *slot_, u); }

// A non-empty `s` wins over the units, which then hold only the low digits. Every write to a
// DECIMAL slot must set or clear it for this to hold.
rt::Decimal Record::wholeDecimal(const FieldDef& f, const Slot& s) {
    return s.s.empty() ? rt::Decimal::fromRaw(s.i, f.places) : rt::Decimal::parse(s.s);
}

// Answers the first DECIMAL field, in definition order, whose value was too wide, or 0 when all
// fit. The number can be passed on to cutMessage.
int Record::cutField() const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (def_->fields[i].type == FieldType::Decimal && !slots_[i].s.empty()) return int(i + 1);
    return 0;
}

// Meant for a DECIMAL field number such as cutField returns. It shows the value as it was
// assigned, not the digits left in the field, next to the largest the field can take.
std::string Record::cutMessage(int no) const {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    return "El campo " + def_->fieldLabel(no) + " no puede guardar el valor " +
           wholeDecimal(f, slot(no)).toString(f.places) + " (máximo " + rt::decimalMaximum(f.size, f.places) + ").";
}

}  // namespace clinora::data
