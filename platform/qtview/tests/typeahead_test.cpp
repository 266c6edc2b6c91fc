// Keys typed while a window is on its way: they reach the focused field of
// the window that opens, in order, and never the window it was opened from.
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/rt/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "qt_fixture.hpp"

namespace clinora::qtview {
namespace {

using namespace testing;
using namespace std::chrono_literals;

struct Account {
    std::string number, name;
};

// A new-account form: it opens on the number, reads its files, then puts the
// focus on the name.
class AccountForm : public ui::WindowManager {
public:
    std::string number, name;
    int nameId = 0;
    AccountForm() : WindowManager("CuentaNueva") {
        window.props().title = "Cuenta";
        window.prompt("?P1", "Cuenta:");
        window.entry("?Numero", "@s10").use(number);
        window.prompt("?P2", "Descripción:");
        nameId = window.entry("?Nombre", "@s30").use(name);
        OkControl = window.button("?OK", "&Aceptar").isDefault();
        HonourEnter = false;  // Enter presses "Aceptar"
    }
    int Init() override {
        const int rc = WindowManager::Init();
        std::this_thread::sleep_for(150ms);
        Select(nameId);
        return rc;
    }
};

// The look-up list: a locator and "Agregar", which does its own work first.
class AccountList : public ui::WindowManager {
public:
    std::string search;
    std::vector<Account> saved;
    std::atomic<bool> formDone{false};
    int add = 0;
    AccountList() : WindowManager("CuentasLista") {
        window.props().title = "Cuentas";
        window.prompt("?P", "&Buscar:");
        window.entry("?Buscar", "@s20").use(search);
        add = window.button("?Insert", "&Agregar");
    }
    int TakeAccepted() override {
        if (Field() == add) {
            std::this_thread::sleep_for(150ms);
            AccountForm f;
            if (f.Run() == ui::RequestCompleted) saved.push_back({f.number, f.name});
            formDone = true;
        }
        return WindowManager::TakeAccepted();
    }
};

int shownWindow(QtScreen& s, const std::string& procedure) {
    int id = 0;
    waitFor([&] { return (id = s.renderer.windowOf(procedure)) && s.renderer.view(id)->isVisible(); });
    return id;
}

// Closes whatever is left, so a failing run still ends.
void closeAll(QtScreen& s, Logic& logic) {
    for (int round = 0; round < 20 && !logic.finished(100); ++round)
        for (int id : s.renderer.windows()) {
            ui::Input in;
            in.kind = ui::Input::Kind::Close;
            ui::sendInput(id, in);
        }
}

TEST(TypeAhead, KeysTypedWhileTheFormOpensReachItsFocusedField) {
    enum class When { RightAfterTheClick, BeforeTheFormIsPainted };
    for (When when : {When::RightAfterTheClick, When::BeforeTheFormIsPainted}) {
        SCOPED_TRACE(when == When::RightAfterTheClick ? "right after the click" : "before the first paint");
        QtScreen screen;
        AccountList list;
        Logic logic([&] { list.Run(); });
        const int listId = shownWindow(screen, "CuentasLista");
        ASSERT_NE(listId, 0);
        auto* search = qobject_cast<QLineEdit*>(
            screen.renderer.controlWidget(listId, screen.renderer.controlId(listId, "?Buscar")));
        auto* add = qobject_cast<QPushButton*>(
            screen.renderer.controlWidget(listId, screen.renderer.controlId(listId, "?Insert")));
        ASSERT_TRUE(search && add);
        settle(100);

        auto typeName = [](QWidget* at) {
            QTest::keyClicks(at, "Nacional");
            QTest::keyClick(at, Qt::Key_Return);
        };
        if (when == When::BeforeTheFormIsPainted) {
            screen.renderer.setViewListener([&](int, QWidget* view) {
                if (view->windowTitle() == "Cuenta") typeName(view->focusWidget() ? view->focusWidget() : view);
            });
        }
        QTest::mouseClick(add, Qt::LeftButton);
        if (when == When::RightAfterTheClick) typeName(search);

        const bool done = waitFor([&] { return list.formDone.load(); }, 3000);
        EXPECT_TRUE(done) << "the form never got the keys";
        EXPECT_EQ(search->text(), "") << "keys landed in the list";
        screen.renderer.setViewListener({});
        closeAll(screen, logic);
        ASSERT_EQ(list.saved.size(), 1u);
        EXPECT_EQ(list.saved[0].number, "");
        EXPECT_EQ(list.saved[0].name, "Nacional");
    }
}

// Holds the model in a handler until the test lets it go: the model's answer
// comes when the test says, not after some time.
class Gate {
public:
    void pass() {
        std::unique_lock lock(m_);
        reached_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return open_; });
    }
    bool reached() {
        std::lock_guard lock(m_);
        return reached_;
    }
    void open() {
        std::lock_guard lock(m_);
        open_ = true;
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool reached_ = false, open_ = false;
};

// A product's descriptions and its price; one field's handler shows that it
// is at work, then waits at the gate.
class PriceForm : public ui::WindowManager {
public:
    std::string first, second, price;
    int firstId = 0, secondId = 0, priceId = 0, okId = 0, noteId = 0;
    int gated = 0;
    Gate gate;
    PriceForm() : WindowManager("ProductoPrecio") {
        window.props().title = "Producto";
        window.prompt("?P1", "Descripción:");
        firstId = window.entry("?Desc1", "@s30").use(first);
        window.prompt("?P2", "Descripción 2:");
        secondId = window.entry("?Desc2", "@s30").use(second);
        window.prompt("?P3", "Detal:");
        priceId = window.entry("?Detal", "@s12").use(price);
        noteId = window.string("?Nota").text("-");
        okId = OkControl = window.button("?OK", "&Aceptar");
    }
    int TakeAccepted() override {
        if (gated && Field() == gated) {
            window.setText(noteId, "Revisando");
            window.flush();
            gate.pass();
        }
        return WindowManager::TakeAccepted();
    }
};

// The price form on the Qt view, its model held at the gate while it takes
// the field `gated`.
struct PriceFormShown {
    QtScreen screen;
    PriceForm form;
    std::optional<Logic> logic;
    int id = 0;
    QWidget* view = nullptr;

    bool run(int gated) {
        form.gated = gated;
        logic.emplace([this] { form.Run(); });
        id = shownWindow(screen, "ProductoPrecio");
        view = id ? screen.renderer.view(id) : nullptr;
        return view && waitSettled(view);
    }
    QWidget* control(int c) const { return screen.renderer.controlWidget(id, c); }
    QLineEdit* field(int c) const { return qobject_cast<QLineEdit*>(control(c)); }
    // "Aceptar": the form ends (or is closed, so a failing run still ends).
    bool accept() {
        QTest::mouseClick(control(form.okId), Qt::LeftButton);
        const bool done = logic->finished();
        if (!done) closeAll(screen, *logic);
        return done;
    }
};

QWidget* keyboardTarget(QWidget* view) { return QApplication::focusWidget() ? QApplication::focusWidget() : view; }

// Keys go where the keyboard sends them: the widget with the focus then.
// An input method sends what it composed there as text.
enum class Keyboard { Keys, InputMethod };
void typeAtFocus(QWidget* view, const QString& text, Keyboard how = Keyboard::Keys) {
    for (QChar ch : text) {
        if (how == Keyboard::Keys) {
            QTest::keyClick(keyboardTarget(view), ch.toLatin1());
        } else {
            QInputMethodEvent e;
            e.setCommitString(QString(ch));
            QApplication::sendEvent(keyboardTarget(view), &e);
        }
    }
}

// A click moves the focus once the model has taken it; what is typed right
// after it goes to the field clicked, however late the model answers and
// whatever it shows meanwhile: while it still walks on from the field left
// with Tab, and while it takes the field the click left.
TEST(TypeAhead, WhatIsTypedAfterAClickReachesTheFieldClicked) {
    enum class Busy { WithTheTabBefore, LeavingTheFieldClickedAway };
    for (Keyboard how : {Keyboard::Keys, Keyboard::InputMethod})
        for (Busy busy : {Busy::WithTheTabBefore, Busy::LeavingTheFieldClickedAway}) {
            SCOPED_TRACE(std::string(how == Keyboard::Keys ? "keys, " : "input method, ") +
                         (busy == Busy::WithTheTabBefore ? "busy with the Tab" : "busy leaving the field"));
            PriceFormShown shown;
            PriceForm& form = shown.form;
            ASSERT_TRUE(shown.run(busy == Busy::WithTheTabBefore ? form.firstId : form.secondId));
            QWidget* view = shown.view;
            QLineEdit* price = shown.field(form.priceId);
            auto* note = qobject_cast<QLabel*>(shown.control(form.noteId));
            ASSERT_TRUE(price && note);
            typeAtFocus(view, "Vaso", how);
            QTest::keyClick(keyboardTarget(view), Qt::Key_Tab);
            if (busy == Busy::LeavingTheFieldClickedAway) {
                ASSERT_TRUE(waitSettled(view));
                typeAtFocus(view, "Azul", how);
            } else {
                ASSERT_TRUE(waitFor([&] { return form.gate.reached(); }));
            }
            QTest::mouseClick(price, Qt::LeftButton);
            // The model shows what it is at before it answers the click.
            ASSERT_TRUE(waitFor([&] { return form.gate.reached() && note->text() == "Revisando"; }));
            typeAtFocus(view, "5.00", how);
            form.gate.open();
            ASSERT_TRUE(waitSettled(view));
            EXPECT_EQ(price->text(), "5.00");
            ASSERT_TRUE(shown.accept());
            EXPECT_EQ(form.first, "Vaso");
            EXPECT_EQ(form.second, busy == Busy::WithTheTabBefore ? "" : "Azul");
            EXPECT_EQ(form.price, "5.00");
        }
}

// Input with the window system's time on it, as the window system delivers
// it: to the window, which sends keys to its focused widget and a press to
// the widget under it.
void fromTheWindowSystem(QWidget* view, QEvent& e) {
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::instance()->notify(view->windowHandle(), &e);
}
// Each key `step` ms after the one before.
void typeAt(QWidget* view, const QString& text, quint64 from, quint64 step = 1) {
    for (QChar ch : text)
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent k(t, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            k.setTimestamp(from);
            fromTheWindowSystem(view, k);
            if (t == QEvent::KeyRelease) from += step;
        }
}
void clickAt(QWidget* view, QWidget* w, quint64 time) {
    const QPointF at = w->mapTo(view, QPointF(4, 4));
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent m(t, at, view->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        m.setTimestamp(time++);
        fromTheWindowSystem(view, m);
    }
}

// A window manager that takes clicks first (to raise and focus the window
// clicked) hands a click on only once it has done so: under load, after the
// keys the user typed next. Those keys go where the click put the focus, in
// order, and the field they reached first gets back what it held; what was
// typed before the click stays where it went. Also when the keys were held
// while the model took a Tab and let go into the next field before the click came.
TEST(TypeAhead, KeysTypedAfterAClickTheWindowManagerHandedOnLateReachTheFieldClicked) {
    struct Case {
        const char* name;
        bool busyWithTheTab;     // the model takes its time with the Tab into "Descripción 2"
        QString beforeTheClick;  // typed into "Descripción 2" before the click
        std::string expectedSecond;
    };
    const Case cases[] = {
        {"all typed after the click", false, "", "Az"},
        {"some typed before it", false, "ul", "Azul"},
        {"held while the model took the Tab", true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PriceFormShown shown;
        PriceForm& form = shown.form;
        // The model takes its time leaving the first field, or the second.
        ASSERT_TRUE(shown.run(c.busyWithTheTab ? form.firstId : form.secondId));
        QWidget* view = shown.view;
        QLineEdit* second = shown.field(form.secondId);
        QLineEdit* price = shown.field(form.priceId);
        ASSERT_TRUE(second && price);
        const quint64 t = 100000;
        if (c.busyWithTheTab) {
            typeAt(view, "Vaso", t - 100);
            QTest::keyClick(keyboardTarget(view), Qt::Key_Tab);
            ASSERT_TRUE(waitFor([&] { return form.gate.reached(); }));
        } else {
            QTest::keyClick(keyboardTarget(view), Qt::Key_Tab);
            ASSERT_TRUE(waitSettled(view));
            ASSERT_EQ(keyboardTarget(view), second);
            typeAt(view, "Az", t);
            typeAt(view, c.beforeTheClick, t + 100);
        }
        // Typed at t + 300, after the click made at t + 200 that comes after it.
        typeAt(view, "5.00", t + 300);
        if (c.busyWithTheTab) {
            form.gate.open();
            ASSERT_TRUE(waitSettled(view));
            ASSERT_EQ(second->text(), "5.00") << "the keys held for the Tab went into the next field";
        }
        clickAt(view, price, t + 200);
        if (!c.busyWithTheTab) {
            ASSERT_TRUE(waitFor([&] { return form.gate.reached(); }));
            form.gate.open();
        }
        ASSERT_TRUE(waitSettled(view));
        EXPECT_EQ(second->text().toStdString(), c.expectedSecond);
        EXPECT_EQ(price->text(), "5.00");
        ASSERT_TRUE(shown.accept());
        EXPECT_EQ(form.second, c.expectedSecond);
        EXPECT_EQ(form.price, "5.00");
    }
}

// A product's group, which must be given before its description; a group
// that is not on file opens its look-up with what was typed.
class GroupForm : public ui::WindowManager {
public:
    std::string group, description, price;
    std::vector<std::string> lookedUp;
    int groupId = 0, descriptionId = 0, priceId = 0;
    Gate gate;
    GroupForm() : WindowManager("ProductoGrupo") {
        window.props().title = "Producto";
        window.prompt("?P1", "Grupo:");
        groupId = window.entry("?Grupo", "@s19").use(group);
        window.prompt("?P2", "Descripción 1:");
        descriptionId = window.entry("?Desc1", "@s30").use(description);
        window.prompt("?P3", "Detal:");
        priceId = window.entry("?Detal", "@s12").use(price);
        OkControl = window.button("?OK", "&Aceptar");
    }
    int TakeSelected() override {
        if (Field() == descriptionId && group.empty()) {
            gate.pass();
            rt::message("No ha indicado el código de Grupo", "Mensaje de Adverencia", rt::Icon::Exclamation);
            Select(groupId);
            return ui::level::Notify;
        }
        return WindowManager::TakeSelected();
    }
    int TakeAccepted() override {
        if (Field() == groupId && !group.empty()) {
            lookedUp.push_back(group);
            group.clear();
            window.display();
            Select(groupId);
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }
};

// A click the window refuses, with a box that sends the focus elsewhere: what
// was typed for the field clicked goes nowhere, so the description and the
// price never reach the group and its look-up: typed while the model took the
// click, typed before a window manager handed the click on late, or typed on
// into the box (where a blank would press "Aceptar"). The first key after a
// pause answers the box.
TEST(TypeAhead, KeysTypedBeforeARefusalBoxGoNowhere) {
    enum class Road { WhileTheClickIsTaken, BeforeALateClick, OnIntoTheBox };
    for (Road road : {Road::WhileTheClickIsTaken, Road::BeforeALateClick, Road::OnIntoTheBox}) {
        SCOPED_TRACE(road == Road::WhileTheClickIsTaken ? "typed while the click was taken"
                     : road == Road::BeforeALateClick   ? "the click handed on late"
                                                        : "typed on into the box");
        QtScreen screen;
        GroupForm form;
        Logic logic([&] { form.Run(); });
        const int id = shownWindow(screen, "ProductoGrupo");
        ASSERT_NE(id, 0);
        QWidget* view = screen.renderer.view(id);
        ASSERT_TRUE(waitSettled(view));
        auto field = [&](int c) { return qobject_cast<QLineEdit*>(screen.renderer.controlWidget(id, c)); };
        QLineEdit* group = field(form.groupId);
        QLineEdit* description = field(form.descriptionId);
        ASSERT_TRUE(group && description);
        ASSERT_EQ(keyboardTarget(view), group);

        const quint64 t = 100000;
        if (road == Road::BeforeALateClick) {
            typeAt(view, "Jarabe", t + 300);
            ASSERT_EQ(group->text(), "Jarabe");
            clickAt(view, description, t + 200);
        } else {
            clickAt(view, description, t);
        }
        ASSERT_TRUE(waitFor([&] { return form.gate.reached(); }));
        if (road == Road::WhileTheClickIsTaken) {
            typeAtFocus(view, "Jarabe");
            QTest::keyClick(keyboardTarget(view), Qt::Key_Tab);
            typeAtFocus(view, "12.50");
        }
        form.gate.open();
        QMessageBox* box = nullptr;
        ASSERT_TRUE(waitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); }));
        EXPECT_EQ(box->text(), "No ha indicado el código de Grupo");
        quint64 last = t + 400;
        if (road == Road::OnIntoTheBox) {
            // At a typist's pace: past the pause since the click by the sixth
            // key, each within it of the one before.
            const QString typed = "Jarabe menta";
            typeAt(box, typed, t + 60, 100);
            QCoreApplication::processEvents();
            if (QApplication::activeModalWidget() != box) {
                ADD_FAILURE() << "the typing answered the box";
                closeAll(screen, logic);
                return;
            }
            last = t + 60 + 100 * quint64(typed.size() - 1);
        }
        // Read, then answered with Enter.
        for (QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent enter(kind, Qt::Key_Return, Qt::NoModifier);
            enter.setTimestamp(last + 900);
            fromTheWindowSystem(box, enter);
        }
        ASSERT_TRUE(waitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
        ASSERT_TRUE(waitSettled(view));

        EXPECT_EQ(group->text(), "");
        EXPECT_EQ(keyboardTarget(view), group);
        // What is typed once the box is answered goes to the group.
        typeAtFocus(view, "G1");
        ASSERT_TRUE(waitSettled(view));
        EXPECT_EQ(group->text(), "G1");
        closeAll(screen, logic);
        EXPECT_TRUE(form.lookedUp.empty()) << form.lookedUp.front();
        EXPECT_EQ(form.description, "");
        EXPECT_EQ(form.price, "");
    }
}

}  // namespace
}  // namespace clinora::qtview
