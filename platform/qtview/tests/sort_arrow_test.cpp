// The sort arrow on a list's heading follows the model's sorted column and
// its direction.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <atomic>

#include "platform/qtview/window_view.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/window_manager.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

// Each heading click sorts by that column; a second click reverses it.
class SortedList : public ui::WindowManager {
public:
    int list = window.list("?List").columns({"Código", "Nombre"}).id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    SortedList() : WindowManager("ListaOrdenada") {
        window.setRows(list, {{"1", "Ana"}, {"2", "Beto"}});
        // The number is the column counted from 1 and its sign the direction: -2 is "Nombre",
        // descending. Qt counts sections from 0, so the test expects section 1.
        window.control(list).sortColumn = -2;
    }
    // A heading click arrives as `HeaderClick` plus the column, so both ends of the range are left
    // out and `col` is at least 1. Other events go on to the base class.
    int TakeUserEvent() override {
        if (Event() > ui::event::HeaderClick && Event() < ui::event::Drop) {
            const int col = Event() - ui::event::HeaderClick;
            int& s = window.control(list).sortColumn;
            // From -2, a click on column 1 gives 1, a second one -1, and a click on column 2 then
            // gives 2: a newly chosen column starts ascending.
            s = (s == col) ? -col : col;
            return ui::level::Benign;
        }
        return WindowManager::TakeUserEvent();
    }
};

TEST(QtSortArrow, TheHeadingShowsTheSortedColumnAndItsDirection) {
    QtScreen screen;
    Logic logic([] {
        SortedList l;
        l.Run();
    });
    int id = 0;
    waitFor([&] { return (id = screen.renderer.windowOf("ListaOrdenada")) && screen.renderer.view(id)->isVisible(); });
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    ASSERT_NE(list, nullptr);
    QHeaderView* h = list->header();
    EXPECT_TRUE(h->isSortIndicatorShown());
    EXPECT_EQ(h->sortIndicatorSection(), 1);
    EXPECT_EQ(h->sortIndicatorOrder(), Qt::DescendingOrder);
    struct Click {
        int section;
        int shown;
        Qt::SortOrder order;
    };
    // The steps build on each other: the second click on section 0 reverses only because the first
    // one sorted by it.
    for (const Click& c :
         {Click{0, 0, Qt::AscendingOrder}, Click{0, 0, Qt::DescendingOrder}, Click{1, 1, Qt::AscendingOrder}}) {
        // Mouse events of a header go to its viewport. The point lies a few pixels inside the
        // section, clear of its left boundary.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c.section) + 5, h->height() / 2));
        // The click is answered on the logic thread, so the arrow is polled, not read at once.
        EXPECT_TRUE(
            waitFor([&] { return h->sortIndicatorSection() == c.shown && h->sortIndicatorOrder() == c.order; }, 2000))
            << c.section;
    }
    // The rows stay as the model has them: the view never sorts by itself.
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Ana");
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::qtview
