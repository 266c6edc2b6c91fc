/*
 * Checks the text functions with tables of cases. Positions count from 1 and count characters, so
 * accented letters take one place although they take two bytes.
 */
#include "platform/rt/strings.hpp"

#include <gtest/gtest.h>

using namespace clinora::rt;

namespace {

// Apostrophes are doubled, and no outer quotes are added.
TEST(Strings, Quote) { EXPECT_EQ(quote("O'Brien's"), "O''Brien''s"); }

// A negative start counts from the end and length -1 means the rest. Start 0 lies before the text,
// so length 2 from there covers places 0 and 1 and gives "A".
TEST(Strings, SubCountsCharacters) {
    struct Case {
        const char* s;
        long start, len;
        const char* want;
    } cases[] = {
        {"ABCDEF", 2, 3, "BCD"}, {"ABCDEF", 5, 10, "EF"}, {"ABCDEF", 7, 1, ""},  {"ABCDEF", -2, 2, "EF"},
        {"ABCDEF", -1, -1, "F"}, {"ABCDEF", 1, 0, ""},    {"ABCDEF", 0, 2, "A"}, {"ABCDEF", -10, 3, ""},
        {"Diseño", 5, 2, "ño"},  {"ÁÉÍ", 2, -1, "ÉÍ"},
    };
    for (const auto& c : cases) EXPECT_EQ(sub(c.s, c.start, c.len), c.want) << c.s << " " << c.start;
}

// With a step above 1 the result is the number of the try, not the position: step 3 looks at 1 and
// then 4, and finds DEF on try 2. Step 2 looks at 1, 3, 5 and misses it. A step of -1 searches
// backwards and gives the position.
TEST(Strings, Instring) {
    struct Case {
        const char* needle;
        const char* s;
        long step, start, want;
    } cases[] = {
        {"DEF", "ABCDEFGHIJ", 1, 1, 4}, {"DEF", "ABCDEFGHIJ", 3, 1, 2}, {"DEF", "ABCDEFGHIJ", 2, 1, 0},
        {"A", "ABCABC", 1, 2, 4},       {"A", "ABCABC", -1, 6, 4},      {"A", "ABCABC", -1, 3, 1},
        {"X", "ABC", 1, 1, 0},          {"", "ABC", 1, 1, 0},           {"ñ", "Peña", 1, 1, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(instring(c.needle, c.s, c.step, c.start), c.want) << c.needle << " in " << c.s;
    }
}

// Without a width the text keeps its length and the blanks change sides. Centering 2 characters in
// 5 leaves three blanks, and the odd one goes to the right.
TEST(Strings, JustifyAndNumeric) {
    EXPECT_EQ(left("  ab  "), "ab    ");
    EXPECT_EQ(right("  ab  "), "    ab");
    EXPECT_EQ(center("ab", 6), "  ab  ");
    EXPECT_EQ(center("ab", 5), " ab  ");
    EXPECT_EQ(left("abcdef", 3), "abc");
    EXPECT_EQ(right(" ñu", 4), "  ñu");
    for (const char* yes : {"12", " -3.5 ", "+0", ".5", "7."}) EXPECT_TRUE(numeric(yes)) << yes;
    for (const char* no : {"", " ", "1,5", "1.2.3", "-", "12a", "."}) EXPECT_FALSE(numeric(no)) << no;
}

}  // namespace
