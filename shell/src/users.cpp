#include "shell/src/users.hpp"

#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/open_files.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "shell/src/user_form.hpp"
#include "shell/src/user_form_support.hpp"

namespace clinora::shell {

namespace {

using core::ASEC;
using core::GLO;
using core::SEC;
using Users = core::SECUSUML_Record::F;

std::string copyCode() { return std::string(rt::clip(GLO.COPIACODUSER.str())); }

class UserList : public ui::BrowseWindow {
public:
    std::string locator;
    int sheet, tab, locatorEntry, list, copy;
    ui::BrowseClass brw;

    UserList()
        : BrowseWindow("Usuarios"),
          sheet(window.sheet("?CurrentTab")),
          tab(window.tab("?Tab:1", "&1) Por Nombre", sheet)),
          locatorEntry(declareLocator()),
          list(window.list("?Browse:1", tab)),
          brw(*this, list, core::SECUSUML.access(), &core::SECUSUML.relate()) {
        ui::Window& w = window;
        w.props().title = "Usuarios";
        brw.AddField(SEC, Users::CODUSER, "Usuario", "@s10");
        brw.AddField(SEC, Users::DESCRIP, "Nombre", "@s60");
        brw.AddLocator(brw.AddSortOrder(SEC.KEYSEC02, tab), ui::LocatorKind::Entry, locatorEntry);
        brw.InsertControl = w.button("?Insert", "&Agregar").image("insert.ico");
        brw.ChangeControl = w.button("?Change", "&Modificar").image("edit.ico");
        brw.DeleteControl = w.button("?Delete", "&Borrar").image("delete.ico");
        copy = w.button("?Copiar", "Copiar").tip("Permite copiar ususario existente en uno nuevo.");
        CloseControl = w.button("?Close", "&Salir").image("salir.ico");
        brw.UpdateProcedure = &Usuarios_Frm;
    }

    int TakeAccepted() override {
        if (Field() != copy) return BrowseWindow::TakeAccepted();
        if (brw.UpdateBuffer(true)) {
            GLO.COPIACODUSER = "";
            Pideususario_copia();
            if (copyCode().empty())
                ui::Warn("No se indicó el nuevo usuario.");
            else
                CopyUser(copyCode());
        }
        brw.Refresh();
        Select(list);
        return ui::level::Notify;
    }

private:
    int declareLocator() {
        window.prompt("?Prompt:Locator", "&Buscar:", tab);
        return window.entry("?Locator", "@s60", tab).use(locator, 60).tip("Indique el código del usuario a buscar.");
    }
};

class CopyCode : public ui::WindowManager {
public:
    int entry, ok, leave;

    CopyCode() : WindowManager("Pideususario_copia") {
        ui::Window& w = window;
        w.props().title = "Indique el nuevo usuario";
        w.prompt("?Prompt:COPIACODUSER", "Nuevo Usuario :");
        entry = w.entry("?GLO:COPIACODUSER", "@s10")
                    .use(ui::bindWith([] { return GLO.COPIACODUSER.str(); },
                                      [](const std::string& v) {
                                          GLO.COPIACODUSER = v;
                                          return true;
                                      }));
        ok = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        leave = w.button("?Salir", "&Salir").image("salir.ico");
    }

    int Init() override {
        GLO.COPIACODUSER = "";
        return WindowManager::Init();
    }

    int TakeSelected() override {
        if (Field() == ok && copyCode().empty()) return noCode();
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == leave) {
            // Leaving gives the copy up, whatever was typed.
            GLO.COPIACODUSER = "";
            SetResponse(ui::RequestCancelled);
            return ui::level::Notify;
        }
        if (Field() != ok) return WindowManager::TakeAccepted();
        if (copyCode().empty()) return noCode();
        ASEC.CODUSER = copyCode();
        if (core::ASECUSUML.access().TryFetch(ASEC.KEYSEC01) == data::Level::Benign) {
            ui::Warn("El ususario indicado, ya existe, intentelo con otro.");
            GLO.COPIACODUSER = "";
            Reset();
            Select(entry);
            return ui::level::Notify;
        }
        SetResponse(ui::RequestCompleted);
        return ui::level::Notify;
    }

private:
    int noCode() {
        ui::Warn("No ha indicado el usuario ");
        Select(entry);
        return ui::level::Notify;
    }
};

}  // namespace

void Usuarios() {
    core::OpenFiles users({&core::SECUSUML}, {});
    core::OpenFiles alias({}, {&core::ASECUSUML});
    UserList w;
    w.Run();
}

void Pideususario_copia() {
    core::OpenFiles alias({}, {&core::ASECUSUML});
    CopyCode w;
    w.Run();
}

bool CopyUser(const std::string& code) {
    core::OpenFiles alias({}, {&core::ASECUSUML});
    data::Record& copy = core::ASECUSUML.buffer();
    copy.copyFrom(core::SECUSUML.buffer());
    ASEC.CODUSER = code;
    ASEC.DESCRIP = "Copia de " + std::string(rt::clip(SEC.DESCRIP.get()));
    // Whoever knew the copied user's secrets must not sign in as the copy.
    for (const char* secret : {"CLAVE", "CLAVEANTERIOR", "ACCRES", "USUARIO_SMS", "CLAVE_SMS"})
        clearField(copy, secret);
    data::RecordFile& f = core::ASECUSUML.file();
    if (f.add() == 0) return true;
    ui::ShowError("Agregando usuario. Error: " + rt::errorText());
    return false;
}

}  // namespace clinora::shell
