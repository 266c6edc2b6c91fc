#pragma once
// Clinora's command line: --help, --version and the station folder.
#include <string>
#include <vector>

namespace clinora::shell {

// Exit codes of the program.
enum ExitCode : int {
    ExitClosed = 0,         // the frame was closed
    ExitNoDataFolder = 1,   // the station has no usable data folder
    ExitUsage = 2,          // an unknown option or argument
    ExitStationFolder = 3,  // the station's folder cannot be made
};

struct CommandLine {
    bool run = true;  // false: print `output` and end with `exitCode`
    int exitCode = ExitClosed;
    std::string output{};         // help, version or the error with the usage
    bool toError = false;         // `output` goes to standard error
    std::string stationFolder{};  // --estacion
    std::string companyName{};    // --empresa: the company's name, stored at this start
};

// `args[0]` is the program's name.
CommandLine parseCommandLine(const std::vector<std::string>& args, const std::string& version);

}  // namespace clinora::shell
