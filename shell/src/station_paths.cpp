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
    if (exeFolder.empty() || !fs::exists(fs::path(exeFolder) / kInstalledMarker, ec)) return {exeFolder, false};

    rt::IniFile system;
    if (system.load(systemFile)) {
        const std::string chosen(rt::trim(system.get("Estacion", "Carpeta", "")));
        if (!chosen.empty()) {
            StationFolder shared{fs::path(chosen).lexically_normal().string(), true, true};
            const std::string mask(rt::trim(system.get("Estacion", "Umask", "")));
            char* end = nullptr;
            const unsigned long value = std::strtoul(mask.c_str(), &end, 8);
            if (!mask.empty() && end && *end == '\0' && value <= 0777) shared.umask = unsigned(value);
            return shared;
        }
    }
    const char* dataHome = env("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute())
        return {(fs::path(dataHome) / "clinora").string(), true};
    const char* home = env("HOME");
    return {(fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "clinora").string(), true};
}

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
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        if (why)
            *why = "No se puede escribir en la carpeta de la estación " + station.folder + " (" + std::strerror(errno) +
                   "): allí van su configuración, sus archivos de trabajo y su registro. Compruebe el dueño y los "
                   "permisos de la carpeta (ls -ld " +
                   station.folder + "), o indique otra con --estacion.";
        return false;
    }
    if (!station.installed || fs::exists(folder / "Suite.ini", ec)) return true;
    for (const char* sub : {"datos", "reportes", "fotos"}) fs::create_directories(folder / sub, ec);
    rt::IniFile ini;
    ini.set("Sistemas", "RutaDatos", (folder / "datos").string());
    ini.set("Sistemas", "Reportes", (folder / "reportes").string());
    ini.set("Sistemas", "Fotos", (folder / "fotos").string());
    ini.set("Sistemas", "Copias", "1");
    if (!ini.save((folder / "Suite.ini").string())) {
        if (why) *why = "No se pudo grabar " + (folder / "Suite.ini").string() + ": " + ini.error();
        return false;
    }
    return true;
}

}  // namespace clinora::shell
