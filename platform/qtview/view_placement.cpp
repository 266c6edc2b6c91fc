// How big a window opens and where: its declared size or what its content
// needs, inside the screen; over its owner unless a restored place fits.
#include "platform/qtview/window_view.hpp"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>

namespace clinora::qtview {

QRect WindowView::screenArea() const {
    QScreen* scr = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    return scr ? scr->availableGeometry() : QRect(0, 0, 1366, 768);
}

// The client size that shows all of the content without scroll bars.
QSize WindowView::neededSize() const {
    // Style sheets count in sizes only once their widgets are polished.
    for (QWidget* w : findChildren<QWidget*>()) w->ensurePolished();
    auto* scroll = qobject_cast<QScrollArea*>(centralWidget());
    QWidget* inner = scroll ? scroll->widget() : nullptr;
    QSize want =
        inner ? inner->sizeHint().expandedTo(inner->minimumSizeHint()).expandedTo(inner->minimumSize()) : sizeHint();
    if (menuWidget()) want.rheight() += menuWidget()->sizeHint().height();
    for (auto* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (!bar->isHidden()) want.rheight() += bar->sizeHint().height();
    if (auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        want.rheight() += bar->sizeHint().height();
    // Content taller than the screen scrolls down only: room for its bar.
    if (scroll && want.height() > screenArea().height() - 40)
        want.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
    return want + QSize(4, 4);
}

void WindowView::place() {
    const auto& p = state_.props;
    const QRect avail = screenArea();
    QSize want = neededSize();
    if (p.kind == ui::WindowKind::Frame) want = want.expandedTo(QSize(avail.width() * 3 / 4, avail.height() * 3 / 4));
    if (p.kind == ui::WindowKind::Progress) want.setWidth(std::max(want.width(), 420));
    if (p.rect.w > 0 && p.rect.h > 0) want = want.expandedTo(fromUnits(p.rect.w, p.rect.h));
    want = want.boundedTo(avail.size() - QSize(16, 40));
    QPoint at;
    const QSize origin = fromUnits(p.rect.x, p.rect.y);
    const QRect asked(QPoint(origin.width(), origin.height()), want);
    if ((p.rect.x || p.rect.y) && avail.contains(asked.topLeft()) && avail.contains(asked.bottomRight())) {
        at = asked.topLeft();
    } else {
        const QRect over = parentWidget() && parentWidget()->isVisible() ? parentWidget()->frameGeometry() : avail;
        at = over.center() - QPoint(want.width() / 2, want.height() / 2);
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - want.width())));
        at.setY(std::clamp(at.y(), avail.top() + 30, std::max(avail.top() + 30, avail.bottom() - want.height())));
    }
    // The client area's place, the same that Moved reports: a restored place
    // does not creep down by the title bar at every start.
    viewSize_ = want;
    setGeometry(QRect(at, want));
}

// Content that grew after the window opened (a list's columns, a page, fields
// shown) gets room, within the screen, unless the user chose the size.
void WindowView::growToContent() {
    const auto kind = state_.props.kind;
    if (userSized_ || isMaximized() || isMinimized() ||
        (kind != ui::WindowKind::Normal && kind != ui::WindowKind::Progress))
        return;
    const QRect avail = screenArea();
    const QSize want = neededSize().expandedTo(size()).boundedTo(avail.size() - QSize(16, 40));
    if (want == size()) return;
    QRect g(geometry().topLeft(), want);
    if (g.right() > avail.right()) g.moveRight(avail.right());
    if (g.bottom() > avail.bottom()) g.moveBottom(avail.bottom());
    g.moveLeft(std::max(g.left(), avail.left()));
    g.moveTop(std::max(g.top(), avail.top() + 30));
    viewSize_ = want;
    // What the window gets is bounded by its own limits: a size it can never take never arrives.
    const QSize applied = want.expandedTo(minimumSize()).boundedTo(maximumSize());
    if (isVisible() && applied != size()) asked_.push_back(applied);
    setGeometry(g);
}

}  // namespace clinora::qtview
