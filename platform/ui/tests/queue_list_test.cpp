// The list over rows in memory: the form for each request, where an insert
// goes, the keys with and without rows, and scrolling by the thumb.
#include <gtest/gtest.h>

#include "platform/ui/events.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/queue_list.hpp"

namespace clinora::ui::test {
namespace {

struct QueueListTest : ::testing::Test {
    Window w;
    int list = w.list("?List").id();
    int insert = w.button("?Insert", "&Agregar").id();
    int change = w.button("?Change", "&Cambiar").id();
    int remove = w.button("?Delete", "&Borrar").id();
    std::vector<QueueList::Row> rows{{"1", "uno"}, {"2", "dos"}, {"3", "tres"}};
    std::string code, name;
    QueueList ql{w, list, rows};
    std::vector<int> asked;
    int answer = RequestCompleted;
    void SetUp() override {
        ql.AddField(code, 1);
        ql.AddField(name, 2);
        ql.InsertControl = insert;
        ql.ChangeControl = change;
        ql.DeleteControl = remove;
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
    for (const Case& c : {Case{false, 3, {"1", "2", "3", "9"}, 4}, Case{true, 3, {"1", "2", "9", "3"}, 3}}) {
        rows = {{"1", "uno"}, {"2", "dos"}, {"3", "tres"}};
        ql.InsertBefore = c.before;
        ql.SetCurrent(c.at);
        EXPECT_EQ(ql.Ask(InsertRecord), RequestCompleted);
        EXPECT_EQ(codes(), c.codes);
        EXPECT_EQ(ql.Current(), c.current);
        EXPECT_EQ(w.control(list).rows.size(), 4u);
    }
    ql.SetCurrent(2);
    ql.Ask(ChangeRecord);
    EXPECT_EQ(rows[1][1], "dos!");
    answer = RequestCancelled;
    ql.Ask(DeleteRecord);
    EXPECT_EQ(rows.size(), 4u);
    answer = RequestCompleted;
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
    for (const Case& c :
         {Case{key::INSERT, true, insert}, Case{key::DEL, true, remove}, Case{key::CTRL + key::ENTER, true, change},
          Case{key::MOUSE_LEFT2, true, change}, Case{key::INSERT, false, insert}, Case{key::DEL, false, 0},
          Case{key::CTRL + key::ENTER, false, 0}}) {
        if (!c.withRows) rows.clear();
        ql.SetCurrent(1);
        while (w.hasPending()) {
            PendingEvent ev;
            if (!w.nextEvent(ev)) break;
        }
        ql.TakeEvent(event::AlertKey, list, c.key);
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
    for (auto [percent, row] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{50, 25}, std::pair{100, 50}}) {
        ql.TakeThumb(percent);
        EXPECT_EQ(ql.Current(), row) << percent;
    }
    ql.ScrollPage(false);
    EXPECT_EQ(ql.Current(), 40);
    ql.ScrollEnd(false);
    ql.ScrollOne(false);
    EXPECT_EQ(ql.Current(), 1);
    EXPECT_EQ(code, "1");
}

TEST_F(QueueListTest, ResetFillsFromTheFetchHook) {
    int n = 0;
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

}  // namespace
}  // namespace clinora::ui::test
