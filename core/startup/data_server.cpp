#include "core/startup/data_server.hpp"

#include "core/security/passwords.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/postgres_driver.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core {

namespace {
constexpr const char* kSection = "ServidorDatos";
}

bool chooseDataStore(const std::string& stationFile, const std::string& dataFolder) {
    auto key = [&](const char* name) { return std::string(rt::clip(rt::getIni(kSection, name, "", stationFile))); };
    if (rt::settingNumber(key("Usar")) != 1) {
        data::setKeyedDriver(nullptr);
        return true;
    }
    data::ServerSettings s;
    s.host = key("Servidor");
    std::int64_t port = rt::settingNumber(key("Puerto"));
    s.port = port > 0 && port < 65536 ? int(port) : 5432;
    s.database = key("Base");
    s.user = key("Usuario");
    s.passFile = key("ArchivoClaves");
    // The folder as the physical names give it, so that every file of it is found on the server.
    data::PhysicalName pn;
    if (data::splitPhysicalName(dataFolder + "\\X.TPS", pn)) s.folder = pn.folder;
    bool ok = true;
    std::string sealed = key("Clave");
    if (!sealed.empty()) {
        if (auto clear = security::decryptSecret(sealed)) {
            s.password = *clear;
        } else {
            ok = false;
            rt::message("No se pudo leer la clave del servidor de datos (sección " + std::string(kSection) + " de " +
                            stationFile + ").|Vuelva a escribirla en la configuración de la estación.",
                        data::Title::Error, rt::Icon::Hand);
        }
    }
    data::setServerSettings(s);
    data::setKeyedDriver(&data::postgresDriver());
    return ok;
}

}  // namespace clinora::core
