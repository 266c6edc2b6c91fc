#include "shell/src/report_menu.hpp"

#include <mutex>

#include "core/dictionary/files/pfmenrpt.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/ini.hpp"
#include "platform/rt/settings.hpp"
#include "platform/rt/text.hpp"
#include "reports/framework/dispatch.hpp"
#include "shell/src/frame_globals.hpp"

namespace clinora::shell {

namespace {

using rt::clipped;

long numberOf(const std::string& text) {
    const std::string t(rt::trim(text));
    if (t.empty()) return 0;
    std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return 0;
    for (std::size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return 0;
    try {
        return std::stol(t);
    } catch (...) {
        return 0;
    }
}

std::mutex dispatcherLock;
// printmod's dispatcher unless someone plugs another one.
ReportDispatcher& dispatcherSlot() {
    static ReportDispatcher d = [](const std::string& code) { reports::PROCESOS(code); };
    return d;
}

}  // namespace

ReportMenuPlan PlanReportMenu(const std::vector<ReportMenuRecord>& records, bool headings, long submenuCounter,
                              long itemCounter) {
    ReportMenuPlan plan;
    plan.submenuCounter = submenuCounter;
    plan.itemCounter = itemCounter;
    long skippedGroup = 0;
    for (const ReportMenuRecord& r : records) {
        if (r.caption.find("Formato") != std::string::npos) {  // "Formatos" too
            skippedGroup = r.group;
            continue;
        }
        if (r.group == skippedGroup) continue;
        if (clipped(r.shortName).empty()) {
            --plan.submenuCounter;
            if (headings) plan.submenus.push_back({plan.submenuCounter, clipped(r.caption)});
            continue;
        }
        const long number = -plan.itemCounter;
        plan.items.push_back({number, plan.submenuCounter, clipped(r.caption)});
        plan.queue.push_back({plan.itemCounter, r.group, numberOf(r.position), clipped(r.caption), r.fileName, r.type});
        ++plan.itemCounter;
        plan.lastItem = number;
    }
    return plan;
}

std::vector<ReportMenuRecord> ReadReportMenuFile() {
    std::vector<ReportMenuRecord> out;
    data::FileManager& fm = core::PFMENRPT.access();
    if (fm.TryOpen() != data::Level::Benign) return out;
    data::RecordFile& f = core::PFMENRPT.file();
    if (f.set() == 0) {
        auto& RPT = core::RPT;
        while (f.next() == 0)
            out.push_back({long(RPT.NIVELMENURPT), RPT.NIVELPROCEDIMIENTORPT.get(), RPT.MENPROC.get(),
                           RPT.NOMRPTCORTO.get(), RPT.NOMRPTLARGO.get(), RPT.TIPORPT.get()});
    }
    fm.Close();
    return out;
}

long ReportMenuGroupCount() {
    rt::Settings suite(rt::nativePath(std::string(core::GLO.RUTAPROG.str()) + "\\Suite.ini"));
    return suite.fetchNumber("Sistemas", "CanTMenu", 0);
}

void SetReportDispatcher(ReportDispatcher dispatcher) {
    std::lock_guard lock(dispatcherLock);
    dispatcherSlot() = std::move(dispatcher);
}

const ReportDispatcher& reportDispatcher() {
    std::lock_guard lock(dispatcherLock);
    return dispatcherSlot();
}

bool RunReportItem(const ReportItemRow& row) {
    const ReportDispatcher& run = reportDispatcher();
    if (!run) return false;
    FRB.ReportSearchPath = clipped(core::GLO.RUTAREPORTES.str());
    FRB.ReportFileName = clipped(row.NOMRPTLARGO);
    FRB.ReportEditAction = 0;
    run(std::to_string(row.NIVELM));
    return true;
}

}  // namespace clinora::shell
