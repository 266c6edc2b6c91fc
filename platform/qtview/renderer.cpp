#include "platform/qtview/renderer.hpp"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>

#include "platform/qtview/dialogs.hpp"
#include "platform/qtview/gui_call.hpp"
#include "platform/qtview/window_view.hpp"

// Tries the application's shortcuts for a key, as a key from the window system would.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

namespace clinora::qtview {

namespace {

// A key, a mouse press or an input method's text the user made while the
// window's model was busy.
struct HeldInput {
    int window = 0;  // the view it was made on
    QEvent::Type type = QEvent::KeyPress;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool autoRepeat = false;
    // Input method: what it composes and what it commits, in place of a key.
    QString preedit;
    QList<QInputMethodEvent::Attribute> attributes;
    int replaceFrom = 0, replaceLength = 0;
    QPointer<QWidget> widget;  // mouse: where it was pressed
    QPointF pos;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    // Its own time, and a press's device: Qt tells a double click by the time
    // since the last press it delivered, replayed ones included; a key's time
    // tells whether a click handed on late was made before it.
    quint64 timestamp = 0;
    const QPointingDevice* device = nullptr;
};

// A key a text field took as it came, with the field's text before it: a
// window manager that takes clicks first (to raise and focus the window
// clicked) hands a click on late, after keys the user typed once it was made.
struct Typed {
    int window = 0;
    quint64 timestamp = 0;
    QPointer<QLineEdit> field;
    QString before;
    int cursor = 0;
    HeldInput key;
};

// What a model sent, in the order it sent it, for the GUI thread.
struct Post {
    enum class Kind { Open, Change, Close, Waiting, Call } kind = Kind::Call;
    int window = 0;
    ui::WindowState state;     // Open
    ui::WindowChange change;   // Change
    std::uint64_t serial = 0;  // Waiting
    std::function<void()> call;
};

}  // namespace

// Lives on the GUI thread; every call from a model is posted to it.
//
// Type-ahead: keys reach a widget before its model knows what they are for.
// While a view's model has not taken the last input that may start something
// (a click, a key), or has not waited once since its window opened, what the
// user types and clicks there is held back, in order, and let go when the
// model waits again: to the window then in front of that one (a window the
// click opened, or the owner of one that closed), at its focused control.
struct QtRenderer::Impl final : QObject {
    std::map<int, QPointer<WindowView>> views;
    std::map<int, int> closedOwners;  // windows closed while input was held for them
    std::deque<HeldInput> held;
    std::deque<Typed> typed;     // the keys of the last moments, newest last
    std::deque<HeldInput> late;  // keys taken back, to go after their press
    bool replaying = false;
    std::function<void(int, QWidget*)> listener;
    int busy = 0;
    // The models' posts: one wake-up of the GUI thread serves all that
    // queued meanwhile, and a window opening takes the changes its model
    // made while its widgets were made before it first shows.
    std::mutex postsMu;
    std::deque<Post> posts;

    // Any thread.
    void enqueue(Post p) {
        bool wake;
        {
            std::lock_guard lock(postsMu);
            wake = posts.empty();
            posts.push_back(std::move(p));
        }
        if (wake) postToGui(this, [this] { drain(); });
    }
    // The next post; with `changesOf`, only a change of that window.
    bool nextPost(Post& p, int changesOf = 0) {
        std::lock_guard lock(postsMu);
        if (posts.empty()) return false;
        if (changesOf && (posts.front().kind != Post::Kind::Change || posts.front().window != changesOf)) return false;
        p = std::move(posts.front());
        posts.pop_front();
        return true;
    }
    void drain() {
        for (Post p; nextPost(p);) {
            switch (p.kind) {
            case Post::Kind::Open: open(std::move(p.state)); break;
            case Post::Kind::Change: change(p.change); break;
            case Post::Kind::Close: close(p.window); break;
            case Post::Kind::Waiting: waiting(p.window, p.serial); break;
            case Post::Kind::Call: p.call(); break;
            }
        }
    }

    Impl() { qApp->installEventFilter(this); }
    ~Impl() override {
        if (qApp) qApp->removeEventFilter(this);
        for (auto& [id, v] : views)
            if (v) delete v.data();
        while (busy-- > 0) QApplication::restoreOverrideCursor();
    }

    WindowView* viewOf(QObject* o) const {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) return nullptr;
        return dynamic_cast<WindowView*>(w->window());
    }

    WindowView* live(int id) const {
        auto it = views.find(id);
        return it == views.end() ? nullptr : it->second.data();
    }

    // The window in front of `id`: itself, or the newest window opened from it
    // (and from that one ...); for a closed window, the one in front of its owner.
    int inFront(int id) const {
        for (int guard = 0; id && !live(id) && guard < 64; ++guard) {
            auto o = closedOwners.find(id);
            id = o == closedOwners.end() ? 0 : o->second;
        }
        for (bool deeper = id != 0; deeper;) {
            deeper = false;
            for (auto it = views.rbegin(); it != views.rend(); ++it) {
                const WindowView* v = it->second.data();
                if (!v || v->state().props.owner != id) continue;
                const auto kind = v->state().props.kind;
                if (kind == ui::WindowKind::Progress || kind == ui::WindowKind::Splash) continue;
                id = it->first;
                deeper = true;
                break;
            }
        }
        return id;
    }

    bool holds(const WindowView* v) const {
        if (replaying) return false;
        if (!held.empty()) return true;
        const int front = inFront(v->windowId());
        const WindowView* f = live(front);
        return front != v->windowId() || (f && f->busy());
    }

    static HeldInput heldInput(const WindowView* v, QObject* target, QEvent* e) {
        HeldInput h;
        h.window = v->windowId();
        h.type = e->type();
        if (h.type == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            h.key = k->key();
            h.modifiers = k->modifiers();
            h.text = k->text();
            h.autoRepeat = k->isAutoRepeat();
            h.timestamp = k->timestamp();
        } else if (h.type == QEvent::InputMethod) {
            auto* im = static_cast<QInputMethodEvent*>(e);
            h.text = im->commitString();
            h.preedit = im->preeditString();
            h.attributes = im->attributes();
            h.replaceFrom = im->replacementStart();
            h.replaceLength = im->replacementLength();
        } else {
            auto* m = static_cast<QMouseEvent*>(e);
            h.widget = qobject_cast<QWidget*>(target);
            h.pos = m->position();
            h.button = m->button();
            h.buttons = m->buttons();
            h.modifiers = m->modifiers();
            h.timestamp = m->timestamp();
            h.device = m->pointingDevice();
        }
        return h;
    }

    void hold(const WindowView* v, QObject* target, QEvent* e) {
        held.push_back(heldInput(v, target, e));
        release();
    }

    // A key about to reach a view's text field as it is: kept a few moments
    // with what the field held before it. Anything else ends what can be taken back.
    void noteKey(const WindowView* v, QObject* target, QKeyEvent* k) {
        auto* field = qobject_cast<QLineEdit*>(target);
        const bool text =
            field && !qobject_cast<QAbstractSpinBox*>(field->parent()) && !field->isReadOnly() && k->timestamp() != 0;
        if (!text) {
            typed.clear();
            return;
        }
        while (!typed.empty() &&
               (typed.front().window != v->windowId() || typed.front().timestamp + 5000 < k->timestamp()))
            typed.pop_front();
        Typed t;
        t.window = v->windowId();
        t.timestamp = k->timestamp();
        t.field = field;
        t.before = field->text();
        t.cursor = field->cursorPosition();
        t.key = heldInput(v, target, k);
        typed.push_back(std::move(t));
    }

    // A press that reaches a window after keys typed later than it was made:
    // those keys are taken back from the fields they reached, before Qt moves
    // the focus for the press, and go after it, where it puts the focus.
    void takeBackAfter(WindowView* v, QMouseEvent* m) {
        if (m->timestamp() == 0) return;
        auto first = std::find_if(typed.begin(), typed.end(), [&](const Typed& t) {
            return t.window == v->windowId() && t.timestamp > m->timestamp();
        });
        QWidget* under = v->childAt(m->position().toPoint());
        const bool elsewhere = std::any_of(first, typed.end(), [&](const Typed& t) { return t.field != under; });
        if (first == typed.end() || !elsewhere) {
            typed.clear();
            return;
        }
        std::vector<QLineEdit*> restored;
        for (auto t = first; t != typed.end(); ++t) {
            if (!t->field || std::find(restored.begin(), restored.end(), t->field.data()) != restored.end()) continue;
            restored.push_back(t->field);
            v->untype(t->field, t->before, t->cursor);
        }
        for (auto t = first; t != typed.end(); ++t) late.push_back(t->key);
        typed.clear();
        // A press no control takes leaves them to go on their own.
        QMetaObject::invokeMethod(
            this, [this] { holdLate(); }, Qt::QueuedConnection);
    }

    void dropHeld() {
        held.clear();
        typed.clear();
        late.clear();
        closedOwners.clear();
    }

    void holdLate() {
        if (late.empty()) return;
        for (HeldInput& h : late) held.push_back(std::move(h));
        late.clear();
        release();
    }

    WindowView* viewOfWindow(QObject* o) const {
        for (const auto& [id, v] : views)
            if (v && v->windowHandle() == o) return v;
        return nullptr;
    }

    // Lets held input go while the window in front of it is ready for it.
    void release() {
        if (replaying) return;
        while (!held.empty()) {
            const int front = inFront(held.front().window);
            WindowView* v = live(front);
            if (v && v->busy()) return;
            HeldInput h = std::move(held.front());
            held.pop_front();
            if (!v) continue;
            replaying = true;
            replay(h, v);
            replaying = false;
        }
        closedOwners.clear();
    }

    void replay(const HeldInput& h, WindowView* v) {
        if (h.type == QEvent::KeyPress || h.type == QEvent::InputMethod) {
            QWidget* w = v->controlWidget(v->state().focus);
            if (!w) w = v->focusWidget() ? v->focusWidget() : v;
            if (h.type == QEvent::InputMethod) {
                QInputMethodEvent im(h.preedit, h.attributes);
                im.setCommitString(h.text, h.replaceFrom, h.replaceLength);
                QApplication::sendEvent(w, &im);
                return;
            }
            if (v->isActiveWindow() && qt_sendShortcutOverrideEvent(w, 0, h.key, h.modifiers, h.text, h.autoRepeat, 1))
                return;
            QKeyEvent press(QEvent::KeyPress, h.key, h.modifiers, h.text, h.autoRepeat);
            press.setTimestamp(h.timestamp);
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, h.key, h.modifiers, h.text, h.autoRepeat);
            release.setTimestamp(h.timestamp);
            QApplication::sendEvent(w, &release);
            return;
        }
        // A click is kept only when its window is still the one in front.
        QWidget* w = h.widget.data();
        if (!w || viewOf(w) != v) return;
        QMouseEvent m(h.type, h.pos, w->mapToGlobal(h.pos), h.button, h.buttons, h.modifiers,
                      h.device ? h.device : QPointingDevice::primaryPointingDevice());
        m.setTimestamp(h.timestamp);
        QApplication::sendEvent(w, &m);
    }

    // A modal window blocks every window under an application-modal one, and
    // the windows it was opened from.
    static bool blockedBy(QWidget* w, QWidget* modal) {
        if (modal->windowModality() == Qt::ApplicationModal) return true;
        for (QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
            if (p->window() == w) return true;
        return false;
    }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (!replaying && (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress ||
                           e->type() == QEvent::MouseButtonRelease))
            noteInputTime(static_cast<QInputEvent*>(e)->timestamp());
        switch (e->type()) {
        case QEvent::ShortcutOverride:
            // A shortcut must not act on a window that is not ready for it.
            if (WindowView* v = viewOf(o); v && holds(v)) {
                e->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (WindowView* v = viewOf(o)) return keyFiltered(v, o, e);
            break;
        case QEvent::MouseButtonPress:
            if (pressFiltered(o, e)) return true;
            break;
        // An input method's text bypasses the keys: it is held with them,
        // or it would reach whichever field the focus is on as it arrives.
        case QEvent::InputMethod:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (WindowView* v = viewOf(o); v && holds(v)) {
                hold(v, o, e);
                return true;
            }
            break;
        case QEvent::FocusIn:
            if (WindowView* v = viewOf(o)) v->focusArrived(o, static_cast<QFocusEvent*>(e)->reason());
            break;
        case QEvent::Wheel:
            if (WindowView* v = viewOf(o)) return v->wheelTurned(o, static_cast<QWheelEvent*>(e));
            break;
        case QEvent::WindowActivate: boxTakesKeyboardBack(o); break;
        default: break;
        }
        return false;
    }

    bool keyFiltered(WindowView* v, QObject* o, QEvent* e) {
        if (holds(v)) {
            hold(v, o, e);
            return true;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        if (v->keyPressed(o, k)) {
            typed.clear();
            return true;
        }
        // A key let go late counts as typed when it was: a click made
        // before it may still come after it.
        noteKey(v, o, k);
        return false;
    }

    bool pressFiltered(QObject* o, QEvent* e) {
        // The window's press comes before Qt moves the focus for it.
        if (o->isWindowType()) {
            if (WindowView* v = viewOfWindow(o); v && !replaying) takeBackAfter(v, static_cast<QMouseEvent*>(e));
            return false;
        }
        WindowView* v = viewOf(o);
        if (!v) return false;
        typed.clear();
        if (!late.empty()) {
            held.push_back(heldInput(v, o, e));
            holdLate();
            return true;
        }
        if (holds(v)) {
            hold(v, o, e);
            return true;
        }
        return false;
    }

    // A window manager hands the keyboard to the window clicked, even one a
    // box blocks: the box takes it back, so the keys typed next answer the
    // box and are not lost on a window that takes none.
    void boxTakesKeyboardBack(QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || !w->isWindow()) return;
        QPointer<QWidget> box = QApplication::activeModalWidget();
        if (box && box != w && box->isVisible() && blockedBy(w, box))
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (!box || !box->isVisible()) return;
                    box->raise();
                    box->activateWindow();
                },
                Qt::QueuedConnection);
    }

    void open(ui::WindowState s) {
        QWidget* owner = nullptr;
        if (auto it = views.find(s.props.owner); it != views.end()) owner = it->second;
        const int id = s.id;
        auto* v = new WindowView(std::move(s), owner);
        views[id] = v;
        // The first page of a list, sent while the widgets were made, is in
        // the first paint: no empty window shown, laid out and painted again.
        for (Post p; nextPost(p, id);) v->apply(p.change);
        v->present();
        if (listener) listener(id, v);
    }

    void change(const ui::WindowChange& ch) {
        auto it = views.find(ch.window);
        if (it != views.end() && it->second) it->second->apply(ch);
    }

    void close(int id) {
        auto it = views.find(id);
        if (it == views.end()) return;
        if (it->second) {
            if (!held.empty()) closedOwners[id] = it->second->state().props.owner;
            it->second->closeByModel();
        }
        views.erase(it);
        release();
    }

    void waiting(int id, std::uint64_t serial) {
        if (WindowView* v = live(id)) v->taken(serial);
        release();
    }

    QWidget* topView() const {
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (it->second && it->second->isVisible()) return it->second;
        return nullptr;
    }
};

QtRenderer::QtRenderer() : d_(std::make_unique<Impl>()) {}
QtRenderer::~QtRenderer() = default;

void QtRenderer::windowOpened(const ui::WindowState& state) {
    Post p;
    p.kind = Post::Kind::Open;
    p.window = state.id;
    p.state = state;
    d_->enqueue(std::move(p));
}

void QtRenderer::windowChanged(const ui::WindowChange& change) {
    Post p;
    p.kind = Post::Kind::Change;
    p.window = change.window;
    p.change = change;
    d_->enqueue(std::move(p));
}

void QtRenderer::windowClosed(int window) {
    Post p;
    p.kind = Post::Kind::Close;
    p.window = window;
    d_->enqueue(std::move(p));
}

void QtRenderer::windowWaiting(int window, std::uint64_t serial) {
    Post p;
    p.kind = Post::Kind::Waiting;
    p.window = window;
    p.serial = serial;
    d_->enqueue(std::move(p));
}

unsigned QtRenderer::askMessage(const rt::MessageRequest& request) {
    // What was typed before a box came was meant for what the user saw then:
    // a refusal sends the focus elsewhere, where those keys would land once it
    // is answered (a description typed into the group the box asks for).
    Post p;
    p.call = [d = d_.get()] { d->dropHeld(); };
    d_->enqueue(std::move(p));
    return showMessageBox(request);
}

void QtRenderer::beep(ui::BeepKind) {
    Post p;
    p.call = [] { QApplication::beep(); };
    d_->enqueue(std::move(p));
}

void QtRenderer::busyCursor(bool on) {
    Post p;
    p.call = [d = d_.get(), on] {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ++d->busy;
        } else if (d->busy > 0) {
            QApplication::restoreOverrideCursor();
            --d->busy;
        }
    };
    d_->enqueue(std::move(p));
}

QWidget* QtRenderer::view(int window) const {
    auto it = d_->views.find(window);
    return it == d_->views.end() ? nullptr : it->second.data();
}

QWidget* QtRenderer::controlWidget(int window, int control) const {
    auto it = d_->views.find(window);
    return it == d_->views.end() || !it->second ? nullptr : it->second->controlWidget(control);
}

QAction* QtRenderer::controlAction(int window, int control) const {
    auto it = d_->views.find(window);
    return it == d_->views.end() || !it->second ? nullptr : it->second->controlAction(control);
}

int QtRenderer::controlId(int window, const std::string& name) const {
    auto it = d_->views.find(window);
    if (it == d_->views.end() || !it->second) return 0;
    const ui::ControlState* c = it->second->state().control(name);
    return c ? c->id : 0;
}

int QtRenderer::windowOf(const std::string& procedure) const {
    for (auto it = d_->views.rbegin(); it != d_->views.rend(); ++it)
        if (it->second && it->second->state().props.procedure == procedure) return it->first;
    return 0;
}

std::vector<int> QtRenderer::windows() const {
    std::vector<int> out;
    for (const auto& [id, v] : d_->views)
        if (v) out.push_back(id);
    return out;
}

bool QtRenderer::settled(int window) const {
    const WindowView* v = d_->live(window);
    return v && v->settled();
}

void QtRenderer::setViewListener(std::function<void(int, QWidget*)> listener) { d_->listener = std::move(listener); }

}  // namespace clinora::qtview
