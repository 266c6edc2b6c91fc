/*
 * Pins the numbers the date and time functions exchange: day numbers, weekdays, rollover of months
 * and days, and times of day. The tables go through date and back through splitDate, so both
 * directions must agree. Zero stands for no date or no time. The last test replaces the clock and
 * has to put the real one back.
 */
#include "platform/rt/date.hpp"

#include <gtest/gtest.h>

using namespace clinora::rt;

// Day 0 is 28 December 1800, so 1 January 1801 is 4. The weekdays equal the number modulo 7: 36163
// = 7 * 5166 + 1, a Monday.
TEST(Date, NumberingFrom28December1800) {
    struct Case {
        int m, d, y;
        std::int32_t n;
        int weekday;
    } cases[] = {
        {1, 1, 1801, 4, 4},                              // Thursday
        {12, 31, 1801, 368, 4},  {3, 1, 1804, 1159, 4},  // after the first leap day
        {1, 1, 1900, 36163, 1},                          // Monday; 1900 is not a leap year
        {2, 29, 2000, 72746, 2},                         // 2000 is
        {1, 1, 2024, 81453, 1},  {12, 31, 9999, kLastDate, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(date(c.m, c.d, c.y), c.n) << c.d << "/" << c.m << "/" << c.y;
        EXPECT_EQ(weekday(c.n), c.weekday) << c.n;
        Ymd s = splitDate(c.n);
        EXPECT_EQ(s.year, c.y);
        EXPECT_EQ(s.month, c.m);
        EXPECT_EQ(s.day, c.d);
    }
}

// Month 14 of 2023 is February 2024, and month 0 is December of the year before. Day 0 of March
// 2024 is the last of February, the 29th.
TEST(Date, RollsMonthsAndDays) {
    struct Case {
        int m, d, y;
        int em, ed, ey;
    } cases[] = {
        {13, 1, 2023, 1, 1, 2024},  {14, 15, 2023, 2, 15, 2024}, {0, 1, 2024, 12, 1, 2023}, {2, 30, 2024, 3, 1, 2024},
        {2, 29, 2023, 3, 1, 2023},  {3, 0, 2024, 2, 29, 2024},   {1, 32, 2024, 2, 1, 2024}, {25, 1, 2022, 1, 1, 2024},
        {12, 32, 2024, 1, 1, 2025}, {4, 31, 2024, 5, 1, 2024},
    };
    for (const auto& c : cases) {
        Ymd s = splitDate(date(c.m, c.d, c.y));
        EXPECT_EQ(s.year, c.ey) << c.m << "," << c.d << "," << c.y;
        EXPECT_EQ(s.month, c.em) << c.m << "," << c.d << "," << c.y;
        EXPECT_EQ(s.day, c.ed) << c.m << "," << c.d << "," << c.y;
    }
    EXPECT_EQ(date(12, 31, 1800), 0);  // before the first date
    EXPECT_EQ(date(1, 1, 10000), 0);
    EXPECT_EQ(splitDate(0).year, 0);
    EXPECT_EQ(month(3), 0);
}

TEST(Date, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(1801));
    EXPECT_EQ(daysInMonth(2, 2024), 29);
    EXPECT_EQ(daysInMonth(2, 2100), 28);
    EXPECT_EQ(daysInMonth(13, 2024), 0);
}

// Midnight is 1, which leaves 0 free for no time; 17:30:05.42 is 6300542 hundredths, stored as
// 6300543.
TEST(Time, HundredthsPlusOne) {
    EXPECT_EQ(time(0, 0), 1);
    EXPECT_EQ(time(23, 59, 59, 99), kLastTime);
    std::int32_t t = time(17, 30, 5, 42);
    EXPECT_EQ(hours(t), 17);
    EXPECT_EQ(minutes(t), 30);
    EXPECT_EQ(seconds(t), 5);
    EXPECT_EQ(hundredths(t), 42);
    EXPECT_FALSE(isValidTime(0));
    EXPECT_EQ(hours(0), 0);
}

TEST(Clock, TestClockFixesTodayAndTime) {
    setTestClock(date(3, 15, 2024), time(9, 5));
    EXPECT_EQ(today(), date(3, 15, 2024));
    // Qualified because the C library's own clock() would make the bare name ambiguous.
    EXPECT_EQ(clinora::rt::clock(), time(9, 5));
    // Two-digit years take the century near today.
    EXPECT_EQ(date(1, 1, 24), date(1, 1, 2024));
    // With the clock in 2024, 2050 is too far ahead and 50 falls back to 1950.
    EXPECT_EQ(date(1, 1, 50), date(1, 1, 1950));
    // Without this, later tests in the process would still see March 2024.
    clearTestClock();
    EXPECT_GT(today(), date(1, 1, 2020));
    EXPECT_TRUE(isValidTime(clinora::rt::clock()));
}
