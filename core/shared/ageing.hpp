#pragma once
// The age bands of an open balance, one set for every ageing of the suite
// (the customer's and the supplier's accounts, the purchase's balance window,
// the schedulers' summaries).
#include <cstdint>

namespace clinora::core {

// The band of a document `daysOverdue` days past its due date: 0 not yet due
// (due today or later), 1 to 4 overdue 1-30, 31-60, 61-90 and 91-120 days,
// 5 more than 120 days.
int ageBand(std::int64_t daysOverdue);

}  // namespace clinora::core
