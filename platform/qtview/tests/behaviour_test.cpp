// The sample windows used through real Qt widgets: keys typed into entries,
// boxes answered by their letters, menus, lists, dialogs, busy cursor and
// window positions. The model decides; these check that the screen and the
// variables end where the scripted driver's tests say they do.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <QWheelEvent>

#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

#include "platform/qtview/dialogs.hpp"
#include "platform/qtview/positions.hpp"
#include "platform/qtview/view_support.hpp"
#include "platform/qtview/window_view.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message_details.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/window_manager.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;

int openWindow(QtScreen& s, const std::string& procedure) {
    int id = 0;
    waitFor([&] {
        id = s.renderer.windowOf(procedure);
        return id && s.renderer.view(id)->isVisible();
    });
    return id;
}

template <class T>
T* modal() {
    T* found = nullptr;
    waitFor([&] { return (found = qobject_cast<T*>(QApplication::activeModalWidget())) != nullptr; });
    return found;
}

bool focused(QWidget* w) { return w && w->window()->focusWidget() == w; }

// The window `id` closed as its close box would.
void closeWindow(int id) {
    ui::Input close;
    close.kind = ui::Input::Kind::Close;
    ui::sendInput(id, close);
}

// A frame whose "Preguntar" keeps its model waiting in a box.
class AskingFrame : public ui::WindowManager {
public:
    int ask = 0;
    explicit AskingFrame(std::string name) : WindowManager(std::move(name)) {
        window.props().kind = ui::WindowKind::Frame;
        ask = window.button("?Preguntar", "Preguntar");
    }
    int TakeAccepted() override {
        if (Field() == ask) ui::Warn("Espere.");
        return WindowManager::TakeAccepted();
    }
};

TEST(QtWindows, UserFormTypedWithKeysChecksLikeTheScriptedDriver) {
    QtScreen screen;
    samples::users.clear();
    samples::SEC = {};
    samples::SEC.ACCPRE = "¿Color favorito?";  // the form asks for it last
    int result = 0;
    Logic logic([&] {
        ui::GlobalRequest = ui::InsertRecord;
        samples::UserForm f;
        result = f.Run();
    });
    const int id = openWindow(screen, "Usuarios_Frm");
    ASSERT_NE(id, 0);
    auto* code =
        qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?SEC:CODUSER")));
    auto* name =
        qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?SEC:DESCRIP")));
    auto* pass =
        qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?LOC:CLAVE")));
    ASSERT_TRUE(code && name && pass);
    EXPECT_EQ(pass->echoMode(), QLineEdit::Password);
    EXPECT_EQ(code->maxLength(), 10);
    ASSERT_TRUE(waitFor([&] { return focused(code); }));

    QTest::keyClicks(code, "ana");
    QTest::keyClick(code, Qt::Key_Tab);
    QMessageBox* box = modal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Mensaje de Advertencia");
    EXPECT_EQ(box->text(), "El usuario debe contener mínimo (4) caracteres.");
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons()[0]->text(), "Aceptar");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return focused(code); })) << "the focus goes back to the code";

    QTest::keyClick(code, Qt::Key_End);
    QTest::keyClicks(code, "1");
    QTest::keyClick(code, Qt::Key_Down);  // Down is Tab while the form is open
    ASSERT_TRUE(waitFor([&] { return focused(name); }));
    QTest::keyClicks(name, "Ana Perez");
    QTest::keyClick(name, Qt::Key_Return);  // Enter acts as Tab
    ASSERT_TRUE(waitFor([&] { return focused(pass); }));
    QTest::keyClicks(pass, "clave1");
    auto* ok = qobject_cast<QPushButton*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?OK")));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(result, ui::RequestCompleted);
    ASSERT_EQ(samples::users.size(), 1u);
    EXPECT_EQ(samples::users[0].CODUSER, "ana1");
    EXPECT_EQ(samples::users[0].DESCRIP, "Ana Perez");
    EXPECT_EQ(samples::users[0].CLAVE, "clave1");
}

// A box with details shows its short line and keeps the long rest (a server's
// answer, paths) under "Mostrar detalles", so the box stays narrow.
TEST(QtWindows, ABoxWithDetailsShowsItsShortLineAndKeepsTheRest) {
    QtScreen screen;
    const std::string answer =
        "connection to server at \"servidor.clinica\" (192.168.1.10), port 5432 failed: FATAL:  no existe la base "
        "de datos «no_existe» " +
        std::string(120, 'x');
    Logic logic([&] {
        ui::ShowErrorWithDetails("No se pudo conectar. La base «no_existe» no existe en el servidor.",
                                 "Compruebe: la clave Base.|Respuesta del servidor: " + answer);
    });
    QMessageBox* box = modal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), "Mensaje de Error");
    EXPECT_EQ(box->text(), "No se pudo conectar. La base «no_existe» no existe en el servidor.");
    EXPECT_EQ(box->detailedText().toStdString(), "Compruebe: la clave Base.\nRespuesta del servidor: " + answer);
    EXPECT_LT(box->width(), box->fontMetrics().horizontalAdvance(QString::fromStdString(answer)));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(logic.finished());
}

// A box opens without waiting for the window manager, which under load maps
// a new window seconds late: it shows its title itself, and answers the keyboard
// at once. Boxes with and without details alike.
TEST(QtWindows, ABoxShowsWithoutTheWindowManagerAndCarriesItsTitle) {
    for (bool details : {false, true}) {
        SCOPED_TRACE(details ? "with details" : "plain");
        QtScreen screen;
        Logic logic([&] {
            if (details)
                ui::ShowErrorWithDetails("No se pudo guardar.", "Compruebe: el servidor.");
            else
                rt::message("Indique el numero telefonico", "Mensaje de Advertencia", rt::Icon::Exclamation);
        });
        QMessageBox* box = modal<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->windowFlags().testFlag(Qt::BypassWindowManagerHint));
        auto* title = box->findChild<QLabel*>("boxTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), box->windowTitle());
        EXPECT_EQ(box->windowTitle(), details ? "Mensaje de Error" : "Mensaje de Advertencia");
        auto* text = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(text, nullptr);
        EXPECT_LT(title->geometry().bottom(), text->geometry().top()) << "the title is above the text";
        EXPECT_EQ(title->width(), box->width() - 2);
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_TRUE(logic.finished());
    }
}

// A paste or a scanner's keys past the entry's width go in whole and are
// refused with the reason, never kept in part without a word.
TEST(QtWindows, TextPastedOrScannedPastTheWidthIsRefusedNotCut) {
    QtScreen screen;
    samples::users.clear();
    samples::SEC = {};
    Logic logic([&] {
        ui::GlobalRequest = ui::InsertRecord;
        samples::UserForm f;
        f.Run();
    });
    const int id = openWindow(screen, "Usuarios_Frm");
    ASSERT_NE(id, 0);
    auto* code =
        qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?SEC:CODUSER")));
    ASSERT_TRUE(code);
    ASSERT_TRUE(waitFor([&] { return focused(code); }));
    const QString longCode = "CHEQUE-0001-0002-0003";
    for (bool pasted : {true, false}) {
        SCOPED_TRACE(pasted ? "pasted" : "scanned");
        code->selectAll();
        if (pasted) {
            QGuiApplication::clipboard()->setText(longCode);
            QTest::keyClick(code, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(code, Qt::Key_Delete);
            QTest::keyClicks(code, longCode);
        }
        EXPECT_EQ(code->text(), longCode);
        QTest::keyClick(code, Qt::Key_Tab);
        QMessageBox* box = modal<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains("tiene más de 10 caracteres")) << box->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return focused(code); }));
    }
    code->selectAll();
    QTest::keyClicks(code, "ana1");  // what fits is taken
    QTest::keyClick(code, Qt::Key_Tab);
    auto* name =
        qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?SEC:DESCRIP")));
    ASSERT_TRUE(waitFor([&] { return focused(name); }));
    auto* cancel =
        qobject_cast<QPushButton*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?Cancel")));
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_TRUE(samples::users.empty());
}

TEST(QtWindows, MessageBoxesAnswerByTheirLettersAndEsc) {
    struct Case {
        unsigned buttons, def;
        Qt::Key key;
        QStringList captions;
        unsigned answer;
    };
    const Case cases[] = {
        {rt::BUTTON_YES | rt::BUTTON_NO, 0, Qt::Key_S, {"&Si", "&No"}, rt::BUTTON_YES},
        {rt::BUTTON_YES | rt::BUTTON_NO, 0, Qt::Key_N, {"&Si", "&No"}, rt::BUTTON_NO},
        {rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO, Qt::Key_Return, {"&Si", "&No"}, rt::BUTTON_NO},
        {rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES, Qt::Key_Escape, {"&Si", "&No"}, rt::BUTTON_NO},
        {rt::BUTTON_OK | rt::BUTTON_CANCEL, 0, Qt::Key_Escape, {"Aceptar", "Cancelar"}, rt::BUTTON_CANCEL},
        {rt::BUTTON_ABORT | rt::BUTTON_RETRY | rt::BUTTON_IGNORE,
         0,
         Qt::Key_R,
         {"&Abortar", "&Reintentar", "&Ignorar"},
         rt::BUTTON_RETRY},
    };
    QtScreen screen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.captions.join(",").toStdString() + " " + std::to_string(c.key));
        unsigned answer = 0;
        Logic logic([&] {
            answer = rt::message("¿Seguro?|Segunda línea", "Mensaje de Confirmación", rt::Icon::None, c.buttons, c.def);
        });
        QMessageBox* box = modal<QMessageBox>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "¿Seguro?\nSegunda línea");
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        QStringList captions;
        for (auto* b : box->buttons()) captions << b->text();
        captions.sort();
        QStringList want = c.captions;
        want.sort();
        EXPECT_EQ(captions, want);
        // The box has the keyboard: its keys reach it through the focused default button.
        ASSERT_TRUE(
            waitFor([&] { return box->defaultButton() && QApplication::focusWidget() == box->defaultButton(); }));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        ASSERT_TRUE(logic.finished());
        EXPECT_EQ(answer, c.answer);
        waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1000);
    }
}

// A box opened by a click takes the keyboard, and once answered gives it back
// to the window under it, so that the keys typed next reach its field.
TEST(QtWindows, ABoxGivesTheKeyboardBackToTheWindowUnderIt) {
    class Warning : public ui::WindowManager {
    public:
        std::string code;
        int check = 0;
        Warning() : WindowManager("Aviso") {
            window.props().title = "Aviso";
            window.prompt("?P", "Código:");
            window.entry("?Codigo", "@s10").use(code);
            check = window.button("?Revisar", "Revisar");
        }
        int TakeAccepted() override {
            if (Field() == check) ui::Warn("No ha indicado el código.");
            return WindowManager::TakeAccepted();
        }
    };
    QtScreen screen;
    Logic logic([] {
        Warning w;
        w.Run();
    });
    const int id = openWindow(screen, "Aviso");
    ASSERT_NE(id, 0);
    QWidget* view = screen.renderer.view(id);
    auto* press =
        qobject_cast<QPushButton*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?Revisar")));
    ASSERT_NE(press, nullptr);
    // Pressed from the program and with the mouse (the sign-in's "Aceptar"):
    // the mouse's release must not leave the keyboard in the window under the box.
    for (bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "mouse" : "click");
        if (mouse)
            QTest::mouseClick(press, Qt::LeftButton);
        else
            press->click();
        QMessageBox* box = modal<QMessageBox>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == box->defaultButton(); }));
        QCoreApplication::processEvents();  // what the click set going has run
        EXPECT_EQ(QApplication::activeWindow(), box);
        EXPECT_EQ(QApplication::focusWidget(), box->defaultButton());
        // A click on the window under it (the window manager activates that
        // window): the box takes the keyboard back.
        QApplication::setActiveWindow(view);
        EXPECT_EQ(QApplication::activeWindow(), view);
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == box; }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == view; }));
        waitFor([] { return QApplication::activeModalWidget() == nullptr; }, 1000);
    }
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
}

// Insert in an entry that alerts it reaches the window ("[Insert] para
// agregar" of the code fields); Shift+Insert still pastes there.
TEST(QtWindows, InsertInAnEntryReachesTheWindowAndShiftInsertStillPastes) {
    class Codes : public ui::WindowManager {
    public:
        std::string code;
        int inserts = 0;
        Codes() : WindowManager("Codigos") {
            window.props().title = "Códigos";
            window.prompt("?P", "Código:");
            window.entry("?Codigo", "@s10").use(code).alert(ui::key::INSERT);
        }
        int TakeAlertKey() override {
            if (KeyCode() == ui::key::INSERT) {
                ++inserts;
                PostClose();
                return ui::level::Notify;
            }
            return WindowManager::TakeAlertKey();
        }
    };
    QtScreen screen;
    int inserts = 0;
    Logic logic([&] {
        Codes w;
        w.Run();
        inserts = w.inserts;
    });
    const int id = openWindow(screen, "Codigos");
    ASSERT_NE(id, 0);
    auto* code = qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?Codigo")));
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(waitFor([&] { return focused(code); }));
    QGuiApplication::clipboard()->setText("X1");
    QTest::keyClick(code, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(code->text(), "X1");
    QTest::keyClick(code, Qt::Key_Insert);
    EXPECT_TRUE(logic.finished());
    EXPECT_EQ(inserts, 1);
}

// A value typed and then left by a click on another tab is the field's.
TEST(QtWindows, AClickOnATabTakesTheValueTypedBeforeIt) {
    class Sheets : public ui::WindowManager {
    public:
        std::string answer, other;
        Sheets() : WindowManager("Hojas") {
            window.props().title = "Hojas";
            const int sheet = window.sheet("?Hoja");
            const int one = window.tab("?Uno", "Clave", sheet);
            window.prompt("?P1", "Respuesta:", one);
            window.entry("?Respuesta", "@s20", one).use(answer);
            const int two = window.tab("?Dos", "Accesos", sheet);
            window.prompt("?P2", "Otro:", two);
            window.entry("?Otro", "@s20", two).use(other);
            OkControl = window.button("?OK", "&Aceptar").isDefault();
        }
    };
    QtScreen screen;
    std::string taken;
    Logic logic([&] {
        Sheets w;
        w.Run();
        taken = w.answer;
    });
    const int id = openWindow(screen, "Hojas");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* answer = qobject_cast<QLineEdit*>(r.controlWidget(id, r.controlId(id, "?Respuesta")));
    auto* sheet = qobject_cast<QTabWidget*>(r.controlWidget(id, r.controlId(id, "?Hoja")));
    ASSERT_TRUE(answer && sheet);
    ASSERT_TRUE(waitFor([&] { return focused(answer); }));
    QTest::keyClicks(answer, "azul");
    QTabBar* bar = sheet->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    auto* other = r.controlWidget(id, r.controlId(id, "?Otro"));
    ASSERT_TRUE(waitFor([&] { return focused(other); }));
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?OK")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(taken, "azul");
}

// An entry's message stands in the window's status line while it has the
// focus; an entry without one leaves the line empty.
TEST(QtWindows, TheFocusedEntrysMessageStandsInTheStatusLine) {
    class Lookup : public ui::WindowManager {
    public:
        std::string code, name;
        Lookup() : WindowManager("Buscar") {
            window.props().title = "Buscar";
            window.prompt("?P1", "Código:");
            window.entry("?Codigo", "@s20").use(code).tip("Indique el código").statusText("Código Producto");
            window.prompt("?P2", "Nombre:");
            window.entry("?Nombre", "@s20").use(name);
            OkControl = window.button("?OK", "&Aceptar").isDefault();
        }
    };
    QtScreen screen;
    Logic logic([] {
        Lookup w;
        w.Run();
    });
    const int id = openWindow(screen, "Buscar");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    QWidget* code = r.controlWidget(id, r.controlId(id, "?Codigo"));
    QWidget* name = r.controlWidget(id, r.controlId(id, "?Nombre"));
    ASSERT_TRUE(code && name);
    auto* bar = code->window()->findChild<QStatusBar*>();
    bool ok = bar && waitFor([&] { return focused(code) && bar->currentMessage() == "Código Producto"; });
    EXPECT_TRUE(ok) << (bar ? bar->currentMessage().toStdString() : "no status line");
    QTest::keyClick(code, Qt::Key_Tab);
    ok = ok && waitFor([&] { return focused(name) && bar->currentMessage().isEmpty(); });
    EXPECT_TRUE(ok) << "the message stayed past its entry";
    QTest::mouseClick(code, Qt::LeftButton);
    EXPECT_TRUE(ok && waitFor([&] { return bar->currentMessage() == "Código Producto"; }));
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?OK")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

// The tab in front pressed gives the sheet the focus; Tab and Shift+Tab then
// bring the next and the previous tab forward, round from either end, and
// the focus stays on the tabs.
TEST(QtWindows, TabAndShiftTabStepThroughTheTabsOfASheetPressed) {
    class Sheets : public ui::WindowManager {
    public:
        std::string text[3];
        Sheets() : WindowManager("Hojas") {
            window.props().title = "Hojas";
            const int sheet = window.sheet("?Hoja");
            for (int i = 0; i < 3; ++i) {
                const std::string n = std::to_string(i + 1);
                const int tab = window.tab("?Tab" + n, "Hoja " + n, sheet);
                window.prompt("?P" + n, "Dato " + n + ":", tab);
                window.entry("?E" + n, "@s20", tab).use(text[i]);
            }
            OkControl = window.button("?OK", "&Aceptar").isDefault();
        }
    };
    QtScreen screen;
    Logic logic([&] {
        Sheets w;
        w.Run();
    });
    const int id = openWindow(screen, "Hojas");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* sheet = qobject_cast<QTabWidget*>(r.controlWidget(id, r.controlId(id, "?Hoja")));
    ASSERT_TRUE(sheet);
    QTabBar* bar = sheet->tabBar();
    ASSERT_TRUE(waitFor([&] { return focused(r.controlWidget(id, r.controlId(id, "?E1"))); }));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    // Failures go on to "&Aceptar": the window must close for the test to end.
    bool ok = waitFor([&] { return bar->hasFocus(); });
    EXPECT_TRUE(ok) << "the tab in front took no focus";
    const struct {
        Qt::Key key;
        int shown;
    } steps[] = {{Qt::Key_Tab, 1}, {Qt::Key_Tab, 2}, {Qt::Key_Tab, 0}, {Qt::Key_Backtab, 2}, {Qt::Key_Backtab, 1}};
    for (const auto& s : steps) {
        if (!ok) break;
        QTest::keyClick(bar, s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        ok = waitFor([&] { return sheet->currentIndex() == s.shown; });
        EXPECT_TRUE(ok) << s.shown;
        EXPECT_TRUE(bar->hasFocus()) << s.shown;
    }
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?OK")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

// A click into an amount, or into a text that asks for it (a search), selects
// it whole, as Tab does, so typing replaces "0.00"; a second click into it,
// and a click into a text, put the cursor where the pointer is. A click
// into an amount that Tab selected keeps it whole (16 typed there read 160.00).
TEST(QtWindows, AClickIntoAnAmountSelectsItAndIntoATextPlacesTheCursor) {
    class Item : public ui::WindowManager {
    public:
        std::string name = "Gasas estériles", search = "P02";
        rt::Decimal price, cost;
        Item() : WindowManager("Articulo") {
            window.props().title = "Artículo";
            window.prompt("?P1", "Descripción:");
            window.entry("?Nombre", "@s30").use(name);
            window.prompt("?P2", "Precio:");
            window.entry("?Precio", "@n10.2").use(price);
            window.prompt("?P3", "Costo:");
            window.entry("?Costo", "@n10.2").use(cost);
            window.prompt("?P4", "Buscar:");
            window.entry("?Busca", "@s20").use(search).selectWhole();
            OkControl = window.button("?OK", "&Aceptar").isDefault();
        }
    };
    QtScreen screen;
    std::string name;
    rt::Decimal price, cost;
    Logic logic([&] {
        Item w;
        w.Run();
        name = w.name, price = w.price, cost = w.cost;
    });
    const int id = openWindow(screen, "Articulo");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto field = [&](const char* c) { return qobject_cast<QLineEdit*>(r.controlWidget(id, r.controlId(id, c))); };
    ASSERT_TRUE(field("?Nombre") && field("?Precio") && field("?Costo"));
    ASSERT_TRUE(waitFor([&] { return focused(field("?Nombre")); }));
    enum class How { Click, Tab, TabThenClick };
    struct Step {
        const char* what;
        const char* control;
        How how;
        double across;  // where the click lands, as a share of the field's width
        const char* typed;
        bool selects;
    };
    const Step steps[] = {
        {"a click into an amount", "?Precio", How::Click, 0.5, "40", true},
        {"a second click into it", "?Precio", How::Click, 0.05, "1", false},
        {"Tab into an amount", "?Costo", How::Tab, 0, "7", true},
        {"a click into a search, which selects it whole", "?Busca", How::Click, 0.15, "P03", true},
        {"a click into a text", "?Nombre", How::Click, 0.15, "x", false},
        {"a click into an amount Tab selected", "?Precio", How::TabThenClick, 0.05, "25", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QLineEdit* f = field(s.control);
        QString expected = s.typed;
        if (s.how != How::Click) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_TRUE(waitFor([&] { return focused(f); }));
            ASSERT_TRUE(waitSettled(r.view(id)));
        }
        if (s.how != How::Tab) {
            const QPoint at(int(f->width() * s.across), f->height() / 2);
            const QString before = f->text();
            const int cursor = f->cursorPositionAt(at);
            if (!s.selects) expected = QString(before).insert(cursor, s.typed);
            QTest::mouseClick(f, Qt::LeftButton, {}, at);
        }
        ASSERT_TRUE(waitFor([&] { return focused(f); }));
        ASSERT_TRUE(waitSettled(r.view(id)));
        QTest::keyClicks(f, s.typed);
        EXPECT_EQ(f->text().toStdString(), expected.toStdString());
    }
    const std::string typedName = field("?Nombre")->text().toStdString();
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?OK")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(price.toString(2), "25.00");
    EXPECT_EQ(cost.toString(2), "7.00");
    EXPECT_EQ(name, typedName);
    EXPECT_NE(name, "Gasas estériles");
}

TEST(QtWindows, FrameMenusToolbarListAndAlertedKeys) {
    QtScreen screen;
    std::vector<std::string> did;
    Logic logic([&] {
        samples::Frame f;
        f.Run();
        did = f.did;
    });
    const int id = openWindow(screen, "Main_Consultorios");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    QAction* users = r.controlAction(id, r.controlId(id, "?Usuarios"));
    QAction* hidden = r.controlAction(id, r.controlId(id, "?Baremos"));
    QAction* exit = r.controlAction(id, r.controlId(id, "?Salir"));
    ASSERT_TRUE(users && hidden && exit);
    EXPECT_FALSE(hidden->isVisible());
    QAction* hiddenMenu = r.controlAction(id, r.controlId(id, "?Menu:Especiales"));
    ASSERT_NE(hiddenMenu, nullptr);
    EXPECT_FALSE(hiddenMenu->isVisible()) << "a hidden submenu goes with its items";
    EXPECT_TRUE(r.controlAction(id, r.controlId(id, "?Menu:Configuracion"))->isVisible());
    EXPECT_EQ(users->statusTip(), "Usuarios del sistema");
    EXPECT_EQ(exit->text(), "&Salir\t[F10]");
    users->trigger();
    r.controlAction(id, r.controlId(id, "?Calculadora"))->trigger();
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?CLIENTES:2")), Qt::LeftButton);

    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Lista")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(2)->text(0), "María Núñez");
    const QPoint row2 = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row2);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row2);
    settle(300);
    QTest::keyClick(list, Qt::Key_U, Qt::AltModifier);
    settle(200);
    QTest::keyClick(list, Qt::Key_F10);  // alerted: the frame closes itself
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(
        did, (std::vector<std::string>{"usuarios", "calculadora", "clientes", "doble clic en 2", "cambio de usuario"}));
}

// The status bar's clock runs while the frame's model waits in a window it
// opened (a box here), as the model's own timer cannot show it then.
TEST(QtWindows, TheFramesClockRunsUnderAModalWindow) {
    class Frame : public AskingFrame {
    public:
        std::string hour;
        Frame() : AskingFrame("Reloj") {
            window.prompt("?PROMPT:HORA", "hora:");
            window.string("?HORA").picture("@s19").use(hour, 20).clock("@t3");
        }
    };
    QtScreen screen;
    Logic logic([] {
        Frame f;
        f.Run();
    });
    const int id = openWindow(screen, "Reloj");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* hour = qobject_cast<QLabel*>(r.controlWidget(id, r.controlId(id, "?HORA")));
    auto* ask = qobject_cast<QPushButton*>(r.controlWidget(id, r.controlId(id, "?Preguntar")));
    ASSERT_TRUE(hour && ask);
    ask->click();
    QMessageBox* box = modal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    auto* tick = r.view(id)->findChild<QTimer*>("clock");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->isActive());
    tick->start(0);  // its ticks at once, not a second apart
    const std::int32_t day = rt::date(3, 14, 2026), nine = 9 * 360000 + 1;
    for (std::int32_t t : {nine, nine + 6100, nine + 360000}) {
        rt::setTestClock(day, t);
        const QString want = QString::fromStdString(rt::formatTime(t, "@t3"));
        EXPECT_TRUE(waitFor([&] { return hour->text() == want; }))
            << want.toStdString() << " " << hour->text().toStdString();
    }
    rt::clearTestClock();
    QTest::keyClick(box, Qt::Key_Return);
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
}

// The status line's last notice is current under a window the frame's
// model opened: a charge stored while its window stays open for the next
// one said nothing, the line still told what an earlier window had done.
TEST(QtWindows, TheFramesNoticeIsCurrentUnderAModalWindow) {
    class Frame : public AskingFrame {
    public:
        Frame() : AskingFrame("Aviso") {
            window.string("?AVISO")
                .picture("@s120")
                .use(ui::bindWith([] { return ui::LastNotice(); }, [](const std::string&) { return true; }))
                .notice();
        }
    };
    ui::Notice("PDF guardado en compra.pdf");
    QtScreen screen;
    Logic logic([] {
        Frame f;
        f.Run();
    });
    const int id = openWindow(screen, "Aviso");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* notice = qobject_cast<QLabel*>(r.controlWidget(id, r.controlId(id, "?AVISO")));
    auto* ask = qobject_cast<QPushButton*>(r.controlWidget(id, r.controlId(id, "?Preguntar")));
    ASSERT_TRUE(notice && ask);
    EXPECT_TRUE(waitFor([&] { return notice->text() == "PDF guardado en compra.pdf"; }))
        << notice->text().toStdString();
    ask->click();
    QMessageBox* box = modal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    auto* tick = r.view(id)->findChild<QTimer*>("clock");
    ASSERT_NE(tick, nullptr);
    tick->start(0);
    for (const char* told : {"Cargo 000001 guardado", "Descargo 000001 guardado"}) {
        ui::Notice(told);
        EXPECT_TRUE(waitFor([&] { return notice->text() == told; })) << told << " " << notice->text().toStdString();
    }
    QTest::keyClick(box, Qt::Key_Return);
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
    ui::Notice("");
}

TEST(QtWindows, TilesPlacedAtOnePositionShareTheirCell) {
    QtScreen screen;
    std::atomic<bool> stop{false};
    Logic logic([&] {
        ui::WindowManager f("Paneles");
        f.window.props().kind = ui::WindowKind::Frame;
        f.window.button("?DIA", "citas").flat().image("VERDE").hint(1, 3, 313, 97);
        f.window.button("?MES", "citas").flat().image("VERDE").hint(1, 3, 313, 97);
        f.window.button("?OTRO", "otro").flat().image("AZUL").hint(0, 0, 313, 97);
        f.Run();
    });
    const int id = openWindow(screen, "Paneles");
    ASSERT_NE(id, 0);
    settle(100);
    auto& r = screen.renderer;
    auto place = [&](const char* name) {
        QWidget* b = r.controlWidget(id, r.controlId(id, name));
        return b ? b->parentWidget()->geometry() : QRect();
    };
    EXPECT_EQ(place("?DIA"), place("?MES"));
    EXPECT_NE(place("?DIA").topLeft(), place("?OTRO").topLeft());
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
}

// An amount sits at the right of its column even where its format says left;
// codes and texts stay where their format puts them.
TEST(QtWindows, AmountsLineUpAtTheRightOfTheirColumn) {
    QtScreen screen;
    Logic logic([&] {
        ui::WindowManager f("Montos_Brw");
        const int list = f.window.list("?Browse:1");
        f.window.ref(list).picture(
            "40L(2)|~Número~@n06@60L(2)|~Monto~@n-15.2@60L(2)|~Total~@n12`2@60C(2)|~Tipo~@s5@60L(2)|~Nombre~@s20@");
        f.window.setRows(list, {{"12", "1250.5", "80", "FAC", "Ana"}});
        f.window.button("?Close", "&Cerrar").standardClose();
        f.Run();
    });
    const int id = openWindow(screen, "Montos_Brw");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Browse:1")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->topLevelItemCount() == 1; }));
    const Qt::Alignment want[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignLeft};
    for (int col = 0; col < 5; ++col) {
        SCOPED_TRACE(list->headerItem()->text(col).toStdString());
        EXPECT_EQ(Qt::Alignment(list->topLevelItem(0)->textAlignment(col)) & Qt::AlignHorizontal_Mask, want[col]);
        EXPECT_EQ(Qt::Alignment(list->headerItem()->textAlignment(col)) & Qt::AlignHorizontal_Mask, want[col]);
    }
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
}

TEST(QtWindows, ListShowsItsFormatAndAsksForMoreRowsAtTheEnd) {
    QtScreen screen;
    int asked = 0;
    Logic logic([&] {
        samples::ClientList l;
        l.Run();
        asked = l.asked;
    });
    const int id = openWindow(screen, "Clientes_Brw");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Browse:1")));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(2), "Saldo");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "1,250.50");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "-80.00");
    EXPECT_TRUE(list->topLevelItem(0)->textAlignment(2) & Qt::AlignRight);
    EXPECT_EQ(list->topLevelItem(1)->foreground(2).color(), QColor(255, 0, 0)) << "red is the low byte";
    EXPECT_EQ(list->topLevelItem(2)->background(2).color(), QColor(0xE6, 0xE6, 0xE6));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_PageDown);
    settle(300);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(asked, 1);
}

TEST(QtWindows, ADoubleClickOnAHeadingBorderFitsTheColumnToItsContents) {
    QtScreen screen;
    Logic logic([&] {
        samples::ClientList l;
        l.Run();
    });
    const int id = openWindow(screen, "Clientes_Brw");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Browse:1")));
    ASSERT_NE(list, nullptr);
    QHeaderView* h = list->header();
    list->setColumnWidth(0, 300);
    const int y = h->height() / 2;
    QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 299, y));
    settle(100);
    int widest = h->fontMetrics().horizontalAdvance(list->headerItem()->text(0));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(0)));
    EXPECT_GT(list->columnWidth(0), widest);
    EXPECT_LT(list->columnWidth(0), widest + 24);
    h->hideSection(1);  // a hidden column stays hidden
    qtview::view::fitColumnToContents(list, 1);
    EXPECT_TRUE(h->isSectionHidden(1));
    EXPECT_EQ(h->sectionSize(1), 0);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

// A value cut at its column's width shows whole in a tip; one that fits shows none.
TEST(QtWindows, ACellCutAtItsColumnShowsItsWholeTextInATip) {
    QtScreen screen;
    Logic logic([&] {
        samples::ClientList l;
        l.Run();
    });
    const int id = openWindow(screen, "Clientes_Brw");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Browse:1")));
    ASSERT_NE(list, nullptr);
    const QString whole = list->topLevelItem(0)->text(1);
    ASSERT_FALSE(whole.isEmpty());
    auto tipAt = [&](int column) {
        QToolTip::hideText();
        const QRect cell = list->visualItemRect(list->topLevelItem(0));
        const QPoint at(list->header()->sectionViewportPosition(column) + 4, cell.center().y());
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    list->setColumnWidth(1, list->fontMetrics().horizontalAdvance(whole) + 40);
    EXPECT_EQ(tipAt(1), QString());
    list->setColumnWidth(1, 20);
    EXPECT_EQ(tipAt(1), whole);
    QToolTip::hideText();
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

TEST(QtWindows, ATranslucentWindowGetsItsOpacityOnOpeningAndWhenItChanges) {
    struct Translucent : ui::WindowManager {
        int lighter = 0;
        Translucent() : WindowManager("Translucida") {
            lighter = window.button("?Lighter", "Más claro");
            window.button("?Close", "Cerrar");
            window.setTransparency(90);
        }
        int TakeAccepted() override {
            if (Field() == lighter)
                window.setTransparency(50);
            else
                PostClose();
            window.display();
            return ui::level::Notify;
        }
    };
    QtScreen screen;
    Logic logic([] { Translucent().Run(); });
    const int id = openWindow(screen, "Translucida");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    EXPECT_NEAR(r.view(id)->windowOpacity(), 229 / 255.0, 0.005);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Lighter")), Qt::LeftButton);
    waitFor([&] { return std::abs(r.view(id)->windowOpacity() - 127 / 255.0) < 0.005; });
    EXPECT_NEAR(r.view(id)->windowOpacity(), 127 / 255.0, 0.005);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
}

TEST(QtWindows, BrowseInSelectModeReturnsTheDoubleClickedRow) {
    QtScreen screen;
    samples::ProductFile f;
    int result = 0;
    Logic logic([&] {
        ui::GlobalRequest = ui::SelectRecord;
        samples::ProductList l(f.inv);
        result = l.Run();
    });
    const int id = openWindow(screen, "Inventario");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->topLevelItemCount() == 6; }));
    ASSERT_EQ(list->columnCount(), 3);
    EXPECT_EQ(list->headerItem()->text(1), "Descripción");  // named once the browse starts
    EXPECT_FALSE(list->isHeaderHidden());
    EXPECT_TRUE(r.controlWidget(id, r.controlId(id, "?Select"))->isVisible());
    const QPoint row3 = list->visualItemRect(list->topLevelItem(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row3);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row3);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(result, ui::RequestCompleted);
    EXPECT_EQ(f.inv.text(ui::test::INV_CODPRO), "P003");
}

// Hands the model's calls on to the Qt renderer; the model's first change
// of a window (a list's first page) goes on only once the GUI thread is
// making that window's widgets, and the GUI thread goes on once it has.
class ChangeWhileMade final : public ui::Renderer, public QObject {
public:
    explicit ChangeWhileMade(ui::Renderer& to) : to_(to) { qApp->installEventFilter(this); }
    ~ChangeWhileMade() override { qApp->removeEventFilter(this); }
    void windowOpened(const ui::WindowState& s) override { to_.windowOpened(s); }
    void windowChanged(const ui::WindowChange& c) override {
        std::unique_lock lock(m_);
        cv_.wait(lock, [this] { return making_; });
        to_.windowChanged(c);
        sent_ = true;
        cv_.notify_all();
    }
    void windowClosed(int w) override { to_.windowClosed(w); }
    void windowWaiting(int w, std::uint64_t serial) override { to_.windowWaiting(w, serial); }
    unsigned askMessage(const rt::MessageRequest& r) override { return to_.askMessage(r); }
    void beep(ui::BeepKind k) override { to_.beep(k); }
    void busyCursor(bool on) override { to_.busyCursor(on); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::ChildAdded || !dynamic_cast<WindowView*>(o)) return false;
        std::unique_lock lock(m_);
        if (making_) return false;
        making_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return sent_; });
        return false;
    }

private:
    ui::Renderer& to_;
    std::mutex m_;
    std::condition_variable cv_;
    bool making_ = false, sent_ = false;
};

// Counts the paints of a list, and those without rows.
struct ListPaints final : QObject {
    QTreeWidget* list = nullptr;
    int painted = 0, empty = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && list && o == list->viewport()) {
            ++painted;
            if (list->topLevelItemCount() == 0) ++empty;
        }
        return false;
    }
};

// The first page a list window's model sends while the view makes its
// widgets is in the window's first paint: the list is never shown empty
// and painted again when its rows arrive.
TEST(QtWindows, ListWindowShowsItsFirstPageInItsFirstPaint) {
    QtScreen screen;
    ChangeWhileMade model(screen.renderer);
    ui::setRenderer(&model);
    samples::ProductFile f;
    ListPaints paints;
    screen.renderer.setViewListener([&](int id, QWidget*) {
        paints.list =
            qobject_cast<QTreeWidget*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?List")));
        if (paints.list) paints.list->viewport()->installEventFilter(&paints);
    });
    Logic logic([&] { samples::ProductList(f.inv).Run(); });
    const int id = openWindow(screen, "Inventario");
    ASSERT_NE(id, 0);
    ASSERT_NE(paints.list, nullptr);
    ASSERT_TRUE(waitFor([&] { return paints.painted > 0 && screen.renderer.settled(id); }));
    EXPECT_EQ(paints.list->topLevelItemCount(), 6);
    EXPECT_EQ(paints.empty, 0);
    screen.renderer.setViewListener({});
    QTest::mouseClick(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    ui::setRenderer(&screen.renderer);
}

// Two short lists and a popup: the events the model gets from list gestures.
class GestureWindow : public ui::WindowManager {
public:
    int left = window.list("?Left");
    int right = window.list("?Right");
    int menu = window.menu("?Popup", "").hidden().popup().id();
    int item = window.menuItem("?Popup:1", "&Modificar", menu).id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    std::vector<std::string> seen;  // "event control key", in order
    GestureWindow() : WindowManager("Gestos") {
        window.ref(left).picture("40L~Código~@s4@60L~Nombre~@s10@");
        window.setRows(left, {{"A1", "Ana"}, {"B2", "Beto"}, {"C3", "Carla"}});
        window.ref(right).picture("40L~~@s4@");  // no heading: no heading bar
        window.setRows(right, {{"Z9"}});
        window.ref(left).alert(ui::key::MOUSE_RIGHT);
        window.ref(right).alert(ui::key::MOUSE_LEFT2);
    }
    void note(const std::string& what) { seen.push_back(what); }
    int TakeFieldEvent() override {
        if (Event() == ui::event::ScrollDown) note("down " + std::to_string(KeyCode() > 0));
        if (Event() == ui::event::ScrollUp) note("up " + std::to_string(KeyCode() > 0));
        return ui::WindowManager::TakeFieldEvent();
    }
    int TakeAlertKey() override {
        if (KeyCode() == ui::key::MOUSE_RIGHT) window.unhide(menu);
        if (KeyCode() == ui::key::MOUSE_LEFT2) note(std::string("double") + (Field() == right ? " right" : " ?"));
        return ui::WindowManager::TakeAlertKey();
    }
    int TakeAccepted() override {
        if (Field() == item) {
            window.hide(menu);
            note("item");
        }
        return ui::WindowManager::TakeAccepted();
    }
    int TakeUserEvent() override {
        if (Event() > ui::event::HeaderClick && Event() < ui::event::Drop)
            note("heading " + std::to_string(Event() - ui::event::HeaderClick) + (Field() == left ? " left" : ""));
        if (Event() == ui::event::Drop)
            note("drop " + std::string(Field() == right && KeyCode() == left ? "left->right " : "? ") +
                 std::to_string(window.control(left).selected));
        return ui::WindowManager::TakeUserEvent();
    }
};

TEST(QtWindows, ListHeadingsWheelDropsAndPopupReachTheModel) {
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        GestureWindow w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, "Gestos");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* left = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Left")));
    auto* right = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Right")));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->headerItem()->text(1), "Nombre");  // from the parsed format
    EXPECT_FALSE(left->isHeaderHidden());
    EXPECT_TRUE(right->isHeaderHidden());

    QHeaderView* h = left->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    settle(100);
    // Three rows never scroll: the wheel is at both ends at once.
    for (int dy : {-120, 120}) {
        const QPointF at(10, 10);
        QWheelEvent wheel(at, left->viewport()->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(left->viewport(), &wheel);
        settle(100);
    }
    // A drop of the left list's second row on the right one.
    QMimeData mime;
    mime.setData(ListRowMime, QByteArray::number(id) + ' ' + QByteArray::number(r.controlId(id, "?Left")) + " 2");
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    auto* view = dynamic_cast<WindowView*>(r.view(id));
    ASSERT_NE(view, nullptr);
    view->eventFilter(right->viewport(), &drop);  // a synthetic drop is not delivered without a drag
    EXPECT_TRUE(drop.isAccepted());
    settle(100);
    // A drop from nowhere in this window is refused.
    QMimeData other;
    other.setText("x");
    QDropEvent stray(QPointF(5, 5), Qt::CopyAction, &other, Qt::LeftButton, Qt::NoModifier);
    view->eventFilter(right->viewport(), &stray);
    EXPECT_FALSE(stray.isAccepted());
    // A double click under the rows (a day without appointments) is the model's key too.
    QTest::mouseDClick(right->viewport(), Qt::LeftButton, {}, QPoint(5, right->viewport()->height() - 5));
    settle(200);

    // A right click opens the popup at the pointer, not in the menu bar.
    auto rightClick = [&] {
        emit left->customContextMenuRequested(QPoint(5, 5));
        QMenu* m = nullptr;
        waitFor([&] { return (m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; });
        return m;
    };
    QMenu* popup = rightClick();
    ASSERT_NE(popup, nullptr);
    auto* bar = r.view(id)->findChild<QMenuBar*>();
    EXPECT_TRUE(!bar || !bar->actions().contains(popup->menuAction()));
    popup->hide();  // dismissed without a choice: the model hides it, so it opens again
    settle(100);
    popup = rightClick();
    ASSERT_NE(popup, nullptr);
    popup->actions().at(0)->trigger();
    popup->hide();
    settle(200);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"heading 2 left", "down 1", "up 1", "drop left->right 2", "double right",
                                              "item"}));
}

// A list and a drop list whose model notes the key of each choice and
// heading click: what the windows that mark rows on a click read.
class PressWindow : public ui::WindowManager {
public:
    int drop = window.dropList("?Drop").items({"Uno", "Dos", "Tres"}).id();
    int list = window.list("?List");
    int close = window.button("?Close", "&Salir").standardClose().id();
    std::vector<std::string> seen;  // "what row key"
    PressWindow() : WindowManager("Pulsaciones") {
        window.ref(list).picture("40L~Código~@s4@60L~Nombre~@s10@");
        window.setRows(list, {{"A1", "Ana"}, {"B2", "Beto"}, {"C3", "Carla"}});
        window.control(list).rowStyles.assign(3, ui::RowStyle{kNo});
    }
    static constexpr const char* kYes = "~..\\Imagenes\\MarkYes.ico";
    static constexpr const char* kNo = "~..\\Imagenes\\MarkNo.ico";
    int TakeNewSelection() override {
        const int row = window.control(Field()).selected;
        seen.push_back((Field() == list ? "row " : "item ") + std::to_string(row) + " " + ui::keyName(KeyCode()));
        // A click marks the row, as the pickers do: only the row's icon changes.
        if (Field() == list && KeyCode() == ui::key::MOUSE_LEFT) {
            std::string& icon = window.control(list).rowStyles.at(std::size_t(row - 1)).icon;
            icon = icon == kYes ? kNo : kYes;
        }
        return ui::WindowManager::TakeNewSelection();
    }
    int TakeUserEvent() override {
        if (Event() > ui::event::HeaderClick && Event() < ui::event::Drop)
            seen.push_back("heading " + std::to_string(Event() - ui::event::HeaderClick) + " " +
                           ui::keyName(KeyCode()));
        return ui::WindowManager::TakeUserEvent();
    }
};

// A cell given an icon shows the mark, not a text: the account lists' flag
// columns showed "1" where the mark stood. A cell's tip is its own.
TEST(QtWindows, ACellWithAnIconShowsTheIconAloneAndACellItsTip) {
    class Marks : public ui::WindowManager {
    public:
        int list = window.list("?List");
        Marks() : WindowManager("Marcas") {
            window.control(list).columns = {"Cuenta", "CC"};
            window.setRows(list, {{"1.1", ""}, {"1.2", ""}});
            ui::RowStyle marked;
            marked.cellIcons = {"", PressWindow::kYes};
            marked.cellTips = {"", "Producto Compuesto"};
            window.control(list).rowStyles = {marked, ui::RowStyle{}};
            window.button("?Close", "&Salir").standardClose();
        }
    };
    QtScreen screen;
    Logic logic([] {
        Marks w;
        w.Run();
    });
    const int id = openWindow(screen, "Marcas");
    ASSERT_NE(id, 0);
    auto* list = qobject_cast<QTreeWidget*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?List")));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFor([&] { return list->topLevelItemCount() == 2; }));
    EXPECT_FALSE(list->topLevelItem(0)->icon(1).isNull());
    EXPECT_TRUE(list->topLevelItem(0)->text(1).isEmpty());
    EXPECT_TRUE(list->topLevelItem(1)->icon(1).isNull());
    EXPECT_TRUE(list->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(list->topLevelItem(0)->toolTip(1), QString("Producto Compuesto"));
    EXPECT_TRUE(list->topLevelItem(0)->toolTip(0).isEmpty());
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
}

// A list wider than its window scrolls sideways; a first column marked "F"
// stays in view over the others then, its rows and chosen row the list's,
// and a click on its heading is the first heading's.
TEST(QtWindows, AFixedFirstColumnStaysInViewWhileTheListScrollsSideways) {
    class Wide : public ui::WindowManager {
    public:
        int list = window.list("?List");
        std::vector<std::string> seen;
        Wide() : WindowManager("Ancha") {
            window.ref(list).picture("40L|MF~Código~@s4@400L~Nombre~@s40@400L~Nota~@s40@");
            window.setRows(list, {{"A1", "Ana", "x"}, {"B2", "Beto", "y"}});
            window.button("?Close", "&Salir").standardClose();
        }
        int TakeUserEvent() override {
            if (Event() > ui::event::HeaderClick && Event() < ui::event::Drop)
                seen.push_back("heading " + std::to_string(Event() - ui::event::HeaderClick));
            return ui::WindowManager::TakeUserEvent();
        }
    };
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        Wide w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, "Ancha");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* view = dynamic_cast<WindowView*>(r.view(id));
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    ASSERT_TRUE(view && list);
    ASSERT_TRUE(waitSettled(view));
    view->resize(300, view->height());
    ASSERT_TRUE(waitFor([&] { return list->horizontalScrollBar()->maximum() > 0; }));
    QTreeView* kept = nullptr;
    for (auto* v : list->findChildren<QTreeView*>())
        if (v != list) kept = v;
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->isVisible());  // at the left end the list's own column is in place
    list->horizontalScrollBar()->setValue(list->horizontalScrollBar()->maximum());
    ASSERT_TRUE(waitFor([&] { return kept->isVisible(); }));
    EXPECT_EQ(kept->columnWidth(0), list->columnWidth(0));
    EXPECT_EQ(kept->model(), list->model());
    EXPECT_TRUE(kept->isColumnHidden(1));
    QDir().mkpath("screenshots");
    view->grab().save("screenshots/fixed-first-column.png");
    QTest::mouseClick(kept->header()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(kept->columnWidth(0) / 2, kept->header()->height() / 2));
    settle(50);
    ASSERT_TRUE(waitSettled(view));
    list->horizontalScrollBar()->setValue(0);
    ASSERT_TRUE(waitFor([&] { return !kept->isVisible(); }));
    closeWindow(id);
    EXPECT_TRUE(logic.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"heading 1"}));
}

// A press on a row reaches the model as the left button, with Shift or Ctrl
// when held, as the scripted driver sends it; the current row Qt sets as the
// list gets the focus is no choice.
TEST(QtWindows, APressOnARowReachesTheModelAsTheMouseKey) {
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        PressWindow w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, "Pulsaciones");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto* view = dynamic_cast<WindowView*>(r.view(id));
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    auto* drop = qobject_cast<QComboBox*>(r.controlWidget(id, r.controlId(id, "?Drop")));
    ASSERT_TRUE(view && list && drop);
    ASSERT_TRUE(waitSettled(view));
    auto taken = [&] {
        settle(50);
        ASSERT_TRUE(waitSettled(view));
    };
    // The focus comes to the list by Tab, and Qt makes a row current: nothing is chosen.
    ASSERT_TRUE(waitFor([&] { return focused(drop); }));
    QTest::keyClick(drop, Qt::Key_Tab);
    taken();
    ASSERT_TRUE(focused(list));
    auto row = [&](int n) { return list->visualItemRect(list->topLevelItem(n - 1)).center(); };
    const struct {
        int row;
        Qt::MouseButton button;
        Qt::KeyboardModifiers mods;
    } presses[] = {
        {2, Qt::LeftButton, Qt::NoModifier},    {2, Qt::LeftButton, Qt::NoModifier},  // the highlighted row again
        {3, Qt::LeftButton, Qt::ShiftModifier}, {1, Qt::LeftButton, Qt::ControlModifier},
        {3, Qt::RightButton, Qt::NoModifier},
    };
    for (const auto& p : presses) {
        QTest::mousePress(list->viewport(), p.button, p.mods, row(p.row));
        QTest::mouseRelease(list->viewport(), p.button, p.mods, row(p.row));
        taken();
    }
    // A double click as the window system sends it: the press and release
    // of its first click, which the model takes before the second comes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row(1));
    taken();
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row(1));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row(1));
    taken();
    QHeaderView* h = list->header();
    const QPoint heading(h->sectionViewportPosition(1) + 5, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::ShiftModifier, heading);
    taken();
    // A drop list's item picked with the mouse in its open list, then one by Enter.
    for (bool byMouse : {true, false}) {
        drop->showPopup();
        QAbstractItemView* items = drop->view();
        ASSERT_TRUE(waitFor([&] { return items->isVisible(); }));
        const QModelIndex at = items->model()->index(byMouse ? 1 : 2, 0);
        if (byMouse) {
            QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualRect(at).center());
        } else {
            items->setCurrentIndex(at);
            QTest::keyClick(items, Qt::Key_Return);
        }
        taken();
    }
    // Only row 1 took one plain click more than row 2 (Shift, Ctrl and the
    // right button mark nothing, nor the double click's second click): the icons show it.
    const auto icon = [](const char* file) { return QIcon(view::resolveImage(file)).pixmap(16).toImage(); };
    ASSERT_FALSE(icon(PressWindow::kYes).isNull());
    ASSERT_NE(icon(PressWindow::kYes), icon(PressWindow::kNo));
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        const QIcon shown = list->topLevelItem(n - 1)->icon(0);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.pixmap(16).toImage(), icon(n == 1 ? PressWindow::kYes : PressWindow::kNo));
    }
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"row 2 MouseLeft", "row 2 MouseLeft", "row 3 Shift+MouseLeft",
                                              "row 1 Ctrl+MouseLeft", "row 3 MouseRight", "row 1 MouseLeft",
                                              "row 1 MouseLeft2", "heading 2 Shift+MouseLeft", "item 2 MouseLeft",
                                              "item 3 " + ui::keyName(0)}));
}

// A list that alerts the left button and its double click: a click on a
// row reaches the window as the new highlight and then as the alerted key
// (a serials picker marks the row so).
class AlertedClicks : public ui::WindowManager {
public:
    int list = window.list("?List").alert(ui::key::MOUSE_LEFT).alert(ui::key::MOUSE_LEFT2).id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    std::vector<std::string> seen;
    AlertedClicks() : WindowManager("ClicsAlertados") {
        window.ref(list).picture("40L~Serial~@s10@");
        window.setRows(list, {{"S1"}, {"S2"}, {"S3"}});
    }
    void note(const char* what) {
        seen.push_back(std::string(what) + " " + std::to_string(window.control(list).selected) + " " +
                       ui::keyName(KeyCode()));
    }
    int TakeNewSelection() override {
        note("row");
        return ui::WindowManager::TakeNewSelection();
    }
    int TakeAlertKey() override {
        if (Field() == list) note("alert");
        return ui::WindowManager::TakeAlertKey();
    }
};

// Runs the window W, plays the mouse on its list "?List" (with a wait for
// what the window takes after each gesture), closes it by "?Close" and
// gives back what the window saw.
template <class W>
std::vector<std::string> listClicksSeen(const char* procedure,
                                        const std::function<void(QTreeWidget*, const std::function<void()>&)>& play) {
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        W w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, procedure);
    if (!id) return {"the window did not open"};
    auto& r = screen.renderer;
    QWidget* view = r.view(id);
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    const auto taken = [&] {
        settle(50);
        EXPECT_TRUE(waitSettled(view));
    };
    taken();
    if (list) play(list, taken);
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    EXPECT_TRUE(logic.finished());
    return list ? seen : std::vector<std::string>{"no list"};
}

TEST(QtWindows, AnAlertedClickOnARowComesAsItsKeyAfterTheNewHighlight) {
    const auto seen = listClicksSeen<AlertedClicks>("ClicsAlertados", [](QTreeWidget* list, const auto& taken) {
        auto row = [&](int n) { return list->visualItemRect(list->topLevelItem(n - 1)).center(); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row(2));
        taken();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, row(3));  // not the key alerted
        taken();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row(1));
        taken();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row(1));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row(1));
        taken();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"row 2 MouseLeft", "alert 2 MouseLeft", "row 3 Shift+MouseLeft",
                                              "row 1 MouseLeft", "alert 1 MouseLeft", "row 1 MouseLeft2",
                                              "alert 1 MouseLeft2"}));
}

// A press on a list's row tells the column under the pointer, from 1 (a
// scheduler marks the row only by a press on its mark).
class ColumnClicks : public ui::WindowManager {
public:
    int list = window.list("?List").id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    std::vector<std::string> seen;
    ColumnClicks() : WindowManager("ClicsPorColumna") {
        window.ref(list).picture("40L~Marca~@s4@60L~Nombre~@s10@");
        window.setRows(list, {{"", "Uno"}, {"", "Dos"}});
    }
    int TakeNewSelection() override {
        seen.push_back("row " + std::to_string(window.control(list).selected) + " column " +
                       std::to_string(MouseColumn()) + " " + ui::keyName(KeyCode()));
        return ui::WindowManager::TakeNewSelection();
    }
};

TEST(QtWindows, APressOnARowTellsTheColumnUnderThePointer) {
    const auto seen = listClicksSeen<ColumnClicks>("ClicsPorColumna", [](QTreeWidget* list, const auto& taken) {
        // The middle of the cell of row n, column c (from 1).
        auto cell = [&](int n, int c) {
            const QRect row = list->visualItemRect(list->topLevelItem(n - 1));
            const int x = list->header()->sectionViewportPosition(c - 1) + list->header()->sectionSize(c - 1) / 2;
            return QPoint(x, row.center().y());
        };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(2, 1));
        taken();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell(1, 2));
        taken();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell(1, 2));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, cell(1, 2));
        taken();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"row 2 column 1 MouseLeft", "row 1 column 2 MouseLeft",
                                              "row 1 column 2 MouseLeft2"}));
}

// A window that alerts the mouse on itself (the photo, the about window):
// a press on its surface, its picture or a label reaches the model as the
// window's alert with no control; a press on a control is that control's.
class SurfaceClicks : public ui::WindowManager {
public:
    int prompt = window.prompt("?Prompt", "Foto del producto:").id();
    int image = window.image("?Image", "~..\\Imagenes\\MarkYes.ico").id();
    int entry = window.entry("?LOC:NOTA", "@s10").alert(ui::key::MOUSE_RIGHT).id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    std::vector<std::string> seen;
    SurfaceClicks() : WindowManager("ClicsEnLaVentana") {}
    void SetAlerts() override {
        ui::WindowManager::SetAlerts();
        for (int k :
             {ui::key::MOUSE_LEFT, ui::key::MOUSE_LEFT2, ui::key::SHIFT | ui::key::MOUSE_LEFT, ui::key::MOUSE_CENTER})
            window.alert(k);
    }
    int TakeAlertKey() override {
        seen.push_back(ui::keyName(KeyCode()) + " " + std::to_string(Field()));
        return ui::WindowManager::TakeAlertKey();
    }
};

TEST(QtWindows, APressOnTheWindowsSurfaceReachesTheModelAsTheWindowsAlert) {
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        SurfaceClicks w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, "ClicsEnLaVentana");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    QWidget* view = r.view(id);
    QWidget* image = r.controlWidget(id, r.controlId(id, "?Image"));
    QWidget* prompt = r.controlWidget(id, r.controlId(id, "?Prompt"));
    QWidget* entry = r.controlWidget(id, r.controlId(id, "?LOC:NOTA"));
    ASSERT_TRUE(image && prompt && entry);
    auto taken = [&] {
        settle(50);
        ASSERT_TRUE(waitSettled(view));
    };
    taken();
    ASSERT_FALSE(image->size().isEmpty());
    QTest::mouseClick(image, Qt::LeftButton);
    taken();
    QTest::mouseClick(prompt, Qt::LeftButton, Qt::ShiftModifier);
    taken();
    QTest::mouseClick(image, Qt::RightButton);  // the entry's alert, not the window's: nothing
    taken();
    QTest::mouseClick(image, Qt::LeftButton, Qt::ControlModifier);  // not alerted: nothing
    taken();
    QTest::mouseClick(entry, Qt::LeftButton);  // the entry takes its own press
    taken();
    QTest::mouseClick(image, Qt::LeftButton);
    taken();
    QTest::mouseDClick(image, Qt::LeftButton);
    QTest::mouseRelease(image, Qt::LeftButton);
    taken();
    QTest::mouseClick(prompt, Qt::MiddleButton);
    taken();
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"MouseLeft 0", "Shift+MouseLeft 0", "MouseLeft 0", "MouseLeft2 0",
                                              "MouseCenter 0"}));
}

// A window that closes when it loses the focus, as the product's photo does.
class ClosesOnFocusLoss : public ui::WindowManager {
public:
    int close = window.button("?Close", "&Salir").standardClose().id();
    ClosesOnFocusLoss() : WindowManager("SeCierraAlPerderElFoco") {}
    int TakeWindowEvent() override {
        if (Event() == ui::event::LoseFocus) PostClose();
        return ui::WindowManager::TakeWindowEvent();
    }
};

TEST(QtWindows, AClickOnAnotherWindowReachesTheModelAsTheLossOfTheFocus) {
    QtScreen screen;
    Logic logic([] {
        ClosesOnFocusLoss w;
        w.Run();
    });
    const int id = openWindow(screen, "SeCierraAlPerderElFoco");
    ASSERT_NE(id, 0);
    QWidget* view = screen.renderer.view(id);
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view));
    ASSERT_TRUE(waitSettled(view));
    EXPECT_FALSE(logic.finished(0));  // opening and taking the activation is no loss
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const bool closed = logic.finished();
    if (!closed)
        QTest::mouseClick(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?Close")), Qt::LeftButton);
    EXPECT_TRUE(closed);
}

// Two lists that alert the double click, as the month's days do: one with
// rows that each click replaces (the model sends them again, one more or
// one less), one without rows.
class DoubleClicks : public ui::WindowManager {
public:
    int list = window.list("?List").alert(ui::key::MOUSE_LEFT2).id();
    int empty = window.list("?Empty").alert(ui::key::MOUSE_LEFT2).id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    std::vector<std::string> seen;
    std::vector<std::vector<std::string>> rows{{"09:00 Ana"}, {"10:00 Beto"}};
    DoubleClicks() : WindowManager("DoblesClics") {
        window.ref(list).picture("40L~Dic 18~@s20@");
        window.ref(empty).picture("40L~Dic 19~@s20@");
        window.setRows(list, rows);
    }
    int TakeNewSelection() override {
        if (Field() == list) {
            seen.push_back("row " + std::to_string(window.control(list).selected) + " " + ui::keyName(KeyCode()));
            if (KeyCode() == ui::key::MOUSE_LEFT) {
                if (rows.size() == 2)
                    rows.push_back({"11:00 Carla"});
                else
                    rows.pop_back();
                window.setRows(list, rows);
            }
        }
        return ui::WindowManager::TakeNewSelection();
    }
    int TakeAlertKey() override {
        if (KeyCode() == ui::key::MOUSE_LEFT2)
            seen.push_back(std::string("alert ") +
                           (Field() == list    ? "list "
                            : Field() == empty ? "empty "
                                               : "? ") +
                           std::to_string(window.control(list).selected));
        return ui::WindowManager::TakeAlertKey();
    }
};

// A double click anywhere in a list is its double click: on a row the
// first click made anew, under the last row (the current one is chosen),
// and on a list without rows (its key alone).
TEST(QtWindows, ADoubleClickAnywhereInAListReachesTheModel) {
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        DoubleClicks w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, "DoblesClics");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    QWidget* view = r.view(id);
    auto* list = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?List")));
    auto* empty = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Empty")));
    ASSERT_TRUE(list && empty);
    auto taken = [&] {
        settle(50);
        ASSERT_TRUE(waitSettled(view));
    };
    taken();
    auto row = [&](int n) { return list->visualItemRect(list->topLevelItem(n - 1)).center(); };
    // A click, then the double click of the second press.
    auto doubleClick = [&](QTreeWidget* t, QPoint at) {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
        taken();
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(t->viewport(), Qt::LeftButton, {}, at);
        taken();
    };
    doubleClick(list, row(2));
    ASSERT_EQ(list->topLevelItemCount(), 3);  // the click's rows are new items
    doubleClick(list, QPoint(5, list->viewport()->height() - 5));
    doubleClick(empty, QPoint(5, 5));
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"row 2 MouseLeft", "row 2 MouseLeft2", "alert list 2", "row 2 MouseLeft2",
                                              "alert list 2", "alert empty 2"}));
}

// A press that moves the focus into a list waits until the model has taken
// the focus, and is played again then: the user's second press, as the window
// system sends it, must still make a double click of the two.
TEST(QtWindows, ADoubleClickWhoseFirstPressWaitedForTheModelIsStillADoubleClick) {
    QtScreen screen;
    std::vector<std::string> seen;
    Logic logic([&] {
        DoubleClicks w;
        w.Run();
        seen = w.seen;
    });
    const int id = openWindow(screen, "DoblesClics");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    QWidget* view = r.view(id);
    auto* empty = qobject_cast<QTreeWidget*>(r.controlWidget(id, r.controlId(id, "?Empty")));
    ASSERT_TRUE(empty);
    settle(50);
    ASSERT_TRUE(waitSettled(view));
    ASSERT_FALSE(empty->hasFocus());
    QWindow* win = view->windowHandle();
    const QPointF at = empty->viewport()->mapTo(view, QPoint(5, 5));
    const QPointF global = win->mapToGlobal(at.toPoint());
    // Presses and releases as the window system gives them, 20 ms apart.
    int ts = QTest::lastMouseTimestamp + 1000;
    auto event = [&](QEvent::Type type) {
        const Qt::MouseButtons down = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(win, at, global, down, Qt::LeftButton, type, {}, ts += 20);
    };
    event(QEvent::MouseButtonPress);
    event(QEvent::MouseButtonRelease);
    settle(50);
    ASSERT_TRUE(waitSettled(view));  // the first press and release played again
    event(QEvent::MouseButtonPress);
    event(QEvent::MouseButtonRelease);
    QTest::lastMouseTimestamp = ts + 1000;
    settle(50);
    ASSERT_TRUE(waitSettled(view));
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Close")), Qt::LeftButton);
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"alert empty 1"}));
}

TEST(QtWindows, WindowPositionIsKeptInTheSettingsFile) {
    QtScreen screen;
    const std::string file =
        (std::filesystem::temp_directory_path() / ("clinora-pos-" + std::to_string(getpid()) + ".ini")).string();
    std::filesystem::remove(file);
    rt::Settings settings(file);
    SettingsPositionStore store(settings);
    ui::PositionStore* old = ui::setPositionStore(&store);
    QPoint placed;
    for (int round = 0; round < 2; ++round) {
        Logic logic([] {
            samples::ClientList l;
            l.Run();
        });
        const int id = openWindow(screen, "Clientes_Brw");
        ASSERT_NE(id, 0);
        QWidget* v = screen.renderer.view(id);
        if (round == 0) {
            v->move(180, 120);
            settle(800);  // the move is reported once it stops
            placed = v->pos();
        } else {
            EXPECT_LE(std::abs(v->pos().x() - placed.x()), 8);
            EXPECT_LE(std::abs(v->pos().y() - placed.y()), 8);
        }
        v->close();  // the close box
        ASSERT_TRUE(logic.finished());
        settle(50);
        if (round == 0) {
            auto p = settings.fetchWindow("Clientes_Brw");
            ASSERT_TRUE(p.has_value());
            EXPECT_GT(p->width, 0);
        }
    }
    ui::setPositionStore(old);
    std::filesystem::remove(file);
}

// A window that gives its rows' room back (the payment window's cheque):
// rows shown make it grow, hidden again it shrinks to what stays, and it
// opens again at its content's size, not at the size it last had.
class GivingRows : public ui::WindowManager {
public:
    std::string amount, number, bank;
    int rows = window.group("?Rows", "Cheque").hidden().id();
    int toggle = window.button("?Toggle", "&Cheque").id();
    int close = window.button("?Close", "&Salir").standardClose().id();
    GivingRows() : WindowManager("FilasQueCeden") {
        ui::givePlace(window);
        window.prompt("?Prompt:Numero", "Número:", rows);
        window.entry("?Numero", "@s20", rows).use(number);
        window.prompt("?Prompt:Banco", "Banco:", rows);
        window.entry("?Banco", "@s20", rows).use(bank);
        window.prompt("?Prompt:Monto", "Monto:", rows);
        window.entry("?Monto", "@s20", rows).use(amount);
    }
    int TakeAccepted() override {
        if (Field() == toggle) {
            window.setVisible(rows, !window.control(rows).visible);
            return ui::level::Notify;
        }
        return ui::WindowManager::TakeAccepted();
    }
};

TEST(QtWindows, AWindowThatGivesItsRowsRoomBackShrinksAndReopensAtItsContentsSize) {
    QtScreen screen;
    const std::string file =
        (std::filesystem::temp_directory_path() / ("clinora-give-" + std::to_string(getpid()) + ".ini")).string();
    std::filesystem::remove(file);
    rt::Settings settings(file);
    SettingsPositionStore store(settings);
    ui::PositionStore* old = ui::setPositionStore(&store);
    int first = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Logic logic([] {
            GivingRows w;
            w.Run();
        });
        const int id = openWindow(screen, "FilasQueCeden");
        ASSERT_NE(id, 0);
        auto& r = screen.renderer;
        QWidget* v = r.view(id);
        ASSERT_TRUE(waitSettled(v));
        settle(100);
        ASSERT_TRUE(waitSettled(v));
        const int opened = v->height();
        if (round == 0) first = opened;
        EXPECT_EQ(opened, first);
        auto toggle = [&] {
            QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Toggle")), Qt::LeftButton);
            settle(100);
            ASSERT_TRUE(waitSettled(v));
        };
        toggle();
        const int grown = v->height();
        EXPECT_GT(grown, opened + 40);
        if (round == 0) {
            toggle();
            EXPECT_EQ(v->height(), opened);
            toggle();  // it closes large
            EXPECT_EQ(v->height(), grown);
            settle(800);  // its place is reported once it stops
        }
        v->close();
        ASSERT_TRUE(logic.finished());
        settle(50);
    }
    ui::setPositionStore(old);
    std::filesystem::remove(file);
}

TEST(QtWindows, OnScreenKeysTypeIntoTheFieldThatHadTheFocus) {
    QtScreen screen;
    std::atomic<bool> stop{false};
    Logic logic([&] { samples::byName("login").run(stop); });
    const int id = openWindow(screen, "Login");
    ASSERT_NE(id, 0);
    auto& r = screen.renderer;
    auto key = [&](const std::string& k) {
        QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Tecla:" + k)), Qt::LeftButton);
    };
    auto* user = qobject_cast<QLineEdit*>(r.controlWidget(id, r.controlId(id, "?GLO:CODUSER")));
    auto* pass = qobject_cast<QLineEdit*>(r.controlWidget(id, r.controlId(id, "?LOC:CLAVE")));
    ASSERT_TRUE(user && pass);
    for (const char* k : {"A", " ", "N", "A"}) key(k);  // the space key types nothing
    ASSERT_TRUE(waitFor([&] { return user->text() == "ANA"; })) << user->text().toStdString();
    key("Aceptar");
    ASSERT_TRUE(waitFor([&] { return focused(pass); }));
    for (const char* k : {"1", "2"}) key(k);
    ASSERT_TRUE(waitFor([&] { return pass->text() == "12"; }));
    EXPECT_EQ(user->text(), "ANA");
    QTest::mouseClick(r.controlWidget(id, r.controlId(id, "?Salir")), Qt::LeftButton);
    EXPECT_TRUE(logic.finished());
}

TEST(QtDialogs, FileDialogCancelGivesEmptyAndSaveTakesTheDefaultName) {
    QtScreen screen;
    const auto dir = std::filesystem::temp_directory_path();
    for (bool accept : {false, true}) {
        std::string got = "unset";
        Logic logic([&] {
            FileRequest r;
            r.title = "Guardar como";
            r.folder = dir.string();
            r.mask = "Textos|*.txt|Todos|*.*";
            r.defaultName = "informe.txt";
            r.save = true;
            got = qtview::chooseFile(r);
        });
        QFileDialog* d = modal<QFileDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Guardar como");
        EXPECT_EQ(d->nameFilters(), (QStringList{"Textos (*.txt)", "Todos (*.*)"}));
        if (accept)
            static_cast<QDialog*>(d)->accept();
        else
            d->reject();
        ASSERT_TRUE(logic.finished());
        if (accept)
            EXPECT_EQ(got, (dir / "informe.txt").string());
        else
            EXPECT_EQ(got, "");
    }
}

TEST(QtDialogs, CalendarGivesTheChosenDayOrZero) {
    QtScreen screen;
    const std::int32_t start = rt::date(3, 5, 2024);
    for (bool accept : {true, false}) {
        std::int32_t got = -1;
        Logic logic([&] { got = qtview::pickDate(start); });
        QDialog* d = modal<QDialog>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Seleccione fecha");
        if (accept)
            d->accept();
        else
            d->reject();
        ASSERT_TRUE(logic.finished());
        EXPECT_EQ(got, accept ? start : 0);
    }
}

TEST(QtDialogs, PrinterSetUpCancelledKeepsThePrinter) {
    QtScreen screen;
    const std::string before = printerName();
    bool got = true;
    Logic logic([&] { got = qtview::printerSetup(); });
    QDialog* d = modal<QDialog>();
    ASSERT_NE(d, nullptr);
    d->reject();
    ASSERT_TRUE(logic.finished());
    EXPECT_FALSE(got);
    EXPECT_EQ(printerName(), before);
}

TEST(QtDialogs, MasksBecomeFilters) {
    EXPECT_EQ(fileFilters(""), "");
    EXPECT_EQ(fileFilters("Imágenes|*.jpg;*.bmp"), "Imágenes (*.jpg *.bmp)");
    EXPECT_EQ(fileFilters("Textos|*.txt|Todos|*.*"), "Textos (*.txt);;Todos (*.*)");
    EXPECT_EQ(fileFilters("*.rpt"), "*.rpt");
}

// The file question asked as a window closes (a report's date range, then
// "Guardar como") sits over a window that stays: the one just closed may
// still be the active one for the window system, and a dialog over it went
// with it, as if the user had cancelled.
TEST(QtWindows, AFileQuestionAskedAsAWindowClosesStaysOpen) {
    class Range : public ui::WindowManager {
    public:
        std::string from;
        Range() : WindowManager("Rango") {
            window.props().title = "Rango";
            window.prompt("?P", "Desde:");
            window.entry("?Desde", "@s10").use(from);
            OkControl = window.button("?OK", "&Aceptar").isDefault();
        }
    };
    QtScreen screen;
    const std::string folder = std::filesystem::temp_directory_path().string();
    std::string chosen = "not asked";
    Logic logic([&] {
        Range r;
        r.Run();
        ui::FileRequest ask;
        ask.title = "Guardar como";
        ask.folder = folder;
        ask.defaultName = "libro.pdf";
        ask.mask = "PDF|*.pdf";
        ask.save = true;
        chosen = qtview::chooseFile(ask);
    });
    const int id = openWindow(screen, "Rango");
    ASSERT_NE(id, 0);
    QWidget* view = screen.renderer.view(id);
    QPointer<QWidget> closing(view);
    // The window system tells of the new active window later than the window hides.
    class StillActive : public QObject {
    public:
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Hide) QApplication::setActiveWindow(static_cast<QWidget*>(o));
            return false;
        }
    } stillActive;
    view->installEventFilter(&stillActive);
    auto* ok = qobject_cast<QPushButton*>(screen.renderer.controlWidget(id, screen.renderer.controlId(id, "?OK")));
    ASSERT_NE(ok, nullptr);
    ok->click();
    QFileDialog* d = modal<QFileDialog>();
    ASSERT_NE(d, nullptr);
    QPointer<QFileDialog> dialog(d);
    // The closed window goes with the next turns of the event loop.
    waitFor([&] { return closing.isNull(); }, 1000);
    EXPECT_TRUE(closing.isNull());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    dialog->selectFile(QString::fromStdString(folder + "/libro.pdf"));
    static_cast<QDialog*>(dialog.data())->accept();
    ASSERT_TRUE(logic.finished());
    EXPECT_EQ(chosen, folder + "/libro.pdf");
}

TEST(QtWindows, BusyCursorFollowsTheLogic) {
    QtScreen screen;
    Logic on([] { ui::setBusy(true); });
    ASSERT_TRUE(on.finished());
    ASSERT_TRUE(waitFor([] { return QApplication::overrideCursor() != nullptr; }));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Logic off([] { ui::setBusy(false); });
    ASSERT_TRUE(off.finished());
    EXPECT_TRUE(waitFor([] { return QApplication::overrideCursor() == nullptr; }));
}

}  // namespace
}  // namespace clinora::qtview
