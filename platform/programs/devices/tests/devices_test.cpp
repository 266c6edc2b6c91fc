/*
 * Checks the parsers and the port lookup by direct calls, then runs the two built programs against
 * pseudo-terminals. The direct tests need no device, just a small settings file in the temporary
 * folder. The last test needs serialview and drawerkick already built, since it starts them as
 * processes and compares their exit codes and the bytes that come out of the terminals.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/programs/devices/devices.hpp"
#include "platform/rt/process.hpp"

namespace clinora::devices {
namespace {

namespace fs = std::filesystem;

// A pseudo-terminal standing for the station's port: what the program
// writes to the device is read back on the other side.
class Pty {
public:
    Pty() {
        char name[256] = {};
        termios raw{};
        // Raw mode stops the terminal layer from rewriting bytes, for instance turning a carriage
        // return into a newline.
        cfmakeraw(&raw);
        // Both ends stay open for the object's lifetime. On Linux, a master whose slave has no
        // opener left reports a hang-up, so holding the slave here lets the test read after the
        // program has exited.
        EXPECT_EQ(::openpty(&master_, &slave_, name, &raw, nullptr), 0);
        path_ = name;
    }
    ~Pty() {
        ::close(master_);
        ::close(slave_);
    }
    const std::string& path() const { return path_; }
    // Loops because one read may return just part of the output. Each wait ends after 3 seconds,
    // so missing output gives a short string and not a hung test; the result can also be longer
    // than want if more bytes were waiting.
    std::string read(std::size_t want) {
        std::string got;
        char buf[256];
        while (got.size() < want) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 3000) <= 0) break;
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, std::size_t(n));
        }
        return got;
    }

private:
    int master_ = -1, slave_ = -1;
    std::string path_;
};

TEST(Devices, PortsByNumberNameOrPath) {
    // The process id keeps test runs at the same time from sharing a file.
    const fs::path ini = fs::temp_directory_path() / ("devices_" + std::to_string(::getpid()) + ".ini");
    // The unnamed stream is destroyed at the end of the statement, which flushes the file before
    // portDevice reads it.
    std::ofstream(ini) << "[Sistemas]\nPuertoCOM2=/dev/ttyUSB0\n";
    // The file has no PuertoCOM1, so this one shows the fallback name; port 2 shows the configured
    // one.
    EXPECT_EQ(portDevice("1", ini.string()), "/dev/ttyS0");
    EXPECT_EQ(portDevice("COM2", ini.string()), "/dev/ttyUSB0");
    EXPECT_EQ(portDevice(" 2 ", ini.string()), "/dev/ttyUSB0");
    EXPECT_EQ(portDevice("/dev/pts/7", ini.string()), "/dev/pts/7");
    for (const char* bad : {"", "COM", "x", "0", "1; rm -rf /"}) EXPECT_EQ(portDevice(bad, ini.string()), "") << bad;
    fs::remove(ini);
}

TEST(Devices, PoleDisplayCommandLines) {
    const PoleRequest shown = parsePoleRequest("Muestra/    1,234.50/1/CONSULTA GENERAL/A");
    ASSERT_TRUE(shown.valid);
    EXPECT_EQ(shown.port, "1");
    EXPECT_EQ(shown.upper, "CONSULTA GENERAL/A");  // the text keeps its own slashes
    EXPECT_EQ(shown.lower, "            1,234.50");
    const PoleRequest frame = parsePoleRequest("Muestra//0/2/ * BIENVENIDO *");
    ASSERT_TRUE(frame.valid);
    EXPECT_EQ(frame.port, "2");
    EXPECT_EQ(frame.upper, " * BIENVENIDO *");
    const PoleRequest hello = parsePoleRequest("Iniciar/3/Clínica Ñandú/Buenos días");
    ASSERT_TRUE(hello.valid);
    EXPECT_EQ(hello.upper, "Clínica Ñandú");
    EXPECT_EQ(hello.lower, "Buenos días");
    EXPECT_FALSE(parsePoleRequest("Borrar/1").valid);
    // Two fields, where this command needs at least four.
    EXPECT_FALSE(parsePoleRequest("Muestra/1").valid);

    const std::string bytes = poleBytes(hello);
    EXPECT_EQ(bytes.substr(0, 3), "\x1b@\x0c");
    // The text has 13 characters in 16 bytes, so it needs 7 spaces; counting bytes would add only
    // 4.
    EXPECT_NE(bytes.find("\x1bQAClínica Ñandú       \r"), std::string::npos);  // 20 columns, not bytes
    EXPECT_NE(bytes.find("\x1bQBBuenos días         \r"), std::string::npos);
}

TEST(Devices, DrawerControlStrings) {
    struct Case {
        const char* argument;
        bool valid;
        // A std::string with a given length, because the expected pulse holds a zero byte that
        // would end a C string.
        std::string bytes;
    };
    for (const Case& c : std::vector<Case>{{"1/", true, std::string("\x1bp\x00\x19\xfa", 5)},
                                           {"1/27,112,0,25,250", true, std::string("\x1bp\x00\x19\xfa", 5)},
                                           {"COM2/11111111", true, "11111111"},
                                           {"1/27,300", false, ""},
                                           {"1/27,,1", false, ""}}) {
        const DrawerRequest r = parseDrawerRequest(c.argument);
        EXPECT_EQ(r.valid, c.valid) << c.argument;
        // A refused list may leave its first values in bytes, so they are compared for valid
        // requests only.
        if (c.valid) {
            EXPECT_EQ(r.bytes, c.bytes) << c.argument;
        }
    }
}

// The programs themselves, started as the windows start them.
std::string program(const char* name) {
    // Goes two levels up from the test binary and into bin: a test at /b/tests/t finds
    // /b/bin/serialview.
    return (fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / name).string();
}

TEST(Devices, TheProgramsWriteToThePort) {
    // The station's ports 1 and 2 are two pseudo-terminals, named in its Suite.ini,
    // and the programs run in the station's folder as the windows start them.
    Pty pole, drawer;
    const fs::path station = fs::temp_directory_path() / ("devices_station_" + std::to_string(::getpid()));
    fs::create_directories(station);
    std::ofstream(station / "Suite.ini") << "[Sistemas]\nPuertoCOM1=" << pole.path() << "\nPuertoCOM2=" << drawer.path()
                                         << "\nPuertoCOM3=/nonexistent/port\n";
    rt::LaunchOptions here;
    // The programs ask for the settings by the bare name Suite.ini, so the working folder decides
    // which station's file they get.
    here.workingDir = station.string();

    rt::LaunchResult r = rt::launch({program("serialview"), "Iniciar/1/Hola/Adiós"}, here);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    // 3 bytes of reset and clear, then two lines of 3 command bytes, 20 columns and a CR. The "ó"
    // takes a second byte, so the whole output is 52 bytes; a read that stops at 51 still holds
    // both texts.
    const std::string shown = pole.read(3 + 2 * 24);
    EXPECT_NE(shown.find("\x1bQAHola"), std::string::npos);
    EXPECT_NE(shown.find("\x1bQBAdiós"), std::string::npos);

    r = rt::launch({program("drawerkick"), "2/27,112,0,25,250"}, here);
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(drawer.read(5), std::string("\x1bp\x00\x19\xfa", 5));

    EXPECT_EQ(rt::launch({program("drawerkick"), "3/"}, here).exitCode, 1);  // a port that is not there
    // "x/" passes the parser and is refused by portDevice, while "Nada" on the next line is
    // refused by the parser.
    EXPECT_EQ(rt::launch({program("drawerkick"), "x/"}, here).exitCode, 2);
    EXPECT_EQ(rt::launch({program("serialview"), "Nada"}, here).exitCode, 2);
    fs::remove_all(station);
}

}  // namespace
}  // namespace clinora::devices
