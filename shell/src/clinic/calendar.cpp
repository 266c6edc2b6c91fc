/*
 * Works out which dates the appointment book and the monthly grid show, fills the grid from the
 * CITAS file, and adds the days of a year to CALENDARIO. For the grid, a date becomes the first
 * Sunday and a number of weeks, FillMonthQueue reads the appointments of that range, and
 * monthGridCells deals them into 42 cells that dayListRows turns into list rows. Dates are day
 * numbers, so adding or subtracting 1 moves one day. The book starts its weeks on Monday and the
 * grid on Sunday, so their cell positions are not interchangeable. FillMonthQueue works in the
 * shared CIT and PRO buffers and leaves CIT cleared.
 */
#include "shell/src/clinic/calendar.hpp"

#include <algorithm>

#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/medical/calendario.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::shell {

using core::CIT;

std::array<int, kBookCells> bookMonthCells(int month, int year) {
    std::array<int, kBookCells> cells{};
    const int days = rt::daysInMonth(month, year);
    if (days == 0) return cells;
    int column = rt::weekday(rt::date(month, 1, year));
    // Weekday 0 is Sunday, which takes the last column. A 31-day month that starts on Sunday fills
    // cells 7 to 37, which is the most the book needs.
    if (column == 0) column = 7;
    for (int n = column, d = 1; n <= kBookCells && d <= days; ++n, ++d) cells[std::size_t(n - 1)] = d;
    return cells;
}

std::array<std::int32_t, 7> bookWeekDates(int month, int year, int k) {
    std::array<std::int32_t, 7> dates{};
    if (k < 1 || k > 6) return dates;
    const auto cells = bookMonthCells(month, year);
    int anchor = -1;  // a position of the row that holds a day of the month
    for (int i = 0; i < 7; ++i) {
        const int n = 7 * (k - 1) + i;
        // Row 6 covers positions 35 to 41, but the book ends at 36, so the bound is tested before
        // the cell is read.
        if (n < kBookCells && cells[std::size_t(n)] != 0) {
            dates[std::size_t(i)] = rt::date(month, cells[std::size_t(n)], year);
            if (anchor < 0) anchor = i;
        }
    }
    // A row whose first cell is empty (the end of the month) has no week.
    if (anchor < 0 || (anchor > 0 && k > 1)) return {};
    // Counts out from the anchor in both directions. With the 1st on Wednesday the anchor is 2, so
    // Monday is the 1st minus 2 and Sunday the 1st plus 4.
    for (int i = 0; i < 7; ++i) dates[std::size_t(i)] = dates[std::size_t(anchor)] + (i - anchor);
    return dates;
}

int clampCalendarYear(int& month, int& year) {
    if (year < 1801) {
        month = 1, year = 1801;
        return -1;
    }
    if (year > 2099) {
        month = 12, year = 2099;
        return 1;
    }
    return 0;
}

const std::string& monthName(int month) {
    static const std::array<std::string, 13> names{"",        "Enero",     "Febrero",  "Marzo",  "Abril",
                                                   "Mayo",    "Junio",     "Julio",    "Agosto", "Septiembre",
                                                   "Octubre", "Noviembre", "Diciembre"};
    // The table is static, so the reference stays valid after the return; any other month gets the
    // empty name at index 0.
    return names[std::size_t(month >= 1 && month <= 12 ? month : 0)];
}

std::int32_t shiftAppointmentTime(std::int32_t time, int steps) {
    const std::int32_t last = rt::time(23, 59, 50) / 1000;  // the last ten-second step of the day
    // A unit here is ten seconds, so 30 make five minutes. 9:00 is 3240001: it becomes 3240, then
    // 3270, and returns as 3270001, which is 9:05. The 1 added back makes midnight 1, not 0.
    const std::int32_t shifted = std::clamp<std::int32_t>(time / 1000 + 30 * steps, 0, last);
    return shifted * 1000 + 1;
}

std::int32_t monthGridFirst(std::int32_t date) {
    const std::int32_t first = rt::date(rt::month(date), 1, rt::year(date));
    return first - rt::weekday(first);
}

// The 1st lies 0 to 6 days after the first cell, so first + 7 is in the month shown, and first +
// 35 opens the sixth row. With 30 days and the 1st on Saturday that cell is the 30th, giving six
// rows; with the 1st on Friday the month has already ended, giving five.
int monthGridWeeks(std::int32_t first) { return rt::month(first + 35) == rt::month(first + 7) ? 6 : 5; }

void FillMonthQueue(std::int32_t from, std::int32_t to, AppointmentQueue& queue, const std::string& specialist) {
    using core::PRO;
    queue.clear();
    CIT.clear();
    CIT.FECHA = from;
    CIT.HORA = 0;
    data::RecordFile& f = core::CITAS.file();
    for (f.setKeyFrom(CIT.KEYCIT01); f.next() == 0;) {
        // Ending the loop here relies on the key returning dates in ascending order.
        if (CIT.FECHA > to) break;
        if (CIT.FECHA < from || CIT.SITCITA == 1) continue;
        if (!specialist.empty() && CIT.CODSER.get() != specialist) continue;
        PRO.clear();
        PRO.TIPREG = 1;
        PRO.CODIGO = CIT.CODIGO.get();
        // An appointment whose patient cannot be read is still listed, with a blank name.
        if (core::PROCLIML.file().get(PRO.KEYPRO01) != 0) PRO.NOMBRE = "";
        queue.push_back({1, CIT.FECHA, CIT.HORA, PRO.NOMBRE.get(), CIT.CONTROLUNICOCITA});
    }
    CIT.clear();
}

std::array<DayCell, 42> monthGridCells(std::int32_t first, int weeks, const AppointmentQueue& queue) {
    std::array<DayCell, 42> cells;
    AppointmentQueue sorted = queue;
    // Sorts a copy, so the caller's queue keeps its order, and appointments at the same time stay
    // in the order they were queued.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    const std::int32_t cellsShown = weeks * 7;
    for (const AppointmentEntry& e : sorted) {
        const std::int32_t cell = e.date - first;
        if (cell < 0 || cell >= cellsShown) continue;
        DayCell& c = cells[std::size_t(cell)];
        c.times.push_back(rt::format(rt::Value(e.time), "@t3"));
        c.names.push_back(e.name.substr(0, 30));
        c.numbers.push_back(c.numbers.size() < 40 ? e.number : 0);
    }
    return cells;
}

std::string dayListFormat(std::int32_t day) {
    return "22L(1)FY~~@s5@120L(1)FY~" + rt::format(rt::Value(day), "@d3").substr(0, 6) + "~@s30@";
}

std::vector<std::vector<std::string>> dayListRows(const DayCell& cell) {
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < cell.names.size(); ++r) rows.push_back({cell.times[r], "1", cell.names[r], "1"});
    return rows;
}

int generateCalendarYear(int year, const std::function<void(std::int32_t)>& progress) {
    using core::CAL;
    int added = 0;
    const std::int32_t last = rt::date(12, 31, year);
    for (std::int32_t d = rt::date(1, 1, year); d <= last; ++d) {
        if (progress) progress(d);
        CAL.clear();
        CAL.FECHA = d;
        // A day already there is refused by the unique key and left as it is.
        if (core::CALENDARIO.file().add() == 0) ++added;
    }
    return added;
}

namespace {

class CalendarGenerator : public ui::WindowManager {
public:
    int year = rt::year(rt::today());
    int yearEntry;
    CalendarGenerator() : WindowManager("GeneraCalendario_win") {
        window.props().title = "Genera calendario";
        window.string("?Heading").text("Genera calendario");
        OkControl = window.button("?OK", "&Aceptar").isDefault();
        CancelControl = window.button("?Cancel", "&Cancelar");
        window.prompt("?Prompt:Anio", "Indique el año al que desea generar el calendario:");
        yearEntry = window.entry("?LOC:ANIO", "@n04").use(year);
    }
    int TakeCompleted() override {
        if (year == 0) {
            ui::Warn("Debe indicar el año.");
            Select(yearEntry);
            return ui::level::Notify;
        }
        if (year < 1801 || year > 2099) {  // days the book could never show
            ui::Warn(year < 1801 ? "No puede usar este calendario para|fechas antes del año 1801"
                                 : "No puede usar este calendario para|fechas después del año 2099");
            Select(yearEntry);
            return ui::level::Notify;
        }
        if (ui::Confirm("Está seguro de querer generar el calendario para el año :" + std::to_string(year))) {
            ui::ProgressWindow p;
            p.open("Un momento por favor....");
            generateCalendarYear(year, [&p](std::int32_t d) {
                p.setLines("Un momento por favor....", "Procesando día " + rt::format(rt::Value(d), "@d06"), "");
            });
            p.close();
        }
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }
};

}  // namespace

void GeneraCalendario_win() {
    core::CALENDARIO.access().Open();
    {
        // The inner block destroys the window before the file is closed.
        CalendarGenerator w;
        w.Run();
    }
    core::CALENDARIO.access().Close();
}

}  // namespace clinora::shell
