// The pipe files an ended suite leaves: only this user's dead ones, of the
// suite that ended, go; one something listens on, one made before the suite
// started or one of another program or user stays.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/suite/pipes.hpp"

namespace clinora::suite {
namespace {

namespace fs = std::filesystem;

// A socket file at `path`; its descriptor while it listens, -1 once left dead.
int socketFile(const fs::path& path, bool listening) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    path.string().copy(addr.sun_path, sizeof(addr.sun_path) - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0) << path;
    EXPECT_EQ(::listen(fd, 1), 0) << path;
    if (listening) return fd;
    ::close(fd);
    return -1;
}

TEST(SuitePipes, OnlyTheDeadPipesOfTheEndedSuiteAreRemoved) {
    std::string made = (fs::temp_directory_path() / "clinora-pipes-XXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const fs::path dir = made;
    const std::string mine = pipePrefix();
    const std::string others = "OSL_PIPE_" + std::to_string(::getuid() + 1) + "_";
    const std::string name = "clinora-oficina-1-1";

    // The suite's start as the program marks it: a file's time, of the same
    // coarse clock as the pipes' own.
    std::ofstream(dir / "started").put('\n');
    const auto since = fs::last_write_time(dir / "started");
    const fs::path before = dir / (mine + "SingleOfficeIPC_before");
    socketFile(before, false);
    fs::last_write_time(before, since - std::chrono::hours(1));

    struct Case {
        std::string file;
        bool listening;
        bool stays;
    };
    const std::vector<Case> cases{
        {mine + name, false, false},                     // the ended suite's own
        {mine + "SingleOfficeIPC_dead", false, false},   // the one it kept to find itself
        {mine + "SingleOfficeIPC_running", true, true},  // a suite still running
        {mine + "clinora-oficina-2-1", false, true},     // another suite's, not ended here
        {mine + "otherprogram", false, true},            // not the suite's
        {others + "SingleOfficeIPC_dead", false, true},  // another user's
    };
    std::vector<int> open;
    for (const auto& c : cases)
        if (int fd = socketFile(dir / c.file, c.listening); fd >= 0) open.push_back(fd);

    removeDeadPipes(dir, name, since);

    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir / c.file), c.stays) << c.file;
    EXPECT_TRUE(fs::exists(before)) << "made before the suite started";
    for (int fd : open) ::close(fd);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace clinora::suite
