#include "platform/rt/picture.hpp"
#include "platform/rt/date.hpp"

#include <gtest/gtest.h>

#include <cstdint>

using namespace clinora::rt;

namespace {
Decimal Num(const char* s) { return Decimal::parse(s); }
}  // namespace

TEST(Picture, Numbers) {
    struct Case {
        const char* value;
        const char* picture;
        const char* shown;
    } cases[] = {
        {"1234567.891", "@n12.2", "1,234,567.89"},
        {"1234567.891", "n14.2", "  1,234,567.89"},
        {"-1234.5", "@n-14.2", "     -1,234.50"},
        {"-1234.5", "@n14.2", "     -1,234.50"},  // a minus even without "-"
        {"-1234.5", "@n(14.2)", "    (1,234.50)"},
        {"-1234.5", "@n(12.2", "  (1,234.50)"},
        {"1234.5", "@n(14.2)", "      1,234.50"},
        {"-1234.5", "n_20.2-", "            1234.50-"},
        {"2.345", "@n8.2", "    2.35"},  // half away from zero
        {"-2.345", "@n8.2", "   -2.35"},
        {"0.005", "@n6.2", "  0.01"},
        {"-0.004", "@n6.2", "  0.00"},  // no minus on a rounded zero
        {"0", "@n6.2b", "      "},
        {"0.004", "@n6.2b", "      "},
        {"0", "@n6.2", "  0.00"},
        {"1234567.5", "n12.`2", "1.234.567,50"},  // grave accent: swapped marks
        {"1234567.5", "@n12`2", "1.234.567,50"},
        {"-1234567.5", "@n-_19.2", "        -1234567.50"},
        {"1234567", "@N_20", "             1234567"},
        {"42", "@n06", "000042"},
        {"-42", "@n06", "-00042"},
        {"123", "@N05", "00123"},
        {"12.5", "@n8.2~ %~", "   12.50 %"},
        {"0", "n8.2~ %~b", "          "},
        {"1234", "@n-14", "         1,234"},
        {"1234.56", "@n-12.3", "   1,234.560"},
        {"7", "@n1", "7"},
        {"1", "@n3b", "  1"},
        {"1234", "@n4", "1234"},                                         // grouped it would not fit: no separators
        {"123456", "@n4", "####"},                                       // does not fit at all
        {"-999999999999999.99", "@n-23.2", "-999,999,999,999,999.99"},   // DECIMAL(17,2) at its widest
        {"99999999999999999.99", "@n-23.2", "   99999999999999999.99"},  // wider: without separators
        {"1234.5", "@n~Bs. ~12.2", "Bs.     1,234.50"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(Num(c.value), c.picture), c.shown) << c.value << " " << c.picture;
    // Every kind of value goes through the same picture.
    EXPECT_EQ(format(Value(1500), "@n10.2"), "  1,500.00");
    EXPECT_EQ(format(Value(2.675), "@n6.2"), "  2.68");
    EXPECT_EQ(format(Value("1234.5"), "@n10.2"), "  1,234.50");
    EXPECT_EQ(format(Value("abc"), "@n6.2"), "  0.00");
}

TEST(Picture, DeformatNumbers) {
    struct Case {
        const char* text;
        const char* picture;
        const char* value;
        bool ok;
    } cases[] = {
        {"1,234,567.89", "@n12.2", "1234567.89", true},
        {"  -1,234.50", "@n-14.2", "-1234.5", true},
        {"(1,234.50)", "@n(14.2)", "-1234.5", true},
        {"1234.50-", "n_20.2-", "-1234.5", true},
        {"1.234.567,50", "n12.`2", "1234567.5", true},
        {"1234,5", "n12.`2", "1234.5", true},
        {"1234.5", "@n10.2", "1234.5", true},
        {"2.345", "@n8.2", "2.35", true},  // to the picture's places
        {"12.50 %", "@n8.2~ %~", "12.5", true},
        {"", "@n8.2", "0", true},
        {"   ", "@n8.2", "0", true},
        {"000042", "@n06", "42", true},
        {"abc", "@n8.2", "0", false},
        {"12a", "@n8.2", "0", false},
        {"1.2.3", "@n8.2", "0", false},
        {"12,50", "@n8.2", "0", false},  // a comma that is not a thousands mark
        {"1,2345", "@n8.2", "0", false},
        {"-", "@n8.2", "0", false},
        {"--5", "@n8.2", "0", false},
        {"1e5", "@n8.2", "0", false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        Value v = deformat(c.text, c.picture, &ok);
        EXPECT_EQ(v.toDecimal(), Num(c.value)) << "'" << c.text << "' " << c.picture;
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "' " << c.picture;
    }
}

TEST(Picture, Dates) {
    const std::int32_t d = date(3, 5, 2024), sep = date(9, 30, 2024);
    struct Case {
        std::int32_t date;
        const char* picture;
        const char* shown;
    } cases[] = {
        {d, "@d06", "05/03/2024"},
        {d, "@d6", "5/03/2024"},
        {d, "d06b", "05/03/2024"},
        {d, "@D06B", "05/03/2024"},
        {0, "@d06b", ""},
        {0, "@d06", ""},
        {d, "@d05", "05/03/24"},
        {d, "@d1", "3/05/24"},
        {d, "@d2", "3/05/2024"},
        {sep, "@D8", "30 Sep 2024"},
        {d, "@D8", "5 Mar 2024"},
        {sep, "@d3", "Sep 30, 2024"},
        {sep, "@d4", "Septiembre 30, 2024"},
        {sep, "@d7", "30 Sep 24"},
        {d, "@d9", "24/03/05"},
        {d, "@d10", "2024/03/05"},
        {d, "@d11", "240305"},
        {d, "@d12", "20240305"},
        {d, "@d13", "3/24"},
        {d, "@d14", "3/2024"},
        {d, "@d014", "03/2024"},
        {d, "@d15", "24/03"},
        {d, "@d16", "2024/03"},
        {d, "D17", "05/03/2024"},
        {d, "@d18", "5 de Marzo de 2024"},
        {d, "@d06-", "05-03-2024"},
        {d, "@d06.", "05.03.2024"},
        {date(1, 1, 1801), "@d06", "01/01/1801"},
        {date(2, 29, 2000), "@d06", "29/02/2000"},
        {3, "@d06", ""},  // before the first date
    };
    for (const auto& c : cases) EXPECT_EQ(format(Value(c.date), c.picture), c.shown) << c.picture;
}

TEST(Picture, DeformatDates) {
    setTestClock(date(6, 1, 2024), 0);
    struct Case {
        const char* text;
        const char* picture;
        std::int32_t date;
        bool ok;
    } cases[] = {
        {"05/03/2024", "@d06", date(3, 5, 2024), true},
        {"5/3/2024", "@d06b", date(3, 5, 2024), true},
        {"5-3-24", "@d06", date(3, 5, 2024), true},
        {"05032024", "@d06", date(3, 5, 2024), true},
        {"050324", "@d06", date(3, 5, 2024), true},
        {"29/02/2024", "@d06", date(2, 29, 2024), true},
        {"29/02/2023", "@d06", 0, false},  // no such day
        {"31/04/2024", "@d06", 0, false},
        {"00/01/2024", "@d06", 0, false},
        {"01/13/2024", "@d06", 0, false},
        {"31/12/1800", "@d06", 0, false},  // before the first date
        {"01/01/1801", "@d06", date(1, 1, 1801), true},
        {"03/2024", "@d14", date(3, 1, 2024), true},
        {"032024", "d14", date(3, 1, 2024), true},
        {"2024/03/05", "@d10", date(3, 5, 2024), true},
        {"30 Sep 2024", "@D8", date(9, 30, 2024), true},
        {"30 septiembre 2024", "@D8", date(9, 30, 2024), true},
        {"30 Xyz 2024", "@D8", 0, false},
        {"05/03/2024", "D17", date(3, 5, 2024), true},
        {"5 de Marzo de 2024", "@d18", date(3, 5, 2024), true},
        {"", "@d06", 0, true},
        {"  ", "@d06b", 0, true},
        {"hola", "@d06", 0, false},
        {"1/2/3/4", "@d06", 0, false},
        {"99999999999", "@d06", 0, false},
        {"5/3", "@d06", 0, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(deformat(c.text, c.picture, &ok).toLong(), c.date) << "'" << c.text << "' " << c.picture;
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "' " << c.picture;
    }
    clearTestClock();
}

TEST(Picture, Times) {
    const std::int32_t pm = time(17, 30, 5), am = time(9, 5, 0), noon = time(12, 0), midnight = time(0, 15);
    struct Case {
        std::int32_t time;
        const char* picture;
        const char* shown;
    } cases[] = {
        {pm, "@t03", "05:30PM"},
        {pm, "@T3", "5:30PM"},
        {am, "t03", "09:05AM"},
        {noon, "@t03", "12:00PM"},
        {midnight, "@t03", "12:15AM"},
        {pm, "@t04", "17:30:05"},
        {pm, "@t4", "17:30:05"},
        {am, "@t4", "9:05:00"},
        {pm, "@t1", "17:30"},
        {am, "@t01", "09:05"},
        {am, "@t2", "0905"},
        {pm, "@t5", "173005"},
        {pm, "@t6", "5:30:05PM"},
        {am, "T7", "09:05"},
        {am, "@t8", "09:05:00"},
        {0, "@t03", ""},
        {0, "@T03b", ""},
        {1, "@t4", "0:00:00"},
        {1, "@t04", "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(format(Value(c.time), c.picture), c.shown) << c.picture;
}

TEST(Picture, DeformatTimes) {
    struct Case {
        const char* text;
        const char* picture;
        std::int32_t time;
        bool ok;
    } cases[] = {
        {"17:30:05", "@t04", time(17, 30, 5), true},
        {"05:30PM", "@t03", time(17, 30), true},
        {"5:30 pm", "@t03", time(17, 30), true},
        {"12:15AM", "@t03", time(0, 15), true},
        {"12:00PM", "@t03", time(12, 0), true},
        {"0905", "@t2", time(9, 5), true},
        {"173005", "@t5", time(17, 30, 5), true},
        {"9:05", "@t1", time(9, 5), true},
        {"17", "@t1", time(17, 0), true},
        {"", "@t04", 0, true},
        {"24:00", "@t04", 0, false},
        {"10:60", "@t04", 0, false},
        {"13:00PM", "@t03", 0, false},
        {"ab:cd", "@t04", 0, false},
        {"1:2:3:4", "@t04", 0, false},
        {"::", "@t04", 0, false},
    };
    for (const auto& c : cases) {
        bool ok = !c.ok;
        EXPECT_EQ(deformat(c.text, c.picture, &ok).toLong(), c.time) << "'" << c.text << "' " << c.picture;
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "' " << c.picture;
    }
}

TEST(Picture, TextsAndPatterns) {
    EXPECT_EQ(format(Value("Ñandú"), "@s8"), "Ñandú   ");
    EXPECT_EQ(format(Value("Ñandú feliz"), "@s5"), "Ñandú");
    EXPECT_EQ(format(Value("abc"), "@s40@"), std::string("abc") + std::string(37, ' '));
    EXPECT_EQ(format(Value(42), "@s4"), "42  ");
    EXPECT_EQ(deformat("Ñandú feliz", "@s5").toString(), "Ñandú");
    EXPECT_EQ(format(Value(15032024), "@P##/##/####P"), "15/03/2024");
    EXPECT_EQ(format(Value(5032024), "@P<#/##/####P"), " 5/03/2024");
    // Numbers that do not fit the places show the marks; the lowest one has no negation.
    EXPECT_EQ(format(Value(150320241), "@P##/##/####P"), "##########");
    EXPECT_EQ(format(Value(static_cast<long long>(INT64_MIN)), "@P##/##/####P"), "##########");
    EXPECT_EQ(format(Value(static_cast<long long>(INT64_MIN)), "@P###################P"), "9223372036854775808");
    bool ok = false;
    EXPECT_EQ(deformat("15/03/2024", "@P##/##/####P", &ok).toLong(), 15032024);
    EXPECT_TRUE(ok);
    deformat("123456789012", "@P##/##/####P", &ok);
    EXPECT_FALSE(ok);
    // No picture: the value's own text, and formatting stripped away when read back.
    EXPECT_EQ(format(Decimal::parse("1500.50"), ""), "1500.5");
    struct Case {
        const char* text;
        const char* kept;
        bool numeric;
    } plain[] = {{"  1,234,567.50", "1234567.50", true},
                 {"-1,234.50 Bs", "-1234.50", true},
                 {"abc", "", false},
                 {"1.2.3", "1.2.3", false}};
    for (const auto& c : plain) {
        ok = !c.numeric;
        EXPECT_EQ(deformat(c.text, "", &ok).toString(), c.kept) << c.text;
        EXPECT_EQ(ok, c.numeric) << c.text;
    }
}

// Any text under any picture gives a defined value: 0 when a number, date or time does not read.
TEST(Picture, GarbageNeverBreaks) {
    const char* pictures[] = {"@n-14.2",       "n12.`2", "@n(14.2)", "@n06", "@n8.2~ %~b", "@d06b",
                              "@D8",           "d14",    "@d18",     "@t03", "@t04",       "@s5",
                              "@P##/##/####P", "@x",     "",         "@n",   "@d",         "@t"};
    const char alphabet[] = "0123456789.,-+()~:/ abAPMdeÑ%`*_\t";
    unsigned seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        int len = static_cast<int>(next() % 14);
        for (int k = 0; k < len; ++k) text.push_back(alphabet[next() % (sizeof alphabet - 1)]);
        const char* picture = pictures[next() % (sizeof pictures / sizeof *pictures)];
        bool ok = true;
        Value v = deformat(text, picture, &ok);
        if (!ok && v.isNumber()) {
            EXPECT_FALSE(v.truthy()) << "'" << text << "' " << picture;
        }
        // Whatever was read shows again under the same picture.
        (void)format(v, picture);
        // Pictures made of the same garbage still compile and format.
        (void)format(Value(-1234.5), text);
    }
}

// What a control or a list cell shows: the picture's text without its padding
// blanks, the text of a text picture cut to its width.
TEST(Picture, ShownTexts) {
    struct Case {
        const char* plain;
        const char* picture;
        const char* shown;
    } cases[] = {
        {"1234.5", "@n-12.2", "1,234.50"},
        {"-0.5", "@n~Bs. ~12.`2", "Bs.        -0,50"},  // the blanks after a literal stay
        {"0", "@n8.2~ %~b", ""},
        {"12.5", "@n8.2~ %~", "12.50 %"},
        {"123456", "@n4", "####"},
        {"-1234.5", "@n(14.2)", "(1,234.50)"},
        {"42", "@n06", "000042"},
        {"  7  ", "@n5", "7"},
        {"1.5e2", "@n8.2", "150.00"},  // an exponent still reads
        {"abc", "@n6.2", "0.00"},
        {"", "@n6.2", "0.00"},
        {"Ñandú feliz", "@s5", "Ñandú"},
        {"Ñandú", "@s5", "Ñandú"},
        {"  con blancos  ", "@s20", "  con blancos  "},  // text pictures keep the blanks
        {"abc", "@s0", "abc"},
        {"007", "@x", "007"},  // no known picture: as it is
        {"15032024", "@P##/##/####P", "15/03/2024"},
    };
    std::string out = "what was there before";
    for (const auto& c : cases) {
        formatShown(c.plain, compilePicture(c.picture), out);
        EXPECT_EQ(out, c.shown) << c.plain << " " << c.picture;
    }
    // From the number itself, whatever its scale, as from its text.
    const char* pictures[] = {"@n-12.2", "@n_8.1", "@n~Bs. ~12.`2b", "@n(10.3)", "@n06", "@n3", "@d6", "@s4"};
    const char* values[] = {"0", "-0.5", "1234.5", "-1234.5678", "99999999999999999.99", "0.004", "739000", "7"};
    for (const char* picture : pictures)
        for (const char* value : values) {
            std::string fromText;
            formatShown(value, compilePicture(picture), fromText);
            formatShown(Decimal::parse(value), compilePicture(picture), out);
            EXPECT_EQ(out, fromText) << value << " " << picture;
        }
}
