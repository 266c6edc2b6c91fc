// "Detalle": one line of an inventory document, stored at once as a pending
// line of DETMOVML under the document's control number. One form serves
// charges, discharges and transfers; the document kind chooses the warehouse
// fields, the stock check, the product searches and the serial window. The
// gym edition's form keys the unit cost and, on a charge, the sale price 1;
// it has one lookup of goods and no serials.
#include <array>
#include <string>

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/document_line_form.hpp"
#include "core/forms/line_store.hpp"
#include "core/products/product_lists.hpp"
#include "core/products/support.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "stock/movements/movements.hpp"
#include "stock/movements/saving.hpp"
#include "stock/serials/serial_files.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock {

using core::DCT;
using core::DET;
using core::GLO;
using core::INV;
namespace key = ui::key;
namespace level = ui::level;

namespace {

bool transferKind(Movement k) { return k == Movement::Transfer; }

const char* lineProcedureOf(Movement kind, bool gym) {
    return transferKind(kind) ? "MovimientoTRAS" : gym ? "MovimientoCARDES_GYM_Frm" : "MovimientoCARDES_Frm";
}

// Where the product of the line came from: its checks and fills differ.
enum class From { Code, Lookup, Description };

using core::products::readProduct;

class LineForm : public core::DocumentLineForm {
public:
    explicit LineForm(const SavingRequest& doc)
        : DocumentLineForm(lineProcedureOf(doc.kind, doc.gym)), doc_(doc), kind_(doc.kind), gym_(doc.gym) {
        const Movement kind = kind_;
        const bool gym = gym_;
        ui::Window& w = window;
        using D = core::DETMOVML_Record::F;
        w.props().title = transferKind(kind) ? "Detalle de traslados o traspasos" : "Detalle";
        w.props().rect = {0, 0, 360, 130};
        w.prompt("?Prompt:CODPRO", "Código:");
        code_ = w.entry("?DET:CODPRO", "@s15").use(ui::bindField(DET, D::CODPRO));
        window.ref(code_).tip(
            transferKind(kind)
                ? "Indique el código del producto|F2 o ateriscos para mostrar lista de|productos disponibles"
                : "Indique el código del producto|CtrlTab para cambiar entre codigo y referencia|F2 para buscar");
        if (!gym) search_ = w.button("?BuscarProducto", "").image("buscar.ico").tip("Busca el producto").skip();
        if (!transferKind(kind)) mode_ = w.button("?Modo", gym ? "" : "Código").skip();
        w.prompt("?Prompt:DESCRIP1", "Descripción:");
        description_ = w.entry("?DET:DESCRIP1", "@s60").use(ui::bindField(DET, D::DESCRIP1));
        if (transferKind(kind)) window.ref(description_).tip("Ingrese la descripción 1 del producto");
        w.prompt("?Prompt:CANTIDAD", "Cantidad:");
        quantity_ = w.entry("?DET:CANTIDAD", transferKind(kind) ? core::products::quantityPicture() : "@n12.2")
                        .use(ui::bindField(DET, D::CANTIDAD))
                        .tip("Cantidad");
        if (gym) {
            w.prompt("?Prompt:PRECOSUNI", "Costo:");
            cost_ = w.entry("?DET:PRECOSUNI", "@n-23.2")
                        .use(ui::bindField(DET, D::PRECOSUNI))
                        .tip("Precio o Costo Unitario");
            w.prompt("?Prompt:TOTAL", "Total:");
            w.entry("?DET:TOTAL", "@n-23.2").use(ui::bindField(DET, D::TOTAL)).tip("Monto Total").skip().readOnly();
            price_ = {w.prompt("?Prompt:PRECIO1", "Precio venta (1):"),
                      w.entry("?DET:PRECIO1", "@n16.2").use(ui::bindField(DET, D::PRECIO1)),
                      w.string("?Prompt:SinImpuesto").text("(sin " + clipped(GLO.IDIMPUESTO.str()) + ")")};
        } else if (!transferKind(kind)) {
            w.prompt("?Prompt:PRECOSUNI", "Costo promedio:");
            average_ = w.entry("?DET:PRECOSUNI", "@n-23.2").use(ui::bindField(DET, D::PRECOSUNI)).skip().readOnly();
            w.prompt("?Prompt:TOTAL", "Total:");
            total_ = w.entry("?DET:TOTAL", "@n-23.2").use(ui::bindField(DET, D::TOTAL)).skip().readOnly();
        }
        ok_ = addLineButtons();
        // The gym's form keeps no history; the others recall the last line stored.
        if (!gym) RegisterHistory({code_, description_, quantity_, average_, total_});

        leaveFromCode(code_);
        onKeys(code_, {key::F2}, [this](int) {
            Update();
            // A transfer's list opens on every product, as its search button does.
            pickByCode(transferKind(kind_) ? std::string("*") : clipped(DET.CODPRO.get()));
            return level::Notify;
        });
        // A transfer looks up by code only: Ctrl+Tab does nothing there.
        // Past the keys table to the window's own handling: the base's would look the key up again.
        onKeys(code_, {key::ctrl(key::TAB)}, [this](int) {
            return transferKind(kind_) ? WindowManager::TakeAlertKey()  // NOLINT(bugprone-parent-virtual-call)
                                       : switchMode();
        });
        for (int f : {description_, quantity_})
            onKeys(f, {key::ESC, key::UP, key::DOWN}, [this](int) { return closeLine(false); });
        // The gym's middle button goes back from the quantity to the code, as Shift+Tab does.
        if (gym) onKeys(quantity_, {key::MOUSE_CENTER}, [this](int) { return focus(code_); });
    }

    // A new line is its document's, whatever control the globals hold.
    void primeLine() override { stampLine(doc_.control); }

    void openLine(bool isNew) override {
        if (isNew) {
            GLO.BUSCACODREF = 1;
            const std::string depot = clipped(doc_.warehouse);
            DET.CODALREC = transferKind(kind_) ? doc_.to : charge() ? depot : std::string();
            DET.CODALENT = transferKind(kind_) ? doc_.from : charge() ? std::string() : depot;
        } else {
            readProduct(DET.CODPRO.get());
            chosen_ = !clipped(DET.CODPRO.get()).empty();
            if (chosen_) window.disable(description_);
            checked_ = true;
        }
        if (gym_ && !charge()) {
            // A discharge always carries the product's average cost.
            for (int id : price_) window.hide(id);
            DET.PRECIO1 = rt::Value(0);
            window.disable(cost_);
        }
        showMode();
    }

    int TakeSelected() override {
        const int f = Field();
        if (f == code_) {
            backKeys(false);
            if (Request == ui::InsertRecord) {
                clearLine();
                if (gym_) DET.PRECIO1 = rt::Value(0);
                checked_ = false;
                Reset(true);
            }
            GLO.BUSCAR = byReference() ? "R" : "C";
            window.enable(description_);
            chosen_ = false;
            return level::Benign;
        }
        if (f == quantity_) {
            if (clipped(DET.CODPRO.get()).empty() && clipped(DET.DESCRIP1.get()).empty()) {
                return focus(code_);
            }
            window.setTouched(quantity_);
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code_) return codeAccepted();
        if (f == description_) return descriptionAccepted();
        if (f == quantity_) return quantityAccepted();
        if (f == cost_) {
            Update();
            DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
            Reset(true);
            return level::Benign;
        }
        if (f == search_) {
            Update();
            pickByCode(transferKind(kind_) ? std::string("*") : clipped(DET.CODPRO.get()));
            return level::Notify;
        }
        if (f == ok_) return store();
        return WindowManager::TakeAccepted();
    }

private:
    bool charge() const { return kind_ == Movement::Charge; }
    bool byReference() const { return !transferKind(kind_) && GLO.BUSCACODREF == 2; }
    std::string issuing() const {
        return transferKind(kind_) ? clipped(doc_.from) : charge() ? std::string() : clipped(doc_.warehouse);
    }

    int switchMode() {
        GLO.BUSCACODREF = byReference() ? 1 : 2;
        DET.CODPRO = "";
        showMode();
        Reset(true);
        window.display(code_);  // the code typed goes too, not only the buffer's
        return focus(code_);
    }

    void showMode() {
        if (!mode_) return;
        if (gym_)
            window.control(mode_).image = byReference() ? "PorReferencia.ico" : "PorProducto.ico";
        else
            window.setText(mode_, byReference() ? "Referencia" : "Código");
    }

    // A picker of products: the quick one on the user's option (transfers),
    // the documents' own quick ones for charges and discharges. True with INV: set.
    bool pick(char mode, const std::string& text) {
        pickerQuery(mode, text);
        INV.CODPRO = mode == 'C' ? text : std::string();
        INV.DESCRIP1 = mode == 'N' ? text : std::string();
        INV.CODREF = mode == 'R' ? text : std::string();
        const bool quick = DCT.RAP_COMPRAS == 1 || DCT.RAP_VENTAS == 1;
        void (*list)() = nullptr;
        if (gym_)
            list = SeleccInventarioCARDES_GYM_Brw;
        else if (!transferKind(kind_))
            list = mode == 'C'   ? SeleccInventarioCARDESEstandar_RAPIDA
                   : mode == 'R' ? SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA
                                 : SeleccInventarioCARDES_NOMBRE_RAPIDA;
        else if (mode == 'C')
            list = quick ? core::SeleccInventarioEstandar_RAPIDA : core::SeleccInventarioEstandar;
        else if (mode == 'R')
            list = core::SeleccInventarioEstandarREFERENCIA_RAPIDA;
        else
            list = quick ? core::SeleccInventarioEstandarNOMBRE_RAPIDA : core::SeleccInventarioEstandarNOMBRE;
        return runPicker(list);
    }

    void pickByCode(const std::string& text) {
        if (!pick(byReference() ? 'R' : 'C', text)) {
            dropProduct();
            Select(code_);
            return;
        }
        take(clipped(INV.CODPRO.get()), true, From::Lookup);
    }

    // The product chosen or typed becomes the line's; kits (and, on charges
    // and discharges, generic products) are refused.
    bool take(const std::string& code, bool toQuantity, From from) {
        if (gym_) return takeGym(code, from);
        if (!readProduct(code)) return refuseProduct();
        if (INV.PROCOMPUESTO != 0)
            return refuseProduct(transferKind(kind_) ? "No se pueden usar productos compuestos en esta transacción."
                                                     : "Kit o producto compuesto no puede ser utilizado.");
        if (!transferKind(kind_) && INV.DESCRIP1.get().starts_with("?"))
            return refuseProduct("Producto generico no puede ser utilizado.");
        takeProduct();
        if (!transferKind(kind_)) {
            DET.PRECOSUNI = rt::Value(INV.COSTOPRO.get());
            DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
        }
        chosen_ = true;
        checked_ = false;
        window.disable(description_);
        Reset(true);
        if (toQuantity) Select(quantity_);
        return true;
    }

    // The line's product refused (saying `why`, when given): the code is keyed again.
    bool refuseProduct(const char* why = nullptr) {
        if (why) ui::Warn(why);
        DET.CODPRO = "";
        Reset(true);
        Select(code_);
        return false;
    }

    int codeAccepted() {
        const std::string code = clipped(DET.CODPRO.get());
        GLO.CODPRO = code;
        if (code.empty()) return noProduct(description_);
        if (!lookUpProduct(code, byReference())) {
            bool chosen = false;
            if (transferKind(kind_)) {
                chosen = pick('C', code);
            } else {
                const char* q = byReference() ? "Referencia de producto no existe.|Desea buscarlo."
                                              : "Código de producto no existe.|Desea buscarlo.";
                if (ui::Message(q, ui::TITLE_USER, rt::Icon::Question, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_NO) ==
                    rt::BUTTON_YES)
                    chosen = pick(byReference() ? 'R' : 'C', code);
            }
            if (!chosen) {
                dropProduct();
                return focus(code_);
            }
        }
        take(clipped(INV.CODPRO.get()), true, From::Code);
        return level::Notify;
    }

    int descriptionAccepted() {
        if (chosen_) return level::Benign;
        const std::string text = clipped(DET.DESCRIP1.get());
        if (text.empty()) {
            return focus(description_);
        }
        GLO.BUSCAR = "N";
        if (!pick('N', text)) {
            dropProduct();
            return focus(description_);
        }
        if (take(clipped(INV.CODPRO.get()), false, From::Description)) Select(quantity_);
        return level::Notify;
    }

    int quantityAccepted() {
        if (clipped(DET.CODPRO.get()).empty()) {
            return focus(code_);
        }
        readProduct(DET.CODPRO.get());
        if (DET.CANTIDAD.get().isZero()) {
            ui::Warn("Cantidad no puede se cero (0).");
            return backTo(quantity_);
        }
        // Back to the code the line is keyed afresh: no stock or serials asked for.
        if (LeftBy() < 0) return focus(code_);
        const std::string from = issuing();
        const bool checks = !charge() && isWarehouse(from) && (!transferKind(kind_) || INV.TIPINV == 0);
        if (checks && DET.CANTIDAD.get() > warehouseStock(from)) {
            ui::Warn(aboveStockText(kind_, from));
            DET.CANTIDAD = rt::Value(0);
            return backTo(quantity_);
        }
        MGLO.CANTIDADSERIALES = core::Long(DET.CANTIDAD.get().toInt64());
        if (INV.USASERIAL == 1 && !gym_) {
            // A charge's serials are new to its warehouse; the others' stand in the one they leave.
            const std::string warehouse = clipped(transferKind(kind_) ? doc_.from : doc_.warehouse);
            const SerialLine line{DET.CONTROL.get(), DET.FECHORA.get(), clipped(DET.CODPRO.get()), warehouse,
                                  MGLO.CANTIDADSERIALES};
            // Until the code is reached again Up and Esc go back to it, which
            // keeps the line's stamp and so the serials keyed for it.
            aside([&] {
                if (transferKind(kind_))
                    VendeSerialesTRASFor(line);
                else if (charge())
                    Cargo_SerialesFor(line);
                else
                    Descargo_SerialesFor(line);
            });
            readProduct(DET.CODPRO.get());
            if (rt::Decimal(GLO.TOTALSERIALES) != DET.CANTIDAD.get()) {
                MensajeSeriales_CARDES();
                return backTo(quantity_);
            }
        }
        complete();
        checked_ = true;
        Reset(true);
        Select(gym_ && charge() ? cost_ : ok_);  // the gym's charges key their cost and price
        return level::Notify;
    }

    void complete() {
        DET.COSTOACT = rt::Value(INV.COSTOACT.get());
        DET.COSTOPRO = rt::Value(INV.COSTOPRO.get());
        DET.IMPPOR = rt::Value(INV.IMPPOR.get());
        DET.MONTOIMP = rt::Value(0);
        DET.MONTOCOS = rt::Value(0);
        DET.TIPINV = INV.TIPINV.get();
        DET.TIPPRO = INV.TIPPRO.get();
        DET.TIPREG = 1;
        DET.CODIGO = "..........";
        if (transferKind(kind_)) {
            DET.CODALENT = doc_.from;
            DET.CODALREC = doc_.to;
            DET.TIPTRAN = "TRA";
        } else {
            DET.PRECOSUNI = rt::Value(INV.COSTOPRO.get());
            DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
        }
        if (gym_) {
            DET.CODALREC = doc_.warehouse;
            DET.CODALENT = "";
        }
    }

    // The gym's product: from the code or the lookup the line is filled
    // first and a kit or a generic product refused after; from the
    // description the generic one is refused first, in purchase words. The
    // quantity stays as keyed; a charge's cost starts at 0 until the quantity.
    bool takeGym(const std::string& code, From from) {
        if (!readProduct(code)) return refuseProduct();
        const char* refusal = nullptr;
        if (from == From::Description) {
            if (INV.DESCRIP1.get().starts_with("?"))
                refusal = "Producto generico no puede ser utilizado en compras.";
            else if (INV.PROCOMPUESTO == 1)
                refusal = "Kit o producto compuesto no puede ser utilizado en compras.";
        } else {
            DET.CODPRO = INV.CODPRO.get();
            DET.DESCRIP1 = INV.DESCRIP1.get();
            DET.PRECOSUNI = rt::Value(INV.COSTOPRO.get());
            DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
            if (INV.PROCOMPUESTO == 1)
                refusal = "Kit o producto compuesto no puede ser utilizado.";
            else if (INV.DESCRIP1.get().starts_with("?"))
                refusal = "Producto generico no puede ser utilizado.";
        }
        if (refusal) return refuseProduct(refusal);
        window.disable(description_);
        DET.PRECOSUNI = rt::Value(charge() ? rt::Decimal() : INV.COSTOPRO.get());
        if (!charge()) DET.PRECIO1 = rt::Value(0);
        DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
        DET.CODPRO = INV.CODPRO.get();
        DET.DESCRIP1 = INV.DESCRIP1.get();
        if (from != From::Lookup) DET.CODFABRICANTE = INV.CODFABRICANTE.get();
        chosen_ = true;
        checked_ = false;
        Reset(true);
        Select(quantity_);
        return true;
    }

    int store() {
        Update();
        // A line whose quantity was never checked (a click straight on the
        // button) goes through the checks first.
        if (!checked_) {
            if (clipped(DET.CODPRO.get()).empty()) {
                return focus(code_);
            }
            quantityAccepted();
            if (!checked_) return level::Notify;
        }
        if (gym_) DET.TOTAL = rt::Value(DET.CANTIDAD.get() * DET.PRECOSUNI.get());
        return core::storeLineAndClose(*this, code_);
    }

    const SavingRequest doc_;  // the document the line is keyed in, as its window keys it
    Movement kind_;
    bool gym_;
    int code_ = 0, search_ = 0, mode_ = 0, description_ = 0, quantity_ = 0, cost_ = 0, average_ = 0, total_ = 0,
        ok_ = 0;
    std::array<int, 3> price_{};  // the sale price's caption, entry and tax text
    bool chosen_ = false;
};

}  // namespace

void movementLine(const SavingRequest& doc) {
    core::runDocumentLine(false, {&core::INVENTML, &core::DETMOVML, &core::PARAMEML}, [&doc] {
        LineForm f(doc);
        f.Run();
    });
}

void MovimientoCARDES_Frm() {
    movementLine(publishedMovement(MGLO.CARGODESCARGO == 1 ? Movement::Discharge : Movement::Charge));
}
void MovimientoTRAS() { movementLine(publishedMovement(Movement::Transfer)); }
void MovimientoCARDES_GYM_Frm() {
    movementLine(publishedMovement(MGLO.CARGODESCARGO == 1 ? Movement::Discharge : Movement::Charge, true));
}

}  // namespace clinora::stock
