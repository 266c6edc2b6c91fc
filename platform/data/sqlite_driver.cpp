// The SQLite driver: a folder is one database file, a physical file one table.
// Here: the database file (made whole, checked, found damaged), connections
// (opened, kept idle for the next open of their folder) and the driver that
// opens a folder's database. Every value is bound as a parameter, and the
// identifiers come from checked definitions, always quoted.
#include "platform/data/connection_counts.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/embedded_check.hpp"
#include "platform/data/embedded_flush.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/data/keyfold.hpp"
#include "platform/data/locks.hpp"
#include "platform/data/read_query_driver.hpp"
#include "platform/data/savepoint.hpp"
#include "platform/data/sql_layout.hpp"
#include "platform/data/sqlite_internal.hpp"
#include "platform/data/word_index_driver.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"

#include <fcntl.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace clinora::data::lite {

std::atomic<bool> g_flushToDisk{true};  // setEmbeddedFlush

// A database found damaged while it is used (a page of a table, which the
// start-up's check of the file does not read): said once a file, in a box
// and in the log, with what to do; what each failure says after it (the
// windows' boxes give it) names the file and the remedy. From then on no
// process writes anything more into it (damaged() below) until it is
// restored: the finder leaves a mark beside the file, which the other
// stations read before each save and each single write, and the start-up
// before it opens anything.
namespace {
struct Damaged {
    std::mutex m;
    std::map<std::string, std::string> files;  // path: what is wrong
    std::atomic<unsigned> found{0};
};
Damaged& damagedFiles() {
    static Damaged d;
    return d;
}
std::string remedy(const std::string& folder) {
    return "Cierre el programa en todas las estaciones y devuelva la última copia de la carpeta de datos con "
           "databackup (databackup --carpeta " +
           folder + " --copia <carpeta de la copia> --restaurar).";
}
std::string markPath(const std::string& folder) { return folder + "/" + kDamageMark; }

// What the mark beside the folder's file says; empty when there is none.
std::string markedDamage(const std::string& folder) {
    const int fd = ::open(markPath(folder).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char text[256];
    const ssize_t n = ::read(fd, text, sizeof text);
    ::close(fd);
    const std::string what = n > 0 ? std::string(text, std::size_t(n)) : std::string();
    return what == "no es una base de datos" ? what : std::string("parte de su contenido está dañada");
}

// The mark, in the umask's modes as the database file, so every station of
// a shared folder may read it and the restore may remove it. Why it could
// not be left ("" when it was).
std::string leaveMark(const std::string& folder, const std::string& what) {
    const int fd = ::open(markPath(folder).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    std::string why = fd < 0 ? std::strerror(errno) : "";
    if (fd >= 0) {
        const bool written = ::write(fd, what.data(), what.size()) == ssize_t(what.size());
        if (::fsync(fd) != 0 || !written) why = std::strerror(errno);
        ::close(fd);
    }
    if (!why.empty()) rt::logError("data", "No se pudo dejar la marca de archivo dañado en " + folder + ": " + why);
    return why;
}

// Known damaged in this process from now on; the box and the log the first
// time, and the finder (`mark`) leaves the mark. True when it was not known
// before.
bool noteDamaged(const std::string& folder, const std::string& what, bool mark) {
    const std::string path = folder + "/" + kDatabaseFile;
    Damaged& d = damagedFiles();
    {
        std::lock_guard lock(d.m);
        if (!d.files.emplace(path, what).second) return false;
    }
    d.found.fetch_add(1);
    const std::string unmarked = mark ? leaveMark(folder, what) : std::string();
    std::string text = "El archivo de la base de datos " + path + " está dañado: " + what +
                       ".|Lo que se lea de él puede faltar y no se graba nada en él.|";
    if (!unmarked.empty())
        text += "No se pudo dejar junto a él la marca que avisa a las demás estaciones (" + markPath(folder) + ": " +
                unmarked + "); el aviso queda en el propio archivo.|";
    text += remedy(folder);
    rt::logError("data", text);
    rt::message(text, Title::Error, rt::Icon::Hand);
    return true;
}

constexpr const char* kSomePartDamaged = "parte de su contenido está dañada";
// The header's application id of a file noted damaged ("DANO").
constexpr int kDamagedId = 0x44414E4F;
}  // namespace

std::string tellDamaged(const std::string& folder, bool none, bool& first) {
    const std::string what = none ? "no es una base de datos" : kSomePartDamaged;
    first = noteDamaged(folder, what, true);
    return "El archivo de la base de datos " + folder + "/" + kDatabaseFile + " está dañado: " + what + ". " +
           remedy(folder);
}

bool flagDamagedHeader(const std::string& folder) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2((folder + "/" + kDatabaseFile).c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(h, 2000);
        rc = sqlite3_exec(h, ("PRAGMA application_id = " + std::to_string(kDamagedId)).c_str(), nullptr, nullptr,
                          nullptr);
    }
    if (rc != SQLITE_OK)
        rt::logError("data", "No se pudo anotar el daño en el archivo de la base de datos de " + folder + ": " +
                                 (h ? sqlite3_errmsg(h) : sqlite3_errstr(rc)));
    sqlite3_close(h);
    return rc == SQLITE_OK;
}

bool damagedHeader(sqlite3* h) {
    sqlite3_stmt* st = nullptr;
    const bool noted = sqlite3_prepare_v2(h, "PRAGMA application_id", -1, &st, nullptr) == SQLITE_OK &&
                       sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == kDamagedId;
    sqlite3_finalize(st);
    return noted;
}

std::string damagedRefusal(const std::string& folder, unsigned& seen) {
    Damaged& d = damagedFiles();
    const unsigned now = d.found.load();
    if (now == seen) return {};
    seen = now;
    const std::string path = folder + "/" + kDatabaseFile;
    std::lock_guard lock(d.m);
    auto f = d.files.find(path);
    if (f == d.files.end()) return {};
    return "El archivo de la base de datos " + path + " está dañado: " + f->second +
           ". No se graba nada en él hasta que se devuelva su última copia. " + remedy(folder);
}

bool SqliteDatabase::damaged() {
    if (damaged_.empty()) {
        damaged_ = damagedRefusal(folder_, damageSeen_);
        if (!damaged_.empty() && db_) sqlite3_exec(db_, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
    }
    return !damaged_.empty();
}

bool SqliteDatabase::damagedForWriting(bool header) {
    if (damaged_.empty()) {
        if (const std::string what = markedDamage(folder_); !what.empty())
            noteDamaged(folder_, what, false);
        else if (header && db_ && headerNoted())
            noteDamaged(folder_, kSomePartDamaged, false);
    }
    return damaged();
}

bool SqliteDatabase::headerNoted() {
    if (!headerRead_ && headerRead_.prepare(db_, "PRAGMA application_id") != SQLITE_OK) return false;
    const bool noted =
        sqlite3_step(headerRead_.get()) == SQLITE_ROW && sqlite3_column_int(headerRead_.get(), 0) == kDamagedId;
    headerRead_.rewind();
    return noted;
}

void SqliteDatabase::flagHeaderWhenDue() {
    if (!headerDue_ || inTransaction()) return;
    headerDue_ = false;
    flagDamagedHeader(folder_);
}

// How a connection syncs its commits: to the disk before they return, unless
// a test or benchmark turned flushing off.
const char* syncPragma() {
    return g_flushToDisk.load(std::memory_order_relaxed) ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF";
}

// A new database file appears whole, never as an empty file: it is made
// aside and linked into place (a link never replaces what another station
// made meanwhile). An empty file in its place is then nobody's new company.
void makeDatabaseFile(const std::string& path) {
    static std::atomic<unsigned> parts{0};
    const std::string part = path + ".nueva" + std::to_string(::getpid()) + "." + std::to_string(++parts);
    // The process's umask, as every other file (SQLite's own mode is 0644),
    // so a folder a group of users shares stays writable for all of them;
    // its journals follow it.
    const int fd = ::open(part.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return;
    ::close(fd);
    sqlite3* h = nullptr;
    bool made = sqlite3_open_v2(part.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
    made = made && sqlite3_exec(h, syncPragma(), nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(h, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(h, kLayoutTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    made = sqlite3_close(h) == SQLITE_OK && made;  // the last close writes its journal into the file
    // A mark of a damaged file that is no longer there is not this file's.
    if (made && ::link(part.c_str(), path.c_str()) == 0)
        ::unlink((path.substr(0, path.rfind('/') + 1) + kDamageMark).c_str());
    for (const char* extra : {"", "-wal", "-shm"}) ::unlink((part + extra).c_str());
}

// The handle the folder check opened, kept for this thread's next
// connection to the same file: SQLite then reads the schema (every table's
// statement parsed) once at start instead of twice. Taken only while the
// path still names the file that was checked.
struct CheckedHandle {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    sqlite3* h = nullptr;
};
struct CheckedHandles {
    std::vector<CheckedHandle> kept;
    ~CheckedHandles() {
        for (auto& k : kept) sqlite3_close_v2(k.h);
    }
    void keep(const std::string& path, const struct stat& st, sqlite3* h) {
        drop(path);
        if (kept.size() >= 2) drop(kept.front().path);
        kept.push_back({path, st.st_dev, st.st_ino, h});
    }
    void drop(const std::string& path) {
        for (auto k = kept.begin(); k != kept.end(); ++k)
            if (k->path == path) {
                sqlite3_close_v2(k->h);
                kept.erase(k);
                return;
            }
    }
    sqlite3* take(const std::string& path, const struct stat& st) {
        for (auto k = kept.begin(); k != kept.end(); ++k) {
            if (k->path != path) continue;
            sqlite3* h = k->h;
            const bool same = k->dev == st.st_dev && k->ino == st.st_ino;
            kept.erase(k);
            if (same) return h;
            sqlite3_close_v2(h);
            return nullptr;
        }
        return nullptr;
    }
};
thread_local CheckedHandles t_checked;

int codeOf(int rc) {
    if (rc == SQLITE_CORRUPT_INDEX) return 38;  // "Archivo con claves invalidas"
    switch (rc & 0xFF) {
    case SQLITE_NOMEM: return 8;  // "Memoria insuficiente"
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return 0;
    case SQLITE_CONSTRAINT: return ERR_DUPLICATE;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return ERR_BAD_DATA;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ERR_ACCESS;
    default: return ERR_DRIVER;
    }
}

int SqliteDatabase::connect() {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder_, ec)) return ERR_NO_PATH;
    std::string path = folder_ + "/" + kDatabaseFile;
    // Memory statistics cost a global mutex on every allocation; nothing
    // reads them. Only possible before the library's first use.
    static const bool quiet = [] {
        if (!sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0)) sqlite3_initialize();
        return true;
    }();
    (void)quiet;
    if (struct stat st{}; ::stat(path.c_str(), &st) != 0) {
        makeDatabaseFile(path);
    } else if (S_ISREG(st.st_mode) && st.st_size == 0) {
        // SQLite would take it for a new database and drop its journal.
        message_ = "El archivo de la base de datos " + path + " está vacío";
        return lastCode_ = ERR_BAD_DATA;
    } else {
        db_ = t_checked.take(path, st);
    }
    int rc = SQLITE_OK;
    if (!db_)
        rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &waitBusy, this);
    sqlite3_wal_hook(db_, &committed, this);
    // WAL: readers never block the writer. FULL sync: a commit is on the
    // disk when it returns, so what follows it (the fiscal print, the
    // receipt, the cash drawer) never outlives a power cut that the
    // document did not. Switching a file to WAL takes its lock without
    // the busy handler, so stations opening it at once take turns here.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyMs);
    while ((rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) == SQLITE_BUSY &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (rc != SQLITE_OK) return fail(rc);
    for (const char* sql : {syncPragma(), "PRAGMA foreign_keys=OFF", "PRAGMA cache_size=-16000"}) {
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    rc = sqlite3_exec(db_, kLayoutTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return 0;
}

void SqliteDatabase::resumed() {
    idsKept_.clear();
    versions_ = -1;
}

int SqliteDatabase::fail(int rc) {
    ++epoch_;
    ++rowsToken_;
    message_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if ((rc & 0xFF) == SQLITE_FULL)
        message_ = "El disco de la carpeta " + folder_ +
                   " está lleno: no se grabó nada.|Libere espacio en ese disco y vuelva a intentarlo.";
    else if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) {
        // A file that is no database has no header to note it in; every
        // station's next use of it finds that alone.
        bool first = false;
        message_ = tellDamaged(folder_, (rc & 0xFF) == SQLITE_NOTADB, first);
        headerDue_ = headerDue_ || (first && (rc & 0xFF) == SQLITE_CORRUPT);
        flagHeaderWhenDue();
    } else if ((rc & 0xFF) == SQLITE_CANTOPEN)
        message_ += " (" + folder_ + "/" + kDatabaseFile + ")";
    else if ((rc & 0xFF) == SQLITE_BUSY)
        message_ = kHeldElsewhere;
    lastCode_ = codeOf(rc);
    // A save that meets the damage rolls back and shows the driver's words
    // (the file and the remedy), not the bare 36.
    if (lastCode_ == ERR_BAD_DATA && inTransaction()) lastCode_ = ERR_DRIVER;
    // A write refused since its file was found damaged says so, as the driver's words.
    if ((rc & 0xFF) == SQLITE_READONLY && damaged()) {
        message_ = damaged_;
        lastCode_ = ERR_DRIVER;
    }
    return lastCode_;
}

int SqliteDatabase::waitBusy(void* self, int tries) {
    auto* db = static_cast<SqliteDatabase*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) db->busySince_ = now;
    if (now - db->busySince_ >= std::chrono::milliseconds(db->busyMs_)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    return 1;
}

int SqliteDatabase::committed(void* self, sqlite3* h, const char* schema, int pages) {
    static_cast<SqliteDatabase*>(self)->turn_.leave();
    if (pages >= kCheckpointPages) sqlite3_wal_checkpoint_v2(h, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return SQLITE_OK;
}

void SqliteDatabase::upperOf(sqlite3_context* cx, int, sqlite3_value** v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    if (!p) return sqlite3_result_null(cx);
    const std::string u = rt::upper(std::string_view(p, std::size_t(sqlite3_value_bytes(v[0]))));
    sqlite3_result_text(cx, u.data(), int(u.size()), SQLITE_TRANSIENT);
}

std::atomic<std::uint64_t> g_sqliteConnections{0};

// A thread's connections whose last file closed, kept for the next open of
// their folder: a window or a report that opens and closes its files each
// time connects, reads the schema, prepares its statements, and at the
// close checkpoints and syncs the database, over and over. The last few are
// kept; one is taken again only while its database file is still the same
// file, readable and writable, with the same size and header (another
// program's change goes through the journal, which every connection
// reads), so a file replaced, removed, trashed or made unreadable meanwhile
// gets a connection of its own. What the connection assumed about tables no
// handle of its own had open is asked again. Durability is the same: a
// commit is in the journal either way, and the checkpoint comes with the
// journal's size or at the thread's end.
class IdleSqliteConnections {
public:
    static constexpr std::size_t kKept = 4;
    ~IdleSqliteConnections() {
        t_gone = true;
        for (auto& k : kept_) delete k.db;
    }
    static IdleSqliteConnections* mine() {
        if (t_gone) return nullptr;
        thread_local IdleSqliteConnections idle;
        return &idle;
    }
    // The connection wrapped so that its last release gives it back here.
    static std::shared_ptr<SqliteDatabase> share(SqliteDatabase* db) {
        return std::shared_ptr<SqliteDatabase>(db, [owner = std::this_thread::get_id(),
                                                    pid = ::getpid()](SqliteDatabase* d) {
            IdleSqliteConnections* idle = owner == std::this_thread::get_id() && pid == ::getpid() ? mine() : nullptr;
            if (!idle || !idle->keep(d)) delete d;
        });
    }
    SqliteDatabase* take(const std::string& folder) {
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->folder != folder) continue;
            Kept k = *it;
            kept_.erase(it);
            FileStamp now;
            // The schema is read through the connection, so a table another
            // program remade (still in the journal) is seen too: what the
            // connection knew of its tables would be stale.
            if (stampOf(*k.db, now) && now == k.stamp && schemaOf(*k.db) == k.schema) {
                k.db->resumed();
                return k.db;
            }
            // Closed without writing its journal into a file that is no
            // longer the one it knew.
            sqlite3_db_config(k.db->handle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            delete k.db;
            return nullptr;
        }
        return nullptr;
    }

private:
    struct FileStamp {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        std::array<char, 100> header{};
        bool operator==(const FileStamp&) const = default;
    };
    struct Kept {
        std::string folder;
        SqliteDatabase* db;
        FileStamp stamp;
        std::int64_t schema = -1;
    };
    static std::int64_t schemaOf(SqliteDatabase& db) {
        sqlite3_stmt* st = nullptr;
        std::int64_t v = -1;
        if (sqlite3_prepare_v2(db.handle(), "PRAGMA schema_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return v;
    }
    // Never an open and close of the file of its own: that would drop the
    // process's locks on it. The header is read through the connection's.
    static bool stampOf(SqliteDatabase& db, FileStamp& out) {
        const std::string path = db.folder() + "/" + kDatabaseFile;
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 || ::access(path.c_str(), R_OK | W_OK) != 0) return false;
        out.dev = st.st_dev, out.ino = st.st_ino, out.size = st.st_size;
        sqlite3_file* file = nullptr;
        if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
            !file->pMethods)
            return false;
        return file->pMethods->xRead(file, out.header.data(), int(out.header.size()), 0) == SQLITE_OK;
    }
    bool keep(SqliteDatabase* db) {
        if (!db->ready || db->inTransaction()) return false;
        Kept k{db->folder(), db, {}};
        if (!stampOf(*db, k.stamp) || (k.schema = schemaOf(*db)) < 0) return false;
        if (kept_.size() >= kKept) {
            delete kept_.front().db;
            kept_.erase(kept_.begin());
        }
        kept_.push_back(std::move(k));
        return true;
    }
    std::vector<Kept> kept_;
    static thread_local bool t_gone;  // the thread's list is gone: close at once

public:
    // Closed as at a thread's end: each one's journal written into its file.
    void closeAll() {
        std::vector<Kept> kept;
        kept.swap(kept_);
        for (auto& k : kept) delete k.db;
    }
};
thread_local bool IdleSqliteConnections::t_gone = false;

class SqliteDriver final : public Driver {
public:
    const char* name() const override { return "SQLite"; }
    int connect(const std::string& folder, std::shared_ptr<Database>& out) override {
        thread_local std::map<std::string, std::weak_ptr<SqliteDatabase>> open;
        return cachedConnection(open, folder, out, lastMessage_, [&](std::shared_ptr<SqliteDatabase>& db) {
            IdleSqliteConnections* idle = IdleSqliteConnections::mine();
            if (SqliteDatabase* kept = idle ? idle->take(folder) : nullptr) {
                db = IdleSqliteConnections::share(kept);
                return 0;
            }
            db = IdleSqliteConnections::share(new SqliteDatabase(folder));
            int rc = db->connect();
            if (!rc) g_sqliteConnections.fetch_add(1, std::memory_order_relaxed);
            db->ready = rc == 0;
            return rc;
        });
    }
    std::string lastMessage() const override { return lastMessage_; }
    static thread_local std::string lastMessage_;
};
thread_local std::string SqliteDriver::lastMessage_;

}  // namespace clinora::data::lite

namespace clinora::data {

std::uint64_t embeddedConnectionsMade() { return g_sqliteConnections.load(std::memory_order_relaxed); }

DatabaseFile checkEmbeddedDatabase(const std::string& folder) {
    DatabaseFile out;
    out.path = folder + "/" + kDatabaseFile;
    struct stat st {};
    if (::stat(out.path.c_str(), &st) != 0) return out;
    if (st.st_size == 0) {
        out.state = StoredDatabase::Empty;
        return out;
    }
    if (std::string what = lite::markedDamage(folder); !what.empty()) {
        out.state = StoredDatabase::Damaged;
        out.reason = std::move(what);
        return out;
    }
    // As the process opens files: by its effective user and capabilities.
    // The lock file too: without it every file of the folder fails to open.
    for (const std::string& file :
         {out.path, out.path + "-wal", out.path + "-shm", folder + "/" + std::string(kLockFile)}) {
        if (::faccessat(AT_FDCWD, file.c_str(), F_OK, AT_EACCESS) != 0 ||
            ::faccessat(AT_FDCWD, file.c_str(), R_OK | W_OK, AT_EACCESS) == 0)
            continue;
        out.state = StoredDatabase::Unwritable;
        out.reason = std::strerror(errno);
        out.path = file;
        return out;
    }
    out.state = StoredDatabase::Sound;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(out.path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, 10000);
        rc = sqlite3_exec(h, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
        // Without that table (a database of another program) it is no damage.
        if (rc == SQLITE_OK) {
            const int layout = sqlite3_exec(h, "SELECT count(*) FROM \"~layout\"", nullptr, nullptr, nullptr);
            if ((layout & 0xFF) == SQLITE_CORRUPT || (layout & 0xFF) == SQLITE_NOTADB) rc = layout;
        }
        // Found damaged by a station that could leave no mark, or whose mark was removed.
        if (rc == SQLITE_OK && lite::damagedHeader(h)) rc = SQLITE_CORRUPT;
    }
    if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) {
        out.state = StoredDatabase::Damaged;
        out.reason = (rc & 0xFF) == SQLITE_NOTADB ? "no es una base de datos" : "parte de su contenido está dañada";
    }
    if (rc == SQLITE_OK && out.state == StoredDatabase::Sound)
        t_checked.keep(out.path, st, h);
    else
        sqlite3_close(h);
    return out;
}

void setEmbeddedFlush(bool on) { g_flushToDisk.store(on, std::memory_order_relaxed); }
bool embeddedFlush() { return g_flushToDisk.load(std::memory_order_relaxed); }

void closeKeptConnections() {
    if (IdleSqliteConnections* idle = IdleSqliteConnections::mine()) idle->closeAll();
    while (!t_checked.kept.empty()) t_checked.drop(t_checked.kept.front().path);
}

Driver& sqliteDriver() {
    static SqliteDriver d;
    return d;
}

}  // namespace clinora::data
