#pragma once
// The report kit's globals that the frame sets before it starts a report and
// reads to know whether the report designer is open (platform/report/kit.hpp).
#include "platform/report/kit.hpp"

namespace clinora::shell {

using ReportKitGlobals = report::KitGlobals;
using report::FRB;

}  // namespace clinora::shell
