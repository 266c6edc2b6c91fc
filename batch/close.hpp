#pragma once
// The monthly inventory close and the movement clean-up, count and repair,
// without their windows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "batch/passes.hpp"

namespace clinora::batch {

// First and last day of the month after the one that holds `closed`.
std::pair<std::int32_t, std::int32_t> monthAfter(std::int32_t closed);

// The close after the question: settles the sales delivery notes, refuses
// while any stays pending, checks the stored closing date and runs the seven
// phases and the new closing date in one transaction. Tells the user every
// refusal and failure; true when the month was closed.
bool RunMonthlyClose(Progress& p);

// Clean-up of the settled documents and inventory movements between two
// dates, then the party totals; the repair's totals (clearing advances of
// exactly 0.01); the count per year (rows of year and count).
int CleanUpMovements(std::int32_t from, std::int32_t to, Progress& p);
int RecomputePartyTotals(bool clearAdvances, const std::string& line1, Progress& p);
struct YearCount {
    std::string year;
    std::uint32_t count = 0;
};
int CountMovements(std::int32_t from, std::int32_t to, std::vector<YearCount>& rows, std::uint32_t& total, Progress& p);

}  // namespace clinora::batch
