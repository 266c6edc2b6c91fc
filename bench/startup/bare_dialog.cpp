// The smallest Qt program that shows a dialog, linking nothing but Qt's
// widgets: what a start costs before any library of ours is loaded. With
// "--text" the dialog shows one label, so that it loads the fonts.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog d;
    d.setWindowTitle("Clinora");
    if (argc > 1 && std::strcmp(argv[argc - 1], "--text") == 0)
        (new QVBoxLayout(&d))->addWidget(new QLabel(QStringLiteral("Usuario")));
    d.resize(400, 200);
    d.show();
    d.repaint();
    QCoreApplication::processEvents();
    std::_Exit(0);
}
