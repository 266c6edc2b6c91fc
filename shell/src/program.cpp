#include "shell/src/program.hpp"

#include <filesystem>

#include "core/startup/startup.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/message.hpp"

namespace clinora::shell {

namespace {

// The libraries below have no entries of their own yet; these stand for
// them in the list until they do.
void noInit(data::ErrorClass*, rt::Settings*) {}
void noKill() {}

// Writes "Clinora.INI" when it is not there yet, so a first start leaves
// the file behind; a failed write is told to the user.
void saveSettings(rt::Settings& settings) {
    std::string file = rt::nativePath(settings.file());
    if (std::filesystem::exists(file)) return;
    std::string why;
    if (!rt::editIni(file, [](rt::IniFile&) { return true; }, &why))
        rt::message("No se pudo grabar el archivo de configuración " + settings.file() + ": " + why,
                    data::Title::Error, rt::Icon::Hand);
}

}  // namespace

const std::vector<ModuleEntry>& programModules() {
    static const std::vector<ModuleEntry> modules = {
        {"coremod", &core::coremod_INIT, &core::coremod_KILL},
        {"recvmod", &noInit, &noKill},
        {"stockmod", &noInit, &noKill},
        {"salesmod", &noInit, &noKill},
        {"batchmod", &noInit, &noKill},
        {"caremod", &noInit, &noKill},
        {"paymod", &noInit, &noKill},
        {"buymod", &noInit, &noKill},
        {"bankmod", &noInit, &noKill},
        {"tillmod", &noInit, &noKill},
        {"printmod", &noInit, &noKill},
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
    if (core::coremod_Load() == core::LoadResult::NoDataFolder) return ProgramEnd::NoDataFolder;
    data::ErrorClass& errors = programErrors();
    rt::Settings& settings = programSettings();
    for (const ModuleEntry& m : programModules()) m.init(&errors, &settings);
    if (frame) frame();
    saveSettings(settings);
    for (const ModuleEntry& m : programModules()) m.kill();
    return ProgramEnd::Closed;
}

}  // namespace clinora::shell
