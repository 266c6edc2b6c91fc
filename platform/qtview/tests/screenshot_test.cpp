// Every sample window on the Qt renderer, offscreen: it must show, hold
// controls and paint something, and its picture is kept under the build tree
// (tests/screenshots/<name>.png) for a person to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QWidget>

#include "layout_check.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

int distinctColours(const QImage& img) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            seen.insert(img.pixel(x, y));
            if (seen.size() > 50) return int(seen.size());
        }
    return int(seen.size());
}

int visibleControls(QWidget* view) {
    int n = 0;
    for (QWidget* w : view->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        for (const char* kind : {"QAbstractButton", "QLineEdit", "QLabel", "QAbstractItemView", "QProgressBar",
                                 "QComboBox", "QAbstractSpinBox", "QPlainTextEdit"})
            if (w->inherits(kind)) {
                ++n;
                break;
            }
    }
    return n;
}

class Screenshot : public ::testing::TestWithParam<std::string> {};

TEST_P(Screenshot, WindowShowsItsControlsAndIsSaved) {
    const samples::Sample& sample = samples::byName(GetParam());
    QtScreen screen;
    std::atomic<bool> stop{false};
    Logic logic([&] { sample.run(stop); });

    int id = 0;
    const bool shown = waitFor([&] {
        id = screen.renderer.windowOf(sample.procedure);
        return id && screen.renderer.view(id) && screen.renderer.view(id)->isVisible();
    });
    ASSERT_TRUE(shown) << sample.procedure << " never appeared";
    settle(300);  // timers tick, publications arrive

    QWidget* view = screen.renderer.view(id);
    ASSERT_NE(view, nullptr);
    const QImage img = view->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), 100);
    EXPECT_GT(img.height(), 50);
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save(QString("screenshots/%1.png").arg(QString::fromStdString(sample.name))));
    EXPECT_GT(distinctColours(img), 4) << "the window painted next to nothing";
    EXPECT_GT(visibleControls(view), 0) << "the window shows no control";
    for (const std::string& fault : layoutFaults(view)) ADD_FAILURE() << fault;

    stop = true;
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
    EXPECT_TRUE(waitFor([&] { return screen.renderer.view(id) == nullptr; }, 2000));
}

std::vector<std::string> sampleNames() {
    std::vector<std::string> n;
    for (const auto& s : samples::all()) n.push_back(s.name);
    return n;
}

INSTANTIATE_TEST_SUITE_P(Samples, Screenshot, ::testing::ValuesIn(sampleNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace clinora::qtview
