// Keys typed while a window is on its way: they reach the focused field of
// the window that opens, in order, and never the window it was opened from.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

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

}  // namespace
}  // namespace clinora::qtview
