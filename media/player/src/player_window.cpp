/*
 * Builds a video window with a control bar and ties both to one QMediaPlayer. Buttons and slider
 * only send requests to the player; its signals then lead to refresh, which derives what is
 * enabled and the time text from the player's current state, so the window keeps no playback state
 * of its own. The constructor creates the widgets first, then the player, then the connections,
 * and sets the source last, so that no signal meets a missing control. Opening a file does not
 * start it: playback waits for the Play button.
 */
#include "media/player/src/player_window.hpp"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace clinora::media {

namespace {
constexpr qint64 kJumpMs = 5000;

// Hours appear only from 3600 seconds on, and the leading part is not padded: 62000 ms gives
// "1:02" and 3605000 ms gives "1:00:05". Fractions of a second are cut.
QString clock(qint64 ms) {
    const qint64 s = ms / 1000;
    if (s >= 3600)
        return QString("%1:%2:%3").arg(s / 3600).arg((s / 60) % 60, 2, 10, QChar('0')).arg(s % 60, 2, 10, QChar('0'));
    return QString("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QChar('0'));
}
}  // namespace

QString playerTimeText(qint64 positionMs, qint64 durationMs) { return clock(positionMs) + " / " + clock(durationMs); }

// NOLINTNEXTLINE(readability-function-size): declares the window's controls and their signals
PlayerWindow::PlayerWindow(const QString& file, QWidget* parent) : QMainWindow(parent), file_(file.trimmed()) {
    setObjectName("Form1");
    setWindowTitle("Reproductor");
    resize(418, 282);
    // A default that the owner may replace or empty; the calls below test it before use for that
    // reason.
    showError = [this](const QString& text) { QMessageBox::critical(this, "Reproductor", text); };

    auto* central = new QWidget(this);
    display_ = new QVideoWidget(central);
    display_->setObjectName("Panel2");
    display_->setAspectRatioMode(Qt::IgnoreAspectRatio);  // the video fills the whole display
    // Without the automatic fill the black palette colour would not be painted behind the video.
    display_->setAutoFillBackground(true);
    QPalette black = display_->palette();
    black.setColor(QPalette::Window, Qt::black);
    display_->setPalette(black);

    auto* bar = new QWidget(central);
    bar->setObjectName("Panel1");
    auto button = [&](const char* name, QStyle::StandardPixmap glyph, const QString& tip) {
        auto* b = new QPushButton(style()->standardIcon(glyph), QString(), bar);
        b->setObjectName(name);
        b->setToolTip(tip);
        // The buttons carry an icon and no text, so screen readers need this name.
        b->setAccessibleName(tip);
        return b;
    };
    btnPlay = button("btnPlay", QStyle::SP_MediaPlay, "Reproducir");
    btnPause = button("btnPause", QStyle::SP_MediaPause, "Pausa");
    btnStop = button("btnStop", QStyle::SP_MediaStop, "Detener");
    btnPrev = button("btnPrev", QStyle::SP_MediaSkipBackward, "Al comienzo");
    btnBack = button("btnBack", QStyle::SP_MediaSeekBackward, "Retroceder");
    btnStep = button("btnStep", QStyle::SP_MediaSeekForward, "Avanzar");
    btnNext = button("btnNext", QStyle::SP_MediaSkipForward, "Al final");
    btnRecord = button("btnRecord", QStyle::SP_DialogYesButton, "Grabar");
    btnEject = button("btnEject", QStyle::SP_TitleBarCloseButton, "Expulsar");
    positionBar = new QSlider(Qt::Horizontal, bar);
    positionBar->setObjectName("positionBar");
    positionBar->setAccessibleName("Posición");
    timeText = new QLabel(playerTimeText(0, 0), bar);
    timeText->setObjectName("timeText");

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 3, 8, 3);
    for (QPushButton* b : {btnPlay, btnPause, btnStop, btnPrev, btnBack, btnStep, btnNext, btnRecord, btnEject})
        row->addWidget(b);
    // The stretch factor gives the slider all the width the buttons and the time text leave.
    row->addWidget(positionBar, 1);
    row->addWidget(timeText);
    bar->setFixedHeight(41);

    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(display_, 1);
    column->addWidget(bar);
    setCentralWidget(central);

    player_ = new QMediaPlayer(this);
    audio_ = new QAudioOutput(this);
    // In Qt 6 a player without an audio output plays silently.
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(display_);

    connect(btnPlay, &QPushButton::clicked, player_, &QMediaPlayer::play);
    connect(btnPause, &QPushButton::clicked, player_, &QMediaPlayer::pause);
    connect(btnStop, &QPushButton::clicked, player_, &QMediaPlayer::stop);
    connect(btnPrev, &QPushButton::clicked, this, [this] { player_->setPosition(0); });
    connect(btnNext, &QPushButton::clicked, this, [this] { player_->setPosition(player_->duration()); });
    // Cut at the start: from 3000 ms a jump back would give -2000, so the position becomes 0.
    connect(btnBack, &QPushButton::clicked, this,
            [this] { player_->setPosition(std::max<qint64>(0, player_->position() - kJumpMs)); });
    // Cut at the end: at 9000 ms of a 12000 ms video the jump lands on 12000, not 14000.
    connect(btnStep, &QPushButton::clicked, this,
            [this] { player_->setPosition(std::min(player_->duration(), player_->position() + kJumpMs)); });
    // An empty source makes refresh treat the player as unloaded and disable the controls. file_
    // keeps its name, but nothing here loads it again.
    connect(btnEject, &QPushButton::clicked, this, [this] {
        player_->stop();
        player_->setSource(QUrl());
        refresh();
    });
    // sliderMoved comes only from the user's dragging, not from setValue, so the position updates
    // below do not come back as seeks.
    connect(positionBar, &QSlider::sliderMoved, this, [this](int ms) { player_->setPosition(ms); });
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 d) {
        // The slider counts in int milliseconds, enough for about 24 days.
        positionBar->setRange(0, int(d));
        refresh();
    });
    connect(player_, &QMediaPlayer::positionChanged, this, [this](qint64 p) {
        // While the user holds the handle, playback must not pull it away; the time text still
        // follows the player.
        if (!positionBar->isSliderDown()) positionBar->setValue(int(p));
        refresh();
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this, &PlayerWindow::refresh);
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        // At the end the media is ready again from its start.
        if (s == QMediaPlayer::EndOfMedia) player_->setPosition(0);
        refresh();
    });
    // file_ names the file in the message because the player's own text need not mention it. The
    // refresh afterwards disables the controls if the media turned out invalid.
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& text) {
        if (showError) showError(QString("No se puede reproducir el archivo \"%1\". %2").arg(file_, text));
        refresh();
    });

    // The name was trimmed on entry, so one made of blanks counts as no file and opens an empty
    // window without an error.
    if (!file_.isEmpty()) {
        if (!QFileInfo::exists(file_)) {
            // Told once the window is up, so the box has a parent to sit on.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Runs from the event loop after the constructor has returned, so it uses
                    // whatever showError the owner has set by then. With `this` as context, Qt
                    // drops the call if the window is destroyed first.
                    if (showError) showError(QString("No se encuentra el archivo \"%1\".").arg(file_));
                },
                Qt::QueuedConnection);
        } else {
            // The absolute path settles a relative name against the working directory before it
            // becomes a URL.
            player_->setSource(QUrl::fromLocalFile(QFileInfo(file_).absoluteFilePath()));
        }
    }
    // Sets the first state by hand, since with no file to load the player has no change to signal.
    refresh();
}

// Safe to call repeatedly, as it only reads the player and sets the controls. Paused media shows
// the pattern: Play and Stop are enabled, Pause is not.
void PlayerWindow::refresh() {
    // A source that is set but cannot be played counts as not loaded, so Eject is disabled for it
    // too.
    const bool loaded = !player_->source().isEmpty() && player_->mediaStatus() != QMediaPlayer::InvalidMedia;
    const auto state = player_->playbackState();
    btnPlay->setEnabled(loaded && state != QMediaPlayer::PlayingState);
    btnPause->setEnabled(loaded && state == QMediaPlayer::PlayingState);
    btnStop->setEnabled(loaded && state != QMediaPlayer::StoppedState);
    // Some media play but cannot be positioned; then the jump buttons and the slider stay disabled
    // while Play still works.
    const bool seekable = loaded && player_->isSeekable();
    for (QPushButton* b : {btnPrev, btnBack, btnStep, btnNext}) b->setEnabled(seekable);
    positionBar->setEnabled(seekable);
    btnRecord->setEnabled(false);  // a file is played, never recorded here
    btnEject->setEnabled(loaded);
    timeText->setText(playerTimeText(player_->position(), player_->duration()));
}

}  // namespace clinora::media
