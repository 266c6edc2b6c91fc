#pragma once
// A serial port wired to a simulated printer inside the process: what the
// bridge writes reaches the printer at once, its answers come back one piece
// per read, and a read with nothing to give moves the clock by its time-out.
#include <deque>
#include <string>

#include "fiscal/seams.hpp"
#include "fiscal/sim/printer.hpp"

namespace clinora::fiscal::sim {

class SimSerialPort final : public SerialPort {
public:
    SimSerialPort(PrinterState& state, Transcript& log, ManualClock& clock)
        : printer(state), log_(log), clock_(clock) {}

    DirectPrinter printer;
    bool openFails = false;
    bool writeFails = false;  // a line that takes no byte (cable pulled)
    // Pieces that arrive before the answer to the first frame (line noise).
    std::deque<std::string> pending;

    bool open(int portNumber) override;
    bool write(std::string_view bytes) override;
    std::string read() override;
    void close() override;

private:
    Transcript& log_;
    ManualClock& clock_;
    bool open_ = false;
};

}  // namespace clinora::fiscal::sim
