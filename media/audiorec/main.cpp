// audiorec: records a patient's sound note, or plays it ("R" plays only).
#include <QApplication>
#include <QFileInfo>

#include "media/audiorec/src/main_form.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName("Sound Recorder");
    const QStringList args = QApplication::arguments();
    clinora::media::MainForm form(args.value(1), args.value(2), QApplication::applicationDirPath());
    form.show();
    app.exec();
    return 0;
}
