#pragma once
// What the suite tests share: whether this station can drive a suite, the
// options of a private one, and a virtual screen with a window manager for
// the documents a suite shows.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/suite/pipes.hpp"
#include "platform/suite/suite.hpp"

extern char** environ;

namespace clinora::suite::testing {

// False with the reason when there is no suite to drive here.
inline bool haveSuite(std::string& why) {
    if (!built()) {
        why = "This build has no office SDK (libreoffice-dev).";
        return false;
    }
    if (!std::filesystem::exists(Options{}.program)) {
        why = "LibreOffice is not installed (" + Options{}.program + " is missing).";
        return false;
    }
    return true;
}

// A private suite, never the user's.
inline Options privateSuite() {
    Options o;
    o.startSeconds = 600;  // a limit for a loaded machine: used once it answers
    o.connection.clear();
    return o;
}

// Its output goes to `log` when one is named (what it said when it fails), else nowhere.
inline pid_t spawnProgram(const std::vector<std::string>& args, const std::string& log = {}) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const char* out = log.empty() ? "/dev/null" : log.c_str();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

inline void endProgram(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

// Waits for a state, not for time: `done` is asked again until it holds, or
// `gone` says it never will; the limit is for a loaded machine.
inline bool waitFor(const std::function<bool()>& done, const std::function<bool()>& gone = {}) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done()) {
        if ((gone && gone()) || std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// True once a program started here has ended (and is reaped).
inline bool ended(pid_t& pid) {
    if (pid <= 0) return true;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid) return false;
    pid = -1;
    return true;
}

// The private profile of a suite started by the program, by the process its
// owner file names; empty when there is none.
inline std::filesystem::path profileOf(pid_t suite) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ec))
        if (std::ifstream owner(e.path() / kProfileOwner); owner) {
            pid_t p = 0;
            if (owner >> p && p == suite) return e.path();
        }
    return {};
}

inline std::string output(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

// DISPLAY as a test sets it, put back afterwards.
class DisplayVariable {
public:
    DisplayVariable() {
        if (const char* d = std::getenv("DISPLAY")) saved_ = d;
    }
    DisplayVariable(const DisplayVariable&) = delete;
    DisplayVariable& operator=(const DisplayVariable&) = delete;
    ~DisplayVariable() {
        if (saved_)
            ::setenv("DISPLAY", saved_->c_str(), 1);
        else
            ::unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> saved_;
};

// A virtual screen (Xvfb) with a window manager (openbox), DISPLAY set to it
// while it lives. start() says why not when this station cannot have one, or
// its suite cannot show documents.
class VirtualScreen {
public:
    VirtualScreen() = default;
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    ~VirtualScreen() {
        stop();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    bool start(std::string& why) {
        bool windows = false;
        std::error_code ec;
        for (const auto& e :
             std::filesystem::directory_iterator(std::filesystem::canonical(Options{}.program, ec).parent_path(), ec))
            windows = windows || e.path().filename().string().rfind("libvclplug_", 0) == 0;
        if (!windows) {
            why = "This LibreOffice has no window plug-in (the -nogui packages): it cannot show documents.";
            return false;
        }
        for (const char* p : {"/usr/bin/Xvfb", "/usr/bin/openbox", "/usr/bin/xprop"})
            if (!std::filesystem::exists(p)) {
                why = "No virtual screen here (xvfb, openbox and x11-utils are needed).";
                return false;
            }
        std::string folder = (std::filesystem::temp_directory_path() / "clinora-screen-XXXXXX").string();
        if (!::mkdtemp(folder.data())) {
            why = "No temporary folder for the virtual screen.";
            return false;
        }
        folder_ = folder;
        // A server or window manager that dies on a loaded machine is started
        // again on a fresh screen; what it said is kept for the message.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (attempt > 1) stop();
            if (startOnce(folder_ + "/attempt" + std::to_string(attempt), why)) return true;
        }
        return false;
    }
    const std::string& display() const { return display_; }
    // The suite's document windows: for each, its class, name, state and
    // process, one line a window.
    std::string suiteWindows() const {
        const std::string xprop = "/usr/bin/xprop -display " + display_;
        return output("for w in $(" + xprop + " -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do " + xprop +
                      " -id $w WM_CLASS WM_NAME _NET_WM_STATE _NET_WM_PID | tr '\\n' ' ' | grep -i 'libreoffice-' ; "
                      "echo; done");
    }

    // The name of the window in front (the window manager's active one).
    std::string activeWindowName() const {
        const std::string xprop = "/usr/bin/xprop -display " + display_;
        return output(xprop + " -id $(" + xprop + " -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*') WM_NAME");
    }

private:
    bool startOnce(const std::string& log, std::string& why) {
        // The server writes the display it took once it is ready.
        int fds[2];
        if (::pipe(fds) != 0) return false;
        xvfb_ = spawnProgram(
            {"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x800x24", "-nolisten", "tcp"},
            log + "-xvfb.log");
        ::close(fds[1]);
        std::string number;
        char ch;
        while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        ::close(fds[0]);
        if (xvfb_ < 0 || number.empty()) {
            why = "The virtual screen (Xvfb) did not start: " + said(log + "-xvfb.log");
            return false;
        }
        display_ = ":" + number;
        ::setenv("DISPLAY", display_.c_str(), 1);
        wm_ = spawnProgram({"/usr/bin/openbox"}, log + "-openbox.log");
        // The window manager is there once it has marked the root window.
        if (wm_ < 0 ||
            !waitFor(
                [&] {
                    return output("/usr/bin/xprop -display " + display_ + " -root _NET_SUPPORTING_WM_CHECK 2>/dev/null")
                               .find("window id") != std::string::npos;
                },
                [&] { return ended(wm_) || ended(xvfb_); })) {
            why = "The window manager (openbox) did not start on " + display_ +
                  (xvfb_ < 0 ? " (its server ended)" : "") + ": " + said(log + "-openbox.log");
            return false;
        }
        return true;
    }
    void stop() {
        endProgram(wm_);
        endProgram(xvfb_);
    }
    static std::string said(const std::string& path) {
        std::string text = output("tail -c 600 '" + path + "' 2>/dev/null");
        return text.empty() ? "it said nothing." : text;
    }

    DisplayVariable restore_;
    pid_t xvfb_ = -1, wm_ = -1;
    std::string display_, folder_;
};

}  // namespace clinora::suite::testing
