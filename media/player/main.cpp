// player: plays a patient's video file.
#include <QApplication>

#include "media/player/src/player_window.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    clinora::media::PlayerWindow window(QApplication::arguments().value(1));
    window.showMaximized();
    return app.exec();
}
