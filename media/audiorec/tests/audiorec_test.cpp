/*
 * Checks the format arithmetic and the WAV reader on in-memory data, then drives the recorder
 * window through mouse clicks as a user would. The window tests share a fixture that gives each
 * test an empty folder and collects error texts in a list instead of opening boxes, which would
 * block the run. Tests that press Record first check for audio devices, while the tests of the
 * initial state and the screenshot need none. Expected button texts are the Spanish ones the user
 * sees.
 */
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <QApplication>
#include <QAudioDevice>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMediaDevices>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "media/audiorec/src/main_form.hpp"
#include "media/audiorec/src/wav.hpp"
#include "media/testsupport/qt_app.hpp"

namespace clinora::media {
namespace {

namespace fs = std::filesystem;

using testing::app;
using testing::waitFor;

// The cases touch both ends of the list and each of the four size and channel combinations, so a
// swap of the division and remainder steps in pcmFormat shows up.
TEST(SoundFormats, TheTwentyFormatsAndTheirTexts) {
    struct Case {
        int number;
        int rate, bits, channels;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{1, 8000, 8, 1, "PCM: 8.000 kHz, 8 Bit, Mono"},
                                           {3, 8000, 16, 1, "PCM: 8.000 kHz, 16 Bit, Mono"},
                                           {6, 11025, 8, 2, "PCM: 11.025 kHz, 8 Bit, Stereo"},
                                           {15, 44100, 16, 1, "PCM: 44.100 kHz, 16 Bit, Mono"},
                                           {20, 48000, 16, 2, "PCM: 48.000 kHz, 16 Bit, Stereo"}}) {
        const PcmFormat f = pcmFormat(c.number);
        EXPECT_EQ(f.rate, c.rate) << c.number;
        EXPECT_EQ(f.bits, c.bits) << c.number;
        EXPECT_EQ(f.channels, c.channels) << c.number;
        EXPECT_EQ(formatText(c.number, '.'), c.text);
    }
    EXPECT_EQ(formatText(9, ','), "PCM: 22,050 kHz, 8 Bit, Mono");
    // Format 4 is 16-bit stereo, so one frame takes 2 * 16 / 8 = 4 bytes.
    EXPECT_EQ(pcmFormat(4).bytesPerSecond(), 8000 * 4);
}

// The times sit on both sides of the minute limit and past the hour, where the layout of the text
// changes.
TEST(SoundFormats, PositionsAndLevels) {
    for (auto [ms, text] : std::vector<std::pair<qint64, const char*>>{
             {0, "0.00"}, {4070, "4.07"}, {59999, "59.99"}, {62500, "1:02.50"}, {3605000, "1:00:05.00"}})
        EXPECT_EQ(positionText(ms, ':', '.'), text) << ms;
    // Swapped separators prove that neither one is fixed in the code.
    EXPECT_EQ(positionText(62500, '.', ','), "1.02,50");

    const std::int16_t samples[] = {0, 16384, -32768, 100};
    // The loudest positive sample decides: 16384 * 100 / 32767 = 50. The -32768 must not count, or
    // the result would be 100.
    EXPECT_EQ(peakLevel(reinterpret_cast<const char*>(samples), sizeof samples, 16), 50);
    const unsigned char loud[] = {128, 255, 0}, quiet[] = {0, 127, 12};
    EXPECT_EQ(peakLevel(reinterpret_cast<const char*>(loud), 3, 8), 100);
    // All bytes lie below the resting value 128, so the level is 0 and not a negative percentage.
    EXPECT_EQ(peakLevel(reinterpret_cast<const char*>(quiet), 3, 8), 0);
}

TEST(SoundFormats, HeadersReadBackAndOtherChunksAreSkipped) {
    const PcmFormat f = pcmFormat(8);  // 11025 Hz, 16 bits, stereo
    // The header announces 8 sample bytes, which are appended further down. Offset 36 is where its
    // "data" head begins: 12 bytes of RIFF head, 8 of "fmt " head and 16 of format. The inserted
    // chunk takes 12 bytes: head 8, content 3, pad 1.
    std::string bytes = wavHeader(f, 8);
    // A "LIST" chunk of odd size before the data, as other programs write them.
    bytes.insert(36, std::string("LIST\x03\x00\x00\x00"
                                 "abc\x00",
                                 12));
    bytes += std::string(8, '\x01');
    QByteArray data(bytes.data(), qsizetype(bytes.size()));
    QBuffer in(&data);
    in.open(QIODevice::ReadOnly);
    WavInfo info;
    QString why;
    ASSERT_TRUE(readWav(in, info, &why)) << why.toStdString();
    EXPECT_EQ(info.format.rate, 11025);
    EXPECT_EQ(info.format.channels, 2);
    EXPECT_EQ(info.dataBytes, 8);
    // The samples start at 44 + 12 = 56 of 64 bytes; a reader that missed the pad byte would not
    // find the "data" head.
    EXPECT_EQ(info.dataOffset, qint64(bytes.size() - 8));

    // Longer than 12 bytes, so the first read succeeds and it is the comparison of the tags that
    // refuses it.
    QByteArray junk("not a wave file at all");
    QBuffer bad(&junk);
    bad.open(QIODevice::ReadOnly);
    EXPECT_FALSE(readWav(bad, info, &why));
    EXPECT_EQ(why, "no es un archivo de sonido WAVE");
}

class RecorderWindow : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("audiorec_" + std::to_string(::getpid()));
    QStringList errors;
    void SetUp() override {
        // Comes before any form is built, because Qt widgets need a running QApplication.
        app();
        // Clears what an aborted earlier run with the same process id may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    QString path(const char* name) const { return QString::fromStdString((dir / name).string()); }
    // showError is replaced only after construction, so the list receives errors raised from then
    // on. The callback holds the fixture's `this`, so a form must not outlive its test.
    std::unique_ptr<MainForm> form(const QString& mode, const QString& file) {
        auto f = std::make_unique<MainForm>(mode, file, QString::fromStdString(dir.string()));
        f->showError = [this](const QString& e) { errors << e; };
        return f;
    }
};

TEST_F(RecorderWindow, WhatMayBeDoneAtTheStart) {
    // One byte that is no WAVE file: Play is expected to depend on the file being there, not on
    // its content. The temporary stream closes the file at the end of the statement.
    std::ofstream(dir / "nota.wav") << "x";
    struct Case {
        QString mode, file;
        bool record, play;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"", "", true, false, path("Sample.wav")},                // no arguments: the program's Sample.wav
        {path("nota.wav"), "", true, false, path("Sample.wav")},  // one argument is the mode
        {"R", path("falta.wav"), false, false, path("falta.wav")},
        {"r", path("nota.wav"), true, true, path("nota.wav")},  // only "R" plays only
        {"R", path("nota.wav"), false, true, path("nota.wav")},
    };
    for (const Case& c : cases) {
        auto f = form(c.mode, c.file);
        EXPECT_EQ(f->btnRecord->isEnabled(), c.record) << c.mode.toStdString();
        EXPECT_EQ(f->btnPlay->isEnabled(), c.play) << c.mode.toStdString();
        EXPECT_FALSE(f->btnPause->isEnabled());
        EXPECT_EQ(f->btnStop->text(), "Salir");
        EXPECT_EQ(f->WaveFile->text(), c.shown);
        EXPECT_EQ(f->Format->count(), 20);
        // The combo box counts from 0, so index 2 is format 3, the default.
        EXPECT_EQ(f->Format->currentIndex(), 2);
        EXPECT_EQ(f->Position->text(), "0.00");
    }
}

// Runs one form through record, stop, play and leave; each stage needs the state the one before it
// left behind.
TEST_F(RecorderWindow, RecordsAWaveFileAndPlaysItBack) {
    if (QMediaDevices::audioInputs().isEmpty() || QMediaDevices::audioOutputs().isEmpty())
        CLINORA_WITHOUT("no sound server here");
    const QString file = path("nota & voz.wav");
    auto f = form("G", file);
    f->show();
    QTest::mouseClick(f->btnRecord, Qt::LeftButton);
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    ASSERT_TRUE(f->recording());
    EXPECT_EQ(f->btnStop->text(), "Detener");
    EXPECT_FALSE(f->btnRecord->isEnabled());
    EXPECT_FALSE(f->Format->isEnabled());
    // Real time has to pass for the device to deliver samples.
    QTest::qWait(1200);
    QTest::mouseClick(f->btnStop, Qt::LeftButton);  // stops; the window stays
    EXPECT_FALSE(f->recording());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->btnStop->text(), "Salir");
    EXPECT_EQ(f->Position->text(), "0.00");
    EXPECT_TRUE(f->btnPlay->isEnabled());

    QFile wav(file);
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    WavInfo info;
    ASSERT_TRUE(readWav(wav, info));
    EXPECT_EQ(info.format.rate, 8000);
    EXPECT_EQ(info.format.bits, 16);
    EXPECT_EQ(info.format.channels, 1);
    EXPECT_EQ(info.dataOffset + info.dataBytes, wav.size());  // the header's sizes were written
    // The limits are wide around the 1200 ms wait because a device may start late or deliver in
    // blocks. At 16000 bytes per second, 600 ms are 9600 bytes.
    EXPECT_GE(info.durationMs(), 600);
    EXPECT_LE(info.durationMs(), 3000);
    wav.close();

    // The same form plays what it has just recorded. The wait below ends as soon as playback does
    // and gives up after 15 seconds.
    QTest::mouseClick(f->btnPlay, Qt::LeftButton);
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_TRUE(f->playing());
    EXPECT_EQ(f->btnStop->text(), "Detener");
    // The end of the file ends the playback without a press.
    ASSERT_TRUE(waitFor([&] { return !f->playing(); }, 15000));
    EXPECT_EQ(f->btnStop->text(), "Salir");
    EXPECT_TRUE(f->btnRecord->isEnabled());
    EXPECT_NE(f->Position->text(), "0.00");  // a playback leaves its last position

    // The same button stops while something runs and closes the window when nothing does.
    QTest::mouseClick(f->btnStop, Qt::LeftButton);  // idle: leaves
    EXPECT_FALSE(f->isVisible());
}

// The folders "no/existe" are never created, so the file cannot be opened for writing.
TEST_F(RecorderWindow, AFileThatCannotBeMadeIsToldAndNothingStarts) {
    if (QMediaDevices::audioInputs().isEmpty()) {
        CLINORA_WITHOUT("no sound server here");
    }
    auto f = form("G", path("no/existe/nota.wav"));
    QTest::mouseClick(f->btnRecord, Qt::LeftButton);
    // An ASSERT, because errors[0] below may only be read when the list has an entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("No se puede crear el archivo")) << errors[0].toStdString();
    EXPECT_FALSE(f->recording());
    EXPECT_EQ(f->btnStop->text(), "Salir");
    EXPECT_TRUE(f->btnRecord->isEnabled());
}

TEST_F(RecorderWindow, Screenshot) {
    auto f = form("", path("nota.wav"));
    f->show();
    // Lets the event loop run so the window is laid out and painted before it is grabbed.
    QTest::qWait(50);
    // Relative to the working directory and outside the fixture's folder, so the picture survives
    // TearDown.
    fs::create_directories("screenshots");
    EXPECT_TRUE(f->grab().save("screenshots/audiorec.png"));
}

}  // namespace
}  // namespace clinora::media
