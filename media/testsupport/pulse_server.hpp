#pragma once
// A PulseAudio server of the test's own, with a null sink and a null source,
// so sound can be recorded and played on a machine without a sound card.
// Started once per process, before the first Qt Multimedia call.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace clinora::media::testing {

class PulseServer {
public:
    static PulseServer& instance() {
        static PulseServer server;
        return server;
    }
    bool running() const { return pid_ > 0; }

private:
    PulseServer() {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("clinora-pulse-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
        ::setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        const std::string socket = (dir_ / "pulse" / "native").string();
        ::setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        std::vector<std::string> args = {"pulseaudio",
                                         "-n",
                                         "--daemonize=no",
                                         "--exit-idle-time=-1",
                                         "--disable-shm=yes",
                                         "--log-target=stderr",
                                         "--log-level=0",
                                         "-L",
                                         "module-null-sink sink_name=nula",
                                         "-L",
                                         "module-null-source source_name=nulain",
                                         "-L",
                                         "module-native-protocol-unix auth-anonymous=1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The server writes to a log of its own, not to the test's output: a
        // server left holding that pipe would keep CTest waiting after a crash.
        // It also ends with the test's process, however that ends.
        const std::string log = (dir_ / "pulseaudio.log").string();
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(127);
            const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (out >= 0) {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(out, STDERR_FILENO);
            }
            if (in >= 0) ::dup2(in, STDIN_FILENO);
            ::execvp("pulseaudio", argv.data());
            ::_exit(127);
        }
        if (pid_ < 0) {
            pid_ = 0;
            return;
        }
        // Up once its socket is there; a server that ended never will be. The
        // limit is for a loaded machine.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!fs::exists(socket) && std::chrono::steady_clock::now() < until) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;  // ended and reaped: nothing left to stop
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!fs::exists(socket)) {
            stop();
            return;
        }
        std::system("pactl set-default-source nulain > /dev/null 2>&1");
        std::system("pactl set-default-sink nula > /dev/null 2>&1");
    }
    ~PulseServer() { stop(); }
    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = 0;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    pid_t pid_ = 0;
    std::filesystem::path dir_;
};

}  // namespace clinora::media::testing
