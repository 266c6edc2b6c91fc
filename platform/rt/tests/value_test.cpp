/*
 * Pins down how values convert, compare and calculate, and what is left of them once stored in a
 * field of a declared type. Most tests are tables whose expected results are plain text, so that a
 * number's scale and kind show. Values come in as text, integers, decimals or doubles; the field
 * tests then cut them by type and width. Widths and lengths are in characters throughout.
 */
#include "platform/rt/value.hpp"
#include "platform/rt/fields.hpp"
#include "platform/rt/text.hpp"

#include <gtest/gtest.h>

using namespace clinora::rt;

TEST(Value, TextToNumberAndBack) {
    struct Case {
        const char* text;
        const char* number;  // as the value's plain text
        bool ok;
    } cases[] = {
        {"42", "42", true},
        {"  -7  ", "-7", true},
        {"12.50", "12.5", true},
        {"1e3", "1000", true},
        {"abc", "0", false},
        {"", "0", false},
        {"12abc", "0", false},
        {"1,234.5", "0", false},
        {"       1234567.50", "1234567.5", true},  // a picture's leading blanks read back
    };
    for (const auto& c : cases) {
        // Starts as the opposite of what is expected, so the check passes only if parseNumber
        // really sets the flag.
        bool ok = !c.ok;
        EXPECT_EQ(parseNumber(c.text, &ok).toString(), c.number) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(Value(c.text).toDecimal().toString(), c.number) << c.text;
    }
    // Trailing zeros of the fraction are not shown.
    EXPECT_EQ(Value(Decimal::parse("-0.250")).toString(), "-0.25");
    EXPECT_EQ(Value(0.1 + 0.2).toString(), "0.3");  // a REAL shows at most 12 places
    EXPECT_EQ(Value(1500.5).toString(), "1500.5");
    // Conversion to an integer cuts toward zero: 7.99 gives 7 and, below, -7.99 gives -7.
    EXPECT_EQ(Value(Decimal::parse("7.99")).toLong(), 7);
    EXPECT_EQ(Value(-7.99).toLong(), -7);
}

TEST(Value, ComparesAsNumbersOrAsTexts) {
    // A text meets a number as a number only if it reads as one. Two texts go by bytes, so "10"
    // sorts before "9", and "Ñandú" after "Ñandu" because ú starts with byte C3, above u.
    struct Case {
        Value a, b;
        int expected;
    } cases[] = {
        {Value(10), Value(9), 1},       // numbers
        {Value("10"), Value(9), 1},     // a numeric text against a number
        {Value("10"), Value("9"), -1},  // two texts compare as texts
        {Value("abc"), Value(0), 1},    // a text that is no number: as texts, "abc" > "0"
        {Value(Decimal::parse("1.50")), Value(1.5), 0},
        {Value(Decimal::parse("0.1")), Value(0.1), 0},  // a double as its shortest text
        {Value("abc  "), Value("abc"), 0},              // trailing blanks do not count
        {Value(" abc"), Value("abc"), -1},              // leading ones do
        {Value("Ñandú"), Value("Ñandu"), 1},
        {Value(-1), Value(Decimal::parse("-0.5")), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Value::compare(c.a, c.b), c.expected) << c.a.toString() << " vs " << c.b.toString();
    }
}

TEST(Value, ArithmeticAndTruth) {
    EXPECT_EQ((Value(7) / Value(2)).toString(), "3.5");
    EXPECT_EQ((Value(6) / Value(3)).toString(), "2");
    // Division by zero gives 0 and does not fail.
    EXPECT_EQ((Value(5) / Value(0)).toString(), "0");
    EXPECT_EQ((Value("2") + Value(3)).toString(), "5");
    // A text that is no number counts as 0 in a sum.
    EXPECT_EQ((Value("x") + Value(3)).toString(), "3");
    EXPECT_EQ((Value(Decimal::parse("0.10")) * Value(3)).toString(), "0.3");
    // A double mixed with a decimal makes the result a Real.
    EXPECT_EQ((Value(1.5) + Value(Decimal::parse("1"))).kind(), Value::Kind::Real);
    // The remainder takes the sign of the dividend.
    EXPECT_EQ((Value(-7) % Value(3)).toString(), "-1");
    // The sum is one past the largest 64-bit integer and must come out exact, without wrapping.
    EXPECT_EQ((Value(9223372036854775807LL) + Value(1)).toString(), "9223372036854775808");
    EXPECT_EQ(Value::concat(Value("N° "), Value(12)).toString(), "N° 12");
    EXPECT_EQ((-Value("4")).toString(), "-4");
    EXPECT_FALSE(Value(0).truthy());
    EXPECT_FALSE(Value(Decimal::parse("0.00")).truthy());
    EXPECT_FALSE(Value("   ").truthy());
    EXPECT_TRUE(Value("0").truthy());  // a text is true when not blank
    EXPECT_TRUE(Value(0.01).truthy());
}

// The fraction is cut first, then the low bits are kept. 40000 leaves 40000 - 156 * 256 = 64 in a
// byte and 40000 - 65536 = -25536 in a short. -3.99 becomes -3, which a byte holds as 253. A long
// has 32 bits here, so 4294967297, or 2^32 + 1, becomes 1.
TEST(Fields, IntegersWrapAndTruncate) {
    struct Case {
        Value in;
        int byte, shrt;
        long long lng;
    } cases[] = {
        {Value(255), 255, 255, 255},
        {Value(256), 0, 256, 256},
        {Value(-1), 255, -1, -1},
        {Value(65537), 1, 1, 65537},
        {Value(40000), 64, -25536, 40000},
        {Value(4294967297LL), 1, 1, 1},
        {Value(Decimal::parse("3.99")), 3, 3, 3},
        {Value(Decimal::parse("-3.99")), 253, -3, -3},
        {Value(2.7), 2, 2, 2},
        {Value("12"), 12, 12, 12},
        {Value("12.9"), 12, 12, 12},
        {Value("doce"), 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toByte(c.in), c.byte) << c.in.toString();
        EXPECT_EQ(toShort(c.in), c.shrt) << c.in.toString();
        EXPECT_EQ(toLong(c.in), c.lng) << c.in.toString();
    }
}

// At the same width a CSTRING holds one character fewer than a STRING and is not padded. Width 1
// therefore leaves a CSTRING empty.
TEST(Text, WidthsCountCharacters) {
    struct Case {
        const char* in;
        int width;
        const char* cstring;  // CSTRING(width)
        const char* string;   // STRING(width)
    } cases[] = {
        {"Ñandú", 6, "Ñandú", "Ñandú "},
        {"Ñandú", 5, "Ñand", "Ñandú"},
        {"Ñandú", 3, "Ña", "Ñan"},
        {"abcdefghijklmnopqrstuvwxyz", 20, "abcdefghijklmnopqrs", "abcdefghijklmnopqrst"},
        {"", 4, "", "    "},
        {"corazón", 1, "", "c"},
    };
    for (const auto& c : cases) {
        std::string in(c.in), f;
        assignCString(f, in, c.width);
        EXPECT_EQ(f, c.cstring) << c.in << " CSTRING(" << c.width << ")";
        // The field still holds the CSTRING result, so this also checks that old content is
        // replaced.
        assignString(f, in, c.width);
        EXPECT_EQ(f, c.string) << c.in << " STRING(" << c.width << ")";
    }
    // A field given its own text (written into its own storage).
    std::string own = "Ñandú pingüino";
    assignString(own, own, 7);
    EXPECT_EQ(own, "Ñandú p");
    // The view starts at byte 2, just after the two bytes of Ñ, inside the very field being
    // written. Width 4 keeps three characters, "and".
    assignCString(own, std::string_view(own).substr(2), 4);
    EXPECT_EQ(own, "and");
    // The explicit length 8 carries the zero byte into the view; a plain literal would end at it.
    EXPECT_EQ(toCString(std::string_view("con\0cero", 8), 10), "con");  // the stored form ends at a zero byte
    EXPECT_EQ(toFixedString("Ñandú", 6), "Ñandú ");
    EXPECT_TRUE(equalText(toFixedString("abc", 20), "abc"));
    EXPECT_EQ(utf8Length("Ñandú"), 5u);
    EXPECT_EQ(utf8Left("Ñandú", 2), "Ña");
    // Positions count from 0 here: c, a, n, c are 0 to 3, so 4 is i.
    EXPECT_EQ(utf8Sub("canción", 4, 2), "ió");
    EXPECT_EQ(utf8Sub("abc", 5, 2), "");
    EXPECT_EQ(clip("abc   "), "abc");
}

TEST(Text, SpanishLetterCase) {
    EXPECT_EQ(upper("ñandú, canción, pingüino, àèìòù"), "ÑANDÚ, CANCIÓN, PINGÜINO, ÀÈÌÒÙ");
    EXPECT_EQ(lower("ÑANDÚ CANCIÓN PINGÜINO"), "ñandú canción pingüino");
    EXPECT_EQ(upper("× ÷ ß"), "× ÷ ß");  // not letters with a case pair
    // The ñ stays lower case because only ASCII letters change.
    EXPECT_EQ(upperAscii("ñandu"), "ñANDU");
}

// Decimals are rounded to their places, halves away from zero: 10.005 gives 10.01 and -0.125 gives
// -0.13. Integers are cut instead, so -2.9 gives -2. Decimal widths come to digits / 2 + 1 bytes:
// 17 digits take 9, 7 take 4 and 5 take 3. For texts the width is the declared one, even when
// accents need more bytes in UTF-8.
TEST(Fields, NarrowByDeclaredShape) {
    struct Case {
        FieldShape shape;
        Value in;
        const char* kept;
        int bytes;
    } cases[] = {
        {{FieldType::Byte, 0, 0}, Value(300), "44", 1},
        {{FieldType::Short, 0, 0}, Value(Decimal::parse("-2.9")), "-2", 2},
        {{FieldType::Long, 0, 0}, Value("81453"), "81453", 4},
        {{FieldType::Decimal, 17, 2}, Value(Decimal::parse("10.005")), "10.01", 9},
        {{FieldType::Decimal, 7, 2}, Value(Decimal::parse("-0.125")), "-0.13", 4},
        {{FieldType::Decimal, 5, 2}, Value("abc"), "0", 3},
        {{FieldType::Decimal, 17, 3}, Value(1.0005), "1.001", 9},
        {{FieldType::CString, 6, 0}, Value("Ñandú feliz"), "Ñandú", 6},
        {{FieldType::String, 6, 0}, Value("Ñandú"), "Ñandú ", 6},
        {{FieldType::Real, 0, 0}, Value(Decimal::parse("0.1")), "0.1", 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(narrow(c.shape, c.in).toString(), c.kept) << c.in.toString();
        EXPECT_EQ(storedWidth(c.shape), c.bytes) << c.in.toString();
    }
}
