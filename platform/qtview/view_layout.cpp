// Where each control of a window goes: rows of a form, button rows, tiles, sheets.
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

#include "platform/qtview/view_support.hpp"

namespace clinora::qtview {

using ui::ControlState;
using ui::ControlType;
using namespace view;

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

}  // namespace clinora::qtview
