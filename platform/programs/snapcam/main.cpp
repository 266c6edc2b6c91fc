// snapcam: "<letter><code>,<photos folder>\": a photo from the camera, or an
// image file, saved for the windows that asked for it.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "platform/programs/snapcam/src/snapcam.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString argument = QApplication::arguments().mid(1).join(' ');
    const clinora::snapcam::PhotoRequest request = clinora::snapcam::parseRequest(argument);
    if (!request.valid) {
        QMessageBox::warning(nullptr, "Tomar foto", "No se indicó dónde guardar la foto: " + argument);
        clinora::snapcam::writeAnswer(QDir::currentPath(), QString());
        return 2;
    }
    clinora::snapcam::SnapWindow window(request, QDir::currentPath(), true);
    window.show();
    app.exec();
    return window.result() == QDialog::Accepted ? 0 : 1;
}
