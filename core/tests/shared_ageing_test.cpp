// The age bands every ageing of the suite shares: a band's last day is its
// own, the next day opens the next band.
#include <gtest/gtest.h>

#include <utility>

#include "core/shared/ageing.hpp"

namespace clinora::core {
namespace {

TEST(AgeBands, EachBandEndsOnItsOwnLastDay) {
    const std::pair<std::int64_t, int> cases[] = {
        {-400, 0}, {-1, 0}, {0, 0},  {1, 1},   {29, 1},  {30, 1},  {31, 2},   {59, 2},        {60, 2},
        {61, 3},   {90, 3}, {91, 4}, {119, 4}, {120, 4}, {121, 5}, {3650, 5}, {1LL << 40, 5},
    };
    for (const auto& [days, band] : cases) EXPECT_EQ(ageBand(days), band) << days << " days";
}

}  // namespace
}  // namespace clinora::core
