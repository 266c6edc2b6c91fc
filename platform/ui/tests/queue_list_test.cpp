// The list over rows in memory: the form for each request, where an insert
// goes, the keys with and without rows, scrolling by the thumb, and rows
// edited in place in the list.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/queue_list.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui::test {
namespace {

// Members are built in the order they are declared, so the window, the control ids and the rows
// have to stand before ql, which is constructed from them. The list works on this very vector,
// which is why the tests can look at rows after a request.
struct QueueListTest : ::testing::Test {
    Window w;
    int list = w.list("?List").id();
    int insert = w.button("?Insert", "&Agregar").id();
    int change = w.button("?Change", "&Cambiar").id();
    int remove = w.button("?Delete", "&Borrar").id();
    int view = w.button("?View", "&Ver").id();
    std::vector<QueueList::Row> rows{{"1", "uno"}, {"2", "dos"}, {"3", "tres"}};
    std::string code, name;
    QueueList ql{w, list, rows};
    std::vector<int> asked;
    int answer = RequestCompleted;
    void SetUp() override {
        // Column numbers count from 1 here, while a row is indexed from 0: column 1 is r[0] and
        // column 2 is r[1].
        ql.AddField(code, 1);
        ql.AddField(name, 2);
        ql.InsertControl = insert;
        ql.ChangeControl = change;
        ql.DeleteControl = remove;
        ql.ViewControl = view;
        // The form changes the bound strings and leaves the rows alone. Carrying code and name
        // over into a row is the list's work, and that is what the tests look at.
        ql.AskProcedure = [this](int request) {
            asked.push_back(request);
            if (request == InsertRecord) code = "9", name = "nueve";
            if (request == ChangeRecord) name += "!";
            return answer;
        };
        ql.SetCurrent(1);
    }
    std::vector<std::string> codes() {
        std::vector<std::string> v;
        for (const auto& r : rows) v.push_back(r[0]);
        return v;
    }
};

TEST_F(QueueListTest, EachRequestRunsTheFormAndUpdatesTheRows) {
    struct Case {
        bool before;
        int at;
        std::vector<std::string> codes;
        int current;
    };
    // Both cases insert with row 3 current. After it, the new row becomes number 4; before it, the
    // new row takes place 3 and pushes "3" down to place 4. The current row is the new one either
    // way.
    for (const Case& c : {Case{false, 3, {"1", "2", "3", "9"}, 4}, Case{true, 3, {"1", "2", "9", "3"}, 3}}) {
        rows = {{"1", "uno"}, {"2", "dos"}, {"3", "tres"}};
        ql.InsertBefore = c.before;
        ql.SetCurrent(c.at);
        EXPECT_EQ(ql.Ask(InsertRecord), RequestCompleted);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ql.Current(), c.current);
        EXPECT_EQ(w.control(list).rows.size(), 4u);
    }
    // The rows are now those the second case left: 1, 2, 9, 3. Row 2 is still "dos", and the
    // form's change appends "!" to it.
    ql.SetCurrent(2);
    ql.Ask(ChangeRecord);
    EXPECT_EQ(rows[1][1], "dos!");
    answer = RequestCancelled;
    ql.Ask(DeleteRecord);
    EXPECT_EQ(rows.size(), 4u);
    answer = RequestCompleted;
    // Row 4 is the last, so its deletion leaves the selection past the end. It falls back to row
    // 3, and the bound fields are loaded from that row, hence code "9".
    ql.SetCurrent(4);
    ql.Ask(DeleteRecord);
    EXPECT_EQ(codes(), (std::vector<std::string>{"1", "2", "9"}));
    EXPECT_EQ(ql.Current(), 3);
    EXPECT_EQ(code, "9");
}

TEST_F(QueueListTest, KeysPressTheirButtonsAndAnEmptyListTakesOnlyInsert) {
    struct Case {
        int key;
        bool withRows;
        int pressed;
    };
    // The cases without rows stand last because the rows are cleared and not filled again. They
    // also leave the list empty for the two checks of the buttons after the loop.
    for (const Case& c :
         {Case{key::INSERT, true, insert}, Case{key::DEL, true, remove}, Case{key::CTRL + key::ENTER, true, change},
          Case{key::MOUSE_LEFT2, true, change}, Case{key::SHIFT + key::ENTER, true, view},
          Case{key::INSERT, false, insert}, Case{key::DEL, false, 0}, Case{key::CTRL + key::ENTER, false, 0},
          Case{key::SHIFT + key::ENTER, false, 0}}) {
        if (!c.withRows) rows.clear();
        ql.SetCurrent(1);
        // Takes out what is already waiting, such as events from SetCurrent, so that an Accepted
        // event found after the key comes from the key.
        while (w.hasPending()) {
            PendingEvent ev;
            if (!w.nextEvent(ev)) break;
        }
        ql.TakeEvent(event::AlertKey, list, c.key);
        // Stays 0 when no button is pressed, which is the expected value for delete, change and
        // view on an empty list.
        int pressed = 0;
        while (w.hasPending()) {
            PendingEvent ev;
            if (!w.nextEvent(ev)) break;
            if (ev.event == event::Accepted) pressed = ev.control;
        }
        EXPECT_EQ(pressed, c.pressed) << c.key << c.withRows;
    }
    EXPECT_FALSE(w.control(change).enabled);  // no rows: change and delete are off
    EXPECT_TRUE(w.control(insert).enabled);
}

TEST_F(QueueListTest, TheThumbGoesToItsShareOfTheRows) {
    rows.clear();
    for (int i = 1; i <= 50; ++i) rows.push_back({std::to_string(i), ""});
    // With 50 rows, 50 percent is row 25 and 100 percent is row 50. One percent would be half a
    // row and zero percent none, and both give row 1, as rows count from 1.
    for (auto [percent, row] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{50, 25}, std::pair{100, 50}}) {
        ql.TakeThumb(percent);
        EXPECT_EQ(ql.Current(), row) << percent;
    }
    // The thumb left the selection on row 50, and a page back moves it by ten rows to 40.
    ql.ScrollPage(false);
    EXPECT_EQ(ql.Current(), 40);
    // ScrollEnd(false) goes to the first row, and one more step back stays there instead of
    // reaching row 0.
    ql.ScrollEnd(false);
    ql.ScrollOne(false);
    EXPECT_EQ(ql.Current(), 1);
    EXPECT_EQ(code, "1");
}

TEST_F(QueueListTest, ResetFillsFromTheFetchHook) {
    int n = 0;
    // The result of the hook steers the filling: 0 takes the bound fields as a row, 5 skips the
    // record and goes on, 3 ends the reading. Here call 2 is skipped and call 5 ends it, so the
    // calls 1, 3 and 4 make the rows, in place of the three from the fixture.
    ql.Fetch = [&] {
        ++n;
        if (n > 4) return 3;
        if (n == 2) return 5;
        code = std::to_string(n);
        name = "x";
        return 0;
    };
    ql.ResetQueue();
    EXPECT_EQ(codes(), (std::vector<std::string>{"1", "3", "4"}));
    EXPECT_EQ(ql.Current(), 1);
}

// The hook reads every row before the first shows: the wait cursor is on
// while it runs and off after, also when it throws.
TEST_F(QueueListTest, ResetFetchesUnderTheWaitCursor) {
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the hook throws" : "the hook ends");
        testing::ScriptDriver d;
        // The cursor is sampled inside the hook, as it is already off again when ResetQueue
        // returns. The flag also proves that the hook ran at all.
        bool busyInside = false;
        ql.Fetch = [&] {
            busyInside = d.busy();
            if (throws) throw std::runtime_error("fetch");
            return 3;
        };
        if (throws)
            EXPECT_THROW(ql.ResetQueue(), std::runtime_error);
        else
            ql.ResetQueue();
        EXPECT_TRUE(busyInside);
        EXPECT_FALSE(d.busy());
    }
}

// --- edit in place, on a window driven as the user would ---

namespace eip {

using testing::ScriptDriver;
using testing::Screen;

// Three rows; the name is typed in its cell, the kind chosen from a drop list.
class RowsWindow : public WindowManager {
public:
    std::vector<QueueList::Row> rows{{"1", "uno", "a"}, {"2", "dos", "b"}, {"3", "tres", "c"}};
    std::string code, name, kind;
    int list = 0;
    // Built in the constructor's body through a pointer, because it needs the id that
    // window.list() gives only there.
    std::unique_ptr<QueueList> ql;
    std::vector<std::pair<int, int>> ended;  // request, response
    RowsWindow() : WindowManager("Filas") {
        list = window.list("?Filas").picture("40L(2)|M~Código~80L(2)|M~Nombre~40L(2)|M~Tipo~").id();
        other = window.button("?Otro", "&Otro").id();
        window.button("?Salir", "&Salir").standardClose();
        ql = std::make_unique<QueueList>(window, list, rows);
        ql->AddField(code, 1);
        ql->AddField(name, 2);
        ql->AddField(kind, 3);
        ql->UseEIP = true;
        // Columns 2 and 3 get an editable cell and the code column gets none, so an edit starts in
        // column 2. The tests find the cells by the list's name and the column number, as in
        // "?EIP:Filas:2".
        ql->AddCell(2, std::string("@s20"));
        ql->AddCell(3, std::vector<std::string>{"a", "b", "c"});
        ql->EditEnded = [this](int request, int response) { ended.push_back({request, response}); };
    }
    int Init() override {
        const int rc = WindowManager::Init();
        ql->SetCurrent(1);
        return rc;
    }
    int TakeEvent() override {
        // The list sees the event before the window. A result of 0 or more means it has dealt with
        // it and ends the handling; a negative one passes the event on to the window manager.
        if (int r = ql->TakeEvent(Event(), Field(), KeyCode()); r >= 0) return r;
        return WindowManager::TakeEvent();
    }
    int TakeAccepted() override {
        // Counts the presses that get through to the window itself, so a test can tell whether a
        // click survived the question about a changed row.
        if (Field() == other) ++otherPressed;
        return WindowManager::TakeAccepted();
    }
    int other = 0, otherPressed = 0;
    // Counts columns from 0, unlike AddField and AddCell: column(1) gives the names, which are
    // column 2 of the list.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> v;
        for (const auto& r : rows) v.push_back(r[std::size_t(c)]);
        return v;
    }
};

using Strings = std::vector<std::string>;

TEST(QueueListInPlace, KeysStoreOrDropTheRowAndArrowsMoveTheEdit) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        Strings names;
        bool stillEditing;
        int current;
        int response;
    };
    // Each case starts with "DOS" typed in row 2. Editing covers columns 2 and 3, so the first Tab
    // goes to the kind and the second one leaves the row and stores it.
    const Case cases[] = {
        {"Enter stores", {key::ENTER}, {"uno", "DOS", "tres"}, false, 2, RequestCompleted},
        {"Tab past the last cell stores", {key::TAB, key::TAB}, {"uno", "DOS", "tres"}, false, 2, RequestCompleted},
        {"Shift+Tab stays on the first cell",
         {key::SHIFT_TAB, key::ENTER},
         {"uno", "DOS", "tres"},
         false,
         2,
         RequestCompleted},
        {"Esc drops the change", {key::ESC}, {"uno", "dos", "tres"}, false, 2, RequestCancelled},
        {"Down stores and edits the next row", {key::DOWN}, {"uno", "DOS", "tres"}, true, 3, RequestCompleted},
        {"Up stores and edits the row above", {key::UP}, {"uno", "DOS", "tres"}, true, 1, RequestCompleted},
    };
    for (const Case& c : cases) {
        RowsWindow w;
        ScriptDriver d;
        // Choosing with the last argument true opens the row for editing, as the inspection after
        // it confirms: the focus is in the name's cell, which holds the old value and lies over
        // the list.
        d.choose("?Filas", 2, true)
            .inspect([](const Screen& s) {
                EXPECT_EQ(s.focusName(), "?EIP:Filas:2");
                EXPECT_EQ(s.value("?EIP:Filas:2"), "dos");
                EXPECT_EQ(s.control("?EIP:Filas:2").overList, s.control("?Filas").id);
            })
            .type("?EIP:Filas:2", "DOS");
        for (int k : c.keys) d.press(k);
        d.inspect([&](const Screen& s) {
             EXPECT_EQ(s.shown("?EIP:Filas:2"), c.stillEditing) << c.what;
             EXPECT_EQ(s.control("?Filas").selected, c.current) << c.what;
             if (c.stillEditing) {
                 EXPECT_EQ(s.focusName(), "?EIP:Filas:2") << c.what;
             }
         }).close();
        w.Run();
        ASSERT_TRUE(d.ok()) << c.what << "\n" << d.account();
        EXPECT_EQ(w.column(1), c.names) << c.what;
        ASSERT_FALSE(w.ended.empty()) << c.what;
        // The first entry is the edit of row 2. Down and Up open a further edit, and closing the
        // window during that one may add an entry of its own.
        EXPECT_EQ(w.ended.front(), (std::pair{ChangeRecord, c.response})) << c.what;
    }
}

TEST(QueueListInPlace, ANewRowGoesWhereItsSettingSaysAndGoesAwayWhenGivenUp) {
    struct Case {
        const char* what;
        bool before, primed;
        std::string typed;
        int key;
        Strings codes;
        int current;
    };
    // The inserts start from row 3. A kept row has an empty code unless PrimeRecord set one,
    // because the code column has no cell to type in. Codes and the current row together show
    // where the new row went.
    const Case cases[] = {
        {"after the current row", false, false, "nueve", key::ENTER, {"1", "2", "3", ""}, 4},
        {"before it", true, false, "nueve", key::ENTER, {"1", "2", "", "3"}, 3},
        {"untouched: gone again", false, false, "", key::ENTER, {"1", "2", "3"}, 3},
        {"untouched before: gone, the row stays current", true, false, "", key::ENTER, {"1", "2", "3"}, 3},
        {"given up with Esc", false, false, "nueve", key::ESC, {"1", "2", "3"}, 3},
        {"primed: kept as it started", false, true, "", key::ENTER, {"1", "2", "3", "9"}, 4},
    };
    for (const Case& c : cases) {
        RowsWindow w;
        w.ql->InsertBefore = c.before;
        // Primed values make the difference for a row the user did not touch: without them Enter
        // takes it out again, with them it stays, here with code "9".
        if (c.primed)
            w.ql->PrimeRecord = [&w] {
                w.code = "9";
                return true;
            };
        ScriptDriver d;
        // The new row is in the list as soon as the key is pressed, four rows in all, although it
        // may still be given up.
        d.choose("?Filas", 3).press(key::INSERT).inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?EIP:Filas:2");
            EXPECT_EQ(s.control("?Filas").rows.size(), 4u);
        });
        if (!c.typed.empty()) d.type("?EIP:Filas:2", c.typed);
        d.press(c.key).inspect([&](const Screen& s) { EXPECT_EQ(s.control("?Filas").selected, c.current) << c.what; });
        d.close();
        w.Run();
        ASSERT_TRUE(d.ok()) << c.what << "\n" << d.account();
        EXPECT_EQ(w.column(0), c.codes) << c.what;
    }
}

TEST(QueueListInPlace, LeavingAChangedRowAsksAndCancelStaysInIt) {
    struct Case {
        unsigned answer;
        Strings names;
        int current;
        bool editing;
    };
    // Yes stores the change and No drops it, and both then go on to row 3. Cancel undoes the move
    // itself: row 2 stays current and its cell open.
    for (const Case& c :
         {Case{rt::BUTTON_YES, {"uno", "DOS", "tres"}, 3, false}, Case{rt::BUTTON_NO, {"uno", "dos", "tres"}, 3, false},
          Case{rt::BUTTON_CANCEL, {"uno", "DOS", "tres"}, 2, true}}) {
        RowsWindow w;
        ScriptDriver d;
        d.choose("?Filas", 2, true).type("?EIP:Filas:2", "DOS").choose("?Filas", 3).answer(c.answer);
        d.inspect([&](const Screen& s) {
            EXPECT_EQ(s.control("?Filas").selected, c.current) << c.answer;
            EXPECT_EQ(s.shown("?EIP:Filas:2"), c.editing) << c.answer;
        });
        // After Cancel the edit is still open with its change. Enter stores it, which gives "DOS"
        // in the names and keeps the closing of the window from asking a second time.
        if (c.editing) d.press(key::ENTER);
        d.close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.column(1), c.names) << c.answer;
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].title, "Update Cancelled");
        EXPECT_EQ(d.messages()[0].text, "Do you want to save the changes to this record?");
        EXPECT_EQ(d.messages()[0].defaultButton, unsigned(rt::BUTTON_NO));
    }
    {
        // A button clicked while a row is changed: the question, then the button.
        RowsWindow w;
        ScriptDriver d;
        d.choose("?Filas", 2, true).type("?EIP:Filas:2", "DOS").accept("?Otro").answer(rt::BUTTON_YES).close();
        w.Run();
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(w.column(1), (Strings{"uno", "DOS", "tres"}));
        EXPECT_EQ(w.otherPressed, 1);
    }
    // A row left as it was asks nothing.
    RowsWindow w;
    ScriptDriver d;
    d.choose("?Filas", 2, true).choose("?Filas", 1).close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    // The edit is still reported when nothing was changed, as a change request that ended
    // cancelled.
    EXPECT_EQ(w.ended, (std::vector<std::pair<int, int>>{{ChangeRecord, RequestCancelled}}));
}

TEST(QueueListInPlace, TheCallersCheckKeepsTheUserInTheRowAndDeleteCanAsk) {
    RowsWindow w;
    // An empty text lets the row be stored. Another text is shown in a box and the edit goes on,
    // so the user can mend the row instead of losing it.
    w.ql->CheckRow = [&w](int) { return w.name.empty() ? std::string("Escriba el nombre.") : std::string(); };
    w.ql->DeleteAction = QueueList::DeleteMode::Ask;
    ScriptDriver d;
    // The emptied name is refused once, then "UNO" is typed and stored. The first DEL is answered
    // with No and keeps the row, the second with Yes removes it, so the codes 2 and 3 remain.
    d.choose("?Filas", 1, true)
        .type("?EIP:Filas:2", "")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?EIP:Filas:2"); })
        .choose("?EIP:Filas:3", 3)
        .type("?EIP:Filas:2", "UNO")
        .press(key::ENTER)
        .focus("?Filas")
        .press(key::DEL)
        .answer(rt::BUTTON_NO)
        .press(key::DEL)
        .answer(rt::BUTTON_YES)
        .close();
    w.Run();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().at(0).text, "Escriba el nombre.");
    EXPECT_EQ(w.column(0), (Strings{"2", "3"}));
    // One entry for the edit and none for the deletion: EditEnded did not report the delete
    // requests.
    EXPECT_EQ(w.ended, (std::vector<std::pair<int, int>>{{ChangeRecord, RequestCompleted}}));
}

}  // namespace eip

}  // namespace
}  // namespace clinora::ui::test
