// Where each control of a window goes: rows of a form, button rows, tiles, sheets.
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
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/rt/picture.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/keys.hpp"

#include "platform/qtview/view_support.hpp"
#include "platform/qtview/view_theme.hpp"

namespace clinora::qtview {

using ui::ControlState;
using ui::ControlType;
using namespace view;

void WindowView::build() {
    const auto& p = state_.props;
    setWindowTitle(shownTitle(p, QApplication::applicationName()));
    if (QString icon = resolveImage(p.icon); !icon.isEmpty()) setWindowIcon(QIcon(icon));
    if (p.alpha < 255) setWindowOpacity(p.alpha / 255.0);
    if (!p.font.name.empty() || p.font.size > 0) {
        QFont f = font();
        if (!p.font.name.empty()) f.setFamily(qs(p.font.name));
        if (p.font.size > 0) f.setPointSize(std::max(p.font.size, 9));
        setFont(f);
    }
    buildChrome();
    // Where a list, a text or tiles take the free height, a taller window shows
    // more of them: only the others shrink to what they show (growToContent).
    for (const auto& c : state_.controls)
        if (c.type == ControlType::List || c.type == ControlType::Text || c.type == ControlType::Region ||
            (c.type == ControlType::Button && c.flat))
            shrinkable_ = false;

    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(14, 10, 14, 10);
    box->setSpacing(8);
    // The frame first, then the widgets into it: a tree moved into another
    // widget has every widget's style set again, and a moved polished one
    // is polished again.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    setCentralWidget(scroll);
    layoutChildren(0, box, true);
    for (const auto& c : state_.controls)
        if (c.overList) makeField(c);
    if (const QString sheet = view::schemeStyleSheet(); !sheet.isEmpty()) inner->setStyleSheet(sheet);
    if (p.background != ui::NoColor) {
        inner->setAutoFillBackground(true);
        QPalette pal = inner->palette();
        pal.setColor(QPalette::Window, colourOf(p.background));
        inner->setPalette(pal);
    }
    inner->installEventFilter(this);  // its relayouts, for the fit
    // What ends a dialog hidden as it opens (a keyboard) shows under its
    // buttons later: the window is as wide as it already, so that its
    // buttons, at the right, stay where they are.
    if (p.kind == ui::WindowKind::Normal) {
        int wide = 0;
        for (auto k = state_.controls.rbegin(); k != state_.controls.rend(); ++k) {
            if (k->parent || isChrome(k->type) || k->type == ControlType::Button) continue;
            if (k->visible) break;
            auto found = items_.find(k->id);
            QWidget* w = found == items_.end() ? nullptr : found->second.w;
            if (!w) continue;
            for (QWidget* kid : w->findChildren<QWidget*>()) kid->ensurePolished();
            wide = std::max(wide, w->sizeHint().width());
            underButtons_.push_back(w);
        }
        if (wide) inner->setMinimumWidth(wide + box->contentsMargins().left() + box->contentsMargins().right());
    }

    placeOverlays();
    for (const auto& c : state_.controls) applyControl(c, nullptr);
    wrapWideRows();
}

// Each cell editor over its cell: the list's selected row, its column.
void WindowView::placeOverlays() {
    for (const auto& c : state_.controls) {
        if (!c.overList) continue;
        auto found = items_.find(c.id);
        auto list = items_.find(c.overList);
        if (found == items_.end() || !found->second.w || list == items_.end()) continue;
        auto* tree = qobject_cast<QTreeWidget*>(list->second.w);
        QWidget* w = found->second.w;
        if (!tree) continue;
        if (w->parentWidget() != tree->viewport()) {
            w->setParent(tree->viewport());
            // Frameless, so the cell keeps the row's height and hides no row beside it.
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setFrame(false);
            if (auto* b = qobject_cast<QComboBox*>(w)) b->setFrame(false);
            w->setAutoFillBackground(true);
        }
        // The list's rows are as tall as its cells, so a cell covers its row only.
        const int tall = w->minimumSizeHint().height();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (QTreeWidgetItem* item = tree->topLevelItem(i); item->sizeHint(0).height() < tall)
                item->setSizeHint(0, QSize(1, tall));
        const ControlState* l = state_.control(c.overList);
        QTreeWidgetItem* row = l && l->selected >= 1 ? tree->topLevelItem(l->selected - 1) : nullptr;
        const int col = std::max(c.overColumn, 1) - 1;
        if (!row || col >= tree->columnCount()) continue;
        if (w->isVisibleTo(this)) tree->scrollToItem(row);
        const QRect r = tree->visualItemRect(row);
        const int x = tree->header()->sectionViewportPosition(col);
        const int width = std::min(tree->header()->sectionSize(col), tree->viewport()->width() - x);
        const int height = std::min(std::max(r.height(), w->minimumSizeHint().height()), tree->viewport()->height());
        const int y = std::clamp(r.center().y() - height / 2, 0, std::max(0, tree->viewport()->height() - height));
        w->setGeometry(x, y, std::max(width, 20), height);
        w->raise();
    }
}

void WindowView::mapWidget(QWidget* w, int id) {
    // Widgets live as long as their view, so the map needs no pruning.
    ids_[w] = id;
}

QLabel* WindowView::makeLabel(const ControlState& c) {
    auto* l = new QLabel(withoutMarks(c.text));
    items_[c.id].w = l;
    return l;
}

QLabel* WindowView::makeMark(const ControlState& field) {
    if (!field.requiredMark) return nullptr;
    auto* l = new QLabel;
    l->setObjectName("requiredMark");
    const int side = QFontMetrics(font()).height();
    l->setPixmap(pictureIcon(resolveImage("requerido.ico")).pixmap(side, side));
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    l->setToolTip("Requerido");
    l->setProperty("markOf", field.id);
    items_[field.id].mark = l;
    return l;
}

namespace {

// Characters a picture shows: "@s10" ten, a date or an amount its formatted width.
int pictureChars(const std::string& picture) {
    if (picture.empty()) return 0;
    const rt::Picture& p = rt::compilePicture(picture);
    switch (p.kind) {
    case rt::Picture::Kind::String:
    case rt::Picture::Kind::Number: return p.width;
    case rt::Picture::Kind::Pattern: return int(p.pattern.size());
    case rt::Picture::Kind::Date: return std::max<int>(8, int(rt::format(rt::Value(std::int32_t(80000)), p).size()));
    case rt::Picture::Kind::Time: return std::max<int>(5, int(rt::format(rt::Value(std::int32_t(8639999)), p).size()));
    default: return 0;
    }
}

// How wide a field of the form should be, in characters; 0: as wide as the row.
int fieldChars(const ControlState& c) {
    switch (c.type) {
    case ControlType::Entry: return pictureChars(c.picture);
    case ControlType::Spin: {
        const int n = pictureChars(c.picture);
        return n > 0 ? n + 3 : 0;  // room for the arrows
    }
    case ControlType::DropList:
    case ControlType::DropCombo: {
        int n = pictureChars(c.picture);
        for (const auto& i : c.items) n = std::max(n, int(withoutMarks(i).size()));
        return n > 0 ? n + 4 : 0;  // room for the arrow
    }
    case ControlType::String: return pictureChars(c.picture);
    default: return 0;
    }
}

bool takesTail(ControlType t) {
    return t == ControlType::Entry || t == ControlType::DropList || t == ControlType::DropCombo ||
           t == ControlType::Spin || t == ControlType::String;
}

// A look-up button sits at the end of its field.
bool isLookup(const ControlState& c) { return ui::isLookupButton(c); }

QString plainTitle(const std::string& s) { return withoutMarks(s).trimmed().toLower().remove(':'); }

}  // namespace

// One row of a form: its prompt, its field and what sits at the field's end
// (look-up buttons, a value shown beside it, a second field it captions).
struct WindowView::FormRow {
    QLabel* label = nullptr;
    QWidget* field = nullptr;  // null: a prompt or a heading alone
    QWidget* mark = nullptr;   // the field's required mark, after its look-up buttons
    std::vector<QWidget*> tail;
    int chars = 0;      // the field's width in characters; 0 the row's
    bool tall = false;  // a text: takes the free height
    bool heading = false;
};

int WindowView::charsWidth(int chars) const {
    const QFontMetrics fm(font());
    return chars * std::max(fm.averageCharWidth(), fm.horizontalAdvance('0')) + 18;
}

// Where a field's picture width gives way, in characters: in a page split in
// three sooner, so that the three columns fit a narrow screen.
int WindowView::givingWay() const { return columnsNow_ >= 3 ? 16 : 30; }

// A field keeps its picture's width, up to the row's.
void WindowView::fitField(QWidget* field, int chars) {
    if (chars <= 0) return;
    const int w = charsWidth(std::clamp(chars, 3, 200));
    field->setMaximumWidth(w);
    field->setMinimumWidth(std::min(w, charsWidth(givingWay())));
    field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
}

// Rows in a grid of prompt and field columns; two short rows in a row share
// it, side by side.
QGridLayout* WindowView::placeForm(std::vector<FormRow>& rows, QVBoxLayout* box) {
    if (rows.empty()) return nullptr;
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    auto cell = [&](FormRow& r) -> QLayout* {
        auto* h = new QHBoxLayout;
        h->setSpacing(4);
        h->setContentsMargins(0, 0, 0, 0);
        if (r.field) {
            fitField(r.field, r.chars);
            h->addWidget(r.field, r.chars > 0 ? 10 : 1);
        }
        // The mark after the field's own look-up buttons, before what it names.
        std::size_t ends = 0;
        while (ends < r.tail.size() && r.tail[ends]->property("fieldEnd").toBool()) ++ends;
        for (std::size_t k = 0; k < r.tail.size(); ++k) {
            if (k == ends && r.mark) h->addWidget(r.mark);
            h->addWidget(r.tail[k]);
        }
        if (ends == r.tail.size() && r.mark) h->addWidget(r.mark);
        if (r.chars > 0 || !r.field) h->addStretch(1);
        if (!r.field || (r.tail.empty() && !r.mark)) return h;
        // A line of its own, so that a row too wide can go on under it.
        auto* lines = new QVBoxLayout;
        lines->setSpacing(4);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->addLayout(h);
        wrappable_.push_back({lines, h});
        return lines;
    };
    const auto isShort = [](const FormRow& r) {
        return r.label && r.field && !r.heading && !r.tall && r.chars > 0 && r.chars <= 16 && r.tail.size() <= 1;
    };
    // Short fields share rows only in a long form; a short one reads best stacked.
    // Nor in a third of a page: the pairs would not fit.
    const bool pairs = rows.size() > 5 && columnsNow_ < 3;
    bool tall = false;
    int row = 0;
    for (std::size_t i = 0; i < rows.size(); ++i, ++row) {
        FormRow& r = rows[i];
        const Qt::Alignment labelAlign = Qt::AlignRight | (r.tall ? Qt::AlignTop : Qt::AlignVCenter);
        if (r.heading) {
            g->addWidget(r.label, row, 0, 1, 4);
            continue;
        }
        if (!r.field && r.tail.empty()) {  // a prompt of what follows
            g->addWidget(r.label, row, 0, 1, 4);
            continue;
        }
        if (r.label) g->addWidget(r.label, row, 0, labelAlign);
        if (pairs && isShort(r) && i + 1 < rows.size() && isShort(rows[i + 1])) {
            g->addLayout(cell(r), row, 1);
            FormRow& n = rows[++i];
            g->addWidget(n.label, row, 2, Qt::AlignRight | Qt::AlignVCenter);
            g->addLayout(cell(n), row, 3);
            continue;
        }
        g->addLayout(cell(r), row, 1, 1, 3);
        if (r.tall) {
            g->setRowStretch(row, 1);
            tall = true;
        }
    }
    box->addLayout(g, tall ? 1 : 0);
    rows.clear();
    return g;
}

// The forms of one container, split by a sheet, a list or a hidden group
// between them, keep one prompt column, so their fields start in a line.
static void alignPrompts(const std::vector<QGridLayout*>& grids) {
    if (grids.size() < 2) return;
    int widest = 0;
    for (QGridLayout* g : grids)
        for (int r = 0; r < g->rowCount(); ++r) {
            QLayoutItem* item = g->itemAtPosition(r, 0);
            QWidget* label = item ? item->widget() : nullptr;
            if (!label || label->isHidden()) continue;
            int row = 0, col = 0, rowSpan = 0, colSpan = 0;
            g->getItemPosition(g->indexOf(label), &row, &col, &rowSpan, &colSpan);
            if (colSpan == 1) widest = std::max(widest, label->sizeHint().width());  // not a heading
        }
    for (QGridLayout* g : grids) g->setColumnMinimumWidth(0, widest);
}

// The children of one container, laid out in order: each kind of control
// either joins the run being filled (form rows, a button row, tiles, keys, a
// grid the model placed) or ends it and starts its own.
class WindowView::ChildLayout {
public:
    ChildLayout(WindowView& view, int parent, QVBoxLayout* box, bool root,
                const std::vector<const ControlState*>* only);
    void run();

private:
    const ControlState* next() const { return i_ + 1 < kids_.size() ? kids_[i_ + 1] : nullptr; }
    const ControlState* before() const { return i_ > 0 ? kids_[i_ - 1] : nullptr; }
    bool inRun() const { return buttons_ || tiles_ || keys_ || placed_; }
    void formNow();
    void endRuns();
    bool spaceAfter(std::size_t i) const;
    bool actsOnField(std::size_t i) const;

    bool isStatusValue(const ControlState& c) const;
    void statusValue(const ControlState& c);
    bool isHeading(const ControlState& c) const;
    void heading(const ControlState& c);
    bool isPlaced(const ControlState& c) const;
    void startPlaced();
    void placedControl(const ControlState& c);
    void byKind(const ControlState& c);
    void prompt(const ControlState& c);
    void field(const ControlState& c);
    void picture(const ControlState& c);
    void button(const ControlState& c);
    bool atFieldEnd(const ControlState& c);
    void tile(const ControlState& c);
    void startKeys();
    void rowButton(const ControlState& c);
    void list(const ControlState& c);
    void sheet(const ControlState& c);
    void group(const ControlState& c);
    void option(const ControlState& c);
    void finish();

    WindowView& v_;
    const int parent_;
    QVBoxLayout* const box_;
    const bool part_;  // only some of the parent's children
    const bool frame_;
    const bool dialog_;
    const QString title_;
    std::vector<const ControlState*> kids_;
    std::size_t i_ = 0;  // the child being laid out

    std::vector<FormRow> form_;
    QHBoxLayout* buttons_ = nullptr;
    QGridLayout* tiles_ = nullptr;
    QGridLayout* keys_ = nullptr;
    QGridLayout* placed_ = nullptr;
    std::vector<int> placedX_, placedY_;
    int tileRow_ = 0, tileCol_ = 0, keyCount_ = 0;
    const ControlState* lastTile_ = nullptr;
    bool stretched_ = false;
    bool headingShown_ = false;
    std::vector<QWidget*> closing_;  // the dialog's buttons, at its bottom right
    int closingLater_ = 0;           // of them, those hidden as the window opens
    int rowLater_ = 0;               // the same in the button row being filled
    std::vector<QGridLayout*> grids_;
    // Controls hidden as the window opens that end a dialog (a keyboard shown
    // on demand) go under its buttons, so showing them moves no button.
    std::size_t trail_ = 0;
    bool trailHidden_ = false;
    int closingAt_ = -1;
};

WindowView::ChildLayout::ChildLayout(WindowView& view, int parent, QVBoxLayout* box, bool root,
                                     const std::vector<const ControlState*>* only)
    : v_(view),
      parent_(parent),
      box_(box),
      part_(only != nullptr),
      frame_(root && view.state_.props.kind == ui::WindowKind::Frame),
      dialog_(root && view.state_.props.kind == ui::WindowKind::Normal),
      title_(plainTitle(view.state_.props.title)) {
    if (only)
        kids_ = *only;
    else
        for (const auto& c : v_.state_.controls)
            if (c.parent == parent && !isChrome(c.type)) kids_.push_back(&c);
    // Cell editors sit over their list's cells (placeOverlays), not in the layout.
    std::erase_if(kids_, [](const ControlState* c) { return c->overList != 0; });
    trail_ = kids_.size();
    while (trail_ > 0 && (!kids_[trail_ - 1]->visible || kids_[trail_ - 1]->type == ControlType::Button)) --trail_;
    for (std::size_t k = trail_; k < kids_.size(); ++k)
        trailHidden_ = trailHidden_ || kids_[k]->type != ControlType::Button;
}

void WindowView::ChildLayout::run() {
    for (i_ = 0; i_ < kids_.size(); ++i_) {
        const ControlState& c = *kids_[i_];
        if (dialog_ && trailHidden_ && closingAt_ < 0 && i_ >= trail_ && c.type != ControlType::Button) {
            endRuns();
            closingAt_ = box_->count();
        }
        if (frame_ && isStatusValue(c))
            statusValue(c);
        else if (isHeading(c))
            heading(c);
        else if (isPlaced(c))
            placedControl(c);
        else
            byKind(c);
    }
    finish();
}

void WindowView::ChildLayout::formNow() {
    if (QGridLayout* g = v_.placeForm(form_, box_)) grids_.push_back(g);
}

void WindowView::ChildLayout::endRuns() {
    formNow();
    buttons_ = nullptr;
    tiles_ = nullptr;
    keys_ = nullptr;
    placed_ = nullptr;
}

// Whether anything after kids[i] takes the free space (then a button row
// there belongs where it is: a tool row over a list).
bool WindowView::ChildLayout::spaceAfter(std::size_t i) const {
    for (std::size_t k = i; k < kids_.size(); ++k) {
        const ControlType t = kids_[k]->type;
        if (t == ControlType::List || t == ControlType::Sheet || t == ControlType::Region || t == ControlType::Text ||
            (t == ControlType::Button && kids_[k]->flat))
            return true;
    }
    return false;
}

bool WindowView::ChildLayout::actsOnField(std::size_t i) const {
    std::size_t start = i, end = i;
    while (start > 0 && kids_[start - 1]->type == ControlType::Button) --start;
    while (end < kids_.size() && kids_[end]->type == ControlType::Button) ++end;
    if (end - start > 2 || end >= kids_.size() || start == 0 || !takesTail(kids_[start - 1]->type)) return false;
    for (std::size_t k = start; k < end; ++k)
        if (kids_[k]->flat || !kids_[k]->image.empty() || withoutMarks(kids_[k]->text).trimmed().size() > 16)
            return false;
    const ControlType after = kids_[end]->type;
    return after == ControlType::Prompt || after == ControlType::Option || after == ControlType::Group ||
           (isFormField(after) && after != ControlType::Check);
}

bool WindowView::ChildLayout::isStatusValue(const ControlState& c) const {
    return c.type == ControlType::String ||
           (c.type == ControlType::Prompt && next() && next()->type == ControlType::String);
}

// The frame's shown values live in its status area.
void WindowView::ChildLayout::statusValue(const ControlState& c) {
    const bool captioned = c.type == ControlType::String && before() && before()->type == ControlType::Prompt;
    QLabel* l = captioned ? new StatusValueLabel(withoutMarks(c.text)) : v_.makeLabel(c);
    if (captioned) v_.items_[c.id].w = l;
    // Captions keep their width; values grow with what they show.
    if (c.type != ControlType::String) {
        l->setProperty("statusCaption", true);
        l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    // A value without a caption (what was just done) gets a line of its
    // own above the status area: a long path there would squeeze the
    // status values into each other. It never widens the window.
    if (c.type == ControlType::String && !captioned) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        l->setObjectName("notice");
        box_->addWidget(l);
        return;
    }
    v_.statusBar()->addPermanentWidget(l);
}

// A heading that repeats the window's title is shown as a heading, once.
bool WindowView::ChildLayout::isHeading(const ControlState& c) const {
    return (c.type == ControlType::String || c.type == ControlType::Prompt) && !title_.isEmpty() &&
           plainTitle(c.text) == title_ && (c.type == ControlType::String || !next() || !isFormField(next()->type));
}

void WindowView::ChildLayout::heading(const ControlState& c) {
    QLabel* l = v_.makeLabel(c);
    l->setObjectName("heading");
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.25);
    l->setFont(f);
    if (headingShown_) l->setProperty("repeated", true);
    FormRow r;
    r.label = l;
    r.heading = true;
    if (!headingShown_) {
        if (inRun()) endRuns();
        form_.push_back(r);
    }
    headingShown_ = true;
}

// Controls the model placed (position hints) keep their rows and columns.
// A placed button joins a grid its run began (the days of a month
// under their weekdays); placed buttons alone are tiles.
bool WindowView::ChildLayout::isPlaced(const ControlState& c) const {
    const bool placedButton = c.type == ControlType::Button && placed_ && !isTileButton(c, before());
    return (c.hint.x || c.hint.y) && (c.type != ControlType::Button || placedButton) && c.type != ControlType::Image &&
           c.type != ControlType::Group && c.type != ControlType::Sheet && c.type != ControlType::Option;
}

// The grid of the placed run that starts at the child being laid out: a
// column per distinct x, a row per distinct y.
void WindowView::ChildLayout::startPlaced() {
    endRuns();
    placed_ = new QGridLayout;
    placed_->setSpacing(2);
    placedX_.clear();
    placedY_.clear();
    // The run ends where a dialog's trailing hidden controls begin (they
    // get a place of their own under its buttons).
    const std::size_t runEnd = dialog_ && trailHidden_ && closingAt_ < 0 ? std::max(trail_, i_ + 1) : kids_.size();
    for (std::size_t k = i_; k < runEnd && (kids_[k]->hint.x || kids_[k]->hint.y); ++k) {
        placedX_.push_back(kids_[k]->hint.x);
        placedY_.push_back(kids_[k]->hint.y);
    }
    std::sort(placedX_.begin(), placedX_.end());
    placedX_.erase(std::unique(placedX_.begin(), placedX_.end()), placedX_.end());
    std::sort(placedY_.begin(), placedY_.end());
    placedY_.erase(std::unique(placedY_.begin(), placedY_.end()), placedY_.end());
    for (int col = 0; col < int(placedX_.size()); ++col) placed_->setColumnStretch(col, 1);
    // Only a grid with lists or texts takes the height to spare: a row of
    // captions (a month's weekdays) stays with what it captions.
    bool grows = false;
    for (std::size_t k = i_; k < runEnd && (kids_[k]->hint.x || kids_[k]->hint.y); ++k)
        grows = grows || kids_[k]->type == ControlType::List || kids_[k]->type == ControlType::Text;
    box_->addLayout(placed_, grows ? 1 : 0);
    stretched_ = stretched_ || grows;
}

void WindowView::ChildLayout::placedControl(const ControlState& c) {
    if (!placed_) startPlaced();
    const int col = int(std::lower_bound(placedX_.begin(), placedX_.end(), c.hint.x) - placedX_.begin());
    const int row = int(std::lower_bound(placedY_.begin(), placedY_.end(), c.hint.y) - placedY_.begin());
    QWidget* w = c.type == ControlType::List     ? v_.makeList(c)
                 : c.type == ControlType::Prompt ? v_.makeLabel(c)
                                                 : v_.makeField(c);
    if (auto* list = qobject_cast<QAbstractScrollArea*>(w)) list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (c.type == ControlType::List) {
        w->setMinimumSize(v_.fromUnits(std::max(c.hint.w, 20) / 2, std::max(c.hint.h, 16) / 2));
        placed_->setRowStretch(row, c.visible ? 1 : 0);
        v_.items_[c.id].grid = placed_;
        v_.items_[c.id].gridRow = row;
    }
    if (auto* l = qobject_cast<QLabel*>(w)) l->setAlignment(Qt::AlignCenter);
    // A field that is typed into fills its cell, but never gets narrower than its picture
    // (up to where a form's fields give way).
    if (const int chars = fieldChars(c); chars > 0 && c.type != ControlType::String)
        w->setMinimumWidth(std::min(v_.charsWidth(std::clamp(chars, 3, 200)), v_.charsWidth(v_.givingWay())));
    placed_->addWidget(w, row, col);
}

void WindowView::ChildLayout::byKind(const ControlState& c) {
    switch (c.type) {
    case ControlType::Prompt: prompt(c); break;
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::Check:
    case ControlType::DropList:
    case ControlType::DropCombo:
    case ControlType::Spin:
    case ControlType::String:
    case ControlType::Progress: field(c); break;
    case ControlType::Image:
        if (next() && isTileButton(*next(), &c)) break;  // drawn under its tile
        if (c.shadowOf) break;                           // drawn by the control it shadows
        [[fallthrough]];
    case ControlType::Region:
    case ControlType::Line:
    case ControlType::Box: picture(c); break;
    case ControlType::Button: button(c); break;
    case ControlType::List: list(c); break;
    case ControlType::Sheet: sheet(c); break;
    case ControlType::Group: group(c); break;
    case ControlType::Option: option(c); break;
    default: break;
    }
}

// A prompt and the field it captions make a form row.
void WindowView::ChildLayout::prompt(const ControlState& c) {
    if (inRun()) endRuns();
    QLabel* l = v_.makeLabel(c);
    FormRow r;
    r.label = l;
    if (const ControlState* n = next(); n && isFormField(n->type) && n->type != ControlType::Check) {
        QWidget* field = v_.makeField(*n);
        l->setText(qs(n->type == ControlType::String ? std::string(withoutMarks(c.text).toStdString()) : c.text));
        if (n->type != ControlType::String) l->setBuddy(field);
        v_.items_[n->id].label = l;
        v_.items_[n->id].partner = c.id;
        v_.items_[c.id].partner = n->id;
        r.field = field;
        r.mark = v_.makeMark(*n);
        r.chars = fieldChars(*n);
        r.tall = n->type == ControlType::Text;
        if (r.tall) stretched_ = true;
        ++i_;
    }
    form_.push_back(r);
}

// A field without a prompt: a row of its own, or at the end of the row before.
void WindowView::ChildLayout::field(const ControlState& c) {
    if (inRun()) endRuns();
    QWidget* field = v_.makeField(c);
    // A long fixed text (a note on the settings above it) is a row of
    // its own, in as many lines as its column leaves: at a field's end
    // it would run past the window.
    const bool note = c.type == ControlType::String && c.picture.empty() && withoutMarks(c.text).size() > 60;
    if (auto* label = qobject_cast<QLabel*>(field); label && note) label->setWordWrap(true);
    // After a value shown beside a field, a field without a prompt
    // is captioned by it, on the same row.
    if (!note && !form_.empty() && form_.back().field && !form_.back().tail.empty() &&
        qobject_cast<QLabel*>(form_.back().tail.back()) && c.type != ControlType::Check &&
        c.type != ControlType::Text) {
        v_.fitField(field, fieldChars(c));
        form_.back().tail.push_back(field);
        if (QLabel* mark = v_.makeMark(c)) form_.back().tail.push_back(mark);
        return;
    }
    // A value shown right after a field, or after its look-up
    // button, sits at its end (a code and the name it stands for).
    const ControlState* b = before();
    const bool afterTail =
        b && b->type == ControlType::Button && !form_.empty() &&
        std::find(form_.back().tail.begin(), form_.back().tail.end(), v_.items_[b->id].w) != form_.back().tail.end();
    if (c.type == ControlType::String && !note && b && !form_.empty() &&
        ((takesTail(b->type) && form_.back().field == v_.items_[b->id].w) || afterTail)) {
        v_.fitField(field, fieldChars(c));
        form_.back().tail.push_back(field);
        return;
    }
    FormRow r;
    r.field = field;
    r.mark = v_.makeMark(c);
    r.chars = fieldChars(c);
    r.tall = c.type == ControlType::Text;
    if (r.tall) stretched_ = true;
    form_.push_back(r);
}

// An image, a region, a line or a box: a row of its own.
void WindowView::ChildLayout::picture(const ControlState& c) {
    endRuns();
    QWidget* w = v_.makeField(c);
    box_->addWidget(w, 0, c.type == ControlType::Image ? Qt::AlignLeft : Qt::Alignment());
}

void WindowView::ChildLayout::button(const ControlState& c) {
    if (atFieldEnd(c)) return;
    if (isTileButton(c, before())) {
        tile(c);
        return;
    }
    if (!buttons_ && !keys_) startKeys();
    if (keys_) {
        QWidget* b = v_.makeField(c);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setProperty("keyCap", true);  // the application's sheet: a sheet of its own costs a style per key
        keys_->addWidget(b, keyCount_ / 10, keyCount_ % 10);
        ++keyCount_;
        return;
    }
    rowButton(c);
}

// A look-up button at the end of its field; so are one or two
// buttons between a field and the next row of the form (a
// "Nuevo" beside a code, "Procesar" after a range), which
// belong to that field.
bool WindowView::ChildLayout::atFieldEnd(const ControlState& c) {
    const ControlState* b = before();
    if (!((isLookup(c) || actsOnField(i_)) && b && !form_.empty() && form_.back().field &&
          (takesTail(b->type) || b->type == ControlType::Button) && !buttons_ && !keys_))
        return false;
    QWidget* w = v_.makeField(c);
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    w->setProperty("fieldEnd", true);
    form_.back().tail.push_back(w);
    return true;
}

// Tiles four a row; a wide one takes two cells.
void WindowView::ChildLayout::tile(const ControlState& c) {
    if (!tiles_) {
        endRuns();
        tiles_ = new QGridLayout;
        tiles_->setSpacing(8);
        for (int col = 0; col < 4; ++col) tiles_->setColumnStretch(col, 1);
        box_->addLayout(tiles_, 1);
        tileRow_ = tileCol_ = 0;
        lastTile_ = nullptr;
        stretched_ = true;
    }
    const ControlState* img = before() && before()->type == ControlType::Image ? before() : nullptr;
    const int span = c.hint.w >= 250 ? 2 : 1;
    // A tile placed where the previous one is shares its cell:
    // the model shows one of them at a time.
    const bool samePlace =
        lastTile_ && (c.hint.x || c.hint.y) && c.hint.x == lastTile_->hint.x && c.hint.y == lastTile_->hint.y;
    if (samePlace) {
        tiles_->addWidget(v_.makeTile(c, img), tileRow_, tileCol_ - span, 1, span);
        v_.items_[c.id].cellMate = lastTile_->id;
        v_.items_[lastTile_->id].cellMate = c.id;
        lastTile_ = &c;
        return;
    }
    if (tileCol_ + span > 4) {
        ++tileRow_;
        tileCol_ = 0;
    }
    tiles_->addWidget(v_.makeTile(c, img), tileRow_, tileCol_, 1, span);
    tileCol_ += span;
    lastTile_ = &c;
}

// A long run of buttons (an on-screen keyboard) wraps in rows of ten.
void WindowView::ChildLayout::startKeys() {
    endRuns();
    std::size_t run = i_;
    while (run < kids_.size() && kids_[run]->type == ControlType::Button &&
           !isTileButton(*kids_[run], run > 0 ? kids_[run - 1] : nullptr))
        ++run;
    if (run - i_ <= 8) return;
    keys_ = new QGridLayout;
    keys_->setSpacing(4);
    for (int col = 0; col < 10; ++col) keys_->setColumnStretch(col, 1);
    box_->addLayout(keys_);
    keyCount_ = 0;
}

// A dialog's plain buttons close it: they go to its bottom right.
// A button hidden as the window opens goes next to the row's free
// end: showing it later moves none of the others.
void WindowView::ChildLayout::rowButton(const ControlState& c) {
    const bool later = !c.visible && !ui::keepsPlace(v_.state_.id, c.id);
    if (dialog_ && !spaceAfter(i_)) {
        formNow();
        QWidget* b = v_.makeField(c);
        closing_.insert(later ? closing_.begin() + closingLater_++ : closing_.end(), b);
        return;
    }
    if (!buttons_) {
        endRuns();
        buttons_ = new QHBoxLayout;
        buttons_->setSpacing(8);
        buttons_->addStretch(1);
        box_->addLayout(buttons_);
        rowLater_ = 0;
    }
    QWidget* b = v_.makeField(c);
    if (later)
        buttons_->insertWidget(1 + rowLater_++, b);
    else
        buttons_->addWidget(b);
    if (!later) v_.items_[c.id].row = buttons_;  // the others are there already
    v_.atFreeEnd_[buttons_] = rowLater_;
}

void WindowView::ChildLayout::list(const ControlState& c) {
    endRuns();
    box_->addWidget(v_.makeList(c), 1);
    stretched_ = true;
}

void WindowView::ChildLayout::sheet(const ControlState& c) {
    endRuns();
    // A sheet takes the free height only when its tabs hold
    // something that uses it (a list, a text, another sheet).
    const bool grows = v_.sheetGrows(c.id);
    box_->addWidget(v_.makeSheet(c), grows ? 1 : 0);
    if (grows) stretched_ = true;
}

void WindowView::ChildLayout::group(const ControlState& c) {
    endRuns();
    // Two short groups in a row share it, side by side (the lines' figures and the document's).
    if (const ControlState* n = next(); n && n->type == ControlType::Group && v_.smallGroup(c) && v_.smallGroup(*n)) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(10);
        pair->addWidget(v_.makeGroup(c, parent_, part_), 1);
        pair->addWidget(v_.makeGroup(*n, parent_, part_), 1);
        box_->addLayout(pair);
        ++i_;
        return;
    }
    box_->addWidget(v_.makeGroup(c, parent_, part_));
}

void WindowView::ChildLayout::option(const ControlState& c) {
    endRuns();
    // Two short choices in a row share it.
    auto radios = [&](const ControlState& o) {
        return std::count_if(v_.state_.controls.begin(), v_.state_.controls.end(),
                             [&](const ControlState& r) { return r.type == ControlType::Radio && r.parent == o.id; });
    };
    if (const ControlState* n = next(); n && n->type == ControlType::Option && radios(c) <= 3 && radios(*n) <= 3) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(10);
        pair->addWidget(v_.makeOption(c), 1);
        pair->addWidget(v_.makeOption(*n), 1);
        box_->addLayout(pair);
        ++i_;
        return;
    }
    box_->addWidget(v_.makeOption(c));
}

// The last run ends; a dialog's closing buttons make its bottom row.
void WindowView::ChildLayout::finish() {
    endRuns();
    alignPrompts(grids_);
    if (closingAt_ < 0 && !stretched_) box_->addStretch(1);  // fields stay at the top
    if (!closing_.empty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        for (std::size_t k = 0; k < closing_.size(); ++k) {
            row->addWidget(closing_[k]);
            if (int(k) >= closingLater_) v_.items_[v_.controlOf(closing_[k])].row = row;
        }
        v_.atFreeEnd_[row] = closingLater_;
        if (closingAt_ >= 0)
            box_->insertLayout(closingAt_, row);
        else
            box_->addLayout(row);
    }
    if (closingAt_ >= 0 && !stretched_) box_->addStretch(1);
}

void WindowView::layoutChildren(int parent, QVBoxLayout* box, bool root, const std::vector<const ControlState*>* only) {
    ChildLayout(*this, parent, box, root, only).run();
}

QGroupBox* WindowView::makeGroup(const ControlState& c, int parent, bool only) {
    auto* g = new QGroupBox(qs(c.text));
    auto* inner = new QVBoxLayout(g);
    inner->setSpacing(6);
    // A group without a caption on a tab page only gathers rows: the
    // page is its frame already.
    const ControlState* holder = parent > 0 && std::size_t(parent) <= state_.controls.size()
                                     ? &state_.controls[std::size_t(parent) - 1]
                                     : nullptr;
    if (c.text.empty() && holder && holder->id == parent && holder->type == ControlType::Tab) {
        g->setFlat(true);
        // Named, so the groups inside (a set of radios with its caption)
        // keep the room their caption takes.
        g->setObjectName("bareGroup");
        g->setStyleSheet("QGroupBox#bareGroup { border: none; margin: 0px; padding: 0px; }");
        inner->setContentsMargins(0, 0, 0, 0);
    }
    items_[c.id].w = g;
    // A long group of rows reads across, in two columns, when its
    // window is not already split.
    if (only)
        layoutChildren(c.id, inner, false);
    else
        layoutTabPage(c.id, inner, 8);
    return g;
}

// A captioned group of up to three form rows, on screen as the window opens.
bool WindowView::smallGroup(const ControlState& g) const {
    if (!g.visible || g.text.empty() || formRows(g.id) > 3) return false;
    for (const auto& c : state_.controls)
        if (c.parent == g.id && (!(isFormField(c.type) || c.type == ControlType::Prompt) || c.hint.x || c.hint.y))
            return false;
    return true;
}

// The rows a container's controls make, roughly: a prompt and its field, a
// check box, a field alone, a group's rows and its frame, radios two a row.
int WindowView::formRows(int parent) const {
    int rows = 0;
    const ControlState* before = nullptr;
    std::vector<int> placedRows;  // a table placed by hints takes a row per distinct y
    for (const auto& c : state_.controls) {
        if (c.parent != parent || isChrome(c.type)) continue;
        if ((c.hint.x || c.hint.y) && (c.type == ControlType::Prompt || isFormField(c.type))) {
            if (std::find(placedRows.begin(), placedRows.end(), c.hint.y) == placedRows.end()) {
                placedRows.push_back(c.hint.y);
                ++rows;
            }
            before = &c;
            continue;
        }
        switch (c.type) {
        case ControlType::Prompt:
        case ControlType::Check: ++rows; break;
        case ControlType::Group: rows += 2 + formRows(c.id); break;
        case ControlType::Option: rows += 2 + (formRows(c.id) + 1) / 2; break;
        case ControlType::Radio: ++rows; break;
        default:
            if (isFormField(c.type) && !(before && before->type == ControlType::Prompt)) ++rows;
            break;
        }
        before = &c;
    }
    return rows;
}

// A page taller than a screen's worth of rows (a group longer than eight),
// made only of form rows, is split in two columns at a row boundary near its middle, so that a long form
// (a patient's general data) reads across a wide screen instead of scrolling.
void WindowView::layoutTabPage(int tab, QVBoxLayout* box, int tallForm) {
    const int kTallForm = tallForm;
    std::vector<const ControlState*> kids;
    for (const auto& c : state_.controls)
        if (c.parent == tab && !isChrome(c.type)) kids.push_back(&c);
    // On a tab page a text (a dosage, notes) is a form row too: its column takes its height.
    bool plain = true;
    for (const ControlState* c : kids)
        if (c->type == ControlType::List || (c->type == ControlType::Text && tallForm < 14) ||
            c->type == ControlType::Sheet || c->type == ControlType::Region ||
            (c->type == ControlType::Button && c->flat) || c->hint.x || c->hint.y)
            plain = false;
    const int total = formRows(tab);
    if (!plain || total < kTallForm) {
        layoutChildren(tab, box, false);
        return;
    }
    // Rows up to each child, and where a row starts (never between a prompt
    // and its field, nor before a field's look-up button).
    // A very long page (thirty rows and more) takes three columns.
    const int parts = total >= 30 && tallForm >= 14 ? 3 : 2;
    std::vector<std::size_t> splits;
    int acc = 0;
    for (std::size_t i = 0; i < kids.size() && int(splits.size()) < parts - 1; ++i) {
        const ControlState& c = *kids[i];
        const ControlState* before = i ? kids[i - 1] : nullptr;
        const bool startsRow = c.type == ControlType::Prompt || c.type == ControlType::Check ||
                               c.type == ControlType::Group || c.type == ControlType::Option;
        const int due = total * int(splits.size() + 1);
        if (startsRow && i > 0 && acc * parts >= due && !(before && before->type == ControlType::Prompt)) {
            splits.push_back(i);
            if (int(splits.size()) == parts - 1) break;
        }
        // A group or a choice costs its frame as well as its rows.
        if (c.type == ControlType::Group)
            acc += 2 + formRows(c.id);
        else if (c.type == ControlType::Option)
            acc += 2 + (formRows(c.id) + 1) / 2;
        else if (c.type == ControlType::Prompt || c.type == ControlType::Check)
            ++acc;
        else if (isFormField(c.type) && !(before && before->type == ControlType::Prompt))
            ++acc;
    }
    if (splits.empty()) {
        layoutChildren(tab, box, false);
        return;
    }
    splits.push_back(kids.size());
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    box->addLayout(columns);
    std::size_t from = 0;
    const int outer = columnsNow_;
    columnsNow_ = int(splits.size());
    for (std::size_t to : splits) {
        const std::vector<const ControlState*> part(kids.begin() + long(from), kids.begin() + long(to));
        auto* column = new QVBoxLayout;
        columns->addLayout(column, 1);
        layoutChildren(tab, column, false, &part);
        from = to;
    }
    columnsNow_ = outer;
    box->addStretch(1);
}

bool WindowView::sheetGrows(int sheet) const {
    for (const auto& t : state_.controls) {
        if (t.type != ControlType::Tab || t.parent != sheet) continue;
        for (const auto& c : state_.controls) {
            if (c.parent != t.id) continue;
            if (c.type == ControlType::List || c.type == ControlType::Text || c.type == ControlType::Region)
                return true;
            if ((c.type == ControlType::Sheet && sheetGrows(c.id)) || c.type == ControlType::Group) return true;
        }
    }
    return false;
}

// Tabs that hold no controls choose an order or a filter: a tab bar.
bool WindowView::isTabBar(int sheet) const {
    bool anyTab = false;
    for (const auto& t : state_.controls) {
        if (t.type != ControlType::Tab || t.parent != sheet) continue;
        anyTab = true;
        for (const auto& c : state_.controls)
            if (c.parent == t.id) return false;
    }
    return anyTab;
}

QWidget* WindowView::makeSheet(const ControlState& c) {
    auto* tw = new QTabWidget;
    const bool bar = isTabBar(c.id);
    bool named = false;
    tw->setDocumentMode(bar);
    if (bar) tw->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    items_[c.id].w = tw;
    mapWidget(tw, c.id);
    for (const auto& t : state_.controls) {
        if (t.type != ControlType::Tab || t.parent != c.id) continue;
        auto* page = new QWidget;
        if (bar) {
            page->setFixedHeight(0);
        } else {
            auto* box = new QVBoxLayout(page);
            box->setContentsMargins(10, 10, 10, 10);
            layoutTabPage(t.id, box);
        }
        tw->addTab(page, qs(t.text));
        if (!isPlaceholderTab(t.text)) named = true;
        Item& it = items_[t.id];
        it.w = page;
        it.tabs = tw;
    }
    // A lone tab without a caption of its own ("Tab 1") shows no tab.
    if (!named) tw->setTabBarAutoHide(true);
    if (c.noTabs) tw->tabBar()->hide();
    // A press on the tab in front gives the sheet the focus (see eventFilter).
    tw->tabBar()->installEventFilter(this);
    // Wide enough for all of its tabs, as far as a screen allows.
    tw->setMinimumWidth(std::min(tw->tabBar()->sizeHint().width() + 24, 1200));
    const int sheet = c.id;
    connect(tw, &QTabWidget::currentChanged, this, [this, sheet, tw](int index) {
        if (applying_ || index < 0) return;
        QWidget* page = tw->widget(index);
        for (const auto& [id, it] : items_)
            if (it.w == page && it.tabs == tw) {
                // A hidden tab kept in its bar takes no click: the model's tab stays.
                if (const ControlState* t = state_.control(id); t && !t->visible) {
                    const ControlState* s = state_.control(sheet);
                    auto shown = s ? items_.find(s->selected) : items_.end();
                    applying_ = true;
                    if (shown != items_.end() && shown->second.tabs == tw) tw->setCurrentWidget(shown->second.w);
                    applying_ = false;
                    return;
                }
                click(id);
                return;
            }
    });
    return tw;
}

}  // namespace clinora::qtview
