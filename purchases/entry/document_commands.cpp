#include "purchases/entry/document_commands.hpp"

#include <string>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/document_window.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/message.hpp"
#include "purchases/globals.hpp"
#include "reports/formats/formats.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::purchases {

using core::CPD;
using core::GLO;
using core::PRO;
using rt::clipped;

bool readSupplier(const std::string& code) {
    data::RecordFile& p = core::PROCLIML.file();
    p.buffer().clear();
    PRO.TIPREG = 0;
    PRO.CODIGO = code;
    return p.get(PRO.KEYPRO01) == 0;
}

// The supplier's price level is not the purchase's: GLO:PRECIO is the price
// level of a sales window open beside this one, and stays as it left it.
void takeSupplier(core::CPDOCUML_Record& header) {
    header.NOMBRE = PRO.NOMBRE.get();
    header.RIF = PRO.RIF.get();
    header.DIRECCION = PRO.DIRECC1.get();
    header.CODIGO = PRO.CODIGO.get();
    header.TIPREG = 0;
}

namespace {

// The document to load picked from its list, among those of the pending
// document's register: its control and the tag it is noted with. False when
// a request or an order has no supplier to go to.
bool chooseSource(Source source, const PurchaseInput& doc, std::string& control, std::string& tag) {
    const bool requested = source == Source::PriceRequest || source == Source::CustomerOrder;
    if (requested) {
        if (doc.supplier.empty()) {
            ui::Warn(source == Source::PriceRequest
                         ? "Indique el proveedor, para poder asignar la solicitud de precios."
                         : "Indique el proveedor, para poder asignar el pedido del cliente.");
            return false;
        }
        // A cancelled picker keeps what was keyed: the focus goes back to the list, not to
        // the supplier code (which would start a new document).
        control = clipped(chooseToLoad(source, doc.registerType));
        tag = source == Source::PriceRequest ? "SOL=" : "PEDxCLI=";
    } else if (source == Source::DeliveryNote) {
        // The parties' picker lists the notes of GLO:TIPREG and answers in GLO:NUMNE.
        GLO.NUMNE = "";
        GLO.TIPREG = doc.registerType;
        ui::GlobalRequest = ui::SelectRecord;
        core::SeleccNotaEntrega();
        control = clipped(GLO.NUMNE.str());
        tag = "N/E=";
    } else {
        control = clipped(chooseToLoad(source, doc.registerType));
        tag = source == Source::Order ? "PED=" : "FACxESP=";
    }
    return true;
}

struct Chosen {
    bool found = false;
    std::string number, owner;
    rt::Decimal discount, discountRate;
};

// The chosen document's header read, leaving the pending one's as it was.
Chosen readChosen(const std::string& control) {
    data::RecordFile& h = core::CPDOCUML.file();
    data::Record keep(h.buffer().def());
    keep.copyFrom(h.buffer());
    h.buffer().clear();
    CPD.CONTROL = control;
    Chosen c;
    c.found = h.get(CPD.KEYCPD01) == 0;
    c.number = clipped(CPD.NUMREF.get());
    c.owner = clipped(CPD.CODIGO.get());
    c.discount = CPD.MONTODES.get();
    c.discountRate = CPD.PORDES.get();
    h.buffer().copyFrom(keep);
    return c;
}

// The question of each source; false when it is declined.
bool confirmLoad(Source source, const Chosen& c, core::CPDOCUML_Record& header, bool& partial, bool& updateCosts) {
    const bool requested = source == Source::PriceRequest || source == Source::CustomerOrder;
    if (requested) {
        if (!ui::Confirm((source == Source::PriceRequest ? "Desea Ud. copiar la solicitud nro. "
                                                         : "Desea Ud. copiar el pedido nro. ") +
                         c.number))
            return false;
        // The request's discount comes with its lines (not when it is not loaded).
        if (source == Source::PriceRequest) {
            header.MONTODES = rt::Value(c.discount);
            header.PORDES = rt::Value(c.discountRate);
        } else {
            updateCosts = ui::Confirm("Desea actualizar el detalle con los constos de inventario?");
        }
    } else if (source == Source::Order) {
        if (!ui::Confirm("Desea Ud. recibir totalmente la orden de compra nro. " + c.number)) {
            if (!ui::Confirm("Desea Ud. recibir parcialmente la orden de compra nro. " + c.number)) return false;
            partial = true;
        }
    } else if (!ui::Confirm(source == Source::DeliveryNote
                                ? "Desea Ud. actualizar la nota de entrega o remisión o expedición, nro. " + c.number
                                : "Desea Ud. copiar la factura en espera nro. " + c.number))
        return false;
    return true;
}

Loaded loadInto(Source source, PurchaseInput& doc, std::string& control) {
    std::string tag;
    if (!chooseSource(source, doc, control, tag)) return Loaded::NoSupplier;
    if (control.empty()) {
        return Loaded::NothingChosen;
    }
    const Chosen c = readChosen(control);
    if (!c.found) {
        if (source != Source::PriceRequest) return Loaded::Declined;
        ui::Warn("Error leyendo header de transacciones. Error: " + rt::errorText());
        return Loaded::Unreadable;
    }
    bool partial = false, updateCosts = false;
    if (!confirmLoad(source, c, doc.header, partial, updateCosts)) return Loaded::Declined;
    // An order or a note brings its own supplier.
    if ((source == Source::Order || source == Source::DeliveryNote) && readSupplier(c.owner)) {
        doc.supplier = c.owner;
        takeSupplier(doc.header);
    }
    std::string list = doc.loaded;
    list += (list.empty() ? "" : ",") + tag + c.number;
    doc.loaded = list.substr(0, 255);
    BGLO.NROSNE = doc.loaded;  // DCT:NROSNE names them as it always did
    doc.header.NUMPRE = c.number;
    LoadResult r;
    LoadOptions options;
    options.partial = partial;
    options.updateCosts = updateCosts;
    options.purchase = doc.kind;
    options.supplier = doc.supplier;
    if (loadDocument(source, control, doc.control, doc.warehouse, clipped(doc.header.CENTROCOSTO.get()), tag + c.number,
                     options, r) != 0)
        ui::ShowError("No se pudo cargar el documento. Error: " + rt::errorText());
    if (r.imported) ui::Warn("Se han detectado productos importados en esta compra.|Recuerde actualizar sus costos.");
    if (r.serials) ui::Warn("Se han detectado productos que manejan seriales.|Recuerde actualizar los mismos.");
    return Loaded::Done;
}

}  // namespace

Loaded loadEarlier(Source source, PurchaseInput& doc) {
    std::string control;
    const Loaded loaded = loadInto(source, doc, control);
    // The order or note tried last is the one the posting consumes, none when it
    // was not loaded; an order tried lets go of the note.
    if (source == Source::Order) {
        doc.order = loaded == Loaded::Done ? control : std::string();
        doc.note.clear();
    }
    if (source == Source::DeliveryNote) doc.note = loaded == Loaded::Done ? control : std::string();
    return loaded;
}

void reprintLast(Kind kind) {
    if (kind == Kind::Invoice) return;
    const char* question = kind == Kind::DeliveryNote
                               ? "¿ Desea Ud. Imprimir la última nota de entrega o remisión o expedición emitida ?"
                           : kind == Kind::Order  ? "¿ Desea Ud. Imprimir la última orden de compra emitida ?"
                           : kind == Kind::Return ? "¿ Desea Ud. Imprimir la última Devolución de compra emitida ?"
                                                  : "¿ Desea Ud. Imprimir la última Solicitud de precios emitida ?";
    if (!ui::Confirm(question)) return;
    const int code = kind == Kind::DeliveryNote ? 12 : kind == Kind::Order ? 5 : kind == Kind::Return ? 6 : 11;
    if (!core::readLastDocument(code)) return;
    // The formats read the condition and the observations from the globals:
    // this document's, none of another window's.
    GLO.TIPO = "";
    if (kind == Kind::Order || kind == Kind::Return) GLO.TIPO = CPD.MONTOPAGF.get().isZero() ? "CONTADO" : "CREDITO";
    GLO.OBS1 = "";
    GLO.OBS2 = "";
    GLO.OBS3 = "";
    const std::string format = reports::documentFormat(kind == Kind::DeliveryNote ? "notaentregacompra"
                                                       : kind == Kind::Order      ? "ordendecompra"
                                                       : kind == Kind::Return     ? "compra"
                                                                                  : "solicitud");
    stock::printMovement(clipped(CPD.CONTROL.get()), format, 1);
}

}  // namespace clinora::purchases
