/*
 * Exercises the expression engine from text to result: names are bound in a Bindings table,
 * Expression::compile resolves them, and evaluate or test reads the bound values at that moment.
 * The fixture supplies fields, variables and functions of several types, and tables of texts with
 * expected results cover operators, functions, generated filters and errors. Failures come back as
 * codes and messages, not exceptions. Later tests check the error code kept per thread, nested
 * scopes and separate bindings for each thread.
 */
#include "platform/rt/expr.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"

using namespace clinora::rt;

namespace {

// A record buffer's fields as the record-file layer would bind them.
struct TextField final : BoundField {
    // Points at the caller's string, so later changes to it are seen; the string must outlive the
    // field.
    const std::string* p;
    explicit TextField(const std::string& s) : p(&s) {}
    Value value() const override { return Value(*p); }
    ExprType type() const override { return ExprType::String; }
    // Returns a view of the string itself and leaves the scratch buffer unused, which avoids a
    // copy.
    std::string_view textValue(std::string&) const override { return *p; }
};
struct LongField final : BoundField {
    const std::int32_t* p;
    explicit LongField(const std::int32_t& v) : p(&v) {}
    Value value() const override { return Value(*p); }
    ExprType type() const override { return ExprType::Long; }
    // Gives the number without building a Value; it must agree with value().
    std::int64_t longValue() const override { return *p; }
};
// Only the generic getter: the slow path must agree with the fast ones.
struct PlainField final : BoundField {
    const Value* p;
    explicit PlainField(const Value& v) : p(&v) {}
    Value value() const override { return *p; }
};

// The test framework builds a new fixture for each test, so a test may change these members
// without affecting the next. Bindings refer to the members, not to copies.
class Expr : public ::testing::Test {
protected:
    Bindings b;
    std::string tiptran = "FAC";
    std::int32_t fecemis = date(3, 15, 2024);
    std::int32_t fecha1 = date(3, 1, 2024), fecha2 = date(3, 31, 2024);
    std::string campoinfo = "asp*";
    // Blanks at the end imitate a fixed-width field; matching and comparing have to disregard
    // them.
    std::string descrip = "Aspirina 500 mg    ";
    Decimal precio = Decimal::parse("12.50");
    std::uint8_t tipinv = 1;
    Value monto = Value(Decimal::parse("100.25"));
    // Counts the runs of Contar, to show whether an argument was evaluated at all.
    int calls = 0;

    // Names are bound in mixed case on purpose, since the tests look them up in other cases.
    void SetUp() override {
        b.bindField("DET:TIPTRAN", std::make_shared<TextField>(tiptran));
        b.bindField("DET:FECEMIS", std::make_shared<LongField>(fecemis));
        b.bindField("INV:DESCRIP1", std::make_shared<TextField>(descrip));
        b.bindField("CPD:MONTO", std::make_shared<PlainField>(monto));
        b.bindVariable("glo:fecha1", fecha1);
        b.bindVariable("GLO:FECHA2", fecha2);
        b.bindVariable("glo:campoinfo", campoinfo);
        b.bindVariable("INV:PRECIO1", precio);
        b.bindVariable("INV:TIPINV", tipinv);
        // The number after the name is the argument count; a call with another count fails to
        // compile.
        b.bindFunction("Rellenar", 1, ExprType::String,
                       [](std::span<const Value> a) { return Value("*" + a[0].toString() + "*"); });
        b.bindFunction("Contar", 0, ExprType::Long, [this](std::span<const Value>) { return Value(++calls); });
        // The accented name shows that ignoring case reaches beyond ASCII: the tests call it as
        // CÓDIGOPOSTAL and códigopostal.
        b.bindFunction("CódigoPostal", 0, ExprType::String, [](std::span<const Value>) { return Value("1010"); });
    }
    Value eval(const std::string& text) {
        Expression e = Expression::compile(text, b);
        // EXPECT does not stop the test, so a text that fails to compile is still evaluated and
        // yields an empty text.
        EXPECT_TRUE(e.ok()) << text << ": " << e.errorMessage();
        return e.evaluate().value;
    }
    std::string str(const std::string& text) { return eval(text).toString(); }
};

// Results are compared as text, so a true comparison reads "1" and a false one "0". Grouping
// decides many rows: 2 ^ 3 ^ 2 is 2 ^ 9 = 512, where left to right would give 64, and 'a' & 1 + 2
// & 'b' adds before it joins.
TEST_F(Expr, PrecedenceAndOperators) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"10 - 4 - 3", "3"},
        {"2 ^ 3 ^ 2", "512"},  // right to left
        {"-2 ^ 2", "4"},       // unary minus binds tighter
        {"7 % 3", "1"},
        {"7 / 2", "3.5"},  // LONG by LONG divides as decimals
        {"1 / 0", "0"},
        {"2 ^ -1", "0.5"},
        {"1.5 + 1.25", "2.75"},
        {"'a' & 1 + 2 & 'b'", "a3b"},  // & below + -
        {"1 + 2 = 3", "1"},
        {"'10' = 10.0", "1"},      // texts that read as numbers compare as numbers
        {"'abc  ' = 'abc'", "1"},  // trailing blanks do not count
        {"'abc' < 'abd'", "1"},
        {"3 <> 3", "0"},
        {"3 ~= 4", "1"},
        {"3 =< 3", "1"},
        {"3 => 4", "0"},
        {"3 ~< 4", "0"},
        {"3 ~> 4", "1"},
        {"1 OR 0 AND 0", "1"},  // AND before OR
        {"(1 OR 0) AND 0", "0"},
        {"1 XOR 1", "0"},
        {"NOT 0 AND 1", "1"},
        {"NOT 2 = 3", "0"},  // NOT applies to the operand: (NOT 2) = 3
        {"NOT (2 = 3)", "1"},
        {"~ 1", "0"},
        {"'x' AND ' '", "0"},  // a blank text is false
        {"1e3 + 1", "1001"},
        {"'O''Brien'", "O'Brien"},
        {"9223372036854775807 + 1 > 0", "1"},  // no wrap on overflow
    };
    for (const auto& c : cases) EXPECT_EQ(str(c.text), c.want) << c.text;
}

TEST_F(Expr, BoundNamesIgnoreCaseAndReadCurrentValues) {
    // Compiled once and tested repeatedly below: the names are resolved here, the values read at
    // each test.
    Expression f =
        Expression::compile("(DET:TIPTRAN = 'FAC' AND det:fecemis >= GLO:FECHA1 AND DET:FECEMIS <= glo:fecha2)", b);
    ASSERT_TRUE(f.ok()) << f.errorMessage();
    EXPECT_TRUE(f.test());
    tiptran = "N/E";
    EXPECT_FALSE(f.test());
    tiptran = "FAC   ";  // blank-padded field
    EXPECT_TRUE(f.test());
    // One day past the upper limit; the type still matches, so the date alone turns the result
    // false.
    fecemis = fecha2 + 1;
    EXPECT_FALSE(f.test());
    EXPECT_EQ(f.evaluate().value.toLong(), 0);

    // 12.50 * 2 is 25.00, printed without its trailing zeros.
    EXPECT_EQ(str("INV:PRECIO1 * 2"), "25");
    EXPECT_EQ(str("inv:tipinv + 1"), "2");
    EXPECT_EQ(str("cpd:monto - 0.25"), "100");
    EXPECT_EQ(str("CPD:MONTO = '100.25'"), "1");
    EXPECT_EQ(str("Rellenar('x') & códigopostal()"), "*x*1010");
    EXPECT_EQ(str("CÓDIGOPOSTAL"), "1010");  // a function without arguments needs no ()
}

TEST_F(Expr, Functions) {
    // TODAY() depends on the clock, so it is fixed for the table.
    setTestClock(date(6, 30, 2025), 0);
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"MATCH(INV:DESCRIP1, glo:campoinfo, 17)", "1"},
        {"MATCH(INV:DESCRIP1, glo:campoinfo)", "0"},  // wild keeps case by default
        {"NOT MATCH(INV:DESCRIP1, '*500 MG', 17)", "0"},
        {"CLIP(INV:DESCRIP1) & '|'", "Aspirina 500 mg|"},
        {"UPPER('ñandú')", "ÑANDÚ"},
        {"lower('ÁRBOL')", "árbol"},
        {"SUB('ABCDEF', 2, 3)", "BCD"},
        {"SUB('ABCDEF', -2, 2)", "EF"},
        {"INSTRING('DEF', 'ABCDEFGHIJ', 3, 1)", "2"},
        {"INSTRING('C', 'ABCABC')", "3"},
        {"YEAR(DET:FECEMIS) * 100 + MONTH(DET:FECEMIS)", "202403"},
        {"DAY(DATE(2, 30, 2024))", "1"},
        {"TODAY() = DATE(6, 30, 2025)", "1"},
        {"INRANGE(DET:FECEMIS, glo:fecha1, glo:fecha2)", "1"},
        {"NOT INRANGE(5, 1, 4)", "1"},
        {"INRANGE('b', 'a', 'c')", "1"},
        {"CHOOSE(2, 'a', 'b', 'c')", "b"},
        {"CHOOSE(9, 'a', 'b', 'c')", "c"},    // out of range: the last
        {"CHOOSE(2 > 1, 'si', 'no')", "si"},  // a condition picks between two
        {"CHOOSE(2, 'si', 'no')", "no"},      // a number picks by position
        {"INLIST('b', 'a', 'b', 'c')", "2"},
        {"INLIST('z', 'a', 'b') <> 0", "0"},
        {"NULL(INV:DESCRIP1) = 0", "1"},
        {"LEN('Diseño')", "6"},
        {"LEFT('  ab', 4) & '|'", "ab  |"},
        {"RIGHT('ab', 4)", "  ab"},
        {"CENTER('ab', 6) & '|'", "  ab  |"},
        {"NUMERIC(' 12.5 ') + NUMERIC('1,5')", "1"},
        {"QUOTE('O''Brien')", "O''Brien"},
        {"ABS(-3) + INT(2.9)", "5"},
        {"ROUND(2.345, .01)", "2.35"},
        {"ALL('*', 3)", "***"},
        {"ALL('añ', 5)", "añaña"},   // counted in characters
        {"ALL('\x80\x80', 5)", ""},  // a unit of no character width
        {"LEN(ALL('añ', 300001))", "300001"},
        {"VAL(CHR(65))", "65"},
        {"FORMAT(DET:FECEMIS, @d06)", "15/03/2024"},
        {"DET:FECEMIS = deformat('15/03/2024', @d06)", "1"},
        {"FORMAT(-1234.5, @n(14.2)) & '|'", "    (1,234.50)|"},
        {"DEFORMAT('-$1,234.50 Bs') + 0", "-1234.5"},
        {"DEFORMAT('1,234.50', @n12.2) + 0", "1234.5"},
    };
    // The two MATCH rows with one pattern differ only in the mode: 'asp*' meets 'Aspirina' with 17
    // and misses it without. '*500 MG' matches although blanks follow in the field. ALL with
    // 300001 characters ends in the middle of its two-character unit, and a unit without character
    // width could never fill the length, so it gives an empty text. In FORMAT the parentheses
    // around a negative number count towards the width of 14.
    for (const auto& c : cases) EXPECT_EQ(str(c.text), c.want) << c.text;
    // A failed EXPECT does not leave the test, so the real clock is restored even then.
    clearTestClock();
}

// Texts of the shape the query builder and the lists generate.
TEST_F(Expr, GeneratedFilterTexts) {
    // The apostrophe in the value is single, while the filter texts double it inside their quotes;
    // both must meet as O'BRIEN.
    std::string nombre = "o'brien";
    b.bindVariable("NOMBRE", nombre);
    struct Case {
        const char* text;
        bool want;
    } cases[] = {
        {"( upper(NOMBRE)  = 'O''BRIEN')", true},
        {"(MATCH(upper(NOMBRE) , 'O''B*') AND NOT MATCH(upper(NOMBRE) , '*X*'))", true},
        {"( INRANGE(DET:FECEMIS, deformat('01/03/2024', @d06), deformat('31/03/2024', @d06)))", true},
        {"( DET:FECEMIS > deformat('15/03/2024', @d06) OR ( DET:TIPTRAN = 'N/E' ))", false},
        {"( NOT (INLIST(upper(DET:TIPTRAN) , 'FAC','DEV') <> 0))", false},
        {"( INLIST(left(format(DET:FECEMIS, @d06)), '15/03/2024') <> 0)", true},
        {"(MATCH(INV:DESCRIP1,glo:campoinfo,17) AND INV:TIPINV = 1)", true},
    };
    for (const auto& c : cases) {
        Expression e = Expression::compile(c.text, b);
        ASSERT_TRUE(e.ok()) << c.text << ": " << e.errorMessage();
        // The date is exactly 15/03/2024, so the row with > is false on the date and false again
        // on the type, FAC not being N/E.
        EXPECT_EQ(e.test(), c.want) << c.text;
    }
}

// Evaluation has to be lazy, since an argument that is not picked may call a function with
// effects. Contar would raise calls if it ran.
TEST_F(Expr, ChooseEvaluatesOnlyThePickedValue) {
    EXPECT_EQ(str("CHOOSE(1, 'x', Contar())"), "x");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(str("0 AND Contar()"), "0");  // AND stops at the first false
    EXPECT_EQ(calls, 0);
}

// Malformed text, unknown names and wrong argument counts have separate codes, so a caller can
// tell them apart. A trailing comma counts as malformed, not as a wrong count.
TEST_F(Expr, Errors) {
    struct Case {
        const char* text;
        int code;
    } cases[] = {
        {"", EXPR_ILLEGAL},
        {"1 +", EXPR_ILLEGAL},
        {"(1 + 2", EXPR_ILLEGAL},
        {"1 2", EXPR_ILLEGAL},
        {"'abc", EXPR_ILLEGAL},
        {"\"abc\"", EXPR_ILLEGAL},
        {"12abc", EXPR_ILLEGAL},
        {"SUB('a', 1, 2,)", EXPR_ILLEGAL},
        {"1 = = 2", EXPR_ILLEGAL},
        {"glo:fecha1(1)", EXPR_ILLEGAL},  // a variable is not a function
        {"DET:NADA = 1", EXPR_UNKNOWN_NAME},
        {"NOEXISTE(1)", EXPR_UNKNOWN_NAME},
        {"SUB('a')", EXPR_BAD_ARGUMENTS},
        {"MATCH('a', 'b', 1, 2)", EXPR_BAD_ARGUMENTS},
        {"MATCH('x', '(a', 18)", EXPR_ILLEGAL},  // a regular expression that cannot be used
        {"Rellenar()", EXPR_BAD_ARGUMENTS},
        {"Rellenar('a', 'b')", EXPR_BAD_ARGUMENTS},
        {"CHOOSE(1)", EXPR_BAD_ARGUMENTS},
    };
    // The pattern is a literal, so it is checked while compiling and the reason reaches the
    // message.
    EXPECT_EQ(Expression::compile("MATCH('x', 'a(?=b)', 2)", b).errorMessage(),
              "Expresión regular no válida: las búsquedas hacia adelante o hacia atrás ((?= (?! (?<= (?<!) no se "
              "admiten");
    // Nesting beyond any real filter is refused, not a crash.
    EXPECT_EQ(Expression::compile(std::string(100000, '(') + "1" + std::string(100000, ')'), b).error(), EXPR_ILLEGAL);
    // Nested signs go as deep as nested parentheses, and so does the chain of powers below,
    // because ^ groups to the right.
    EXPECT_EQ(Expression::compile(std::string(100000, '-') + "1", b).error(), EXPR_ILLEGAL);
    std::string powers = "1";
    for (int i = 0; i < 50000; ++i) powers += "^1";
    EXPECT_EQ(Expression::compile(powers, b).error(), EXPR_ILLEGAL);
    // The limit must leave room for ordinary nesting: 100 levels still compile and evaluate.
    EXPECT_EQ(str(std::string(100, '(') + "1" + std::string(100, ')')), "1");
    // A long chain is as deep to evaluate as its terms are many.
    auto chain = [](int terms, const char* op) {
        // Builds "1" followed by terms - 1 copies of op, so 2000 terms of "+1" add up to 2000.
        std::string t = "1";
        for (int i = 1; i < terms; ++i) t += op;
        return t;
    };
    EXPECT_EQ(Expression::compile(chain(50001, "+1"), b).errorMessage(), "Expresión demasiado larga");
    EXPECT_EQ(Expression::compile(chain(50001, " & 'a'"), b).error(), EXPR_ILLEGAL);
    // Parentheses and chain together are refused too, at 150 levels around 20000 terms.
    EXPECT_EQ(Expression::compile(std::string(150, '(') + chain(20000, "+1") + std::string(150, ')'), b).error(),
              EXPR_ILLEGAL);
    EXPECT_EQ(str(chain(2000, "+1")), "2000");
    for (const auto& c : cases) {
        Expression e = Expression::compile(c.text, b);
        EXPECT_EQ(e.error(), c.code) << c.text;
        EXPECT_FALSE(e.errorMessage().empty()) << c.text;
        // Testing a failed expression is allowed and gives false, so a filter that does not
        // compile selects nothing.
        EXPECT_FALSE(e.test());
        EvalResult r = e.evaluate();
        EXPECT_EQ(r.error, c.code);
        EXPECT_EQ(r.value.toString(), "");  // a failed EVALUATE is an empty text
    }
}

// A width no text can have fails the evaluation, whether written or bound.
TEST_F(Expr, WidthsBeyondATextFailTheEvaluation) {
    // Beyond 32 bits: narrowed to such an integer, it would typically turn negative and no longer
    // look too wide.
    std::int64_t huge = 4000000000LL;
    b.bindVariable("LOC:ANCHO", huge);
    // The row compared with '' matters: if the oversized ALL gave just an empty text, the
    // comparison would be true and the error lost. 1048577 is one past the longest text, 1048576.
    for (const char* text : {"ALL('*', 2000000000)", "ALL('ab', LOC:ANCHO) = ''", "LEFT('a', LOC:ANCHO)",
                             "'x' & RIGHT('a', 1048577)", "CENTER('a', LOC:ANCHO)"}) {
        Expression e = Expression::compile(text, b);
        // Compiling succeeds even where the width is written in the text; the limit is applied
        // when the expression is evaluated.
        ASSERT_TRUE(e.ok()) << text;
        EvalResult r = e.evaluate();
        EXPECT_EQ(r.error, EXPR_ILLEGAL) << text;
        EXPECT_NE(r.message.find("pasa del máximo de un texto"), std::string::npos) << r.message;
        EXPECT_EQ(r.value.toString(), "");
        EXPECT_FALSE(e.test()) << text;
    }
    // The one-step evaluate returns the same error and also leaves it in errorCode().
    EXPECT_EQ(evaluate("ALL('-', 2000000000)", b).error, EXPR_ILLEGAL);
    EXPECT_EQ(errorCode(), EXPR_ILLEGAL);
    EXPECT_EQ(str("LEN(ALL('a', 1048576))"), "1048576");  // the longest is still built
}

TEST_F(Expr, EvaluateSetsTheThreadsError) {
    EvalResult r = evaluate("DET:NADA", b);
    // Written as a number to pin the value itself, which callers may compare with; it is the code
    // for an unknown name.
    EXPECT_EQ(r.error, 801);
    EXPECT_EQ(errorCode(), 801);
    r = evaluate("1 + 1", b);
    EXPECT_EQ(r.value.toLong(), 2);
    // A successful evaluation resets the code, so an old failure does not linger.
    EXPECT_EQ(errorCode(), 0);
}

// The inner scope hides Nombre under another spelling, and popping it brings the outer one back.
TEST_F(Expr, ScopesHideAndClear) {
    std::string outer = "fuera", inner = "dentro";
    b.bindVariable("Nombre", outer);
    b.pushScope();
    b.bindVariable("NOMBRE", inner);
    b.bindVariable("SoloDentro", inner);
    EXPECT_EQ(str("nombre"), "dentro");
    // A compiled expression keeps what it was bound to.
    Expression kept = Expression::compile("Nombre", b);
    b.popScope();
    EXPECT_EQ(str("nombre"), "fuera");
    EXPECT_EQ(Expression::compile("SoloDentro", b).error(), EXPR_UNKNOWN_NAME);
    EXPECT_EQ(kept.evaluate().value.toString(), "dentro");
    EXPECT_TRUE(b.unbind("NOMBRE"));
    EXPECT_EQ(Expression::compile("nombre", b).error(), EXPR_UNKNOWN_NAME);
    {
        // BindScope opens a scope and closes it at the end of the block, so the depth goes to 2
        // and back to 1.
        BindScope scope(b);
        EXPECT_EQ(b.depth(), 2u);
    }
    EXPECT_EQ(b.depth(), 1u);
    b.popScope();  // the outermost scope is only cleared
    EXPECT_EQ(b.depth(), 1u);
    // The names bound in SetUp lived in the outermost scope and are gone with it.
    EXPECT_EQ(Expression::compile("glo:fecha1", b).error(), EXPR_UNKNOWN_NAME);
}

// bindings() hands out the calling thread's table, and evaluate without a table uses that one. The
// name bound here is therefore unknown in the second thread.
TEST(ExprThreads, EachThreadHasItsOwnBindings) {
    std::int32_t x = 5;
    bindings().bindVariable("X", x);
    EXPECT_EQ(evaluate("X + 1").value.toLong(), 6);
    int other = 0;
    // Joined before other is read, so the result is there and the two threads do not race on it.
    std::thread([&] { other = evaluate("X").error; }).join();
    EXPECT_EQ(other, EXPR_UNKNOWN_NAME);
    // The table outlives this test and refers to the local x, so the name has to go before x does.
    bindings().clear();
}

}  // namespace
