#pragma once
// The one Qt GUI application a test program needs for fonts, images and PDF.
#include <QGuiApplication>

namespace clinora::report::testing {

// A program with window tests names here how it makes its application (the
// layout check's screen, the program's look): a plain one made first would
// be the only one, and its windows would be laid out on another screen.
using GuiAppMaker = QGuiApplication& (*)();
inline GuiAppMaker& guiAppMaker() {
    static GuiAppMaker maker = nullptr;
    return maker;
}

// A test program's window tests may have made their QApplication already: a
// second application object would leave their widgets without theirs.
// One made here is a static, so that it ends with the program and the
// leak check does not count the font cache it holds.
inline QGuiApplication& guiApp() {
    if (const GuiAppMaker maker = guiAppMaker()) return maker();
    if (auto* made = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return *made;
    static int argc = 1;
    static char name[] = "report_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication a(argc, argv);
    return a;
}

}  // namespace clinora::report::testing
