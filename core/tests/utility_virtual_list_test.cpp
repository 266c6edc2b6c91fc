// The list whose rows stay in their source: only the rows on screen are
// asked for, heading clicks become the source's order with their marks, and
// every second row carries the stripe.
#include <gtest/gtest.h>

#include "core/utility/colors.hpp"
#include "core/utility/virtual_list.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::core {
namespace {

// A source of 1000 rows, each a number and its square, that counts the cells it is asked for and
// keeps each order it receives. The hidden column in the middle shows that columns are counted
// among the visible ones: SQUARE is column 2 for sorting and headings.
struct Numbers : ListDataSource {
    bool active = true, changed = false;
    long rows = 1000;
    long cellsAsked = 0;
    std::vector<std::string> orders;
    std::vector<Column> Columns() override {
        return {{"NUM", "Número", "@n6", 6, "R2"}, {"HIDDEN", "", "", 5, "L", false}, {"SQUARE", "Cuadrado", "@n9", 9}};
    }
    long RowCount() override { return rows; }
    std::string CellValue(long row, int column) override {
        // Counted on every call, so the tests can tell how much the list really reads.
        ++cellsAsked;
        return std::to_string(column == 1 ? row : row * row);
    }
    bool IsActive() override { return active; }
    bool CanSortColumn(int column) override { return column == 1 || column == 2; }
    void ApplySort(const std::string& order) override { orders.push_back(order); }
    bool HasChanged() override { return changed; }
    void SetChanged(bool c) override { changed = c; }
};

// vl is built from the window, the list control and the source, so it is declared after them.
// VisibleRows is set before Reset, which fills the first page.
struct VirtualListTest : ::testing::Test {
    ui::Window w;
    int list = w.list("?List").id();
    Numbers source;
    VirtualList vl{w, list, source};
    void SetUp() override {
        vl.VisibleRows = 10;
        vl.Reset();
    }
};

TEST_F(VirtualListTest, OnlyTheRowsOnScreenAreRead) {
    EXPECT_EQ(vl.Cols(), 2);
    // Ten visible rows by two shown columns; the hidden column is not read.
    EXPECT_EQ(source.cellsAsked, 20);
    EXPECT_EQ(w.control(list).format.at(0).width, 24);
    EXPECT_EQ(w.control(list).format.at(0).align, 'R');
    source.cellsAsked = 0;
    vl.Select(500);
    EXPECT_EQ(source.cellsAsked, 20);
    // Row 500 comes in as the last of ten, so the page starts at 500 - 9 = 491 and ends with the
    // square 250000.
    EXPECT_EQ(w.control(list).rows.front().at(0), "491");
    EXPECT_EQ(w.control(list).rows.back().at(1), "250000");
    vl.TakeEvent(ui::event::AlertKey, list, ui::key::CTRL + ui::key::END);
    EXPECT_EQ(vl.Selected(), 1000);
    // The last page of ten starts at 1000 - 9.
    EXPECT_EQ(vl.Top(), 991);
}

TEST_F(VirtualListTest, HeadingClicksOrderTheSource) {
    struct Click {
        int column, key;
        const char *first, *second, *order;
    };
    const int L = ui::key::MOUSE_LEFT, C = ui::key::CTRL + L, S = ui::key::SHIFT + L;
    // The clicks build on each other. A plain click orders by that column alone and a repeated one
    // turns the direction; with Ctrl the column joins the order, and the marks then carry its
    // place, as in [-1] and [+2]. The last plain click drops the other column again.
    for (const Click& c :
         {Click{1, L, "Número[+]", "Cuadrado", "NUM"}, Click{1, L, "Número[-]", "Cuadrado", "NUM DESC"},
          Click{2, C, "Número[-1]", "Cuadrado[+2]", "NUM DESC,SQUARE"},
          Click{2, C, "Número[-1]", "Cuadrado[-2]", "NUM DESC,SQUARE DESC"},
          Click{2, L, "Número", "Cuadrado[+]", "SQUARE"}}) {
        vl.HeaderClick(c.column, c.key);
        EXPECT_EQ(vl.Heading(1), c.first);
        EXPECT_EQ(vl.Heading(2), c.second);
        EXPECT_EQ(source.orders.back(), c.order);
    }
    const std::size_t orders = source.orders.size();
    // With Shift the click takes the column's mark away.
    vl.HeaderClick(2, S);
    EXPECT_EQ(vl.Heading(2), "Cuadrado");
    EXPECT_EQ(source.orders.size(), orders);  // clearing sends no new order
    EXPECT_EQ(w.control(list).columns.at(1), "Cuadrado");
}

TEST_F(VirtualListTest, APressedHeadingSortsOnlyWhenReleasedOverIt) {
    struct Gesture {
        std::vector<bool> moves;  // inside or not, in turn
        bool releasedInside;
        bool sorts;
    };
    // A sort needs both the last known position and the release to be inside. Leaving and coming
    // back still sorts, but a release reported inside after a last move outside does not.
    for (const Gesture& g : {Gesture{{}, true, true}, Gesture{{false}, true, false}, Gesture{{false, true}, true, true},
                             Gesture{{}, false, false}, Gesture{{true, false}, false, false}}) {
        // A new list for each gesture, so that the heading starts without a mark; the source is
        // shared, hence the count taken beforehand.
        VirtualList v{w, list, source};
        v.Reset();
        const std::size_t before = source.orders.size();
        ASSERT_TRUE(v.PressHeading(1, ui::key::MOUSE_LEFT));
        EXPECT_EQ(v.PressedColumn(), 1);
        for (bool inside : g.moves) {
            v.MoveOverHeading(inside);
            EXPECT_EQ(v.MouseRegionStatus(), inside ? VirtualList::PressedInside : VirtualList::PressedOutside);
        }
        v.ReleaseHeading(g.releasedInside);
        EXPECT_EQ(v.MouseRegionStatus(), VirtualList::NotPressed);
        EXPECT_EQ(v.PressedColumn(), 0);
        EXPECT_EQ(source.orders.size(), before + (g.sorts ? 1 : 0)) << g.moves.size() << g.releasedInside;
        EXPECT_EQ(v.Heading(1), g.sorts ? "Número[+]" : "Número");
    }
    // A column the source does not sort is never pressed; a release then does nothing.
    struct Picky : Numbers {
        bool CanSortColumn(int column) override { return column == 1; }
    } p;
    VirtualList v{w, list, p};
    v.Reset();
    EXPECT_FALSE(v.PressHeading(2, ui::key::MOUSE_LEFT));
    EXPECT_EQ(v.MouseRegionStatus(), VirtualList::NotPressed);
    // Without an accepted press neither the move nor the release may start a sort.
    v.MoveOverHeading(true);
    v.ReleaseHeading(true);
    EXPECT_EQ(v.Heading(2), "Cuadrado");
    EXPECT_TRUE(p.orders.empty());
}

TEST_F(VirtualListTest, RefusedColumnsAndAnInactiveSource) {
    struct Picky : Numbers {
        bool CanSortColumn(int column) override { return column == 1; }
    } p;
    VirtualList other{w, list, p};
    other.Reset();
    other.HeaderClick(2, ui::key::MOUSE_LEFT);
    EXPECT_TRUE(p.orders.empty());
    p.active = false;
    other.Reset();
    // Reset drops the columns of an inactive source, and its changed flag is not reported either.
    EXPECT_EQ(other.Cols(), 0);
    p.changed = true;
    EXPECT_FALSE(other.HasDataChanged());
}

TEST_F(VirtualListTest, EveryEvenRowIsStriped) {
    const auto& styles = w.control(list).rowStyles;
    ASSERT_EQ(styles.size(), 10u);
    // i counts from 0, so an odd i is an even row on screen; -1 means no background of its own.
    for (std::size_t i = 0; i < styles.size(); ++i) EXPECT_EQ(styles[i].background, i % 2 ? vl.StripeColor() : -1) << i;
    EXPECT_EQ(vl.StripeColor(), StripeColor(0xD77800));
    // Pure blue keeps its hue and saturation with lightness (0.5 + 5) / 6.
    EXPECT_EQ(StripeColor(0xFF0000), HslToRgbColor(5.5 / 6, 1, 2.0 / 3));
}

TEST_F(VirtualListTest, ChangesAreReportedOnce) {
    EXPECT_FALSE(vl.HasDataChanged());
    source.changed = true;
    // Reporting the change uses it up, so the next call answers false though nothing else has
    // touched the source.
    EXPECT_TRUE(vl.HasDataChanged());
    EXPECT_FALSE(vl.HasDataChanged());
    // Forces one report without any change in the source.
    vl.NeedRefresh();
    EXPECT_TRUE(vl.HasDataChanged());
}

}  // namespace
}  // namespace clinora::core
