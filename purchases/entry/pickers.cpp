// The pickers of the documents loaded into a purchase: purchase orders, price
// requests, customer orders and held invoices, each with its lines, the
// search by number and the delete of a document with its lines; the orders'
// lines kept through their own form, the requests printed.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/tempcpdocu.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/document_picker.hpp"
#include "core/forms/parties/run.hpp"
#include "core/module/message_window.hpp"
#include "core/products/support.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/globals.hpp"
#include "purchases/module.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::purchases {

using core::ACP;
using core::DES;
using core::DET;
using core::GLO;
using core::INV;
using core::OBS;
using rt::Decimal;

namespace {

using rt::clipped;

// The values index the table in def(), so their order must match the order of its rows. A new
// member needs its row at the same position.
enum class Member { Orders, Requests, CustomerOrders, Held };

// The fixed texts of one picker. The question ends in a space because deleteHighlighted appends
// the document number straight to it.
struct MemberDef {
    const char *procedure, *title, *tiptran, *question, *deleteTip;
};
// The table is static, so the returned reference stays valid after the call. The index is the
// plain enum value with no range check, which is why a member without a row must not exist.
const MemberDef& def(Member m) {
    static const MemberDef d[] = {
        {"SeleccPedidos", "Ordenes de Compra", "PED", "Desea Ud. eliminar la orden de compra nro. ",
         "Elimina el documento seleccionado."},
        {"SeleccSolicitudes", "Solicitudes de precio", "SOL", "Desea Ud. eliminar la solicitud nro. ",
         "Elimina documento seleccionado."},
        {"SeleccPedidosClientes", "Pedidos de Clientes", "PEDxCLI", "Desea Ud. eliminar el pedido nro. ",
         "Elimina documento seleccionado."},
        {"SeleccFacturaEsperaCompras", "Facturas en espera", "FACxESP", "Desea Ud. eliminar la factura en espera nro. ",
         "Elimina el documento seleccionado."},
    };
    return d[int(m)];
}

// A document with its lines, in one transaction: an order's lines lower
// their products' quantities on order, a held invoice's serials go with it.
// Observations, extended descriptions and the auxiliary record stay.
int deleteSource(const std::string& control, Member m) {
    core::MessageWindow& progress = buymod().messageWindow();
    GLO.MENSAJE = "";
    core::MSG.MENSAJE2 = "";
    core::MSG.MENSAJE3 = "";
    progress.show();
    // The body stops at the first nonzero code and returns it, and that code becomes the result.
    // All the files it writes are named in the list in front of it, so a further file written in
    // the body belongs there too.
    const int rc = core::withinTransaction(
        {&core::DETALIAS.file(), &core::INVENTML.file(), &core::DETSERIALES.file(), &core::CPDALIAS.file()}, [&] {
            data::RecordFile& lines = core::DETALIAS.file();
            // The positions are collected first and the rows erased in a second pass. Erasing
            // while walking KEYDET03 would remove the row the walk stands on.
            std::vector<data::Position> rows;
            lines.buffer().clear();
            core::ADE.CONTROL = control;
            if (lines.setKeyRange(core::ADE.KEYDET03, 1) == 0)
                while (lines.next() == 0 && clipped(core::ADE.CONTROL.get()) == control)
                    rows.push_back(lines.position());
            for (const data::Position& p : rows) {
                // Each row is read again by its position, because the walk above has left the
                // buffer on another row. The product, the quantity and the erase below all depend
                // on this row being the current one.
                if (int rc = lines.get(p)) return rc;
                GLO.MENSAJE = "Procesando " + clipped(core::ADE.CODPRO.get());
                progress.refresh();
                // Only purchase orders count in CANODC, so the other kinds leave the product
                // alone. A product that cannot be found is passed over and its line is still
                // erased, but a failed write of the product ends the delete.
                if (m == Member::Orders) {
                    data::RecordFile& inv = core::INVENTML.file();
                    inv.buffer().clear();
                    INV.CODPRO = core::ADE.CODPRO.get();
                    if (inv.get(INV.KEYINV01) == 0) {
                        // The product is read afresh for each line, so several lines of one
                        // product add up. With 50 on order and lines of 12 and 8, the first pass
                        // stores 38 and the second 30.
                        INV.CANODC = rt::Value(INV.CANODC.get() - core::ADE.CANTIDAD.get());
                        if (int rc = inv.put()) return rc;
                    }
                }
                if (int rc = lines.erase()) return rc;
            }
            if (m == Member::Held) {
                data::RecordFile& serials = core::DETSERIALES.file();
                std::vector<data::Position> held;
                serials.buffer().clear();
                DES.CONTROL = control;
                // This positions at the first serial at or after the control. The comparison in
                // the loop therefore has to end the walk when the next document's serials begin.
                if (serials.setKeyFrom(DES.KEYDES03) == 0)
                    while (serials.next() == 0 && clipped(DES.CONTROL.get()) == control)
                        held.push_back(serials.position());
                // The same two passes as for the lines: the positions are complete before the
                // first serial is erased.
                for (const data::Position& p : held) {
                    if (int rc = serials.get(p)) return rc;
                    GLO.MENSAJE = "Procesando " + clipped(DES.SERIAL.get());
                    progress.refresh();
                    if (int rc = serials.erase()) return rc;
                }
            }
            data::RecordFile& headers = core::CPDALIAS.file();
            headers.buffer().clear();
            ACP.CONTROL = control;
            // The header goes last. One that cannot be read makes the whole delete fail, even when
            // every line was erased without error.
            if (int rc = headers.get(ACP.KEYCPD01)) return rc;
            return headers.erase();
        });
    // Reached on success and on failure alike, so the progress window does not stay open over the
    // error message of the caller.
    progress.close();
    GLO.MENSAJE = "";
    return rc;
}

// Builds everything in which the four pickers differ as data for the shared DocumentPicker: the
// texts, the document type, the columns and the filter. The buttons that only some of them have
// are added later, in the PurchasePicker constructor.
core::parties::DocumentPickerDef pickerDef(Member m, int registerType) {
    using H = core::CPDOCUML_Record::F;
    using D = core::DETMOVML_Record::F;
    const MemberDef& md = def(m);
    core::parties::DocumentPickerDef d;
    d.procedure = md.procedure;
    d.title = md.title;
    d.tiptran = md.tiptran;
    // Customer orders are read from register 1 whatever the caller passes. The others use the
    // register given, captured by value because the function is called after pickerDef has
    // returned.
    d.registerType = [m, registerType] { return m == Member::CustomerOrders ? 1 : registerType; };
    if (m == Member::Held)
        d.headers.push_back({"Tipo", "@s19", 0, [] {
                                 // A computed column, with 0 in place of a field number. It is
                                 // pushed before the others, so held invoices show it first. A
                                 // type of "FACxRES" reads as reserved and anything else as held
                                 // without reservation.
                                 const std::string t = clipped(ACP.TIPTRAN.get());
                                 return std::string(t == "FACxRES" ? "Factura Reservada" : "Espera sin reserva");
                             }});
    d.headers.push_back({"Número", "@s10", H::NUMREF});
    d.headers.push_back({"Fecha", "@d06", H::FECEMIS});
    d.headers.push_back({"Nombre", "@s60", H::NOMBRE});
    d.headers.push_back({m == Member::Orders ? "Monto" : "Total", "@n18.2", H::MONTOTOT});
    d.headers.push_back({"", "@s19", H::CONTROL});
    d.lines = {{"Código", "@s15", D::CODPRO},
               {"Descripción", "@s40", D::DESCRIP1},
               {"Cantidad", core::parties::quantityPicture(), D::CANTIDAD},
               {"Precio Unit.", "@n15.2", D::PRECOSUNI},
               {"Total", "@n15.2", D::TOTAL}};
    if (m == Member::Held) {
        // Held invoices show only lines whose COMPONENTE is 0. The condition is given twice, as a
        // function and as text, and the two have to be changed together.
        d.lineFilter = [] { return DET.COMPONENTE == 0; };
        d.lineFilterText = "(DET:COMPONENTE = 0)";
    }
    d.sortSettings = &buymod().ownSettings();
    return d;
}

class PurchasePicker : public core::parties::DocumentPicker {
public:
    // Keeps a reference to the caller's string and writes the chosen control into it, so that
    // string must outlive the window. In this document run() passes it on from its own caller,
    // which holds it until the window has closed.
    PurchasePicker(Member m, int registerType, std::string& result)
        : DocumentPicker(pickerDef(m, registerType)), m_(m), result_(result) {
        ui::Window& w = window;
        delete_ = w.button("?BUTTON3", "&Borrar").tip(def(m).deleteTip);
        // For the other pickers print_ stays 0, and TakeAccepted relies on that to tell that there
        // is no such button.
        if (m == Member::Requests) print_ = w.button("?BUTTON4", "&Imprimir").tip("Imprime la solicitud seleccionada.");
        // Only orders get the observations and the three buttons that act on their lines. The
        // other pickers show the lines without them.
        if (m == Member::Orders) {
            w.string("?OBS:OBS1").picture("@s60").use(obs_[0]);
            w.string("?OBS:OBS2").picture("@s60").use(obs_[1]);
            det_.InsertControl = w.button("?Insert", "&Insert");
            det_.ChangeControl = w.button("?Change", "&Modificar");
            det_.DeleteControl = w.button("?Delete", "&Borrar");
            // The line form reports through the global response, and the handler passes it on so
            // that the browse of the lines learns whether the edit was completed.
            det_.UpdateProcedure = [] {
                Actualiza_Detalle_ODC();
                return ui::GlobalResponse;
            };
            // The handler that the base installed is copied into the capture before the assignment
            // replaces it, then called first. Without that call whatever the base does on a new
            // row would be lost; reading hdr_.OnNewRow inside the body would make it call itself.
            hdr_.OnNewRow = [this, follow = hdr_.OnNewRow] {
                follow();
                observations();
            };
        }
        if (m == Member::Requests || m == Member::CustomerOrders) SharedKeys = core::products::kSystemCalculatorKey;
        CloseControl = w.button("?CLOSE", "&Salir");
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == delete_) return deleteHighlighted();
        // The test for a nonzero field matters because print_ is 0 in every picker but the price
        // requests. An event without a field also has 0 and would otherwise be taken for the print
        // button.
        if (f && f == print_) return printHighlighted();
        return DocumentPicker::TakeAccepted();
    }

private:
    void chosen(const std::string& control) override { result_ = control; }

    void observations() {
        // Both texts are emptied first. A document without observations, a closed file or an empty
        // list then shows blanks and not the texts of the row before.
        obs_[0].clear();
        obs_[1].clear();
        data::RecordFile& f = core::OBSERVACIONES.file();
        if (!f.isOpen()) return;
        f.buffer().clear();
        OBS.CONTROL = highlightedControl();
        // The empty control is tested before the read, so a list with nothing highlighted never
        // matches a row stored under a blank control.
        if (!highlightedControl().empty() && f.get(OBS.KEYOBS01) == 0) {
            obs_[0] = OBS.OBS1.get();
            obs_[1] = OBS.OBS2.get();
        }
    }

    int deleteHighlighted() {
        // highlighted() comes first because the question takes its number from the ACP buffer.
        // With nothing highlighted the user is not asked at all.
        if (highlighted() && ui::Confirm(def(m_).question + clipped(ACP.NUMREF.get()))) {
            // The control is passed as a separate clipped string. This matters because
            // deleteSource clears the ACP buffer before it looks up the header and still needs the
            // number then.
            if (int rc = deleteSource(clipped(ACP.CONTROL.get()), m_))
                ui::ShowError("Error eliminando el documento. Error: " + rt::errorTextFor(rc) + "|No se eliminó nada.");
            // The list is read again after a failure too, since deleteSource has moved the header
            // file's buffer in both cases.
            hdr_.ResetFromTop();
        }
        Select(headers_);
        return ui::level::Notify;
    }

    // The print format reads the request's supplier and control from the
    // globals the purchase window keeps its own in: they come back after.
    int printHighlighted() {
        if (highlighted()) {
            // Both values are copied as strings before the assignments below overwrite the
            // globals. A reference to the globals would restore the request's values and not the
            // purchase's.
            const std::string supplier = GLO.CODIGO.str(), control = GLO.CONTROL.str();
            GLO.CODIGO = ACP.CODIGO.get();
            GLO.CONTROL = ACP.CONTROL.get();
            reports::PrintFromWorkFile(clipped(ACP.CONTROL.get()), "Formatos_Especiales",
                                       clipped(core::DCT.SOLICITUD.str()));
            GLO.CODIGO = supplier;
            GLO.CONTROL = control;
        }
        Select(headers_);
        return ui::level::Notify;
    }

    Member m_;
    std::string& result_;
    std::string obs_[2];
    int delete_ = 0, print_ = 0;
};

// The chosen control number among the documents of the parties' register
// `registerType`, empty when none; false when left by "&Salir".
bool run(Member m, int registerType, std::string& chosen) {
    // Cleared at the start, so a picker that is left without a choice gives an empty string even
    // when the caller passes one that was already filled.
    chosen.clear();
    // Set right before the window runs, because the request is a global that any window opened in
    // between could change.
    ui::GlobalRequest = ui::SelectRecord;
    return core::parties::runWithFiles<PurchasePicker>(
               {&core::CPDALIAS, &core::DETMOVML, &core::PARAMEML, &core::OBSERVACIONES, &core::INVENTML,
                &core::DETSERIALES, &core::TEMPCPDOCU},
               false, m, registerType, chosen) == ui::RequestCompleted;
}

// "Mantenimiento detalle ODC": the product, quantity and description of one
// line of a purchase order. No line is added here.
class OrderLineForm : public ui::FormWindow {
public:
    OrderLineForm() : FormWindow("Actualiza_Detalle_ODC", core::DETMOVML.access(), &core::DETMOVML.relate()) {
        using D = core::DETMOVML_Record::F;
        ui::Window& w = window;
        w.props().title = "Mantenimiento detalle ODC";
        // The form changes or deletes existing lines. It refuses to add one, although the order
        // picker declares an insert button for the browse.
        InsertAllowed = false;
        field("Producto:", D::CODPRO, "@s19");
        field("Cantidad en ODC:", D::CANTIDAD, "@n18.2");
        field("Descripción:", D::DESCRIP1, "@s60");
        OkControl = w.button("?OK", "&Aceptar").isDefault().id();
        CancelControl = w.button("?Cancel", "&Cancelar").id();
        AskOnCancel = true;
        HistoryKey = ui::key::ctrl('H');
    }
    int Kill() override {
        // The base closes first and its result is kept, so clearing the key aliases afterwards
        // does not alter what the caller gets.
        const int rc = FormWindow::Kill();
        ui::clearKeyAliases();
        return rc;
    }

private:
    // Takes the control names from the dictionary, so prompt and entry follow the field's own
    // name. Field numbers start at 1 and the vector at 0: field 3 is read from fields[2]. The
    // entry is bound to the DET buffer and then registered with the form under the same number.
    void field(const std::string& prompt, int f, const std::string& picture) {
        const std::string& name = DET.def().fields.at(std::size_t(f - 1)).name;
        window.prompt("?Prompt:DET:" + name, prompt);
        ui::ControlRef c = window.entry("?DET:" + name, picture).use(ui::bindField(DET, f));
        BindField(c.id(), f);
    }
};

}  // namespace

// Translates the source of a load into its picker. A source that is not an order, a price request
// or a held invoice ends up with the customer orders, so a new source needs its own case here.
std::string chooseToLoad(Source source, int registerType) {
    const Member m = source == Source::Order          ? Member::Orders
                     : source == Source::PriceRequest ? Member::Requests
                     : source == Source::HeldInvoice  ? Member::Held
                                                      : Member::CustomerOrders;
    std::string chosen;
    // The bool is not used, because run() has emptied the string beforehand and callers take an
    // empty control as no choice.
    run(m, registerType, chosen);
    return chosen;
}

void SeleccPedidos() {
    // The global is empty while the picker is open and stays empty when nothing is chosen, so an
    // earlier order's control cannot be used by mistake.
    BGLO.NUMCON = "";
    BGLO.NUMCON = chooseToLoad(Source::Order, GLO.TIPREG);
}

std::string SeleccFacturaEsperaCompras() { return chooseToLoad(Source::HeldInvoice, GLO.TIPREG); }

bool SeleccSolicitudes() {
    std::string chosen;
    // Leaving the picker returns before the assignment, so BGLO.PEDIDOSCLI keeps its former value.
    // A true result does not promise a control: the string is empty when the picker completed
    // without a document.
    if (!run(Member::Requests, GLO.TIPREG, chosen)) return false;
    BGLO.PEDIDOSCLI = chosen;
    return true;
}

bool SeleccPedidosClientes() {
    std::string chosen;
    // Customer orders belong to register 1, the same value that pickerDef sets for them.
    // GLO.TIPREG is therefore not consulted here.
    if (!run(Member::CustomerOrders, 1, chosen)) return false;
    BGLO.PEDIDOSCLI = chosen;
    return true;
}

void Actualiza_Detalle_ODC() {
    OrderLineForm f;
    f.Run();
}

}  // namespace clinora::purchases
