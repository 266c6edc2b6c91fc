#include "fiscal/seams.hpp"

#include <chrono>
#include <memory>
#include <thread>

#include "fiscal/serial_posix.hpp"

namespace clinora::fiscal {
namespace {

struct BuiltIn {
    SystemClock clock;
    PosixSerialPort port;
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
    s.stationChoice = true;
    return s;
}

void installSeams(const Seams& seams) {
    Seams s = seams;
    const Seams d = defaultSeams();
    keep(s.port, d.port);
    keep(s.clock, d.clock);
    current() = s;
}

const Seams& seams() { return current(); }

}  // namespace clinora::fiscal
