/*
 * Runs a fiscal printer call against either the vendors' libraries or one simulated printer, as
 * the station's Suite.ini chooses. With the simulator chosen, constructing a CallSeams takes a
 * file lock, loads the saved counters into the shared printer and points the vendor calls at it.
 * The caller then makes its calls and ends with finish, which logs them and saves the counters;
 * the destructor lets the next holder in. The remaining functions tell whether a model can print
 * and how to name it.
 */
#include "fiscal/station.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "fiscal/bridge.hpp"
#include "fiscal/client.hpp"
#include "fiscal/standins/standins.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"

namespace clinora::fiscal {
namespace {

// The printer the simulator stands in for, behind the vendors' calls.
standins::StandInPrinters& simulated() {
    // One instance per process: the constructor fills it, the vendor calls change it, and finish
    // reads the result from it.
    static standins::StandInPrinters p;
    return p;
}

std::filesystem::path inFolder(const Seams& io, const char* name) {
    // With no folder set, the name stays relative to the working directory.
    return io.folder.empty() ? std::filesystem::path(name) : io.folder / name;
}

}  // namespace

bool simulatorChosen() {
    const std::string value(rt::trim(rt::getIni("Sistemas", "ImpresoraFiscal", "", "Suite.ini")));
    return rt::upper(value) == rt::upper(std::string(kSimulator));
}

CallSeams::CallSeams() : io_(seams()) {
    if (!io_.stationChoice || !simulatorChosen()) return;
    simulator_ = true;
    auto& p = simulated();
    p.folder = io_.folder;
    io_.vendors = p.vendors();
    io_.configure = [&p](int model, int country) { p.configure(model, country); };
    const auto state = inFolder(io_, kSimulatorStateFile);
    // The lock has its own file because O_CREAT on the state file itself would leave an empty one
    // where loadState should find none.
    auto lockFile = state;
    lockFile += ".lock";
    lock_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Waits until any other holder closes its descriptor. Each open gets its own lock, even within
    // one process, so a thread must destroy one simulator CallSeams before constructing another.
    if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0) {
        io_.unavailable = "No se pudo abrir el simulador fiscal en " + std::filesystem::absolute(state).string() + ".";
        return;
    }
    // A simulator that never ran on this station starts at no document.
    sim::PrinterState read = sim::newSimulatedPrinter();
    switch (sim::loadState(read, state)) {
    case sim::StateLoad::Damaged:
        // Starting over would hand out numbers already given.
        io_.unavailable = "El archivo de números del simulador fiscal (" + std::filesystem::absolute(state).string() +
                          ") está dañado: el simulador no dará números fiscales hasta que se revise.";
        return;
    case sim::StateLoad::Absent:
    case sim::StateLoad::Loaded: break;
    }
    read.label = kSimulatorLabel;
    read.paper.clear();
    p.printer = std::move(read);
    p.log.clear();
    // Reached only with the lock held and the state usable; until then finish must not write
    // counters over the file.
    counters_ = true;
}

CallSeams::~CallSeams() {
    if (lock_ >= 0) ::close(lock_);  // releases the lock
}

void CallSeams::finish(int model, std::string_view act, std::string_view reply) {
    if (!simulator_) return;
    const std::string what = "Impresora fiscal simulador, modelo " + std::to_string(model) + ": " + std::string(act) +
                             ", respuesta " + fromCp1252(reply);
    rt::logInfo("fiscal", what);
    std::ofstream log(inFolder(io_, kSimulatorLogFile), std::ios::app);
    log << rt::formatDate(rt::today(), "@d6") << " " << rt::formatTime(rt::clock(), "@t4") << " " << what << "\n";
    // The direct models' counters are the simulator program's, on the port.
    const PrinterFamily family = familyOf(model);
    if (!counters_ || family == PrinterFamily::DirectSerial || family == PrinterFamily::NoPrinter) return;
    auto& p = simulated();
    for (const std::string& line : p.printer.paper) log << "  | " << line << "\n";
    for (const std::string& line : p.log.lines) log << "    " << line << "\n";
    // The printer outlives this call, so its paper and transcript are emptied once logged.
    p.printer.paper.clear();
    p.log.clear();
    // The next constructor replaces the printer with what this file holds, so counters not saved
    // here are lost to it.
    if (!sim::saveState(p.printer, inFolder(io_, kSimulatorStateFile))) {
        const std::string why = "No se pudo guardar el último número del simulador fiscal en " +
                                std::filesystem::absolute(inFolder(io_, kSimulatorStateFile)).string() +
                                ": revíselo antes del próximo documento.";
        rt::logError("fiscal", why);
        rt::message(why, "Impresora fiscal", rt::Icon::Exclamation);
    }
}

std::string printerUnavailable(int model) { return printerUnavailable(model, simulatorChosen()); }

std::string printerUnavailable(int model, bool simulator) {
    if (!seams().unavailable.empty()) return seams().unavailable;
    // An empty string means the model can be used. The simulator stands in for a library only
    // where stationChoice is also set.
    if ((simulator && seams().stationChoice) || libraryInstalled(seams().vendors, model)) return {};
    return missingLibraryMessage(model);
}

std::string printerLabel(int model) {
    const std::string name = "modelo " + std::to_string(model);
    if (seams().stationChoice && simulatorChosen()) return "Simulador fiscal (" + name + ")";
    if (!printerUnavailable(model).empty()) return "Impresora fiscal " + name + ": falta la librería del fabricante";
    return "Impresora fiscal " + name;
}

}  // namespace clinora::fiscal
