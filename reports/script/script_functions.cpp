#include "reports/script/script_functions.hpp"

namespace clinora::reports {

void bindReportScriptFunctions(rt::Bindings&) {}

}  // namespace clinora::reports
