// "Detalle de producto": one line of a purchase document, stored at once as a
// pending line of DETMOVML under the document's control number. The form is
// handed its document by the purchase window; opened alone by name it reads
// the one the globals name.
#include <string>

#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/line_store.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/fields.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/globals.hpp"
#include "purchases/lookups/lookups.hpp"
#include "purchases/saving/saving.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"
#include "stock/products/products.hpp"
#include "stock/serials/serial_windows.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::purchases {

using core::DCT;
using core::DET;
using core::GLO;
using core::INV;
using core::PRO;
namespace key = ui::key;
namespace level = ui::level;
using rt::Decimal;

namespace {

using rt::clipped;

}  // namespace

// A code read by the bar-code reader of this station: its keyboard layout
// gives "-" for "/", "'" for "-" and "¿" for "+", replaced in that order.
std::string translateBarCode(std::string code) {
    auto replace = [&](const std::string& from, const std::string& to) {
        for (std::size_t p = 0; (p = code.find(from, p)) != std::string::npos; p += to.size())
            code.replace(p, from.size(), to);
    };
    replace("-", "/");
    replace("'", "-");
    replace("¿", "+");
    return code;
}

namespace {

using core::products::readProduct;

// The picker of a return's serials, on the line its list was handed.
void pickReturned(const stock::SerialLine& line) {
    static const stock::SerialPickerRules rules = [] {
        stock::SerialPickerRules r;
        r.closeTip = "Salir de la ventana.";
        return r;
    }();
    stock::runSerialPicker(rules, line);
}

// A return's serials are keyed as a discharge's; only its picker speaks its own words.
void returnSerials(const stock::SerialLine& line) {
    static const stock::LineSerialRules rules = [] {
        stock::LineSerialRules r = stock::dischargeSerialRules();
        r.pickerProcedure = pickReturned;
        return r;
    }();
    stock::runLineSerials(rules, line);
}

// A purchase's new serials are keyed as a charge's; only its run speaks its own words.
void chargedSerials(const stock::SerialLine& line) {
    static const stock::LineSerialRules rules = [] {
        stock::LineSerialRules r = stock::chargeSerialRules();
        r.generator = [](const stock::SerialLine& l) {
            static const stock::SerialRunRules run = [] {
                stock::SerialRunRules g{"DatosSeries_Frm", "Genera serie", "Indique el serial incial."};
                g.countTip = "Indique la cantidad de seriales a generar a |partir del numero del serial inicial.";
                g.progressTitle = "Un momento por favor generando seriales ....";
                return g;
            }();
            stock::runSerialRun(run, l);
        };
        return r;
    }();
    stock::runLineSerials(rules, line);
}

class LineForm : public core::DocumentLineForm {
public:
    explicit LineForm(const PurchaseInput& doc)
        : DocumentLineForm("MovimientoCompras_Frm"), doc_(doc), kind_(doc.kind) {
        ui::Window& w = window;
        using D = core::DETMOVML_Record::F;
        w.props().title = "Detalle de producto";
        w.props().rect = {0, 0, 340, 110};
        SharedKeys = core::products::kSystemCalculatorKey;
        w.prompt("?Prompt:CODPRO", "Código:");
        code_ = w.entry("?DET:CODPRO", "@s20")
                    .use(ui::bindField(DET, D::CODPRO))
                    .tip(
                        "Indique el código del producto, referencia|o fabricante|[CtrlTab] Para cambiar entre "
                        "busqueda por |codigo,  referencia, Cod. Fabricante|[F2] Buscar|[Insertar] para agregar un "
                        "producto.");
        search_ = w.button("?BuscarProducto", "").image("buscar.ico").tip("Busca el producto").skip();
        mode_ = w.button("?Modo", "Código").skip();
        w.prompt("?Prompt:DESCRIP1", "Descripción:");
        description_ = w.entry("?DET:DESCRIP1", "@s60")
                           .use(ui::bindField(DET, D::DESCRIP1))
                           .tip("[Esc] para salir de incluir o modificar. Llama a Totalizar");
        // Stored on the product with the purchase (when not empty).
        w.prompt("?Prompt:CODFABRICANTE", "Código fabricante:");
        maker_ = w.entry("?DET:CODFABRICANTE", "@s19")
                     .use(ui::bindField(DET, D::CODFABRICANTE))
                     .tip("Indique el código del fabricante|el mismo sera actualizado en el|archivo de inventario.");
        w.prompt("?Prompt:CANTIDAD", "Cantidad:");
        quantity_ = w.entry("?DET:CANTIDAD", "@n12.3")
                        .use(ui::bindField(DET, D::CANTIDAD))
                        .tip("Cantidad.|[F4] para ampliar descripción");
        w.prompt("?Prompt:PRECOSUNI", "Costo unitario:");
        cost_ = w.entry("?DET:PRECOSUNI", "@n-17.2").use(ui::bindField(DET, D::PRECOSUNI));
        warranty_ = w.group("?GrupoGarantia", "").hidden();
        w.prompt("?Prompt:MESVENC", "Días garantía:", warranty_);
        days_ = w.entry("?DET:MESVENC", "@n3", warranty_).use(ui::bindField(DET, D::MESVENC));
        w.prompt("?Prompt:FECHAVENCE", "Fec. Vcto. garantía:", warranty_);
        const int expiry = w.entry("?DET:FECHAVENCE", "@d06b", warranty_).use(ui::bindField(DET, D::FECHAVENCE));
        w.prompt("?Prompt:IMPPOR", "% Impuesto:");
        w.entry("?DET:IMPPOR", "@n6.2").use(ui::bindField(DET, D::IMPPOR)).skip().readOnly();
        w.prompt("?Prompt:TOTAL", "Total:");
        const int total = w.entry("?DET:TOTAL", "@n-17.2").use(ui::bindField(DET, D::TOTAL)).skip().readOnly();
        ok_ = addLineButtons();
        // Ctrl+' brings back what these held in the last line stored.
        RegisterHistory({code_, description_, maker_, quantity_, cost_, total, days_, expiry});

        // Esc and Up leave the form (Esc on to the totals); Down is no key of
        // the code, so what was typed stays.
        onKeys(code_, {key::ESC, key::UP}, [this](int k) { return closeLine(k == key::ESC); });
        onKeys(code_, {key::F2}, [this](int) { return pickProduct(clipped(DET.CODPRO.get())); });
        onKeys(code_, {key::ctrl(key::TAB)}, [this](int) {
            nextMode();
            return level::Notify;
        });
        // "[Insert] para agregar" adds a product to a new line only.
        // Past the keys table to the window's own handling: the base's would look the key up again.
        onKeys(code_, {key::INSERT}, [this](int) {
            return Request == ui::InsertRecord ? newProduct()
                                               : WindowManager::TakeAlertKey();  // NOLINT(bugprone-parent-virtual-call)
        });
        onKeys(quantity_, {key::F4}, [this](int) { return extendedTextKey(quantity_, [this] { openExtended(); }); });
        // The way back, field by field (the description leaves the form); Enter moves on as Tab does.
        onKeys(description_, {key::ESC, key::UP, key::DOWN}, [this](int) { return closeLine(false); });
        for (const int f : {maker_, quantity_})
            onKeys(f, {key::ESC, key::UP, key::SHIFT_TAB}, [this](int) { return focus(code_); });
        onKeys(cost_, {key::ESC, key::UP, key::SHIFT_TAB, key::MOUSE_CENTER}, [this](int) { return focus(quantity_); });
    }

    // A new line is its document's, whatever control the globals hold.
    void primeLine() override { stampLine(doc_.control); }

    void openLine(bool isNew) override {
        if (isNew) {
            DET.PROCESADO = 0;
            DET.CENTROCOSTO = doc_.header.CENTROCOSTO.get();
        } else {
            readProduct(DET.CODPRO.get());
            chosen_ = true;
            checked_ = true;
            if (clipped(DET.NROSNEDET.get()).starts_with("N/E")) window.disable(quantity_);
            delivered_ = DET.TIPODET == 1 ? DET.CANTIDAD.get() : Decimal();
            window.setVisible(warranty_, hasWarranty());
        }
        DET.CODALREC = doc_.warehouse;
        DET.CODALENT = "";
        if (GLO.BUSCACODREF == 0) GLO.BUSCACODREF = 1;
        showMode();
    }

    int TakeSelected() override {
        const int f = Field();
        // From the quantity on, Up and Esc step back as Shift+Tab; the product's fields have their own.
        backKeys(f != code_ && f != search_ && f != mode_ && f != description_ && f != maker_);
        if (f == code_ && Request == ui::InsertRecord && !chosen_) {
            clearLine();
            window.hide(warranty_);
            Reset(true);
        }
        if ((f == maker_ || f == quantity_ || f == cost_) && clipped(DET.CODPRO.get()).empty()) {
            return focus(code_);
        }
        if (f == quantity_ || f == cost_ || f == days_) window.setTouched(f);
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code_) return codeAccepted();
        if (f == search_) return pickProduct(clipped(DET.CODPRO.get()));
        if (f == mode_) {
            nextMode();
            return focus(code_);
        }
        if (f == description_) return descriptionAccepted();
        if (f == quantity_) return quantityAccepted();
        if (f == cost_) return costAccepted();
        if (f == days_) return daysAccepted();
        if (f == ok_) return store();
        return WindowManager::TakeAccepted();
    }

private:
    // 1 by code, 2 by reference, 3 by maker code.
    int mode() const { return GLO.BUSCACODREF >= 1 && GLO.BUSCACODREF <= 3 ? GLO.BUSCACODREF : 1; }
    void nextMode() {
        GLO.BUSCACODREF = GLO.BUSCACODREF % 3 + 1;
        showMode();
    }
    void showMode() {
        static const char* names[] = {"Código", "Referencia", "Fabricante"};
        window.setText(mode_, names[mode() - 1]);
        GLO.BUSCAR = mode() == 1 ? "C" : mode() == 2 ? "R" : "F";
    }

    bool list(char by, const std::string& text) {
        pickerQuery(by, text);
        // The lists' "Histórico" shows the purchases from the supplier in GLO:CODIGO.
        GLO.CODIGO = doc_.supplier;
        const bool quick = DCT.RAP_COMPRAS == 1;
        void (*picker)() = nullptr;
        if (by == 'N') {
            const bool words = text.size() > 2 && text.front() == '*' && text.back() == '*';
            picker = words ? (quick ? SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA
                                    : SeleccInventarioCompras_NOMBRE_ASTERISCO)
                           : (quick ? SeleccInventarioCompras_NOMBRE_RAPIDA : SeleccInventarioCompras_NOMBRE);
            // The list starts at the product of exactly that name, if there is one.
            core::INVENTML.file().buffer().clear();
            INV.DESCRIP1 = text;
            core::INVENTML.file().get(INV.KEYINV02);
        } else if (by == 'F') {
            picker = quick ? SeleccInventarioComprasFabricante_RAPIDA : SeleccInventarioComprasFabricante;
        } else {
            picker = quick ? SeleccInventarioComprasEstandar_RAPIDA : SeleccInventarioComprasEstandar;
        }
        return runPicker(picker);
    }

    int forget(int field) {
        chosen_ = false;
        dropProduct();
        return focus(field);
    }

    // The product in INV: becomes the line's; kits are refused.
    int take(bool fromName) {
        if (!readProduct(INV.CODPRO.get())) return forget(code_);
        if (INV.PROCOMPUESTO == 1) {
            ui::Warn(kind_ == Kind::Return ? "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe "
                                             "darle entrada a cada una de sus partes."
                                           : "Kit o producto compuesto no puede ser utilizado en compras.");
            return forget(code_);
        }
        generic_ = clipped(INV.DESCRIP1.get()).starts_with("?");
        if (fromName && generic_) {
            ui::Warn("Producto generico no puede ser utilizado en compras.");
            return forget(code_);
        }
        takeProduct();
        if (!generic_) {
            DET.PRECOSUNI = dec(kind_ == Kind::PriceRequest ? Decimal() : INV.COSTOACT.get());
            window.disable(description_);
        }
        DET.TOTAL = dec(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
        window.setVisible(warranty_, hasWarranty());
        chosen_ = true;
        checked_ = false;
        Reset(true);
        // On to the maker code, the next open field: leaving the quantity runs its step.
        return focus(maker_);
    }

    // F2 takes the product's maker code as well: the form goes on from here
    // and the code step, which would take it, does not run again.
    int pickProduct(const std::string& text) {
        Update();
        if (!list(mode() == 1 ? 'C' : mode() == 2 ? 'R' : 'F', text)) return forget(code_);
        return take(false);
    }

    // "Agregando producto": the new product is taken as if its code had been typed.
    int newProduct() {
        GLO.CODPRODET = "";
        ui::GlobalRequest = ui::InsertRecord;
        stock::UpdateInventarioCompra();
        ui::GlobalRequest = 0;
        const std::string code = clipped(GLO.CODPRODET.str());
        GLO.CODPRODET = "";
        if (code.empty()) {
            return focus(code_);
        }
        DET.CODPRO = code;
        window.display();
        // Taken as a typed code is, but on to its quantity.
        const int rc = codeAccepted();
        return chosen_ ? focus(quantity_) : rc;
    }

    int codeAccepted() {
        Update();
        std::string code = clipped(DET.CODPRO.get());
        GLO.CODPRO = code;
        if (code.empty()) return noProduct(description_);
        if (GLO.USALECTORACODIGOCOMP == 1) {
            code = translateBarCode(code);
            DET.CODPRO = code;
        }
        if (mode() == 1 && lookUpProduct(code, false)) return take(false);
        if (!list(mode() == 1 ? 'C' : mode() == 2 ? 'R' : 'F', code)) return forget(code_);
        return take(false);
    }

    int descriptionAccepted() {
        Update();
        if (chosen_ && generic_) return level::Benign;
        const std::string text = clipped(DET.DESCRIP1.get());
        if (text.empty()) {
            return focus(description_);
        }
        GLO.BUSCAR = "N";
        if (!list('N', text)) return forget(description_);
        return take(true);
    }

    int backTo(int field) {
        refused_ = true;
        return DocumentLineForm::backTo(field);
    }

    int quantityAccepted() {
        Update();
        readProduct(DET.CODPRO.get());
        if (DET.CANTIDAD.get().isZero()) {
            ui::Warn("Cantidad no puede se cero (0).");
            DET.CANTIDAD = dec(Decimal(1));
            return backTo(quantity_);
        }
        // A return is its own document: a negative line would post one by the back door.
        if (DET.CANTIDAD.get().sign() < 0) {
            ui::Warn("La cantidad no puede ser negativa.");
            DET.CANTIDAD = dec(Decimal(1));
            return backTo(quantity_);
        }
        if (!lineFits(quantity_)) return level::Notify;
        if (Request == ui::ChangeRecord && DET.TIPODET == 1 && DET.CANTIDAD.get() > delivered_) {
            ui::Warn(
                "Este producto fué tomado de una nota de entega.|La cantidad modificada no puede ser mayor a la "
                "cantidad entregada.");
            DET.CANTIDAD = dec(delivered_);
            return backTo(quantity_);
        }
        const bool purchase = kind_ == Kind::Invoice || kind_ == Kind::DeliveryNote || kind_ == Kind::Return;
        if (purchase && INV.USASERIAL == 1 && DET.TIPODET != 1) {
            GLO.TOTALSERIALES = 0;
            const stock::SerialLine line{DET.CONTROL.get(), DET.FECHORA.get(), clipped(DET.CODPRO.get()),
                                         doc_.warehouse, core::Long(DET.CANTIDAD.get().toInt64())};
            aside([&] {
                if (kind_ == Kind::Return)
                    returnSerials(line);
                else
                    chargedSerials(line);
            });
            readProduct(DET.CODPRO.get());
            if (Decimal(GLO.TOTALSERIALES) != DET.CANTIDAD.get()) {
                stock::MensajeSeriales_CARDES();
                return backTo(quantity_);
            }
            if (DET.TIPODET == 2) DET.TIPODET = 0;
        }
        if (kind_ == Kind::Return && !generic_ && INV.TIPINV == 0 && stock::isWarehouse(doc_.warehouse)) {
            const Decimal stock = stock::warehouseStock(doc_.warehouse);
            if (DET.CANTIDAD.get() > stock)
                ui::Warn("Cantidad a devolver es mayor a las existencias de este depósito.|La existencia actual es " +
                         stock.toString() + " " + clipped(INV.UNIDAD.get()));
        }
        DET.TIPTRAN = kind_ == Kind::DeliveryNote ? "FAC" : typeOf(kind_);
        DET.CODIGO = doc_.supplier;
        DET.TOTAL = dec((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
        if (imported()) return importedLine();
        Reset(true);
        return focus(cost_);
    }

    bool imported() const { return INV.TIPPRO == 1 && (kind_ == Kind::Invoice || kind_ == Kind::DeliveryNote); }
    // An imported product goes from the quantity to storing; in an invoice
    // through its import data, whose final cost becomes the unit cost.
    int importedLine() {
        complete();
        if (kind_ == Kind::Invoice) {
            BGLO.CANCELAR = 0;
            aside(DatosImportacion);
            if (BGLO.CANCELAR == 1) {
                Reset(true);
                return focus(code_);
            }
            if (!BGLO.COSTOFINAL.get().isZero()) {
                DET.PRECOSUNI = dec(BGLO.COSTOFINAL.get());
                // The prices the import window set stay; the rest follows the new cost.
                const Decimal prices[3] = {DET.PRECIO1.get(), DET.PRECIO2.get(), DET.PRECIO3.get()};
                const Decimal margins[3] = {DET.UTILPRECIO1.get(), DET.UTILPRECIO2.get(), DET.UTILPRECIO3.get()};
                complete();
                DET.PRECIO1 = dec(prices[0]);
                DET.PRECIO2 = dec(prices[1]);
                DET.PRECIO3 = dec(prices[2]);
                DET.UTILPRECIO1 = dec(margins[0]);
                DET.UTILPRECIO2 = dec(margins[1]);
                DET.UTILPRECIO3 = dec(margins[2]);
            }
        }
        checked_ = true;
        Reset(true);  // the storing reads the screen back
        if (hasWarranty()) return toWarranty();
        return store();
    }

    // F4 on the quantity: the line's extended description, on its stored text.
    void openExtended() {
        Update();
        data::RecordFile& a = core::AMPLIADA.file();
        const bool opened = !a.isOpen() && a.openOrCreate() == 0;
        a.buffer().clear();
        core::AMP.CONTROL = DET.CONTROL.get();
        core::AMP.FECHORA = DET.FECHORA.get();
        if (a.get(core::AMP.KEYAMP01) != 0) a.buffer().clear();
        if (opened) a.close();
        aside(DescripcionAmpliadaCompras);
    }

    int costAccepted() {
        // A click on "&Aceptar" took the cost on its way: the line is added
        // as Enter adds it, though the price change opens in between.
        const bool toStore = LeftFor() == ok_;
        Update();
        if (clipped(DET.CODPRO.get()).empty()) {
            return focus(code_);
        }
        if (DET.PRECOSUNI.get().sign() < 0) {
            ui::Warn("El costo no puede ser negativo.");
            DET.PRECOSUNI = dec(Decimal());
            return backTo(cost_);
        }
        if (!lineFits(cost_)) return level::Notify;
        readProduct(DET.CODPRO.get());
        data::RecordFile& p = core::PROCLIML.file();
        p.buffer().clear();
        PRO.TIPREG = 0;
        PRO.CODIGO = doc_.supplier;
        p.get(PRO.KEYPRO01);
        if (DCT.ACTPVPIVACOM == 1 && clipped(PRO.TIPOCLI.get()) != "Exento" &&
            ui::Message("El costo indicado, posee " + clipped(GLO.IDIMPUESTO.str()) + " incluido?", ui::TITLE_CONFIRM,
                        rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES)
            DET.PRECOSUNI = dec(DET.PRECOSUNI.get() / (Decimal(1) + INV.IMPPOR.get() / Decimal(100)));
        complete();
        if (!generic_ && kind_ == Kind::Invoice && DET.TIPINV != 1 && clipped(INV.CODIGO.get()) != "9999")
            aside(CambioPrecio);
        checked_ = true;
        Reset(true);
        if (hasWarranty()) return toWarranty();
        return toStore ? store() : focus(ok_);
    }

    // Products sold with a warranty take its days on a purchase or a return.
    bool hasWarranty() const {
        return INV.GARANTIA == 1 && (kind_ == Kind::Invoice || kind_ == Kind::DeliveryNote || kind_ == Kind::Return);
    }
    int toWarranty() {
        window.setVisible(warranty_, true);
        return focus(days_);
    }
    // The days give the expiry date from today; no days must be meant.
    int daysAccepted() {
        const bool toStore = LeftFor() == ok_;  // a click on "&Aceptar" adds the line, as from the cost
        Update();
        // Left backwards nothing is asked: back to what gave the cost (an imported line's is its quantity).
        if (LeftBy() < 0) return focus(imported() ? quantity_ : cost_);
        if (DET.MESVENC != 0) {
            DET.FECHAVENCE = rt::today() + std::int32_t(DET.MESVENC);
        } else if (ui::Confirm("No indicó el vencimiento, está seguro de continuar?")) {
            DET.FECHAVENCE = 0;
        } else {
            return focus(days_);
        }
        Reset(true);
        return toStore ? store() : focus(ok_);
    }

    // The line's total with its taxes must fit the amount fields of the
    // line and of the document, else it would be stored cut; `field` (the
    // quantity or the cost) gets the focus back.
    bool lineFits(int field) {
        const std::string refusal =
            core::lineTooLarge(DET.CANTIDAD.get(), DET.PRECOSUNI.get(),
                               INV.IMPPOR.get().abs() + INV.IMPPOR2.get().abs() + INV.IMPPOR3.get().abs(),
                               "Indique una cantidad o un costo menor.");
        if (refusal.empty()) return true;
        ui::Warn(refusal);
        backTo(field);
        return false;
    }

    // The line's total, taxes, prices and classification from the product.
    void complete() {
        const Decimal total = (DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2);
        DET.TOTAL = dec(total);
        DET.TIPTRAN = kind_ == Kind::DeliveryNote ? "FAC" : typeOf(kind_);
        DET.CODIGO = doc_.supplier;
        linePricesFromProduct();
        DET.COSTOACT = dec(INV.COSTOACT.get());
        DET.COSTOPRO = dec(INV.COSTOPRO.get());
        auto tax = [&](const Decimal& rate) { return (total * rate / Decimal(100)).round(2); };
        if (INV.EXENTO == 1) {
            DET.IMPPOR = dec(Decimal());
            DET.MONTOIMP = dec(Decimal());
        } else {
            DET.IMPPOR = dec(INV.IMPPOR.get());
            DET.MONTOIMP = dec(tax(INV.IMPPOR.get()));
        }
        const bool two = !INV.IMPPOR2.get().isZero() && DCT.ACTIMP2 == 1;
        const bool three = !INV.IMPPOR3.get().isZero() && DCT.ACTIMP3 == 1;
        DET.IMPPOR2 = dec(two ? INV.IMPPOR2.get() : Decimal());
        DET.MONTOIMP2 = dec(two ? tax(INV.IMPPOR2.get()) : Decimal());
        DET.IMPPOR3 = dec(three ? INV.IMPPOR3.get() : Decimal());
        DET.MONTOIMP3 = dec(three ? tax(INV.IMPPOR3.get()) : Decimal());
        DET.TIPINV = INV.TIPINV;
        DET.TIPPRO = INV.TIPPRO;
        DET.TIPREG = doc_.registerType;
        DET.CODIGODEP = INV.CODIGO.get();
        DET.GRUPOINV = INV.GRUPOINV.get();
        DET.LINEAOINV = INV.LINEAINV.get();
        if (DET.PRECOSUNI.get().isZero())
            DET.TIPODET = 3;
        else if (DET.TIPODET == 3)
            DET.TIPODET = 0;
    }

    int store() {
        Update();
        if (clipped(DET.CODPRO.get()).empty()) {
            return focus(code_);
        }
        if (!checked_) {
            refused_ = false;
            quantityAccepted();
            if (refused_ || window.focus() != cost_) return level::Notify;
            costAccepted();
            if (!checked_) return level::Notify;
        }
        if (!hasWarranty()) {
            DET.MESVENC = 0;
            DET.FECHAVENCE = 0;
        }
        // A tax-exempt supplier charges no first tax, whatever the product's.
        if (exemptSupplier()) {
            DET.IMPPOR = dec(Decimal());
            DET.MONTOIMP = dec(Decimal());
        }
        return core::storeLineAndClose(*this, code_);
    }

    bool exemptSupplier() const {
        data::RecordFile& p = core::PROCLIML.file();
        p.buffer().clear();
        PRO.TIPREG = 0;
        PRO.CODIGO = doc_.supplier;
        return p.get(PRO.KEYPRO01) == 0 && clipped(PRO.TIPOCLI.get()) == "Exento";
    }

    const PurchaseInput doc_;  // the document the line is keyed in, as its window keys it
    Kind kind_;
    Decimal delivered_;
    int code_ = 0, search_ = 0, mode_ = 0, description_ = 0, maker_ = 0, quantity_ = 0, cost_ = 0, ok_ = 0,
        warranty_ = 0, days_ = 0;
    bool chosen_ = false, generic_ = false;
    bool refused_ = false;  // a step sent the focus back to correct a value
};

}  // namespace

void SeleccionarSeriales() { pickReturned(stock::publishedSerialLine(core::DCT.CODIGO.str())); }

void purchaseLine(const PurchaseInput& doc) {
    core::runDocumentLine(doc.supplier.empty(), {&core::INVENTML, &core::DETMOVML, &core::PROCLIML}, [&doc] {
        LineForm f(doc);
        f.Run();
    });
}

void MovimientoCompras_Frm() { purchaseLine(publishedPurchase()); }

}  // namespace clinora::purchases
