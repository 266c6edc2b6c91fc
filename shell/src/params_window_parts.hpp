#pragma once
// Pieces the two settings windows (company parameters, station) share: the
// entries over fields of a record, the closing date's month end, and the
// outside programs they start.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/record.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/window.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::shell {

// A settings window over a single record: always a change form, Ctrl+Shift+C
// starts the calculator (not waited for; none is told), and the arrows act as
// Tab while its entries ask.
// One that also shows a list is built on the browse window.
template <class Base>
class SettingsWindowOn : public Base {
public:
    using Base::Base;
    int Init() override;
    int Kill() override;

protected:
    // Up and Esc as Shift+Tab, Down as Tab, until the window closes or is accepted.
    static void ArrowsAsTab();
};
using SettingsWindow = SettingsWindowOn<ui::WindowManager>;
using SettingsBrowseWindow = SettingsWindowOn<ui::BrowseWindow>;

// The company-parameters record as both parameter windows open it: mobile
// prefixes "414", no withholding for a company that is not a special
// taxpayer, the address captions.
void CompanyRecordDefaults();
// Every field of the record buffer as text, for StoreCompanyRecord.
std::vector<std::string> CompanyRecordTexts();
// Puts the fields changed since `asRead` onto the stored record; shown and
// false when it cannot be written.
bool StoreCompanyRecord(const std::vector<std::string>& asRead);
// Station keys (section "Sistemas") a window does not show but writes back
// as read, with the three tax rates "IVAA", "IVAB", "IVAC".
void ReadKeptStationKeys(const std::vector<std::string>& keys, std::array<rt::Decimal, 3>& rates);
void WriteKeptStationKeys(const std::vector<std::string>& keys, const std::array<rt::Decimal, 3>& rates);

// A control over a text global, shown without trailing blanks.
template <class G>
std::unique_ptr<ui::Binding> bindGlobal(G& g) {
    return ui::bindWith([&g] { return std::string(rt::clip(g.str())); },
                        [&g](const std::string& v) {
                            g = v;
                            return true;
                        });
}

// A prompt and an entry named "?PRE:FIELD" over a field of a record buffer.
int fieldEntry(ui::Window& w, data::Record& rec, int field, const std::string& caption, const std::string& picture,
               int parent = 0);
// A check box over a byte field ("1" ticked, "0" not).
int fieldCheck(ui::Window& w, data::Record& rec, int field, const std::string& caption, int parent = 0);
// An option over a field with one radio per (caption, stored value).
int fieldOption(ui::Window& w, data::Record& rec, int field, const std::string& caption,
                const std::vector<std::pair<std::string, std::string>>& radios, int parent = 0);

// The last day of the month of a date; 0 for no valid date.
std::int32_t lastDayOfMonth(std::int32_t date);
// A closing date's year may be 2000 up to this year.
bool validClosingYear(std::int32_t date);

// Starts an outside program with these arguments, without waiting (through
// the frame's launcher); whether it started, and why not.
rt::LaunchResult startProgram(std::vector<std::string> argv);

}  // namespace clinora::shell
