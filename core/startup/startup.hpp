#pragma once
// The global library's life: its load-time start-up, its module entries
// coremod_INIT and coremod_KILL, and its unload.
#include <string>

#include "platform/data/errorclass.hpp"
#include "platform/rt/settings.hpp"

namespace clinora::core {

enum class LoadResult {
    Ready,            // every file named, the work files prepared
    NoDataFolder,     // "RutaDatos" missing or blank (or no Suite.ini): told to the user, nothing named
    NoDataServer,     // the station's data server cannot be used: told to the user and the log, nothing named
    DamagedDatabase,  // a database file of the data or program folder is empty or damaged: told, nothing named
};

struct LoadOptions {
    std::string programFolder;  // empty: the current folder
};

// The start-up, once per process (a second call returns the first result):
// error and settings objects (".\coremod.INI"), the first thread's managers,
// the locale texts, the upgrade registration, the program folder, the station
// keys of "Suite.ini" section "Sistemas", the names of every file and the
// sixteen work files emptied. The caller ends the program on NoDataFolder,
// NoDataServer and DamagedDatabase.
LoadResult coremod_Load(const LoadOptions& options = {});
bool coremod_Loaded();

// The module entries. INIT runs once: the given objects become current and
// every file manager of the calling thread reports through the error object.
// KILL changes nothing.
void coremod_INIT(data::ErrorClass* errors, rt::Settings* settings);
void coremod_KILL();

// The unload: the library's own objects released, both references cleared.
void GlobalLibrary_Unload();

// The process-wide current objects.
rt::Settings* currentSettings();
data::ErrorClass& libraryErrors();
rt::Settings& librarySettings();

// Reads the seven station keys from Suite.ini in the program folder into
// GLO and DCT; false when it names no data folder.
bool readStationKeys(const std::string& programFolder);
// Prepares the sixteen work files (made anew when missing or of another
// layout, else emptied; then closed); returns how
// many were prepared. Files not declared yet, or held by another process,
// are passed over and keep what they hold.
int prepareWorkFiles();

// For tests: forget that the start-up and INIT ran.
void resetLoadForTests();

}  // namespace clinora::core
