#pragma once
// A pocket calculator window: digits, the decimal point, sign, square, square
// root, reciprocal, percent, the four operations, equals, the clears and
// backspace, a one-number memory and a copy key. Init runs it until closed
// and leaves the number last shown in ReturnNumber.
#include <functional>
#include <string>

namespace clinora::core {

// The calculator's working values and its keys, by their captions:
// "0".."9", ".", "C", "CE", "Backspace", "+/-", "x²", "Sqrt", "1/x", "%",
// "MC", "MR", "MS", " M+", "+", "-", "*", "/", "=", "Copy".
class CalculatorEngine {
public:
    void Press(const std::string& key);
    const std::string& Display() const { return d_; }
    double Number() const;
    double Memory() const { return m_; }
    std::function<void(const std::string&)> Copy;  // the display to the clipboard

private:
    void Operate(const std::string& key);
    void Set(double v);
    std::string d_ = "0";
    double p_ = 0, m_ = 0;
    int o_ = 29;  // the pending operation: 25 + 26 - 27 * 28 / 20 %, 29 none
    bool n_ = true, s_ = false, t_ = false;
};

class CALC {
public:
    double ReturnNumber = 0;
    void Init();
};

}  // namespace clinora::core
