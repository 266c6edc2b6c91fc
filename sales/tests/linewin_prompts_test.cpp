// The authorisation prompts and the second-currency amounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <tuple>

#include "core/dictionary/files/secusuml.hpp"
#include "core/security/attempts.hpp"
#include "core/security/passwords.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/log.hpp"
#include "sales/linewin/linewin.hpp"

namespace clinora::sales {
namespace {

using namespace core;
using namespace core::testing;

// Three users cover the cases: CAJERA holds neither right, JEFE holds both, and VIEJO holds only
// the drawer's and has a password stored as plain text. Each test scripts the keys, runs a prompt
// and reads the outcome from GLO.PASOCLAVE.
class Prompts : public WindowStation {
protected:
    void SetUp() override {
        WindowStation::SetUp();
        // Wrong passwords are counted beyond a single opening of a prompt, so the counts are
        // dropped here. Otherwise the failures of one test would bring the next one closer to the
        // waiting time.
        security::forgetPasswordAttempts();
        user("CAJERA", "gata", 0, 0);
        user("JEFE", "Tigre", 1, 1);
        user("VIEJO", "LEON", 1, 0, false);  // a password not converted yet
        // The station's own user, as the sign-in left it.
        GLO.CODUSER = "CAJERA";
        // The user() calls above filled this same SEC record, so the station's user is set and
        // fetched after them. The first test relies on SEC holding CAJERA before the prompt opens.
        SEC.CODUSER = "CAJERA";
        SECUSUML.access().Open();
        SECUSUML.access().TryFetch(SEC.KEYSEC01);
    }
    // A hashed password is put in upper case first, so "Tigre" is stored as the hash of "TIGRE"
    // and typing "tigre" matches it. With hashed false the text is stored exactly as given.
    static void user(const char* code, const char* password, int drawer, int overdue, bool hashed = true) {
        put(SECUSUML, [&] {
            SEC.CODUSER = code;
            SEC.CLAVE = hashed ? security::hashPassword(rt::upper(password)) : std::string(password);
            SEC.ACCGAVETA = drawer;
            SEC.PERMITEFACCONVENCIDAS = overdue;
        });
    }
    // Runs one prompt under the script and returns what it left in GLO.PASOCLAVE: 1 when
    // authorised, 0 when not.
    static int prompt(ScriptDriver& d, void (*procedure)()) {
        // The tests expect 0 or 1, so starting from 7 shows that the procedure itself wrote the
        // result. Starting from 0 would let a prompt that sets nothing pass as a refusal.
        GLO.PASOCLAVE = 7;
        EXPECT_TRUE(run(d, procedure));
        return GLO.PASOCLAVE;
    }
};

// The unknown "nadie" costs no attempt, "leon" and "gata" cost two, and "tigre" is accepted as the
// third. Had the unknown user counted, the right password would have come too late.
TEST_F(Prompts, AHolderOfTheRightIsAuthorisedAtTheThirdAttemptAndTheStationKeepsItsUser) {
    ScriptDriver d;
    d.type("?LOC:CODUSER", "nadie")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)  // not registered: no attempt used
        .type("?LOC:CODUSER", "jefe")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?LOC:CLAVE");
            EXPECT_TRUE(s.control("?LOC:CLAVE").masked);
        })
        .type("?LOC:CLAVE", "leon")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .type("?LOC:CLAVE", "gata")
        .press(key::ENTER)
        .answer(rt::BUTTON_OK)
        .type("?LOC:CLAVE", "tigre")
        .press(key::ENTER);
    EXPECT_EQ(prompt(d, Clave), 1);
    // One box for the unknown user and two for the wrong passwords; the accepted password shows
    // none. The size is asserted first because the lines below index into the list.
    ASSERT_EQ(d.messages().size(), 3u);
    EXPECT_EQ(d.messages()[0].title, "ADVERTENCIA...");
    EXPECT_EQ(d.messages()[0].text, " Ud. no está registrado como usuario");
    EXPECT_EQ(d.messages()[1].text, " Clave errónea...");
    EXPECT_EQ(GLO.CODUSER.str(), "CAJERA");
    // The prompt looked up JEFE to check the password, yet the SEC record must be back on the
    // station's user, or later code would read the rights of the wrong person.
    EXPECT_EQ(SEC.CODUSER.get(), "CAJERA");
}

// Each case ends with 0 in GLO.PASOCLAVE and with exactly the listed boxes, in order. The refused
// users differ by procedure: VIEJO may open the drawer but lacks the right that ClaveFac asks for.
TEST_F(Prompts, RefusalsLeaveTheAuthorisationAtZero) {
    struct Case {
        const char* what;
        void (*procedure)();
        const char* code;
        std::vector<const char*> passwords;  // each refused with a box, unless closing
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"no right to the drawer",
         Clave,
         "cajera",
         {},
         {" Ud. no está autorizado a abrir la gaveta o cajón de dinero"}},
        {"no right to overdue customers",
         ClaveFac,
         "viejo",
         {},
         {" Ud. no está autorizado para vender si el cliente presenta facturas vencidas"}},
        {"three wrong passwords",
         ClaveFac,
         "jefe",
         {"a", "b", "c"},
         {" Clave errónea...", " Clave errónea...", " Clave errónea...",
          " Número de intentos excedido. Cancelando programa...."}},
        {"closed before the password", Clave, "jefe", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptDriver d;
        d.type("?LOC:CODUSER", c.code).press(key::ENTER);
        // A case with texts but no passwords is refused as soon as the user is entered, and that
        // brings one box to answer.
        if (c.passwords.empty() && !c.texts.empty()) d.answer(rt::BUTTON_OK);
        for (std::size_t i = 0; i < c.passwords.size(); ++i) {
            d.type("?LOC:CLAVE", c.passwords[i]).press(key::ENTER).answer(rt::BUTTON_OK);
            // The last wrong password brings a second box, the one about the limit: "a", "b" and
            // "c" give three boxes for the password and a fourth for the limit.
            if (i + 1 == c.passwords.size()) d.answer(rt::BUTTON_OK);
        }
        // Without passwords the prompt is still open at this point and has to be closed. After
        // three wrong ones it ends by itself, so a close would have no prompt to act on.
        if (c.passwords.empty()) d.close();
        EXPECT_EQ(prompt(d, c.procedure), 0);
        std::vector<std::string> texts;
        for (const auto& m : d.messages()) texts.push_back(m.text);
        EXPECT_EQ(texts, c.texts);
    }
}

// Where each key of the prompt leads: a refused user stays on the user, a
// wrong password on the password, a blank one is no attempt, and Esc leaves
// unauthorised from either field.
TEST_F(Prompts, EveryKeyOfThePromptGoesWhereItsRowSays) {
    const struct {
        const char* what;
        const char* user;  // taken first with Enter, when given
        const char* at;
        const char* typed;
        int key;
        int boxes;
        const char* focus;  // "": the prompt closed
    } rows[] = {
        {"an unknown user", nullptr, "?LOC:CODUSER", "nadie", key::ENTER, 1, "?LOC:CODUSER"},
        {"a user without the right", nullptr, "?LOC:CODUSER", "cajera", key::ENTER, 1, "?LOC:CODUSER"},
        {"a wrong password", "jefe", "?LOC:CLAVE", "leon", key::ENTER, 1, "?LOC:CLAVE"},
        {"a blank password", "jefe", "?LOC:CLAVE", "", key::ENTER, 0, "?LOC:CODUSER"},  // no attempt: on as Tab
        {"Esc on the user", nullptr, "?LOC:CODUSER", "jefe", key::ESC, 0, ""},
        {"Esc on the right password", "jefe", "?LOC:CLAVE", "tigre", key::ESC, 0, ""},
    };
    // Rows on the password field first enter a valid user, since the password is asked for after
    // that. Every row must give 0, even Esc on the right password, because only Enter submits it.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ScriptDriver d;
        if (r.user) d.type("?LOC:CODUSER", r.user).press(key::ENTER);
        d.focus(r.at).type(r.at, r.typed).press(r.key);
        for (int i = 0; i < r.boxes; ++i) d.answer(rt::BUTTON_OK);
        // A row that names a field expects the prompt to be still open, so the script checks the
        // focus and then closes it. The Esc rows need neither step.
        if (*r.focus) d.inspect([&r](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).close();
        EXPECT_EQ(prompt(d, Clave), 0);
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(int(d.messages().size()), r.boxes);
    }
}

// The shipped demonstration password (the code itself) and an expired one
// are known or stale: neither authorises.
TEST_F(Prompts, APasswordEqualToTheCodeOrExpiredDoesNotAuthorise) {
    // The password differs from the code only in case, and both are compared in upper case here:
    // the stored hash is that of "DEMO", the code itself.
    user("DEMO", "demo", 1, 1);
    put(SECUSUML, [] {
        SEC.CODUSER = "VENCIDO";
        SEC.CLAVE = security::hashPassword("PUMA");
        SEC.ACCGAVETA = 1;
        SEC.VENCE = 1;
        SEC.DIASVENCE = 30;
        // Set 31 days back against the 30 in DIASVENCE, the password is one day past its term.
        SEC.FECCLAVE = rt::today() - 31;
    });
    // Both passwords are typed correctly, so the refusal comes from the later checks. The third
    // value is a fragment that the box must contain, not its whole text.
    for (const auto& [code, password, told] :
         {std::tuple{"demo", "DEMO", "igual a su código"}, std::tuple{"vencido", "puma", "ha expirado"}}) {
        SCOPED_TRACE(code);
        ScriptDriver d;
        d.type("?LOC:CODUSER", code)
            .press(key::ENTER)
            .type("?LOC:CLAVE", password)
            .press(key::ENTER)
            .answer(rt::BUTTON_OK)
            .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CODUSER"); })
            .close();
        EXPECT_EQ(prompt(d, Clave), 0);
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_NE(d.messages()[0].text.find(told), std::string::npos) << d.messages()[0].text;
    }
}

// Wrong passwords count across openings: after the sign-in's limit the user
// waits, whatever prompt he opens; each wrong one is logged.
TEST_F(Prompts, WrongPasswordsCountAcrossOpeningsAndAreLogged) {
    std::int64_t clock = 1000;
    // A clock held by the test lets the waiting time pass without sleeping. The lambda refers to a
    // local variable, so it has to be taken out again before the test returns.
    security::setPasswordClock([&] { return clock; });
    std::vector<std::string> lines;
    std::mutex m;
    // The sink collects every message into a local list under a lock, since messages may come from
    // another thread. The sink in use before is kept so that it can be put back.
    const rt::LogSink before = rt::setLogSink([&](std::string_view, rt::LogLevel, std::string_view text) {
        std::lock_guard lock(m);
        lines.push_back(std::string(text));
    });
    // Each password with the boxes it brings.
    auto attempt = [&](void (*procedure)(), std::vector<std::pair<const char*, int>> passwords) {
        // Each call opens a fresh prompt for the same user, which is what shows that the count
        // belongs to the user and not to the window. It returns the authorisation and the text of
        // the last box.
        ScriptDriver d;
        d.type("?LOC:CODUSER", "jefe").press(key::ENTER);
        for (const auto& [p, boxes] : passwords) {
            d.type("?LOC:CLAVE", p).press(key::ENTER);
            for (int i = 0; i < boxes; ++i) d.answer(rt::BUTTON_OK);
        }
        const int got = prompt(d, procedure);
        EXPECT_TRUE(d.ok()) << d.account();
        return std::pair{got, d.messages().empty() ? std::string() : d.messages().back().text};
    };
    // Three wrong ones reach the limit of a single prompt: the third brings its own box and the
    // limit's. The user's running count is now 3.
    EXPECT_EQ(attempt(Clave, {{"a", 1}, {"b", 1}, {"c", 2}}).first, 0);
    // This prompt sees only two wrong passwords, below its own limit of three, but they are the
    // user's fourth and fifth, so "e" brings the second box.
    const auto fifth = attempt(ClaveFac, {{"d", 1}, {"e", 2}});  // the fifth wrong one ends the prompt
    EXPECT_EQ(fifth.first, 0);
    EXPECT_EQ(fifth.second, " Número de intentos excedido. Cancelando programa....");
    const auto waiting = attempt(Clave, {{"tigre", 1}});  // even the right one waits
    EXPECT_EQ(waiting.first, 0);
    EXPECT_EQ(waiting.second,
              " Demasiadas claves equivocadas del usuario jefe.|Espere 30 segundos para intentarlo de nuevo.");
    // Moving from 1000 to 1030 covers exactly the 30 seconds announced. The same password that was
    // held back now authorises without a box.
    clock += 30;
    EXPECT_EQ(attempt(Clave, {{"tigre", 0}}).first, 1);
    rt::setLogSink(before);
    security::setPasswordClock({});
    // Three entries come from "a", "b" and "c" in the first prompt. The right password typed
    // during the wait adds none, or the count would be 4.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Clave equivocada del usuario jefe en la autorización Clave"), 3);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Clave equivocada del usuario jefe en la autorización ClaveFac"),
              2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Claves detenidas 30 segundos para el usuario jefe tras 5 claves equivocadas seguidas"),
              1);
    // The right password was typed twice in this test, and no log line may contain it.
    for (const std::string& l : lines) EXPECT_EQ(l.find("tigre"), std::string::npos) << l;
}

// The stored text "LEON" is not a hash, yet the typed "leon" is accepted, so the readable form is
// also matched without regard to case.
TEST_F(Prompts, AnOldReadablePasswordStillAuthorises) {
    ScriptDriver d;
    d.type("?LOC:CODUSER", "VIEJO").press(key::ENTER).type("?LOC:CLAVE", "leon").press(key::ENTER);
    EXPECT_EQ(prompt(d, Clave), 1);
}

// The amounts follow the screen's format: 1234.5 shows as 1,234.50 and the negative 20 as (20.00).
// The total is set as its own global, here equal to 1234.5 - 20.
TEST_F(Prompts, TheSecondCurrencyWindowShowsTheGlobalsAsTheyAre) {
    DCT.NOMBREMONEDA = "";
    GLO.IDIMPUESTO = "IVA";
    GLO.TOTPRODBC = rt::Decimal::parse("1234.5");
    GLO.TOTSERVICIOBC = rt::Decimal::parse("-20");
    GLO.TOTFACBC = rt::Decimal::parse("1214.5");
    // Each way out, one after the other: the same amounts every time.
    const struct {
        const char* how;
        std::function<void(ScriptDriver&)> leave;
    } ways[] = {{"Esc", [](ScriptDriver& d) { d.press(key::ESC); }},
                {"Salir", [](ScriptDriver& d) { d.accept("?Close"); }},
                {"close box", [](ScriptDriver& d) { d.close(); }}};
    // The globals are not set again between rounds, so the second and third openings also show
    // that leaving the window changed none of the amounts.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        ScriptDriver d;
        d.inspect([](const Screen& s) {
            EXPECT_EQ(s.control("?Saldos").text, "Saldos en");
            EXPECT_EQ(s.value("?DCT:NOMBREMONEDA"), "");
            EXPECT_EQ(s.value("?GLO:TOTPRODBC"), "1,234.50");
            EXPECT_EQ(s.value("?GLO:TOTSERVICIOBC"), "(20.00)");
            EXPECT_EQ(s.control("?GLO:IDIMPUESTO").text, "IVA");
            EXPECT_TRUE(s.shown("?GLO:MONTOIMP3BC"));
            EXPECT_EQ(s.value("?GLO:TOTFACBC"), "1,214.50");
        });
        way.leave(d);
        ASSERT_TRUE(run(d, Muestra_Factura_BC));
    }
}

}  // namespace
}  // namespace clinora::sales
