/*
 * Supplies the common behaviour of the settings windows and the helpers that build their controls.
 * The window template wraps its base's Init and Kill, so key aliases set while the window runs are
 * dropped when it closes. The control helpers derive each control's name from the record's field
 * label and bind it to the record buffer, so edits land there directly. The rest checks closing
 * dates and starts programs through the frame's launcher.
 */
#include "shell/src/params_window_parts.hpp"

#include "core/products/support.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/process.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "shell/src/frame.hpp"

namespace clinora::shell {

namespace {
std::string controlName(data::Record& rec, int field) { return "?" + rec.def().fieldLabel(field); }
}  // namespace

template <class Base>
int SettingsWindowOn<Base>::Init() {
    this->SharedKeys = core::products::kSystemCalculatorKey;
    this->SharedKeysManner = {.wait = false, .tell = true};
    int rc = Base::Init();
    // Set only once the base has opened successfully; on any other result the request stays
    // untouched and the code goes back to the caller.
    if (rc == ui::level::Benign) this->Request = ui::ChangeRecord;
    return rc;
}

template <class Base>
int SettingsWindowOn<Base>::Kill() {
    // Aliases are set without naming a window, so they must be cleared here or they would outlast
    // this one.
    ui::clearKeyAliases();
    return Base::Kill();
}

template <class Base>
void SettingsWindowOn<Base>::ArrowsAsTab() {
    ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
    ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
}

// The member bodies live in this source file, so a further base class needs its own instantiation
// here to link.
template class SettingsWindowOn<ui::WindowManager>;
template class SettingsWindowOn<ui::BrowseWindow>;

int fieldEntry(ui::Window& w, data::Record& rec, int field, const std::string& caption, const std::string& picture,
               int parent) {
    const std::string name = controlName(rec, field);
    // substr drops the leading "?", so "?PRE:FIELD" gets the prompt "?Prompt:PRE:FIELD".
    if (!caption.empty()) w.prompt("?Prompt:" + name.substr(1), caption, parent);
    return w.entry(name, picture, parent).use(ui::bindField(rec, field));
}

int fieldCheck(ui::Window& w, data::Record& rec, int field, const std::string& caption, int parent) {
    return w.check(controlName(rec, field), caption, parent).values("1", "0").use(ui::bindField(rec, field));
}

int fieldOption(ui::Window& w, data::Record& rec, int field, const std::string& caption,
                const std::vector<std::pair<std::string, std::string>>& radios, int parent) {
    const std::string name = controlName(rec, field);
    const int option = w.option(name, caption, parent).use(ui::bindField(rec, field));
    int n = 0;
    // Radios are numbered from 1 in list order, as in "?PRE:FIELD:1", so reordering the list
    // renames them.
    for (const auto& [text, stored] : radios) w.radio(name + ":" + std::to_string(++n), text, option).value(stored);
    return option;
}

std::int32_t lastDayOfMonth(std::int32_t date) {
    if (!rt::isValidDate(date)) return 0;
    // For example, 10 February 2024 gives 29 February 2024.
    return rt::date(rt::month(date), rt::daysInMonth(rt::month(date), rt::year(date)), rt::year(date));
}

bool validClosingYear(std::int32_t date) {
    // An invalid date counts as year 0, which fails the lower bound.
    const int y = rt::isValidDate(date) ? rt::year(date) : 0;
    return y >= 2000 && y <= rt::year(rt::today());
}

rt::LaunchResult startProgram(std::vector<std::string> argv) {
    rt::LaunchOptions noWait;
    noWait.wait = false;
    // Without a launcher set in the frame, the result returned carries an error text naming the
    // program.
    if (frameCalls().launch) return frameCalls().launch(argv, noWait);
    rt::LaunchResult none;
    none.error = "No se pudo ejecutar el programa " + (argv.empty() ? std::string() : argv[0]);
    return none;
}

}  // namespace clinora::shell
