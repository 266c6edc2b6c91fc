#pragma once
// Standard dates and times of the runtime, as stored in LONG fields.
// A date is the number of days since 28 December 1800 (so 4 is 1 January
// 1801, the first valid date); 0 means no date, and the weekday is the date
// modulo 7 with 0 for Sunday. A time is hundredths of a second since midnight
// plus one (1 is midnight, 8640000 is 23:59:59.99); 0 means no time.
#include <cstdint>

namespace clinora::rt {

constexpr std::int32_t kFirstDate = 4;       // 1 January 1801
constexpr std::int32_t kLastDate = 2994626;  // 31 December 9999
constexpr std::int32_t kLastTime = 8640000;  // 23:59:59.99

struct Ymd {
    int year = 0, month = 0, day = 0;  // all 0 for no date
};

bool isLeapYear(int year);
int daysInMonth(int month, int year);  // 0 for a month outside 1..12

// DATE(month, day, year): months past 12 (or below 1) roll into the next
// (previous) years, days past the month's end (or below 1) roll into the
// following (previous) months. Two-digit years (0..99) take the century that
// puts them within 80 years before and 19 after today. Results before
// 1 January 1801 or after 31 December 9999 give 0.
std::int32_t date(int month, int day, int year);
bool isValidDate(std::int32_t d);  // kFirstDate..kLastDate
Ymd splitDate(std::int32_t d);     // {0,0,0} for an invalid date
int year(std::int32_t d);
int month(std::int32_t d);
int day(std::int32_t d);
int weekday(std::int32_t d);  // 0 Sunday .. 6 Saturday
// Full year for a two-digit one, by the window described at date().
int expandYear(int twoDigitYear);

// Time of day; hundredths of a second count from 0.
std::int32_t time(int hours, int minutes, int seconds = 0, int hundredths = 0);
bool isValidTime(std::int32_t t);  // 1..kLastTime
int hours(std::int32_t t);
int minutes(std::int32_t t);
int seconds(std::int32_t t);
int hundredths(std::int32_t t);

// TODAY() and CLOCK() on the local clock, unless a test clock is set.
std::int32_t today();
std::int32_t clock();

// Process-wide: fixes today() and clock() (tests, replays). A time of 0 keeps
// the clock running from the real time of day.
void setTestClock(std::int32_t date, std::int32_t time);
void clearTestClock();

}  // namespace clinora::rt
