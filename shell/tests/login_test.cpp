/*
 * Plays the sign-in window, its password change and its secret question with scripted keys and
 * clicks, and checks the password rules behind them. A test queues its steps on a ScriptDriver
 * first; Login() then opens the window, uses the steps up and returns 1 for a sign-in or 0
 * otherwise. What the sign-in did is read afterwards from the driver's messages and beeps, from
 * the global records and from the users file. The inspect steps run while Login() is still inside
 * the window, so their lambdas may refer to the test's locals. The last test runs the window on
 * the Qt renderer instead and sends it real input.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QWidget>

#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/security/passwords.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"

#include <mutex>
#include "platform/qtview/tests/qt_fixture.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/frame_start.hpp"
#include "shell/src/login.hpp"
#include "shell/src/seed.hpp"
#include "shell/src/station_settings.hpp"
#include "shell/tests/login_fixture.hpp"
#include "shell/tests/seed_station.hpp"

namespace clinora::shell {
namespace {

using core::DCT;
using core::GLO;
using core::PAR;
using core::SEC;
using testing::addUser;
using testing::readStoredUser;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// Puts the user ANA, with a hashed password and a hashed secret answer, in the users file before
// each test. A test that needs a readable, expired or question-less user adds its own beside her.
class LoginTest : public testing::FrameStation {
protected:
    // The station has to be set up first, since addUser writes into its data folder. ANA's
    // modiffec of 1 is a marker: tests set DCT.MODIFFEC to 0 beforehand, so a 1 afterwards shows
    // that her rights were copied.
    void SetUp() override {
        FrameStation::SetUp();
        addUser({.code = "ANA",
                 .clave = UserPasswordHash("Secreta"),
                 .question = "¿Mascota?",
                 .answer = SecretAnswerHash("Firulais"),
                 .modiffec = 1});
    }
    // Signs ANA in with this password typed.
    static void signInAs(ScriptDriver& d, const std::string& user, const std::string& password) {
        // Only queues the steps; nothing is typed until Login() runs. A caller that expects a
        // message must queue its answer right after this call.
        d.type("?GLO:CODUSER", user).press(key::TAB).type("?LOC:CLAVE", password).accept("?Iniciar");
    }
    // Keeps the order of the messages, so comparing the whole vector also checks how many there
    // were and that no unexpected one came between.
    std::vector<std::string> texts(const ScriptDriver& d) {
        std::vector<std::string> t;
        for (const auto& m : d.messages()) t.push_back(m.text);
        return t;
    }
};

TEST_F(LoginTest, SignsInWhateverTheCaseAndPreparesTheWorkingState) {
    // Forty days back, so that the date can equal today after the sign-in only if the sign-in
    // wrote it.
    DCT.FECHAPROCESO = rt::today() - 40;  // changed since the last sign-in
    DCT.MODIFFEC = 0;
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ana")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            // Enter on a known user moves on to the password. "?Cambiar" is still hidden here
            // because no password has been checked yet; it appears once a right one has been.
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE");
            EXPECT_TRUE(s.shown("?Olvido"));
            EXPECT_FALSE(s.shown("?Cambiar"));
            EXPECT_EQ(s.value("?PAR:NOMBRE"), "Empresa para Pruebas");
        })
        .type("?LOC:CLAVE", "SECRETA  ")
        .press(key::ENTER);  // after the password: "Iniciar sesión"
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
    // The global keeps the code as it was typed, while the record holds it as stored: "ana" found
    // ANA without either being rewritten.
    EXPECT_EQ(GLO.CODUSER.str(), "ana");
    EXPECT_EQ(SEC.CODUSER.get(), "ANA");
    EXPECT_EQ(DCT.MODIFFEC, 1);  // the user's rights
    EXPECT_EQ(DCT.FECHAPROCESO, rt::today());
    EXPECT_EQ(DCT.PAISLICENCIA.str(), "58");  // the station settings were read
    // The window is closed by now, so its last recorded state is asked for, not a live control.
    EXPECT_EQ(d.lastState("Login").control("?LOC:CLAVE")->masked, true);

    // An empty data folder got its first parameters and the station's last documents.
    EXPECT_EQ(PAR.NOMBRE.get(), "Empresa para Pruebas");
    EXPECT_EQ(PAR.DIASVEN, 30);
    EXPECT_EQ(GLO.TITPRECIO2.str(), "Precio 2");
    // The first day of the current month: a sign-in on the 17th of May gives the 1st of May.
    EXPECT_EQ(GLO.FECPRODES, rt::date(rt::month(rt::today()), 1, rt::year(rt::today())));
    // The file is opened just to count its records and closed again straight after.
    core::TEMPULTDOCUMENTO.file().open();
    EXPECT_EQ(core::TEMPULTDOCUMENTO.file().records(), 20);
    core::TEMPULTDOCUMENTO.file().close();
}

TEST_F(LoginTest, SignInsGoToTheLogWithTheUserNeverThePassword) {
    std::vector<std::string> lines;
    std::mutex m;
    // The sink keeps references to lines and m, so it must not outlive this test. The lock keeps
    // the vector whole if log lines arrive from more than one thread.
    const rt::LogSink before = rt::setLogSink([&](std::string_view cat, rt::LogLevel, std::string_view text) {
        std::lock_guard lock(m);
        lines.push_back(std::string(cat) + ": " + std::string(text));
    });
    ScriptDriver d;
    signInAs(d, "ANA", "Mala");
    d.answer(rt::BUTTON_OK);  // "Clave desconocida"
    d.type("?LOC:CLAVE", "Secreta").accept("?Iniciar");
    EXPECT_EQ(Login(), 1);
    // The former sink goes back before the ASSERT, which leaves the test at once on failure; after
    // it, a failed script would leave the log writing into locals that are gone.
    rt::setLogSink(before);
    ASSERT_TRUE(d.ok()) << d.account();
    // One line for the refused try and one for the sign-in, in that order; the user is named in
    // both, the typed text in neither.
    EXPECT_EQ(lines, (std::vector<std::string>{"shell: Clave equivocada del usuario ANA",
                                               "shell: Inicio de sesión del usuario ANA"}));
    for (const std::string& l : lines) EXPECT_EQ(l.find("Secreta"), std::string::npos) << l;
}

// Enter after the password presses "Iniciar sesión" as a click would: a wrong
// password is refused once (one attempt), the right one signs in; the button
// never needs a second Enter.
TEST_F(LoginTest, EnterAfterThePasswordSignsInOrRefusesOnce) {
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ANA")
        .press(key::ENTER)
        .type("?LOC:CLAVE", "Mala")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)  // "Clave desconocida"
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE");
            EXPECT_FALSE(s.shown("?Cambiar"));
        })
        .type("?LOC:CLAVE", "Secreta")
        .press(key::ENTER);
    // One Login() call covers both tries: the refusal keeps the window open with the focus on the
    // password, and the second Enter ends it.
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d), std::vector<std::string>{"Clave desconocida"});
    EXPECT_EQ(d.beeps(), 2);  // the refusal's and the sign-in's
}

// A refused password is gone from its field, so what is typed next is the
// whole new try; "Salir" leaves whatever the field holds.
TEST_F(LoginTest, ARefusedPasswordEmptiesItsFieldAndSalirLeavesWhateverItHolds) {
    ScriptDriver d;
    signInAs(d, "ANA", "Mala");
    d.answer(rt::BUTTON_OK)  // "Clave desconocida"
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE");
            EXPECT_EQ(s.value("?LOC:CLAVE"), "");
        })
        .type("?LOC:CLAVE", "MalaMalaMala1")  // past the field's 11 characters
        .accept("?Salir");
    EXPECT_EQ(Login(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // Still the one message of the first try: the thirteen characters typed into the
    // eleven-character field are neither checked nor complained about when "Salir" is pressed.
    EXPECT_EQ(texts(d), std::vector<std::string>{"Clave desconocida"});
}

// The sign-in's keys: the user field has the focus at the opening; Enter
// and Tab go on from it to the password; Up, Esc and Shift+Tab there come
// back to the user, who stays typed; Enter after the password signs in.
TEST_F(LoginTest, EveryKeyOfTheSignInGoesWhereItShould) {
    // A row holds the field the key is pressed in, the key, and the field that must have the focus
    // afterwards. A row starting on the password needs the user typed first, which the loop does.
    const struct {
        const char* field;
        int key;
        const char* focus;  // null: signed in
    } rows[] = {
        {"?GLO:CODUSER", key::ENTER, "?LOC:CLAVE"},     {"?GLO:CODUSER", key::TAB, "?LOC:CLAVE"},
        {"?LOC:CLAVE", key::UP, "?GLO:CODUSER"},        {"?LOC:CLAVE", key::ESC, "?GLO:CODUSER"},
        {"?LOC:CLAVE", key::SHIFT_TAB, "?GLO:CODUSER"}, {"?LOC:CLAVE", key::ENTER, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key));
        ScriptDriver d;
        d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODUSER"); }).type("?GLO:CODUSER", "ANA");
        // The right password is typed even in the rows that go back, so leaving the field
        // backwards must not sign in either.
        if (std::string(r.field) == "?LOC:CLAVE") d.press(key::TAB).type("?LOC:CLAVE", "Secreta");
        d.press(r.key);
        if (r.focus)
            d.inspect([&](const Screen& s) {
                 EXPECT_EQ(s.focusName(), r.focus);
                 EXPECT_EQ(s.value("?GLO:CODUSER"), "ANA");
             }).close();
        // Rows with a focus close the window themselves, which gives 0. The row without one queues
        // no close: Enter must end the window by signing in, which gives 1.
        EXPECT_EQ(Login(), r.focus ? 0 : 1);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
    }
}

// The password check takes a moment by design: each one, wrong or right,
// shows the wait cursor.
TEST_F(LoginTest, EveryPasswordCheckShowsTheWait) {
    ScriptDriver d;
    // The count is read once between the tries: exactly 1 after the wrong password, which shows
    // that a refusal waits too and not just the sign-in.
    d.type("?GLO:CODUSER", "ANA")
        .press(key::ENTER)
        .type("?LOC:CLAVE", "Mala")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)  // "Clave desconocida"
        .inspect([&](const Screen&) { EXPECT_EQ(d.busyShown(), 1); })
        .type("?LOC:CLAVE", "Secreta")
        .press(key::ENTER);
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    // A lower bound, not an exact count: the right password adds at least one more wait to the
    // refusal's, and further ones during the sign-in would do no harm.
    EXPECT_GE(d.busyShown(), 2);
}

// A hash takes a good part of a second on a busy station: the button's focus
// and its press, by Enter or by a click, compute the password's hash once.
TEST_F(LoginTest, ASignInComputesThePasswordHashOnce) {
    // Both rounds use the same station and user. The first leaves ANA's record as it was, since a
    // current hash is not made again, so the second starts from the same state.
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "click");
        ScriptDriver d;
        d.type("?GLO:CODUSER", "ANA").press(key::ENTER).type("?LOC:CLAVE", "Secreta");
        if (byEnter)
            d.press(key::ENTER);
        else
            d.accept("?Iniciar");
        // Read after the fixture has hashed ANA's password and answer and just before the window
        // runs, so the difference below counts the sign-in's own hashes. A second one, say for
        // focus and press separately, would make it 2.
        const std::uint64_t before = core::security::hashRuns();
        EXPECT_EQ(Login(), 1);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(core::security::hashRuns() - before, 1u);
    }
}

TEST_F(LoginTest, RefusalsBeforeThePasswordIsChecked) {
    // Four refusals in the order a user can meet them: no user, no password, an unknown user on
    // leaving the user field, and the same unknown user on entering the password field. Correcting
    // the user to ANA lets the script go on.
    ScriptDriver d;
    d.accept("?Iniciar")
        .answer(rt::BUTTON_OK)  // no user
        .type("?GLO:CODUSER", "ANA")
        .accept("?Iniciar")
        .answer(rt::BUTTON_OK)  // no password
        .type("?GLO:CODUSER", "NADIE")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // accepted: not a user
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODUSER"); })
        .focus("?LOC:CLAVE")
        .answer(rt::BUTTON_OK)  // the password field: not a user either
        .type("?GLO:CODUSER", "ANA")
        .press(key::TAB)
        .type("?LOC:CLAVE", "x")
        .press(key::UP)  // back to the user
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?GLO:CODUSER"); })
        .accept("?Salir");
    EXPECT_EQ(Login(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    // The last two texts differ by their final full stop, which tells the user field's check from
    // the password field's; the comparison keeps them apart.
    EXPECT_EQ(texts(d), (std::vector<std::string>{"No ha indicado el usuario.", "No ha indicado la clave.",
                                                  " Ud. no está registrado como usuario.",
                                                  " Ud. no está registrado como usuario"}));
    // Fewer beeps than messages: two of the four refusals are silent.
    EXPECT_EQ(d.beeps(), 2);
}

TEST_F(LoginTest, FiveWrongPressesEndTheWindowAndNoRightIsCopied) {
    // ANA's stored value is 1, so a 0 at the end shows that nothing was copied from her record.
    DCT.MODIFFEC = 0;
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ANA").press(key::TAB);
    // Four wrong tries, mala0 to mala3, each with one message to answer. The window must survive
    // them.
    for (int i = 0; i < 4; ++i)
        d.type("?LOC:CLAVE", "mala" + std::to_string(i)).accept("?Iniciar").answer(rt::BUTTON_OK);
    d.inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE"); });
    // The fifth try needs two answers: one for its own refusal and one for the notice that the
    // limit is reached. With a single answer the script would not match the window's messages.
    d.type("?LOC:CLAVE", "mala4").accept("?Iniciar").answer(rt::BUTTON_OK).answer(rt::BUTTON_OK);
    EXPECT_EQ(Login(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    const auto t = texts(d);
    ASSERT_EQ(t.size(), 6u);  // one "Clave desconocida" per press
    EXPECT_EQ(t[4], "Clave desconocida");
    EXPECT_EQ(t[5], " Número de intentos excedido. Cancelando programa....");
    // One beep per wrong password; the closing notice, the sixth message, adds none.
    EXPECT_EQ(d.beeps(), 5);
    EXPECT_EQ(DCT.MODIFFEC, 0);  // the user was never signed in: not one right of theirs
}

TEST_F(LoginTest, AReadablePasswordSignsInAndIsStoredHashed) {
    // Stored as readable text, as the fixture allows, and typed below in capitals: the conversion
    // must work whatever the case of the typed password.
    addUser({.code = "VIEJO", .clave = "clave10", .question = "¿Color?", .answer = "Azul"});
    ScriptDriver d;
    signInAs(d, "VIEJO", "CLAVE10");
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    // Fetched from the file again, so the checks that follow see what the sign-in wrote and not
    // what it left in the buffer.
    ASSERT_TRUE(readStoredUser("VIEJO"));
    const std::string stored = SEC.CLAVE.get();
    EXPECT_TRUE(core::security::isHashed(stored));
    EXPECT_EQ(stored.find("clave10"), std::string::npos);
    EXPECT_TRUE(CheckUserPassword("clave10", SEC.CLAVE));
    EXPECT_EQ(SEC.CLAVE.get(), stored);  // a current hash stays as it is
}

// Needs no station: the checks work on a record in memory and may rewrite the field they are
// given, which is how a readable value becomes a hash.
TEST(PasswordCheck, Rules) {
    struct Case {
        const char* stored;
        const char* typed;
        bool matches;
        bool answer;  // the secret answer's rule instead of the password's
    };
    // A password ignores case and trailing blanks; a secret answer ignores trailing blanks but
    // keeps its case, so "firulais" fails against "Firulais". An empty stored value matches
    // nothing, not even empty input, so a user without a password cannot get in by typing none.
    const Case cases[] = {
        {"Secreta", "SECRETA", true, false},
        {"Secreta", "secreta  ", true, false},
        {"Secreta", "Secret", false, false},
        {"", "", false, false},
        {"", "algo", false, false},
        {"Firulais", "Firulais ", true, true},
        {"Firulais", "firulais", false, true},
    };
    data::FileDef def = core::SECUSUML.def();
    for (const auto& c : cases)
        for (bool hashed : {false, true}) {
            SCOPED_TRACE(std::string(c.stored) + " / " + c.typed + (hashed ? " hashed" : " readable"));
            core::SECUSUML_Record user(def);
            std::string stored = c.stored;
            // Empty values stay empty in the hashed round as well: a hash of nothing would be a
            // stored value and no longer test the rule for a missing one.
            if (hashed && !stored.empty()) stored = c.answer ? SecretAnswerHash(stored) : UserPasswordHash(stored);
            user.CLAVE = stored;
            // CLAVE serves for both kinds here, because the check gets the field as an argument;
            // the kind of check decides the rule, not the field.
            const bool got = c.answer ? CheckSecretAnswer(c.typed, user.CLAVE) : CheckUserPassword(c.typed, user.CLAVE);
            EXPECT_EQ(got, c.matches);
            // Only a match converts; a hash made now is kept.
            if (got && !hashed)
                EXPECT_TRUE(core::security::isHashed(user.CLAVE.get()));
            else
                EXPECT_EQ(user.CLAVE.get(), stored);
        }
    // A hash an older conversion made from the text as typed still signs in, and is made again.
    core::SECUSUML_Record user(def);
    // Hashed straight from the mixed-case text, without the folding that UserPasswordHash applies.
    // This is the one case where a stored hash is replaced after a match.
    user.CLAVE = core::security::hashPassword("Mixta9");
    const std::string old = user.CLAVE.get();
    EXPECT_TRUE(CheckUserPassword("Mixta9", user.CLAVE));
    EXPECT_NE(user.CLAVE.get(), old);
    // The order matters: the check with the exact spelling comes first and renews the hash in the
    // folded form, after which another case matches too.
    EXPECT_TRUE(CheckUserPassword("MIXTA9", user.CLAVE));
}

// Gives the expiry tests a suite name of their own on the same station; ANA is there as well,
// beside the users they add.
class Expiry : public LoginTest {};

// Sets the boundary with a validity of 30 days: a password dated 29 days ago still holds, one
// dated 30 days ago has expired. The first passes without a message, the second brings the
// question.
TEST_F(Expiry, TheValidityCountsFromThePasswordDate) {
    const int today = rt::today();
    addUser({.code = "AUN", .clave = UserPasswordHash("clave"), .vence = 1, .dias = 30, .fecclave = today - 29});
    addUser({.code = "YA", .clave = UserPasswordHash("clave"), .vence = 1, .dias = 30, .fecclave = today - 30});
    {
        // The block ends this driver before the next one is made, so the messages of the two
        // sign-ins stay apart.
        ScriptDriver d;
        signInAs(d, "AUN", "clave");
        EXPECT_EQ(Login(), 1);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(d.messages().empty());
    }
    ScriptDriver d;
    signInAs(d, "YA", "clave");
    d.answer(rt::BUTTON_NO);  // keeps the expired password
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, "Su clave de acceso al sistema ha expirado.|Desea Ud. cambiarla ahora.");
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Confirmación");
    // Changing the password is the button offered first, so Enter alone would not postpone it.
    EXPECT_EQ(d.messages()[0].defaultButton, unsigned(rt::BUTTON_YES));
    ASSERT_TRUE(readStoredUser("YA"));
    // Postponing lets the user in but is counted in the stored record: from 0 to 1 here. The next
    // test starts from 5, where postponing no longer helps.
    EXPECT_EQ(SEC.CONTADORVENCE, 1);
}

TEST_F(Expiry, AfterFivePostponementsTheExpiredPasswordIsRefused) {
    // A password date of 4 plus 30 days lies far behind today, so the password has expired, and
    // the counter says that the postponements are used up.
    addUser({.code = "YA", .clave = UserPasswordHash("clave"), .vence = 1, .dias = 30, .fecclave = 4, .contador = 5});
    ScriptDriver d;
    signInAs(d, "YA", "clave");
    // "No" now leaves the sign-in window open with the focus on its button; it takes "Salir" to
    // end it.
    d.answer(rt::BUTTON_NO).inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Iniciar"); }).accept("?Salir");
    EXPECT_EQ(Login(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(d.messages().at(0).text,
              "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|"
              "Desea Ud. cambiarla ahora.");
}

TEST_F(Expiry, ChangingThePasswordSignsIn) {
    // The old password is readable and the postponements are used up, so one run covers the forced
    // change, the conversion of the old password and the reset of the counter.
    addUser({.code = "YA", .clave = "vieja", .vence = 1, .dias = 30, .fecclave = 4, .contador = 5});
    ScriptDriver d;
    signInAs(d, "YA", "vieja");
    d.answer(rt::BUTTON_YES)
        .expectWindow("CambiaClave")
        .type("?LOC:CLAVE1", "abc")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // three characters
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE1"); })
        .type("?LOC:CLAVE1", "nueva123")
        .type("?LOC:CLAVE2", "nueva124")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // they differ
        .inspect([](const Screen& s) {
            // After two different entries the form starts over at the first field with the second
            // emptied, which is why the script types both again.
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE1");
            EXPECT_EQ(s.value("?LOC:CLAVE2"), "");
        })
        .type("?LOC:CLAVE1", "nueva123")
        .type("?LOC:CLAVE2", "nueva123")
        .focus("?LOC:RESPUESTA")
        .answer(rt::BUTTON_OK)  // no question yet
        .type("?SEC:ACCPRE", "¿Ciudad?")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // no answer
        .type("?LOC:RESPUESTA", "Mérida")
        .accept("?OK");
    // The script ends on the change form's "?OK": after an expired password the change itself
    // completes the sign-in, with no second press of "Iniciar sesión".
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d),
              (std::vector<std::string>{
                  "Su clave de acceso al sistema ha expirado.|No se permitirá el acceso al sistema.|"
                  "Desea Ud. cambiarla ahora.",
                  "La clave debe contener mínimo (4) caracteres.", "Diferencia entre las claves.|Intentelo de nuevo.",
                  "No ha indicado la pregunta secreta.", "No ha indicado la respuesta a la pregunta secreta."}));
    ASSERT_TRUE(readStoredUser("YA"));
    EXPECT_TRUE(CheckUserPassword("NUEVA123", SEC.CLAVE));
    EXPECT_TRUE(core::security::isHashed(SEC.CLAVEANTERIOR.get()));  // the old readable one, hashed
    EXPECT_TRUE(CheckUserPassword("vieja", SEC.CLAVEANTERIOR));
    EXPECT_TRUE(CheckSecretAnswer("Mérida", SEC.ACCRES));
    EXPECT_EQ(SEC.ACCPRE.get(), "¿Ciudad?");
    // Date and counter start again together; with the old date the new password would already have
    // expired, and with the old counter its first expiry could not be postponed.
    EXPECT_EQ(SEC.FECCLAVE, rt::today());
    EXPECT_EQ(SEC.CONTADORVENCE, 0);
    EXPECT_EQ(SEC.PUBLICOPRIV.get(), "Basico");
}

TEST_F(LoginTest, TheSecretQuestionLeadsToANewPassword) {
    // Has no question, so "?Olvido" must refuse this user and leave the window usable for ANA, who
    // has one.
    addUser({.code = "SINPREG", .clave = UserPasswordHash("clave")});
    ScriptDriver d;
    d.type("?GLO:CODUSER", "SINPREG")
        .press(key::TAB)
        .accept("?Olvido")
        .answer(rt::BUTTON_OK)  // no secret question
        .type("?GLO:CODUSER", "ANA")
        .press(key::TAB)
        .type("?LOC:CLAVE", "no la sé")
        .accept("?Olvido")
        .expectWindow("Pregunta_win")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:ACCPRE"), "¿Mascota?"); })
        .type("?LOC:RESPUESTA", "firulais")  // the answer keeps its case
        .press(key::ENTER)                   // Enter takes the answer as "&Aceptar" does
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:RESPUESTA");
            EXPECT_EQ(s.value("?LOC:RESPUESTA"), "");
        })
        .type("?LOC:RESPUESTA", "Firulais")
        .accept("?OK")
        .expectWindow("CambiaClave")
        .type("?LOC:CLAVE1", "otra9")
        .press(key::DOWN)  // the arrows walk the form as Tab and Shift+Tab
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE2"); })
        .press(key::UP)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE1"); })
        .type("?LOC:CLAVE2", "otra9")
        .type("?LOC:RESPUESTA", "Rex")
        .accept("?OK")
        .inspect([](const Screen& s) {
            // Unlike the change of an expired password, this way returns to the sign-in with an
            // empty password field; the new password has to be typed there before Login() gives 1.
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE");
            EXPECT_EQ(s.value("?LOC:CLAVE"), "");
        })
        .type("?LOC:CLAVE", "otra9")
        .accept("?Iniciar");
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    // Just these two messages: the wrong text left in the password field before "?Olvido" is never
    // judged.
    EXPECT_EQ(texts(d), (std::vector<std::string>{"El usuario indicado no posee pregunta secreta.",
                                                  "Su respuesta no es correcta."}));
    ASSERT_TRUE(readStoredUser("ANA"));
    EXPECT_TRUE(CheckSecretAnswer("Rex", SEC.ACCRES));
}

TEST_F(LoginTest, WrongAnswersCountAsAttemptsOfTheSignIn) {
    ScriptDriver d;
    d.type("?GLO:CODUSER", "ANA").press(key::TAB);
    // Two wrong passwords here and three wrong answers below make five: the two windows share one
    // count, so changing over to the question gives no new attempts.
    for (int i = 0; i < 2; ++i) d.type("?LOC:CLAVE", "mala").accept("?Iniciar").answer(rt::BUTTON_OK);
    d.accept("?Olvido");
    for (int i = 0; i < 3; ++i)
        d.type("?LOC:RESPUESTA", "Rex" + std::to_string(i)).press(key::TAB).answer(rt::BUTTON_OK);
    // The fifth miss is followed by the closing notice, as with five wrong passwords.
    d.answer(rt::BUTTON_OK);  // too many attempts
    EXPECT_EQ(Login(), 0);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d).back(), " Número de intentos excedido. Cancelando programa....");
}

TEST_F(LoginTest, TheOnScreenKeyboardTypesIntoTheActiveField) {
    // The code has a letter outside ASCII and the password has punctuation, so the keys must
    // deliver more than plain letters and digits.
    addUser({.code = "Ñ1", .clave = UserPasswordHash("A.B-9")});
    ScriptDriver d;
    d.accept("?Teclado")
        .inspect([](const Screen& s) {
            EXPECT_TRUE(s.shown("?Tecla:Q"));
            EXPECT_EQ(s.state().props.rect.h, 215);
        })
        .accept("?Tecla:X")
        .accept("?Tecla:Borrar")
        .inspect([](const Screen& s) {
            // X was typed and then deleted. The focus is still on the user field although keys
            // were pressed: a key acts on the field in use and must not take its place.
            EXPECT_EQ(s.value("?GLO:CODUSER"), "");
            EXPECT_EQ(s.focusName(), "?GLO:CODUSER");
        })
        .accept("?Tecla:Ñ")
        .accept("?Tecla:Espacio")  // types nothing
        .accept("?Tecla:1")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:CODUSER"), "Ñ1"); })
        .accept("?Tecla:Aceptar")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE"); });
    // The focus is on the password now, so the same keys fill that field.
    for (const char* k : {"A", ".", "B", "-", "9"}) d.accept(std::string("?Tecla:") + k);
    d.accept("?Tecla:Aceptar")  // on to the button, checked on arrival
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?Cambiar")); })
        .accept("?Teclado")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?Tecla:Q"));
            // Hiding the keyboard gives the window its small height back: 100 after the 215 it had
            // with the keys shown.
            EXPECT_EQ(s.state().props.rect.h, 100);
        })
        .accept("?Iniciar");
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_TRUE(d.messages().empty());
}

// A first start: the frame seeds the demonstration user, whose password is
// its own code (typed in any case): it must choose another one before it gets
// in, and giving the change up leaves it out.
class FirstStart : public SeedStation {};

TEST_F(FirstStart, TheSeededUserChoosesItsOwnPasswordAtTheFirstSignIn) {
    // Seeds the user that the script signs in with, so there is no point in going on if it fails.
    ASSERT_TRUE(PrepareFrameStart().ok);
    DCT.MODIFFEC = 0;
    // One value serves as code and as password. The script types the password in lower case to
    // show that the comparison with the code ignores case.
    const std::string demo = DemoCredential();
    ScriptDriver d;
    d.type("?GLO:CODUSER", demo)
        .press(key::TAB)
        .type("?LOC:CLAVE", rt::lower(demo))
        .accept("?Iniciar")
        .answer(rt::BUTTON_OK)
        .expectWindow("CambiaClave")
        .accept("?Cancel")
        .expectWindow("Login")
        .accept("?Iniciar")
        .answer(rt::BUTTON_OK)
        .expectWindow("CambiaClave")
        .type("?LOC:CLAVE1", rt::lower(demo))
        .press(key::TAB)
        .answer(rt::BUTTON_OK)  // its code again
        .type("?LOC:CLAVE1", "Clave123")
        .type("?LOC:CLAVE2", "Clave123")
        .type("?SEC:ACCPRE", "¿Color favorito?")
        .type("?LOC:RESPUESTA", "Azul")
        .press(key::ENTER);  // in the last field: "&Aceptar"
    // The first change is cancelled, which leads back to the sign-in and not inside. The second
    // press of "?Iniciar" types no password again, so the field still held it, and the same demand
    // returns.
    EXPECT_EQ(Login(), 1);
    ASSERT_TRUE(d.ok()) << d.account();
    const std::string told =
        "Su clave de acceso es igual a su código de usuario.|Debe cambiarla ahora para entrar al sistema.";
    std::vector<std::string> texts;
    for (const auto& m : d.messages()) texts.push_back(m.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{told, told, "La nueva clave no puede ser igual al código del usuario."}));
    EXPECT_EQ(DCT.MODIFFEC, 1);
    // Checked directly against the capitals: "Clave123" is hashed in its folded form, CLAVE123.
    EXPECT_TRUE(core::security::verifyPassword(SEC.CLAVE.get(), "CLAVE123"));
    FinishFrame();
}

// The sign-in window on the Qt renderer, its keyboard shown, kept as
// tests/screenshots/login.png beside the window layer's samples.
TEST_F(LoginTest, Screenshot) {
    namespace qt = qtview::testing;
    qt::QtScreen screen;
    int id = 0;
    // Login() does not return while its window is open, so it runs inside Logic while the test
    // body plays the user.
    qt::Logic logic([&] {
        core::CONFIGFISCAL.access().Open();
        Login();
        core::CONFIGFISCAL.access().Close();
    });
    id = qt::shownWindow(screen.renderer, "Login");
    ASSERT_NE(id, 0) << "the sign-in window never appeared";
    ui::Input click;
    click.kind = ui::Input::Kind::Click;
    // Input is addressed by number, so the control's name is first turned into its id in this
    // window.
    click.control = screen.renderer.controlId(id, "?Teclado");
    ui::sendInput(id, click);
    const int key = screen.renderer.controlId(id, "?Tecla:Q");
    // The click is handled by the running window in its own time, so the test waits for the effect
    // instead of looking once.
    ASSERT_TRUE(qt::waitFor([&] {
        QWidget* w = screen.renderer.controlWidget(id, key);
        // The widget may not exist yet at the first looks; a null one counts as not shown.
        return w && w->isVisible();
    })) << "the on-screen keyboard never showed";
    qt::settle(300);
    QWidget* view = screen.renderer.view(id);
    ASSERT_NE(view, nullptr);
    const QImage img = view->grab().toImage();
    // A coarse check that a real window was drawn; the picture itself is not compared with
    // anything.
    EXPECT_GT(img.width(), 200);
    // Creates the folder under the working directory if needed; without it the save would fail on
    // a fresh checkout.
    QDir().mkpath("screenshots");
    EXPECT_TRUE(img.save("screenshots/login.png"));
    // Ends the window without signing in. Login() would otherwise go on waiting for input and the
    // logic would never finish.
    ui::Input abort;
    abort.kind = ui::Input::Kind::Abort;
    ui::sendInput(id, abort);
    EXPECT_TRUE(logic.finished());
}

}  // namespace
}  // namespace clinora::shell
