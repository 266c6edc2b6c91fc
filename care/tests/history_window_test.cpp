// The history window and the consultation desk: the answers each level of
// user sees, the specialities a user is kept to, the attended appointment
// marked in red, the fixed questions loaded, and the desk's day list.
#include "care/history/common.hpp"
#include "care/history/history.hpp"
#include "care/tests/history_fixture.hpp"
#include "core/dictionary/medical/serbanamnesis.hpp"
#include "core/dictionary/medical/serhanamnesis.hpp"
#include "core/dictionary/medical/serhaudio.hpp"
#include "core/dictionary/medical/serhclinico.hpp"
#include "core/dictionary/medical/serhhistoria.hpp"
#include "core/dictionary/medical/serhistorias.hpp"
#include "core/dictionary/medical/serhrecipes.hpp"
#include "platform/report/kit.hpp"

namespace clinora::care {
namespace {

using namespace testing;
using namespace core;

// Every test here starts from four attentions, three anamnesis answers and one clinical answer.
// A1, A2 and A4 belong to patient 000123 and A3 to 000200, while all four answers hang from A1.
// The scripts pick rows by position, so another attention, or a changed date, moves what row 1 or
// row 3 means in several tests at once.
class HistoryWindows : public HistoryStation {
protected:
    // The order matters at the end: the lambda that stores Ana Diaz fills PRO, so
    // patientInBuffer() comes last to leave Luis Perez as the current patient.
    void SetUp() override {
        HistoryStation::SetUp();
        put(PROCLIML, [] {
            PRO.TIPREG = 1;
            PRO.CODIGO = "000200";
            PRO.NOMBRE = "Ana Diaz";
        });
        // The last two arguments decide two tests. The origin "45" is compared with the
        // appointment number in DCT.NROCITA, and "CTRL9" stands for an origin that is no
        // appointment. The state keeps A4 (0) off the desk's day list and lets A3 (2) in, although
        // both are M1's and dated today.
        attention("A1", "000123", "M1", "PEDIATRIA", kToday - 10, "45", 1);
        attention("A2", "000123", "M2", "TRAUMATOLOGIA", kToday - 5, "CTRL9", 0);
        attention("A3", "000200", "M1", "PEDIATRIA", kToday, "46", 2);
        attention("A4", "000123", "M1", "PEDIATRIA", kToday, "47", 0);
        // One answer for each user level, so a filter by level shows directly in the list. Only
        // the first element spells out std::pair: it fixes the element type as a pair of const
        // char*, and the plain braces after it convert to that type.
        for (auto [text, level] : {std::pair{"Alergias", "Basico"}, {"Fuma", "Intermedio"}, {"Notas", "Especialista"}})
            put(SERHANAMNESIS, [&] {
                SERHA.CONTROLCHIS = "A1";
                SERHA.DESCRIP1 = text;
                SERHA.PUBLICOPRIV = level;
            });
        put(SERHCLINICO, [] {
            SERHC.CONTROLCHIS = "A1";
            SERHC.DESCRIP1 = "Peso";
            SERHC.PUBLICOPRIV = "Basico";
        });
        patientInBuffer();
    }
    // Stores one attention. The type of consultation is the same for all, so tests can tell
    // attentions apart only by the arguments given here.
    static void attention(const char* control, const char* patient, const char* specialist, const char* speciality,
                          std::int32_t date, const char* origin, int state) {
        put(SERHHISTORIA, [&] {
            SERHH.CONTROLCHIS = control;
            SERHH.CODIGO = patient;
            SERHH.CODSER = specialist;
            SERHH.ESPECIALIDAD_ME = speciality;
            SERHH.FECHAHISTORIA = date;
            SERHH.TIPOCONSULTA = "Consulta control";
            SERHH.CONTROLUNICOCITAO = origin;
            SERHH.SITCITA = std::uint8_t(state);
        });
    }
    // The attentions listed, by their control (one column further on the desk).
    static Strings controls(const Screen& s, bool desk = false) {
        // The control is found by column position, not by heading, so a column added before it in
        // either window needs a new number here.
        return column(s, "?Browse:Atenciones", desk ? 5 : 4);
    }
};

// The levels do not add up: Intermedio sees "Fuma" but not the Basico answer "Alergias". Only
// Especialista gets all three.
TEST_F(HistoryWindows, EachLevelSeesItsOwnAnswersAndASpecialistAll) {
    struct Case {
        const char* level;
        Strings anamnesis;
        std::size_t clinical;
    };
    // The last number is the count of clinical rows. The one stored, "Peso", is Basico, so it
    // shows for Basico and Especialista and gives 1, 0 and 1.
    const Case cases[] = {
        {"Basico", {"Alergias"}, 1}, {"Intermedio", {"Fuma"}, 0}, {"Especialista", {"Alergias", "Fuma", "Notas"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The second argument, 0, leaves the user free of any speciality; the next test passes 1
        // with a speciality. The patient is put back in the buffer on each pass because the window
        // opens on whoever PRO holds.
        user(c.level, 0, "");
        patientInBuffer();
        ScriptDriver d;
        // A3 is missing from the expected list because it is the other patient's. Row 1 is then
        // A1, ten days old and the only attention with answers.
        d.inspect([](const Screen& s) {
             EXPECT_EQ(s.value("?PRO:NOMBRE"), "Luis Perez");
             EXPECT_EQ(controls(s), (Strings{"A1", "A2", "A4"}));  // the patient's, by date
         })
            .choose("?Browse:Atenciones", 1)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(column(s, "?Browse:Anamnesis", 0), c.anamnesis);
                EXPECT_EQ(s.control("?Browse:Clinico").rows.size(), c.clinical);
                EXPECT_EQ(s.value("?SERHH:ESPECIALIDAD_ME"), "PEDIATRIA");
            })
            .accept("?Close");
        ASSERT_TRUE(run(d, Historia_paciente_Brw));
    }
}

// Of the patient's three attentions only A2 is TRAUMATOLOGIA. The list must be the same on opening
// and after a speciality is picked on its own tab, so the picker cannot widen what the user may
// see.
TEST_F(HistoryWindows, AUserKeptToHisSpecialitySeesOnlyItsAttentions) {
    user("Especialista", 1, "TRAUMATOLOGIA");
    patientInBuffer();
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(controls(s), (Strings{"A2"})); })
        .chooseTab("?Orders:Especialidad")
        .accept("?SeleccionarEspecialidad")
        .expectWindow("SelectSEREspecialidad")
        .choose("?Browse:1", 2)
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(controls(s), (Strings{"A2"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Historia_paciente_Brw));
}

TEST_F(HistoryWindows, TheAttendedAppointmentIsRedAndFixedQuestionsLoadForTheSelectedAttention) {
    // With this flag set the window finds the patient through GLO.CODIGOCLIENTE. PRO is cleared
    // below, so the name "Luis Perez" on the screen can only have come from that code.
    GLO.ESTOYENCITAS = 1;
    GLO.CODIGOCLIENTE = "000123";
    // Equals the origin "45" of A1, which makes the first row the attended appointment.
    DCT.NROCITA = 45;
    PRO.clear();  // the appointments window names the patient by code
    // A fixed question is one with DATOFIJO set. Its speciality is that of A4, the attention
    // selected when the questions are loaded.
    put(SERBANAMNESIS, [] {
        SERBA.DESCRIP1 = "Vacunas";
        SERBA.ESPECIALIDAD_ME = "PEDIATRIA";
        SERBA.PUBLICOPRIV = "Basico";
        SERBA.DATOFIJO = 1;
    });
    // Row 3 is A4, which has no answers of its own, so after loading the list holds exactly
    // "Vacunas". On A1 the three stored answers would be mixed in.
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?PRO:NOMBRE"), "Luis Perez");
         const auto& styles = s.control("?Browse:Atenciones").rowStyles;
         // Guards the indexing below. A failed ASSERT leaves only this lambda, not the test, so
         // the rest of the script still runs.
         ASSERT_EQ(styles.size(), 3u);
         // Red is in the low byte, as in a Windows COLORREF, not in the high one as in web
         // colours.
         EXPECT_EQ(styles[0].fontColor, 0x0000FF);
         EXPECT_EQ(styles[1].fontColor, -1);  // a control number is no appointment
     })
        .choose("?Browse:Atenciones", 3)
        .chooseTab("?Answers:Anamnesis")
        .accept("?CargarFijos:Anamnesis")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:Anamnesis", 0), (Strings{"Vacunas"})); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Historia_paciente_Brw));
    // Checks the table as well as the screen: loading stores the question as an answer of A4,
    // once.
    EXPECT_EQ(count(SERHANAMNESIS, [] { return SERHA.CONTROLCHIS.get() == "A4"; }), 1);
}

TEST_F(HistoryWindows, TheDetailListsAnswerInsertAndDelete) {
    ScriptDriver d;
    // The focus moves to the answers before Delete is pressed, because the attentions list ignores
    // that key. The highlighted first answer, "Alergias", is the one that goes.
    d.choose("?Browse:Atenciones", 1)
        .chooseTab("?Answers:Anamnesis")
        .focus("?Browse:Anamnesis")
        .press(key::DEL)
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s, "?Browse:Anamnesis", 0), (Strings{"Fuma", "Notas"}));
        })
        .press(key::INSERT)
        .expectWindow("Historia_Anamnasis")
        .accept("?Cancel")
        .accept("?Close");
    ASSERT_TRUE(run(d, Historia_paciente_Brw));
    // Three answers less the deleted one. The insert that was cancelled must not leave a record
    // behind.
    EXPECT_EQ(count(SERHANAMNESIS), 2);
}

// Insert, Ctrl+Enter and Delete on each detail list act as its three
// buttons: the list's form for a new item or the highlighted one, or the
// question before a delete (answered No here). The attentions list takes
// none of the three.
TEST_F(HistoryWindows, EveryDetailListTakesItsThreeKeysAndPopupItemsAndTheAttentionsNone) {
    // Audio, images and videos share one table and TIPODISPO separates them: 1, 2 and 3. One
    // record of each kind gives all three lists a first row, which the change and delete steps
    // need to have something to act on.
    for (auto [kind, file] : {std::pair{1, "a.wav"}, {2, "b.bmp"}, {3, "c.avi"}})
        put(SERHAUDIO, [&] {
            SERHU.CODIGO = "000123";
            SERHU.TIPODISPO = std::uint8_t(kind);
            SERHU.FECHAHISTORIA = kToday - kind;
            SERHU.RUTAAUDIO = file;
        });
    put(SERHISTORIAS, [] {
        SHIS.NROHISTORIA = 1;
        SHIS.CODIGO = "000123";
    });
    put(SERHRECIPES, [] {
        SERHRC.CONTROLCHIS = "1";
        SERHRC.CODIGO = "000123";
        SERHRC.CODSER = "M1";  // the attention's specialist: the desk shows only his
    });
    // One row for each detail list, with what the loops need to reach it and to recognise its
    // form. Adding a row puts a new list through all the gestures in both windows.
    const struct {
        const char* list;
        // Also the prefix of the item names: the first item of "?Popup:Audio" is "?Popup:Audio:1".
        const char* popup;
        const char* tab;
        const char* answers;  // the answers' own tab, inside "Historia"
        // Insert and Ctrl+Enter are both expected to open this same form.
        const char* form;
        // The default lets the other rows leave it out. Only the videos differ: the desk shows
        // them on the images tab.
        const char* deskTab = nullptr;  // where the desk has the list, when not on `tab`
    } lists[] = {
        {"?Browse:Anamnesis", "?Popup:Anamnesis", "?Detail:Historia", "?Answers:Anamnesis", "Historia_Anamnasis"},
        {"?Browse:Clinico", "?Popup:Clinico", "?Detail:Historia", "?Answers:Clinico", "Historia_Clinico"},
        {"?Browse:Audio", "?Popup:Audio", "?Detail:Audio", "", "Historia_Audio_Frm"},
        {"?Browse:Imagenes", "?Popup:Imagenes", "?Detail:Imagenes", "", "Historia_Imagen_Frm"},
        {"?Browse:Videos", "?Popup:Videos", "?Detail:Videos", "", "Historia_Videos_Frm", "?Detail:Imagenes"},
        {"?Browse:Informes", "?Popup:Informes", "?Detail:Informes", "", "Historia_Informes_Frm"},
        {"?Browse:Recipes", "?Popup:Recipes", "?Detail:Recipes", "", "Historia_Recipes"},
    };
    // The desk's lists are the history window's, reached through the
    // specialist it asks for and the patient's tab.
    for (const bool desk : {false, true}) {
        const char* window = desk ? "Consulta_Brw" : "Historia_paciente_Brw";
        // Adds the opening steps to the script; nothing happens until runIt. The desk first asks
        // for a specialist and then lists only the current day, so the patient's tab is needed to
        // reach A1. In both windows row 1 is then A1, and the focus stays on the attentions.
        const auto open = [desk](ScriptDriver& d) {
            if (desk)
                d.expectWindow("Selecct_Especialista")
                    .accept("?Select")
                    .expectWindow("Consulta_Brw")
                    .chooseTab("?Orders:Paciente");
            d.choose("?Browse:Atenciones", 1);
        };
        const auto runIt = [desk](ScriptDriver& d) { return run(d, desk ? Consulta_Brw : Historia_paciente_Brw); };
        // Each list's keys, then its popup's items acting as the same three buttons.
        const struct {
            // For a popup item this is the key with the same effect, and it selects which outcome
            // is expected below.
            int key;
            int item;  // of the popup, 0: the key itself
            const char* caption;
        } gestures[] = {{key::INSERT, 0, ""},        {key::ctrl(key::ENTER), 0, ""},        {key::DEL, 0, ""},
                        {key::INSERT, 1, "&Insert"}, {key::ctrl(key::ENTER), 2, "&Change"}, {key::DEL, 3, "&Delete"}};
        for (const auto& l : lists)
            for (const auto& g : gestures) {
                const int k = g.key;
                SCOPED_TRACE(std::string(window) + " " + l.list + " " + (g.item ? g.caption : ui::keyName(k)));
                ScriptDriver d;
                open(d);
                // On the desk the videos go to "?Detail:Imagenes"; every other combination uses
                // the common tab.
                d.chooseTab(desk && l.deskTab ? l.deskTab : l.tab);
                // An empty string, not a null pointer, marks a list without an inner tab, so the
                // first character can be read directly.
                if (*l.answers) d.chooseTab(l.answers);
                // Filled while the script runs and read by a later step of the same script, so
                // both lambdas hold it by reference. It must live until runIt returns.
                std::size_t rows = 0;
                d.choose(l.list, 1).inspect([&](const Screen& s) { rows = s.control(l.list).rows.size(); });
                if (g.item) {
                    // The lambda below copies this name and the caption. It runs inside runIt,
                    // after this block has ended, so a reference to the name would dangle.
                    const std::string item = std::string(l.popup) + ":" + std::to_string(g.item);
                    d.press(key::MOUSE_RIGHT)
                        .inspect([item, caption = std::string(g.caption)](const Screen& s) {
                            EXPECT_TRUE(s.shown(item));
                            EXPECT_EQ(s.control(item).text, caption);
                        })
                        .accept(item);
                } else {
                    d.press(k);
                }
                // Delete asks first, and No must leave the row count as it was. The other two open
                // the list's form, and cancelling it must lead back to the same window.
                if (k == key::DEL)
                    d.answer(rt::BUTTON_NO).inspect([&](const Screen& s) {
                        EXPECT_EQ(s.control(l.list).rows.size(), rows);
                    });
                else
                    d.expectWindow(l.form).accept("?Cancel").expectWindow(window);
                d.accept("?Close");
                ASSERT_TRUE(runIt(d));
                // The delete question is the only message allowed. Opening and cancelling a form
                // must not raise one.
                EXPECT_EQ(d.messages().size(), k == key::DEL ? 1u : 0u);
            }
        // No list or tab is chosen after open, so these keys reach the attentions list. The right
        // button is tried too: no popup of any detail list may show its first item, and no message
        // or further window may appear.
        for (const int k : {key::INSERT, key::ctrl(key::ENTER), key::DEL, key::MOUSE_RIGHT}) {
            SCOPED_TRACE(std::string(window) + " ?Browse:Atenciones " + ui::keyName(k));
            ScriptDriver d;
            open(d);
            d.press(k)
                .inspect([&](const Screen& s) {
                    for (const auto& l : lists) EXPECT_FALSE(s.shown(std::string(l.popup) + ":1"));
                })
                .accept("?Close");
            ASSERT_TRUE(runIt(d));
            EXPECT_TRUE(d.messages().empty());
            EXPECT_EQ(d.windowsOpened(),
                      desk ? (Strings{"Selecct_Especialista", "Consulta_Brw"}) : (Strings{"Historia_paciente_Brw"}));
        }
    }
}

// The new item is saved from the videos tab, so it must turn up there and not among the images,
// which come from the same table. The stored kind is 3.
TEST_F(HistoryWindows, AMediaItemAddedFromTheWindowBelongsToTheSelectedAttentionsPatient) {
    ScriptDriver d;
    d.choose("?Browse:Atenciones", 1)
        .chooseTab("?Detail:Videos")
        .accept("?Insert:Videos")
        .expectWindow("Historia_Videos_Frm")
        .accept("?BuscarVideo")
        .answerFile("/videos/marcha.avi")
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?Browse:Videos", 2), (Strings{"/videos/marcha.avi"})); })
        .chooseTab("?Detail:Imagenes")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Browse:Imagenes").rows.empty()); })
        .accept("?Close");
    ASSERT_TRUE(run(d, Historia_paciente_Brw));
    EXPECT_EQ(history::pacienteHistoria(), "000123");
    // Loads the stored record into SERHU, so the next check reads the table and not what the form
    // left in the buffer.
    ASSERT_TRUE(first(SERHAUDIO));
    EXPECT_EQ(SERHU.TIPODISPO.get(), 3);
}

TEST_F(HistoryWindows, ThePrintButtonsPrintTheHighlightedReportAndPrescription) {
    put(SERHISTORIAS, [] {
        SHIS.NROHISTORIA = 7;
        SHIS.CODIGO = "000123";
        SHIS.DIAGNOSTICO = "Control anual";
    });
    put(SERHRECIPES, [] {
        SERHRC.CONTROLCHIS = "RC-1";
        SERHRC.CODIGO = "000123";
    });
    GLO.RUTAREPORTES = "C:\\Clinora\\Reportes";
    // Both prints use the same report::FRB, and the second replaces the file name of the first.
    // The report's name is therefore copied in the middle of the script, while the prescription's
    // can be read after it.
    std::string formats;
    ScriptDriver d;
    d.choose("?Browse:Atenciones", 1)
        .chooseTab("?Detail:Informes")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.control("?Imprimir:Informes").enabled); })
        .choose("?Browse:Informes", 1)
        .accept("?Imprimir:Informes")
        .expectWindow("PluginChoiceWindow")  // the report's output choice, left
        .accept("?Cancel")
        .inspect([&](const Screen&) { formats = report::FRB.ReportFileName.str(); })
        .chooseTab("?Detail:Recipes")
        .choose("?Browse:Recipes", 1)
        .accept("?Imprimir:Recipes")
        .expectWindow("PluginChoiceWindow")
        .accept("?Cancel")
        .accept("?Close");
    ASSERT_TRUE(run(d, Historia_paciente_Brw));
    // The number of the highlighted report is handed over in DCT and is still there after the
    // window has closed.
    EXPECT_EQ(DCT.NROHISTORIA, 7);
    EXPECT_EQ(formats, "C:\\Clinora\\Reportes\\InformeCliente.rpt");
    EXPECT_EQ(report::FRB.ReportFileName.str(), "C:\\Clinora\\Reportes\\Recipe_Especialista.rpt");
    EXPECT_EQ(GLO.CONTROL.str(), "");  // emptied after the prescription
}

TEST_F(HistoryWindows, TheDeskListsTheSpecialistsConfirmedAttentionsOfTheDay) {
    // A patient with no attentions at all, for the last step of the script, where the lists must
    // become empty.
    put(PROCLIML, [] {
        PRO.TIPREG = 1;
        PRO.CODIGO = "000300";
        PRO.NOMBRE = "Sin Citas";
    });
    patientInBuffer();
    // Without a specialist chosen no window opens.
    ScriptDriver none;
    none.expectWindow("Selecct_Especialista").accept("?Close");
    ASSERT_TRUE(run(none, Consulta_Brw));
    EXPECT_EQ(none.windowsOpened(), (Strings{"Selecct_Especialista"}));

    // Only A3 passes the day list: A1 is M1's but ten days old, A2 is M2's, and A4 is M1's and of
    // today but has state 0.
    ScriptDriver d;
    d.expectWindow("Selecct_Especialista")
        .inspect([](const Screen& s) { EXPECT_EQ(column(s, "?List", 0), (Strings{"M1"})); })  // the user's own
        .accept("?Select")
        .expectWindow("Consulta_Brw")
        .inspect([](const Screen& s) {
            EXPECT_EQ(controls(s, true), (Strings{"A3"}));
            // The name follows the highlighted attention, A3, and not Luis Perez, who was in the
            // buffer when the desk opened.
            EXPECT_EQ(s.value("?PRO:NOMBRE"), "Ana Diaz");
        })
        .chooseTab("?Orders:Paciente")
        .inspect([](const Screen& s) {
            // The patient's tab returns to Luis Perez and drops the limits of the day list: old
            // attentions appear, and so does A2 of another specialist.
            EXPECT_EQ(column(s, "?Browse:Atenciones", 5), (Strings{"A1", "A2", "A4"}));
        })
        .choose("?Browse:Atenciones", 1)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Browse:Anamnesis").rows.size(), 3u); })
        .accept("?SeleccionarPaciente")
        .expectWindow("SelectProCliML_SER")
        .choose("?Browse:1", 3)  // by name: "Sin Citas"
        .accept("?Select")
        .inspect([](const Screen& s) {
            // No attention: nothing of the earlier one stays in the detail lists.
            EXPECT_TRUE(s.control("?Browse:Atenciones").rows.empty());
            EXPECT_TRUE(s.control("?Browse:Anamnesis").rows.empty());
        })
        .accept("?Close");
    ASSERT_TRUE(run(d, Consulta_Brw));
    // The specialist chosen at the start can still be read after the desk has closed.
    EXPECT_EQ(history::especialistaConsulta(), "M1");
}

}  // namespace
}  // namespace clinora::care
