#pragma once
// Helpers the parts of the window view share. Internal to qtview.
#include <QFileInfo>
#include <QFrame>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QString>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "platform/qtview/window_view.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/model.hpp"

namespace clinora::qtview::view {

using ui::ControlState;
using ui::ControlType;

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
// A tip's "|" breaks its line, as in the system's messages.
inline QString tipText(const std::string& s) { return qs(s).replace(QLatin1Char('|'), QLatin1Char('\n')); }

// Fits a list column to its widest text, the heading included (heading + 2,
// each row + 1, an icon's room in a column that shows one), for a double
// click on the column's right-hand border. A hidden (width 0) or fixed
// column keeps its width. Returns the width the column has afterwards.
int fitColumnToContents(QTreeWidget* t, int column);

// 0x00BBGGRR, red in the low byte.
inline QColor colourOf(std::int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A caption's "&" marks its keyboard letter; where Qt shows no letter (a
// label without a buddy) the marks go and "&&" stays one "&".
inline QString withoutMarks(const std::string& text) {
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

// A title that is a procedure's name ("Diagnosticos_Brw", "UpdateDiagnosticos")
// is shown as words ("Diagnosticos"); no title is the program's name.
inline QString shownTitle(const ui::WindowProps& p, const QString& program) {
    QString t = withoutMarks(p.title).trimmed();
    if (t.isEmpty()) return program;
    const bool identifier = !t.contains(' ') && (t.contains('_') || t == QString::fromStdString(p.procedure));
    if (!identifier) return t;
    for (const char* suffix : {"_brw", "_frm", "_win", "_src", "_upd"})
        if (t.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) t.chop(4);
    for (const char* prefix : {"Update_", "Update", "Upd_"})
        if (t.startsWith(QLatin1String(prefix)) && t.size() > int(qstrlen(prefix))) {
            t = t.mid(int(qstrlen(prefix)));
            break;
        }
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == '_') {
            out += ' ';
            continue;
        }
        if (i > 0 && t[i].isUpper() && t[i - 1].isLower()) out += ' ';
        out += t[i];
    }
    out = out.simplified();
    if (!out.isEmpty()) out[0] = out[0].toUpper();
    return out.isEmpty() ? program : out;
}

// "Tab 1": a tab the model gave no caption of its own.
inline bool isPlaceholderTab(const std::string& text) {
    const QString t = withoutMarks(text).trimmed();
    if (t.isEmpty()) return true;
    if (!t.startsWith(QLatin1String("Tab"))) return false;
    const QString n = t.mid(3).trimmed();
    bool number = false;
    n.toInt(&number);
    return number;
}

// The model's key for a mouse button pressed once or twice, with the
// modifiers held (Shift+MouseLeft); 0 for a button the model has no key for.
inline int mouseKeyOf(Qt::MouseButton button, Qt::KeyboardModifiers mods, bool twice) {
    namespace k = ui::key;
    int code = 0;
    if (button == Qt::LeftButton) code = twice ? k::MOUSE_LEFT2 : k::MOUSE_LEFT;
    if (button == Qt::RightButton) code = twice ? k::MOUSE_RIGHT2 : k::MOUSE_RIGHT;
    if (button == Qt::MiddleButton && !twice) code = k::MOUSE_CENTER;
    if (!code) return 0;
    if (mods & Qt::ShiftModifier) code |= k::SHIFT;
    if (mods & Qt::ControlModifier) code |= k::CTRL;
    if (mods & Qt::AltModifier) code |= k::ALT;
    return code;
}

// The program's own drawing for a picture the windows name ("MarkYes.ico",
// "~buscar.ico"), by its name in any case and with any extension; empty
// when it carries none of that name.
QString embeddedPicture(const QString& fileName);

// The icon of a picture file for a list's rows: the rows that show one of
// the program's drawings share one icon, drawn once.
QIcon pictureIcon(const QString& file);

// Picture files are named as the Windows install had them
// ("C:\Halvane\Imagenes\Undo.bmp", "~MarkYes.ico" for one linked into the
// program): tried as given, with "/" separators, and by their file name in
// the program's "Imagenes" folder; without such a file, the program's own
// drawing of that name.
inline QString resolveImage(const std::string& file) {
    if (file.empty()) return {};
    QString p = qs(file);
    if (QFileInfo::exists(p)) return p;
    p.replace('\\', '/');
    if (p.startsWith('~')) p.remove(0, 1);
    if (QFileInfo::exists(p)) return p;
    const QString name = QFileInfo(p).fileName();
    for (const char* dir : {"Imagenes", "imagenes", "images"}) {
        const QString c = QString::fromLatin1(dir) + "/" + name;
        if (QFileInfo::exists(c)) return c;
    }
    return embeddedPicture(name);
}

// Tiles whose picture is missing keep the colour the picture had.
inline QString tileColour(const std::string& image) {
    const QString f = qs(image).toUpper();
    if (f.contains("AZUL")) return "#2f6fb5";
    if (f.contains("VERDE")) return "#3a9a5b";
    if (f.contains("MORADO")) return "#7b4fa0";
    if (f.contains("NARANJA")) return "#e08a2e";
    return "#4a6d8c";
}

inline bool isChrome(ControlType t) {
    return t == ControlType::Menu || t == ControlType::MenuItem || t == ControlType::ToolBar ||
           t == ControlType::ToolItem || t == ControlType::Tab || t == ControlType::Radio;
}

// What a user clicks or types into: these must stay where they are while
// other controls show and hide.
inline bool clickable(const ui::ControlState& c) {
    switch (c.type) {
    case ControlType::Button:
    case ControlType::Check:
    case ControlType::Radio:
    case ControlType::Entry:
    case ControlType::Text:
    case ControlType::DropList:
    case ControlType::DropCombo:
    case ControlType::Spin:
    case ControlType::List:
    case ControlType::Tab:
    case ControlType::Region: return true;
    default: return false;
    }
}

inline bool isFormField(ControlType t) {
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

// Lists put their window, control and the dragged row into what they drag,
// so a drop knows where the row came from.
class ListTree : public QTreeWidget {
public:
    int window = 0, control = 0;
    // The last press on the list: Qt's row signals do not tell which button
    // and modifiers made them, and the model's key says both.
    Qt::MouseButton pressedButton = Qt::NoButton;
    Qt::KeyboardModifiers pressedModifiers;
    // The first column stays in place while the list scrolls sideways (a
    // format's "F" on it): a view of the same rows drawn over it, which
    // takes no press of its own but a click on its heading.
    void keepFirstColumn(bool keep);

protected:
    void resizeEvent(QResizeEvent* e) override {
        QTreeWidget::resizeEvent(e);
        placeKeptColumn();
    }
    void mousePressEvent(QMouseEvent* e) override {
        pressedButton = e->button();
        pressedModifiers = e->modifiers();
        QTreeWidget::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        pressedButton = e->button();
        pressedModifiers = e->modifiers();
        QTreeWidget::mouseDoubleClickEvent(e);
    }
    // A value cut at its column's width (a patient's name in a day of the
    // month) shows whole in a tip; other cells keep the list's own tip.
    bool viewportEvent(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const QModelIndex at = indexAt(help->pos());
            const QString text = at.isValid() ? at.data(Qt::DisplayRole).toString() : QString();
            if (!text.isEmpty() && !at.data(Qt::ToolTipRole).isValid()) {
                const QVariant f = at.data(Qt::FontRole);
                const QFontMetrics fm(f.isValid() ? f.value<QFont>() : font());
                const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
                const QRect cell = visualRect(at);
                if (fm.horizontalAdvance(text) + margin > cell.width()) {
                    QToolTip::showText(help->globalPos(), text, viewport(), cell);
                    return true;
                }
            }
        }
        return QTreeWidget::viewportEvent(e);
    }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        QMimeData* m = QTreeWidget::mimeData(items);
        if (m && !items.isEmpty())
            m->setData(ListRowMime, QByteArray::number(window) + ' ' + QByteArray::number(control) + ' ' +
                                        QByteArray::number(indexOfTopLevelItem(items.front()) + 1));
        return m;
    }

private:
    void placeKeptColumn();
    QTreeView* kept_ = nullptr;
};

// Tile captions are short lines: a long one breaks at the blank or dash
// nearest its middle ("clientes-" / "pacientes").
inline QString tileCaption(QString text) {
    if (text.size() <= 12) return text;
    int best = -1;
    for (int i = 1; i + 1 < text.size(); ++i)
        if ((text[i] == ' ' || text[i] == '-') &&
            (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)))
            best = i;
    if (best < 0) return text;
    return text[best] == ' ' ? text.left(best) + "\n" + text.mid(best + 1)
                             : text.left(best + 1) + "\n" + text.mid(best + 1);
}

inline bool isTileButton(const ControlState& c, const ControlState* before) {
    if (c.type != ControlType::Button || !c.flat) return false;
    return !c.image.empty() || (before && before->type == ControlType::Image);
}

// A region: an area that takes clicks.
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

inline std::string radioValue(const ControlState& r) { return r.value; }

// A text the user typed comes back from the model; when a later one is
// still on its way the screen keeps what the user has typed since.
inline bool typedOnSince(std::deque<std::string>& sent, const std::string& value) {
    auto pos = std::find(sent.begin(), sent.end(), value);
    if (pos == sent.end()) {
        sent.clear();  // the model's own text
        return false;
    }
    const bool latest = pos + 1 == sent.end();
    sent.erase(sent.begin(), pos + 1);
    return !latest;
}

// A status line's value. One of a few characters (a date, a user, a tax id)
// always shows whole; a longer one (a company's name) gives way where the
// line is short, cut with "…" and whole in its tip, so that no value runs
// into the next.
inline constexpr int kShortStatusChars = 16;

class StatusValueLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        const QRect r = contentsRect();
        if (fontMetrics().horizontalAdvance(text()) <= r.width()) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
                              fontMetrics().elidedText(text(), Qt::ElideRight, r.width()), foregroundRole());
    }
};

// After a status value's text changed: how narrow it may become, and its tip.
inline void fitStatusValue(QLabel* l) {
    const QString t = l->text();
    const int whole = t.isEmpty() ? 0 : l->sizeHint().width();
    const bool givesWay = t.size() > kShortStatusChars && dynamic_cast<StatusValueLabel*>(l);
    if (givesWay) {
        const QMargins m = l->contentsMargins();
        const int least = l->fontMetrics().horizontalAdvance(t.left(kShortStatusChars / 2) + QChar(0x2026));
        l->setMinimumWidth(std::min(whole, least + m.left() + m.right()));
    } else {
        l->setMinimumWidth(whole);
    }
    // The tip says what the value cannot show; a tip of the model's stays.
    if (givesWay || l->property("tipIsText").toBool()) l->setToolTip(givesWay ? t : QString());
    l->setProperty("tipIsText", givesWay);
}

}  // namespace clinora::qtview::view
