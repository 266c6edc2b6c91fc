/*
 * Supplies the pieces the product information windows have in common: bindings that read without
 * writing back, list navigation, a yearly comparison grid and a lookup of values in use. The
 * bindings call their getter when the value is asked for, so they follow the buffer or member
 * behind them, which must outlive the control. Two functions read files themselves: one loads the
 * shared PAR buffer, the other works on a private record.
 */
#include "core/products/info/common.hpp"

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/products/support.hpp"
#include "core/shared/programs.hpp"
#include "platform/data/filemanager_access.hpp"
#include "platform/rt/process.hpp"
#include "platform/rt/text.hpp"

namespace clinora::core::info {

// Holds a reference to rec, not a copy. The setter accepts whatever it gets and drops it.
std::unique_ptr<ui::Binding> showField(data::Record& rec, int field) {
    return ui::bindWith([&rec, field] { return rec.text(field); }, [](const std::string&) { return true; });
}

std::unique_ptr<ui::Binding> showText(std::function<std::string()> get) {
    return ui::bindWith(std::move(get), [](const std::string&) { return true; });
}

// The file is closed only if this call opened it, so a caller that already has it open keeps it
// open. PAR is overwritten on the way.
std::string quantityPicture() {
    data::RecordFile& f = PARAMEML.file();
    const bool opened = !f.isOpen();
    if (opened && f.openOrCreate() != 0) return products::quantityPicture();
    PAR.clear();
    PAR.CONTROL = 1;
    // Looks for the record with CONTROL 1, then settles for the first record in the file; with
    // neither, PAR is left cleared.
    if (f.get(PAR.KEYPAR01) != 0 && (f.set() != 0 || f.next() != 0)) PAR.clear();
    if (opened) f.close();
    return products::quantityPicture();
}

CalculatorList::CalculatorList(std::string procedure) : BrowseWindow(std::move(procedure)) {
    SharedKeys = products::kSystemCalculatorKey;
}

void CalculatorList::SetAlerts() {
    BrowseWindow::SetAlerts();
    // SetAlerts can run more than once, and the Inited test keeps the navigation from being set up
    // again.
    if (KeyNavigationOn && !Navigation.Inited()) Navigation.Init();
}

int CalculatorList::TakeEvent() {
    // Navigation sees the event first, and what it consumes never reaches the browse.
    if (KeyNavigationOn && Navigation.TakeEvent(Event(), Field(), KeyCode())) return ui::level::Notify;
    return BrowseWindow::TakeEvent();
}

void ComparisonGrid::clear() {
    for (auto& row : cell) row[0] = row[1] = rt::Decimal();
    total[0] = total[1] = rt::Decimal();
}

// The controls refer to this grid's headings, cells and totals, so the grid must outlive the
// window. Names count from 1: cell[11][1] is shown by "?LOC:MATRIZ_12_2".
void ComparisonGrid::declare(ui::Window& w, int parent) {
    static const char* const months[12] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                           "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    w.string("?MesHeading", parent).text("Mes");
    w.string("?LOC:DESTIPO1", parent).use(heading[0], 20);
    w.string("?LOC:DESTIPO2", parent).use(heading[1], 20);
    for (int m = 0; m < 12; ++m) {
        const std::string n = std::to_string(m + 1);
        w.string("?LOC:MES_" + n, parent).text(months[m]);
        for (int c = 0; c < 2; ++c)
            w.string("?LOC:MATRIZ_" + n + "_" + std::to_string(c + 1), parent)
                .picture("@n-23.2b")
                .use(showText([this, m, c] { return cell[m][c].toString(); }));
    }
    w.prompt("?Prompt:TOTCOMPARA", "Total:", parent);
    for (int c = 0; c < 2; ++c)
        w.string("?LOC:TOTCOMPARA_" + std::to_string(c + 1), parent).picture("@n-23.2").use(showText([this, c] {
            return total[c].toString();
        }));
}

// Any type other than 0 counts as a service.
bool isService() { return INV.TIPINV != 0; }

// The prompt is chosen once, at the call, so INV must already hold the product; the fields below
// it follow the buffer.
void productHeading(ui::Window& w) {
    using F = INVENTML_Record::F;
    w.prompt("?Prompt:CODPRO", isService() ? "Servicio:" : "Producto:");
    w.entry("?INV:CODPRO", "@s15").use(showField(INV, F::CODPRO)).readOnly();
    w.string("?INV:DESCRIP1").picture("@s40").use(showField(INV, F::DESCRIP1));
    w.string("?INV:DESCRIP2").picture("@s40").use(showField(INV, F::DESCRIP2));
    w.string("?INV:DESCRIP3").picture("@s40").use(showField(INV, F::DESCRIP3));
}

const char* const WildcardTip =
    "Indique la expresión a Buscar. Use \"*\" para indicar ·\"Cualquier número de caracteres\";\r\n"
    "Use \"?\" para indicar \"Cualquier caracter (uno solo)\".\r\n"
    "Ejemplos:\r\n"
    "1) Todos ---> *\r\n"
    "2) Los que comiencen con \"AB\" ----> AB*\r\n"
    "3) Los que finalicen con \"CON\" -----> *CON\r\n"
    "4) Los que contengan \"INS\"     ------> *INS*";

bool productCarries(int field, const std::string& value) {
    using F = INVENTML_Record::F;
    data::OwnedRecordFile own(INVENTML.def());
    if (own.file.open(data::MODE_SHARED) != 0) return false;
    // A key led by the field when there is one; otherwise every product.
    int key = field == F::CODIGO ? INV.KEYINV06 : field == F::GRUPOINV ? INV.KEYINV07 : -1;
    // Both sides are clipped and put in capitals before comparing, so padding and case do not
    // matter.
    const std::string wanted(rt::clip(value));
    bool found = false;
    if (key >= 0) {
        own.record.clear();
        own.record.setText(field, wanted);
        // The record found from the key position may carry a different value, so it is compared
        // too: looking for "B2" and reading "B3" answers false. Without a key the loop stops at
        // the first match.
        if (own.file.setKeyFrom(key) == 0 && own.file.next() == 0)
            found = rt::upper(rt::clip(own.record.text(field))) == rt::upper(wanted);
    } else if (own.file.set() == 0) {
        while (!found && own.file.next() == 0) found = rt::upper(rt::clip(own.record.text(field))) == rt::upper(wanted);
    }
    own.file.close();
    return found;
}

}  // namespace clinora::core::info
