// The copy of a data folder taken while a station writes, put back and
// compared; the server's database dumped and restored; the options.
#include "platform/programs/databackup/src/databackup.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "platform/data/embedded_check.hpp"
#include "platform/data/tests/pg_server.hpp"

namespace clinora::databackup {
namespace {

namespace fs = std::filesystem;

void exec(sqlite3* db, const std::string& sql) {
    char* why = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &why), SQLITE_OK) << (why ? why : "") << ": " << sql;
}

// Every row of every table, in order: what "equal data" means here.
std::string contents(const fs::path& db) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    std::string out;
    std::vector<std::string> tables;
    sqlite3_exec(
        c, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
        [](void* t, int, char** v, char**) {
            static_cast<std::vector<std::string>*>(t)->push_back(v[0]);
            return 0;
        },
        &tables, nullptr);
    for (const std::string& t : tables) {
        out += "[" + t + "]\n";
        sqlite3_exec(
            c, ("SELECT * FROM \"" + t + "\" ORDER BY 1").c_str(),
            [](void* o, int n, char** v, char**) {
                for (int i = 0; i < n; ++i) *static_cast<std::string*>(o) += std::string(v[i] ? v[i] : "NULL") + "|";
                *static_cast<std::string*>(o) += "\n";
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(c);
    return out;
}

std::int64_t count(const fs::path& db, const std::string& table) {
    sqlite3* c = nullptr;
    sqlite3_open_v2(db.c_str(), &c, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c, ("SELECT count(*) FROM " + table).c_str(), -1, &st, nullptr);
    std::int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(c);
    return n;
}

class FolderBackup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(data / "2024");
        for (const fs::path& f : {data, data / "2024"}) {
            sqlite3* c = nullptr;
            ASSERT_EQ(sqlite3_open((f / "clinora.db").c_str(), &c), SQLITE_OK);
            exec(c, "PRAGMA journal_mode=WAL");
            exec(c,
                 "CREATE TABLE doc(id INTEGER PRIMARY KEY, total TEXT); CREATE TABLE line(id INTEGER PRIMARY "
                 "KEY, doc INTEGER, what TEXT)");
            sqlite3_close(c);
        }
        std::ofstream(data / "clinora.key") << std::string(32, 'k');
    }
    void TearDown() override { fs::remove_all(root); }
    // A new copy of the data folder with the given modes.
    void copyWith(fs::perms modes) {
        fs::remove_all(copy);
        fs::permissions(data, modes);
        fs::permissions(data / "2024", modes);
        std::ostringstream out;
        std::string error;
        ASSERT_EQ(backupFolder(data.string(), copy.string(), out, error), ExitDone) << error;
    }
    // The modes of a copy's (or restored) folders and files.
    static void expectModes(const fs::path& top, fs::perms folder, fs::perms file) {
        for (const fs::path& f : {top, top / "2024"}) EXPECT_EQ(fs::status(f).permissions(), folder) << f;
        for (const fs::path& f : {top / "clinora.db", top / "clinora.key", top / "2024" / "clinora.db"})
            EXPECT_EQ(fs::status(f).permissions(), file) << f;
    }
    // Another user is tried on it when the tests run as root: root's own
    // temporary folder may be closed to others, /tmp never is.
    fs::path root = (geteuid() == 0 ? fs::path("/tmp") : fs::temp_directory_path()) /
                    ("clinora-backup-" + std::to_string(getpid()));
    fs::path data = root / "datos", copy = root / "copia";
};

// A station saves documents (a header and its line in one transaction) all
// the time the copy runs: the copy holds whole documents only, and put back
// it gives the folder exactly what the copy holds.
TEST_F(FolderBackup, ACopyTakenWhileAStationWritesIsConsistentAndComesBackEqual) {
    std::atomic<bool> stop{false};
    std::atomic<int> saved{0};
    std::thread station([&] {
        sqlite3* c = nullptr;
        sqlite3_open((data / "clinora.db").c_str(), &c);
        sqlite3_busy_timeout(c, 10000);
        for (int i = 1; !stop || saved < 50; ++i) {
            const std::string n = std::to_string(i);
            if (sqlite3_exec(c,
                             ("BEGIN IMMEDIATE; INSERT INTO doc VALUES(" + n + ", '" + n +
                              ".00'); INSERT INTO line(doc, what) VALUES(" + n + ", 'consulta'); COMMIT")
                                 .c_str(),
                             nullptr, nullptr, nullptr) == SQLITE_OK)
                ++saved;
        }
        sqlite3_close(c);
    });
    while (saved < 20) std::this_thread::yield();
    std::ostringstream out;
    std::string error;
    const int rc = backupFolder(data.string(), copy.string(), out, error);
    stop = true;
    station.join();
    ASSERT_EQ(rc, ExitDone) << error;
    const std::int64_t docs = count(copy / "clinora.db", "doc");
    EXPECT_GE(docs, 20);
    EXPECT_EQ(count(copy / "clinora.db", "line"), docs);
    EXPECT_TRUE(fs::exists(copy / "2024" / "clinora.db"));
    EXPECT_TRUE(fs::exists(copy / "clinora.key"));
    EXPECT_FALSE(fs::exists(copy / "clinora.lck"));
    EXPECT_LT(docs, count(data / "clinora.db", "doc")) << "the station went on writing after the copy";

    // A second copy into the same folder is refused; the copy goes back whole.
    EXPECT_EQ(backupFolder(data.string(), copy.string(), out, error), ExitRefused);
    fs::remove(data / "clinora.key");
    ASSERT_EQ(restoreFolder(copy.string(), data.string(), out, error), ExitDone) << error;
    EXPECT_EQ(contents(data / "clinora.db"), contents(copy / "clinora.db"));
    EXPECT_EQ(contents(data / "2024" / "clinora.db"), contents(copy / "2024" / "clinora.db"));
    EXPECT_TRUE(fs::exists(data / "clinora.key"));
}

TEST_F(FolderBackup, NothingGoesBackWhileAStationHoldsTheFolder) {
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(backupFolder(data.string(), copy.string(), out, error), ExitDone) << error;
    // A station's open file: a byte-range lock on the folder's lock file.
    const int fd = ::open((data / "clinora.lck").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = 100;
    l.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
    EXPECT_EQ(restoreFolder(copy.string(), data.string(), out, error), ExitRefused);
    EXPECT_NE(error.find("Hay estaciones usando la carpeta"), std::string::npos) << error;
    ::close(fd);
    EXPECT_EQ(restoreFolder(copy.string(), data.string(), out, error), ExitDone) << error;
}

// The mark a station left beside a file it found damaged is not copied, and
// the copy put back lifts it: the stations may write into the file again.
TEST_F(FolderBackup, TheCopyPutBackLiftsTheMarkOfAFileFoundDamaged) {
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(backupFolder(data.string(), copy.string(), out, error), ExitDone) << error;
    for (const fs::path& f : {data, data / "2024"}) std::ofstream(f / data::kDamageMark) << "parte de su contenido";
    const fs::path second = root / "copia-dañada";
    ASSERT_EQ(backupFolder(data.string(), second.string(), out, error), ExitDone) << error;
    EXPECT_FALSE(fs::exists(second / data::kDamageMark));
    EXPECT_FALSE(fs::exists(second / "2024" / data::kDamageMark));
    ASSERT_EQ(restoreFolder(copy.string(), data.string(), out, error), ExitDone) << error;
    EXPECT_FALSE(fs::exists(data / data::kDamageMark));
    EXPECT_FALSE(fs::exists(data / "2024" / data::kDamageMark));
}

// Whatever the umask, a copy is its owner's alone; of a shared station
// folder (set-group-id), its group's as well, as the folder is.
TEST_F(FolderBackup, ACopyIsReadableOnlyByItsOwnerOrTheSharedFoldersGroup) {
    const struct {
        const char* name;
        fs::perms data, folder, file;
    } cases[] = {
        {"a user's folder", fs::perms(0755), fs::perms(0700), fs::perms(0600)},
        {"a shared station folder", fs::perms(02770), fs::perms(02770), fs::perms(0660)},
    };
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        copyWith(c.data);
        expectModes(copy, c.folder, c.file);
        // Another user reads nothing of it, whatever the folders above it allow.
        if (geteuid() == 0 && c.file == fs::perms(0600)) {
            fs::permissions(root, fs::perms(0755));
            EXPECT_NE(
                std::system(
                    ("runuser -u nobody -- cat '" + (copy / "clinora.db").string() + "' > /dev/null 2>&1").c_str()),
                0);
        }
    }
    ::umask(before);
}

// Put back, the data keep what the copy keeps: a user's copy is its owner's
// alone in a new folder, and a shared folder's copy goes back into the
// shared folder (or a new one) writable by the group, whatever the umask.
TEST_F(FolderBackup, ACopyComesBackReadableOnlyByItsOwnerOrTheSharedFoldersGroup) {
    const struct {
        const char* name;
        fs::perms data;
        bool intoNew;  // else into the data folder, emptied
        fs::perms folder, file;
    } cases[] = {
        {"a user's copy into a new folder", fs::perms(0755), true, fs::perms(0700), fs::perms(0600)},
        {"a shared folder's copy into it, emptied", fs::perms(02770), false, fs::perms(02770), fs::perms(0660)},
        {"a shared folder's copy into a new folder", fs::perms(02770), true, fs::perms(02770), fs::perms(0660)},
    };
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        copyWith(c.data);
        const fs::path back = c.intoNew ? root / "vuelta" / "datos" : data;
        fs::remove_all(root / "vuelta");
        if (!c.intoNew)
            for (const auto& e : fs::directory_iterator(data)) fs::remove_all(e.path());
        std::ostringstream out;
        std::string error;
        ASSERT_EQ(restoreFolder(copy.string(), back.string(), out, error), ExitDone) << error;
        expectModes(back, c.folder, c.file);
        EXPECT_EQ(contents(back / "2024" / "clinora.db"), contents(copy / "2024" / "clinora.db"));
    }
    ::umask(before);
}

TEST(DataBackupCommand, AnswersItsOptionsBeforeTouchingAnyData) {
    struct Case {
        std::vector<std::string> args;
        int exit;
        const char* says;
    };
    const Case cases[] = {
        {{"databackup", "--help"}, ExitDone, "--restaurar"},
        {{"databackup", "--copia", "/tmp/x"}, ExitUsage, "una de las dos"},
        {{"databackup", "--carpeta", "/tmp/x", "--base", "b", "--copia", "/tmp/y"}, ExitUsage, "una de las dos"},
        {{"databackup", "--carpeta", "/tmp/x"}, ExitUsage, "Falta --copia."},
        {{"databackup", "--base", "b", "--copia", "/tmp/y", "--puerto", "0"}, ExitUsage, "El puerto debe ser"},
        {{"databackup", "--carpeta", "/nonexistent/datos", "--copia", "/tmp/y"}, ExitFailed, "no tiene archivos"},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(run(c.args, out, err), c.exit) << c.args.back();
        const std::string said = c.exit == ExitDone ? out.str() : err.str();
        EXPECT_NE(said.find(c.says), std::string::npos) << c.args.back() << ": " << said;
    }
}

// The server's database through pg_dump and pg_restore, as the command runs them.
TEST(ServerBackup, TheDumpRestoresTheDatabaseAsItWas) {
    if (data::testing::onServer()) GTEST_SKIP() << "a server of its own: runs once, outside the pg. series";
    const auto& server = data::testing::testServer();
    if (!server.error.empty()) CLINORA_WITHOUT_SERVER(server.error);
    const std::string bin = data::testing::postgresBin();
    setenv("PATH", (bin + ":" + std::getenv("PATH")).c_str(), 1);
    data::ServerSettings s = data::testing::settingsFor(server.dir);
    const std::string psql =
        bin + "/psql -q -h '" + s.host + "' -p " + std::to_string(s.port) + " -U clinora -d clinora";
    ASSERT_EQ(std::system((psql + " -c 'CREATE SCHEMA datos; CREATE TABLE datos.doc(id int, total text); "
                                  "INSERT INTO datos.doc SELECT g, g::text FROM generate_series(1, 500) g'")
                              .c_str()),
              0);
    const std::string file = "/tmp/clinora-dump-" + std::to_string(getpid());
    std::ostringstream out, err;
    const mode_t before = ::umask(022);
    ASSERT_EQ(run({"databackup", "--base", "clinora", "--servidor", s.host, "--puerto", std::to_string(s.port),
                   "--usuario", "clinora", "--copia", file},
                  out, err),
              ExitDone)
        << err.str();
    ::umask(before);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms(0600));  // the owner's alone, whatever the umask
    ASSERT_EQ(std::system((psql + " -c 'DELETE FROM datos.doc WHERE id > 10'").c_str()), 0);
    ASSERT_EQ(run({"databackup", "--base", "clinora", "--servidor", s.host, "--puerto", std::to_string(s.port),
                   "--usuario", "clinora", "--copia", file, "--restaurar"},
                  out, err),
              ExitDone)
        << err.str();
    const std::string sum = "/tmp/clinora-dump-sum-" + std::to_string(getpid());
    ASSERT_EQ(std::system((psql + " -At -c 'SELECT count(*), sum(id) FROM datos.doc' > " + sum).c_str()), 0);
    std::ifstream in(sum);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "500|125250");
    fs::remove(file);
    fs::remove(sum);

    // Into a folder that is not there: made, the owner's alone, as a folder's copy.
    const fs::path folder = "/tmp/clinora-dumps-" + std::to_string(getpid()), inside = folder / "diciembre";
    ASSERT_EQ(run({"databackup", "--base", "clinora", "--servidor", s.host, "--puerto", std::to_string(s.port),
                   "--usuario", "clinora", "--copia", (inside / "clinora.dump").string()},
                  out, err),
              ExitDone)
        << err.str();
    EXPECT_TRUE(fs::is_regular_file(inside / "clinora.dump"));
    EXPECT_EQ(fs::status(inside).permissions(), fs::perms(0700));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace clinora::databackup
