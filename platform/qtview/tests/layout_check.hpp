#pragma once
// What a person would see wrong in a window on screen: a control outside the
// window or cut by its parent, two controls over each other, a button or a
// prompt too narrow for its caption, a group's caption over its controls,
// scroll bars at the window's size.
// Each fault is one line naming the window and the control.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/qtview/window_view.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/render.hpp"

namespace clinora::qtview::testing {

// The offscreen screen of the layout check: 1280x768 at the given scale, the
// narrower width and the lower height of the screens windows must fit
// (1280x800 and 1366x768).
// Call before the application exists (each test runs in its own process).
inline void useCheckScreen(int scale = 1) {
    // One file per process, gone when it ends: test processes running at
    // once never read a file another is replacing.
    static std::string written;
    const QString file = QDir::temp().filePath(QString("clinora-check-screen-%1-%2.json").arg(scale).arg(::getpid()));
    QFile f(file);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(QString(R"({"screens":[{"name":"check","x":0,"y":0,"width":1280,"height":768,)"
                        R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":%1}]})")
                    .arg(scale)
                    .toUtf8());
    f.close();
    if (written.empty()) std::atexit([] { std::remove(written.c_str()); });
    written = file.toStdString();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
}

inline QString plainCaption(QString t) {
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    return t;
}

// With CLINORA_LAYOUT_TREE set, the widget tree with what each asks for,
// to find what makes a window too tall.
inline void dumpTree(QWidget* w, int depth = 0) {
    // "all": the pages of tabs not shown too.
    if (!w->isVisibleTo(w->window()) && depth && qgetenv("CLINORA_LAYOUT_TREE") != "all") return;
    const QSize m = w->minimumSizeHint(), h = w->sizeHint(), min = w->minimumSize();
    QString text = w->objectName();
    if (auto* l = qobject_cast<QLabel*>(w)) text += " '" + l->text() + "'";
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text += " '" + b->text() + "'";
    if (auto* g = qobject_cast<QGroupBox*>(w)) text += " '" + g->title() + "'";
    std::fprintf(stderr, "%*s%s %s at %d,%d %dx%d hint %dx%d minhint %dx%d min %dx%d\n", depth * 2, "",
                 w->metaObject()->className(), qPrintable(text), w->x(), w->y(), w->width(), w->height(), h.width(),
                 h.height(), m.width(), m.height(), min.width(), min.height());
    for (QObject* o : w->children())
        if (auto* k = qobject_cast<QWidget*>(o); k && !k->isWindow()) dumpTree(k, depth + 1);
}

inline std::vector<std::string> layoutFaults(QWidget* top) {
    if (qEnvironmentVariableIsSet("CLINORA_LAYOUT_TREE")) dumpTree(top);
    std::vector<std::string> faults;
    auto* view = dynamic_cast<WindowView*>(top);
    if (!view) return {"not a window of the view"};
    const ui::WindowState& st = view->state();
    const std::string window = st.props.procedure;
    auto fault = [&](const ui::ControlState* c, const std::string& what) {
        faults.push_back(window + ": " +
                         (c ? c->name + " (" + ui::controlTypeName(c->type) + ")" : std::string("window")) + " " +
                         what);
    };
    QScreen* screen = top->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 768);
    if (!top->isMaximized() && !avail.contains(top->geometry())) {
        fault(nullptr, "is not inside the screen");
    } else if (!top->isMaximized()) {
        // The room a window manager's title bar and borders take on a desk
        // (the title once more below, where a manager puts the frame at the
        // place asked for the client).
        constexpr int title = 30, border = 8;
        const QRect g = top->geometry();
        if (g.left() < avail.left() + border || g.right() > avail.right() - border)
            fault(nullptr, "leaves no room for the window's borders: x " + std::to_string(g.left()) + " to " +
                               std::to_string(g.right()) + " on a screen " + std::to_string(avail.width()) + " wide");
        if (g.top() < avail.top() + title || g.bottom() > avail.bottom() - title - border)
            fault(nullptr, "leaves no room for the window's title bar: y " + std::to_string(g.top()) + " to " +
                               std::to_string(g.bottom()) + " on a screen " + std::to_string(avail.height()) + " high");
    }

    // The title shows whole in the window manager's title bar: its text in
    // a bold face with room for the icon and the buttons, unless the window
    // is as wide as the screen lets it be.
    if (!top->isMaximized() && st.props.kind != ui::WindowKind::Splash && !top->windowTitle().isEmpty()) {
        QFont bold = top->font();
        bold.setBold(true);
        const int need = QFontMetrics(bold).horizontalAdvance(top->windowTitle()) + 120;
        if (top->width() < std::min(need, avail.width() - 16))
            fault(nullptr, "is narrower than its title \"" + top->windowTitle().toStdString() +
                               "\": " + std::to_string(top->width()) + " for " + std::to_string(need));
    }

    auto* scroll = qobject_cast<QScrollArea*>(view->centralWidget());
    const bool scrolls =
        scroll && (scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible());
    if (scroll && scroll->widget() && scrolls) {
        // Content that does not fit the window at its own size is cut for
        // the user until they scroll: the window should be laid out to fit.
        const QSize need = scroll->widget()->minimumSizeHint().expandedTo(scroll->widget()->sizeHint());
        const QSize at = scroll->viewport()->size();
        // A picture shown at its size (a page at a zoom) is what scrolls.
        bool picture = false;
        for (const auto& c : st.controls)
            if (QWidget* w = view->controlWidget(c.id); c.type == ui::ControlType::Image && w && w->isVisibleTo(top))
                picture = picture || w->height() > at.height() || w->width() > at.width();
        if (need.width() + 40 < avail.width() && need.height() + 80 < avail.height())
            fault(nullptr, "shows scroll bars though its content fits the screen");
        else if (!picture)
            fault(nullptr, "needs scroll bars at its size: content " + std::to_string(need.width()) + "x" +
                               std::to_string(need.height()) + " in " + std::to_string(at.width()) + "x" +
                               std::to_string(at.height()));
    }
    if (scroll && scroll->horizontalScrollBar()->isVisible()) fault(nullptr, "scrolls sideways");

    struct Shown {
        const ui::ControlState* c;
        QWidget* w;
        QRect r;  // in the window's coordinates
    };
    std::vector<Shown> shown;
    for (const auto& c : st.controls) {
        QWidget* w = view->controlWidget(c.id);
        if (!w || !w->isVisibleTo(top) || w->width() <= 0 || w->height() <= 0) continue;
        switch (c.type) {
        case ui::ControlType::Tab:
        case ui::ControlType::ToolBar:
        case ui::ControlType::Menu:
        case ui::ControlType::MenuItem:
        case ui::ControlType::ToolItem: continue;
        default: break;
        }
        const QRect r(w->mapTo(top, QPoint(0, 0)), w->size());
        // Inside its parent and, unless the content scrolls, inside the window.
        if (QWidget* p = w->parentWidget(); p && !p->rect().contains(w->geometry()))
            fault(&c, "is cut by its parent");
        else if (!scrolls && !top->rect().contains(r))
            fault(&c, "lies outside the window");
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            const QString text = plainCaption(b->text());
            const QRect need = b->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, text);
            const int iconRoom = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            if (!text.isEmpty() && need.width() + iconRoom + 6 > b->width())
                fault(&c, "is narrower than its caption \"" + text.toStdString() + "\"");
            if (text.isEmpty() && b->icon().isNull() && !b->isFlat()) fault(&c, "has no caption");
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
            const QString text = plainCaption(l->text());
            if (!text.isEmpty() && !text.contains('\n') && l->fontMetrics().horizontalAdvance(text) > l->width() + 1)
                fault(&c, "is cut: \"" + text.toStdString() + "\"");
        }
        shown.push_back({&c, w, r});
    }
    for (const auto& c : st.controls) {
        if (c.type != ui::ControlType::Sheet) continue;
        auto* tw = qobject_cast<QTabWidget*>(view->controlWidget(c.id));
        if (!tw || !tw->isVisibleTo(top)) continue;
        for (int i = 0; i < tw->count(); ++i)
            if (tw->isTabVisible(i) && plainCaption(tw->tabText(i)).trimmed().isEmpty())
                fault(&c, "has a tab without caption");
        // A tab with nothing on it beside a tab that holds a form: an empty
        // page (tabs that hold a locator or nothing choose a list's order).
        const auto held = [&](int tab) {
            int n = 0;
            for (const auto& k : st.controls) {
                if (!k.visible || k.type == ui::ControlType::Prompt) continue;
                for (const ui::ControlState* p = st.control(k.parent); p; p = st.control(p->parent))
                    if (p->id == tab) {
                        ++n;
                        break;
                    }
            }
            return n;
        };
        std::vector<const ui::ControlState*> empty;
        bool form = false;
        for (const auto& t : st.controls)
            if (t.type == ui::ControlType::Tab && t.parent == c.id && t.visible) {
                const int i = tw->indexOf(view->controlWidget(t.id));
                if (i < 0 || !tw->isTabVisible(i)) continue;
                const int n = held(t.id);
                if (n == 0) empty.push_back(&t);
                form = form || n >= 4;
            }
        if (form)
            for (const ui::ControlState* t : empty) fault(&c, "has an empty tab \"" + t->text + "\"");
    }
    // A group's caption drawn over the controls it holds.
    for (const Shown& g : shown) {
        auto* box = qobject_cast<QGroupBox*>(g.w);
        if (!box || box->title().isEmpty()) continue;
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
        const QRect label = box->style()
                                ->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box)
                                .translated(g.r.topLeft());
        for (const Shown& k : shown)
            if (k.w != box && box->isAncestorOf(k.w) && k.r.adjusted(1, 1, -1, -1).intersects(label))
                fault(k.c, "lies under the caption of " + g.c->name);
    }
    // Two controls over each other; a control over one that holds it is fine.
    auto holds = [](QWidget* a, QWidget* b) { return a->isAncestorOf(b) || b->isAncestorOf(a); };
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t k = i + 1; k < shown.size(); ++k) {
            const Shown& a = shown[i];
            const Shown& b = shown[k];
            if (holds(a.w, b.w) || a.w == b.w) continue;
            if (a.r.adjusted(1, 1, -1, -1).intersects(b.r.adjusted(1, 1, -1, -1))) fault(a.c, "overlaps " + b.c->name);
        }
    return faults;
}

// A window with no place of its own opens centred over its owner (the
// screen when it has none), kept inside the screen with room for the window
// manager's frame. For a window as it opened, before the user acts in it.
inline std::vector<std::string> openingPlaceFaults(QWidget* top) {
    auto* view = dynamic_cast<WindowView*>(top);
    if (!view) return {"not a window of the view"};
    const ui::WindowProps& p = view->state().props;
    if (top->isMaximized() || p.kind != ui::WindowKind::Normal || p.rect.x || p.rect.y) return {};
    QScreen* screen = top->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 768);
    constexpr int title = 30, border = 8;
    const QRect room = avail.adjusted(border, title, -border, -(title + border));
    QWidget* owner = top->parentWidget();
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : avail;
    const QRect g = top->geometry();
    QPoint want = over.center() - QPoint(g.width() / 2, g.height() / 2);
    want.setX(std::clamp(want.x(), room.left(), std::max(room.left(), room.right() + 1 - g.width())));
    want.setY(std::clamp(want.y(), room.top(), std::max(room.top(), room.bottom() + 1 - g.height())));
    if (std::abs(g.x() - want.x()) <= 2 && std::abs(g.y() - want.y()) <= 2) return {};
    return {p.procedure + ": window opens at " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
            std::to_string(g.width()) + "x" + std::to_string(g.height()) + ", not centred over its " +
            (owner && owner->isVisible() ? "owner" : "screen") + " at " + std::to_string(want.x()) + "," +
            std::to_string(want.y())};
}

// Where the controls a user clicks are, by control id, in the coordinates of
// the window's content (so scrolling does not count): a widget's corner, a
// tab's in its bar.
inline std::map<int, QPoint> clickPlaces(QWidget* top) {
    std::map<int, QPoint> at;
    auto* view = dynamic_cast<WindowView*>(top);
    auto* scroll = view ? qobject_cast<QScrollArea*>(view->centralWidget()) : nullptr;
    QWidget* inner = scroll ? scroll->widget() : nullptr;
    if (!inner) return at;
    for (const auto& c : view->state().controls) {
        switch (c.type) {
        case ui::ControlType::Tab:
            for (QTabWidget* tw : top->findChildren<QTabWidget*>()) {
                const int i = tw->indexOf(view->controlWidget(c.id));
                if (i >= 0 && tw->isVisible() && tw->tabBar()->isVisible() && tw->isTabVisible(i))
                    at[c.id] = tw->tabBar()->mapTo(inner, tw->tabBar()->tabRect(i).topLeft());
            }
            continue;
        case ui::ControlType::Button:
        case ui::ControlType::Check:
        case ui::ControlType::Radio:
        case ui::ControlType::Entry:
        case ui::ControlType::Text:
        case ui::ControlType::DropList:
        case ui::ControlType::DropCombo:
        case ui::ControlType::Spin:
        case ui::ControlType::List:
        case ui::ControlType::Region: break;
        default: continue;
        }
        QWidget* w = view->controlWidget(c.id);
        if (w && !c.overList && w->isVisible() && inner->isAncestorOf(w)) at[c.id] = w->mapTo(inner, QPoint(0, 0));
    }
    return at;
}

// The controls that moved between two records of clickPlaces, among those in both.
inline std::string movedBetween(const WindowView* view, const std::map<int, QPoint>& was,
                                const std::map<int, QPoint>& now) {
    std::string moved;
    for (const auto& [id, at] : now)
        if (auto b = was.find(id); b != was.end() && b->second != at) {
            const ui::ControlState* c = view->state().control(id);
            moved += (moved.empty() ? "" : ", ") + (c ? c->name : std::to_string(id));
        }
    return moved;
}

// Lets the view lay out what it was given, as the GUI would between inputs:
// until it is settled and its geometry and content size hold for two passes.
inline void letLayoutSettle(WindowView* view) {
    auto* scroll = qobject_cast<QScrollArea*>(view->centralWidget());
    QRect lastGeometry;
    QSize lastNeed;
    for (int same = 0, pass = 0; same < 2 && pass < 500; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const QSize need = scroll && scroll->widget() ? scroll->widget()->sizeHint() : QSize();
        const bool held = view->settled() && view->geometry() == lastGeometry && need == lastNeed;
        same = held ? same + 1 : 0;
        lastGeometry = view->geometry();
        lastNeed = need;
    }
}

// Shows or hides a control as its model would.
inline void showControl(WindowView* view, int id, bool on) {
    ui::WindowChange ch;
    ch.window = view->windowId();
    ch.props = view->state().props;
    ui::ControlState c = *view->state().control(id);
    c.visible = on;
    ch.controls.push_back(c);
    view->apply(ch);
    letLayoutSettle(view);
}

// Showing or hiding a control must not move the controls a user clicks: each
// control on screen is hidden and shown again (a sheet through its tabs), and
// each that the window shows later (one that keeps its place) is shown and hidden again,
// as the model would; the others' places are compared each time. The window
// is left as it was shown.
inline std::vector<std::string> placeFaults(QWidget* top) {
    std::vector<std::string> faults;
    auto* view = dynamic_cast<WindowView*>(top);
    if (!view) return {"not a window of the view"};
    // A window whose model went on into another window is not in the user's hands.
    if (!view->settled()) return {};
    const std::string window = view->state().props.procedure;
    const std::map<int, QPoint> first = clickPlaces(top);
    std::vector<std::pair<int, bool>> toggles;  // control, shown now
    for (const auto& c : view->state().controls) {
        switch (c.type) {
        case ui::ControlType::Menu:
        case ui::ControlType::MenuItem:
        case ui::ControlType::ToolBar:
        case ui::ControlType::ToolItem:
        case ui::ControlType::Sheet: continue;  // its tabs are
        default: break;
        }
        QWidget* w = view->controlWidget(c.id);
        if (!w || c.overList) continue;
        // On screen: its widget shows (a tab: in its bar); one that may show
        // later sits in a part of the window on screen.
        // The shown tab is left alone: hiding it the model shows another page.
        bool current = false;
        for (QTabWidget* tw : top->findChildren<QTabWidget*>()) current = current || tw->currentWidget() == w;
        const bool onScreen = c.type == ui::ControlType::Tab ? first.count(c.id) > 0 && !current : w->isVisible();
        const bool later =
            !c.visible && ui::keepsPlace(view->windowId(), c.id) && w->parentWidget() && w->parentWidget()->isVisible();
        if (c.visible && onScreen) toggles.push_back({c.id, true});
        if (later) toggles.push_back({c.id, false});
    }
    for (const auto& [id, shown] : toggles) {
        const std::string name = view->state().control(id)->name;
        const std::map<int, QPoint> was = clickPlaces(top);
        showControl(view, id, !shown);
        // A window that gives the room of what hides back closes up under it;
        // shown again, everything is back where it was.
        const bool givesRoom = shown && ui::givesPlace(view->state().id);
        if (std::string m = movedBetween(view, was, clickPlaces(top)); !m.empty() && !givesRoom)
            faults.push_back(window + ": " + (shown ? "hiding " : "showing ") + name + " moves " + m);
        showControl(view, id, shown);
        if (std::string m = movedBetween(view, was, clickPlaces(top)); !m.empty())
            faults.push_back(window + ": " + (shown ? "showing " : "hiding ") + name + " again moves " + m);
    }
    return faults;
}

}  // namespace clinora::qtview::testing
