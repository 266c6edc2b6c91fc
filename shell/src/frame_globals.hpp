#pragma once
// Globals of the report kit that the frame sets before it starts a report
// and reads to know whether the report designer is open. They belong with
// the report library once it exists.
#include <atomic>
#include <string>

#include "core/dictionary/globals.hpp"

namespace clinora::shell {

struct ReportKitGlobals {
    std::string ReportSearchPath;        // the station's reports folder
    core::CStr<81> ReportFileName;       // the definition to run
    int ReportEditAction = 0;            // 0 run, 1 design
    std::atomic<int> DesktopThread{0};   // the designer's thread while it is open
};
extern ReportKitGlobals FRB;

}  // namespace clinora::shell
