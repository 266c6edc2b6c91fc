#pragma once
// Where a station keeps its settings, work files, key, log and (by default)
// its data. A development build keeps them in the program folder, as it
// always did; an installed program (its folder holds "instalacion.ini") never
// writes there: it uses the folder the administrator chose in
// /etc/clinora/estacion.ini, else the user's XDG folders: Suite.ini in the
// configuration folder, the work files and the log in the state folder (the
// station folder the program works in, where Suite.ini is a link to the
// configuration's), the data, reports and photos in the data folder. A
// station of an earlier release, all of it in the data folder, stays there.
#include <functional>
#include <string>

namespace clinora::shell {

inline constexpr const char* kInstalledMarker = "instalacion.ini";
inline constexpr const char* kSystemStationFile = "/etc/clinora/estacion.ini";

struct StationFolder {
    std::string folder{};
    bool installed = false;  // an installed program, or a folder given on the command line
    // The administrator's folder of /etc/clinora/estacion.ini, shared by a
    // group of users: the program runs with `umask` (its key Umask, octal;
    // 007 when not given), so what one user makes the others can write.
    bool shared = false;
    unsigned umask = 07;
    // The user's XDG folders (all three empty for a station in one folder):
    // the real Suite.ini is in `config`, the first one's data folders in `data`.
    std::string config{};
    std::string data{};
};

using EnvLookup = std::function<const char*(const char*)>;

// `option`: the --estacion folder, empty when not given; `exeFolder`: the
// program's own folder.
StationFolder chooseStationFolder(const std::string& option, const std::string& exeFolder, const EnvLookup& env,
                                  const std::string& systemFile = kSystemStationFile);

// Creates the folder (private to the user when new, the group's when shared)
// and, for an installed station without settings yet, its first "Suite.ini"
// with the data, reports and photos folders inside it. False with `why` when
// the folder cannot be made, or is there but this user cannot write in it.
bool prepareStationFolder(const StationFolder& station, std::string* why);

}  // namespace clinora::shell
