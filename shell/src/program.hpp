#pragma once
// The main program's life: the global library's load, the process-wide
// objects, the module entries in their fixed order, the frame, and the
// shutdown in the same order.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/errorclass.hpp"
#include "platform/rt/settings.hpp"

namespace clinora::shell {

// One module library's entries. INIT takes the program's error and settings
// objects; KILL takes nothing.
struct ModuleEntry {
    const char* name;
    void (*init)(data::ErrorClass*, rt::Settings*);
    void (*kill)();
};

// The eleven libraries the program initialises, in the order it does so.
const std::vector<ModuleEntry>& programModules();

// The process-wide objects of the program.
data::ErrorClass& programErrors();
rt::Settings& programSettings();  // "Clinora.INI" in the program folder

enum class ProgramEnd { Closed, NoDataFolder, NoDataServer, DamagedDatabase };

// Start-up, the frame (returns when it closes), shutdown. With NoDataFolder,
// NoDataServer or DamagedDatabase the library's load has told the user and
// nothing else ran.
ProgramEnd RunProgram(const std::function<void()>& frame);

}  // namespace clinora::shell
