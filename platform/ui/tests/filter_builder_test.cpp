// The query builder: rows to a condition (precedence, parentheses, the
// value rules of each operator and type), the row editing rules and the
// queries kept by name in a settings file; the rows edited in place in a
// list, and the windows that name, list and delete saved queries.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/filter_builder.hpp"
#include "platform/ui/testing/query_rows_window.hpp"
#include "platform/ui/testing/sample_files.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui::test {
namespace {

// Field numbers count from 1 and follow the order of the fields in peopleDef: F_CODE is 2 and
// F_DAY is 6. A field added there needs its number at the same place here.
enum { F_NAME = 1, F_CODE, F_A, F_B, F_C, F_DAY };

data::FileDef peopleDef() {
    data::FileDef d;
    d.label = "PERSONAS";
    d.prefix = "PER";
    // The two texts are one longer than their pictures show, 31 for @s30 and 11 for @s10, which
    // leaves room for the end of the string.
    d.fields = {{"NAME", data::FieldType::CString, 31, 0}, {"CODE", data::FieldType::CString, 11, 0},
                {"A", data::FieldType::Long, 0, 0},        {"B", data::FieldType::Long, 0, 0},
                {"C", data::FieldType::Decimal, 9, 2},     {"DAY", data::FieldType::Long, 0, 0}};
    return d;
}

struct Recorder : rt::MessageSink {
    std::vector<std::string> texts;
    // Keeps "title: text" and answers OK at once, so a refusal inside the builder neither blocks
    // the test nor goes unseen.
    unsigned ask(const rt::MessageRequest& r) override {
        texts.push_back(r.title + ": " + r.text);
        return rt::BUTTON_OK;
    }
};

struct FilterBuilderTest : ::testing::Test {
    data::FileDef def = peopleDef();
    // Declared after def because it is built from it; members are initialized in the order of
    // declaration.
    data::Record rec{def};
    FilterBuilder fb;
    Recorder recorder;
    rt::MessageSink* before = nullptr;
    void SetUp() override {
        before = rt::setMessageSink(&recorder);
        fb.AddCol("Nombre", {&rec, F_NAME, "PER.NAME"}, FilterText, "@s30");
        // The last argument makes the case count: this column is compared as PER.CODE, while
        // Nombre is compared as UPPER(PER.NAME).
        fb.AddCol("Codigo", {&rec, F_CODE, "PER.CODE"}, FilterText, "@s10", true);
        fb.AddCol("A", {&rec, F_A, "PER.A"}, 3, "@n5");
        fb.AddCol("B", {&rec, F_B, "PER.B"}, 3, "@n5");
        fb.AddCol("C", {&rec, F_C, "PER.C"}, 3, "@n9.2");
        fb.AddCol("Dia", {&rec, F_DAY, "PER.DAY"}, FilterDate, "@d6");
    }
    // The recorder is a member and goes away with the test, so the former sink has to be put back
    // first.
    void TearDown() override { rt::setMessageSink(before); }
    // Fills the record that the columns were registered with, so the next Filter().test() judges
    // these values. The name goes into both text fields, so one value can try either column. It
    // clears first, so an omitted day is not left over from an earlier row.
    void row(std::string name, std::string a, std::string b, std::string c, std::string day = "") {
        rec.clear();
        rec.setText(F_NAME, name);
        rec.setText(F_CODE, name);
        rec.setText(F_A, a);
        rec.setText(F_B, b);
        rec.setText(F_C, c);
        if (!day.empty()) rec.setValue(F_DAY, rt::deformat(day, "@d6"));
    }
};

TEST_F(FilterBuilderTest, ConnectorsGiveAndOverOrWithParentheses) {
    // A connector stands after its row: "AND (..." opens the parenthesis in front of B, and "...)
    // DONE" closes it behind C.
    fb.Rows = {{"A", "Equal", "1", "AND (..."}, {"B", "Equal", "2", "OR"}, {"C", "Equal", "3", "...) DONE"}};
    ASSERT_TRUE(fb.GenerateFilter());
    SqlText s = fb.Filter().sql();
    // Values appear as ? and travel in params in row order, so no typed text becomes part of the
    // SQL.
    EXPECT_EQ(s.text, "(PER.A = ? AND (PER.B = ? OR PER.C = ?))");
    ASSERT_EQ(s.params.size(), 3u);
    struct Case {
        const char *a, *b, *c;
        bool passes;
    };
    // With A AND (B OR C), 1-0-3 passes through C, while 0-2-3 fails on A although both others
    // match.
    for (const Case& c : {Case{"1", "2", "0", true}, Case{"1", "0", "3", true}, Case{"0", "2", "3", false},
                          Case{"1", "0", "0", false}}) {
        row("x", c.a, c.b, c.c);
        EXPECT_EQ(fb.Filter().test(), c.passes) << c.a << c.b << c.c;
    }
    // Without the parentheses AND binds first.
    fb.Rows = {{"A", "Equal", "1", "AND"}, {"B", "Equal", "2", "OR"}, {"C", "Equal", "3", "DONE"}};
    ASSERT_TRUE(fb.GenerateFilter());
    // Read as (A AND B) OR C, so C = 3 is enough. The same record would fail the query with
    // parentheses above, because A is 0.
    row("x", "0", "0", "3");
    EXPECT_TRUE(fb.Filter().test());
}

TEST_F(FilterBuilderTest, UnusableQueriesGiveNoFilter) {
    struct Case {
        std::vector<FilterRow> rows;
        const char* error;
    };
    // An empty query and one that stops at AND are just unfinished and give no error text. An open
    // parenthesis, a word in a number column and a day that does not exist each say what is wrong.
    for (const Case& c : {
             Case{{}, ""},
             Case{{{"A", "Equal", "1", "AND"}}, ""},
             Case{{{"A", "Equal", "1", "AND (..."}, {"B", "Equal", "2", "DONE"}},
                  "Los paréntesis de la consulta no se corresponden."},
             Case{{{"A", "Equal", "uno", "DONE"}}, "El valor «uno» de la columna A no es un número."},
             Case{{{"Dia", "Equal", "31/02/2024", "DONE"}}, "La fecha «31/02/2024» de la columna Dia no es válida."},
         }) {
        fb.Rows = c.rows;
        EXPECT_FALSE(fb.GenerateFilter());
        // A refused query leaves no condition behind, so a caller that reads the filter gets an
        // empty one, not half of it.
        EXPECT_EQ(fb.GetFilter(), "");
        EXPECT_EQ(fb.Error(), c.error);
    }
}

TEST_F(FilterBuilderTest, ValuesFollowTheirOperatorAndType) {
    struct TextCase {
        FilterRow r;
        const char* sql;
        const char* param;
        const char* name;
        bool passes;
    };
    // In LIKE patterns the user's own % and _ are escaped and only the builder's % is a wildcard.
    // "50%" becomes 50\%%, which matches "50% menos" but not "500 gramos"; "a_b" becomes %A\_B%,
    // which does not match "xaxbx". In Codigo the case counts, so "aBC" does not end with "Bc".
    for (const TextCase& c : {
             // Both sides are in capitals, so o'brien matches, and the apostrophe stays single
             // because the value is a parameter.
             TextCase{{"Nombre", "Equal", "O'Brien", "DONE"}, "UPPER(PER.NAME) = ?", "O'BRIEN", "o'brien", true},
             TextCase{{"Nombre", "Begins With", "50%", "DONE"},
                      "UPPER(PER.NAME) LIKE ? ESCAPE '\\'",
                      "50\\%%",
                      "500 gramos",
                      false},
             TextCase{{"Nombre", "Begins With", "50%", "DONE"},
                      "UPPER(PER.NAME) LIKE ? ESCAPE '\\'",
                      "50\\%%",
                      "50% menos",
                      true},
             TextCase{{"Nombre", "Contains", "a_b", "DONE"},
                      "UPPER(PER.NAME) LIKE ? ESCAPE '\\'",
                      "%A\\_B%",
                      "xaxbx",
                      false},
             TextCase{{"Codigo", "Ends With", "Bc", "DONE"}, "PER.CODE LIKE ? ESCAPE '\\'", "%Bc", "aBC", false},
             TextCase{
                 {"Codigo", "Not Ends With", "Bc", "DONE"}, "PER.CODE NOT LIKE ? ESCAPE '\\'", "%Bc", "aBc", false},
         }) {
        fb.Rows = {c.r};
        ASSERT_TRUE(fb.GenerateFilter()) << c.r.op;
        SqlText s = fb.Filter().sql();
        EXPECT_EQ(s.text, c.sql);
        ASSERT_EQ(s.params.size(), 1u);
        EXPECT_EQ(s.params[0].toString(), c.param);
        // Sets the name and the code alike, so the same step serves the cases on either column.
        row(c.name, "0", "0", "0");
        EXPECT_EQ(fb.Filter().test(), c.passes) << c.r.op << " " << c.name;
    }
}

TEST_F(FilterBuilderTest, RangesAndListsSplitTheValue) {
    struct Case {
        FilterRow r;
        std::size_t params;
        const char* a;
        const char* name;
        bool passes;
    };
    // Both ends of a range belong to it, so 5 lies between 1 and 5. The ends may be parted by
    // "and" or a comma; list items by commas or spaces, with outer parentheses dropped, so "(x y)"
    // gives two values. An empty text counts as null.
    for (const Case& c : {
             Case{{"A", "Between", "1 and 5", "DONE"}, 2, "5", "x", true},
             Case{{"A", "Between", "1,5", "DONE"}, 2, "6", "x", false},
             Case{{"A", "Not Between", "1, 5", "DONE"}, 2, "6", "x", true},
             Case{{"A", "Between", "15", "DONE"}, 0, "99", "x", true},  // no second end: no condition
             Case{{"A", "IN", "1, 2,3", "DONE"}, 3, "2", "x", true},
             Case{{"Nombre", "IN", "a, b ,c", "DONE"}, 3, "0", "B", true},
             Case{{"Codigo", "IN", "a, b ,c", "DONE"}, 3, "0", "B", false},  // case counts there
             Case{{"Nombre", "Not IN", "(x y)", "DONE"}, 2, "0", "z", true},
             Case{{"Nombre", "Is Null", "", "DONE"}, 0, "0", "", true},
             Case{{"Nombre", "Not Null", "", "DONE"}, 0, "0", "", false},
         }) {
        fb.Rows = {c.r};
        // True even for the range without a second end: the query is well formed, its row just
        // adds no condition and every record passes.
        ASSERT_TRUE(fb.GenerateFilter()) << c.r.op << c.r.value;
        EXPECT_EQ(fb.Filter().sql().params.size(), c.params) << c.r.op << c.r.value;
        row(c.name, c.a, "0", "0");
        EXPECT_EQ(fb.Filter().test(), c.passes) << c.r.op << c.r.value;
    }
    fb.Rows = {{"Nombre", "IN", "a, b ,c", "DONE"}};
    ASSERT_TRUE(fb.GenerateFilter());
    // One ? for each item, three here; the spaces around b have been trimmed.
    EXPECT_EQ(fb.GetFilter(), "UPPER(PER.NAME) IN (?,?,?)");
}

TEST_F(FilterBuilderTest, DatesAreReadThroughTheColumnPicture) {
    // The value is split at the comma and each half is read as day/month/year through @d6.
    fb.Rows = {{"Dia", "Between", "01/03/2024, 31/03/2024", "DONE"}};
    ASSERT_TRUE(fb.GenerateFilter());
    // One day inside the range and the first day after its end.
    for (auto [day, passes] : {std::pair{"15/03/2024", true}, std::pair{"01/04/2024", false}}) {
        row("x", "0", "0", "0", day);
        EXPECT_EQ(fb.Filter().test(), passes) << day;
    }
    fb.Rows = {{"Dia", "IN", "15/03/2024,16/03/2024", "DONE"}};
    ASSERT_TRUE(fb.GenerateFilter());
    // The parameter is the number that the picture gives for the date, the same form that row()
    // stores in the record, not the typed text.
    EXPECT_EQ(fb.Filter().sql().params.at(0).toLong(), rt::deformat("15/03/2024", "@d6").toLong());
}

TEST_F(FilterBuilderTest, UndescribedRowsAddNothingButTheirConnectorCounts) {
    // Operators are matched with their exact capitals, so "equal" is unknown, and Nada is not a
    // column. Both rows drop out, and no stray OR remains in front of B.
    fb.Rows = {{"A", "equal", "1", "OR"}, {"Nada", "Equal", "1", "OR"}, {"B", "Equal", "2", "DONE"}};
    ASSERT_TRUE(fb.GenerateFilter());
    EXPECT_EQ(fb.GetFilter(), "PER.B = ?");
}

TEST_F(FilterBuilderTest, EditingKeepsTheQueryEnded) {
    // Returns the row's place, counted from 1, as ChangeRow and DeleteRow expect it.
    EXPECT_EQ(fb.AddRow(), 1);
    fb.ChangeRow(1, {"A", "Equal", "1", "...) AND"});
    fb.AddRow();
    EXPECT_EQ(fb.Rows[0].connection, "...) AND");
    // Takes the added row away and turns the connector before it back into an ending. The
    // parenthesis stays: "...) AND" becomes "...) DONE", not plain DONE.
    fb.CancelAddedRow();  // back to ending the query
    EXPECT_EQ(fb.Rows.size(), 1u);
    EXPECT_EQ(fb.Rows[0].connection, "...) DONE");
    // The reverse step: a row that ended the query must join the new one, and again its
    // parenthesis is kept.
    fb.AddRow();
    EXPECT_EQ(fb.Rows[0].connection, "...) AND");
    fb.ChangeRow(2, {"B", "Equal", "2", "OR"});
    fb.AddRow();
    fb.ChangeRow(3, {"C", "Equal", "3", "...) DONE"});
    // Row 2 had OR, which would leave the query open once row 3 is gone, so it takes over "...)
    // DONE".
    fb.DeleteRow(3);  // its ending moves to the new last row
    EXPECT_EQ(fb.Rows.back().connection, "...) DONE");
    fb.AddRow();
    fb.ChangeRow(1, {"A", "Equal", "1", "DONE"});  // ends early: the rest goes
    EXPECT_EQ(fb.Rows.size(), 1u);
    // Dropped text is "column;value". The [+] mark behind the heading is ignored, and the row is
    // added with Equal.
    EXPECT_TRUE(fb.Drop("Nombre[+];Smith"));
    EXPECT_FALSE(fb.Drop("Apellido;Smith"));
    EXPECT_FALSE(fb.Drop(""));
    // One row was left and only the first of the three drops added another; the refused ones
    // changed nothing.
    ASSERT_EQ(fb.Rows.size(), 2u);
    EXPECT_EQ(fb.Rows[0].connection, "AND");
    EXPECT_EQ(fb.Rows[1], (FilterRow{"Nombre", "Equal", "Smith", "DONE"}));
    // A number dropped as its list shows it is read through the column's picture.
    EXPECT_TRUE(fb.Drop("C;1,500.25"));
    EXPECT_EQ(fb.Rows.back(), (FilterRow{"C", "Equal", "1500.25", "DONE"}));
    EXPECT_TRUE(fb.GenerateFilter());
}

TEST_F(FilterBuilderTest, QueriesAreSavedListedLoadedAndDeletedByName) {
    const std::string folder = freshFolder("queries");
    rt::Settings ini(folder + "/consultas.ini");
    fb.Ini = &ini;
    fb.AppName = "Clinora";
    fb.ProcName = "ConsultaSQL";
    std::string asked = "Caros";
    // Takes the place of the name window. It captures asked by reference, so each later assignment
    // changes the next answer.
    fb.AskQueryName = [&] { return asked; };

    // Ends in OR, so it cannot be saved yet. The comma inside the value is there to show that
    // saving and loading keep it whole.
    fb.Rows = {{"Nombre", "Begins With", "a,b", "OR"}};
    EXPECT_FALSE(fb.Save());  // not ended: nothing written
    EXPECT_EQ(recorder.texts.back(), "Error!: Query is not terminated by 'DONE' or '...) DONE'");
    EXPECT_TRUE(ini.fetchQueue("Clinora_ConsultaSQL_Caros").empty());

    fb.Rows.back().connection = "DONE";
    ASSERT_TRUE(fb.Save());
    EXPECT_EQ(fb.CurrentQuery, "Caros");
    fb.Rows.push_back({"A", "Greater Than", "5", "DONE"});
    // The first row has to stop ending the query, now that a second one follows it.
    fb.Rows[0].connection = "AND";
    ASSERT_TRUE(fb.Save());  // the loaded query is overwritten, no name asked
    asked = "Caros";
    // SaveAs refuses a name in use even when it is that of the loaded query, and leaves
    // CurrentQuery as it was.
    EXPECT_FALSE(fb.SaveAs());  // a name in use
    EXPECT_EQ(recorder.texts.back(), "Error!: This Query name already exists!");
    EXPECT_EQ(fb.CurrentQuery, "Caros");
    asked = "Baratos";
    ASSERT_TRUE(fb.SaveAs());
    EXPECT_EQ(fb.QueryNames(), (std::vector<std::string>{"Caros", "Baratos"}));

    // Empties the rows, so that what is compared next can only have come from the file.
    fb.Reset();
    ASSERT_TRUE(fb.Load("Caros"));
    EXPECT_EQ(fb.Rows,
              (std::vector<FilterRow>{{"Nombre", "Begins With", "a,b", "AND"}, {"A", "Greater Than", "5", "DONE"}}));
    EXPECT_TRUE(fb.DeleteQuery("Caros"));
    EXPECT_FALSE(fb.Load("Caros"));
    asked = "Nuevos";
    // Also lets go of the current name, so that Save asks for one and takes Nuevos.
    fb.Reset();
    fb.Rows = {{"A", "Equal", "1", "DONE"}};
    ASSERT_TRUE(fb.Save());
    EXPECT_EQ(fb.QueryNames(), (std::vector<std::string>{"Baratos", "Nuevos"}));
    // Slots 1 to 3 were given to Caros, Baratos and Nuevos. Deleting Caros empties slot 1 without
    // moving the others, and QueryNames skips it, so ENTRIES is not the number of queries.
    EXPECT_EQ(ini.fetchNumber("Clinora_ConsultaSQL_QUERIES", "ENTRIES"), 3);  // the deleted slot stays
    std::filesystem::remove_all(folder);
}

// --- the rows in a list, and the windows of saved queries ---

using testing::ScriptDriver;
using testing::Screen;

// Column cell rows: 1 Nombre ... 3 A; operators: 1 Equal, 11 Begins With;
// connectors: 1 AND, 3 "...) AND", 4 OR, 7 DONE.
TEST_F(FilterBuilderTest, InsertedRowsFollowUntilOneEndsTheQueryAndAGivenUpOneEndsItAgain) {
    struct Case {
        int connector;
        std::string endsAgain;
    };
    for (const Case& c : {Case{1, "DONE"}, Case{3, "...) DONE"}, Case{4, "DONE"}}) {
        // The builder lives through all three rounds, so each has to start without the rows of the
        // one before.
        fb.Reset();
        QueryRowsWindow w(fb);
        ScriptDriver d;
        // ?EIP:Filas:1 to 4 are the cells edited in place: column, operator, value and connector.
        // ENTER accepts the row, and because its connector does not end the query, another row
        // opens at once; ESC gives up only that new one.
        d.focus("?Filas")
            .press(key::INSERT)
            .choose("?EIP:Filas:1", 1)
            .choose("?EIP:Filas:2", 11)
            .type("?EIP:Filas:3", "ra")
            .choose("?EIP:Filas:4", c.connector)
            .press(key::ENTER)
            .inspect([](const Screen& s) {
                // The next row opened by itself, ending the query.
                EXPECT_EQ(s.control("?Filas").rows.size(), 2u);
                EXPECT_EQ(s.focusName(), "?EIP:Filas:1");
                EXPECT_EQ(s.value("?EIP:Filas:4"), "DONE");
            })
            .press(key::ESC)
            .close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        // Dropping the open row turns AND and OR into DONE, and "...) AND" into "...) DONE".
        EXPECT_EQ(fb.Rows, (std::vector<FilterRow>{{"Nombre", "Begins With", "ra", c.endsAgain}})) << c.connector;
        EXPECT_EQ(fb.GenerateFilter(), c.endsAgain == "DONE");  // a ")" with no "(" is refused
    }
}

TEST_F(FilterBuilderTest, ChangingARowInTheListKeepsTheQueryEndedAndRefusesABadValue) {
    fb.Rows = {{"Nombre", "Equal", "a", "AND"}, {"A", "Equal", "1", "OR"}, {"B", "Equal", "2", "DONE"}};
    QueryRowsWindow w(fb);
    ScriptDriver d;
    // Choosing with true opens the row for editing. DONE on row 1 cuts three rows to one. The
    // refused "uno" raises a box and leaves the edit open with the focus on the value, so typing
    // goes on there. OR then opens a second row, ESC drops it, and DEL removes the last one left.
    d.choose("?Filas", 1, true)
        .choose("?EIP:Filas:4", 7)  // DONE: the rows after it go
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Filas").rows.size(), 1u); })
        .choose("?Filas", 1, true)
        .choose("?EIP:Filas:1", 3)  // A, a number
        .type("?EIP:Filas:3", "uno")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:Filas:3"); })
        .type("?EIP:Filas:3", "5")
        .choose("?EIP:Filas:4", 4)  // OR on the last row: a row to follow opens
        .press(key::ENTER)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?Filas").rows.size(), 2u); })
        .press(key::ESC)
        .focus("?Filas")
        .press(key::DEL)
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    // The same words that GenerateFilter gives for this value, here already shown when the row is
    // accepted.
    EXPECT_EQ(d.messages().at(0).text, "El valor «uno» de la columna A no es un número.");
    EXPECT_TRUE(fb.Rows.empty());
}

struct SavedQueries : FilterBuilderTest {
    std::string folder = freshFolder("saved-queries");
    // Needs folder, so it is declared after it.
    rt::Settings ini{folder + "/consultas.ini"};
    void SetUp() override {
        // The base comes first, as it sets the columns and the message sink; TearDown goes the
        // other way round.
        FilterBuilderTest::SetUp();
        fb.Ini = &ini;
        fb.AppName = "Clinora";
        fb.ProcName = "ConsultaSQL";
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        FilterBuilderTest::TearDown();
    }
    // SaveAs with a name does not ask for one. The ASSERT leaves only this helper when it fails,
    // not the test that called it.
    void save(const std::string& name, FilterRow row) {
        fb.Reset();
        fb.Rows = {row};
        ASSERT_TRUE(fb.SaveAs(name));
    }
};

TEST_F(SavedQueries, TheQueryNameWindowRefusesNamesTheFileCouldNotKeepApart) {
    save("Caros", {"A", "Greater Than", "5", "DONE"});
    struct Case {
        std::string typed, why;
    };
    // "queries" is refused because the list of names is kept in the section
    // Clinora_ConsultaSQL_QUERIES, and sections ignore case: a query of that name would share it.
    // Brackets are refused because they delimit section names in the file.
    const Case refused[] = {
        {"", "Escriba el nombre de la consulta."},
        {"Caros", "This Query name already exists!"},
        {"CAROS", "This Query name already exists!"},  // the file's sections ignore case
        {"queries", "El nombre «queries» está reservado; elija otro."},
        {"a]b", "El nombre de la consulta no puede llevar corchetes ([ ])."},
    };
    ScriptDriver d;
    // All refusals happen in one opened window: each box leaves it open with the focus back on the
    // name, ready for the next try.
    for (const Case& c : refused)
        d.type("?QueryName", c.typed).accept("?Ok").answer(rt::BUTTON_OK).inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?QueryName");
        });
    // The spaces around the name are cut off, so the result is "Baratos".
    d.type("?QueryName", "  Baratos ").accept("?Ok");
    EXPECT_EQ(AskQueryNameWindow(fb), "Baratos");
    ASSERT_TRUE(d.ok()) << d.account();
    // Exactly one box for each refused name, which also makes the indexes in the loop below valid.
    ASSERT_EQ(d.messages().size(), std::size(refused));
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        EXPECT_EQ(d.messages()[i].title, "Error!");
        EXPECT_EQ(d.messages()[i].text, refused[i].why);
    }
    EXPECT_EQ(d.lastState("QueryName").props.title, "Nombre de la consulta");
    EXPECT_EQ(d.lastState("QueryName").control("?Prompt:QueryName")->text, "&Nombre de la consulta:");

    ScriptDriver cancel;
    // Cancelling drops the typed name; the empty result tells the caller that none was given.
    cancel.type("?QueryName", "Nuevos").accept("?Cancel");
    EXPECT_EQ(AskQueryNameWindow(fb), "");
    EXPECT_TRUE(cancel.ok()) << cancel.account();
}

TEST_F(SavedQueries, TheQueryListLoadsOrDeletesAndDoesNotOpenEmpty) {
    {
        ScriptDriver none;
        // With nothing saved it returns at once, without opening the window; the empty script
        // would otherwise fail on a window that waits.
        EXPECT_FALSE(fb.ChooseQuery());
        EXPECT_TRUE(none.windowsOpened().empty());
    }
    save("Caros", {"A", "Greater Than", "5", "DONE"});
    save("Baratos", {"A", "Less Than", "2", "DONE"});
    // Clears what save() left in the builder, so the rows checked later must come from the chosen
    // query.
    fb.Reset();
    ScriptDriver d;
    // After No the same row is still selected, so Delete is pressed again without choosing. After
    // Yes, Baratos has moved up to row 1, and choosing that with true loads it and closes the
    // window.
    d.inspect([](const Screen& s) {
         EXPECT_EQ(s.state().props.title, "Consultas guardadas");
         ASSERT_EQ(s.control("?QueryList").rows.size(), 2u);
         EXPECT_EQ(s.control("?QueryList").rows[0][0], "Caros");
     })
        .choose("?QueryList", 1)
        .accept("?Delete")
        .answer(rt::BUTTON_NO)
        .accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?QueryList").rows.size(), 1u); })
        .choose("?QueryList", 1, true);
    EXPECT_TRUE(fb.ChooseQuery());
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().at(0).title, "Ok to delete this query?");
    EXPECT_EQ(d.messages().at(0).text, "Please confirm!");
    EXPECT_EQ(fb.CurrentQuery, "Baratos");
    EXPECT_EQ(fb.Rows, (std::vector<FilterRow>{{"A", "Less Than", "2", "DONE"}}));
    // The deleted query's slot and its own section are both empty in the file, so neither the name
    // nor the rows come back.
    EXPECT_EQ(ini.fetch("Clinora_ConsultaSQL_QUERIES", "ENTRY_1"), "");
    EXPECT_EQ(ini.fetch("Clinora_ConsultaSQL_Caros", "ENTRY_1"), "");

    // The last one deleted: nothing to delete or select any more.
    ScriptDriver last;
    // No row is chosen first: the list opens with its first row selected, so Delete acts on
    // Baratos.
    last.accept("?Delete")
        .answer(rt::BUTTON_YES)
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.control("?Delete").enabled);
            EXPECT_FALSE(s.control("?Select").enabled);
        })
        .accept("?Cancel");
    // False although a query was deleted: the result tells only whether one was loaded.
    EXPECT_FALSE(fb.ChooseQuery());
    EXPECT_TRUE(last.ok()) << last.account();
    EXPECT_TRUE(fb.QueryNames().empty());
}

}  // namespace
}  // namespace clinora::ui::test
