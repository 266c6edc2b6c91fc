#pragma once
// What the bridge reaches outside itself, replaceable once per process: the
// serial port of the printers it drives itself, the vendor libraries, the
// clock of its waits and the folder of the printers' work files. Dialogs go
// through the runtime's message sink (platform/rt/message.hpp).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "fiscal/vendors.hpp"

namespace clinora::fiscal {

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t nowMs() = 0;  // monotonic
    virtual void sleepMs(int ms) = 0;
};

// One COM port as the bridge uses it: 9600 8N1, reads of at most 80 bytes
// that give up after 100 ms, writes that give up after 1 s.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Opens "COM<portNumber>" and sets the line up; false leaves it closed.
    virtual bool open(int portNumber) = 0;
    virtual bool write(std::string_view bytes) = 0;
    virtual std::string read() = 0;
    virtual void close() = 0;
};

struct Seams {
    SerialPort* port = nullptr;
    Clock* clock = nullptr;
    // A null member is a vendor library this station does not have: its
    // models are refused with a message, never answered.
    Vendors vendors;
    // Folder of IFSTATUS.TXT and the other work files; empty: the current folder.
    std::filesystem::path folder;
    // Told the model and country of every request, so that stand-in printers
    // answer in the layout that model uses. Real libraries need nothing of it.
    std::function<void(int model, int country)> configure;
    // Set: no printer is opened, and every call shows this reason.
    std::string unavailable;
    // The built-ins: at each call the station's settings choose between the
    // vendors' libraries (none is installed here) and the simulator.
    bool stationChoice = false;
};

// Replaces the seams; a null port or clock takes the built-in one. Not
// thread-safe: the bridge's calls never overlap.
void installSeams(const Seams& seams);
// The seams in force, built-ins filled in.
const Seams& seams();
// The built-in seams: POSIX serial port, system clock, no vendor library
// (the simulator's stand-ins when the station chooses it), the current folder.
Seams defaultSeams();

class SystemClock final : public Clock {
public:
    std::int64_t nowMs() override;
    void sleepMs(int ms) override;
};

// A clock whose sleeps only move it on, so waits run instantly in tests.
class ManualClock final : public Clock {
public:
    std::int64_t nowMs() override { return now_; }
    void sleepMs(int ms) override {
        now_ += ms;
        slept_ += ms;
    }
    void advance(int ms) { now_ += ms; }
    std::int64_t slept() const { return slept_; }

private:
    std::int64_t now_ = 0;
    std::int64_t slept_ = 0;
};

}  // namespace clinora::fiscal
