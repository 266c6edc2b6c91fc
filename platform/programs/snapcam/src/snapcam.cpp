/*
 * Gets one photo, from the camera or from an image file, saves it as a BMP and leaves an answer
 * file for the program that asked. parseRequest turns the argument into the target path, which
 * SnapWindow then uses. Both sources end in takeImage, which saves the photo and then writes the
 * answer; the window is accepted only when it succeeds. The answered_ flag links takeImage to
 * done, which writes a "no photo" answer if none was given.
 */
#include "platform/programs/snapcam/src/snapcam.hpp"

#include <QCamera>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QImageReader>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace clinora::snapcam {

// "A12,fotos\2024\" gives "fotos/2024/A12.bmp": the mode letter stays in the file name. Each early
// return leaves valid false.
PhotoRequest parseRequest(const QString& argument) {
    PhotoRequest r;
    const qsizetype comma = argument.indexOf(',');
    // Also covers a missing comma, for which indexOf gives -1.
    if (comma < 2) return r;  // a mode letter and a code at least
    const QString name = argument.left(comma).trimmed();
    QString folder = argument.mid(comma + 1).trimmed();
    // Done before the trailing slashes are cut, so that a closing backslash is cut too; the length
    // test in that loop keeps a lone "/" as the root.
    folder.replace('\\', '/');
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    // The name is one file in the folder, never a path of its own.
    if (name.isEmpty() || folder.isEmpty() || name.contains('/') || name.contains('\\') || name == "." || name == "..")
        return r;
    r.photoFile = QDir(folder).filePath(name + ".bmp");
    r.valid = true;
    return r;
}

// QSaveFile writes to a temporary file and puts it in place on commit, so a waiting caller does
// not read half an answer. An empty photoFile means no photo was taken.
bool writeAnswer(const QString& folder, const QString& photoFile) {
    QSaveFile out(QDir(folder).filePath(kAnswerFile));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    const QString line = photoFile.isEmpty() ? QString(kNoPhoto) : "Foto " + photoFile;
    out.write((line + "\n").toUtf8());
    return out.commit();
}

SnapWindow::SnapWindow(PhotoRequest request, QString answerFolder, bool useCamera, QWidget* parent)
    : QDialog(parent), request_(std::move(request)), answerFolder_(std::move(answerFolder)) {
    setObjectName("SnapWindow");
    setWindowTitle("Tomar foto");
    showError = [this](const QString& t) { QMessageBox::warning(this, "Tomar foto", t); };
    pickFile = [this] {
        return QFileDialog::getOpenFileName(this, "Elegir una imagen", QDir::homePath(),
                                            "Imágenes (*.png *.jpg *.jpeg *.bmp *.gif *.webp);;Todos los archivos (*)");
    };

    status = new QLabel(this);
    status->setObjectName("status");
    status->setWordWrap(true);
    btnCapture = new QPushButton("&Tomar foto", this);
    btnCapture->setObjectName("btnCapture");
    btnFile = new QPushButton("&Elegir imagen...", this);
    btnFile->setObjectName("btnFile");
    btnCancel = new QPushButton("&Cancelar", this);
    btnCancel->setObjectName("btnCancel");

    auto* layout = new QVBoxLayout(this);
    // With useCamera false the list is empty and the window works from files alone. The camera
    // members are not assigned then, which is why later code tests them before use.
    const QList<QCameraDevice> cameras = useCamera ? QMediaDevices::videoInputs() : QList<QCameraDevice>();
    if (!cameras.isEmpty()) {
        viewfinder_ = new QVideoWidget(this);
        viewfinder_->setMinimumSize(480, 360);
        layout->addWidget(viewfinder_, 1);
        camera_ = new QCamera(QMediaDevices::defaultVideoInput(), this);
        session_ = new QMediaCaptureSession(this);
        capture_ = new QImageCapture(this);
        session_->setCamera(camera_);
        session_->setImageCapture(capture_);
        session_->setVideoOutput(viewfinder_);
        // Capture is asynchronous: the button only starts it and the picture arrives here. If
        // saving fails, the window stays open for another try.
        connect(capture_, &QImageCapture::imageCaptured, this, [this](int, const QImage& img) {
            if (takeImage(img)) accept();
        });
        connect(capture_, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString& text) {
            showError("La cámara no pudo tomar la foto: " + text);
        });
        // A camera that fails after the window opens disables only its own button, so an image
        // file can still be chosen.
        connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) {
            status->setText("La cámara no responde (" + text + "). Puede elegir una imagen guardada.");
            btnCapture->setEnabled(false);
        });
        status->setText("Encuadre la foto y pulse \"Tomar foto\".");
        camera_->start();
    } else {
        status->setText("No se encontró una cámara en este equipo. Puede elegir una imagen guardada.");
        btnCapture->setEnabled(false);
    }
    layout->addWidget(status);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCapture);
    buttons->addWidget(btnFile);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnCapture, &QPushButton::clicked, this, [this] {
        // Clicks are ignored until the camera is ready, for example while the previous capture is
        // still running.
        if (capture_ && capture_->isReadyForCapture()) capture_->capture();
    });
    connect(btnFile, &QPushButton::clicked, this, [this] {
        // An empty path means the file dialog was cancelled, and this window stays open.
        const QString file = pickFile ? pickFile() : QString();
        if (!file.isEmpty() && takeFile(file)) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The photo is committed before the answer is written, so the answer does not name a file that
// failed to save. answered_ is set last; after a failure in either step, done still writes its own
// answer.
bool SnapWindow::takeImage(const QImage& image) {
    if (image.isNull()) {
        showError("La foto está vacía.");
        return false;
    }
    QSaveFile out(request_.photoFile);
    // The || chain stops at the first failure. If encoding fails, commit is not reached and
    // QSaveFile leaves an earlier photo of that name as it was.
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, "BMP") || !out.commit()) {
        showError("No se pudo guardar la foto en " + request_.photoFile + ".");
        return false;
    }
    if (!writeAnswer(answerFolder_, request_.photoFile)) {
        showError("No se pudo escribir el archivo de respuesta " + QString(kAnswerFile) + ".");
        return false;
    }
    answered_ = true;
    return true;
}

bool SnapWindow::takeFile(const QString& file) {
    QImageReader reader(file);
    // Applies the orientation stored in the file, as phone cameras do in JPEG; the BMP written
    // later does not carry it, so the picture could end up sideways.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        showError("No se pudo leer la imagen " + QFileInfo(file).fileName() + ": " + reader.errorString());
        return false;
    }
    return takeImage(image);
}

// accept, reject and the window's close button all come through here, which makes it the one place
// to write the missing answer.
void SnapWindow::done(int r) {
    // Whatever way the window closes, the caller finds an answer.
    if (!answered_) {
        writeAnswer(answerFolder_, QString());
        // Keeps a second call from writing the answer again.
        answered_ = true;
    }
    if (camera_) camera_->stop();
    QDialog::done(r);
}

}  // namespace clinora::snapcam
