// How big a window opens and where: its declared size or what its content
// needs, inside the screen; over its owner unless a restored place fits.
#include "platform/qtview/window_view.hpp"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QLayoutItem>
#include <QMenuBar>
#include <QPushButton>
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

QRect WindowView::clientRoom() const {
    constexpr int title = 30, border = 8;
    return screenArea().adjusted(border, title, -border, -(title + border));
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
    if (scroll && want.height() > clientRoom().height())
        want.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
    return want + QSize(4, 4);
}

namespace {

// Sizes are asked again from the rows up: the layouts and what their
// parents keep of each widget's sizes.
void invalidateAll(QWidget* top) {
    for (QLayout* l : top->findChildren<QLayout*>()) l->invalidate();
    for (QWidget* w : top->findChildren<QWidget*>())
        if (w->layout()) w->updateGeometry();
    if (top->layout()) top->layout()->invalidate();
}

int minWidth(QWidget* w) { return w->minimumSizeHint().expandedTo(w->minimumSize()).width(); }

// Moves the widgets of `from` starting at `at` to the end of `to`; each line
// ends in a stretch again, so its values stay at the left.
void moveWidgets(QHBoxLayout* from, int at, QHBoxLayout* to) {
    std::vector<QWidget*> moved;
    for (int k = from->count() - 1; k >= 0; --k) {
        QLayoutItem* item = from->itemAt(k);
        if (item->widget() && k >= at) {
            moved.insert(moved.begin(), item->widget());
            from->takeAt(k);
            delete item;
        } else if (item->spacerItem()) {
            delete from->takeAt(k);
        }
    }
    for (int k = to->count() - 1; k >= 0; --k)
        if (to->itemAt(k)->spacerItem()) delete to->takeAt(k);
    for (QWidget* w : moved) to->addWidget(w);
    from->addStretch(1);
    to->addStretch(1);
}

}  // namespace

// A window wider than the screen because of form rows with values at their
// field's end (a description in three parts, a row of prices) goes on with
// the widest of those rows in a second line, until it fits.
void WindowView::wrapWideRows() {
    auto* scroll = qobject_cast<QScrollArea*>(centralWidget());
    QWidget* inner = scroll ? scroll->widget() : nullptr;
    if (!inner) return;
    for (QWidget* w : inner->findChildren<QWidget*>()) w->ensurePolished();
    // Room for the window's edges and a scroll bar down.
    const int room = screenArea().width() - 16 - 8 - scroll->verticalScrollBar()->sizeHint().width();
    // Nothing is laid out again once every row was tried: the relayout would
    // ask for another fit.
    const auto untried = [&] {
        return std::any_of(wrappable_.begin(), wrappable_.end(), [](const Wrappable& r) { return !r.tried; });
    };
    if (minWidth(inner) <= room || !untried()) return;
    invalidateAll(inner);
    for (;;) {
        const int now = minWidth(inner);
        if (now <= room) return;
        // The widest row not tried yet.
        int pick = -1, widest = 0;
        for (std::size_t k = 0; k < wrappable_.size(); ++k) {
            if (wrappable_[k].tried) continue;
            const int w = wrappable_[k].first->minimumSize().width();
            if (w > widest) {
                widest = w;
                pick = int(k);
            }
        }
        if (pick < 0) return;
        // Each row is tried once: a row that did not help stays whole for good.
        wrappable_[std::size_t(pick)].tried = true;
        QVBoxLayout* lines = wrappable_[std::size_t(pick)].lines;
        QHBoxLayout* first = wrappable_[std::size_t(pick)].first;
        // Where the line is halved, never before a look-up button (it stays at its field).
        int total = 0;
        std::vector<std::pair<int, int>> widths;  // index, width
        for (int k = 0; k < first->count(); ++k)
            if (QWidget* w = first->itemAt(k)->widget(); w && !w->isHidden()) {
                widths.emplace_back(k, minWidth(w));
                total += widths.back().second;
            }
        int at = -1, acc = 0;
        for (std::size_t k = 0; k + 1 < widths.size(); ++k) {
            acc += widths[k].second;
            QWidget* after = first->itemAt(widths[k + 1].first)->widget();
            if (qobject_cast<QPushButton*>(after) || after->objectName() == "requiredMark") continue;
            at = widths[k + 1].first;
            if (acc * 2 >= total) break;
        }
        if (at < 0) continue;
        const int before = now;
        auto* second = new QHBoxLayout;
        second->setSpacing(first->spacing());
        second->setContentsMargins(0, 0, 0, 0);
        lines->addLayout(second);
        moveWidgets(first, at, second);
        invalidateAll(inner);
        if (minWidth(inner) < before) continue;
        // Not what makes the window wide: the row stays whole.
        moveWidgets(second, 0, first);
        lines->removeItem(second);
        delete second;
        invalidateAll(inner);
    }
}

int WindowView::titleWidth() const {
    if (state_.props.kind == ui::WindowKind::Splash) return 0;
    // Window managers draw titles in a bold face about the window's size; the
    // icon and three buttons (minimise, maximise, close) take the rest.
    constexpr int iconAndButtons = 120;
    QFont f = font();
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(windowTitle()) + iconAndButtons;
}

QPoint WindowView::centredPlace(QSize size) const {
    const QRect room = clientRoom();
    const QRect over = parentWidget() && parentWidget()->isVisible() ? parentWidget()->frameGeometry() : screenArea();
    QPoint at = over.center() - QPoint(size.width() / 2, size.height() / 2);
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
    return at;
}

void WindowView::place() {
    const auto& p = state_.props;
    const QRect avail = screenArea();
    QSize want = neededSize();
    if (p.kind == ui::WindowKind::Frame) want = want.expandedTo(QSize(avail.width() * 3 / 4, avail.height() * 3 / 4));
    if (p.kind == ui::WindowKind::Progress) want.setWidth(std::max(want.width(), 420));
    if (p.rect.w > 0 && p.rect.h > 0) want = want.expandedTo(fromUnits(p.rect.w, p.rect.h));
    // The whole title shows in the window manager's title bar.
    want.setWidth(std::max(want.width(), titleWidth()));
    const QRect room = clientRoom();
    if (p.kind != ui::WindowKind::Frame) want = want.boundedTo(room.size());
    want = want.boundedTo(avail.size() - QSize(16, 40));
    QPoint at;
    const QSize origin = fromUnits(p.rect.x, p.rect.y);
    const QRect asked(QPoint(origin.width(), origin.height()), want);
    if ((p.rect.x || p.rect.y) && room.contains(asked.topLeft()) && room.contains(asked.bottomRight())) {
        at = asked.topLeft();
    } else {
        at = centredPlace(want);
        if (p.kind != ui::WindowKind::Frame) centredAt_ = at;
    }
    // The client area's place, the same that Moved reports: a restored place
    // does not creep down by the title bar at every start.
    giveSize(want);
    setGeometry(QRect(at, want));
}

// Content that grew after the window opened (a list's columns, a page, fields
// shown) gets room, within the screen, unless the user chose the size.
void WindowView::growToContent() {
    const auto kind = state_.props.kind;
    if (userSized_ || isMaximized() || isMinimized() ||
        (kind != ui::WindowKind::Normal && kind != ui::WindowKind::Progress))
        return;
    wrapWideRows();  // content shown now may be too wide
    // Hints the layouts kept from before the window showed would leave it a
    // pixel short until some later change asks again: the first fit asks anew.
    if (auto* scroll = qobject_cast<QScrollArea*>(centralWidget()); scroll && scroll->widget() && !refitted_) {
        refitted_ = true;
        invalidateAll(scroll->widget());
    }
    // Until the model has waited once, what it hides as the window opens takes
    // no room in its size either (the window shrinks to its declared size at
    // the least), in a window where nothing takes the free height (a list
    // would); later content only makes it grow.
    // A size the window manager sent late is not one to keep.
    QSize floor = size() != viewSize_ && gaveSize(size()) ? viewSize_ : size();
    if (shrinkable_ || shrink_) {
        // Rows that gave their room back: down to the size it opened with.
        const auto& r = shrinkable_ ? state_.props.rect : opened_;
        floor = r.w > 0 && r.h > 0 ? fromUnits(r.w, r.h) : QSize();
        if (heard_) shrinkable_ = false;
        shrink_ = false;
    }
    const QRect room = clientRoom();
    floor.setWidth(std::max(floor.width(), titleWidth()));
    const QSize want = neededSize().expandedTo(floor).boundedTo(room.size());
    // A window the view centred grows about its owner's centre while it
    // opens: its content arrives over several fits, and one fitted at its
    // first corner would end off centre. Once the user acts in it, or moved
    // it, it grows from where it is.
    if (centredAt_ && (committed_ != 0 || geometry().topLeft() != *centredAt_)) centredAt_.reset();
    const QPoint at = centredAt_ ? centredPlace(want) : geometry().topLeft();
    if (want == size() && at == geometry().topLeft()) return;
    QRect g(at, want);
    if (g.right() > room.right()) g.moveRight(room.right());
    if (g.bottom() > room.bottom()) g.moveBottom(room.bottom());
    g.moveLeft(std::max(g.left(), room.left()));
    g.moveTop(std::max(g.top(), room.top()));
    if (centredAt_) centredAt_ = g.topLeft();
    giveSize(want);
    // What the window gets is bounded by its own limits: a size it can never take never arrives.
    const QSize applied = want.expandedTo(minimumSize()).boundedTo(maximumSize());
    if (isVisible() && applied != size()) asked_.push_back(applied);
    setGeometry(g);
}

}  // namespace clinora::qtview
