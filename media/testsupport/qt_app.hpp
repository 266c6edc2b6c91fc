#pragma once
// The media tests' application: one per process, made after the test's own
// sound server is up, and never destroyed (Qt's globals go first at exit).
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "media/testsupport/pulse_server.hpp"

namespace clinora::media::testing {

inline QApplication& app() {
    static bool pulse = PulseServer::instance().running();
    (void)pulse;
    static int argc = 1;
    static char name[] = "media_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// Keeps the events going until `done` holds; false when `ms` pass first.
template <class Pred>
bool waitFor(Pred done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

}  // namespace clinora::media::testing
