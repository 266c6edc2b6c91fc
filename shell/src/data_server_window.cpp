/*
 * Lets the user edit, test and save the connection to a PostgreSQL server for the station's data.
 * The controls are bound to a copy of the stored setting, so the typed values change that copy and
 * the station file is written by save alone. The password and port are held apart from the copy
 * and joined to it when testing or saving. Testing uses the values on the screen without storing
 * them, and saved values take effect at the next start of the program.
 */
#include "shell/src/data_server_window.hpp"

#include "core/security/passwords.hpp"
#include "core/startup/data_server.hpp"
#include "platform/data/server_settings.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/message_details.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/station_settings.hpp"

namespace clinora::shell {

namespace {

class DataServerWindow : public ui::WindowManager {
public:
    explicit DataServerWindow(core::DataServerSetting setting)
        : WindowManager("ServidorDatos_Win"), setting_(std::move(setting)) {
        // A reference into the member, not a copy: the entries below write straight into setting_,
        // which lives as long as the window.
        data::ServerSettings& s = setting_.server;
        // The check box works with 1 and 0, so the flag is held as a number here and turned back
        // into a bool by save.
        use_ = setting_.use ? 1 : 0;
        port_ = s.port;
        ui::Window& w = window;
        w.props().title = "Servidor de datos";
        w.check("?Usar", "&Guardar los datos de la estación en un servidor PostgreSQL").use(use_).values("1", "0");
        w.prompt("?Prompt:Servidor", "&Servidor:");
        w.entry("?Servidor", "@s60").use(s.host, 60).tip("Nombre, dirección o carpeta del socket del servidor");
        w.prompt("?Prompt:Puerto", "&Puerto:");
        w.entry("?Puerto", "@n_5").use(port_);
        w.prompt("?Prompt:Base", "&Base de datos:");
        base_ = w.entry("?Base", "@s30").use(s.database, 30);
        w.prompt("?Prompt:Usuario", "&Usuario:");
        w.entry("?Usuario", "@s30").use(s.user, 30);
        w.prompt("?Prompt:Clave", "C&lave:");
        // The entry starts blank and has its own member, so the stored password is not brought to
        // the screen. Leaving it blank means keeping the stored one.
        w.entry("?Clave", "@s40")
            .use(password_, 40)
            .masked()
            .tip(setting_.sealedPassword.empty() ? "Clave del usuario en el servidor"
                                                 : "En blanco se conserva la clave guardada");
        w.prompt("?Prompt:ArchivoClaves", "&Archivo de claves:");
        w.entry("?ArchivoClaves", "@s80").use(s.passFile, 80).tip("Archivo de claves de PostgreSQL (opcional)");
        w.prompt("?Prompt:ModoSSL", "&Modo SSL:");
        // Two lists matched by position: the first is shown, the second is what goes into sslMode.
        // An item added to one needs its partner in the other.
        w.dropList("?ModoSSL")
            .items({"(predeterminado: require, o prefer en esta máquina)", "disable", "prefer", "require", "verify-ca",
                    "verify-full"},
                   {"", "disable", "prefer", "require", "verify-ca", "verify-full"})
            .use(s.sslMode);
        w.prompt("?Prompt:Certificado", "Ce&rtificado del cliente:");
        w.entry("?Certificado", "@s80").use(s.sslCert, 80).tip("Para entrar con certificado en lugar de clave");
        w.prompt("?Prompt:LlaveCertificado", "Ll&ave del certificado:");
        w.entry("?LlaveCertificado", "@s80").use(s.sslKey, 80);
        w.prompt("?Prompt:CertificadoRaiz", "Certificado ra&íz:");
        w.entry("?CertificadoRaiz", "@s80")
            .use(s.sslRootCert, 80)
            .tip("Autoridad que firmó el certificado del servidor");
        test_ = w.button("?Probar", "&Probar conexión").image("buscar.ico");
        ok_ = w.button("?OK", "&Aceptar").image("aceptar.ico").isDefault();
        CancelControl = w.button("?Cancel", "&Cancelar").image("cancel.ico");
    }

    // Both buttons are handled entirely here and return Notify; other controls go on to the base
    // class.
    int TakeAccepted() override {
        if (Field() == test_) {
            warnOfClearConnection();
            const data::ServerSettings s = typed();
            // checkServer answers with an empty text when the connection works and with the reason
            // when it does not.
            if (const std::string why = data::checkServer(s); why.empty()) {
                ui::Inform("La conexión con el servidor de datos es correcta.");
            } else {
                // One short line fits the box; the server, what to check and
                // the server's own words are its details.
                const core::ServerFailure f = core::describeServerFailure(s, why);
                std::string details = "Servidor: " + f.server + ".|Compruebe: " + f.check + ".";
                if (!f.answer.empty()) details += "|Respuesta del servidor: " + f.answer;
                ui::ShowErrorWithDetails("No se pudo conectar. " + f.what + ".", details);
            }
            return ui::level::Notify;
        }
        if (Field() == ok_) {
            // The window closes after a successful save. Otherwise it stays open with everything
            // typed still in place.
            if (save()) PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

private:
    // The settings as typed; the password typed, else the stored one.
    data::ServerSettings typed() {
        // Works on a copy, so the password put in for a test does not end up in setting_.
        data::ServerSettings s = setting_.server;
        // Ports from 1 to 65535 are taken as typed; anything else becomes PostgreSQL's usual port.
        // For example, 0 and 65536 both give 5432, and save applies the same rule.
        s.port = port_ > 0 && port_ < 65536 ? port_ : 5432;
        if (!password_.empty())
            s.password = password_;
        else if (auto clear = core::security::decryptSecret(setting_.sealedPassword))
            s.password = *clear;
        return s;
    }

    // A mode the administrator set to let a distant server go in clear: said, and kept.
    void warnOfClearConnection() {
        // An empty text means there is nothing to warn of. The warning is logged and shown but
        // does not stop the test or the save that follows.
        if (const std::string risk = data::clearConnectionRisk(setting_.server); !risk.empty()) {
            rt::logWarning("shell", risk);
            ui::Warn(risk);
        }
    }

    // Returns true once the station file has been written; each failure tells the user and returns
    // false.
    bool save() {
        // The database name is required when the server is to be used. With the box unchecked,
        // incomplete settings can still be saved.
        if (use_ == 1 && rt::clip(setting_.server.database).empty()) {
            ui::Warn("Debe indicar la base de datos del servidor.");
            Select(base_);
            return false;
        }
        if (use_ == 1) warnOfClearConnection();
        setting_.use = use_ == 1;
        setting_.server.port = port_ > 0 && port_ < 65536 ? port_ : 5432;
        std::string why;
        // The typed password travels beside the setting rather than inside it, and a blank one
        // stands for the password already stored. On failure the reason comes back in why.
        if (!core::writeDataServer(thisStationFile(), setting_, password_, &why)) {
            ui::ShowError("No se pudo guardar la configuración de la estación: " + why);
            return false;
        }
        // Cleared after the file is written and not before, so a failed save leaves the typed
        // password for another try.
        password_.clear();
        ui::Inform("La configuración se guardó. Se aplica la próxima vez que se inicie el programa.");
        return true;
    }

    core::DataServerSetting setting_;
    int use_ = 0, port_ = 5432;
    std::string password_;
    int base_ = 0, test_ = 0, ok_ = 0;
};

}  // namespace

void ServidorDatos_Win() {
    // The setting is read from the station file at each opening, so what the window shows is what
    // was last saved.
    DataServerWindow w(core::readDataServer(thisStationFile()));
    w.Run();
}

}  // namespace clinora::shell
