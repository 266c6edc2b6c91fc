// The query browse over a sample product file: the statement with its bound
// values, paging both ways, the filters and locators (a quote or a "%" is a
// character), heading sorts with their marks, the kept column format, the
// record actions through the update hook, and what the user does in a window:
// the popup menu, the toolbar on the list in use, headings dragged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "platform/data/read_query.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/sqlbrowse.hpp"
#include "platform/ui/tests/browse_fixture.hpp"

namespace clinora::ui::test {
namespace {

using testing::Screen;
using testing::ScriptDriver;

// The controls are made by member initialisers, which run after the WindowManager base is built,
// so window is ready for them. locator stands before entry because the entry is bound to it.
struct Host : WindowManager {
    std::string locator, locator2;
    int list = window.list("?List");
    int list2 = window.list("?List2");
    int entry = window.entry("?Locator", "@s20").use(locator).id();
    int clear = window.button("?Clear", "&Limpiar");
    Host() : WindowManager("ConsultaSQL") {}
};

// The folder must exist before the product definition that names it, and the file and the host
// before brw, which is built on both. Keep the members in this order.
struct SqlBrowseTest : ::testing::Test {
    std::string folder = freshFolder("sqlbrowse");
    SampleFile inv{productsDef(folder)};
    Host host;
    SqlBrowse brw{host, host.list, inv.fm, "INV"};
    void SetUp() override {
        addProducts(inv, 40);
        // The fourth argument gives the key that sorts by the column. The price has none, so its
        // heading does not sort while the list reads a page at a time; the tests about that depend
        // on it.
        brw.AddColumn("INV:CODPRO", "Código", "@s10", KEYINV01);
        brw.AddColumn("INV:DESCRIP", "Descripción", "@s30", KEYINV02);
        brw.AddColumn("INV:PRECIO", "Precio", "@n10.2");
        brw.Rows = 10;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    // Reads column 1 of the rows the list holds, counting from 1. These are codes as long as no
    // column has been moved, and after paging they can be more than one page.
    std::vector<std::string> codes() {
        std::vector<std::string> v;
        for (int r = 1; r <= brw.Records(); ++r) v.push_back(brw.Cell(r, 1));
        return v;
    }
    std::string selectedCode() { return brw.Cell(brw.Selected(), 1); }
};

// Counts up or down depending on which end is larger: (1, 10) gives P001 to P010, and (40, 31)
// gives P040 down to P031, which is how a reversed list is compared.
std::vector<std::string> codesBetween(int from, int to) {
    std::vector<std::string> v;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) {
        char c[8];
        std::snprintf(c, sizeof c, "P%03d", i);
        v.push_back(c);
    }
    return v;
}

TEST_F(SqlBrowseTest, StatementNamesColumnsAndBindsEveryValue) {
    brw.TableName = "INVENTML";
    // With false the order is set up without reading rows, which is enough to look at the
    // statement. Tests that need rows pass true.
    brw.ApplyOrder(false);
    // The comparison is exact, doubled blanks included, so a change to how the parts are joined
    // shows up here even when the statement means the same.
    EXPECT_EQ(brw.BuildSelectStatement().text,
              "SELECT INV.CODPRO,INV.DESCRIP,INV.PRECIO  FROM  INVENTML INV  ORDER BY INV.CODPRO ASC  ");
    brw.SetWhereClause(Condition::compare(brw.Field("INV:TIPINV"), CompareOp::Equal, {1}));
    // Adds a field to the statement that has no column in the list, after the columns. The filter
    // on the type uses it.
    brw.AddSelectField("INV:TIPINV");
    brw.SetGlobalFilter(Condition::compare(brw.Field("INV:DESCRIP"), CompareOp::Contains, {"O'Brien 50%"}));
    SqlText s = brw.BuildSelectStatement();
    EXPECT_EQ(s.text,
              "SELECT INV.CODPRO,INV.DESCRIP,INV.PRECIO,INV.TIPINV  FROM  INVENTML INV WHERE "
              "(INV.TIPINV = ? AND UPPER(INV.DESCRIP) LIKE ? ESCAPE '\\') ORDER BY INV.CODPRO ASC  ");
    ASSERT_EQ(s.params.size(), 2u);
    EXPECT_EQ(s.params[0].toLong(), 1);
    // The value is put in capitals to match UPPER() on the field, its own percent sign is escaped
    // with a backslash, and a percent sign goes on each side for "contains". The quote needs no
    // treatment, because the value travels as a parameter and not in the text.
    EXPECT_EQ(s.params[1].toString(), "%O'BRIEN 50\\%%");
    EXPECT_EQ(s.text.find("O'"), std::string::npos);
}

TEST_F(SqlBrowseTest, OwnersTextsFunctionsAndProceduresShapeTheStatement) {
    brw.TableName = "INVENTML";
    brw.ApplyOrder(false);
    // A function groups the statement by every other field.
    EXPECT_FALSE(brw.AddFieldFunction("INV:NOSUCH", "SUM(INV.PRECIO)"));
    ASSERT_TRUE(brw.AddFieldFunction("INV:PRECIO", "SUM(INV.PRECIO)"));
    EXPECT_EQ(brw.BuildSelectStatement().text,
              "SELECT INV.CODPRO,INV.DESCRIP,SUM(INV.PRECIO)  FROM  INVENTML INV  "
              "GROUP BY INV.CODPRO,INV.DESCRIP  ORDER BY INV.CODPRO ASC  ");
    // An empty function takes the former one away, and the grouping goes with it: the statements
    // below name the plain price again.
    brw.AddFieldFunction("INV:PRECIO", "");

    // Kinds 1 to 6 only; a whole statement replaces what came before and
    // gives its order up to the list's.
    for (int kind : {0, 7}) brw.InsertSQL(kind, "nothing");
    EXPECT_EQ(brw.BuildExtendedSQL(0), "");
    brw.InsertSQL(3, "WHERE INV.TIPINV = 1");
    brw.InsertSQL(6, "ORDER BY INV.DESCRIP");
    // A second text of the same kind replaces the first, so the order by description does not
    // appear in the statement.
    brw.InsertSQL(6, "ORDER BY INV.PRECIO DESC");
    EXPECT_EQ(
        brw.BuildSelectStatement().text,
        "SELECT INV.CODPRO,INV.DESCRIP,INV.PRECIO  FROM  INVENTML INV  WHERE INV.TIPINV = 1 ORDER BY INV.PRECIO DESC");
    brw.InsertSQL(5, "SELECT A FROM X ORDER BY A");
    // Replaces the statement of the line above and also empties kind 3, as the check below shows.
    // Its own "order by", in small letters, is cut off and the list's order by code takes its
    // place.
    brw.InsertSQL(5, "select INV.CODPRO from INVENTML INV order by INV.PRECIO");
    EXPECT_EQ(brw.BuildExtendedSQL(3), "");
    EXPECT_EQ(brw.BuildSelectStatement().text, " select INV.CODPRO from INVENTML INV  ORDER BY INV.CODPRO ASC ");

    // A relation by the child's key to the parent's fields.
    brw.AddRelation(inv.fm.Def(), KEYINV01, "PAR:CODIGO");
    EXPECT_EQ(brw.Relations(), "INV.CODPRO = PAR.CODIGO");

    // A procedure's parameters are bound values, read when the call is built.
    std::string name = "O\"Brien'; DROP";
    // The written arguments "(1, 2)" and the leading blanks do not reach the call; question marks
    // for the parameters added below take their place.
    brw.AddViewProcedure("clientes", "  Saldos(1, 2)", true);
    // Parameter 2 is added before parameter 1, and the name is spelled in two ways. The number
    // decides the place in the call, so 7 is bound first, and neither capitals nor a trailing
    // blank makes another procedure.
    brw.AddViewParameter("clientes", 2, [&] { return rt::Value(name); });
    brw.AddViewParameter("CLIENTES", 1, [] { return rt::Value(std::int64_t(7)); });
    EXPECT_FALSE(brw.ViewProcedureSet());
    ASSERT_TRUE(brw.SetViewProcedure("Clientes"));
    EXPECT_EQ(brw.CountViewParameters("clientes "), 2);
    // The lambda holds name by reference, so this later value is the one that BuildViewProcedure
    // binds.
    name = "Pérez";
    const SqlText call = brw.BuildViewProcedure();
    EXPECT_EQ(call.text, "CALL Saldos(?,?)");
    ASSERT_EQ(call.params.size(), 2u);
    EXPECT_EQ(call.params[0].toLong(), 7);
    EXPECT_EQ(call.params[1].toString(), "Pérez");
    // The last argument tells whether the procedure gives rows back. With false the call gets the
    // NORESULTCALL prefix, and without parameters it has no brackets.
    brw.AddViewProcedure("aviso", "Marcar", false);
    ASSERT_TRUE(brw.SetViewProcedure("AVISO"));
    EXPECT_EQ(brw.BuildViewProcedure().text, "NORESULTCALL Marcar");
    // Deleting a procedure takes its parameters along, and it can no longer be chosen.
    EXPECT_TRUE(brw.DeleteViewProcedure("clientes"));
    EXPECT_EQ(brw.CountViewParameters("clientes"), 0);
    EXPECT_FALSE(brw.SetViewProcedure("clientes"));
}

// Join type 1: the statement built here runs in the store, a page at a
// time, and reads the rows the record engine reads; only for a place the
// user may use, and a statement that would write is refused with its box.
TEST_F(SqlBrowseTest, TheStatementItselfRunsWhereTheUserMayAndReadsWhatTheEngineReads) {
    // The rights hook is set by a free function and outlives brw, so the former one is kept here
    // and put back at the end of the test.
    const data::QueryRights before =
        data::setQueryRights([](std::string_view place) { return place == "?ConsultaSQL"; });
    brw.Place = "?ConsultaSQL";
    brw.AddSelectField("INV:TIPINV");
    brw.SetWhereClause(Condition::compare(brw.Field("INV:TIPINV"), CompareOp::Equal, {1}));
    // Type 1 and a price over 20 leave the odd products from P021 to P039, ten rows. With pages of
    // four they take three reads, so the joins between pages are tested too.
    brw.SetGlobalFilter(Condition::compare(brw.Field("INV:PRECIO"), CompareOp::Greater, {rt::Decimal(20)}));
    brw.SetFilterScope(FilterScope::Global);
    brw.Rows = 4;
    // Starts again from the top and pages until the end is reached, collecting the codes. It runs
    // once through the record engine and once through the statement, and both lists must be equal.
    auto toTheEnd = [&] {
        brw.ApplyOrder(true);
        while (!brw.Eof()) brw.PageDown();
        return codes();
    };
    const std::vector<std::string> engine = toTheEnd();
    EXPECT_EQ(engine.size(), 10u);
    EXPECT_FALSE(brw.ReadsStatement());
    brw.SetJoinType(1);
    ASSERT_TRUE(brw.ReadsStatement());
    EXPECT_EQ(toTheEnd(), engine);
    EXPECT_EQ(brw.ReadErrors(), 0);
    brw.ScrollBottom();  // the order turned: the last rows first, on top
    EXPECT_EQ(codes(), (std::vector<std::string>{"P033", "P035", "P037", "P039"}));
    EXPECT_TRUE(brw.Eof());
    EXPECT_FALSE(brw.Bof());
    // From the first row a step up reads the four rows before P033, which are P025 to P031. They
    // come in on top, and the selection moves to the nearest of them.
    brw.SelectRow(1);
    brw.ScrollUp();
    EXPECT_EQ(brw.Cell(1, 1), "P025");
    EXPECT_EQ(selectedCode(), "P031");

    // A grouping function: one row per type, the sums in the field's places.
    SqlBrowse sums{host, host.list2, inv.fm, "INV"};
    sums.AddColumn("INV:TIPINV", "Tipo");
    sums.AddColumn("INV:PRECIO", "Total");
    ASSERT_TRUE(sums.AddFieldFunction("INV:PRECIO", "SUM(INV.PRECIO)"));
    sums.LoadAll = true;
    sums.SetJoinType(1);
    sums.Place = "?ConsultaSQL";
    sums.ApplyOrder(true);
    ASSERT_EQ(sums.Records(), 2);
    // The expected sums fit prices of the product number plus a half: the twenty even numbers make
    // 420 + 10 = 430, the twenty odd ones 400 + 10 = 410.
    EXPECT_EQ(sums.Cell(1, 1) + " " + sums.Cell(1, 2), "0 430");
    EXPECT_EQ(sums.Cell(2, 1) + " " + sums.Cell(2, 2), "1 410");

    // The owner's own condition; then a statement that writes, and a place
    // the user may not use: the box, nothing read, nothing written.
    brw.Rows = 10;
    // The owner's condition takes the place of the filters set above instead of joining them: P014
    // and P028 appear in the result although they are even and so not of type 1.
    brw.InsertSQL(3, "WHERE INV.DESCRIP LIKE 'Mesa%'");
    brw.ScrollTop();
    EXPECT_EQ(codes(), (std::vector<std::string>{"P007", "P014", "P021", "P028", "P035"}));
    ScriptDriver d;
    // The answers are queued before the refusals happen, one for each of the two boxes.
    d.answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
    brw.InsertSQL(5, "DELETE FROM INVENTML");
    brw.Reset(true);
    EXPECT_EQ(brw.Records(), 0);
    brw.InsertSQL(5, "SELECT INV.CODPRO FROM INVENTML INV");
    // The hook set at the start of the test allows "?ConsultaSQL" alone, so the same list under
    // another place is refused even with a plain SELECT.
    brw.Place = "?Otra";
    brw.Reset(true);
    EXPECT_EQ(brw.ReadErrors(), 1);
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[0].title, "SQL Error...");
    EXPECT_EQ(d.messages()[0].text.rfind("90:", 0), 0u) << d.messages()[0].text;
    EXPECT_EQ(d.messages()[1].text, "5:El usuario no tiene acceso a esta consulta.");
    EXPECT_EQ(inv.count(), 40);
    data::setQueryRights(before);
}

TEST_F(SqlBrowseTest, KeyOrderSuffixesFollowOrderAndFillDirection) {
    // A key over TIPINV descending then CODPRO ascending.
    auto def = productsDef(folder + "/k");
    std::filesystem::create_directories(folder + "/k");
    // A negative field number marks a descending part of the key. The new key goes in before the
    // sample file is made from the definition.
    def.keys.push_back({"KEYINV09", "", 0x05, {-INV_TIPINV, INV_CODPRO}, "Mixta", false});
    SampleFile mixed{def};
    Host h;
    SqlBrowse b{h, h.list, mixed.fm, "INV"};
    b.AddColumn("INV:TIPINV", "Tipo", "@n3", 3);
    b.ApplyOrder(false);
    struct Case {
        int order;
        bool forward;
        const char* text;
    };
    // Turning the order flips both suffixes, and so does turning the fill direction. Ascending
    // filled backward therefore gives the same text as descending filled forward, which is how a
    // page before the present one can be read.
    for (const Case& c : {Case{OrderAscending, true, "INV.TIPINV ASC,INV.CODPRO DESC "},
                          Case{OrderDescending, true, "INV.TIPINV DESC,INV.CODPRO ASC "},
                          Case{OrderAscending, false, "INV.TIPINV DESC,INV.CODPRO ASC "}}) {
        b.SetOrder(c.order);
        b.FillForward = c.forward;
        EXPECT_EQ(b.GetOrderStatement(1), c.text) << c.order << c.forward;
    }
}

TEST_F(SqlBrowseTest, PagesForwardFromTheTopAndBackwardFromTheBottom) {
    brw.ApplyOrder(true);
    EXPECT_EQ(codes(), codesBetween(1, 10));
    EXPECT_TRUE(brw.Bof());
    EXPECT_FALSE(brw.Eof());
    brw.ScrollUp();  // at the top already
    EXPECT_EQ(selectedCode(), "P001");
    // The second page is added below the first, which stays in memory: twenty rows, with the
    // selection moved by a page from row 1 to row 11.
    brw.PageDown();
    EXPECT_EQ(brw.Records(), 20);
    EXPECT_EQ(selectedCode(), "P011");
    // Three of these calls are enough to go from P011 to P040. The others show that paging at the
    // end adds no rows and stays on the last one.
    for (int i = 0; i < 5; ++i) brw.PageDown();
    EXPECT_TRUE(brw.Eof());
    EXPECT_EQ(brw.Records(), 40);
    EXPECT_EQ(selectedCode(), "P040");

    // The rows read so far are dropped and the last page is read alone, shown in its normal order.
    // That is why there are ten rows again and more to come above them.
    brw.ScrollBottom();
    EXPECT_EQ(codes(), codesBetween(31, 40));
    EXPECT_EQ(selectedCode(), "P040");
    EXPECT_FALSE(brw.Bof());
    brw.SelectRow(1);
    brw.ScrollUp();  // earlier rows come in on top
    EXPECT_EQ(brw.Records(), 20);
    EXPECT_EQ(selectedCode(), "P030");
    EXPECT_EQ(brw.Cell(1, 1), "P021");
    brw.ScrollTop();
    EXPECT_EQ(codes(), codesBetween(1, 10));
}

TEST_F(SqlBrowseTest, HeadingClicksSortAndReverseWithMarks) {
    brw.ApplyOrder(true);
    EXPECT_EQ(brw.Heading(1), "<+Código>");
    EXPECT_EQ(brw.Heading(2), "Descripción");
    brw.HeaderClick(1);  // the same heading again: reversed
    EXPECT_EQ(brw.Heading(1), "<-Código>");
    EXPECT_EQ(codes(), codesBetween(40, 31));
    // Another heading starts in ascending order, although the former column was reversed, and the
    // mark moves over to it.
    brw.HeaderClick(2);
    EXPECT_EQ(brw.GetSortColumn(), 2);
    EXPECT_EQ(brw.Heading(1), "Código");
    EXPECT_EQ(brw.Heading(2), "<+Descripción>");
    EXPECT_EQ(brw.Cell(1, 2), "Armario P004");
    // A column without a key does not sort a paged list.
    brw.HeaderClick(3);
    EXPECT_EQ(brw.GetSortColumn(), 2);
    // The first pair replaces the signs for ascending and descending, the second the brackets
    // around the sorted heading. The new marks show without a further click.
    brw.SetOrderSign("^", "v");
    brw.SetSortSign("[", "]");
    EXPECT_EQ(brw.Heading(2), "[^Descripción]");
}

TEST_F(SqlBrowseTest, WholeLoadSortsAnyColumnInMemory) {
    brw.LoadAll = true;
    brw.ApplyOrder(true);
    EXPECT_EQ(brw.Records(), 40);
    EXPECT_TRUE(brw.Bof() && brw.Eof());
    // The price has no key, but with the whole file in memory the rows are sorted there. The first
    // click sorts upward and the second turns it round.
    brw.HeaderClick(3);
    brw.HeaderClick(3);
    EXPECT_EQ(brw.Cell(1, 1), "P040");  // the dearest first
}

TEST_F(SqlBrowseTest, FiltersNarrowTheRowsAndTheSameGlobalFilterReloadsOnce) {
    brw.ApplyOrder(true);
    auto services = Condition::compare(brw.Field("INV:TIPINV"), CompareOp::Equal, {1});
    brw.AddSelectField("INV:TIPINV");
    brw.ForceGlobalFilter(services);
    EXPECT_EQ(codes(), (std::vector<std::string>{"P001", "P003", "P005", "P007", "P009", "P011", "P013", "P015", "P017",
                                                 "P019"}));
    // Row 4 serves as a marker: reading the rows again would put the selection elsewhere, so
    // finding it there after the same filter shows that nothing was read.
    brw.SelectRow(4);
    brw.ForceGlobalFilter(services);  // the filter in force: only shown again
    EXPECT_EQ(brw.Selected(), 4);
    // Column filter on the sort column, joined with the global one.
    brw.SetColumnFilter(Condition::compare(brw.ColumnField(1), CompareOp::Between, {"P010", "P020"}));
    brw.SetFilterScope(FilterScope::Both, true);
    EXPECT_EQ(codes(), (std::vector<std::string>{"P011", "P013", "P015", "P017", "P019"}));
    brw.SetFilterScope(FilterScope::Column, true);
    EXPECT_EQ(brw.Records(), 10);
    EXPECT_EQ(brw.Cell(1, 1), "P010");
    brw.SetFilterScope(FilterScope::None, true);
    EXPECT_EQ(brw.Cell(2, 1), "P002");
    // The query filter puts the global scope back; an empty one keeps the
    // one in force, and clearing removes it.
    brw.ClearGlobalFilter();
    brw.ForceQueryFilter(Condition::compare(brw.ColumnField(3), CompareOp::Greater, {"35"}));
    EXPECT_EQ(codes(), codesBetween(35, 40));
    // An empty condition leaves the price filter in force, so the reset still gives six rows. To
    // drop the filter it takes ClearQueryFilter.
    brw.SetQueryFilter({});
    brw.Reset(true);
    EXPECT_EQ(brw.Records(), 6);
    brw.ClearQueryFilter();
    EXPECT_EQ(brw.Records(), 10);
}

TEST_F(SqlBrowseTest, HiddenListReadsNothingUntilShown) {
    brw.ApplyOrder(true);
    host.window.hide(host.list);
    // The filter is kept although the list is hidden, and only the reading waits. That is why
    // Reset(false), which does not force anything, is enough once the list is shown.
    brw.ForceGlobalFilter(Condition::compare(brw.ColumnField(1), CompareOp::GreaterEqual, {"P035"}));
    EXPECT_EQ(brw.Cell(1, 1), "P001");  // not read while hidden
    host.window.unhide(host.list);
    brw.Reset(false);
    EXPECT_EQ(brw.Cell(1, 1), "P035");
}

TEST_F(SqlBrowseTest, LocatorSearchesTheSortColumnAsTyped) {
    LocatorManager locators;
    inv.add({"O'NEIL", "O'Neil 100% algodón", "0", "1"});
    inv.add({"ONCE", "Once", "0", "1"});
    brw.InitLocator(host.entry, host.clear, LocatorType::Replace, &locators);
    brw.ApplyOrder(true);
    struct Case {
        const char* typed;
        std::vector<std::string> codes;
    };
    // The search matches the beginning of the code without regard to capitals, and each one
    // replaces the one before. "on" finds ONCE but not O'NEIL, and "%" finds nothing because no
    // code begins with that character.
    for (const Case& c :
         {Case{"o'", {"O'NEIL"}}, Case{"P03", codesBetween(30, 39)}, Case{"%", {}}, Case{"on", {"ONCE"}}}) {
        host.window.setValue(host.entry, c.typed);
        brw.TakeEvent(event::Accepted, host.entry, 0);
        EXPECT_EQ(codes(), c.codes) << c.typed;
        EXPECT_EQ(host.window.value(host.entry), c.typed);
    }
    brw.HeaderClick(2);  // by description: "%" is a character there too
    host.window.setValue(host.entry, "o'neil 100%");
    locators.Locate();
    EXPECT_EQ(codes(), std::vector<std::string>{"O'NEIL"});
    // The clear button empties the entry and drops the search in one step, so the first page of
    // ten is back.
    brw.TakeEvent(event::Accepted, host.clear, 0);
    EXPECT_EQ(brw.Records(), 10);
    EXPECT_EQ(host.window.value(host.entry), "");
}

TEST_F(SqlBrowseTest, NarrowingLocatorAddsConditionsAndANumberZeroDropsThem) {
    LocatorManager locators;
    brw.InitLocator(host.entry, host.clear, LocatorType(7 - 1), &locators);  // 6: each search narrows
    EXPECT_EQ(brw.GetLocatorType(), LocatorType::Narrow);
    brw.SetLocatorType(7);
    EXPECT_EQ(brw.GetLocatorType(), LocatorType::Replace);
    brw.SetLocatorType(6);
    // The search is by price, which has no key, so the whole file has to be in memory before that
    // heading can sort.
    brw.LoadAll = true;
    brw.ApplyOrder(true);
    brw.HeaderClick(1);
    brw.HeaderClick(3);  // by price, a number
    // "12.5" leaves one row. "13.5" is added to it, and no price is both, so none remain. Zero in
    // a number column counts as no search and brings back the forty rows.
    for (auto [typed, rows] : {std::pair{"12.5", 1}, std::pair{"13.5", 0}, std::pair{"0", 40}}) {
        host.window.setValue(host.entry, typed);
        locators.Locate();
        EXPECT_EQ(brw.Records(), rows) << typed;
    }
}

TEST_F(SqlBrowseTest, SharedLocatorMovesToTheListInUse) {
    auto def = usersDef(folder);
    SampleFile users{def};
    users.add({"ANA", "Ana", "1"});
    users.add({"BETO", "Beto", "1"});
    SqlBrowse other{host, host.list2, users.fm, "SEC"};
    other.AddColumn("SEC:CODUSER", "Usuario", "@s10", KEYSEC01);
    LocatorManager locators;
    // The last argument lets two lists share one entry, and the 0 means there is no clear button.
    // The first search goes to brw, and other gets the entry when its list is selected.
    brw.InitLocator(host.entry, 0, LocatorType::Replace, &locators, true);
    other.InitLocator(host.entry, 0, LocatorType::Replace, &locators, true);
    brw.ApplyOrder(true);
    other.ApplyOrder(true);
    host.window.setValue(host.entry, "P02");
    locators.Locate();
    EXPECT_EQ(brw.Records(), 10);
    EXPECT_EQ(brw.Cell(1, 1), "P020");
    EXPECT_EQ(other.ClearLocator(), 0);  // it does not hold the entry
    other.TakeEvent(event::Selected, host.list2, 0);
    EXPECT_EQ(locators.Current(), &other);
    EXPECT_EQ(brw.Cell(1, 1), "P020");  // the first list keeps its rows
    host.window.setValue(host.entry, "B");
    locators.Locate();
    EXPECT_EQ(other.Records(), 1);
    // A plain click on the first list leaves the entry where it is; a
    // Ctrl+click hands it over even while that list keeps the focus.
    brw.TakeEvent(event::NewSelection, host.list, key::MOUSE_LEFT);
    EXPECT_EQ(locators.Current(), &other);
    brw.TakeEvent(event::NewSelection, host.list, key::ctrl(key::MOUSE_LEFT));
    EXPECT_EQ(locators.Current(), &brw);
}

TEST_F(SqlBrowseTest, ColumnFormatAndSortColumnAreKept) {
    rt::Settings ini(folder + "/lists.ini");
    // The format is stored under the procedure and instance names. The second browse below has to
    // use the same two names and the same settings to find it.
    brw.FormatSettings = &ini;
    brw.ProcName = "ConsultaSQL";
    brw.InstanceName = "Lista";
    brw.SaveFormat = true;
    brw.ApplyOrder(true);
    // The description goes to place 1 and the code to 2. The list stays sorted by code, so the
    // sort column is now number 2 until the next click sorts by the description.
    brw.MoveColumn(2, 1);
    EXPECT_EQ(brw.GetSortColumn(), 2);
    brw.HeaderClick(1);
    brw.UpdateFormat();

    Host again;
    SqlBrowse b{again, again.list, inv.fm, "INV"};
    b.AddColumn("INV:CODPRO", "Código", "@s10", KEYINV01);
    b.AddColumn("INV:DESCRIP", "Descripción", "@s30", KEYINV02);
    b.AddColumn("INV:PRECIO", "Precio", "@n10.2");
    b.FormatSettings = &ini;
    b.ProcName = "ConsultaSQL";
    b.InstanceName = "Lista";
    b.SaveFormat = true;
    b.ApplyOrder(true);
    // The columns were added in their usual order, so this order and the sort column can only come
    // from the settings, which ApplyOrder reads.
    EXPECT_EQ(b.ColumnOrder(), (std::vector<std::string>{"INV:DESCRIP", "INV:CODPRO", "INV:PRECIO"}));
    EXPECT_EQ(b.GetSortColumn(), 1);
    EXPECT_EQ(b.Cell(1, 1), "Armario P004");
}

TEST_F(SqlBrowseTest, SelectHandsTheChosenRowBack) {
    brw.SelectControl = host.window.button("?Select", "&Seleccionar").id();
    brw.ApplyOrder(true);
    brw.SelectRow(3);
    // The buffer is emptied first, so the code and description found in it afterwards were put
    // there by the selection and are not left from reading the page.
    inv.buf().clear();
    brw.TakeEvent(event::Accepted, brw.SelectControl, 0);
    EXPECT_EQ(host.Response, RequestCompleted);
    EXPECT_EQ(rt::clip(inv.text(INV_CODPRO)), "P003");
    EXPECT_EQ(rt::clip(inv.text(INV_DESCRIP)), "mesón P003");
}

TEST_F(SqlBrowseTest, RecordActionsGoThroughTheUpdateHook) {
    host.window.button("?Insert", "&Agregar");
    brw.ApplyOrder(true);
    EXPECT_EQ(brw.Change(), level::Notify);  // no form: the list stays
    EXPECT_EQ(brw.Records(), 10);
    std::vector<int> requests;
    // This form works straight on the file. The browse must have brought the selected record into
    // the buffer before calling it, or put() and erase() would meet another record.
    brw.UpdateProcedure = [&](int request) {
        requests.push_back(request);
        if (request == ChangeRecord) {
            inv.buf().setText(INV_DESCRIP, "Cambiada");
            EXPECT_EQ(inv.owned.file.put(), 0);
        }
        if (request == DeleteRecord) {
            EXPECT_EQ(inv.owned.file.erase(), 0);
        }
        return RequestCompleted;
    };
    // The change redraws row 2 in place. The deletion then moves the later rows up, so P003 stands
    // in row 2 and P011 is read in to fill row 10.
    brw.SelectRow(2);
    brw.Change();
    EXPECT_EQ(brw.Cell(2, 2), "Cambiada");
    brw.Delete();
    EXPECT_EQ(brw.Records(), 10);  // one more row fills the page
    EXPECT_EQ(brw.Cell(2, 1), "P003");
    EXPECT_EQ(brw.Cell(10, 1), "P011");
    EXPECT_EQ(requests, (std::vector<int>{ChangeRecord, DeleteRecord}));
}

// A window of two query lists with record buttons and one toolbar, run on
// the scripted driver.
struct ActionWindow : WindowManager {
    int list = window.list("?List");
    int users = window.list("?Users");
    std::string located;
    int entry = window.entry("?Locator", "@s20").use(located).id();
    int insert = window.button("?Insert", "&Agregar");
    int change = window.button("?Change", "&Modificar");
    int remove = window.button("?Delete", "&Borrar");
    int select = window.button("?Select", "&Seleccionar");
    // The toolbar, the locators and the list ids are declared before the two browses, which are
    // built on the ids, with the first one also joining the locators.
    ListToolbar toolbar{window};
    LocatorManager locators;
    SqlBrowse brw;
    SqlBrowse other;
    std::vector<std::string> requests;  // "request code"
    ActionWindow(data::FileManager& inv, data::FileManager& sec)
        : WindowManager("ConsultaSQL"), brw(*this, list, inv, "INV"), other(*this, users, sec, "SEC") {
        brw.AddColumn("INV:CODPRO", "Código", "@s10", KEYINV01);
        brw.AddColumn("INV:DESCRIP", "Descripción", "@s30", KEYINV02);
        brw.AddColumn("INV:PRECIO", "Precio", "@n10.2");
        brw.AddColumn("INV:TIPINV", "Tipo", "@n3");
        brw.Rows = 10;
        brw.InsertControl = insert;
        brw.ChangeControl = change;
        brw.DeleteControl = remove;
        brw.UsePopupMenu = true;
        // The control ids are set first, because the menu offers the buttons the browse knows. The
        // select button is not among them and so has no item.
        brw.InitPopup();
        brw.InitLocator(entry, 0, LocatorType::Replace, &locators);
        // Writes down the request with the code of the selected row and then cancels, so a script
        // can press the record buttons without changing the file.
        brw.UpdateProcedure = [this](int request) {
            requests.push_back(std::to_string(request) + " " + std::string(rt::clip(brw.Cell(brw.Selected(), 1))));
            return RequestCancelled;
        };
        other.AddColumn("SEC:CODUSER", "Usuario", "@s10", KEYSEC01);
        other.Rows = 5;
        window.hide(select);
    }
    int Init() override {
        const int rc = WindowManager::Init();
        // Both lists are read after the base has set up the window, and then join the one toolbar.
        // It acts on whichever of them is in use.
        brw.ApplyOrder(true);
        other.ApplyOrder(true);
        brw.AddToolbarTarget(toolbar);
        other.AddToolbarTarget(toolbar);
        return rc;
    }
    int TakeEvent() override {
        // The browses are offered the event in turn. The first one to answer with 0 or more ends
        // the handling; when both pass, the window manager takes it.
        for (SqlBrowse* b : {&brw, &other})
            if (int r = b->TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
        return WindowManager::TakeEvent();
    }
};

struct SqlBrowseWindowTest : SqlBrowseTest {
    SampleFile sec{usersDef(folder)};
    void SetUp() override {
        SqlBrowseTest::SetUp();
        // Seven users against pages of five, so going to the last one needs rows beyond the first
        // page.
        for (const char* u : {"ANA", "BETO", "CARLA", "DORA", "ELSA", "FABIO", "GINA"}) sec.add({u, u, "1"});
    }
};

// Finds the items of a menu by their parent's id and gives the visible ones in order, with "
// (off)" after a disabled one, so a comparison sees hiding and disabling apart.
std::vector<std::string> captions(const Screen& s, const std::string& menu) {
    std::vector<std::string> out;
    const int id = s.control(menu).id;
    for (const auto& c : s.state().controls)
        if (c.parent == id && c.visible) out.push_back(c.text + (c.enabled ? "" : " (off)"));
    return out;
}

TEST_F(SqlBrowseWindowTest, PopupOffersTheButtonsOfTheListAndPressesThem) {
    ScriptDriver d;
    d.choose("?List", 3)
        .focus("?List")
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?List:Popup"));
            // No select button was set: no "&Seleccionar".
            EXPECT_EQ(captions(s, "?List:Popup"), (std::vector<std::string>{"&Agregar", "&Modificar", "&Borrar"}));
        })
        .accept("?List:Popup:3")  // the delete button, on the row clicked
        .inspect([](const Screen& s) { EXPECT_FALSE(s.shown("?List:Popup")); })
        .focus("?List")
        .press(key::MOUSE_RIGHT)
        .inspect([](const Screen& s) {
            // The form hid the change button: its item goes with it.
            EXPECT_EQ(captions(s, "?List:Popup"), (std::vector<std::string>{"&Agregar", "&Borrar"}));
        })
        .accept("?List:Popup:1")
        .close();
    ActionWindow w(inv.fm, sec.fm);
    // Takes the place of the hook set by the constructor. It also hides the change button during
    // the deletion, so the second opening of the menu shows whether the items are worked out anew.
    w.brw.UpdateProcedure = [&w](int request) {
        w.requests.push_back(std::to_string(request) + " " + std::string(rt::clip(w.brw.Cell(w.brw.Selected(), 1))));
        if (request == DeleteRecord) w.window.hide(w.change);
        return RequestCancelled;
    };
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.requests, (std::vector<std::string>{"3 P003", "1 P003"}));
}

TEST_F(SqlBrowseWindowTest, RecordKeysPressTheirButtonsOnTheChosenRow) {
    ScriptDriver d;
    d.choose("?List", 2)
        .focus("?List")
        .press(key::F5)          // change
        .press(key::CTRL + 'D')  // delete
        .press(key::INSERT)
        .close();
    ActionWindow w(inv.fm, sec.fm);
    w.brw.InitUpdate(w.insert, w.change, w.remove, key::INSERT, key::F5, key::CTRL + 'D');
    // The key comes back unchanged, both for F5, which belongs to a button, and for F6, which does
    // not.
    EXPECT_EQ(w.brw.TakeAlertKey(key::F5), key::F5);
    EXPECT_EQ(w.brw.TakeAlertKey(key::F6), key::F6);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    // The numbers are the requests: 2 for change, 3 for delete and 1 for insert. The code stays
    // P002 because the hook cancels and the selection does not move.
    EXPECT_EQ(w.requests, (std::vector<std::string>{"2 P002", "3 P002", "1 P002"}));
}

TEST_F(SqlBrowseWindowTest, ToolbarActsOnTheListInUse) {
    // The selected row counts from 1 and the vector from 0, hence the subtraction. With no row
    // selected, at() throws instead of reading outside the rows.
    auto selected = [](const Screen& s, const char* list) {
        const auto& c = s.control(list);
        return c.rows.at(std::size_t(c.selected - 1)).at(0);
    };
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The browse's own tips; the others are the toolbar's.
         for (const auto& [item, tip] : {std::pair{"?Toolbar:Bottom", "Go to the Last Page"},
                                         {"?Toolbar:Top", "Go to the First Page"},
                                         {"?Toolbar:PageDown", "Go to the Next Page"},
                                         {"?Toolbar:PageUp", "Go to the Prior Page"},
                                         {"?Toolbar:Down", "Go to the Next Record"},
                                         {"?Toolbar:Up", "Go to the Prior Record"},
                                         {"?Toolbar:Insert", "Insert a new Record"},
                                         {"?Toolbar:Change", "Modifica el registro resaltado"}})
             EXPECT_EQ(s.control(item).tip, tip) << item;
     })
        .focus("?List")
        .accept("?Toolbar:PageDown")
        .accept("?Toolbar:Down")
        .inspect([&](const Screen& s) {
            // A page down goes from P001 to P011 and a step down to P012. This is also the row on
            // which the change button is pressed next.
            EXPECT_EQ(selected(s, "?List"), "P012");
            EXPECT_TRUE(s.shown("?Toolbar:Locate"));  // this list has a locator
            EXPECT_TRUE(s.control("?Toolbar:Change").enabled);
        })
        .accept("?Toolbar:Change")
        .focus("?Users")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?Toolbar:Locate"));
            EXPECT_FALSE(s.shown("?Toolbar:Change"));  // no buttons of its own
        })
        .accept("?Toolbar:Bottom")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(selected(s, "?Users"), "GINA");
            EXPECT_EQ(selected(s, "?List"), "P012");  // the other list stays
        })
        .focus("?List")
        .accept("?Toolbar:Up")
        .accept("?Toolbar:Locate")
        .inspect([&](const Screen& s) {
            EXPECT_EQ(selected(s, "?List"), "P011");
            EXPECT_EQ(s.focusName(), "?Locator");
            EXPECT_TRUE(s.control("?Locator").selectWhole);  // what is typed replaces the last search
        })
        .close();
    ActionWindow w(inv.fm, sec.fm);
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(w.requests, (std::vector<std::string>{"2 P012"}));
}

// What the user does on a query list in its window: the keys that read on
// past either end of the page, a search typed into the locator (the list
// then has the focus on its first row), and heading clicks.
TEST_F(SqlBrowseWindowTest, EveryKeyAndClickOfTheListReadsWhereItShould) {
    const auto onRow = [](int row, int k) {
        // The inner lambda copies row and k, because it is called later, when the table is run and
        // onRow has long returned.
        return [=](ScriptDriver& d) { d.choose("?List", row).focus("?List").press(k); };
    };
    // Every gesture runs in a new window, so it starts from P001 in ascending order. A row of the
    // table gives the heading or the focus only where it differs from the defaults.
    const struct {
        const char* name;
        std::function<void(ScriptDriver&)> gesture;
        const char* selected;  // the code on the highlighted row of "?List"
        const char* heading = "<+Código>";
        const char* focus = "?List";
    } rows[] = {
        {"Down past the page", onRow(10, key::DOWN), "P011"},
        {"Up on the first row", onRow(1, key::UP), "P001"},
        {"Page down", onRow(1, key::PGDN), "P011"},
        {"Ctrl+End", onRow(3, key::CTRL + key::END), "P040"},
        {"Ctrl+Home",
         [onRow](ScriptDriver& d) {
             onRow(3, key::CTRL + key::END)(d);
             d.press(key::CTRL + key::HOME);
         },
         "P001"},
        // The thumb dragged turns a page the way it went, reading on at either end.
        {"thumb dragged down", [](ScriptDriver& d) { d.choose("?List", 2).dragThumb("?List", true); }, "P012"},
        {"thumb dragged down twice",
         [](ScriptDriver& d) { d.choose("?List", 2).dragThumb("?List", true).dragThumb("?List", true); }, "P022"},
        {"thumb dragged up",
         [onRow](ScriptDriver& d) {
             onRow(1, key::PGDN)(d);
             d.dragThumb("?List", false);
         },
         "P001"},
        {"thumb dragged up from the bottom",
         [onRow](ScriptDriver& d) {
             onRow(3, key::CTRL + key::END)(d);
             d.dragThumb("?List", false);
         },
         "P030"},
        {"search", [](ScriptDriver& d) { d.type("?Locator", "P02").press(key::TAB); }, "P020"},
        {"Ctrl+click on a row", [](ScriptDriver& d) { d.chooseWith("?List", 4, key::ctrl(key::MOUSE_LEFT)); }, "P004"},
        {"heading", [](ScriptDriver& d) { d.clickHeader("?List", 2); }, "P004", "Código"},
        {"same heading twice", [](ScriptDriver& d) { d.clickHeader("?List", 1); }, "P040", "<-Código>"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ScriptDriver d;
        r.gesture(d);
        d.inspect([&](const Screen& s) {
             const auto& c = s.control("?List");
             // Stops this inspection when nothing is selected, since the next line uses selected -
             // 1 as an index.
             ASSERT_GE(c.selected, 1);
             EXPECT_EQ(c.rows.at(std::size_t(c.selected - 1)).at(0), r.selected);
             EXPECT_EQ(c.columns.at(0), r.heading);
             EXPECT_EQ(s.focusName(), r.focus);
         }).close();
        ActionWindow w(inv.fm, sec.fm);
        w.Run();
        EXPECT_TRUE(d.ok()) << d.account();
    }
}

TEST_F(SqlBrowseWindowTest, DraggedHeadingMovesTheColumnAndTheFormatKeepsIt) {
    rt::Settings ini(folder + "/lists.ini");
    // Gives both windows the same settings and names, so the second one finds what the first has
    // stored.
    auto keep = [&](SqlBrowse& b) {
        b.FormatSettings = &ini;
        b.ProcName = "ConsultaSQL";
        b.InstanceName = "Lista";
        b.SaveFormat = true;
    };
    ScriptDriver d;
    d.clickHeader("?List", 2)  // sorted by description
        .dragHeading("?List", 1, 3)
        .inspect([](const Screen& s) {
            const auto& c = s.control("?List");
            EXPECT_EQ(c.columns, (std::vector<std::string>{"<+Descripción>", "Precio", "Código", "Tipo"}));
            EXPECT_EQ(c.rows.at(0).at(2), "P004");  // the cells follow their heading
            EXPECT_EQ(c.sortColumn, 1);
        })
        .close();
    {
        // The block ends the first window, after its format is stored, before the second is built
        // on the same files.
        ActionWindow w(inv.fm, sec.fm);
        keep(w.brw);
        w.brw.AllowSwapping(true);
        w.Run();
        w.brw.UpdateFormat();
    }
    EXPECT_TRUE(d.ok()) << d.account();
    ActionWindow again(inv.fm, sec.fm);
    keep(again.brw);
    again.brw.ApplyOrder(true);
    EXPECT_EQ(again.brw.ColumnOrder(),
              (std::vector<std::string>{"INV:DESCRIP", "INV:PRECIO", "INV:CODPRO", "INV:TIPINV"}));
    // The sort column is stored as a place: the description was clicked as column 2 and stands
    // first after the drag.
    EXPECT_EQ(again.brw.GetSortColumn(), 1);
    // Without swapping the headings do not move: a drop leaves the drag as it was.
    EXPECT_FALSE(again.window.control(again.list).movableColumns);
    // The event reports heading 1 dropped at place 2. As swapping was not allowed here, the order
    // stays and the drag is not ended, so DragColumn still gives 1.
    again.brw.TakeEvent(event::columnMoved(1), again.list, 2);
    EXPECT_EQ(again.brw.ColumnOrder().front(), "INV:DESCRIP");
    EXPECT_EQ(again.brw.DragColumn(), 1);
    EXPECT_EQ(again.brw.SwapColumns(1, 2), 0);
}

TEST_F(SqlBrowseTest, MovedColumnsRenumberAndTheSortColumnFollows) {
    brw.AddColumn("INV:TIPINV", "Tipo", "@n3", KEYINV04);
    brw.AllowSwapping(true);
    brw.ApplyOrder(true);
    struct Case {
        int from, to, sortBefore, sortAfter;
        std::vector<std::string> order;
    };
    const std::string C = "INV:CODPRO", D = "INV:DESCRIP", P = "INV:PRECIO", T = "INV:TIPINV";
    // Moving 1 to 4 shifts the others one place left, so a list sorted by 1 ends at 4 and one
    // sorted by 3 ends at 2. Moving 4 to 2 pushes the description from 2 to 3. Moving 2 to 3 does
    // not touch place 4.
    for (const Case& c : {Case{1, 4, 1, 4, {D, P, T, C}}, Case{1, 4, 3, 2, {D, P, T, C}},
                          Case{4, 2, 2, 3, {C, T, D, P}}, Case{2, 3, 4, 4, {C, P, D, T}}}) {
        Host h;
        SqlBrowse b{h, h.list, inv.fm, "INV"};
        b.AddColumn("INV:CODPRO", "Código", "@s10", KEYINV01);
        b.AddColumn("INV:DESCRIP", "Descripción", "@s30", KEYINV02);
        // Here the price is given a key as well, so the case sorted by column 3 works in a list
        // that is read by pages.
        b.AddColumn("INV:PRECIO", "Precio", "@n10.2", KEYINV01);
        b.AddColumn("INV:TIPINV", "Tipo", "@n3", KEYINV04);
        b.AllowSwapping(true);
        b.ApplyOrder(true);
        b.HeaderClick(c.sortBefore);
        // The first call fixes the column being dragged and the second one is ignored, otherwise
        // DropColumn would move c.to onto itself. The drop also ends the drag, so DragColumn is 0
        // again.
        b.SetDragColumn(c.from);
        b.SetDragColumn(c.to);  // a drag under way keeps its column
        b.DropColumn(c.to);
        EXPECT_EQ(b.ColumnOrder(), c.order) << c.from << "->" << c.to;
        EXPECT_EQ(b.GetSortColumn(), c.sortAfter) << c.from << "->" << c.to << " sorted by " << c.sortBefore;
        EXPECT_EQ(b.DragColumn(), 0);
    }
    // A swap takes the sort column along.
    EXPECT_EQ(brw.SwapColumns(1, 3), level::Notify);
    EXPECT_EQ(brw.GetSortColumn(), 3);
    EXPECT_EQ(brw.Heading(3), "<+Código>");
}

}  // namespace
}  // namespace clinora::ui::test
