#pragma once
// The side windows the sales line form and its parts open (setLineWindows).
#include "sales/lines/line_form.hpp"

namespace clinora::sales::lines::form {

// The side windows in force.
LineWindows& windows();

}  // namespace clinora::sales::lines::form
