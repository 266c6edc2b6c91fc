#pragma once
// The product lookups of the purchase line: run with the select request, the choice in the INV:
// buffer (response 1) or none (response 2). Besides "S&eleccionar" they offer "Histórico" (F4,
// the product's earlier purchases from the supplier GLO:CODIGO) and "&Información" (F3, with
// GLO:ESTADISENINFOPRODCOMP). The full ones show a detail panel and the photo (F10); the quick
// ones (DCT:RAP_COMPRAS) the list alone with its stock column.
namespace clinora::purchases {

// By code; tab 1 filtered by GLO:CAMPOINFO on the code, name or reference (GLO:SELINFO C, N, R).
void SeleccInventarioComprasEstandar();
void SeleccInventarioComprasEstandar_RAPIDA();
// By code with the maker code first; tab 1 filtered on the maker code (GLO:SELINFO F).
void SeleccInventarioComprasFabricante();
void SeleccInventarioComprasFabricante_RAPIDA();
// By name, starting at the INV: buffer's name.
void SeleccInventarioCompras_NOMBRE();
void SeleccInventarioCompras_NOMBRE_RAPIDA();
// By name, for a text between asterisks; the quick one filters tab 1 with it (C, N, R).
void SeleccInventarioCompras_NOMBRE_ASTERISCO();
void SeleccInventarioCompras_NOMBRE_ASTERISCO_RAPIDA();

// The product browse a buyer opens from the purchase window ("In&ventario"):
// to consult, not to choose; heading sorts kept in buymod's settings.
void Inventario_Fac_Brw_Comp();

}  // namespace clinora::purchases
