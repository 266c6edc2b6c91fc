// The query browse in a real window: a heading dragged with the mouse moves
// its column in the model (the heading shows where the model put it), a
// right click opens the list's popup menu, whose item presses its button,
// and the scroll thumb dragged turns a page.
// Saves screenshots/sqlbrowse-popup.png, the window with the menu open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

#include <algorithm>

#include "platform/qtview/window_view.hpp"
#include "platform/ui/sqlbrowse.hpp"
#include "qt_fixture.hpp"
#include "samples.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

class QueryWindow : public ui::WindowManager {
public:
    int list = window.list("?List");
    int change = window.button("?Change", "&Modificar");
    int close = window.button("?Close", "&Salir").standardClose().id();
    ui::SqlBrowse brw;
    std::vector<int> requests;
    explicit QueryWindow(data::FileManager& fm) : WindowManager("ConsultaSQL"), brw(*this, list, fm, "INV") {
        window.props().title = "Consulta de productos";
        brw.AddColumn("INV:CODPRO", "Código", "@s10", ui::test::KEYINV01);
        brw.AddColumn("INV:DESCRIP", "Descripción", "@s30", ui::test::KEYINV02);
        brw.AddColumn("INV:PRECIO", "Precio", "@n10.2");
        brw.ChangeControl = change;
        brw.UpdateProcedure = [this](int request) {
            requests.push_back(request);
            return ui::RequestCancelled;
        };
        brw.UsePopupMenu = true;
        brw.InitPopup();
        brw.AllowSwapping(true);
    }
    int Init() override {
        const int rc = WindowManager::Init();
        brw.ApplyOrder(true);
        return rc;
    }
    int TakeEvent() override {
        if (int r = brw.TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
        return WindowManager::TakeEvent();
    }
};

QStringList headings(QTreeWidget* t) {
    QStringList out;
    for (int i = 0; i < t->columnCount(); ++i) out << t->headerItem()->text(t->header()->logicalIndex(i));
    return out;
}

TEST(QtQueryBrowse, DraggedHeadingMovesTheColumnAndTheRightClickOpensThePopup) {
    QtScreen screen;
    samples::ProductFile f;
    std::vector<int> requests;
    std::vector<std::string> order;
    Logic logic([&] {
        QueryWindow w(f.inv.fm);
        w.Run();
        requests = w.requests;
        order = w.brw.ColumnOrder();
    });
    int id = 0;
    waitFor([&] { return (id = screen.renderer.windowOf("ConsultaSQL")) && screen.renderer.view(id)->isVisible(); });
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->topLevelItemCount() > 0; }));
    QHeaderView* h = list->header();
    EXPECT_TRUE(h->sectionsMovable());

    // The first heading dragged with the mouse past the third one.
    QWidget* hv = h->viewport();
    const int y = h->height() / 2;
    const QPoint from(h->sectionViewportPosition(0) + 10, y);
    const QPoint to(h->sectionViewportPosition(2) + h->sectionSize(2) - 5, y);
    QTest::mousePress(hv, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step) QTest::mouseMove(hv, from + (to - from) * step / 8);
    QTest::mouseRelease(hv, Qt::LeftButton, {}, to);
    ASSERT_TRUE(waitFor([&] { return list->headerItem()->text(0) == "Descripción"; }))
        << headings(list).join("|").toStdString();
    // The model's order is the one shown: Qt's own moved order was put back.
    EXPECT_EQ(headings(list), (QStringList{"Descripción", "Precio", "<+Código>"}));
    EXPECT_EQ(list->topLevelItem(0)->text(2), "P001");

    // A right click on a row: the popup holds the item of the change button.
    const QPoint row2 = list->visualItemRect(list->topLevelItem(1)).center();
    QCursor::setPos(list->viewport()->mapToGlobal(row2));  // the menu opens at the pointer
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, row2);
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, row2);
    emit list->customContextMenuRequested(row2);
    QMenu* popup = nullptr;
    ASSERT_TRUE(waitFor([&] { return (popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }));
    QStringList items;
    for (QAction* a : popup->actions())
        if (a->isVisible()) items << a->text();
    EXPECT_EQ(items, QStringList{"&Modificar"});

    // The window with its menu open, for a person to look at.
    settle(100);
    QWidget* view = r.view(id);
    QImage shot = view->grab().toImage();
    {
        QPainter p(&shot);
        const QPixmap menu = popup->grab();
        QPoint at = view->mapFromGlobal(popup->pos());
        at.setX(std::clamp(at.x(), 0, std::max(0, shot.width() - menu.width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, shot.height() - menu.height())));
        p.drawPixmap(at, menu);
    }
    QDir().mkpath("screenshots");
    EXPECT_TRUE(shot.save("screenshots/sqlbrowse-popup.png"));

    popup->actions().at(0)->trigger();
    popup->hide();
    settle(200);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(requests, std::vector<int>{ui::ChangeRecord});
    EXPECT_EQ(order, (std::vector<std::string>{"INV:DESCRIP", "INV:PRECIO", "INV:CODPRO"}));
}

// The scroll bar's thumb pressed, dragged `dy` pixels and let go.
void dragThumb(QScrollBar* sb, int dy) {
    QStyleOptionSlider opt;
    opt.initFrom(sb);
    opt.orientation = sb->orientation();
    opt.minimum = sb->minimum();
    opt.maximum = sb->maximum();
    opt.sliderPosition = sb->sliderPosition();
    opt.sliderValue = sb->value();
    opt.pageStep = sb->pageStep();
    opt.singleStep = sb->singleStep();
    const QPoint from =
        sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, sb).center();
    QTest::mousePress(sb, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step) QTest::mouseMove(sb, from + QPoint(0, dy * step / 4));
    QTest::mouseRelease(sb, Qt::LeftButton, {}, from + QPoint(0, dy));
}

TEST(QtQueryBrowse, TheDraggedThumbTurnsAPageTheWayItWent) {
    QtScreen screen;
    const std::string folder = ui::test::freshFolder("qtview-thumb");
    int selected = 0;
    {
        ui::test::SampleFile inv{ui::test::productsDef(folder)};
        ui::test::addProducts(inv, 40);
        Logic logic([&] {
            QueryWindow w(inv.fm);
            w.Run();
            selected = w.brw.Selected();
        });
        int id = 0;
        waitFor(
            [&] { return (id = screen.renderer.windowOf("ConsultaSQL")) && screen.renderer.view(id)->isVisible(); });
        ASSERT_NE(id, 0);
        auto& r = screen.renderer;
        auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitFor([&] { return list->topLevelItemCount() == 15; }));
        QScrollBar* sb = list->verticalScrollBar();
        ASSERT_GT(sb->maximum(), 0);
        EXPECT_FALSE(sb->hasTracking());
        const auto current = [list] { return list->currentItem() ? list->currentItem()->text(0) : QString(); };
        EXPECT_EQ(current(), "P001");
        // Down a little: the next page is read and its first row taken.
        dragThumb(sb, 20);
        EXPECT_TRUE(waitFor([&] { return current() == "P016"; })) << current().toStdString();
        EXPECT_EQ(list->topLevelItemCount(), 30);
        // Up: a page back.
        dragThumb(sb, -20);
        EXPECT_TRUE(waitFor([&] { return current() == "P001"; })) << current().toStdString();
        // The wheel still moves through the rows shown, the highlight staying.
        const int top = sb->value();
        const QPointF at(10, 10);
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        EXPECT_GT(sb->value(), top);
        settle(100);
        EXPECT_EQ(current(), "P001");
        QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
        ASSERT_TRUE(logic.finished());
    }
    EXPECT_EQ(selected, 1);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace clinora::qtview
