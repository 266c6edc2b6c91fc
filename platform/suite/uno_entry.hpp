#pragma once
// The office automation library (libclinora_suite_uno.so) is loaded at the
// first suite started, so a start of the program does not load the office
// suite's UNO libraries. This is its one entry point.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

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
// The dispatch tables' two questions (suite.hpp's routeTables and routeOf).
inline constexpr const char* kUnoRouteTables = "clinora_suite_uno_route_tables";
inline constexpr const char* kUnoRouteOf = "clinora_suite_uno_route_of";
using UnoRouteTables = void (*)(Application app, std::vector<RouteTable>& out);
using UnoRouteOf = void (*)(Application app, const std::string& table, std::string_view path, std::string& out);

}  // namespace clinora::suite
