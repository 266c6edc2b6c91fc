/*
 * Drives the player window through its public buttons, its QMediaPlayer and the showError hook,
 * and checks the time text on its own. The fixture gives each test an empty directory and gathers
 * error messages in a list that the tests can read. Loading and playing go on in the event loop,
 * so the tests poll with waitFor, which keeps events running, and only then check the state.
 */
#include <gtest/gtest.h>
#include "platform/testmain/strict.hpp"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "media/audiorec/src/wav.hpp"
#include "media/player/src/player_window.hpp"
#include "media/testsupport/qt_app.hpp"

namespace clinora::media {
namespace {

namespace fs = std::filesystem;

using testing::app;
using testing::waitFor;

class Player : public ::testing::Test {
protected:
    // The process id keeps test programs that run at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("player_" + std::to_string(::getpid()));
    QStringList errors;
    void SetUp() override {
        // Must come before a window is made: widgets need the application, and app() starts the
        // sound server ahead of it.
        app();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<PlayerWindow> window(const QString& file) {
        auto w = std::make_unique<PlayerWindow>(file);
        // Set after the constructor has run, so only errors reported later reach the list.
        w->showError = [this](const QString& e) { errors << e; };
        return w;
    }
};

TEST(PlayerTime, Texts) {
    EXPECT_EQ(playerTimeText(0, 0), "0:00 / 0:00");
    // 62500 ms is 62 whole seconds, shown as 1:02; the half second is dropped.
    EXPECT_EQ(playerTimeText(62500, 220000), "1:02 / 3:40");
    // From one hour on, the minutes take two digits: 3605 s gives 1:00:05.
    EXPECT_EQ(playerTimeText(3605000, 7200000), "1:00:05 / 2:00:00");
}

TEST_F(Player, AMissingFileIsToldAndNothingCanBePlayed) {
    auto w = window(QString::fromStdString((dir / "falta.mp4").string()));
    w->show();
    ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }, 2000));
    EXPECT_TRUE(errors[0].startsWith("No se encuentra el archivo")) << errors[0].toStdString();
    EXPECT_FALSE(w->btnPlay->isEnabled());
    EXPECT_FALSE(w->btnEject->isEnabled());
    // Outside `dir`, so the picture outlives TearDown; save() does not make the directory itself.
    fs::create_directories("screenshots");
    w->resize(800, 500);
    QTest::qWait(50);
    EXPECT_TRUE(w->grab().save("screenshots/player.png"));
}

TEST_F(Player, PlaysAFileToItsEndFromThePlayButton) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        CLINORA_WITHOUT("no sound server here");
    }
    const PcmFormat f = pcmFormat(kDefaultFormat);
    const QString file = QString::fromStdString((dir / "consulta.wav").string());
    {
        // The block closes the file, and so flushes it, before the player opens it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const std::uint32_t bytes = std::uint32_t(f.bytesPerSecond());  // one second
        const std::string h = wavHeader(f, bytes);
        out.write(h.data(), qint64(h.size()));
        out.write(QByteArray(qsizetype(bytes), '\0'));
    }
    auto w = window(file);
    w->show();
    // An error ends the wait too, so a failed load shows its message at once instead of a timeout.
    ASSERT_TRUE(waitFor([&] { return w->player()->duration() > 0 || !errors.isEmpty(); }, 10000));
    ASSERT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    EXPECT_NEAR(double(w->player()->duration()), 1000.0, 100.0);
    EXPECT_EQ(w->player()->playbackState(), QMediaPlayer::StoppedState);  // playing waits for the button
    ASSERT_TRUE(w->btnPlay->isEnabled());
    QTest::mouseClick(w->btnPlay, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return w->player()->playbackState() == QMediaPlayer::PlayingState; }, 5000));
    EXPECT_TRUE(w->btnPause->isEnabled());
    ASSERT_TRUE(waitFor(
        [&] {
            return w->player()->mediaStatus() == QMediaPlayer::EndOfMedia ||
                   w->player()->playbackState() == QMediaPlayer::StoppedState;
        },
        15000));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

}  // namespace
}  // namespace clinora::media
