// The serial windows of a sales line: the stock module's windows with the
// sales rules, which reserve the serials a document takes from stock.
#include <string>
#include <string_view>

#include "core/dictionary/globals.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "sales/serials/serials.hpp"
#include "stock/serials/serial_windows.hpp"

namespace clinora::sales {

using core::GLO;

namespace {

using rt::clipped;

bool customerReturn() { return GLO.MOVIMIENTO == 3 && GLO.TIPREG == 1; }
// The unit leaves the warehouse's stock when the document is saved, so it is
// reserved meanwhile: a sale, or a return to the supplier.
bool takesFromStock() { return GLO.MOVIMIENTO == 1 || (GLO.MOVIMIENTO == 3 && GLO.TIPREG == 0); }
std::string lineWarehouse() { return clipped(GLO.CODALMNEW.str()); }
std::string soldWarehouse() { return GLO.MOVIMIENTO == 1 ? lineWarehouse() : std::string(); }

// The line a serial window serves, as its caller published it when the
// window opened: what is taken and given back while it is open is that
// line's, whatever another window leaves in the globals meanwhile.
struct ServedLine {
    std::string control = clipped(GLO.CONTROL.str()), stamp = clipped(GLO.FECHORA.str());
    bool fromStock = takesFromStock();

    bool holds(const SerialHolder& h) const { return h.control == control && h.stamp == stamp; }
};

// The line's serials go into the work list reserved for it when they leave
// the stock; a serial given back is freed again.
stock::SerialTaking reservingTaking() {
    stock::SerialTaking t = stock::plainTaking();
    const auto plain = t.take;
    const ServedLine line;
    t.take = [plain, line](const std::string& warehouse, const std::string& product, const std::string& serial) {
        if (stock::inWorkList(product, serial)) return stock::Taken::Duplicate;
        if (line.fromStock) {
            const int rc = reserveSerial(warehouse, product, serial, line.control, line.stamp);
            if (rc == data::ERR_DUPLICATE) return stock::Taken::Held;
            if (rc != 0 && rc != data::ERR_NOT_FOUND) return stock::Taken::Failed;
        }
        return plain(warehouse, product, serial);
    };
    t.giveBack = [line](const std::string& warehouse, const std::string& product, const std::string& serial) {
        if (!line.fromStock) return;
        SerialHolder h;
        if (serialHolder(warehouse, product, serial, &h) && line.holds(h)) releaseSerial(warehouse, product, serial);
    };
    t.offered = [line](const std::string& warehouse, const std::string& product, const std::string& serial) {
        SerialHolder h;
        return !serialHolder(warehouse, product, serial, &h) || line.holds(h);
    };
    t.heldText = [](const std::string& warehouse, const std::string& product, const std::string& serial) {
        SerialHolder h;
        std::string text = kSerialHeld;
        if (serialHolder(warehouse, product, serial, &h) && !h.station.empty())
            text += "|Serial " + serial + ", estación " + h.station + ".";
        return text;
    };
    t.heldList = kSerialHeld;
    return t;
}

// A return brings serials back: one the stock holds is refused; any other
// document takes serials that stand in the line's warehouse.
stock::LineSerialRules lineRules() {
    stock::LineSerialRules r{"VendeSeriales"};
    r.stock = GLO.MOVIMIENTO == 3 ? stock::StockRule::MustBeNew : stock::StockRule::MustBeInStock;
    r.warehouse = lineWarehouse;
    r.foundText = "Serial ya existe.";
    r.picker = !customerReturn();
    r.dropBlankRows = r.exitButton = true;
    r.deleteTip = "Borra.";
    r.runTip = "Permite generar una serie en base a las existencias.";
    r.availableTip = "Muestra ventana con seriales disponibles";
    r.height = 200;
    r.widen = 0;
    r.generator = DatosSeriesVentas_Frm;
    r.pickerProcedure = SeleccionarSeriales;
    r.taking = reservingTaking();
    return r;
}

}  // namespace

void VendeSeriales() { stock::runLineSerials(lineRules()); }

void SeleccionarSeriales() {
    stock::SerialPickerRules r;
    r.height = 200;
    r.widen = 0;
    r.warehouseColumn = r.hint = true;
    r.taking = reservingTaking();
    stock::runSerialPicker(r);
}

// Only a sale's run must stand in stock; every serial is taken from the
// line's warehouse.
void DatosSeriesVentas_Frm() {
    stock::SerialRunRules r{"DatosSeriesVentas_Frm", "Genera serie", "Indique el número inicial del serial.", ""};
    r.zeroAsNote = true;
    r.mustBeIn = soldWarehouse;
    r.takenFrom = lineWarehouse;
    r.taking = reservingTaking();
    stock::runSerialRun(r);
}

}  // namespace clinora::sales
