#pragma once
// The one Qt GUI application a test program needs for fonts, images and PDF.
#include <QGuiApplication>

namespace clinora::report::testing {

inline QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication a(argc, argv);
    return a;
}

}  // namespace clinora::report::testing
