/*
 * Decides which folder a station works in, then gets that folder ready. chooseStationFolder ranks
 * the sources and only looks at the disk and the environment; the StationFolder it returns goes to
 * prepareStationFolder, which creates what is missing and explains a failure through why. A
 * non-empty config in that struct tells the second step that settings, data and work files live in
 * three separate places.
 */
#include "shell/src/station_paths.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <system_error>

#include "platform/rt/ini.hpp"
#include "platform/rt/text.hpp"

namespace clinora::shell {

namespace fs = std::filesystem;

StationFolder chooseStationFolder(const std::string& option, const std::string& exeFolder, const EnvLookup& env,
                                  const std::string& systemFile) {
    std::error_code ec;
    if (!option.empty()) return {fs::absolute(option, ec).lexically_normal().string(), true};
    // Without the marker file the program's own folder is returned with installed false, so
    // prepareStationFolder stops after its write test and creates no settings there.
    if (exeFolder.empty() || !fs::exists(fs::path(exeFolder) / kInstalledMarker, ec)) return {exeFolder, false};

    rt::IniFile system;
    if (system.load(systemFile)) {
        const std::string chosen(rt::trim(system.get("Estacion", "Carpeta", "")));
        if (!chosen.empty()) {
            StationFolder shared{fs::path(chosen).lexically_normal().string(), true, true};
            const std::string mask(rt::trim(system.get("Estacion", "Umask", "")));
            char* end = nullptr;
            const unsigned long value = std::strtoul(mask.c_str(), &end, 8);
            // The whole text must be octal and at most 0777: "027" gives 23 decimal, while "9" or
            // "07x" leaves end before the terminator and the default 007 stays.
            if (!mask.empty() && end && *end == '\0' && value <= 0777) shared.umask = unsigned(value);
            return shared;
        }
    }
    // An XDG base folder: the variable when it is an absolute path, else its default under HOME.
    auto base = [&](const char* variable, const char* fallback) {
        const char* set = env(variable);
        // A relative value is passed over, so the folder does not depend on where the program was
        // started.
        if (set && *set && fs::path(set).is_absolute()) return fs::path(set) / "clinora";
        const char* home = env("HOME");
        return fs::path(home && *home ? home : "/tmp") / fallback / "clinora";
    };
    const fs::path data = base("XDG_DATA_HOME", ".local/share");
    const fs::path config = base("XDG_CONFIG_HOME", ".config");
    // A station of an earlier release kept everything in the data folder.
    if (fs::exists(data / "Suite.ini", ec) && !fs::exists(config / "Suite.ini", ec)) return {data.string(), true};
    StationFolder xdg{base("XDG_STATE_HOME", ".local/state").string(), true};
    xdg.config = config.string();
    xdg.data = data.string();
    return xdg;
}

namespace {

// A folder of the user's alone; false with `why` when it cannot be made.
bool makePrivateFolder(const fs::path& folder, std::string* why) {
    // An existing folder is accepted with the permissions it has; 0700 is set only on one made
    // here.
    std::error_code ec;
    if (fs::exists(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        if (why) *why = "No se pudo crear la carpeta de la estación " + folder.string() + ": " + ec.message();
        return false;
    }
    ::chmod(folder.c_str(), 0700);
    return true;
}

}  // namespace

// Failures return at once, so a later step can rely on the earlier ones. Running it again on a
// prepared station changes nothing: each creation is preceded by an existence test.
bool prepareStationFolder(const StationFolder& station, std::string* why) {
    std::error_code ec;
    const fs::path folder(station.folder);
    if (!fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            if (why) *why = "No se pudo crear la carpeta de la estación " + station.folder + ": " + ec.message();
            return false;
        }
        ::chmod(folder.c_str(), station.shared ? 02770 & ~station.umask : 0700);
    }
    // Tested for new and existing folders alike, before anything is written inside. Creating files
    // needs both write and search permission on a folder. errno is read straight after access,
    // before another call can replace it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        if (why)
            *why = "No se puede escribir en la carpeta de la estación " + station.folder + " (" + std::strerror(errno) +
                   "): allí van su configuración, sus archivos de trabajo y su registro. Compruebe el dueño y los "
                   "permisos de la carpeta (ls -ld " +
                   station.folder + "), o indique otra con --estacion.";
        return false;
    }
    if (!station.installed) return true;
    const bool xdg = !station.config.empty();
    const fs::path settings = xdg ? fs::path(station.config) / "Suite.ini" : folder / "Suite.ini";
    const fs::path data = xdg ? fs::path(station.data) : folder;
    // An existing Suite.ini is left alone, and the data folders are not created again beside it.
    if (!fs::exists(settings, ec)) {
        if (xdg && !(makePrivateFolder(station.config, why) && makePrivateFolder(data, why))) return false;
        for (const char* sub : {"datos", "reportes", "fotos"}) fs::create_directories(data / sub, ec);
        rt::IniFile ini;
        ini.set("Sistemas", "RutaDatos", (data / "datos").string());
        ini.set("Sistemas", "Reportes", (data / "reportes").string());
        ini.set("Sistemas", "Fotos", (data / "fotos").string());
        ini.set("Sistemas", "Copias", "1");
        if (!ini.save(settings.string())) {
            if (why) *why = "No se pudo grabar " + settings.string() + ": " + ini.error();
            return false;
        }
    }
    // The program reads and writes Suite.ini in the folder it works in: there
    // it is a link to the one in the configuration folder.
    const fs::path link = folder / "Suite.ini";
    // symlink_status looks at the link itself, not its target, so a link whose target is gone
    // still counts as present and create_symlink is not tried over it.
    if (xdg && !fs::exists(fs::symlink_status(link, ec))) {
        fs::create_symlink(settings, link, ec);
        if (ec) {
            if (why) *why = "No se pudo enlazar " + link.string() + " con " + settings.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace clinora::shell
