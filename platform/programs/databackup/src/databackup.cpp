#include "platform/programs/databackup/src/databackup.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/cli/command_line.hpp"
#include "platform/cli/server_options.hpp"
#include "platform/data/copy_modes.hpp"
#include "platform/data/embedded_check.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/rt/process.hpp"

namespace clinora::databackup {

namespace fs = std::filesystem;

namespace {

constexpr const char* kDatabase = "clinora.db";

// The database file and its companions are copied through SQLite; the lock
// file belongs to the running stations; the mark of a damaged file stays
// with the file it was left for.
bool sqliteOwned(const fs::path& p) {
    const std::string name = p.filename().string();
    return name == kDatabase || name == std::string(kDatabase) + "-wal" || name == std::string(kDatabase) + "-shm" ||
           name == std::string(kDatabase) + "-journal" || name == "clinora.lck" || name == data::kDamageMark;
}

// The folders of a data folder that hold a database, the folder first.
std::vector<fs::path> databaseFolders(const fs::path& root) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (fs::exists(root / kDatabase, ec)) out.push_back(fs::path());
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec) && fs::exists(it->path() / kDatabase, ec))
            out.push_back(fs::relative(it->path(), root, ec));
    return out;
}

// One database into another through the online backup: one step, so the copy
// is one committed state of the source; readers and writers of the source
// go on meanwhile (its journal is a write-ahead log).
bool copyDatabase(const fs::path& from, const fs::path& to, std::string& error) {
    sqlite3 *src = nullptr, *dst = nullptr;
    auto close = [&] {
        sqlite3_close(src);
        sqlite3_close(dst);
    };
    if (sqlite3_open_v2(from.c_str(), &src, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = "No se puede abrir " + from.string() + ": " + sqlite3_errmsg(src);
        close();
        return false;
    }
    if (sqlite3_open_v2(to.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = "No se puede escribir " + to.string() + ": " + sqlite3_errmsg(dst);
        close();
        return false;
    }
    sqlite3_busy_timeout(src, 10000);
    sqlite3_busy_timeout(dst, 10000);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    int rc = SQLITE_OK;
    if (b) {
        for (int tries = 0; tries < 200; ++tries) {
            rc = sqlite3_backup_step(b, -1);
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
            sqlite3_sleep(50);
        }
        sqlite3_backup_finish(b);
    }
    if (!b || rc != SQLITE_DONE) {
        error = "No se pudo copiar " + from.string() + " a " + to.string() + ": " + sqlite3_errmsg(dst);
        close();
        return false;
    }
    // The copy is read back whole before it counts.
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    if (sqlite3_prepare_v2(dst, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    sqlite3_finalize(check);
    close();
    if (verdict != "ok") {
        error = "La copia " + to.string() + " no pasó la comprobación: " + verdict;
        return false;
    }
    return true;
}

// The other files of one folder (its key, text files), as they are.
bool copyOtherFiles(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(from, ec)) {
        if (!e.is_regular_file(ec) || sqliteOwned(e.path())) continue;
        fs::copy_file(e.path(), to / e.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "No se pudo copiar " + e.path().string() + ": " + ec.message();
            return false;
        }
    }
    if (ec) error = "No se puede leer la carpeta " + from.string() + ": " + ec.message();
    return !ec;
}

// Whether a station holds a lock in the folder's lock file.
bool inUse(const fs::path& folder) {
    const int fd = ::open((folder / "clinora.lck").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

using data::CopyModes;
using data::copyModes;

// What is made meanwhile is never readable by others, not even for a moment.
class MaskedFiles {
public:
    explicit MaskedFiles(const CopyModes& m) : old_(::umask(m.file == 0600 ? 077 : 007)) {}
    ~MaskedFiles() { ::umask(old_); }
    MaskedFiles(const MaskedFiles&) = delete;
    MaskedFiles& operator=(const MaskedFiles&) = delete;

private:
    mode_t old_;
};

// The database and the other files of each folder of `from` into the same
// folder of `to`, with the modes of a copy, each folder told as `done`.
int copyFolders(const fs::path& from, const fs::path& to, const std::vector<fs::path>& folders, const CopyModes& modes,
                const char* done, std::ostream& out, std::string& error) {
    const MaskedFiles masked(modes);
    for (const fs::path& sub : folders) {
        if (!data::makeCopyFolders(to, sub, modes, error) ||
            !copyDatabase(from / sub / kDatabase, to / sub / kDatabase, error) ||
            !copyOtherFiles(from / sub, to / sub, error) || !data::protectCopyFolder(to / sub, modes, error))
            return ExitFailed;
        out << done << " " << (sub.empty() ? fs::path(".") : sub).string() << "\n" << std::flush;
    }
    return ExitDone;
}

// libpq's connection text for the PostgreSQL programs: values quoted.
std::string connectionText(const data::ServerSettings& s) {
    std::string out;
    auto add = [&](const char* key, const std::string& value) {
        if (value.empty()) return;
        std::string q;
        for (char c : value) {
            if (c == '\'' || c == '\\') q += '\\';
            q += c;
        }
        out += std::string(out.empty() ? "" : " ") + key + "='" + q + "'";
    };
    add("host", s.host);
    add("port", std::to_string(s.port));
    add("dbname", s.database);
    add("user", s.user);
    add("passfile", s.passFile);
    add("sslmode", data::effectiveSslMode(s));
    add("sslcert", s.sslCert);
    add("sslkey", s.sslKey);
    add("sslrootcert", s.sslRootCert);
    add("application_name", "clinora-databackup");
    return out;
}

int runTool(const std::vector<std::string>& argv, std::string& error) {
    const rt::LaunchResult r = rt::launch(argv);
    if (!r.started) {
        error = "No se pudo iniciar " + argv[0] + ": " + r.error + " (paquete postgresql-client)";
        return ExitFailed;
    }
    if (r.exitCode != 0) {
        error = argv[0] + " terminó con el código " + std::to_string(r.exitCode) + " (su mensaje está arriba)";
        return ExitFailed;
    }
    return ExitDone;
}

}  // namespace

int backupFolder(const std::string& folder, const std::string& copy, std::ostream& out, std::string& error) {
    std::error_code ec;
    const fs::path root(folder), dest(copy);
    const std::vector<fs::path> folders = databaseFolders(root);
    if (folders.empty()) {
        error = "La carpeta " + folder + " no tiene archivos de datos (" + kDatabase + ")";
        return ExitFailed;
    }
    if (fs::exists(dest, ec) && !fs::is_empty(dest, ec)) {
        error = "La carpeta " + copy + " ya existe y no está vacía: la copia va a una carpeta nueva";
        return ExitRefused;
    }
    return copyFolders(root, dest, folders, copyModes(root), "copiada", out, error);
}

int restoreFolder(const std::string& copy, const std::string& folder, std::ostream& out, std::string& error) {
    const fs::path from(copy), root(folder);
    const std::vector<fs::path> folders = databaseFolders(from);
    if (folders.empty()) {
        error = "La carpeta " + copy + " no es una copia de datos (no tiene " + kDatabase + ")";
        return ExitFailed;
    }
    for (const fs::path& sub : folders)
        if (inUse(root / sub)) {
            error =
                "Hay estaciones usando la carpeta " + (root / sub).string() + ": ciérrelas antes de devolver la copia";
            return ExitRefused;
        }
    // The data come back as the copy keeps them, or as the shared folder
    // they go into has its files: never readable by others, never out of
    // the group's reach.
    CopyModes modes = copyModes(root);
    if (modes.group == gid_t(-1)) modes = copyModes(from);
    if (int rc = copyFolders(from, root, folders, modes, "devuelta", out, error)) return rc;
    // A file found damaged is whole again: the stations may write into it.
    for (const fs::path& sub : folders) {
        std::error_code ec;
        fs::remove(root / sub / data::kDamageMark, ec);
    }
    return ExitDone;
}

int backupServer(const data::ServerSettings& s, const std::string& file, std::ostream& out, std::string& error) {
    std::error_code ec;
    if (fs::exists(file, ec)) {
        error = "El archivo " + file + " ya existe: la copia va a un archivo nuevo";
        return ExitRefused;
    }
    // The connection tried first: its failure told in Spanish, not in pg_dump's words.
    if (const std::string why = data::checkServer(s); !why.empty()) {
        error = data::explainConnectionFailure(s, why);
        return ExitFailed;
    }
    // The copy's folder made as a folder copy's is (the owner's alone), when
    // it is not there: pg_dump would fail in its own English words.
    if (const fs::path folder = fs::absolute(fs::path(file), ec).parent_path(); !fs::exists(folder, ec))
        if (!data::makeCopyFolders(folder, fs::path(), CopyModes{}, error)) return ExitFailed;
    // pg_dump reads the whole database in one snapshot: stations may go on.
    // Its file is the owner's alone from the start.
    {
        const MaskedFiles masked(CopyModes{});
        if (int rc = runTool(
                {"pg_dump", "--format=custom", "--no-owner", "--file=" + file, "--dbname=" + connectionText(s)}, error))
            return rc;
    }
    if (!data::protectCopy(file, false, CopyModes{}, error)) return ExitFailed;
    out << "Copia de la base " << s.database << " en " << file << "\n";
    return ExitDone;
}

int restoreServer(const data::ServerSettings& s, const std::string& file, std::ostream& out, std::string& error) {
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        error = "No se encuentra la copia " + file;
        return ExitFailed;
    }
    data::ServerHoldings held;
    if (data::serverHoldings(s, held, error)) {
        error = data::explainConnectionFailure(s, error);
        return ExitFailed;
    }
    if (held.stations > 0) {
        error = "Hay " + std::to_string(held.stations) +
                (held.stations == 1 ? " estación conectada" : " estaciones conectadas") + " a la base «" + s.database +
                "»: ciérrelas antes de devolver la copia";
        return ExitRefused;
    }
    if (int rc = runTool({"pg_restore", "--clean", "--if-exists", "--no-owner", "--single-transaction",
                          "--dbname=" + connectionText(s), file},
                         error))
        return rc;
    out << "La base " << s.database << " volvió a la copia " << file << "\n";
    return ExitDone;
}

static_assert(ExitDone == cli::ExitHelp && ExitUsage == cli::ExitUsage);

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    cli::CommandLine line(
        "databackup",
        "Copia de seguridad de los datos de Clinora mientras las estaciones trabajan, y su vuelta.\n"
        "Con --carpeta: la carpeta de datos y las carpetas debajo de ella (la copia de SQLite, un estado "
        "completo de cada base aunque se esté escribiendo) a la carpeta nueva de --copia.\n"
        "Con --base: la base del servidor de datos (pg_dump) al archivo de --copia.\n"
        "Con --restaurar, la copia vuelve a su lugar: nunca mientras haya estaciones usándolo.\n"
        "La clave del servidor nunca es un argumento: archivo de claves (--archivo-claves, ~/.pgpass) o "
        "PGPASSWORD.\n\n"
        "Códigos de salida: 0 hecho, 1 falló, 2 opción incorrecta, 3 rechazado (la copia ya existe o hay "
        "estaciones usando los datos).");
    const QCommandLineOption folder("carpeta", "Carpeta de datos.", "carpeta");
    const QCommandLineOption copy("copia", "Carpeta (o archivo, con --base) de la copia.", "destino");
    const QCommandLineOption restore("restaurar", "Devuelve la copia a su lugar.");
    const cli::ServerOptions server;
    line.add({&folder, &copy, &restore});
    server.addTo(line);

    if (const auto done = line.parse(args, out, err)) return *done;
    data::ServerSettings s;
    std::string wrong = server.read(line, s);
    if (line.isSet(folder) == line.isSet(server.base))
        wrong = "Indique --carpeta (una carpeta de datos) o --base (el servidor), una de las dos.";
    else if (line.value(copy).isEmpty())
        wrong = "Falta --copia.";
    if (!wrong.empty()) return line.wrong(err, wrong);

    std::string error;
    int rc;
    const std::string target = line.text(copy);
    if (line.isSet(folder)) {
        const std::string data = line.text(folder);
        rc = line.isSet(restore) ? restoreFolder(target, data, out, error) : backupFolder(data, target, out, error);
    } else {
        rc = line.isSet(restore) ? restoreServer(s, target, out, error) : backupServer(s, target, out, error);
    }
    if (rc) err << error << "\n";
    return rc;
}

}  // namespace clinora::databackup
