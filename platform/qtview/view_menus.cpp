// Menus, popup menus and tool bars.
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

// A popup menu is a context menu of its own, shown at the pointer while the
// model has it visible; closing it without a choice tells the model (a click
// on the menu), which hides it.
QMenu* WindowView::makeMenu(const ControlState& c) {
    // The parent needs its entry in items_ already, so it has to stand before this control in the
    // list. count() is asked first because operator[] would add an empty entry for an unknown id.
    QMenu* parent = c.parent && items_.count(c.parent) ? items_[c.parent].menu : nullptr;
    // The parent decides before the popup flag: a control with both becomes an ordinary submenu.
    if (parent) return parent->addMenu(qs(c.text));
    if (!c.popup) return menuBar()->addMenu(qs(c.text));
    auto* m = new QMenu(this);
    const int id = c.id;
    // aboutToHide comes at every close and, when an entry was chosen, before that entry's
    // triggered. The zero timer puts the menu's click behind it, so the model hears the choice
    // first. The id is copied because c is only a reference.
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
                // A separator without a parent menu gets no action, so it.action can be null for a
                // menu item.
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
            QToolBar* bar = c.parent && items_.count(c.parent) ? qobject_cast<QToolBar*>(items_[c.parent].w) : lastBar;
            // A parent that is no tool bar, or no bar so far, opens an untitled one. It becomes
            // lastBar, so three items without a parent share one bar instead of opening three.
            if (!bar) bar = lastBar = addToolBar(QString());
            it.action = bar->addAction(withoutMarks(c.text));
            const int id = c.id;
            connect(it.action, &QAction::triggered, this, [this, id] { click(id); });
            break;
        }
        default: break;
        }
    }
    // statusBar() makes the bar on its first call, so this line is what gives a Frame one;
    // neededSize() finds it as a child and adds its height.
    if (state_.props.kind == ui::WindowKind::Frame) statusBar()->setSizeGripEnabled(true);
}

}  // namespace clinora::qtview
