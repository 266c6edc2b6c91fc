// Small windows, one per rule of the layer: use variables both ways, the
// Enter rule, key aliases across windows, modal children, tabs and select by
// code, request and response codes, refused input.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/rt/picture.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/key_navigation.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;

// A window whose controls and handlers a test fills in.
class TestWindow : public WindowManager {
public:
    // The name given here is what a script's expectWindow and windowsOpened compare.
    explicit TestWindow(std::string name) : WindowManager(std::move(name)) {}
    // The four hooks start empty and each override tests its own before calling it, so a test sets
    // just those it needs. They must be set before Run, and what they capture by reference must
    // outlive the run.
    std::function<void(TestWindow&)> onInit;
    std::function<int(TestWindow&)> onAccepted;
    std::function<void(TestWindow&)> onKill;
    std::function<void(TestWindow&)> onNewSelection;
    // The base runs first, so the hook sees a window whose Request is already taken from
    // GlobalRequest; the RequestCodes test reads both from its hook.
    int Init() override {
        int rc = WindowManager::Init();
        if (onInit) onInit(*this);
        return rc;
    }
    // The hook comes before the base and can end the handling: any code but Benign is returned at
    // once and the base does not see the event. Benign lets it go on to the base, which still
    // serves the buttons that close or complete the window.
    int TakeAccepted() override {
        if (onAccepted)
            if (int rc = onAccepted(*this); rc != level::Benign) return rc;
        return WindowManager::TakeAccepted();
    }
    // This hook only observes. It returns nothing, so the base handles the selection whatever the
    // hook did.
    int TakeNewSelection() override {
        if (onNewSelection) onNewSelection(*this);
        return WindowManager::TakeNewSelection();
    }
    // The hook runs before the base closes down, and this is where tests clear the key aliases
    // they set, since those would otherwise stay on the thread for the next window.
    int Kill() override {
        if (onKill) onKill(*this);
        return WindowManager::Kill();
    }
};

// One script changes a control of each kind, then the variables are compared after the run. The
// checks through Screen read the other direction: what the controls show for values set by the
// program.
TEST(UseVariables, EveryKindOfControlStoresWhatTheUserChose) {
    // The variables are declared before the window, so they are destroyed after it and the
    // controls bound to them do not outlast them.
    std::string name = "Ana";
    int count = 7;
    std::string active = "N";
    int kind = 0;
    std::string level = "Basico";
    std::string warehouse;
    int zoom = 75;

    TestWindow w("Variables");
    Window& win = w.window;
    win.entry("?LOC:NOMBRE", "@s5").use(name);
    win.entry("?LOC:CUENTA", "@n3").use(count);
    // The check box is bound to text, so it stores one of its two values: "S" when on and "N" when
    // off. It starts at "N", and one accept leaves "S".
    win.check("?LOC:ACTIVO", "¿Activo?").values("S", "N").use(bindText(active));
    // The radios name their option as parent, and the variable is bound to the option, not to the
    // radios. With no values given, the option stores the position of the radio chosen: B is the
    // second, so kind becomes 2.
    int byNumber = win.option("?LOC:TIPO", "Tipo");
    win.radio("?Radio:A", "A", byNumber);
    win.radio("?Radio:B", "B", byNumber);
    win.ref(byNumber).use(kind);
    int byText = win.option("?LOC:NIVEL", "Nivel");
    // A radio with a value makes the option store that text in place of a position, so level goes
    // from "Basico" to "Especialista".
    win.radio("?Radio:Basico", "Basico", byText).value("Basico");
    win.radio("?Radio:Especialista", "Especialista", byText).value("Especialista");
    win.ref(byText).use(level);
    // The first list is what the user reads and the second what is stored: choosing row 2 shows
    // "Sucursal" and stores "02".
    win.dropList("?LOC:DEPOSITO").items({"Principal", "Sucursal"}, {"01", "02"}).use(warehouse);
    // The last number is the step: from 75, one press of Up gives 80, well inside the range of 1
    // to 400.
    win.spin("?LOC:ZOOM", "@n5").range(1, 400, 5).use(zoom);
    int clear = win.button("?Limpiar", "Limpiar");
    w.onAccepted = [&](TestWindow& t) {
        // Only the variable is cleared. The inspection after the click finds the entry empty, so
        // controls are refreshed from their variables once an event is handled.
        if (t.Field() == clear) name.clear();  // the screen follows the variable
        return level::Benign;
    };

    ScriptDriver d;
    // This first inspection runs before any input, so it sees the starting values of the
    // variables.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.value("?LOC:NOMBRE"), "Ana");
         EXPECT_EQ(s.value("?LOC:CUENTA"), "7");
         EXPECT_EQ(s.value("?LOC:ACTIVO"), "N");
     })
        .type("?LOC:NOMBRE", "Berna")  // a longer one is refused (UseVariables.ValuesThatDoNotFit...)
        .type("?LOC:CUENTA", "12")
        .accept("?LOC:ACTIVO")
        .accept("?Radio:B")
        .accept("?Radio:Especialista")
        .choose("?LOC:DEPOSITO", 2)
        .focus("?LOC:ZOOM")
        .press(key::UP)
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE"), "Berna"); })
        .accept("?Limpiar")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?LOC:NOMBRE"), ""); })
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(name, "");
    EXPECT_EQ(count, 12);
    EXPECT_EQ(active, "S");
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(level, "Especialista");
    EXPECT_EQ(warehouse, "02");
    EXPECT_EQ(zoom, 80);
}

// What a drop list shows, by the view's rule: the row the state names, else
// the row holding its value.
std::string shownValue(const ControlState& c) {
    // Rows count from 1, so row 2 is at index 1. Zero means no row chosen, and a number past the
    // end names no row; both fall through to the value, and the test keeps the index inside the
    // vector.
    if (c.selected > 0 && c.selected <= int(c.itemValues.size())) return c.itemValues[std::size_t(c.selected - 1)];
    return c.value;
}

// A drop list follows its variable whoever sets it: a row the user chose
// earlier gives way to the value the program sets later (the invoice's price
// level showed "Detal" while the next customer's "Libre" was in force), and
// Up steps from the row shown, not from the first.
TEST(UseVariables, ADropListShowsTheValueTheProgramSetAfterTheUserChoseARow) {
    std::string level = "2";
    TestWindow w("Precios");
    Window& win = w.window;
    // The stored codes do not follow the row numbers: "Libre" is row 4 but stores "0". A mix-up of
    // row and value would therefore show in the checks.
    win.dropList("?GLO:PRECIO").items({"Mayor", "Detal", "Empleado", "Libre"}, {"1", "2", "3", "0"}).use(level);
    const int next = win.button("?Nuevo", "Nuevo");
    // The handler changes the variable alone and leaves the control's selected row untouched,
    // which is the situation under test: the row chosen earlier must yield to the new value.
    w.onAccepted = [&](TestWindow& t) {
        if (t.Field() == next) level = "0";  // the next customer's own level
        return level::Benign;
    };
    // Builds an inspection for one expected value. The inner lambda keeps only the pointer, which
    // is enough here because each argument is a string literal and lives for the whole program.
    const auto shows = [](const char* value) {
        return [value](const Screen& s) { EXPECT_EQ(shownValue(s.control("?GLO:PRECIO")), value); };
    };

    ScriptDriver d;
    d.inspect(shows("2"))
        .choose("?GLO:PRECIO", 1)
        .inspect(shows("1"))
        .accept("?Nuevo")
        .inspect(shows("0"))
        .focus("?GLO:PRECIO")
        .press(key::UP)
        .inspect(shows("3"))
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    // The value "0" is row 4, so Up reaches row 3, "Empleado", and stores "3". A step counted from
    // row 1, the user's earlier choice, could not arrive there.
    EXPECT_EQ(level, "3");
}

// Each case types a text, leaves the field and reads what the field then shows. The pictures group
// thousands, round to the decimals they have (-3.456 becomes -3.46), fill with zeros to the width
// (42 becomes 000042) or show a zero as blank.
TEST(UseVariables, PicturesShapeWhatIsShownAndReadBack) {
    struct Case {
        std::string picture, typed, shown;
    };
    const std::vector<Case> cases = {
        {"@n12.2", "1234.5", "1,234.50"},
        {"@n-10.2", "-3.456", "-3.46"},
        {"@n06", "42", "000042"},
        {"@n8.2b", "0", ""},
        {"@d06", "05/03/2024", "05/03/2024"},
        {"@s4", "abcd    ", "abcd"},  // blanks past the width lose nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        std::string plain;
        TestWindow w("Pictures");
        w.window.entry("?LOC:VALOR", c.picture).use(plain);
        // The second entry gives Tab somewhere to go; leaving the field is what makes the typed
        // text be read and shown again through the picture.
        w.window.entry("?LOC:OTRO", "@s5");
        ScriptDriver d;
        d.type("?LOC:VALOR", c.typed)
            .press(key::TAB)
            .inspect([&](const Screen& s) { EXPECT_EQ(s.value("?LOC:VALOR"), c.shown); })
            .close();
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    // A decimal variable keeps the exact tie: 1.005 rounds up to 1.01. As a binary double the same
    // number lies slightly below the tie and would round to 1.00.
    rt::Decimal amount;
    TestWindow w("Importe");
    w.window.entry("?LOC:MONTO", "@n12.2").use(amount);
    w.window.entry("?LOC:OTRO", "@s5");
    ScriptDriver d;
    d.type("?LOC:MONTO", "1.005").press(key::TAB).close();
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(amount.toString(2), "1.01");
}

// A text that is no number leaves the variable at its old value, 5, and costs the user one beep
// and one message. The window can still be closed while the refused text stands in the field.
TEST(UseVariables, TextThatDoesNotFitIsRefusedAndTheFocusStays) {
    int count = 5;
    TestWindow w("Refused");
    w.window.entry("?LOC:CUENTA", "@n3").use(count);
    w.window.entry("?LOC:OTRO", "@s5");
    ScriptDriver d;
    d.type("?LOC:CUENTA", "12x")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:CUENTA");
            EXPECT_EQ(s.value("?LOC:CUENTA"), "12x");  // kept for correction
        })
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(count, 5);
    EXPECT_EQ(d.beeps(), 1);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, TITLE_WARNING);
    // With no prompt before the entry, the message starts with "El valor"; the next test has a
    // prompt and gets its name in front.
    EXPECT_EQ(d.messages()[0].text, "El valor 12x no es un número válido.");
}

// Nothing is stored cut or wrapped: a value too wide for its picture or its
// field, or an impossible date, is refused with the reason; the text stays
// until the user corrects it, and the corrected one is stored.
TEST(UseVariables, ValuesThatDoNotFitArePointedOutAndKeptForCorrection) {
    data::FileDef def;
    def.label = "PRUEBA";
    def.prefix = "PRU";
    // Fields are numbered from 1 in this order. The decimal has 5 digits, 2 of them decimals, so
    // its largest value is 999.99; the byte holds 0 to 255; the string of size 6 takes 5
    // characters.
    def.fields = {{"IMPPOR", data::FieldType::Decimal, 5, 2},
                  {"COPIAS", data::FieldType::Byte, 0, 0},
                  {"CODIGO", data::FieldType::CString, 6, 0}};
    struct Case {
        // An empty stored text marks the date case, whose variable receives a number and not the
        // typed text, so its expected value is worked out at the end.
        std::string picture, typed, message, corrected, stored;
        // A positive number is the record field to bind. Zero binds plain through a pair of
        // callbacks, and a negative one binds plain with a width of 4.
        int field;  // 0: a decimal variable
    };
    // The limit that refuses can be the picture's or the field's, whichever is narrower. "@n6.2"
    // spends 6 places on 3 digits, the point and 2 decimals, so it stops at 999.99; "@n12.2" would
    // take 123456.5, but the field behind it stops at 999.99.
    const std::vector<Case> cases = {
        {"@n6.2", "123456789", "Valor: el valor 123456789 es demasiado grande (máximo 999.99).", "16", "16", 0},
        {"@d06", "31/02/2026", "Valor: el valor 31/02/2026 no es una fecha válida (dd/mm/aaaa).", "28/02/2026", "", 0},
        {"@n12.2", "123456.5", "Valor: el valor 123456.5 es demasiado grande (máximo 999.99).", "12", "12", 1},
        {"@n5", "300", "Valor: el valor 300 debe estar entre 0 y 255.", "255", "255", 2},
        {"@s10", "ABCDEFGH", "Valor: el valor ABCDEFGH tiene más de 5 caracteres.", "ABCDE", "ABCDE", 3},
        // Pasted or scanned past the picture's width (a cheque number): refused, never kept in part.
        {"@s4", "abcdef", "Valor: el valor abcdef tiene más de 4 caracteres.", "abcd", "abcd", 0},
        {"@s20", "123456789", "Valor: el valor 123456789 tiene más de 4 caracteres.", "1234", "1234", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Record, text and window are new for each case, so neither a stored value nor a refused
        // text reaches the next one.
        data::Record rec(def);
        std::string plain;
        TestWindow w("Refused");
        // The prompt names the field in the message: "&Valor:" loses its shortcut mark and gives
        // the "Valor:" at the start of each expected text.
        w.window.prompt("?Prompt", "&Valor:");
        if (c.field > 0)
            w.window.entry("?LOC:VALOR", c.picture).use(bindField(rec, c.field));
        else if (c.field < 0)
            w.window.entry("?LOC:VALOR", c.picture).use(plain, 4);  // a variable narrower than the picture
        else
            w.window.entry("?LOC:VALOR", c.picture)
                .use(bindWith([&] { return plain; },
                              [&](const std::string& t) {
                                  // The callback stores whatever it is given and reports success,
                                  // so a refusal in these cases comes from the picture and not
                                  // from the variable.
                                  plain = t;
                                  return true;
                              }));
        w.window.entry("?LOC:OTRO", "@s5");
        ScriptDriver d;
        // The first Tab is refused and the text kept. A second Tab with the same text must be
        // refused again, not let through as unchanged; only the corrected text moves the focus on
        // to the next entry.
        d.type("?LOC:VALOR", c.typed)
            .press(key::TAB)
            .answer(rt::BUTTON_OK)
            .inspect([&](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?LOC:VALOR");
                EXPECT_EQ(s.value("?LOC:VALOR"), c.typed);
            })
            .press(key::TAB)  // still refused: the text has not changed
            .answer(rt::BUTTON_OK)
            .type("?LOC:VALOR", c.corrected)
            .press(key::TAB)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:OTRO"); })
            .close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        // One message for each refused Tab, and none for the corrected value.
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[0].text, c.message);
        // A record field is compared through the record's own text. For the date, plain holds the
        // number that the date picture reads from 28/02/2026, so the same conversion supplies the
        // expected value.
        if (c.field > 0)
            EXPECT_EQ(rec.text(c.field), c.stored);
        else if (!c.stored.empty())
            EXPECT_EQ(plain, c.stored);
        else
            EXPECT_EQ(plain, std::to_string(rt::deformat("28/02/2026", "@d06").toLong()));
    }
}

// The general message would quote the typed text and so reveal it. For a masked entry it says "El
// valor indicado" instead: 12345 is over the 9999 that "@n4" allows, yet the number typed does not
// appear.
TEST(UseVariables, AMaskedEntryNeverShowsWhatWasTypedWhenRefused) {
    int pin = 0;
    TestWindow w("Refused");
    w.window.entry("?LOC:PIN", "@n4").use(pin).masked();
    w.window.entry("?LOC:OTRO", "@s5");
    ScriptDriver d;
    d.type("?LOC:PIN", "12345").press(key::TAB).answer(rt::BUTTON_OK).close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "El valor indicado es demasiado grande (máximo 9999).");
}

// Enter, by the focused control, while the switch is on.
class EnterWindow : public TestWindow {
public:
    // The identifiers returned as the controls are made; the handler compares Field() with them.
    int first, second, notes, rows, act, def;
    // How often each of the two buttons was accepted, which tells apart Enter pressing the focused
    // button from Enter pressing the default one.
    int acted = 0, defaulted = 0;
    EnterWindow() : TestWindow("EnterRule") {
        first = window.entry("?Uno", "@s10");
        second = window.entry("?Dos", "@s10");
        notes = window.text("?Notas");
        rows = window.list("?Lista");
        window.setRows(rows, {{"a"}, {"b"}});
        act = window.button("?Hacer", "Hacer");
        def = window.button("?Aceptar", "&Aceptar").isDefault();
        // The handler keeps the address of this object, so an EnterWindow must stay where it was
        // built: the handler in a copy would go on counting in the first one.
        onAccepted = [this](TestWindow& t) {
            if (t.Field() == act) ++acted;
            if (t.Field() == def) ++defaulted;
            return level::Benign;
        };
    }
};

// Enter has four outcomes here: an entry moves on to the next, a text box takes a line break, a
// list presses the default button and a button presses itself.
TEST(EnterRule, ActsByTheFocusedControl) {
    EnterWindow w;
    ScriptDriver d;
    d.focus("?Uno")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Dos"); })
        .type("?Notas", "línea")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?Notas");
            EXPECT_EQ(s.value("?Notas"), "línea\n");
        })
        .focus("?Lista")
        .press(key::ENTER)
        .focus("?Hacer")
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Hacer"); })
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.acted, 1);
    // The list is the only control in the script whose Enter reaches the default button, so the
    // count is 1; Enter in the entry, the text box and on the other button adds nothing.
    EXPECT_EQ(w.defaulted, 1);
}

// Enter on a field with look-up buttons at its end ("...", a picture alone)
// goes on to the next field, past the buttons and the name shown beside
// them, whether the field was typed in or not, and Esc walking back (as
// Shift+Tab) comes back the same way; Tab and Shift+Tab still stop on them.
// A button of its own beside a field ("Nuevo") is a stop for Enter too.
TEST(EnterRule, GoesPastAFieldsLookupButtonsToTheNextField) {
    class LookupWindow : public TestWindow {
    public:
        std::string seller, warehouse, invoice;
        // Counts accepted buttons other than OkControl. It has to stay 0: passing or stopping on a
        // look-up button must not press it.
        int picked = 0;
        // Built on the base's window, which already exists when this member is initialised. It
        // takes part only when the flag below is set.
        KeyNavigation nav{window};
        // Read by Init and TakeEvent, so it must be set between building the window and running
        // it.
        bool navigation = false;
        LookupWindow() : TestWindow("Facturador") {
            window.prompt("?P1", "Facturador:");
            window.entry("?CODVEN", "@s15").use(seller);
            window.button("?LookVen", "...");
            window.string("?NOMVEN").text("Ana");
            window.prompt("?P2", "Deposito:");
            window.entry("?ALM", "@s3").use(warehouse);
            // The second form of look-up button: no text, only a picture. The first one is known
            // by its "..." text, and the walk has to go past both.
            window.button("?LookAlm", "").image("buscar.ico");
            // A picture after the button must not end the walk either: Enter in the field before
            // it still lands on the invoice field.
            window.image("?Marca", "requerido.ico");
            window.prompt("?P3", "Factura:");
            window.entry("?FAC", "@s10").use(invoice);
            window.button("?Nuevo", "Nuevo");
            window.prompt("?P4", "Nota:");
            window.entry("?NOTA", "@s20");
            window.button("?OK", "&Aceptar").isDefault();
            onAccepted = [this](TestWindow& t) {
                if (t.window.control(t.Field()).type == ControlType::Button && t.Field() != OkControl) ++picked;
                return level::Benign;
            };
        }
        // The navigation starts only after the base's Init. The Esc alias is set in both passes,
        // so walking back is tried with the navigation and without it.
        int Init() override {
            int rc = TestWindow::Init();
            if (navigation) nav.Init();
            setKeyAlias(key::ESC, key::SHIFT_TAB);
            return rc;
        }
        // The alias belongs to the thread and not to this window, so it is removed here before the
        // next pass and the later tests.
        int Kill() override {
            clearKeyAliases();
            return TestWindow::Kill();
        }
        // The navigation sees each event first. When it takes one, Notify is returned and the base
        // does not handle the same key a second time; otherwise the event goes the usual way.
        int TakeEvent() override {
            if (navigation && nav.TakeEvent(Event(), Field(), KeyCode())) return level::Notify;
            return TestWindow::TakeEvent();
        }
    };
    auto focusIs = [](const char* name) { return [name](const Screen& s) { EXPECT_EQ(s.focusName(), name); }; };
    // The same script and the same expectations serve both ways of handling Enter, so a change to
    // one that departs from the other fails here.
    for (bool navigation : {false, true}) {
        SCOPED_TRACE(navigation ? "arrow and Enter navigation" : "the Enter rule");
        LookupWindow w;
        w.navigation = navigation;
        ScriptDriver d;
        // The first Enter leaves an untouched field and the second a typed one, and both skip the
        // look-up. Later Tab from the seller and Shift+Tab from the warehouse stop on the seller's
        // look-up, which only Enter and Esc pass by.
        d.focus("?CODVEN")
            .press(key::ENTER)
            .inspect(focusIs("?ALM"))
            .type("?ALM", "01")
            .press(key::ENTER)
            .inspect(focusIs("?FAC"))
            .type("?FAC", "000123")
            .press(key::ENTER)
            .inspect(focusIs("?Nuevo"))
            .focus("?CODVEN")
            .type("?CODVEN", "V1")
            .press(key::TAB)
            .inspect(focusIs("?LookVen"))
            .focus("?FAC")
            .press(key::ESC)
            .inspect(focusIs("?ALM"))
            .type("?ALM", "02")
            .press(key::ESC)
            .inspect(focusIs("?CODVEN"))
            .focus("?ALM")
            .press(key::SHIFT_TAB)
            .inspect(focusIs("?LookVen"))
            .close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.picked, 0) << "no look-up opened";
        EXPECT_EQ(w.seller, "V1");
        // The script types "01" and leaves with Enter, then "02" and leaves with Esc. The second
        // value is stored, so walking back takes the typed text just as going forward does.
        EXPECT_EQ(w.warehouse, "02");
        EXPECT_EQ(w.invoice, "000123");
    }
}

// Enter presses the default button in two cases: when the window itself does not honour the rule,
// and when the switch for all windows is off. In the usual state the same key only moves the focus
// and the count stays 0.
TEST(EnterRule, WindowsThatDoNotHonourItPressTheDefaultButton) {
    for (bool honour : {true, false}) {
        SCOPED_TRACE(honour);
        EnterWindow w;
        w.HonourEnter = honour;
        ScriptDriver d;
        d.type("?Uno", "x").press(key::ENTER).close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.defaulted, honour ? 0 : 1);
    }
    // This switch is not part of any window, so it is put back right after the run, before the
    // checks; left off, it would change Enter for the tests that follow.
    setEnterAsTab(false);
    EnterWindow w;
    ScriptDriver d;
    d.type("?Uno", "x").press(key::ENTER).close();
    w.Run();
    setEnterAsTab(true);
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.defaulted, 1) << "with the switch off Enter is not Tab";
}

// A dialog of choices alone (the report's output: radios and checks) takes
// Enter on any of them as its default button; a form that also asks typed
// values moves on from them.
TEST(EnterRule, ADialogOfChoicesTakesEnterAsItsDefaultButton) {
    // Two kinds of dialog times two starting controls, a radio and a check box, give four windows.
    // Only the entry added in half of them changes what Enter does.
    for (const bool typed : {false, true}) {
        for (const char* at : {"?Pdf", "?Vista"}) {
            SCOPED_TRACE(std::string(at) + (typed ? " with an entry" : ""));
            TestWindow w("Choices");
            // Both are declared before the handler that captures them by reference, and def
            // receives the button's identifier further down, before the window runs.
            int defaulted = 0, def = 0;
            const int option = w.window.option("?Salida", "");
            w.window.radio("?Papel", "Imprimir", option).value("1");
            w.window.radio("?Pdf", "PDF", option).value("2");
            w.window.check("?Vista", "&Vista previa");
            if (typed) w.window.entry("?Nombre", "@s10");
            def = w.window.button("?Aceptar", "&Aceptar").isDefault();
            w.window.button("?Cancelar", "&Cancelar");
            w.onAccepted = [&](TestWindow& t) {
                if (t.Field() == def) ++defaulted;
                return level::Benign;
            };
            ScriptDriver d;
            d.focus(at).press(key::ENTER).close();
            w.Run();
            ASSERT_TRUE(d.ok()) << d.account();
            EXPECT_EQ(defaulted, typed ? 0 : 1);
        }
    }
}

// Aliases belong to the thread: a window opened from the one that set them
// keeps them, until a window clears them.
TEST(KeyAliases, StayForWindowsOpenedFromTheFormUntilCleared) {
    // Aliases left on this thread by an earlier window would change the keys pressed here, so the
    // test starts from none.
    clearKeyAliases();
    bool childClears = false;
    std::vector<std::string> childFocus;
    // Builds a new child each time it is called. childClears is captured by reference and read
    // when the child opens, so setting it between the two runs changes what the second child does.
    auto runChild = [&] {
        TestWindow child("Hija");
        child.window.entry("?C1", "@s5");
        child.window.entry("?C2", "@s5");
        child.onInit = [&](TestWindow&) {
            if (childClears) clearKeyAliases();
        };
        child.Run();
    };
    TestWindow form("Forma");
    form.window.entry("?F1", "@s5");
    int open = form.window.button("?Abrir", "Abrir");
    // The alias is set when the form opens and removed by the hook below when it closes; the child
    // sets none of its own, so whatever it sees comes from the form.
    form.onInit = [](TestWindow&) { setKeyAlias(key::DOWN, key::TAB); };
    form.onAccepted = [&](TestWindow& t) {
        if (t.Field() == open) runChild();
        return level::Benign;
    };
    form.onKill = [](TestWindow&) { clearKeyAliases(); };

    auto focusIs = [](const std::string& name) { return [name](const Screen& s) { EXPECT_EQ(s.focusName(), name); }; };
    // Accepting the button opens the child from inside the form's handler, so the next keys go to
    // the child. Down moves from its first entry to its second, as Tab would. The first close ends
    // the child and the second the form.
    ScriptDriver d;
    d.accept("?Abrir")
        .expectWindow("Hija")
        .press(key::DOWN)
        .inspect(focusIs("?C2"))
        .close()
        .expectWindow("Forma")
        .close();
    form.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    // A key with no alias comes back as itself, so this shows that the form's closing hook removed
    // it.
    EXPECT_EQ(aliasedKey(key::DOWN), key::DOWN);

    childClears = true;
    ScriptDriver d2;
    // The same form runs again and sets the alias again, but the child clears it on opening. Down
    // is then a plain Down and the focus stays on the first entry.
    d2.accept("?Abrir").press(key::DOWN).inspect(focusIs("?C1")).close().close();
    form.Run();
    EXPECT_TRUE(d2.ok()) << d2.account();
}

// Space aliased to the left button clicks the list's highlighted row: the
// new selection with that key, and the key itself where it is alerted.
// Unaliased, Space on a list is no click.
TEST(KeyAliases, SpaceStandingForAClickClicksTheHighlightedRow) {
    for (const bool aliased : {true, false}) {
        SCOPED_TRACE(aliased);
        clearKeyAliases();
        TestWindow w("Lista");
        // The list alerts the left button itself, so the click that Space stands for has a key to
        // arrive as.
        const int list = w.window.list("?List").alert(key::MOUSE_LEFT);
        w.window.setRows(list, {{"uno"}, {"dos"}});
        std::vector<std::string> seen;
        w.onInit = [&](TestWindow&) {
            if (aliased) setKeyAlias(key::SPACE, key::MOUSE_LEFT);
        };
        w.onNewSelection = [&](TestWindow& t) {
            // Each entry holds the row and the key reported with the selection, so a Space that
            // came through under its own name would not match "MouseLeft".
            seen.push_back("row " + std::to_string(t.window.control(list).selected) + " " + keyName(t.KeyCode()));
        };
        w.onKill = [](TestWindow&) { clearKeyAliases(); };
        ScriptDriver d;
        d.choose("?List", 2).press(key::SPACE).close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        // Choosing row 2 gives the first entry in both passes. The aliased Space clicks the same
        // row and adds the second; without the alias only the first remains.
        const std::vector<std::string> clicked{"row 2 MouseLeft", "row 2 MouseLeft"};
        EXPECT_EQ(seen, aliased ? clicked : std::vector<std::string>{"row 2 MouseLeft"});
    }
}

TEST(ModalWindows, TheCallerWaitsAndIgnoresClicksUntilTheChildCloses) {
    TestWindow parent("Padre");
    int press = parent.window.button("?Abrir", "Abrir");
    int presses = 0;
    int childOwner = -1;
    // Tells a click that was sent and then dropped from one that was not sent at all; without it,
    // a single press would prove little.
    bool delivered = false;
    parent.onAccepted = [&](TestWindow& t) {
        if (t.Field() != press) return level::Benign;
        ++presses;
        TestWindow child("Hija");
        child.window.entry("?C1", "@s5");
        // Runs while the child is opening, when the parent is already waiting. It notes the owner
        // given to the child and sends a click to the parent's own button by the window's
        // identifier.
        child.onInit = [&](TestWindow& c) {
            childOwner = c.window.props().owner;
            Input click;
            click.kind = Input::Kind::Click;
            click.control = press;
            delivered = sendInput(t.window.id(), click);
        };
        child.Run();
        return level::Benign;
    };
    ScriptDriver d;
    d.accept("?Abrir").close().close();
    parent.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(presses, 1) << "a click on the caller while the child is open is lost";
    // The child is not told who its owner is; it comes out as the window whose handler opened it.
    EXPECT_EQ(childOwner, parent.window.id());
    EXPECT_EQ(d.windowsOpened(), (std::vector<std::string>{"Padre", "Hija"}));
}

TEST(Tabs, SelectByCodeBringsTheTabForwardAndHiddenTabsGiveWay) {
    TestWindow w("Pestanas");
    Window& win = w.window;
    // The sheet is the parent of the tabs, and each tab the parent of its entry. The buttons have
    // no parent, so they stay in reach whichever tab is in front.
    int sheet = win.sheet("?Sheet1");
    int t1 = win.tab("?Tab1", "Uno", sheet);
    win.entry("?E1", "@s5", t1);
    int t2 = win.tab("?Tab2", "Dos", sheet);
    int e2 = win.entry("?E2", "@s5", t2);
    int go = win.button("?Ir", "Ir");
    int hide = win.button("?Ocultar", "Ocultar");
    w.onAccepted = [&](TestWindow& t) {
        // The entry selected lies on the tab behind. Selecting it has to bring that tab to the
        // front, or the focus would go to a control not shown.
        if (t.Field() == go) t.Select(e2);
        if (t.Field() == hide) t.window.hide(t2);
        return level::Benign;
    };
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_TRUE(s.shown("?E1"));
         EXPECT_FALSE(s.shown("?E2"));
     })
        .accept("?Ir")
        .inspect([&](const Screen& s) {
            // For a sheet, selected holds the identifier of the tab in front and not its position,
            // unlike a list, where it is a row number.
            EXPECT_EQ(s.control("?Sheet1").selected, t2);
            EXPECT_EQ(s.focusName(), "?E2");
        })
        .accept("?Ocultar")
        .inspect([&](const Screen& s) {
            // The tab in front was just hidden, so the sheet falls back to the one still shown.
            EXPECT_EQ(s.control("?Sheet1").selected, t1);
            EXPECT_FALSE(s.shown("?E2"));
        })
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
}

// A click on another tab takes what was typed in the field it hides; a value
// its field refuses keeps the tab in front for correction.
TEST(Tabs, AClickOnAnotherTabTakesTheTypedValueFirst) {
    struct Case {
        std::string typed;
        bool refused;
    };
    // "42" fits "@n3" and is stored before the tabs change. "4x" is no number, so the change of
    // tab is called off.
    for (const Case& c : {Case{"42", false}, Case{"4x", true}}) {
        SCOPED_TRACE(c.typed);
        int count = 0;
        TestWindow w("Pestanas");
        Window& win = w.window;
        int sheet = win.sheet("?Sheet1");
        int t1 = win.tab("?Tab1", "Uno", sheet);
        int e1 = win.entry("?E1", "@n3", t1).use(count);
        int t2 = win.tab("?Tab2", "Dos", sheet);
        win.entry("?E2", "@s5", t2);
        int accepted = 0;
        w.onAccepted = [&](TestWindow& t) {
            // A value taken by way of a tab click must also reach the handler as an accept of its
            // field, once; a refused one must not reach it.
            if (t.Field() == e1) ++accepted;
            return level::Benign;
        };
        ScriptDriver d;
        d.type("?E1", c.typed).chooseTab("?Tab2");
        // Only the refused value raises a message, so only that script has an answer for one.
        if (c.refused) d.answer(rt::BUTTON_OK);
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.control("?Sheet1").selected, c.refused ? t1 : t2);
             // The focus follows the tab: on to the entry of the new tab, or kept in the refused
             // field.
             EXPECT_EQ(s.focusName(), c.refused ? "?E1" : "?E2");
         }).close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(count, c.refused ? 0 : 42);
        EXPECT_EQ(accepted, c.refused ? 0 : 1);
        EXPECT_EQ(d.messages().size(), c.refused ? 1u : 0u);
    }
}

// A sheet clicked holds the focus: Tab and Shift+Tab show its next or
// previous tab, past hidden and disabled ones and round from either end, and
// the focus stays on it. Tab from a field never stops on the sheet.
TEST(Tabs, TabAndShiftTabOnAClickedSheetStepThroughItsTabs) {
    const struct {
        const char* from;  // the tab in front
        const char* at;    // where the key is pressed
        int key;
        // The name of the tab in front after the key. With tab 2 disabled and tab 4 hidden, Tab
        // goes from 1 to 3 and from 3 round to 1, and Shift+Tab does the same the other way.
        const char* shown;
        const char* focus;
    } rows[] = {
        {"?Tab1", "?Sheet1", key::TAB, "?Tab3", "?Sheet1"},
        {"?Tab3", "?Sheet1", key::TAB, "?Tab1", "?Sheet1"},
        {"?Tab1", "?Sheet1", key::SHIFT_TAB, "?Tab3", "?Sheet1"},
        {"?Tab3", "?Sheet1", key::SHIFT_TAB, "?Tab1", "?Sheet1"},
        {"?Tab1", "?E1", key::TAB, "?Tab1", "?Ir"},
        {"?Tab3", "?Ir", key::SHIFT_TAB, "?Tab3", "?E3"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.at) + " " + keyName(r.key) + " on " + r.from);
        TestWindow w("Pestanas");
        Window& win = w.window;
        const int sheet = win.sheet("?Sheet1");
        int tabs[4] = {};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            tabs[i] = win.tab("?Tab" + n, "Hoja " + n, sheet);
            win.entry("?E" + n, "@s5", tabs[i]);
        }
        win.button("?Ir", "Ir");
        // Index 1 is the second tab and index 3 the fourth, which leaves the first and the third
        // to step between.
        w.onInit = [&](TestWindow& t) {
            t.window.disable(tabs[1]);
            t.window.hide(tabs[3]);
        };
        int switches = 0;
        // Counts the new selections reported for the sheet; the comparison adds 1 for the sheet
        // and 0 for another control.
        w.onNewSelection = [&](TestWindow& t) { switches += t.Field() == sheet; };
        ScriptDriver d;
        d.chooseTab(r.from)
            .focus(r.at)
            .press(r.key)
            .inspect([&](const Screen& s) {
                // The sheet gives the identifier of its front tab, so the name has to be looked up
                // through the window's state.
                EXPECT_EQ(s.state().control(s.control("?Sheet1").selected)->name, r.shown);
                EXPECT_EQ(s.focusName(), r.focus);
            })
            .close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        // The first tab is in front when the window opens, so choosing it reports nothing, while
        // choosing the third reports once. The key adds one more if the tab changed: from the
        // third, Tab on the sheet gives 1 + 1 = 2, and Shift+Tab from the button gives 1 + 0 = 1.
        EXPECT_EQ(switches, (std::string(r.from) != "?Tab1") + (std::string(r.shown) != r.from));
    }
}

// A button that closes the window as cancelled does not check the field it
// takes the focus from: one click leaves, whatever the field holds.
TEST(Buttons, ACancellingButtonClosesWithoutTakingTheFocusedField) {
    int count = 5;
    TestWindow w("Cancelar");
    w.window.entry("?E1", "@n3").use(count);
    w.window.button("?Cancel", "Cancelar").standardClose();
    ScriptDriver d;
    // "4x" would be refused if the entry were checked. No answer is queued, because the button
    // must close the window before any such check.
    d.type("?E1", "4x").accept("?Cancel");
    EXPECT_EQ(w.Run(), RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(count, 5);
}

// The request is set before the run and taken by the window, which hands back a response both as
// the result of Run and in GlobalResponse. The last part shows that the request is kept apart for
// each thread.
TEST(RequestCodes, WindowTakesTheRequestAndAnswersPerThread) {
    auto runOnce = [](bool complete) {
        TestWindow w("Pedido");
        int ok = w.window.button("?OK", "&Aceptar");
        // Naming the button as OkControl is what makes its accept complete the request; the hook
        // for accepts is not used here.
        w.OkControl = ok;
        int seen = -1;
        w.onInit = [&](TestWindow& t) {
            seen = t.Request;
            // By the time the hook runs, the request has moved into the window and the global is
            // 0, so a window opened from this one would not inherit it.
            EXPECT_EQ(GlobalRequest, 0);
        };
        ScriptDriver d;
        if (complete)
            d.accept("?OK");
        else
            d.close();
        GlobalRequest = ChangeRecord;
        // A value that neither outcome uses, so the comparison with the result of Run holds only
        // if the run wrote the response.
        GlobalResponse = 99;
        const int r = w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(seen, ChangeRecord);
        EXPECT_EQ(r, GlobalResponse);
        return r;
    };
    EXPECT_EQ(runOnce(true), RequestCompleted);
    EXPECT_EQ(runOnce(false), RequestCancelled);

    // The new thread reads 0 while this one keeps SelectRecord. The join comes before the checks,
    // so both variables are written by the time they are read.
    GlobalRequest = SelectRecord;
    int other = -1, otherNumber = 0;
    std::thread([&] {
        other = GlobalRequest;
        otherNumber = threadNumber();
    }).join();
    EXPECT_EQ(other, 0);
    EXPECT_NE(otherNumber, threadNumber());
    EXPECT_EQ(GlobalRequest, SelectRecord);
    // No window ran to take this request, so it is cleared by hand for the tests that follow on
    // this thread.
    GlobalRequest = 0;
}

TEST(AcceptAll, StopsAtTheFirstFieldWhoseCheckSendsTheFocusBack) {
    // Only B starts empty, so the pass over the fields succeeds at A and fails at B.
    std::string a = "1", b, c = "3";
    int stored = 0;
    TestWindow w("Todo");
    int ea = w.window.entry("?A", "@s5").use(a);
    int eb = w.window.entry("?B", "@s5").use(b);
    w.window.entry("?C", "@s5").use(c);
    int ok = w.window.button("?OK", "&Aceptar");
    std::vector<int> accepted;
    w.onAccepted = [&](TestWindow& t) {
        if (t.Field() == ea || t.Field() == eb) accepted.push_back(t.Field());
        // A failed check warns, selects its own field and returns Notify, which keeps the base
        // from handling the accept. The moved focus is what AcceptAll takes as the sign to stop.
        if (t.Field() == eb && b.empty()) {
            Warn("Falta B");
            t.Select(eb);
            return level::Notify;
        }
        if (t.Field() == ok) {
            // The record counts as stored only when every field passed. On the first OK this is
            // false, so no response is set and the window stays open at B.
            if (t.AcceptAll()) {
                ++stored;
                t.SetResponse(RequestCompleted);
            }
            return level::Notify;
        }
        return level::Benign;
    };
    ScriptDriver d;
    d.accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?B"); })
        .type("?B", "2")
        .accept("?OK");
    EXPECT_EQ(w.Run(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // Two presses of OK but a single store: the first one stopped at the empty B.
    EXPECT_EQ(stored, 1);
    // Accepted on leaving B, then the second pass: A and B again.
    EXPECT_EQ(accepted, (std::vector<int>{ea, eb, eb, ea, eb}));
}

// The frame's way: menu items and tool items, keys alerted by the window, and
// a list's double click.
TEST(FrameKeys, MenuItemsAlertedKeysAndDoubleClicks) {
    // Stands for a program's main window: its handlers write what they did into one list, so the
    // order of the events can be checked along with their number.
    struct Frame : WindowManager {
        int menu, users, exitItem, tool, rows, entry;
        std::vector<std::string> did;
        Frame() : WindowManager("Main_Consultorios") {
            menu = window.menu("?Menu:Datos", "&Datos generales");
            users = window.menuItem("?Usuarios", "&Usuarios", menu);
            exitItem = window.menuItem("?Salir", "&Salir", menu).keyText("[F10]").standardClose();
            tool = window.toolbar("?Barra");
            // The identifier of this item is not kept, so the accept handler finds it by name.
            window.toolItem("?Calculadora", "Calculadora", tool);
            entry = window.entry("?LOC:BUSCAR", "@s10");
            rows = window.list("?Lista");
            window.setRows(rows, {{"uno"}, {"dos"}});
        }
        // The base's alerts are set first and the frame's are added to them. Esc is among these,
        // so pressing it arrives as an alert and does not close the window.
        void SetAlerts() override {
            WindowManager::SetAlerts();
            for (int k : {key::alt('U'), key::ESC, key::ctrl('F')}) window.alert(k);
        }
        int TakeAccepted() override {
            if (Field() == users) did.push_back("usuarios");
            if (Field() == window.find("?Calculadora")) did.push_back("calculadora");
            // The base must still see the accept, since the exit item closes the window through
            // it.
            return WindowManager::TakeAccepted();
        }
        int TakeAlertKey() override {
            if (KeyCode() == key::alt('U')) did.push_back("cambio de usuario");
            return WindowManager::TakeAlertKey();
        }
        // A double click comes as a new selection whose key is the left button's double press, so
        // the key is what tells it from a single click. The row is read from the list itself.
        int TakeNewSelection() override {
            if (Field() == rows && KeyCode() == key::MOUSE_LEFT2)
                did.push_back("doble clic en " + std::to_string(window.control(rows).selected));
            return level::Benign;
        }
    } frame;
    ScriptDriver d;
    // A menu item is accepted without taking the focus, which stays in the search entry. The
    // Ctrl+F press is alerted but adds nothing to the list, because the handler records only
    // Alt+U.
    d.accept("?Usuarios")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:BUSCAR"); })
        .accept("?Calculadora")
        .press(key::alt('U'))
        .press(key::ESC)  // alerted: the frame stays
        .press(key::ctrl('F'))
        .choose("?Lista", 2, true)
        .accept("?Salir");
    frame.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(frame.did, (std::vector<std::string>{"usuarios", "calculadora", "cambio de usuario", "doble clic en 2"}));
}

// A press on the window's surface comes as the window's alert of that key,
// with no control: never as the focused control's alert, and nothing at all
// when the window did not alert the key.
TEST(WindowClicks, ComeAsTheWindowsAlertOnlyWhenItAlertedTheKey) {
    struct Surface : WindowManager {
        int entry;
        std::vector<std::string> seen;
        Surface() : WindowManager("Superficie") {
            // The right button is alerted by the entry alone and the three left-button keys by the
            // window alone, so each event shows whose alert it was.
            entry = window.entry("?LOC:BUSCAR", "@s10").alert(key::MOUSE_RIGHT).id();
            window.button("?Close", "&Salir").standardClose();
        }
        void SetAlerts() override {
            WindowManager::SetAlerts();
            for (int k : {key::MOUSE_LEFT, key::MOUSE_LEFT2, key::SHIFT | key::MOUSE_LEFT}) window.alert(k);
        }
        int TakeAlertKey() override {
            // Field() is 0 when the alert belongs to the window, and then the key's name stands
            // alone; an alert tied to a control gets a suffix that would make the comparison fail
            // if it came from the wrong place.
            seen.push_back(keyName(KeyCode()) + (Field() == entry ? " on the entry" : Field() ? " on another" : ""));
            return WindowManager::TakeAlertKey();
        }
    } w;
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:BUSCAR"); })
        .clickWindow()
        .clickWindow(key::MOUSE_LEFT2)
        .clickWindow(key::SHIFT | key::MOUSE_LEFT)
        .clickWindow(key::CTRL | key::MOUSE_LEFT)  // not alerted
        .clickWindow(key::MOUSE_RIGHT)             // the entry's alert, not the window's
        .press(key::MOUSE_RIGHT)                   // the key itself reaches the focused entry
        .accept("?Close");
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    // Six presses but four entries: the Ctrl click and the right click on the surface leave
    // nothing, since the window alerted neither, while the right button pressed as a key reaches
    // the entry.
    EXPECT_EQ(w.seen, (std::vector<std::string>{keyName(key::MOUSE_LEFT), keyName(key::MOUSE_LEFT2),
                                                keyName(key::SHIFT | key::MOUSE_LEFT),
                                                keyName(key::MOUSE_RIGHT) + " on the entry"}));
}

// The shared keys reach the program's starter from any control of a window
// that names them, before the window's own alerts, in the window's manner; a
// window that names none, or names one of them, lets the others through as
// plain keys.
std::vector<int> g_started;
// Holds the manner of each start, in step with the list of keys. Both are at file level because
// the lambda given as starter captures nothing, and both are emptied for each row.
std::vector<bool> g_waited;
TEST(SharedKeys, StartFromAnyControlOfTheWindowsThatNameThem) {
    const int calc = key::CTRL | key::SHIFT | 'C', pad = key::CTRL | key::SHIFT | 'F';
    // Installing a starter returns the one in place before, which is kept so that the end of the
    // test can put it back.
    const SharedKeyStart was = setSharedKeyStart([](int k, SharedKeyManner manner) {
        g_started.push_back(k);
        g_waited.push_back(manner.wait);
    });
    // Records the alerts that reach the window itself. A key taken by the shared starter must not
    // appear here as well.
    struct Keys : WindowManager {
        std::vector<int> own;
        Keys(std::vector<int> shared, bool wait) : WindowManager("Teclas") {
            SharedKeys = std::move(shared);
            SharedKeysManner.wait = wait;
            window.entry("?LOC:A", "@s10");
            window.list("?List");
            window.button("?Close", "&Salir").standardClose();
        }
        // Both keys are alerted by the window even when they are shared, so a shared key missing
        // from its own list shows that the starter came first.
        void SetAlerts() override {
            WindowManager::SetAlerts();
            window.alert(key::CTRL | key::SHIFT | 'C');
            window.alert(key::CTRL | key::SHIFT | 'F');
        }
        int TakeAlertKey() override {
            own.push_back(KeyCode());
            return WindowManager::TakeAlertKey();
        }
    };
    // The script presses both keys on the entry and again on the list, four presses in all, and
    // each press ends in one of the two lists. With only the first key shared, it starts twice and
    // the other arrives twice as an alert.
    const struct {
        std::vector<int> shared;
        bool wait;
        std::vector<int> started, own;
    } rows[] = {
        {{calc, pad}, true, {calc, pad, calc, pad}, {}},
        {{calc}, false, {calc, calc}, {pad, pad}},
        {{}, true, {}, {calc, pad, calc, pad}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shared.size());
        g_started.clear();
        g_waited.clear();
        Keys w(r.shared, r.wait);
        ScriptDriver d;
        d.press(calc).press(pad).focus("?List").press(calc).press(pad).accept("?Close");
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(g_started, r.started);
        // One equal flag for every start: four for the first row, two for the second and none for
        // the third.
        EXPECT_EQ(g_waited, std::vector<bool>(r.started.size(), r.wait));
        EXPECT_EQ(w.own, r.own);
    }
    setSharedKeyStart(was);
}

// No window is open here, so the three answers are queued first and the messages take them in
// turn.
TEST(RefusedRequests, TheFormSaysWhichRequestItRefuses) {
    ScriptDriver d;
    d.answer(rt::BUTTON_OK).answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
    for (int r : {InsertRecord, ChangeRecord, DeleteRecord}) RefuseRequest(r);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto m = d.messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].title, "Solicitud inválida");
    // The wording differs between the requests: "usada" for an insert, "utilizada" for the other
    // two. The texts are compared whole, so making them uniform would fail here.
    EXPECT_EQ(m[0].text, "Esta forma no puede ser usada para incluir registros");
    EXPECT_EQ(m[1].text, "Esta forma no puede ser utilizada para actualizar el registro");
    EXPECT_EQ(m[2].text, "Esta forma no puede ser utilizada para eliminar el registro");
}

// The percentage is limited to 0 to 100 and then scaled to 255, dropping the fraction: 90 gives
// 229.5 and so 229, 50 gives 127.5 and so 127, while 150 ends at 255 and -5 at 0.
TEST(WindowProps, TransparencyIsClampedAndCutToAWholeAlpha) {
    struct Case {
        double percent;
        int alpha;
    };
    for (const Case c : {Case{100, 255}, Case{90, 229}, Case{50, 127}, Case{0, 0}, Case{150, 255}, Case{-5, 0}}) {
        Window w;
        w.setTransparency(c.percent);
        EXPECT_EQ(w.props().alpha, c.alpha) << c.percent;
    }
}

}  // namespace
}  // namespace clinora::ui
