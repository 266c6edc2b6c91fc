// The component lines of a kit line while it is keyed.
#include "sales/lines/kit_components.hpp"

#include <string>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/line_windows.hpp"

namespace clinora::sales::lines::form {

using namespace core;

bool KitComponents::write(const rt::Decimal& quantity, bool newLine) {
    const bool untaxed = kind_.kitPricedByComponents;
    if (!newLine) {
        DET.TIPODET = 4;
        const std::string failure = storeLine(false, MSG_ADD_DISCOUNT, untaxed, document_.priceLevel);
        if (failure.empty()) return true;
        ui::ShowError(failure);
        return false;
    }
    if (written_) return true;
    if (writeComponents(quantity, document_, warehouse_, untaxed) != 0) {
        ui::ShowError("Agregando componentes del producto. Error :" + rt::errorText());
        dropComponents(DET.CONTROL.get(), DET.FECHORA.get());
        return false;
    }
    written_ = true;
    return true;
}

bool KitComponents::take(const rt::Decimal& quantity, bool newLine) {
    DCT.CODPRO = DET.CODPRO.get();
    DCT.CODIGO = warehouse_;
    GLO.FECHORA = DET.FECHORA.get();
    GLO.CANTIDADCOMPONENTES = quantity;
    rt::Decimal price = DET.PRECOSUNI.get();
    // Such a kit takes its price from what the components window leaves.
    if (kind_.kitPricedByComponents) GLO.PRECIOCOMPONENTES = rt::Decimal(0);
    if (!write(quantity, newLine)) return false;
    // The components list reads its rows into the line's buffer and record:
    // the kit line is put back, or it would be stored over the component
    // last shown.
    const auto kitLine = DETMOVML.access().SaveFile();
    if (windows().components) windows().components(document_);
    DETMOVML.access().RestoreFile(kitLine);
    if (!newLine) {
        DET.PORDESGLO = rt::Value(rt::Decimal(0));
        DET.MONTODESCUENTOGLO = rt::Value(rt::Decimal(0));
    }
    if (kind_.kitPricedByComponents) price = GLO.PRECIOCOMPONENTES.get();
    const rt::Decimal kept = kind_.kitPricedByComponents ? quantity.round(2) : quantity;
    DET.CANTIDAD = rt::Value(kept);
    DET.PRECOSUNI = rt::Value(price);
    DET.TOTAL = rt::Value((kept * price).round(2));
    DET.TIPODET = 4;
    return true;
}

void KitComponents::leave() {
    if (written_ && !stored_) dropComponents(DET.CONTROL.get(), DET.FECHORA.get());
}

}  // namespace clinora::sales::lines::form
