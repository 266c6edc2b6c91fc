#pragma once
// A window of a module shown by the Qt view on the check screen: opened by
// its logic, acted on, checked by the layout check and saved as pictures
// for review (build/tests/screenshots/), then closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QResizeEvent>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qtview/tests/layout_check.hpp"
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/qtview/window_view.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/window.hpp"

namespace clinora::qtview::testing {

// What to do on the window before a picture; `control` gives a control's id by name.
using ShotAct = std::function<void(int window, const std::function<int(const char*)>& control)>;

// What a window manager does to a window that shrank to its content as it
// opened: it tells, late, the size the window was mapped with, and then the
// one the view asked for.
inline void mappedSizeArrivesLate(int window, const std::function<int(const char*)>&) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<WindowView*>(w); v && v->windowId() == window) {
            QResizeEvent mapped(v->openingSize(), v->size());
            QApplication::sendEvent(v, &mapped);
            QResizeEvent asked(v->size(), v->openingSize());
            QApplication::sendEvent(v, &asked);
        }
}

// `in` sent to `window` as the user's: settled() then waits until the model
// took it, however slow the machine (input sent past the view is not counted).
inline void sendAsUser(int window, ui::Input in) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<WindowView*>(w); v && v->windowId() == window) return v->sendAsUser(std::move(in));
    ui::sendInput(window, std::move(in));
}

// The user's inputs to `window`, each named control by its name.
inline void sendAllAsUser(int window, const std::function<int(const char*)>& control,
                          const std::vector<std::pair<const char*, ui::Input>>& inputs) {
    for (auto [name, in] : inputs) {
        if (name) in.control = control(name);
        sendAsUser(window, std::move(in));
    }
}
inline ui::Input clicked() {
    ui::Input in;
    in.kind = ui::Input::Kind::Click;
    return in;
}

// An act that checks the column `column` (from 0) of the list `list`: its
// heading and every cell at the right, as the amounts of a formatted list.
inline ShotAct amountsAtTheRight(const char* list, int column) {
    return [list, column](int window, const std::function<int(const char*)>& control) {
        QTreeWidget* t = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<WindowView*>(top); v && v->windowId() == window)
                t = qobject_cast<QTreeWidget*>(v->controlWidget(control(list)));
        ASSERT_NE(t, nullptr) << list;
        EXPECT_TRUE(t->headerItem()->textAlignment(column) & Qt::AlignRight) << list << " heading";
        ASSERT_GT(t->topLevelItemCount(), 0) << list;
        for (int r = 0; r < t->topLevelItemCount(); ++r)
            EXPECT_TRUE(t->topLevelItem(r)->textAlignment(column) & Qt::AlignRight) << list << " row " << r + 1;
    };
}

// How the window is ended after its pictures: `kind` sent to the windows
// named in `first` (forms left open over it), then to the window itself.
struct ShotEnd {
    ui::Input::Kind kind = ui::Input::Kind::Close;
    std::vector<std::string> first{};
    int appearMs = kAppearMs;  // how long the window may take to appear
};

// Sends `close` to every window still on screen, the newest first, until the
// logic ends: a shot that stopped early (a window that never appeared, a
// failed check) must not leave its logic waiting on input for ever.
inline void endEveryWindow(QtScreen& screen, Logic& logic, const ui::Input& close) {
    for (int attempt = 0; attempt < 6 && !logic.finished(0); ++attempt) {
        std::vector<int> open = screen.renderer.windows();
        for (auto it = open.rbegin(); it != open.rend(); ++it) ui::sendInput(*it, close);
        if (logic.finished(5000)) break;
    }
}

// `body` run over a window of its own, opened first away from the screen's
// centre (at 300,60 in dialog units, 400x250): what `body` opens has it as
// its owner, as a window opened from another one does.
inline std::function<void()> overAnOwner(std::function<void()> body) {
    return [body = std::move(body)] {
        ui::Window owner;
        owner.props().procedure = "VentanaDueña";
        owner.props().title = "Ventana de origen";
        owner.props().rect = {300, 60, 400, 250};
        owner.open();
        body();
        owner.close();
    };
}

// Runs `body` on a logic thread, waits for the window of `procedure`, then
// for each picture runs its act, checks the layout and saves
// screenshots/<name>.png; last, ends the window and waits for the logic.
inline void showChecked(const std::string& procedure, const std::function<void()>& body,
                        const std::vector<std::pair<std::string, ShotAct>>& pictures, const ShotEnd& end = {}) {
    QtScreen screen;
    Logic logic(body);
    ui::Input close;
    close.kind = end.kind;
    struct Ending {
        QtScreen& screen;
        Logic& logic;
        const ui::Input& close;
        ~Ending() { endEveryWindow(screen, logic, close); }
    } ending{screen, logic, close};
    const int id = shownWindow(screen.renderer, procedure, end.appearMs);
    ASSERT_NE(id, 0) << procedure << " never appeared";
    // A window whose model went on into a window over it is shot as it is.
    const auto newer = [&] {
        for (int other : screen.renderer.windows())
            if (other > id && screen.renderer.view(other) && screen.renderer.view(other)->isVisible()) return true;
        return false;
    };
    EXPECT_TRUE(waitSettled(screen.renderer.view(id), newer)) << procedure << " never settled";
    auto control = [&](const char* name) { return screen.renderer.controlId(id, name); };
    QDir().mkpath("screenshots");
    for (std::size_t n = 0; n < pictures.size(); ++n) {
        const auto& [name, act] = pictures[n];
        if (act) act(id, control);
        QWidget* view = screen.renderer.view(id);
        // What the act sent reaches the model, which publishes and waits again.
        settle(50);
        EXPECT_TRUE(waitSettled(view, newer)) << name << " never settled";
        for (const std::string& fault : layoutFaults(view)) ADD_FAILURE() << name << ": " << fault;
        if (n == 0 && !act)
            for (const std::string& fault : openingPlaceFaults(view)) ADD_FAILURE() << name << ": " << fault;
        EXPECT_TRUE(view->grab().toImage().save(QString::fromStdString("screenshots/" + name + ".png")));
        // The place check shows and hides what it tries: only after the last picture.
        if (n + 1 == pictures.size())
            for (const std::string& fault : placeFaults(view)) ADD_FAILURE() << name << ": " << fault;
    }
    // On a slow machine a close can reach the model before it takes input
    // again and go nowhere: it is sent again until the logic ends.
    for (int attempt = 0; attempt < 6; ++attempt) {
        for (const std::string& over : end.first)
            if (int w = screen.renderer.windowOf(over)) ui::sendInput(w, close);
        if (screen.renderer.view(id)) ui::sendInput(id, close);
        if (logic.finished(5000)) break;
    }
    EXPECT_TRUE(logic.finished(0));
}

// One picture of the window as it opens, named after the procedure in lower case.
inline void showChecked(const std::string& procedure, const std::function<void()>& body, const ShotEnd& end = {}) {
    showChecked(procedure, body, {{rt::lower(procedure), nullptr}}, end);
}

}  // namespace clinora::qtview::testing
