#pragma once
// The Qt side of the tests: one application per process, the renderer and
// the message boxes installed, and a sample run on its own logic thread.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "platform/qtview/app.hpp"
#include "platform/qtview/renderer.hpp"
#include "platform/qtview/tests/layout_check.hpp"
#include "platform/report/tests/gui_app.hpp"
#include "platform/rt/message.hpp"
#include "samples.hpp"

namespace clinora::qtview::testing {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "clinora_qtview_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Offscreen, the screen of the layout check (1280x768) unless told otherwise.
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") useCheckScreen(1);
        auto* a = new QApplication(argc, argv);
        applyLook(*a);
        return a;
    }();
    return *app;
}

// The reports drawn by this program's tests use this application too, made
// when the first of them needs it.
inline const bool kReportsShareTheApplication = (
    report::testing::guiAppMaker() = []() -> QGuiApplication& { return application(); }, true);

// Keeps the GUI going until `done` holds or the time is up.
template <class Pred>
bool waitFor(Pred done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
inline void settle(int ms = 200) {
    waitFor([] { return false; }, ms);
}

// Keeps the GUI going until `v` shows what its model last published and is
// laid out: the view is settled (window_view.hpp), no layout is pending, and
// two passes in a row find the same geometry and content size. With
// `inFront`, a window whose model is busy in a window opened over it counts
// as settled too. False when `ms` pass first (or the view went away: true).
inline bool waitSettled(QWidget* v, const std::function<bool()>& inFront = {}, int ms = 60000) {
    QPointer<QWidget> guard(v);
    auto* view = dynamic_cast<WindowView*>(v);
    QRect lastGeometry;
    QSize lastNeed;
    int same = 0;
    return waitFor(
        [&] {
            if (!guard) return true;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (view && !view->settled() && !(inFront && inFront())) {
                same = 0;
                return false;
            }
            auto* scroll = view ? qobject_cast<QScrollArea*>(view->centralWidget()) : nullptr;
            const QSize need = scroll && scroll->widget() ? scroll->widget()->sizeHint() : v->sizeHint();
            if (v->geometry() == lastGeometry && need == lastNeed) return ++same >= 2;
            lastGeometry = v->geometry();
            lastNeed = need;
            same = 0;
            return false;
        },
        ms);
}

// The id of `procedure`'s window once it is on screen, 0 when `ms` pass
// first: a cold, loaded two-core machine opening a server's folders passed 5 s.
inline constexpr int kAppearMs = 60000;
inline int shownWindow(QtRenderer& renderer, const std::string& procedure, int ms = kAppearMs) {
    int id = 0;
    const bool shown = waitFor(
        [&] {
            id = renderer.windowOf(procedure);
            return id && renderer.view(id) && renderer.view(id)->isVisible();
        },
        ms);
    return shown ? id : 0;
}

class QtScreen {
public:
    QtScreen() {
        oldRenderer_ = ui::setRenderer(&renderer);
        oldSink_ = rt::setMessageSink(ui::rendererMessageSink());
    }
    ~QtScreen() {
        settle(50);
        rt::setMessageSink(oldSink_);
        ui::setRenderer(oldRenderer_);
    }
    QApplication& app = application();  // before the renderer
    QtRenderer renderer;

private:
    ui::Renderer* oldRenderer_;
    rt::MessageSink* oldSink_;
};

// Runs a procedure on a logic thread of its own.
class Logic {
public:
    explicit Logic(std::function<void()> f) : done_(std::async(std::launch::async, std::move(f))) {}
    // Bounded well past a loaded two-core machine's slowest close, which passed 5 s.
    bool finished(int ms = 30000) {
        return waitFor([&] { return done_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, ms);
    }
    // The GUI goes on while the logic ends (it may be waiting on the screen);
    // a logic that never ends stops the program with a message rather than
    // leaving it to the suite's time limit.
    ~Logic() {
        if (!done_.valid() || finished(120000)) return;
        std::fputs("The logic thread of the test never ended: its window still waits for input.\n", stderr);
        std::fflush(nullptr);
        std::_Exit(1);
    }

private:
    std::future<void> done_;
};

}  // namespace clinora::qtview::testing
