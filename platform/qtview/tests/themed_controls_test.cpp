// Under a colour scheme: the drop and spin buttons and the heading under
// the mouse light up, a heading's marker is a glyph, column groups have
// their caption above their columns, and a shadowed control casts one.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "platform/qtview/view_style.hpp"
#include "platform/qtview/view_support.hpp"
#include "platform/qtview/window_view.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/theme.hpp"
#include "platform/ui/window_manager.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

// Members are initialised in the order they stand here: the strings must come before the controls
// that use them, and the sheet before its tabs.
class Themed : public ui::WindowManager {
public:
    std::string kind = "Contado", copies = "2", name;
    int drop = window.dropList("?Tipo").items({"Contado", "Crédito"}).use(kind).id();
    int spin = window.spin("?Copias", "@n3").range(1, 9).use(copies).id();
    int entry = window.entry("?Nombre", "@s30").use(name).id();
    // Each column gives its width, its alignment, its heading between "~" and its picture between
    // "@". The brackets group "Base" and "IVA" under the caption that follows them. The ">" before
    // "Nombre" and the "[-]" after "Saldo" are markers, which leave the heading's text and come
    // back as glyphs.
    int list = window.list("?Lista")
                   .picture("60L~>Nombre~@s20@[50R~Base~@n12.2@50R~IVA~@n12.2@]~Alícuota A~50R~Saldo[-]~@n12.2@")
                   .id();
    int sheet = window.sheet("?Hoja").id();
    int first = window.tab("?Uno", "Uno", sheet).id();
    int second = window.tab("?Dos", "Dos", sheet).id();
    int close = window.button("?Cerrar", "&Cerrar").standardClose().id();
    ui::Shadow shadow;
    Themed() : WindowManager("Tematica") {
        window.control(sheet).noTabs = true;  // chosen by another control
        // One cell for each of the four columns; the group takes none of its own.
        window.setRows(list, {{"Ana", "100.00", "16.00", "116.00"}});
        shadow.Init();
        shadow.CONTROL = entry;
        shadow.WINDOW = &window;
        // This colour and the percentage below are repeated in the test's call of `lineColours`;
        // change them together.
        shadow.BASECOLOR = ui::ThemeEngine::RGB(200, 200, 200);
        shadow.PORCENTAJE = 60;
        shadow.Shadowing();
    }
};

// Paints the widget afresh on each call, so a poll sees its present state. The point is in the
// widget's own coordinates.
QColor pixelAt(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

// A radio or a check box with the focus shows it, as a focused entry and
// button do: a window that opens on its movement type is not blank. A
// tip's "|" breaks its line.
TEST(QtTheme, AFocusedRadioOrCheckBoxShowsItHasTheFocusAndTipsBreakTheirLines) {
    // The radio's value equals `kind`, so it is the chosen one, while the check starts at its "0"
    // value. The entry carries the tip and also serves as the place the focus goes to when it
    // leaves the other two.
    struct Choices : ui::WindowManager {
        std::string kind = "0", tax = "0";
        int option = window.option("?Tipo", "Tipo").use(kind).id();
        int first = window.radio("?Cargo", "Cargo", option).value("0").id();
        int check = window.check("?IVA", "¿Se calcula IVA?").values("1", "0").use(tax).id();
        int entry = window.entry("?Nombre", "@s20").tip("Muestra el Movimiento|en Libro de banco.").id();
        int close = window.button("?Cerrar", "&Cerrar").standardClose().id();
        Choices() : WindowManager("Opciones") {}
    };
    QtScreen screen;
    Logic logic([] {
        Choices c;
        c.Run();
    });
    int id = 0;
    ASSERT_TRUE(
        waitFor([&] { return (id = screen.renderer.windowOf("Opciones")) && screen.renderer.view(id)->isVisible(); }));
    auto& r = screen.renderer;
    QWidget* view = r.view(id);
    ASSERT_TRUE(waitSettled(view));
    for (const char* name : {"?Cargo", "?IVA"}) {
        SCOPED_TRACE(name);
        QWidget* w = r.controlWidget(id, r.controlId(id, name));
        ASSERT_TRUE(w);
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return w->hasFocus(); }));
        const QImage focused = w->grab().toImage();
        // The focus moves to another control and nothing is clicked, so neither value changes and
        // the two pictures can differ only by the focus.
        r.controlWidget(id, r.controlId(id, "?Nombre"))->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitFor([&] { return !w->hasFocus(); }));
        EXPECT_NE(focused, w->grab().toImage());
    }
    // A tip's "|" breaks its line.
    EXPECT_EQ(r.controlWidget(id, r.controlId(id, "?Nombre"))->toolTip(), "Muestra el Movimiento\nen Libro de banco.");
    view->close();
}

TEST(QtTheme, ControlsTrackTheMouseAndListsShowMarkersGroupsAndShadows) {
    // Set before the window opens, so that it is built under the scheme. The theme is shared by
    // the whole process, hence the return to `None` at the end.
    ui::theme().setScheme(ui::Scheme::NormalColor);
    QtScreen screen;
    Logic logic([] {
        Themed t;
        t.Run();
    });
    int id = 0;
    ASSERT_TRUE(
        waitFor([&] { return (id = screen.renderer.windowOf("Tematica")) && screen.renderer.view(id)->isVisible(); }));
    auto& r = screen.renderer;
    QWidget* view = r.view(id);
    ASSERT_TRUE(waitSettled(view));
    auto* combo = qobject_cast<QComboBox*>(r.controlWidget(id, r.controlId(id, "?Tipo")));
    auto* spin = r.controlWidget(id, r.controlId(id, "?Copias"));
    auto* tree = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Lista")));
    QWidget* entry = r.controlWidget(id, r.controlId(id, "?Nombre"));
    ASSERT_TRUE(combo && spin && tree && entry);

    // Headings: markers become glyphs, the group's caption spans its columns.
    auto* header = dynamic_cast<view::ListHeader*>(tree->header());
    ASSERT_NE(header, nullptr);
    // What the format string of `?Lista` must turn into, column by column. Glyph 0 means no marker
    // and group 0 no group; groups count from 1, so "Base" and "IVA" share group 1.
    const struct {
        const char* text;
        char glyph;
        int group;
    } heads[] = {{"Nombre", 't', 0}, {"Base", 0, 1}, {"IVA", 0, 1}, {"Saldo", 'u', 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tree->headerItem()->text(i).toStdString(), heads[i].text) << i;
        EXPECT_EQ(header->glyph(i), heads[i].glyph) << i;
        EXPECT_EQ(header->groupOf(i), heads[i].group) << i;
    }
    EXPECT_EQ(header->groupCaption(1).toStdString(), "Alícuota A");
    // The caption stands above the headings, so the header needs room for two lines of text.
    EXPECT_GT(header->height(), 2 * header->fontMetrics().height());
    auto* pages = qobject_cast<QTabWidget*>(r.controlWidget(id, r.controlId(id, "?Hoja")));
    ASSERT_NE(pages, nullptr);
    // The model's `noTabs` hides only the bar; the pages widget itself is still there.
    EXPECT_FALSE(pages->tabBar()->isVisible());

    // The entry casts a shadow in the lines the model computed.
    auto* effect = dynamic_cast<view::ShadowEffect*>(entry->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->lines(), ui::Shadow::lineColours(ui::ThemeEngine::RGB(200, 200, 200), 60, 4));
    // The shadow falls outside the entry's own rectangle, so the picture is taken of the whole
    // window. For an entry 20 pixels high the four lines are rows 20 to 23 in its coordinates,
    // carried over to the window's by `mapTo`.
    const QImage shot = view->grab().toImage();
    for (int h = 0; h < 4; ++h)
        EXPECT_EQ(shot.pixelColor(entry->mapTo(view, QPoint(entry->width() - 2, entry->height() + h))),
                  view::colourOf(effect->lines()[std::size_t(h)]))
            << "shadow line " << h;

    // Hot tracking: the drop button, a spin button and a heading change
    // colour under the mouse and go back when it leaves.
    QDir().mkpath("screenshots");
    view->grab().save("screenshots/themed-controls.png");
    const QColor hot = view::colourOf(ui::theme().GetColor(21));
    // The colour is compared exactly, so each point must lie on the plain ground of its button or
    // heading, off the arrow and the text. Section 3 is "Saldo", which stands outside the group.
    struct Spot {
        QWidget* w;
        QPoint at;
        const char* name;
    } spots[] = {{combo, QPoint(combo->width() - 5, combo->height() / 2 + 3), "drop button"},
                 {spin, QPoint(spin->width() - 4, 3), "spin up button"},
                 {header->viewport(), QPoint(header->sectionViewportPosition(3) + 4, header->height() - 4), "heading"}};
    for (const Spot& s : spots) {
        // Used only in the failure message, to tell a control that never changed from one that
        // took another colour.
        const QColor before = pixelAt(s.w, s.at);
        QTest::mouseMove(s.w, s.at);
        EXPECT_TRUE(waitFor([&] { return pixelAt(s.w, s.at) == hot; }, 3000))
            << s.name << ": " << before.name().toStdString() << " -> " << pixelAt(s.w, s.at).name().toStdString();
        // The spot's name makes the file name: "drop button" is saved as
        // themed-hover-drop-button.png.
        view->grab().save(QString("screenshots/themed-hover-%1.png").arg(QString(s.name).replace(' ', '-')));
        // A corner of the window away from all three spots. The mouse has to leave here, or the
        // next spot would start with the previous one still lit.
        QTest::mouseMove(view, QPoint(2, 2));
        EXPECT_TRUE(waitFor([&] { return pixelAt(s.w, s.at) != hot; }, 3000)) << s.name;
    }
    ui::theme().setScheme(ui::Scheme::None);
    // The close button ends `Run`, and with it the procedure that owns the window.
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Cerrar")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::qtview
