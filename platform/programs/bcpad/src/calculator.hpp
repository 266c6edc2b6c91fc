#pragma once
// A pocket calculator: digits, the four operations, percent, sign, clear.
// Exact decimal arithmetic, so 0,1 + 0,2 is 0,3.
#include <QDialog>
#include <QString>

#include <optional>
#include <string>

#include "platform/rt/decimal.hpp"

class QLineEdit;

namespace clinora::bcpad {

class Calculator {
public:
    // One key: "0"-"9", ",", "+", "-", "*", "/", "=", "%", "±", "C" (all), "CE" (entry), "<" (last digit).
    void press(const std::string& key);
    // The display text, with a comma before the decimals.
    QString display() const;

private:
    void applyPending();
    std::string entry_ = "0";
    std::optional<rt::Decimal> accumulator_;
    char pending_ = 0;
    bool fresh_ = true;  // the next digit starts a new entry
    bool error_ = false;
};

class CalculatorWindow : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget* parent = nullptr);
    Calculator& calculator() { return calc_; }
    QLineEdit* screen;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void press(const std::string& key);
    Calculator calc_;
};

}  // namespace clinora::bcpad
