#pragma once
// The physical names of the record files: every name global is formed once
// at start-up from a folder and a fixed file name, by the name rule
// (data::physicalFileName): the folder without its trailing blanks, "\", the
// file name; the global's width cuts a longer name.
#include <string>
#include <string_view>
#include <vector>

namespace clinora::core {

enum class Folder { Program, Data };

// A name global of any width.
struct NameGlobal {
    void* global = nullptr;
    void (*assign)(void*, std::string_view) = nullptr;
    const std::string& (*read)(const void*) = nullptr;
    void set(std::string_view v) const { assign(global, v); }
    const std::string& get() const { return read(global); }
};

struct PhysicalFile {
    const char* file;  // "CFPARAME.TPS"
    Folder folder;
    const char* files;   // the record files on it: "PARAMEML", "TEMPETQ ALIASTEMPETQ ALIASTEMPETQ2"
    const char* global;  // "PARAMEML" for DCT:PARAMEML
    NameGlobal name;
};

// Every physical file the start-up names, in its order: the program folder's
// files, then the data folder's (CONFIGFISCAL among them, in the program folder).
const std::vector<PhysicalFile>& physicalFiles();
const PhysicalFile* physicalFileOf(std::string_view recordFile);

// Names the program folder's files (first = true) or the data folder's.
void nameFiles(Folder which, std::string_view programFolder, std::string_view dataFolder);

// The sixteen work files emptied at every start, in order, with their open mode.
struct WorkFile {
    const char* label;
    unsigned mode;
};
const std::vector<WorkFile>& workFilesEmptiedAtStart();

}  // namespace clinora::core
