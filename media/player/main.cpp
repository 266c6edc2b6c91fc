// player: plays a video file given on the command line.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel w(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("player"));
    w.setWindowTitle("player");
    w.show();
    return app.exec();
}
