#pragma once
// Names of the media files of a history and of the programs that make them.
#include <cstdint>
#include <string>

namespace clinora::care::history {

// "000123_20261214_0905": the patient code, the date and the time to the minute.
std::string mediaStamp(const std::string& code, std::int32_t date, std::int32_t time);
// The data folder's media folder, with a final separator.
std::string mediaFolder(const char* folder);
// A program of the program folder, or the bare name looked up on PATH.
std::string programPath(const std::string& name);

}  // namespace clinora::care::history
