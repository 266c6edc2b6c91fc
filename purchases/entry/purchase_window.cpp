// "Compras" (and the titles of the other kinds): the pending purchase
// document. The header is keyed in the document's own record, the lines are stored at once
// by the line form under the document's control; entering the supplier code
// always starts a new document, dropping whatever was pending. The window
// keeps its document as a value and hands it to the windows it opens.
#include <functional>
#include <string>
#include <vector>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/document_window.hpp"
#include "core/forms/line_menu.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/prices.hpp"
#include "core/products/relations.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/notice.hpp"
#include "platform/ui/render.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/balance.hpp"
#include "purchases/entry/document_commands.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/entry/header_totals.hpp"
#include "purchases/entry/loading.hpp"
#include "purchases/entry/stored_notice.hpp"
#include "purchases/globals.hpp"
#include "purchases/lookups/lookups.hpp"
#include "purchases/module.hpp"
#include "purchases/saving/saving.hpp"
#include "purchases/suppliers/suppliers.hpp"
#include "queries/queries.hpp"
#include "reports/formats/formats.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"

namespace clinora::purchases {

using core::ALM;
using core::AMP;
using core::CEN;
using core::CPD;
using core::DCT;
using core::DET;
using core::GLO;
using core::PAR;
using core::PRO;
using core::VEN;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;

// The texts that depend on the kind: type goes into the header's TIPTRAN, caption labels the
// document number, title is the window's, and word completes the question asked on leaving.
struct KindTexts {
    const char* type;
    const char* caption;
    const char* title;
    const char* word;
};

// The switch names each kind and has no default. The return after it serves a value outside the
// enum and gives blank captions.
KindTexts textsOf(Kind k) {
    switch (k) {
    case Kind::Invoice: return {"FAC", "Factura Número:", "Compras", "Compras"};
    case Kind::DeliveryNote:
        return {"FAC", "Nota Entrega Nro.:", "Recibir Notas de Entrega de Proveedores", "Nota Entrega"};
    case Kind::Order: return {"PED", "Nro. ODC:", "Orden de Compra a Proveedores", "ODC"};
    case Kind::Return: return {"DEVxFAC", "Nro. Dev. Compra:", "Devolución Compras", "Devolución de Compras"};
    case Kind::PriceRequest: return {"SOL", "Nro. Solicitud:", "Solicitud de precios", "Solicitud de precios"};
    }
    return {"FAC", "", "", ""};
}

// The pending document's lines with their extended descriptions, its header
// when one was stored under it, and its waiting serials.
void dropDocument(const std::string& number) {
    const std::string control = clipped(number);
    // This is what protects stored documents. After the totals or a hold the window clears its
    // control, so the drop that follows in newDocument finds an empty string and leaves the stored
    // lines alone.
    if (control.empty()) return;
    // The stamps of the dropped lines are needed below, because an extended description is found
    // by control and stamp together. Once the lines are gone they cannot be read from the file any
    // more.
    const std::vector<std::string> stamps = stock::dropPendingLines(control);
    data::RecordFile& a = core::AMPLIADA.file();
    bool left = false;
    if (a.isOpen())
        for (const std::string& stamp : stamps) {
            a.buffer().clear();
            AMP.CONTROL = control;
            AMP.FECHORA = stamp;
            // A line without an extended description is normal and is not reported. Only a text
            // that was found and could not be erased counts as left behind.
            if (a.get(AMP.KEYAMP01) == 0 && a.erase() != 0) left = true;
        }
    if (left) core::tellFailedWrite("Algún texto ampliado de las líneas pendientes no se quitó.");
    // Runs even when some text could not be erased, so such a failure does not also leave the
    // pending header in the file.
    stock::dropPendingHeader(control);
}

// Compares birthdays, so the year is ignored: 12 March 1970 matches 12 March of any year. A date
// of 0 or less stands for none entered and never matches.
bool sameDayAndMonth(std::int32_t a, std::int32_t b) {
    return a > 0 && rt::day(a) == rt::day(b) && rt::month(a) == rt::month(b);
}

// One purchase document from supplier to totals. doc_ carries the current document and newDocument
// replaces it whole; the lines are in the file under doc_.control. The overrides further down
// answer the shared DocumentWindow: they say what is pending, what is still missing before lines
// or totals, and which forms to run. Their order of checks is the order in which the user fills
// the header.
class PurchaseWindow : public core::DocumentWindow {
public:
    // NOLINTNEXTLINE(readability-function-size): the window's declaration
    explicit PurchaseWindow(Kind kind) : DocumentWindow("Compras_Frm"), kind_(kind) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        const KindTexts t = textsOf(kind_);
        w.props().title = t.title;
        w.props().rect = {0, 0, 760, 440};
        SharedKeys = core::products::kSystemCalculatorKey;
        w.prompt("?Prompt:CODIGO", "&Proveedor:");
        supplier_ = w.entry("?GLO:CODIGO", "@s25")
                        .use(ui::bindText(doc_.supplier, 25))
                        .required()
                        .requiredMark()
                        .tip("Código del Proveedor|[Insertar] para agregar uno nuevo|[F2] para buscar")
                        .alert(key::F2)
                        .alert(key::INSERT)
                        .alert(key::ESC)
                        .alert(key::UP)
                        .alert(key::F7)
                        .alert(key::F8);
        newSupplier_ = w.button("?NuevoProveedor", "").image("nuevo.ico").tip("Permite agregar proveedores.").skip();
        searchSupplier_ = w.button("?BuscarProveedor", "")
                              .image("buscar.ico")
                              .tip("Muestra ventana con proveedores disponibles.")
                              .skip();
        // The name has two controls on one field: this text, and the entry below that is shown
        // only for suppliers whose name is keyed by hand.
        const int shownName = w.string("?CPD:NOMBRE").use(ui::bindField(doc_.header, C::NOMBRE));
        w.prompt("?Prompt:NOMBREEVENTUAL", "Nombre:");
        name_ = w.entry("?CPD:NOMBRE:Entry", "@s60")
                    .use(ui::bindField(doc_.header, C::NOMBRE))
                    .tip("Nombre Proveedor o Cliente");
        rif_ = w.entry("?CPD:RIF", "@s25").use(ui::bindField(doc_.header, C::RIF)).tip("Identificador Fical 1");
        address_ = w.entry("?CPD:DIRECCION", "@s120").use(ui::bindField(doc_.header, C::DIRECCION));
        w.prompt("?Prompt:CODRESPCOMP", "Responsable:");
        responsible_ = w.entry("?CPD:CODRESPCOMP", "@s15")
                           .use(ui::bindField(doc_.header, C::CODRESPCOMP))
                           .required()
                           .requiredMark()
                           .alert(key::F2);
        responsibleButton_ = w.button("?BuscarResponsable", "").image("buscar.ico").skip();
        const int responsibleName = w.string("?CPD:NOMRESPCOMP").use(ui::bindField(doc_.header, C::NOMRESPCOMP));
        w.prompt("?Prompt:CENTROCOSTO", "C.Costo:");
        centre_ = w.entry("?CPD:CENTROCOSTO", "@s60").use(ui::bindField(doc_.header, C::CENTROCOSTO)).alert(key::F2);
        centreButton_ = w.button("?BuscarCentro", "").image("buscar.ico").skip();
        w.prompt("?Prompt:NUMCOMPRA", t.caption);
        number_ = w.entry("?GLO:NUMCOMPRA", "@s30").use(ui::bindText(doc_.number, 20));
        w.prompt("?Prompt:NROCONTROLCOMPRA", "Control fiscal:");
        fiscal_ = w.entry("?CPD:NROCONTROLCOMPRA", "@s30")
                      .use(ui::bindField(doc_.header, C::NROCONTROLCOMPRA))
                      .tip("Numero de Control Compra");
        w.prompt("?Prompt:CODALMREC", "Almacen o depósito:");
        warehouse_ = w.entry("?GLO:CODALMREC", "@s2")
                         .use(ui::bindText(doc_.warehouse, 2))
                         .required()
                         .requiredMark()
                         .alert(key::F2);
        warehouseButton_ = w.button("?BuscarAlmacen", "").image("buscar.ico").skip();
        w.string("?ALM:NOMBRE").use(warehouseName_, 35);
        w.prompt("?Prompt:FECHA", "Fecha:");
        w.string("?GLO:FECHA").picture("@d06b").use(date_);
        totals_.declare(w);
        list_ = w.list("?Browse:1").tip("Lista de registros").alert(key::ESC).alert(key::SHIFT_TAB).alert(key::ENTER);
        // The loads and the balance answer from any field, not only the code and the list.
        for (int k : {key::F3, key::F4, key::F5, key::F6, key::F9, key::F10}) w.alert(k);
        using D = core::DETMOVML_Record::F;
        attachLines(list_)
            .AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s60")
            .AddField(DET, D::CANTIDAD, "Cantidad", "@n12.3")
            .AddField(DET, D::PRECOSUNI, "Costo Unit", "@n12.2")
            .AddField(DET, D::IMPPOR, "% Impuesto", "@n6.2")
            .AddField(DET, D::MONTOIMP, "Monto Impuesto", "@n12.2")
            .AddField(DET, D::TOTAL, "Sub total", "@n12.2")
            .AddColumn("Total", "@n12.2", [] { return (DET.TOTAL.get() + DET.MONTOIMP.get()).toString(2); })
            .AddField(DET, D::NROSNEDET, "Documento origen", "@s20")
            .AddHidden(DET, D::FECHORA);
        // Typed on the list or into it, the text goes to the first line at or after it.
        w.prompt("?Prompt:Locator", "&Buscar:");
        lines().AddLocator(linesOrder(), ui::LocatorKind::Entry, w.entry("?Locator", "@s20").use(located_, 20));
        w.string("?Ayuda").text(
            "Indique el código del producto.[Teclas del Cursor] para salir de incluir o modificar.[Esc] para "
            "Totalizar. [Insert] en código para agregar.");
        insert_ = w.button("?Insert", "&Agregar");
        change_ = w.button("?Change", "&Modificar");
        delete_ = w.button("?Delete", "&Borrar");
        totalize_ = w.button("?Totalizar", "&Totalizar");
        balance_ = w.button("?Saldos", "Saldos").tip("[F9] Saldo del proveedor");
        hold_ = w.button("?Guardar", "&Guardar").tip("Guardar como factura en espera");
        reprint_ = w.button("?Imprimir", "&Imprimir").tip("Reimpresión último documento");
        inventory_ = w.button("?Inventario", "In&ventario").tip("Consultar productos y servicios");
        replacements_ = w.button("?Reemplazos", "Reemplazos").tip("Reemplazos del producto de la línea");
        equivalences_ = w.button("?Equivalencias", "Equivalencias").tip("Equivalencias del producto de la línea");
        loadRequest_ = w.button("?Solicitud", "Solicitud").tip("[F3] Cargar una solicitud de precios");
        loadOrder_ = w.button("?ODC", "&ODC").tip("[F4] Cargar una orden de compra");
        loadNote_ = w.button("?NE", "&N/E").tip("[F5] Cargar una nota de entrega");
        loadCustomerOrder_ = w.button("?Pedidos", "P&edidos").tip("[F6] Cargar un pedido de un cliente");
        loadHeld_ = w.button("?CompraEspera", "Compra espera").tip("[F10] Cargar una factura en espera");
        daySummary_ = w.button("?ResumenDia", "Resume dia").tip("[F7] Compras del día");
        monthSummary_ = w.button("?ResumenMes", "Resumen mes").tip("[F8] Compras del mes");
        quit_ = w.button("?Salir", "&Salir");
        menu_ = std::make_unique<core::LineMenu>(lines(), insert_, change_, delete_);
        firstField_ = supplier_;
        // Back a field with Esc or Up; an order's or a request's number is its
        // counter, so the walk passes over it. The warehouse goes on as Tab.
        const bool counted = kind_ == Kind::Order || kind_ == Kind::PriceRequest;
        walkHeader({{responsible_, supplier_, 0, false, false},
                    {name_, supplier_, 0, false, false},
                    {rif_, name_, 0, false, false},
                    {address_, rif_, 0, false, false},
                    {centre_, supplier_, 0, false, false},
                    {number_, centre_, 0, false, false},
                    {fiscal_, counted ? centre_ : number_, 0, false, false},
                    {warehouse_, counted ? supplier_ : number_, list_, true}});
        // Ctrl+' brings back what these held in the last document stored.
        const HeaderTotals::Kept& sums = totals_.kept();
        RegisterHistory({sums.taxA, sums.taxB, sums.taxC, sums.tax2, sums.tax3, shownName, name_, rif_, address_,
                         responsible_, responsibleName, centre_, fiscal_, sums.gross});
        menu_->AddViewer("Ver Seriales", [this] { core::VerSerialesFor(doc_.control); });
        menu_->AddViewer("Ver Foto", [] { core::MuestraFoto(); });
        menu_->AddViewer("Info Producto", [] { queries::ConsultaProducto(); });
        menu_->AddViewer("Ver Ampliada", [] { VerAmpliadaCompras(); });
    }

    int Init() override {
        // The document is set up before the base opens the window, so whatever the base does in
        // Init already finds the right kind. The request left by the caller is cleared as well,
        // since this window is not opened to select or insert a record.
        doc_ = PurchaseInput{};
        doc_.kind = kind_;
        ui::GlobalRequest = 0;
        return DocumentWindow::Init();
    }

    void opened() override {
        totals_.opened();
        // Only invoices ask for a responsible person. The check on entering the cost centre and
        // the field chosen after the supplier follow the same condition, so the three must change
        // together.
        if (kind_ != Kind::Invoice) {
            window.hide(responsible_);
            window.hide(responsibleButton_);
        }
        newDocument();
        Select(supplier_);
    }

    int TakeSelected() override {
        const int f = Field();
        // Reaching the supplier field is what drops the pending document. Each Select(supplier_)
        // elsewhere in this class therefore also means starting again, and must not be used just
        // to move the focus.
        if (f == supplier_) {
            newDocument();
            return level::Benign;
        }
        // The field is checked on entering the next one, so it cannot be passed over with the
        // mouse. Other kinds have the responsible field hidden and are let through.
        if (f == centre_ && kind_ == Kind::Invoice && clipped(doc_.header.CODRESPCOMP.get()).empty()) {
            ui::Warn("Debe indicar el responsable de la compra.");
            Select(responsible_);
            return level::Notify;
        }
        if (f == warehouse_ && doc_.number.empty()) {
            ui::Warn("Debe indicar el nro. del documento.");
            Select(number_);
            return level::Notify;
        }
        // The lines start only when the list really holds the focus. A selection event for the
        // list that arrives after the focus has moved on falls through to the base.
        if (f == list_ && window.focus() == list_) return enterLines();
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == supplier_) return supplierAccepted();
        if (f == searchSupplier_) return searchSupplier();
        if (f == newSupplier_) return addSupplier();
        // One handler serves the entry and its button. The argument tells them apart: the button
        // opens the list at once, while the entry first tries the code that was typed.
        if (f == responsible_ || f == responsibleButton_) return responsibleAccepted(f == responsibleButton_);
        if (f == centreButton_) return centreChosen();
        if (f == number_) return numberAccepted();
        if (f == warehouse_ || f == warehouseButton_) return warehouseAccepted(f == warehouseButton_);
        if (f == balance_) return showBalance();
        if (f == hold_) return hold();
        if (f == reprint_) return reprint();
        if (f == loadOrder_) return load(Source::Order);
        if (f == loadNote_) return load(Source::DeliveryNote);
        if (f == loadHeld_) return load(Source::HeldInvoice);
        if (f == loadRequest_) return load(Source::PriceRequest);
        if (f == loadCustomerOrder_) return load(Source::CustomerOrder);
        if (f == inventory_) return around([] { Inventario_Fac_Brw_Comp(); });
        if (f == replacements_) return relations(core::Reemplazos_Brw);
        if (f == equivalences_) return relations(core::Equivalencias_Brw);
        if (f == daySummary_) return summary(core::ResumenDiario);
        if (f == monthSummary_) return summary(core::ResumenMes);
        if (f == quit_) return leave(std::string("¿Desea salir totalmente del módulo de ") + textsOf(kind_).word + "?");
        // What is not handled above, such as the line buttons and the totals button, goes to the
        // shared document window, which comes back through the overrides below.
        return DocumentWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        if (f == list_ && k == key::MOUSE_RIGHT) {
            menu_->Prepare(!doc_.supplier.empty());
            return DocumentWindow::TakeAlertKey();
        }
        if (k == key::F9) return showBalance();
        if (k == key::F4) return load(Source::Order);
        if (k == key::F5) return load(Source::DeliveryNote);
        if (k == key::F3) return load(Source::PriceRequest);
        if (k == key::F6) return load(Source::CustomerOrder);
        // Follows the button, which newDocument hides for the other kinds. Without the test the
        // key would still load held invoices there.
        if (k == key::F10 && kind_ == Kind::Invoice) return load(Source::HeldInvoice);
        // The keys above work from any field. These are tied to the supplier field, because F2 and
        // Insert mean something else in other places.
        if (f == supplier_) {
            if (k == key::F2) return searchSupplier();
            if (k == key::INSERT) return addSupplier();
            if (kind_ == Kind::Invoice && k == key::F7) return summary(core::ResumenDiario);
            if (kind_ == Kind::Invoice && k == key::F8) return summary(core::ResumenMes);
        }
        if (f == responsible_ && k == key::F2) return responsibleAccepted(true);
        if (f == centre_ && k == key::F2) return centreChosen();
        if (f == warehouse_ && k == key::F2) return warehouseAccepted(true);
        return DocumentWindow::TakeAlertKey();
    }

    void Reset(bool force) override {
        // The totals come before the base redraws, so the sums and the line count shown belong to
        // the lines as they now are.
        showTotals();
        BrowseWindow::Reset(force);
    }

private:
    // Another window with the screen's values taken first and the window refreshed after.
    template <class Run>
    int around(Run run) {
        // Takes the typed values in before another window opens. The Reset afterwards redraws from
        // the fields, and anything still only on the screen would be lost.
        Update();
        run();
        Reset(true);
        return level::Notify;
    }
    // The replacements or equivalences of the highlighted line's product.
    int relations(void (*list)()) {
        // The product code comes from the DET buffer, so there must be a highlighted line before
        // it is read. With none, the focus just goes back to the list.
        if (core::highlightedLine(lines(), lines_)) {
            DCT.CODORG = clipped(DET.CODPRO.get());
            return around(list);
        }
        Select(list_);
        return level::Notify;
    }
    // The day's or month's purchases, then back to the lines or the supplier.
    int summary(void (*run)()) {
        GLO.TIPREG = doc_.registerType;  // the summaries are of GLO:TIPREG's register
        around(run);
        Select(doc_.supplier.empty() ? supplier_ : list_);
        return level::Notify;
    }

    // A new pending document: the old one dropped, a new control number.
    void newDocument() {
        // Must come before doc_ is replaced: the pending document is identified by doc_.control,
        // and the next line wipes it.
        const std::string control = clipped(takeControl());  // the old document's lines dropped first
        doc_ = PurchaseInput{};
        doc_.kind = kind_;
        doc_.control = control;
        // The supplier's buffer is shared. Emptied here, it cannot make eventual() answer for the
        // supplier of the previous document.
        core::PROCLIML.buffer().clear();
        BGLO.GRABO = 0;
        GLO.INSERTAR = 0;
        date_ = DCT.FECHAPROCESO;
        core::GLO.FECHA = DCT.FECHAPROCESO;
        doc_.header.TIPTRAN = textsOf(kind_).type;
        opensLine_ = true;
        // Hidden again for every new document, because the previous supplier may have been one
        // whose name is keyed by hand. supplierChosen shows them when they are needed.
        for (int c : {name_, rif_, address_}) window.hide(c);
        // An empty document has nothing to total. The button comes back when a line form closes or
        // when a load is done.
        window.disable(totalize_);
        window.disable(insert_);
        window.setEnabled(hold_, kind_ == Kind::Invoice);
        window.setVisible(loadHeld_, kind_ == Kind::Invoice);
        window.setVisible(daySummary_, kind_ == Kind::Invoice);
        window.setVisible(monthSummary_, kind_ == Kind::Invoice);
        if (kind_ == Kind::Order || kind_ == Kind::PriceRequest) {
            data::RecordFile& p = core::PARAMEML.file();
            p.buffer().clear();
            PAR.CONTROL = 1;
            // Orders and requests take their number from the counters in the parameters row with
            // CONTROL 1. The counter is only read here and not advanced. A row that cannot be read
            // counts as 0.
            const long n = p.get(PAR.KEYPAR01) == 0 ? long(kind_ == Kind::Order ? PAR.NROINIODC : PAR.NROINISOL) : 0;
            char text[16];
            // Pads to six digits, so counter 42 shows as "000042". The entry is then disabled,
            // because this number is not the user's to choose.
            std::snprintf(text, sizeof text, "%06ld", n);
            doc_.number = text;
            window.disable(number_);
            // The last value that fits six digits already counts as exhausted. The window is told
            // to close, and the rest of the setup still runs on the way out.
            if (n >= 999999) {
                ui::Warn(kind_ == Kind::Order ? "Se ha excedido el contador de Orden de Compra"
                                              : "Se ha excedido el contador de Solicitud de precio");
                PostClose();
            }
        }
        warehouseName_.clear();
        // A user without the right works in the imposed warehouse; none imposed
        // leaves the choice open rather than blocking every purchase.
        if (DCT.ACTDEPOSITOCOM != 1 && !clipped(DCT.VALDEPOSITOCOM.str()).empty()) {
            // Warehouse codes have two characters, so a longer configured value is cut: "012"
            // becomes "01". The entry is locked below even if no such warehouse exists, and the
            // name then says so.
            doc_.warehouse = clipped(DCT.VALDEPOSITOCOM.str()).substr(0, 2);
            readWarehouse();
            if (warehouseName_.empty()) warehouseName_ = " *** NO EXISTE ***";
            window.disable(warehouse_);
            window.hide(warehouseButton_);
        }
        // The control has changed, so the browse has to start over. Otherwise it would still show
        // the rows of the document before.
        lines().ResetFromTop();
        Reset(true);
    }

    // Puts the name next to the code as a side effect. An unknown code empties the name, so it
    // never shows the warehouse read before.
    bool readWarehouse() {
        const bool found = DocumentWindow::readWarehouse(doc_.warehouse);
        warehouseName_ = found ? clipped(ALM.NOMBRE.get()) : std::string();
        return found;
    }

    void showTotals() {
        ui::BusyWhile busy;  // every line of the document, not the page
        totals_.refresh(doc_.control);
        lines_ = totals_.lines();  // the family's count, which its keys read
    }

    // A supplier record whose name starts with "?" is a general one: the real name, RIF and
    // address are keyed in the document. The answer comes from the PRO buffer, so the supplier
    // must have been read first.
    bool eventual() const { return clipped(PRO.NOMBRE.get()).starts_with("?"); }

    int supplierChosen(bool withBoxes) {
        takeSupplier(doc_.header);
        // These suppliers go straight to the name entry, so the alert and birthday messages below
        // are not shown for them.
        if (eventual()) {
            for (int c : {name_, rif_, address_}) window.setVisible(c, true);
            Reset(true);
            Select(name_);
            return level::Notify;
        }
        for (int c : {name_, rif_, address_}) window.hide(c);
        if (withBoxes) {
            const std::string message = clipped(PRO.MENSAFACTURAR.get());
            if (!message.empty()) ui::Message("Alerta: " + message, ui::TITLE_ALERT);
            const std::int32_t today = rt::today();
            if (sameDayAndMonth(PRO.FECNACCONTACTO, today))
                ui::Message("El contacto en el proveedor seleccionado está de cumpleaños..", ui::TITLE_DONE);
            if (sameDayAndMonth(PRO.FECNACGERENTE, today))
                ui::Message("El gerente en el proveedor seleccionado está de cumpleaños..", ui::TITLE_DONE);
        }
        Reset(true);
        // The responsible field is hidden for every kind but invoices, so the others go on to the
        // cost centre.
        Select(kind_ == Kind::Invoice ? responsible_ : centre_);
        return level::Notify;
    }

    int supplierAccepted() {
        Update();
        const std::string code = doc_.supplier;
        if (code.empty()) return level::Notify;
        // A code that is not found opens the search and does not give an error, so a mistyped code
        // leads directly to the list.
        if (!readSupplier(code)) return searchSupplier();
        return supplierChosen(true);
    }

    int searchSupplier() {
        Update();
        ui::GlobalRequest = ui::SelectRecord;
        core::SelecProveedores();
        if (ui::GlobalResponse != ui::RequestCompleted) {
            Select(supplier_);
            return level::Notify;
        }
        doc_.supplier = clipped(PRO.CODIGO.get());
        readSupplier(doc_.supplier);
        return supplierChosen(true);
    }

    int addSupplier() {
        ui::clearKeyAliases();
        ui::GlobalRequest = ui::InsertRecord;
        Proveedores_Frm();
        // The form answers the code of the supplier it stored in GLO:CODIGO.
        if (ui::GlobalResponse == ui::RequestCompleted) doc_.supplier = clipped(GLO.CODIGO.str());
        // Both have to hold: the form was completed and its supplier can be read back. Otherwise
        // the focus returns to the supplier field.
        if (ui::GlobalResponse != ui::RequestCompleted || !readSupplier(doc_.supplier)) {
            Select(supplier_);
            return level::Notify;
        }
        // No messages for a supplier that was entered a moment ago. The focus it sets is then
        // moved to the number, except for a supplier keyed by hand, whose name still has to be
        // filled in.
        supplierChosen(false);
        if (!eventual()) Select(number_);
        return level::Notify;
    }

    int responsibleAccepted(bool pick) {
        Update();
        data::RecordFile& v = core::VENDEDORES.file();
        v.buffer().clear();
        VEN.CODVEN = clipped(doc_.header.CODRESPCOMP.get());
        // The typed code is tried first, and the list opens only when it is unknown or the user
        // asked for it. Either way the VEN buffer ends on the person to be used, which is where
        // the code and name are copied from below.
        if (pick || v.get(VEN.KEYVEN01) != 0) {
            ui::GlobalRequest = ui::SelectRecord;
            SeleccResponsable();
            if (ui::GlobalResponse != ui::RequestCompleted) {
                // Only the name is cleared. The code stays in the entry, so the user can correct
                // it there.
                doc_.header.NOMRESPCOMP = "";
                Reset(true);
                Select(responsible_);
                return level::Notify;
            }
        }
        doc_.header.CODRESPCOMP = VEN.CODVEN.get();
        doc_.header.NOMRESPCOMP = VEN.NOMBRE.get();
        Reset(true);
        Select(centre_);
        return level::Notify;
    }

    int centreChosen() {
        pickCentre(doc_.header, number_);
        return level::Notify;
    }

    // A supplier's invoice (or received delivery note) number is its own once.
    int numberAccepted() {
        Update();
        const std::string number = doc_.number;
        if (doc_.supplier.empty()) {
            Select(supplier_);
            return level::Notify;
        }
        if (number.empty()) {
            Select(number_);
            return level::Notify;
        }
        // Orders and requests get their number from a counter, and returns are not checked, so
        // only the two documents numbered by the supplier are looked up.
        if (kind_ == Kind::Invoice || kind_ == Kind::DeliveryNote) {
            const std::string type = kind_ == Kind::Invoice ? "FAC" : "N/E";
            data::RecordFile& h = core::CPDOCUML.file();
            // The lookup needs the CPDOCUML buffer for its key, so the contents are saved first
            // and put back before the result is acted on, whether the number was taken or not.
            data::Record keep(h.buffer().def());
            keep.copyFrom(h.buffer());
            h.buffer().clear();
            CPD.TIPREG = 0;
            CPD.CODIGO = doc_.supplier;
            CPD.TIPTRAN = type;
            CPD.NUMREF = number;
            bool taken = false;
            // The file is positioned at the first key at or after the one wanted, so a single read
            // is enough. Each part still has to be compared: when looking for 00123, the row found
            // may well be 00124 or another supplier's.
            if (h.setKeyFrom(CPD.KEYCPD03) == 0 && h.next() == 0)
                taken = CPD.TIPREG == 0 && CPD.CODIGO.get() == doc_.supplier && clipped(CPD.TIPTRAN.get()) == type &&
                        clipped(CPD.NUMREF.get()) == number;
            h.buffer().copyFrom(keep);
            if (taken) {
                ui::Warn("Nro. de documento ya existe.");
                doc_.number.clear();
                Reset(true);
                Select(number_);
                return level::Notify;
            }
        }
        return level::Benign;
    }

    int warehouseAccepted(bool pick) {
        Update();
        std::string code = doc_.warehouse;
        // A single digit is completed to the two characters of the code: "3" becomes "03". A
        // single letter is left as typed.
        if (code.size() == 1 && code[0] >= '0' && code[0] <= '9') doc_.warehouse = "0" + code;
        // When the list is asked for, the typed code is not even tried. After a choice
        // readWarehouse runs once more, because the name beside the code has to follow it.
        if (pick || !readWarehouse()) {
            if (!lookUpWarehouse(doc_.warehouse, true, SelectDepostioCompra)) {
                Select(warehouse_);
                return level::Notify;
            }
            readWarehouse();
        }
        Reset(true);
        Select(list_);
        return level::Notify;
    }

    // Leaving the warehouse entry with the keys of the header walk counts as accepting it, so the
    // code is checked in the same way as when it is accepted directly.
    int walkedOn(int /*field*/) override { return warehouseAccepted(false); }
    void dropPending() override { dropDocument(doc_.control); }
    std::string pendingControl() const override { return doc_.control; }

    // Says whether lines may be entered yet, with 0 meaning yes. The checks follow the order of
    // the header. A missing warehouse opens the list directly, where a missing supplier or number
    // gets a warning.
    int headerRefused() override {
        if (doc_.supplier.empty()) {
            ui::Warn("No a indicado el código del proveedor.");
            Select(supplier_);
            return level::Notify;
        }
        if (doc_.number.empty()) {
            ui::Warn("Debe indicar el nro. del documento.");
            Select(number_);
            return level::Notify;
        }
        if (doc_.warehouse.empty()) return warehouseAccepted(true);
        return 0;
    }

    std::function<void()> lineForm() const override {
        // Captures the window and not a copy of the document, so each run of the form gets doc_ as
        // it is at that moment. The function must not be kept beyond the life of the window.
        return [this] { purchaseLine(doc_); };
    }
    int lineRefused(int) override {
        if (!doc_.supplier.empty()) return 0;
        Select(supplier_);
        return level::Notify;
    }
    void lineClosed() override { window.enable(totalize_); }

    int totalsRefused() override {
        Update();
        // The sums are refreshed before any test, because all the checks on serials, lines and
        // amounts read them.
        showTotals();
        if (kind_ == Kind::Invoice && totals_.sums().missingSerials != 0) {
            ui::Warn("Existen productos a los cuales no se le han asignados los seriales.");
            Select(list_);
            return level::Notify;
        }
        if (doc_.supplier.empty()) {
            ui::Warn("No ha indicado el código del proveedor.");
            Select(supplier_);
            return level::Notify;
        }
        if (doc_.number.empty()) {
            ui::Warn("No ha indicado el número del documento.");
            Select(number_);
            return level::Notify;
        }
        if (doc_.warehouse.empty()) {
            ui::Warn("No ha indicado el número del depósito.");
            Select(warehouse_);
            return level::Notify;
        }
        // With no lines there is nothing to lose, so it goes back to the supplier without a
        // question, and a new document starts.
        if (lines_ == 0) {
            Select(supplier_);
            return level::Notify;
        }
        // Zero is accepted and only a negative gross is questioned; lines of 100.00 and -150.00
        // give -50.00 and ask. Answering yes moves to the supplier field, and that is what drops
        // the document. Delivery notes and price requests are not held to this.
        if (kind_ != Kind::DeliveryNote && kind_ != Kind::PriceRequest && totals_.sums().gross < rt::Decimal()) {
            if (ui::Confirm("Desea Ud. anular la carga de esta transacción ?"))
                Select(supplier_);
            else
                Select(list_);
            return level::Notify;
        }
        return 0;
    }
    bool runTotals() override {
        // The header is completed before the totals window opens, since that window works on doc_.
        // The bases come back from the same call and travel with the document.
        doc_.bases = completeHeader(doc_.header, totals_.sums());
        BGLO.GRABO = 0;
        // When the totals are left without storing, the control is kept, so the lines stay pending
        // and the user can go on with them.
        if (!totalPurchase(doc_)) return false;
        doc_.control.clear();  // its lines are the stored document's now
        return true;
    }
    void totalsClosed() override { Reset(true); }
    int nextDocument() override {
        newDocument();
        Select(supplier_);
        return level::Notify;
    }

    // "&Guardar": the invoice on hold under its own control number.
    int hold() {
        Update();
        showTotals();
        // The same limits as for the totals, an empty document or a negative gross, but without a
        // message or a question.
        if (lines_ == 0 || totals_.sums().gross < rt::Decimal()) {
            Select(supplier_);
            return level::Notify;
        }
        completeHeader(doc_.header, totals_.sums());
        const bool yes = ui::Message("Desea guardar como factura en espera.", ui::TITLE_CONFIRM, rt::Icon::Question,
                                     rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES;
        if (!yes) {
            Select(list_);
            return level::Notify;
        }
        const core::Saved<PurchaseWritten> r = holdInvoice(doc_);
        // On failure the control is not cleared, so the document remains pending with its lines
        // and can be tried again.
        if (!r.saved.stored) {
            core::showFailure(r.saved);
            Select(list_);
            return level::Notify;
        }
        GLO.NUMFAC = core::Long(std::stol(r.saved.number));
        ui::Notice(heldNotice(r.saved.number));
        doc_.control.clear();  // the held invoice keeps its lines
        GLO.CONTROL = "";
        newDocument();
        Select(supplier_);
        return level::Notify;
    }

    // A stored document's lines into the pending one, after its question.
    int load(Source source) {
        // Takes the typed header values into doc_ first, because loadEarlier decides from the
        // document whether a supplier has been entered. Each outcome then only settles where the
        // focus goes; the lines are redrawn for a completed load alone.
        Update();
        switch (loadEarlier(source, doc_)) {
        case Loaded::NoSupplier:
        case Loaded::Unreadable: Select(supplier_); break;
        case Loaded::NothingChosen: Select(doc_.supplier.empty() ? supplier_ : list_); break;
        case Loaded::Declined: {
            // An order or a note declined goes back to the lines only once the supplier and the number are in.
            const bool header = !doc_.supplier.empty() && !doc_.number.empty();
            const bool own = source == Source::Order || source == Source::DeliveryNote;
            // Price requests, customer orders and held invoices return to the list when declined.
            // An order or note does so only with the header filled in; otherwise the supplier
            // field is selected and a new document begins.
            Select(!own || header ? list_ : supplier_);
            break;
        }
        case Loaded::Done:
            lines().ResetFromTop();
            Reset(true);
            // Loaded lines count like keyed ones, so the totals button is enabled here as
            // lineClosed does after the line form.
            window.enable(totalize_);
            Select(list_);
            break;
        }
        return level::Notify;
    }

    // "&Imprimir": the station's last document of the kind printed again. The
    // pending document is dropped by the new one, so no line is left behind.
    int reprint() {
        reprintLast(kind_);
        newDocument();
        Select(supplier_);
        return level::Notify;
    }

    int showBalance() {
        Update();
        if (doc_.supplier.empty()) {
            ui::Warn("No a indicado el código del proveedor.");
            Select(supplier_);
            return level::Notify;
        }
        // The ageing is measured from the process date the program works with, which may differ
        // from the computer's own date.
        const std::vector<OpenDocument> docs = supplierAgeing(doc_.supplier, DCT.FECHAPROCESO);
        Saldos(docs);
        // Resumes at the first header field still empty and, when nothing is missing, at the
        // lines. The supplier is known to be filled at this point.
        if (doc_.number.empty())
            Select(number_);
        else if (doc_.warehouse.empty())
            Select(warehouse_);
        else
            Select(list_);
        return level::Notify;
    }

    Kind kind_;
    // The document keyed: its kind and control from its start, the header's
    // values taken as it goes to its totals, which fill their part.
    PurchaseInput doc_;
    HeaderTotals totals_;
    std::unique_ptr<core::LineMenu> menu_;
    std::int32_t date_ = 0;
    std::string warehouseName_, located_;
    // Control numbers given by the window when each control is declared. They are what Field() is
    // compared with.
    int supplier_ = 0, newSupplier_ = 0, searchSupplier_ = 0, name_ = 0, rif_ = 0, address_ = 0, responsible_ = 0,
        responsibleButton_ = 0, centre_ = 0, centreButton_ = 0, number_ = 0, fiscal_ = 0, warehouse_ = 0,
        warehouseButton_ = 0, balance_ = 0, hold_ = 0, reprint_ = 0, inventory_ = 0, replacements_ = 0,
        equivalences_ = 0, daySummary_ = 0, monthSummary_ = 0, loadOrder_ = 0, loadNote_ = 0, loadHeld_ = 0,
        loadRequest_ = 0, loadCustomerOrder_ = 0, quit_ = 0;
};

}  // namespace

void Compras_Frm() {
    buymod().ownWindow("Compras_Frm");
    // One list serves both loops, so a file added here is opened and closed without further
    // changes. The windows opened from this one also work on these files.
    const std::vector<const core::FileHandle*> files = {&core::ALMACEN,  &core::AMPLIADA,        &core::CPDOCUML,
                                                        &core::DETMOVML, &core::PARAMEML,        &core::INVENTML,
                                                        &core::SERIALES, &core::TEMPDETSERIALES, &core::CENTROSCOSTOS,
                                                        &core::PROCLIML, &core::VENDEDORES};
    for (const core::FileHandle* f : files) f->access().Open();
    {
        // The kind is fixed when the window is made, from the two globals set before the call. The
        // scope ends the window before the files are closed, because its destruction must not come
        // after them.
        PurchaseWindow w(documentKind(GLO.MOVIMIENTO, GLO.TIPCOMPRA));
        w.Run();
    }
    // Closed in the reverse of the opening order.
    for (auto it = files.rbegin(); it != files.rend(); ++it) (*it)->access().Close();
}

}  // namespace clinora::purchases
