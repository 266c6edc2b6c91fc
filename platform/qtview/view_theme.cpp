/*
 * Builds one Qt style sheet text from the active scheme's colours, read from the theme engine at
 * each call. The colours are written into the text as fixed values, so a string obtained earlier
 * doesn't follow a later change of scheme.
 */
#include "platform/qtview/view_theme.hpp"

#include "platform/qtview/view_support.hpp"
#include "platform/ui/theme.hpp"

namespace clinora::qtview::view {

// Colours come as 0x00BBGGRR and go through colourOf to reach the sheet as "#rrggbb": 0x00B56F2F
// gives "#2f6fb5".
QString schemeStyleSheet() {
    const ui::ThemeEngine& t = ui::theme();
    if (!t.IsThemeActive()) return {};
    auto c = [&](int index) { return colourOf(t.GetColor(index)).name(); };
    // 17: the scheme's frame; 24: light face for tabs and headings; 21: hot
    // tracking; 15: white; 12: the window's face, for what cannot be edited.
    const QString frame = c(17), face = c(24), hot = c(21), white = c(15), flat = c(12);
    // The six arguments fill %1 to %6 by position, so their order must match the numbers in the
    // text. The selected tab shares %5 with the pane, and the pane's top of -1px slides it under
    // the tabs, so the two join without a line. A combo box's 18px right padding keeps its text
    // clear of the 16px drop button. The heading's hover rule wins although the plain one comes
    // later, because a state makes a selector more specific.
    return QString(
               "QTabWidget::pane { border: 1px solid %1; background: %5; top: -1px; }"
               "QTabBar::tab { background: %2; border: 1px solid %1; border-bottom: none; padding: 4px 10px; "
               "margin-right: 1px; border-top-left-radius: 3px; border-top-right-radius: 3px; }"
               "QTabBar::tab:selected { background: %5; }"
               "QTabBar::tab:hover:!selected { background: %3; }"
               "QLineEdit, QAbstractSpinBox, QPlainTextEdit, QTextEdit { border: 1px solid %1; "
               "background: %4; padding: 1px 2px; }"
               "QLineEdit:disabled, QLineEdit:read-only, QAbstractSpinBox:disabled { background: %5; }"
               "QComboBox { border: 1px solid %1; background: %4; padding: 1px 18px 1px 3px; }"
               "QComboBox::drop-down { border-left: 1px solid %1; width: 16px; background: %2; }"
               // The drop and spin buttons and the heading under the mouse light up.
               "QComboBox::drop-down:hover { background: %3; }"
               "QAbstractSpinBox::up-button, QAbstractSpinBox::down-button { background: %2; "
               "border-left: 1px solid %1; width: 16px; }"
               "QAbstractSpinBox::up-button:hover, QAbstractSpinBox::down-button:hover { background: %3; }"
               "QComboBox::down-arrow, QAbstractSpinBox::down-arrow { image: url(:/style/arrow-down.xpm); }"
               "QAbstractSpinBox::up-arrow { image: url(:/style/arrow-up.xpm); }"
               "QHeaderView::section:hover { background: %3; }"
               "QAbstractItemView { border: 1px solid %1; }"
               "QHeaderView::section { background: %2; border: none; border-right: 1px solid %1; "
               "border-bottom: 1px solid %1; padding: 2px 4px; }"
               "QCheckBox:hover, QRadioButton:hover { color: %6; }")
        .arg(frame, face, hot, white, flat, c(26));
}

}  // namespace clinora::qtview::view
