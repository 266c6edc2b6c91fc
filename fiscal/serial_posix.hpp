#pragma once
// The COM port of the directly driven printers on a POSIX terminal device.
#include <functional>
#include <string>

#include "fiscal/seams.hpp"

namespace clinora::fiscal {

// The device of "COM<n>": key "PuertoCOM<n>" of section "Sistemas" in the
// station settings file ("Suite.ini" of the current folder); /dev/ttyS<n-1>
// when the key is absent or empty.
std::string stationPortDevice(int portNumber, const std::string& settingsFile = "Suite.ini");

class PosixSerialPort final : public SerialPort {
public:
    using Resolver = std::function<std::string(int portNumber)>;
    explicit PosixSerialPort(Resolver resolver = [](int n) { return stationPortDevice(n); });
    ~PosixSerialPort() override;
    bool open(int portNumber) override;
    bool write(std::string_view bytes) override;
    std::string read() override;
    void close() override;

private:
    Resolver resolver_;
    int fd_ = -1;
};

}  // namespace clinora::fiscal
