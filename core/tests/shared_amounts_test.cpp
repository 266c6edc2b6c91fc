// Price rounding by mode and amounts in the second currency.
#include <gtest/gtest.h>

#include "core/shared/amounts.hpp"

namespace clinora::core {
namespace {

TEST(Redondeo, EachModeAsTheParametersOfferIt) {
    struct Case {
        double value;
        Byte mode;
        double result;
    };
    const Case cases[] = {
        {2.99, 0, 2.99},
        {2.99, 1, 2},
        {2.0, 2, 2},
        {2.01, 2, 3},
        {0.2, 2, 1},
        {0, 2, 0},
        {2.13, 3, 2.1},
        {2.16, 3, 2.2},
        {2.99, 3, 3.0},
        {2.139, 3, 2.1},
        {2.14, 3, 2.2},
        // In binary floating point 2.34 * 10 - 23 is 0.3999..., which would give 2.3.
        {2.34, 3, 2.4},
        {4.04, 3, 4.1},
        {1.1 * 3, 3, 3.3},
        {10.0, 3, 10.0},
        // Modes the callers never pass: the value as it is; negatives by their size.
        {2.5, 7, 2.5},
        {-2.01, 2, -3},
        {-2.16, 3, -2.2},
        {-2.99, 1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.value << " mode " << int(c.mode));
        EXPECT_DOUBLE_EQ(REDONDEO(c.value, c.mode), c.result);
    }
}

TEST(Convbc, OperatorFactorRoundingAndErrors) {
    struct Case {
        const char* amount;
        const char* op;
        const char* factor;
        const char* result;
    };
    const Case cases[] = {
        {"10", "/", "3", "               3.33"},
        {"10", "*", "3", "              30.00"},
        {"10", " ", "3", "               3.33"},  // a blank operator divides
        {"10", "", "4", "               2.50"},
        {"-10", "/", "3", "              -3.33"},
        {"-0.05", "*", "0.1", "              -0.01"},  // away from zero
        {"1,234.56", "*", "2.5", "            3086.40"},
        {"0.02", "/", "0.08", "               0.25"},
        {"abc", "*", "3", "Error"},
        {"10", "x", "3", "Error"},
        {"10", "/", "0", "Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.amount << " " << c.op << " " << c.factor);
        DCT.MULTIPLICA_DIVIDE = c.op;
        DCT.FACTORCONVERSION = rt::Decimal::parse(c.factor);
        EXPECT_EQ(CONVBC(c.amount), c.result);
    }
    DCT.MULTIPLICA_DIVIDE = "";
    DCT.FACTORCONVERSION = rt::Decimal();
}

}  // namespace
}  // namespace clinora::core
