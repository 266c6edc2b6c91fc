#include "core/startup/upgrade.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <mutex>

#include "platform/data/driver.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {

std::vector<UpgradeRegistration> g_registrations;
std::once_flag g_registered;
bool g_done = false;

std::string labelOf(const std::string& prefix, const std::string& field) {
    auto colon = field.find(':');
    return prefix + ":" + (colon == std::string::npos ? field : field.substr(colon + 1));
}

// --- the stored layout ---

// The SQLite driver keeps each table's layout as text beside it: fields
// "NAME:type:size:places;", "|", keys "NAME:flags,c1,c2;", "|", memo "NAME:size".
constexpr const char* kDatabaseFile = "clinora.db";

bool readStoredLayout(const std::string& folder, const std::string& table, std::string& layout) {
    std::string path = folder + "/" + kDatabaseFile;
    if (!std::filesystem::exists(path)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT layout FROM \"~layout\" WHERE name = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            layout = p ? p : "";
            found = true;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return found;
}

std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at <= s.size()) {
        std::size_t end = s.find(sep, at);
        if (end == std::string_view::npos) end = s.size();
        out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

int number(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

bool parseLayout(std::string_view layout, data::FileDef& def) {
    auto parts = split(layout, '|');
    if (parts.size() != 3) return false;
    for (auto f : split(parts[0], ';')) {
        if (f.empty()) continue;
        auto v = split(f, ':');
        if (v.size() != 4) return false;
        int type = number(v[1]);
        if (type < 0 || type > int(data::FieldType::Group)) return false;
        def.fields.push_back({std::string(v[0]), data::FieldType(type), number(v[2]), number(v[3])});
    }
    for (auto k : split(parts[1], ';')) {
        if (k.empty()) continue;
        auto colon = k.find(':');
        if (colon == std::string_view::npos) return false;
        data::KeyDef key;
        key.name = std::string(k.substr(0, colon));
        auto v = split(k.substr(colon + 1), ',');
        key.flags = unsigned(number(v[0]));
        for (std::size_t i = 1; i < v.size(); ++i) key.components.push_back(number(v[i]));
        def.keys.push_back(std::move(key));
    }
    if (!parts[2].empty()) {
        auto colon = parts[2].rfind(':');
        if (colon == std::string_view::npos) return false;
        def.memos.push_back({std::string(parts[2].substr(0, colon)), number(parts[2].substr(colon + 1))});
    }
    return true;
}

// --- stored versions: one small table per database ---

data::FileDef versionsDef(const std::string& folder) {
    data::FileDef def;
    def.label = def.labelText = "~VERSIONES";
    def.prefix = "VER";
    def.fields = {{"ARCHIVO", data::FieldType::CString, 41, 0}, {"VERSION", data::FieldType::Long, 0, 0}};
    data::KeyDef key;
    key.name = "KEYVER01";
    key.flags = data::KEY_PRIMARY | data::KEY_NOCASE;
    key.components = {1};
    def.keys.push_back(key);
    def.fixedName = folder + "\\~VERSIONES";
    return def;
}

int readVersion(const std::string& folder, const std::string& table) {
    data::FileDef def = versionsDef(folder);
    data::Record rec(def);
    data::RecordFile f(def, rec);
    if (f.open(data::ACCESS_READ | data::SHARE_DENY_NONE)) return -1;
    rec.setText(1, table);
    int v = f.get(0) == 0 ? int(rec.value(2).toLong()) : -1;
    f.close();
    return v;
}

int writeVersion(const std::string& folder, const std::string& table, int version) {
    data::FileDef def = versionsDef(folder);
    data::Record rec(def);
    data::RecordFile f(def, rec);
    int rc = f.open(data::MODE_SHARED);
    if (rc == data::ERR_NO_FILE) {
        if ((rc = f.create())) return rc;
        rc = f.open(data::MODE_SHARED);
    }
    if (rc) return rc;
    rec.setText(1, table);
    bool there = f.get(0) == 0;
    rec.setText(1, table);
    rec.setInteger(2, version);
    rc = there ? f.put() : f.add();
    f.close();
    return rc;
}

// --- conversion ---

bool blankValue(const rt::Value& v) {
    return v.isString() ? rt::clip(v.toString()).empty() : v.toReal() == 0;
}

std::string stamp(std::int64_t n, int width) {
    std::string digits = std::to_string(n);
    return digits.size() >= std::size_t(width) ? digits : std::string(std::size_t(width) - digits.size(), '0') + digits;
}

struct Row {
    std::vector<rt::Value> values;
    std::string memo;
};

int convert(const FileDecl& d, const data::FileDef& stored, const std::string& physical) {
    data::FileDef od = stored;
    od.label = d.def.label;
    od.prefix = d.def.prefix;
    od.fixedName = physical;
    data::Record orec(od);
    data::RecordFile of(od, orec);
    if (int rc = of.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_ALL)) return rc;
    if (int rc = data::logout(2, {&of})) return rc;

    int rc = of.set();
    std::vector<Row> rows;
    while (!rc && (rc = of.next()) == 0) {
        Row row;
        for (int no = 1; no <= od.fieldCount(); ++no)
            row.values.push_back(od.fields[std::size_t(no - 1)].type == data::FieldType::Group ? rt::Value()
                                                                                                : orec.value(no));
        row.memo = orec.memo();
        rows.push_back(std::move(row));
    }
    if (rc == data::ERR_NOT_AVAILABLE) rc = 0;
    of.close();

    data::FileDef nd = d.def;
    nd.base = nullptr;
    nd.nameVariable = nullptr;
    nd.fixedName = physical;
    data::Record nrec(nd);
    data::RecordFile nf(nd, nrec);

    // Where each new field comes from, and what it gets when it is new.
    std::vector<int> from(std::size_t(nd.fieldCount()) + 1, 0);
    std::vector<bool> kept(std::size_t(od.fieldCount()) + 1, false);
    for (int no = 1; no <= nd.fieldCount(); ++no) {
        if (nd.fields[std::size_t(no - 1)].type == data::FieldType::Group) continue;
        int old = od.fieldNumber(nd.fields[std::size_t(no - 1)].name);
        if (old && od.fields[std::size_t(old - 1)].type != data::FieldType::Group) {
            from[std::size_t(no)] = old;
            kept[std::size_t(old)] = true;
        }
    }
    const UpgradeRegistration* reg = upgradeRegistrationOf(d);
    auto defaultOf = [&](int no) -> const std::string* {
        if (!reg) return nullptr;
        std::string label = nd.fieldLabel(no);
        for (const auto& [field, value] : reg->defaults)
            if (rt::equalText(rt::upperAscii(field), rt::upperAscii(label))) return &value;
        return nullptr;
    };

    if (!rc) rc = nf.create();
    if (!rc) rc = nf.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_ALL);
    std::int64_t serial = 0;
    for (std::size_t r = 0; !rc && r < rows.size(); ++r) {
        const Row& row = rows[r];
        // A stored value in a field the new layout drops would be lost.
        for (int old = 1; !rc && old <= od.fieldCount(); ++old)
            if (!kept[std::size_t(old)] && od.fields[std::size_t(old - 1)].type != data::FieldType::Group &&
                !blankValue(row.values[std::size_t(old - 1)]))
                rc = data::ERR_LAYOUT;
        nrec.clear();
        ++serial;
        for (int no = 1; !rc && no <= nd.fieldCount(); ++no) {
            const data::FieldDef& f = nd.fields[std::size_t(no - 1)];
            if (f.type == data::FieldType::Group) continue;
            if (int old = from[std::size_t(no)]) {
                const rt::Value& v = row.values[std::size_t(old - 1)];
                nrec.setValue(no, v);
                if (!blankValue(v) && !(nrec.value(no) == v)) rc = data::ERR_LAYOUT;  // would change
            } else if (const std::string* def = defaultOf(no)) {
                if (rt::upperAscii(*def) == "AUTONUMBER") {
                    bool text = f.type == data::FieldType::CString || f.type == data::FieldType::String;
                    int width = f.type == data::FieldType::CString ? f.size - 1 : f.size;
                    if (text) nrec.setText(no, stamp(serial, width));
                    else nrec.setInteger(no, serial);
                } else {
                    nrec.setText(no, *def);
                }
            }
        }
        if (!rc && !nd.memos.empty()) nrec.memo() = row.memo;
        if (!rc) rc = nf.add();
    }
    nf.close();
    if (rc) {
        int code = rc;
        data::rollback();
        return data::setFileError(code, physical);
    }
    if (int c = data::commit()) return c;
    return 0;
}

}  // namespace

void registerUpgrades() {
    std::call_once(g_registered, [] {
        for (const FileDecl* d : dictionaryFiles()) {
            if (d->def.driver == data::DriverKind::Raw) continue;  // the one-byte file
            UpgradeRegistration r;
            r.nameText = d->labelText;
            r.prefix = d->prefix;
            r.version = d->base ? d->base->version : d->version;
            r.file = d;
            if (d->base) {
                for (const auto& m : d->def.memos)
                    r.alternateNames.emplace_back(d->prefix + ":" + m.name, d->base->prefix + ":" + m.name);
                for (const auto& f : d->def.fields)
                    r.alternateNames.emplace_back(d->prefix + ":" + f.name, d->base->prefix + ":" + f.name);
            }
            for (const auto& [field, value] : d->newDefaults) r.defaults.emplace_back(labelOf(d->prefix, field), value);
            g_registrations.push_back(std::move(r));
        }
        std::stable_sort(g_registrations.begin(), g_registrations.end(),
                         [](const auto& a, const auto& b) { return a.nameText < b.nameText; });
        g_done = true;
    });
}

bool upgradesRegistered() { return g_done; }

const std::vector<UpgradeRegistration>& upgradeRegistrations() { return g_registrations; }

const UpgradeRegistration* upgradeRegistrationOf(const FileDecl& d) {
    for (const auto& r : g_registrations)
        if (r.file == &d) return &r;
    return nullptr;
}

int storedVersion(const FileDecl& d0) {
    const FileDecl& d = d0.base ? *d0.base : d0;
    data::PhysicalName pn;
    if (!data::splitPhysicalName(d.def.physicalName(), pn)) return -1;
    return readVersion(pn.folder, pn.table);
}

int upgradeFile(const FileDecl& d0) {
    const FileDecl& d = d0.base ? *d0.base : d0;
    if (d.def.driver != data::DriverKind::Keyed) return 0;
    std::string physical = d.def.physicalName();
    data::PhysicalName pn;
    if (physical.empty() || !data::splitPhysicalName(physical, pn)) return 0;
    std::string layout;
    if (!readStoredLayout(pn.folder, pn.table, layout)) return 0;  // nothing stored yet
    std::shared_ptr<data::Database> db;
    if (int rc = data::driverFor(data::DriverKind::Keyed).connect(pn.folder, db)) return rc;
    int rc = db->probe(d.def, pn.table);
    db.reset();
    int version = readVersion(pn.folder, pn.table);
    if (rc == 0) {
        if (version < d.version) writeVersion(pn.folder, pn.table, d.version);
        return 0;
    }
    if (rc != data::ERR_LAYOUT) return rc;
    // A file of a newer release keeps what this one does not know.
    if (version > d.version) return data::setFileError(data::ERR_LAYOUT, physical);
    data::FileDef stored;
    if (!parseLayout(layout, stored)) return data::setFileError(data::ERR_BAD_DATA, physical);
    if ((rc = convert(d, stored, physical))) return rc;
    writeVersion(pn.folder, pn.table, d.version);
    return 0;
}

}  // namespace clinora::core
