#include "shell/src/program.hpp"

#include <filesystem>

#include "banks/module.hpp"
#include "batch/module.hpp"
#include "care/module.hpp"
#include "cash/module.hpp"
#include "core/dictionary/globals.hpp"
#include "core/security/passwords.hpp"
#include "core/startup/data_server.hpp"
#include "core/startup/startup.hpp"
#include "payables/module.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/log.hpp"
#include "platform/rt/message.hpp"
#include "platform/rt/text.hpp"
#include "purchases/module.hpp"
#include "receivables/module.hpp"
#include "reports/module.hpp"
#include "sales/module.hpp"
#include "stock/module.hpp"

namespace clinora::shell {

namespace {

// Writes "Clinora.INI" when it is not there yet, so a first start leaves
// the file behind; a failed write is told to the user.
void saveSettings(rt::Settings& settings) {
    std::string file = rt::nativePath(settings.file());
    if (std::filesystem::exists(file)) return;
    std::string why;
    if (!rt::editIni(
            file, [](rt::IniFile&) { return true; }, &why))
        rt::message("No se pudo grabar el archivo de configuración " + settings.file() + ": " + why, data::Title::Error,
                    rt::Icon::Hand);
}

}  // namespace

const std::vector<ModuleEntry>& programModules() {
    static const std::vector<ModuleEntry> modules = {
        {"coremod", &core::coremod_INIT, &core::coremod_KILL},
        {"recvmod", &receivables::recvmod_INIT, &receivables::recvmod_KILL},
        {"stockmod", &stock::stockmod_INIT, &stock::stockmod_KILL},
        {"salesmod", &sales::salesmod_INIT, &sales::salesmod_KILL},
        {"batchmod", &batch::batchmod_INIT, &batch::batchmod_KILL},
        {"caremod", &care::caremod_INIT, &care::caremod_KILL},
        {"paymod", &payables::paymod_INIT, &payables::paymod_KILL},
        {"buymod", &purchases::buymod_INIT, &purchases::buymod_KILL},
        {"bankmod", &banks::bankmod_INIT, &banks::bankmod_KILL},
        {"tillmod", &cash::tillmod_INIT, &cash::tillmod_KILL},
        {"printmod", &reports::printmod_INIT, &reports::printmod_KILL},
    };
    return modules;
}

data::ErrorClass& programErrors() {
    static data::ErrorClass errors;
    return errors;
}

rt::Settings& programSettings() {
    static rt::Settings settings(rt::nativePath(".\\Clinora.INI"));
    return settings;
}

ProgramEnd RunProgram(const std::function<void()>& frame) {
    const core::LoadResult loaded = core::coremod_Load();
    if (loaded == core::LoadResult::NoDataFolder) {
        rt::logError("shell", "Sin carpeta de datos: la estación no tiene una carpeta de datos válida");
        return ProgramEnd::NoDataFolder;
    }
    if (loaded == core::LoadResult::NoDataServer) return ProgramEnd::NoDataServer;
    if (loaded == core::LoadResult::DamagedDatabase) return ProgramEnd::DamagedDatabase;
    core::DCT.VERSION = CLINORA_VERSION;
    rt::logInfo("shell", core::dataStoreName(std::string(rt::clip(core::GLO.RUTADATOS.str()))));
    if (std::string why; !core::security::ensureSecretKey(&why)) {
        // The station goes on; what it cannot open it says when asked.
        rt::logError("coremod", "Clave de la estación: " + why);
        rt::message(why, data::Title::Error, rt::Icon::Hand);
    }
    data::ErrorClass& errors = programErrors();
    rt::Settings& settings = programSettings();
    for (const ModuleEntry& m : programModules()) m.init(&errors, &settings);
    if (frame) frame();
    if (!rt::clip(core::GLO.CODUSER.str()).empty())
        rt::logInfo("shell", "Fin de sesión del usuario " + std::string(rt::clip(core::GLO.CODUSER.str())));
    saveSettings(settings);
    for (const ModuleEntry& m : programModules()) m.kill();
    return ProgramEnd::Closed;
}

}  // namespace clinora::shell
