#pragma once
// The COM port of the directly driven printers: the platform's serial line
// behind the bridge's port seam.
#include <functional>
#include <string>

#include "fiscal/seams.hpp"
#include "platform/rt/serial.hpp"

namespace clinora::fiscal {

using rt::stationPortDevice;

class PosixSerialPort final : public SerialPort {
public:
    using Resolver = std::function<std::string(int portNumber)>;
    explicit PosixSerialPort(Resolver resolver = [](int n) { return stationPortDevice(n); });
    bool open(int portNumber) override;
    bool write(std::string_view bytes) override { return line_.write(bytes); }
    std::string read() override { return line_.read(); }
    void close() override { line_.close(); }

private:
    Resolver resolver_;
    rt::SerialLine line_;
};

}  // namespace clinora::fiscal
