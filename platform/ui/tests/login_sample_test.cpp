// A sign-in window like the program's: checks that run when the sign-in
// button receives the focus and again when it is pressed, buttons shown and
// hidden as the focus moves, a beep with each refusal, five attempts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/message.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;

const std::map<std::string, std::string> kUsers = {{"ADMIN", "SECRETA"}};

// The four checks live in check(), which TakeSelected and TakeAccepted both call, so arriving at
// the button and pressing it apply the same rules. A refusal moves the focus away through Select.
class LoginWindow : public WindowManager {
public:
    std::string user, password;
    // Counts wrong passwords of known users; empty fields and unknown names return earlier and
    // leave it alone. Nothing sets it back while the window lives.
    int attempts = 0;
    // 1 once the press of the sign-in button has passed the check, otherwise 0. It starts at 0, so
    // a window closed in another way reads as not signed in.
    int result = 0;
    int userField, passField, signIn, forgot, change, exitButton;

    LoginWindow() : WindowManager("Login") {
        window.props().title = "Iniciar sesión";
        window.prompt("?Prompt:Usuario", "Usuario");
        userField =
            window.entry("?GLO:CODUSER", "@s10").use(user, 19).tip("Indique el código o nombre de usuario asignado.");
        window.prompt("?Prompt:Clave", "Clave:");
        passField =
            window.entry("?LOC:CLAVE", "@s10").use(password, 10).masked().tip("Indique la clave secreta asignada.");
        signIn = window.button("?Iniciar", "Iniciar sesión");
        forgot = window.button("?Olvido", "¿ &Olvidó su clave ?").hidden();
        change = window.button("?Cambiar", "Ca&mbiar clave").hidden();
        exitButton = window.button("?Salir", "Salir");
    }

    bool known() const { return kUsers.count(user) > 0; }

    // The sign-in check; true when the password matches.
    bool check() {
        // The order matters: the empty fields come first, and known() must pass before
        // kUsers.at(user), which throws for a name that is not in the map.
        if (user.empty()) return refuse("No ha indicado el usuario.", userField, false);
        if (password.empty()) return refuse("No ha indicado la clave.", passField, false);
        if (!known()) return refuse(" Ud. no está registrado como usuario", userField, true);
        if (kUsers.at(user) != password) {
            // The count goes up before the comparison with 5, so the fifth wrong password itself
            // shows the second box and closes the window. With the counting after the test it
            // would take a sixth.
            ++attempts;
            beep();
            Warn("Clave desconocida");
            if (attempts == 5) {
                Warn(" Número de intentos excedido. Cancelando programa....");
                result = 0;
                PostClose();
                return false;
            }
            Select(passField);
            return false;
        }
        return true;
    }

    // The result is false whatever the arguments, so check() can return it directly. TakeSelected
    // ignores it, as there the warning and the move of the focus are the whole effect.
    bool refuse(const std::string& text, int focusTo, bool withBeep) {
        if (withBeep) beep();
        Warn(text);
        Select(focusTo);
        return false;
    }

    int TakeSelected() override {
        if (Field() == userField) {
            window.hide(forgot);
            window.hide(change);
        } else if (Field() == passField) {
            window.hide(change);
            if (known())
                window.unhide(forgot);
            else
                refuse(" Ud. no está registrado como usuario", userField, true);
        } else if (Field() == signIn) {
            window.hide(forgot);
            if (check()) window.unhide(change);
        }
        return level::Benign;
    }

    int TakeAccepted() override {
        // The field is compared first, so check(), with its boxes and its count of attempts, does
        // not run when another control is accepted.
        if (Field() == signIn && check()) {
            result = 1;
            PostClose();
        }
        if (Field() == exitButton) {
            result = 0;
            PostClose();
        }
        return WindowManager::TakeAccepted();
    }
};

// Runs the window against a script that was written beforehand. A script that did not go through
// fails the test with the driver's account of it; the window's result is returned for the caller
// to compare.
int Login(ScriptDriver& d) {
    LoginWindow w;
    w.Run();
    EXPECT_TRUE(d.ok()) << d.account();
    return w.result;
}

TEST(LoginSample, SignsInWithTheKeyboardAlone) {
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ADMIN")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE");
            EXPECT_TRUE(s.shown("?Olvido"));
        })
        .type("?LOC:CLAVE", "SECRETA")
        .press(key::ENTER)  // to the button: the check passes on arrival
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?Iniciar");
            EXPECT_FALSE(s.shown("?Olvido"));
            EXPECT_TRUE(s.shown("?Cambiar"));
        })
        .press(key::ENTER);  // presses it
    EXPECT_EQ(Login(d), 1);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(d.lastState("Login").control("?LOC:CLAVE")->masked, true);
}

// The user is known but the password is empty, so check() refuses on arrival with withBeep false:
// one message and no beep. The script then has to leave by the exit button.
TEST(LoginSample, ACheckFailingOnArrivalSendsTheFocusBackAndThePressIsLost) {
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ADMIN")
        .accept("?Iniciar")  // the click gives the button the focus; the check fails there
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE"); })
        .accept("?Salir");
    EXPECT_EQ(Login(d), 0);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "No ha indicado la clave.");
    EXPECT_EQ(d.beeps(), 0);
}

TEST(LoginSample, TheFifthWrongPasswordEndsTheWindow) {
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ADMIN");
    // Each round meets check() once, on arrival, because the refusal moves the focus before the
    // press can count. Four rounds give four boxes and the fifth gives two, so six messages but
    // five beeps.
    for (int i = 0; i < 4; ++i)
        d.type("?LOC:CLAVE", "mala" + std::to_string(i)).accept("?Iniciar").answer(rt::BUTTON_OK);
    d.type("?LOC:CLAVE", "mala4").accept("?Iniciar").answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
    EXPECT_EQ(Login(d), 0);
    const auto m = d.messages();
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[4].text, "Clave desconocida");
    EXPECT_EQ(m[5].text, " Número de intentos excedido. Cancelando programa....");
    EXPECT_EQ(d.beeps(), 5);
}

// TAB brings the focus to the password, where TakeSelected finds the name unknown. It refuses with
// a beep and returns the focus to the user field before the hidden button is shown.
TEST(LoginSample, AnUnknownUserIsSentBackWhenThePasswordGetsTheFocus) {
    ScriptDriver d;
    d.type("?GLO:CODUSER", "NADIE")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?GLO:CODUSER");
            EXPECT_FALSE(s.shown("?Olvido"));
        })
        .close();
    EXPECT_EQ(Login(d), 0);
    EXPECT_EQ(d.messages().at(0).text, " Ud. no está registrado como usuario");
    EXPECT_EQ(d.beeps(), 1);
}

}  // namespace
}  // namespace clinora::ui
