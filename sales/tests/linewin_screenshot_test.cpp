// The line's side windows on the Qt renderer, offscreen, for a person to look
// at: build/tests/screenshots/<procedure>.png.
#include <gtest/gtest.h>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/tests/party_forms_fixture.hpp"
#include "platform/qtview/tests/window_shots.hpp"
#include "sales/linewin/linewin.hpp"
#include "sales/serials/serials.hpp"

namespace clinora::sales {
namespace {

using namespace core;

class Screenshots : public core::testing::WindowStation {};

TEST_F(Screenshots, EachSideWindowShowsAndIsSaved) {
    // These globals are set once and shared by all the windows: they name the document, line,
    // customer, warehouse and product that the windows start from. DET is filled separately,
    // inside the loop.
    GLO.CONTROL = "DOC1";
    GLO.FECHORA = "L1";
    GLO.CODIGO = "CLI1";
    GLO.CODALMNEW = "01";
    GLO.MOVIMIENTO = 2;
    GLO.TIPREG = 1;
    DCT.CODPRO = "TV";
    DCT.CODIGO = "01";
    DCT.CAMBIARDEPOSITO = 1;
    DCT.NOMBREMONEDA = "Dólares";
    GLO.TOTPRODBC = rt::Decimal::parse("120.5");
    // The name labels a failure and is passed on with its procedure to showChecked, so each pair
    // must match and the names must stay distinct.
    const std::pair<const char*, void (*)()> windows[] = {
        {"VendeSeriales", VendeSeriales},
        {"SeleccionarSeriales", SeleccionarSeriales},
        {"DatosSeriesVentas_Frm", DatosSeriesVentas_Frm},
        {"DescripcionAmpliada", DescripcionAmpliada},
        {"VerAmpliada", VerAmpliada},
        {"Existencia", Existencia},
        {"Componentes_Brw", Componentes_Brw},
        {"MovimientoComponente_Frm", MovimientoComponente_Frm},
        {"Clave", Clave},
        {"Muestra_Factura_BC", Muestra_Factura_BC},
    };
    for (auto [name, procedure] : windows) {
        SCOPED_TRACE(name);
        qtview::testing::showChecked(name, [procedure] {
            core::Dictionary_InitManagers();
            // DET is cleared and filled again for each window, so whatever the previous one left
            // in the record cannot appear in the next picture.
            DET.clear();
            DET.CONTROL = "DOC1";
            DET.FECHORA = "L1";
            DET.CODPRO = "TV";
            DET.CANTIDAD = rt::Value(rt::Decimal(2));
            // Each window starts without a pending request, so none is taken over from the window
            // shown before.
            ui::GlobalRequest = 0;
            procedure();
        });
    }
}

}  // namespace
}  // namespace clinora::sales
