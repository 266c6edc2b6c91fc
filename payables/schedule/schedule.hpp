#pragma once
// The schedulers of payments and collections: the station's work list of
// open invoices (TEMPVENCIDOS, one register type each: 0 suppliers, 1
// customers), its rebuild, the list in which rows are marked with the
// amount to pay or collect, and that amount's form.
#include <functional>
#include <string>

#include "core/dictionary/globals.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables {

// Which open invoices a rebuild takes.
struct ScheduleChoice {
    int tipreg = 0;
    std::string from, to;     // party codes, both ends included (empty: no bound)
    std::string salesperson;  // only this salesperson's invoices (empty: all)
    bool byDate = false;      // by due date between dateFrom and dateTo
    core::Long dateFrom = 0, dateTo = 0;
    // By age: whether an invoice `days` overdue (negative: not yet due) is
    // taken; none takes every age and keeps a date not yet due as 0 days.
    std::function<bool(long days)> takes;
    bool summary = false;  // one row per party with its balance in the six age buckets
};

// The part of a scheduler's options that chooses by age or by due date:
// "Por Vencimiento" (every age with " Todos", else one of six ranges) or
// "Por Fecha" with its "Desde :" and "Hasta :".
struct AgeOrDateOptions {
    int by = 0, allAges = 0, ages = 0, dates = 0;  // controls
    int byValue = 1, allAgesValue = 1, agesValue = 0, fromValue = 0, toValue = 0;
    void declare(ui::Window& w, int parent, const char* const captions[6]);
    void enable(ui::Window& w) const;
    // Into `c`: the dates, or the range `takes` decides for (range, days).
    void apply(ScheduleChoice& c, bool (*takes)(int range, long days)) const;
};

// Every row of the choice's register type replaced by its invoices with a
// balance, as of DCT:FECHAPROCESO; the other register type's rows stay.
// 0, or the work list's error.
[[nodiscard]] int rebuildSchedule(const ScheduleChoice& c);

// The names one scheduler shows.
struct ScheduleNames {
    std::string procedure, title, totalCaption, formProcedure, amountCaption;
    std::string format;  // the station's report definition of the printed schedule
    // Where a heading's sort of the list is kept (the module's settings); none: while it is open.
    rt::Settings* sortSettings = nullptr;
};
// The scheduler's list of the rows of `tipreg`: a click on a row's mark
// marks or unmarks it, "&Modificar" sets its amount, "&Imprimir" prints the list.
void runSchedule(const ScheduleNames& names, int tipreg);

}  // namespace clinora::payables
