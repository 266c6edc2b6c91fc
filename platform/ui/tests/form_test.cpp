// A users window and its form in the shape of the system's: a browse with
// insert, change and delete over the form, the form's checks through the
// file manager, a record changed by another station meanwhile, repeated
// insertion, view mode and refused requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/tests/browse_fixture.hpp"

namespace clinora::ui::test {
namespace {

using testing::ScriptDriver;
using testing::Screen;

// The entries edit the file manager's own record buffer, not a copy held by the form. A record
// read into that buffer before Run is therefore what a change or a view starts from.
class UserForm : public FormWindow {
public:
    int code, name, dias;
    explicit UserForm(SampleFile& sec) : FormWindow("Usuarios_Frm", sec.fm, &sec.rm) {
        window.props().title = "Datos del Usuario";
        window.prompt("?Prompt:CODUSER", "&Usuario:");
        code = window.entry("?SEC:CODUSER", "@s10").use(bindField(sec.buf(), SEC_CODUSER));
        window.prompt("?Prompt:DESCRIP", "&Nombre:");
        name = window.entry("?SEC:DESCRIP", "@s60").use(bindField(sec.buf(), SEC_DESCRIP));
        dias = window.entry("?SEC:DIAS", "@n2").use(bindField(sec.buf(), SEC_DIAS));
        BindField(code, SEC_CODUSER);
        BindField(name, SEC_DESCRIP);
        BindField(dias, SEC_DIAS);
        OkControl = window.button("?OK", "&Aceptar").isDefault();
        CancelControl = window.button("?Cancel", "&Cancelar");
    }
    // The code is locked once the base Init has succeeded, and for a change alone: an insertion
    // has to type it, while a change finds its record by it. Any other result of the base passes
    // through untouched.
    int Init() override {
        int rc = FormWindow::Init();
        if (rc == level::Benign && Request == ChangeRecord) window.disable(code);
        return rc;
    }
};

// The list id must be declared ahead of brw, whose constructor takes it; swapped, brw would
// receive an uninitialised number.
class Usuarios : public BrowseWindow {
public:
    int list = window.list("?List");
    BrowseClass brw;
    explicit Usuarios(SampleFile& sec) : BrowseWindow("Usuarios"), brw(*this, list, sec.fm, &sec.rm) {
        window.props().title = "Usuarios";
        brw.AddField(sec.buf(), SEC_CODUSER, "Usuario", "@s10").AddField(sec.buf(), SEC_DESCRIP, "Nombre", "@s60");
        brw.AddSortOrder(KEYSEC02);
        brw.InsertControl = window.button("?Insert", "&Agregar");
        brw.ChangeControl = window.button("?Change", "&Modificar");
        brw.DeleteControl = window.button("?Delete", "&Borrar");
        CloseControl = window.button("?Close", "&Salir");
        // Builds a new form for each request, over the same file manager and buffer as the browse.
        // The lambda holds sec by reference, so the SampleFile must outlive this window.
        brw.UpdateProcedure = [&sec] { return UserForm(sec).Run(); };
    }
};

// The folder comes before sec because usersDef(folder) reads it while sec is being initialised.
// Each test gets its own fixture, so it starts with zoe1 as the one record.
struct FormTest : ::testing::Test {
    std::string folder = freshFolder("form");
    SampleFile sec{usersDef(folder)};
    void SetUp() override {
        // Both the record below and the typed values come under this rule: 5 and 30 lie within 0
        // to 99, while the -5 typed in the first test brings up a message.
        sec.fm.AddRule(data::FieldRule::inRange(SEC_DIAS, "Días de vencimiento", "0", "99"));
        sec.add({"zoe1", "Zoe", "5"});
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Looks the code up by key and returns one field as text, or "(none)" when the read fails. The
    // lookup goes through the shared buffer, so it overwrites whatever was there and leaves the
    // record found in it; several tests call it for that effect.
    std::string stored(const std::string& code, int field) {
        sec.buf().setText(SEC_CODUSER, code);
        if (sec.owned.file.get(KEYSEC01) != 0) return "(none)";
        return sec.text(field);
    }
};

TEST_F(FormTest, InsertChangeDeleteThroughTheList) {
    // The selected row counts from 1, and 0 means no row: selected 1 gives rows[0], whose first
    // column is the code. With no selection the result is an empty string.
    auto highlighted = [](const Screen& s) {
        const auto& l = s.control("?List");
        return l.selected ? l.rows.at(std::size_t(l.selected - 1)).at(0) : "";
    };
    // The whole script is queued here and plays later, inside w.Run(). The callbacks capture
    // highlighted and sec by reference, so both must live until Run returns.
    ScriptDriver d;
    d.accept("?Insert")
        .expectWindow("Usuarios_Frm")
        .type("?SEC:CODUSER", "ana1")
        .type("?SEC:DESCRIP", "Ana Pérez")
        .type("?SEC:DIAS", "-5")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // the range rule
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:DIAS"); })
        .type("?SEC:DIAS", "30")
        .accept("?OK")
        .expectWindow("Usuarios")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(column(s.control("?List")), (std::vector<std::string>{"ana1", "zoe1"}));
            // The cursor has to land on the new record, not stay on zoe1, because the Change and
            // Delete steps that follow act on the highlighted row.
            EXPECT_EQ(highlighted(s), "ana1");
        })
        .accept("?Change")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?SEC:DESCRIP"), "Ana Pérez");
            EXPECT_FALSE(s.control("?SEC:CODUSER").enabled);
        })
        .type("?SEC:DESCRIP", "Ana María")
        .inspect([&](const Screen&) {
            // Another station changes the record meanwhile.
            data::OwnedRecordFile other(sec.def);
            // A second handle with its own record buffer plays the other station, so the form's
            // typed "Ana María" is not disturbed. An ASSERT that fails in here leaves just this
            // callback; the rest of the script still plays.
            ASSERT_EQ(other.file.open(data::MODE_SHARED), 0);
            other.record.setText(SEC_CODUSER, "ana1");
            ASSERT_EQ(other.file.get(KEYSEC01), 0);
            // The read above filled the whole record, so the put changes the name and writes the
            // other fields back as they were.
            other.record.setText(SEC_DESCRIP, "Otra Estación");
            ASSERT_EQ(other.file.put(), 0);
        })
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // changed by another station
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:DESCRIP"), "Otra Estación"); })
        .type("?SEC:DESCRIP", "Ana Final")
        .accept("?OK")
        .expectWindow("Usuarios")
        .inspect([&](const Screen& s) {
            // The first OK met the other station's change and loaded its text into the form; this
            // value shows that the second OK, typed over the reloaded record, was the one that
            // saved.
            EXPECT_EQ(s.control("?List").rows.at(0).at(1), "Ana Final");
            EXPECT_EQ(highlighted(s), "ana1");
        })
        .accept("?Delete")
        .answer(rt::BUTTON_YES)  // the standard confirmation
        .inspect([&](const Screen& s) { EXPECT_EQ(column(s.control("?List")), std::vector<std::string>{"zoe1"}); })
        .accept("?Close");
    // The request lives outside the fixture and would otherwise carry over from an earlier test,
    // so it is set before each Run.
    GlobalRequest = 0;
    Usuarios w(sec);
    EXPECT_EQ(w.Run(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(stored("ana1", SEC_DESCRIP), "(none)");
    EXPECT_EQ(sec.count(), 1);
    auto m = d.messages();
    // One box each for the range rule, the record changed elsewhere and the deletion, in that
    // order, so index 2 is the confirmation.
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2].title, "Confirma eliminación");  // the error object's standard box
    EXPECT_TRUE(m[2].buttons & rt::BUTTON_YES);
}

TEST_F(FormTest, RepeatedInsertionStaysOpenWithAFreshRecord) {
    ScriptDriver d;
    d.type("?SEC:CODUSER", "ana1")
        .type("?SEC:DESCRIP", "Ana")
        .accept("?OK")
        .inspect([](const Screen& s) {
            // The same Run carries on after the save: the fields are empty again and the focus is
            // back on the first entry, ready for the next code.
            EXPECT_EQ(s.value("?SEC:CODUSER"), "");
            EXPECT_EQ(s.focusName(), "?SEC:CODUSER");
        })
        .type("?SEC:CODUSER", "beto")
        .type("?SEC:DESCRIP", "Beto")
        .accept("?OK")
        .press(key::CTRL_QUOTE)  // history: the last saved code
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:CODUSER"), "beto"); })
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // the code the history key put back is typed data
    GlobalRequest = InsertRecord;
    UserForm f(sec);
    f.RepeatInsert = true;
    // Cancelling the third, unsaved record ends the repetition, yet the result is
    // RequestCompleted, with two insertions already stored.
    EXPECT_EQ(f.Run(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(f.Saves(), 2);
    // zoe1 from SetUp plus ana1 and beto makes 3; the third form held "beto" again from the
    // history key but was dropped.
    EXPECT_EQ(sec.count(), 3);
    EXPECT_EQ(stored("beto", SEC_DESCRIP), "Beto");
}

// Leaves a form holding the typed name "Zoe Ana" that asks first: No keeps the
// name, and leaving again with Yes drops it.
void leaveAskedTwice(ScriptDriver& d, const std::function<void(ScriptDriver&)>& leave) {
    // Queues steps without running them. The leave action goes in twice, once per answer, which is
    // why callers expect two messages. The name checked after No is fixed, so a caller must have
    // typed exactly "Zoe Ana" beforehand.
    leave(d);
    d.answer(rt::BUTTON_NO).inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:DESCRIP"), "Zoe Ana"); });
    leave(d);
    d.answer(rt::BUTTON_YES);
}

// Esc, the close box and "Cancelar" drop typed data only after asking, and
// only in a form that asks for it; an untouched form and a save never ask.
TEST_F(FormTest, LeavingTypedDataAsksOnlyWhereTheFormAsks) {
    struct Case {
        const char* name;
        bool asks;
        std::function<void(ScriptDriver&)> leave;
        // Rows that leave this out expect a cancelled request; the "salir" row overrides it, since
        // leaving by the close control reports completion even though the typed name is dropped.
        int response = RequestCancelled;
    };
    const std::vector<Case> cases = {
        {"esc", true, [](ScriptDriver& d) { d.press(key::ESC); }},
        {"close box", true, [](ScriptDriver& d) { d.close(); }},
        {"cancel", true, [](ScriptDriver& d) { d.accept("?Cancel"); }},
        {"salir", true, [](ScriptDriver& d) { d.accept("?Close"); }, RequestCompleted},  // a list's close
        {"esc, not asked", false, [](ScriptDriver& d) { d.press(key::ESC); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptDriver d;
        d.type("?SEC:DESCRIP", "Zoe Ana");
        if (c.asks) {
            leaveAskedTwice(d, c.leave);
        } else {
            c.leave(d);
        }
        // Called to read zoe1 into the buffer, with the result ignored. It must come before Run,
        // because the form changes the record it finds there.
        stored("zoe1", SEC_DESCRIP);
        GlobalRequest = ChangeRecord;
        UserForm f(sec);
        // UserForm has no close control of its own. It is added between construction and Run so
        // that the "salir" row has a button to press.
        f.CloseControl = f.window.button("?Close", "&Salir");
        f.AskOnCancel = c.asks;
        EXPECT_EQ(f.Run(), c.response);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), c.asks ? 2u : 0u);
        if (c.asks) {
            EXPECT_EQ(d.messages()[0].text, "¿Seguro que desea cancelar?");
        }
        // Reads the file again, overwriting the buffer that held "Zoe Ana", so the comparison is
        // with what was stored and not with what was typed.
        EXPECT_EQ(stored("zoe1", SEC_DESCRIP), "Zoe");
    }
    // The first pass leaves an untouched form by Esc and expects cancellation; the second saves
    // "Zoe Bea" and expects completion. Neither may show a message, although AskOnCancel is on in
    // both.
    for (bool typed : {false, true}) {
        ScriptDriver d;
        if (typed)
            d.type("?SEC:DESCRIP", "Zoe Bea").accept("?OK");
        else
            d.press(key::ESC);
        stored("zoe1", SEC_DESCRIP);
        GlobalRequest = ChangeRecord;
        UserForm f(sec);
        f.AskOnCancel = true;
        EXPECT_EQ(f.Run(), typed ? RequestCompleted : RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
    }
    EXPECT_EQ(stored("zoe1", SEC_DESCRIP), "Zoe Bea");
}

// Every form asks before typed data goes, unless it says otherwise; the
// starting values a form sets as it opens are not typed data, so an
// untouched form closes at once.
TEST_F(FormTest, EveryFormAsksBeforeTypedDataGoesButNotForItsOwnStartingValues) {
    class StartingForm : public UserForm {
    public:
        using UserForm::UserForm;
        int Init() override {
            int rc = UserForm::Init();
            // Set after the record was read, as a form's own starting value.
            if (rc == level::Benign) File().Buffer().setText(SEC_DIAS, "30");
            // Has to follow the assignment above, so that the window works from the new value.
            // With zoe1 the file holds 5, but the first step of each script expects 30 on screen.
            Reset(true);
            return rc;
        }
    };
    struct Case {
        const char* name;
        int request;
        std::function<void(ScriptDriver&)> leave;
        // Decides both the script and the expectation: a typed row is asked twice, an untouched
        // row must close with no message despite the starting value.
        bool typed;
    };
    const std::vector<Case> cases = {
        {"new, typed, Esc", InsertRecord, [](ScriptDriver& d) { d.press(key::ESC); }, true},
        {"new, typed, Cancelar", InsertRecord, [](ScriptDriver& d) { d.accept("?Cancel"); }, true},
        {"change, typed, close box", ChangeRecord, [](ScriptDriver& d) { d.close(); }, true},
        {"new, untouched, Esc", InsertRecord, [](ScriptDriver& d) { d.press(key::ESC); }, false},
        {"change, untouched, Cancelar", ChangeRecord, [](ScriptDriver& d) { d.accept("?Cancel"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptDriver d;
        d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:DIAS"), "30"); });
        if (c.typed) {
            d.type("?SEC:DESCRIP", "Zoe Ana");
            leaveAskedTwice(d, c.leave);
        } else {
            c.leave(d);
        }
        stored("zoe1", SEC_DESCRIP);
        GlobalRequest = c.request;
        // AskOnCancel is left alone here, so the rows test the default of a form and not a setting
        // made by the test.
        StartingForm f(sec);
        EXPECT_EQ(f.Run(), RequestCancelled);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_EQ(d.messages().size(), c.typed ? 2u : 0u);
        if (c.typed) {
            EXPECT_EQ(d.messages()[0].text, "¿Seguro que desea cancelar?");
        }
        EXPECT_EQ(stored("zoe1", SEC_DESCRIP), "Zoe");
        // The name check covers the change rows and the count covers the insertion rows: a new
        // record saved by mistake would make it 2.
        EXPECT_EQ(sec.count(), 1);
    }
}

TEST_F(FormTest, ViewModeDisablesEveryEntryAndWritesNothing) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.control("?SEC:DESCRIP").enabled);
         EXPECT_FALSE(s.control("?SEC:DIAS").enabled);
         EXPECT_EQ(s.value("?SEC:DESCRIP"), "Zoe");
     }).accept("?OK");
    // Does two jobs: it loads zoe1 for the form to show, and stops the test at once if the record
    // is missing.
    ASSERT_NE(stored("zoe1", SEC_DESCRIP), "(none)");
    GlobalRequest = ViewRecord;
    UserForm f(sec);
    EXPECT_EQ(f.Run(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_FALSE(f.Changed());
}

TEST_F(FormTest, UnchangedRecordIsNotWrittenAndRefusedRequestsDoNotOpen) {
    {
        ScriptDriver d;
        d.accept("?OK");
        stored("zoe1", SEC_DESCRIP);
        GlobalRequest = ChangeRecord;
        UserForm f(sec);
        EXPECT_EQ(f.Run(), RequestCompleted);
        // OK on an untouched record counts as completed, so a caller can't take RequestCompleted
        // as proof of a write; Saves() tells the two apart.
        EXPECT_EQ(f.Saves(), 0);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    ScriptDriver d;
    // An answer is the whole script, because the refusal is a message box shown before any window
    // opens; a step aimed at a control would have nothing to act on.
    d.answer(rt::BUTTON_OK);
    GlobalRequest = InsertRecord;
    UserForm f(sec);
    f.InsertAllowed = false;
    EXPECT_EQ(f.Run(), RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, TITLE_INVALID_REQUEST);
    EXPECT_TRUE(d.windowsOpened().empty());
}

}  // namespace
}  // namespace clinora::ui::test
