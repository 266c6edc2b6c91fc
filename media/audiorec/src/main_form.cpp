#include "media/audiorec/src/main_form.hpp"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace clinora::media {

// The sound file while a device runs: samples pass through here on their way
// to or from the disk, and each buffer's peak is kept for the level bar.
class SoundFile : public QIODevice {
public:
    explicit SoundFile(const QString& path) : file_(path) {}

    bool startRecording(const PcmFormat& f, QString* why) {
        format_ = f;
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *why = QString("No se puede crear el archivo \"%1\". %2").arg(file_.fileName(), file_.errorString());
            return false;
        }
        const std::string h = wavHeader(f, 0);
        file_.write(h.data(), qint64(h.size()));
        written_ = 0;
        return open(QIODevice::WriteOnly);
    }
    // Writes the sizes into the header and closes the file.
    bool finishRecording() {
        close();
        const std::string h = wavHeader(format_, std::uint32_t(written_));
        const bool ok = file_.seek(0) && file_.write(h.data(), qint64(h.size())) == qint64(h.size());
        file_.close();
        return ok;
    }

    bool startPlaying(WavInfo& info, QString* why) {
        if (!file_.open(QIODevice::ReadOnly)) {
            *why = QString("No se puede abrir el archivo \"%1\". %2").arg(file_.fileName(), file_.errorString());
            return false;
        }
        QString reason;
        if (!readWav(file_, info, &reason)) {
            *why = QString("No se puede reproducir el archivo \"%1\": %2.").arg(file_.fileName(), reason);
            file_.close();
            return false;
        }
        format_ = info.format;
        left_ = info.dataBytes;
        file_.seek(info.dataOffset);
        return open(QIODevice::ReadOnly);
    }
    void finishPlaying() {
        close();
        file_.close();
    }

    // The peak since the last call.
    int takeLevel() { return peak_.exchange(0); }
    bool drained() const { return openMode() == QIODevice::ReadOnly && left_ <= 0; }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return left_ + QIODevice::bytesAvailable(); }

protected:
    qint64 writeData(const char* data, qint64 len) override {
        const qint64 n = file_.write(data, len);
        if (n > 0) {
            written_ += n;
            keepPeak(peakLevel(data, n, format_.bits));
        }
        return n;
    }
    qint64 readData(char* data, qint64 len) override {
        const qint64 n = file_.read(data, std::min(len, left_));
        if (n <= 0) return left_ > 0 ? -1 : 0;
        left_ -= n;
        keepPeak(peakLevel(data, n, format_.bits));
        return n;
    }

private:
    void keepPeak(int level) {
        int now = peak_.load();
        while (level > now && !peak_.compare_exchange_weak(now, level)) {}
    }
    QFile file_;
    PcmFormat format_;
    qint64 written_ = 0;
    qint64 left_ = 0;
    std::atomic<int> peak_{0};
};

namespace {

QAudioFormat audioFormat(const PcmFormat& f) {
    QAudioFormat a;
    a.setSampleRate(f.rate);
    a.setChannelCount(f.channels);
    a.setSampleFormat(f.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return a;
}

QChar timeSeparator() {
    const QString t = QLocale().timeFormat(QLocale::ShortFormat);
    for (QChar c : t)
        if (!c.isLetter()) return c;
    return ':';
}

}  // namespace

MainForm::MainForm(const QString& mode, const QString& file, const QString& programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mode_(mode) {
    setObjectName("MainForm");
    setWindowTitle("Audio");
    showError = [this](const QString& text) { QMessageBox::critical(this, "Audio", text); };

    WaveFile = new QLabel(this);
    WaveFile->setObjectName("WaveFile");
    WaveFile->setTextFormat(Qt::PlainText);  // "&" is shown as itself
    WaveFile->setWordWrap(true);
    Format = new QComboBox(this);
    Format->setObjectName("Format");
    auto button = [this](const char* name, const QString& text, QStyle::StandardPixmap glyph) {
        auto* b = new QPushButton(style()->standardIcon(glyph), text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    btnRecord = button("btnRecord", "Grabar", QStyle::SP_DialogYesButton);
    btnRecord->setIcon(QIcon::fromTheme("media-record", btnRecord->icon()));
    btnPlay = button("btnPlay", "Reproducir", QStyle::SP_MediaPlay);
    btnPause = button("btnPause", "Pausa", QStyle::SP_MediaPause);
    btnStop = button("btnStop", "Salir", QStyle::SP_MediaStop);
    AudioLevel = new QProgressBar(this);
    AudioLevel->setObjectName("AudioLevel");
    AudioLevel->setRange(0, 100);
    AudioLevel->setValue(0);
    AudioLevel->setTextVisible(false);
    AudioLevel->setFixedHeight(17);
    PositionLabel = new QLabel("Position:", this);
    PositionLabel->setObjectName("PositionLabel");
    Position = new QLabel("0.00", this);
    Position->setObjectName("Position");

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    for (QPushButton* b : {btnRecord, btnPlay, btnPause, btnStop}) buttons->addWidget(b);
    auto* position = new QHBoxLayout;
    position->addWidget(PositionLabel);
    position->addWidget(Position, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(19, 5, 19, 8);
    layout->setSpacing(4);
    layout->addWidget(WaveFile);
    layout->addWidget(Format);
    layout->addLayout(buttons);
    layout->addWidget(AudioLevel);
    layout->addLayout(position);
    setTabOrder(Format, btnRecord);
    setTabOrder(btnRecord, btnPlay);
    setTabOrder(btnPlay, btnPause);
    setTabOrder(btnPause, btnStop);
    setTabOrder(btnStop, AudioLevel);
    for (QPushButton* b : {btnRecord, btnPlay, btnPause}) b->setEnabled(false);

    // Start-up: the file, the formats, what may be done.
    if (!file.trimmed().isEmpty()) WaveFile->setText(file);
    const QChar decimal = QLocale().decimalPoint().isEmpty() ? QChar('.') : QLocale().decimalPoint().at(0);
    for (int n = 1; n <= kFormatCount; ++n) Format->addItem(formatText(n, decimal));
    Format->setCurrentIndex(format_ - 1);
    if (WaveFile->text().trimmed().isEmpty()) WaveFile->setText(QDir(programFolder).filePath("Sample.wav"));
    btnRecord->setEnabled(mode_ != "R");
    btnPlay->setEnabled(QFileInfo::exists(WaveFile->text()));

    connect(btnRecord, &QPushButton::clicked, this, &MainForm::btnRecordClick);
    connect(btnPlay, &QPushButton::clicked, this, &MainForm::btnPlayClick);
    connect(btnPause, &QPushButton::clicked, this, &MainForm::btnPauseClick);
    connect(btnStop, &QPushButton::clicked, this, &MainForm::btnStopClick);
    connect(Format, &QComboBox::activated, this, &MainForm::FormatChange);
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &MainForm::tick);
    setMinimumWidth(310);
}

MainForm::~MainForm() {
    stopPlayer();
    stopRecorder();
}

QString MainForm::soundFile() const { return WaveFile->text(); }
bool MainForm::recording() const { return source_ != nullptr; }
bool MainForm::playing() const { return sink_ != nullptr; }

void MainForm::error(const QString& text) {
    if (showError) showError(text);
}

void MainForm::FormatChange(int index) {
    if (!recording()) format_ = index + 1;
}

void MainForm::btnRecordClick() {
    if (recording() || playing()) return;
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull()) return error("No hay un dispositivo de entrada de sonido para grabar.");
    const PcmFormat f = pcmFormat(format_);
    const QAudioFormat wanted = audioFormat(f);
    if (!input.isFormatSupported(wanted))
        return error("El dispositivo de entrada de sonido no admite el formato " + Format->itemText(format_ - 1) + ".");
    auto sound = std::make_unique<SoundFile>(soundFile());
    QString why;
    if (!sound->startRecording(f, &why)) return error(why);
    file_ = std::move(sound);
    source_ = new QAudioSource(input, wanted, this);
    source_->setBufferSize(f.bytesPerSecond() / 10);
    source_->start(file_.get());
    if (source_->error() != QAudio::NoError) {
        stopRecorder();
        return error("No se pudo abrir el dispositivo de entrada de sonido.");
    }
    activated();
}

void MainForm::btnPlayClick() {
    if (recording() || playing()) return;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return error("No hay un dispositivo de salida de sonido para reproducir.");
    auto sound = std::make_unique<SoundFile>(soundFile());
    WavInfo info;
    QString why;
    if (!sound->startPlaying(info, &why)) return error(why);
    const QAudioFormat wanted = audioFormat(info.format);
    if (!output.isFormatSupported(wanted)) {
        sound->finishPlaying();
        return error("El dispositivo de salida de sonido no admite el formato del archivo.");
    }
    file_ = std::move(sound);
    sink_ = new QAudioSink(output, wanted, this);
    sink_->setBufferSize(info.format.bytesPerSecond() / 10);
    connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State s) {
        // Out of samples at the end of the file: the playback is over.
        if (s == QAudio::IdleState && file_ && file_->drained()) QTimer::singleShot(0, this, &MainForm::stopPlayer);
    });
    sink_->start(file_.get());
    if (sink_->error() != QAudio::NoError) {
        stopPlayer();
        return error("No se pudo abrir el dispositivo de salida de sonido.");
    }
    activated();
}

void MainForm::btnPauseClick() {
    if (sink_) {
        sink_->state() == QAudio::SuspendedState ? sink_->resume() : sink_->suspend();
    } else if (source_) {
        source_->state() == QAudio::SuspendedState ? source_->resume() : source_->suspend();
    }
}

void MainForm::btnStopClick() {
    if (playing())
        stopPlayer();
    else if (recording())
        stopRecorder();
    if (btnStop->text() != "Salir") {
        btnStop->setText("Salir");
        return;
    }
    close();
}

void MainForm::activated() {
    Format->setEnabled(false);
    btnPause->setEnabled(true);
    btnStop->setEnabled(true);
    btnStop->setText("Detener");
    btnRecord->setEnabled(false);
    btnPlay->setEnabled(false);
    btnStop->setFocus();
    timer_.start();
}

void MainForm::tick() {
    QAudio::State state = QAudio::StoppedState;
    qint64 us = 0;
    if (sink_)
        state = sink_->state(), us = sink_->processedUSecs();
    else if (source_)
        state = source_->state(), us = source_->processedUSecs();
    if (!file_ || state == QAudio::SuspendedState || state == QAudio::StoppedState) return;
    AudioLevel->setValue(file_->takeLevel());
    const QChar decimal = QLocale().decimalPoint().isEmpty() ? QChar('.') : QLocale().decimalPoint().at(0);
    Position->setText(positionText(us / 1000, timeSeparator(), decimal));
}

void MainForm::stopPlayer() {
    if (!sink_) return;
    tick();
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
    file_->finishPlaying();
    file_.reset();
    playerDeactivated();
}

void MainForm::stopRecorder() {
    if (!source_) return;
    source_->stop();
    source_->deleteLater();
    source_ = nullptr;
    if (!file_->finishRecording()) error(QString("No se pudo terminar de grabar el archivo \"%1\".").arg(soundFile()));
    file_.reset();
    recorderDeactivated();
}

void MainForm::playerDeactivated() {
    timer_.stop();
    Format->setEnabled(true);
    btnRecord->setEnabled(mode_ != "R");
    btnPlay->setEnabled(true);
    btnPause->setEnabled(false);
    btnPlay->setFocus();
    if (btnStop->text() == "Detener") btnStop->setText("Salir");
}

void MainForm::recorderDeactivated() {
    timer_.stop();
    Format->setEnabled(true);
    btnRecord->setEnabled(mode_ != "R");
    btnPlay->setEnabled(true);
    btnPause->setEnabled(false);
    btnPlay->setFocus();
    Position->setText("0.00");
    AudioLevel->setValue(0);
}

}  // namespace clinora::media
