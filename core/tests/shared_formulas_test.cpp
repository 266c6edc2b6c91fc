// Formula support: splitting a formula line, the SI conditional, the debug
// box and the scrambler.
#include <gtest/gtest.h>

#include "core/shared/formulas.hpp"
#include "core/tests/fixture.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::core {
namespace {

TEST(Formulas, GettokensSplitsTargetAndExpression) {
    struct Case {
        const char* line;
        const char* target;
        const char* expression;
    };
    const Case cases[] = {
        {"T01 = A+B", "T01", "A+B"},     {"   REF =  X*2  ", "REF", "X*2"},
        {"V01=PRECIO", "V01", "PRECIO"}, {"T10 =5", "T10", "5"},
        {"T11=5", "", "T11=5"},          {"V02 = 5", "", "V02= 5"},
        {"ref=1", "", "ref=1"},          {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string target = "x", expression = "x";
        GETTOKENS(c.line, target, expression);
        EXPECT_EQ(target, c.target);
        EXPECT_EQ(expression, c.expression);
    }
}

TEST(Formulas, SiEvaluatesOnlyTheChosenBranch) {
    testing::RecordingSink sink;
    rt::BindScope scope;
    std::int32_t precio = 12;
    int calls = 0;
    rt::bindings().bindVariable("PRECIO", precio);
    rt::bindings().bindFunction("CUENTA", 0, rt::ExprType::Long, [&](std::span<const rt::Value>) {
        ++calls;
        return rt::Value(7);
    });
    bindFormulaFunctions();
    EXPECT_EQ(SI("PRECIO > 10", "PRECIO * 2", "CUENTA()"), "24");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(SI("2", "[Si]", "CUENTA()"), "7");  // 2 is not 1
    EXPECT_EQ(SI("PRECIO > 10", "[Si]", "[No]"), "Si");
    EXPECT_EQ(rt::evaluate("SI('PRECIO < 10', '[caro]', '[barato]')").value.toString(), "barato");
    EXPECT_TRUE(sink.asked.empty());
    EXPECT_EQ(SI("PRECIO >", "1", "2"), "");
    ASSERT_EQ(sink.asked.size(), 1u);
    EXPECT_EQ(sink.asked[0].text, "Ha ocurrido un error en función SI. Expresión ilegal");
    EXPECT_EQ(sink.asked[0].title, "Mensaje de Error");

    EXPECT_EQ(MENSAJE("PRECIO + 1   "), "1");
    ASSERT_EQ(sink.asked.size(), 2u);
    EXPECT_EQ(sink.asked[1].text, "Valor de PRECIO + 1 : 13");
    EXPECT_EQ(sink.asked[1].title, "Mensaje para depurar Fórmula");
    EXPECT_EQ(sink.asked[1].icon, rt::Icon::Exclamation);
}

// The debugging box of a formula sounds a beep before it shows the value.
TEST(Formulas, MensajeBeepsBeforeItsBox) {
    rt::BindScope scope;
    ui::testing::ScriptDriver d;
    d.answer(rt::BUTTON_OK);
    EXPECT_EQ(MENSAJE("2 + 1"), "1");
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.beeps(), 1);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Valor de 2 + 1 : 3");
}

TEST(Formulas, FcriptGivesTheTextBackWithTheSameSlot) {
    for (Byte slot : {0, 1, 17, 64, 200}) {
        SCOPED_TRACE(int(slot));
        const std::string text = "Clave de prueba 123 ~!";
        const std::string scrambled = FCRIPT(text, slot);
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(scrambled.find('\0'), std::string::npos);
        EXPECT_EQ(FCRIPT(scrambled, slot), text);
    }
    EXPECT_EQ(FCRIPT("abc", 0), FCRIPT("abc", 1));
    EXPECT_EQ(FCRIPT("abc", 65), FCRIPT("abc", 32));
    EXPECT_NE(FCRIPT("abc", 2), FCRIPT("abc", 3));
    EXPECT_EQ(FCRIPT(std::string(300, 'a')).size(), 256u);
}

}  // namespace
}  // namespace clinora::core
