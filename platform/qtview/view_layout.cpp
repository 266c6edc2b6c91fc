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
    layoutChildren(0, box, true);
    for (const auto& c : state_.controls)
        if (c.overList) makeField(c);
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
    if (const QString sheet = view::schemeStyleSheet(); !sheet.isEmpty()) inner->setStyleSheet(sheet);
    if (p.background != ui::NoColor) {
        inner->setAutoFillBackground(true);
        QPalette pal = inner->palette();
        pal.setColor(QPalette::Window, colourOf(p.background));
        inner->setPalette(pal);
    }
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(inner);
    setCentralWidget(scroll);
    inner->installEventFilter(this);  // its relayouts, for the fit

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

// A look-up button sits at the end of its field: "...", or a caption of a
// character or two.
bool isLookup(const ControlState& c) {
    if (c.type != ControlType::Button || c.flat) return false;
    const QString t = withoutMarks(c.text).trimmed();
    return t == "..." || (!t.isEmpty() && t.size() <= 2) || (t.isEmpty() && !c.image.empty());
}

QString plainTitle(const std::string& s) { return withoutMarks(s).trimmed().toLower().remove(':'); }

}  // namespace

// One row of a form: its prompt, its field and what sits at the field's end
// (look-up buttons, a value shown beside it, a second field it captions).
struct WindowView::FormRow {
    QLabel* label = nullptr;
    QWidget* field = nullptr;  // null: a prompt or a heading alone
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
        for (QWidget* t : r.tail) h->addWidget(t);
        if (r.chars > 0 || !r.field) h->addStretch(1);
        if (!r.field || r.tail.empty()) return h;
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

void WindowView::layoutChildren(int parent, QVBoxLayout* box, bool root, const std::vector<const ControlState*>* only) {
    std::vector<const ControlState*> kids;
    if (only)
        kids = *only;
    else
        for (const auto& c : state_.controls)
            if (c.parent == parent && !isChrome(c.type)) kids.push_back(&c);
    // Cell editors sit over their list's cells (placeOverlays), not in the layout.
    std::erase_if(kids, [](const ControlState* c) { return c->overList != 0; });
    const bool frame = root && state_.props.kind == ui::WindowKind::Frame;
    const bool dialog = root && state_.props.kind == ui::WindowKind::Normal;

    std::vector<FormRow> form;
    QHBoxLayout* buttons = nullptr;
    QGridLayout* tiles = nullptr;
    QGridLayout* keys = nullptr;
    QGridLayout* placed = nullptr;
    std::vector<int> placedX, placedY;
    int tileRow = 0, tileCol = 0, keyCount = 0;
    const ControlState* lastTile = nullptr;
    bool stretched = false;
    bool headingShown = false;
    std::vector<QWidget*> closing;  // the dialog's buttons, at its bottom right
    int closingLater = 0;           // of them, those hidden as the window opens
    int rowLater = 0;               // the same in the button row being filled
    std::vector<QGridLayout*> grids;
    // Controls hidden as the window opens that end a dialog (a keyboard shown
    // on demand) go under its buttons, so showing them moves no button.
    std::size_t trail = kids.size();
    while (trail > 0 && (!kids[trail - 1]->visible || kids[trail - 1]->type == ControlType::Button)) --trail;
    bool trailHidden = false;
    for (std::size_t k = trail; k < kids.size(); ++k) trailHidden = trailHidden || kids[k]->type != ControlType::Button;
    int closingAt = -1;
    auto formNow = [&] {
        if (QGridLayout* g = placeForm(form, box)) grids.push_back(g);
    };
    auto endRuns = [&] {
        formNow();
        buttons = nullptr;
        tiles = nullptr;
        keys = nullptr;
        placed = nullptr;
    };
    // Whether anything after kids[i] takes the free space (then a button row
    // there belongs where it is: a tool row over a list).
    auto spaceAfter = [&](std::size_t i) {
        for (std::size_t k = i; k < kids.size(); ++k) {
            const ControlType t = kids[k]->type;
            if (t == ControlType::List || t == ControlType::Sheet || t == ControlType::Region ||
                t == ControlType::Text || (t == ControlType::Button && kids[k]->flat))
                return true;
        }
        return false;
    };
    auto actsOnField = [&](std::size_t i) {
        std::size_t start = i, end = i;
        while (start > 0 && kids[start - 1]->type == ControlType::Button) --start;
        while (end < kids.size() && kids[end]->type == ControlType::Button) ++end;
        if (end - start > 2 || end >= kids.size() || start == 0 || !takesTail(kids[start - 1]->type)) return false;
        for (std::size_t k = start; k < end; ++k)
            if (kids[k]->flat || !kids[k]->image.empty() || withoutMarks(kids[k]->text).trimmed().size() > 16)
                return false;
        const ControlType after = kids[end]->type;
        return after == ControlType::Prompt || after == ControlType::Option || after == ControlType::Group ||
               (isFormField(after) && after != ControlType::Check);
    };
    const QString title = plainTitle(state_.props.title);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const ControlState& c = *kids[i];
        const ControlState* next = i + 1 < kids.size() ? kids[i + 1] : nullptr;
        const ControlState* before = i > 0 ? kids[i - 1] : nullptr;
        if (dialog && trailHidden && closingAt < 0 && i >= trail && c.type != ControlType::Button) {
            endRuns();
            closingAt = box->count();
        }
        const bool statusValue = c.type == ControlType::String ||
                                 (c.type == ControlType::Prompt && next && next->type == ControlType::String);
        if (frame && statusValue) {
            // The frame's shown values live in its status area.
            QLabel* l = makeLabel(c);
            // Captions keep their width; values grow with what they show.
            if (c.type != ControlType::String) {
                l->setProperty("statusCaption", true);
                l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            }
            // A value without a caption (what was just done) gets a line of its
            // own above the status area: a long path there would squeeze the
            // status values into each other. It never widens the window.
            if (c.type == ControlType::String && !(before && before->type == ControlType::Prompt)) {
                l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
                l->setObjectName("notice");
                box->addWidget(l);
                continue;
            }
            statusBar()->addPermanentWidget(l);
            continue;
        }
        // A heading that repeats the window's title is shown as a heading, once.
        if ((c.type == ControlType::String || c.type == ControlType::Prompt) && !title.isEmpty() &&
            plainTitle(c.text) == title && (c.type == ControlType::String || !next || !isFormField(next->type))) {
            QLabel* l = makeLabel(c);
            l->setObjectName("heading");
            QFont f = l->font();
            f.setBold(true);
            f.setPointSizeF(f.pointSizeF() * 1.25);
            l->setFont(f);
            if (headingShown) l->setProperty("repeated", true);
            FormRow r;
            r.label = l;
            r.heading = true;
            if (!headingShown) {
                if (buttons || tiles || keys || placed) endRuns();
                form.push_back(r);
            }
            headingShown = true;
            continue;
        }
        // Controls the model placed (position hints) keep their rows and columns.
        // A placed button joins a grid its run began (the days of a month
        // under their weekdays); placed buttons alone are tiles.
        const bool placedButton = c.type == ControlType::Button && placed && !isTileButton(c, before);
        if ((c.hint.x || c.hint.y) && (c.type != ControlType::Button || placedButton) && c.type != ControlType::Image &&
            c.type != ControlType::Group && c.type != ControlType::Sheet && c.type != ControlType::Option) {
            if (!placed) {
                endRuns();
                placed = new QGridLayout;
                placed->setSpacing(2);
                placedX.clear();
                placedY.clear();
                // The run ends where a dialog's trailing hidden controls begin (they
                // get a place of their own under its buttons).
                const std::size_t runEnd =
                    dialog && trailHidden && closingAt < 0 ? std::max(trail, i + 1) : kids.size();
                for (std::size_t k = i; k < runEnd && (kids[k]->hint.x || kids[k]->hint.y); ++k) {
                    placedX.push_back(kids[k]->hint.x);
                    placedY.push_back(kids[k]->hint.y);
                }
                std::sort(placedX.begin(), placedX.end());
                placedX.erase(std::unique(placedX.begin(), placedX.end()), placedX.end());
                std::sort(placedY.begin(), placedY.end());
                placedY.erase(std::unique(placedY.begin(), placedY.end()), placedY.end());
                for (int col = 0; col < int(placedX.size()); ++col) placed->setColumnStretch(col, 1);
                // Only a grid with lists or texts takes the height to spare: a row of
                // captions (a month's weekdays) stays with what it captions.
                bool grows = false;
                for (std::size_t k = i; k < runEnd && (kids[k]->hint.x || kids[k]->hint.y); ++k)
                    grows = grows || kids[k]->type == ControlType::List || kids[k]->type == ControlType::Text;
                box->addLayout(placed, grows ? 1 : 0);
                stretched = stretched || grows;
            }
            const int col = int(std::lower_bound(placedX.begin(), placedX.end(), c.hint.x) - placedX.begin());
            const int row = int(std::lower_bound(placedY.begin(), placedY.end(), c.hint.y) - placedY.begin());
            QWidget* w = c.type == ControlType::List     ? makeList(c)
                         : c.type == ControlType::Prompt ? makeLabel(c)
                                                         : makeField(c);
            if (auto* list = qobject_cast<QAbstractScrollArea*>(w))
                list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            if (c.type == ControlType::List) {
                w->setMinimumSize(fromUnits(std::max(c.hint.w, 20) / 2, std::max(c.hint.h, 16) / 2));
                placed->setRowStretch(row, c.visible ? 1 : 0);
                items_[c.id].grid = placed;
                items_[c.id].gridRow = row;
            }
            if (auto* l = qobject_cast<QLabel*>(w)) l->setAlignment(Qt::AlignCenter);
            // A field that is typed into fills its cell, but never gets narrower than its picture
            // (up to where a form's fields give way).
            if (const int chars = fieldChars(c); chars > 0 && c.type != ControlType::String)
                w->setMinimumWidth(std::min(charsWidth(std::clamp(chars, 3, 200)), charsWidth(givingWay())));
            placed->addWidget(w, row, col);
            continue;
        }
        switch (c.type) {
        case ControlType::Prompt: {
            if (buttons || tiles || keys || placed) endRuns();
            QLabel* l = makeLabel(c);
            FormRow r;
            r.label = l;
            if (next && isFormField(next->type) && next->type != ControlType::Check) {
                QWidget* field = makeField(*next);
                l->setText(
                    qs(next->type == ControlType::String ? std::string(withoutMarks(c.text).toStdString()) : c.text));
                if (next->type != ControlType::String) l->setBuddy(field);
                items_[next->id].label = l;
                items_[next->id].partner = c.id;
                items_[c.id].partner = next->id;
                r.field = field;
                r.chars = fieldChars(*next);
                r.tall = next->type == ControlType::Text;
                if (r.tall) stretched = true;
                ++i;
            }
            form.push_back(r);
            break;
        }
        case ControlType::Entry:
        case ControlType::Text:
        case ControlType::Check:
        case ControlType::DropList:
        case ControlType::DropCombo:
        case ControlType::Spin:
        case ControlType::String:
        case ControlType::Progress: {
            if (buttons || tiles || keys || placed) endRuns();
            QWidget* field = makeField(c);
            // A long fixed text (a note on the settings above it) is a row of
            // its own, in as many lines as its column leaves: at a field's end
            // it would run past the window.
            const bool note = c.type == ControlType::String && c.picture.empty() && withoutMarks(c.text).size() > 60;
            if (auto* label = qobject_cast<QLabel*>(field); label && note) label->setWordWrap(true);
            // After a value shown beside a field, a field without a prompt
            // is captioned by it, on the same row.
            if (!note && !form.empty() && form.back().field && !form.back().tail.empty() &&
                qobject_cast<QLabel*>(form.back().tail.back()) && c.type != ControlType::Check &&
                c.type != ControlType::Text) {
                fitField(field, fieldChars(c));
                form.back().tail.push_back(field);
                break;
            }
            // A value shown right after a field, or after its look-up
            // button, sits at its end (a code and the name it stands for).
            const bool afterTail = before && before->type == ControlType::Button && !form.empty() &&
                                   std::find(form.back().tail.begin(), form.back().tail.end(), items_[before->id].w) !=
                                       form.back().tail.end();
            if (c.type == ControlType::String && !note && before && !form.empty() &&
                ((takesTail(before->type) && form.back().field == items_[before->id].w) || afterTail)) {
                fitField(field, fieldChars(c));
                form.back().tail.push_back(field);
                break;
            }
            FormRow r;
            r.field = field;
            r.chars = fieldChars(c);
            r.tall = c.type == ControlType::Text;
            if (r.tall) stretched = true;
            form.push_back(r);
            break;
        }
        case ControlType::Image:
            if (next && isTileButton(*next, &c)) break;  // drawn under its tile
            if (c.shadowOf) break;                       // drawn by the control it shadows
            // A required mark after a field's look-up button ends its row.
            if (before && isLookup(*before) && !form.empty() && !form.back().tail.empty()) {
                form.back().tail.push_back(makeField(c));
                break;
            }
            [[fallthrough]];
        case ControlType::Region:
        case ControlType::Line:
        case ControlType::Box: {
            endRuns();
            QWidget* w = makeField(c);
            box->addWidget(w, 0, c.type == ControlType::Image ? Qt::AlignLeft : Qt::Alignment());
            break;
        }
        case ControlType::Button: {
            // A look-up button at the end of its field; so are one or two
            // buttons between a field and the next row of the form (a
            // "Nuevo" beside a code, "Procesar" after a range), which
            // belong to that field.
            if ((isLookup(c) || actsOnField(i)) && before && !form.empty() && form.back().field &&
                (takesTail(before->type) || before->type == ControlType::Button) && !buttons && !keys) {
                QWidget* b = makeField(c);
                b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
                b->setStyleSheet("padding: 2px 6px; min-height: 0px;");
                form.back().tail.push_back(b);
                break;
            }
            if (isTileButton(c, before)) {
                if (!tiles) {
                    endRuns();
                    tiles = new QGridLayout;
                    tiles->setSpacing(8);
                    for (int col = 0; col < 4; ++col) tiles->setColumnStretch(col, 1);
                    box->addLayout(tiles, 1);
                    tileRow = tileCol = 0;
                    lastTile = nullptr;
                    stretched = true;
                }
                const ControlState* img = before && before->type == ControlType::Image ? before : nullptr;
                const int span = c.hint.w >= 250 ? 2 : 1;
                // A tile placed where the previous one is shares its cell:
                // the model shows one of them at a time.
                const bool samePlace =
                    lastTile && (c.hint.x || c.hint.y) && c.hint.x == lastTile->hint.x && c.hint.y == lastTile->hint.y;
                if (samePlace) {
                    tiles->addWidget(makeTile(c, img), tileRow, tileCol - span, 1, span);
                    items_[c.id].cellMate = lastTile->id;
                    items_[lastTile->id].cellMate = c.id;
                    lastTile = &c;
                    break;
                }
                if (tileCol + span > 4) {
                    ++tileRow;
                    tileCol = 0;
                }
                tiles->addWidget(makeTile(c, img), tileRow, tileCol, 1, span);
                tileCol += span;
                lastTile = &c;
                break;
            }
            if (!buttons && !keys) {
                endRuns();
                // A long run of buttons (an on-screen keyboard) wraps in rows of ten.
                std::size_t run = i;
                while (run < kids.size() && kids[run]->type == ControlType::Button &&
                       !isTileButton(*kids[run], run > 0 ? kids[run - 1] : nullptr))
                    ++run;
                if (run - i > 8) {
                    keys = new QGridLayout;
                    keys->setSpacing(4);
                    for (int col = 0; col < 10; ++col) keys->setColumnStretch(col, 1);
                    box->addLayout(keys);
                    keyCount = 0;
                }
            }
            if (keys) {
                QWidget* b = makeField(c);
                b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                b->setStyleSheet("padding: 4px 6px;");
                keys->addWidget(b, keyCount / 10, keyCount % 10);
                ++keyCount;
                break;
            }
            // A dialog's plain buttons close it: they go to its bottom right.
            // A button hidden as the window opens goes next to the row's free
            // end: showing it later moves none of the others.
            const bool later = !c.visible && !ui::keepsPlace(state_.id, c.id);
            if (dialog && !spaceAfter(i)) {
                formNow();
                QWidget* b = makeField(c);
                closing.insert(later ? closing.begin() + closingLater++ : closing.end(), b);
                break;
            }
            if (!buttons) {
                endRuns();
                buttons = new QHBoxLayout;
                buttons->setSpacing(8);
                buttons->addStretch(1);
                box->addLayout(buttons);
                rowLater = 0;
            }
            QWidget* b = makeField(c);
            if (later)
                buttons->insertWidget(1 + rowLater++, b);
            else
                buttons->addWidget(b);
            if (!later) items_[c.id].row = buttons;  // the others are there already
            atFreeEnd_[buttons] = rowLater;
            break;
        }
        case ControlType::List:
            endRuns();
            box->addWidget(makeList(c), 1);
            stretched = true;
            break;
        case ControlType::Sheet: {
            endRuns();
            // A sheet takes the free height only when its tabs hold
            // something that uses it (a list, a text, another sheet).
            const bool grows = sheetGrows(c.id);
            box->addWidget(makeSheet(c), grows ? 1 : 0);
            if (grows) stretched = true;
            break;
        }
        case ControlType::Group: {
            endRuns();
            // Two short groups in a row share it, side by side (the lines' figures and the document's).
            if (next && next->type == ControlType::Group && smallGroup(c) && smallGroup(*next)) {
                auto* pair = new QHBoxLayout;
                pair->setSpacing(10);
                pair->addWidget(makeGroup(c, parent, only != nullptr), 1);
                pair->addWidget(makeGroup(*next, parent, only != nullptr), 1);
                box->addLayout(pair);
                ++i;
                break;
            }
            box->addWidget(makeGroup(c, parent, only != nullptr));
            break;
        }
        case ControlType::Option: {
            endRuns();
            // Two short choices in a row share it.
            auto radios = [&](const ControlState& o) {
                return std::count_if(state_.controls.begin(), state_.controls.end(), [&](const ControlState& r) {
                    return r.type == ControlType::Radio && r.parent == o.id;
                });
            };
            if (next && next->type == ControlType::Option && radios(c) <= 3 && radios(*next) <= 3) {
                auto* pair = new QHBoxLayout;
                pair->setSpacing(10);
                pair->addWidget(makeOption(c), 1);
                pair->addWidget(makeOption(*next), 1);
                box->addLayout(pair);
                ++i;
                break;
            }
            box->addWidget(makeOption(c));
            break;
        }
        default: break;
        }
    }
    endRuns();
    alignPrompts(grids);
    if (closingAt < 0 && !stretched) box->addStretch(1);  // fields stay at the top
    if (!closing.empty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        for (std::size_t k = 0; k < closing.size(); ++k) {
            row->addWidget(closing[k]);
            if (int(k) >= closingLater) items_[controlOf(closing[k])].row = row;
        }
        atFreeEnd_[row] = closingLater;
        if (closingAt >= 0)
            box->insertLayout(closingAt, row);
        else
            box->addLayout(row);
    }
    if (closingAt >= 0 && !stretched) box->addStretch(1);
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
