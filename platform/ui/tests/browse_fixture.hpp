#pragma once
// The sample files of the list and form tests, and what the tests read off a list.
#include <string>
#include <vector>

#include "platform/ui/browse.hpp"
#include "platform/ui/testing/sample_files.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::ui::test {

// The shown texts of one column of a list.
inline std::vector<std::string> column(const ControlState& list, std::size_t col = 0) {
    std::vector<std::string> out;
    for (const auto& r : list.rows) out.push_back(r.at(col));
    return out;
}

}  // namespace clinora::ui::test
