#pragma once
// player's window: one video (or sound) file with the usual controls below it.
#include <QMainWindow>

#include <functional>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QPushButton;
class QSlider;
class QVideoWidget;

namespace clinora::media {

class PlayerWindow : public QMainWindow {
    Q_OBJECT
public:
    // Opens `file` when it is not blank; playing waits for the play button.
    explicit PlayerWindow(const QString& file, QWidget* parent = nullptr);

    QMediaPlayer* player() const { return player_; }
    // Where error boxes go (tests record them).
    std::function<void(const QString&)> showError;

    QPushButton *btnPlay, *btnPause, *btnStop, *btnPrev, *btnBack, *btnStep, *btnNext, *btnRecord, *btnEject;
    QSlider* positionBar;
    QLabel* timeText;

private:
    void refresh();
    QMediaPlayer* player_;
    QAudioOutput* audio_;
    QVideoWidget* display_;
    QString file_;
};

// "1:02 / 3:40"
QString playerTimeText(qint64 positionMs, qint64 durationMs);

}  // namespace clinora::media
