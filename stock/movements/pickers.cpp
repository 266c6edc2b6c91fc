// The small windows of the movement documents: the warehouse picker and the
// message about a line's serial count (the cost centres are coremod's list).
#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/product_lists.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"

namespace clinora::stock {

using core::ALM;
using core::DET;
using core::GLO;

// Open and Close bracket an inner block so that the pick list, which works on the ALMACEN access,
// is destroyed before the file is closed. The result travels through the ALM buffer and
// MGLO.DEPOSITO rather than a return value.
void SelectDepostio_CARDES() {
    core::ALMACEN.access().Open();
    {
        ui::PickList p("SelectDepostio_CARDES", "Almacenes", core::ALMACEN.access(), ALM.KEYALM01,
                       ui::LocatorKind::Step);
        p.SortSettings = &stockmod().settings();
        p.window.setTransparency(90);  // the movement under it shows through
        using A = core::ALMACEN_Record::F;
        p.Column(ALM, A::CODIGO, "Código", "@s15").Column(ALM, A::NOMBRE, "Descripción", "@s40");
        GLO.SELINFO = "C";
        // Leaving without a choice keeps the earlier MGLO.DEPOSITO, so a caller that must tell the
        // two cases apart has to compare or clear it first.
        if (p.Run() == ui::RequestCompleted) MGLO.DEPOSITO = ALM.CODIGO.get();  // cut to two characters
    }
    core::ALMACEN.access().Close();
}

namespace {
class SerialCountMessage : public ui::WindowManager {
public:
    SerialCountMessage() : WindowManager("MensajeSeriales_CARDES") {
        ui::Window& w = window;
        w.props().title = "Mensaje al usuario";
        w.string("?Texto").text("Cantidad de Seriales seleccionados diferente a transacción");
        w.prompt("?Prompt:CANTIDAD", "Cantidad de la Transacción:");
        w.string("?DET:CANTIDAD").picture("@n15.2").use(quantity_);
        w.prompt("?Prompt:TOTALSERIALES", "Cantidad de Seriales indicados:");
        w.string("?GLO:TOTALSERIALES").picture("@n15.2").use(count_);
        CancelControl = w.button("?Salir", "&Salir").isDefault();
        // The two figures are copied once, while the window is built. DET.CANTIDAD and
        // GLO.TOTALSERIALES must therefore be set before construction, and a later change to
        // either is not shown.
        quantity_ = DET.CANTIDAD.get();
        count_ = rt::Decimal(GLO.TOTALSERIALES);
    }

private:
    rt::Decimal quantity_, count_;
};
}  // namespace

void MensajeSeriales_CARDES() {
    SerialCountMessage w;
    w.Run();
}

// The three quick lookups share runDocumentLookup and differ in the procedure name and the letter
// passed: 'C' by code, 'N' by name, 'R' by reference. A change to the lookup itself reaches all
// three.
void SeleccInventarioCARDESEstandar_RAPIDA() {
    core::products::runDocumentLookup("SeleccInventarioCARDESEstandar_RAPIDA", 'C');
}

void SeleccInventarioCARDES_NOMBRE_RAPIDA() {
    core::products::runDocumentLookup("SeleccInventarioCARDES_NOMBRE_RAPIDA", 'N');
}

void SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA() {
    core::products::runDocumentLookup("SeleccInventarioCARDESEstandar_REFERENCIA_RAPIDA", 'R');
}

void SeleccInventarioCARDES_GYM_Brw() { core::products::runFirstWarehouseLookup("SeleccInventarioCARDES_GYM_Brw"); }

}  // namespace clinora::stock
