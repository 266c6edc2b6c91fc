#pragma once
// A serial line on a POSIX terminal device, as the station's printers,
// displays and drawers are wired: 9600 8N1, no flow control, one opener.
#include <string>
#include <string_view>

namespace clinora::rt {

// The device of "COM<n>": key "PuertoCOM<n>" of section "Sistemas" in the
// station settings file ("Suite.ini" of the current folder); /dev/ttyS<n-1>
// when the key is absent or empty.
std::string stationPortDevice(int portNumber, const std::string& settingsFile = "Suite.ini");

class SerialLine {
public:
    SerialLine() = default;
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;
    ~SerialLine();
    // Opens the device and sets the line up; false leaves it closed, also
    // when another process holds the same device.
    bool open(const std::string& device);
    // All of bytes, giving up when the line takes none for 1 s.
    bool write(std::string_view bytes);
    // What arrived, at most 80 bytes; empty after 100 ms of silence.
    std::string read();
    void close();
    bool isOpen() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace clinora::rt
