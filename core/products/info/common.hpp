#pragma once
// What the product information windows share: read-only bindings, the
// company's quantity picture, the calculator key, the product heading of the
// statistics and movements windows, and the in-use test of the
// classification values.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/open_files.hpp"
#include "platform/data/record.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/key_navigation.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window.hpp"

namespace clinora::core::info {

// The record files of a window, open while this lives.
using FilesOpen = core::OpenFiles;

// A control that shows a buffer's field; the screen never writes it back, so
// a picture narrower than the field cannot change the record.
std::unique_ptr<ui::Binding> showField(data::Record& rec, int field);
std::unique_ptr<ui::Binding> showText(std::function<std::string()> get);

// PAR:MASKDECCANT of the parameters record, read again on each call.
std::string quantityPicture();

// A list window with the calculator key (a shared key); with KeyNavigationOn (set before
// it opens) also the arrow and Enter navigation of the query windows.
class CalculatorList : public ui::BrowseWindow {
public:
    explicit CalculatorList(std::string procedure);
    bool KeyNavigationOn = false;
    ui::KeyNavigation Navigation{window};
    void SetAlerts() override;
    int TakeEvent() override;
};

// "Producto:" or "Servicio:" (by INV:TIPINV) with INV:CODPRO and
// INV:DESCRIP1-3 on three lines.
void productHeading(ui::Window& w);
bool isService();

// The grid of two years compared month by month: "Mes", the two headings,
// twelve rows of a month name and two figures, and a row of totals.
struct ComparisonGrid {
    std::string heading[2];
    rt::Decimal cell[12][2], total[2];
    void clear();
    void declare(ui::Window& w, int parent);
};

// The tooltip of the value patterns of the attribute searches.
extern const char* const WildcardTip;

// Whether at least one product carries `value` in the INVENTML field (case
// ignored). Reads through its own handle: the thread's INV: buffer is left
// as it was.
bool productCarries(int field, const std::string& value);

}  // namespace clinora::core::info
