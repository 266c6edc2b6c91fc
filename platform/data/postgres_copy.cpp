/*
 * Copies a data folder's SQLite tables to the server and checks each copy by reading it back.
 * copyFolderToServer validates the folder, installs the settings, refuses or backs up what the
 * server holds, then runs copyTables for the folder and the subfolders that have a database.
 * copyTables takes one table at a time through copyOne, which hashes rows while inserting them in
 * one transaction and, after the commit, counts and hashes the new table. The backup runs the same
 * copyTables in the other direction. The first failure stops the work, and tables committed before
 * it stay.
 */
#include "platform/data/postgres_copy.hpp"

#include "platform/data/copy_modes.hpp"
#include "platform/data/file_errors.hpp"

#include <sodium.h>

#include <cstring>
#include <ctime>
#include <filesystem>

namespace clinora::data {

namespace {

// BLAKE2b over each record's values, in stored order; the same on both sides
// because both read through the driver interface.
class Checksum {
public:
    Checksum() {
        // The static makes sodium_init run once however many tables are hashed, and before this
        // object's first hash call.
        [[maybe_unused]] static const int ready = sodium_init();
        crypto_generichash_init(&state_, nullptr, 0, Digest{}.size());
    }
    void row(const FileDef& def, const Slot* cells, const std::string* memo) {
        for (std::size_t i = 0; i < def.fields.size(); ++i) {
            const FieldType t = def.fields[i].type;
            if (t == FieldType::Group) continue;
            if (isTextType(t)) {
                bytes(cells[i].s.data(), cells[i].s.size());
                // The zero byte marks where a text ends: without it the fields "ab", "c" and "a",
                // "bc" would hash alike.
                bytes("\0", 1);
            } else if (isRealType(t)) {
                bytes(&cells[i].r, sizeof(double));
            } else {
                bytes(&cells[i].i, sizeof(std::int64_t));
            }
        }
        if (memo) bytes(memo->data(), memo->size());
        bytes("\n", 1);
    }
    Digest digest() {
        Digest d{};
        // Finalising spends the state, so digest is called once, after the last row.
        crypto_generichash_final(&state_, d.data(), d.size());
        return d;
    }

private:
    void bytes(const void* p, std::size_t n) {
        crypto_generichash_update(&state_, static_cast<const unsigned char*>(p), n);
    }
    crypto_generichash_state state_{};
};

// Reads a whole table in stored order, a page at a time.
template <class F>
int eachPage(Table& t, F&& f) {
    ScanRequest req;
    // A table of 2500 records takes four scans: 1000, 1000, 500 and an empty page that ends the
    // loop.
    req.limit = 1000;
    Page page;
    for (;;) {
        if (int rc = t.scan(req, page)) return rc;
        if (page.size() == 0) return 0;
        if (int rc = f(page)) return rc;
        ScanFrom from;
        from.id = page.rows.back().id;
        // The last row of this page was already handed to f, so the next scan starts after it.
        from.inclusive = false;
        req.from = from;
    }
}

int checksumOf(Table& t, Digest& sum) {
    Checksum c;
    const FileDef& def = t.def();
    int rc = eachPage(t, [&](Page& p) {
        for (std::size_t r = 0; r < p.size(); ++r)
            c.row(def, p.cells.data() + r * def.fields.size(), def.memos.empty() ? nullptr : &p.memos[r]);
        return 0;
    });
    sum = c.digest();
    return rc;
}

int copyOne(Database& from, Database& to, const StoredTable& st, CopiedTable& out, std::string& error) {
    const FileDef& def = st.layout;
    auto failed = [&](int rc, const std::string& what, Database& db) {
        error = what + " " + st.table + " (" + db.folder() + "): " + fileErrorText(rc);
        if (!db.lastMessage().empty()) error += " - " + db.lastMessage();
        return rc;
    };
    std::unique_ptr<Table> src, dst;
    if (int rc = from.open(def, st.table, src)) return failed(rc, "No se pudo abrir", from);
    if (int rc = to.begin(std::chrono::seconds(30))) return failed(rc, "No se pudo empezar la copia de", to);
    // For failures between begin and commit: it ends the open transaction before reporting, so a
    // half-copied table is not kept.
    auto undo = [&](int rc, const std::string& what) {
        to.rollback();
        return failed(rc, what, to);
    };
    if (int rc = to.create(def, st.table)) return undo(rc, "No se pudo crear");
    if (int rc = to.open(def, st.table, dst)) return undo(rc, "No se pudo abrir");
    Record rec(def);
    Checksum sum;
    std::int64_t n = 0;
    int rc = eachPage(*src, [&](Page& p) {
        for (std::size_t r = 0; r < p.size(); ++r) {
            Slot* cells = p.cells.data() + r * def.fields.size();
            std::string* memo = def.memos.empty() ? nullptr : &p.memos[r];
            // Hashed before takeSlots gets the cells as writable, so the sum covers what was
            // scanned.
            sum.row(def, cells, memo);
            rec.takeSlots(cells, memo);
            StoredRow row;
            if (int irc = dst->insert(rec, row)) return irc;
            ++n;
        }
        return 0;
    });
    if (rc) return undo(rc, "No se pudieron copiar los registros de");
    // The structure version goes into the same transaction as the records; a negative one is left
    // out.
    if (st.version >= 0)
        if (int vrc = to.setVersion(st.table, st.version)) return undo(vrc, "No se pudo anotar la versión de");
    if (int crc = to.commit()) return failed(crc, "No se pudo confirmar la copia de", to);
    out.records = n;
    out.checksum = sum.digest();
    // Counted and read again after the commit, so the comparison is against what the target kept,
    // not what was sent. A failure from here on leaves the committed table in place.
    if (int crc = dst->count(out.copied)) return failed(crc, "No se pudo contar", to);
    if (int crc = checksumOf(*dst, out.serverChecksum)) return failed(crc, "No se pudo releer", to);
    return 0;
}

// Copies every table of one database to another and checks each copy.
int copyTables(Database& from, Database& to, std::vector<CopiedTable>& out, std::string& error,
               const std::function<void(const CopiedTable&)>& progress) {
    std::vector<StoredTable> tables;
    if (int rc = from.storedTables(tables)) {
        error = "No se pudieron leer los archivos de " + from.folder() + ": " + from.lastMessage();
        return rc;
    }
    for (const auto& t : tables) {
        CopiedTable c;
        c.folder = from.folder();
        c.table = t.table;
        // A table whose layout can't be read stops the whole copy rather than being skipped.
        if (!t.readable) {
            error = "No se pudo leer la estructura de " + t.table + " (" + from.folder() + ")";
            return ERR_BAD_DATA;
        }
        if (int rc = copyOne(from, to, t, c, error)) return rc;
        // Recorded and reported before the comparison, so the caller also sees the table that did
        // not match.
        out.push_back(c);
        if (progress) progress(c);
        if (!c.same()) {
            error = "La copia de " + t.table + " (" + from.folder() + ") no coincide con el original";
            return ERR_BAD_DATA;
        }
    }
    return 0;
}

std::string thousands(std::int64_t n) {
    std::string digits = std::to_string(n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A dot goes in when the count of digits left is a multiple of three: 1234567 has 7
        // digits, so dots fall before positions 1 and 4, giving 1.234.567.
        if (i && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return out;
}

std::string stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%Y%m%d-%H%M%S", &tm);
    return b;
}

// Keeps the data folder's schemas of the server in a new local folder, one
// folder a schema, so that the same program can copy them back.
int backUpServer(const std::string& root, const std::vector<std::string>& schemas, const std::string& backup,
                 std::int64_t& records, std::string& error) {
    std::error_code ec;
    // An existing folder is refused so that an earlier backup is not mixed with this one.
    if (std::filesystem::exists(backup, ec)) {
        error = "La carpeta de la copia de seguridad ya existe: " + backup;
        return ERR_ACCESS;
    }
    records = 0;
    const CopyModes modes = copyModes(root);
    for (const auto& schema : schemas) {
        // Schema names start with "datos", as serverHoldings selects them: "datos/norte" leaves
        // "/norte", which is added to the backup folder and to the data folder alike, and "datos"
        // itself leaves nothing.
        const std::string rel = schema.substr(std::strlen("datos"));
        const std::string local = backup + rel;
        // Kept as a backup of the folder is: the owner's alone, or the shared folder's group's.
        if (!makeCopyFolders(backup, std::filesystem::path(rel).relative_path(), modes, error)) {
            error = "No se pudo crear la carpeta de la copia de seguridad " + local + ": " + error;
            return ERR_NO_PATH;
        }
        std::shared_ptr<Database> from, to;
        if (int rc = postgresDriver().connect(root + rel, from)) {
            error = postgresDriver().lastMessage();
            return rc;
        }
        if (int rc = sqliteDriver().connect(local, to)) {
            error = "No se pudo abrir la carpeta " + local + ": " + sqliteDriver().lastMessage();
            return rc;
        }
        std::vector<CopiedTable> kept;
        if (int rc = copyTables(*from, *to, kept, error, {})) return rc;
        for (const auto& k : kept) records += k.records;
        if (!protectCopyFolder(local, modes, error)) return ERR_ACCESS;
    }
    return 0;
}

}  // namespace

int copyFolderToServer(const std::string& folder, ServerSettings s, std::vector<CopiedTable>& out, std::string& error,
                       const std::function<void(const CopiedTable&)>& progress, const CopyOptions& options,
                       CopyReport* report) {
    out.clear();
    PhysicalName root;
    // The made-up file name gives splitPhysicalName something to split off; only the folder part
    // is used.
    if (!splitPhysicalName(folder + "/X.TPS", root)) {
        error = "Carpeta de datos inválida: " + folder;
        return ERR_BAD_NAME;
    }
    std::error_code ec;
    if (!std::filesystem::exists(root.folder + "/clinora.db", ec)) {
        error = "La carpeta " + root.folder + " no tiene archivos de datos (clinora.db)";
        return ERR_NO_FILE;
    }
    s.folder = root.folder;
    // Must come before the driver connections below: postgresDriver reads these settings to decide
    // which folders live on the server and what their schemas are called. They stay in force even
    // when the copy is refused.
    setServerSettings(s);
    CopyReport own;
    CopyReport& r = report ? *report : own;
    r = {};
    if (int rc = serverHoldings(s, r.found, error)) return rc;
    const std::string where = "la base «" + s.database + "» del servidor" + (s.host.empty() ? "" : " " + s.host);
    if (r.found.stations > 0) {
        error = "Hay " + std::to_string(r.found.stations) +
                (r.found.stations == 1 ? " estación conectada" : " estaciones conectadas") + " a " + where +
                ": ciérrelas antes de copiar. No se copió nada.";
        return ERR_EXCLUSIVE;
    }
    // Tables without records don't count as data, so a server that has only empty ones needs
    // neither options.replace nor a backup.
    if (r.found.records > 0) {
        if (!options.replace) {
            error = "En " + where + " ya hay datos: " + thousands(r.found.records) + " registros en " +
                    std::to_string(r.found.tables) + " archivos. No se copió nada.";
            return ERR_EXCLUSIVE;
        }
        // The default name is a sibling of the data folder, which keeps the backup out of the walk
        // for subfolders below.
        r.backup = options.backup.empty() ? root.folder + "-respaldo-servidor-" + stamp() : options.backup;
        if (int rc = backUpServer(root.folder, r.found.schemas, r.backup, r.backedUp, error)) {
            error = "No se pudo guardar la copia de lo que hay en el servidor; no se copió nada. " + error;
            return rc;
        }
    }
    // The root is already known to hold a clinora.db; a subfolder joins only if it has its own.
    std::vector<std::string> folders{root.folder};
    for (auto it = std::filesystem::recursive_directory_iterator(root.folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && std::filesystem::exists(it->path() / "clinora.db", ec))
            folders.push_back(it->path().string());

    for (const auto& f : folders) {
        std::shared_ptr<Database> from, to;
        if (int rc = sqliteDriver().connect(f, from)) {
            error = "No se pudo abrir la carpeta " + f + ": " + sqliteDriver().lastMessage();
            return rc;
        }
        if (int rc = postgresDriver().connect(f, to)) {
            error = postgresDriver().lastMessage();
            return rc;
        }
        if (int rc = copyTables(*from, *to, out, error, progress)) return rc;
    }
    return 0;
}

}  // namespace clinora::data
