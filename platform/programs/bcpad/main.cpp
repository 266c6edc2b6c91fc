// bcpad: the station's calculator. The arguments of the older program
// ("/47&205QT") are taken and ignored.
#include <QApplication>

#include "platform/programs/bcpad/src/calculator.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    clinora::bcpad::CalculatorWindow window;
    window.show();
    app.exec();
    return 0;
}
