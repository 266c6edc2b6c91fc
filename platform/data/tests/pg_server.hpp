#pragma once
// A throw-away PostgreSQL server for tests and benchmarks: initdb and pg_ctl
// in a folder of its own, reached only through a socket in that folder. The
// server refuses to run as root, so under root it runs as "nobody".
#include "platform/data/postgres_driver.hpp"
#include "platform/testmain/strict.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace clinora::data::testing {

// The newest installed server's programs, or empty.
inline std::string postgresBin() {
    std::error_code ec;
    std::string best;
    int bestVersion = 0;
    for (const auto& e : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        int version = std::atoi(e.path().filename().c_str());
        auto bin = e.path() / "bin";
        if (version > bestVersion && std::filesystem::exists(bin / "initdb") &&
            std::filesystem::exists(bin / "pg_ctl")) {
            best = bin.string();
            bestVersion = version;
        }
    }
    return best;
}

inline std::string asServerUser(const std::string& cmd) { return geteuid() == 0 ? "runuser -u nobody -- " + cmd : cmd; }

// A server is named by a folder of ours (dir: its port and where it lives);
// the server itself lives in a private temporary folder of the user it runs
// as, since that user may not be able to enter dir (a clone in a home folder).
inline std::string serverHome(const std::string& dir) {
    std::ifstream in(dir + "/home");
    std::string home;
    std::getline(in, home);
    return home.empty() ? dir : home;
}

inline int serverPort(const std::string& dir) {
    std::ifstream in(dir + "/port");
    int port = 0;
    in >> port;
    return port;
}

// Whether a server answers in dir.
inline bool serverRunning(const std::string& dir) {
    int port = serverPort(dir);
    return port > 0 && std::filesystem::exists(serverHome(dir) + "/.s.PGSQL." + std::to_string(port));
}

// The last lines of a log, for a failure that has to say why.
inline std::string logTail(const std::string& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        if (lines.size() > 15) lines.erase(lines.begin());
    }
    std::string out;
    for (const auto& l : lines) out += "\n    " + l;
    return out.empty() ? " (" + file + " is empty)" : out;
}

inline void stopServer(const std::string& dir) {
    const std::string home = serverHome(dir);
    std::string bin = postgresBin();
    if (!bin.empty() && std::filesystem::exists(home + "/data"))
        std::system(
            (asServerUser(bin + "/pg_ctl -D '" + home + "/data' -m immediate -w stop") + " > /dev/null 2>&1").c_str());
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    std::filesystem::remove_all(dir, ec);
}

// The file a server's watcher holds locked while it lives (below).
inline std::string watcherLock(const std::string& dir) { return dir + "/watcher"; }

// The file every process of a server's initdb holds locked while it runs.
inline std::string initdbLock(const std::string& dir) { return dir + "/initdb"; }

// Once the process `watched` has ended, however it ended (a signal, ctest's
// time limit), a process of its own stops the server whose data folder is
// home/data and removes home, and dir too while it still names that home (a
// new run may have made dir again): no test leaves a server behind. The
// watcher is a grandchild in a session of its own, so a kill of the test's
// process tree does not reach it, and it holds none of the test's output
// open. It holds watcherLock(dir) locked until it has done. It is set before
// the server starts, so a program that ends while its server starts takes
// the server with it too: the watcher gives a start under way a few seconds
// to write its process number. An initdb still running (the process group
// `initdb`, while its first process lives) is killed and its last process
// awaited first: left alone it would make the folder again. Between fork
// and exec only system calls: the test program may have threads.
inline bool stopServerWhenProcessEnds(const std::string& dir, const std::string& home, pid_t watched, pid_t initdb = 0,
                                      const std::string& bin = postgresBin()) {
    const std::string data = "'" + home + "/data'";
    const std::string cmd = "for i in 1 2 3 4 5 6 7 8 9 10; do if [ -e " + data + "/postmaster.pid ] || [ ! -d " +
                            data + " ]; then break; fi; sleep 0.5; done; " +
                            asServerUser(bin + "/pg_ctl -D " + data + " -m immediate -w stop") + "; [ \"$(cat '" + dir +
                            "/home' 2>/dev/null)\" = '" + home + "' ] && rm -rf '" + dir + "'; rm -rf '" + home + "'";
    const int process = int(syscall(SYS_pidfd_open, watched, 0));
    const int lock = ::open(watcherLock(dir).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const int init = initdb > 0 ? int(syscall(SYS_pidfd_open, initdb, 0)) : ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int initLock = initdb > 0 ? ::open(initdbLock(dir).c_str(), O_RDWR | O_CLOEXEC) : -1;
    const bool ok = process >= 0 && lock >= 0 && null >= 0 && init >= 0 && (initdb <= 0 || initLock >= 0) &&
                    flock(lock, LOCK_EX) == 0;
    const pid_t child = ok ? fork() : -1;
    if (child == 0) {
        setsid();
        if (fork() != 0) _exit(0);
        const int p = fcntl(process, F_DUPFD, 10), l = fcntl(lock, F_DUPFD, 10), i = fcntl(init, F_DUPFD, 10);
        const int il = initLock >= 0 ? fcntl(initLock, F_DUPFD, 10) : -1;
        if (p < 0 || l < 0 || i < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 || dup2(p, 3) < 0 ||
            dup2(l, 4) < 0 || dup2(i, 5) < 0 || (il >= 0 && dup2(il, 6) < 0))
            _exit(1);
        close_range(il >= 0 ? 7 : 6, ~0U, 0);
        pollfd ended{3, POLLIN, 0};
        while (poll(&ended, 1, -1) < 0 && errno == EINTR) {}
        if (initdb > 0) {
            pollfd done{5, POLLIN, 0};
            if (poll(&done, 1, 0) == 0) kill(-initdb, SIGKILL);  // its group is ours while it lives
            while (flock(6, LOCK_EX) < 0 && errno == EINTR) {}
        }
        execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    for (int fd : {process, lock, null, init, initLock})
        if (fd >= 0) ::close(fd);
    return child > 0;
}

// Makes the server's data folder by initdb, with the watcher set for it
// (watching `owner`) before initdb starts: initdb runs in a process group
// of its own, holding initdbLock(dir) locked in every process of it, and
// starts only once the watcher knows it.
inline bool makeServerData(const std::string& dir, const std::string& home, const std::string& bin, pid_t owner,
                           std::string& error) {
    const std::string q = "'" + home + "'";
    const std::string init =
        asServerUser(bin + "/initdb -D " + q + "/data -A trust -U clinora -E UTF8 --locale=C --no-sync") + " > " + q +
        "/initdb.log 2>&1";
    int go[2] = {-1, -1};
    const int lock = ::open(initdbLock(dir).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX) != 0 || pipe2(go, O_CLOEXEC) != 0) {
        error = std::string("cannot prepare initdb in ") + dir + ": " + std::strerror(errno);
        if (lock >= 0) ::close(lock);
        return false;
    }
    const pid_t runner = fork();
    if (runner == 0) {
        setpgid(0, 0);
        ::close(go[1]);
        char start = 0;
        // A program that ends before the watcher knows this process runs nothing.
        if (::read(go[0], &start, 1) != 1 || fcntl(lock, F_SETFD, 0) != 0) _exit(1);
        execl("/bin/sh", "sh", "-c", init.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(go[0]);
    if (runner > 0) setpgid(runner, runner);
    const bool watched = runner > 0 && stopServerWhenProcessEnds(dir, home, owner, runner, bin);
    if (!watched)
        error = std::string("no process could be set to stop the server when the tests end: ") + std::strerror(errno);
    const bool told = watched && ::write(go[1], "g", 1) == 1;
    ::close(go[1]);
    int status = -1;
    if (runner > 0)
        while (waitpid(runner, &status, 0) < 0 && errno == EINTR) {}
    ::close(lock);
    if (watched && !(told && WIFEXITED(status) && WEXITSTATUS(status) == 0))
        error = "initdb failed in " + home + ":" + logTail(home + "/initdb.log");
    return watched && error.empty();
}

// Makes and starts a server named by dir (made if missing) with database
// "clinora" and user "clinora", stopped once the process `owner` ends; false
// with the reason when it cannot. `started`, when given, runs as soon as the
// server answers (a test ends its program there). `bin` holds the server's
// programs.
inline bool startServer(const std::string& dir, std::string& error, pid_t owner = getpid(),
                        const std::function<void()>& started = {}, std::string bin = postgresBin()) {
    if (bin.empty()) {
        error = "PostgreSQL is not installed (/usr/lib/postgresql/*/bin)";
        return false;
    }
    if (serverRunning(dir)) return true;
    stopServer(dir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir + ": " + ec.message();
        return false;
    }
    // Root's own temporary folder may be closed to nobody; /tmp never is.
    std::string home = (geteuid() == 0 ? std::filesystem::path("/tmp") : std::filesystem::temp_directory_path()) /
                       "clinora-pgdata-XXXXXX";
    if (!mkdtemp(home.data())) {
        error = "cannot make a folder for the server in " + home + ": " + std::strerror(errno);
        return false;
    }
    std::ofstream(dir + "/home") << home << "\n";
    if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (!nobody || chown(home.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            error = "cannot hand " + home + " to the user nobody, who runs the server";
            return false;
        }
    }
    // The watcher first: from here on the program may end at any point.
    if (!makeServerData(dir, home, bin, owner, error)) {
        if (error.rfind("initdb failed", 0) != 0) stopServer(dir);
        return false;
    }
    int port = 55432 + int(getpid() % 1000);
    std::string q = "'" + home + "'";
    // Tests want speed, not durability across a power cut. Ten connections
    // for each processor the run may use (one test program holds about
    // four): no more, since every read of the server's locks, made at each
    // open of a file, walks tables sized by that limit.
    cpu_set_t cpus;
    const int processors = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 2;
    std::string opts = "-p " + std::to_string(port) + " -k " + home +
                       " -c listen_addresses= -c fsync=off -c synchronous_commit=off -c full_page_writes=off "
                       "-c max_connections=" +
                       std::to_string(std::max(100, 10 * processors)) + " -c shared_buffers=32MB";
    std::string start =
        asServerUser(bin + "/pg_ctl -D " + q + "/data -l " + q + "/server.log -w -t 60 -o \"" + opts + "\" start") +
        " > " + q + "/pg_ctl.log 2>&1";
    if (std::system(start.c_str()) != 0) {
        error =
            "the server did not start in " + home + ":" + logTail(home + "/pg_ctl.log") + logTail(home + "/server.log");
        return false;
    }
    if (started) started();
    // Every database made from template1 (each station's) gets the word index's
    // extension with it, instead of making it again in each.
    std::string trgm = bin + "/psql -q -h " + q + " -p " + std::to_string(port) +
                       " -U clinora -d template1 -c 'CREATE EXTENSION IF NOT EXISTS pg_trgm' > " + q + "/trgm.log 2>&1";
    if (std::system(trgm.c_str()) != 0) {
        error = "the extension pg_trgm could not be made:" + logTail(home + "/trgm.log");
        return false;
    }
    std::string create =
        bin + "/createdb -h " + q + " -p " + std::to_string(port) + " -U clinora clinora > " + q + "/createdb.log 2>&1";
    if (std::system(create.c_str()) != 0) {
        error = "createdb failed:" + logTail(home + "/createdb.log");
        return false;
    }
    std::ofstream(dir + "/port") << port << "\n";
    return true;
}

inline ServerSettings settingsFor(const std::string& dir) {
    ServerSettings s;
    s.host = serverHome(dir);
    s.port = serverPort(dir);
    s.database = "clinora";
    s.user = "clinora";
    return s;
}

// The process's test server: the one named by CLINORA_TEST_PG_DIR when it
// runs, else a private one stopped when the process ends. Empty error: ready.
struct TestServer {
    std::string dir;
    std::string error;
};
inline const TestServer& testServer() {
    static TestServer* s = [] {
        auto* t = new TestServer;
        const char* shared = std::getenv("CLINORA_TEST_PG_DIR");
        if (shared && *shared && serverRunning(shared)) {
            t->dir = shared;
            return t;
        }
        t->dir = "/tmp/clinora-pg-" + std::to_string(getpid());
        if (!startServer(t->dir, t->error)) return t;
        static pid_t owner = getpid();
        std::atexit([] {
            if (getpid() == owner) stopServer("/tmp/clinora-pg-" + std::to_string(owner));
        });
        return t;
    }();
    return *s;
}

// Whether a test that needs a server fails when there is none, rather than
// skip: always once PostgreSQL is installed (a server that cannot start is a
// fault), and in a strict run even when it is not.
inline bool serverRequired() { return !postgresBin().empty() || ::clinora::testmain::strictRun(); }

// In a test (or its SetUp): fails, or skips, with why, as serverRequired says.
#define CLINORA_WITHOUT_SERVER(why)                       \
    do {                                                  \
        if (::clinora::data::testing::serverRequired()) { \
            GTEST_FAIL() << (why);                        \
        } else {                                          \
            GTEST_SKIP() << (why);                        \
        }                                                 \
    } while (0)

// Whether this run keeps the keyed files on the server: CLINORA_TEST_PG_DIR
// is set (empty: on a private server of the process).
inline bool onServer() { return std::getenv("CLINORA_TEST_PG_DIR") != nullptr; }

}  // namespace clinora::data::testing
