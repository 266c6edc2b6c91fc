/*
 * Starts outside programs through posix_spawn and kills listed process groups when this process
 * ends. A command line is split into words, and launch() resolves the first to a program file,
 * spawns it, then either waits for its exit status or leaves a detached thread to reap it.
 * Failures come back as text in the result. The group table is separate: launch() puts nothing in
 * it, so a caller lists and unlists its own groups, and they are killed at exit or on a fatal
 * signal only after endListedGroupsWhenProgramEnds() has been called.
 */
#include "platform/rt/process.hpp"

#include <atomic>
#include <filesystem>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/rt/ini.hpp"

extern char** environ;

namespace clinora::rt {

// Quoted and plain parts that touch form one word: a"b c"d gives "ab cd". A quote left open runs
// to the end of the line, blanks included.
std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    cur += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += c;
            }
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord) words.push_back(std::move(cur));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // word.
            cur.clear();
            inWord = false;
        } else if (c == '"') {
            quoted = true;
            // Set at the quote itself, so that "" yields an empty argument instead of vanishing.
            inWord = true;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(std::move(cur));
    return words;
}

namespace {

bool executable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// Gives the full path of the first match, or an empty string. Empty PATH entries are skipped, so
// the current folder is not searched through them. On the last entry colon is npos, and substr
// takes all that remains.
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        if (!folder.empty() && executable(folder + "/" + name)) return folder + "/" + name;
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

// "serialview.exe" of a command line written for the other system is our "serialview".
std::string withoutExe(const std::string& name) {
    // Longer than four, so a name that is just ".exe" never becomes an empty program name.
    // "Snapcam.EXE" gives "Snapcam"; an empty result means there was no such ending.
    if (name.size() > 4) {
        std::string tail = name.substr(name.size() - 4);
        for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".exe") return name.substr(0, name.size() - 4);
    }
    return {};
}

}  // namespace

// A path is kept as given unless only its form without ".exe" is executable. A bare name is tried
// on PATH and then beside this program, and both places are tried for the full name before the
// shortened one.
std::string resolveProgram(const std::string& program) {
    const std::string bare = withoutExe(program);
    if (program.find('/') != std::string::npos) {
        if (!executable(program) && !bare.empty() && executable(bare)) return bare;
        return program;
    }
    const std::string beside = executableFolder();
    for (const std::string& name : {program, bare}) {
        if (name.empty()) continue;
        if (std::string found = onPath(name); !found.empty()) return found;
        if (!beside.empty() && executable(beside + "/" + name)) return beside + "/" + name;
    }
    return program;
}

LaunchResult launch(const std::vector<std::string>& argv, const LaunchOptions& options) {
    LaunchResult r;
    if (argv.empty() || argv[0].empty()) {
        r.error = "No se indicó el programa a ejecutar";
        return r;
    }
    std::string program = argv[0];
    if (program.find('\\') != std::string::npos) program = nativePath(program);
    program = resolveProgram(program);

    // Checked ahead of the spawn, since a failed change of folder there would come back as an
    // error number that reads like a missing program.
    if (!options.workingDir.empty() && ::access(nativePath(options.workingDir).c_str(), X_OK) != 0) {
        r.error = "No se encontró la carpeta " + options.workingDir;
        return r;
    }

    // The spawn call wants writable char pointers, so the arguments are copied. cargv points into
    // args, which must not be resized from here until the spawn is done.
    std::vector<std::string> args = argv;
    args[0] = program;
    std::vector<char*> cargv;
    for (auto& a : args) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (!options.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&fa, nativePath(options.workingDir).c_str());

    // The program starts with no signal blocked and with the default
    // actions, whatever this process (a GUI with its own threads) has set.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // A signal this process ignores would stay ignored across exec, whereas handlers are reset
    // anyway; hence the explicit list.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the mask and the default set above have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // Without a "/" the name is looked up on PATH, as a shell would, but
    // without one.
    int rc = program.find('/') == std::string::npos
                 ? posix_spawnp(&pid, program.c_str(), &fa, &attr, cargv.data(), environ)
                 : posix_spawn(&pid, program.c_str(), &fa, &attr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    // The error number is the return value itself; errno is not used for it.
    if (rc != 0) {
        if (rc == ENOENT)
            r.error = "No se encontró el programa " + argv[0];
        else if (rc == EACCES)
            r.error = "No se puede ejecutar el programa " + argv[0] + " (sin permiso)";
        else
            r.error = "No se pudo ejecutar el programa " + argv[0] + ": " + std::strerror(rc);
        return r;
    }
    r.started = true;
    r.pid = pid;
    if (!options.wait) {
        // Nobody waits for it, so something must reap it when it ends.
        std::thread([pid] {
            // The thread holds its own copy of pid, because launch() has returned by then. The
            // status is dropped, so exitCode stays -1 for the caller.
            int st;
            while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
        }).detach();
        return r;
    }
    int st = 0;
    while (::waitpid(pid, &st, 0) < 0) {
        if (errno != EINTR) {
            r.error = std::string("No se pudo esperar al programa: ") + std::strerror(errno);
            return r;
        }
    }
    // Only one of the two applies: exit(3) gives exitCode 3 and signal 0, while a SIGKILL gives
    // exitCode -1 and signal 9.
    if (WIFEXITED(st)) r.exitCode = WEXITSTATUS(st);
    if (WIFSIGNALED(st)) r.signal = WTERMSIG(st);
    return r;
}

LaunchResult launchCommandLine(std::string_view line, const LaunchOptions& options) {
    return launch(splitCommandLine(line), options);
}

namespace {

// Fixed slots of plain atomics: read from a signal handler, so no lock and
// no allocation.
struct ListedGroup {
    // 0 marks a free slot, -1 one being filled, and a positive number a listed group.
    std::atomic<pid_t> group{0};
    // The process that listed the group. A forked child inherits the table but has another pid, so
    // it passes over these entries.
    std::atomic<pid_t> owner{0};
};
ListedGroup g_listed[64];

// The default action is restored before raising again, so the process still dies of the original
// signal and its parent sees that.
void endAndReraise(int sig) {
    endListedGroups();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

void listGroupToEnd(pid_t group) {
    if (group <= 0) return;
    for (ListedGroup& slot : g_listed) {
        pid_t free = 0;
        // Claiming with -1 keeps other threads off the slot and makes endListedGroups() skip it.
        // The owner is stored before the group, so a positive group is never seen without its
        // owner. With all 64 slots taken, the group is not listed.
        if (slot.group.compare_exchange_strong(free, -1)) {
            slot.owner = ::getpid();
            slot.group = group;
            return;
        }
    }
}

void unlistGroupToEnd(pid_t group) {
    if (group <= 0) return;
    for (ListedGroup& slot : g_listed) {
        // A failed exchange overwrites listed with the slot's value, so it is set afresh for each
        // slot. The loop goes on after a match, which also removes a group listed twice.
        pid_t listed = group;
        if (slot.owner == ::getpid() && slot.group.compare_exchange_strong(listed, 0)) slot.owner = 0;
    }
}

void endListedGroups() {
    const pid_t self = ::getpid();
    for (ListedGroup& slot : g_listed) {
        const pid_t group = slot.group;
        if (group <= 0 || slot.owner != self) continue;
        ::kill(-group, SIGKILL);
        ::kill(group, SIGKILL);  // a leader that left its group
    }
}

void endListedGroupsWhenProgramEnds() {
    static std::atomic<bool> installed{false};
    if (installed.exchange(true)) return;
    std::atexit(&endListedGroups);
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction now {};
        // An ignored signal is left alone too, such as SIGHUP under nohup.
        if (::sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;  // someone else's
        struct sigaction a {};
        a.sa_handler = &endAndReraise;
        sigemptyset(&a.sa_mask);
        ::sigaction(sig, &a, nullptr);
    }
}

std::string executableFolder() {
    std::error_code ec;
    // The error_code form does not throw; on failure the empty result makes resolveProgram() skip
    // its search beside the program.
    const auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace clinora::rt
