#include "fiscal/serial_posix.hpp"

namespace clinora::fiscal {

PosixSerialPort::PosixSerialPort(Resolver resolver) : resolver_(std::move(resolver)) {}

bool PosixSerialPort::open(int portNumber) {
    line_.close();
    if (portNumber < 1) return false;
    return line_.open(resolver_(portNumber));
}

}  // namespace clinora::fiscal
