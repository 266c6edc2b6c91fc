// "Histórico de compras": the supplier invoice lines in which the product in
// the INV: buffer was bought, oldest first.
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/forms/parties/table_list.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "stock/products/products.hpp"

namespace clinora::stock {

using core::ALIB;
using core::INV;
using core::PRO;

namespace {

// Runs for the "Nombre" column and reads the supplier code from the purchase line then in ALIB.
// The lookup goes through the shared PRO buffer, which is cleared first so that the key holds just
// TIPREG 0 and this code. Whatever PRO held before is lost. A code that is not found gives an
// empty name.
std::string supplierName() {
    PRO.clear();
    PRO.TIPREG = 0;
    PRO.CODIGO = ALIB.CODIGO.get();
    return core::PROCLIML.file().get(PRO.KEYPRO01) == 0 ? PRO.NOMBRE.get() : std::string();
}

}  // namespace

// The product code and the tab text are captured by value while the argument is built, so the list
// stays on the product that was in INV at the call.
void Ver_compras() {
    using F = core::DETMOVML_Record::F;
    // Needed by supplierName, since the list itself is given just DETALIASB.
    core::PROCLIML.access().Open();
    core::parties::runTableList(
        {.procedure = "Ver_compras",
         .title = "Histórico de compras",
         .tabCaption = "&1) Transacciones",
         .file = &core::DETALIASB,
         .key = ALIB.KEYDET08,
         .ranges = {[code = INV.CODPRO.get()] { return code; }},
         .filter = [] { return ALIB.TIPREG == 0 && std::string(rt::clip(ALIB.TIPTRAN.get())) == "FAC"; },
         .columns = {{"Fecha", "@d06b", F::FECEMIS},
                     {"Proveedor", "@s15", F::CODIGO},
                     {.heading = "Nombre", .picture = "@s50", .value = supplierName},
                     {"Cantidad", core::products::quantityPicture(), F::CANTIDAD},
                     {"Costo Unit.", "@n-17.2", F::PRECOSUNI}},
         .select = {},
         .close = {"&Salir"},
         .sortableHeadings = true,
         .tabText = [text = "Producto: " + std::string(rt::clip(INV.DESCRIP1.get())) + " " +
                            std::string(rt::clip(INV.DESCRIP2.get())) + " " +
                            std::string(rt::clip(INV.DESCRIP3.get()))] { return text; },
         .relations = false});
    // Closed after the list has returned, when no row needs a supplier name.
    core::PROCLIML.access().Close();
}

}  // namespace clinora::stock
