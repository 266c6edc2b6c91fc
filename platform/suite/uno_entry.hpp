#pragma once
// The office automation library (libclinora_suite_uno.so) is loaded at the
// first suite started, so a start of the program does not load the office
// suite's UNO libraries. This is its one entry point.
#include <sys/types.h>

#include <string>

#include "platform/suite/suite.hpp"

namespace clinora::suite {

// What the library asks of the program: its list of process groups to end
// with it (rt's), passed in so the library holds no second copy of it.
struct UnoHooks {
    void (*listGroupToEnd)(pid_t group);
    void (*unlistGroupToEnd)(pid_t group);
};

inline constexpr const char* kUnoLibrary = "libclinora_suite_uno.so";
inline constexpr const char* kUnoEntry = "clinora_suite_uno_start";
using UnoStart = Server* (*)(Application app, const Options& options, std::string& error, const UnoHooks& hooks);

}  // namespace clinora::suite
