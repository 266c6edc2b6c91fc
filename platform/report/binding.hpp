#pragma once
// Record fields for the expression evaluator: every field of a record
// buffer under its full label ("PRO:NOMBRE"), read at each evaluation.
#include "platform/data/record.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::report {

void bindRecordFields(rt::Bindings& b, const data::Record& record);

}  // namespace clinora::report
