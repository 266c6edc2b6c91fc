#include "platform/rt/date.hpp"

#include <atomic>
#include <chrono>
#include <ctime>

namespace clinora::rt {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian), after H. Hinnant's civil algorithms.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe);
}

constexpr Ymd civilFromDays(std::int64_t z) {
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr std::int64_t kEpoch = daysFromCivil(1800, 12, 28);
static_assert(daysFromCivil(1801, 1, 1) - kEpoch == kFirstDate);
static_assert(daysFromCivil(9999, 12, 31) - kEpoch == kLastDate);

std::atomic<std::int32_t> g_testDate{0};
std::atomic<std::int32_t> g_testTime{0};

struct LocalNow {
    std::int32_t date;
    std::int32_t time;
};

LocalNow localNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    auto cs = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
    return {static_cast<std::int32_t>(daysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                                                    static_cast<unsigned>(tm.tm_mday)) -
                                      kEpoch),
            rt::time(tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(cs))};
}

}  // namespace

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int m, int y) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

int expandYear(int yy) {
    if (yy < 0 || yy > 99) return yy;
    int current = year(today());
    if (current == 0) current = 2000;
    int y = current - current % 100 + yy;
    if (y > current + 19) y -= 100;
    if (y < current - 80) y += 100;
    return y;
}

std::int32_t date(int m, int d, int y) {
    if (y >= 0 && y <= 99) y = expandYear(y);
    std::int64_t months = static_cast<std::int64_t>(y) * 12 + (m - 1);
    std::int64_t yy = months >= 0 ? months / 12 : (months - 11) / 12;
    int mm = static_cast<int>(months - yy * 12) + 1;
    if (yy < 1700 || yy > 10100) return 0;  // far outside the range: no date
    std::int64_t n = daysFromCivil(yy, static_cast<unsigned>(mm), 1) - kEpoch + (static_cast<std::int64_t>(d) - 1);
    return n < kFirstDate || n > kLastDate ? 0 : static_cast<std::int32_t>(n);
}

bool isValidDate(std::int32_t d) { return d >= kFirstDate && d <= kLastDate; }

Ymd splitDate(std::int32_t d) { return isValidDate(d) ? civilFromDays(d + kEpoch) : Ymd{}; }
int year(std::int32_t d) { return splitDate(d).year; }
int month(std::int32_t d) { return splitDate(d).month; }
int day(std::int32_t d) { return splitDate(d).day; }
int weekday(std::int32_t d) { return ((d % 7) + 7) % 7; }

std::int32_t time(int h, int m, int s, int cs) { return ((h * 60 + m) * 60 + s) * 100 + cs + 1; }
bool isValidTime(std::int32_t t) { return t >= 1 && t <= kLastTime; }
int hours(std::int32_t t) { return isValidTime(t) ? (t - 1) / 360000 : 0; }
int minutes(std::int32_t t) { return isValidTime(t) ? (t - 1) / 6000 % 60 : 0; }
int seconds(std::int32_t t) { return isValidTime(t) ? (t - 1) / 100 % 60 : 0; }
int hundredths(std::int32_t t) { return isValidTime(t) ? (t - 1) % 100 : 0; }

std::int32_t today() {
    std::int32_t d = g_testDate.load(std::memory_order_relaxed);
    return d ? d : localNow().date;
}

std::int32_t clock() {
    std::int32_t t = g_testTime.load(std::memory_order_relaxed);
    return t ? t : localNow().time;
}

void setTestClock(std::int32_t d, std::int32_t t) {
    g_testDate.store(d);
    g_testTime.store(t);
}

void clearTestClock() { setTestClock(0, 0); }

}  // namespace clinora::rt
