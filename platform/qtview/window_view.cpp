#include "platform/qtview/window_view.hpp"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDropEvent>
#include <QDoubleSpinBox>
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
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/rt/picture.hpp"
#include "platform/ui/keys.hpp"

namespace clinora::qtview {

using ui::ControlState;
using ui::ControlType;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// 0x00BBGGRR, red in the low byte.
QColor colourOf(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A caption's "&" marks its keyboard letter; where Qt shows no letter (a
// label without a buddy) the marks go and "&&" stays one "&".
QString withoutMarks(const std::string& text) {
    QString out;
    const QString t = qs(text);
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == '&') {
            if (i + 1 < t.size() && t[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += t[i];
    }
    return out;
}

// Picture files are named as the Windows install had them
// ("C:\Halvane\Imagenes\Undo.bmp"): tried as given, with "/" separators, and
// by their file name in the program's "Imagenes" folder.
QString resolveImage(const std::string& file) {
    if (file.empty()) return {};
    QString p = qs(file);
    if (QFileInfo::exists(p)) return p;
    p.replace('\\', '/');
    if (QFileInfo::exists(p)) return p;
    const QString name = QFileInfo(p).fileName();
    for (const char* dir : {"Imagenes", "imagenes", "images"}) {
        const QString c = QString::fromLatin1(dir) + "/" + name;
        if (QFileInfo::exists(c)) return c;
    }
    return {};
}

// Tiles whose picture is missing keep the colour the picture had.
QString tileColour(const std::string& image) {
    const QString f = qs(image).toUpper();
    if (f.contains("AZUL")) return "#2f6fb5";
    if (f.contains("VERDE")) return "#3a9a5b";
    if (f.contains("MORADO")) return "#7b4fa0";
    if (f.contains("NARANJA")) return "#e08a2e";
    return "#4a6d8c";
}

bool isChrome(ControlType t) {
    return t == ControlType::Menu || t == ControlType::MenuItem || t == ControlType::ToolBar ||
           t == ControlType::ToolItem || t == ControlType::Tab || t == ControlType::Radio;
}

bool isFormField(ControlType t) {
    switch (t) {
        case ControlType::Entry:
        case ControlType::Text:
        case ControlType::Check:
        case ControlType::DropList:
        case ControlType::DropCombo:
        case ControlType::Spin:
        case ControlType::String:
        case ControlType::Progress: return true;
        default: return false;
    }
}

// Tile captions are short lines: a long one breaks at the blank or dash
// nearest its middle ("clientes-" / "pacientes").
// Lists put their window, control and the dragged row into what they drag,
// so a drop knows where the row came from.
class ListTree : public QTreeWidget {
public:
    int window = 0, control = 0;

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        QMimeData* m = QTreeWidget::mimeData(items);
        if (m && !items.isEmpty())
            m->setData(ListRowMime, QByteArray::number(window) + ' ' + QByteArray::number(control) + ' ' +
                                        QByteArray::number(indexOfTopLevelItem(items.front()) + 1));
        return m;
    }
};

QString tileCaption(QString text) {
    if (text.size() <= 12) return text;
    int best = -1;
    for (int i = 1; i + 1 < text.size(); ++i)
        if ((text[i] == ' ' || text[i] == '-') && (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)))
            best = i;
    if (best < 0) return text;
    return text[best] == ' ' ? text.left(best) + "\n" + text.mid(best + 1) : text.left(best + 1) + "\n" + text.mid(best + 1);
}

bool isTileButton(const ControlState& c, const ControlState* before) {
    if (c.type != ControlType::Button || !c.flat) return false;
    return !c.image.empty() || (before && before->type == ControlType::Image);
}

class ClickArea final : public QFrame {
public:
    std::function<void()> onClick;
    using QFrame::QFrame;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (onClick) onClick();
        QFrame::mousePressEvent(e);
    }
};

std::string radioValue(const ControlState& r) { return r.value; }

// A text the user typed comes back from the model; when a later one is
// still on its way the screen keeps what the user has typed since.
bool typedOnSince(std::deque<std::string>& sent, const std::string& value) {
    auto pos = std::find(sent.begin(), sent.end(), value);
    if (pos == sent.end()) {
        sent.clear();  // the model's own text
        return false;
    }
    const bool latest = pos + 1 == sent.end();
    sent.erase(sent.begin(), pos + 1);
    return !latest;
}

}  // namespace

// ------------------------------------------------------------------ build

WindowView::WindowView(const ui::WindowState& state, QWidget* owner)
    : QMainWindow(owner), state_(state) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    switch (state_.props.kind) {
        case ui::WindowKind::Frame: setWindowFlags(Qt::Window); break;
        case ui::WindowKind::Progress:
            setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
            break;
        case ui::WindowKind::Splash:
            setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
            break;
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
    applying_ = true;
    build();
    applying_ = false;
}

void WindowView::build() {
    const auto& p = state_.props;
    setWindowTitle(p.title.empty() ? QApplication::applicationName() : withoutMarks(p.title));
    if (QString icon = resolveImage(p.icon); !icon.isEmpty()) setWindowIcon(QIcon(icon));
    if (!p.font.name.empty() || p.font.size > 0) {
        QFont f = font();
        if (!p.font.name.empty()) f.setFamily(qs(p.font.name));
        if (p.font.size > 0) f.setPointSize(std::max(p.font.size, 9));
        setFont(f);
    }
    buildChrome();

    auto* inner = new QWidget;
    auto* box = new QVBoxLayout(inner);
    box->setContentsMargins(14, 12, 14, 12);
    box->setSpacing(10);
    layoutChildren(0, box, true);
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

    for (const auto& c : state_.controls) applyControl(c, nullptr);
}

// A popup menu is a context menu of its own, shown at the pointer while the
// model has it visible; closing it without a choice tells the model (a click
// on the menu), which hides it.
QMenu* WindowView::makeMenu(const ControlState& c) {
    QMenu* parent = c.parent && items_.count(c.parent) ? items_[c.parent].menu : nullptr;
    if (parent) return parent->addMenu(qs(c.text));
    if (!c.popup) return menuBar()->addMenu(qs(c.text));
    auto* m = new QMenu(this);
    const int id = c.id;
    connect(m, &QMenu::aboutToHide, this, [this, id] { QTimer::singleShot(0, this, [this, id] { click(id); }); });
    return m;
}

void WindowView::buildChrome() {
    QToolBar* lastBar = nullptr;
    for (const auto& c : state_.controls) {
        Item& it = items_[c.id];
        switch (c.type) {
            case ControlType::Menu: {
                it.menu = makeMenu(c);
                it.action = it.menu->menuAction();
                break;
            }
            case ControlType::MenuItem: {
                QMenu* parent = c.parent && items_.count(c.parent) ? items_[c.parent].menu : nullptr;
                if (c.text.empty() || c.text == "-") {
                    it.action = parent ? parent->addSeparator() : nullptr;
                    break;
                }
                it.action = parent ? parent->addAction(qs(c.text)) : menuBar()->addAction(qs(c.text));
                const int id = c.id;
                connect(it.action, &QAction::triggered, this, [this, id] { click(id); });
                break;
            }
            case ControlType::ToolBar: {
                lastBar = addToolBar(withoutMarks(c.text));
                lastBar->setMovable(false);
                lastBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                it.w = lastBar;
                break;
            }
            case ControlType::ToolItem: {
                QToolBar* bar = c.parent && items_.count(c.parent)
                                    ? qobject_cast<QToolBar*>(items_[c.parent].w)
                                    : lastBar;
                if (!bar) bar = lastBar = addToolBar(QString());
                it.action = bar->addAction(withoutMarks(c.text));
                const int id = c.id;
                connect(it.action, &QAction::triggered, this, [this, id] { click(id); });
                break;
            }
            default: break;
        }
    }
    if (state_.props.kind == ui::WindowKind::Frame) statusBar()->setSizeGripEnabled(true);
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

void WindowView::layoutChildren(int parent, QVBoxLayout* box, bool root) {
    std::vector<const ControlState*> kids;
    for (const auto& c : state_.controls)
        if (c.parent == parent && !isChrome(c.type)) kids.push_back(&c);
    const bool frame = root && state_.props.kind == ui::WindowKind::Frame;

    QFormLayout* form = nullptr;
    QHBoxLayout* buttons = nullptr;
    QGridLayout* tiles = nullptr;
    QGridLayout* keys = nullptr;
    int tileRow = 0, tileCol = 0, keyCount = 0;
    const ControlState* lastTile = nullptr;
    bool stretched = false;
    int lastButtonRow = -1;
    auto endRuns = [&] {
        form = nullptr;
        buttons = nullptr;
        tiles = nullptr;
        keys = nullptr;
    };
    auto ensureForm = [&] {
        if (form) return;
        endRuns();
        form = new QFormLayout;
        form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        form->setHorizontalSpacing(10);
        form->setVerticalSpacing(6);
        box->addLayout(form);
    };
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const ControlState& c = *kids[i];
        const ControlState* next = i + 1 < kids.size() ? kids[i + 1] : nullptr;
        const ControlState* before = i > 0 ? kids[i - 1] : nullptr;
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
            statusBar()->addPermanentWidget(l);
            continue;
        }
        switch (c.type) {
            case ControlType::Prompt: {
                QLabel* l = makeLabel(c);
                if (next && isFormField(next->type) && next->type != ControlType::Check) {
                    QWidget* field = makeField(*next);
                    l->setText(qs(next->type == ControlType::String ? std::string(withoutMarks(c.text).toStdString()) : c.text));
                    if (next->type != ControlType::String) l->setBuddy(field);
                    ensureForm();
                    form->addRow(l, field);
                    ++i;
                } else {
                    ensureForm();
                    form->addRow(l);
                }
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
                QWidget* field = makeField(c);
                ensureForm();
                form->addRow(QString(), field);
                if (c.type == ControlType::Text) stretched = true;
                break;
            }
            case ControlType::Image:
                if (next && isTileButton(*next, &c)) break;  // drawn under its tile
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
                    const bool samePlace = lastTile && (c.hint.x || c.hint.y) && c.hint.x == lastTile->hint.x &&
                                           c.hint.y == lastTile->hint.y;
                    if (samePlace) {
                        tiles->addWidget(makeTile(c, img), tileRow, tileCol - span, 1, span);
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
                if (!buttons) {
                    endRuns();
                    buttons = new QHBoxLayout;
                    buttons->setSpacing(8);
                    buttons->addStretch(1);
                    lastButtonRow = box->count();
                    box->addLayout(buttons);
                }
                buttons->addWidget(makeField(c));
                break;
            }
            case ControlType::List:
                endRuns();
                box->addWidget(makeList(c), 1);
                stretched = true;
                break;
            case ControlType::Sheet:
                endRuns();
                box->addWidget(makeSheet(c), 1);
                stretched = true;
                break;
            case ControlType::Group: {
                endRuns();
                auto* g = new QGroupBox(qs(c.text));
                auto* inner = new QVBoxLayout(g);
                inner->setSpacing(6);
                items_[c.id].w = g;
                layoutChildren(c.id, inner, false);
                box->addWidget(g);
                break;
            }
            case ControlType::Option:
                endRuns();
                box->addWidget(makeOption(c));
                break;
            default: break;
        }
    }
    if (!stretched) {
        // Fields stay at the top, the closing buttons at the bottom.
        if (lastButtonRow >= 0 && lastButtonRow == box->count() - 1) box->insertStretch(lastButtonRow, 1);
        else if (root) box->addStretch(1);
        else box->addStretch(1);
    }
}

QWidget* WindowView::makeField(const ControlState& c) {
    Item& it = items_[c.id];
    const int id = c.id;
    QWidget* w = nullptr;
    switch (c.type) {
        case ControlType::Entry: {
            auto* e = new QLineEdit;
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
            connect(b, qOverload<int>(&QComboBox::activated), this, [this, id](int i) { choose(id, i + 1); });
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
        tile->setStyleSheet(QString("QFrame#tile { border-image: url(%1) 0 0 0 0 stretch stretch; border-radius: 6px; }").arg(file));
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
    b->setStyleSheet("QPushButton#tileButton { color: white; font-size: 12pt; font-weight: 600; text-align: left bottom;"
                     " padding: 10px 14px; background: transparent; border: none; }"
                     "QPushButton#tileButton:hover { background: rgba(255,255,255,40); }"
                     "QPushButton#tileButton:focus { border: 2px solid rgba(255,255,255,160); border-radius: 6px; }"
                     // A tile that cannot be used looks washed out.
                     "QPushButton#tileButton:disabled { color: rgba(255,255,255,150);"
                     " background: rgba(255,255,255,110); border-radius: 6px; }");
    lay->addWidget(b);
    const int id = c.id;
    connect(b, &QPushButton::clicked, this, [this, id] { click(id); });
    Item& it = items_[c.id];
    it.w = b;
    mapWidget(b, id);
    if (image) {
        items_[image->id].w = tile;
        items_[image->id].outer = tile;
    }
    return tile;
}

// Headings come from the format, else from the plain column names; a list
// may get them after it is shown (a browse names its columns when it starts).
void WindowView::applyHeadings(QTreeWidget* t, const ui::ControlState& c) {
    Item& it = items_[c.id];
    it.columns = c.format;
    QStringList heads;
    if (!it.columns.empty()) {
        for (const auto& col : it.columns) heads << withoutMarks(col.heading);
    } else {
        for (const auto& h : c.columns) heads << withoutMarks(h);
    }
    t->setHeaderHidden(heads.isEmpty());
    if (heads.isEmpty()) heads << QString();
    t->setColumnCount(int(heads.size()));
    t->setHeaderLabels(heads);
    t->header()->setStretchLastSection(true);
    int total = 0;
    for (const auto& col : it.columns) total += fromUnits(col.width, 0).width();
    if (total > 0) t->setMinimumWidth(std::min(total + 40, 900));
    for (std::size_t i = 0; i < it.columns.size(); ++i) {
        if (it.columns[i].width > 0) t->setColumnWidth(int(i), fromUnits(it.columns[i].width, 0).width());
        const char a = it.columns[i].align;
        t->headerItem()->setTextAlignment(int(i), a == 'R' || a == 'D' ? Qt::AlignRight : a == 'C' ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}


QWidget* WindowView::makeList(const ControlState& c) {
    auto* t = new ListTree;
    t->window = state_.id;
    t->control = c.id;
    t->setRootIsDecorated(false);
    t->setUniformRowHeights(true);
    t->setAlternatingRowColors(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAllColumnsShowFocus(true);
    t->setMinimumHeight(fromUnits(0, 60).height());
    applyHeadings(t, c);
    const int id = c.id;
    // Only a press is the user's choice: Qt also moves the current row when
    // the list gets the focus, and the keys that move it belong to the model.
    connect(t, &QTreeWidget::itemPressed, this, [this, id, t](QTreeWidgetItem* item, int) {
        if (item) choose(id, t->indexOfTopLevelItem(item) + 1);
    });
    connect(t, &QTreeWidget::itemDoubleClicked, this, [this, id, t](QTreeWidgetItem* item, int) {
        choose(id, t->indexOfTopLevelItem(item) + 1, ui::key::MOUSE_LEFT2);
    });
    t->header()->setSectionsClickable(true);
    connect(t->header(), &QHeaderView::sectionClicked, this, [this, id](int section) {
        ui::Input in;
        in.kind = ui::Input::Kind::HeaderClick;
        in.control = id;
        in.row = section + 1;
        send(std::move(in));
    });
    // A right click is the model's key (a popup menu may follow).
    t->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(t, &QWidget::customContextMenuRequested, this, [this, id](const QPoint&) {
        if (state_.focus != id) {
            ui::Input f;
            f.kind = ui::Input::Kind::Focus;
            f.control = id;
            send(std::move(f));
        }
        ui::Input in;
        in.kind = ui::Input::Kind::Key;
        in.key = ui::key::MOUSE_RIGHT;
        send(std::move(in));
    });
    // Rows are dragged by Qt; what a drop means is the model's.
    t->setDragEnabled(true);
    t->setDragDropMode(QAbstractItemView::DragOnly);
    t->viewport()->setAcceptDrops(true);
    t->viewport()->installEventFilter(this);
    // The scroll bar's arrows and page areas at an end ask for the rows beyond.
    connect(t->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this, id, t](int action) {
        QScrollBar* sb = t->verticalScrollBar();
        const bool down = action == QAbstractSlider::SliderSingleStepAdd || action == QAbstractSlider::SliderPageStepAdd;
        const bool up = action == QAbstractSlider::SliderSingleStepSub || action == QAbstractSlider::SliderPageStepSub;
        const bool page = action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub;
        if ((down && sb->value() >= sb->maximum()) || (up && sb->value() <= sb->minimum()))
            scrollList(id, (down ? 1 : -1) * (page ? std::max(1, t->topLevelItemCount()) : 1));
    });
    items_[c.id].w = t;
    mapWidget(t, id);
    mapWidget(t->viewport(), id);
    return t;
}

QWidget* WindowView::makeSheet(const ControlState& c) {
    auto* tw = new QTabWidget;
    tw->setDocumentMode(false);
    items_[c.id].w = tw;
    mapWidget(tw, c.id);
    for (const auto& t : state_.controls) {
        if (t.type != ControlType::Tab || t.parent != c.id) continue;
        auto* page = new QWidget;
        auto* box = new QVBoxLayout(page);
        box->setContentsMargins(10, 10, 10, 10);
        layoutChildren(t.id, box, false);
        tw->addTab(page, qs(t.text));
        Item& it = items_[t.id];
        it.w = page;
        it.tabs = tw;
    }
    const int sheet = c.id;
    connect(tw, &QTabWidget::currentChanged, this, [this, sheet, tw](int index) {
        if (applying_ || index < 0) return;
        QWidget* page = tw->widget(index);
        for (const auto& [id, it] : items_)
            if (it.w == page && it.tabs == tw) {
                click(id);
                return;
            }
        (void)sheet;
    });
    return tw;
}

QWidget* WindowView::makeOption(const ControlState& c) {
    auto* g = new QGroupBox(qs(c.text));
    Item& it = items_[c.id];
    it.w = g;
    it.radios = new QButtonGroup(g);
    int count = 0;
    for (const auto& r : state_.controls)
        if (r.type == ControlType::Radio && r.parent == c.id) ++count;
    QBoxLayout* lay = count <= 3 ? static_cast<QBoxLayout*>(new QHBoxLayout(g))
                                 : static_cast<QBoxLayout*>(new QVBoxLayout(g));
    for (const auto& r : state_.controls) {
        if (r.type != ControlType::Radio || r.parent != c.id) continue;
        auto* b = new QRadioButton(qs(r.text));
        it.radios->addButton(b);
        lay->addWidget(b);
        const int rid = r.id;
        connect(b, &QRadioButton::clicked, this, [this, rid] { click(rid); });
        items_[r.id].w = b;
        mapWidget(b, rid);
    }
    lay->addStretch(1);
    return g;
}

// ------------------------------------------------------------------ apply

void WindowView::applyCommon(const ControlState& c, QWidget* w) {
    w->setEnabled(c.enabled);
    if (!c.tip.empty()) w->setToolTip(qs(c.tip));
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
    if (c.picture.empty()) return;
    const rt::Picture& pic = rt::compilePicture(c.picture);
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

void WindowView::applyRows(const ControlState& c) {
    auto* t = qobject_cast<QTreeWidget*>(items_[c.id].w);
    if (!t) return;
    const auto& cols = items_[c.id].columns;
    t->clear();
    QList<QTreeWidgetItem*> rows;
    for (const auto& r : c.rows) {
        auto* item = new QTreeWidgetItem;
        if (!cols.empty()) {
            const auto cells = ui::rowCells(cols, r);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const auto& cell = cells[i];
                item->setText(int(i), qs(cell.text));
                const char a = cols[i].align;
                item->setTextAlignment(int(i), (a == 'R' || a == 'D' ? Qt::AlignRight : a == 'C' ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
                if (cell.fg >= 0) item->setForeground(int(i), colourOf(cell.fg));
                if (cell.bg >= 0) item->setBackground(int(i), colourOf(cell.bg));
                if (QString icon = resolveImage(cell.icon); !icon.isEmpty()) item->setIcon(int(i), QIcon(icon));
                if (!cell.tip.empty()) item->setToolTip(int(i), qs(cell.tip));
            }
        } else {
            for (std::size_t i = 0; i < r.size(); ++i) item->setText(int(i), qs(r[i]));
        }
        // The row's own look; a cell's colours from the format win.
        if (std::size_t n = std::size_t(rows.size()); n < c.rowStyles.size()) {
            const ui::RowStyle& st = c.rowStyles[n];
            for (int i = 0; i < item->columnCount(); ++i) {
                if (st.fontColor >= 0 && item->data(i, Qt::ForegroundRole).isNull()) item->setForeground(i, colourOf(st.fontColor));
                if (st.background >= 0 && item->data(i, Qt::BackgroundRole).isNull()) item->setBackground(i, colourOf(st.background));
            }
            if (QString icon = resolveImage(st.icon); !icon.isEmpty()) item->setIcon(0, QIcon(icon));
        }
        rows << item;
    }
    t->addTopLevelItems(rows);
    if (cols.empty())
        for (int i = 0; i < t->columnCount() - 1; ++i) t->resizeColumnToContents(i);
}

void WindowView::applyControl(const ControlState& c, const ControlState* old) {
    auto found = items_.find(c.id);
    if (found == items_.end()) return;
    Item& it = found->second;
    const bool first = old == nullptr;
    auto changed = [&](auto member) { return first || !(old->*member == c.*member); };

    if (it.action) {
        if (c.type == ControlType::MenuItem || c.type == ControlType::ToolItem) {
            QString text = qs(c.text);
            if (!c.keyText.empty()) text += "\t" + qs(c.keyText);
            if (c.type == ControlType::ToolItem) text = withoutMarks(c.text);
            if (!c.text.empty() && c.text != "-") it.action->setText(text);
            if (QString icon = resolveImage(c.image); !icon.isEmpty()) it.action->setIcon(QIcon(icon));
            if (!c.tip.empty()) {
                it.action->setStatusTip(qs(c.tip));
                it.action->setToolTip(qs(c.tip));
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
        return;
    }
    if (c.type == ControlType::Tab) {
        if (!it.tabs) return;
        const int index = it.tabs->indexOf(it.w);
        it.tabs->setTabText(index, qs(c.text));
        it.tabs->setTabVisible(index, c.visible);
        it.tabs->setTabEnabled(index, c.enabled);
        if (!c.tip.empty()) it.tabs->setTabToolTip(index, qs(c.tip));
        return;
    }
    QWidget* w = it.w;
    if (!w) return;
    QWidget* shownPart = it.outer ? it.outer : w;
    if (c.type == ControlType::Image && it.outer) {
        // An image under a tile stays when the tile's button is hidden.
        shownPart->setVisible(c.visible);
        return;
    }
    if (c.type == ControlType::ToolBar) {
        w->setVisible(c.visible);
        return;
    }
    shownPart->setVisible(c.visible);
    applyCommon(c, w);

    switch (c.type) {
        case ControlType::Prompt:
            if (auto* l = qobject_cast<QLabel*>(w)) l->setText(l->buddy() ? qs(c.text) : withoutMarks(c.text));
            break;
        case ControlType::String:
            if (auto* l = qobject_cast<QLabel*>(w)) {
                l->setText(qs(c.value.empty() ? c.text : c.value));
                if (l->parentWidget() == statusBar())
                    l->setMinimumWidth(l->text().isEmpty() ? 0 : l->sizeHint().width());
            }
            break;
        case ControlType::Entry: {
            auto* e = qobject_cast<QLineEdit*>(w);
            if (changed(&ControlState::picture) || changed(&ControlState::masked) || changed(&ControlState::readOnly))
                applyPicture(c);
            if (typedOnSince(it.sent, c.value)) break;
            if (e->text() != qs(c.value)) e->setText(qs(c.value));
            break;
        }
        case ControlType::Text: {
            auto* t = qobject_cast<QPlainTextEdit*>(w);
            t->setReadOnly(c.readOnly);
            if (typedOnSince(it.sent, c.value)) break;
            if (t->toPlainText() != qs(c.value)) {
                t->setPlainText(qs(c.value));
                t->moveCursor(QTextCursor::End);
            }
            break;
        }
        case ControlType::Check:
            if (auto* b = qobject_cast<QCheckBox*>(w)) {
                b->setText(qs(c.text));
                b->setChecked(c.value == c.trueValue);
            }
            break;
        case ControlType::Radio:
            if (auto* b = qobject_cast<QRadioButton*>(w)) {
                b->setText(qs(c.text));
                if (const ControlState* opt = state_.control(c.parent)) b->setChecked(opt->value == radioValue(c));
            }
            break;
        case ControlType::Option:
            if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(qs(c.text));
            for (const auto& r : state_.controls)
                if (r.type == ControlType::Radio && r.parent == c.id)
                    if (auto* b = qobject_cast<QRadioButton*>(items_[r.id].w)) b->setChecked(c.value == radioValue(r));
            break;
        case ControlType::Group:
            if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(qs(c.text));
            break;
        case ControlType::DropList:
        case ControlType::DropCombo: {
            auto* b = qobject_cast<QComboBox*>(w);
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
                if (typedOnSince(it.sent, c.value)) break;
                if (b->currentText() != qs(c.value)) b->setEditText(qs(c.value));
            }
            break;
        }
        case ControlType::Spin: {
            auto* s = qobject_cast<QDoubleSpinBox*>(w);
            int places = 0;
            if (!c.picture.empty()) {
                const rt::Picture& pic = rt::compilePicture(c.picture);
                if (pic.kind == rt::Picture::Kind::Number) places = pic.places;
            }
            s->setDecimals(places);
            s->setSingleStep(c.step > 0 ? c.step : 1);
            if (c.max > c.min) s->setRange(c.min, c.max);
            else s->setRange(-1e12, 1e12);
            s->setReadOnly(c.readOnly);
            QString v = qs(c.value);
            v.remove(',');
            if (!it.sent.empty() && std::find(it.sent.begin(), it.sent.end(), c.value) != it.sent.end()) {
                it.sent.clear();
                break;
            }
            it.sent.clear();
            s->setValue(v.toDouble());
            break;
        }
        case ControlType::Button:
            if (auto* b = qobject_cast<QPushButton*>(w)) {
                b->setText(b->objectName() == "tileButton" ? tileCaption(qs(c.text)) : qs(c.text));
                if (b->objectName() != "tileButton") {
                    b->setDefault(c.isDefault);
                    b->setFlat(c.flat);
                    if (QString icon = resolveImage(c.image); !icon.isEmpty()) b->setIcon(QIcon(icon));
                }
            }
            break;
        case ControlType::List: {
            auto* t = qobject_cast<QTreeWidget*>(w);
            if (!first && (changed(&ControlState::columns) || changed(&ControlState::format))) applyHeadings(t, c);
            if (changed(&ControlState::rows) || changed(&ControlState::picture)) applyRows(c);
            if (c.selected >= 1 && c.selected <= t->topLevelItemCount()) {
                QTreeWidgetItem* item = t->topLevelItem(c.selected - 1);
                if (t->currentItem() != item) t->setCurrentItem(item);
                t->scrollToItem(item);
            } else {
                t->setCurrentItem(nullptr);
            }
            break;
        }
        case ControlType::Sheet: {
            auto* tw = qobject_cast<QTabWidget*>(w);
            auto sel = items_.find(c.selected);
            if (sel != items_.end() && sel->second.tabs == tw) tw->setCurrentWidget(sel->second.w);
            break;
        }
        case ControlType::Image: {
            auto* l = qobject_cast<QLabel*>(w);
            QPixmap px(resolveImage(c.image));
            if (!px.isNull()) {
                if (c.hint.w > 0 && c.hint.h > 0)
                    px = px.scaled(fromUnits(c.hint.w, c.hint.h), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                l->setPixmap(px);
            } else if (c.hint.w > 0 && c.hint.h > 0) {
                l->setMinimumSize(fromUnits(c.hint.w, c.hint.h));
            }
            break;
        }
        case ControlType::Progress: {
            auto* p = qobject_cast<QProgressBar*>(w);
            const int lo = int(c.min), hi = c.max > c.min ? int(c.max) : 100;
            p->setRange(lo, hi);
            p->setValue(std::clamp(qs(c.value).toInt(), lo, hi));
            break;
        }
        default: break;
    }
}

void WindowView::applyFocus() {
    auto it = items_.find(state_.focus);
    if (it == items_.end() || !it->second.w) return;
    QWidget* w = it->second.w;
    if (w->hasFocus()) return;
    const bool was = applying_;
    applying_ = true;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
    applying_ = was;
}

void WindowView::apply(const ui::WindowChange& ch) {
    applying_ = true;
    if (ch.propsChanged) {
        const auto& p = ch.props;
        if (p.title != state_.props.title)
            setWindowTitle(p.title.empty() ? QApplication::applicationName() : withoutMarks(p.title));
        const bool moved = !(p.rect == state_.props.rect) && p.rect.w > 0 && p.rect.h > 0 &&
                           presented_ && !(p.rect == toUnits(geometry()));
        state_.props = p;
        if (moved) {
            const QSize s = fromUnits(p.rect.w, p.rect.h);
            const QSize o = fromUnits(p.rect.x, p.rect.y);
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
    applyFocus();
    applying_ = false;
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
    const auto& p = state_.props;
    QScreen* scr = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect avail = scr ? scr->availableGeometry() : QRect(0, 0, 1366, 768);
    auto* scroll = qobject_cast<QScrollArea*>(centralWidget());
    QSize want = scroll && scroll->widget() ? scroll->widget()->sizeHint() : sizeHint();
    if (menuWidget()) want.rheight() += menuWidget()->sizeHint().height();
    for (auto* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) want.rheight() += bar->sizeHint().height();
    if (p.kind == ui::WindowKind::Frame) {
        want.rheight() += statusBar()->sizeHint().height();
        want = want.expandedTo(QSize(avail.width() * 3 / 4, avail.height() * 3 / 4));
    }
    want += QSize(4, 4);
    if (p.kind == ui::WindowKind::Progress) want.setWidth(std::max(want.width(), 420));
    if (p.rect.w > 0 && p.rect.h > 0) want = want.expandedTo(fromUnits(p.rect.w, p.rect.h));
    want = want.boundedTo(avail.size() - QSize(16, 40));
    resize(want);
    QPoint at;
    const QSize origin = fromUnits(p.rect.x, p.rect.y);
    const QRect asked(QPoint(origin.width(), origin.height()), want);
    if ((p.rect.x || p.rect.y) && avail.contains(asked.topLeft()) && avail.contains(asked.bottomRight())) {
        at = asked.topLeft();
    } else {
        const QRect over = parentWidget() && parentWidget()->isVisible() ? parentWidget()->frameGeometry() : avail;
        at = over.center() - QPoint(want.width() / 2, want.height() / 2);
        at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() - want.width())));
        at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() - want.height())));
    }
    move(at);
    show();
    raise();
    activateWindow();
    applyFocus();
    presented_ = true;
}

void WindowView::closeByModel() {
    closingByModel_ = true;
    resyncTimer_.stop();
    movedTimer_.stop();
    QWidget* owner = parentWidget();
    hide();
    if (owner && owner->isVisible()) owner->activateWindow();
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
    if (presented_ && !closingByModel_) movedTimer_.start();
}

// ------------------------------------------------------------ user input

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

void WindowView::choose(int id, int row, int key) {
    if (applying_) return;
    ui::Input in;
    in.kind = ui::Input::Kind::Choose;
    in.control = id;
    in.row = row;
    in.key = key;
    send(std::move(in));
}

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
        case Qt::Key_Tab: code = k::TAB; forward = true; break;
        case Qt::Key_Backtab: code = k::TAB; shift = true; forward = true; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: code = k::ENTER; forward = true; break;
        case Qt::Key_Escape: code = k::ESC; forward = true; break;
        case Qt::Key_Up: code = k::UP; forward = t != ControlType::Text && !(combo && alt); break;
        case Qt::Key_Down: code = k::DOWN; forward = t != ControlType::Text && !(combo && alt); break;
        case Qt::Key_PageUp: code = k::PGUP; forward = t == ControlType::List; break;
        case Qt::Key_PageDown: code = k::PGDN; forward = t == ControlType::List; break;
        case Qt::Key_Home: code = k::HOME; forward = t == ControlType::List; break;
        case Qt::Key_End: code = k::END; forward = t == ControlType::List; break;
        case Qt::Key_Left: code = k::LEFT; break;
        case Qt::Key_Right: code = k::RIGHT; break;
        case Qt::Key_Insert: code = k::INSERT; break;
        case Qt::Key_Delete: code = k::DEL; break;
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
    if (!forward && (ctrl || alt) && code) {
        // What is left with Ctrl or Alt is the program's, except editing keys.
        const bool editable = ui::takesTyping(t);
        const bool editKey = ctrl && !alt &&
                             (code == 'A' || code == 'C' || code == 'V' || code == 'X' || code == 'Z' ||
                              code == 'Y' || code == k::LEFT || code == k::RIGHT || code == k::HOME ||
                              code == k::END || code == k::BACKSPACE || code == k::DEL || code == k::INSERT);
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
    const bool pressable = c->type == ControlType::Button || c->type == ControlType::Check ||
                           c->type == ControlType::Radio;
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

// Drops of a row of another list of this window onto a list.
bool WindowView::eventFilter(QObject* target, QEvent* e) {
    const auto type = e->type();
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
