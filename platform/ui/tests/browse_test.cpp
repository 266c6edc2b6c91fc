// The browse over sample product files, driven by scripts: paging both ways,
// the select protocol, tabs with their ranges, locators, the search filter,
// totals, sortable headings kept in the settings file, edit in place, drag
// and drop between two lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/rt/date.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/editinplace.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/popup.hpp"
#include "platform/ui/testing/refusal.hpp"
#include "platform/ui/tests/browse_fixture.hpp"
#include "platform/ui/toolbar.hpp"

namespace clinora::ui::test {
namespace {

using testing::ScriptDriver;
using testing::Screen;

// The product selection list in small: three tabs, an entry locator, a list.
class ProductList : public BrowseWindow {
public:
    // Bound to the entry through use() below, so what the user types there lands in this string.
    // It is declared ahead of the entry because members are initialised in the order written.
    std::string locator;
    // The sheet comes first because the three tabs take its id; the initialisers run from top to
    // bottom, after the base class has made the window.
    int sheet = window.sheet("?Sheet");
    int tabAll = window.tab("?Tab1", "&1) Su Selección", sheet);
    int tabServices = window.tab("?Tab2", "&2) Solo Servicios", sheet);
    int tabProducts = window.tab("?Tab3", "&3) Solo Productos", sheet);
    int entry = window.entry("?Locator", "@s40").use(locator).id();
    int list = window.list("?List");
    // Declared after the list, whose id its constructor takes; moving it above would pass an id
    // not yet set.
    BrowseClass brw;

    // Sets up one browse with three sort orders, a tab to each. The calls to AddSortOrder number
    // the orders from 1, and tests below rely on it: 1 is the whole file by code, 2 the services,
    // 3 the products.
    explicit ProductList(SampleFile& f) : BrowseWindow("SeleccInventarioEstandar"), brw(*this, list, f.fm) {
        window.props().title = "Productos y servicios disponibles";
        brw.SelectControl = window.button("?Select", "S&eleccionar");
        CloseControl = window.button("?Close", "&Salir");
        brw.AddField(f.buf(), INV_CODPRO, "Código", "@s15")
            .AddField(f.buf(), INV_DESCRIP, "Descripción", "@s60")
            .AddField(f.buf(), INV_PRECIO, "Precio", "@n-12.2");
        // The pages expected in the tests follow from this: 50 records show as P001 to P010, P011
        // to P020 and so on. Another size would change nearly all the expected lists.
        brw.ItemsPerPage = 10;
        brw.AddLocator(brw.AddSortOrder(KEYINV01, tabAll), LocatorKind::Entry, entry);
        // Both type tabs use the same key and differ by the fixed value of their range: "1" keeps
        // the odd codes, "0" the even ones.
        int services = brw.AddSortOrder(KEYINV04, tabServices);
        brw.AddRange(services, "1");
        brw.AddLocator(services, LocatorKind::Entry, entry);
        // This order gets a range but no locator, so the entry is tied to the first two tabs.
        brw.AddRange(brw.AddSortOrder(KEYINV04, tabProducts), "0");
    }
};

// Gives a test its own folder and a product file with 50 records. The folder is declared before
// the file because the file's definition is built from it. GoogleTest makes a new fixture for each
// test, so edits made in one don't reach the next.
struct BrowseTest : ::testing::Test {
    std::string folder = freshFolder("browse");
    SampleFile inv{productsDef(folder)};
    void SetUp() override { addProducts(inv, 50); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::vector<std::string> codes(const Screen& s) { return column(s.control("?List")); }
    std::string highlighted(const Screen& s) {
        const auto& l = s.control("?List");
        // The selected row counts from 1 and 0 means no highlight, hence the subtraction and the
        // empty text. A row beyond those loaded throws through at() instead of reading past the
        // end.
        return l.selected ? l.rows.at(std::size_t(l.selected - 1)).at(0) : "";
    }
};

// Builds the codes a page should show, both ends included. A step of 2 picks one type: range(1,
// 19, 2) gives P001, P003 up to P019, ten codes, which is a full page of services.
std::vector<std::string> range(int from, int to, int step = 1) {
    std::vector<std::string> v;
    for (int i = from; i <= to; i += step) {
        char c[8];
        // Three digits with leading zeros make the order of the texts that of the numbers, so P010
        // comes after P009.
        std::snprintf(c, sizeof c, "P%03d", i);
        v.push_back(c);
    }
    return v;
}

// The pattern of most tests here: the chain below just queues steps, and they play while Run()
// waits for input. The lambdas therefore run later than they are written, and what they capture by
// reference must live until Run() returns. The driver is built before the run because it takes the
// place of the screen and the user while it lives.
TEST_F(BrowseTest, PagesForwardAndBackward) {
    ScriptDriver d;
    d.inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(1, 10)); })
        .focus("?List")
        .press(key::UP)
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P001"); })
        .press(key::PGDN)
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(11, 20)); })
        .choose("?List", 10)
        .press(key::DOWN)
        .inspect([&](const Screen& s) {
            // Row 10 of the second page is P020. Down from the last row brings in one record and
            // drops the top one, so 11..20 becomes 12..21 with the highlight on the new last row,
            // rather than turning a whole page.
            EXPECT_EQ(codes(s), range(12, 21));
            EXPECT_EQ(highlighted(s), "P021");
        })
        .press(key::END)
        .inspect([&](const Screen& s) {
            // End loads a full last page, not a remainder, and the Down that follows finds nothing
            // more, so the highlight stays on P050.
            EXPECT_EQ(codes(s), range(41, 50));
            EXPECT_EQ(highlighted(s), "P050");
        })
        .press(key::DOWN)
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P050"); })
        .press(key::PGUP)
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(31, 40)); })
        .press(key::HOME)
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(1, 10)); })
        .close();
    ProductList w(inv);
    w.Run();
    // The checks inside the script report through GoogleTest on their own; ok() adds the driver's
    // failures, such as a step that could not be played on the window, and account() prints them
    // with the trace.
    EXPECT_TRUE(d.ok()) << d.account();
}

// Runs the same window through the ways of ending it. Choosing a row completes the request
// whichever gesture is used; leaving while selecting cancels it, and the same button in a plain
// browse completes.
TEST_F(BrowseTest, SelectProtocol) {
    struct Case {
        const char* what;
        bool selecting;
        std::function<void(ScriptDriver&)> script;
        int response;
        std::string chosen;  // the code in the buffer afterwards; empty: not checked
    };
    // The third case starts on the first row, since giving the list the focus does not move the
    // highlight, so one Down reaches P002 before Enter takes it.
    const std::vector<Case> cases = {
        {"double click", true, [](ScriptDriver& d) { d.choose("?List", 3, true); }, RequestCompleted, "P003"},
        {"select button", true, [](ScriptDriver& d) { d.choose("?List", 2).accept("?Select"); }, RequestCompleted,
         "P002"},
        {"enter on the list", true, [](ScriptDriver& d) { d.focus("?List").press(key::DOWN).press(key::ENTER); },
         RequestCompleted, "P002"},
        {"salir when selecting", true, [](ScriptDriver& d) { d.accept("?Close"); }, RequestCancelled, ""},
        {"close box", true, [](ScriptDriver& d) { d.close(); }, RequestCancelled, ""},
        {"salir in a plain browse", false,
         [](ScriptDriver& d) { d.inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?Select")); }).accept("?Close"); },
         RequestCompleted, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDriver d;
        c.script(d);
        // Empties the buffer so that a code left by the case before can't satisfy this one: the
        // second and third cases both expect P002, and the third would pass on a leftover.
        inv.buf().clear();
        // Set again for each case and before the window is built, because the request is a global
        // that tells the browse whether it is selecting; 0 stands for a plain browse.
        GlobalRequest = c.selecting ? SelectRecord : 0;
        ProductList w(inv);
        EXPECT_EQ(w.Run(), c.response);
        EXPECT_EQ(GlobalResponse, c.response);
        EXPECT_TRUE(d.ok()) << d.account();
        // The cases that choose nothing make no claim about what the buffer holds.
        if (!c.chosen.empty()) {
            EXPECT_EQ(inv.text(INV_CODPRO), c.chosen);
        }
    }
}

// A filter that refuses all records gives an empty list over a full file. With no row to take, the
// select button goes disabled, and leaving still answers as cancelled.
TEST_F(BrowseTest, EmptyListDisablesSelect) {
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_TRUE(s.control("?List").rows.empty());
         EXPECT_FALSE(s.control("?Select").enabled);
     }).accept("?Close");
    GlobalRequest = SelectRecord;
    ProductList w(inv);
    w.brw.SetFilter("none", [] { return false; });
    EXPECT_EQ(w.Run(), RequestCancelled);
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST_F(BrowseTest, TabsKeepTheirOrdersAndRanges) {
    ScriptDriver d;
    // End on the services tab shows 31 to 49 in odd codes, so the range bounds the paging. The
    // locator stays inside it too: "p02" lands on P021, as P020 is a product. On the products tab
    // the pages go 2..20, 22..40 and then 32..50: just five codes remain after P040, so the page
    // is filled from above, and the third Page Down finds it already at the end.
    d.chooseTab("?Tab2")
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(1, 19, 2)); })
        .focus("?List")
        .press(key::END)
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(31, 49, 2)); })
        .type("?Locator", "p02")
        .accept("?Locator")
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P021"); })
        .chooseTab("?Tab3")
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(2, 20, 2)); })
        .focus("?List")
        .press(key::PGDN)
        .press(key::PGDN)
        .press(key::PGDN)
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(32, 50, 2)); })
        .close();
    ProductList w(inv);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

TEST_F(BrowseTest, EntryLocatorIgnoresCaseAndFillsThePage) {
    ScriptDriver d;
    d.type("?Locator", "p02")
        .accept("?Locator")
        .inspect([&](const Screen& s) {
            // The record found heads the page when enough follow it: P020 is the first code
            // starting with "p02", and ten rows fit from there.
            EXPECT_EQ(codes(s), range(20, 29));
            EXPECT_EQ(highlighted(s), "P020");
        })
        .type("?Locator", "p048")
        .accept("?Locator")
        .inspect([&](const Screen& s) {
            // From P048 there are just three records, so the page is filled with those before it
            // and the highlight goes to row 8 instead of row 1.
            EXPECT_EQ(codes(s), range(41, 50));
            EXPECT_EQ(highlighted(s), "P048");
        })
        .type("?Locator", "z")
        .accept("?Locator")
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P050"); })
        .close();
    ProductList w(inv);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

// Runs both kinds of locator over the list by description. The step kind goes on to "L" from "S"
// with no correction in between, while the incremental one takes Backspace to clear the "S" before
// a longer start is spelled.
TEST_F(BrowseTest, StepAndIncrementalLocators) {
    for (LocatorKind kind : {LocatorKind::Step, LocatorKind::Incremental}) {
        ScriptDriver d;
        auto name = [](const Screen& s) {
            const auto& l = s.control("?List");
            // Column 2 of the highlighted row. A list without a highlight would make the index
            // wrap round to a huge number, and at() would throw.
            return l.rows.at(std::size_t(l.selected - 1)).at(1);
        };
        d.focus("?List").press('S').inspect([&](const Screen& s) { EXPECT_EQ(name(s).substr(0, 5), "silla"); });
        if (kind == LocatorKind::Step) {
            // substr counts bytes, not letters: the accented letter takes two in UTF-8, so 4 bytes
            // are the three letters "Lám", and 6 bytes below are the five of "mesón".
            d.press('L').inspect([&](const Screen& s) { EXPECT_EQ(name(s).substr(0, 4), "Lám"); });
        } else {
            d.press(key::BACKSPACE).press('M').press('E').press('S').press('O');
            d.inspect([&](const Screen& s) { EXPECT_EQ(name(s).substr(0, 6), "mesón"); });
        }
        d.close();
        PickList p("SelecProductos", "Productos", inv.fm, KEYINV02, kind);
        p.Column(inv.buf(), INV_CODPRO, "Código").Column(inv.buf(), INV_DESCRIP, "Descripción");
        p.Run();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

// Typing on a long list: the keys spell the start of a name (accents and case
// aside), the same key again goes to the next name it starts, a key that
// spells nothing starts over; on a list with a search entry they go there.
TEST_F(BrowseTest, TypingOnAListFindsTheNameOrGoesToItsEntry) {
    auto name = [](const Screen& s) {
        const auto& l = s.control("?List");
        return l.rows.at(std::size_t(l.selected - 1)).at(1);
    };
    {
        // The first list has no search entry, so the keys move its highlight directly. The block
        // ends this driver and its window before the second half sets up its own.
        ScriptDriver d;
        d.focus("?List")
            .press('M')
            .press('E')
            .press('S')
            .press('O')
            .inspect([&](const Screen& s) { EXPECT_EQ(name(s), "mesón P003"); })
            .press('A')  // "mesoa" starts nothing: the names with "a"
            .inspect([&](const Screen& s) { EXPECT_EQ(name(s), "Armario P004"); })
            .press(key::DOWN)
            .press('B')
            .inspect([&](const Screen& s) { EXPECT_EQ(name(s), "Banco P005"); })
            .press('B')
            .inspect([&](const Screen& s) { EXPECT_EQ(name(s), "Banco P012"); })
            .press('A')  // "bba": the names with "a" again
            .inspect([&](const Screen& s) { EXPECT_EQ(name(s), "Armario P004"); })
            .close();
        PickList p("SelecProductos", "Productos", inv.fm, KEYINV02, LocatorKind::Step);
        p.Column(inv.buf(), INV_CODPRO, "Código").Column(inv.buf(), INV_DESCRIP, "Descripción");
        p.Run();
        EXPECT_TRUE(d.ok()) << d.account();
    }
    // This list has a search entry: the key typed on the list moves the focus there and is kept as
    // its first character. Leaving the entry with Tab then does the search, as accepting it does
    // in the other tests.
    ScriptDriver d;
    d.focus("?List")
        .press('P')
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?Locator");
            EXPECT_EQ(s.value("?Locator"), "p");
        })
        .type("?Locator", "p02")
        .press(key::TAB)
        .inspect([&](const Screen& s) { EXPECT_EQ(highlighted(s), "P020"); })
        .close();
    ProductList w(inv);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

// A capital typed with Shift spells the name as its letter does: "Meso" is
// the start of "mesón", not a search for "o".
TEST_F(BrowseTest, ACapitalTypedWithShiftSpellsWithTheLettersAfterIt) {
    auto name = [](const Screen& s) {
        const auto& l = s.control("?List");
        return l.rows.at(std::size_t(l.selected - 1)).at(1);
    };
    // The first key carries the Shift modifier and the other three don't. The search has to join
    // them into one text: were the capital dropped or kept apart, the later keys would lead
    // somewhere other than P003.
    ScriptDriver d;
    d.focus("?List")
        .press('M' | key::SHIFT)
        .press('E')
        .press('S')
        .press('O')
        .inspect([&](const Screen& s) { EXPECT_EQ(name(s), "mesón P003"); })
        .close();
    PickList p("SelecProductos", "Productos", inv.fm, KEYINV02, LocatorKind::Step);
    p.Column(inv.buf(), INV_CODPRO, "Código").Column(inv.buf(), INV_DESCRIP, "Descripción");
    p.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

// Works on the browse directly, with no script and no run: Init() loads the first page and the
// calls after it change it at once.
TEST_F(BrowseTest, BoundsHoldWhenAHeadingReversesTheOrder) {
    ProductList w(inv);
    // Bounds the first order from P010 to P019, ten records that exactly fill a page. The upper
    // bound is in lower case on purpose of the check: case must not matter in the comparison.
    // Being functions, the bounds are asked for their values rather than fixed here.
    w.brw.AddRangeBetween(
        1, [] { return "P010"; }, [] { return "p019"; });
    w.brw.Init();
    // Copies the column afresh at each call, so every comparison sees the list as it stands then.
    auto rows = [&] { return column(w.window.control(w.list)); };
    EXPECT_EQ(rows(), range(10, 19));
    EXPECT_TRUE(w.brw.AtBottom());
    // The first call on this heading sorts forwards, which is the order already shown, so the rows
    // stay as they are; the second one reverses them.
    ASSERT_TRUE(w.brw.SortByColumn(1));  // the order's own key
    EXPECT_EQ(rows(), range(10, 19));
    ASSERT_TRUE(w.brw.SortByColumn(1));  // again: backwards
    std::vector<std::string> back = range(10, 19);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(rows(), back);
    // Backwards the page runs P019, P018, P017, P016, P015, so P015 is row 5. Locating it leaves
    // the page alone because the ten records in bounds are all there is to show.
    w.brw.Locate("p015");
    EXPECT_EQ(rows(), back);
    EXPECT_EQ(w.brw.Selected(), 5);  // P015
    w.brw.ResetFromBottom();
    // With the order reversed the bottom of the view is the lower bound, so the two bounds have to
    // change places when the browse reads from an end.
    EXPECT_EQ(rows().back(), "P010");
    EXPECT_FALSE(w.brw.SortByColumn(3));  // no key starts with the price
}

// Shows a column from a second file looked up by the product's code. Two products of type "0" have
// a user, P002 and P004, and the filter leaves just those in the list.
TEST_F(BrowseTest, ParentRangeAndJoinedColumnComeBackOnSelect) {
    SampleFile sec{usersDef(folder)};
    sec.add({"P002", "Dos", "0"});
    sec.add({"P004", "Cuatro", "0"});
    // The range holds a reference to this string through its lambda, so a later change counts at
    // the next reset. It has to outlive the window.
    std::string parentType = "0";  // the parent record's field
    class Joined : public BrowseWindow {
    public:
        int list = window.list("?List");
        BrowseClass brw;
        Joined(SampleFile& inv, SampleFile& sec, std::string& parent)
            : BrowseWindow("Joined"), brw(*this, list, inv.fm) {
            brw.SelectControl = window.button("?Select", "S&eleccionar");
            brw.AddField(inv.buf(), INV_CODPRO, "Código").AddField(sec.buf(), SEC_DESCRIP, "Usuario");
            brw.AddRange(brw.AddSortOrder(KEYINV04), [&parent] { return parent; });
            // Looks up the user for the product in the buffer: the code goes into the user record
            // first, since the key is read from there. When no record is found the description is
            // emptied, because the filter below judges by it, and a text left from another product
            // would let the row in.
            brw.FetchJoins = [&inv, &sec] {
                sec.buf().setText(SEC_CODUSER, inv.text(INV_CODPRO));
                if (sec.owned.file.get(KEYSEC01) != 0) sec.buf().setText(SEC_DESCRIP, "");
            };
            brw.SetFilter("joined", [&sec] { return !sec.text(SEC_DESCRIP).empty(); });
        }
    };
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_EQ(column(s.control("?List"), 1), (std::vector<std::string>{"Dos", "Cuatro"}));
     }).choose("?List", 1, true);
    GlobalRequest = SelectRecord;
    Joined w(inv, sec, parentType);
    EXPECT_EQ(w.Run(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // Reading the view went past the chosen row, so both buffers had to be set back to it. The
    // joined record counts as much as the main one: "Dos" belongs to P002, not to the P004 read
    // after it.
    EXPECT_EQ(inv.text(INV_CODPRO), "P002");
    EXPECT_EQ(sec.text(SEC_DESCRIP), "Dos");
    parentType = "1";  // odd codes have no user
    // The reset reads the range's value again. Type "1" gives the odd codes, none of which has a
    // user, so no row is left.
    w.brw.ResetFromTop();
    EXPECT_EQ(w.brw.Records(), 0);
}

TEST_F(BrowseTest, SearchTextBecomesAWildcardFilter) {
    struct Case {
        const char* text;
        long rows;
    };
    // names by code modulo 7: Mesa 0, silla 1, Lámpara 2, mesón 3, ...
    const Case cases[] = {{"mesa", 7}, {"", 50}, {"*", 50}, {"ME?", 14}, {"*p00?", 9}, {"MESA   ", 7}, {"*ó*", 7}};
    // Init() loads the list once; each search text after that replaces the filter set by the one
    // before, otherwise "" could not bring back all 50 after "mesa".
    ProductList w(inv);
    w.brw.Init();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.brw.SetSearch([&] { return inv.text(INV_DESCRIP); }, c.text);
        long n = 0;
        // Walks the whole filtered view, not just the rows loaded, which is why the counts can go
        // beyond a page of ten.
        w.brw.ForEachRecord([&] { ++n; });
        EXPECT_EQ(n, c.rows);
    }
    w.brw.ClearFilter(BrowseClass::SearchFilterId);
    w.brw.ResetFromTop();
    // Records() counts the rows loaded, so with the search gone it gives 10, the page, and not the
    // 50 in the file.
    EXPECT_EQ(w.brw.Records(), 10);
}

// Totals cover the whole view of the current order, though a page holds ten rows. Changing the
// order works them out again within the new range.
TEST_F(BrowseTest, TotalsByFullPassAndRowStyles) {
    ProductList w(inv);
    rt::Decimal count, sum, average;
    w.brw.AddTotal(TotalKind::Count, count);
    w.brw.AddTotal(TotalKind::Sum, sum, [&] { return rt::Decimal::parse(inv.text(INV_PRECIO)); });
    w.brw.AddTotal(TotalKind::Average, average, [&] { return rt::Decimal::parse(inv.text(INV_PRECIO)); });
    // Called with the row's record in the buffer, so the style can depend on a field that is not
    // shown in a column.
    w.brw.StyleRow = [&] { return RowStyle{"", inv.text(INV_TIPINV) == "1" ? 0x0000FF : NoColor}; };
    w.brw.Init();
    EXPECT_EQ(count.toString(), "50");
    EXPECT_EQ(sum, rt::Decimal::parse("1300.00"));
    w.brw.SetOrder(2);  // services: 1, 3 .. 49
    EXPECT_EQ(count.toString(), "25");
    EXPECT_EQ(sum, rt::Decimal::parse("637.50"));
    // 637.50 over 25 rows is 25.50. Dividing by the 50 records of the file would give 12.75, so
    // the average has to count the rows it added up.
    EXPECT_EQ(average, rt::Decimal::parse("25.50"));
    ASSERT_EQ(w.brw.RowStyles().size(), 10u);
    EXPECT_EQ(w.brw.RowStyles()[0].fontColor, 0x0000FF);
}

// The totals read the whole view, so the user waits: the wait cursor is on
// from inside the read and off after it, also when a read fails or a row's
// value throws; a pass a failed read cut short keeps the totals shown.
TEST_F(BrowseTest, TotalsReadUnderTheWaitCursor) {
    enum class Ending { Whole, ReadFails, Throws };
    const struct {
        const char* what;
        Ending ending;
        const char* count;
    } cases[] = {
        {"the whole view", Ending::Whole, "50"},
        {"a read fails on the way", Ending::ReadFails, "7"},
        {"a row's value throws", Ending::Throws, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDriver d;
        ProductList w(inv);
        // Starts at 7, a value no full pass would give, so that finding it afterwards shows the
        // total was left alone.
        rt::Decimal count(7), sum;
        int rows = 0, reads = 0;
        bool busyInside = false;
        w.brw.AddTotal(TotalKind::Count, count);
        w.brw.AddTotal(TotalKind::Sum, sum, [&] {
            // Taken from within the pass, since the wait cursor is off again by the time Init()
            // returns. The driver is here just to record it; it has no steps to play.
            busyInside = d.busy();
            // The row counter goes up in the throwing case alone, because && stops at the first
            // false part. The exception leaves on row 20, with the pass well under way.
            if (c.ending == Ending::Throws && ++rows == 20) throw std::runtime_error("row");
            return rt::Decimal(1);
        });
        // Refuses reads of the next record from the 21st on, in the one case that asks for it. It
        // is declared after the window, so it is gone before the window and its browse are
        // destroyed.
        Refusal failing(inv.owned.file, {data::fileop::Next},
                        [&] { return c.ending == Ending::ReadFails && ++reads > 20; });
        if (c.ending == Ending::Throws)
            EXPECT_THROW(w.brw.Init(), std::runtime_error);
        else
            w.brw.Init();
        EXPECT_TRUE(busyInside);
        // Holds in all three cases, the thrown one included, so the cursor must go back on every
        // way out of the pass.
        EXPECT_FALSE(d.busy());
        EXPECT_EQ(count.toString(), c.count);
    }
}

// What the view reports of a list without keys: rows scrolled past the ends,
// a heading clicked; and what it gets back: the parsed format and row styles.
TEST_F(BrowseTest, ScrollAndHeadingInputsReachTheBrowse) {
    ScriptDriver d;
    // Scrolling 3 from P001 puts P004 on top; going back 10 stops at the first record instead of
    // passing it. The two clicks on heading 2 sort by description, first forwards and then
    // backwards.
    d.scroll("?List", 3)
        .inspect([&](const Screen& s) {
            EXPECT_EQ(codes(s), range(4, 13));
            const auto& l = s.control("?List");
            // Styles pair with rows by position, so the sizes are checked first; an ASSERT stops
            // this check before the indexing below could run past the end.
            ASSERT_EQ(l.rowStyles.size(), l.rows.size());
            EXPECT_EQ(l.rowStyles[0].fontColor, NoColor);  // P004 is a product
            // The second row is P005, an odd code and so a service.
            EXPECT_EQ(l.rowStyles[1].fontColor, 0x0000FF);
            ASSERT_EQ(l.format.size(), 3u);
            EXPECT_EQ(l.format[2].align, 'R');
            EXPECT_EQ(l.format[2].heading, "Precio");
        })
        .scroll("?List", -10)
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(1, 10)); })
        .scroll("?List", -1)  // already at the top
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(1, 10)); })
        .clickHeader("?List", 2)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").rows.at(0).at(1), "Armario P004"); })
        .clickHeader("?List", 2)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?List").rows.at(0).at(1), "silla P050"); })
        .clickHeader("?Locator", 1);  // not a list: the script fails clearly
    ProductList w(inv);
    // Gives the list its column layout as a text, which the screen state hands back parsed: three
    // columns, the third aligned right under "Precio".
    w.window.ref(w.list).picture("60L~Código~@s15@160L~Descripción~@s60@60R~Precio~@n-12.2@");
    w.brw.StyleRow = [&] { return RowStyle{"", inv.text(INV_TIPINV) == "1" ? 0x0000FF : NoColor}; };
    w.Run();
    // The last step is meant to fail, as it clicks a heading on an entry. No close step follows
    // it, so the run has to end on the failure, and the account has to name the control.
    EXPECT_FALSE(d.ok());
    EXPECT_NE(d.account().find("?Locator is not a list"), std::string::npos) << d.account();
}

// A tab in the stored order with a filter: scrolling reads on from the last
// row shown, not from the first record again.
TEST_F(BrowseTest, AFilteredStoredOrderScrollsOnToItsEnd) {
    struct Step {
        int rows;
        int first;  // services are the odd codes
    };
    // Rows to scroll and the code then on top. Services go up by two, so 3 rows lead from 1 to 7
    // and 10 more to 27. The next 10 would reach 47, but the last full page starts at 31. Two back
    // gives 27, and 20 back stops at 1.
    const Step steps[] = {{3, 7}, {10, 27}, {10, 31}, {-2, 27}, {-20, 1}};
    ScriptDriver d;
    for (const auto& s : steps)
        d.scroll("?List", s.rows).inspect([&](const Screen& screen) {
            SCOPED_TRACE(s.rows);
            EXPECT_EQ(codes(screen), range(s.first, s.first + 18, 2));
        });
    d.accept("?Close");
    BrowseWindow w("SeleccServicios");
    int list = w.window.list("?List");
    BrowseClass brw(w, list, inv.fm);
    w.CloseControl = w.window.button("?Close", "&Salir");
    brw.AddField(inv.buf(), INV_CODPRO, "Código", "@s15");
    brw.ItemsPerPage = 10;
    // The -1 asks for the stored order, with no key. The filter belongs to this order, and having
    // no range to jump to, the browse must test records one by one.
    brw.AddOrderFilter(brw.AddSortOrder(-1), [&] { return inv.text(INV_TIPINV) == "1"; });
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

// A heading clicked by the user is written to the settings when they are given, and a later window
// of the same procedure opens sorted that way.
TEST_F(BrowseTest, SortHeadingIsKeptInTheSettingsFile) {
    rt::Settings settings(folder + "/coremod.INI");
    // Posts the click as an event to the window's own thread instead of playing it as a step. It
    // arrives after this check returns, so the script waits for it before looking at the rows. The
    // column is captured by value because the outer call has ended by the time the check runs.
    auto click = [](int column) {
        return
            [column](const Screen& s) { postEvent(threadNumber(), headerClickEvent(column), s.control("?List").id); };
    };
    auto first = [](const Screen& s) { return s.control("?List").rows.at(0).at(1); };
    {
        ScriptDriver d;
        d.inspect(click(2))
            .waitPosted()
            .inspect([&](const Screen& s) { EXPECT_EQ(first(s), "Armario P004"); })
            .inspect(click(2))
            .waitPosted()
            .inspect([&](const Screen& s) { EXPECT_EQ(first(s), "silla P050"); })
            .close();
        ProductList w(inv);
        w.SortSettings = &settings;
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
        // The section is the procedure's name and the entry ends in the list's control id. The
        // value is the heading's column with a minus for backwards: -2 after two clicks on column
        // 2. An id changed by adding controls before the list would make another entry.
        EXPECT_EQ(settings.fetch("SeleccInventarioEstandar", "SortHeader_" + std::to_string(w.list)), "-2");
    }
    ScriptDriver d;
    // No click this time: the first page already comes backwards by description, read from the
    // settings before anything is shown.
    d.inspect([&](const Screen& s) { EXPECT_EQ(first(s), "silla P050"); }).close();
    ProductList w(inv);
    w.SortSettings = &settings;
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
}

// Follows a row edited in the list itself. Enter on the last column stores it and opens the next
// row at its first column; moving up from there gives up what was typed and closes the editor.
TEST_F(BrowseTest, EditInPlaceStoresAndMovesOn) {
    ScriptDriver d;
    d.choose("?List", 1, true)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?EIP:INV:DESCRIP"));
            EXPECT_EQ(s.focusName(), "?EIP:INV:DESCRIP");
        })
        .type("?EIP:INV:DESCRIP", "Mesa nueva")
        .press(key::TAB)
        .type("?EIP:INV:PRECIO", "9.99")
        .press(key::ENTER)
        .inspect([&](const Screen& s) {
            EXPECT_EQ(highlighted(s), "P002");
            EXPECT_EQ(s.focusName(), "?EIP:INV:DESCRIP");
            // The list shows the new name at once, with the editor already on the row below.
            EXPECT_EQ(s.control("?List").rows.at(0).at(1), "Mesa nueva");
        })
        .type("?EIP:INV:DESCRIP", "descartado")
        .press(key::UP)
        .inspect([&](const Screen& s) {
            EXPECT_FALSE(s.shown("?EIP:INV:DESCRIP"));
            EXPECT_EQ(highlighted(s), "P001");
        })
        .close();
    ProductList w(inv);
    EditInPlace eip(w.brw);
    // Pairs a list column, counted from 1, with the field it edits. The code in column 1 gets no
    // editor, so the double click starts in the description.
    eip.AddColumn(2, INV_DESCRIP);
    eip.AddColumn(3, INV_PRECIO);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    // Checks the file and not the screen: the key's value goes into the buffer, get() reads the
    // record over it, and 0 means found.
    inv.buf().setText(INV_CODPRO, "P001");
    ASSERT_EQ(inv.owned.file.get(KEYINV01), 0);
    EXPECT_EQ(inv.text(INV_DESCRIP), "Mesa nueva");
    EXPECT_EQ(inv.text(INV_PRECIO), "9.99");
    inv.buf().setText(INV_CODPRO, "P002");
    ASSERT_EQ(inv.owned.file.get(KEYINV01), 0);
    // The name typed and then left with Up never reached the file.
    EXPECT_EQ(inv.text(INV_DESCRIP), "Lámpara P002");
}

// Adds a row through the insert button. Unlike a change, Enter on the last column closes the
// editor rather than going on to another row.
TEST_F(BrowseTest, EditInPlaceAddsANewRowAndEscGivesItUp) {
    ScriptDriver d;
    d.accept("?Insert")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?EIP:INV:CODPRO"), ""); })
        .type("?EIP:INV:CODPRO", "A000")
        .press(key::TAB)
        .type("?EIP:INV:DESCRIP", "Nueva")
        .press(key::ENTER)
        .inspect([&](const Screen& s) {
            EXPECT_FALSE(s.shown("?EIP:INV:CODPRO"));
            // The new code sorts before P001, and the highlight follows the stored row to its
            // place.
            EXPECT_EQ(highlighted(s), "A000");
        })
        .accept("?Insert")
        .type("?EIP:INV:CODPRO", "A001")
        .press(key::ESC)
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?EIP:INV:CODPRO")); })
        .close();
    ProductList w(inv);
    w.brw.InsertControl = w.window.button("?Insert", "&Agregar");
    EditInPlace eip(w.brw);
    eip.AddColumn(1, INV_CODPRO);
    eip.AddColumn(2, INV_DESCRIP);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    // 50 records and A000 make 51; A001, given up with Esc, left none behind.
    EXPECT_EQ(inv.owned.file.records(), 51);
    inv.buf().setText(INV_CODPRO, "A000");
    ASSERT_EQ(inv.owned.file.get(KEYINV01), 0);
    EXPECT_EQ(inv.text(INV_DESCRIP), "Nueva");
}

// The toolbar and the popup work on the same browse as the keys do. Bottom puts the highlight on
// P050, and the popup's fourth item then takes that row as the select button would.
TEST_F(BrowseTest, ToolbarAndPopupMoveAndChoose) {
    ScriptDriver d;
    d.accept("?Toolbar:PageDown")
        .inspect([&](const Screen& s) { EXPECT_EQ(codes(s), range(11, 20)); })
        .accept("?Toolbar:Bottom")
        .focus("?List")
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?Popup"));
            // An item of the popup is hidden when the window lacks the button behind it; this one
            // is for inserting.
            EXPECT_FALSE(s.control("?Popup:1").visible);  // no insert button here
        })
        .accept("?Popup:4");
    GlobalRequest = SelectRecord;
    ProductList w(inv);
    // Both are attached before the run and declared after the window they refer to, so they are
    // destroyed ahead of it.
    BrowseToolbar tb(w.brw);
    BrowsePopup popup(w.brw);
    EXPECT_EQ(w.Run(), RequestCompleted);
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(inv.text(INV_CODPRO), "P050");
}

TEST_F(BrowseTest, DropsARowOntoTheOtherList) {
    SampleFile sec{usersDef(folder)};
    // Two browses on one window, each with its own list and file. The drag is allowed because both
    // sides carry the same id.
    class TwoLists : public BrowseWindow {
    public:
        int left = window.list("?Left");
        int right = window.list("?Right");
        BrowseClass products, users;
        TwoLists(SampleFile& inv, SampleFile& sec)
            : BrowseWindow("DosListas"), products(*this, left, inv.fm), users(*this, right, sec.fm) {
            products.AddField(inv.buf(), INV_CODPRO, "Código").AddSortOrder(KEYINV01);
            users.AddField(sec.buf(), SEC_CODUSER, "Usuario").AddSortOrder(KEYSEC01);
            products.DragId = users.DropId = "Prod";
            // Runs with the dragged product in the buffer and makes a user record with its code.
            // The buffer is cleared first so that no field of an earlier user is stored with it.
            // The answer is true just when the insert went through.
            users.OnDrop = [&inv, &sec](BrowseClass&) {
                sec.buf().clear();
                sec.buf().setText(SEC_CODUSER, inv.text(INV_CODPRO));
                return sec.fm.Insert() == data::Level::Benign;
            };
        }
    };
    ScriptDriver d;
    // The first drop is a bare event with no row named, so the highlighted row 4 goes over. The
    // second names row 6 while row 4 is highlighted; the browse has to move to it before the drop
    // is handled, which leaves 6 selected and P006 added.
    d.choose("?Left", 4)
        .inspect([](const Screen& s) { postEvent(threadNumber(), DropEvent, s.control("?Right").id); })
        .waitPosted()
        .inspect([](const Screen& s) { EXPECT_EQ(column(s.control("?Right")), std::vector<std::string>{"P004"}); })
        // The view's drop names the dragged row, which need not be the highlighted one.
        .drag("?Left", 6, "?Right")
        .inspect([](const Screen& s) {
            EXPECT_EQ(column(s.control("?Right")), (std::vector<std::string>{"P004", "P006"}));
            EXPECT_EQ(s.control("?Left").selected, 6);
        })
        .close();
    TwoLists w(inv, sec);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(sec.count(), 2);
}

}  // namespace
}  // namespace clinora::ui::test

namespace clinora::ui::test {
namespace {

// A list by description where 25 products share one: pages go on from the
// row where they stopped, not from the first of the equal ones.
TEST(BrowsePaging, EqualKeyValuesArePagedEachOnce) {
    // Removed by hand at the end, as this test has no fixture.
    std::string folder = freshFolder("browse-equal");
    auto codes = [](int from, int to) {  // E<from> down to E<to>: the order of adding
        std::vector<std::string> v;
        for (int i = from; i >= to; --i) {
            char c[8];
            std::snprintf(c, sizeof c, "E%03d", i);
            v.push_back(c);
        }
        return v;
    };
    {
        // The block destroys the list and the file before the folder is removed below.
        SampleFile inv{productsDef(folder)};
        // Added from E025 down to E001, so the order of adding is the reverse of the order of the
        // codes. A list that fell back on the code among equal names would show E001 first and
        // fail.
        for (int i = 25; i >= 1; --i) {
            char code[8];
            std::snprintf(code, sizeof code, "E%03d", i);
            inv.add({code, "Igual", "1", "1.00"});
        }
        struct List : BrowseWindow {
            int list = window.list("?List");
            BrowseClass brw;
            explicit List(SampleFile& f) : BrowseWindow("Iguales"), brw(*this, list, f.fm) {
                brw.AddField(f.buf(), INV_CODPRO, "Código", "@s15");
                brw.ItemsPerPage = 10;
                // The key by description gives the same value for all 25 records, so it can't tell
                // by itself where a page stopped.
                brw.AddSortOrder(KEYINV02);
            }
        } w(inv);
        auto shown = [&] { return column(w.window.control(w.list)); };
        w.brw.Init();
        EXPECT_EQ(shown(), codes(25, 16));
        w.brw.PageDown();
        EXPECT_EQ(shown(), codes(15, 6));
        w.brw.PageDown();
        // After E006 just five records remain, so the page is filled from above and E010 to E006
        // show again. A position taken from the key value alone would go back to E025.
        EXPECT_EQ(shown(), codes(10, 1));
        EXPECT_TRUE(w.brw.AtBottom());
        w.brw.PageUp();
        // Page Up starts from the top row, E010, and shows the ten before it. The next one finds
        // five, E025 to E021, and fills up to a whole page.
        EXPECT_EQ(shown(), codes(20, 11));
        w.brw.PageUp();
        EXPECT_EQ(shown(), codes(25, 16));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace clinora::ui::test

namespace clinora::ui::test {
namespace {

// Every kind of field under its picture, and computed columns: the cells show
// what an entry with the same picture shows, and a row chosen after paging
// puts its stored values back exactly.
TEST(BrowseCells, EachFieldShowsAsItsPictureSays) {
    // Field numbers count from 1 and must follow the order of the fields in the definition below.
    enum { CODIGO = 1, NOMBRE, CANT, PRECIO, PESO, FECHA };
    std::string folder = freshFolder("browse-cells");
    {
        data::FileDef def;
        def.label = "PRUEBAML";
        def.labelText = "Prueba";
        def.prefix = "PRU";
        def.fields = {{"CODIGO", data::FieldType::CString, 9, 0}, {"NOMBRE", data::FieldType::CString, 31, 0},
                      {"CANT", data::FieldType::Long, 0, 0},      {"PRECIO", data::FieldType::Decimal, 9, 2},
                      {"PESO", data::FieldType::Real, 0, 0},      {"FECHA", data::FieldType::Long, 0, 0}};
        def.keys = {{"KEYPRU01", "", 0x16, {CODIGO}, "Por Código", false}};
        const std::string name = data::physicalFileName(folder, "PRUEBAML.TPS");
        // Holds its own copy of the name, so the definition can be kept or copied without
        // depending on the local variable.
        def.nameVariable = [name] { return name; };
        SampleFile f{def};
        // Values are given as texts in field order. The date is stored as a day number, worked out
        // from month, day and year.
        f.add({"A0001", "Ñandú azul", "1234567", "1234.5", "2.5", std::to_string(rt::date(3, 15, 2024))});
        f.add({"B2", "  con blancos  ", "-42", "-0.5", "0", "0"});
        f.add({"C3", "", "0", "0", "-1234.5678", std::to_string(rt::date(12, 31, 1999))});
        data::Record& r = f.buf();
        // Shows the price three times under different pictures, one of them none, and adds three
        // computed columns whose texts come from functions and not from a field.
        struct List : BrowseWindow {
            int list = window.list("?List");
            BrowseClass brw;
            List(SampleFile& f, data::Record& r) : BrowseWindow("Celdas"), brw(*this, list, f.fm) {
                brw.AddField(r, CODIGO, "Código", "@s3")
                    .AddField(r, NOMBRE, "Nombre")
                    .AddField(r, CANT, "Cantidad", "@n-10")
                    .AddField(r, PRECIO, "Precio", "@n-12.2")
                    .AddField(r, PRECIO, "En bolívares", "@n~Bs. ~12.`2b")
                    .AddField(r, PRECIO, "Sin formato")
                    .AddField(r, PESO, "Peso", "@n-10.3")
                    .AddField(r, FECHA, "Fecha", "@d6")
                    .AddColumn("Cuarto", "@n_8.1", [&r] { return r.text(CANT) + ".25"; })
                    .AddColumn("Texto", "@n6.2", [] { return std::string("abc"); })
                    .AddColumn("Exponente", "@n8.2", [] { return std::string("1.5e2"); });
                brw.ItemsPerPage = 2;
                brw.AddSortOrder(0);
            }
        } w(f, r);
        // "@s3" cuts A0001 to A00. 1234567.25 doesn't fit in eight places and shows as eight
        // number signs, while -42.25 rounds to -42.3. The picture ending in "b" leaves a zero
        // price blank, as "@d6" does with day 0. A text that is no number counts as zero, and
        // "1.5e2" is read as 150.
        const std::vector<std::vector<std::string>> rows = {
            {"A00", "Ñandú azul", "1,234,567", "1,234.50", "Bs.     1.234,50", "1234.5", "2.500", "15/03/2024",
             "########", "0.00", "150.00"},
            {"B2", "  con blancos", "-42", "-0.50", "Bs.        -0,50", "-0.5", "0.000", "", "-42.3", "0.00", "150.00"},
            {"C3", "", "0", "0.00", "", "0", "-1,234.568", "31/12/1999", "0.3", "0.00", "150.00"},
        };
        // A reference and not a copy, so each comparison below reads the list's rows as they are
        // at that moment.
        const auto& shown = w.window.control(w.list).rows;
        w.brw.Init();
        EXPECT_EQ(shown, std::vector(rows.begin(), rows.begin() + 2));
        w.brw.PageDown();
        // Three records on pages of two: the second page is filled from above and repeats the
        // middle row.
        EXPECT_EQ(shown, std::vector(rows.begin() + 1, rows.end()));
        // The highlighted row's values went back into the buffer as stored.
        w.brw.SelectRow(2);
        EXPECT_EQ(r.text(CODIGO), "C3");
        // The cell shows -1,234.568, yet the buffer gets -1234.5678 back: values are restored from
        // what was stored, not from the formatted text.
        EXPECT_EQ(r.slot(PESO).r, -1234.5678);
        EXPECT_EQ(r.units(PRECIO), 0);
        w.brw.SelectRow(1);
        EXPECT_EQ(r.text(NOMBRE), "  con blancos");  // stored without its trailing blanks
        // units() gives the decimal as a whole number of its smallest step. With two decimals,
        // -0.5 is -50.
        EXPECT_EQ(r.units(PRECIO), -50);
        EXPECT_EQ(r.slot(CANT).i, -42);
        // A shorter page leaves no rows of the longer one behind.
        w.brw.SetFilter("uno", [&r] { return r.text(CODIGO) == "A0001"; });
        // The filter counts from the next reset. One record passes, so the list must shrink to one
        // row.
        w.brw.ResetFromTop();
        EXPECT_EQ(shown, std::vector(rows.begin(), rows.begin() + 1));
        w.brw.ClearFilter("uno");
        w.brw.ResetFromBottom();
        EXPECT_EQ(shown, std::vector(rows.begin() + 1, rows.end()));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace clinora::ui::test
