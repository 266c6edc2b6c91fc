// The component lines of a kit line: their list, the form that completes one
// (quantity, stock, serials, price, costs and taxes) and their removal with
// the kit line.
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/propro.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/parties/counting_browse.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/prices.hpp"
#include "core/shared/transaction.hpp"
#include "platform/data/file_errors.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/popup.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales {

using core::AMP;
using core::DCT;
using core::DET;
using core::GLO;
using core::INV;
namespace key = ui::key;
namespace level = ui::level;

namespace {

using D = core::DETMOVML_Record::F;

// A zero that carries its scale: raw 0 with two places stands for 0.00.
rt::Decimal zeroAmount(int places = 2) { return rt::Decimal::fromRaw(0, places); }

// A kit line's stamp as its components keep it (DET:FHPRODBASE, CSTRING(20)).
std::string baseStamp(std::string_view stamp) {
    // A CSTRING(20) keeps one byte for its terminator, which leaves 19 characters. A stamp of 20
    // characters therefore loses its last one here; without the cut it could not equal
    // DET.FHPRODBASE in the filter of the components list.
    std::string s(rt::clip(stamp));
    return s.substr(0, std::min<std::size_t>(s.size(), 19));
}

// The line's price by the document's level.
void priceRule(const lines::LineContext& document) {
    // The terms come from the INVENTML buffer, so readProduct() must have loaded the line's
    // product before this is called.
    const lines::ProductTerms p = lines::ProductTerms::of(core::INVENTML.buffer());
    // A level of 0 leaves DET.PRECOSUNI as it stands; another level replaces it with the product's
    // price at that level.
    if (const int level = lines::componentPriceLevel(p.service, document.priceLevel))
        DET.PRECOSUNI = rt::Value(lines::levelPrice(p, level, {}).price);
}

using lines::DocumentKind;

// An invoice or a delivery note: the kinds that take stock out.
bool takesStock(const lines::LineContext& document) {
    // Besides the stock check, this decides whether serials are reserved on storing and whether
    // the components list may be closed with lines still incomplete.
    return document.kind == DocumentKind::Invoice || document.kind == DocumentKind::DeliveryNote;
}

// Adds the line, or rewrites the stored one under its key, with the line's
// serials in `warehouse` reserved in the same transaction when `reserves`.
int writeLine(bool insert, bool reserves, const std::string& warehouse, std::string* refused) {
    // The line and its serial reservations share one transaction, because a line must not stay
    // stored when one of its serials is refused. The lambda's result code is what the caller gets
    // to judge the outcome.
    return core::withinTransaction({&core::DETMOVML.file(), &SERIALRESERVA.file()}, [&] {
        data::RecordFile& f = core::DETMOVML.file();
        int rc = 0;
        if (insert) {
            rc = f.add();
        } else {
            // get() reads the stored record into the same DET buffer that holds the typed values.
            // They are set aside first, the record is located by key, and they are put back before
            // put(); without the copy the old values would be written again. The copy goes back
            // even when get() fails, so the form still shows what was typed.
            data::Record keep(core::DETMOVML.def());
            keep.copyFrom(DET);
            rc = f.get(DET.KEYDET01);
            DET.copyFrom(keep);
            if (rc == 0) rc = f.put();
        }
        // Reached after the line itself went in. Products without serials and lines with TIPODET 1
        // are skipped, and so is a document that takes no stock out. A refusal becomes the result
        // of the whole write, with the serial left in `refused`.
        if (rc == 0 && INV.USASERIAL == 1 && DET.TIPODET != 1 && reserves)
            rc = reserveLineSerials(DET.CONTROL.get(), DET.FECHORA.get(), DET.CODPRO.get(), warehouse, refused);
        return rc;
    });
}

// --- the component line form ---------------------------------------------------

class ComponentForm : public ui::WindowManager {
public:
    explicit ComponentForm(const lines::LineContext& document)
        : WindowManager("MovimientoComponente_Frm"), document_(document) {
        ui::Window& w = window;
        w.props().title = "Componente";
        w.props().rect = {0, 0, 320, 140};
        const int box = w.group("?Marco", "");
        w.prompt("?Prompt:CODPRO", "Código:", box);
        code_ = w.entry("?DET:CODPRO", "@s15", box).use(ui::bindField(DET, D::CODPRO));
        w.prompt("?Prompt:DESCRIP1", "Descripción:", box);
        description_ = w.entry("?DET:DESCRIP1", "@s60", box).use(ui::bindField(DET, D::DESCRIP1));
        w.prompt("?Prompt:CANTIDAD", "Cantidad:", box);
        // These keys are alerted on the quantity because TakeAlertKey() gives them their own
        // meaning there: leave, complete the quantity, or open the extended description.
        quantity_ = w.entry("?DET:CANTIDAD", quantityPicture(), box)
                        .use(ui::bindField(DET, D::CANTIDAD))
                        .tip("Cantidad.|[F4] Para ampliar la descripción")
                        .alert(key::ESC)
                        .alert(key::UP)
                        .alert(key::SHIFT_TAB)
                        .alert(key::DOWN)
                        .alert(key::F4);
        w.alert(key::MOUSE_CENTER);  // the middle button anywhere on the form
        w.prompt("?Prompt:PRECOSUNI", "Precio:", box);
        price_ = w.entry("?DET:PRECOSUNI", "@n-15.2", box).use(ui::bindField(DET, D::PRECOSUNI));
        w.prompt("?Prompt:TOTAL", "Total:", box);
        // Read-only because it is derived: the code sets it to quantity times price when the
        // quantity is entered, when it is completed and again in the full store.
        total_ = w.entry("?DET:TOTAL", "@n-16.2", box).use(ui::bindField(DET, D::TOTAL)).readOnly();
        w.button("?Aceptar", "&Aceptar");
        ok_ = w.button("?OK", "Aceptar");
        CancelControl = w.button("?Cancel", "&Salir");
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        inserting_ = Request == ui::InsertRecord;
        // Taken before anything is typed, as the ceiling for a line that came from a delivery
        // note. If the line arrives with 5, it may be lowered to 3, but a 6 is put back to 5 in
        // quantityCompleted().
        delivered_ = DET.CANTIDAD.get();
        DET.CODALREC = "";
        // A new component starts in the document's warehouse; a changed one starts in its own,
        // which store() keeps in DET.CODALENT.
        warehouse_ = inserting_ ? document_.warehouse : rt::clipped(DET.CODALENT.get());
        for (int c : {code_, description_, quantity_, price_, total_}) RegisterHistory(c);
        // The price rule, the stock figures and the serial checks read the INV buffer, so the
        // product has to be there before the first field is handled.
        readProduct();
        return rc;
    }

    // Entering the quantity refreshes the line from its product: code, description, price by level
    // and total. The control is marked as touched so that leaving it without typing still counts
    // as accepted and runs quantityCompleted().
    int TakeSelected() override {
        if (Field() == quantity_) {
            readProduct();
            DET.CODPRO = INV.CODPRO.get();
            DET.DESCRIP1 = INV.DESCRIP1.get();
            priceRule(document_);
            DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
            window.setTouched(quantity_);
            // The buffer was changed behind the controls, so the window is redrawn from it.
            Reset(true);
        }
        if (Field() == price_) window.setTouched(price_);  // leaving it always stores
        return WindowManager::TakeSelected();
    }

    int TakeAlertKey() override {
        // The middle button is alerted on the window and not on a control, so its event can arrive
        // with Field() at 0. The focus then tells whether the user was on the quantity.
        if (Field() == quantity_ || (Field() == 0 && window.focus() == quantity_)) {
            const int k = KeyCode();
            if (k == key::ESC || k == key::UP || k == key::SHIFT_TAB || k == key::MOUSE_CENTER) {
                // Tells the caller that no line was added, whatever an earlier form left in the
                // global.
                GLO.INSERTAR = 0;
                SetResponse(ui::RequestCancelled);
                return level::Notify;
            }
            // Down works like accepting the quantity. Update() comes first because
            // quantityCompleted() reads DET, and an alerted key has not yet moved the typed text
            // there.
            if (k == key::DOWN) {
                Update();
                return quantityCompleted();
            }
            if (k == key::F4) {
                // With DCT.ACTAMPLIAR at 1 the typed values are saved to DET and the line's AMP
                // record is loaded before the window opens, since that window works on both
                // buffers. With another value, F4 just returns to the quantity.
                if (DCT.ACTAMPLIAR == 1) {
                    Update();
                    readDescription();
                    DescripcionAmpliada();
                    Reset(true);
                }
                Select(quantity_);
                return level::Notify;
            }
        }
        return WindowManager::TakeAlertKey();
    }

    // There are three ways forward. The quantity goes through the checks, the price leads to the
    // full store, and the OK button stores the entries without passing through
    // quantityCompleted().
    int TakeAccepted() override {
        if (Field() == quantity_) return quantityCompleted();
        if (Field() == price_) return store(false);
        if (Field() == ok_) return storeAsTyped();
        return WindowManager::TakeAccepted();
    }

private:
    // Looks the product up by the line's code. The result of the fetch is not reported to the
    // caller.
    void readProduct() {
        INV.CODPRO = DET.CODPRO.get();
        core::INVENTML.access().TryFetch(INV.KEYINV01);
    }
    void readDescription() {
        // The buffer is cleared before the key is set, so a line with no extended description
        // starts from its own key and not from the text of another line.
        AMP.clear();
        AMP.CONTROL = DET.CONTROL.get();
        AMP.FECHORA = DET.FECHORA.get();
        core::AMPLIADA.access().TryFetch(AMP.KEYAMP01);
    }
    // A line being inserted does not count as taken from a delivery note, whatever TIPODET the
    // buffer holds.
    bool fromDeliveryNote() const { return !inserting_ && DET.TIPODET == 1; }
    bool isProduct() const { return INV.TIPINV == 0; }
    // Releases by document and line stamp, the same pair under which writeLine() reserves.
    void dropSerials() { releaseLineSerials(DET.CONTROL.get(), DET.FECHORA.get()); }

    // The common way to refuse a step: redraw from the buffer, put the focus on the given control
    // and keep the form open, since no response is set.
    int stay(int control) {
        Reset(true);
        Select(control);
        return level::Notify;
    }

    // The checks run in a fixed order: code, delivered ceiling, price, stock, then serials. One
    // that refuses ends in stay(), so the serials are asked for once the quantity and the
    // warehouse are settled. A zero quantity skips them all and gives the line's serials back.
    // What remains is stored at once for delivery notes and customer orders, and goes on to the
    // price for other documents.
    int quantityCompleted() {
        const rt::Decimal qty = DET.CANTIDAD.get();
        if (!qty.isZero()) {
            if (rt::clip(DET.CODPRO.get()).empty()) return stay(code_);
            if (fromDeliveryNote() && qty > delivered_) {
                ui::Warn(
                    "Este producto fué tomado de una nota de entega.|La cantidad modificada no puede ser mayor a la "
                    "cantidad entregada.");
                DET.CANTIDAD = rt::Value(delivered_);
                return stay(quantity_);
            }
            priceRule(document_);
            const DocumentKind kind = document_.kind;
            // This warns and does not stop, because the price can still be typed in the next
            // field. Delivery notes and customer orders are left out: they are stored straight
            // from the quantity.
            if (DET.PRECOSUNI.get().isZero() && kind != DocumentKind::DeliveryNote &&
                kind != DocumentKind::CustomerOrder)
                ui::Warn("Advertencia : Este producto no posee precio.");
            if (takesStock(document_)) {
                warehouse_ = rt::clipped(DET.CODALENT.get());
                // The warehouse is remembered so that a different choice in the stock window can
                // be noticed below.
                const std::string before = warehouse_;
                if (DCT.ACTEXISTENCIAS == 1 && isProduct() && qty > warehouseStock(document_.warehouse)) {
                    Update();
                    warehouse_ = rt::clipped(ExistenciaFor(true, warehouse_));
                    // Serials are picked and reserved for one warehouse. When the line moves to
                    // another, those held for it are released, and the selection further down
                    // starts again in the new one.
                    if (warehouse_ != before && INV.USASERIAL == 1 && !fromDeliveryNote()) dropSerials();
                }
                // With DCT.ACTFACEXI at 0 a product may not go out beyond its stock in the chosen
                // warehouse. With 2 in stock and 5 asked, the user is warned and sent back to the
                // quantity, now 1. That 1 is checked in turn, so with no stock it is refused as
                // well.
                if (DCT.ACTFACEXI == 0 && isProduct() && qty > warehouseStock(warehouse_)) {
                    ui::Warn("No se permite salida a los productos sin disponibilidad.");
                    DET.CANTIDAD = rt::Value(rt::Decimal(1));
                    return stay(quantity_);
                }
            }
            // A return takes no stock out, yet its serials must still be named, so it joins the
            // condition here. Lines from a delivery note are not asked for serials again.
            if ((takesStock(document_) || kind == DocumentKind::Return) && INV.USASERIAL == 1 && !fromDeliveryNote()) {
                VendeSerialesFor({document_.control, DET.FECHORA.get(), rt::clipped(DET.CODPRO.get()), warehouse_},
                                 lines::serialFlow(kind));
                // The number of serials must equal the quantity exactly. The second test refuses
                // fractions: 2.5 becomes a whole number that differs from 2.5, so it fails however
                // many serials were picked.
                if (GLO.TOTALSERIALES != core::Long(qty.toInt64()) || qty != rt::Decimal(qty.toInt64())) {
                    core::MensajeSeriales();
                    return stay(quantity_);
                }
                // The components list counts lines with TIPODET 2 as lacking serials and those
                // with 3 as lacking a price. Once the serials agree, either mark is cleared.
                if (DET.TIPODET == 2 || DET.TIPODET == 3) DET.TIPODET = 0;
            }
        } else {
            // A component with quantity zero takes nothing out, so it must not go on holding
            // serials.
            dropSerials();
        }
        DET.CODIGO = document_.customer;
        // These two kinds end here through the short store, which leaves total, discount, taxes
        // and costs untouched.
        if (document_.kind == DocumentKind::DeliveryNote) {
            DET.TIPTRAN = "N/E";
            return store(true);
        }
        if (document_.kind == DocumentKind::CustomerOrder) {
            DET.TIPTRAN = "PEDxCLI";
            return store(true);
        }
        // The total is shown before the focus moves to the price; accepting the price then runs
        // the full store.
        DET.TOTAL = rt::Value(qty * DET.PRECOSUNI.get());
        return stay(price_);
    }

    // The short store (delivery note, customer order) and the full one.
    int store(bool brief) {
        DET.CODALREC = "";
        DET.CODALENT = warehouse_;
        if (brief) {
            // A product with PROCOMPUESTO at 1 gets 4 and another gets 0. In the short store this
            // holds for changed lines as well as new ones.
            DET.TIPODET = INV.PROCOMPUESTO == 1 ? 4 : 0;
        } else {
            // Worked out again because the price may have been retyped since the quantity was
            // accepted. A quantity of 3 at 12.50 gives 37.50.
            DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
            DET.PORDES = rt::Value(zeroAmount());
            DET.MONTODESCUENTO = rt::Value(zeroAmount());
            DET.CODIGO = document_.customer;
            if (document_.kind == DocumentKind::Invoice) {
                DET.TIPTRAN = "FAC";
                DET.PROCESADO = 1;
            } else if (document_.kind == DocumentKind::Quote) {
                DET.TIPTRAN = "PRE";
            } else if (document_.kind == DocumentKind::Return) {
                DET.TIPTRAN = "DEVxFAC";
            }
            lines::applyTaxesAndCosts({document_.customerKind, DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, false});
            // A changed line keeps its TIPODET, except that 3, the mark for a missing price, goes
            // back to 0. Keeping 1 matters: fromDeliveryNote() relies on it the next time the line
            // is changed.
            if (inserting_)
                DET.TIPODET = INV.PROCOMPUESTO == 1 ? 4 : 0;
            else if (DET.TIPODET == 3)
                DET.TIPODET = 0;
        }
        // The exchange rate and currency symbol are fixed when the line is added. A later change
        // leaves the stored ones alone, so the line is not moved to the current rate.
        if (inserting_) {
            DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
            DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
        }
        std::string refused;
        if (int rc = writeLine(inserting_, takesStock(document_), warehouse_, &refused)) {
            // A duplicate error can come from the line's own key or from a reservation. A serial
            // in `refused` singles out the second case, which gets its own message; the rest show
            // the runtime error.
            if (rc == data::ERR_DUPLICATE && !refused.empty()) {
                ui::Warn(std::string(kSerialHeld) + "|Serial " + refused + ".");
            } else {
                ui::ShowError(
                    std::string(inserting_ ? "Agregando movimiento. Error :" : "Modificando movimiento. Error :") +
                    rt::errorText());
            }
            // Nothing was written: the form stays with what was typed.
            return stay(quantity_);
        }
        // Reached after a successful write, so the history and the completed response describe a
        // line that is really stored.
        SaveHistory();
        GLO.INSERTAR = inserting_ ? 1 : 0;
        SetResponse(ui::RequestCompleted);
        return level::Notify;
    }

    // The form's own OK: the entries as they stand, through the file manager.
    int storeAsTyped() {
        // Moves the screen into DET before storing, since the button can be pressed while an entry
        // has not yet been accepted.
        Update();
        data::FileManager& fm = core::DETMOVML.access();
        data::Level done;
        if (inserting_) {
            done = fm.Insert();
        } else {
            // As in writeLine(), the typed values are set aside while the stored record is fetched
            // into the same buffer, then put back before the update.
            data::Record keep(core::DETMOVML.def());
            keep.copyFrom(DET);
            fm.TryFetch(DET.KEYDET01);
            DET.copyFrom(keep);
            done = fm.Update();
        }
        // On failure the form stays open, and neither the history nor GLO.INSERTAR is changed.
        if (done != data::Level::Benign) return stay(quantity_);
        SaveHistory();  // a line completed with this form, as by its price
        GLO.INSERTAR = inserting_ ? 1 : 0;
        SetResponse(ui::RequestCompleted);
        return level::Notify;
    }

    // The document of the kit's line, as the components list handed it.
    const lines::LineContext document_;
    std::string warehouse_;  // where the component takes its stock from
    bool inserting_ = false;
    rt::Decimal delivered_;
    int code_ = 0, description_ = 0, quantity_ = 0, price_ = 0, total_ = 0, ok_ = 0;
};

// --- the components list -------------------------------------------------------

class Components : public core::parties::CountingBrowse {
public:
    // The members are built in their declared order, and that matters: kit_ must exist before
    // header() fills it, and list_ before brw_ uses it. The kit stamp is copied from GLO.FECHORA
    // at once, because a right click on the list later puts a component's stamp in that global.
    explicit Components(const lines::LineContext& document)
        : core::parties::CountingBrowse("Componentes_Brw"),
          document_(document),
          base_(baseStamp(GLO.FECHORA.str())),
          list_(header(window, kit_).list("?Browse:1").tip("Lista de registros").alert(key::MOUSE_RIGHT)),
          brw_(*this, list_, core::DETMOVML.access(), &core::DETMOVML.relate()) {
        ui::Window& w = window;
        w.props().title = "Componentes de un compuesto";
        w.props().rect = {0, 0, 430, 270};
        brw_.AddField(DET, D::CODPRO, "Código", "@s15")
            .AddField(DET, D::DESCRIP1, "Descripción", "@s40")
            .AddField(DET, D::CANTIDAD, "Cántidad", quantityPicture())
            .AddField(DET, D::PRECOSUNI, "Precio", "@n-15.2")
            .AddField(DET, D::TOTAL, "Total", "@n-16.2");
        brw_.AddColumn("", "@s1", [] { return std::string(); });
        brw_.AddField(DET, D::MONTOCOS, "", "@n-23.2").AddField(DET, D::FECHORA, "Fecha y hora", "@s20");
        const int order = brw_.AddSortOrder(DET.KEYDET01);
        // The range limits reading to the document's lines; the filter below then keeps the
        // components whose base stamp is that of this kit line.
        brw_.AddRange(order, [this] { return document_.control; });
        brw_.AddOrderFilter(
            order, [this] { return DET.COMPONENTE == 1 && DET.FHPRODBASE.get() == base_; },
            "(DET:COMPONENTE = 1 and DET:FHPRODBASE  = LOC:FHPRODBASE)");
        brw_.StyleRow = core::parties::componentRowStyle;
        auto one = [](bool b) { return b ? rt::Decimal(1) : zeroAmount(); };
        // A line adds zero to the sum it does not belong to. A product of 100.00 and a service of
        // 40.00 give 100.00 and 40.00 here, and publish() makes 140.00 of them.
        brw_.AddTotal(ui::TotalKind::Sum, products_, [] { return DET.TIPINV == 0 ? DET.TOTAL.get() : zeroAmount(); });
        brw_.AddTotal(ui::TotalKind::Sum, services_, [] { return DET.TIPINV == 1 ? DET.TOTAL.get() : zeroAmount(); });
        // Counts by adding 1 for a matching line. A component with quantity zero is not counted,
        // here or among those without price, so it cannot hold up the closing.
        brw_.AddTotal(ui::TotalKind::Sum, missing_,
                      [one] { return one(DET.TIPODET == 2 && !DET.CANTIDAD.get().isZero()); });
        brw_.AddTotal(ui::TotalKind::Sum, withoutPrice_,
                      [one] { return one(DET.TIPODET == 3 && !DET.CANTIDAD.get().isZero()); });
        brw_.AddTotal(ui::TotalKind::Count, rows_);
        brw_.AddTotal(ui::TotalKind::Sum, unitPrices_,
                      [] { return DET.CANTIDAD.get().isZero() ? zeroAmount() : DET.PRECOSUNI.get(); });
        w.prompt("?Prompt:TOTPROD", "Monto Productos:");
        w.string("?LOC:TOTPROD").picture("@n-15.2").use(products_);
        w.prompt("?Prompt:TOTSERVICIO", "Monto Servicio:");
        w.string("?LOC:TOTSERVICIO").picture("@n-15.2").use(services_);
        w.prompt("?Prompt:TOTFAC", "Total Compuesto:");
        w.string("?LOC:TOTFAC").picture("@n-15.2").use(total_);
        w.prompt("?Prompt:CONTADOR1", "Total:");
        w.string("?LOC:CONTADOR1").picture("@n6").use(rows_);
        w.prompt("?Prompt:TOTALPRECIOUNI", "Suma de precios:");
        w.string("?LOC:TOTALPRECIOUNI").picture("@n-15.2").use(unitPrices_);
        w.prompt("?Prompt:FALTASERIALES", "Sin seriales:");
        w.string("?GLO:FALTASERIALES").picture("@n6").use(missing_);
        insert_ = w.button("?Insert", "&Agregar");
        change_ = w.button("?Change", "&Modificar");
        delete_ = w.button("?Delete", "&Borrar");
        CloseControl = w.button("?Close", "&Salir");
        accept_ = w.button("?Aceptar", "&1.- Aceptar");
        popup_ = std::make_unique<ui::BrowsePopup>(brw_);
        popup_->AddItem("&Ver Seriales", [this] { core::VerSerialesFor(document_.control); });
        popup_->AddItem("Ver Foto", [] { core::MuestraFoto(); });
    }

    // Adding or deleting as a request is refused before the base class starts.
    int Init() override {
        const int request = ui::GlobalRequest;
        if (request == ui::InsertRecord || request == ui::DeleteRecord) {
            ui::RefuseRequest(request);
            return level::Fatal;
        }
        // Kept because the accept button closes the window without the completeness checks when
        // the list was opened just to view.
        viewing_ = request == ui::ViewRecord;
        return core::parties::CountingBrowse::Init();
    }

    int TakeAccepted() override {
        const int f = Field();
        // The form opens for components marked 2, those that lack serials. The request is set just
        // before the call because the form reads it from the global, and the list is then
        // refreshed from the changed buffer.
        if (f == change_) {
            if (brw_.UpdateBuffer(true) && DET.TIPODET == 2) {
                ui::GlobalRequest = ui::ChangeRecord;
                MovimientoComponente_Frm(document_);
                brw_.ResetFromBuffer();
            }
            Select(list_);
            return level::Notify;
        }
        // These buttons only hand the focus back to the list, so components are neither added nor
        // deleted one by one here.
        if (f == insert_ || f == delete_) {
            Select(list_);
            return level::Notify;
        }
        if (f == accept_) {
            Update();
            if (viewing_) {
                // Set before the close is posted, because TakeCloseEvent() skips its checks when
                // it finds this flag.
                leaving_ = true;
                PostClose();
            }
            return level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        // Before the base class handles the click, the row's product and stamp go to the globals
        // and its product record to the INV buffer. A click with no usable row, or on a row
        // without code or stamp, stops here and leaves the globals as they were.
        if (Field() == list_ && KeyCode() == key::MOUSE_RIGHT) {
            if (!brw_.UpdateBuffer()) return level::Notify;
            if (rt::clip(DET.CODPRO.get()).empty() || rt::clip(DET.FECHORA.get()).empty()) return level::Notify;
            DCT.CODPRO = DET.CODPRO.get();
            GLO.FECHORA = DET.FECHORA.get();
            INV.CODPRO = DCT.CODPRO.str();
            core::INVENTML.access().TryFetch(INV.KEYINV01);
        }
        // Enter on a row without a product code is swallowed.
        if (Field() == list_ && KeyCode() == key::ENTER) {
            if (brw_.UpdateBuffer() && rt::clip(DET.CODPRO.get()).empty()) return level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

    // An invoice or delivery note is not left while components lack serials
    // or a price.
    int TakeCloseEvent() override {
        // Missing serials are reported before missing prices, one message at a time, and the focus
        // returns to the list. Quotes, orders and returns may be closed with lines incomplete.
        if (!leaving_ && takesStock(document_)) {
            const char* title = "Mensaje de Advertencias";
            if (GLO.FALTASERIALES != 0) {
                ui::Message("Existen productos a los cuales no se le han asignados los seriales.", title,
                            rt::Icon::Exclamation);
                Select(list_);
                return level::Notify;
            }
            if (!withoutPrice_.isZero()) {
                ui::Message("Existen productos sin precio.", title, rt::Icon::Exclamation);
                Select(list_);
                return level::Notify;
            }
        }
        return BrowseWindow::TakeCloseEvent();
    }

private:
    // Derives the kit's total from the two sums and hands the counts to the globals.
    // TakeCloseEvent() reads GLO.FALTASERIALES from here, so it depends on the totals having been
    // published.
    void publish() override {
        total_ = products_ + services_;
        GLO.FALTASERIALES = core::Long(missing_.toInt64());
        GLO.CONTADOR = core::Long(rows_.toInt64());
    }
    // When the product is not found, the first description says so and the other two stay empty.
    static void readKit(std::string (&kit)[3]) {
        INV.CODPRO = DCT.CODPRO.str();
        if (core::INVENTML.access().TryFetch(INV.KEYINV01) != data::Level::Benign) {
            kit[0] = "No existe";
            return;
        }
        kit[0] = INV.DESCRIP1.get();
        kit[1] = INV.DESCRIP2.get();
        kit[2] = INV.DESCRIP3.get();
    }

    // The kit's descriptions above the list, read before the list exists.
    static ui::Window& header(ui::Window& w, std::string (&kit)[3]) {
        readKit(kit);
        w.prompt("?Prompt:DESCRIPCIONCOMPUESTO1", "Kit o producto compuesto:");
        for (int i = 0; i < 3; ++i)
            w.string("?LOC:DESCRIPCIONCOMPUESTO" + std::to_string(i + 1)).picture("@s60").use(kit[i]);
        w.string("?Componentes").text("Componentes");
        return w;
    }

    // The document of the kit's line, as the line form handed it.
    const lines::LineContext document_;
    std::string kit_[3];
    std::string base_;
    rt::Decimal products_, services_, total_, missing_, withoutPrice_, rows_, unitPrices_;
    bool viewing_ = false, leaving_ = false;
    int list_;
    ui::BrowseClass brw_;
    std::unique_ptr<ui::BrowsePopup> popup_;
    int insert_ = 0, change_ = 0, delete_ = 0, accept_ = 0;
};

}  // namespace

// Returns without a window when the document has no customer, or when a change is asked for on a
// line without product code. GLO.INSERTAR is 0 in both cases, so the caller sees that nothing was
// added.
void MovimientoComponente_Frm(const lines::LineContext& document) {
    const bool change = ui::GlobalRequest == ui::ChangeRecord;
    if (document.customer.empty() || (change && rt::clip(DET.CODPRO.get()).empty())) {
        GLO.INSERTAR = 0;
        GLO.ESCAPAR = 0;
        return;
    }
    GLO.INSERTAR = 0;
    for (const core::FileHandle* f : {&core::DETALIAS, &core::DETMOVML, &core::INVALIAS, &core::PARAMEML})
        f->relate().Open();
    core::INVENTML.access().Open();
    core::AMPLIADA.access().Open();
    core::TEMPDETSERIALES.access().Open();
    {
        // The inner block destroys the form before the files it works on are closed. They are
        // closed in the reverse order of opening.
        ComponentForm w(document);
        w.Run();
    }
    core::TEMPDETSERIALES.access().Close();
    core::AMPLIADA.access().Close();
    core::INVENTML.access().Close();
    for (const core::FileHandle* f : {&core::PARAMEML, &core::INVALIAS, &core::DETMOVML, &core::DETALIAS})
        f->relate().Close();
}

void MovimientoComponente_Frm() { MovimientoComponente_Frm(lines::publishedLine()); }

// GLO.FECHORA and DCT.CODPRO must already name the kit line, because the window reads both while
// it is being built. The inner block ends the window before its files are closed.
void Componentes_Brw(const lines::LineContext& document) {
    core::DETMOVML.relate().Open();
    core::INVENTML.access().Open();
    core::PARAMEML.access().Open();
    core::TEMPDETSERIALES.access().Open();
    {
        Components w(document);
        w.Run();
    }
    core::TEMPDETSERIALES.access().Close();
    core::PARAMEML.access().Close();
    core::INVENTML.access().Close();
    core::DETMOVML.relate().Close();
}

void Componentes_Brw() { Componentes_Brw(lines::publishedLine()); }

int removeKitComponents(std::string_view control, std::string_view kitStamp) {
    return lines::dropComponents(control, kitStamp);
}

}  // namespace clinora::sales
