#pragma once
// audiorec's one window: records the sound file named on the command line
// from the default input, or plays it on the default output.
#include <QDialog>
#include <QFile>
#include <QTimer>

#include <functional>
#include <memory>

#include "media/audiorec/src/wav.hpp"

class QAudioSink;
class QAudioSource;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace clinora::media {

class SoundFile;

class MainForm : public QDialog {
    Q_OBJECT
public:
    // `mode` and `file` are the two arguments; `programFolder` holds the
    // default "Sample.wav" when no file is named.
    MainForm(const QString& mode, const QString& file, const QString& programFolder, QWidget* parent = nullptr);
    ~MainForm() override;

    QString soundFile() const;
    bool recording() const;
    bool playing() const;
    // Where error boxes go (tests record them).
    std::function<void(const QString&)> showError;

    QLabel* WaveFile;
    QLabel* Position;
    QLabel* PositionLabel;
    QPushButton* btnRecord;
    QPushButton* btnPlay;
    QPushButton* btnPause;
    QPushButton* btnStop;
    QProgressBar* AudioLevel;
    QComboBox* Format;

private:
    void btnRecordClick();
    void btnPlayClick();
    void btnPauseClick();
    void btnStopClick();
    void FormatChange(int index);
    void activated();
    void playerDeactivated();
    void recorderDeactivated();
    void tick();
    void stopPlayer();
    void stopRecorder();
    void error(const QString& text);

    QString mode_;
    int format_ = kDefaultFormat;
    QAudioSource* source_ = nullptr;
    QAudioSink* sink_ = nullptr;
    std::unique_ptr<SoundFile> file_;
    QTimer timer_;
};

}  // namespace clinora::media
