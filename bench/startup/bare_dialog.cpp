// The smallest Qt program that shows a dialog, linking nothing but Qt's
// widgets: what a start costs before any library of ours is loaded.
#include <QApplication>
#include <QDialog>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog d;
    d.setWindowTitle("Clinora");
    d.resize(400, 200);
    d.show();
    d.repaint();
    QCoreApplication::processEvents();
    std::_Exit(0);
}
