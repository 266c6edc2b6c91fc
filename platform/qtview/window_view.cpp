#include "platform/qtview/window_view.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/notice.hpp"

#include "platform/qtview/view_support.hpp"

namespace clinora::qtview {

using ui::ControlState;
using ui::ControlType;
using namespace view;

// ------------------------------------------------------------------ build

WindowView::WindowView(ui::WindowState state, QWidget* owner)
    : QMainWindow(owner), state_(std::move(state)), opened_(state_.props.rect) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    switch (state_.props.kind) {
    case ui::WindowKind::Frame: setWindowFlags(Qt::Window); break;
    case ui::WindowKind::Progress: setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint); break;
    case ui::WindowKind::Splash: setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint); break;
    case ui::WindowKind::Normal:
        setWindowFlags(owner ? Qt::Dialog : Qt::Window);
        if (owner) setWindowModality(Qt::WindowModal);
        break;
    }
    resyncTimer_.setSingleShot(true);
    resyncTimer_.setInterval(400);
    connect(&resyncTimer_, &QTimer::timeout, this, [this] { resync(); });
    movedTimer_.setSingleShot(true);
    movedTimer_.setInterval(500);
    connect(&movedTimer_, &QTimer::timeout, this, [this] {
        if (isMaximized() || isMinimized()) return;
        ui::Input in;
        in.kind = ui::Input::Kind::Moved;
        in.rect = toUnits(geometry());
        ui::sendInput(state_.id, std::move(in));
    });
    fitTimer_.setSingleShot(true);
    fitTimer_.setInterval(0);
    connect(&fitTimer_, &QTimer::timeout, this, [this] { growToContent(); });
    clockTimer_.setParent(this);  // found by its name
    clockTimer_.setObjectName("clock");
    clockTimer_.setInterval(1000);
    connect(&clockTimer_, &QTimer::timeout, this, [this] { showClocks(); });
    applying_ = true;
    build();
    applying_ = false;
    // The status line is there from the start: a bar that came with the
    // first focused message would move the window's bottom edge.
    if (std::any_of(state_.controls.begin(), state_.controls.end(),
                    [](const ControlState& c) { return !c.statusText.empty(); }))
        statusBar();
}

// The focused control's message in the window's status line, or none.
void WindowView::showStatusText() {
    auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar) return;
    const ControlState* c = state_.control(state_.focus);
    if (c && !c->statusText.empty())
        bar->showMessage(qs(c->statusText));
    else
        bar->clearMessage();
}

void WindowView::applyFocus() {
    showStatusText();
    auto it = items_.find(state_.focus);
    if (it == items_.end() || !it->second.w) return;
    QWidget* w = it->second.w;
    if (w->hasFocus()) return;
    const bool was = applying_;
    applying_ = true;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    if (auto* scroll = qobject_cast<QScrollArea*>(centralWidget())) scroll->ensureWidgetVisible(w, 20, 20);
    applying_ = was;
}

void WindowView::apply(const ui::WindowChange& ch) {
    applying_ = true;
    if (ch.propsChanged) {
        const auto& p = ch.props;
        if (p.title != state_.props.title) setWindowTitle(shownTitle(p, QApplication::applicationName()));
        if (p.alpha != state_.props.alpha) setWindowOpacity(p.alpha / 255.0);
        const bool moved = !(p.rect == state_.props.rect) && p.rect.w > 0 && p.rect.h > 0 && presented_ &&
                           !(p.rect == toUnits(geometry()));
        state_.props = p;
        if (moved) {
            const QSize s = fromUnits(p.rect.w, p.rect.h);
            const QSize o = fromUnits(p.rect.x, p.rect.y);
            const QSize applied = s.expandedTo(minimumSize()).boundedTo(maximumSize());
            if (isVisible() && applied != size()) asked_.push_back(applied);
            setGeometry(QRect(QPoint(o.width(), o.height()), s));
        }
    }
    for (const auto& c : ch.controls) {
        if (c.id >= 1 && c.id <= int(state_.controls.size())) {
            ControlState old = state_.controls[c.id - 1];
            state_.controls[c.id - 1] = c;
            applyControl(c, &old);
        } else if (c.id == int(state_.controls.size()) + 1) {
            // Declared after the window opened: menus and their items (the
            // report menu) are added; other controls wait for the next window.
            state_.controls.push_back(c);
            if (c.type == ControlType::Image && c.shadowOf) applyShadow(c);
            if (c.type == ControlType::Menu || c.type == ControlType::MenuItem) {
                Item& it = items_[c.id];
                QMenu* parent = c.parent && items_.count(c.parent) ? items_[c.parent].menu : nullptr;
                if (c.type == ControlType::Menu) {
                    it.menu = makeMenu(c);
                    it.action = it.menu->menuAction();
                } else {
                    it.action = parent ? parent->addAction(qs(c.text)) : menuBar()->addAction(qs(c.text));
                    const int id = c.id;
                    connect(it.action, &QAction::triggered, this, [this, id] { click(id); });
                }
                applyControl(c, nullptr);
            }
        }
    }
    if (ch.focusChanged) state_.focus = ch.focus;
    if (!hiding_.empty()) keepRoom();
    showing_.clear();
    placeOverlays();
    applyFocus();
    applying_ = false;
    if (presented_ && !userSized_) fitTimer_.start();
}

void WindowView::resync() {
    applying_ = true;
    for (const auto& c : state_.controls) {
        switch (c.type) {
        case ControlType::Check:
        case ControlType::Option:
        case ControlType::Sheet:
        case ControlType::List:
        case ControlType::DropList: {
            ControlState same = c;  // selection and marks as the model has them
            applyControl(c, &same);
            break;
        }
        default: break;
        }
    }
    applyFocus();
    applying_ = false;
}

// ------------------------------------------------------------ placement

QSize WindowView::fromUnits(int w, int h) const {
    const QFontMetrics fm(font());
    return QSize(int(std::lround(w * fm.averageCharWidth() / 4.0)), int(std::lround(h * fm.height() / 8.0)));
}

ui::Rect WindowView::toUnits(const QRect& r) const {
    const QFontMetrics fm(font());
    const double ux = std::max(1.0, fm.averageCharWidth() / 4.0), uy = std::max(1.0, fm.height() / 8.0);
    return ui::Rect{int(std::lround(r.x() / ux)), int(std::lround(r.y() / uy)), int(std::lround(r.width() / ux)),
                    int(std::lround(r.height() / uy))};
}

void WindowView::present() {
    place();
    if (state_.props.kind == ui::WindowKind::Frame) {
        // The frame fills the screen; its restored place is where it goes
        // when the user takes it out of full size.
        showMaximized();
    }
    show();
    raise();
    activateWindow();
    applyFocus();
    presented_ = true;
    // The relayouts Qt left for a shown window (a tab widget lays itself out
    // only once visible) and the first fit happen before the first paint,
    // not after it with a second paint each.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    growToContent();
    fitTimer_.start();
}

// The model's timer stops while a window it opened runs; the time shown
// must not, so the view keeps it from the system clock, and the last
// notice from where every window leaves it.
void WindowView::showClocks() {
    const std::int32_t now = rt::clock();
    for (const auto& c : state_.controls) {
        if (c.clock.empty() && !c.notice) continue;
        auto* l = qobject_cast<QLabel*>(controlWidget(c.id));
        if (!l) continue;
        if (!c.clock.empty()) {
            l->setText(qs(rt::formatTime(now, c.clock)));
            continue;
        }
        const QString told = qs(ui::LastNotice());
        if (l->text() == told) continue;
        l->setText(told);
        if (qobject_cast<QStatusBar*>(l->parentWidget())) fitStatusValue(l);
    }
}

void WindowView::closeByModel() {
    closingByModel_ = true;
    clockTimer_.stop();
    resyncTimer_.stop();
    movedTimer_.stop();
    QWidget* owner = parentWidget();
    hide();
    if (owner && owner->isVisible()) owner->activateWindow();
    // A dialog opened over this window while it closed (its logic asked for
    // the next question at once) goes over the owner instead of with it.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() || !child->isVisible()) continue;
        child->setParent(owner, child->windowFlags());
        child->show();
    }
    deleteLater();
}

void WindowView::closeEvent(QCloseEvent* e) {
    if (closingByModel_) {
        e->accept();
        return;
    }
    e->ignore();
    if (state_.props.kind == ui::WindowKind::Progress) return;
    ui::Input in;
    in.kind = ui::Input::Kind::Close;
    send(std::move(in));
}

void WindowView::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    if (presented_ && !closingByModel_) movedTimer_.start();
}

void WindowView::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    placeOverlays();
    // A visible window gets the size it asked for later, from the window
    // system: a size asked for is the view's own, even when another ask
    // followed it; one nobody asked for is the user's.
    if (auto ask = std::find(asked_.begin(), asked_.end(), e->size()); ask != asked_.end())
        asked_.erase(asked_.begin(), ask + 1);
    else if (!asked_.empty())
        asked_.clear();  // the window system adjusted what the view asked for
    else if (presented_ && e->size() != viewSize_ && !isMaximized()) {
        // A size the view gave earlier arriving now is the window manager
        // catching up (the size the window was mapped with, after the first
        // fit): the view fits again; any other is the user's.
        if (!gaveSize(e->size()))
            userSized_ = true;
        else if (!closingByModel_)
            fitTimer_.start();
    }
    if (presented_ && !closingByModel_) movedTimer_.start();
}

// ------------------------------------------------------------ user input

void WindowView::giveSize(QSize size) {
    viewSize_ = size;
    if (!gaveSize(size)) given_.push_back(size);
}

bool WindowView::gaveSize(QSize size) const { return std::find(given_.begin(), given_.end(), size) != given_.end(); }

QWidget* WindowView::controlWidget(int control) const {
    auto it = items_.find(control);
    return it == items_.end() ? nullptr : it->second.w;
}

QAction* WindowView::controlAction(int control) const {
    auto it = items_.find(control);
    return it == items_.end() ? nullptr : it->second.action;
}

int WindowView::controlOf(QObject* o) const {
    for (int guard = 0; o && o != this && guard < 16; ++guard, o = o->parent()) {
        auto it = ids_.find(o);
        if (it != ids_.end()) return it->second;
    }
    return 0;
}

void WindowView::send(ui::Input in) {
    in.serial = ++serial_;
    // Typing only changes a text; anything else may open a window or move the focus.
    if (in.kind != ui::Input::Kind::Type && in.kind != ui::Input::Kind::Moved) committed_ = in.serial;
    ui::sendInput(state_.id, std::move(in));
    resyncTimer_.start();
}

bool WindowView::busy() const {
    const auto kind = state_.props.kind;
    if (kind == ui::WindowKind::Progress || kind == ui::WindowKind::Splash || closingByModel_) return false;
    return !heard_ || taken_ < committed_;
}

bool WindowView::settled() const {
    const auto kind = state_.props.kind;
    const bool waits = kind == ui::WindowKind::Progress || kind == ui::WindowKind::Splash || !busy();
    return presented_ && waits && !fitTimer_.isActive() && asked_.empty();
}

void WindowView::taken(std::uint64_t serial) {
    heard_ = true;
    taken_ = std::max(taken_, serial);
}

void WindowView::sendType(int id, const std::string& text) {
    if (applying_) return;
    items_[id].sent.push_back(text);
    ui::Input in;
    in.kind = ui::Input::Kind::Type;
    in.control = id;
    in.text = text;
    send(std::move(in));
}

void WindowView::click(int id) {
    if (applying_) return;
    ui::Input in;
    in.kind = ui::Input::Kind::Click;
    in.control = id;
    send(std::move(in));
}

void WindowView::windowClick(int key) {
    if (applying_ || !key) return;
    ui::Input in;
    in.kind = ui::Input::Kind::WindowClick;
    in.key = key;
    send(std::move(in));
}

// Labels, pictures, frames and the window's background leave a press to
// their parents: it reaches the window here, once, when no control took it.
void WindowView::mousePressEvent(QMouseEvent* e) {
    windowClick(mouseKeyOf(e->button(), e->modifiers(), false));
    e->accept();
}

// Another window took the activation (a click on it): the model hears it
// as the loss of the focus.
void WindowView::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && presented_ && !closingByModel_ && !isActiveWindow()) {
        ui::Input in;
        in.kind = ui::Input::Kind::Deactivated;
        send(std::move(in));
    }
    QMainWindow::changeEvent(e);
}

void WindowView::mouseDoubleClickEvent(QMouseEvent* e) {
    windowClick(mouseKeyOf(e->button(), e->modifiers(), true));
    e->accept();
}

void WindowView::choose(int id, int row, int key, int column) {
    if (applying_) return;
    ui::Input in;
    in.kind = ui::Input::Kind::Choose;
    in.control = id;
    in.row = row;
    in.key = key;
    in.column = column;
    send(std::move(in));
}

// NOLINTNEXTLINE(readability-function-size): the key table: each key's code and whether the model takes it
bool WindowView::keyPressed(QObject* target, QKeyEvent* e) {
    namespace k = ui::key;
    const int id = controlOf(target);
    const ControlState* c = id ? state_.control(id) : nullptr;
    const ControlType t = c ? c->type : ControlType::Prompt;
    const auto mods = e->modifiers();
    bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;
    const bool combo = t == ControlType::DropList || t == ControlType::DropCombo;
    int code = 0;
    bool forward = false;
    const int qk = e->key();
    switch (qk) {
    case Qt::Key_Tab:
        code = k::TAB;
        forward = true;
        break;
    case Qt::Key_Backtab:
        code = k::TAB;
        shift = true;
        forward = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        code = k::ENTER;
        forward = true;
        break;
    case Qt::Key_Escape:
        code = k::ESC;
        forward = true;
        break;
    case Qt::Key_Up:
        code = k::UP;
        forward = t != ControlType::Text && !(combo && alt);
        break;
    case Qt::Key_Down:
        code = k::DOWN;
        forward = t != ControlType::Text && !(combo && alt);
        break;
    case Qt::Key_PageUp:
        code = k::PGUP;
        forward = t == ControlType::List;
        break;
    case Qt::Key_PageDown:
        code = k::PGDN;
        forward = t == ControlType::List;
        break;
    case Qt::Key_Home:
        code = k::HOME;
        forward = t == ControlType::List;
        break;
    case Qt::Key_End:
        code = k::END;
        forward = t == ControlType::List;
        break;
    case Qt::Key_Left: code = k::LEFT; break;
    case Qt::Key_Right: code = k::RIGHT; break;
    // On a list they insert and delete rows; elsewhere they edit text, but a
    // plain Insert edits nothing in an entry ("[Insert] para agregar" is the
    // model's), while Shift+Insert pastes and Ctrl+Insert copies.
    case Qt::Key_Insert:
        code = k::INSERT;
        forward = t == ControlType::List || !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        break;
    case Qt::Key_Delete:
        code = k::DEL;
        forward = t == ControlType::List;
        break;
    case Qt::Key_Backspace: code = k::BACKSPACE; break;
    case Qt::Key_Space:
        code = k::SPACE;
        forward = t == ControlType::Button || t == ControlType::Check || t == ControlType::Radio;
        break;
    case Qt::Key_Apostrophe: code = k::QUOTE; break;
    default:
        if (qk >= Qt::Key_F1 && qk <= Qt::Key_F12) {
            code = k::F1 + (qk - Qt::Key_F1);
            forward = !(combo && qk == Qt::Key_F4);
        } else if (qk >= Qt::Key_A && qk <= Qt::Key_Z) {
            code = 'A' + (qk - Qt::Key_A);
        } else if (qk >= Qt::Key_0 && qk <= Qt::Key_9) {
            code = '0' + (qk - Qt::Key_0);
        } else {
            return false;
        }
    }
    // What is typed on a list is the model's: its locator searches the whole
    // file, where Qt's own search would see only the rows shown.
    if (!forward && !ctrl && !alt && t == ControlType::List &&
        ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') || code == k::SPACE))
        forward = true;
    if (!forward && (ctrl || alt) && code) {
        // What is left with Ctrl or Alt is the program's, except editing keys.
        const bool editable = ui::takesTyping(t);
        const bool editKey = ctrl && !alt &&
                             (code == 'A' || code == 'C' || code == 'V' || code == 'X' || code == 'Z' || code == 'Y' ||
                              code == k::LEFT || code == k::RIGHT || code == k::HOME || code == k::END ||
                              code == k::BACKSPACE || code == k::DEL || code == k::INSERT);
        forward = !(editable && editKey) && !(combo && alt && (code == k::UP || code == k::DOWN));
    }
    if (!forward) return false;
    if (shift) code |= k::SHIFT;
    if (ctrl) code |= k::CTRL;
    if (alt) code |= k::ALT;
    ui::Input in;
    in.kind = ui::Input::Kind::Key;
    in.key = code;
    send(std::move(in));
    return true;
}

void WindowView::focusArrived(QObject* target, Qt::FocusReason reason) {
    if (applying_) return;
    const int id = controlOf(target);
    if (!id || id == state_.focus) return;
    const ControlState* c = state_.control(id);
    if (!c) return;
    const bool pressable =
        c->type == ControlType::Button || c->type == ControlType::Check || c->type == ControlType::Radio;
    if (reason == Qt::ShortcutFocusReason || (reason == Qt::MouseFocusReason && !pressable)) {
        ui::Input in;
        in.kind = ui::Input::Kind::Focus;
        in.control = id;
        send(std::move(in));
        return;
    }
    // Anything else that moved the focus is undone once things settle.
    resyncTimer_.start();
}

void WindowView::untype(QLineEdit* field, const QString& text, int cursor) {
    if (field->text() == text) return;
    const bool was = applying_;
    applying_ = true;
    field->setText(text);
    field->setCursorPosition(cursor);
    applying_ = was;
    if (const int id = controlOf(field)) sendType(id, text.toStdString());
}

bool WindowView::wheelTurned(QObject* target, QWheelEvent* e) {
    const int id = controlOf(target);
    const ControlState* c = id ? state_.control(id) : nullptr;
    if (!c || c->type != ControlType::List) return false;
    auto* t = qobject_cast<QTreeWidget*>(items_[id].w);
    // The wheel reaches the viewport and then the list: one of them is enough.
    if (!t || target != t->viewport()) return false;
    QScrollBar* sb = t->verticalScrollBar();
    const int dy = e->angleDelta().y();
    // At either end the list asks the model for the rows beyond it.
    const int notches = std::max(1, std::abs(dy) / 120);
    const int rows = notches * QApplication::wheelScrollLines();
    if (dy < 0 && sb->value() >= sb->maximum()) scrollList(id, rows);
    if (dy > 0 && sb->value() <= sb->minimum()) scrollList(id, -rows);
    return false;
}

void WindowView::scrollList(int id, int rows) {
    ui::Input in;
    in.kind = ui::Input::Kind::Scroll;
    in.control = id;
    in.row = rows;
    send(std::move(in));
}

void WindowView::dragThumb(int id, int moved) {
    ui::Input in;
    in.kind = ui::Input::Kind::Thumb;
    in.control = id;
    in.row = moved < 0 ? -1 : 1;
    send(std::move(in));
}

// Drops of a row of another list of this window onto a list; the content's
// relayouts.
bool WindowView::eventFilter(QObject* target, QEvent* e) {
    const auto type = e->type();
    if (type == QEvent::LayoutRequest) {
        // A size that changes after the model's change was fitted (a list's
        // columns reach the top of the layout a few passes later) is fitted
        // again once it arrives.
        if (presented_ && !userSized_ && !closingByModel_) fitTimer_.start();
        return QMainWindow::eventFilter(target, e);
    }
    if (type == QEvent::MouseButtonPress) {
        // The tab in front pressed: the sheet takes the focus, and Tab then
        // steps through its tabs. Another tab only comes to the front.
        auto* bar = qobject_cast<QTabBar*>(target);
        auto* m = static_cast<QMouseEvent*>(e);
        if (bar && m->button() == Qt::LeftButton && bar->tabAt(m->position().toPoint()) == bar->currentIndex())
            if (const int id = controlOf(bar)) {
                ui::Input in;
                in.kind = ui::Input::Kind::Focus;
                in.control = id;
                send(std::move(in));
            }
        return QMainWindow::eventFilter(target, e);
    }
    if (type == QEvent::MouseButtonDblClick) {
        // A double click anywhere in a list is the choice of the row under
        // the pointer, or else of the current one (below the last row of a
        // day); a list without rows gets the key alone, for its alert.
        auto* m = static_cast<QMouseEvent*>(e);
        auto* tree = qobject_cast<QTreeWidget*>(target->parent());
        const int id = tree && target == tree->viewport() ? controlOf(target) : 0;
        if (!id || m->button() != Qt::LeftButton) return QMainWindow::eventFilter(target, e);
        QTreeWidgetItem* item = tree->itemAt(m->position().toPoint());
        if (!item) item = tree->currentItem();
        if (item)
            choose(id, tree->indexOfTopLevelItem(item) + 1, mouseKeyOf(Qt::LeftButton, m->modifiers(), true),
                   tree->columnAt(m->position().toPoint().x()) + 1);
        else
            mouseKey(id, ui::key::MOUSE_LEFT2);
        return true;
    }
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(target, e);
    auto* d = static_cast<QDropEvent*>(e);
    const int onto = controlOf(target);
    const QList<QByteArray> from = d->mimeData() ? d->mimeData()->data(ListRowMime).split(' ') : QList<QByteArray>();
    const int source = from.size() == 3 && from[0].toInt() == state_.id ? from[1].toInt() : 0;
    if (!onto || !source || source == onto) {
        e->ignore();
        return true;
    }
    d->setDropAction(Qt::CopyAction);
    d->accept();
    if (type == QEvent::Drop) {
        ui::Input in;
        in.kind = ui::Input::Kind::Drop;
        in.control = onto;
        in.source = source;
        in.row = from[2].toInt();
        send(std::move(in));
    }
    return true;
}

}  // namespace clinora::qtview
