/*
 * Edits one user record in the shared buffer SEC and copies it into sampleUsers when the form is
 * completed. The constructor builds the window and binds its controls to SEC, so a caller fills
 * SEC and Request before Init() runs. Init() then sets the key aliases and the first visibility of
 * the dependent controls, and Kill() takes the aliases away again. In between, the Take...
 * handlers check the fields, and each failed check goes through refuse(), which warns and moves
 * the focus.
 */
#pragma once
// A cut-down users form written on the window layer, shared by the window
// layer's scripted tests and the Qt renderer's tests: focus-arrival checks
// that send the focus back, a tab hidden and shown again by a check box, key
// aliases while the form is open, final checks in order, field history, and
// the records it stores in sampleUsers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::ui::test {

struct UserRecord {
    std::string CODUSER, DESCRIP, CLAVE, ACCPRE;
    std::uint8_t VENCE = 0, ACCAJU = 0, TRANINVTRASLADOS = 0;
    int DIASVENCE = 0;
};

// Inline variables are one object for the whole program, so records stored by one form are still
// there for the next until a test clears them.
inline std::vector<UserRecord> sampleUsers;  // the users file of the samples
inline UserRecord SEC;                       // its record buffer

class UserForm : public WindowManager {
public:
    // Holds the typed password apart from SEC.CLAVE, so an empty entry on a change leaves the
    // stored one alone.
    std::string password;
    int code, name, pass, vence, dias, sheet, tabGeneral, tabAccess, tabStock, question, accaju, transfers, ok, cancel;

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
        // The base class goes first, and any result but Benign leaves before an alias is set or a
        // control is touched.
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        setKeyAlias(key::DOWN, key::TAB);
        setKeyAlias(key::UP, key::SHIFT_TAB);
        window.ref(code).alert(key::ESC).alert(key::SHIFT_TAB);
        RegisterHistory(name);
        // The code is what TakeCompleted() matches records by, so a change must not alter it.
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
        // Clearing the flag keeps a permission from staying granted on a tab the user can no
        // longer see.
        if (SEC.ACCAJU != 1) SEC.TRANINVTRASLADOS = 0;
    }

    bool codeTooShort() const { return SEC.CODUSER.size() < 4; }

    int TakeSelected() override {
        if (Field() == name) {
            // An empty code is also too short, so this test must come first for its own message to
            // be given.
            if (SEC.CODUSER.empty()) return refuse("No ha indicado el Usuario", code);
            if (codeTooShort()) return refuse("El usuario debe contener mínimo (4) caracteres.", code);
        }
        if (Field() == pass && SEC.DESCRIP.empty()) return refuse("No ha indicado el nombre del usuario.", name);
        return level::Benign;
    }

    int TakeAccepted() override {
        if (Field() == code && codeTooShort()) return refuse("El usuario debe contener mínimo (4) caracteres.", code);
        // These two check boxes are what the visibility rules read, so the rules run again at
        // once.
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
        // An insert needs a password, while a change may leave it empty. "abc" is refused in both
        // cases, and an empty one only on insert.
        if ((Request == InsertRecord || !password.empty()) && password.size() < 4)
            return refuse("La clave debe contener mínimo (4) caracteres.", pass);
        if (SEC.DESCRIP.empty()) return refuse("No ha indicado el nombre del usuario.", name);
        // Asked only while VENCE is 1, because otherwise the control the focus would go to is
        // hidden.
        if (SEC.VENCE == 1 && SEC.DIASVENCE == 0) return refuse("Días de vencimiento no puede ser cero (0).", dias);
        if (SEC.ACCPRE.empty()) return refuse("No ha indicado la pregunta secreta.", question);
        if (!password.empty()) SEC.CLAVE = password;
        // Must run before the copy below, so that the stored record carries no transfer permission
        // without ACCAJU.
        applyDependencies();
        bool replaced = false;
        // The code decides between replacing and adding, whatever Request says: an insert with a
        // code already in the list overwrites that record.
        for (auto& u : sampleUsers)
            if (u.CODUSER == SEC.CODUSER) {
                u = SEC;
                replaced = true;
            }
        if (!replaced) sampleUsers.push_back(SEC);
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

}  // namespace clinora::ui::test
