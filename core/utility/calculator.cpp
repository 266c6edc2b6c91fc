/*
 * Runs a pocket calculator whose state is the displayed text, one pending operation with its left
 * operand, and a memory. Window buttons send their label to Press, which either edits the display
 * and returns or passes the key on to Operate. Operate first finishes the pending operation, then
 * applies the new key, and marks the display so that the next digit starts a new number.
 * Operations therefore run strictly from left to right: 2 + 3 * 4 = gives 20. When the window
 * closes, the displayed number is handed to the caller.
 */
#include "core/utility/calculator.hpp"

#include <cmath>
#include <map>
#include <vector>

#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::core {

namespace {

// The keys that wait for a second operand. "=" is not among them, so it only finishes what is
// pending; 29 in o_ stands for nothing pending.
const std::map<std::string, int>& operationCodes() {
    static const std::map<std::string, int> codes = {{"+", 25}, {"-", 26}, {"*", 27}, {"/", 28}, {"%", 20}};
    return codes;
}

}  // namespace

double CalculatorEngine::Number() const { return rt::Value(d_).toReal(); }

// The display holds 15 characters, sign and point included; a longer text loses its tail, and
// later steps work with the shortened number.
void CalculatorEngine::Set(double v) {
    std::string text = rt::Value(v).toString();
    d_ = text.size() > 15 ? text.substr(0, 15) : text;
}

void CalculatorEngine::Press(const std::string& key) {
    if (n_) t_ = false;
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        const std::string digit = key;
        if (n_) {
            if (s_) {
                d_ = "." + digit;
                t_ = true;
            } else {
                d_ = digit;
            }
            n_ = false;
        } else if (!s_) {
            // Whole digits are shifted in: 12 and then 3 gives 12 * 10 + 3 = 123.
            Set(Number() * 10 + (key[0] - '0'));
        } else if (t_) {
            if (d_.size() < 15) d_ = std::string(rt::clip(d_)) + digit;
        } else {
            // The point is written together with the first decimal, so two characters must fit:
            // 12, point, 5 turns into 12.5.
            if (d_.size() < 14) d_ += "." + digit;
            t_ = true;
        }
        return;
    }
    if (key == "Copy") {
        if (Copy) Copy(d_);
        return;
    }
    if (key == ".") {
        // Only noted here; the display does not change until the next digit.
        s_ = true;
        return;
    }
    if (key == "Backspace") {
        if (!d_.empty()) {
            if (d_.back() == '.') s_ = false;
            d_.pop_back();
        }
        if (Number() == 0) {
            d_ = "0";
            s_ = false;
        }
        return;
    }
    // The pending operation and its left operand stay, so 5 + 7 CE 3 = gives 8.
    if (key == "CE") {
        d_ = "0";
        n_ = false;
        s_ = false;
        return;
    }
    if (key == "MR") {
        // Only the display changes, so after 5 + the recalled number serves as the second operand.
        Set(m_);
        return;
    }
    if (key == "C") {
        if (n_) o_ = 29;
        d_ = "0";
    }
    Operate(key);
}

void CalculatorEngine::Operate(const std::string& key) {
    double d = Number();
    if (o_ != 29) {
        if (key == "%") {
            // A percentage of the left operand: for 200 + 10 % this gives 20, and the addition
            // below makes it 220. After * or / the percentage is itself the result, so no
            // operation follows.
            d = d * p_ / 100;
            if (o_ != 25 && o_ != 26) o_ = 29;
        }
        switch (o_) {
        case 25: d = d + p_; break;
        // p_ was entered first, so it stands on the left here and in the division.
        case 26: d = p_ - d; break;
        case 27: d = d * p_; break;
        case 28:
            if (d != 0) d = p_ / d;  // no division by zero: the display stays
            break;
        default: break;
        }
        // Used up, so a second "=" leaves the result as it is.
        o_ = 29;
    }
    if (key == "+/-")
        d = -d;
    else if (key == "x²")
        d = d * d;
    else if (key == "Sqrt") {
        if (d >= 0) d = std::sqrt(d);  // a negative number has no root: it stays
    } else if (key == "1/x") {
        if (d != 0) d = 1 / d;
    } else if (auto op = operationCodes().find(key); op != operationCodes().end()) {
        // The result so far becomes the left operand of the next operation.
        o_ = op->second;
        p_ = d;
    } else if (key == "MC") {
        m_ = 0;
        d = 0;
    } else if (key == "MS") {
        m_ = d;
    } else if (key == " M+") {
        // The leading blank belongs to the key and has to match the button's label.
        m_ += d;
    }
    Set(d);
    n_ = true;
    s_ = false;
}

namespace {

class CalculatorWindow : public ui::WindowManager {
public:
    CalculatorEngine calc;
    std::string shown;
    int number = 0;
    // From button id to label. The label is the very key the engine compares, so rewording one
    // here changes what the button does.
    std::map<int, std::string> keys;

    CalculatorWindow() : WindowManager("P1$CALCULATORS") {
        ui::Window& w = window;
        w.props().title = "Calculator";
        struct K {
            const char* name;
            const char* text;
            const char* tip;
        };
        const std::vector<K> all = {
            {"?CLIPB", "Copy", "Copies the displayed number to the Clipboard"},
            {"?ZERO", "0", ""},
            {"?ONE", "1", ""},
            {"?TWO", "2", ""},
            {"?THREE", "3", ""},
            {"?FOUR", "4", ""},
            {"?FIVE", "5", ""},
            {"?SIX", "6", ""},
            {"?SEVEN", "7", ""},
            {"?EIGHT", "8", ""},
            {"?NINE", "9", ""},
            {"?DECIMALPOINT", ".", ""},
            {"?CLEAR", "C", "Clear Calculation"},
            {"?BSKEY", "Backspace", "Clear Last entered Number"},
            {"?ECLEAR", "CE", "Clear Displayed Number"},
            {"?SIGN", "+/-", "Change Sign"},
            {"?SQUARE", "x²", "Square"},
            {"?ROOT", "Sqrt", "Square Root"},
            {"?RECIPRICAL", "1/x", "Reciprocal"},
            {"?PERCENT", "%", "Percent"},
            {"?MCLEAR", "MC", "Clears Number in  Memory"},
            {"?RECALL", "MR", "Recalls Number in Memory"},
            {"?STORE", "MS", "Stores the displayed number in Memory"},
            {"?ACCUMULATE", " M+", "Adds the displayed number to any number \r\nalready in Memory"},
            {"?ADD", "+", "Add"},
            {"?SUBTRACT", "-", "Subtract"},
            {"?MULTIPLY", "*", "Multiply"},
            {"?DIVIDE", "/", "Divide"},
            {"?EQUAL", "=", ""},
        };
        for (const K& k : all) {
            auto ref = w.button(k.name, k.text);
            if (*k.tip) ref.tip(k.tip);
            keys[ref.id()] = k.text;
        }
        // Shows the text bound to shown, so that has to be refreshed from the engine after each
        // key; 15 matches the engine's limit.
        number = w.entry("?NUMBER", "@s15").use(shown, 15).readOnly().id();
        shown = calc.Display();
    }

    int TakeAccepted() override {
        auto it = keys.find(Field());
        if (it == keys.end()) return WindowManager::TakeAccepted();
        calc.Press(it->second);
        shown = calc.Display();
        Reset(true);
        if (it->second != "Copy" && it->second.size() > 1 && !(it->second[0] >= '0' && it->second[0] <= '9'))
            Select(keys.begin()->first + 1);  // back to the digits
        return ui::level::Benign;
    }
};

}  // namespace

// Returns once the window is closed. ReturnNumber is whatever the display shows then, even with an
// operation still pending.
void CALC::Init() {
    CalculatorWindow w;
    w.Run();
    ReturnNumber = w.calc.Number();
}

}  // namespace clinora::core
