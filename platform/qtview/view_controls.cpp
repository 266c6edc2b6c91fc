// The widgets of the controls and how a control's state shows on them.
#include "platform/qtview/window_view.hpp"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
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
#include <utility>

#include "platform/rt/picture.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/keys.hpp"

#include "platform/qtview/view_style.hpp"
#include "platform/qtview/view_support.hpp"

namespace clinora::qtview {

using ui::ControlState;
using ui::ControlType;
using namespace view;

namespace {

// The entry's length stops typing at the picture's width, but a paste, a
// drop or a scanner typing on would be cut there without a word: such a text
// goes in whole, and the window's check refuses it with its reason.
// An amount clicked into is selected whole, as Tab leaves it, so what is
// typed replaces "0.00"; so is one Tab or the window selected, at the first
// click into it (the digits typed landed before the "0.00" it showed). A
// text keeps the cursor where the click put it, and so does the next click.
class EntryEdit final : public QLineEdit {
public:
    void selectOnClick(bool on) { selectOnClick_ = on; }

protected:
    // A click held while the window was busy comes back after the focus
    // went to the model's field and back: those moves (the program's own)
    // leave the click's selection pending.
    void focusInEvent(QFocusEvent* e) override {
        if (e->reason() == Qt::MouseFocusReason) {
            clickedIn_ = selectOnClick_;
        } else {
            if (e->reason() != Qt::OtherFocusReason) clickedIn_ = false;
            keyedIn_ = selectOnClick_;
        }
        QLineEdit::focusInEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override {
        if (e->reason() != Qt::OtherFocusReason) clickedIn_ = keyedIn_ = false;
        QLineEdit::focusOutEvent(e);
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Paste))
            makeRoom(QGuiApplication::clipboard()->text());
        else if (!e->text().isEmpty() && e->text().at(0).isPrint())
            makeRoom(e->text());
        QLineEdit::keyPressEvent(e);
    }
    void contextMenuEvent(QContextMenuEvent* e) override {
        makeRoom(QGuiApplication::clipboard()->text());
        QLineEdit::contextMenuEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::MiddleButton) makeRoom(QGuiApplication::clipboard()->text(QClipboard::Selection));
        const bool keptWhole = std::exchange(keyedIn_, false) && hasSelectedText() && selectedText() == text();
        const bool selecting = (std::exchange(clickedIn_, false) || keptWhole) && e->button() == Qt::LeftButton;
        QLineEdit::mousePressEvent(e);
        if (selecting) selectAll();
    }
    void dropEvent(QDropEvent* e) override {
        if (e->mimeData()) makeRoom(e->mimeData()->text());
        QLineEdit::dropEvent(e);
    }

private:
    static constexpr int kNoLimit = 32767;  // Qt's own
    bool selectOnClick_ = false, clickedIn_ = false;
    bool keyedIn_ = false;  // the focus came by Tab or from the window, its selection not yet clicked
    void makeRoom(const QString& incoming) {
        if (maxLength() >= kNoLimit || incoming.isEmpty()) return;
        const qsizetype kept = text().size() - selectedText().size();
        if (kept + incoming.size() > maxLength()) setMaxLength(kNoLimit);
    }
};

// Which way a drop list's choice came: a click in its open list, or a key
// (Enter in the list, the wheel). Qt's activated() says neither, and the
// model's choice carries the mouse key for a click.
class PopupClicks final : public QObject {
public:
    explicit PopupClicks(QComboBox* box) : QObject(box) {
        // The list's own filter, which picks the row at the release, is
        // installed as the list is made: this one comes after it and runs first.
        box->view()->viewport()->installEventFilter(this);
        box->view()->installEventFilter(this);
    }
    // The key of the choice being made, once: it goes with that choice only.
    int take() { return std::exchange(key_, 0); }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            key_ = mouseKeyOf(m->button(), m->modifiers(), false);
        } else if (e->type() == QEvent::KeyPress) {
            key_ = 0;
        }
        return false;
    }

private:
    int key_ = 0;
};

}  // namespace

// NOLINTNEXTLINE(readability-function-size): a table: one widget and its signals per control kind
QWidget* WindowView::makeField(const ControlState& c) {
    Item& it = items_[c.id];
    const int id = c.id;
    QWidget* w = nullptr;
    switch (c.type) {
    case ControlType::Entry: {
        auto* e = new EntryEdit;
        connect(e, &QLineEdit::textEdited, this, [this, id](const QString& t) { sendType(id, t.toStdString()); });
        w = e;
        break;
    }
    case ControlType::Text: {
        auto* t = new QPlainTextEdit;
        t->setTabChangesFocus(true);
        t->setMinimumHeight(fromUnits(0, c.hint.h > 0 ? c.hint.h : 40).height());
        connect(t, &QPlainTextEdit::textChanged, this, [this, id, t] {
            if (!applying_) sendType(id, t->toPlainText().toStdString());
        });
        w = t;
        break;
    }
    case ControlType::Check: {
        auto* b = new QCheckBox(qs(c.text));
        connect(b, &QCheckBox::clicked, this, [this, id] { click(id); });
        w = b;
        break;
    }
    case ControlType::DropList:
    case ControlType::DropCombo: {
        auto* b = new QComboBox;
        b->setEditable(c.type == ControlType::DropCombo);
        auto* clicks = new PopupClicks(b);
        connect(b, qOverload<int>(&QComboBox::activated), this,
                [this, id, clicks](int i) { choose(id, i + 1, clicks->take()); });
        if (b->lineEdit())
            connect(b->lineEdit(), &QLineEdit::textEdited, this,
                    [this, id](const QString& t) { sendType(id, t.toStdString()); });
        w = b;
        break;
    }
    case ControlType::Spin: {
        auto* s = new QDoubleSpinBox;
        s->setLocale(QLocale::c());
        s->setKeyboardTracking(true);
        connect(s, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this, id, s](double) {
            if (!applying_) sendType(id, s->cleanText().toStdString());
        });
        w = s;
        break;
    }
    case ControlType::String: {
        auto* l = new QLabel;
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        w = l;
        break;
    }
    case ControlType::Progress: {
        auto* p = new QProgressBar;
        p->setTextVisible(true);
        w = p;
        break;
    }
    case ControlType::Button: {
        auto* b = new QPushButton(qs(c.text));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, id] { click(id); });
        w = b;
        break;
    }
    case ControlType::Image: {
        auto* l = new QLabel;
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    case ControlType::Region: {
        auto* a = new ClickArea;
        a->onClick = [this, id] { click(id); };
        a->setMinimumSize(fromUnits(std::max(c.hint.w, 10), std::max(c.hint.h, 10)));
        w = a;
        break;
    }
    case ControlType::Line: {
        auto* f = new QFrame;
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
    }
    case ControlType::Box: {
        auto* f = new QFrame;
        f->setFrameShape(QFrame::StyledPanel);
        f->setMinimumSize(fromUnits(std::max(c.hint.w, 4), std::max(c.hint.h, 4)));
        w = f;
        break;
    }
    default: w = new QWidget; break;
    }
    it.w = w;
    mapWidget(w, id);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) mapWidget(combo->lineEdit(), id);
    return w;
}

QWidget* WindowView::makeTile(const ControlState& c, const ControlState* image) {
    auto* tile = new QFrame;
    tile->setObjectName("tile");
    const std::string picture = !c.image.empty() ? c.image : (image ? image->image : std::string());
    const QString file = resolveImage(picture);
    if (!file.isEmpty())
        tile->setStyleSheet(
            QString("QFrame#tile { border-image: url(%1) 0 0 0 0 stretch stretch; border-radius: 6px; }").arg(file));
    else
        tile->setStyleSheet(QString("QFrame#tile { background: %1; border-radius: 6px; }").arg(tileColour(picture)));
    const QSize size = fromUnits(c.hint.w > 0 ? c.hint.w : 154, c.hint.h > 0 ? c.hint.h : 97);
    tile->setMinimumSize(std::min(size.width(), 320) / 2, std::min(size.height(), 140) * 2 / 3);
    auto* lay = new QVBoxLayout(tile);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* b = new QPushButton(tileCaption(qs(c.text)));
    b->setObjectName("tileButton");
    b->setToolTip(withoutMarks(c.text));
    b->setFlat(true);
    b->setAutoDefault(false);
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setStyleSheet(
        "QPushButton#tileButton { color: white; font-size: 12pt; font-weight: 600; text-align: left bottom;"
        " padding: 10px 14px; background: transparent; border: none; }"
        "QPushButton#tileButton:hover { background: rgba(255,255,255,40); }"
        "QPushButton#tileButton:focus { border: 2px solid rgba(255,255,255,160); border-radius: 6px; }"
        // A tile that cannot be used looks washed out and keeps a
        // caption that reads.
        "QPushButton#tileButton:disabled { color: rgba(31,35,40,190);"
        " background: rgba(255,255,255,120); border-radius: 6px; }");
    lay->addWidget(b);
    const int id = c.id;
    connect(b, &QPushButton::clicked, this, [this, id] { click(id); });
    Item& it = items_[c.id];
    it.w = b;
    it.tile = true;
    it.tileImage = image ? image->id : 0;
    mapWidget(b, id);
    if (image) {
        items_[image->id].w = tile;
        items_[image->id].outer = tile;
    }
    return tile;
}

// Headings come from the format, else from the plain column names; a list
// may get them after it is shown (a browse names its columns when it starts).

QWidget* WindowView::makeOption(const ControlState& c) {
    auto* g = new QGroupBox(qs(c.text));
    Item& it = items_[c.id];
    it.w = g;
    it.radios = new QButtonGroup(g);
    int count = 0;
    for (const auto& r : state_.controls)
        if (r.type == ControlType::Radio && r.parent == c.id) ++count;
    // Up to three in a row; more in columns, read down each column.
    QHBoxLayout* row = count <= 3 ? new QHBoxLayout(g) : nullptr;
    QGridLayout* grid = row ? nullptr : new QGridLayout(g);
    const int columns = count <= 8 ? 2 : 3;
    const int rows = (count + columns - 1) / columns;
    int n = 0;
    for (const auto& r : state_.controls) {
        if (r.type != ControlType::Radio || r.parent != c.id) continue;
        auto* b = new QRadioButton(qs(r.text));
        it.radios->addButton(b);
        if (row)
            row->addWidget(b);
        else
            grid->addWidget(b, n % rows, n / rows);
        ++n;
        const int rid = r.id;
        connect(b, &QRadioButton::clicked, this, [this, rid] { click(rid); });
        items_[r.id].w = b;
        mapWidget(b, rid);
    }
    if (row)
        row->addStretch(1);
    else
        grid->setColumnStretch(columns, 1);
    return g;
}

// ------------------------------------------------------------------ apply

void WindowView::applyCommon(const ControlState& c, QWidget* w) {
    w->setEnabled(c.enabled);
    if (!c.tip.empty()) w->setToolTip(tipText(c.tip));
    if (!c.font.name.empty() || c.font.size > 0 || c.font.bold || c.font.italic || c.font.underline) {
        QFont f = font();
        if (!c.font.name.empty()) f.setFamily(qs(c.font.name));
        if (c.font.size > 0) f.setPointSize(std::max(c.font.size, 8));
        f.setBold(c.font.bold);
        f.setItalic(c.font.italic);
        f.setUnderline(c.font.underline);
        w->setFont(f);
    }
    if (c.fontColor != ui::NoColor || c.background != ui::NoColor) {
        QString css;
        if (c.fontColor != ui::NoColor) css += "color: " + colourOf(c.fontColor).name() + ";";
        if (c.background != ui::NoColor) css += "background-color: " + colourOf(c.background).name() + ";";
        w->setStyleSheet(css);
    }
}

void WindowView::applyPicture(const ControlState& c) {
    auto* e = qobject_cast<QLineEdit*>(items_[c.id].w);
    if (!e) return;
    e->setEchoMode(c.masked ? QLineEdit::Password : QLineEdit::Normal);
    e->setReadOnly(c.readOnly);
    const rt::Picture* compiled = c.picture.empty() ? nullptr : &rt::compilePicture(c.picture);
    if (auto* entry = dynamic_cast<EntryEdit*>(e))
        entry->selectOnClick(c.selectWhole || (compiled && compiled->kind == rt::Picture::Kind::Number));
    if (!compiled) return;
    const rt::Picture& pic = *compiled;
    switch (pic.kind) {
    case rt::Picture::Kind::String:
        if (pic.width > 0) e->setMaxLength(pic.width);
        break;
    case rt::Picture::Kind::Number: {
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!e->validator())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(R"([-+(]?[0-9.,\s]*[)-]?)"), e));
        break;
    }
    case rt::Picture::Kind::Pattern: {
        int digits = 0;
        for (char ch : pic.pattern) digits += ch == '#' || ch == '<';
        e->setMaxLength(int(pic.pattern.size()));
        (void)digits;
        break;
    }
    default: break;
    }
}

// Shows or hides what stands for a control. Room kept while hidden stays
// kept; once the window is in the user's hands (its model has waited for
// input), what hides is noted and keeps its room (keepRoom). What the window
// hides as it opens takes none.
void WindowView::showPart(QWidget* w, bool on, bool keep) {
    QSizePolicy p = w->sizePolicy();
    if (keep && !p.retainSizeWhenHidden()) {
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    if (!on && heard_ && w->isVisible() && !p.retainSizeWhenHidden()) {
        if (ui::givesPlace(state_.id))
            shrink_ = true;  // the window fits what stays (growToContent)
        else
            hiding_.push_back(w);
    }
    if (on && heard_ && w->isHidden()) showing_.push_back(w);
    if (!on && !heard_ && !keep) toFreeEnd(w);
    w->setVisible(on);
}

// A row of placed lists none of which shows (a month's sixth week) takes no
// height, unless one of them keeps its room.
void WindowView::stretchPlacedRow(QGridLayout* grid, int row) {
    bool any = false;
    for (const auto& [id, other] : items_)
        if (other.grid == grid && other.gridRow == row) {
            const ControlState* s = state_.control(id);
            any = any || (s && s->visible) || (other.w && other.w->sizePolicy().retainSizeWhenHidden());
        }
    grid->setRowStretch(row, any ? 1 : 0);
}

bool WindowView::keeps(int id) const { return ui::keepsPlace(state_.id, id); }

// A control, or a group one of whose controls, keeps its room while hidden.
bool WindowView::keepsRoom(int id) const {
    if (keeps(id)) return true;
    for (const ControlState& k : state_.controls)
        if (k.parent == id && keeps(k.id)) return true;
    return false;
}

namespace {

// The widget laid out right after `w` in the layout that holds it.
QWidget* nextIn(QLayout* l, QWidget* w) {
    if (!l) return nullptr;
    if (const int at = l->indexOf(w); at >= 0) {
        QLayoutItem* item = l->itemAt(at + 1);
        return item ? item->widget() : nullptr;
    }
    for (int k = 0; k < l->count(); ++k)
        if (QWidget* found = nextIn(l->itemAt(k)->layout(), w)) return found;
    return nullptr;
}

}  // namespace

QWidget* WindowView::nextInLayout(QWidget* w) const {
    return w->parentWidget() ? nextIn(w->parentWidget()->layout(), w) : nullptr;
}

// What hid once the window was in the user's hands keeps its room, but for
// what ends a dialog under its buttons.
void WindowView::keepRoom() {
    std::vector<QPointer<QWidget>> hid, shown;
    hid.swap(hiding_);
    shown.swap(showing_);
    for (QWidget* w : hid) {
        if (!w || std::find(underButtons_.begin(), underButtons_.end(), w) != underButtons_.end()) continue;
        // What shows right after it in the same change takes its place (a
        // panel over a header): what follows moves no more than with both.
        if (QWidget* next = nextInLayout(w); next && std::find(shown.begin(), shown.end(), next) != shown.end())
            continue;
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    for (auto& [id, it] : items_)
        if (it.grid) stretchPlacedRow(it.grid, it.gridRow);
}

// A row's button hidden as the window opens goes to the row's free end, next
// to its stretch: shown later, it moves none of the others.
void WindowView::toFreeEnd(QWidget* button) {
    const int id = controlOf(button);
    auto found = items_.find(id);
    if (found == items_.end() || !found->second.row) return;
    QHBoxLayout* row = found->second.row;
    found->second.row = nullptr;  // once
    row->removeWidget(button);
    row->insertWidget(1 + atFreeEnd_[row]++, button);
}

// A tile the model hides keeps its colour (its image stays) and shows its
// caption washed out, taking no click; of two tiles sharing a cell, only the
// first, and only while the other is hidden too.
bool WindowView::washedTile(const ControlState& c) const {
    auto it = items_.find(c.id);
    if (c.visible || it == items_.end() || !it->second.tile) return false;
    if (const ControlState* image = state_.control(it->second.tileImage); image && !image->visible) return false;
    if (const ControlState* mate = state_.control(it->second.cellMate); mate && (mate->visible || mate->id < c.id))
        return false;
    return true;
}

void WindowView::showTile(const ControlState& c) {
    auto it = items_.find(c.id);
    if (it == items_.end() || !it->second.w) return;
    const bool washed = washedTile(c);
    showPart(it->second.w, c.visible || washed, keepsRoom(c.id));
    it->second.w->setEnabled(c.enabled && !washed);
}

bool WindowView::anyChildShown(int parent) const {
    for (const ControlState& k : state_.controls)
        if (k.parent == parent && k.visible) return true;
    return false;
}

void WindowView::applyShadow(const ControlState& c) {
    auto target = items_.find(c.shadowOf);
    if (target == items_.end() || !target->second.w) return;
    QWidget* w = target->second.outer ? target->second.outer : target->second.w;
    auto* now = dynamic_cast<ShadowEffect*>(w->graphicsEffect());
    if (!c.visible || c.shadowLines.empty()) {
        if (now) w->setGraphicsEffect(nullptr);
        return;
    }
    if (now && now->lines() == c.shadowLines) return;
    w->setGraphicsEffect(new ShadowEffect(c.shadowLines, c.shadowStart, w));
}

// One control's state shown on its widget: first what every control takes
// (shown or hidden, its prompt, its group's frame, colours and tip), then
// what its kind takes, by the table in `applierOf`.
struct WindowView::ControlUpdate {
    using Applier = void (ControlUpdate::*)();
    static Applier applierOf(ControlType type);

    WindowView& v;
    const ControlState& c;
    const ControlState* old;  // null: the first time
    Item& it;

    bool first() const { return old == nullptr; }
    template <class Member>
    bool changed(Member member) const {
        return first() || !(old->*member == c.*member);
    }

    void action();
    void tab();
    bool shown();  // false: nothing more to show

    void prompt();
    void string();
    void entry();
    void text();
    void check();
    void radio();
    void option();
    void group();
    void drop();
    void spin();
    void button();
    void list();
    void sheet();
    void image();
    void progress();
};

WindowView::ControlUpdate::Applier WindowView::ControlUpdate::applierOf(ControlType type) {
    static const std::map<ControlType, Applier> kinds = {
        {ControlType::Prompt, &ControlUpdate::prompt}, {ControlType::String, &ControlUpdate::string},
        {ControlType::Entry, &ControlUpdate::entry},   {ControlType::Text, &ControlUpdate::text},
        {ControlType::Check, &ControlUpdate::check},   {ControlType::Radio, &ControlUpdate::radio},
        {ControlType::Option, &ControlUpdate::option}, {ControlType::Group, &ControlUpdate::group},
        {ControlType::DropList, &ControlUpdate::drop}, {ControlType::DropCombo, &ControlUpdate::drop},
        {ControlType::Spin, &ControlUpdate::spin},     {ControlType::Button, &ControlUpdate::button},
        {ControlType::List, &ControlUpdate::list},     {ControlType::Sheet, &ControlUpdate::sheet},
        {ControlType::Image, &ControlUpdate::image},   {ControlType::Progress, &ControlUpdate::progress},
    };
    const auto found = kinds.find(type);
    return found == kinds.end() ? nullptr : found->second;
}

void WindowView::applyControl(const ControlState& c, const ControlState* old) {
    if (c.type == ControlType::Image && c.shadowOf) {
        applyShadow(c);
        return;
    }
    auto found = items_.find(c.id);
    if (found == items_.end()) return;
    ControlUpdate update{*this, c, old, found->second};
    if (update.it.action) {
        update.action();
        return;
    }
    if (c.type == ControlType::Tab) {
        update.tab();
        return;
    }
    if (!update.it.w || !update.shown()) return;
    if (const ControlUpdate::Applier applier = ControlUpdate::applierOf(c.type)) (update.*applier)();
}

// Menu and tool items, and menus.
void WindowView::ControlUpdate::action() {
    if (c.type == ControlType::MenuItem || c.type == ControlType::ToolItem) {
        QString text = qs(c.text);
        if (!c.keyText.empty()) text += "\t" + qs(c.keyText);
        if (c.type == ControlType::ToolItem) text = withoutMarks(c.text);
        if (!c.text.empty() && c.text != "-") it.action->setText(text);
        if (QString icon = resolveImage(c.image); !icon.isEmpty()) it.action->setIcon(QIcon(icon));
        if (!c.tip.empty()) {
            it.action->setStatusTip(qs(c.tip));
            it.action->setToolTip(tipText(c.tip));
        }
    } else if (it.menu) {
        it.menu->setTitle(qs(c.text));
        if (!c.tip.empty()) it.action->setStatusTip(qs(c.tip));
        if (c.popup && !c.parent) {
            if (c.visible && c.enabled && !it.menu->isVisible()) it.menu->popup(QCursor::pos());
            if (!c.visible && it.menu->isVisible()) it.menu->hide();
            return;
        }
    }
    it.action->setVisible(c.visible);
    it.action->setEnabled(c.enabled);
}

void WindowView::ControlUpdate::tab() {
    if (!it.tabs) return;
    const int index = it.tabs->indexOf(it.w);
    it.tabs->setTabText(index, qs(c.text));
    // A tab that hides while the window is in the user's hands stays in
    // its bar, so that no tab slides under the pointer; so does a tab
    // whose window keeps its place.
    if (!c.visible && (v.keeps(c.id) || (v.heard_ && it.tabs->isTabVisible(index)))) it.keep = true;
    it.tabs->setTabVisible(index, c.visible || it.keep);
    it.tabs->setTabEnabled(index, c.enabled);
    // Greyed while hidden; a click on it is undone (makeSheet).
    it.tabs->tabBar()->setTabTextColor(
        index, c.visible ? QColor() : v.palette().color(QPalette::Disabled, QPalette::WindowText));
    if (!c.tip.empty()) it.tabs->setTabToolTip(index, tipText(c.tip));
}

bool WindowView::ControlUpdate::shown() {
    QWidget* w = it.w;
    // A lone unnamed tab keeps its bar hidden (makeSheet) whatever noTabs says.
    if (c.type == ControlType::Sheet && changed(&ControlState::noTabs))
        if (auto* tw = qobject_cast<QTabWidget*>(w))
            tw->tabBar()->setVisible(!c.noTabs && !(tw->tabBarAutoHide() && tw->count() < 2));
    QWidget* shownPart = it.outer ? it.outer : w;
    if (c.type == ControlType::Image && it.outer) {
        // An image under a tile stays when the tile's button is hidden.
        v.showPart(shownPart, c.visible, v.keeps(c.id));
        return false;
    }
    if (c.type == ControlType::ToolBar) {
        w->setVisible(c.visible);
        return false;
    }
    // A group none of whose controls shows is no empty frame, unless it
    // keeps the place of one.
    if (it.tile)
        v.showTile(c);
    else
        v.showPart(shownPart, c.visible && (c.type != ControlType::Group || v.anyChildShown(c.id)), v.keepsRoom(c.id));
    if (c.parent) {
        const ControlState* group = v.state_.control(c.parent);
        auto holder = v.items_.find(c.parent);
        if (group && group->type == ControlType::Group && holder != v.items_.end() && holder->second.w) {
            QWidget* frame = holder->second.outer ? holder->second.outer : holder->second.w;
            v.showPart(frame, group->visible && v.anyChildShown(group->id), v.keepsRoom(group->id));
        }
    }
    if (it.grid) v.stretchPlacedRow(it.grid, it.gridRow);
    if (it.mark) v.showPart(it.mark, c.visible && c.requiredMark, v.keepsRoom(c.id));
    // A prompt shows only with its field, and a field's prompt only with it.
    if (it.partner) {
        const ControlState* other = v.state_.control(it.partner);
        const bool both = c.visible && other && other->visible;
        const bool keep = v.keeps(c.id) || v.keeps(it.partner);
        if (c.type == ControlType::Prompt)
            v.showPart(w, both, keep);
        else if (it.label)
            v.showPart(it.label, both, keep);
    }
    v.applyCommon(c, w);
    if (it.tile) {
        if (v.washedTile(c)) w->setEnabled(false);
        if (const ControlState* mate = v.state_.control(it.cellMate)) v.showTile(*mate);
    }
    return true;
}

void WindowView::ControlUpdate::prompt() {
    if (auto* l = qobject_cast<QLabel*>(it.w)) l->setText(l->buddy() ? qs(c.text) : withoutMarks(c.text));
}

void WindowView::ControlUpdate::string() {
    auto* l = qobject_cast<QLabel*>(it.w);
    if (!l) return;
    l->setText(qs(c.value.empty() ? c.text : c.value));
    if (qobject_cast<QStatusBar*>(l->parentWidget())) fitStatusValue(l);
    if ((!c.clock.empty() || c.notice) && !v.clockTimer_.isActive()) v.clockTimer_.start();
}

void WindowView::ControlUpdate::entry() {
    auto* e = qobject_cast<QLineEdit*>(it.w);
    if (changed(&ControlState::picture) || changed(&ControlState::masked) || changed(&ControlState::readOnly) ||
        changed(&ControlState::selectWhole))
        v.applyPicture(c);
    if (typedOnSince(it.sent, c.value)) return;
    if (e->text() != qs(c.value)) e->setText(qs(c.value));
}

void WindowView::ControlUpdate::text() {
    auto* t = qobject_cast<QPlainTextEdit*>(it.w);
    t->setReadOnly(c.readOnly);
    if (typedOnSince(it.sent, c.value)) return;
    if (t->toPlainText() != qs(c.value)) {
        t->setPlainText(qs(c.value));
        t->moveCursor(QTextCursor::End);
    }
}

void WindowView::ControlUpdate::check() {
    if (auto* b = qobject_cast<QCheckBox*>(it.w)) {
        b->setText(qs(c.text));
        b->setChecked(c.value == c.trueValue);
    }
}

void WindowView::ControlUpdate::radio() {
    if (auto* b = qobject_cast<QRadioButton*>(it.w)) {
        b->setText(qs(c.text));
        if (const ControlState* opt = v.state_.control(c.parent)) b->setChecked(opt->value == radioValue(c));
    }
}

void WindowView::ControlUpdate::option() {
    if (auto* g = qobject_cast<QGroupBox*>(it.w)) g->setTitle(qs(c.text));
    for (const auto& r : v.state_.controls)
        if (r.type == ControlType::Radio && r.parent == c.id)
            if (auto* b = qobject_cast<QRadioButton*>(v.items_[r.id].w)) b->setChecked(c.value == radioValue(r));
}

void WindowView::ControlUpdate::group() {
    if (auto* g = qobject_cast<QGroupBox*>(it.w)) g->setTitle(qs(c.text));
}

// Drop lists and drop combos.
void WindowView::ControlUpdate::drop() {
    auto* b = qobject_cast<QComboBox*>(it.w);
    if (changed(&ControlState::items)) {
        b->clear();
        for (const auto& s : c.items) b->addItem(qs(s));
    }
    int index = c.selected - 1;
    if (index < 0) {
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const std::string& stored = i < c.itemValues.size() ? c.itemValues[i] : c.items[i];
            if (stored == c.value) index = int(i);
        }
    }
    if (c.type == ControlType::DropList || index >= 0) b->setCurrentIndex(index);
    if (c.type == ControlType::DropCombo) {
        if (typedOnSince(it.sent, c.value)) return;
        if (b->currentText() != qs(c.value)) b->setEditText(qs(c.value));
    }
}

void WindowView::ControlUpdate::spin() {
    auto* s = qobject_cast<QDoubleSpinBox*>(it.w);
    int places = 0;
    if (!c.picture.empty()) {
        const rt::Picture& pic = rt::compilePicture(c.picture);
        if (pic.kind == rt::Picture::Kind::Number) places = pic.places;
    }
    s->setDecimals(places);
    s->setSingleStep(c.step > 0 ? c.step : 1);
    if (c.max > c.min)
        s->setRange(c.min, c.max);
    else
        s->setRange(-1e12, 1e12);
    s->setReadOnly(c.readOnly);
    QString value = qs(c.value);
    value.remove(',');
    if (!it.sent.empty() && std::find(it.sent.begin(), it.sent.end(), c.value) != it.sent.end()) {
        it.sent.clear();
        return;
    }
    it.sent.clear();
    s->setValue(value.toDouble());
}

void WindowView::ControlUpdate::button() {
    auto* b = qobject_cast<QPushButton*>(it.w);
    if (!b) return;
    b->setText(b->objectName() == "tileButton" ? tileCaption(qs(c.text)) : qs(c.text));
    if (b->objectName() == "tileButton") return;
    b->setDefault(c.isDefault);
    b->setFlat(c.flat);
    const QString icon = resolveImage(c.image);
    if (!icon.isEmpty()) b->setIcon(QIcon(icon));
    // A button is never blank: without caption or picture it looks like
    // the look-up it is. A flat one shows a value (an amount blank when
    // zero), which stays blank.
    if (c.text.empty() && icon.isEmpty() && !c.flat) b->setText("...");
}

void WindowView::ControlUpdate::list() {
    auto* t = qobject_cast<QTreeWidget*>(it.w);
    if (!first() && (changed(&ControlState::columns) || changed(&ControlState::format) ||
                     changed(&ControlState::sortColumn) || changed(&ControlState::movableColumns)))
        v.applyHeadings(t, c);
    t->verticalScrollBar()->setTracking(!c.pagedThumb);
    // A row's look changes alone when a mark is set or cleared (the mark icon of a picker).
    if (changed(&ControlState::rows) || changed(&ControlState::rowStyles) || changed(&ControlState::picture))
        v.applyRows(c);
    if (c.selected >= 1 && c.selected <= t->topLevelItemCount()) {
        QTreeWidgetItem* item = t->topLevelItem(c.selected - 1);
        if (t->currentItem() != item) t->setCurrentItem(item);
        t->scrollToItem(item);
    } else {
        t->setCurrentItem(nullptr);
    }
}

void WindowView::ControlUpdate::sheet() {
    auto* tw = qobject_cast<QTabWidget*>(it.w);
    auto sel = v.items_.find(c.selected);
    if (sel != v.items_.end() && sel->second.tabs == tw) tw->setCurrentWidget(sel->second.w);
}

void WindowView::ControlUpdate::image() {
    auto* l = qobject_cast<QLabel*>(it.w);
    const QString file = resolveImage(c.image);
    // A drawing is drawn at the size asked, not stretched from its own.
    const bool drawing = file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    QPixmap px =
        drawing && c.hint.w > 0 && c.hint.h > 0 ? QIcon(file).pixmap(v.fromUnits(c.hint.w, c.hint.h)) : QPixmap(file);
    if (!px.isNull()) {
        if (c.hint.w > 0 && c.hint.h > 0)
            px = px.scaled(v.fromUnits(c.hint.w, c.hint.h), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        l->setPixmap(px);
    } else if (c.hint.w > 0 && c.hint.h > 0) {
        l->setMinimumSize(v.fromUnits(c.hint.w, c.hint.h));
    }
}

void WindowView::ControlUpdate::progress() {
    auto* p = qobject_cast<QProgressBar*>(it.w);
    const int lo = int(c.min), hi = c.max > c.min ? int(c.max) : 100;
    p->setRange(lo, hi);
    p->setValue(std::clamp(qs(c.value).toInt(), lo, hi));
}

}  // namespace clinora::qtview
