#pragma once
// Work that must happen on the GUI thread, asked for from any thread. The
// caller of waitOnGui blocks until the GUI side calls `done`; the GUI thread
// itself never waits on a logic thread, so it keeps painting meanwhile.
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <functional>
#include <future>
#include <memory>

namespace clinora::qtview {

inline bool onGuiThread() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Runs f later on the GUI thread (in order with other posts from the same thread).
inline void postToGui(QObject* context, std::function<void()> f) {
    if (!context) return;
    QMetaObject::invokeMethod(context, std::move(f), Qt::QueuedConnection);
}

// `start` runs on the GUI thread and opens whatever answers (a box, a dialog);
// it calls done(result) when the user has answered.
template <class R>
R waitOnGui(std::function<void(std::function<void(R)>)> start, R fallback) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return fallback;
    if (onGuiThread()) {
        // Called on the GUI thread (rare): a local loop keeps the screen alive.
        R result = fallback;
        QEventLoop loop;
        bool finished = false;
        start([&](R r) {
            if (finished) return;
            result = std::move(r);
            finished = true;
            loop.quit();
        });
        if (!finished) loop.exec();
        return result;
    }
    auto promise = std::make_shared<std::promise<R>>();
    auto answered = std::make_shared<bool>(false);
    std::future<R> future = promise->get_future();
    QMetaObject::invokeMethod(
        app,
        [start, promise, answered] {
            start([promise, answered](R r) {
                if (*answered) return;
                *answered = true;
                promise->set_value(std::move(r));
            });
        },
        Qt::QueuedConnection);
    return future.get();
}

}  // namespace clinora::qtview
