// What every driver shares: key values as stored, physical names, the driver registry.
#include "platform/data/driver.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/rt/text.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace clinora::data {

// Components are field numbers counted from 1, and a negative one names the same field. Folding
// applies to text fields of a nocase key alone.
bool foldedComponent(const FileDef& def, const KeyDef& key, int component) {
    if (!key.nocase()) return false;
    FieldType t = def.fields[std::size_t(std::abs(key.components[std::size_t(component)]) - 1)].type;
    return isTextType(t);
}

KeyValues keyValuesOf(const FileDef& def, int key, const Record& rec) {
    const KeyDef& k = def.keys[std::size_t(key)];
    // One value per component, in key order, with just the member for its type filled. Text loses
    // its trailing blanks either way: "ana  " gives "ANA" in a nocase key and "ana" in another.
    KeyValues kv(k.components.size());
    for (std::size_t c = 0; c < k.components.size(); ++c) {
        int no = std::abs(k.components[c]);
        const Slot& s = rec.slot(no);
        FieldType t = def.fields[std::size_t(no - 1)].type;
        if (isTextType(t))
            kv[c].s = foldedComponent(def, k, int(c)) ? foldKeyText(s.s) : std::string(rt::clip(s.s));
        else if (isRealType(t))
            kv[c].r = s.r;
        else
            kv[c].i = s.i;
    }
    return kv;
}

int Table::fetchFieldsByKey(int key, const KeyValues& kv, const std::vector<int>& fields, Record& into,
                            StoredRow& row) {
    // Reads the whole row aside and copies the requested fields, so the others in `into` keep
    // their values, and a failed fetch changes none.
    Record whole(def());
    if (int rc = fetchByKey(key, kv, whole, row)) return rc;
    for (int no : fields) into.slot(no) = whole.slot(no);
    return 0;
}

bool sameLayout(const FileDef& a, const FileDef& b) {
    auto sameField = [](const FieldDef& x, const FieldDef& y) {
        return x.name == y.name && x.type == y.type && x.size == y.size && x.places == y.places;
    };
    auto sameKey = [](const KeyDef& x, const KeyDef& y) {
        return x.name == y.name && x.flags == y.flags && x.components == y.components;
    };
    auto sameMemo = [](const MemoDef& x, const MemoDef& y) { return x.name == y.name && x.size == y.size; };
    // The four-iterator form also compares lengths, so an extra field, key or memo makes the
    // layouts differ. Order matters too.
    return std::equal(a.fields.begin(), a.fields.end(), b.fields.begin(), b.fields.end(), sameField) &&
           std::equal(a.keys.begin(), a.keys.end(), b.keys.begin(), b.keys.end(), sameKey) &&
           std::equal(a.memos.begin(), a.memos.end(), b.memos.begin(), b.memos.end(), sameMemo);
}

bool splitPhysicalName(std::string_view name, PhysicalName& out) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // Accepts both separators. "data\Clients.tps" gives the absolute path of data as folder,
    // "Clients.tps" as file and "CLIENTS" as table.
    auto cut = name.find_last_of("\\/");
    std::string_view file = cut == std::string_view::npos ? name : name.substr(cut + 1);
    std::string_view folder = cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut);
    if (file.empty() || file == "." || file == "..") return false;
    for (char c : file)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|')
            return false;
    std::string dir = folder.empty() ? std::string(1, '.') : std::string(folder);
    for (char& c : dir)
        if (c == '\\') c = '/';
    std::error_code ec;
    // Resolves links and dots even when the last parts of the path do not exist yet, so different
    // spellings of a folder come out the same. If that fails, the path is only tidied as text.
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, ec), ec);
    if (ec) p = std::filesystem::path(dir).lexically_normal();
    out.folder = p.string();
    while (out.folder.size() > 1 && out.folder.back() == '/') out.folder.pop_back();
    out.file = std::string(file);
    std::string t;
    for (char c : file) t.push_back(c >= 'a' && c <= 'z' ? char(c - 32) : c);
    // The length test keeps a name that is nothing but the extension from becoming empty.
    if (t.size() > 4 && t.compare(t.size() - 4, 4, ".TPS") == 0) t.resize(t.size() - 4);
    out.table = t;
    return true;
}

namespace {
Driver* g_keyed = nullptr;
}

// The pointer is not owned, so the driver must live as long as it is set. Null brings back the
// default.
void setKeyedDriver(Driver* d) { g_keyed = d; }

Driver& driverFor(DriverKind kind) {
    switch (kind) {
    case DriverKind::Raw: return rawDriver();
    case DriverKind::Ascii: return asciiDriver();
    case DriverKind::Keyed: break;
    }
    // SQLite serves keyed files unless another driver was set.
    return g_keyed ? *g_keyed : sqliteDriver();
}

}  // namespace clinora::data
