#include "core/startup/data_server.hpp"

#include "core/security/passwords.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/postgres_driver.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"

#include <utility>

namespace clinora::core {

namespace {
constexpr const char* kSection = "ServidorDatos";
StationFileHook g_stationFileHook = nullptr;
}  // namespace

StationFileHook setStationFileHookForTests(StationFileHook hook) { return std::exchange(g_stationFileHook, hook); }

DataServerSetting readDataServer(const std::string& stationFile) {
    auto key = [&](const char* name) { return std::string(rt::clip(rt::getIni(kSection, name, "", stationFile))); };
    DataServerSetting out;
    out.use = rt::settingNumber(key("Usar")) == 1;
    data::ServerSettings& s = out.server;
    s.host = key("Servidor");
    std::int64_t port = rt::settingNumber(key("Puerto"));
    s.port = port > 0 && port < 65536 ? int(port) : 5432;
    s.database = key("Base");
    s.user = key("Usuario");
    s.passFile = key("ArchivoClaves");
    s.sslMode = key("ModoSSL");
    s.sslCert = key("Certificado");
    s.sslKey = key("LlaveCertificado");
    s.sslRootCert = key("CertificadoRaiz");
    out.sealedPassword = key("Clave");
    return out;
}

bool writeDataServer(const std::string& stationFile, const DataServerSetting& setting, const std::string& clearPassword,
                     std::string* why) {
    const data::ServerSettings& s = setting.server;
    const std::string sealed =
        clearPassword.empty() ? setting.sealedPassword : security::encryptSecret(clearPassword, security::kWholeSecret);
    return rt::editIni(
        rt::nativePath(stationFile),
        [&](rt::IniFile& f) {
            auto put = [&](const char* name, const std::string& value) {
                if (value.empty())
                    f.remove(kSection, name);
                else
                    f.set(kSection, name, value);
            };
            put("Usar", setting.use ? "1" : "0");
            put("Servidor", s.host);
            put("Puerto", std::to_string(s.port));
            put("Base", s.database);
            put("Usuario", s.user);
            put("Clave", sealed);
            put("ArchivoClaves", s.passFile);
            put("ModoSSL", s.sslMode);
            put("Certificado", s.sslCert);
            put("LlaveCertificado", s.sslKey);
            put("CertificadoRaiz", s.sslRootCert);
            return true;
        },
        why);
}

bool chooseDataStore(const std::string& stationFile, const std::string& dataFolder) {
    if (g_stationFileHook) g_stationFileHook(stationFile, dataFolder);
    const DataServerSetting setting = readDataServer(stationFile);
    if (!setting.use) {
        data::setKeyedDriver(nullptr);
        return true;
    }
    data::ServerSettings s = setting.server;
    // The folder as the physical names give it, so that every file of it is found on the server.
    data::PhysicalName pn;
    if (data::splitPhysicalName(dataFolder + "\\X.TPS", pn)) s.folder = pn.folder;
    bool ok = true;
    if (!setting.sealedPassword.empty()) {
        if (auto clear = security::decryptSecret(setting.sealedPassword)) {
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
