// Clinora: the main program. Until the frame is built on the window layer it
// opens the data folder and shows the empty application window.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Clinora");
    // The program works in its own folder, as the station files live there.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    QMainWindow frame;
    frame.setWindowTitle("Clinora");
    frame.resize(1024, 700);
    auto* label = new QLabel(&frame);
    label->setAlignment(Qt::AlignCenter);
    label->setText("Clinora");
    frame.setCentralWidget(label);
    frame.statusBar()->showMessage(QDir::currentPath());
    frame.show();
    return app.exec();
}
