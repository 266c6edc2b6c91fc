#pragma once
// The frame's "&Reportes" menu as the report-menu file describes it: every
// group heading a submenu, every report of a group an item. The plan is
// worked out here; the frame turns it into menu controls.
#include <functional>
#include <string>
#include <vector>

namespace clinora::shell {

// One record of the report-menu file, in the file's own order.
struct ReportMenuRecord {
    long group = 0;         // RPT:NIVELMENURPT
    std::string position;   // RPT:NIVELPROCEDIMIENTORPT
    std::string caption;    // RPT:MENPROC
    std::string shortName;  // RPT:NOMRPTCORTO: blank on a heading
    std::string fileName;   // RPT:NOMRPTLARGO
    std::string type;       // RPT:TIPORPT
};

// What an item runs, kept for the item chosen.
struct ReportItemRow {
    long NIVELPE = 0;  // the item's number without the sign
    long NIVELM = 0;   // the group
    long NIVELP = 0;   // position in the group (0 when not a number)
    std::string NOMPROC, NOMRPTLARGO, TIPORPT;
};

constexpr long kFirstSubmenu = -1000;  // submenus are -1001, -1002, ...
constexpr long kFirstItem = 2000;      // items are -2000, -2001, ...

struct ReportMenuPlan {
    struct Submenu {
        long number;
        std::string caption;
    };
    struct Item {
        long number;   // negative
        long submenu;  // the heading's number; kFirstSubmenu when read before any heading
        std::string caption;
    };
    std::vector<Submenu> submenus;  // empty when only the items were planned
    std::vector<Item> items;
    std::vector<ReportItemRow> queue;  // ascending NIVELPE
    long submenuCounter = kFirstSubmenu;
    long itemCounter = kFirstItem;
    long lastItem = 0;
};

// The walk over the records: a group whose caption names "Formato" is left
// out with every later record of its number; a heading opens a submenu (or,
// with headings false, only counts one, so the items go again under the
// submenus made before); a report becomes an item of the last heading.
ReportMenuPlan PlanReportMenu(const std::vector<ReportMenuRecord>& records, bool headings,
                              long submenuCounter = kFirstSubmenu, long itemCounter = kFirstItem);

// The report-menu file (PFMENRPT) in record order; empty when it cannot be read.
std::vector<ReportMenuRecord> ReadReportMenuFile();
// "CanTMenu" of section "Sistemas" in the station settings file (0 when missing).
long ReportMenuGroupCount();

// The report dispatcher (the report library's PROCESOS): takes the group
// number as text and starts the report on a thread of its own. Without one
// the report items are shown disabled.
using ReportDispatcher = std::function<void(const std::string& code)>;
void SetReportDispatcher(ReportDispatcher dispatcher);
const ReportDispatcher& reportDispatcher();

// Sets the report kit's globals for the row and hands it to the dispatcher.
// False when there is no dispatcher.
bool RunReportItem(const ReportItemRow& row);

}  // namespace clinora::shell
