#pragma once
// A PulseAudio server of the test's own, with a null sink and a null source,
// so sound can be recorded and played on a machine without a sound card.
// Started once per process, before the first Qt Multimedia call.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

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
        if (::posix_spawnp(&pid_, "pulseaudio", nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = 0;
            return;
        }
        for (int i = 0; i < 100 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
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
