#pragma once
// The one Qt GUI application a test program needs for fonts, images and PDF.
#include <QGuiApplication>

namespace clinora::report::testing {

// A test program's window tests may have made their QApplication already: a
// second application object would leave their widgets without theirs.
// One made here is a static, so that it ends with the program and the
// leak check does not count the font cache it holds.
inline QGuiApplication& guiApp() {
    if (auto* made = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return *made;
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication a(argc, argv);
    return a;
}

}  // namespace clinora::report::testing
