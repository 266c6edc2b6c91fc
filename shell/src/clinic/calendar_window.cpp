// ShowCalendar: the month of appointments, all specialists or one.
#include <array>
#include <cctype>

#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/clinic/calendar.hpp"

namespace clinora::shell {

using namespace core;

namespace {

// Red goes in the low byte: rgb(255, 213, 213) is 0xD5D5FF.
constexpr std::int32_t rgb(int r, int g, int b) { return r | g << 8 | b << 16; }
const char* const kWeekdays[] = {"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sábado"};

// Works byte by byte, which is enough for the month names it is given, as they have no accented
// letters.
std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Shows a month as 42 day lists and acts on the appointment picked in one of them. showMonth fixes
// the dates, and refresh rereads the file into queue_ and cells_ and repaints the lists from them.
// The position of a list in days_ is also its offset in days from first_, so cell, date and
// appointment number can be worked out from one another. Changes go to the file first and are seen
// through refresh, never by editing the lists.
class MonthCalendar : public ui::WindowManager {
    static constexpr int kCellWidth = 88, kCellHeight = 46;  // dialog units

public:
    ui::Window& w = window;

    MonthCalendar() : WindowManager("ShowCalendar") {
        w.props().title = "Control de citas";
        today_ = w.button("?TODAYBUTTON", "Hoy").id();
        // The grid lies on the one tab of its sheet.
        const int month = w.tab("?MONTHTAB", "Vista Mensual", w.sheet("?CALENDARSHEET"));
        print_ = w.button("?PRINTBUTTON", "Imprimir").tip("Imprimir citas del mes").id();
        CancelControl = w.button("?EXITBUTTON", "Salir").tip("Salir").id();
        all_ = w.button("?BUTTON14", "Todos").id();
        w.string("?SVD:NOMBRE").picture("@s25").use(specialistName_, 25);
        pickSpecialist_ = w.button("?BUTTON13", "Seleccionar especialista").id();
        monthLess_ = w.button("?MONTHLESSBUTTON", "<").tip("Mes anterior").id();
        monthButton_ = w.button("?MONTHBUTTON", "").tip("Seleccionar mes").id();
        monthMore_ = w.button("?MONTHMOREBUTTON", ">").tip("Próximo mes").id();
        yearLess_ = w.button("?YEARLESSBUTTON", "<").tip("Año anterior").id();
        yearButton_ = w.button("?YEARBUTTON", "").tip("Seleccionar año").id();
        yearMore_ = w.button("?YEARMOREBUTTON", ">").tip("Próximo año").id();
        // The month is a grid: the weekdays across, a row of days per week.
        w.props().rect = {0, 0, 620, 330};
        for (int d = 0; d < 7; ++d)
            w.string(std::string("?Head:") + kWeekdays[d], month)
                .text(kWeekdays[d])
                .hint(4 + d * kCellWidth, 40, kCellWidth, 10);
        for (int i = 0; i < 42; ++i) {
            // Row and column are both named from 1, so i = 8 is "?WEEK2DAY2", the second Monday of
            // the grid.
            const std::string name = "?WEEK" + std::to_string(i / 7 + 1) + "DAY" + std::to_string(i % 7 + 1);
            days_[std::size_t(i)] = w.list(name, month)
                                        .alert(ui::key::MOUSE_RIGHT)
                                        .alert(ui::key::MOUSE_LEFT2)
                                        .hidden()
                                        .hint(4 + i % 7 * kCellWidth, 52 + i / 7 * kCellHeight, kCellWidth, kCellHeight)
                                        .id();
        }
        monthMenu_ = w.menu("?MonthMenu", "").hidden().popup().id();
        for (int m = 1; m <= 12; ++m)
            monthItems_.push_back(
                w.menuItem("?MonthMenu:" + std::to_string(m), monthName(m).substr(0, 3), monthMenu_).id());
        yearMenu_ = w.menu("?YearMenu", "").hidden().popup().id();
        for (int n = 1; n <= 7; ++n)
            yearItems_.push_back(w.menuItem("?YearMenu:" + std::to_string(n), "", yearMenu_).id());
        printMenu_ = w.menu("?PrintMenu", "").hidden().popup().id();
        printItem_ = w.menuItem("?PrintMenu:1", "Imprimir mes actual", printMenu_).id();
        dayMenu_ = w.menu("?DayMenu", "").hidden().popup().id();
        // The order of these texts is the numbering that the switch in dayAction uses, so adding
        // or moving one means renumbering the cases.
        for (const char* item : {"Agregar", "Modificar", "Borrar", "Cambiar a confirmada", "Cambiar a finalizada",
                                 "Historia paciente", "Detalle del dia", "Imprimir mes Actual", "Salir del menu"})
            dayItems_.push_back(w.menuItem(std::string("?DayMenu:") + item, item, dayMenu_).id());
    }

    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // Read once at opening and kept for as long as the window is open.
        seesHistories_ = userSeesHistories();
        showMonth(rt::today());
        return rc;
    }

    int TakeEvent() override {
        const int f = Field(), ev = Event();
        if (ev == ui::event::Drop && cellOf(f) && cellOf(KeyCode())) {
            // In a drop, Field() is the list that receives and KeyCode() the list the row came
            // from.
            moveAppointment(cellOf(KeyCode()), cellOf(f));
            return ui::level::Notify;
        }
        if (ev == ui::event::AlertKey && cellOf(f) &&
            (KeyCode() == ui::key::MOUSE_RIGHT || KeyCode() == ui::key::MOUSE_LEFT2)) {
            // The menu choice arrives later as an event of the menu item, which no longer tells
            // the day, so cell and row are kept here for dayAction.
            cell_ = cellOf(f);
            row_ = w.control(f).selected;
            w.unhide(dayMenu_);
            return ui::level::Notify;
        }
        return WindowManager::TakeEvent();
    }

    int TakeAccepted() override {
        const int f = Field();
        const int year = rt::year(first_ + 7), month = rt::month(first_ + 7);
        // The jumps below only have to land somewhere in the wanted month, since showMonth finds
        // its start. The 1st is 0 to 6 days after first_, so first_ + 42 falls between the 6th and
        // the 15th of the next month. Likewise first_ - 350 falls between the 10th and the 17th of
        // the same month a year earlier, and first_ + 372 between the 1st and the 8th a year
        // later.
        if (f == today_)
            showMonth(rt::today());
        else if (f == monthLess_)
            showMonth(first_ - 7);
        else if (f == monthMore_)
            showMonth(first_ + 42);
        else if (f == yearLess_)
            showMonth(first_ - 350);
        else if (f == yearMore_)
            showMonth(first_ + 372);
        else if (f == monthButton_)
            w.unhide(monthMenu_);
        else if (f == print_)
            w.unhide(printMenu_);
        else if (f == printItem_) {
            w.hide(printMenu_);
            PrintMonth(first_, queue_, weeks_);
        } else if (f == yearButton_)
            w.unhide(yearMenu_);
        else if (f == all_) {
            specialist_.clear();
            refresh();
        } else if (f == pickSpecialist_) {
            ui::GlobalRequest = ui::SelectRecord;
            SelectServidores();
            // Cancelling the picker keeps the filter in use; the grid is reread either way.
            if (ui::GlobalResponse == ui::RequestCompleted) {
                specialist_ = SVD.CODSER.get();
                specialistName_ = SVD.NOMBRE.get();
            }
            refresh();
        } else if (const int m = itemOf(monthItems_, f)) {
            w.hide(monthMenu_);
            showMonth(rt::date(m, 1, year));
        } else if (const int n = itemOf(yearItems_, f)) {
            w.hide(yearMenu_);
            // The fourth item is the year shown, so the seven run from three years before to three
            // after.
            showMonth(rt::date(month, 1, year + n - 4));
        } else {
            for (std::size_t i = 0; i < dayItems_.size(); ++i)
                if (f == dayItems_[i]) {
                    w.hide(dayMenu_);
                    dayAction(int(i));
                }
            // Reached by the day menu items and by controls not handled above, such as the exit
            // button.
            return WindowManager::TakeAccepted();
        }
        return ui::level::Notify;
    }

private:
    // Cells count from 1 so that 0 can mean "not a day list", which lets TakeEvent use the result
    // as a condition.
    int cellOf(int control) const {
        for (int i = 0; i < 42; ++i)
            if (days_[std::size_t(i)] == control) return i + 1;
        return 0;
    }
    static int itemOf(const std::vector<int>& items, int control) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] == control) return int(i) + 1;
        return 0;
    }
    // Gives 0 when no row is selected or the row is outside the list, and monthGridCells stores 0
    // past the fortieth row; callers take a number below 1 as no appointment.
    std::int32_t number(int cell, int row) const {
        const auto& numbers = cells_[std::size_t(cell - 1)].numbers;
        return row >= 1 && row <= int(numbers.size()) ? numbers[std::size_t(row - 1)] : 0;
    }

    void showMonth(std::int32_t reference) {
        first_ = monthGridFirst(reference);
        weeks_ = monthGridWeeks(first_);
        const int month = rt::month(first_ + 7), year = rt::year(first_ + 7);
        const std::int32_t today = rt::today();
        for (int i = 0; i < 42; ++i) {
            const std::int32_t d = first_ + i;
            ui::ControlState& c = w.control(days_[std::size_t(i)]);
            // The lists are created hidden, and the sixth row is shown only for months that need
            // it.
            c.visible = i < weeks_ * 7;
            const int wd = rt::weekday(d);
            // The first match wins: today is white even on a weekend, and a Sunday of a
            // neighbouring month is grey, not pink.
            c.background = d == today              ? rgb(255, 255, 255)
                           : rt::month(d) != month ? rgb(192, 192, 192)
                           : wd == 0 || wd == 6    ? rgb(255, 213, 213)
                                                   : rgb(247, 247, 247);
            c.picture = dayListFormat(d);
        }
        w.setText(monthButton_, monthName(month).substr(0, 3));
        w.setText(yearButton_, std::to_string(year));
        for (int n = 1; n <= 7; ++n) w.setText(yearItems_[std::size_t(n - 1)], std::to_string(year + n - 4));
        // Going to another month, or choosing "Hoy", returns to the appointments of all
        // specialists.
        specialist_.clear();
        refresh();
    }

    // The grid again from the appointments on file.
    void refresh() {
        ui::setBusy(true);
        // The range includes both ends, so five weeks run from first_ to first_ + 34.
        FillMonthQueue(first_, first_ + weeks_ * 7 - 1, queue_, specialist_);
        cells_ = monthGridCells(first_, weeks_, queue_);
        for (int i = 0; i < 42; ++i) {
            // All 42 lists are refilled, hidden ones too, so no row of the month shown before
            // stays behind.
            w.setRows(days_[std::size_t(i)], dayListRows(cells_[std::size_t(i)]));
        }
        const std::string month = upper(monthName(rt::month(first_ + 7)));
        w.props().title = specialist_.empty() ? "Control de citas todos los especialistas mes de " + month
                                              : "Control de citas de " + specialistName_ + " mes de " + month;
        ui::setBusy(false);
        w.display();
    }

    void dayAction(int item) {
        // Cell 1 is first_ itself, hence the 1 taken off.
        const std::int32_t day = first_ + cell_ - 1;
        const std::int32_t n = number(cell_, row_);
        switch (item) {
        case 0:  // Agregar
            // PrimeRecord of the appointment form takes the new appointment's date from here.
            GLO.FECHACITA = day;
            ui::GlobalRequest = ui::InsertRecord;
            Update_Citas();
            break;
        case 1:  // Modificar
            if (n < 1) return;
            CIT.clear();
            CIT.CONTROLUNICOCITA = n;
            // The read loads the appointment into CIT, where the form expects it; if it is gone by
            // now, the form does not open.
            if (CITAS.file().get(CIT.KEYCIT05) != 0) return;
            ui::GlobalRequest = ui::ChangeRecord;
            Update_Citas();
            break;
        case 2:  // Borrar
            if (row_ < 1) return;
            ui::beep();
            if (ui::Confirm("Desea borrar la cita seleccionada ?") && n > 0) {
                CIT.clear();
                CIT.CONTROLUNICOCITA = n;
                // The record is read by its number first, so that erase acts on this appointment;
                // one that can no longer be read is passed over silently.
                if (CITAS.file().get(CIT.KEYCIT05) == 0 && CITAS.file().erase() != 0)
                    core::tellFailedWrite("La cita no se borró.");
            }
            break;
        case 3:
        case 4:  // Cambiar a confirmada / finalizada
            if (row_ < 1) return;
            ui::beep();
            // Item 3 sets state 2 and item 4 sets state 1. FillMonthQueue skips state 1, so a
            // finished appointment drops out of the grid at the refresh.
            if (ui::Confirm(item == 3 ? "Desea confirmar esta cita ?" : "Desea dar por finalizada esta cita ?"))
                changeAppointmentState(n, item == 3 ? 2 : 1, true);
            break;
        case 5:  // Historia paciente
            if (!seesHistories_) {
                ui::Warn("El usuario no posee acceso al modulo de historia.");
                return;
            }
            if (row_ < 1 || n < 1) return;
            CIT.clear();
            CIT.CONTROLUNICOCITA = n;
            // An appointment without a patient code has no history to open.
            if (CITAS.file().get(CIT.KEYCIT05) == 0 && !CIT.CODIGO.get().empty())
                openAppointmentHistory(CIT.CODIGO.get(), n);
            return;
        case 6:  // Detalle del dia
            ui::beep();
            // These globals are set for the time Citas_src runs. The flag and the client code are
            // reset afterwards so that they do not affect what is opened next.
            GLO.ESTOYENCITAS = 1;
            GLO.CODIGOCLIENTE = "";
            GLO.FECHACITA = day;
            Citas_src();
            GLO.ESTOYENCITAS = 0;
            GLO.CODIGOCLIENTE = "";
            DCT.NROCITA = 0;
            break;
        case 7: PrintMonth(first_, queue_, weeks_); return;
        default: return;
        }
        // Reached by the actions that may have changed the file; printing, the history and the
        // early exits return before it.
        refresh();
    }

    void moveAppointment(int from, int to) {
        const std::int32_t n = number(from, w.control(days_[std::size_t(from - 1)]).selected);
        // Numbers above this limit are not moved: the user hears a beep and the record is left
        // alone.
        if (n > 2'000'000) {
            ui::beep();
        } else if (n > 0) {
            CIT.clear();
            CIT.CONTROLUNICOCITA = n;
            if (CITAS.file().get(CIT.KEYCIT05) == 0) {
                // Only the date changes, and the time stays. Dropping on cell 12 gives first_ +
                // 11. Reading the record just before means its other fields are written back as
                // they stand on file.
                CIT.FECHA = first_ + to - 1;
                if (CITAS.file().put() != 0) core::tellFailedWrite("La cita no se movió.");
            }
        }
        // Runs after a failed move too, so the grid shows the date that is really on file.
        refresh();
    }

    int today_ = 0, all_ = 0, pickSpecialist_ = 0, monthLess_ = 0, monthButton_ = 0, monthMore_ = 0;
    int yearLess_ = 0, yearButton_ = 0, yearMore_ = 0, monthMenu_ = 0, yearMenu_ = 0, dayMenu_ = 0;
    std::array<int, 42> days_{};
    std::vector<int> dayItems_, monthItems_, yearItems_;
    std::array<DayCell, 42> cells_;
    AppointmentQueue queue_;  // as last shown: the print takes it
    int print_ = 0, printMenu_ = 0, printItem_ = 0;
    // The date of cell 1, often in the month before; the month shown is therefore taken from
    // first_ + 7 throughout.
    std::int32_t first_ = 0;
    // Cell and row count from 1, and 0 means that none has been picked.
    int weeks_ = 0, cell_ = 0, row_ = 0;
    bool seesHistories_ = false;
    std::string specialist_, specialistName_;
};

}  // namespace

void ShowCalendar() {
    // Declared before the window, so it is destroyed after it.
    AppointmentFiles files;
    MonthCalendar w;
    w.Run();
}

}  // namespace clinora::shell
