/*
 * Plays scripts of typing, keys and clicks against the user form, the user list and the frame,
 * then checks the messages shown and the record left on file. A test usually seeds a user, loads
 * it, queues the steps on a ScriptDriver and runs the window, which plays them before it returns.
 * Seeding, the form and readStoredUser share the one SEC buffer, so SEC holds what was read or
 * edited last. That is why the stored user is read again after a run and before its fields are
 * checked.
 */
#include <gtest/gtest.h>

#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/grupos.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/login.hpp"
#include "shell/src/user_form.hpp"
#include "shell/src/users.hpp"
#include "shell/tests/frame_users.hpp"
#include "shell/tests/login_fixture.hpp"

namespace clinora::shell {
namespace {

using core::DCT;
using core::GLO;
using core::SEC;
using testing::readStoredUser;
using ui::testing::ScriptDriver;
using ui::testing::Screen;
namespace key = ui::key;

// The limit lies between the codes the tests use: "ANA" has three characters and is refused,
// "ANA1" has four and passes.
constexpr const char* kShortCode = "El usuario debe contener mínimo (4) caracteres.";

// A user the form can save as it stands: a name and a question besides every right.
void addUserWithEveryRight(const std::string& code, const testing::UserSetup& setup = {}) {
    // Qualified because the helper in testing has the same name. It sets up the rights, and the
    // lambda then fills in what this suite needs on top of them.
    testing::addUserWithEveryRight(code, [&](core::SECUSUML_Buffer& u) {
        u.DESCRIP = "Usuario " + code;
        u.ACCPRE = "¿Mascota?";
        // A zero here would be replaced by 75 when the form opens, so starting at 75 leaves the
        // form nothing to mend.
        u.ZOMMRPTDEFAULT = 75;
        // Runs last, so a test can override the values above, as the zoom test does when it puts 0
        // over the 75. The argument may be left out, hence the check before the call.
        if (setup) setup(u);
    });
}

// Reads a number by field name from the shared buffer, not from the file. Call it after
// readStoredUser, or it answers for whatever record the buffer held before.
std::int64_t stored(const char* field) { return SEC.units(SEC.requireField(field)); }

// Keeps the user file open for the whole test, so that load and the record counts can use it
// without opening it themselves.
class UsersTest : public testing::FrameStation {
protected:
    void SetUp() override {
        FrameStation::SetUp();
        // Comes after the base's SetUp, which prepares the station the file belongs to. The
        // assertion stops the test here instead of letting it fail later on a closed file.
        ASSERT_EQ(core::SECUSUML.relate().Open(), data::Level::Benign);
        GLO.CODUSER = "";
        // The globals outlive a test, so this is put back each time. With 0 the form hides
        // ?TabSMS; the test of that tab sets the value itself.
        DCT.ACT_MSN = 0;
    }
    void TearDown() override {
        // The reverse of SetUp: the file is closed while the station still stands.
        core::SECUSUML.relate().Close();
        FrameStation::TearDown();
    }
    // The stored user in the buffer, the file positioned on it, as the list leaves it.
    static void load(const std::string& code) {
        // The key is read from the buffer, so the code goes in before the fetch. A failed
        // assertion leaves only this function and not the calling test, which goes on with the
        // failure recorded.
        SEC.CODUSER = code;
        ASSERT_EQ(core::SECUSUML.access().TryFetch(SEC.KEYSEC01), data::Level::Benign);
    }
    // The form takes its request from the global and its record from SEC. A change therefore needs
    // load() first, while an insert does not; the result is RequestCompleted or RequestCancelled
    // in the tests here.
    static int run(int request) {
        ui::GlobalRequest = request;
        return Usuarios_Frm();
    }
    // The texts in the order they were shown. Comparing the whole vector also catches a message
    // too many, one missing or two swapped; titles are not included.
    static std::vector<std::string> texts(const ScriptDriver& d) {
        std::vector<std::string> t;
        for (const auto& m : d.messages()) t.push_back(m.text);
        return t;
    }
    // Types the header of a new user; the answer's field closes it.
    static void typeHeader(ScriptDriver& d, const std::string& code) {
        d.type("?SEC:CODUSER", code)
            .type("?SEC:DESCRIP", "Ana Pérez")
            .type("?LOC:CLAVE", "Secreta")
            .type("?SEC:ACCPRE", "¿Mascota?")
            .type("?LOC:RESPUESTA", "Firulais");
    }
};

// The same refusal is reached in three ways: Tab out of the code, a move straight to the name, and
// ?OK. Each shows one message, which takes one queued answer, and the first two are seen to bring
// the focus back to the code. The fourth answer is for the question that ?Cancel raises.
TEST_F(UsersTest, AShortCodeIsRefusedAtTheCodeAtTheNameAndAtTheSave) {
    ScriptDriver d;
    d.type("?SEC:CODUSER", "ANA")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:CODUSER"); })
        .focus("?SEC:DESCRIP")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:CODUSER"); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .accept("?Cancel")
        .answer(rt::BUTTON_YES);  // what was typed goes only after asking
    EXPECT_EQ(run(ui::InsertRecord), ui::RequestCancelled);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d), (std::vector<std::string>{kShortCode, kShortCode, kShortCode, "¿Seguro que desea cancelar?"}));
    // Looks in the file itself: neither the refused save nor the cancel may have left a record
    // behind.
    EXPECT_FALSE(readStoredUser("ANA"));
}

// The header's keys: Tab and Down go on from the code to the name, the
// password and the expiry; Esc, Up and Shift+Tab come back a field, and from
// the code leave the form as cancelled (asking, as something was typed). A
// stored user's code cannot change, so back from the name leaves the form.
TEST_F(UsersTest, TheHeaderWalksBackAndForthWithItsKeys) {
    const struct {
        // The field that has the focus when the key is pressed.
        const char* field;
        int key;
        const char* focus;    // null: the form closed
        bool stored = false;  // a change of a stored user, else a new one
    } rows[] = {
        {"?SEC:CODUSER", key::TAB, "?SEC:DESCRIP"},
        {"?SEC:CODUSER", key::DOWN, "?SEC:DESCRIP"},
        {"?SEC:DESCRIP", key::TAB, "?LOC:CLAVE"},
        {"?SEC:DESCRIP", key::DOWN, "?LOC:CLAVE"},
        {"?LOC:CLAVE", key::TAB, "?SEC:VENCE"},
        {"?LOC:CLAVE", key::DOWN, "?SEC:VENCE"},
        {"?SEC:DESCRIP", key::ESC, "?SEC:CODUSER"},
        {"?SEC:DESCRIP", key::UP, "?SEC:CODUSER"},
        {"?SEC:DESCRIP", key::SHIFT_TAB, "?SEC:CODUSER"},
        {"?LOC:CLAVE", key::ESC, "?SEC:DESCRIP"},
        {"?LOC:CLAVE", key::UP, "?SEC:DESCRIP"},
        {"?LOC:CLAVE", key::SHIFT_TAB, "?SEC:DESCRIP"},
        {"?SEC:CODUSER", key::ESC, nullptr},
        {"?SEC:CODUSER", key::UP, nullptr},
        {"?SEC:CODUSER", key::SHIFT_TAB, nullptr},
        {"?SEC:DESCRIP", key::ESC, nullptr, true},
        {"?SEC:DESCRIP", key::UP, nullptr, true},
        {"?SEC:DESCRIP", key::SHIFT_TAB, nullptr, true},
        {"?SEC:DESCRIP", key::DOWN, "?LOC:CLAVE", true},
        {"?LOC:CLAVE", key::ESC, "?SEC:DESCRIP", true},
    };
    // The rows share one file, and the order matters. The fifteen rows for a new user come first
    // and expect no ANA1 on file; the five for a stored user follow. A new-user row placed after
    // them would find the record and fail.
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.field) + " " + ui::keyName(r.key) + (r.stored ? " stored" : ""));
        if (r.stored) {
            // The first stored row adds the user and the later ones find it. It can be used again
            // because every row ends in a cancel, which leaves the record as it was.
            if (!readStoredUser("ANA1")) addUserWithEveryRight("ANA1");
            load("ANA1");
        }
        ScriptDriver d;
        // A new user gets a code, a name and a password that are long enough, so that moving
        // through the header raises no refusal; the only message allowed is the question about
        // cancelling.
        if (!r.stored) d.type("?SEC:CODUSER", "ANA1");
        // Typed for stored users too: the form must hold a change, or leaving it would not ask.
        d.type("?SEC:DESCRIP", "Ana Pérez");
        if (!r.stored) d.type("?LOC:CLAVE", "Secreta");
        d.focus(r.field).press(r.key);
        // Where the key moves the focus, the form is still open and ?Cancel has to close it. Where
        // focus is null, the key itself closes it and no further step may be queued. Either way
        // the question comes once, so a single answer serves both.
        if (r.focus) d.inspect([&](const Screen& s) { EXPECT_EQ(s.focusName(), r.focus); }).accept("?Cancel");
        d.answer(rt::BUTTON_YES);  // what was typed goes only after asking
        EXPECT_EQ(run(r.stored ? ui::ChangeRecord : ui::InsertRecord), ui::RequestCancelled);
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(texts(d), (std::vector<std::string>{"¿Seguro que desea cancelar?"}));
        // The call also refills SEC from the file, so the name compared below is the stored one,
        // "Usuario ANA1", and not the "Ana Pérez" typed into the form.
        EXPECT_EQ(readStoredUser("ANA1"), r.stored);
        if (r.stored) {
            EXPECT_EQ(SEC.DESCRIP.get(), "Usuario ANA1");
        }
    }
}

// Fills one gap for each save, so every ?OK gets one check further: password, name, days of
// validity, question, answer. Five saves are refused with one message each, and the sixth goes
// through. A change in the order of the checks shows up as a different order of texts.
TEST_F(UsersTest, TheSaveChecksInOrderAndStoresOnlyOneWayForms) {
    // The days are asked for only because ?SEC:VENCE is switched on halfway; the 30 typed next
    // satisfies that check.
    ScriptDriver d;
    // Each refusal puts the focus on its field without a second message.
    d.type("?SEC:CODUSER", "ANA1")
        .accept("?OK")  // no name, no question, no answer, no password
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:CLAVE"); })
        .type("?LOC:CLAVE", "Secreta")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?SEC:DESCRIP", "Ana Pérez")
        .accept("?SEC:VENCE")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?SEC:DIASVENCE", "30")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .type("?SEC:ACCPRE", "¿Mascota?")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?LOC:RESPUESTA"); })
        .type("?LOC:RESPUESTA", "Firulais")
        .accept("?OK");
    EXPECT_EQ(run(ui::InsertRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d), (std::vector<std::string>{
                            "La clave debe contener mínimo (4) caracteres.", "No ha indicado el nombre del usuario.",
                            "Días de vencimiento no puede ser cero (0).", "No ha indicado la pregunta secreta.",
                            "No ha indicado la respuesta a la pregunta secreta."}));
    ASSERT_TRUE(readStoredUser("ANA1"));
    // Password and answer are both kept as hashes, so they can be checked but not read back.
    EXPECT_TRUE(core::security::isHashed(SEC.CLAVE.get()));
    EXPECT_TRUE(core::security::isHashed(SEC.ACCRES.get()));
    EXPECT_TRUE(CheckUserPassword("secreta", SEC.CLAVE));  // case does not count
    EXPECT_TRUE(CheckSecretAnswer("Firulais", SEC.ACCRES));
    // Unlike the password, the answer is compared with its case: "Firulais" matches and "firulais"
    // does not.
    EXPECT_FALSE(CheckSecretAnswer("firulais", SEC.ACCRES));
    EXPECT_EQ(SEC.FECCLAVE, rt::today());
    EXPECT_EQ(SEC.ACCTWIND, 1);
    // Never typed here: a new user starts with this zoom.
    EXPECT_EQ(SEC.ZOMMRPTDEFAULT, 75);
}

// The answer typed and left by a click on another tab is the one saved.
TEST_F(UsersTest, TheAnswerLeftByAClickOnAnotherTabIsSaved) {
    // No key leaves the answer's field; the click on the tab is the only thing that takes the
    // focus away before the save.
    ScriptDriver d;
    d.type("?SEC:CODUSER", "ANA1")
        .type("?SEC:DESCRIP", "Ana Pérez")
        .type("?LOC:CLAVE", "Secreta")
        .type("?SEC:ACCPRE", "¿Mascota?")
        .type("?LOC:RESPUESTA", "Firulais")
        .chooseTab("?TabAccesos")
        .accept("?OK");
    EXPECT_EQ(run(ui::InsertRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    // An answer lost on the way would have brought up the refusal for a missing answer, so an
    // empty list shows it had reached the form by the time of the save.
    EXPECT_TRUE(texts(d).empty());
    ASSERT_TRUE(readStoredUser("ANA1"));
    EXPECT_TRUE(CheckSecretAnswer("Firulais", SEC.ACCRES));
}

TEST_F(UsersTest, SavingRestartsThePasswordValidityAndKeepsWhatWasNotTyped) {
    // A password past its validity: it was set 40 days ago and lasts 30, so it ran out 10 days
    // ago, and the counter stands at 3. Saving must put the date at today and the counter at 0.
    testing::addUser({.code = "ANA1",
                      .clave = UserPasswordHash("Secreta"),
                      .question = "¿Mascota?",
                      .answer = SecretAnswerHash("Firulais"),
                      .vence = 1,
                      .dias = 30,
                      .fecclave = rt::today() - 40,
                      .contador = 3});
    // The comma runs the read first and then takes the hash from the buffer it filled. The hash is
    // kept in a string because the form reuses SEC.
    const std::string clave = (readStoredUser("ANA1"), SEC.CLAVE.get());
    load("ANA1");
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         // The code cannot be changed on a stored user, so the form starts at the name.
         EXPECT_FALSE(s.control("?SEC:CODUSER").enabled);
         EXPECT_EQ(s.focusName(), "?SEC:DESCRIP");
         EXPECT_EQ(s.value("?LOC:CLAVE"), "");  // nothing of the stored secrets on screen
         EXPECT_EQ(s.value("?LOC:RESPUESTA"), "");
     }).accept("?OK");
    EXPECT_EQ(run(ui::ChangeRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_TRUE(readStoredUser("ANA1"));
    EXPECT_EQ(SEC.FECCLAVE, rt::today());
    EXPECT_EQ(SEC.CONTADORVENCE, 0);
    // The very same hash as before: a password left untyped is kept, although its validity starts
    // again. The stored answer is kept in the same way.
    EXPECT_EQ(SEC.CLAVE.get(), clave);
    EXPECT_TRUE(CheckSecretAnswer("Firulais", SEC.ACCRES));
}

// One click on ?SEC:SOLOFAC has to act twice: at once on the screen, by hiding tabs and fields,
// and on the record, which is checked after the save. The few rights that belong to invoicing must
// survive both.
TEST_F(UsersTest, InvoicingOnlyClearsEveryOtherRightAndHidesTheirTabs) {
    addUserWithEveryRight("CAJA");
    load("CAJA");
    ScriptDriver d;
    d.chooseTab("?TabAccesos")
        .accept("?SEC:SOLOFAC")
        .inspect([](const Screen& s) {
            for (const char* tab :
                 {"?TabInventario", "?TabMovVentas", "?TabCompras", "?TabBancosCaja", "?TabCxC", "?TabCxP", "?TabSMS"})
                EXPECT_FALSE(s.shown(tab)) << tab;
            // The tabs an invoicing user still needs.
            for (const char* tab : {"?TabFacturas", "?TabFacturas2", "?TabCargaClientes"}) {
                EXPECT_TRUE(s.control(tab).visible) << tab;
            }
            // These four fields are looked at while ?TabAccesos is the chosen tab. Two go with the
            // rights that were cleared; the cash drawer and the searches stay.
            EXPECT_FALSE(s.shown("?SEC:ACCARC"));
            EXPECT_FALSE(s.shown("?SEC:ZOMMRPTDEFAULT"));
            EXPECT_TRUE(s.shown("?SEC:ACCGAVETA"));
            EXPECT_TRUE(s.shown("?SEC:BUSQUEDAS"));
        })
        .accept("?OK");
    EXPECT_EQ(run(ui::ChangeRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_TRUE(readStoredUser("CAJA"));
    // Two rights that must not be swept away with the others.
    EXPECT_EQ(SEC.FACFACTURACION, 1);
    EXPECT_EQ(SEC.ACTDEPOSITOCOM, 1);
    // A sample across the tabs, including the hidden ones, to show that rights are cleared in the
    // record and not merely taken off the screen. The names lack the SEC: prefix because they are
    // looked up in the buffer and not on the window.
    for (const char* f : {"ACCEUSU", "ACCECON", "ACCARC", "ACCFAC", "ACCCXC", "ACCBAN", "ACCAJU", "MODIFPRECIOS",
                          "PRODEL", "ACCTWIND", "ACCREPORTES", "ANULARBAN", "ACTDEVVENTAS", "ACTFACCXC", "ACTIMPCXP"})
        EXPECT_EQ(stored(f), 0) << f;
    EXPECT_EQ(stored("ACCGAVETA"), 1);
}

// Switching a right off clears what depends on it at once.
TEST_F(UsersTest, ARightSwitchedOffClearsItsDependants) {
    // One right to switch off, the tab it is found on, the fields that must be cleared with it and
    // the tab that goes too, if there is one. Only ACCCXC and ACCCXP name such a tab.
    struct Case {
        const char* tab;
        const char* right;
        std::vector<const char*> cleared;
        const char* hiddenTab;
    };
    // Dependence may run in steps: ACCARC takes ACCECON with it, and ACCECON alone takes ACCEUSU
    // and ACCEFOR.
    const std::vector<Case> cases = {
        {"?TabAccesos", "ACCARC", {"ACCEUSU", "ACCECON", "ACCEFOR", "MODIFPRECIOS", "PRODEL", "VALNIVEL1"}, ""},
        {"?TabAccesos", "ACCECON", {"ACCEUSU", "ACCEFOR"}, ""},
        {"?TabAccesos", "ACCCXC", {"ACTFACCXC", "ACTADECXC", "ACTIMPCXC", "VALCOBRADOR"}, "?TabCxC"},
        {"?TabAccesos", "ACCCXP", {"ACTFACCXP", "ACTADECXP", "ACTIMPCXP"}, "?TabCxP"},
        {"?TabMovVentas", "ACTDEVVENTAS", {"DEVVENSINFAC", "DEVVENMAS"}, ""},
        {"?TabFacturas", "ACTVENDEDOR", {"INDICARVENDEDOR"}, ""},
    };
    core::VENDEDORES.access().Open();
    // Every user below has 01 as its seller, so that seller is put on file before any of the forms
    // is saved.
    core::VEN.CODVEN = "01";
    EXPECT_EQ(core::VENDEDORES.file().add(), 0);
    core::VENDEDORES.access().Close();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        // A user for each case, such as UACCARC for ACCARC. A shared one would reach the second
        // case with rights the first had already cleared, and the click would switch the right on.
        const std::string code = std::string("U") + c.right;
        addUserWithEveryRight(code, [](core::SECUSUML_Buffer& u) {
            u.VALNIVEL1 = "";
            u.VALCOBRADOR = "";
            u.VALVENDEDOR = "01";
        });
        load(code);
        ScriptDriver d;
        // The user holds every right, so accepting the check box once switches it off.
        d.chooseTab(c.tab)
            .accept(std::string("?SEC:") + c.right)
            .inspect([&](const Screen& s) {
                if (*c.hiddenTab) {
                    EXPECT_FALSE(s.control(c.hiddenTab).visible);
                }
            })
            .accept("?OK");
        EXPECT_EQ(run(ui::ChangeRecord), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
        ASSERT_TRUE(readStoredUser(code));
        // text() lets numbers and codes share one loop. The first letter tells them apart:
        // VALNIVEL1 and VALCOBRADOR are codes and must be blank, while the others are numbers and
        // must read 0.
        for (const char* f : c.cleared) EXPECT_EQ(SEC.text(SEC.requireField(f)), *f == 'V' ? "" : "0") << f;
    }
}

TEST_F(UsersTest, OnlyTheSignedInUsersOwnSaveReachesTheRightsGlobals) {
    // Both rights start at 0, so the single click on each in the form turns it to 1.
    addUserWithEveryRight("ANA1", [](core::SECUSUML_Buffer& u) {
        u.MODIFDESCXC = 0;
        u.CAMBIAFECCIERRED = 0;
    });
    addUserWithEveryRight("LUIS", [](core::SECUSUML_Buffer& u) {
        u.MODIFDESCXC = 0;
        u.CAMBIAFECCIERRED = 0;
    });
    GLO.CODUSER = "ANA1";
    // LUIS comes first while ANA1 is signed in: his save must leave both globals at 0. The same
    // clicks on ANA1's own record must then set them to 1.
    for (const char* user : {"LUIS", "ANA1"}) {
        SCOPED_TRACE(user);
        // Reset for each user, so that a 1 can only come from the save that follows.
        DCT.MODIFDESCXC = 0;
        DCT.CAMBIAFECCIERRED = 0;
        load(user);
        ScriptDriver d;
        d.chooseTab("?TabCxC")
            .accept("?SEC:MODIFDESCXC")
            .chooseTab("?TabBancosCaja")
            .accept("?SEC:CAMBIAFECCIERRED")
            .accept("?OK");
        EXPECT_EQ(run(ui::ChangeRecord), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
        // Compared through a string_view because user is a const char*; a plain == would compare
        // the pointers.
        const int expected = std::string_view(user) == "ANA1" ? 1 : 0;
        EXPECT_EQ(DCT.MODIFDESCXC, expected);
        EXPECT_EQ(DCT.CAMBIAFECCIERRED, expected);
    }
}

TEST_F(UsersTest, ThePersonalTextMessagePasswordIsStoredSealed) {
    addUserWithEveryRight("ANA1", [](core::SECUSUML_Buffer& u) { u.CLAVE_SMS = ""; });
    // The same user is opened twice: with 0 the tab is hidden and the form is cancelled, with 1
    // the password is typed and saved. The cancel needs no answer, as nothing was typed.
    for (int alerts : {0, 1}) {
        DCT.ACT_MSN = alerts;
        load("ANA1");
        ScriptDriver d;
        d.inspect([&](const Screen& s) { EXPECT_EQ(s.control("?TabSMS").visible, alerts == 1); });
        if (alerts)
            d.chooseTab("?TabSMS").type("?LOC:CLAVE_SMS", "sms-clave").accept("?OK");
        else
            d.accept("?Cancel");
        // The result is not compared here because it differs between the passes: one cancels and
        // the other saves.
        run(ui::ChangeRecord);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    ASSERT_TRUE(readStoredUser("ANA1"));
    EXPECT_TRUE(core::security::isEncrypted(SEC.CLAVE_SMS.get()));
    // This password is encrypted and not hashed, so the text typed can be got back, which the
    // sign-in password does not allow.
    EXPECT_EQ(core::security::decryptSecret(SEC.CLAVE_SMS.get()), "sms-clave");
}

TEST_F(UsersTest, ACashierGetsOneCashBoxHeader) {
    addUserWithEveryRight("CAJA", [](core::SECUSUML_Buffer& u) { u.ACTUALIZACAJA = 1; });
    // Opened by the test itself, so that the records can be counted between the saves.
    core::CAJAH.access().Open();
    // The first save creates the header and the second must find it, so the count is 1 after both
    // and not 2.
    for (int save = 0; save < 2; ++save) {
        load("CAJA");
        ScriptDriver d;
        // The name differs in each pass, so both saves have something to write.
        d.type("?SEC:DESCRIP", save ? "Caja uno" : "Caja").accept("?OK");
        EXPECT_EQ(run(ui::ChangeRecord), ui::RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
        EXPECT_EQ(core::CAJAH.file().records(), 1);
    }
    // The header goes by the user's own code.
    core::CAH.CODCAJA = "CAJA";
    EXPECT_EQ(core::CAJAH.access().TryFetch(core::CAH.KEYCAJ01), data::Level::Benign);
    core::CAJAH.access().Close();
}

TEST_F(UsersTest, FixedValuesMustNameARecordAndUnknownDefaultsOpenTheirList) {
    addUserWithEveryRight("ANA1", [](core::SECUSUML_Buffer& u) { u.VALNIVEL2 = ""; });
    core::GRUPOS.access().Open();
    // The one group on file. "JARA" names no record, so leaving the field opens the list, and
    // choosing its first row fills in the full "JARABES".
    core::GRU.GRUPOINV = "JARABES";
    EXPECT_EQ(core::GRUPOS.file().add(), 0);
    core::GRUPOS.access().Close();
    load("ANA1");
    ScriptDriver d;
    // The second click on ?SEC:ACTCLIENTE undoes the first. The customer is then no longer fixed,
    // and the unknown 0001 does not hold up the steps that follow.
    d.chooseTab("?TabFacturas")
        .accept("?SEC:ACTCLIENTE")  // the customer becomes fixed
        .type("?SEC:VALCLIENTE", "0001")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:VALCLIENTE"); })
        .accept("?SEC:ACTCLIENTE")
        .chooseTab("?TabAccesos")
        .type("?SEC:VALNIVEL2", "JARA")
        .press(key::TAB)
        .expectWindow("SelecGrupos")
        .choose("?List", 1)
        .accept("?Select")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:VALNIVEL2"), "JARABES"); });
    // F2 in each category default opens that level's list.
    for (const auto& [field, list] :
         {std::pair{"?SEC:VALNIVEL1", "SelecDepartamentos"}, std::pair{"?SEC:VALNIVEL2", "SelecGrupos"},
          std::pair{"?SEC:VALNIVEL3", "SelecLineas"}})
        d.focus(field).press(key::F2).expectWindow(list).accept("?Close");
    d.accept("?Cancel").answer(rt::BUTTON_YES);  // the values chosen go only after asking
    run(ui::ChangeRecord);
    ASSERT_TRUE(d.ok()) << d.account();
    // The customer's error and the question about cancelling. The unknown group adds no message,
    // as it opens its list instead.
    ASSERT_EQ(d.messages().size(), 2u);
    // rfind with position 0 only tests the beginning, so the detail that follows the prefix may
    // vary.
    EXPECT_EQ(d.messages()[0].text.rfind("Leyendo cliente . Error :", 0), 0u) << d.messages()[0].text;
    EXPECT_EQ(d.messages()[0].title, "Mensaje de Error");
}

// Opening the form is enough to mend the two zeros: the zoom shows 75 at once, and the appointment
// kind is stored as 1 although nobody touches it.
TEST_F(UsersTest, OpeningFixesAZeroZoomAndAnUnknownAppointmentKind) {
    addUserWithEveryRight("ANA1", [](core::SECUSUML_Buffer& u) {
        u.ZOMMRPTDEFAULT = 0;
        u.TIPODECITA = 0;
    });
    load("ANA1");
    ScriptDriver d;
    d.chooseTab("?TabAccesos")
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:ZOMMRPTDEFAULT"), "75"); })
        .type("?SEC:ZOMMRPTDEFAULT", "500")
        .press(key::TAB)
        .inspect([](const Screen& s) {
            // A zoom of 500 is refused without a message, so no answer is queued: the focus stays
            // and the font changes colour. Typing 90 lets the focus go and restores the colour.
            EXPECT_EQ(s.focusName(), "?SEC:ZOMMRPTDEFAULT");
            EXPECT_EQ(s.control("?SEC:ZOMMRPTDEFAULT").fontColor, 0x0000FF);
        })
        .type("?SEC:ZOMMRPTDEFAULT", "90")
        .press(key::TAB)
        .inspect([](const Screen& s) { EXPECT_EQ(s.control("?SEC:ZOMMRPTDEFAULT").fontColor, ui::NoColor); })
        .accept("?OK");
    EXPECT_EQ(run(ui::ChangeRecord), ui::RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_TRUE(readStoredUser("ANA1"));
    EXPECT_EQ(SEC.ZOMMRPTDEFAULT, 90);
    EXPECT_EQ(SEC.TIPODECITA, 1);
}

TEST_F(UsersTest, ACopyHasTheRightsButNoSecretsAndAnExistingCodeIsRefused) {
    // One right is off in the source. The copy must show ACCCXC at 0 and ACCEUSU at 1, which
    // proves that the rights are taken from Ana and not simply all granted.
    addUserWithEveryRight("ANA1", [](core::SECUSUML_Buffer& u) {
        u.DESCRIP = "Ana Pérez";
        u.CLAVE = UserPasswordHash("Secreta");
        u.ACCPRE = "¿Mascota?";
        u.ACCRES = SecretAnswerHash("Firulais");
        u.ACCCXC = 0;
    });
    // Serves as the code already in use, and by name sorts after Ana.
    addUserWithEveryRight("LUIS", [](core::SECUSUML_Buffer& u) { u.DESCRIP = "Luis"; });
    ScriptDriver d;
    // Three attempts at a copy: LUIS is refused and the box is emptied, ANA2 in the same window
    // succeeds, and a second window is left by ?Salir. The first and the last each show a message
    // and take an answer.
    d.choose("?Browse:1", 1)  // Ana, first by name
        .accept("?Copiar")
        .expectWindow("Pideususario_copia")
        .type("?GLO:COPIACODUSER", "LUIS")
        .accept("?OK")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?GLO:COPIACODUSER"), ""); })
        .type("?GLO:COPIACODUSER", "ANA2")
        .accept("?OK")
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?Browse:1"); })  // the list takes the focus
        .accept("?Copiar")
        .accept("?Salir")  // gives the copy up
        .answer(rt::BUTTON_OK)
        .accept("?Close");
    Usuarios();
    ASSERT_TRUE(d.ok()) << d.account();
    EXPECT_EQ(texts(d), (std::vector<std::string>{"El ususario indicado, ya existe, intentelo con otro.",
                                                  "No se indicó el nuevo usuario."}));
    // Fills SEC with the copy; the checks down to the record count read from it.
    ASSERT_TRUE(readStoredUser("ANA2"));
    EXPECT_EQ(SEC.DESCRIP.get(), "Copia de Ana Pérez");
    EXPECT_EQ(SEC.CLAVE.get(), "");
    EXPECT_EQ(SEC.ACCRES.get(), "");
    // The question is copied although its answer is not.
    EXPECT_EQ(SEC.ACCPRE.get(), "¿Mascota?");
    EXPECT_EQ(SEC.ACCCXC, 0);
    EXPECT_EQ(SEC.ACCEUSU, 1);
    EXPECT_FALSE(CheckUserPassword("", SEC.CLAVE));
    // ANA1, LUIS and the one copy: neither the refused code nor the attempt given up has added a
    // record.
    EXPECT_EQ(core::SECUSUML.file().records(), 3);
}

// The frame opens the window and trims itself again by what the user saved of himself.
TEST_F(UsersTest, TheFrameAppliesTheSignedInUsersSavedRightsAtOnce) {
    addUserWithEveryRight("KQZV", [](core::SECUSUML_Buffer& u) { u.DESCRIP = "Demostración"; });
    // A reference to the calls the frame makes, so the assignments below take effect for the whole
    // program until resetFrameCalls.
    FrameCalls& c = frameCalls();
    c.start = [] { return true; };
    // Stands in for the login window: it signs in the seeded user and reports success, so the
    // script begins in the frame.
    c.login = []() -> std::uint8_t {
        GLO.CODUSER = "KQZV";
        return 1;
    };
    ScriptDriver d;
    // The reports menu is there at first, as the user holds every right. It must be gone once he
    // has switched his own right off and closed the list, without signing in again.
    d.inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?MenuReportes")); })
        .accept("?Usuarios")
        .expectWindow("Usuarios")
        .choose("?Browse:1", 1)
        .accept("?Change")
        .chooseTab("?TabAccesos")
        .accept("?SEC:ACCREPORTES")
        .accept("?OK")
        .accept("?Close")
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?MenuReportes"));
            EXPECT_FALSE(s.shown("?BUTTON11"));
        })
        .accept("?Salir");
    Main_Consultorios();
    // Before the assertion, which leaves the test when it fails; the replaced calls would
    // otherwise stay in place for the tests that follow.
    resetFrameCalls();
    ASSERT_TRUE(d.ok()) << d.account();
}

}  // namespace
}  // namespace clinora::shell
