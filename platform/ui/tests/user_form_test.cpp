// A cut-down users form written on the window layer and driven by scripts:
// focus-arrival checks that send the focus back, a tab hidden and shown again
// by a check box, key aliases while the form is open, final checks in order,
// field history, and the records it stores.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/message.hpp"
#include "platform/ui/testing/script_driver.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui {
namespace {

using testing::ScriptDriver;
using testing::Screen;

struct UserRecord {
    std::string CODUSER, DESCRIP, CLAVE, ACCPRE;
    std::uint8_t VENCE = 0, ACCAJU = 0, TRANINVTRASLADOS = 0;
    int DIASVENCE = 0;
};

std::vector<UserRecord> g_users;  // the users file of these tests
UserRecord SEC;                   // its record buffer

class UserForm : public WindowManager {
public:
    std::string password;
    int code, name, pass, vence, dias, sheet, tabGeneral, tabAccess, tabStock, question, accaju,
        transfers, ok, cancel;

    UserForm() : WindowManager("Usuarios_Frm") {
        Window& w = window;
        w.props().title = "Datos del Usuario";
        w.prompt("?Prompt:CODUSER", "&Usuario:");
        code = w.entry("?SEC:CODUSER", "@s10").use(SEC.CODUSER, 10);
        w.prompt("?Prompt:DESCRIP", "&Nombre:");
        name = w.entry("?SEC:DESCRIP", "@s60").use(SEC.DESCRIP, 60).tip("Nombre del usuario.");
        w.prompt("?Prompt:CLAVE", "&Clave:");
        pass = w.entry("?LOC:CLAVE", "@s10").masked().use(password, 10);
        vence = w.check("?SEC:VENCE", "¿Caduca la Clave? :").use(SEC.VENCE);
        dias = w.spin("?SEC:DIASVENCE", "@n2").range(0, 99).use(SEC.DIASVENCE).hidden();
        sheet = w.sheet("?Sheet1");
        tabGeneral = w.tab("?Tab:Generales", "&Datos Generales", sheet);
        question = w.entry("?SEC:ACCPRE", "@s60", tabGeneral).use(SEC.ACCPRE, 60);
        tabAccess = w.tab("?Tab:Accesos", "&Accesos", sheet);
        accaju = w.check("?SEC:ACCAJU", "¿Acceso a ajustes de inventario?", tabAccess).use(SEC.ACCAJU);
        tabStock = w.tab("?Tab:Inventario", "Mov.&Invent.", sheet);
        transfers = w.check("?SEC:TRANINVTRASLADOS", "¿Traslados?", tabStock).use(SEC.TRANINVTRASLADOS);
        ok = w.button("?OK", "&Aceptar").isDefault();
        cancel = w.button("?Cancel", "&Cancelar");
        OkControl = ok;
        CancelControl = cancel;
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        setKeyAlias(key::DOWN, key::TAB);
        setKeyAlias(key::UP, key::SHIFT_TAB);
        window.ref(code).alert(key::ESC).alert(key::SHIFT_TAB);
        RegisterHistory(name);
        if (Request == ChangeRecord) window.disable(code);
        applyDependencies();
        return rc;
    }

    int Kill() override {
        clearKeyAliases();
        return WindowManager::Kill();
    }

    void applyDependencies() {
        window.setVisible(dias, SEC.VENCE == 1);
        window.setVisible(tabStock, SEC.ACCAJU == 1);
        if (SEC.ACCAJU != 1) SEC.TRANINVTRASLADOS = 0;
    }

    bool codeTooShort() const { return SEC.CODUSER.size() < 4; }

    int TakeSelected() override {
        if (Field() == name) {
            if (SEC.CODUSER.empty()) return refuse("No ha indicado el Usuario", code);
            if (codeTooShort()) return refuse("El usuario debe contener mínimo (4) caracteres.", code);
        }
        if (Field() == pass && SEC.DESCRIP.empty())
            return refuse("No ha indicado el nombre del usuario.", name);
        return level::Benign;
    }

    int TakeAccepted() override {
        if (Field() == code && codeTooShort())
            return refuse("El usuario debe contener mínimo (4) caracteres.", code);
        if (Field() == vence || Field() == accaju) applyDependencies();
        return WindowManager::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == code && (KeyCode() == key::ESC || KeyCode() == key::SHIFT_TAB)) {
            SetResponse(RequestCancelled);
            return level::Benign;
        }
        return WindowManager::TakeAlertKey();
    }

    int TakeCompleted() override {
        if (codeTooShort()) return refuse("El usuario debe contener mínimo (4) caracteres.", code);
        if ((Request == InsertRecord || !password.empty()) && password.size() < 4)
            return refuse("La clave debe contener mínimo (4) caracteres.", pass);
        if (SEC.DESCRIP.empty()) return refuse("No ha indicado el nombre del usuario.", name);
        if (SEC.VENCE == 1 && SEC.DIASVENCE == 0)
            return refuse("Días de vencimiento no puede ser cero (0).", dias);
        if (SEC.ACCPRE.empty()) return refuse("No ha indicado la pregunta secreta.", question);
        if (!password.empty()) SEC.CLAVE = password;
        applyDependencies();
        bool replaced = false;
        for (auto& u : g_users)
            if (u.CODUSER == SEC.CODUSER) {
                u = SEC;
                replaced = true;
            }
        if (!replaced) g_users.push_back(SEC);
        SaveHistory();
        SetResponse(RequestCompleted);
        return level::Benign;
    }

    int refuse(const std::string& text, int focusTo) {
        Warn(text);
        Select(focusTo);
        return level::Notify;
    }
};

int Usuarios_Frm() {
    UserForm form;
    return form.Run();
}

class UserFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_users.clear();
        SEC = UserRecord{};
        clearKeyAliases();
    }
};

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
    EXPECT_EQ(GlobalRequest, 0);
    ASSERT_TRUE(d.ok()) << d.account();

    std::vector<std::string> texts;
    for (const auto& m : d.messages()) {
        EXPECT_EQ(m.title, "Mensaje de Advertencia");
        EXPECT_EQ(m.icon, rt::Icon::Exclamation);
        texts.push_back(m.text);
    }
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
        d.type("?SEC:CODUSER", "luis").type("?SEC:DESCRIP", "Luis Gómez").type("?LOC:CLAVE", "1234")
            .type("?SEC:ACCPRE", "¿?").accept("?OK");
        GlobalRequest = InsertRecord;
        ASSERT_EQ(Usuarios_Frm(), RequestCompleted);
        ASSERT_TRUE(d.ok()) << d.account();
    }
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
