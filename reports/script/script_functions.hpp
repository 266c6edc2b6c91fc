#pragma once
// The functions a report's formulas and filters may call (pick lists,
// prompts, lookups). Bound into the expression evaluator when a report runs.
#include "platform/rt/expr.hpp"

namespace clinora::reports {

// Binds every report-script function into b (in its current scope).
void bindReportScriptFunctions(rt::Bindings& b);

}  // namespace clinora::reports
