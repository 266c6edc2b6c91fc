#pragma once
// The report manager: the report definitions of the reports folder under
// the folder of their report type, to run, design, add and remove; on
// closing it rebuilds the report-menu file and tells the frame.
#include <cstdint>
#include <string>
#include <vector>

namespace clinora::reports {

// One row of the tree.
struct ReportTreeEntry {
    std::string FileName;       // the definition's file (blank on a folder)
    std::string ShortName;      // its 8.3 name
    std::int64_t FileDate = 0;  // seconds since the epoch; 0 on a folder
    std::string Description;    // a folder's title, a report's name
    int Icon = 2;               // 2 folder, 3 report
    int Level = -1;             // 1 folder, 2 report; negative when contracted
    std::string ReportType;
    std::string Printer;  // kept printer settings (none in this version)
    bool Locked = false;
    bool report() const { return !Locked && (Level >= 2 || Level <= -2); }
};

// The tree from the catalogue and the folder: every report type a folder,
// in catalogue order, followed by its definitions in file-name order.
// Files that are not definitions, or whose type no row has, are left out;
// why each unreadable definition was left out goes to *unreadable (and to
// the log).
std::vector<ReportTreeEntry> ReadReportTree(const std::string& folder, std::vector<std::string>* unreadable = nullptr);

// The report-menu file from the tree (folders get group numbers from 1),
// "CanTMenu" in the station settings; returns the number of groups.
long WriteReportMenu(const std::vector<ReportTreeEntry>& tree);

// The window; returns when it closes.
void ADMINISTRADOR_FORMATOS();

// The frame's user event that rebuilds its report menu.
inline constexpr int kReportMenuEvent = 1025;

}  // namespace clinora::reports
