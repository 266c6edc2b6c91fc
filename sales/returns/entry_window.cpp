// The return entry windows (sales and purchase twins in one class), the
// return line form and the pickers of the returned document.
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/document_window.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/run.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/forms/reprint/reprint.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "core/startup/startup.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/rt/value.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/popup.hpp"
#include "platform/ui/render.hpp"
#include "queries/queries.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"
#include "sales/keying/shared.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/returns/returns.hpp"
#include "sales/saving/saving.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales::returns {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using rt::clipped;

// --- the pickers ---

class SourcePicker : public ui::BrowseWindow {
public:
    // Two linked lists: the documents of one side and kind, and under them the lines of the
    // highlighted one. The user's choice stays in the ACP: buffer, where runPicker takes its
    // control. `notes` and `side` are fixed for the window's life and steer columns, filters and
    // texts.
    SourcePicker(bool deliveryNotes, std::uint8_t side)
        : BrowseWindow(deliveryNotes ? "SeleccNE" : "SeleccFacturaCompraVentas"),
          notes_(deliveryNotes),
          side_(side),
          headers_(declare()),
          lines_(window.list("?Browse:2").tip("Examinando registros").statusText("Examinando registros").id()),
          hdr_(*this, headers_, CPDALIAS.access(), &CPDALIAS.relate()),
          det_(*this, lines_, DETMOVML.access(), &DETMOVML.relate()) {
        ui::Window& w = window;
        if (notes_) w.setTransparency(90);  // the delivery-note picker lets the return show through
        party_ = w.button("?Party", side_ != 0 ? "&Cliente" : "&Proveedor")
                     .tip(notes_ ? "Permite seleccionar un cliente o|proveedor"
                                 : "Permite seleccionar un cliente |o proveedor, en particular");
        select_ = w.button("?Select", "S&eleccionar").isDefault();
        CloseControl = w.button("?Close", "&Salir");
        using H = CPDOCUML_Record::F;
        std::vector<parties::TableColumn> columns{{"Operación", "@s10", H::TIPTRAN}, {"Número", "@s20", H::NUMREF}};
        // Delivery notes lack the fiscal number here and the regime column below.
        if (!notes_) columns.push_back({"Fiscal", "@n06", H::COM_FISCAL});
        columns.push_back({"Fecha", "@d06", H::FECEMIS});
        columns.push_back({"Nombre", "@s60", 0, [this] { return name(); }});
        columns.push_back({"Total", "@n12.2", H::MONTOTOT});
        if (!notes_) columns.push_back({"Tipo Doc", "@s19", 0, [] { return regime(); }});
        parties::addColumns(hdr_, ACP, columns);
        hdr_.AddHidden(ACP, H::CONTROL);
        const int order = hdr_.AddSortOrder(ACP.KEYCPD12);
        // The two ranges fix the leading parts of the key, side and kind, in this order. The
        // document number comes next in the key, which lets the locator search by number within
        // them.
        hdr_.AddRange(order, [this] { return std::to_string(int(side_)); });
        hdr_.AddRange(order, [this] { return std::string(notes_ ? "N/E" : "FAC"); });
        hdr_.AddOrderFilter(order, [this] { return listed(); });
        hdr_.AddLocator(order, ui::LocatorKind::Entry, number_);
        hdr_.SelectControl = select_;
        // The line list is ranged on control_, so the control is copied before that list is reset.
        // Until Init has finished, ready_ holds the reset back and Init does it once itself.
        hdr_.OnNewRow = [this] {
            control_ = ACP.CONTROL.get();
            if (ready_) det_.ResetFromTop();
            window.enable(select_);
        };
        SortSettings = &librarySettings();
        using D = DETMOVML_Record::F;
        parties::addColumns(det_, DET,
                            {{"Código", "@s15", D::CODPRO},
                             {"Descripción", "@s40", D::DESCRIP1},
                             {"Cantidad", "@n15.2", 0, [this] { return balance().toString(); }},
                             {"Precio Unit.", "@n15.2", D::PRECOSUNI},
                             {"Total", "@n15.2", D::TOTAL}});
        const int byLine = det_.AddSortOrder(DET.KEYDET01);
        det_.AddRange(byLine, [this] { return control_; });
        // Components of a compound line are left out in both modes. Lines marked as returned are
        // hidden for invoices only.
        det_.AddOrderFilter(byLine, [this] { return DET.COMPONENTE == 0 && (notes_ || DET.DEVUELTA == 0); });
        det_.AddLocator(byLine, ui::LocatorKind::Step);  // on the line's stamp
    }

    int Init() override {
        const std::int32_t today = rt::today();
        from_ = to_ = today;
        // The span of party codes starts wide open, so a party picked in an earlier run does not
        // narrow this one; pickParty narrows it.
        RGLO.codigocliente1 = "";
        RGLO.codigocliente2 = "ZZZZZZZZZZZZZZZZZZZ";
        RGLO.TIPTRAN = notes_ ? "N/E" : "FAC";
        RGLO.NUMFACESP = "";
        int rc = BrowseWindow::Init();
        // When the base refuses to start, ready_ stays false and the line list is not filled.
        if (rc != level::Benign) return rc;
        ready_ = true;
        det_.ResetFromTop();
        return rc;
    }

    int TakeSelected() override {
        // A document can be chosen only from the upper list: moving into its lines disables the
        // button, and coming back enables it if there is a row.
        if (Field() == lines_) window.disable(select_);
        if (Field() == headers_) window.setEnabled(select_, hdr_.Records() > 0);
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == process_) {
            // From here on listed() goes by the two dates instead of today alone.
            processed_ = true;
            hdr_.ResetFromTop();
            Select(headers_);
            return level::Notify;
        }
        if (Field() == party_) return pickParty();
        // The number is looked up on file, not in the list: one that exists but lies outside the
        // dates or the party gets no message here.
        if (Field() == number_ && !exists(window.value(number_))) {
            ui::Message("Número del documento no existe", "Mensaje de advertencia", rt::Icon::Exclamation);
            numref_.clear();
            window.setText(number_, "");
            Select(headers_);
            hdr_.ResetFromTop();
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        if (Field() == headers_ && KeyCode() == key::F3) return pickParty();
        // Enter in a date chooses the highlighted invoice, as "Seleccionar" does.
        if ((Field() == dates_[0] || Field() == dates_[1]) && KeyCode() == key::ENTER) {
            // The key does nothing while the button cannot be used, as when no row is highlighted.
            // Otherwise a click is fed through the window, so it takes the same path as the user's
            // own.
            if (window.focusable(select_)) {
                ui::Input click;
                click.kind = ui::Input::Kind::Click;
                click.control = select_;
                window.apply(click);
            }
            return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    int declare() {
        ui::Window& w = window;
        w.props().title = notes_ ? "Notas de entrega" : "Facturas";
        if (!notes_) {
            const int g = w.group("?Group", "Mostrar transacciones").id();
            w.prompt("?Prompt:from", "Fecha desde:", g);
            dates_[0] = w.entry("?loc:fechadesdes", "@d06b", g).use(from_).alert(key::ENTER).id();
            w.prompt("?Prompt:to", "hasta:", g);
            dates_[1] = w.entry("?loc:fechahasta", "@d06b", g).use(to_).alert(key::ENTER).id();
            process_ = w.button("?Process", "Procesar", g).tip("Procesar nuevas fecha");
        }
        w.prompt("?Prompt:NUMREF", "&Buscar Número :");
        number_ = w.entry("?ACP:NUMREF", "@s10")
                      .use(numref_, 20)
                      .tip(std::string(notes_ ? "Número de la Nota de Entrega o remisión a buscar."
                                              : "Número de la factura a buscar.") +
                           "|[TAB] Ubica.|[ENTER] Ubica y selecciona.")
                      .statusText("Número del documento al que referencia");
        return w.list("?Browse:1").tip("Lista de registros").statusText("Lista de registros").alert(key::F3).id();
    }
    std::string name() const {
        // The name stored with the document wins; the party's file is read only when that is
        // blank, and a party not found gives an empty name.
        if (!rt::blank(ACP.NOMBRE.get())) return ACP.NOMBRE.get();
        PROCLIML.buffer().clear();
        PRO.TIPREG = side_;
        PRO.CODIGO = ACP.CODIGO.get();
        return PROCLIML.file().get(PRO.KEYPRO01) == 0 ? PRO.NOMBRE.get() : std::string();
    }
    static std::string regime() {
        if (ACP.TIPOREGIMEN == 1) return DCT.NOMREGIMEN1.str();
        if (ACP.TIPOREGIMEN == 2) return DCT.NOMREGIMEN2.str();
        return "Normal";
    }
    // What can still come back. Of 10 delivered with 2 returned and 3 invoiced, a delivery note
    // leaves 5; for an invoice the invoiced quantity does not count, which leaves 8.
    Decimal balance() const {
        Decimal b = DET.CANTIDAD.get() - DET.CANTIDADDEV.get();
        if (notes_) b -= DET.CANTIDADFAC.get();
        return b;
    }
    // The row filter of the documents. The cheap tests on the record come first, then the party
    // span, both ends included; delivery notes are not limited by date.
    bool listed() const {
        if (ACP.TIPODOC != 0) return false;
        if (!notes_ && ACP.DEVUELTA != 0) return false;
        const std::string code = ACP.CODIGO.get();
        if (code < RGLO.codigocliente1.str() || code > RGLO.codigocliente2.str()) return false;
        if (notes_) return true;
        // Only today's invoices until other dates are processed.
        if (!processed_) return ACP.FECEMIS == rt::today();
        return ACP.FECEMIS >= from_ && ACP.FECEMIS <= to_;
    }
    // Both ends of the span get the same code, so the list shows that one party until another is
    // picked or the window is opened again.
    int pickParty() {
        ui::GlobalRequest = ui::SelectRecord;
        if (side_ == 0)
            SelecProveedores();
        else
            SelecClientes();
        RGLO.codigocliente1 = PRO.CODIGO.get();
        RGLO.codigocliente2 = PRO.CODIGO.get();
        if (notes_) processed_ = true;
        hdr_.ResetFromTop();
        Select(headers_);
        return level::Notify;
    }
    // The lookup goes through the same alias the list is reading, so its state is saved before and
    // restored after; without that the browse would go on from the record found here.
    bool exists(const std::string& number) const {
        data::FileManager& fm = CPDALIAS.access();
        auto saved = fm.SaveFile();
        ACP.TIPREG = side_;
        ACP.TIPTRAN = notes_ ? "N/E" : "FAC";
        ACP.NUMREF = number;
        const bool found = fm.TryFetch(ACP.KEYCPD12) == data::Level::Benign;
        fm.RestoreFile(saved);
        return found;
    }

    bool notes_;
    std::uint8_t side_;
    // These must stay declared before headers_: its initializer runs declare(), which fills them,
    // and a default initializer running after it would set them back to 0.
    int process_ = 0, number_ = 0, party_ = 0, select_ = 0;
    int dates_[2] = {};
    int headers_, lines_;
    ui::BrowseClass hdr_, det_;
    std::int32_t from_ = 0, to_ = 0;
    std::string numref_, control_;
    bool ready_ = false, processed_ = false;
};

// The chosen document's control, also left in GLO:NUMFACESP where the
// pickers answer; empty when none was chosen.
std::string runPicker(bool notes, std::uint8_t side) {
    // Only a completed choice gives a control. After a cancel ACP: may still hold the last
    // highlighted row, which must not be taken for an answer.
    const int rc =
        parties::runWithFiles<SourcePicker>({&CPDALIAS, &DETMOVML, &PROCLIML, &PARAMEML}, false, notes, side);
    RGLO.NUMFACESP = rc == ui::RequestCompleted ? ACP.CONTROL.get() : std::string();
    return RGLO.NUMFACESP.str();
}

// --- the return line form ---

class LineForm : public ui::WindowManager {
public:
    // Edits the pending line that is current in DET:, so the caller must have it in the buffer.
    // The quantity is keyed into a copy and reaches the record only in TakeCompleted; leaving with
    // "Salir" writes nothing.
    explicit LineForm(const ReturnDraft& draft) : WindowManager("MovimientoDevCompraVentas_Frm"), draft_(draft) {
        ui::Window& w = window;
        w.props().title = "Detalle";
        quantity_ = DET.CANTIDAD.get();
        w.prompt("?Prompt:CODPRO", "Código producto:");
        w.string("?DET:CODPRO").use(code_ = clipped(DET.CODPRO.get()));
        w.prompt("?Prompt:DESCRIP1", "Descripción:");
        w.string("?DET:DESCRIP1").use(name_ = clipped(DET.DESCRIP1.get()));
        // The pending line carries what is still open; what came back before
        // is the source line's.
        balance_ = DET.CANTIDADDEV.get();
        returnedBefore_ = returnedBefore();
        w.prompt("?Prompt:CANTIDADDEV", "Cantidad devuelta anteriormente:");
        w.string("?DET:CANTIDADDEV").picture(picture()).use(returnedBefore_);
        w.prompt("?Prompt:SALDO", "Saldo:");
        w.string("?LOC:SALDO").picture(picture()).use(balance_);
        w.prompt("?Prompt:CANTIDAD", "Cantidad a devolver:");
        entry_ = w.entry("?DET:CANTIDAD", picture()).use(quantity_).id();
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Salir");
    }

    int TakeAccepted() override {
        if (Field() == entry_ && !fits()) return level::Notify;
        return WindowManager::TakeAccepted();
    }

    int TakeCompleted() override {
        // Checked again at the end, so that what is stored does not depend on the entry's own
        // check having run.
        if (!fits()) return level::Notify;
        INVENTML.buffer().clear();
        INV.CODPRO = DET.CODPRO.get();
        // Serials are asked for only when the product is on file, is tracked by serial and the
        // return is a sale's. A quantity of 0 skips the loop below.
        const bool serial = INVENTML.file().get(INV.KEYINV01) == 0 && INV.USASERIAL == 1 && draft_.sales();
        // A customer's serial-tracked line gives back exactly the serials that come back.
        while (serial && !quantity_.isZero()) {
            // Leaves the number of serials chosen in GLO:TOTALSERIALES. With 3 to return and 2
            // chosen, the warning shows and the list opens again.
            VendeSerialesFor({draft_.document.control, DET.FECHORA.get(), clipped(DET.CODPRO.get()),
                              clipped(draft_.document.warehouse)},
                             SerialFlow::CustomerReturn);
            if (Decimal(GLO.TOTALSERIALES) == quantity_) break;
            ui::Warn("Cantidad de Seriales seleccionados diferente a transacción");
        }
        // The line is recomputed for the new quantity before it is written, so quantity and
        // amounts are stored together.
        recomputeLine(quantity_);
        DET.TIPTRAN = lineKind();
        // After a failed write the form stays open with the quantity keyed, and the response is
        // not set to completed.
        if (DETMOVML.file().put()) {
            ui::ShowError("Modificando movimiento. Error :" + rt::errorText());
            return level::Notify;
        }
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Benign;
    }

private:
    // The quantity picture of the parameters, with the "@" added when it lacks one: "n12.3"
    // becomes "@n12.3". With no mask set it is "@n-12.2".
    static std::string picture() {
        const std::string mask = clipped(PAR.MASKDECCANT.get());
        return mask.empty() ? "@n-12.2" : (mask.front() == '@' ? mask : "@" + mask);
    }
    static Decimal returnedBefore() {
        // A pending line without a source stamp has no earlier returns to show. The source is read
        // through the second alias, so the pending line stays in DET: for the rest of the form.
        if (rt::blank(DET.FHIMPORTAR.get())) return Decimal(0);
        DETALIAS.buffer().clear();
        ADE.FECHORA = DET.FHIMPORTAR.get();
        ADE.CODPRO = DET.CODPRO.get();
        return DETALIAS.file().get(ADE.KEYDET05) == 0 ? ADE.CANTIDADDEV.get() : Decimal(0);
    }
    // Accepts 0 up to the balance, both included: with 5 open, 5 passes and 6 does not. A refused
    // quantity is set to 0 and the cursor goes back to the entry; 0 means the line does not come
    // back.
    bool fits() {
        if (quantity_ > balance_ || quantity_.sign() < 0) {
            ui::Warn("Cantidad a devolver es mayor al saldo.");
            quantity_ = Decimal(0);
            Select(entry_);
            return false;
        }
        return true;
    }

    // Held by reference, so the draft must outlive the form.
    const ReturnDraft& draft_;
    std::string code_, name_;
    Decimal balance_, quantity_, returnedBefore_;
    int entry_ = 0;
};

// --- the entry window ---

class ReturnWindow : public DocumentWindow {
public:
    // The entry window for both twins: `purchaseWindow` picks the title, columns and totals, while
    // the side of the document comes from `opening`. The document chosen is copied as pending
    // lines under a control of their own, the user changes quantities in them, and the totals
    // window stores them as the return. Taking the source field starts a new draft.
    ReturnWindow(bool purchaseWindow, const ReturnOpening& opening)
        : DocumentWindow(purchaseWindow ? "DevolucionCOMPRAS_Form" : "DevolucionCompraVENTAS_Form"),
          purchase_(purchaseWindow),
          opening_(opening),
          draft_(fresh()) {
        // The purchase twin starts no calculator.
        if (!purchase_) SharedKeys = products::kCalculatorKeys;
        ui::BrowseClass& brw = attachLines(declare());
        firstField_ = source_;
        notesPosition_ = false;
        using D = DETMOVML_Record::F;
        brw.AddField(DET, D::CODPRO, "Código", "@s15").AddField(DET, D::DESCRIP1, "Descripción", "@s60");
        // The pending line's CANTIDADDEV holds what is still open, hence the heading.
        if (!purchase_) brw.AddField(DET, D::CANTIDADDEV, "Saldo Venta", "@n12.3");
        brw.AddField(DET, D::CANTIDAD, "Cantidad Dev.", "@n12.3")
            .AddField(DET, D::PRECOSUNI, "Precio Unitario", "@n12.2")
            .AddField(DET, D::PORDES, "% Dscto.Parc.", "@n6.2")
            .AddField(DET, D::MONTODESCUENTO, "Monto Dscto.Parc.", "@n12.2")
            .AddField(DET, D::TOTAL, "Sub total", "@n12.2")
            .AddColumn("Base imponible", "@n12.2", keying::lineTaxBase)
            .AddField(DET, D::IMPPOR, "% Impuesto", "@n6.2")
            .AddField(DET, D::MONTOIMP, "Monto Impuesto", "@n12.2")
            .AddColumn("Exento", "@s3", keying::lineExemptMark)
            .AddColumn("Total", "@n12.2", [] { return (DET.TOTAL.get() + DET.MONTOIMP.get()).toString(); })
            .AddField(DET, D::PORDESGLO, "% Dscto.Glob.", "@n6.2")
            .AddField(DET, D::MONTODESCUENTOGLO, "Monto Descto.Glob.", "@n12.2");
        // The filter is given twice, as a test and as an expression; a change to one must be made
        // in the other.
        brw.AddOrderFilter(
            linesOrder(), [] { return DET.COMPONENTE != 1; }, "(DET:COMPONENTE <> 1)");
        brw.AddLocator(linesOrder(), ui::LocatorKind::Entry, locator_);
        brw.StyleRow = keying::lineKindStyle;  // each line marked by its kind
        // The serials that come back with the highlighted line.
        serials_ = std::make_unique<ui::BrowseClass>(*this, serialList_, TEMPDETSERIALES.access());
        serials_->AddField(TDE, TEMPDETSERIALES_Record::F::SERIAL, "Seriales", "@s30");
        const int bySerial = serials_->AddSortOrder(TDE.KEYTDE04);
        // Read at each reset of the serial list, so lineStamp_ has to be set before the reset, as
        // showSerialsOf does.
        serials_->AddRange(bySerial, [this] { return lineStamp_; });
        serials_->AddLocator(bySerial, ui::LocatorKind::Step);
        // The serials are only shown here; they are chosen in the line form.
        serials_->ChangeOnDoubleClick = false;
        brw.OnNewRow = [this] { showSerialsOf(DET.FECHORA.get()); };
        // Enter or a double click on a line changes it in the line form; lines
        // are neither added nor deleted here.
        brw.ChangeControl = edit_;
        brw.UpdateProcedure = [this] { return editLine(); };
        // The right button over a line: the product's photo and its information.
        popup_ = std::make_unique<ui::BrowsePopup>(brw);
        popup_->AddItem("Ver Foto", [] { MuestraFoto(); });
        popup_->AddItem("Info Producto", [] { queries::ConsultaProducto(); });
    }

    int Init() override {
        // Cleared before the base starts, so nothing an earlier return left in these globals
        // reaches this one.
        RGLO = ReturnGlobals{};
        return DocumentWindow::Init();
    }

    int TakeSelected() override {
        // Coming to the source field starts a new return with a new control. keepOnce_ suppresses
        // that for a single selection, when the code itself sends the cursor back there after a
        // reset.
        if (Field() == source_ && !keepOnce_) reset();
        keepOnce_ = false;
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == pick_) return pick();
        if (Field() == exit_) return leave();
        if (Field() == reprint_) return reprintLast();
        return DocumentWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == source_ && k == key::F3) return pick();
        if (Field() == list_ && k == key::MOUSE_RIGHT) return popupMenu();
        return DocumentWindow::TakeAlertKey();
    }

private:
    void opened() override {
        title();
        Select(source_);
    }
    // Dropped, the pending lines are no longer the window's.
    void dropPending() override {
        returns::dropPending(draft_.document.control);
        draft_.document.control.clear();
    }
    std::string pendingControl() const override { return draft_.document.control; }
    // A return of the window's side, with neither control nor source yet.
    ReturnDraft fresh() const {
        ReturnDraft d;
        d.document.kind = saving::DocumentKind::InvoiceReturn;
        d.side = opening_.side;
        d.output = opening_.output;
        d.header.TIPTRAN = lineKind();
        return d;
    }
    bool hasLines() override { return lines().Records() > 0; }
    // Enter on a line changes it; lines are neither added nor deleted here.
    int changeHighlighted() override {
        if (lines().Records() > 0) lines().Ask(ui::ChangeRecord);
        return level::Notify;
    }

    // The menu only over a line of a chosen document, with its product in INV:.
    int popupMenu() {
        // UpdateBuffer brings the highlighted row into DET:, which the lines below depend on.
        if (lines().Records() == 0 || !lines().UpdateBuffer(true)) return level::Notify;
        const std::string product(rt::clip(DET.CODPRO.get())), stamp(rt::clip(DET.FECHORA.get()));
        if (rt::blank(draft_.source.number) || rt::blank(draft_.document.customer) || product.empty() || stamp.empty())
            return level::Notify;
        // Product and stamp are copied out before INV: is read and left in the globals as well. If
        // the product is not on file, no menu opens.
        DCT.CODPRO = product;
        GLO.FECHORA = stamp;
        INVENTML.buffer().clear();
        INV.CODPRO = product;
        if (INVENTML.file().get(INV.KEYINV01) != 0) return level::Notify;
        return DocumentWindow::TakeAlertKey();
    }

    // Creates the controls and returns the id of the line list, which the constructor gives to
    // attachLines. It runs in the constructor's body, when draft_ is already built and the texts
    // can depend on its side.
    int declare() {
        ui::Window& w = window;
        w.props().title = "Devoluciones";
        const int box = w.group("?Header", "").id();
        w.prompt("?Prompt:FACDEV", deliveryNoteMode() ? "N/E:" : "&Factura:", box);
        source_ = w.entry("?GLO:FACDEV", "@s10", box)
                      .use(facdev_, 20)
                      .tip("[F3] Para seleccionar la factura a devolver.")
                      .alert(key::F3)
                      .alert(key::ESC)
                      .alert(key::UP)
                      .id();
        pick_ = w.button("?Pick", "", box).image("buscar.ico").tip("Muestra una ventana con las facturas ").id();
        w.prompt("?Prompt:NUMFAC", deliveryNoteMode() ? "Dev.N/E Número:" : "Dev.Factura Número:", box);
        w.string("?GLO:NUMFAC", box).picture("@n06").use(number_);
        w.prompt("?Prompt:FECHA", "Fecha:", box);
        w.string("?GLO:FECHA", box).picture("@d06").use(date_);
        w.prompt("?Prompt:CODIGO", draft_.sales() ? "Cliente:" : "Proveedor:", box);
        w.string("?GLO:CODIGO", box).picture("@s15").use(party_).tip("[F2] para buscar");
        w.string("?CPD:NOMBRE", box).picture("@s40").use(name_);
        w.prompt("?Prompt:CODVEN", "Vendedor:", box);
        w.string("?CPD:CODVEN", box).picture("@s10").use(salesperson_).tip("Código del vendedor.");
        w.prompt("?Prompt:CODALMENT", "Almacen:", box);
        w.string("?GLO:CODALMENT", box)
            .picture("@s2")
            .use(warehouse_)
            .tip("Almacen o depósito que entrega los productos.");
        const int sheet = w.sheet("?Sheet").id();
        const int tab = w.tab("?Tab:1", "Detalles", sheet).id();
        w.prompt("?Prompt:Locator", "&Buscar:", tab);
        locator_ = w.entry("?Locator", "@s20", tab).use(located_, 20).id();
        const int list = w.list("?List", tab).alert(key::ESC).alert(key::ENTER).id();
        serialList_ = w.list("?Browse:2", tab).id();
        const int totals = w.group("?Totals", "").id();
        // The control is bound to the member itself, so a later assignment to shown_ is what
        // changes the figure.
        auto figure = [&](const char* name, const char* prompt, Decimal& value) {
            w.prompt(std::string("?Prompt:") + name, prompt, totals);
            w.string(std::string("?") + name, totals).picture("@n-15.2").use(value);
        };
        // The purchase twin borrows the fields of shown_ for other amounts: `products` carries the
        // invoice total, `tax` the balance. refreshTotals must fill them in this same pairing.
        if (purchase_) {
            figure("GLO:MONTOTOTALDEV", "Total factura:", shown_.products);
            figure("GLO:MONTORETENCIONESDEV", "Retenciones:", shown_.services);
            figure("GLO:MONTOPAGOSDEV", "Pagos:", shown_.lineDiscounts);
            figure("GLO:MONTOOTRASNDDEV", "Otras N/D:", shown_.globalDiscounts);
            figure("GLO:MONTOSALDODEV", "Saldo:", shown_.tax);
        } else {
            figure("LOC:TOTPROD", "Monto Productos:", shown_.products);
            figure("LOC:TOTSERVICIO", "Monto Servicio:", shown_.services);
            figure("LOC:DESCUENTOPARCIAL", "Descuento parcial:", shown_.lineDiscounts);
            figure("LOC:DESCUENTOGLOBAL", "Descuento global:", shown_.globalDiscounts);
            figure("LOC:SUMMONTOIMP", (clipped(GLO.IDIMPUESTO.str()) + ":").c_str(), shown_.tax);
            figure("LOC:TOTFAC", "Total:", shown_.total);
        }
        changing_ = w.prompt("?Prompt:Changing", "[Teclas del Cursor] o [Esc] para salir de modificar.").hidden().id();
        // Hidden, but needed: it is the browse's ChangeControl, through which a line is changed.
        edit_ = w.button("?Change", "&Modificar").hidden().id();
        totalize_ = w.button("?Total", "&Totalizar ").tip("Presione para Totalizar|ó Presione tecla [Esc]").id();
        reprint_ = w.button("?Reprint", "&Imprimir").tip("Imprimir el último documento emitido.").hidden().id();
        exit_ = w.button("?Exit", "&Salir").id();
        return list;
    }

    void title() {
        std::string t;
        const bool invoice = !deliveryNoteMode();
        // With cash desks in use the title names the cashier, and DCT:IDCAJERO takes the user's
        // code; otherwise it is emptied. SECUSUML is opened for this read alone, as it is not
        // among kWindowFiles.
        if (DCT.USACAJA == 1) {
            SECUSUML.access().Open();
            SECUSUML.buffer().clear();
            SEC.CODUSER = GLO.CODUSER.str();
            SECUSUML.file().get(SEC.KEYSEC01);
            const std::string user = clipped(SEC.DESCRIP.get());
            DCT.IDCAJERO = SEC.CODUSER.get();
            SECUSUML.access().Close();
            t = std::string(invoice ? (draft_.sales() ? "Devolución factura venta" : "Devolución factura compra")
                                    : (draft_.sales() ? "Devolución N/E venta" : "Devolución N/E factura compra")) +
                ". Cajero : ---" + user + "---";
        } else {
            DCT.IDCAJERO = "";
            t = invoice ? (draft_.sales() ? "Devolución factura venta" : "Devolución factura compra")
                        : (draft_.sales() ? "Devolución N/E venta" : "Devolución N/E compra");
        }
        window.props().title = t;
    }

    // A new pending return: what was keyed is dropped.
    void reset() {
        // The new control is taken first and put into the fresh draft; the lines copied later are
        // stored under it.
        const std::string control = takeControl();
        draft_ = fresh();
        draft_.document.control = control;
        PARAMEML.buffer().clear();
        PAR.CONTROL = 1;
        PARAMEML.file().get(PAR.KEYPAR01);
        // Read for display only: nothing is written back to PAR: here.
        number_ = draft_.sales() ? PAR.NRO_NC_DEV_VENTAS : PAR.NRO_ND_DEV_COMPRAS;
        date_ = DCT.FECHAPROCESO;
        SGLO.GRABO = 0;
        shown_ = PendingTotals{};
        facdev_.clear();
        refreshHeader();
        lines::showOnPoleDisplay(Decimal(0), " *** BIENVENIDO * CAJA DISPONIBLE *** ");
        window.unhide(pick_);
        // The last return can be printed again only where returns do not go to the fiscal printer
        // and the station allows it.
        window.setVisible(reprint_, GLO.IMPFISCAL != 1 && DCT.REIMPRIMEULT == 1);
        lines().ResetFromTop();
        // Without rows no line becomes current to move the serial list, so it is emptied by hand.
        if (lines().Records() == 0) showSerialsOf("");
    }

    // The station's last return printed again (its note in TEMPULTDOCUMENTO).
    int reprintLast() {
        // The pending lines go first, whatever the user answers below, since the reset at the end
        // gives the draft another control.
        dropPending();
        const std::string question = deliveryNoteMode()
                                         ? "¿ Desea Ud. Imprimir la última Devolución de N/E emitida ?"
                                         : "¿ Desea Ud. Imprimir la última Devolución de factura emitida ?";
        if (GLO.IMPFISCAL != 1 && ui::Confirm(question)) {
            if (readLastDocument(4)) {
                // The format reads the document, its kind and its side there;
                // its condition is the returned invoice's.
                core::GLO.TIPO = core::reprint::returnedCondition(CPD);
                GLO.CONTROL = CPD.CONTROL.get();
                GLO.TIPREG = draft_.side;
                // The print copy is filled just for this report and emptied right after it, so the
                // next print does not find this document in it.
                saving::fillPrintCopy(CPDOCUML.buffer());
                report::FRB.ReportSearchPath = "";
                report::FRB.ReportFileName = reports::documentFormat("devolucionfactura");
                report::FRB.ReportEditAction = 0;
                reports::CallReportType("Formatos_Especiales");
                saving::emptyPrintCopy();
            }
        }
        GLO.CONTROL = "";  // the reprint's alone
        reset();
        Select(source_);
        // The reset above has already taken a control; without this the cursor's return to the
        // source field would take another.
        keepOnce_ = true;
        return level::Notify;
    }

    void refreshHeader() {
        party_ = clipped(draft_.document.customer);
        name_ = clipped(draft_.header.NOMBRE.get());
        salesperson_ = clipped(draft_.header.CODVEN.get());
        warehouse_ = clipped(draft_.document.warehouse);
    }

    // Every line of the return, not the page: the user waits for them.
    PendingTotals countedTotals() const {
        ui::BusyWhile busy;
        return pendingTotals(draft_.document.control);
    }

    void refreshTotals() {
        // A purchase return shows the figures of the invoice given back, which do not change with
        // the quantities keyed. A sales return shows the sum of its pending lines.
        if (purchase_) {
            const ReturnSource& s = draft_.source;
            shown_.products = s.invoiceTotal;
            shown_.services = s.withholdings;
            shown_.lineDiscounts = s.payments;
            shown_.globalDiscounts = s.otherNotes;
            shown_.tax = s.balance;
        } else {
            shown_ = countedTotals();
        }
        lines().ResetFromTop();
        // Once lines are loaded the pick button goes away; reset() brings it back.
        window.setVisible(pick_, lines().Records() == 0);
    }

    // Chooses the document to return and loads it: a new draft, the picker, a confirmation, the
    // header, then the lines. Each early exit sets keepOnce_ before it selects the source field,
    // so the empty draft just made is kept instead of being replaced.
    int pick() {
        if (lines().Records() == 0) {
            dropPending();
        }
        reset();
        ui::GlobalRequest = ui::SelectRecord;
        const std::string chosen = pickSource(deliveryNoteMode(), draft_.side);
        if (rt::blank(chosen)) {
            keepOnce_ = true;
            Select(source_);
            return level::Notify;
        }
        const std::string question = std::string(deliveryNoteMode() ? "Desea Ud. devolver la N/E Nro. "
                                                                    : "Desea Ud. devolver la factura Nro. ") +
                                     clipped(ACP.NUMREF.get());
        // The number comes from ACP:, where the picker left the chosen row.
        if (!ui::Confirm(question)) {
            keepOnce_ = true;
            Select(source_);
            return level::Notify;
        }
        if (int rc = readSource(chosen)) {
            ui::Message("Error leyendo cabecera de factura o N/E a devolver.Error: " + rt::errorText(),
                        "Mensaje de error", rt::Icon::Hand);
            keepOnce_ = true;
            Select(source_);
            (void)rc;
            return level::Notify;
        }
        // The draft gets the source's data before the lines are copied, because copySourceLines
        // works from the draft. Both run only after readSource has succeeded, so a failed read
        // leaves the draft empty.
        takeSource(draft_, purchase_);
        bool missing = false;
        copySourceLines(draft_, purchase_, missing);
        // `missing` is reported only when the return is not a sale's and this is not the purchase
        // twin; the lines stay loaded either way.
        if (missing && !draft_.sales() && !purchase_)
            ui::Warn(
                "Se han detectado productos con seriales que ya no existen en el inventario.|Recuerde "
                "actualizar los mismos.");
        facdev_ = clipped(draft_.source.number);
        refreshHeader();
        refreshTotals();
        Select(list_);
        return level::Notify;
    }

    // The browse's change request: the line form on the highlighted line (none
    // for a line without product), then the totals of what now comes back.
    int editLine() {
        window.setVisible(changing_, true);
        MovimientoDevCompraVentas_Frm(draft_);
        window.setVisible(changing_, false);
        // Taken right after the form, before the totals are counted, so that later calls cannot
        // change the answer the browse gets.
        const int response = ui::GlobalResponse;
        if (!purchase_) shown_ = countedTotals();
        return response;
    }

    // The checks before the totals window; 0 lets it open. They run from the cheapest to the most
    // specific: lines present, some quantity to return, serials matching. Each refusal puts the
    // cursor where the user can mend it.
    int totalsRefused() override {
        if (lines().Records() == 0) {
            Select(source_);
            return level::Notify;
        }
        // Counted afresh from the pending lines instead of taken from shown_, which in the
        // purchase twin holds the invoice's amounts.
        const PendingTotals t = pendingTotals(draft_.document.control);
        if (t.quantity.isZero()) {
            ui::Warn("No ha indicado cantidades a devolver..");
            Select(list_);
            return level::Notify;
        }
        const std::string product = serialMismatch(draft_.document.control);
        if (!product.empty()) {
            ui::Message("El producto " + product + " tiene problemas en la cantidad de seriales", "Mensaje de Error",
                        rt::Icon::Exclamation);
            Select(list_);
            return level::Notify;
        }
        // A part of a document returns the tax of what comes back, not the whole document's.
        prepareHeader(draft_.header, t, t.tax);
        return 0;
    }
    bool runTotals() override {
        // Zeroed before the totals window, so that a 1 found afterwards can only come from this
        // run.
        SGLO.GRABO = 0;
        SGLO.CONTROLPARAFISCAL = "";
        if (deliveryNoteMode())
            purchase_ ? TotalDevNE_COMPRAS(draft_) : TotalDevNE(draft_);
        else
            purchase_ ? TotalDev_COMPRAS(draft_) : TotalDev_ComprasVentas(draft_);
        // When nothing was stored the draft keeps its control and pending lines, and the user can
        // go on with it.
        if (SGLO.GRABO != 1) return false;
        draft_.document.control.clear();  // its lines are the stored return's now
        return true;
    }
    void afterStore() override {
        // Only a sales invoice return gets a fiscal note; a delivery-note return does not. The
        // note is printed before the notification, and the control it reads from SGLO: is emptied
        // once both are done. The purchase twin notifies nobody.
        if (GLO.IMPFISCAL == 1 && draft_.sales() && !deliveryNoteMode()) {
            printFiscalCreditNote(draft_.source);
            if (!purchase_) notifyReturn(draft_);
            SGLO.CONTROLPARAFISCAL = "";
        } else if (!purchase_) {
            notifyReturn(draft_);
        }
    }
    int nextDocument() override {
        Select(source_);
        return level::Notify;
    }

    int leave() {
        static const char* words[] = {"", "facturación", "cotizaciones", "devolución de facturas",
                                      "recepción de pedidos"};
        // A movement outside 0 to 4 falls back to the empty word, which keeps the index inside the
        // table. Movement 3 asks about "devolución de facturas".
        const int m = opening_.movement >= 0 && opening_.movement <= 4 ? opening_.movement : 0;
        return DocumentWindow::leave(std::string("¿Desea salir del módulo de ") + words[m] + "?");
    }

    // purchase_ and opening_ must stay declared before draft_: its initializer calls fresh(),
    // which reads opening_.
    bool purchase_;
    ReturnOpening opening_;
    // The return keyed: its control, party, warehouse and the document given back.
    ReturnDraft draft_;
    int source_ = 0, pick_ = 0, exit_ = 0, reprint_ = 0, edit_ = 0, changing_ = 0, locator_ = 0;
    std::string located_;  // the text of "&Buscar:", on the lines' stamp
    // Bound to the header's controls by declare(); refreshHeader only has to assign them.
    std::string facdev_, party_, name_, salesperson_, warehouse_;
    std::int32_t number_ = 0, date_ = 0;
    PendingTotals shown_;
    // Set to skip one reset; TakeSelected clears it at the next selection of whatever field.
    bool keepOnce_ = false;
    std::unique_ptr<ui::BrowsePopup> popup_;
    // The serial list follows the highlighted line (its DET:FECHORA).
    int serialList_ = 0;
    std::string lineStamp_;
    std::unique_ptr<ui::BrowseClass> serials_;
    // The stamp is set before the reset because the list's range reads it then. An empty stamp
    // stands for no highlighted line.
    void showSerialsOf(const std::string& stamp) {
        lineStamp_ = stamp;
        serials_->ResetFromTop();
    }
};

// The files held open for the window's whole life; the line form and the procedures above read
// them without opening them.
const FileHandle* const kWindowFiles[] = {&ALMACEN,  &CPDOCUML, &CPDALIAS, &DETMOVML,   &DETALIAS,       &INVENTML,
                                          &INVALIAS, &PARAMEML, &PROCLIML, &VENDEDORES, &TEMPDETSERIALES};

// The by-name entries' edge: the mode their callers set.
ReturnOpening openingInGlobals() { return {GLO.TIPREG, GLO.MOVIMIENTO, GLO.TIPSALIDA}; }

void runReturnWindow(bool purchase, const ReturnOpening& opening) {
    for (const FileHandle* f : kWindowFiles) f->access().Open();
    {
        // The inner block ends the window before the files are closed, since its browses work on
        // them to the end.
        ReturnWindow w(purchase, opening);
        w.Run();
    }
    for (const FileHandle* f : kWindowFiles) f->access().Close();
    // Emptied so that no caller finds the control of a document handled here.
    GLO.CONTROL = "";
}

}  // namespace

// The callers of these two by name get the answer in RGLO.NUMFACESP, with the side taken from
// GLO:TIPREG; pickSource is given the side and returns the control too.
void SeleccFacturaCompraVentas() { runPicker(false, GLO.TIPREG); }
void SeleccNE() { runPicker(true, GLO.TIPREG); }
std::string pickSource(bool deliveryNotes, std::uint8_t side) { return runPicker(deliveryNotes, side); }

void MovimientoDevCompraVentas_Frm(const ReturnDraft& draft) {
    // Set before the early return, so a line without a product answers as cancelled and not with
    // the response of an earlier window.
    ui::GlobalResponse = ui::RequestCancelled;
    if (rt::blank(DET.CODPRO.get())) return;
    LineForm f(draft);
    f.Run();
}

// These two read the mode from the globals when called; the FormFor pair below gets it from the
// caller and runs the same window.
void DevolucionCompraVENTAS_Form() { runReturnWindow(false, openingInGlobals()); }
void DevolucionCOMPRAS_Form() { runReturnWindow(true, openingInGlobals()); }
void DevolucionCompraVENTAS_FormFor(const ReturnOpening& opening) { runReturnWindow(false, opening); }
void DevolucionCOMPRAS_FormFor(const ReturnOpening& opening) { runReturnWindow(true, opening); }

}  // namespace clinora::sales::returns
