#pragma once
// The program's log on Qt's logging categories: a module's lines go out on
// "clinora.<module>", so QT_LOGGING_RULES can pick them, and every message
// (Qt's own warnings too) is written to the station's rotating log file and
// then handed on to Qt's own output (the journal where Qt sends it, else
// standard error).
#include <string>

#include "platform/rt/log.hpp"

namespace clinora::qtview {

void installLogging(const std::string& file, rt::LogLevel level);
void removeLogging();

}  // namespace clinora::qtview
