// The appointment calendars' dates, and the year of days open for appointments.
#include <gtest/gtest.h>

#include "core/dictionary/medical/calendario.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/list_format.hpp"
#include "shell/src/clinic/calendar.hpp"

#include <algorithm>
#include <cctype>

namespace clinora::shell {
namespace {

using namespace core::testing;
using rt::date;

// Cells are numbered from 1 with Monday in column one, so the last day's cell is firstCell +
// lastDay - 1. September 2024 begins in cell 7 and ends in 7 + 30 - 1 = 36.
TEST(BookCalendar, CellsStartOnTheWeekdayOfTheFirst) {
    struct Case {
        int month, year, firstCell, lastCell, lastDay;
    };
    for (auto c : {Case{9, 2024, 7, 36, 30},   // starts on a Sunday: the last column
                   Case{12, 2024, 7, 37, 31},  // 31 days from a Sunday fill cells 36 and 37
                   Case{2, 2021, 1, 28, 28},   // 28 days from a Monday leave rows five and six empty
                   Case{2, 2000, 2, 30, 29},   // leap years: 2000 and 2024, not 1900
                   Case{2, 2024, 4, 32, 29}, Case{2, 1900, 4, 31, 28}}) {
        const auto cells = bookMonthCells(c.month, c.year);
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year));
        EXPECT_EQ(cells[std::size_t(c.firstCell - 1)], 1);
        EXPECT_EQ(cells[std::size_t(c.lastCell - 1)], c.lastDay);
        // A cell outside the month must hold 0, both before the 1st and after the last day. A
        // neighbouring month's day number there would fail.
        for (int n = 1; n <= kBookCells; ++n)
            if (n < c.firstCell || n > c.lastCell) {
                EXPECT_EQ(cells[std::size_t(n - 1)], 0) << n;
            }
    }
}

// A week row that holds at least one day of the month gives seven real dates, even where they
// belong to the month before or after. A row with none gives zeros. For August 2024, row 1 runs
// from 29 July to 4 August.
TEST(BookCalendar, WeekButtonsRunMondayToSundayAcrossTheMonthsEdges) {
    struct Case {
        int month, year, k;
        std::int32_t monday, sunday;
    };
    for (auto c : {Case{8, 2024, 1, date(7, 29, 2024), date(8, 4, 2024)},    // the 1st on a Thursday
                   Case{12, 2024, 6, date(12, 30, 2024), date(1, 5, 2025)},  // the two-cell sixth row
                   Case{3, 2024, 3, date(3, 11, 2024), date(3, 17, 2024)}, Case{2, 2021, 5, 0, 0}}) {  // an empty row
        const auto week = bookWeekDates(c.month, c.year, c.k);
        EXPECT_EQ(week[0], c.monday) << c.month << "/" << c.year << " " << c.k;
        EXPECT_EQ(week[6], c.sunday) << c.month << "/" << c.year << " " << c.k;
    }
}

// The month and year are changed in place, and the result tells which end was passed: -1 below
// 1801, 1 above 2099, 0 within range. The month moves too, so 5/1800 becomes 1/1801 and 5/2100
// becomes 12/2099.
TEST(BookCalendar, YearsOutsideTheCalendarComeBackToItsEnds) {
    int month = 5, year = 1800;
    EXPECT_EQ(clampCalendarYear(month, year), -1);
    EXPECT_EQ(std::pair(month, year), std::pair(1, 1801));
    month = 5, year = 2100;
    EXPECT_EQ(clampCalendarYear(month, year), 1);
    EXPECT_EQ(std::pair(month, year), std::pair(12, 2099));
    month = 5, year = 2024;
    EXPECT_EQ(clampCalendarYear(month, year), 0);
}

// A shifted time is cut down to a whole ten seconds: 9:00:05 plus five minutes is 9:05:05, which
// becomes 9:05:00. Results past either end of the day stop there instead of wrapping, so 0:02 goes
// back to 0:00 and 23:58 goes forward to 23:59:50.
TEST(BookCalendar, TimeMovesFiveMinutesOnTenSecondStepsWithinTheDay) {
    struct Case {
        std::int32_t from;
        int steps;
        std::int32_t to;
    };
    for (auto c : {Case{rt::time(9, 0), 1, rt::time(9, 5)}, Case{rt::time(9, 0, 5), 1, rt::time(9, 5)},
                   Case{rt::time(9, 0), -1, rt::time(8, 55)}, Case{rt::time(0, 2), -1, rt::time(0, 0)},
                   Case{rt::time(23, 58), 1, rt::time(23, 59, 50)}})
        EXPECT_EQ(shiftAppointmentTime(c.from, c.steps), c.to) << c.from;
}

// This grid starts its weeks on Sunday, unlike the Monday-first book calendar. Six rows are needed
// once the leading days plus the month's length exceed 35: November 2025 has 6 + 30 = 36, April
// 2024 only 1 + 30 = 31.
TEST(MonthGrid, StartsOnTheSundayAndShowsFiveOrSixWeeks) {
    struct Case {
        int month, year;
        std::int32_t first;
        int weeks;
    };
    for (auto c : {Case{2, 2026, date(2, 1, 2026), 5},     // 28 days from a Sunday: still five rows
                   Case{11, 2025, date(10, 26, 2025), 6},  // 30 days from a Saturday
                   Case{8, 2025, date(7, 27, 2025), 6},    // 31 days from a Friday
                   Case{3, 2024, date(2, 25, 2024), 6},    // 31 days from a Friday
                   Case{4, 2024, date(3, 31, 2024), 5}}) {
        // The 15th is passed to show that a day inside the month is enough to find the grid's
        // first Sunday. The week count is then worked out from that Sunday alone.
        const std::int32_t first = monthGridFirst(date(c.month, 15, c.year));
        EXPECT_EQ(first, c.first) << c.month << "/" << c.year;
        EXPECT_EQ(monthGridWeeks(first), c.weeks) << c.month << "/" << c.year;
    }
}

TEST(MonthGrid, CellsListTheirDaysInTimeOrderAndNumberTheFirstForty) {
    const std::int32_t first = date(3, 31, 2024);
    // The later appointment is queued first, so the expected order can only come from sorting by
    // time. The 40-letter name checks the cut to 30 characters.
    AppointmentQueue q{{1, first + 1, rt::time(11, 0), "Late", 7},
                       {1, first + 1, rt::time(9, 0), std::string(40, 'x'), 8},
                       {1, first + 40, rt::time(9, 0), "Outside five rows", 9}};
    // One appointment more than the forty that carry numbers. All share the same time, so they
    // must also keep their queue order: index 39 holds 100 + 39 = 139.
    for (int i = 0; i < 41; ++i) q.push_back({1, first + 2, rt::time(8, 0), "Many", 100 + i});
    const auto cells = monthGridCells(first, 5, q);
    EXPECT_EQ(cells[1].names, (Strings{std::string(30, 'x'), "Late"}));
    EXPECT_EQ(cells[1].numbers, (std::vector<std::int32_t>{8, 7}));
    EXPECT_EQ(cells[1].times[0], rt::format(rt::Value(rt::time(9, 0)), "@t3"));
    EXPECT_EQ(cells[2].numbers.size(), 41u);
    EXPECT_EQ(cells[2].numbers[39], 139);
    EXPECT_EQ(cells[2].numbers[40], 0);  // shown, but carries no number
    // Five weeks cover offsets 0 to 34, so the appointment at offset 40 is dropped. The cell
    // itself must still exist, because it is indexed here.
    EXPECT_TRUE(cells[40].names.empty());
    // Each column of a day's list carries a style field: the patient must
    // land in the second column, not be taken as the time's style.
    const auto shown = ui::rowCells(ui::parseListFormat(dayListFormat(first + 1)), dayListRows(cells[1])[1]);
    // Stops the test here if the column count is wrong, since the next checks index both columns.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, cells[1].times[1]);
    EXPECT_EQ(shown[1].text, "Late");
}

// The texts a page prints, in page order.
Strings printed(const report::Document& doc) {
    Strings out;
    // Empty texts and items of other kinds are left out, so the counts made on the result see only
    // visible text.
    for (const auto& page : doc.pages)
        for (const auto& item : page.items)
            if (item.kind == report::Item::Kind::Text && !item.text.empty()) out.push_back(item.text);
    return out;
}

TEST(MonthPrint, PrintsEveryWeekRowWithItsDaysAndLowerCaseTimes) {
    const std::int32_t first = monthGridFirst(date(2, 10, 2026));  // February 2026: five rows
    const AppointmentQueue q{{1, date(2, 3, 2026), rt::time(15, 30), "Luis Perez", 1},
                             {1, date(3, 7, 2026), rt::time(9, 0), "Ana Mora", 2}};  // a day of March, row five
    // Five rows from Sunday 1 February are 35 days, ending on 7 March. That is why an appointment
    // in March must appear on February's page.
    const Strings texts = printed(monthPrintDocument(first, q, 5));
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Febrero, 2026"));
    std::string pm = rt::format(rt::Value(rt::time(15, 30)), "@t3");
    for (char& c : pm) c = char(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(has(pm + " Luis Perez"));
    // Makes sure the format's own output contains capitals; otherwise the lower-case check above
    // would pass without any conversion.
    EXPECT_NE(pm, rt::format(rt::Value(rt::time(15, 30)), "@t3"));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.ends_with(" Ana Mora"); }));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "7"), 2);  // 7 February and 7 March, the last cell
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "8"), 1);  // no sixth row with 8 March
    // Six rows from 25 February 2024 are 42 days, ending on 6 April.
    const Strings six = printed(monthPrintDocument(monthGridFirst(date(3, 10, 2024)), {}, 6));
    EXPECT_EQ(std::count(six.begin(), six.end(), "6"), 2);  // 6 March and 6 April
}

class CalendarYear : public WindowStation {};

TEST_F(CalendarYear, AddsEachDayOnceAndOnlyAfterConfirmation) {
    using core::CALENDARIO;
    ASSERT_EQ(CALENDARIO.access().Open(), data::Level::Benign);
    // The result is the number of days added, not the days in the year, so a second call for 2024
    // gives 0. The table then holds 366 + 365 = 731 rows.
    EXPECT_EQ(generateCalendarYear(2024), 366);
    EXPECT_EQ(generateCalendarYear(2024), 0);
    EXPECT_EQ(generateCalendarYear(2023), 365);
    EXPECT_EQ(count(CALENDARIO), 731);

    // A zero year brings up a message and leaves the window open, so the same run can enter 2025
    // and go on to the confirmation. The answers must be scripted in the order the boxes appear.
    ScriptDriver d;
    d.type("?LOC:ANIO", "0")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // a year must be given
        .type("?LOC:ANIO", "2025")
        .accept("?OK")
        .answer(rt::BUTTON_NO);
    ASSERT_TRUE(run(d, GeneraCalendario_win));
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].text, "Debe indicar el año.");
    EXPECT_EQ(d.messages()[1].text, "Está seguro de querer generar el calendario para el año :2025");
    ScriptDriver yes;
    yes.type("?LOC:ANIO", "2025").accept("?OK").answer(rt::BUTTON_YES);
    ASSERT_TRUE(run(yes, GeneraCalendario_win));
    CALENDARIO.access().Open();
    EXPECT_EQ(count(CALENDARIO), 731 + 365);
}

}  // namespace
}  // namespace clinora::shell
