// The pocket calculator's keys, as sequences and what they show.
#include <gtest/gtest.h>

#include "core/tests/party_forms_fixture.hpp"
#include "core/utility/calculator.hpp"

namespace clinora::core {
namespace {

TEST(Calculator, KeySequences) {
    struct Case {
        std::vector<std::string> keys;
        const char* shown;
    };
    for (const Case& c : {
             Case{{"1", "2", "+", "3", "="}, "15"},
             Case{{"2", "0", "0", "+", "1", "0", "%", "="}, "220"},
             Case{{"5", "0", "*", "1", "0", "%"}, "5"},
             Case{{"5", "0", "*", "1", "0", "%", "="}, "5"},  // the multiplication was dropped
             Case{{"7", "/", "0", "="}, "0"},
             Case{{"1", ".", "5"}, "1.5"},
             Case{{"1", ".", "5", "Backspace"}, "1."},
             Case{{"1", ".", "5", "Backspace", "Backspace"}, "1"},
             Case{{"1", ".", "5", "Backspace", "7"}, "1.7"},
             Case{{".", "5"}, ".5"},
             Case{{"9", "Sqrt"}, "3"},
             Case{{"9", "+/-", "Sqrt"}, "-9"},
             Case{{"4", "1/x"}, "0.25"},
             Case{{"0", "1/x"}, "0"},
             Case{{"3", "x²"}, "9"},
             Case{{"8", "-", "3", "="}, "5"},
             Case{{"8", "-", "3", "CE", "2", "="}, "6"},
             Case{{"1", "2", "+", "C", "5", "="}, "5"},
             Case{{"4", "MS", "C", "3", " M+", "MR"}, "7"},
             Case{{"4", "MS", "MC", "MR"}, "0"},
         }) {
        CalculatorEngine e;
        for (const auto& k : c.keys) e.Press(k);
        std::string seq;
        for (const auto& k : c.keys) seq += k + " ";
        EXPECT_EQ(e.Display(), c.shown) << seq;
    }
}

TEST(Calculator, CopyHandsTheDisplayOver) {
    CalculatorEngine e;
    std::string copied;
    e.Copy = [&](const std::string& t) { copied = t; };
    for (const char* k : {"4", "2", "Copy"}) e.Press(k);
    EXPECT_EQ(copied, "42");
    EXPECT_EQ(e.Display(), "42");
}

using testing::WindowStation;
class CalculatorWindowTest : public WindowStation {};

TEST_F(CalculatorWindowTest, TheWindowLeavesTheNumberShown) {
    ui::testing::ScriptDriver d;
    d.accept("?ONE")
        .accept("?TWO")
        .accept("?MULTIPLY")
        .accept("?THREE")
        .accept("?EQUAL")
        .inspect([](const ui::testing::Screen& s) { EXPECT_EQ(s.control("?NUMBER").value, "36"); })
        .close();
    CALC calc;
    calc.Init();
    EXPECT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(calc.ReturnNumber, 36);

    ui::testing::ScriptDriver closed;
    closed.close();
    CALC right;
    right.Init();
    EXPECT_EQ(right.ReturnNumber, 0);
}

}  // namespace
}  // namespace clinora::core
