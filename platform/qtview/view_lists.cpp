// Lists: headings and widths from the format, rows, and what the user does on them.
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
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"

#include "platform/qtview/view_style.hpp"
#include "platform/qtview/view_support.hpp"

namespace clinora::qtview {

namespace {

// Amounts line up at the right whatever side their format gives them: a
// number picture with decimals ("@n-15.2", "@n12`2").
Qt::Alignment columnAlignment(char align, const std::string& p) {
    const bool amount =
        p.size() > 2 && p[0] == '@' && (p[1] == 'n' || p[1] == 'N') && p.find_first_of(".`", 2) != std::string::npos;
    if (align == 'R' || align == 'D' || (align == 'L' && amount)) return Qt::AlignRight;
    return align == 'C' ? Qt::AlignHCenter : Qt::AlignLeft;
}
Qt::Alignment columnAlignment(const ui::ListColumn& c) { return columnAlignment(c.align, c.picture); }

// A list without a format: its headings' pictures say where each column sits.
Qt::Alignment headingAlignment(const ui::ControlState& c, int column) {
    return column < int(c.columnPictures.size()) ? columnAlignment('L', c.columnPictures[std::size_t(column)])
                                                 : Qt::AlignLeft;
}

}  // namespace

using ui::ControlState;
using ui::ControlType;
using namespace view;

namespace view {

namespace {
// Qt's own cell and heading margins, as the list paints them.
int cellMargin(const QTreeWidget* t) {
    return 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
}
// What a heading needs not to be cut.
int headingWidth(const QTreeWidget* t, const QString& heading) {
    return t->header()->fontMetrics().horizontalAdvance(heading) + cellMargin(t) + 2;
}
}  // namespace

int fitColumnToContents(QTreeWidget* t, int column) {
    QHeaderView* h = t->header();
    if (column < 0 || column >= t->columnCount() || t->columnWidth(column) <= 0 || h->isSectionHidden(column) ||
        h->sectionResizeMode(column) != QHeaderView::Interactive)
        return t->columnWidth(column);
    const int margin = cellMargin(t);
    int widest = 0;
    const QString heading = t->headerItem()->text(column);
    if (!heading.isEmpty()) widest = headingWidth(t, heading);
    for (int r = 0; r < t->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = t->topLevelItem(r);
        const QFont f = item->font(column);
        int w = QFontMetrics(f).horizontalAdvance(item->text(column)) + margin;
        if (!item->icon(column).isNull())
            w += t->iconSize().width() > 0 ? t->iconSize().width() : QFontMetrics(f).height();
        widest = std::max(widest, w + 1);
    }
    if (widest > 0) t->setColumnWidth(column, widest);
    return t->columnWidth(column);
}

}  // namespace view

// A mouse key on a list (a right click; a double click where no row is): the
// list takes the focus, then the key is the model's.
void WindowView::mouseKey(int list, int key) {
    if (state_.focus != list) {
        ui::Input f;
        f.kind = ui::Input::Kind::Focus;
        f.control = list;
        send(std::move(f));
    }
    ui::Input in;
    in.kind = ui::Input::Kind::Key;
    in.key = key;
    send(std::move(in));
}

void WindowView::applyHeadings(QTreeWidget* t, const ui::ControlState& c) {
    Item& it = items_[c.id];
    it.columns = c.format;
    QStringList heads;
    if (!it.columns.empty()) {
        for (const auto& col : it.columns) heads << withoutMarks(col.heading);
    } else {
        for (const auto& h : c.columns) heads << withoutMarks(h);
    }
    // Columns without headings (a pick list of names) show no empty heading bar.
    t->setHeaderHidden(std::all_of(heads.begin(), heads.end(), [](const QString& h) { return h.trimmed().isEmpty(); }));
    if (heads.isEmpty()) heads << QString();
    t->setColumnCount(int(heads.size()));
    t->setHeaderLabels(heads);
    t->header()->setStretchLastSection(true);
    t->header()->setSectionsMovable(c.movableColumns);
    t->header()->setFirstSectionMovable(c.movableColumns);  // a tree keeps its first one in place otherwise
    // The sort arrow on the heading the rows are sorted by.
    t->header()->setSortIndicatorShown(c.sortColumn != 0);
    if (c.sortColumn != 0)
        t->header()->setSortIndicator(std::abs(c.sortColumn) - 1,
                                      c.sortColumn > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
    int total = 0;
    for (std::size_t i = 0; i < it.columns.size(); ++i) {
        // Columns without a width of their own get one that shows a short value.
        int w = it.columns[i].width > 0 ? fromUnits(it.columns[i].width, 0).width() : fromUnits(60, 0).width();
        // A heading is never cut: a right-aligned one would lose its first letters.
        const QString& heading = heads[int(i)];
        if (!heading.trimmed().isEmpty()) w = std::max(w, headingWidth(t, heading));
        t->setColumnWidth(int(i), w);
        total += w;
        t->headerItem()->setTextAlignment(int(i), Qt::AlignVCenter | columnAlignment(it.columns[i]));
    }
    if (it.columns.empty() && !t->isHeaderHidden()) {
        total = int(heads.size()) * fromUnits(60, 0).width();
        for (int i = 0; i < int(heads.size()); ++i) {
            if (headingAlignment(c, i) == Qt::AlignRight)
                t->headerItem()->setTextAlignment(i, Qt::AlignVCenter | Qt::AlignRight);
            const int heading = headingWidth(t, heads[i]);
            if (!heads[i].trimmed().isEmpty() && heading > t->columnWidth(i)) t->setColumnWidth(i, heading);
        }
    }
    // Wide enough for its columns, as far as a screen allows (a 1280-pixel
    // one, less the window's frame and margins); a list the model placed in
    // a grid keeps its cell's size.
    if (total > 0 && !c.hint.x && !c.hint.y)
        t->setMinimumWidth(std::min({total + 40, 1200, screenArea().width() - 80}));
    decorateHeadings(t, it.columns);
    if (auto* list = dynamic_cast<ListTree*>(t)) list->keepFirstColumn(!it.columns.empty() && it.columns[0].fixed);
}

void ListTree::keepFirstColumn(bool keep) {
    if (!keep) {
        if (kept_) kept_->hide();
        return;
    }
    if (!kept_) {
        kept_ = new QTreeView(this);
        kept_->setModel(model());
        kept_->setSelectionModel(selectionModel());
        kept_->setRootIsDecorated(false);
        kept_->setUniformRowHeights(true);
        kept_->setAlternatingRowColors(alternatingRowColors());
        kept_->setFocusPolicy(Qt::NoFocus);
        kept_->setFrameShape(QFrame::NoFrame);
        kept_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        kept_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        kept_->header()->setSectionResizeMode(QHeaderView::Fixed);
        kept_->header()->setSectionsClickable(true);
        // Presses on its rows reach the list under it, on the same row.
        kept_->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The chosen row looks as the list's, which keeps the focus.
        QPalette p = kept_->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
        kept_->setPalette(p);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, kept_->verticalScrollBar(), &QScrollBar::setValue);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeKeptColumn(); });
        connect(header(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
            if (section == 0) placeKeptColumn();
        });
        // Its heading is the list's first: a click sorts by it as one there would.
        connect(kept_->header(), &QHeaderView::sectionClicked, header(), [this](int section) {
            if (section == 0) emit header()->sectionClicked(0);
        });
    }
    for (int c = 1; c < model()->columnCount(); ++c) kept_->setColumnHidden(c, true);
    placeKeptColumn();
}

// Shown only while the list is scrolled: at its left end the list's own
// first column is where it belongs.
void ListTree::placeKeptColumn() {
    if (!kept_ || !model()) return;
    const bool scrolled = horizontalScrollBar()->value() > horizontalScrollBar()->minimum();
    kept_->setColumnWidth(0, columnWidth(0));
    kept_->header()->setFixedHeight(isHeaderHidden() ? 0 : header()->height());
    kept_->setHeaderHidden(isHeaderHidden());
    const int f = frameWidth();
    kept_->setGeometry(f, f, columnWidth(0), viewport()->height() + (isHeaderHidden() ? 0 : header()->height()));
    kept_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    kept_->setVisible(scrolled);
}

QWidget* WindowView::makeList(const ControlState& c) {
    auto* t = new ListTree;
    t->window = state_.id;
    t->control = c.id;
    t->setHeader(new ListHeader(t));
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAllColumnsShowFocus(true);
    // A heading and three rows at the least: a window with several lists
    // still fits a small screen; the free height goes to them.
    t->setMinimumHeight(fromUnits(0, 44).height());
    applyHeadings(t, c);
    const int id = c.id;
    // Only a press is the user's choice: Qt also moves the current row when
    // the list gets the focus, and the keys that move it belong to the model.
    // The choice carries the button and modifiers, as the model's windows
    // read them (a click marks a row, Shift or Ctrl with it).
    connect(t, &QTreeWidget::itemPressed, this, [this, id, t](QTreeWidgetItem* item, int column) {
        if (item)
            choose(id, t->indexOfTopLevelItem(item) + 1, mouseKeyOf(t->pressedButton, t->pressedModifiers, false),
                   column + 1);
    });
    // A double click is the viewport's (see eventFilter): Qt's own signal
    // needs both presses on the same live item, which the first press's
    // choice may have replaced.
    t->header()->setSectionsClickable(true);
    // A double click on a heading's right-hand border fits the column to its contents.
    disconnect(t->header(), &QHeaderView::sectionHandleDoubleClicked, t, nullptr);
    connect(t->header(), &QHeaderView::sectionHandleDoubleClicked, t,
            [t](int section) { fitColumnToContents(t, section); });
    connect(t->header(), &QHeaderView::sectionClicked, this, [this, id, t](int section) {
        auto* h = static_cast<ListHeader*>(t->header());
        ui::Input in;
        in.kind = ui::Input::Kind::HeaderClick;
        in.control = id;
        in.row = section + 1;
        in.key = mouseKeyOf(Qt::LeftButton, h->clickModifiers(), false);
        send(std::move(in));
    });
    // A heading dragged elsewhere: the model owns the column order, so the
    // heading goes back at once and the model sends the columns in their new order.
    connect(t->header(), &QHeaderView::sectionMoved, this, [this, id, t](int, int from, int to) {
        QHeaderView* h = t->header();
        {
            const QSignalBlocker quiet(h);
            h->moveSection(to, from);
        }
        ui::Input in;
        in.kind = ui::Input::Kind::MoveColumn;
        in.control = id;
        in.row = from + 1;
        in.column = to + 1;
        send(std::move(in));
    });
    // A right click is the model's key (a popup menu may follow).
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(t, &QWidget::customContextMenuRequested, this,
            [this, id](const QPoint&) { mouseKey(id, ui::key::MOUSE_RIGHT); });
    // Rows are dragged by Qt; what a drop means is the model's.
    t->setDragEnabled(true);
    t->setDragDropMode(QAbstractItemView::DragOnly);
    t->viewport()->setAcceptDrops(true);
    t->viewport()->installEventFilter(this);
    watchScrollBar(t, id);
    items_[c.id].w = t;
    mapWidget(t, id);
    mapWidget(t->viewport(), id);
    return t;
}

void WindowView::watchScrollBar(QTreeWidget* t, int id) {
    // The scroll bar's arrows and page areas at an end ask for the rows beyond.
    connect(t->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this, id, t](int action) {
        QScrollBar* sb = t->verticalScrollBar();
        const bool down =
            action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
        const bool up = action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub;
        const bool page = action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
        if ((down && sb->value() >= sb->maximum()) || (up && sb->value() <= sb->minimum()))
            scrollList(id, (down ? 1 : -1) * (page ? std::max(1, t->topLevelItemCount()) : 1));
    });
    // A paged list's thumb does not track: let go, it goes back where it was
    // and the model turns a page the way it was dragged.
    connect(t->verticalScrollBar(), &QScrollBar::sliderReleased, this, [this, id, t] {
        QScrollBar* sb = t->verticalScrollBar();
        if (sb->hasTracking()) return;
        const int moved = sb->sliderPosition() - sb->value();
        sb->setSliderPosition(sb->value());
        if (moved) dragThumb(id, moved);
    });
}

void WindowView::applyRows(const ControlState& c) {
    auto* t = qobject_cast<QTreeWidget*>(items_[c.id].w);
    if (!t) return;
    const auto& cols = items_[c.id].columns;
    // The same number of rows (a mark set, a value changed) is shown in the
    // rows already there: a click's row stays the one Qt pressed, so the
    // second click of a double click is the double click it is.
    const bool inPlace = t->topLevelItemCount() == int(c.rows.size()) && !c.rows.empty();
    if (!inPlace) t->clear();
    QList<QTreeWidgetItem*> rows;
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
        const auto& r = c.rows[n];
        QTreeWidgetItem* item = inPlace ? t->topLevelItem(int(n)) : new QTreeWidgetItem;
        if (inPlace)
            for (int i = 0; i < item->columnCount(); ++i)
                for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(Qt::ForegroundRole),
                                 int(Qt::BackgroundRole), int(Qt::ToolTipRole)})
                    item->setData(i, role, QVariant());
        if (!cols.empty()) {
            const auto cells = ui::rowCells(cols, r);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const auto& cell = cells[i];
                item->setText(int(i), qs(cell.text));
                item->setTextAlignment(int(i), columnAlignment(cols[i]) | Qt::AlignVCenter);
                if (cell.fg >= 0) item->setForeground(int(i), colourOf(cell.fg));
                if (cell.bg >= 0) item->setBackground(int(i), colourOf(cell.bg));
                if (QString icon = resolveImage(cell.icon); !icon.isEmpty()) item->setIcon(int(i), pictureIcon(icon));
                if (!cell.tip.empty()) item->setToolTip(int(i), qs(cell.tip));
            }
        } else {
            for (std::size_t i = 0; i < r.size(); ++i) {
                item->setText(int(i), qs(r[i]));
                item->setTextAlignment(int(i), headingAlignment(c, int(i)) | Qt::AlignVCenter);
            }
        }
        // The row's own look; a cell's colours from the format win.
        if (n < c.rowStyles.size()) {
            const ui::RowStyle& st = c.rowStyles[n];
            for (int i = 0; i < item->columnCount(); ++i) {
                if (st.fontColor >= 0 && item->data(i, Qt::ForegroundRole).isNull())
                    item->setForeground(i, colourOf(st.fontColor));
                if (st.background >= 0 && item->data(i, Qt::BackgroundRole).isNull())
                    item->setBackground(i, colourOf(st.background));
            }
            if (QString icon = resolveImage(st.icon); !icon.isEmpty()) item->setIcon(0, pictureIcon(icon));
            for (std::size_t i = 0; i < st.cellIcons.size(); ++i)
                if (QString icon = resolveImage(st.cellIcons[i]); !icon.isEmpty())
                    item->setIcon(int(i), pictureIcon(icon));
            for (std::size_t i = 0; i < st.cellTips.size(); ++i)
                if (!st.cellTips[i].empty()) item->setToolTip(int(i), qs(st.cellTips[i]));
        }
        if (!inPlace) rows << item;
    }
    if (!inPlace) t->addTopLevelItems(rows);
    if (cols.empty())
        for (int i = 0; i < t->columnCount() - 1; ++i) t->resizeColumnToContents(i);
}

}  // namespace clinora::qtview
