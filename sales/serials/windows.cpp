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

bool customerReturn(SerialFlow flow) { return flow == SerialFlow::CustomerReturn; }
// The unit leaves the warehouse's stock when the document is saved, so it is
// reserved meanwhile: a sale, or a return to the supplier.
bool takesFromStock(SerialFlow flow) { return flow == SerialFlow::Sale || flow == SerialFlow::SupplierReturn; }

bool holds(const stock::SerialLine& line, const SerialHolder& h) {
    return h.control == clipped(line.control) && h.stamp == clipped(line.stamp);
}

// The line's serials go into the work list reserved for it when they leave
// the stock; a serial given back is freed again.
stock::SerialTaking reservingTaking(SerialFlow flow) {
    stock::SerialTaking t = stock::plainTaking();
    const auto plain = t.take;
    const bool fromStock = takesFromStock(flow);
    t.take = [plain, fromStock](const stock::SerialLine& line, const std::string& serial) {
        if (stock::inWorkList(line, serial)) return stock::Taken::Duplicate;
        if (fromStock) {
            const int rc =
                reserveSerial(line.warehouse, line.product, serial, clipped(line.control), clipped(line.stamp));
            if (rc == data::ERR_DUPLICATE) return stock::Taken::Held;
            if (rc != 0 && rc != data::ERR_NOT_FOUND) return stock::Taken::Failed;
        }
        return plain(line, serial);
    };
    t.giveBack = [fromStock](const stock::SerialLine& line, const std::string& serial) {
        if (!fromStock) return;
        SerialHolder h;
        if (serialHolder(line.warehouse, line.product, serial, &h) && holds(line, h))
            releaseSerial(line.warehouse, line.product, serial);
    };
    t.offered = [](const stock::SerialLine& line, const std::string& serial) {
        SerialHolder h;
        return !serialHolder(line.warehouse, line.product, serial, &h) || holds(line, h);
    };
    t.heldText = [](const stock::SerialLine& line, const std::string& serial) {
        SerialHolder h;
        std::string text = kSerialHeld;
        if (serialHolder(line.warehouse, line.product, serial, &h) && !h.station.empty())
            text += "|Serial " + serial + ", estación " + h.station + ".";
        return text;
    };
    t.heldList = kSerialHeld;
    return t;
}

void pickFromStock(const stock::SerialLine& line, SerialFlow flow) {
    stock::SerialPickerRules r;
    r.height = 200;
    r.widen = 0;
    r.warehouseColumn = r.hint = true;
    r.taking = reservingTaking(flow);
    stock::runSerialPicker(r, line);
}

// Only a sale's run must stand in stock; every serial is taken from the
// line's warehouse.
void generateRun(const stock::SerialLine& line, SerialFlow flow) {
    stock::SerialRunRules r{"DatosSeriesVentas_Frm", "Genera serie", "Indique el número inicial del serial.", ""};
    r.zeroAsNote = true;
    r.mustBeInStock = flow == SerialFlow::Sale;
    r.taking = reservingTaking(flow);
    stock::runSerialRun(r, line);
}

// A return brings serials back: one the stock holds is refused; any other
// document takes serials that stand in the line's warehouse.
stock::LineSerialRules lineRules(SerialFlow flow) {
    stock::LineSerialRules r{"VendeSeriales"};
    const bool returned = flow == SerialFlow::CustomerReturn || flow == SerialFlow::SupplierReturn;
    r.stock = returned ? stock::StockRule::MustBeNew : stock::StockRule::MustBeInStock;
    r.foundText = "Serial ya existe.";
    r.picker = !customerReturn(flow);
    r.dropBlankRows = r.exitButton = true;
    r.deleteTip = "Borra.";
    r.runTip = "Permite generar una serie en base a las existencias.";
    r.availableTip = "Muestra ventana con seriales disponibles";
    r.height = 200;
    r.widen = 0;
    r.generator = [flow](const stock::SerialLine& line) { generateRun(line, flow); };
    r.pickerProcedure = [flow](const stock::SerialLine& line) { pickFromStock(line, flow); };
    r.taking = reservingTaking(flow);
    return r;
}

// Opened by name: the document's flow as GLO:MOVIMIENTO and GLO:TIPREG say,
// its line in the globals, in warehouse GLO:CODALMNEW.
SerialFlow publishedFlow() {
    if (GLO.MOVIMIENTO == 1) return SerialFlow::Sale;
    if (GLO.MOVIMIENTO != 3) return SerialFlow::Other;
    return GLO.TIPREG == 1 ? SerialFlow::CustomerReturn : SerialFlow::SupplierReturn;
}
stock::SerialLine publishedLine() { return stock::publishedSerialLine(GLO.CODALMNEW.str()); }

}  // namespace

void VendeSerialesFor(const stock::SerialLine& line, SerialFlow flow) { stock::runLineSerials(lineRules(flow), line); }

void VendeSeriales() { VendeSerialesFor(publishedLine(), publishedFlow()); }

void SeleccionarSeriales() { pickFromStock(stock::publishedSerialLine(core::DCT.CODIGO.str()), publishedFlow()); }

void DatosSeriesVentas_Frm() { generateRun(publishedLine(), publishedFlow()); }

}  // namespace clinora::sales
