#pragma once
// What every window of the query module shares: the focus highlight and the
// arrow and Enter navigation, the column sort in ".\lookmod.INI", the
// calculator key; and the few reads several windows make alike.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/products/info/common.hpp"
#include "platform/ui/focus_highlight.hpp"

namespace clinora::queries {

class QueryWindow : public core::info::CalculatorList {
public:
    explicit QueryWindow(std::string procedure);
    ui::FocusHighlight Focus{window};
    void SetAlerts() override;
    int TakeEvent() override;
    // A sheet of a code tab and a name tab: choosing one leaves "C" or "N"
    // in GLO:SELINFO and gives the list the focus.
    int OrderSheet = 0, NameTab = 0, OrderList = 0;
    int TakeNewSelection() override;

    // The search box of the lists (GLO:CAMPOINFO) with the keys the window
    // takes itself, left alone by the key navigation.
    ui::ControlRef SearchBox(int parent, const char* tip);
    // The option on GLO:SELINFO with one radio per mode (caption, letter);
    // Enter and Esc on a radio are the window's. Returns the radios.
    std::vector<int> SearchModes(int parent, const char* caption,
                                 const std::vector<std::pair<const char*, const char*>>& modes);

protected:
    // The radio of the mode GLO:SELINFO holds; the first when it holds none.
    int ChosenSearchMode() const;
    // The keys of the search box and its modes: in the box Enter or Tab
    // searches (`apply`) and Up goes back to the chosen mode, any other key
    // to `list`; F2 on `list` opens the search (`open`); on a mode Enter goes
    // to the box, any other key to `list`. True when the key was taken.
    bool TakeSearchKey(int field, int key, int box, int list, const std::function<void()>& apply,
                       const std::function<void()>& open);

private:
    std::vector<std::pair<int, std::string>> searchModes_;  // radio, letter
};

// GLO:FECPRODES and GLO:FECPROHAS: the month after the company's closing date.
void setProcessingMonth();

// Adds the twelve month records of `code` for `year` to HISPRO that are
// missing, each with this opening stock; existing months stay as they are.
void seedProductMonths(const std::string& code, std::int32_t year, const std::string& openingQty = "0",
                       const std::string& openingValue = "0");

// Adds, with plain adds, the twelve month records that `fill` sets up for
// `year` (the buffer is cleared before each); months already there stay.
void seedMonths(const core::FileHandle& h, const std::function<void(int month)>& fill);

// A plain add that reports nothing: the month or default record that a
// window makes sure of is left alone when it is there already.
bool quietAdd(data::RecordFile& f);

// The name of warehouse "01".."05", or "Desconocido".
std::string warehouseName(const std::string& code);

// "Mensaje de Advertencia" and the window does not open: no departments.
bool departmentsMissing();

}  // namespace clinora::queries

namespace clinora::queries {

// The statistics action of the product and service queries: nothing without
// a code; otherwise the year's missing months are added (with the stock and
// its value at average cost as the opening, when asked) and the statistics
// of GLO:CODPRO open. The product stays in INV:.
bool openProductStatistics(const std::string& code, bool withStock);

// The kind of movement of the document header in CPD: "Compra", "N/E Venta",
// "DEV N/E Compra", "Cargo"...; empty for any other type.
std::string documentKind();

// The module's message window with these three lines.
void showProgress(const std::string& line1, const std::string& line2 = {}, const std::string& line3 = {});

}  // namespace clinora::queries
