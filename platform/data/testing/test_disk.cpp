/*
 * Puts a layer between SQLite and its real default file system: calls go on to the real one, while
 * the layer notes for each named file the bytes that would survive a power cut. vOpen wraps the
 * real file and records its first content, xSync replaces that record, vDelete blanks it, and
 * xWrite refuses writes to filled folders. The global g_disk is the disk new files join, and each
 * watched file keeps its own share of it. A connection stays with the file system it was opened
 * through, so a TestDisk must exist before the connections it is to watch.
 */
#include "platform/data/testing/test_disk.hpp"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <set>

#include "platform/data/connection_counts.hpp"
#include "platform/data/embedded_flush.hpp"

namespace clinora::data::testing {

namespace fs = std::filesystem;

// Shared by the TestDisk and the files opened under it; the mutex guards the maps and the folder
// set, since connections on several threads may reach them. It is mutable because the const isFull
// locks it too.
struct TestDisk::Impl {
    mutable std::mutex mutex;
    // An empty string is a file of zero bytes, which cut() writes; none is a file cut() leaves
    // out.
    std::map<std::string, std::optional<std::string>> lasting;  // by full path; none: not on the disk
    std::map<std::string, int> syncs;
    std::set<std::string> full;  // folders, as given to fill

    // Reads what the system shows now, unsynced writes included. It takes no lock, so seen() and
    // settle() can call it while holding the mutex, which is not recursive.
    static std::optional<std::string> onDisk(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Only the first sight counts. If a file synced as "A" has grown to "AB" unsynced, opening it
    // again must leave "A" as its lasting content.
    void seen(const std::string& path) {
        std::lock_guard lock(mutex);
        if (!lasting.count(path)) lasting[path] = onDisk(path);
    }
    void synced(const std::string& path, std::string content) {
        std::lock_guard lock(mutex);
        lasting[path] = std::move(content);
        ++syncs[path];
    }
    bool isFull(const std::string& path) const;
    // The entry stays, holding none, instead of being erased: a file made again under this name is
    // then not taken by seen() and counts as absent until its first sync or settle().
    void deleted(const std::string& path) {
        std::lock_guard lock(mutex);
        lasting[path] = std::nullopt;
    }
};

namespace {

std::shared_ptr<TestDisk::Impl> g_disk;  // the disk in use; none: files pass straight through
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs{};

// One file: ours, then the real file's own structure.
struct File {
    // Must come first, as SQLite hands back a sqlite3_file* that of() casts to File. SQLite
    // supplies raw memory and runs no constructor, so the other members are plain pointers, set by
    // vOpen and freed by xClose.
    sqlite3_file base;
    std::shared_ptr<TestDisk::Impl>* disk;  // null: not watched
    std::string* path;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return of(f)->real(); }
const sqlite3_io_methods* methods(sqlite3_file* f) { return real(f)->pMethods; }

std::string contentOf(sqlite3_file* r) {
    sqlite3_int64 size = 0;
    if (r->pMethods->xFileSize(r, &size) != SQLITE_OK || size <= 0) return {};
    std::string out(std::size_t(size), '\0');
    if (r->pMethods->xRead(r, out.data(), int(size), 0) != SQLITE_OK) return {};
    return out;
}

// Our two allocations go whatever the real close returned; for an unwatched file both are null and
// delete does nothing. Dropping the share may free the Impl if its TestDisk is already gone.
int xClose(sqlite3_file* f) {
    int rc = methods(f)->xClose(real(f));
    delete of(f)->disk;
    delete of(f)->path;
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return methods(f)->xRead(real(f), p, n, o); }
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // Refused before the real file is touched, so its bytes stay as they were. Reads, truncations
    // and syncs still pass.
    if (of(f)->disk && (*of(f)->disk)->isFull(*of(f)->path)) return SQLITE_FULL;
    return methods(f)->xWrite(real(f), p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 n) { return methods(f)->xTruncate(real(f), n); }
// The real sync runs first and only its success makes the content lasting. The whole file is then
// copied, so the record never mixes synced and unsynced parts.
int xSync(sqlite3_file* f, int flags) {
    const int rc = methods(f)->xSync(real(f), flags);
    if (rc == SQLITE_OK && of(f)->disk) (*of(f)->disk)->synced(*of(f)->path, contentOf(real(f)));
    return rc;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* n) { return methods(f)->xFileSize(real(f), n); }
int xLock(sqlite3_file* f, int l) { return methods(f)->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return methods(f)->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return methods(f)->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
    return methods(f)->xShmMap(real(f), pg, sz, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) { return methods(f)->xShmLock(real(f), offset, n, flags); }
void xShmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return methods(f)->xShmUnmap(real(f), del); }
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return methods(f)->xFetch(real(f), o, n, p); }
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return methods(f)->xUnfetch(real(f), o, p); }

// Filled by position, so the order must follow SQLite's struct. Version 3 tells SQLite that the
// shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {3,
                                     &xClose,
                                     &xRead,
                                     &xWrite,
                                     &xTruncate,
                                     &xSync,
                                     &xFileSize,
                                     &xLock,
                                     &xUnlock,
                                     &xCheckReservedLock,
                                     &xFileControl,
                                     &xSectorSize,
                                     &xDeviceCharacteristics,
                                     &xShmMap,
                                     &xShmLock,
                                     &xShmBarrier,
                                     &xShmUnmap,
                                     &xFetch,
                                     &xUnfetch};

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* mine = of(f);
    // SQLite calls xClose after a failed open if pMethods is set. It therefore stays null until
    // the real open has succeeded, and a failure leaves nothing of ours to free.
    mine->base.pMethods = nullptr;
    mine->disk = nullptr;
    mine->path = nullptr;
    const int rc = g_real->xOpen(g_real, name, mine->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    // SQLite passes a null name for temporary files; these are forwarded but not watched.
    if (name && g_disk) {
        mine->disk = new std::shared_ptr<TestDisk::Impl>(g_disk);
        mine->path = new std::string(name);
        g_disk->seen(name);
    }
    mine->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int vDelete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = g_real->xDelete(g_real, name, syncDir);
    // A delete that fails, as for a missing file, leaves the record alone.
    if (rc == SQLITE_OK && g_disk) g_disk->deleted(name);
    return rc;
}
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
int vRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int vSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int vCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int vGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

// The table is filled once per process, but registered for each TestDisk, which makes it the
// default again after an earlier destructor gave that place back.
void install() {
    if (!g_real) {
        sqlite3_initialize();
        // Must be looked up before ours is registered: afterwards the default would be ours, and
        // each call would forward to itself.
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs.iVersion = 2;
        // SQLite allocates this many bytes per file: our File, then the real structure that real()
        // finds right behind it.
        g_vfs.szOsFile = int(sizeof(File)) + g_real->szOsFile;
        g_vfs.mxPathname = g_real->mxPathname;
        g_vfs.zName = "power-cut";
        g_vfs.xOpen = &vOpen;
        g_vfs.xDelete = &vDelete;
        g_vfs.xAccess = &vAccess;
        g_vfs.xFullPathname = &vFullPathname;
        g_vfs.xRandomness = &vRandomness;
        g_vfs.xSleep = &vSleep;
        g_vfs.xCurrentTime = &vCurrentTime;
        g_vfs.xGetLastError = &vGetLastError;
        g_vfs.xCurrentTimeInt64 = &vCurrentTimeInt64;
    }
    sqlite3_vfs_register(&g_vfs, 1);
}

// Only files directly in the folder match: /tmp/a/x.db is in /tmp/a/../a, but /tmp/a/b/x.db is not
// in /tmp/a. The weak form also accepts paths that do not exist.
bool inFolder(const std::string& path, const std::string& folder) {
    return fs::weakly_canonical(fs::path(path).parent_path()) == fs::weakly_canonical(folder);
}

}  // namespace

bool TestDisk::Impl::isFull(const std::string& path) const {
    std::lock_guard lock(mutex);
    for (const std::string& folder : full)
        if (inFolder(path, folder)) return true;
    return false;
}

// The former flush setting is saved in the initialiser list, before the body changes it. Kept
// connections are closed because they would go on using the file system they were opened with,
// unseen by this disk.
TestDisk::TestDisk() : impl_(std::make_shared<Impl>()), flushed_(embeddedFlush()) {
    closeKeptConnections();
    setEmbeddedFlush(true);  // as a station has it
    install();
    g_disk = impl_;
}

// Files still open keep their share of the disk until they close.
TestDisk::~TestDisk() {
    closeKeptConnections();
    // Only the default changes. Ours stays registered, and files still open go on working through
    // it.
    sqlite3_vfs_register(g_real, 1);
    g_disk.reset();
    setEmbeddedFlush(flushed_);
}

void TestDisk::settle() {
    std::lock_guard lock(impl_->mutex);
    // Covers just the paths already seen; one that is gone by now becomes none.
    for (auto& [path, content] : impl_->lasting) content = Impl::onDisk(path);
}

int TestDisk::syncs(const std::string& folder) const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    // A database and its log count together: two syncs of x.db and three of x.db-wal give 5.
    for (const auto& [path, count] : impl_->syncs)
        if (inFolder(path, folder)) n += count;
    return n;
}

// Leaves the disk running, so it can be called at several moments of one test. Files of the same
// name in the target are overwritten, others there stay.
void TestDisk::cut(const std::string& folder, const std::string& to) const {
    std::lock_guard lock(impl_->mutex);
    fs::create_directories(to);
    for (const auto& [path, content] : impl_->lasting)
        if (content && inFolder(path, folder))
            std::ofstream(fs::path(to) / fs::path(path).filename(), std::ios::binary) << *content;
}

// The folder is kept as spelled, so lifting the refusal needs the same string that set it. Files
// already open are affected too, as xWrite asks at every write.
void TestDisk::fill(const std::string& folder, bool full) {
    std::lock_guard lock(impl_->mutex);
    if (full)
        impl_->full.insert(folder);
    else
        impl_->full.erase(folder);
}

}  // namespace clinora::data::testing
