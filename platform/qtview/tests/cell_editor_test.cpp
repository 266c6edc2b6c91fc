// Cells edited in place on screen: each lies over its column of the list's
// selected row, inside the list, and covers no other row; Esc and Insert
// reach them from the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include "platform/qtview/window_view.hpp"
#include "platform/ui/testing/query_rows_window.hpp"
#include "window_shots.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

// The body opens the window with the second of three rows in editing; the lambda then measures the
// cells, and at the end drives them from the keyboard.
TEST(CellEditors, LieOverTheirColumnOfTheSelectedRowOnly) {
    auto body = [] {
        ui::FilterBuilder filter;
        for (const char* name : {"Código", "Nombre", "Ciudad"}) filter.AddCol(name, {}, ui::FilterText, "@s30");
        // Three rows give the edited one a neighbour above and one below, which the overlap check
        // needs.
        filter.Rows = {{"Nombre", "Begins With", "Ra", "AND"},
                       {"Ciudad", "Equal", "Caracas", "OR"},
                       {"Código", "Greater Than", "C100", "DONE"}};
        ui::test::QueryRowsWindow w(filter);
        // Counted from 1: row 2 is the tree's item 1, and column 3 lies over header section 2.
        w.editRow = 2;
        w.editColumn = 3;
        w.Run();
    };
    showChecked("ConsultaFilas", body,
                {{"cell_editor", [](int window, const auto& control) {
                      WindowView* view = nullptr;
                      // Other top-level widgets fail the cast, and a view of another window fails
                      // the id test.
                      for (QWidget* top : QApplication::topLevelWidgets())
                          if (auto* v = dynamic_cast<WindowView*>(top); v && v->windowId() == window) view = v;
                      ASSERT_NE(view, nullptr);
                      auto* tree = qobject_cast<QTreeWidget*>(view->controlWidget(control("?Filas")));
                      ASSERT_NE(tree, nullptr);
                      const QRect edited = tree->visualItemRect(tree->topLevelItem(1));
                      for (int column = 1; column <= 4; ++column) {
                          QWidget* cell =
                              view->controlWidget(control(("?EIP:Filas:" + std::to_string(column)).c_str()));
                          ASSERT_NE(cell, nullptr);
                          EXPECT_TRUE(cell->isVisible()) << column;
                          // visualItemRect and sectionViewportPosition answer in viewport
                          // coordinates, so the comparisons here hold only for a cell that is the
                          // viewport's own child.
                          EXPECT_EQ(cell->parentWidget(), tree->viewport()) << column;
                          EXPECT_EQ(cell->x(), tree->header()->sectionViewportPosition(column - 1)) << column;
                          EXPECT_TRUE(tree->viewport()->rect().contains(cell->geometry())) << column;
                          for (int row : {0, 2}) {
                              const QRect other = tree->visualItemRect(tree->topLevelItem(row));
                              // One pixel is trimmed at top and bottom, so a cell may touch the
                              // edge of a neighbouring row: one covering y 20 to 39 is tested as
                              // 21 to 38.
                              EXPECT_FALSE(cell->geometry().adjusted(0, 1, 0, -1).intersects(other))
                                  << column << " covers " << row;
                          }
                          EXPECT_TRUE(cell->geometry().intersects(edited)) << column;
                      }
                      // Esc gives the row up; Insert on the list opens a new last row in its cells.
                      QWidget* first = view->controlWidget(control("?EIP:Filas:1"));
                      // Esc goes to the third cell and the first is watched, which shows that the
                      // row closes as a whole.
                      QTest::keyClick(view->controlWidget(control("?EIP:Filas:3")), Qt::Key_Escape);
                      EXPECT_TRUE(waitFor([&] { return !first->isVisible(); }));
                      QTest::keyClick(tree, Qt::Key_Insert);
                      EXPECT_TRUE(waitFor([&] { return tree->topLevelItemCount() == 4 && first->isVisible(); }));
                      // A visible cell may not have reached its place yet, so its geometry is read
                      // after a pause.
                      settle(200);
                      EXPECT_TRUE(first->geometry().intersects(tree->visualItemRect(tree->topLevelItem(3))));
                  }}});
}

}  // namespace
}  // namespace clinora::qtview
