#include "platform/qtview/dialogs.hpp"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/qtview/gui_call.hpp"
#include "platform/qtview/help/help_viewer.hpp"
#include "platform/qtview/view_support.hpp"
#include "platform/report/output.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/locale.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/message_details.hpp"

namespace clinora::qtview {
namespace {

using view::qs;

// Boxes and dialogs sit over the window the user is looking at.
QWidget* dialogParent() {
    // A window the model has just closed is hidden at once, while the window
    // system may still call it the active one: a dialog over it would go with it.
    if (QWidget* m = QApplication::activeModalWidget(); m && m->isVisible()) return m;
    if (QWidget* a = QApplication::activeWindow(); a && a->isVisible()) return a;
    QWidget* last = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !w->windowFlags().testFlag(Qt::ToolTip)) last = w;
    return last;
}

QMessageBox::Icon boxIcon(rt::Icon i) {
    switch (i) {
    case rt::Icon::Information:
    case rt::Icon::Asterisk: return QMessageBox::Information;
    case rt::Icon::Exclamation: return QMessageBox::Warning;
    case rt::Icon::Question: return QMessageBox::Question;
    case rt::Icon::Hand: return QMessageBox::Critical;
    case rt::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::ButtonRole roleOf(unsigned b) {
    switch (b) {
    case rt::BUTTON_OK:
    case rt::BUTTON_YES:
    case rt::BUTTON_RETRY: return QMessageBox::AcceptRole;
    case rt::BUTTON_NO: return QMessageBox::NoRole;
    case rt::BUTTON_CANCEL:
    case rt::BUTTON_ABORT: return QMessageBox::RejectRole;
    case rt::BUTTON_HELP: return QMessageBox::HelpRole;
    default: return QMessageBox::ActionRole;
    }
}

// The X server's keyboard focus straight to a window of ours (which has it
// now, in a box of its own); elsewhere the window system's activation does.
void giveKeyboard(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !w->windowHandle()) return;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(w->winId()), XCB_CURRENT_TIME);
    xcb_flush(c);
}

// The window-system time of the user's last key or click, in milliseconds.
std::uint64_t lastInput = 0;

// A box that comes up while the user is typing (a refusal of the field just
// clicked) would take the rest of what they type: a blank presses its button,
// a letter answers "&Si" or "&No", and what follows lands in the field the box
// sends the focus to. Keys that go on the typing the box came in the middle
// of, each within a moment of the one before, are dropped; the first after a
// pause (the user has read the box) answers it.
class TypeAheadGuard final : public QObject {
public:
    static constexpr std::uint64_t kPause = 500;
    TypeAheadGuard(QWidget* box, std::uint64_t last) : QObject(box), box_(box), last_(last) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        const QEvent::Type t = e->type();
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != box_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (t == QEvent::KeyRelease) return dropped_.erase(k->key()) > 0;
        // Keys made by a program carry no time: nothing tells them typed ahead.
        if (over_ || k->timestamp() == 0) return false;
        if (last_ == 0 || k->timestamp() < last_ || k->timestamp() - last_ >= kPause) {
            over_ = true;
            return false;
        }
        if (t == QEvent::KeyPress) {
            last_ = k->timestamp();
            dropped_.insert(k->key());
        }
        e->accept();
        return true;
    }

private:
    QWidget* box_;
    std::uint64_t last_;
    bool over_ = false;
    std::set<int> dropped_;
};

// A message box the window manager neither places nor maps: a window manager
// under load maps a new window seconds late, while a refusal must say why at
// once. The box draws its own frame and title, and moves by its title.
class OwnBox final : public QMessageBox {
public:
    explicit OwnBox(QWidget* parent) : QMessageBox(parent) {}

    // After the modality, which gives the box its dialog flags again.
    void bypassWindowManager() { setWindowFlag(Qt::BypassWindowManagerHint, true); }

    // The title goes in a band above what the box shows; the box's own
    // layout keeps its rows and only starts lower.
    void addTitle() {
        title_ = new QLabel(windowTitle(), this);
        title_->setObjectName(QStringLiteral("boxTitle"));
        QFont bold = title_->font();
        bold.setBold(true);
        title_->setFont(bold);
        title_->setAlignment(Qt::AlignCenter);
        title_->setAutoFillBackground(true);
        QPalette pal = title_->palette();
        pal.setColor(QPalette::Window, palette().color(QPalette::Highlight));
        pal.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
        title_->setPalette(pal);
        title_->setCursor(Qt::SizeAllCursor);
        title_->installEventFilter(this);
        if (QLayout* l = layout()) {
            QMargins m = l->contentsMargins();
            m.setTop(m.top() + titleHeight());
            l->setContentsMargins(m);
        }
    }

protected:
    int titleHeight() const { return title_ ? title_->fontMetrics().height() + 8 : 0; }
    void resizeEvent(QResizeEvent* e) override {
        QMessageBox::resizeEvent(e);
        if (title_) title_->setGeometry(1, 1, width() - 2, titleHeight());
    }
    void paintEvent(QPaintEvent* e) override {
        QMessageBox::paintEvent(e);
        QPainter p(this);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == title_) {
            if (e->type() == QEvent::MouseButtonPress) {
                grab_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - pos();
                dragging_ = true;
                return true;
            }
            if (e->type() == QEvent::MouseMove && dragging_) {
                move(static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - grab_);
                return true;
            }
            if (e->type() == QEvent::MouseButtonRelease) dragging_ = false;
        }
        return QMessageBox::eventFilter(o, e);
    }

private:
    QLabel* title_ = nullptr;
    QPoint grab_;
    bool dragging_ = false;
};

QPrinter* printer() {
    static QPrinter* p = new QPrinter(QPrinter::HighResolution);  // lives as long as the program
    return p;
}

}  // namespace

void noteInputTime(std::uint64_t time) {
    if (time) lastInput = time;
}

unsigned showMessageBox(const rt::MessageRequest& request) {
    const unsigned buttons = request.buttons ? request.buttons : unsigned(rt::BUTTON_OK);
    const unsigned def = request.defaultButton ? request.defaultButton : rt::firstButton(buttons);
    return waitOnGui<unsigned>(
        [request, buttons, def](std::function<void(unsigned)> done) {
            auto* box = new OwnBox(dialogParent());
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowTitle(qs(request.title));
            const std::size_t mark = request.text.find(ui::kDetailsMark);
            box->setText(qs(ui::messageLines(request.text.substr(0, mark))));
            if (mark != std::string::npos) box->setDetailedText(qs(ui::messageLines(request.text.substr(mark + 1))));
            box->setIcon(boxIcon(request.icon));
            box->setWindowModality(Qt::ApplicationModal);
            box->bypassWindowManager();
            // The box is as wide as its title needs, so the title is never cut.
            if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
                const int titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + 140;
                grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                              grid->rowCount(), 0, 1, grid->columnCount());
            }
            box->addTitle();
            std::map<QAbstractButton*, unsigned> values;
            QAbstractButton* escape = nullptr;
            unsigned count = 0;
            for (unsigned b = 1; b <= rt::BUTTON_HELP; b <<= 1) {
                if (!(buttons & b)) continue;
                // "&Si": Alt+S or S alone answers; "Aceptar" has no letter.
                QPushButton* pb = box->addButton(qs(rt::buttonCaption(b)), roleOf(b));
                values[pb] = b;
                ++count;
                if (b == def) box->setDefaultButton(pb);
                if (b == rt::BUTTON_CANCEL || (b == rt::BUTTON_NO && !escape)) escape = pb;
            }
            if (!escape && count == 1) escape = values.begin()->first;
            if (escape) box->setEscapeButton(escape);
            QObject::connect(box, &QMessageBox::buttonClicked, box, [values, done](QAbstractButton* b) {
                auto it = values.find(b);
                if (it != values.end()) done(it->second);
            });
            // Closed without a button (window manager close): Esc's answer, or the default.
            QObject::connect(box, &QObject::destroyed, [done, def] { done(def); });
            // The window under it takes the keyboard back: without a window manager to
            // hand it on, the keys typed next would reach no window. The box holds the
            // keyboard itself, so it gives it back itself, before it goes: a window
            // manager under load would hand it back late, and the keys typed meanwhile be lost.
            QObject::connect(box, &QMessageBox::buttonClicked, box, [box] {
                if (QWidget* under = box->parentWidget(); under && under->isVisible()) giveKeyboard(under->window());
            });
            QObject::connect(box, &QDialog::finished, box, [box] {
                if (QWidget* under = box->parentWidget(); under && under->isVisible()) under->activateWindow();
            });
            new TypeAheadGuard(box, lastInput);
            box->open();
            // The keyboard answers the box at once, from its default button.
            box->raise();
            box->activateWindow();
            if (QPushButton* d = box->defaultButton()) d->setFocus(Qt::ActiveWindowFocusReason);
        },
        def);
}

std::string fileFilters(const std::string& mask) {
    if (mask.empty()) return {};
    QStringList parts = qs(mask).split('|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i].trimmed() + " (" + patterns.simplified() + ")";
    }
    if (parts.size() % 2 == 1 && !parts.last().isEmpty()) {
        // A bare pattern without a description.
        QString p = parts.last();
        p.replace(';', ' ');
        filters << p.simplified();
    }
    return filters.join(";;").toStdString();
}

std::string chooseFile(const FileRequest& r) {
    return waitOnGui<std::string>(
        [r](std::function<void(std::string)> done) {
            auto* d = new QFileDialog(dialogParent(), qs(r.title));
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->setOption(QFileDialog::DontUseNativeDialog, true);
            d->setDirectory(r.folder.empty() ? QDir::currentPath() : qs(r.folder));
            if (r.folderOnly) {
                d->setFileMode(QFileDialog::Directory);
                d->setOption(QFileDialog::ShowDirsOnly, true);
            } else {
                d->setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
                d->setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
                const std::string f = fileFilters(r.mask);
                if (!f.empty()) d->setNameFilters(qs(f).split(";;"));
            }
            if (!r.defaultName.empty()) d->selectFile(qs(r.defaultName));
            d->setWindowModality(Qt::ApplicationModal);
            QObject::connect(d, &QFileDialog::finished, d, [d, done](int result) {
                const QStringList files = d->selectedFiles();
                if (result == QDialog::Accepted && !files.isEmpty())
                    done(QDir::toNativeSeparators(files.first()).toStdString());
                else
                    done({});
            });
            QObject::connect(d, &QObject::destroyed, [done] { done({}); });
            d->open();
        },
        std::string());
}

bool printerSetup() {
    return waitOnGui<bool>(
        [](std::function<void(bool)> done) {
            auto* d = new QPrintDialog(printer(), dialogParent());
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->setWindowTitle(QObject::tr("Configurar impresora"));
            d->setWindowModality(Qt::ApplicationModal);
            QObject::connect(d, &QDialog::finished, d, [done](int r) {
                // What the dialog chose, for whoever prints next.
                if (r == QDialog::Accepted) {
                    const QPrinter* p = printer();
                    report::PrinterChoice c;
                    if (p->outputFormat() == QPrinter::PdfFormat)
                        c.file = p->outputFileName().toStdString();
                    else
                        c.printer = p->printerName().toStdString();
                    c.copies = std::max(1, p->copyCount());
                    report::setChosenPrinter(c);
                }
                done(r == QDialog::Accepted);
            });
            QObject::connect(d, &QObject::destroyed, [done] { done(false); });
            d->open();
        },
        false);
}

std::string printerName() {
    // The printer belongs to the GUI thread, like its dialog.
    return waitOnGui<std::string>(
        [](std::function<void(std::string)> done) { done(printer()->printerName().toStdString()); }, std::string());
}

std::int32_t pickDate(std::int32_t start, const std::string& title) {
    if (start <= 0 || !rt::isValidDate(start)) start = rt::today();
    const rt::Ymd ymd = rt::splitDate(start);
    const QDate first(ymd.year, ymd.month, ymd.day);
    return waitOnGui<std::int32_t>(
        [first, title](std::function<void(std::int32_t)> done) {
            auto* d = new QDialog(dialogParent());
            d->setAttribute(Qt::WA_DeleteOnClose);
            d->setObjectName("calendar");
            d->setWindowTitle(qs(title));
            d->setWindowModality(Qt::ApplicationModal);
            auto* lay = new QVBoxLayout(d);
            auto* cal = new QCalendarWidget;
            cal->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
            cal->setFirstDayOfWeek(Qt::Monday);
            cal->setGridVisible(true);
            cal->setSelectedDate(first.isValid() ? first : QDate::currentDate());
            lay->addWidget(cal);
            auto* buttons = new QDialogButtonBox;
            buttons->addButton(qs(rt::buttonText(rt::BUTTON_OK)), QDialogButtonBox::AcceptRole);
            buttons->addButton(qs(rt::buttonText(rt::BUTTON_CANCEL)), QDialogButtonBox::RejectRole);
            lay->addWidget(buttons);
            QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
            QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
            QObject::connect(cal, &QCalendarWidget::activated, d, &QDialog::accept);
            QObject::connect(d, &QDialog::finished, d, [cal, done](int r) {
                const QDate q = cal->selectedDate();
                done(r == QDialog::Accepted ? rt::date(q.month(), q.day(), q.year()) : 0);
            });
            QObject::connect(d, &QObject::destroyed, [done] { done(0); });
            d->open();
        },
        0);
}

bool QtDialogs::showHelp(const std::string& page) {
    help::openHelpPage(page);
    return true;
}

}  // namespace clinora::qtview
