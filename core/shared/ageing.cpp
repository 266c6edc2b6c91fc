#include "core/shared/ageing.hpp"

namespace clinora::core {

int ageBand(std::int64_t daysOverdue) {
    if (daysOverdue <= 0) return 0;
    if (daysOverdue > 120) return 5;
    // A band's last day belongs to it: 30 days overdue is still the first.
    return int((daysOverdue - 1) / 30) + 1;
}

}  // namespace clinora::core
