// The appointment form, book and monthly calendar: what they store, the
// clinical-history entries a confirmation adds, and what they refuse.
#include <gtest/gtest.h>

#include <functional>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/calendario.hpp"
#include "core/dictionary/medical/citas.hpp"
#include "core/dictionary/medical/serespecialidad.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/testing/refusal.hpp"
#include "shell/src/clinic/appointments.hpp"
#include "shell/src/clinic/calendar.hpp"

namespace clinora::shell {
namespace {

using namespace core;
using namespace core::testing;

class Appointments : public WindowStation {
protected:
    static constexpr const char* kRojasHours = "Lunes a miércoles de 8:00 a 12:00";
    static constexpr const char* kSotoHours = "Martes y jueves de 14:00 a 18:00";
    const std::int32_t today = rt::date(3, 15, 2024);

    void SetUp() override {
        WindowStation::SetUp();
        rt::setTestClock(today, rt::time(9, 0));
        for (auto [tipreg, code, name] : {std::tuple{1, "000123", "Luis Perez"}, {0, "S1", "Proveedor"}})
            put(PROCLIML, [&] {
                PRO.TIPREG = tipreg;
                PRO.CODIGO = code;
                PRO.NOMBRE = name;
            });
        for (auto [code, name, speciality, schedule] :
             {std::tuple{"M1", "Dra. Rojas", "PEDIATRIA", kRojasHours}, {"M2", "Dr. Soto", "TRAUMA", kSotoHours}})
            put(SERVIDORES, [&] {
                SVD.CODSER = code;
                SVD.NOMBRE = name;
                SVD.ESPECIALIDAD_ME = speciality;
                SVD.HORARIO_ME = schedule;
            });
        put(PARAMEML, [] { PAR.CONTROL = 1; });
        put(SECUSUML, [] {
            SEC.CODUSER = "ana";
            SEC.SERHISTORIAS = 1;
        });
        GLO.CODUSER = "ana";
        for (const FileHandle* f : {&CITAS, &CITALIAS, &SERHHISTORIA, &SERHHALIAS, &CALENDARIO}) f->access().Open();
    }
    void TearDown() override {
        rt::clearTestClock();
        GLO.ESTOYENCITAS = 0;
        DCT.NROCITA = 0;
        WindowStation::TearDown();
    }
    // An appointment as stored; returns its number.
    static std::int32_t appointment(std::int32_t day, std::int32_t time, const char* patient, const char* specialist,
                                    int state = 0) {
        std::int32_t number = 0;
        insert(CITAS, [&] {
            CIT.FECHA = day;
            CIT.HORA = time;
            CIT.CODIGO = patient;
            CIT.CODSER = specialist;
            CIT.SITCITA = state;
        });
        number = CIT.CONTROLUNICOCITA;
        return number;
    }
    static int entriesOf(std::int32_t number) {
        return count(SERHHISTORIA, [&] { return SERHH.CONTROLUNICOCITAO.get() == std::to_string(number); });
    }
    static void loadAppointment(std::int32_t number) {
        CIT.clear();
        CIT.CONTROLUNICOCITA = number;
        ASSERT_EQ(CITAS.file().get(CIT.KEYCIT05), 0);
    }
};

TEST_F(Appointments, ANewAppointmentStartsOnTheDayAndItsConfirmationAddsOneHistoryEntry) {
    GLO.FECHACITA = rt::date(3, 20, 2024);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?CIT:FECHA"), "20/03/2024");
         EXPECT_EQ(s.value("?CIT:SEGUROPAR"), "Particular");
         EXPECT_EQ(s.value("?CIT:TIPOCONSULTA"), "Consulta 1ra vez");
         EXPECT_EQ(s.value("?CIT:SITCITA"), "0");
     })
        .type("?CIT:CODIGO", "000123")
        .type("?CIT:CODSER", "M2")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?PRO:NOMBRE"), "Luis Perez"); })
        .accept("?CIT:SITCITA:3")
        .accept("?OK");
    ASSERT_TRUE(run(d, Update_Citas, ui::InsertRecord));
    EXPECT_EQ(ui::GlobalResponse, ui::RequestCompleted);
    const std::int32_t number = CIT.CONTROLUNICOCITA;
    loadAppointment(number);
    EXPECT_EQ(CIT.ESPECIALIDAD_ME.get(), "TRAUMA");  // the specialist's, never typed
    EXPECT_EQ(CIT.FECHA.get(), rt::date(3, 20, 2024));
    ASSERT_EQ(entriesOf(number), 1);
    EXPECT_EQ(SERHH.CODIGO.get(), "000123");
    EXPECT_EQ(SERHH.CODSER.get(), "M2");
    EXPECT_EQ(SERHH.ESPECIALIDAD_ME.get(), "TRAUMA");
    EXPECT_EQ(SERHH.SITCITA.get(), 2);
    EXPECT_FALSE(SERHH.CONTROLCHIS.get().empty());

    // Saved again while confirmed: no second entry.
    loadAppointment(number);
    ScriptDriver again;
    again.type("?CIT:MOTIVOCONSULTA", "Control").accept("?OK");
    ASSERT_TRUE(run(again, Update_Citas, ui::ChangeRecord));
    EXPECT_EQ(entriesOf(number), 1);

    // A pending one changed to confirmed: one entry.
    const std::int32_t pending = appointment(today, rt::time(10, 0), "000123", "M1");
    loadAppointment(pending);
    ScriptDriver confirm;
    confirm.accept("?CIT:SITCITA:3").accept("?OK");
    ASSERT_TRUE(run(confirm, Update_Citas, ui::ChangeRecord));
    EXPECT_EQ(entriesOf(pending), 1);
}

TEST_F(Appointments, ASuppliersCodePassesTheCodeButNotTheOkAndAnUnknownSpecialistPicks) {
    GLO.FECHACITA = today;
    ScriptDriver d;
    d.type("?CIT:CODIGO", "S1")
        .press(key::TAB)  // looked up by code alone: no picker, no box
        .inspect([](const Screen& s) { EXPECT_NE(s.focusName(), "?CIT:CODIGO"); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // the OK looks for a customer or patient
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CIT:CODIGO"); })
        .type("?CIT:CODIGO", "000123")
        .press(key::F2)
        .expectWindow("SelectProCliML_SER")  // F2 is the lookup
        .accept("?Close")
        .type("?CIT:CODSER", "ZZ")
        .focus("?CIT:MOTIVOCONSULTA")
        .expectWindow("SelectServidores")  // an unknown specialist opens the picker
        .accept("?Close")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CIT:CODSER"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // "¿Seguro que desea cancelar?": the codes typed go
    ASSERT_TRUE(run(d, Update_Citas, ui::InsertRecord));
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[1].text, "¿Seguro que desea cancelar?");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Advertencia");
    EXPECT_EQ(d.messages()[0].text.rfind("Error: leyendo cliente seleccionado. Error: ", 0), 0u)
        << d.messages()[0].text;
    EXPECT_EQ(count(CITAS), 0);
}

// The keys of the form and of the book's list, one row each: the window a
// key opens (closed again at once), or the question it asks (answered No),
// and where the focus is after it.
TEST_F(Appointments, EachKeyOfTheFormAndTheBookOpensWhatItShould) {
    struct Row {
        bool book;  // the book's list, else the form's field
        const char* from;
        int key;
        const char* opens;
        const char* focus;           // after the opened window, null: not looked at
        const char* asks = nullptr;  // instead of a window
    };
    const Row rows[] = {
        {false, "?CIT:CODIGO", key::F2, "SelectProCliML_SER", "?CIT:CODIGO"},
        {false, "?CIT:CODIGO", key::INSERT, "Clientes_DEREZO_Frm", "?CIT:CODIGO"},
        {false, "?CIT:CODSER", key::F2, "SelectServidores", "?CIT:CODSER"},
        {true, "?List", key::INSERT, "Update_Citas", "?List"},
        {true, "?List", key::MOUSE_LEFT2, "Update_Citas", "?List"},  // a double click
        {true, "?List", key::DEL, nullptr, "?List", "¿Seguro que desea eliminar el registro?"},
    };
    const std::int32_t n = appointment(today, rt::time(9, 0), "000123", "M1");
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.from) + " " + ui::keyName(r.key));
        GLO.FECHACITA = today;
        ScriptDriver d;
        if (r.book) d.choose("?List", 1);
        if (r.key == key::MOUSE_LEFT2)
            d.choose(r.from, 1, true);
        else
            d.focus(r.from).press(r.key);
        if (r.opens) d.expectWindow(r.opens).close();
        if (r.asks) d.answer(rt::BUTTON_NO);
        d.expectWindow(r.book ? "Citas_src" : "Update_Citas");
        if (r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); });
        if (r.book)
            d.accept("?Close");
        else
            d.accept("?Cancel");
        if (r.book) {
            ASSERT_TRUE(run(d, Citas_src));
            if (r.asks) {
                ASSERT_EQ(d.messages().size(), 1u);
                EXPECT_EQ(d.messages()[0].text, r.asks);
                EXPECT_EQ(d.windowsOpened(), (Strings{"Citas_src"}));
            }
        } else {
            ASSERT_TRUE(run(d, Update_Citas, ui::InsertRecord));
        }
    }
    // The delete answered No leaves the appointment.
    EXPECT_EQ(count(CITAS, [n] { return CIT.CONTROLUNICOCITA == n; }), 1);

    // Ctrl+H puts back what the field held in the appointment saved last.
    GLO.FECHACITA = today;
    ScriptDriver saved;
    saved.type("?CIT:CODIGO", "000123").type("?CIT:CODSER", "M2").accept("?OK");
    ASSERT_TRUE(run(saved, Update_Citas, ui::InsertRecord));
    for (const auto& [field, value] : {std::pair{"?CIT:CODIGO", "000123"}, {"?CIT:CODSER", "M2"}}) {
        SCOPED_TRACE(field);
        ScriptDriver d;
        d.focus(field)
            .press(key::ctrl('H'))
            .inspect([field, value](const Screen& s) { EXPECT_EQ(s.value(field), value); })
            .accept("?Cancel")
            .answer(rt::BUTTON_YES);
        ASSERT_TRUE(run(d, Update_Citas, ui::InsertRecord));
    }
}

// An appointment has one history entry however often it is confirmed (the
// book's and the month's menus offer it in any state, the form after a
// change of state); finishing marks that entry, and confirming a finished
// one again leaves it finished.
TEST_F(Appointments, AnAppointmentConfirmedAgainKeepsItsOneEntryAndFinishingMarksIt) {
    const std::int32_t n = appointment(today, rt::time(9, 0), "000123", "M1");
    ScriptDriver d;
    for (int i = 0; i < 3; ++i) d.answer(rt::BUTTON_OK);  // the reminders
    EXPECT_TRUE(changeAppointmentState(n, 2));
    EXPECT_TRUE(changeAppointmentState(n, 2));
    EXPECT_EQ(entriesOf(n), 1);
    EXPECT_EQ(d.messages().at(1).text, "Recuerde actualizar historia, si es el caso.");
    EXPECT_TRUE(changeAppointmentState(n, 1, true));
    SERHHA.clear();
    SERHHA.CONTROLUNICOCITAO = std::to_string(n);
    ASSERT_EQ(SERHHALIAS.file().get(SERHHA.KEYSERHH05), 0);
    EXPECT_EQ(SERHHA.SITCITA.get(), 1);
    loadAppointment(n);
    EXPECT_EQ(CIT.SITCITA.get(), 1);
    EXPECT_TRUE(changeAppointmentState(n, 2));
    EXPECT_EQ(entriesOf(n), 1);
    ASSERT_EQ(SERHHALIAS.file().get(SERHHA.KEYSERHH05), 0);
    EXPECT_EQ(SERHHA.SITCITA.get(), 1);
    EXPECT_FALSE(changeAppointmentState(n + 50, 2));

    // Through the form: pending, then confirmed again.
    for (const char* state : {"?CIT:SITCITA:1", "?CIT:SITCITA:3"}) {
        loadAppointment(n);
        ScriptDriver form;
        form.accept(state).accept("?OK");
        ASSERT_TRUE(run(form, Update_Citas, ui::ChangeRecord));
    }
    EXPECT_EQ(entriesOf(n), 1);
    EXPECT_TRUE(d.ok()) << d.account();
}

// The highest appointment deleted, the next one takes its number back: it is
// neither refused its own entry nor shown with the deleted one's, which stays
// in that patient's history with all it holds.
TEST_F(Appointments, ANumberTakenAgainAfterADeleteStartsAHistoryOfItsOwn) {
    put(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "000456";
        PRO.NOMBRE = "Ana Gil";
    });
    const std::int32_t n = appointment(today, rt::time(9, 0), "000123", "M1");
    ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    ASSERT_TRUE(changeAppointmentState(n, 2));
    SERHHA.clear();
    SERHHA.CONTROLUNICOCITAO = std::to_string(n);
    ASSERT_EQ(SERHHALIAS.file().get(SERHHA.KEYSERHH05), 0);
    const std::string first = SERHHA.CONTROLCHIS.get();
    SERHHA.MOTIVOCONSULTA = "Fiebre";
    SERHHA.SITCITA = 1;
    ASSERT_EQ(SERHHALIAS.file().put(), 0);
    loadAppointment(n);
    ui::GlobalRequest = ui::DeleteRecord;
    d.answer(rt::BUTTON_YES);  // the delete's question
    Update_Citas();
    ASSERT_EQ(ui::GlobalResponse, ui::RequestCompleted);

    GLO.FECHACITA = today;
    ScriptDriver again;
    again.inspect([n](const Screen& s) { EXPECT_EQ(std::stoi(s.value("?CIT:CONTROLUNICOCITA")), n); })
        .type("?CIT:CODIGO", "000456")
        .type("?CIT:CODSER", "M2")
        .accept("?CIT:SITCITA:3")
        .accept("?OK");
    ASSERT_TRUE(run(again, Update_Citas, ui::InsertRecord));
    ASSERT_EQ(CIT.CONTROLUNICOCITA.get(), n);
    ASSERT_EQ(entriesOf(n), 1);
    EXPECT_EQ(SERHH.CODIGO.get(), "000456");
    EXPECT_EQ(SERHH.SITCITA.get(), 2);
    EXPECT_TRUE(SERHH.MOTIVOCONSULTA.get().empty());
    // The deleted appointment's entry: all it held, under a number of its own.
    SERHH.clear();
    SERHH.CONTROLCHIS = first;
    ASSERT_EQ(SERHHISTORIA.file().get(SERHH.KEYSERHH01), 0);
    EXPECT_EQ(SERHH.CODIGO.get(), "000123");
    EXPECT_EQ(SERHH.MOTIVOCONSULTA.get(), "Fiebre");
    EXPECT_EQ(SERHH.SITCITA.get(), 1);
    EXPECT_EQ(SERHH.CONTROLUNICOCITAO.get(), first);
    EXPECT_EQ(count(SERHHISTORIA, [] { return true; }), 2);
    EXPECT_TRUE(d.ok()) << d.account();
}

// The form's calendar has its own caption; the day chosen is the appointment's.
TEST_F(Appointments, TheFormsCalendarHasItsCaptionAndGivesTheDay) {
    GLO.FECHACITA = rt::date(3, 20, 2024);
    ScriptDriver d;
    d.accept("?Calendar")
        .answerDate(rt::date(3, 22, 2024))
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?CIT:FECHA"), "22/03/2024"); })
        .accept("?Cancel");
    ASSERT_TRUE(run(d, Update_Citas, ui::InsertRecord));
    EXPECT_EQ(d.dateTitles(), std::vector<std::string>{"Seleccione una fecha"});
}

TEST_F(Appointments, TheBookListsTheChosenDayOnlyWhenTheCalendarHasIt) {
    appointment(today, rt::time(9, 0), "000123", "M1", 2);
    put(CITAS, [&] {  // a patient no longer on file
        CIT.FECHA = today;
        CIT.HORA = rt::time(8, 0);
        CIT.CODIGO = "GONE";
        CIT.CODSER = "M1";
        CIT.CONTROLUNICOCITA = 900;
    });
    appointment(today + 1, rt::time(9, 0), "000123", "M2", 1);
    // March 2024 starts on a Friday: the 15th is cell 19, the 16th cell 20.
    ScriptDriver d;
    d.accept("?Day:20")
        .answer(rt::BUTTON_OK)  // the 16th is not generated yet: today stays
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?List", 5), (Strings{"**** No existe ****", "Luis Perez"}));
            EXPECT_EQ(s.control("?CalendarTitle").text, "Marzo2024");
        })
        .accept("?Day:19")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?List", 4), (Strings{"Pendiente", "Confirmada"}));
            EXPECT_EQ(column(s, "?List", 5), (Strings{"**** No existe ****", "Luis Perez"}));
            EXPECT_EQ(column(s, "?List", 0), (Strings{"Vie", "Vie"}));
        })
        .chooseTab("?Tab:&5) Todas las atendidas")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?List", 6), (Strings{"Dr. Soto"})); })
        .chooseTab("?Tab:&1) Por Fecha - Hora")
        .choose("?List", 1)
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Popup:1").text, "&Agrerar"); })
        .accept("?Popup:5")  // "Aumentar Hora"
        .accept("?Close");
    ASSERT_EQ(CALENDARIO.access().Open(), data::Level::Benign);
    CAL.FECHA = today;
    ASSERT_EQ(CALENDARIO.file().add(), 0);
    ASSERT_TRUE(run(d, Citas_src));
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_TRUE(d.messages()[0].text.starts_with(
        "La fecha seleccionada no a sido creada en el archivo de calendario.|Error: "));
    EXPECT_EQ(FechaCitaHasta(), today);
    EXPECT_EQ(count(CITAS, [] { return CIT.CODIGO.get() == "GONE" && CIT.HORA == rt::time(8, 5); }), 1);
}

TEST_F(Appointments, TheBookOpensOnTheCallersDayAndHandsTheAppointmentToTheHistory) {
    const std::int32_t n = appointment(today + 3, rt::time(9, 0), "000123", "M1");
    GLO.ESTOYENCITAS = 1;
    GLO.FECHACITA = today + 3;
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").rows.size(), 1u); })
        .choose("?List", 1)
        .accept("?Historia")
        .expectWindow("Historia_paciente_Brw")
        .inspect([n](const Screen&) {
            EXPECT_EQ(GLO.ESTOYENCITAS, 1);
            EXPECT_EQ(GLO.CODIGOCLIENTE.str(), "000123");
            EXPECT_EQ(DCT.NROCITA, n);
        })
        .close()
        .accept("?Delete")
        .answer(rt::BUTTON_YES)  // asked without the form
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").rows.size(), 0u); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Citas_src));
    EXPECT_EQ(GLO.ESTOYENCITAS, 0);
    EXPECT_EQ(DCT.NROCITA, 0);
    EXPECT_EQ(count(CITAS), 0);
}

TEST_F(Appointments, TheMonthGridShowsUnfinishedAppointmentsAndADropMovesOne) {
    const std::int32_t first = monthGridFirst(today);  // Sunday 25 February
    const std::int32_t n = appointment(today, rt::time(9, 0), "000123", "M1");
    appointment(today, rt::time(8, 0), "000123", "M2");
    appointment(today, rt::time(10, 0), "000123", "M1", 1);  // finished: never shown
    const int cell = today - first + 1;
    const std::string day = "?WEEK" + std::to_string((cell - 1) / 7 + 1) + "DAY" + std::to_string((cell - 1) % 7 + 1);
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(s.control(day).rows.size(), 2u);
         EXPECT_TRUE(s.shown("?WEEK6DAY7"));  // March 2024 needs six rows, on the sheet's one tab
         EXPECT_EQ(s.control("?MONTHTAB").text, "Vista Mensual");
         EXPECT_EQ(s.control("?WEEK6DAY7").parent, s.control("?MONTHTAB").id);
         EXPECT_EQ(s.state().props.title, "Control de citas todos los especialistas mes de MARZO");
     })
        .accept("?BUTTON13")
        .choose("?Browse:1", 2)  // "Dra. Rojas", after "Dr. Soto" by name
        .accept("?Select")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.control(day).rows.size(), 1u);
            EXPECT_EQ(s.state().props.title, "Control de citas de Dra. Rojas mes de MARZO");
        })
        .drag(day, 1, "?WEEK1DAY1")
        .accept("?EXITBUTTON");
    ASSERT_TRUE(run(d, ShowCalendar));
    loadAppointment(n);
    EXPECT_EQ(CIT.FECHA.get(), first);
}

// A move or a delete the store refuses is told, and the appointment stays
// as it was, on its day.
TEST_F(Appointments, ARefusedMoveOrDeleteIsToldAndTheAppointmentStays) {
    const std::int32_t n = appointment(today, rt::time(9, 0), "000123", "M1");
    const int cell = today - monthGridFirst(today) + 1;
    const std::string day = "?WEEK" + std::to_string((cell - 1) / 7 + 1) + "DAY" + std::to_string((cell - 1) % 7 + 1);
    ui::test::Refusal refusal(CITAS.file(), {data::fileop::Put, data::fileop::Update, data::fileop::Delete});
    ScriptDriver d;
    d.drag(day, 1, "?WEEK1DAY1")
        .answer(rt::BUTTON_OK)
        .inspect([&](const Screen& s) { EXPECT_EQ(s.control(day).rows.size(), 1u); })
        .choose(day, 1, true)
        .accept("?DayMenu:Borrar")
        .answer(rt::BUTTON_YES)
        .answer(rt::BUTTON_OK)
        .inspect([&](const Screen& s) { EXPECT_EQ(s.control(day).rows.size(), 1u); })
        .accept("?EXITBUTTON");
    ASSERT_TRUE(run(d, ShowCalendar));
    std::vector<std::string> told;
    for (const auto& m : d.messages())
        if (m.text.find(" Error: ") != std::string::npos) told.push_back(m.text.substr(0, m.text.find(" Error: ")));
    EXPECT_EQ(told, (std::vector<std::string>{"La cita no se movió.", "La cita no se borró."}));
    loadAppointment(n);
    EXPECT_EQ(CIT.FECHA.get(), today);
}

// A double click on an appointment of a day opens the day's menu, as a
// right click does; a single click only highlights it.
TEST_F(Appointments, ADoubleClickOrTheRightButtonOnAnAppointmentOfTheMonthOpensTheDaysMenu) {
    appointment(today, rt::time(9, 0), "000123", "M1");
    const int cell = today - monthGridFirst(today) + 1;
    const std::string day = "?WEEK" + std::to_string((cell - 1) / 7 + 1) + "DAY" + std::to_string((cell - 1) % 7 + 1);
    const struct {
        const char* gesture;
        std::function<void(ScriptDriver&)> act;  // after a click on the row
        bool menu;
    } rows[] = {
        {"a click", [](ScriptDriver&) {}, false},
        {"a double click", [&day](ScriptDriver& d) { d.choose(day, 1, true); }, true},
        {"the right button", [](ScriptDriver& d) { d.press(key::MOUSE_RIGHT); }, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gesture);
        ScriptDriver d;
        d.choose(day, 1).inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?DayMenu")); });
        r.act(d);
        d.inspect([&r](const Screen& s) { EXPECT_EQ(s.shown("?DayMenu"), r.menu); });
        if (r.menu)
            d.accept("?DayMenu:Salir del menu").inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?DayMenu")); });
        d.accept("?EXITBUTTON");
        ASSERT_TRUE(run(d, ShowCalendar));
    }
}

// The specialists' picker on its own: each tab's order and locator, the
// highlighted specialist's schedule, the speciality taken from its list.
TEST_F(Appointments, ThePickerListsSpecialistsByNameSpecialityAndCodeWithTheirSchedule) {
    put(SERVIDORES, [] {  // no speciality; first by code, second by name
        SVD.CODSER = "M0";
        SVD.NOMBRE = "Dr. Vega";
    });
    for (const char* speciality : {"PEDIATRIA", "TRAUMA"})
        put(SERESPECIALIDAD, [speciality] { SESP.ESPECIALIDAD_ME = speciality; });
    SESP.clear();  // no speciality held yet
    const auto schedule = [](const char* hours) {
        return [hours](const Screen& s) { EXPECT_EQ(s.value("?SVD:HORARIO_ME"), hours); };
    };
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Servidores (Médicos) disponibles");
         EXPECT_EQ(s.control("?Browse:1").columns, (Strings{"Nombre", "Especialidad", "Código/Doc.Fiscal", ""}));
         EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Dr. Soto", "Dr. Vega", "Dra. Rojas"}));
         EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"TRAUMA", "", "PEDIATRIA"}));
         EXPECT_EQ(column(s, "?Browse:1", 3), (Strings{kSotoHours, "", kRojasHours}));
         EXPECT_EQ(s.control("?Prompt:SVD:HORARIO_ME").text, "Horario de atención:");
     })
        .type("?Locator:1", "dra")  // lower case: any case
        .accept("?Locator:1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 3); })
        .inspect(schedule(kRojasHours))
        .clickHeader("?Browse:1", 2)  // the headings sort; a tab gives its own order back
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"", "PEDIATRIA", "TRAUMA"}));
        })
        .chooseTab("?Tab:2")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Dr. Vega"})); })
        .accept("?Extra")
        .expectWindow("Seleccionar_Espec_Brw")
        .choose("?Browse:1", 2)  // "TRAUMA"
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Dr. Soto"})); })
        .accept("?Extra")
        .choose("?Browse:1", 1)
        .accept("?Close")  // left without a choice: still the speciality chosen
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:1", 0), (Strings{"Dr. Soto"})); })
        .chooseTab("?Tab:3")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:1", 2), (Strings{"M0", "M1", "M2"}));
        })
        .type("?Locator:3", "m2")
        .accept("?Locator:3")
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:1").selected, 3); })
        .choose("?Browse:1", 2)
        .inspect(schedule(kRojasHours))
        .accept("?Select");
    ASSERT_EQ(pick(d, SelectServidores), ui::RequestCompleted);
    EXPECT_EQ(SVD.CODSER.get(), "M1");
    EXPECT_EQ(SVD.HORARIO_ME.get(), kRojasHours);
    EXPECT_EQ(SESP.ESPECIALIDAD_ME.get(), "TRAUMA");
}

// Picking shows "&Seleccionar" and "&Cerrar" cancels; only looking, neither
// a select button nor a cancel.
TEST_F(Appointments, ThePickerSelectsOnlyWhenAskedAndItsCloseAnswersAsItWasAsked) {
    const struct {
        int request;
        bool selectShown;
        int closed;
    } rows[] = {{ui::SelectRecord, true, ui::RequestCancelled}, {0, false, ui::RequestCompleted}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.request);
        ScriptDriver d;
        d.inspect([&r](const Screen& s) {
             EXPECT_EQ(s.shown("?Select"), r.selectShown);
             EXPECT_EQ(s.control("?Select").tip, "Seleccionar un registro");
             EXPECT_EQ(s.control("?SVD:HORARIO_ME").tip, "Horarios del medico");
             EXPECT_EQ(s.control("?Locator:1").tip, "Indique el Nombre");
         }).accept("?Close");
        ASSERT_TRUE(run(d, SelectServidores, r.request));
        EXPECT_EQ(ui::GlobalResponse, r.closed);
    }
}

// Every window that looks for a specialist opens the picker, which shows
// each one's speciality and schedule, and takes the one chosen.
TEST_F(Appointments, TheBookTheFormAndTheMonthOpenThePickerAndTakeTheSpecialistChosen) {
    appointment(today, rt::time(9, 0), "000123", "M1");
    appointment(today, rt::time(10, 0), "000123", "M2");
    // "Dra. Rojas" (M1), second by name, chosen or only looked at.
    const auto rojas = [](ScriptDriver& d, bool choosing) {
        d.expectWindow("SelectServidores")
            .choose("?Browse:1", 2)
            .inspect([choosing](const Screen& s) {
                EXPECT_EQ(s.shown("?Select"), choosing);
                EXPECT_EQ(column(s, "?Browse:1", 1), (Strings{"TRAUMA", "PEDIATRIA"}));
                EXPECT_EQ(s.value("?SVD:HORARIO_ME"), kRojasHours);
            })
            .accept(choosing ? "?Select" : "?Close");
    };
    const struct {
        const char* caller;
        void (*open)();
        int request;
        std::function<void(ScriptDriver&)> ask;
        bool choosing;
        std::function<void(const Screen&)> taken;  // what the caller shows after it
        const char* leave;
    } rows[] = {
        {"Citas_src", Citas_src, 0,
         [](ScriptDriver& d) { d.chooseTab("?Tab:&4) Por Especialista").accept("?SelectSpecialist"); }, true,
         [](const Screen& s) { EXPECT_EQ(column(s, "?List", 6), (Strings{"Dra. Rojas"})); }, "?Close"},
        {"Citas_src", Citas_src, 0, [](ScriptDriver& d) { d.accept("?VerEspecialistas"); }, false,
         [](const Screen& s) { EXPECT_EQ(s.control("?List").rows.size(), 2u); }, "?Close"},
        {"Update_Citas", Update_Citas, ui::InsertRecord, [](ScriptDriver& d) { d.focus("?CIT:CODSER").press(key::F2); },
         true, [](const Screen& s) { EXPECT_EQ(s.value("?CIT:CODSER"), "M1"); }, "?OK"},
        {"ShowCalendar", ShowCalendar, 0, [](ScriptDriver& d) { d.accept("?BUTTON13"); }, true,
         [](const Screen& s) { EXPECT_EQ(s.state().props.title, "Control de citas de Dra. Rojas mes de MARZO"); },
         "?EXITBUTTON"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.caller) + (r.choosing ? " choosing" : " looking"));
        GLO.FECHACITA = today;
        ScriptDriver d;
        r.ask(d);
        rojas(d, r.choosing);
        d.expectWindow(r.caller).inspect(r.taken);
        if (r.open == Update_Citas) d.type("?CIT:CODIGO", "000123");
        d.accept(r.leave);
        ASSERT_TRUE(run(d, r.open, r.request));
    }
    // The form stored the specialist taken from the picker.
    EXPECT_EQ(count(CITAS, [] { return CIT.CODSER.get() == "M1"; }), 2);
}

}  // namespace
}  // namespace clinora::shell
