#pragma once
// Where an outside program of the station is started from.
#include <string>

namespace clinora::core {

// A program of the program folder, or the bare name looked up on PATH.
std::string programPath(const std::string& name);

}  // namespace clinora::core
