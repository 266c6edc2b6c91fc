#pragma once
// The shipped definitions of the fiscal books, the monthly tax forms and the
// cash reports (written with the others by InstallDefaultDefinitions).
#include <vector>

#include "reports/framework/defaults.hpp"

namespace clinora::reports {

std::vector<DefaultDefinition> bookDefinitions();

}  // namespace clinora::reports
