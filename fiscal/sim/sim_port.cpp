/*
 * Joins write and read through one queue: write hands the bytes to the printer and appends its
 * answers to pending, which read empties from the front.
 */
#include "fiscal/sim/sim_port.hpp"

#include "fiscal/text.hpp"

namespace clinora::fiscal::sim {

bool SimSerialPort::open(int portNumber) {
    open_ = !openFails;
    log_.add("open COM" + std::to_string(portNumber) + (open_ ? "" : " failed"));
    return open_;
}

bool SimSerialPort::write(std::string_view bytes) {
    log_.add("write " + hexBytes(bytes));
    if (!open_ || writeFails) return false;
    for (auto& piece : printer.receive(bytes)) pending.push_back(std::move(piece));
    return true;
}

std::string SimSerialPort::read() {
    // A closed port reads as an empty one; close leaves pending as it is.
    if (pending.empty() || !open_) {
        clock_.advance(100);
        return {};
    }
    std::string piece = std::move(pending.front());
    pending.pop_front();
    log_.add("read " + hexBytes(piece));
    return piece;
}

void SimSerialPort::close() {
    open_ = false;
    log_.add("close");
}

}  // namespace clinora::fiscal::sim
