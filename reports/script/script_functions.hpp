#pragma once
// The functions a report's formulas and filters may call (pick lists,
// prompts, lookups). Bound into the expression evaluator when a report runs.
#include "platform/rt/expr.hpp"

namespace clinora::reports {

// Binds every report-script function into b (in its current scope): the
// text functions MontoEscrito and Rellenar, and the pick lists and prompts
// under every name report definitions call them by (pick_lists.hpp,
// prompts.hpp). The variables those windows leave behind are bound by
// bindReportScriptVariables (script_variables.hpp).
void bindReportScriptFunctions(rt::Bindings& b);

}  // namespace clinora::reports
