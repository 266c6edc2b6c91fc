#pragma once
// The station settings file "Suite.ini", section "Sistemas": every key the
// main program reads into its global and writes back from it, and the
// document-format queue built from the station's formats and printers.
//
// The globals are the global library's (core/dictionary/globals.hpp): the
// station's devices, keys, formats and printers, and DCT:COLAFORMATOS.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/globals.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/queue.hpp"

namespace clinora::shell {

using core::Byte;
using core::CStr;
using core::FormatRow;
using core::Str;

// A key of the file and its global: the text to write, and how a read text
// lands in the global (cut to its width, or read as a number).
struct StationKey {
    std::string key;
    std::string (*get)(const void* global);
    void (*set)(void* global, std::string_view text);
    void* global;
    std::string text() const { return get(global); }
    void assign(std::string_view v) const { set(global, v); }
};

// The keys ReadStationSettings reads ("pais" aside, which has its own rule).
const std::vector<StationKey>& stationReadKeys();
// The keys WriteStationSettings writes, in the order it writes them.
const std::vector<StationKey>& stationWriteKeys();

// The file's name in a program folder: folder, "\", "Suite.ini".
std::string stationSettingsFile(std::string_view programFolder);
// The running station's file (its program folder's), as it can be opened.
std::string thisStationFile();

// Loads every key the main program reads into its global, the fiscal
// printer's settings record (when its file is declared) and the country
// code. The program folder is the current folder; the other form is for a
// given one. Both set GLO:RUTAPROG.
void ReadStationSettings();
void ReadStationSettingsFrom(const std::string& programFolder);

// Rebuilds the document-format queue and writes every key the main program
// writes, in one write of the file in GLO:RUTAPROG. A failed write is shown
// to the user and gives false; the file keeps what it held.
bool WriteStationSettings();
// One change of the same file (section "Sistemas" is the caller's), shown
// and false when it cannot be written.
bool EditStationSettings(const std::function<void(rt::IniFile&)>& change);

// Empties COLAFORMATOS and fills it from the format and printer globals.
void BuildDocumentFormatQueue();

// The country code as read from "pais": "58" when blank or zero.
std::string countryCode(std::string_view text);

}  // namespace clinora::shell
