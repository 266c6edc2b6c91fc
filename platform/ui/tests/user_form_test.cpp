// The sample users form driven by scripts: its focus checks, the tab its
// check box shows and hides, and the records it stores.
#include <gtest/gtest.h>

#include "platform/ui/testing/sample_user_form.hpp"
#include "platform/ui/testing/script_driver.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;
using test::SEC;
using test::UserForm;
using test::UserRecord;

// The name is a reference to the vector the form stores into, so clearing or reading it here acts
// on the form's own store, not on a copy.
std::vector<UserRecord>& g_users = test::sampleUsers;

// Each call builds a new form, so what one run leaves for the next lives outside the form object:
// SEC, the stored users, the request codes and the field history.
int Usuarios_Frm() {
    UserForm form;
    return form.Run();
}

class UserFormTest : public ::testing::Test {
protected:
    // The stored users, SEC and the key aliases outlive a test, so each test starts by emptying
    // all three. GlobalRequest is not reset here; each test sets it just before its run.
    void SetUp() override {
        g_users.clear();
        SEC = UserRecord{};
        clearKeyAliases();
    }
};

// The whole script is queued before the form runs. Moving to the name with an empty code raises
// the first message and returns the focus; "ana" has 3 characters and is refused, "ana1" has 4 and
// passes. Each answer closes one message, so the four answers match the four texts checked below.
TEST_F(UserFormTest, InsertWalksTheFocusChecksAndStoresTheRecord) {
    ScriptDriver d;
    d.focus("?SEC:DESCRIP")
        .answer(rt::BUTTON_OK)
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:CODUSER"); })
        .type("?SEC:CODUSER", "ana")
        .press(key::TAB)
        .answer(rt::BUTTON_OK)
        .type("?SEC:CODUSER", "ana1")
        .press(key::DOWN)  // Down acts as Tab while the form is open
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:DESCRIP"); })
        .type("?SEC:DESCRIP", "Ana Pérez")
        .press(key::ENTER)  // Enter acts as Tab
        .type("?LOC:CLAVE", "clave1")
        .press(key::ENTER)
        .inspect([](const Screen& s) {
            EXPECT_EQ(s.focusName(), "?SEC:VENCE");
            // The days field appears only once the check box before it is on, which the next
            // accept shows.
            EXPECT_FALSE(s.shown("?SEC:DIASVENCE"));
            EXPECT_TRUE(s.control("?LOC:CLAVE").masked);
        })
        .accept("?SEC:VENCE")
        .inspect([](const Screen& s) { EXPECT_TRUE(s.shown("?SEC:DIASVENCE")); })
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // days are 0
        .type("?SEC:DIASVENCE", "30")
        .accept("?OK")
        .answer(rt::BUTTON_OK)  // no question yet
        .inspect([](const Screen& s) { EXPECT_EQ(s.focusName(), "?SEC:ACCPRE"); })
        .type("?SEC:ACCPRE", "¿Color favorito?")
        .accept("?OK");
    GlobalRequest = InsertRecord;
    EXPECT_EQ(Usuarios_Frm(), RequestCompleted);
    EXPECT_EQ(GlobalResponse, RequestCompleted);
    // The form takes the request when it opens and leaves 0, so a later window does not act on it
    // again.
    EXPECT_EQ(GlobalRequest, 0);
    ASSERT_TRUE(d.ok()) << d.account();

    std::vector<std::string> texts;
    for (const auto& m : d.messages()) {
        EXPECT_EQ(m.title, "Mensaje de Advertencia");
        EXPECT_EQ(m.icon, rt::Icon::Exclamation);
        texts.push_back(m.text);
    }
    // The order matters as much as the texts: the days are checked before the secret question, so
    // the first OK stops at the days and the second at the question.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "No ha indicado el Usuario",
                         "El usuario debe contener mínimo (4) caracteres.",
                         "Días de vencimiento no puede ser cero (0).",
                         "No ha indicado la pregunta secreta.",
                     }));
    ASSERT_EQ(g_users.size(), 1u);
    EXPECT_EQ(g_users[0].CODUSER, "ana1");
    EXPECT_EQ(g_users[0].DESCRIP, "Ana Pérez");
    EXPECT_EQ(g_users[0].CLAVE, "clave1");
    EXPECT_EQ(g_users[0].VENCE, 1);
    EXPECT_EQ(g_users[0].DIASVENCE, 30);
    EXPECT_EQ(g_users[0].ACCPRE, "¿Color favorito?");
    EXPECT_EQ(aliasedKey(key::DOWN), key::DOWN) << "the form removes its aliases when it closes";
}

TEST_F(UserFormTest, HiddenTabIsShownAgainAndItsRightIsKept) {
    // A change needs a record already stored. The same values stay in SEC, and the store must
    // still hold one record at the end, which shows that saving replaces it and does not append.
    SEC = UserRecord{"pepe", "Pepe", "x", "¿?", 0, 1, 1, 0};
    g_users.push_back(SEC);
    ScriptDriver d;
    d.inspect([](const Screen& s) {
         EXPECT_FALSE(s.control("?SEC:CODUSER").enabled);
         EXPECT_TRUE(s.shown("?Tab:Inventario"));
     })
        .chooseTab("?Tab:Accesos")
        .accept("?SEC:ACCAJU")  // off: the stock tab goes, its right is cleared
        .inspect([](const Screen& s) {
            EXPECT_FALSE(s.shown("?Tab:Inventario"));
            EXPECT_FALSE(s.shown("?SEC:TRANINVTRASLADOS"));
            // The value can be read while its control is hidden. Since it is "0" here, the single
            // accept later turns the right on; had it stayed at 1, that accept would have turned
            // it off.
            EXPECT_EQ(s.value("?SEC:TRANINVTRASLADOS"), "0");
        })
        .accept("?SEC:ACCAJU")  // on again
        .chooseTab("?Tab:Inventario")
        .accept("?SEC:TRANINVTRASLADOS")
        .accept("?OK");
    GlobalRequest = ChangeRecord;
    EXPECT_EQ(Usuarios_Frm(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(g_users.size(), 1u);
    EXPECT_EQ(g_users[0].ACCAJU, 1);
    EXPECT_EQ(g_users[0].TRANINVTRASLADOS, 1);
    EXPECT_TRUE(d.messages().empty());
}

TEST_F(UserFormTest, EscOrUpInTheCodeLeavesWithoutSaving) {
    // SetUp runs once for the test, not for each key, so SEC and the driver are made anew in every
    // pass. "nuevo" has 5 characters, enough for the length check, so the cancelled result comes
    // from the key.
    for (int k : {key::ESC, key::UP, key::SHIFT_TAB}) {
        SCOPED_TRACE(keyName(k));
        SEC = UserRecord{};
        ScriptDriver d;
        d.type("?SEC:CODUSER", "nuevo").press(k);
        GlobalRequest = InsertRecord;
        EXPECT_EQ(Usuarios_Frm(), RequestCancelled);
        EXPECT_TRUE(d.ok()) << d.account();
        EXPECT_TRUE(g_users.empty());
    }
}

TEST_F(UserFormTest, HistoryKeyBringsBackTheLastSavedName) {
    {
        ScriptDriver d;
        d.type("?SEC:CODUSER", "luis")
            .type("?SEC:DESCRIP", "Luis Gómez")
            .type("?LOC:CLAVE", "1234")
            .type("?SEC:ACCPRE", "¿?")
            .accept("?OK");
        GlobalRequest = InsertRecord;
        ASSERT_EQ(Usuarios_Frm(), RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
    }
    // With SEC emptied and a new form built, the name can come back only from the history kept by
    // the first save. The Tab before the history key takes the focus from the code to the name,
    // the field being restored.
    SEC = UserRecord{};
    ScriptDriver d;
    d.type("?SEC:CODUSER", "luis2")
        .press(key::TAB)
        .press(key::CTRL_QUOTE)
        .inspect([](const Screen& s) { EXPECT_EQ(s.value("?SEC:DESCRIP"), "Luis Gómez"); })
        .press(key::TAB)
        .type("?LOC:CLAVE", "5678")
        .type("?SEC:ACCPRE", "¿?")
        .accept("?OK");
    GlobalRequest = InsertRecord;
    ASSERT_EQ(Usuarios_Frm(), RequestCompleted);
    ASSERT_TRUE(d.ok()) << d.account();
    ASSERT_EQ(g_users.size(), 2u);
    EXPECT_EQ(g_users[1].DESCRIP, "Luis Gómez");
}

}  // namespace
}  // namespace clinora::ui
