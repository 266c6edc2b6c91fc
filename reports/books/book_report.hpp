#pragma once
// What the fiscal books' report procedures share: which of a set of window
// functions a definition calls, and the second-currency function they bind.
#include <functional>
#include <string>
#include <vector>

#include "platform/report/definition.hpp"
#include "platform/rt/expr.hpp"

namespace clinora::reports {

// The first of `names` the definition calls ("Name(" in an expression, a
// field or its filter, any case), in band order; -1 when it calls none.
int calledFunction(const report::Definition& d, const std::vector<std::string>& names);

// A window a definition calls without arguments to prepare its data (build a
// book, ask for dates); it answers 0.
struct WindowCall {
    std::string name;
    std::function<int()> run;
};
// Runs the first of the calls the definition makes, once, before its rows are
// read (a filter would call it for every row); every "Name()" of those calls
// in the definition then reads as 0, what the window answers.
void callOnceBeforeRows(report::Definition& d, const std::vector<WindowCall>& calls);

// "ConvBC": an amount as text into the second currency, as text.
void bindConvBC(rt::Bindings& b);

}  // namespace clinora::reports
