// Serial-number runs from a first serial and a count.
#include <gtest/gtest.h>

#include "core/shared/serials.hpp"

namespace clinora::core {
namespace {

TEST(SerialRuns, TailsCountUpInTheirWidth) {
    using V = std::vector<std::string>;
    struct Case {
        const char* first;
        Long count;
        bool ok;
        V serials;
    };
    const Case cases[] = {
        {"ABC-00098", 5, true, {"ABC-00098", "ABC-00099", "ABC-00100", "ABC-00101", "ABC-00102"}},
        {"SN7", 3, true, {"SN7", "SN8", "SN9"}},
        {"SN9", 2, true, {"SN9", "SN10"}},
        {"00123", 2, true, {"00123", "00124"}},
        {"12345   ", 1, true, {"12345"}},
        {"A-B-7", 2, true, {"A-B-7", "A-B-8"}},
        {"X098", 3, true, {"X098", "X099", "X100"}},
        {"X0998", 3, true, {"X0998", "X0999", "X1000"}},
        {"X999", 2, true, {"X999", "X1000"}},  // a padded tail grows past its width
        {"L99999999999999999999", 2, true, {"L99999999999999999999", "L100000000000000000000"}},
        {"SN1", 0, true, {}},
        {"SN1", -4, true, {}},
        {"ABC", 3, false, {}},
        {"12A", 3, false, {}},
        {"", 3, false, {}},
        {"SN1", kMaxSerialRun + 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " x" << c.count);
        V got{"left over"};
        EXPECT_EQ(serialRun(c.first, c.count, got), c.ok);
        EXPECT_EQ(got, c.serials);
    }
}

TEST(SerialRuns, TheQueueIsEmptiedThenFilledFromItsBuffer) {
    struct Row {
        std::string serial;
        int almacen = 0;
    };
    rt::Queue<Row> q;
    q.add({"OLD", 9});
    const Row buffer{"", 3};
    EXPECT_EQ(GENSERIALVENTAS("P-08", 3, q, buffer, &Row::serial), 1);
    ASSERT_EQ(q.records(), 3u);
    EXPECT_EQ(q.get(3)->serial, "P-10");
    EXPECT_EQ(q.get(3)->almacen, 3);
    EXPECT_EQ(GENSERIAL("P-", 3, q, buffer, &Row::serial), 0);
    EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace clinora::core
