#include "fiscal/seams.hpp"

#include <chrono>
#include <memory>
#include <thread>

#include "fiscal/serial_posix.hpp"
#include "fiscal/standins/standins.hpp"

namespace clinora::fiscal {
namespace {

struct BuiltIn {
    SystemClock clock;
    PosixSerialPort port;
    // No vendor library exists on this platform: the stand-ins drive a
    // simulated printer, so the program runs end to end without hardware.
    standins::StandInPrinters printers;
};

BuiltIn& builtIn() {
    static BuiltIn b;
    return b;
}

Seams& current() {
    static Seams s = defaultSeams();
    return s;
}

template <typename T>
void keep(T*& member, T* fallback) {
    if (!member) member = fallback;
}

}  // namespace

std::int64_t SystemClock::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

Seams defaultSeams() {
    auto& b = builtIn();
    Seams s;
    s.port = &b.port;
    s.clock = &b.clock;
    s.vendors = b.printers.vendors();
    s.configure = [&b](int model, int country) { b.printers.configure(model, country); };
    return s;
}

void installSeams(const Seams& seams) {
    Seams s = seams;
    const Seams d = defaultSeams();
    keep(s.port, d.port);
    keep(s.clock, d.clock);
    keep(s.vendors.fpctrl, d.vendors.fpctrl);
    keep(s.vendors.tfhkaif, d.vendors.tfhkaif);
    keep(s.vendors.bemafi, d.vendors.bemafi);
    keep(s.vendors.mscifw, d.vendors.mscifw);
    keep(s.vendors.winfis, d.vendors.winfis);
    keep(s.vendors.vmax2, d.vendors.vmax2);
    keep(s.vendors.fiscalUser, d.vendors.fiscalUser);
    keep(s.vendors.vmaxfpi, d.vendors.vmaxfpi);
    current() = s;
}

const Seams& seams() { return current(); }

}  // namespace clinora::fiscal
