#include "platform/data/record.hpp"

#include "platform/data/keyfold.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <stdexcept>

namespace clinora::data {

namespace {

__extension__ typedef __int128 Wide;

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
    if (!sameName(label.substr(0, colon), prefix)) return {};
    return label.substr(colon + 1);
}

std::int64_t pow10(int n) {
    std::int64_t v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

std::string unitsText(std::int64_t units, int places) {
    bool neg = units < 0;
    std::uint64_t u = neg ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    std::string digits = std::to_string(u);
    if (places > 0) {
        if (int(digits.size()) <= places) digits.insert(0, std::size_t(places + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - std::size_t(places), ".");
    }
    return neg ? "-" + digits : digits;
}

// Exact text to scaled units, rounding half away from zero at `places`.
// Leading blanks and a sign are accepted; parsing stops at the first other character.
std::int64_t parseUnits(std::string_view t, int places) {
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ') ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    Wide v = 0;
    int frac = -1;  // digits after the point, -1 before the point
    bool roundUp = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c == '.' && frac < 0) { frac = 0; continue; }
        if (c < '0' || c > '9') break;
        if (frac >= 0 && frac == places) { roundUp = c >= '5'; break; }
        if (v < (Wide(1) << 100)) v = v * 10 + (c - '0');
        if (frac >= 0) ++frac;
    }
    int have = frac < 0 ? 0 : frac;
    for (; have < places; ++have) v *= 10;
    if (roundUp) v += 1;
    if (neg) v = -v;
    if (v > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (v < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(v);
}

}  // namespace

int FieldDef::width() const {
    switch (type) {
    case FieldType::Byte: return 1;
    case FieldType::Short: return 2;
    case FieldType::Long: return 4;
    case FieldType::Real: return 8;
    case FieldType::Decimal: return (size + 1) / 2;
    case FieldType::CString:
    case FieldType::String: return size;
    case FieldType::Group: return 0;
    }
    return 0;
}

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

int FileDef::keyIndex(std::string_view label) const {
    auto name = bareName(label, prefix);
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (sameName(keys[i].name, name)) return int(i);
    return -1;
}

bool FileDef::sameLayout(const FileDef& o) const {
    if (fields.size() != o.fields.size()) return false;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].type != o.fields[i].type || fields[i].size != o.fields[i].size ||
            fields[i].places != o.fields[i].places)
            return false;
    return true;
}

void FileDef::check() const {
    auto bad = [&](const std::string& why) { throw std::logic_error(label + ": " + why); };
    auto ident = [](const std::string& s) {
        if (s.empty()) return false;
        for (char c : s)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
                return false;
        return true;
    };
    std::set<std::string> names;
    for (const auto& f : fields) {
        if (!ident(f.name)) bad("bad field name '" + f.name + "'");
        std::string up;
        for (char c : f.name) up.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : c);
        if (!names.insert(up).second) bad("field name twice: " + f.name);
        if (f.type == FieldType::Decimal && (f.size < 1 || f.size > 18 || f.places < 0 || f.places > f.size))
            bad("bad decimal shape of " + f.name);
        if ((f.type == FieldType::CString || f.type == FieldType::String) && f.size < 1)
            bad("text field without width: " + f.name);
    }
    std::set<std::string> keyNames;
    for (const auto& k : keys) {
        if (!ident(k.name) || !keyNames.insert(k.name).second) bad("bad or repeated key name '" + k.name + "'");
        if (k.components.empty() || k.components.size() > 16) bad("key without components: " + k.name);
        for (int c : k.components) {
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

FileDef aliasOf(const FileDef& base, std::string label, std::string labelText, std::string prefix) {
    FileDef a = base;
    a.label = std::move(label);
    a.labelText = std::move(labelText);
    a.base = &base;
    // A description that is the base key's own label becomes the alias's own.
    for (auto& k : a.keys) {
        std::string baseLabel = base.prefix + ":";
        if (k.description.size() > baseLabel.size() && sameName(k.description.substr(0, baseLabel.size()), baseLabel))
            k.description = prefix + ":" + k.description.substr(baseLabel.size());
    }
    a.prefix = std::move(prefix);
    return a;
}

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

void Record::clear(int how) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const FieldDef& f = def_->fields[i];
        Slot& s = slots_[i];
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
        case FieldType::Long: s.i = hi ? 2147483647 : -2147483647 - 1; break;
        case FieldType::Real:
            s.r = hi ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
            break;
        case FieldType::Decimal: s.i = (hi ? 1 : -1) * (pow10(f.size) - 1); break;
        case FieldType::CString:
        case FieldType::String: {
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

int Record::copyMatching(const Record& other) {
    int n = 0;
    for (int no = 1; no <= other.fieldCount(); ++no) {
        const FieldDef& f = other.def_->fields[std::size_t(no - 1)];
        if (f.type == FieldType::Group) continue;
        int mine = def_->fieldNumber(f.name);
        if (!mine || def_->fields[std::size_t(mine - 1)].type == FieldType::Group) continue;
        const FieldDef& g = def_->fields[std::size_t(mine - 1)];
        const Slot& src = other.slot(no);
        if (g.type == f.type && (g.type != FieldType::Decimal || g.places == f.places))
            g.type == FieldType::CString || g.type == FieldType::String ? assignText(g, slot(mine), src.s)
                                                                        : void(slot(mine) = src);
        else
            setText(mine, other.text(no));
        ++n;
    }
    return n;
}

void Record::takeSlots(Slot* cells, std::string* memo) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& d = slots_[i];
        Slot& c = cells[i];
        d.i = c.i;
        d.r = c.r;
        d.s.swap(c.s);
    }
    if (memo) memo_.swap(*memo);
    else memo_.clear();
}

std::string Record::text(int no) const {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    const Slot& s = slot(no);
    switch (f.type) {
    case FieldType::Byte:
    case FieldType::Short:
    case FieldType::Long: return std::to_string(s.i);
    case FieldType::Real: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", s.r);
        return buf;
    }
    case FieldType::Decimal: return unitsText(s.i, f.places);
    case FieldType::CString:
    case FieldType::String: return s.s;
    case FieldType::Group: {
        std::string out;
        for (int m = 1; m <= f.size && no + m <= fieldCount(); ++m) out += text(no + m);
        return out;
    }
    }
    return {};
}

void Record::assignText(const FieldDef& f, Slot& s, std::string_view v) {
    switch (f.type) {
    case FieldType::CString: {
        std::size_t max = std::size_t(f.size - 1);
        s.s.assign(utf8Prefix(v, max));
        break;
    }
    case FieldType::String: {
        std::string_view cut = utf8Prefix(v, std::size_t(f.size));
        s.s.assign(cut);
        std::size_t len = utf8Length(cut);
        if (len < std::size_t(f.size)) s.s.append(std::size_t(f.size) - len, ' ');
        break;
    }
    case FieldType::Decimal:
        s.i = parseUnits(v, f.places);
        if (f.size < 18) s.i %= pow10(f.size);
        break;
    case FieldType::Real: s.r = std::strtod(std::string(v).c_str(), nullptr); break;
    case FieldType::Group: break;
    default: assignInteger(f, s, parseUnits(v, 1) / 10); break;  // truncates toward zero
    }
}

void Record::setText(int no, std::string_view v) {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    assignText(f, slot(no), v);
}

void Record::assignInteger(const FieldDef& f, Slot& s, std::int64_t v) {
    switch (f.type) {
    case FieldType::Byte: s.i = std::int64_t(std::uint8_t(v & 0xFF)); break;
    case FieldType::Short: s.i = std::int16_t(std::uint16_t(v & 0xFFFF)); break;
    case FieldType::Long: s.i = std::int32_t(std::uint32_t(v & 0xFFFFFFFF)); break;
    case FieldType::Real: s.r = double(v); break;
    case FieldType::Decimal: {
        if (v) {
            std::int64_t scale = pow10(f.places);
            Wide u = Wide(v) * scale;
            s.i = u > std::numeric_limits<std::int64_t>::max()   ? std::numeric_limits<std::int64_t>::max()
                  : u < std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::min()
                                                                 : std::int64_t(u);
        }
        // Keep within the declared digits: the highest digits are dropped.
        std::int64_t lim = pow10(f.size);
        if (f.size < 18) s.i %= lim;
        break;
    }
    case FieldType::CString:
    case FieldType::String: assignText(f, s, std::to_string(v)); break;
    case FieldType::Group: break;
    }
}

void Record::assignReal(const FieldDef& f, Slot& s, double v) {
    switch (f.type) {
    case FieldType::Real: s.r = v; break;
    case FieldType::Decimal: {
        double scaled = v * double(pow10(f.places));
        double r = std::round(scaled);
        if (!(std::fabs(r) < 9.2e18)) r = r < 0 ? -9.2e18 : 9.2e18;
        s.i = std::int64_t(r);
        if (f.size < 18) s.i %= pow10(f.size);
        break;
    }
    case FieldType::CString:
    case FieldType::String: {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.15g", v);
        assignText(f, s, buf);
        break;
    }
    case FieldType::Group: break;
    default: assignInteger(f, s, std::int64_t(std::trunc(v))); break;
    }
}

std::int64_t Record::integer(int no) const {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    const Slot& s = slot(no);
    switch (f.type) {
    case FieldType::Real: return std::int64_t(std::trunc(s.r));
    case FieldType::Decimal: return s.i / pow10(f.places);
    case FieldType::CString:
    case FieldType::String: return parseUnits(s.s, 1) / 10;
    case FieldType::Group: return 0;
    default: return s.i;
    }
}

double Record::real(int no) const {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    const Slot& s = slot(no);
    switch (f.type) {
    case FieldType::Real: return s.r;
    case FieldType::Decimal: return double(s.i) / double(pow10(f.places));
    case FieldType::CString:
    case FieldType::String: return std::strtod(s.s.c_str(), nullptr);
    case FieldType::Group: return 0;
    default: return double(s.i);
    }
}

void Record::setInteger(int no, std::int64_t v) { assignInteger(def_->fields.at(std::size_t(no - 1)), slot(no), v); }
void Record::setReal(int no, double v) { assignReal(def_->fields.at(std::size_t(no - 1)), slot(no), v); }

void Record::setUnits(int no, std::int64_t units) {
    const FieldDef& f = def_->fields.at(std::size_t(no - 1));
    if (f.type != FieldType::Decimal) {
        setReal(no, double(units));
        return;
    }
    slot(no).i = f.size < 18 ? units % pow10(f.size) : units;
}

void DecimalRef::setUnits(std::int64_t u) { slot_->i = field_->size < 18 ? u % pow10(field_->size) : u; }
double DecimalRef::toDouble() const { return double(slot_->i) / double(pow10(field_->places)); }
std::string DecimalRef::text() const { return unitsText(slot_->i, field_->places); }

DecimalRef& DecimalRef::operator=(const DecimalRef& o) {
    // Between different places: rescale, rounding half away from zero.
    int d = field_->places - o.field_->places;
    std::int64_t u = o.units();
    if (d >= 0) {
        u *= pow10(d);
    } else {
        std::int64_t s = pow10(-d);
        std::int64_t q = u / s, r = u % s;
        if (std::llabs(r) * 2 >= s) q += u < 0 ? -1 : 1;
        u = q;
    }
    setUnits(u);
    return *this;
}

}  // namespace clinora::data
