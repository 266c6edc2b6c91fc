// audiorec: records a patient's sound note, or plays it ("R" plays only).
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel w(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString("audiorec"));
    w.setWindowTitle("audiorec");
    w.show();
    return app.exec();
}
