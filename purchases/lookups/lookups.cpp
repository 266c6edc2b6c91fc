/*
 * Opens the product lists a purchase line is picked from. Each Selecc function describes its list
 * in a PurchaseList and hands it to runPurchaseList(), so the functions differ in settings and not
 * in logic. member() sets what the lists share and maker() adds the maker's columns and search;
 * some functions then change fields before running the list.
 */
#include "purchases/lookups/lookups.hpp"

#include "core/products/product_lists.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/module.hpp"

namespace clinora::purchases {
namespace {

using core::products::PurchaseList;

PurchaseList member(const char* procedure, bool quick, bool byName) {
    PurchaseList l{procedure};
    l.quick = quick;
    l.byName = byName;
    // The lists are run by core, which gets the purchases' own history window through this field.
    l.history = Ver_ComprasAnteriores;
    return l;
}

PurchaseList maker(const char* procedure, bool quick) {
    PurchaseList l = member(procedure, quick, false);
    l.makerColumns = true;
    l.search = "F";
    l.historyTip = "Ver compras anteriores";
    return l;
}

}  // namespace

void SeleccInventarioComprasEstandar() {
    PurchaseList l = member("SeleccInventarioComprasEstandar", false, false);
    l.search = "CNR";
    l.zeroTaxPrices = true;
    core::products::runPurchaseList(l);
}

void SeleccInventarioComprasEstandar_RAPIDA() {
    // Leaves search as PurchaseList defaults it, unlike the standard list.
    core::products::runPurchaseList(member("SeleccInventarioComprasEstandar_RAPIDA", true, false));
}

void SeleccInventarioComprasFabricante() {
    core::products::runPurchaseList(maker("SeleccInventarioComprasFabricante", false));
}

void SeleccInventarioComprasFabricante_RAPIDA() {
    // The quick one lists by code without filtering, as the others of its kind.
    PurchaseList l = maker("SeleccInventarioComprasFabricante_RAPIDA", true);
    // Set after maker(), since that is where the search it replaces is given.
    l.search = nullptr;
    core::products::runPurchaseList(l);
}

void SeleccInventarioCompras_NOMBRE() {
    core::products::runPurchaseList(member("SeleccInventarioCompras_NOMBRE", false, true));
}

void SeleccInventarioCompras_NOMBRE_RAPIDA() {
    core::products::runPurchaseList(member("SeleccInventarioCompras_NOMBRE_RAPIDA", true, true));
}

void SeleccInventarioCompras_NOMBRE_ASTERISCO() {
    // Filtered as its quick member, so a text between asterisks finds what it names in either.
    PurchaseList l = member("SeleccInventarioCompras_NOMBRE_ASTERISCO", false, true);
    l.search = "CNR";
    core::products::runPurchaseList(l);
}

void SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA() {
    PurchaseList l = member("SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA", true, true);
    l.search = "CNR";
    l.title = "Selección de Productos o Servicios Disponibles...1";
    core::products::runPurchaseList(l);
}

}  // namespace clinora::purchases

namespace clinora::purchases {

void Inventario_Fac_Brw_Comp() {
    // Called before the browse opens; the settings then go in as a pointer to buymod's own, not as
    // a copy.
    buymod().ownWindow("Inventario_Fac_Brw_Comp");
    core::products::runPurchaseBrowse("Inventario_Fac_Brw_Comp", &buymod().ownSettings());
}

}  // namespace clinora::purchases
