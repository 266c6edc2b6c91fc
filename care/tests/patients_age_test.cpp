// The elapsed years, months and days between two dates, and the age text.
#include <gtest/gtest.h>

#include "care/patients/patients.hpp"
#include "platform/rt/date.hpp"

namespace clinora::care {
namespace {

// Each pair is also tried with its dates swapped and must give the same three numbers.
TEST(PatientAge, YearsMonthsAndDaysCountThirtyDayMonthsWhateverTheOrder) {
    struct Case {
        std::int32_t from, to;
        int years, months, days;
    };
    // Dates are month, day, year. From June 5 to June 4 the days come to -1, so a month of thirty
    // is borrowed: 29 days, 11 months, 33 years. In the first row the borrow gives 20 days, and
    // the inclusive day makes 21.
    const Case cases[] = {
        {rt::date(12, 20, 2004), rt::date(1, 10, 2005), 0, 0, 21},
        {rt::date(1, 31, 2005), rt::date(3, 1, 2005), 0, 1, 0},
        {rt::date(6, 5, 1990), rt::date(6, 4, 2024), 33, 11, 29},
        {rt::date(6, 5, 1990), rt::date(6, 5, 2024), 34, 0, 0},
        {rt::date(3, 15, 2000), rt::date(3, 10, 2005), 4, 11, 25},
        {rt::date(5, 7, 2020), rt::date(5, 7, 2020), 0, 0, 1},  // inclusive within the first month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.to));
        for (auto [a, b] : {std::pair{c.from, c.to}, std::pair{c.to, c.from}}) {
            EXPECT_EQ(TIEMPOCLI_SER(a, b, "A"), c.years);
            EXPECT_EQ(TIEMPOCLI_SER(a, b, "M"), c.months);
            EXPECT_EQ(TIEMPOCLI_SER(a, b, "D"), c.days);
        }
    }
    const std::int32_t a = rt::date(6, 5, 1990), b = rt::date(6, 4, 2024);
    // The mode may be in lower case; a letter or digit that names no part gives 0.
    EXPECT_EQ(TIEMPOCLI_SER(a, b, "a"), 33);
    EXPECT_EQ(TIEMPOCLI_SER(a, b, "X"), 0);
    EXPECT_EQ(TIEMPOCLI_SER(a, b, "1"), 0);  // a numeric mode
}

// The text uses the same counting, so equal dates read as 1 day. A birth date of 0 means none.
TEST(PatientAge, TheTextReadsYearsMonthsAndDaysAndIsEmptyWithoutABirthDate) {
    EXPECT_EQ(ageText(rt::date(3, 15, 2000), rt::date(3, 10, 2005)), "4 Años, 11 meses y 25 días");
    EXPECT_EQ(ageText(rt::date(3, 10, 2005), rt::date(3, 10, 2005)), "0 Años, 0 meses y 1 días");
    EXPECT_EQ(ageText(0, rt::date(3, 10, 2005)), "");
}

}  // namespace
}  // namespace clinora::care
