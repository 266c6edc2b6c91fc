#pragma once
// snapcam: "<letter><code>,<photos folder>\" names the photo to make
// ("I" products, "S" providers, "C" patients...); the photo goes to
// <folder>/<letter><code>.bmp and the answer to "NewFoto.txt" in the current
// folder (the station's), whose first line is "SinFoto" when none was taken.
#include <QDialog>
#include <QImage>
#include <QString>

#include <functional>

class QCamera;
class QImageCapture;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QVideoWidget;

namespace clinora::snapcam {

struct PhotoRequest {
    bool valid = false;
    QString photoFile;  // where the photo goes
};
PhotoRequest parseRequest(const QString& argument);

inline constexpr const char* kAnswerFile = "NewFoto.txt";
inline constexpr const char* kNoPhoto = "SinFoto";
// Writes the answer file in `folder`; false when it cannot be written.
bool writeAnswer(const QString& folder, const QString& photoFile);

class SnapWindow : public QDialog {
    Q_OBJECT
public:
    SnapWindow(PhotoRequest request, QString answerFolder, bool useCamera, QWidget* parent = nullptr);

    // Saves the image as the photo and answers; false (told) when it cannot.
    bool takeImage(const QImage& image);
    // The image of a file the user picked.
    bool takeFile(const QString& file);
    bool answered() const { return answered_; }
    std::function<void(const QString&)> showError;
    std::function<QString()> pickFile;  // the file dialog (tests answer it)

    QPushButton *btnCapture, *btnFile, *btnCancel;
    QLabel* status;

protected:
    void done(int r) override;

private:
    PhotoRequest request_;
    QString answerFolder_;
    bool answered_ = false;
    QCamera* camera_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QImageCapture* capture_ = nullptr;
    QVideoWidget* viewfinder_ = nullptr;
};

}  // namespace clinora::snapcam
