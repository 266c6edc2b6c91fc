/*
 * Checks the in-memory queue through short lists of rows whose resulting order is written out as
 * one string. Positions count from 1, and 0 means not found. Sorting, ordered adding and key
 * searches share one idea of order, built either from a text of field names or from member
 * pointers.
 */
#include "platform/rt/queue.hpp"

#include <gtest/gtest.h>

using namespace clinora::rt;

namespace {

struct Row {
    std::string code;
    long date = 0;
    double amount = 0;
    int seq = 0;  // order of adding, to see stability
};

// Gives "A3 B1 " for code A added third and B added first, so one comparison shows order and
// stability.
std::string codes(const Queue<Row>& q) {
    std::string s;
    for (const Row& r : q) s += r.code + std::to_string(r.seq) + " ";
    return s;
}

// The names are registered in mixed case and later asked for as "date" and "Code", so the lookup
// must ignore case.
QueueFields<Row> fields() {
    QueueFields<Row> f;
    f.field("CODE", &Row::code).field("Date", &Row::date).field("amount", &Row::amount);
    return f;
}

TEST(Queue, PositionsAddGetPutDeleteFree) {
    Queue<Row> q;
    q.add({"B", 1, 0, 1});
    q.add({"C", 1, 0, 2});
    q.add({"A", 1, 0, 3}, 1);   // at position 1
    q.add({"D", 1, 0, 4}, 99);  // past the end: at the end
    EXPECT_EQ(codes(q), "A3 B1 C2 D4 ");
    ASSERT_NE(q.get(2), nullptr);
    EXPECT_EQ(q.get(2)->code, "B");
    EXPECT_EQ(q.get(0), nullptr);
    EXPECT_EQ(q.get(5), nullptr);
    EXPECT_TRUE(q.put(2, {"X", 1, 0, 9}));
    EXPECT_FALSE(q.put(7, {"Y"}));
    EXPECT_TRUE(q.remove(1));
    // Three rows are left after the removal above, so position 4 is now past the end.
    EXPECT_FALSE(q.remove(4));
    EXPECT_EQ(codes(q), "X9 C2 D4 ");
    EXPECT_EQ(q.records(), 3u);
    q.free();
    EXPECT_TRUE(q.empty());
}

TEST(Queue, SortByTextOrderIsStableWithDescendingFields) {
    Queue<Row> q;
    int seq = 0;
    for (auto [c, d] :
         std::vector<std::pair<std::string, long>>{{"B", 5}, {"A ", 7}, {"B", 9}, {"A", 7}, {"C", 1}, {"B", 5}})
        q.add({c, d, 0, ++seq});
    q.sort(fields().order("-date, code"));
    // date descending; equal dates by code, "A " equals "A" and keeps its place.
    EXPECT_EQ(codes(q), "B3 A 2 A4 B1 B6 C5 ");
    // Sorts the result of the previous sort: the B rows keep the order 3, 1, 6 they had there, not
    // their order of adding.
    q.sort(fields().order("+Code"));
    EXPECT_EQ(codes(q), "A 2 A4 B3 B1 B6 C5 ");
    EXPECT_THROW(fields().order("code,-nada"), std::invalid_argument);
}

TEST(Queue, AddInKeyOrderAndFindByKey) {
    Queue<Row> q;
    QueueOrder<Row> byCodeDate;
    byCodeDate.asc(&Row::code).desc(&Row::date);
    EXPECT_EQ(q.add({"M", 1, 0, 1}, byCodeDate), 1u);
    EXPECT_EQ(q.add({"A", 1, 0, 2}, byCodeDate), 1u);
    EXPECT_EQ(q.add({"M", 3, 0, 3}, byCodeDate), 2u);
    // The rows stand as A2 M3 M1, so an equal of M1 goes in at position 4.
    EXPECT_EQ(q.add({"M", 1, 0, 4}, byCodeDate), 4u);  // after its equal
    EXPECT_EQ(codes(q), "A2 M3 M1 M4 ");
    // Only the key fields count, so the probe needs no seq. Of the equal rows at 3 and 4 the first
    // is returned.
    EXPECT_EQ(q.find({"M", 1}, byCodeDate), 3u);
    EXPECT_EQ(q.find({"Z", 1}, byCodeDate), 0u);
}

}  // namespace
