#include "core/startup/upgrade.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "platform/data/driver.hpp"
#include "platform/rt/log.hpp"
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

// --- what a folder holds ---

// One folder's stored tables, read in one pass on one connection that stays
// up for the whole check, so files opened meanwhile use it too.
struct FolderTables {
    std::string path;
    std::shared_ptr<data::Database> db;
    std::map<std::string, data::StoredTable> tables;
    std::vector<std::pair<std::string, int>> versions;  // to write, once the files are done
};

// Versions as an older release kept them: records (ARCHIVO, VERSION) of a
// table of their own. Moved into the driver's layout records once, then dropped.
constexpr const char* kOldVersions = "~VERSIONES";

data::FileDef oldVersionsDef(const std::string& folder) {
    data::FileDef def;
    def.label = def.labelText = kOldVersions;
    def.prefix = "VER";
    def.fields = {{"ARCHIVO", data::FieldType::CString, 41, 0}, {"VERSION", data::FieldType::Long, 0, 0}};
    data::KeyDef key;
    key.name = "KEYVER01";
    key.flags = data::KEY_PRIMARY | data::KEY_NOCASE;
    key.components = {1};
    def.keys.push_back(key);
    def.fixedName = folder + "\\" + kOldVersions;
    return def;
}

void moveOldVersions(FolderTables& f) {
    if (!f.tables.count(kOldVersions)) return;
    data::FileDef def = oldVersionsDef(f.path);
    data::Record rec(def);
    data::RecordFile file(def, rec);
    if (file.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_ALL)) return;
    if (data::logout(2, {&file})) return (void)file.close();
    std::vector<data::StoredTable*> moved;
    int rc = file.set();
    while (!rc && (rc = file.next()) == 0) {
        auto t = f.tables.find(std::string(rt::clip(rec.text(1))));
        if (t == f.tables.end() || t->second.version >= 0) continue;
        rc = f.db->setVersion(t->first, int(rec.value(2).toLong()));
        if (!rc) t->second.version = int(rec.value(2).toLong()), moved.push_back(&t->second);
    }
    file.close();
    if (rc == data::ERR_NOT_AVAILABLE) rc = file.remove();
    if (!rc)
        rc = data::commit();
    else
        data::rollback();
    if (rc)
        for (data::StoredTable* t : moved) t->version = -1;  // as stored still; moved next time
    else
        f.tables.erase(kOldVersions);
}

// Reads what a folder holds. A folder that cannot be read has nothing to check.
void readFolder(const std::string& path, FolderTables& f) {
    f.path = path;
    if (data::driverFor(data::DriverKind::Keyed).connect(path, f.db)) return;
    std::vector<data::StoredTable> list;
    if (f.db->storedTables(list)) return;
    for (auto& t : list) f.tables.emplace(t.table, std::move(t));
    moveOldVersions(f);
}

// The versions noted during the check, in one transaction.
void writeVersions(FolderTables& f) {
    if (f.versions.empty() || !f.db) return;
    bool tx = f.db->begin(std::chrono::seconds(2)) == 0;
    for (const auto& [table, version] : f.versions) f.db->setVersion(table, version);
    if (tx && f.db->commit()) f.db->rollback();
    f.versions.clear();
}

// --- conversion ---

bool blankValue(const rt::Value& v) { return v.isString() ? rt::clip(v.toString()).empty() : v.toReal() == 0; }

std::string stamp(std::int64_t n, int width) {
    std::string digits = std::to_string(n);
    return digits.size() >= std::size_t(width) ? digits : std::string(std::size_t(width) - digits.size(), '0') + digits;
}

using Row = UpgradeRow;

// Reads every row of the file in its stored layout; a missing file end is no error.
int readRows(const data::FileDef& od, data::RecordFile& of, data::Record& orec, std::vector<Row>& rows) {
    int rc = of.set();
    while (!rc && (rc = of.next()) == 0) {
        Row row;
        for (int no = 1; no <= od.fieldCount(); ++no)
            row.values.push_back(od.fields[std::size_t(no - 1)].type == data::FieldType::Group ? rt::Value()
                                                                                               : orec.value(no));
        row.memo = orec.memo();
        rows.push_back(std::move(row));
    }
    if (rc == data::ERR_NOT_AVAILABLE) rc = 0;
    return rc;
}

// Where each new field comes from (0: new), and which stored fields the new layout keeps.
struct FieldSources {
    std::vector<int> from;
    std::vector<bool> kept;
};

FieldSources fieldSources(const data::FileDef& od, const data::FileDef& nd) {
    FieldSources s{std::vector<int>(std::size_t(nd.fieldCount()) + 1, 0),
                   std::vector<bool>(std::size_t(od.fieldCount()) + 1, false)};
    for (int no = 1; no <= nd.fieldCount(); ++no) {
        if (nd.fields[std::size_t(no - 1)].type == data::FieldType::Group) continue;
        int old = od.fieldNumber(nd.fields[std::size_t(no - 1)].name);
        if (old && od.fields[std::size_t(old - 1)].type != data::FieldType::Group) {
            s.from[std::size_t(no)] = old;
            s.kept[std::size_t(old)] = true;
        }
    }
    return s;
}

// What a field new to the layout gets, from the file's upgrade registration.
const std::string* defaultOf(const UpgradeRegistration* reg, const data::FileDef& nd, int no) {
    if (!reg) return nullptr;
    std::string label = nd.fieldLabel(no);
    for (const auto& [field, value] : reg->defaults)
        if (rt::equalText(rt::upperAscii(field), rt::upperAscii(label))) return &value;
    return nullptr;
}

// Fills the new record from one stored row; ERR_LAYOUT when a stored value would be lost or changed.
int fillRow(const data::FileDef& od, const data::FileDef& nd, data::Record& nrec, const FieldSources& src,
            const UpgradeRegistration* reg, const Row& row, std::int64_t serial) {
    int rc = 0;
    // A stored value in a field the new layout drops would be lost.
    for (int old = 1; !rc && old <= od.fieldCount(); ++old)
        if (!src.kept[std::size_t(old)] && od.fields[std::size_t(old - 1)].type != data::FieldType::Group &&
            !blankValue(row.values[std::size_t(old - 1)]))
            rc = data::ERR_LAYOUT;
    nrec.clear();
    for (int no = 1; !rc && no <= nd.fieldCount(); ++no) {
        const data::FieldDef& f = nd.fields[std::size_t(no - 1)];
        if (f.type == data::FieldType::Group) continue;
        if (int old = src.from[std::size_t(no)]) {
            const rt::Value& v = row.values[std::size_t(old - 1)];
            nrec.setValue(no, v);
            if (!blankValue(v) && !(nrec.value(no) == v)) rc = data::ERR_LAYOUT;  // would change
        } else if (const std::string* def = defaultOf(reg, nd, no)) {
            if (rt::upperAscii(*def) == "AUTONUMBER") {
                bool text = f.type == data::FieldType::CString || f.type == data::FieldType::String;
                int width = f.type == data::FieldType::CString ? f.size - 1 : f.size;
                if (text)
                    nrec.setText(no, stamp(serial, width));
                else
                    nrec.setInteger(no, serial);
            } else {
                nrec.setText(no, *def);
            }
        }
    }
    if (!rc && !nd.memos.empty()) nrec.memo() = row.memo;
    return rc;
}

// The unique keys of the new layout that fold text (letter case, accents),
// with the values of the rows added so far, folded and as written. A row
// whose values only fold to an earlier row's is renamed: the key's last
// folded text takes a numbered mark in front, "(2) PFIZER", until no key
// holds it; one equal as written too breaks a new unique key (refused).
class FoldedClashes {
public:
    explicit FoldedClashes(const data::FileDef& def) : def_(def) {
        for (int k = 0; k < int(def.keys.size()); ++k) {
            const data::KeyDef& key = def.keys[std::size_t(k)];
            int field = 0;
            for (std::size_t c = 0; c < key.components.size(); ++c)
                if (data::foldedComponent(def, key, int(c))) field = std::abs(key.components[c]);
            if (key.unique() && field) keys_.push_back({k, field, {}});
        }
    }

    // False when the row is another's as written; otherwise the row, renamed
    // if need be, is one the rows after it are checked against.
    bool settle(data::Record& rec, const std::string& fileText, std::vector<RenamedRecord>& renamed) {
        std::map<int, std::pair<std::string, std::string>> was;  // field: its text, its key's folded values
        std::vector<std::pair<Key*, std::string>> folded;        // the row's values in each key, folded
        for (int attempt = 0; attempt < 1000; ++attempt) {
            Key* hit = nullptr;
            folded.clear();
            for (Key& k : keys_) {
                if (excluded(k, rec)) continue;
                std::string v = values(k, rec, true);
                auto it = k.seen.find(v);
                if (it == k.seen.end()) {
                    folded.emplace_back(&k, std::move(v));
                    continue;
                }
                if (it->second == values(k, rec, false)) return false;
                hit = &k;
                break;
            }
            if (!hit) {
                for (auto& [k, v] : folded) k->seen.emplace(std::move(v), values(*k, rec, false));
                for (const auto& [field, old] : was)
                    renamed.push_back(
                        {fileText, def_.fieldLabel(field), old.first, std::string(rt::clip(rec.text(field)))});
                return true;
            }
            auto [it, first] = was.try_emplace(hit->field);
            if (first) it->second = {std::string(rt::clip(rec.text(hit->field))), values(*hit, rec, true)};
            const int mark = ++marks_[std::to_string(hit->index) + '\x1e' + it->second.second] + 1;
            rec.setText(hit->field, "(" + std::to_string(mark) + ") " + it->second.first);
        }
        return false;
    }

private:
    struct Key {
        int index, field;
        std::map<std::string, std::string> seen;  // folded values: as written
    };

    // The key's values in one text, folded as the key compares them or as written.
    std::string values(const Key& k, const data::Record& rec, bool folded) const {
        const data::KeyDef& key = def_.keys[std::size_t(k.index)];
        const data::KeyValues kv = data::keyValuesOf(def_, k.index, rec);
        std::string out;
        for (std::size_t c = 0; c < key.components.size(); ++c) {
            const int no = std::abs(key.components[c]);
            if (!data::isTextType(def_.fields[std::size_t(no - 1)].type))
                out += rec.value(no).toString();
            else
                out += folded ? kv[c].s : std::string(rt::clip(rec.text(no)));
            out += '\x1f';
        }
        return out;
    }

    // A record whose key fields are all empty is not in a key that leaves such records out.
    bool excluded(const Key& k, const data::Record& rec) const {
        const data::KeyDef& key = def_.keys[std::size_t(k.index)];
        if (!key.excludesEmpty()) return false;
        for (int c : key.components)
            if (!blankValue(rec.value(std::abs(c)))) return false;
        return true;
    }

    const data::FileDef& def_;
    std::vector<Key> keys_;
    std::map<std::string, int> marks_;  // the marks given to each folded name
};

// Converts in one transaction; only once it is committed are the records
// renamed and the lines of the file's own step logged and handed back.
int convert(const FileDecl& d, const data::FileDef& stored, const std::string& physical,
            std::vector<RenamedRecord>& renamed, std::vector<std::string>& changed) {
    data::FileDef od = stored;
    od.label = d.def.label;
    od.prefix = d.def.prefix;
    od.fixedName = physical;
    data::Record orec(od);
    data::RecordFile of(od, orec);
    if (int rc = of.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_ALL)) return rc;
    if (int rc = data::logout(2, {&of})) return rc;

    std::vector<Row> rows;
    int rc = readRows(od, of, orec, rows);
    of.close();
    std::vector<std::string> fixed;
    if (UpgradeRowsFix fix = upgradeRowsFixOf(d.def.label); fix && !rc) fixed = fix(od, rows);

    data::FileDef nd = d.def;
    nd.base = nullptr;
    nd.nameVariable = nullptr;
    nd.fixedName = physical;
    data::Record nrec(nd);
    data::RecordFile nf(nd, nrec);

    const FieldSources src = fieldSources(od, nd);
    const UpgradeRegistration* reg = upgradeRegistrationOf(d);

    if (!rc) rc = nf.create();
    if (!rc) rc = nf.open(data::ACCESS_READ_WRITE | data::SHARE_DENY_ALL);
    std::int64_t serial = 0;
    FoldedClashes clashes(nd);
    std::vector<RenamedRecord> renaming;
    for (std::size_t r = 0; !rc && r < rows.size(); ++r) {
        rc = fillRow(od, nd, nrec, src, reg, rows[r], ++serial);
        if (!rc && !clashes.settle(nrec, d.labelText, renaming)) rc = data::ERR_DUPLICATE;
        if (!rc) rc = nf.add();
    }
    nf.close();
    if (rc) {
        int code = rc;
        data::rollback();
        return data::setFileError(code, physical);
    }
    if (int c = data::commit()) return c;
    for (const RenamedRecord& r : renaming)
        rt::logInfo("coremod", "En " + physical + ", " + r.field + " «" + r.was + "» pasó a ser «" + r.now +
                                   "»: otro registro tenía el mismo nombre salvo mayúsculas y acentos");
    renamed.insert(renamed.end(), renaming.begin(), renaming.end());
    for (const std::string& line : fixed) rt::logInfo("coremod", physical + ": " + line);
    changed = std::move(fixed);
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

namespace {

bool keyedName(const FileDecl& d, std::string& physical, data::PhysicalName& pn) {
    if (d.def.driver != data::DriverKind::Keyed) return false;
    physical = d.def.physicalName();
    return !physical.empty() && data::splitPhysicalName(physical, pn);
}

int upgradeIn(const FileDecl& d, const std::string& physical, const data::PhysicalName& pn, FolderTables& f,
              std::vector<RenamedRecord>& renamed, std::vector<std::string>& changed) {
    auto it = f.tables.find(pn.table);
    if (it == f.tables.end()) return 0;  // nothing stored yet
    data::StoredTable& t = it->second;
    if (t.readable && data::sameLayout(t.layout, d.def.storageDef())) {
        if (t.version < d.version) {
            f.versions.emplace_back(pn.table, d.version);
            t.version = d.version;
        }
        return 0;
    }
    // A file of a newer release keeps what this one does not know.
    if (t.version > d.version) return data::setFileError(data::ERR_LAYOUT, physical);
    if (!t.readable) return data::setFileError(data::ERR_BAD_DATA, physical);
    rt::logInfo("coremod", "Actualizando la estructura de " + physical + " a la versión " + std::to_string(d.version));
    if (int rc = convert(d, t.layout, physical, renamed, changed)) {
        rt::logError("coremod", "Falló la actualización de " + physical + ": error " + std::to_string(rc));
        return rc;
    }
    t.layout = d.def.storageDef();
    f.versions.emplace_back(pn.table, d.version);
    t.version = d.version;
    return 0;
}

}  // namespace

std::string renamedRecordsText(const std::vector<RenamedRecord>& renamed) {
    if (renamed.empty()) return {};
    constexpr std::size_t shown = 20;
    std::string text =
        "Al actualizar la estructura de los archivos, las mayúsculas, las minúsculas y los acentos dejaron de "
        "distinguir los nombres de sus claves. Estos registros tenían el mismo nombre que otro anterior del mismo "
        "archivo y se les puso delante una marca con un número; no se perdió ningún dato:";
    for (std::size_t i = 0; i < renamed.size() && i < shown; ++i)
        text += "|" + renamed[i].file + ", " + renamed[i].field + ": «" + renamed[i].was + "» ahora es «" +
                renamed[i].now + "»";
    if (renamed.size() > shown)
        text += "|y " + std::to_string(renamed.size() - shown) + " registros más con la misma marca";
    return text +
           ".|Revíselos en sus ventanas, donde la marca los pone al principio de la lista: cámbieles el "
           "nombre o elimínelos si estaban repetidos. Lo que otros archivos anotaban con ese nombre "
           "corresponde ahora al registro sin marca.";
}

int storedVersion(const FileDecl& d0) {
    const FileDecl& d = d0.base ? *d0.base : d0;
    std::string physical;
    data::PhysicalName pn;
    if (!keyedName(d, physical, pn)) return -1;
    FolderTables f;
    readFolder(pn.folder, f);
    auto it = f.tables.find(pn.table);
    return it == f.tables.end() ? -1 : it->second.version;
}

int upgradeFile(const FileDecl& d0, std::vector<RenamedRecord>* renamed) {
    const FileDecl& d = d0.base ? *d0.base : d0;
    std::string physical;
    data::PhysicalName pn;
    if (!keyedName(d, physical, pn)) return 0;
    FolderTables f;
    readFolder(pn.folder, f);
    std::vector<RenamedRecord> mine;
    std::vector<std::string> changed;
    int rc = upgradeIn(d, physical, pn, f, renamed ? *renamed : mine, changed);
    writeVersions(f);
    return rc;
}

void upgradeFiles(const std::vector<const FileDecl*>& files,
                  const std::function<void(const FileDecl&, int code)>& failed, std::vector<RenamedRecord>* renamed,
                  const std::function<void(const FileDecl&, const std::vector<std::string>& lines)>& changed) {
    std::map<std::string, FolderTables> folders;
    std::vector<RenamedRecord> mine;
    for (const FileDecl* d0 : files) {
        const FileDecl& d = d0->base ? *d0->base : *d0;
        std::string physical;
        data::PhysicalName pn;
        if (!keyedName(d, physical, pn)) continue;
        auto [it, fresh] = folders.try_emplace(pn.folder);
        if (fresh) readFolder(pn.folder, it->second);
        std::vector<std::string> lines;
        if (int rc = upgradeIn(d, physical, pn, it->second, renamed ? *renamed : mine, lines)) failed(*d0, rc);
        if (!lines.empty() && changed) changed(*d0, lines);
    }
    for (auto& [path, f] : folders) (void)path, writeVersions(f);
}

}  // namespace clinora::core
