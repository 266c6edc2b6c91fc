#include "platform/rt/match.hpp"

#include <gtest/gtest.h>

using namespace clinora::rt;

namespace {

TEST(Match, WildcardWithoutCase) {
    struct Case { const char* value; const char* pattern; bool want; } cases[] = {
        {"Aspirina 500", "*", true},
        {"", "*", true},
        {"", "", true},
        {"abc", "", false},
        {"Aspirina 500", "asp*", true},
        {"Aspirina 500", "ASP", false},          // the whole value must match
        {"Aspirina 500", "*500", true},
        {"Aspirina 500", "*rin*", true},
        {"Aspirina 500", "?spirina*", true},
        {"Aspirina 500", "??pirina ???", true},
        {"Aspirina 500", "??pirina ????", false},
        {"JOSÉ PEÑA   ", "josé peña", true},     // accents and Ñ fold; padding ignored
        {"Ñandú", "ñ?ndÚ", true},                // "?" is one character, not one byte
        {"a*b", "a*b", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(match(c.value, c.pattern, MATCH_WILD | MATCH_NOCASE), c.want) << c.value << " ~ " << c.pattern;
}

TEST(Match, ModesAndCase) {
    EXPECT_FALSE(match("ABC", "abc"));           // wild is the default and keeps case
    EXPECT_TRUE(match("ABC", "A?C"));
    EXPECT_TRUE(match("abc ", "ABC", MATCH_SIMPLE | MATCH_NOCASE));
    EXPECT_FALSE(match("abc", "ABC", MATCH_SIMPLE));
    EXPECT_FALSE(match("abc", "a*", MATCH_SIMPLE));
    EXPECT_TRUE(match("Robert", "Rupert", MATCH_SOUNDEX));
    EXPECT_FALSE(match("Robert", "Maria", MATCH_SOUNDEX));
    EXPECT_TRUE(match("Factura 123", "^fac.*[0-9]+$", MATCH_REGULAR | MATCH_NOCASE));
    EXPECT_FALSE(match("Factura", "(", MATCH_REGULAR));  // malformed pattern: no match
}

TEST(Match, SoundexAndSearchPattern) {
    EXPECT_EQ(soundex("Robert"), "R163");
    EXPECT_EQ(soundex("Ashcraft"), "A261");
    EXPECT_EQ(soundex("Tymczak"), "T522");
    EXPECT_EQ(soundex("123"), "");
    EXPECT_EQ(searchPattern(""), "*");
    EXPECT_EQ(searchPattern("   "), "*");
    EXPECT_EQ(searchPattern("gar  "), "gar*");
    EXPECT_EQ(searchPattern("*gar*"), "*gar*");
}

}  // namespace
