#pragma once
// The date arithmetic of the appointment calendars: the book's Monday-first
// month of 37 cells, the monthly grid of five or six Sunday-first weeks, the
// queue of appointments the grid and its print show, and the year of days
// open for appointments.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/document.hpp"

namespace clinora::shell {

// --- the appointment book's month (cells 1..37, Monday first) ---

inline constexpr int kBookCells = 37;
// The day number of each cell, 0 for an empty one (index 0 is cell 1).
std::array<int, kBookCells> bookMonthCells(int month, int year);
// The seven dates, Monday to Sunday, of week button k (1..6): a partial first
// or last row is completed with the neighbouring month's days; an empty row
// gives seven zeros.
std::array<std::int32_t, 7> bookWeekDates(int month, int year, int k);
// Brings a shown month and year within 1801..2099: -1 when it was before
// (now January 1801), 1 when after (now December 2099), 0 when it was fine.
int clampCalendarYear(int& month, int& year);
// The month's name, "Enero".."Diciembre"; empty outside 1..12.
const std::string& monthName(int month);
// "Aumentar Hora" / "Disminuir Hora": five minutes later or earlier, cut to
// ten seconds, kept within the day.
std::int32_t shiftAppointmentTime(std::int32_t time, int steps);

// --- the monthly grid (cells 1..42, Sunday first) ---

// The Sunday on or before the 1st of the date's month.
std::int32_t monthGridFirst(std::int32_t date);
// Five rows, or six when the month runs into the sixth.
int monthGridWeeks(std::int32_t first);

struct AppointmentEntry {
    int kind = 1;
    std::int32_t date = 0, time = 0;
    std::string name;
    std::int32_t number = 0;
};
using AppointmentQueue = std::vector<AppointmentEntry>;

// FillMonthQueue / FillSpecialistMonthQueue: the appointments not finished
// from `from` to `to`, in date and time order, with the patient's name;
// with a specialist code, only that specialist's.
void FillMonthQueue(std::int32_t from, std::int32_t to, AppointmentQueue& queue, const std::string& specialist = {});

// What one grid cell lists: a row per appointment of the day, in time order,
// and the appointment numbers of the first forty rows.
struct DayCell {
    std::vector<std::string> times, names;
    std::vector<std::int32_t> numbers;  // parallel to the rows; 0 past the fortieth
};
std::array<DayCell, 42> monthGridCells(std::int32_t first, int weeks, const AppointmentQueue& queue);
// A day's list: its format (time and patient, each column with its style
// field, under the day's date) and its rows in that layout.
std::string dayListFormat(std::int32_t day);
std::vector<std::vector<std::string>> dayListRows(const DayCell& cell);

// PrintMonth: the grid's month as a landscape page, one row per week, each
// day with its number and up to ten appointments (time and patient); the
// preview first, the printer when asked from it.
void PrintMonth(std::int32_t first, const AppointmentQueue& queue, int weeks);
// The pages PrintMonth shows.
report::Document monthPrintDocument(std::int32_t first, const AppointmentQueue& queue, int weeks);

// --- the year of days open for appointments ---

// Adds the CALENDARIO days of a year that are missing; returns how many it
// added. `progress` sees each day before it is added.
int generateCalendarYear(int year, const std::function<void(std::int32_t)>& progress = {});

// GeneraCalendario_win: asks for the year and generates it.
void GeneraCalendario_win();

}  // namespace clinora::shell
