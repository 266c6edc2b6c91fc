#pragma once
// The station's fiscal printer as its settings choose it: a vendor's library
// (none is installed here, so those models are refused) or the simulator,
// named in the settings, whose counters outlive the program.
#include <string>
#include <string_view>

#include "fiscal/seams.hpp"

namespace clinora::fiscal {

// The simulator's files in the work folder: its counters and its paper.
inline constexpr const char* kSimulatorStateFile = "SimuladorFiscal.txt";
inline constexpr const char* kSimulatorLogFile = "SimuladorFiscal.log";
// The head of every document the simulator prints.
inline constexpr const char* kSimulatorLabel = "*** SIMULADOR - SIN VALOR FISCAL ***";

// The seams of one export call: those installed, or, for the built-ins, the
// station's choice read anew (the simulator's counters loaded and locked
// against another program of the station for the call).
class CallSeams {
public:
    CallSeams();
    ~CallSeams();
    CallSeams(const CallSeams&) = delete;
    CallSeams& operator=(const CallSeams&) = delete;
    const Seams& io() const { return io_; }
    // After the call: the simulator's counters kept, its paper and the act logged.
    void finish(int model, std::string_view act, std::string_view reply);

private:
    Seams io_;
    bool simulator_ = false;
    bool counters_ = false;
    int lock_ = -1;
};

}  // namespace clinora::fiscal
