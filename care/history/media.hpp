#pragma once
// Names of the media files of a history and of the programs that make them.
#include <cstdint>
#include <string>

#include "core/shared/programs.hpp"

namespace clinora::care::history {

// "000123_20261214_0905": the patient code, the date and the time to the minute.
std::string mediaStamp(const std::string& code, std::int32_t date, std::int32_t time);
// The data folder's media folder, with a final separator.
std::string mediaFolder(const char* folder);
using core::programPath;  // the station's outside programs

}  // namespace clinora::care::history
