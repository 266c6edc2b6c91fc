/*
 * Keeps the number being typed as text and the running result as a Decimal, joined by at most one
 * waiting operator. An operator key or = settles the waiting operation first, so a chain runs left
 * to right with no precedence. After a failed operation each key but C is ignored. The window
 * turns clicks and typed keys into the same key names, hands them to the calculator and then
 * refreshes the screen from its display text.
 */
#include "platform/programs/bcpad/src/calculator.hpp"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace clinora::bcpad {

namespace {
constexpr std::size_t kMaxEntryDigits = 15;

// Signs and points are not counted, but a leading zero is: 0.5 has two digits.
std::size_t digits(const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (c >= '0' && c <= '9');
    return n;
}
}  // namespace

// The entry becomes the first operand when nothing is waiting, else the right-hand one. Callers
// must look at error_ before they show the accumulator.
void Calculator::applyPending() {
    bool ok = true;
    const rt::Decimal value = rt::Decimal::parse(entry_, &ok);
    if (!accumulator_ || !pending_) {
        accumulator_ = value;
        return;
    }
    rt::Decimal& a = *accumulator_;
    switch (pending_) {
    case '+': a = a + value; break;
    case '-': a = a - value; break;
    case '*': a = (a * value).round(rt::Decimal::kMaxScale).trimmed(); break;
    case '/':
        if (value.isZero()) {
            error_ = true;
            return;
        }
        a = a / value;
        break;
    }
    // 999999999999999 + 1 has sixteen integer digits, one more than can be typed, so it ends as an
    // error.
    if (a.integerDigits() > int(kMaxEntryDigits)) error_ = true;
}

void Calculator::press(const std::string& key) {
    if (key == "C") {
        *this = Calculator();
        return;
    }
    if (error_) return;  // only C clears an error
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        if (fresh_) entry_ = "0", fresh_ = false;
        if (digits(entry_) >= kMaxEntryDigits) return;
        // A lone zero is replaced: 0 then 7 gives 7. Deleting the point of a negated "0." leaves
        // "-0", whose sign is kept: 5 then gives -5.
        entry_ = (entry_ == "0") ? key : (entry_ == "-0" ? "-" + key : entry_ + key);
    } else if (key == "," || key == ".") {
        if (fresh_) entry_ = "0", fresh_ = false;
        if (entry_.find('.') == std::string::npos) entry_ += '.';
    } else if (key == "<") {
        if (fresh_) return;
        entry_.pop_back();
        if (entry_.empty() || entry_ == "-") entry_ = "0";
    } else if (key == "CE") {
        entry_ = "0";
        fresh_ = true;
    } else if (key == "±") {
        if (entry_ != "0") entry_ = entry_[0] == '-' ? entry_.substr(1) : "-" + entry_;
    } else if (key == "%") {
        // a + b % is a + a * b / 100; alone, b % is b / 100.
        bool ok = true;
        const rt::Decimal b = rt::Decimal::parse(entry_, &ok);
        // After * or / the base is 1, so 10 % becomes 0.1 whatever the accumulator holds.
        const rt::Decimal base =
            (accumulator_ && (pending_ == '+' || pending_ == '-')) ? *accumulator_ : rt::Decimal(1);
        entry_ = ((base * b) / rt::Decimal(100)).toString();
        fresh_ = true;
    } else if (key == "+" || key == "-" || key == "*" || key == "/") {
        // An operator right after another only replaces it: 5 + * 2 = gives 10. After = nothing is
        // waiting, so the shown result becomes the first operand.
        if (!fresh_ || !pending_) applyPending();
        pending_ = key[0];
        if (!error_) entry_ = accumulator_->toString();
        fresh_ = true;
    } else if (key == "=") {
        if (!pending_) return;
        // With no second number typed the entry still shows the accumulator, so 5 + = gives 10.
        applyPending();
        pending_ = 0;
        if (!error_) entry_ = accumulator_->toString();
        accumulator_.reset();
        fresh_ = true;
    }
}

QString Calculator::display() const {
    if (error_) return "Error";
    QString s = QString::fromStdString(entry_);
    s.replace('.', ',');
    return s;
}

CalculatorWindow::CalculatorWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("bcpad");
    setWindowTitle("Calculadora");
    screen = new QLineEdit("0", this);
    screen->setObjectName("screen");
    screen->setReadOnly(true);
    screen->setAlignment(Qt::AlignRight);
    screen->setFocusPolicy(Qt::NoFocus);
    QFont f = screen->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    screen->setFont(f);
    screen->setMinimumHeight(44);

    struct Key {
        const char* text;
        const char* key;
        int row, col;
    };
    static const Key keys[] = {
        {"C", "C", 0, 0}, {"CE", "CE", 0, 1}, {"←", "<", 0, 2}, {"÷", "/", 0, 3}, {"7", "7", 1, 0}, {"8", "8", 1, 1},
        {"9", "9", 1, 2}, {"×", "*", 1, 3},   {"4", "4", 2, 0}, {"5", "5", 2, 1}, {"6", "6", 2, 2}, {"−", "-", 2, 3},
        {"1", "1", 3, 0}, {"2", "2", 3, 1},   {"3", "3", 3, 2}, {"+", "+", 3, 3}, {"±", "±", 4, 0}, {"0", "0", 4, 1},
        {",", ",", 4, 2}, {"=", "=", 4, 3},   {"%", "%", 5, 3},
    };
    auto* grid = new QGridLayout(this);
    grid->addWidget(screen, 0, 0, 1, 4);
    for (const Key& k : keys) {
        auto* b = new QPushButton(QString::fromUtf8(k.text), this);
        b->setObjectName(QString("key_") + k.key);
        // Without focus on buttons or screen, typed keys reach the window's keyPressEvent.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(52, 40);
        const std::string key = k.key;
        connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
        grid->addWidget(b, k.row + 1, k.col);
    }
}

void CalculatorWindow::press(const std::string& key) {
    calc_.press(key);
    screen->setText(calc_.display());
}

void CalculatorWindow::keyPressEvent(QKeyEvent* e) {
    const QString t = e->text();
    if (e->key() == Qt::Key_Escape) return QDialog::keyPressEvent(e);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || t == "=") return press("=");
    if (e->key() == Qt::Key_Backspace) return press("<");
    if (e->key() == Qt::Key_Delete) return press("CE");
    // The size test is needed: contains() is true for the empty text that keys such as Shift give.
    if (t.size() == 1 && QString("0123456789+-*/,.%").contains(t)) return press(t.toStdString());
    if (t.compare("c", Qt::CaseInsensitive) == 0) return press("C");
    QDialog::keyPressEvent(e);
}

}  // namespace clinora::bcpad
