#include <gtest/gtest.h>

#include "platform/rt/expr.hpp"
#include "reports/script/script_functions.hpp"
#include "reports/script/text_functions.hpp"

namespace clinora::reports {
namespace {

TEST(MontoEscrito, WritesAmountsInWords) {
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", ""},
        {"abc", ""},
        {"0.45", "45/100"},
        {"0.004", "00/100"},
        {"1", "Uno con 00/100"},
        {"10", "Diez con 00/100"},
        {"16", "Dieciseis con 00/100"},
        {"21", "Veinte y Uno con 00/100"},
        {"100", "Cien con 00/100"},
        {"115.5", "Ciento Quince con 50/100"},
        {"1000", "Un Mil con 00/100"},
        {"1100", "Un Mil Cien con 00/100"},
        {"10000", "Diez Mil con 00/100"},
        {"21000", "Veinte y Un Mil con 00/100"},
        {"100000", "Cien Mil con 00/100"},
        {"1000000", "Un Millon con 00/100"},
        {"2000000", "Dos Millones con 00/100"},
        {"10000000", "Diez Millones con 00/100"},
        {"100000000", "Cien Millones con 00/100"},
        {"1000000000", "00/100"},
        {"2500000.75", "Dos Millones Quinientos Mil con 75/100"},
        {"1234567.89", "Un Millon Doscientos Treinta y Cuatro Mil Quinientos Sesenta y Siete con 89/100"},
        {"0.005", "01/100"},
        {"-21", "Menos Veinte y Uno con 00/100"},
    };
    for (const auto& c : cases) EXPECT_EQ(MontoEscrito(c.amount), c.words) << c.amount;
}

TEST(Rellenar, CentresBetweenAsterisks) {
    EXPECT_EQ(Rellenar(""), std::string(120, '*'));
    EXPECT_EQ(Rellenar("abc  "), std::string(58, '*') + "abc" + std::string(58, '*'));
    EXPECT_EQ(Rellenar(" ab"), std::string(58, '*') + " ab" + std::string(58, '*'));
    std::string longText(130, 'x');
    EXPECT_EQ(Rellenar(longText), longText);
}

TEST(ReportScriptFunctions, AreCallableFromFormulas) {
    rt::Bindings b;
    bindReportScriptFunctions(b);
    EXPECT_EQ(rt::evaluate("MontoEscrito('21')", b).value.toString(), "Veinte y Uno con 00/100");
    EXPECT_EQ(rt::evaluate("montoescrito(1000)", b).value.toString(), "Un Mil con 00/100");
    EXPECT_EQ(rt::evaluate("Rellenar('abcd')", b).value.toString().size(), 120u);
    EXPECT_EQ(rt::evaluate("Rellenar()", b).error, rt::EXPR_BAD_ARGUMENTS);
}

}  // namespace
}  // namespace clinora::reports
