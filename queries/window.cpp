/*
 * Gives the query windows a shared base that handles focus, sheet order and search keys, along
 * with helpers for dates, month records, movement names and product statistics. A window builds
 * its search box and modes first; its keys then go through TakeSearchKey, which runs the caller's
 * search or moves the focus. The chosen mode or tab is kept in the global SELINFO, so it is shared
 * between windows. The month helpers overwrite the dictionary's global buffers, and a file is
 * closed here only if it was opened here.
 */
#include "queries/window.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/departml.hpp"
#include "core/dictionary/files/hispro.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/search_entry.hpp"
#include "core/module/message_window.hpp"
#include "core/products/support.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "queries/globals.hpp"
#include "queries/module.hpp"
#include "queries/queries.hpp"

namespace clinora::queries {

LookGlobals& LGLO() {
    static LookGlobals g;
    return g;
}

QueryWindow::QueryWindow(std::string procedure) : CalculatorList(std::move(procedure)) {
    KeyNavigationOn = true;
    SharedKeys = core::products::kCalculatorKeys;
    SortSettings = &lookmod().ownSettings();
}

void QueryWindow::SetAlerts() {
    CalculatorList::SetAlerts();
    Focus.Init(ui::FocusHighlight::Standard());
}

int QueryWindow::TakeEvent() {
    // The highlight gets the event before the base class, which may act on it and change the
    // focus.
    Focus.TakeEvent(Event(), Field());
    return CalculatorList::TakeEvent();
}

int QueryWindow::TakeNewSelection() {
    int rc = CalculatorList::TakeNewSelection();
    // OrderSheet is 0 in windows without such a sheet, which switches this off.
    if (OrderSheet && Field() == OrderSheet) {
        core::GLO.SELINFO = window.control(OrderSheet).selected == NameTab ? "N" : "C";
        Select(OrderList);
    }
    return rc;
}

ui::ControlRef QueryWindow::SearchBox(int parent, const char* tip) {
    ui::ControlRef box = core::searchInfoEntry(window, parent);
    box.tip(tip);
    for (int k : {ui::key::ENTER, ui::key::TAB, ui::key::ESC, ui::key::UP, ui::key::DOWN}) box.alert(k);
    // Kept out of the general navigation, or Enter and the arrows could move the focus before
    // TakeSearchKey sees them.
    Navigation.Exclude(box);
    return box;
}

std::vector<int> QueryWindow::SearchModes(int parent, const char* caption,
                                          const std::vector<std::pair<const char*, const char*>>& modes) {
    const int option = window.option("?GLO:SELINFO", caption, parent)
                           .use(ui::bindWith([] { return core::GLO.SELINFO.str(); },
                                             [](const std::string& v) {
                                                 core::GLO.SELINFO = v;
                                                 return true;
                                             }));
    std::vector<int> radios;
    for (std::size_t i = 0; i < modes.size(); ++i)
        radios.push_back(window.radio("?GLO:SELINFO:Radio" + std::to_string(i + 1), modes[i].first, option)
                             .value(modes[i].second)
                             .alert(ui::key::ENTER)
                             .alert(ui::key::ESC));
    // Enter on a mode goes to the box, not on to the next mode.
    for (int radio : radios) Navigation.Exclude(radio);
    // Starting afresh lets a second call replace the radios instead of piling onto them.
    searchModes_.clear();
    for (std::size_t i = 0; i < modes.size(); ++i) searchModes_.emplace_back(radios[i], modes[i].second);
    return radios;
}

int QueryWindow::ChosenSearchMode() const {
    // SELINFO may carry trailing blanks, which would keep "N " from matching "N".
    const std::string chosen(rt::clip(core::GLO.SELINFO.str()));
    for (const auto& [radio, letter] : searchModes_)
        if (chosen == letter) return radio;
    return searchModes_.empty() ? 0 : searchModes_.front().first;
}

bool QueryWindow::TakeSearchKey(int field, int key, int box, int list, const std::function<void()>& apply,
                                const std::function<void()>& open) {
    if (field == box) {
        if (key == ui::key::UP) {
            Select(ChosenSearchMode());
            return true;
        }
        // The search runs before the focus moves, so its result is in place when the list is
        // selected. Esc and Down skip the search.
        if (key == ui::key::ENTER || key == ui::key::TAB) apply();
        Select(list);
        return true;
    }
    if (field == list && key == ui::key::F2) {
        open();
        return true;
    }
    for (const auto& mode : searchModes_)
        if (field == mode.first) {
            Select(key == ui::key::ENTER ? box : list);
            return true;
        }
    return false;
}

void setProcessingMonth() {
    using core::PAR;
    data::RecordFile& f = core::PARAMEML.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate() != 0) return;
    PAR.clear();
    PAR.CONTROL = 1;
    if (f.get(PAR.KEYPAR01) != 0) PAR.clear();
    const std::int32_t closing = PAR.FECCIERRE;
    // A closing date of 31 December 2025 gives month 13, which turns into January 2026.
    int m = rt::month(closing) + 1, y = rt::year(closing);
    if (m > 12) {
        m = 1;
        ++y;
    }
    core::GLO.FECPRODES = rt::date(m, 1, y);
    // The last day is the day before the next month's first, so month lengths and leap years need
    // no table. For January 2026: 1 February less one day, 31 January.
    core::GLO.FECPROHAS = (m == 12 ? rt::date(1, 1, y + 1) : rt::date(m + 1, 1, y)) - 1;
    if (opened) f.close();
}

bool quietAdd(data::RecordFile& f) {
    // The unique keys refuse a second record; that is the answer, not a fault.
    return f.add() == 0;
}

void seedMonths(const core::FileHandle& h, const std::function<void(int month)>& fill) {
    data::RecordFile& f = h.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate() != 0) return;
    for (int m = 1; m <= 12; ++m) {
        // Clearing drops the previous month's values, so `fill` has to set the key fields every
        // time, the month included.
        h.buffer().clear();
        fill(m);
        // A refusal is ignored so that one existing month does not stop the rest.
        quietAdd(f);
    }
    if (opened) f.close();
}

void seedProductMonths(const std::string& code, std::int32_t year, const std::string& openingQty,
                       const std::string& openingValue) {
    using core::HPR;
    seedMonths(core::HISPRO, [&](int m) {
        HPR.ANIOH = year;
        HPR.MESH = m;
        HPR.CODPRO = code;
        HPR.setText("HPR:CANINVINICIAL", openingQty);
        HPR.setText("HPR:MONTOINVINICIAL", openingValue);
    });
}

std::string warehouseName(const std::string& code) { return core::products::warehouseName(core::ALMACEN, code); }

bool departmentsMissing() {
    data::RecordFile& f = core::DEPARTML.file();
    const bool opened = !f.isOpen();
    // A file that cannot be opened counts as missing departments, without the warning below.
    if (opened && f.openOrCreate() != 0) return true;
    const bool none = f.records() == 0;
    if (opened) f.close();
    if (none) ui::Warn("No posee departamentos definidos, No se pueden crear productos.");
    return none;
}

}  // namespace clinora::queries

namespace clinora::queries {

std::string documentKind() {
    auto& CPD = core::CPD;
    const std::string t(rt::clip(CPD.TIPTRAN.get()));
    // Both are settled before TIPREG is looked at, so they keep their name whatever it holds.
    if (t == "CAR") return "Cargo";
    if (t == "DES") return "Descargo";
    static const struct {
        const char* tiptran;
        const char* kind;
    } kinds[] = {{"FAC", ""}, {"N/E", "N/E "}, {"DEVxFAC", "DEV "}, {"DEVxN/E", "DEV N/E "}};
    if (CPD.TIPREG != 0 && CPD.TIPREG != 1) return "";
    // DEVxN/E with TIPREG 1 gives "DEV N/E Venta", FAC with 0 gives "Compra"; a type outside the
    // table, such as PRE, falls through to empty.
    for (const auto& k : kinds)
        if (t == k.tiptran) return std::string(k.kind) + (CPD.TIPREG == 1 ? "Venta" : "Compra");
    return "";
}

void showProgress(const std::string& line1, const std::string& line2, const std::string& line3) {
    core::GLO.MENSAJE = line1;
    core::MSG.MENSAJE2 = line2;
    core::MSG.MENSAJE3 = line3;
    lookmod().messageWindow().show();
}

bool openProductStatistics(const std::string& code, bool withStock) {
    auto& INV = core::INV;
    if (code.empty()) return false;
    // Set before the statistics open, as they take the product from here.
    core::GLO.CODPRO = code;
    std::string qty = "0", value = "0";
    if (withStock) {
        const rt::Decimal stock = core::products::stockTotal(INV, 5, 3);
        qty = stock.toString();
        // 12 in stock at a cost of 2.50 give an opening value of 30.
        value = (stock * INV.COSTOPRO.get()).round(2).toString();
    }
    showProgress(" Un Momento por favor procesando información.....");
    seedProductMonths(code, rt::year(core::GLO.FECPRODES), qty, value);
    lookmod().messageWindow().close();
    EstadisticaProducto();
    return true;
}

}  // namespace clinora::queries
