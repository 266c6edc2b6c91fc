/*
 * Pins down how the command-line argument becomes a photo path and what the window leaves on disk
 * for the program that started it. The window tests run SnapWindow without a camera, on a
 * temporary folder, with the file dialog and the error box replaced by callbacks, so they need no
 * user. Clicks go through the real buttons, and the results are read back from the BMP and the
 * answer file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "platform/programs/snapcam/src/snapcam.hpp"

namespace clinora::snapcam {
namespace {

namespace fs = std::filesystem;

// The application is built on the first call and shared by the tests. QApplication keeps
// references to argc and argv, so both are static and outlive this call.
QApplication& app() {
    static int argc = 1;
    static char name[] = "snapcam_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);  // never destroyed: Qt's own globals go first
    return *a;
}

// A file that cannot be opened gives "(none)", which no expected answer equals; trimming drops the
// line end that readLine keeps.
QString firstLine(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return "(none)";
    return QString::fromUtf8(f.readLine()).trimmed();
}

TEST(SnapRequest, TheCommandLineNamesThePhoto) {
    struct Case {
        const char* argument;
        bool valid;
        const char* photo;
    };
    // The accepted cases show backslashes turned into slashes and the closing separator required:
    // "C12345,/srv/fotos/" is valid, while "I,/srv/fotos" has neither a code nor that separator.
    for (const Case& c : std::vector<Case>{{"I0001,/srv/fotos\\", true, "/srv/fotos/I0001.bmp"},
                                           {"SDR-7,C:\\Clinica\\Fotos\\", true, "C:/Clinica/Fotos/SDR-7.bmp"},
                                           {"C12345,/srv/fotos/", true, "/srv/fotos/C12345.bmp"},
                                           {"I,/srv/fotos", false, ""},
                                           {"I../../etc/x,/srv/fotos", false, ""},  // a name, never a path
                                           {"I0001", false, ""},
                                           {"I0001,", false, ""}}) {
        const PhotoRequest r = parseRequest(c.argument);
        EXPECT_EQ(r.valid, c.valid) << c.argument;
        if (c.valid) {
            EXPECT_EQ(r.photoFile, c.photo) << c.argument;
        }
    }
}

class SnapWindowTest : public ::testing::Test {
protected:
    // The process number keeps test programs running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("snapcam_" + std::to_string(::getpid()));
    QString folder() const { return QString::fromStdString(dir.string()); }
    QStringList errors;
    void SetUp() override {
        app();
        fs::remove_all(dir);
        fs::create_directories(dir / "fotos");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<SnapWindow> window() {
        // The folder mixes both separators on purpose, and `false` turns the camera off.
        auto w = std::make_unique<SnapWindow>(parseRequest("I0001," + folder() + "/fotos\\"), folder(), false);
        // Errors are collected here instead of opening a box that would wait for a click.
        w->showError = [this](const QString& e) { errors << e; };
        return w;
    }
};

TEST_F(SnapWindowTest, WithoutACameraAPickedImageBecomesThePhoto) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QString png = folder() + "/elegida.png";
    ASSERT_TRUE(picture.save(png));
    auto w = window();
    w->show();
    EXPECT_FALSE(w->btnCapture->isEnabled());
    w->pickFile = [&] { return png; };
    QTest::mouseClick(w->btnFile, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    // A photo that was taken closes the window by itself; nothing else here closes it.
    EXPECT_FALSE(w->isVisible());
    const QImage saved(folder() + "/fotos/I0001.bmp");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(64, 48));
    EXPECT_EQ(firstLine(folder() + "/NewFoto.txt"), "Foto " + folder() + "/fotos/I0001.bmp");
}

TEST_F(SnapWindowTest, CancellingOrABadImageAnswersNoPhoto) {
    QFile junk(folder() + "/rota.png");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no es una imagen");
    junk.close();
    auto w = window();
    w->show();
    w->pickFile = [&] { return junk.fileName(); };
    QTest::mouseClick(w->btnFile, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith("No se pudo leer la imagen rota.png")) << errors[0].toStdString();
    EXPECT_TRUE(w->isVisible());  // the user may try again
    fs::create_directories("screenshots");
    EXPECT_TRUE(w->grab().save("screenshots/snapcam.png"));
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    // The failed pick must leave no photo behind, and the answer is written even though the user
    // gave up.
    EXPECT_FALSE(fs::exists(dir / "fotos" / "I0001.bmp"));
    EXPECT_EQ(firstLine(folder() + "/NewFoto.txt"), "SinFoto");
}

}  // namespace
}  // namespace clinora::snapcam
