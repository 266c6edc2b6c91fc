/*
 * Drives the report preview window through scripted steps and checks what it shows, what it
 * returns and what it leaves on disk. Each test makes the GUI application first, then queues its
 * steps on a ScriptDriver, and only then calls showPreview, during which the steps run. The checks
 * inside inspect see the open window; those after the call see the result, the messages and the
 * chosen pages. ok() tells whether the script went through, with account() as the explanation.
 * showPreview gives true when the script leaves by ?Print and false when it leaves by ?Exit.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <unistd.h>
#include <filesystem>

#include "platform/report/preview.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/ui/testing/script_driver.hpp"

using namespace clinora;
using namespace clinora::report;
using ui::testing::Screen;
using ui::testing::ScriptDriver;

namespace {

// Each page carries its own number from 1 as text, so a test can tell which pages were kept after
// a choice.
Document pages(int n) {
    Document d;
    d.width = 100, d.height = 50;
    for (int i = 0; i < n; ++i) {
        Item it;
        it.x = 5, it.y = 5, it.width = 50, it.height = 6, it.text = "Página " + std::to_string(i + 1);
        d.pages.push_back({{it}});
    }
    return d;
}

}  // namespace

// Kept outside the script because the picture's path is needed twice: to see that page 2 has
// another picture, and to see that the file is gone once the window closes.
TEST(ReportPreview, PagesMoveAndOnlyPrintAsksForOutput) {
    report::testing::guiApp();
    const Document doc = pages(2);
    std::string shown;
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         EXPECT_EQ(s.state().props.title, " Vista previa del reporte...");
         EXPECT_EQ(s.value("?CurrentPage"), "1");
         EXPECT_FALSE(s.control("?PrevItem").enabled);
         shown = s.control("?Page").image;
         EXPECT_TRUE(std::filesystem::exists(shown)) << shown;
     })
        .accept("?NextItem")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(s.value("?CurrentPage"), "2");
            // Page 2 is the last of two, so there is nothing further to move to.
            EXPECT_FALSE(s.control("?NextItem").enabled);
            EXPECT_NE(s.control("?Page").image, shown);
        })
        .accept("?Print");
    EXPECT_TRUE(showPreview(doc));
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_FALSE(std::filesystem::exists(shown));  // the page pictures go with the window

    // Leaving by ?Exit is the other way out, and the same document then gives false.
    ScriptDriver d2;
    d2.accept("?Exit");
    EXPECT_FALSE(showPreview(doc));
    ASSERT_TRUE(d2.ok()) << d2.account();
}

// A user without a zoom of his own (0) sees the page at the usual zoom, not shrunk to nothing.
TEST(ReportPreview, NoZoomOfTheUsersOwnShowsTheUsualOne) {
    report::testing::guiApp();
    ScriptDriver d;
    d.inspect([](const Screen& s) { EXPECT_EQ(s.value("?ZoomList"), "130"); }).accept("?Exit");
    // The 0 is the zoom passed in the options; the list must show 130 in its place.
    EXPECT_FALSE(showPreview(pages(1), {0}));
    ASSERT_TRUE(d.ok()) << d.account();
}

TEST(ReportPreview, EachControlShowsItsTip) {
    report::testing::guiApp();
    const std::pair<const char*, const char*> tips[] = {
        {"?PagesItem", "Páginas a imprimir"},
        {"?PrintItem", "Imprimir el reporte"},
        {"?SaveAsItem", "Guardar como"},
        {"?ExitItem", "Salir de la vista preeliminar"},
        {"?NextItem", "Mostrar la página siguiente"},
        {"?PrevItem", "Mostrar la página anterior"},
        {"?GoToItem", "Ir a la página..."},
        {"?ChangeViewItem", "Cambiar la vista"},
        {"?Print", "Imprimir el reporte"},
        {"?Exit", "Salir sin imprimir el reporte"},
        {"?ZoomButton", "Zoom para la página"},
        {"?Across", "Seleccione páginas por fila"},
        {"?Down", "Seleccione páginas por columna"},
        {"?ZoomList", "Establecer un Zoom de la lista o asignar uno personalizado"},
    };
    ScriptDriver d;
    d.inspect([&](const Screen& s) {
         for (const auto& [control, tip] : tips) EXPECT_EQ(s.control(control).tip, tip) << control;
     }).accept("?Exit");
    // Passed only so that ?PagesItem is offered; without somewhere to put the chosen pages the
    // window hides it, and its tip could not be checked with the others.
    Document chosen;
    EXPECT_FALSE(showPreview(pages(1), {}, &chosen));
    ASSERT_TRUE(d.ok()) << d.account();
}

// "Páginas a imprimir" keeps a range for the output; a range that names no
// pages is refused in words and the choice stays open. A caller that would
// print every page anyway is not offered the choice.
TEST(ReportPreview, PagesToPrintGoAloneToTheOutput) {
    report::testing::guiApp();
    const Document doc = pages(4);
    // The range 3 to 2 is refused with a message box, which the script has to answer before the
    // same window takes 2 to 3. OK then returns to the preview, and Print ends it.
    ScriptDriver d;
    d.accept("?PagesItem")
        .expectWindow("PaginasImprimir")
        .type("?Desde", "3")
        .type("?Hasta", "2")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .expectWindow("PaginasImprimir")
        .type("?Desde", "2")
        .type("?Hasta", "3")
        .accept("?OK")
        .expectWindow("PrintPreview")
        .accept("?Print");
    Document chosen;
    EXPECT_TRUE(showPreview(doc, {}, &chosen));
    ASSERT_TRUE(d.ok()) << d.account();
    // One message in all: the refused range gives it and the good range adds none.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "La página desde no puede ser mayor a la página hasta.");
    // Both ends of the range are included, so 2 to 3 gives two pages, in their order.
    ASSERT_EQ(chosen.pages.size(), 2u);
    EXPECT_EQ(chosen.pages[0].items[0].text, "Página 2");
    EXPECT_EQ(chosen.pages[1].items[0].text, "Página 3");

    // The same document without a place for the chosen pages: the button is not shown.
    ScriptDriver plain;
    plain.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?PagesItem")); }).accept("?Exit");
    EXPECT_FALSE(showPreview(doc));
    ASSERT_TRUE(plain.ok()) << plain.account();
}

// Two pages across show side by side, the page moves go by the view, and
// "Cambiar la vista" goes back to one page and again to the two.
TEST(ReportPreview, PagesAcrossMakeOneViewAndTheViewChangesBack) {
    report::testing::guiApp();
    std::string one, two;
    ScriptDriver d;
    d.inspect([&](const Screen& s) { one = s.control("?Page").image; })
        .type("?Across", "2")
        .accept("?Across")
        .inspect([&](const Screen& s) {
            two = s.control("?Page").image;
            // The pictures have to be opened while the window is up, because they are removed with
            // it.
            EXPECT_GT(QImage(QString::fromStdString(two)).width(), QImage(QString::fromStdString(one)).width());
        })
        .accept("?NextItem")
        .inspect([](const Screen& s) {
            // With two pages a view, one move goes from page 1 to page 3. Pages 3 and 4 are then
            // both on screen, so there is no next view although the current page is not the last.
            EXPECT_EQ(s.value("?CurrentPage"), "3");
            EXPECT_FALSE(s.control("?NextItem").enabled);
        })
        .accept("?ChangeViewItem")
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.value("?Across"), "1");
            EXPECT_TRUE(s.control("?NextItem").enabled);  // page 4 is left to see
        })
        .accept("?ChangeViewItem")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?Across"), "2"); })
        .accept("?GoToItem")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?CurrentPage"); })
        .accept("?Exit");
    EXPECT_FALSE(showPreview(pages(4)));
    ASSERT_TRUE(d.ok()) << d.account();
}

// "Guardar como..." writes every page to the PDF file named; a file that
// cannot be written is told, and the preview stays.
TEST(ReportPreview, SaveAsWritesThePdfOrSaysWhyNot) {
    report::testing::guiApp();
    // The process number in the name keeps runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("clinora-preview-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string pdf = (dir / "reporte.pdf").string();
    ScriptDriver d;
    // The first file can be written and asks for no answer. The second lies in a folder that does
    // not exist, so its error box must be answered before the preview is found still open.
    d.accept("?SaveAsItem")
        .answerFile(pdf)
        .accept("?SaveAsItem")
        .answerFile((dir / "no-such-folder" / "x.pdf").string())
        .answer(rt::BUTTON_OK)
        .expectWindow("PrintPreview")
        .accept("?Exit");
    EXPECT_FALSE(showPreview(pages(2)));
    ASSERT_TRUE(d.ok()) << d.account();
    // file_size throws when the file is missing, so this checks both that the PDF exists and that
    // it is not empty.
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Error");
    std::filesystem::remove_all(dir);
}
