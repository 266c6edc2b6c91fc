#include "platform/qtview/app.hpp"

#include "platform/qtview/desktop.hpp"
#include "platform/qtview/dialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QStyleFactory>
#include <QTranslator>

#include <atomic>
#include <thread>

#include "platform/qtview/designer/designer_window.hpp"
#include "platform/qtview/gui_call.hpp"
#include "platform/qtview/positions.hpp"
#include "platform/qtview/renderer.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/settings.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/logic_thread.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/theme.hpp"

namespace clinora::qtview {

void applyLook(QApplication& app) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette pal;
    pal.setColor(QPalette::Window, QColor("#f4f5f7"));
    pal.setColor(QPalette::WindowText, QColor("#1f2328"));
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::AlternateBase, QColor("#f0f3f7"));
    pal.setColor(QPalette::Text, QColor("#1f2328"));
    pal.setColor(QPalette::Button, QColor("#eceff3"));
    pal.setColor(QPalette::ButtonText, QColor("#1f2328"));
    pal.setColor(QPalette::Highlight, QColor("#2f6fb5"));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    pal.setColor(QPalette::ToolTipBase, QColor("#fffbe6"));
    pal.setColor(QPalette::ToolTipText, QColor("#1f2328"));
    pal.setColor(QPalette::PlaceholderText, QColor("#8a9099"));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor("#9aa0a6"));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor("#9aa0a6"));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor("#9aa0a6"));
    QApplication::setPalette(pal);
    QFont f = QApplication::font();
    if (f.pointSizeF() < 10) f.setPointSizeF(10);
    QApplication::setFont(f);
    app.setStyleSheet(
        "QPushButton { padding: 4px 14px; min-height: 22px; }"
        "QPushButton:default { border: 1px solid #2f6fb5; }"
        // The button Tab reached shows it, a small "..." beside its field too.
        "QPushButton:focus { border: 1px solid #2f6fb5; background: #d6e4f5; }"
        // A radio or check box given the focus by the program shows it too (the
        // style draws its focus frame only after a Tab), so a window that opens
        // on one is not taken for a window with no field focused.
        "QRadioButton:focus, QCheckBox:focus { background: #d6e4f5; }"
        // The keys of an on-screen keyboard; a button at its field's end.
        "QPushButton[keyCap=\"true\"] { padding: 4px 6px; }"
        "QPushButton[fieldEnd=\"true\"] { padding: 2px 6px; min-height: 0px; }"
        // A caption sits close to its value and apart from the pair before it.
        "QStatusBar QLabel { padding: 0 2px; }"
        "QStatusBar QLabel[statusCaption=\"true\"] { padding: 0 0 0 10px; }"
        "QLineEdit:read-only { background: #f0f1f3; }");

    // Qt's own dialogs speak Spanish too.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    auto* tr = new QTranslator(&app);
    if (tr->load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(tr);
}

int runApplication(int argc, char** argv, const AppOptions& options, std::function<int()> logic) {
    // High-DPI screens scale by their own factor (1.25, 1.5), not rounded to 1 or 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(options.name));
    QApplication::setQuitOnLastWindowClosed(false);  // the logic decides when the program ends
    if (!options.workFolder.empty())
        QDir::setCurrent(QString::fromStdString(options.workFolder));
    else if (options.workInProgramFolder)
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    applyLook(app);
    // The installed icon (hicolor theme); a development build has none.
    if (QIcon::hasThemeIcon("clinora")) QApplication::setWindowIcon(QIcon::fromTheme("clinora"));

    rt::Settings settings(options.settingsFile);
    // The station's colour scheme ("NormalColor", "HomeStead", "Metallic"); none keeps the look above.
    ui::theme().setScheme(ui::schemeNamed(settings.fetch("Apariencia", "Esquema")));
    SettingsPositionStore positions(settings);
    ui::PositionStore* oldPositions = ui::setPositionStore(&positions);
    QtRenderer renderer;
    ui::Renderer* oldRenderer = ui::setRenderer(&renderer);
    rt::MessageSink* oldSink = rt::setMessageSink(ui::rendererMessageSink());
    QtDialogs dialogs;
    ui::Dialogs* oldDialogs = ui::setDialogs(&dialogs);
    QtDesktop desktop(renderer);
    ui::Desktop* oldDesktop = ui::setDesktop(&desktop);
    designer::installDesigner();

    std::atomic<int> result{0};
    std::atomic<bool> finished{false};
    ui::LogicThread worker;
    worker.start([&] { result = logic(); },
                 [&] {
                     finished = true;
                     // The last window has closed: the program ends.
                     QMetaObject::invokeMethod(
                         &app, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
                 });
    app.exec();
    // Ended from outside (the session closes): the logic's windows are told
    // to close down, and boxes it shows meanwhile still get the GUI.
    if (!finished) ui::postEvent(worker.number(), ui::event::CloseDown);
    while (!finished) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();

    report::setDesigner({});
    ui::setDesktop(oldDesktop);
    ui::setDialogs(oldDialogs);
    rt::setMessageSink(oldSink);
    ui::setRenderer(oldRenderer);
    ui::setPositionStore(oldPositions);
    return result;
}

}  // namespace clinora::qtview
