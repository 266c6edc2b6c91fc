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
#include "platform/qtview/view_support.hpp"
#include "platform/ui/theme.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

// Looks at one pixel in nine, so a 300 by 150 picture costs 100 x 50 = 5000 look-ups, and gives up
// at the 51st colour. The result is therefore a lower bound, good for a small threshold such as
// the test's 4 but not for an exact count. An empty image gives 0.
int distinctColours(const QImage& img) {
    QSet<QRgb> seen;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            seen.insert(img.pixel(x, y));
            if (seen.size() > 50) return int(seen.size());
        }
    return int(seen.size());
}

// The search goes down through all descendants, and `isVisible` is false for a child of a hidden
// parent, so controls on a hidden page are left out. `inherits` also matches base classes: a
// QPushButton counts as a QAbstractButton.
int visibleControls(QWidget* view) {
    int n = 0;
    for (QWidget* w : view->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        for (const char* kind : {"QAbstractButton", "QLineEdit", "QLabel", "QAbstractItemView", "QProgressBar",
                                 "QComboBox", "QAbstractSpinBox", "QPlainTextEdit"})
            if (w->inherits(kind)) {
                // One match is enough: without the break, a widget fitting two kinds would count
                // twice.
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
    // The sample runs on the logic's thread while this one drives Qt. `stop` is captured by
    // reference, so it has to be declared before `logic` and outlive it.
    Logic logic([&] { sample.run(stop); });

    const int id = shownWindow(screen.renderer, sample.procedure);
    ASSERT_NE(id, 0) << sample.procedure << " never appeared";
    QWidget* view = screen.renderer.view(id);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(waitSettled(view)) << sample.procedure << " never settled";
    const QImage img = view->grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), 100);
    EXPECT_GT(img.height(), 50);
    // Relative to the working directory. `QImage::save` creates no folders, so this comes first.
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save(QString("screenshots/%1.png").arg(QString::fromStdString(sample.name))));
    EXPECT_GT(distinctColours(img), 4) << "the window painted next to nothing";
    EXPECT_GT(visibleControls(view), 0) << "the window shows no control";
    // Each fault is a failure of its own that doesn't end the test, so one run lists them all and
    // still closes the window.
    for (const std::string& fault : layoutFaults(view)) ADD_FAILURE() << fault;
    for (const std::string& fault : placeFaults(view)) ADD_FAILURE() << fault;

    // The flag is set before the Abort goes out, so a procedure that the Abort wakes already finds
    // it true.
    stop = true;
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
    EXPECT_TRUE(waitFor([&] { return screen.renderer.view(id) == nullptr; }, 2000));
}

// A colour scheme paints the window's background in its colour 12, keeps
// the entries white and frames them and the sheets in its colour 17.
TEST(Themes, AThemedWindowShowsTheSchemesColours) {
    ui::theme().setScheme(ui::Scheme::NormalColor);
    const samples::Sample& sample = samples::all().front();
    QtScreen screen;
    std::atomic<bool> stop{false};
    Logic logic([&] { sample.run(stop); });
    int id = 0;
    id = shownWindow(screen.renderer, sample.procedure);
    ASSERT_NE(id, 0);
    settle(300);
    const QImage img = screen.renderer.view(id)->grab().toImage();
    QDir().mkpath("screenshots");
    img.save("screenshots/theme-NormalColor.png");
    const QColor wanted = view::colourOf(ui::theme().GetColor(12));
    const QColor frame = view::colourOf(ui::theme().GetColor(17));
    int themed = 0, white = 0, framed = 0, all = 0;
    // `all` is counted in the loop's own step, so it covers exactly the points compared. A 400 by
    // 300 window gives 200 x 150 = 30000 of them, and more than 7500 must have the scheme's
    // colour.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2, ++all) {
            const QColor c = img.pixelColor(x, y);
            if (c == wanted) ++themed;
            if (c == QColor(255, 255, 255)) ++white;
        }
    // Every pixel this time: a frame line one pixel wide could fall between the points of the
    // coarser pass.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == frame) ++framed;
    EXPECT_GT(themed * 4, all) << "less than a quarter of the window in the scheme's colour";
    EXPECT_GT(white, 0) << "the entries lost their white";
    EXPECT_GT(framed, 100) << "the entries and sheets are not framed in the scheme's colour";
    ui::theme().setScheme(ui::Scheme::None);
    stop = true;
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

std::vector<std::string> sampleNames() {
    std::vector<std::string> n;
    for (const auto& s : samples::all()) n.push_back(s.name);
    return n;
}

// The sample's name becomes the test's name, so it must be unique and hold only letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Samples, Screenshot, ::testing::ValuesIn(sampleNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace clinora::qtview
