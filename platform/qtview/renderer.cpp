#include "platform/qtview/renderer.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWheelEvent>

#include <map>

#include "platform/qtview/dialogs.hpp"
#include "platform/qtview/gui_call.hpp"
#include "platform/qtview/window_view.hpp"

namespace clinora::qtview {

// Lives on the GUI thread; every call from a model is posted to it.
struct QtRenderer::Impl final : QObject {
    std::map<int, QPointer<WindowView>> views;
    std::function<void(int, QWidget*)> listener;
    int busy = 0;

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

    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                if (WindowView* v = viewOf(o)) return v->keyPressed(o, static_cast<QKeyEvent*>(e));
                break;
            case QEvent::FocusIn:
                if (WindowView* v = viewOf(o)) v->focusArrived(o, static_cast<QFocusEvent*>(e)->reason());
                break;
            case QEvent::Wheel:
                if (WindowView* v = viewOf(o)) return v->wheelTurned(o, static_cast<QWheelEvent*>(e));
                break;
            default: break;
        }
        return false;
    }

    void open(const ui::WindowState& s) {
        QWidget* owner = nullptr;
        if (auto it = views.find(s.props.owner); it != views.end()) owner = it->second;
        auto* v = new WindowView(s, owner);
        views[s.id] = v;
        v->present();
        if (listener) listener(s.id, v);
    }

    void change(const ui::WindowChange& ch) {
        auto it = views.find(ch.window);
        if (it != views.end() && it->second) it->second->apply(ch);
    }

    void close(int id) {
        auto it = views.find(id);
        if (it == views.end()) return;
        if (it->second) it->second->closeByModel();
        views.erase(it);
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
    postToGui(d_.get(), [d = d_.get(), state] { d->open(state); });
}

void QtRenderer::windowChanged(const ui::WindowChange& change) {
    postToGui(d_.get(), [d = d_.get(), change] { d->change(change); });
}

void QtRenderer::windowClosed(int window) {
    postToGui(d_.get(), [d = d_.get(), window] { d->close(window); });
}

unsigned QtRenderer::askMessage(const rt::MessageRequest& request) { return showMessageBox(request); }

void QtRenderer::beep(ui::BeepKind) {
    postToGui(d_.get(), [] { QApplication::beep(); });
}

void QtRenderer::busyCursor(bool on) {
    postToGui(d_.get(), [d = d_.get(), on] {
        if (on) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            ++d->busy;
        } else if (d->busy > 0) {
            QApplication::restoreOverrideCursor();
            --d->busy;
        }
    });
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

void QtRenderer::setViewListener(std::function<void(int, QWidget*)> listener) {
    d_->listener = std::move(listener);
}

}  // namespace clinora::qtview
