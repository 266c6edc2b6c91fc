#pragma once
// Stand-ins for the eight vendor libraries, each family's calls carried out
// on one simulated printer, every call written to a transcript. They write
// the printers' work files (IFSTATUS.TXT and the others) into their folder
// at the places the bridge reads them.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fiscal/sim/printer.hpp"
#include "fiscal/vendors.hpp"

namespace clinora::fiscal::standins {

class StandInPrinters {
public:
    explicit StandInPrinters(std::filesystem::path folder = {});
    ~StandInPrinters();

    sim::PrinterState printer;
    sim::Transcript log;
    std::filesystem::path folder;

    Vendors vendors();
    void configure(int model, int country) {
        printer.model = model;
        printer.country = country;
        printer.oneCounter = model == 18 || model == 19;  // their counters say only the last document
    }

    // The named call answers with result for times calls (-1: always) after
    // letting the next `after` calls through (libError for the command
    // libraries' uploads and sends).
    void fail(const std::string& name, int result, int times = 1, int after = 0) {
        faults_[name] = {result, times, after};
    }
    // The named call raises an exception.
    void raise(const std::string& name) { raising_.insert(name); }
    // The upload calls report success but write no file.
    bool withholdFiles = false;
    // vmaxfpi: rounds GetCommunicationState answers 2 before the answer (-1: forever).
    int busyRounds = 0;
    // BEMAFI32 status bytes answered by Bematech_FI_RetornoImpresora.
    int bemafiAck = 6, bemafiSt1 = 0, bemafiSt2 = 0;

    // Used by the stand-ins.
    bool failing(const std::string& name, int& result);
    void check(const std::string& name);
    std::filesystem::path file(std::string_view name) const;

private:
    struct Failure {
        int result, times, after;
    };
    std::map<std::string, Failure> faults_;
    std::set<std::string> raising_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace clinora::fiscal::standins
