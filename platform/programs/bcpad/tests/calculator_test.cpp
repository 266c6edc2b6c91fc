/*
 * Checks the arithmetic by feeding key names straight to a Calculator, then checks the window once
 * with simulated typing and a mouse click. The first part needs no QApplication; the second
 * creates one before any widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <sstream>

#include "platform/programs/bcpad/src/calculator.hpp"

namespace clinora::bcpad {
namespace {

// Keys separated by blanks.
QString run(const std::string& keys) {
    // A new calculator for each sequence, so an error or waiting operator cannot leak into the
    // next case.
    Calculator c;
    std::istringstream in(keys);
    for (std::string k; in >> k;) c.press(k);
    return c.display();
}

TEST(Calculator, KeySequences) {
    struct Case {
        const char* keys;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{
             {"", "0"},
             {"1 2 , 5", "12,5"},
             {"0 , 1 + 0 , 2 =", "0,3"},  // exact, not 0,30000000000000004
             {"1 0 / 4 =", "2,5"},
             {"1 / 3 =", "0,333333333333"},
             {"2 + 3 * 4 =", "20"},  // a pocket calculator works left to right
             {"5 - 8 =", "-3"},
             {"7 ±", "-7"},
             {"1 2 3 <", "12"},
             {"9 + 5 CE 2 =", "11"},
             {"2 0 0 + 1 0 %", "20"},  // 10 % of 200
             {"2 0 0 + 1 0 % =", "220"},
             {"5 / 0 =", "Error"},
             {"5 / 0 = 3", "Error"},  // only C clears it
             {"5 / 0 = C 3", "3"},
             {", 5", "0,5"},
             {"1 , , 5", "1,5"},
         })
        EXPECT_EQ(run(c.keys), c.shown) << c.keys;
    // Digits past the limit are ignored and raise no error.
    EXPECT_EQ(run("9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9 9"), "999999999999999");  // fifteen digits
}

TEST(CalculatorWindow, KeysAndButtonsDriveTheScreen) {
    // QApplication keeps references to argc and argv, so they must live as long as it does, hence
    // static.
    static int argc = 1;
    static char name[] = "bcpad_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;
    CalculatorWindow w;
    w.show();
    QTest::keyClicks(&w, "12+30");
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(w.screen->text(), "42");
    // The button is found by its object name, "key_" and the key it sends, not by its label.
    QTest::mouseClick(w.findChild<QPushButton*>("key_C"), Qt::LeftButton);
    EXPECT_EQ(w.screen->text(), "0");
    // QPixmap's save does not create folders, so the folder must exist first.
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(w.grab().save("screenshots/bcpad.png"));
}

}  // namespace
}  // namespace clinora::bcpad
