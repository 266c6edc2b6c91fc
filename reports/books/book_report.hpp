#pragma once
// What the fiscal books' report procedures share: which of a set of window
// functions a definition calls, and the second-currency function they bind.
#include <string>
#include <vector>

#include "platform/report/definition.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::reports {

// The first of `names` the definition calls ("Name(" in an expression, a
// field or its filter, any case), in band order; -1 when it calls none.
int calledFunction(const report::Definition& d, const std::vector<std::string>& names);

// "ConvBC": an amount as text into the second currency, as text.
void bindConvBC(rt::Bindings& b);

}  // namespace clinora::reports
