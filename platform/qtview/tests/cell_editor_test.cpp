// Cells edited in place on screen: each lies over its column of the list's
// selected row, inside the list, and covers no other row.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeWidget>

#include "platform/qtview/window_view.hpp"
#include "qt_fixture.hpp"
#include "samples.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

TEST(CellEditors, LieOverTheirColumnOfTheSelectedRowOnly) {
    const samples::Sample& sample = samples::byName("consulta_filas");
    QtScreen screen;
    std::atomic<bool> stop{false};
    Logic logic([&] { sample.run(stop); });
    int id = 0;
    ASSERT_TRUE(waitFor([&] {
        id = screen.renderer.windowOf(sample.procedure);
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    }));
    settle(300);
    auto* view = dynamic_cast<WindowView*>(screen.renderer.view(id));
    ASSERT_NE(view, nullptr);
    auto* tree = qobject_cast<QTreeWidget*>(view->controlWidget(view->state().control("?Filas")->id));
    ASSERT_NE(tree, nullptr);
    const QRect edited = tree->visualItemRect(tree->topLevelItem(1));
    for (int column = 1; column <= 4; ++column) {
        const auto* c = view->state().control("?EIP:Filas:" + std::to_string(column));
        ASSERT_NE(c, nullptr);
        QWidget* cell = view->controlWidget(c->id);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->isVisible()) << column;
        EXPECT_EQ(cell->parentWidget(), tree->viewport()) << column;
        EXPECT_EQ(cell->x(), tree->header()->sectionViewportPosition(column - 1)) << column;
        EXPECT_TRUE(tree->viewport()->rect().contains(cell->geometry())) << column;
        for (int row : {0, 2}) {
            const QRect other = tree->visualItemRect(tree->topLevelItem(row));
            EXPECT_FALSE(cell->geometry().adjusted(0, 1, 0, -1).intersects(other)) << column << " covers row " << row;
        }
        EXPECT_TRUE(cell->geometry().intersects(edited)) << column;
    }
    stop = true;
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::qtview
