#pragma once
// The application frame: menu bar and tile panel trimmed by the user's
// rights, the report menu, the status area with its clock, the hot keys, the
// fiscal X and Z reports and the change of user. Every other window of the
// program opens from here, on the frame's thread.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "core/shared/programs.hpp"

#include "platform/rt/process.hpp"
#include "platform/ui/window_manager.hpp"
#include "shell/src/report_menu.hpp"

namespace clinora::shell {

// What the frame calls outside itself. The defaults are the program's own;
// a test replaces the ones it needs and puts them back with resetFrameCalls().
struct FrameCalls {
    std::function<bool()> start;          // files, default data, company parameters; false: the start fails
    std::function<void()> finish;         // closes what start opened
    std::function<std::uint8_t()> login;  // 1 when a user signed in
    std::function<void()> changeDate;
    std::function<void()> changeCurrency;
    std::function<rt::LaunchResult(const std::vector<std::string>&, const rt::LaunchOptions&)> launch;
    std::function<std::string(const std::string&)> fiscalReports;  // the bridge's X/Z export
};
FrameCalls& frameCalls();
void resetFrameCalls();

// The frame's own keys (change of user, working date, currency, leave, and
// the ones it takes to do nothing; the calculator is a shared key). They win
// over the letters of the menu bar: a menu whose letter is one of them is
// given another.
const std::vector<int>& frameKeys();

// `caption` with its "&" letter moved to the first letter of the caption
// that is not in `taken` (upper case), which then takes it. A caption whose
// letter is free keeps it, one with no free letter loses its mark, one with
// no mark stays as it is.
std::string FreeMenuLetter(const std::string& caption, std::set<char>& taken);

// The calculator lookup is coremod's; the frame's tests use it by these names.
using core::calculatorCommand;
using core::kNoCalculator;

// The fiscal bridge's request for the X ("X") or Z ("Z") report from the
// fiscal-printer record in the CFI buffer and the country code.
std::string FiscalConfigLine(const std::string& option);

class MainFrame : public ui::WindowManager {
public:
    MainFrame();

    int Init() override;
    int Kill() override;
    void SetAlerts() override;
    int TakeAccepted() override;
    int TakeAlertKey() override;
    int TakeCloseEvent() override;
    int TakeTimer() override;
    int TakeUserEvent() override;

    // Reads the signed-in user and trims the menu and tiles to the user's
    // rights, from nothing, so whatever an earlier user could not see comes
    // back when this one may see it.
    void ApplyFrameRights();
    void applyReportRights();
    void BuildReportMenu();
    void RebuildReportItems();
    void RemoveReportItems();

    // The control of a place of the frame, by its name ("?Usuarios").
    int control(const std::string& name) const { return window.find(name); }

    std::string FECHA, HORA, EMP, RIF, FISCAL;  // the status area
    std::string fiscalReply;                    // the bridge's last answer, kept only

private:
    void declare();
    void openStep();
    void tick();
    void runPlace(int id);
    void fiscalReport(bool z);
    void showCompany();
    void showFiscalPrinter();
    void closedPoleText();
    void changeOfUser();
    void applyPlan(const ReportMenuPlan& plan);

    bool started_ = false;
    std::map<int, const struct FramePlace*> places_;  // control -> place
    std::map<std::string, int> images_;               // tile -> its picture's control
    // Report menu: submenu numbers -> controls, item controls -> queue rows.
    long submenuCounter_ = kFirstSubmenu, itemCounter_ = kFirstItem, lastItem_ = 0;
    long countAtOpen_ = 0;
    std::map<long, int> submenus_;
    std::map<int, ReportItemRow> items_;
    std::map<int, int> itemMenus_;  // item -> the submenu (or the menu) it sits in
    int reportsMenu_ = 0;
};

// The report menu's rebuild event, posted by the report manager.
constexpr int kReportMenuRebuild = 0x401;

// The frame procedure: returns when the frame closes, or at once when the
// start or the sign-in fails (then GlobalResponse is 3).
void Main_Consultorios();

// The about window: closes by itself after three seconds or at a click.
void Splashit();

}  // namespace clinora::shell
