/*
 * Reads and writes the station file's choice of data store and applies it to the data layer.
 * chooseDataStore has to run first: it keeps the choice, the station file's path and any trouble
 * with the password in this file's globals, and hands the server's settings to the data layer.
 * dataServerProblem, dataOnServer and dataStoreName answer from that state, so before that call
 * they speak of a local folder. dataServerProblem also checks the server and may rewrite the
 * station file to seal a password.
 */
#include "core/startup/data_server.hpp"

#include "core/security/passwords.hpp"
#include "platform/data/driver.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/data/server_failure.hpp"
#include "platform/data/server_settings.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <utility>

namespace clinora::core {

namespace {
constexpr const char* kSection = "ServidorDatos";
StationFileHook g_stationFileHook = nullptr;
}  // namespace

StationFileHook setStationFileHookForTests(StationFileHook hook) { return std::exchange(g_stationFileHook, hook); }

DataServerSetting readDataServer(const std::string& stationFile) {
    // A key missing from the section reads as empty text, the default given here.
    auto key = [&](const char* name) { return std::string(rt::clip(rt::getIni(kSection, name, "", stationFile))); };
    DataServerSetting out;
    out.use = rt::settingNumber(key("Usar")) == 1;
    data::ServerSettings& s = out.server;
    s.host = key("Servidor");
    std::int64_t port = rt::settingNumber(key("Puerto"));
    // A port outside 1 to 65535, such as 0 or 70000, becomes 5432.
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
    // With no new password the stored text goes back unchanged, so saving other settings does not
    // lose it or seal it twice.
    const std::string sealed =
        clearPassword.empty() ? setting.sealedPassword : security::encryptSecret(clearPassword, security::kWholeSecret);
    return rt::editIni(
        rt::nativePath(stationFile),
        [&](rt::IniFile& f) {
            // An empty value removes its key instead of leaving a blank one; both read back as
            // empty text.
            auto put = [&](const char* name, const std::string& value) {
                if (value.empty())
                    f.remove(kSection, name);
                else
                    f.set(kSection, name, value);
            };
            // Turning the server off writes 0 and keeps the other keys, so it can be turned on
            // again without typing them anew.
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

namespace {

bool g_onServer = false;
std::string g_stationFile;
std::string g_keyProblem;

// The file a user edits: an installed station's Suite.ini is a link to the
// one in its settings folder.
std::string realFile(const std::string& stationFile) {
    const std::string native = rt::nativePath(stationFile);
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(native, ec);
    // Used for messages only: when the link cannot be resolved, the path as given still tells the
    // user where to look.
    return ec ? native : real.string();
}

}  // namespace

std::string explainServerFailure(const data::ServerSettings& s, const std::string& answer) {
    const data::ServerFailure f = data::describeServerFailure(s, answer);
    std::string text = "La estación no puede usar su servidor de datos (" + f.server + ").|" + f.what + ".|" +
                       "Compruebe: " + f.check + ".";
    if (!f.answer.empty()) text += "|Respuesta: " + f.answer;
    return text;
}

bool chooseDataStore(const std::string& stationFile, const std::string& dataFolder) {
    if (g_stationFileHook) g_stationFileHook(stationFile, dataFolder);
    const DataServerSetting setting = readDataServer(stationFile);
    g_onServer = setting.use;
    g_stationFile = stationFile;
    // A problem left by an earlier choice must not be reported for this one.
    g_keyProblem.clear();
    if (!setting.use) {
        // Goes back to the default driver, also when an earlier call had chosen a server.
        data::setKeyedDriver(nullptr);
        return true;
    }
    data::ServerSettings s = setting.server;
    // The folder as the physical names give it, so that every file of it is found on the server.
    data::PhysicalName pn;
    // X.TPS only completes a file name that can be split; the folder is the part kept.
    if (data::splitPhysicalName(dataFolder + "\\X.TPS", pn)) s.folder = pn.folder;
    if (security::isEncrypted(setting.sealedPassword)) {
        // A sealed password needs the clinic's key as it is: a missing key is
        // never made anew here, it would open nothing.
        std::string why = security::existingKeyProblem();
        std::optional<std::string> clear;
        // Tried only when the key itself has no problem, so the message names the first cause: the
        // key file, or else a key that does not open this password.
        if (why.empty()) clear = security::decryptSecret(setting.sealedPassword);
        if (why.empty() && !clear)
            why = "El archivo de llave " + security::secretKeyFile().string() +
                  " no es el que selló la clave (es de otra instalación o fue cambiado)";
        if (clear) {
            s.password = *clear;
        } else {
            g_keyProblem = "La estación no puede usar su servidor de datos (" + data::serverName(s) +
                           "): no se puede abrir su clave (Clave de la sección " + kSection + " de " +
                           realFile(stationFile) + ").|" + why +
                           ".|Compruebe: copie el archivo de llave de una estación que funcione a " +
                           security::secretKeyFile().string() +
                           " (el mismo en todas las estaciones), o escriba la clave sin sellar en Clave: la estación "
                           "la sella al conectar.";
        }
    } else {
        s.password = setting.sealedPassword;
    }
    // Handed over even when the password could not be opened: the keyed files then do not fall
    // back to the local folder unnoticed, and the false returned below tells the caller not to
    // connect.
    data::setServerSettings(s);
    data::keepKeyedFilesOnServer();
    return g_keyProblem.empty();
}

std::string dataServerProblem() {
    if (!g_onServer) return {};
    // Comes before the check of the server, which would otherwise be tried without the password
    // and answer with a less useful error.
    if (!g_keyProblem.empty()) return g_keyProblem;
    const data::ServerSettings s = data::serverSettings();
    if (const std::string answer = data::checkServer(s); !answer.empty()) return explainServerFailure(s, answer);
    // A password written readable by hand is sealed now that it proved right.
    DataServerSetting setting = readDataServer(g_stationFile);
    // The file is read again because the write replaces the whole section and needs the stored
    // text. A failure to seal is only logged; the station can still work, and the next successful
    // check tries again.
    if (!setting.sealedPassword.empty() && !security::isEncrypted(setting.sealedPassword)) {
        std::string why;
        if (writeDataServer(g_stationFile, setting, setting.sealedPassword, &why))
            rt::logInfo("coremod", "La clave del servidor de datos quedó sellada en " + realFile(g_stationFile));
        else
            rt::logWarning("coremod", "No se pudo sellar la clave del servidor de datos en " + realFile(g_stationFile) +
                                          ": " + why);
    }
    return {};
}

bool dataOnServer() { return g_onServer; }

std::string dataStoreName(const std::string& dataFolder) {
    if (!g_onServer) return "Carpeta de datos " + dataFolder;
    return "Datos en el servidor de datos (" + data::serverName(data::serverSettings()) + ")";
}

}  // namespace clinora::core
