#include "platform/rt/match.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace clinora::rt;

namespace {

TEST(Match, WildcardWithoutCase) {
    struct Case {
        const char* value;
        const char* pattern;
        bool want;
    } cases[] = {
        {"Aspirina 500", "*", true},
        {"", "*", true},
        {"", "", true},
        {"abc", "", false},
        {"Aspirina 500", "asp*", true},
        {"Aspirina 500", "ASP", false},  // the whole value must match
        {"Aspirina 500", "*500", true},
        {"Aspirina 500", "*rin*", true},
        {"Aspirina 500", "?spirina*", true},
        {"Aspirina 500", "??pirina ???", true},
        {"Aspirina 500", "??pirina ????", false},
        {"JOSÉ PEÑA   ", "josé peña", true},  // accents and Ñ fold; padding ignored
        {"Ñandú", "ñ?ndÚ", true},             // "?" is one character, not one byte
        {"a*b", "a*b", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(match(c.value, c.pattern, MATCH_WILD | MATCH_NOCASE), c.want) << c.value << " ~ " << c.pattern;
    }
}

TEST(Match, ModesAndCase) {
    EXPECT_FALSE(match("ABC", "abc"));  // wild is the default and keeps case
    EXPECT_TRUE(match("ABC", "A?C"));
    EXPECT_TRUE(match("abc ", "ABC", MATCH_SIMPLE | MATCH_NOCASE));
    EXPECT_FALSE(match("abc", "ABC", MATCH_SIMPLE));
    EXPECT_FALSE(match("abc", "a*", MATCH_SIMPLE));
    EXPECT_TRUE(match("Robert", "Rupert", MATCH_SOUNDEX));
    EXPECT_FALSE(match("Robert", "Maria", MATCH_SOUNDEX));
    EXPECT_TRUE(match("Factura 123", "^fac.*[0-9]+$", MATCH_REGULAR | MATCH_NOCASE));
    EXPECT_FALSE(match("Factura", "(", MATCH_REGULAR));  // malformed pattern: no match
}

TEST(Match, RegularExpressionsKeepTheirSyntax) {
    const int I = MATCH_REGULAR | MATCH_NOCASE, C = MATCH_REGULAR;
    struct Case {
        const char* value;
        const char* pattern;
        int mode;
        bool want;
    } cases[] = {
        {"Factura 123", "^fac.*[0-9]+$", I, true},
        {"Factura 123", "^fac", C, false},
        {"Factura 123", "\\d{3}$", C, true},  // found anywhere, anchored by "$"
        {"a1", "^\\w\\d$", I, true},          // escapes keep their meaning without case
        {"ÁRBOL", "^árbol$", I, true},        // accented letters fold
        {"PEÑA", "peña", I, true},
        {"año", "^a.o$", C, true},  // "." is one character
        {"x/y", "x\\/y", C, true},
        {"A", "^\\u0041$", C, true},
        {"ab", "^(?<g>a)b$", C, true},  // a named group
        {"q", "^\\q$", C, true},        // an escaped letter without meaning is itself
        {"Ax", "^\\x41\\x$", C, true},  // "\x" without two hex digits is "x"
        {"abc", "[]", C, false},        // matches nothing
        {"abc", "^[^]+$", C, true},     // any character
        {"a[b", "a[[]b", C, true},
        {"Perez  ", "z$", C, true},  // trailing blanks do not count
    };
    for (const auto& c : cases) EXPECT_EQ(match(c.value, c.pattern, c.mode), c.want) << c.value << " ~ " << c.pattern;
}

// Patterns that make a backtracking engine run for ever or recurse as deep
// as the text is long.
TEST(Match, RegularExpressionsRunInLinearTime) {
    EXPECT_FALSE(match(std::string(30, 'a'), "(a*)*c", MATCH_REGULAR));
    EXPECT_FALSE(match(std::string(30, 'a'), "^((a+)+)+$b", MATCH_REGULAR | MATCH_NOCASE));
    std::string longText;
    for (int i = 0; i < 15000; ++i) longText += i % 2 ? 'a' : 'b';
    EXPECT_TRUE(match(longText, "^(a|b)*$", MATCH_REGULAR));
    EXPECT_FALSE(match(longText + "c", "^(a|b)*$", MATCH_REGULAR));
}

TEST(Match, ARefusedRegularExpressionSaysWhyAndMatchesNothing) {
    struct Case {
        const char* pattern;
        const char* why;
    } cases[] = {
        {"(", "falta un «)»"},
        {"a)", "sobra un «)»"},
        {"[a", "falta el «]» de una clase de caracteres"},
        {"*a", "una repetición no tiene qué repetir"},
        {"a{1001}", "repetición no válida o de más de 1000 veces"},
        {"(a)\\1", "las referencias a grupos anteriores (\\1) no se admiten"},
        {"a(?=b)", "las búsquedas hacia adelante o hacia atrás ((?= (?! (?<= (?<!) no se admiten"},
        {"(?<!a)b", "las búsquedas hacia adelante o hacia atrás ((?= (?! (?<= (?<!) no se admiten"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(regexError(c.pattern), std::string("Expresión regular no válida: ") + c.why) << c.pattern;
        EXPECT_FALSE(match("a)b(", c.pattern, MATCH_REGULAR)) << c.pattern;
    }
    EXPECT_EQ(regexError("^fac.*[0-9]+$"), "");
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
