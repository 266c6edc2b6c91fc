// Citas_src: the appointment book with its month calendar.
#include <array>

#include "care/history/history_form.hpp"
#include "care/patients/patients.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/calendario.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/popup.hpp"
#include "platform/ui/render.hpp"
#include "sales/medical/medical.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/clinic/calendar.hpp"

namespace clinora::shell {

using namespace core;

namespace {

using care::history::shows;

using F = CITAS_Record::F;
// Colours are written 0xBBGGRR: red sits in the lowest byte, blue in the highest.
constexpr std::int32_t kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0x000000;
// These texts are both the radio captions and the values compared with CIT.TIPOCONSULTA, so
// rewording one stops it matching stored appointments.
const char* const kKinds[] = {"Consulta 1ra vez", "Consulta control", "Estudio",
                              "Rev. estudio",     "Visita medica",    "Otros"};
// Indexed by the date number modulo 7, where 0 is Sunday.
const char* const kDays[] = {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"};
// Indexed by CIT.SITCITA; the popup passes the same numbers to setState.
const char* const kStates[] = {"Pendiente", "Finalizada", "Confirmada"};

std::string dayText(std::int32_t d) { return std::to_string(d); }

// The appointment book window. The constructor declares the controls, the list with its six orders
// and the popup; Init sets the month and the user's buttons; TakeAccepted answers the clicks. The
// dates shown are not members: GLO.FECHACITA and FechaCitaHasta() hold the first and last day, and
// the list's range and filters read them afresh whenever they are evaluated. A calendar click
// therefore sets those two and then resets the list.
class AppointmentBook : public ui::BrowseWindow {
public:
    ui::Window& w = window;
    int dayCaption = w.string("?DayCaption").text("Citas dia:").id();
    int dayShown = w.string("?GLO:FECHACITA").picture("@d06b").use(shows([] { return dayText(GLO.FECHACITA); })).id();
    // Takes the place of the single-day caption while a week is shown; showDayView swaps them.
    int weekGroup = w.group("?WeekGroup", "Semana del").hidden().id();
    int list = w.list("?List").id();
    // Members are built in the order they are declared, so the list control has to stand before
    // the browse, and the browse before its popup.
    ui::BrowseClass brw{*this, list, CITAS.access(), &CITAS.relate()};
    ui::BrowsePopup popup{brw};

    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    AppointmentBook() : BrowseWindow("Citas_src") {
        w.props().title = "Citas";
        w.string("?LOC:DIASEMANA1", weekGroup).picture("@d06b").use(shows([this] { return dayText(week_[0]); }));
        w.string("?LOC:DIASEMANA7", weekGroup).picture("@d06b").use(shows([this] { return dayText(week_[6]); }));
        // The weekday and state columns show members that OnQueueRecord refills for each row.
        brw.AddColumn("", "@s3", [this] { return dayName_; });
        brw.AddField(CIT, F::FECHA, "Fecha", "@d05b").AddField(CIT, F::HORA, "Hora", "@t3");
        brw.AddField(CIT, F::TIPOCONSULTA, "Tipo", "@s19");
        brw.AddColumn("Situación", "@s19", [this] { return state_; });
        brw.AddField(PRO, PROCLIML_Record::F::NOMBRE, "Paciente", "@s40");
        brw.AddField(SVD, SERVIDORES_Record::F::NOMBRE, "Especialista", "@s40");
        brw.AddField(CIT, F::OBS1, "Observacion", "@s60").AddField(CIT, F::CODIGO, "Paciente", "@s15");
        brw.AddField(CIT, F::CODPRO, "Servicio", "@s15").AddField(CIT, F::CODSER, "Servidor", "@s15");
        brw.AddHidden(CIT, F::CONTROLUNICOCITA).AddHidden(CIT, F::SITCITA);
        // Loads the patient and the specialist of the row's appointment. When one is not found,
        // the placeholder name goes into the buffer, so the row still appears and shows what is
        // missing.
        brw.FetchJoins = [] {
            PRO.clear();
            PRO.TIPREG = 1;
            PRO.CODIGO = CIT.CODIGO.get();
            if (PROCLIML.file().get(PRO.KEYPRO01) != 0) PRO.NOMBRE = "**** No existe ****";
            SVD.clear();
            SVD.CODSER = CIT.CODSER.get();
            if (SERVIDORES.file().get(SVD.KEYSVD01) != 0) SVD.NOMBRE = "**** No existe ****";
        };
        brw.OnQueueRecord = [this] {
            // The second modulo keeps the index in 0 to 6 for negative numbers too: 80000 % 7 is
            // 4, giving "Jue", while -1 gives -1, then 6, "Sab".
            dayName_ = kDays[((CIT.FECHA % 7) + 7) % 7];
            // A state above 2 has no caption and shows blank.
            state_ = CIT.SITCITA <= 2 ? kStates[CIT.SITCITA] : "";
        };
        // Confirmed appointments stand out in red.
        brw.StyleRow = [] { return CIT.SITCITA == 2 ? ui::RowStyle{"", kRed, -1} : ui::RowStyle{}; };
        brw.InsertControl = w.button("?Insert", "&Agregar").id();
        brw.ChangeControl = w.button("?Change", "&Modificar").id();
        brw.DeleteControl = w.button("?Delete", "&Borrar").id();
        brw.DeleteThroughForm = true;
        brw.UpdateKeys = true;
        // The form reports through GlobalResponse, which is handed back to the browse as the
        // result of the update.
        brw.UpdateProcedure = [] {
            Update_Citas();
            return int(ui::GlobalResponse);
        };
        sheet_ = w.sheet("?CurrentTab").id();
        // Used as a filter by the orders whose range is a patient or a specialist, or that have no
        // range; the first tab limits the dates through its key range instead.
        const auto inRange = [] { return CIT.FECHA >= GLO.FECHACITA && CIT.FECHA <= FechaCitaHasta(); };
        const auto low = [] { return std::to_string(GLO.FECHACITA); };
        const auto high = [] { return std::to_string(FechaCitaHasta()); };
        int o = brw.AddSortOrder(CIT.KEYCIT01, tab("&1) Por Fecha - Hora"));
        brw.AddRangeBetween(o, low, high);
        const int patientTab = tab("&2) Por Paciente");
        selectPatient_ = w.button("?SelectPatient", "Seleccionar paciente", patientTab).id();
        o = brw.AddSortOrder(CIT.KEYCIT02, patientTab);
        // Until a patient is picked, patient_ is empty and the range stands on the empty code. The
        // specialist tab works the same way.
        brw.AddRange(o, [this] { return patient_; });
        brw.AddOrderFilter(o, inRange);
        kindTab_ = tab("&3) Por Tipo");
        o = brw.AddSortOrder(CIT.KEYCIT01, kindTab_);
        // Compares the whole text, so with the starting value of kind_ none of the six kinds is
        // listed until a radio is chosen.
        brw.AddOrderFilter(o, [this, inRange] { return inRange() && CIT.TIPOCONSULTA.get() == kind_; });
        const int specialistTab = tab("&4) Por Especialista");
        selectSpecialist_ = w.button("?SelectSpecialist", "Seleccionar especialista", specialistTab).id();
        o = brw.AddSortOrder(CIT.KEYCIT04, specialistTab);
        brw.AddRange(o, [this] { return specialist_; });
        brw.AddOrderFilter(o, inRange);
        o = brw.AddSortOrder(CIT.KEYCIT01, tab("&5) Todas las atendidas"));
        // This tab and the next leave out inRange on purpose of their captions: they list every
        // date, whatever the calendar shows.
        brw.AddOrderFilter(o, [] { return CIT.SITCITA == 1; });
        o = brw.AddSortOrder(CIT.KEYCIT01, tab("&6) Todas las pendientes"));
        // Anything not finalized counts as pending here, so confirmed appointments appear as well.
        brw.AddOrderFilter(o, [] { return CIT.SITCITA != 1; });
        // Orders 1 to 6 match the six AddSortOrder calls above; a new tab needs this count raised.
        for (int i = 0; i < 6; ++i) brw.AddLocator(i + 1, ui::LocatorKind::Step);
        CloseControl = w.button("?Close", "&Cerrar").id();
        invoice_ = w.button("?Facturar", "Facturar").tip("Facturar la cita confirmada resaltada").id();
        history_ = w.button("?Historia", "Historia").tip("Muestra historia paciente").hidden().id();
        // The month calendar.
        title_ = w.string("?CalendarTitle").id();
        today_ = w.button("?Hoy", "Hoy").tip("Seleccionar Hoy").id();
        w.prompt("?Prompt:Mes", "Mes:");
        monthSpin_ = w.spin("?Mes", "@n02").tip("Cambia el mes").use(month_).id();
        w.prompt("?Prompt:Anio", "Año:");
        yearSpin_ = w.spin("?Anio", "@n-6").tip("Cambia el año").use(year_).id();
        // The weekdays over their columns, a row of days per week and its
        // week button at the row's end.
        int column = 0;
        for (const char* d : {"LUN", "MAR", "MIE", "JUE", "VIE", "SAB", "DOM"})
            w.string(std::string("?Head:") + d).text(d).hint(++column, 1);
        // Cell n goes to column (n-1) % 7 + 1 and row (n-1) / 7 + 2, since row 1 holds the weekday
        // heads. Cell 10 lands in column 3, row 3: the Wednesday of the second week.
        for (int n = 1; n <= kBookCells; ++n)
            cells_[std::size_t(n - 1)] =
                w.button("?Day:" + std::to_string(n), "").flat().hint((n - 1) % 7 + 1, (n - 1) / 7 + 2).id();
        // Button k sits on row k + 1, beside the cells of the week it selects; column 8 follows
        // the seven days.
        for (int k = 1; k <= 6; ++k)
            weeks_[std::size_t(k - 1)] =
                w.button("?Week:" + std::to_string(k), "").tip("Mostrar semana seleccionada").hint(8, k + 1).id();
        const int tools = w.group("?Tools", "Herramientas").id();
        // Hidden at first; TakeEvent shows it while the third tab is selected.
        kindOption_ = w.option("?LOC:TIPOSERVICIO", "Tipo servicio", tools).use(kind_, 20).hidden().id();
        for (int i = 0; i < 6; ++i)
            w.radio("?LOC:TIPOSERVICIO:" + std::to_string(i + 1), kKinds[i], kindOption_).value(kKinds[i]);
        viewSpecialists_ = w.button("?VerEspecialistas", "Ver especialistas", tools).id();
        popup.NameActions("&Agrerar", "&Modificar", "&Borrar");
        popup.AddItem("Aumentar Hora", [this] { shiftTime(1); });
        popup.AddItem("Disminuir Hora", [this] { shiftTime(-1); });
        popup.AddItem("Cambiar a Finalizada", [this] { setState(1); });
        popup.AddItem("Cambiar a Confirmada", [this] { setState(2); });
        popup.AddItem("Cambiar a Pendiente", [this] { setState(0); });

        // The range: today, or the caller's single day.
        if (GLO.ESTOYENCITAS == 0)
            GLO.FECHACITA = FechaCitaHasta() = rt::today();
        else if (GLO.ESTOYENCITAS == 1)
            FechaCitaHasta() = GLO.FECHACITA;
    }

    int Init() override {
        // Any result but Benign from the base stops here, before the calendar is drawn or the
        // user's record is read.
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        month_ = rt::month(rt::today());
        year_ = rt::year(rt::today());
        drawCalendar();
        // Both rights checks read SECUSUML, which Citas_src has opened before the window exists.
        w.setVisible(history_, userSeesHistories());
        w.setVisible(invoice_, userMayInvoice());
        return rc;
    }

    // Compares the accepted control with the ids kept by the constructor, calendar first. Handled
    // controls return Notify; everything else, such as the insert and close buttons, goes on to
    // the base class.
    int TakeAccepted() override {
        const int f = Field();
        for (int n = 1; n <= kBookCells; ++n)
            if (f == cells_[std::size_t(n - 1)]) return chooseCell(n);
        for (int k = 1; k <= 6; ++k)
            if (f == weeks_[std::size_t(k - 1)]) return chooseWeek(k);
        if (f == today_) {
            // The calendar may be on another month, so it returns to the current one before today
            // is chosen as the range.
            month_ = rt::month(rt::today());
            year_ = rt::year(rt::today());
            drawCalendar();
            chooseDay(rt::today());
            return ui::level::Notify;
        }
        if (f == monthSpin_ || f == yearSpin_) {
            // Brings the spin's new value into month_ and year_, which the next lines test.
            Update();
            // Stepping past either end carries into the year: month 13 of 2024 becomes January
            // 2025, month 0 becomes December 2023. The year's limits are checked afterwards in
            // drawCalendar.
            if (month_ > 12) month_ = 1, ++year_;
            if (month_ < 1) month_ = 12, --year_;
            drawCalendar();
            return ui::level::Notify;
        }
        if (f == kindOption_) {
            Update();
            brw.ResetFromTop();
            return ui::level::Notify;
        }
        if (f == selectPatient_ || f == selectSpecialist_ || f == viewSpecialists_) {
            Update();
            // Request 0 opens the specialists for viewing; SelectRecord asks for a choice to be
            // left in the PRO or SVD buffer.
            ui::GlobalRequest = f == viewSpecialists_ ? 0 : ui::SelectRecord;
            if (f == selectPatient_)
                care::SelectProCliML_SER();
            else
                SelectServidores();
            // The code is taken only from a completed selection, so leaving the picker without
            // choosing keeps the previous patient or specialist.
            if (f != viewSpecialists_ && ui::GlobalResponse == ui::RequestCompleted)
                (f == selectPatient_ ? patient_ : specialist_) =
                    f == selectPatient_ ? PRO.CODIGO.get() : SVD.CODSER.get();
            brw.ResetFromTop();
            return ui::level::Notify;
        }
        if (f == invoice_) {
            // The highlighted appointment's invoice; without one, an empty invoice.
            Update();
            // The right is read again at the click, because the button's visibility was settled
            // once in Init.
            if (!userMayInvoice()) return ui::level::Notify;
            GLO.MOVIMIENTO = 1;
            GLO.TIPSALIDA = 0;
            // The row has to be loaded into CIT first, since the invoice is opened by CIT's
            // appointment number.
            if (brw.Records() > 0 && brw.UpdateBuffer(true))
                sales::medical::invoiceAppointment(CIT.CONTROLUNICOCITA);
            else
                sales::medical::FacturacionconCONSULTORIOS_Form();
            brw.ResetFromBuffer();
            return ui::level::Notify;
        }
        if (f == history_) {
            Update();
            // Needs a highlighted row that has a patient code. Otherwise the hand-over globals are
            // cleared and the focus returns to the list.
            if (brw.UpdateBuffer() && !CIT.CODIGO.get().empty()) {
                openAppointmentHistory(CIT.CODIGO.get(), CIT.CONTROLUNICOCITA);
            } else {
                GLO.ESTOYENCITAS = 0;
                GLO.CODIGOCLIENTE = "";
                Select(list);
            }
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeEvent() override {
        // The base goes first, so a tab change made by this event is already in `selected` when it
        // is compared.
        const int rc = BrowseWindow::TakeEvent();
        // The kind of consultation is chosen on the third tab only.
        w.setVisible(kindOption_, w.control(sheet_).selected == kindTab_);
        return rc;
    }

private:
    // The caption is part of the control's name, so changing a caption also renames its tab.
    int tab(const char* caption) { return w.tab(std::string("?Tab:") + caption, caption, sheet_).id(); }

    void drawCalendar() {
        // The sign of the result picks the message: negative for a year too early, positive for
        // one too late. This comes before the title and cells because they are drawn from month_
        // and year_.
        if (const int out = clampCalendarYear(month_, year_)) {
            ui::beep();
            ui::Warn(out < 0 ? "No puede usar este calendario para|fechas antes del año 1801"
                             : "No puede usar este calendario para|fechas después del año 2099");
        }
        w.setText(title_, monthName(month_) + std::to_string(year_));
        const auto days = bookMonthCells(month_, year_);
        const std::int32_t today = rt::today();
        for (int n = 0; n < kBookCells; ++n) {
            // Zero marks a cell outside the month, which is left without text.
            const int d = days[std::size_t(n)];
            ui::ControlState& c = w.control(cells_[std::size_t(n)]);
            w.setText(c.id, d ? std::to_string(d) : "");
            // Full dates are compared, so the same day number in another month stays black.
            // Testing d first keeps day 0 out of rt::date.
            c.fontColor = d && rt::date(month_, d, year_) == today ? kBlue : kBlack;
        }
        w.display();
    }

    int chooseCell(int n) {
        // The cells are worked out again from month_ and year_, the same values the calendar was
        // drawn from. A click on an empty cell changes nothing.
        const int d = bookMonthCells(month_, year_)[std::size_t(n - 1)];
        if (d) chooseDay(rt::date(month_, d, year_));
        return ui::level::Notify;
    }
    // Makes one day the whole range. The day must have a CALENDARIO record; without one the error
    // is shown and the range and list stay as they were.
    void chooseDay(std::int32_t day) {
        CAL.clear();
        CAL.FECHA = day;
        if (CALENDARIO.file().get(CAL.KEYCAL01) != 0) {
            ui::ShowError("La fecha seleccionada no a sido creada en el archivo de calendario.|Error: " +
                          rt::errorText());
        } else {
            // Both ends get the same day, so inRange accepts that date alone.
            GLO.FECHACITA = FechaCitaHasta() = day;
            brw.ResetFromTop();
        }
        showDayView(true);
    }
    int chooseWeek(int k) {
        // week_ is filled before showDayView because the "Semana del" captions print its first and
        // last entries. Unlike a single day, a week is not looked up in CALENDARIO.
        week_ = bookWeekDates(month_, year_, k);
        GLO.FECHACITA = week_[0];
        FechaCitaHasta() = week_[6];
        showDayView(false);
        brw.ResetFromTop();
        return ui::level::Notify;
    }
    void showDayView(bool day) {
        w.setVisible(dayCaption, day);
        w.setVisible(dayShown, day);
        w.setVisible(weekGroup, !day);
        w.display();
    }

    // Gives 0 when no row can be loaded. shiftTime and changeAppointmentState both ignore numbers
    // below 1, so the popup actions do nothing on an empty list.
    std::int32_t highlighted() { return brw.UpdateBuffer() ? std::int32_t(CIT.CONTROLUNICOCITA) : 0; }
    void shiftTime(int steps) {
        CIT1.clear();
        // The change goes through the alias buffer CIT1: the appointment is read again by its
        // number, and only a successful read is altered and stored.
        CIT1.CONTROLUNICOCITA = highlighted();
        if (CIT1.CONTROLUNICOCITA > 0 && CITALIAS.file().get(CIT1.KEYCIT05) == 0) {
            CIT1.HORA = shiftAppointmentTime(CIT1.HORA, steps);
            if (CITALIAS.file().put() != 0) core::tellFailedWrite("La cita no cambió de hora.");
        }
        // Runs whether or not the time was stored, so the list shows what the file holds.
        brw.Refresh();
    }
    void setState(int state) {
        // markHistory stays at its default, false, so "Finalizada" chosen here leaves the history
        // entry's state untouched.
        changeAppointmentState(highlighted(), state);
        brw.Refresh();
    }

    // Control ids, assigned in the constructor and compared with Field() in TakeAccepted.
    int sheet_ = 0, kindTab_ = 0, selectPatient_ = 0, selectSpecialist_ = 0, invoice_ = 0, history_ = 0;
    int title_ = 0, today_ = 0, monthSpin_ = 0, yearSpin_ = 0, kindOption_ = 0, viewSpecialists_ = 0;
    // Cell n and week k are kept at index n - 1 and k - 1.
    std::array<int, kBookCells> cells_{};
    std::array<int, 6> weeks_{};
    // All zeros until a week is chosen; the group that shows it is hidden until then.
    std::array<std::int32_t, 7> week_{};
    // Starting values only; Init replaces them with the current month and year.
    int month_ = 1, year_ = 2000;
    // The first two belong to the row being queued and change with each one; the last two hold the
    // picked codes while the window is open.
    std::string dayName_, state_, patient_, specialist_;
    // Starts as none of the six kinds, so no radio is marked.
    std::string kind_ = "Primera vez";
};

}  // namespace

void Citas_src() {
    // Declared before the window so the files are open when it starts and are closed only after it
    // has been destroyed.
    AppointmentFiles files;
    AppointmentBook w;
    w.Run();
}

}  // namespace clinora::shell
