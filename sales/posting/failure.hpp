#pragma once
// The first failure of a posting run, kept until the run has stopped: then
// its box is shown and its entry goes to the sales error log, with the error
// text of the moment it happened.
#include <string>
#include <string_view>

#include "platform/rt/clipped.hpp"

namespace clinora::sales::posting::detail {

// Records `message` + the runtime's error text and `entry`; returns the
// runtime's error code (or `code` when given).
int fail(std::string_view message, std::string_view entry, int code = 0);
// The same with the whole box text given.
int failWith(std::string message, std::string_view entry, int code = 0);
// After the run: `rc` (0 passes); a failure not recorded gets `fallback`.
// Logs the failure, shows it when `shown` (a run in a transaction of its
// own), else leaves its text as the runtime error's words for the saver's
// box; clears it and returns rc.
int report(int rc, std::string_view fallbackEntry, bool shown = true);

using rt::clipped;

}  // namespace clinora::sales::posting::detail
