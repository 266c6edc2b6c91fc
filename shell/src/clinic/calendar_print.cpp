// PrintMonth: the month of the calendar as a page, from the appointments it shows.
#include <QPrinter>

#include <array>
#include <cctype>

#include "core/dictionary/globals.hpp"
#include "platform/report/engine.hpp"
#include "platform/report/output.hpp"
#include "platform/report/preview.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "shell/src/clinic/calendar.hpp"

namespace clinora::shell {

namespace {

// The page definition, the row source and the bindings all loop up to this number, so the printed
// fields and the strings behind them stay matched.
constexpr int kLines = 10;  // appointment lines a day box holds
const char* const kPrintedWeekdays[] = {"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"};

report::Object object(report::ObjectKind kind, double x, double y, double w, double h, std::string text,
                      double size = 0, bool bold = false) {
    report::Object o;
    o.kind = kind, o.x = x, o.y = y, o.width = w, o.height = h, o.text = std::move(text);
    o.fontSize = size, o.bold = bold;
    return o;
}

std::string name(const char* prefix, int column, int line = 0) {
    return std::string(prefix) + std::to_string(column + 1) + (line ? "_" + std::to_string(line) : "");
}

// Landscape letter, one detail band per week row.
report::Definition monthDefinition() {
    using K = report::ObjectKind;
    report::Definition d;
    d.type = d.name = "Print Monthly Calendar";
    d.page.width = 279.4, d.page.height = 215.9;
    d.page.left = d.page.right = d.page.top = d.page.bottom = 12.7;
    d.page.font = "Times New Roman";
    // The page is 279.4 mm wide; less two margins of 12.7 that leaves 254 for the seven days.
    const double column = 254.0 / 7;
    report::Band header;
    header.kind = report::BandKind::PageHeader;
    header.height = 12;
    header.objects.push_back(object(K::Field, 1.6, 2.6, 14, 4, "FECHAIMPRESION", 8));
    header.objects.back().picture = "@d6";
    header.objects.push_back(object(K::Field, 15.6, 2.6, 14, 4, "HORAIMPRESION", 8));
    header.objects.back().picture = "@t3";
    header.objects.push_back(object(K::Field, 180, 1.3, 70, 5, "TITULOMES", 12, true));
    header.objects.push_back(object(K::Box, 1, 6.1, 251.4, 5, ""));
    for (int c = 0; c < 7; ++c) {
        header.objects.push_back(object(K::Text, 1 + c * column, 6.6, column, 4, kPrintedWeekdays[c], 10, true));
        header.objects.back().align = report::Align::Center;
    }
    report::Band detail;
    detail.kind = report::BandKind::Detail;
    detail.height = 30;
    for (int c = 0; c < 7; ++c) {
        const double x = 1.6 + c * column;
        detail.objects.push_back(object(K::Box, x - 0.6, 0.3, column - 0.4, 29.4, ""));
        detail.objects.push_back(object(K::Field, x, 0.5, column - 1.6, 3.5, name("DIA", c), 8, true));
        // The first line starts at 4.6, below the day number, which ends at 4.0.
        for (int l = 1; l <= kLines; ++l)
            detail.objects.push_back(object(K::Field, x, 2.0 + 2.6 * l, column - 1.6, 2.6, name("CITA", c, l), 5));
    }
    d.bands = {header, detail};
    return d;
}

// The week rows of the month, one per read.
class WeekRows : public report::RecordSource {
public:
    WeekRows(std::int32_t first, const AppointmentQueue& queue, int weeks)
        : first_(first), weeks_(weeks), cells_(monthGridCells(first, weeks, queue)) {}
    bool open(const std::string&, const std::string&, std::string&) override { return true; }
    // Moves to the next week by refilling titles and lines in place. They are bound by name before
    // the first read, so their strings must stay the same objects from row to row.
    bool next() override {
        if (row_ >= weeks_) return false;
        for (int c = 0; c < 7; ++c) {
            const int cell = row_ * 7 + c;
            // Days of the neighbouring months in the first and last rows are printed too, with
            // their own numbers and appointments.
            titles[std::size_t(c)] = std::to_string(rt::day(first_ + cell));
            const DayCell& day = cells_[std::size_t(cell)];
            for (int l = 0; l < kLines; ++l) {
                std::string& line = lines[std::size_t(c)][std::size_t(l)];
                // Cleared before the test, or a day with few appointments would repeat the text of
                // the week above. Appointments after the tenth are not printed.
                line.clear();
                if (std::size_t(l) >= day.times.size()) continue;
                std::string time = day.times[std::size_t(l)];
                // The cast matters because std::tolower is undefined for negative values, which a
                // plain char can hold.
                for (char& ch : time) ch = char(std::tolower(static_cast<unsigned char>(ch)));
                line = time + " " + day.names[std::size_t(l)];
            }
        }
        ++row_;
        return true;
    }
    std::size_t expected() const override { return std::size_t(weeks_); }

    // Public because monthPrintDocument binds each of these strings to a report field.
    std::array<std::string, 7> titles;
    std::array<std::array<std::string, kLines>, 7> lines;

private:
    std::int32_t first_;
    int weeks_, row_ = 0;
    std::array<DayCell, 42> cells_;
};

}  // namespace

report::Document monthPrintDocument(std::int32_t first, const AppointmentQueue& queue, int weeks) {
    // The row source and the local values below are what the bindings refer to, so they have to
    // live until report::process returns.
    WeekRows rows(first, queue, weeks);
    const std::int32_t printDate = rt::today(), printTime = rt::clock();
    // The first cell can belong to the month before; a week later is in the month shown.
    const std::string title = monthName(rt::month(first + 7)) + ", " + std::to_string(rt::year(first + 7));
    rt::Bindings b;
    b.bindVariable("FECHAIMPRESION", printDate);
    b.bindVariable("HORAIMPRESION", printTime);
    b.bindVariable("TITULOMES", title);
    for (int c = 0; c < 7; ++c) {
        b.bindVariable(name("DIA", c), rows.titles[std::size_t(c)]);
        for (int l = 1; l <= kLines; ++l)
            b.bindVariable(name("CITA", c, l), rows.lines[std::size_t(c)][std::size_t(l - 1)]);
    }
    report::RunResult r = report::process(monthDefinition(), rows, b);
    // A failed run shows its error and still returns the document it has; PrintMonth stops if that
    // one is empty.
    if (!r.ok) ui::ShowError(r.error);
    return std::move(r.document);
}

void PrintMonth(std::int32_t first, const AppointmentQueue& queue, int weeks) {
    const report::Document doc = monthPrintDocument(first, queue, weeks);
    if (doc.empty()) return;
    // The default is written to the global, so it remains set after this print.
    if (core::GLO.DEFAULTZOOM == 0) core::GLO.DEFAULTZOOM = 130;
    // The printer dialog opens only if the preview returned true, and cancelling either one prints
    // nothing.
    if (!report::showPreview(doc, {int(core::GLO.DEFAULTZOOM)}) || !ui::printerSetup()) return;
    QPrinter printer;
    report::useChosenPrinter(printer);
    // Set after the chosen printer is applied, so that landscape is the last orientation given.
    printer.setPageOrientation(QPageLayout::Landscape);
    std::string error;
    if (!report::printDocument(doc, printer, error)) ui::ShowError(error);
}

}  // namespace clinora::shell
