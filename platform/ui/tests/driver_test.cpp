// The scripted driver itself: message boxes answered from the script, and a
// clear account when the script and the window part ways.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/dialogs.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;

// A list of records with a delete button that asks first.
class DeleteWindow : public WindowManager {
public:
    // The list shows these in order, one row each, so list row n is records[n - 1]; two records
    // leave something to compare after one is deleted.
    std::vector<std::string> records{"Ana", "Luis"};
    int list, remove;
    DeleteWindow() : WindowManager("Borrar_Brw") {
        list = window.list("?Lista");
        window.ref(list).columns({"Nombre"});
        remove = window.button("?Borrar", "&Borrar");
        window.button("?Salir", "&Salir").standardClose();
        show();
    }
    // Rebuilds the whole list from records, one cell to a row. It must run after each change to
    // records, or the selected row number would point at a different record.
    void show() {
        std::vector<std::vector<std::string>> rows;
        for (const auto& r : records) rows.push_back({r});
        window.setRows(list, rows);
    }
    int TakeAccepted() override {
        if (Field() == remove) {
            // Rows count from 1. The row >= 1 test below keeps a list without a selection from
            // reading records[-1], and being first in the && it also keeps the box from being
            // raised.
            const int row = window.control(list).selected;
            if (row >= 1 && Confirm("¿Seguro que desea eliminar el registro?|" + records[row - 1])) {
                // For the selected row 2 this erases begin() + 1, which is Luis.
                records.erase(records.begin() + row - 1);
                show();
            }
        }
        // Reached for the delete button too, whatever the box answered, and it is what lets ?Salir
        // close the window through standardClose.
        return WindowManager::TakeAccepted();
    }
};

// The same record is asked about twice, so the only difference between keeping and deleting it is
// the scripted answer.
TEST(MessageBoxes, AnsweredNoKeepsTheRecordAndYesDeletesIt) {
    DeleteWindow w;
    ScriptDriver d;
    // These calls only queue steps; Run consumes them in order. Row 2 is Luis. The inspect step
    // sits between the two boxes because after the second one it could no longer tell that No left
    // both rows in place.
    d.choose("?Lista", 2)
        .accept("?Borrar")
        .answer(rt::BUTTON_NO)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Lista").rows.size(), 2u); })
        .accept("?Borrar")
        .answer(rt::BUTTON_YES)
        .accept("?Salir");
    // Leaving by ?Salir counts as cancelled, although a record was deleted on the way.
    EXPECT_EQ(w.Run(), RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.records, std::vector<std::string>{"Ana"});
    const auto m = d.messages();
    // An assertion that stops the test, since m[0] and m[1] below would read past the end if a box
    // were missing.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].title, "Mensaje de Confirmación");
    EXPECT_EQ(m[0].text, "¿Seguro que desea eliminar el registro?|Luis");
    EXPECT_EQ(m[0].icon, rt::Icon::Question);
    EXPECT_EQ(m[0].buttons, unsigned(rt::BUTTON_YES | rt::BUTTON_NO));
    // The default matters beyond the look of the box: it is the answer an unexpected box gets from
    // the driver, so a delete that nobody scripted does nothing.
    EXPECT_EQ(m[0].defaultButton, unsigned(rt::BUTTON_NO));
    EXPECT_EQ(m[0].answer, unsigned(rt::BUTTON_NO));
    EXPECT_EQ(m[0].window, "Borrar_Brw");
    EXPECT_EQ(m[1].answer, unsigned(rt::BUTTON_YES));
    // The | in a message text marks a line break, and messageLines turns it into a newline; the
    // recorded text keeps the |.
    EXPECT_EQ(messageLines(m[0].text), "¿Seguro que desea eliminar el registro?\nLuis");
}

TEST(MessageBoxes, TheTitleGivesTheIcon) {
    // Titles that differ only in a capital, or that carry a misspelling such as Adverencia, must
    // still give the icon of their kind. A title outside these kinds gives no icon.
    const std::vector<std::pair<std::string, rt::Icon>> cases = {
        {"Mensaje de Error", rt::Icon::Hand},
        {"Mensaje de error", rt::Icon::Hand},
        {"Mensaje de Advertencia", rt::Icon::Exclamation},
        {"Mensaje de Adverencia", rt::Icon::Exclamation},
        {"Mensaje de Notificación", rt::Icon::Exclamation},
        {"Mensaje de Confirmación", rt::Icon::Question},
        {"Mensaje al usuario", rt::Icon::Asterisk},
        {"Mensaje al Usuario", rt::Icon::Asterisk},
        {"Felicitaciones", rt::Icon::Asterisk},
        {"Otra cosa", rt::Icon::None},
    };
    for (const auto& [title, icon] : cases) EXPECT_EQ(iconForTitle(title), icon) << title;

    // Boxes raised below the window layer take the icon of their title too.
    ScriptDriver d;
    // No window runs here: the driver answers the box directly from the script, so one answer step
    // is the whole script.
    d.answer(rt::BUTTON_OK);
    rt::message("Leyendo cliente . Error : Archivo no encontrado", "Mensaje de Error");
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().at(0).icon, rt::Icon::Hand);
}

// The script goes from the delete button straight to closing, so the confirmation arrives when
// step 3, the close, is next. The account must quote the box's title and text and name that step.
TEST(DriverAccount, AnUnexpectedBoxFailsWithWhatItSaid) {
    DeleteWindow w;
    ScriptDriver d;
    d.choose("?Lista", 1).accept("?Borrar").close();
    w.Run();  // returns: the driver closes the window after the failure
    EXPECT_FALSE(d.ok());
    const std::string a = d.account();
    EXPECT_NE(a.find("unexpected message [Mensaje de Confirmación] \"¿Seguro que desea eliminar el "
                     "registro?|Ana\" while the next step was step 3 (close the window)"),
              std::string::npos)
        << a;
    // No skips the erase in TakeAccepted, so both records remain.
    EXPECT_EQ(w.records.size(), 2u) << "the box got its default button, No";
}

TEST(DriverAccount, StepsLeftOverAndWindowsLeftWaitingAreReported) {
    {
        DeleteWindow w;
        ScriptDriver d;
        // The close at step 1 ends the window, so nothing is left to consume steps 2 and 3, and
        // both must be listed with their original numbers.
        d.close().answer(rt::BUTTON_YES).press(key::F2);
        w.Run();
        EXPECT_FALSE(d.ok());
        const std::string a = d.account();
        EXPECT_NE(a.find("Steps not consumed:\n  step 2 (answer Yes)\n  step 3 (press F2)"), std::string::npos) << a;
    }
    {
        DeleteWindow w;
        ScriptDriver d;
        // The opposite case: the script runs out while the window is still open. Run has to return
        // all the same, or the test would hang.
        d.choose("?Lista", 1);
        w.Run();
        EXPECT_FALSE(d.ok());
        EXPECT_NE(d.account().find("window Borrar_Brw waits for input after the last step"), std::string::npos)
            << d.account();
    }
    {
        DeleteWindow w;
        ScriptDriver d;
        // Nothing raises a box when the window opens, so an answer as first step meets a window
        // that waits for input.
        d.answer(rt::BUTTON_OK);
        w.Run();
        EXPECT_NE(d.account().find("script expects a message box at step 1 (answer OK)"), std::string::npos)
            << d.account();
    }
}

// Each refusal has its own wording, so a failed script tells a hidden control from a disabled, an
// unfocusable or a missing one.
TEST(DriverAccount, ControlsTheUserCannotReachFailTheStep) {
    struct W : WindowManager {
        W() : WindowManager("Alcance") {
            window.entry("?Oculto", "@s5").hidden();
            window.entry("?Apagado", "@s5").disabled();
            window.prompt("?Etiqueta", "Etiqueta");
            // The one control here that can take the focus; the cases below aim at the others and
            // at a name that does not exist.
            window.entry("?Visible", "@s5");
        }
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"?Oculto", "?Oculto is hidden in window Alcance"},
        {"?Apagado", "?Apagado is disabled in window Alcance"},
        {"?Etiqueta", "?Etiqueta (prompt) cannot take the focus in window Alcance"},
        {"?NoExiste", "window Alcance has no control ?NoExiste"},
    };
    for (const auto& [control, says] : cases) {
        // A new window and a new script for each case, so that one failure cannot show up in the
        // account of the next.
        W w;
        ScriptDriver d;
        d.type(control, "x").close();
        w.Run();
        EXPECT_FALSE(d.ok());
        EXPECT_NE(d.account().find(says), std::string::npos) << d.account();
    }
}

// A button that asks the standard dialogs, as business code does.
class ExportWindow : public WindowManager {
public:
    std::string file;
    bool printer = false;
    // Starts at -1 so that the 0 of a cancelled date dialog shows that the result was really
    // stored.
    std::int32_t day = -1;
    // Member initializers run after the base constructor, so window already exists here, and
    // before the constructor body, so ?Exportar is added ahead of ?Salir.
    int go = window.button("?Exportar", "&Exportar");
    ExportWindow() : WindowManager("Exportar") { window.button("?Salir", "&Salir").standardClose(); }
    int TakeAccepted() override {
        if (Field() == go) {
            // One click raises three dialogs in a row, so a script has to give the file, the
            // printer and the date answers in just this order.
            file = chooseFile({"Exportar a", "/tmp", "Texto|*.txt", "clientes.txt", true, false});
            printer = printerSetup();
            // The script answers 80123, which differs from the argument, so the test can tell the
            // answer from the value passed in.
            day = pickDate(80000);
        }
        return WindowManager::TakeAccepted();
    }
};

TEST(Driver, AnswersTheStandardDialogsFromTheScript) {
    {
        ScriptDriver d;
        // The three answers follow the single accept, because all three dialogs run inside that
        // one event before the window can take the close.
        d.accept("?Exportar").answerFile("/tmp/x.txt").answerPrinter(true).answerDate(80123).close();
        ExportWindow w;
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.file, "/tmp/x.txt");
        EXPECT_TRUE(w.printer);
        EXPECT_EQ(w.day, 80123);
        ASSERT_EQ(d.fileRequests().size(), 1u);
        EXPECT_EQ(d.fileRequests()[0].defaultName, "clientes.txt");
        EXPECT_EQ(d.fileRequests()[0].mask, "Texto|*.txt");
    }
    {
        // Cancelled dialogs answer empty, false and 0.
        ScriptDriver d;
        d.accept("?Exportar").answerFile("").answerPrinter(false).answerDate(0).close();
        ExportWindow w;
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.file, "");
        EXPECT_FALSE(w.printer);
        EXPECT_EQ(w.day, 0);
    }
    {
        // A dialog the script did not expect fails with its name.
        ScriptDriver d;
        // A button answer does not fit a file dialog, so the step is not used for it and the
        // account names the dialog by its title.
        d.accept("?Exportar").answer(rt::BUTTON_OK);
        ExportWindow w;
        w.Run();
        EXPECT_FALSE(d.ok());
        EXPECT_NE(d.account().find("unexpected file dialog \"Exportar a\""), std::string::npos) << d.account();
    }
}

}  // namespace
}  // namespace clinora::ui
