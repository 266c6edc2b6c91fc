// The payment scheduler's age ranges: each one a run of days overdue, none
// taking an invoice not yet due but the first.
#include <gtest/gtest.h>

#include "payables/payables.hpp"

namespace clinora::payables {
namespace {

TEST(PaymentScheduleAges, RangesCountUpToTheirDaysAndNeverTakeWhatIsNotDue) {
    struct Case {
        long days;
        bool taken[6];
    };
    for (const Case& c :
         {Case{-3, {true, false, false, false, false, false}}, Case{0, {true, true, true, true, true, false}},
          Case{29, {false, true, true, true, true, false}}, Case{30, {false, false, true, true, true, false}},
          Case{119, {false, false, false, false, true, false}}, Case{120, {false, false, false, false, false, true}}})
        for (int range = 0; range <= 5; ++range) {
            EXPECT_EQ(takesPaymentAge(range, c.days), c.taken[range]) << c.days << " days, range " << range;
        }
}

}  // namespace
}  // namespace clinora::payables
