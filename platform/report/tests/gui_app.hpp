#pragma once
// The one Qt GUI application a test program needs for fonts, images and PDF.
#include <QGuiApplication>

namespace clinora::report::testing {

// A test program's window tests may have made their QApplication already: a
// second application object would leave their widgets without theirs.
inline QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    ? qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                    : new QGuiApplication(argc, argv);
    return *a;
}

}  // namespace clinora::report::testing
