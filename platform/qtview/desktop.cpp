/*
 * Carries tray icon, window and session-end requests to Qt, and Qt's events back to one handler
 * per window number. Calls that touch widgets or icons hand a lambda to waitOnGui and return what
 * it passes to done. Events go the other way through tell and tellAll, which look up what hook
 * stored. Two kinds of state are kept apart: mu_ covers handlers and icon paths, while the icon
 * objects have no lock because only GUI-thread code uses them.
 */
#include "platform/qtview/desktop.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSessionManager>
#include <QSystemTrayIcon>
#include <QWidget>

#include "platform/qtview/gui_call.hpp"
#include "platform/qtview/renderer.hpp"
#include "platform/qtview/view_support.hpp"

namespace clinora::qtview {

QtDesktop::QtDesktop(QtRenderer& renderer) : renderer_(renderer) {
    // With a plain QCoreApplication, or none yet, the cast gives null and neither signal is
    // connected.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& m) { commitData(m); });
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s != Qt::ApplicationActive) tellAll(ui::DesktopMessage::Deactivated);
        });
    }
}

QtDesktop::~QtDesktop() {
    // The icons are also children of this object; deleting them here takes them off its child
    // list, so QObject's destructor does not delete them again.
    for (auto& [w, icon] : icons_) delete icon;
}

long QtDesktop::loadIcon(const std::string& name) {
    // Pictures are files here: "Clinora_ico" is tried as given, then as "Clinora.ico".
    std::string file = view::resolveImage(name).toStdString();
    // For "Clinora_ico" (11 characters) the test looks at index 7, the underscore, which then
    // becomes the dot.
    if (file.empty() && name.size() >= 4 && name[name.size() - 4] == '_') {
        std::string dotted = name;
        dotted[dotted.size() - 4] = '.';
        file = view::resolveImage(dotted).toStdString();
    }
    if (file.empty()) return 0;
    std::lock_guard lock(mu_);
    iconFiles_.push_back(file);
    // Handles count from 1, so 0 can mean "not found". Paths are only appended, which keeps
    // earlier handles valid; loading a name twice gives two handles.
    return long(iconFiles_.size());
}

namespace {
QIcon iconOf(const std::vector<std::string>& files, long handle) {
    // Handle 1 is files[0]; 0 or a number past the end gives an empty icon.
    if (handle < 1 || handle > long(files.size())) return {};
    return QIcon(QString::fromStdString(files[std::size_t(handle - 1)]));
}
}  // namespace

bool QtDesktop::addTrayIcon(int window, long icon, const std::string& tip) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return false;  // the caller says so
    std::vector<std::string> files;
    {
        // Copied so that mu_ is free during the wait: the GUI thread may need it in tell before it
        // can run the lambda.
        std::lock_guard lock(mu_);
        files = iconFiles_;
    }
    return waitOnGui<bool>(
        [this, window, icon, tip, files](std::function<void(bool)> done) {
            // One icon per window: a second add is refused, and changes go through modifyTrayIcon.
            if (icons_.count(window)) return done(false);
            auto* t = new QSystemTrayIcon(iconOf(files, icon), this);
            t->setToolTip(QString::fromStdString(tip));
            connect(t, &QSystemTrayIcon::activated, this, [this, window](QSystemTrayIcon::ActivationReason r) {
                using M = ui::DesktopMessage;
                switch (r) {
                case QSystemTrayIcon::Trigger: tell(window, M::TrayLeftUp); break;
                case QSystemTrayIcon::Context: tell(window, M::TrayRightUp); break;
                case QSystemTrayIcon::DoubleClick: tell(window, M::TrayLeftDouble); break;
                default: tell(window, M::TrayOther); break;
                }
            });
            icons_[window] = t;
            t->show();
            done(true);
        },
        false);
}

bool QtDesktop::modifyTrayIcon(int window, long icon, const std::string& tip) {
    std::vector<std::string> files;
    {
        std::lock_guard lock(mu_);
        files = iconFiles_;
    }
    return waitOnGui<bool>(
        [this, window, icon, tip, files](std::function<void(bool)> done) {
            auto it = icons_.find(window);
            if (it == icons_.end()) return done(false);
            it->second->setIcon(iconOf(files, icon));
            it->second->setToolTip(QString::fromStdString(tip));
            done(true);
        },
        false);
}

bool QtDesktop::deleteTrayIcon(int window) {
    return waitOnGui<bool>(
        [this, window](std::function<void(bool)> done) {
            auto it = icons_.find(window);
            if (it == icons_.end()) return done(false);
            it->second->hide();
            // Hidden at once but destroyed later from the event loop, so a signal the icon is
            // still delivering can finish.
            it->second->deleteLater();
            icons_.erase(it);
            done(true);
        },
        false);
}

void QtDesktop::showWindow(int window, bool shown) {
    waitOnGui<bool>(
        [this, window, shown](std::function<void(bool)> done) {
            if (QWidget* v = renderer_.view(window)) {
                if (shown) {
                    v->showNormal();
                    v->raise();
                } else {
                    v->hide();
                }
            }
            done(true);
        },
        false);
}

// Returns the previous handler, empty if there was none, so the caller can chain or restore it. An
// empty handler unhooks the window.
ui::DesktopHandler QtDesktop::hook(int window, ui::DesktopHandler handler) {
    std::lock_guard lock(mu_);
    ui::DesktopHandler old;
    auto it = handlers_.find(window);
    if (it != handlers_.end()) old = std::move(it->second);
    if (handler)
        handlers_[window] = std::move(handler);
    else
        handlers_.erase(window);
    return old;
}

bool QtDesktop::activeOrIconized(int window) {
    return waitOnGui<bool>(
        [this, window](std::function<void(bool)> done) {
            QWidget* v = renderer_.view(window);
            done(v && (v->isActiveWindow() || v->isMinimized()));
        },
        false);
}

void QtDesktop::activate(int window) {
    waitOnGui<bool>(
        [this, window](std::function<void(bool)> done) {
            if (QWidget* v = renderer_.view(window)) {
                v->raise();
                v->activateWindow();
            }
            done(true);
        },
        false);
}

void QtDesktop::tell(int window, ui::DesktopMessage message) {
    // The handler runs with mu_ held, and the mutex is not recursive: a handler must not call
    // hook, loadIcon or anything else here that locks it.
    std::lock_guard lock(mu_);
    auto it = handlers_.find(window);
    if (it != handlers_.end() && it->second) it->second(message);
}

void QtDesktop::tellAll(ui::DesktopMessage message) {
    std::lock_guard lock(mu_);
    for (auto& [w, h] : handlers_)
        if (h) h(message);
}

bool QtDesktop::querySessionEnd() {
    bool allowed = true;
    {
        std::lock_guard lock(mu_);
        // A refusal does not stop the round. With answers 1, 0, 1 all three are asked, the result
        // is false and no EndSession goes out.
        for (auto& [w, h] : handlers_)
            if (h && h(ui::DesktopMessage::QueryEndSession) == 0) allowed = false;
    }
    // Outside the block above because tellAll locks mu_ itself.
    if (allowed) tellAll(ui::DesktopMessage::EndSession);
    return allowed;
}

void QtDesktop::commitData(QSessionManager& manager) {
    // The windows are asked first, whatever the manager permits; a refusal cancels the logout only
    // if interaction is allowed.
    if (!querySessionEnd() && manager.allowsInteraction()) manager.cancel();
}

QSystemTrayIcon* QtDesktop::trayIcon(int window) const {
    auto it = icons_.find(window);
    return it == icons_.end() ? nullptr : it->second;
}

}  // namespace clinora::qtview
