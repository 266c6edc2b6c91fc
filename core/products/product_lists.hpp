#pragma once
// The product selection lists: one window with options serves every member. Run with the select
// request; the choice comes back
//   - in the buffer of the file the list browses (INV:, or AIN: for the alias lists), response 1;
//   - for the word searches, as the code in GLO:PRODUCTOSELECCTED, response 1;
//   - or, after a pick in the replacements or equivalences window, as the code in
//     DCT:CODREEMPLAZO or DCT:CODEQUIVALENCIA, response 2 (the list closes itself).
// DCT:CODORG holds the code last highlighted (not in the alias lists).
#include "platform/rt/settings.hpp"

#include <functional>
#include <string>

namespace clinora::core {

// Full lists (list and detail panel) over INVENTML: by code, by first description, by reference.
void SeleccInventarioEstandar();
void SeleccInventarioEstandarNOMBRE();
void SeleccInventarioEstandarREFERENCIA();
// Full list over the alias INVALIAS, by code (no replacements or equivalences).
void SeleccInventarioAliasEstandar();

// Quick lists (list only, with a stock column).
void SeleccInventarioEstandar_RAPIDA();
void SeleccInventarioEstandarNOMBRE_RAPIDA();
void SeleccInventarioEstandarREFERENCIA_RAPIDA();
void SeleccInventarioAliasEstandar_RAPIDA();

// Word searches: the products whose first description contains GLO:CAMPOINFO without its first
// and last character (the caller's asterisks), copied into the station's work file TEMPINVENTML:
// the first 14 in code order, or 24 per pass in the quick one ("&Buscar mas..." adds the next).
void SeleccInventarioEstandarNOMBRE_ASTERISCO();
void SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA();

// The lookups of the replacement and equivalence forms, over INVALIAS, with the search panel on
// GLO:SELINFO and GLO:CAMPOINFO.
void SeleccInventario_REM_EQU();
void SeleccInventario_REM_EQU_RAPIDA();

namespace products {
// The lookup list over INVENTML as the sales counter's consultation window: tabs by code,
// description and reference, "B&uscar" (F2) filtering by code, description, department,
// reference or supplier's code, the detail panel with costs (SEC:VERCOSTOINFOVENT), prices with
// tax (DCT:VERPRECIOSCONIVA) and stock per warehouse, "&Información" and F3 while
// GLO:ESTADISENINFOPROD is on, and the calculators on Ctrl+Shift+C and Ctrl+Shift+F. Heading
// sorts are kept in the caller's settings file. Without departments it warns and does not open.
// The INV: and DEP: buffers keep the last highlighted product.
void runCounterBrowse(const char* procedure, rt::Settings* sortSettings);
// The same window for a buyer keying a purchase ("Productos"): the panel also shows the stock
// bounds and the quantity on purchase orders, "&Información" follows
// GLO:ESTADISENINFOPRODCOMP, and only the system's calculator is offered.
void runPurchaseBrowse(const char* procedure, rt::Settings* sortSettings);
// The alias list (INVALIAS, AIN:) of a caller whose own product is in INV:: the tabs of the full
// lists, the detail panel unless `quick` (then a stock column), 95 % opaque, and "&Buscar", which
// narrows the rows to the code, reference or first description matching GLO:CAMPOINFO as a
// pattern over the whole field (case ignored) and orders them by that field. It opens on the code
// the caller left in GLO:CAMPOINFO.
void runAliasLookup(const char* procedure, bool quick, rt::Settings* sortSettings);
// The quick lookups of the inventory documents' line form over INVENTML, by code ('C'), name
// ('N') or reference ('R'): one tab, the stock of each warehouse in its own column; by code and by
// name goods only. The choice is left in INV:.
void runDocumentLookup(const char* procedure, char by);
// The goods by first description with the stock of warehouse "01" beside it, "&Buscar:" locating
// on the description; the caller's search does not narrow it. The choice is left in INV:.
void runFirstWarehouseLookup(const char* procedure);
// The goods by department and code ("Inventario", one tab), "&Buscar:" locating on the
// department, and "B&uscar" (F2) filtering and ordering by code, description, department or
// reference; the calculators on Ctrl+Shift+C and Ctrl+Shift+F. The choice is left in INV:.
void runGoodsByDepartmentLookup(const char* procedure);

// A product lookup of purchasing over INVENTML, tabs "Su Selección", services and products, the
// choice in the INV: buffer. The panel (full layout) shows the ordered quantity and the stock
// bounds; "&Información" (F3) follows GLO:ESTADISENINFOPRODCOMP and sets Up and Esc to Shift+Tab
// again afterwards; "Histórico" (F4) runs `history` on the highlighted product. With `search`, the
// text GLO:CAMPOINFO filters tab 1 on opening when the first letter of GLO:SELINFO is one of them
// (C code, N name, R reference, F maker code), in that field's order.
struct PurchaseList {
    const char* procedure;
    bool quick = false;
    bool byName = false;  // tab 1 by first description, else by code
    const char* search = nullptr;
    bool makerColumns = false;   // "Cód. Fabricante" first, no reference
    bool zeroTaxPrices = false;  // prices with tax shown as 0.00 rather than blank
    void (*history)() = nullptr;
    const char* historyTip = "Ver histórico de compras";
    const char* title = "Selección de Productos o Servicios Disponibles";
};
void runPurchaseList(const PurchaseList& list);

// The word search's pass: from the code in INV: on, in code order, each product whose first
// description holds `text` (letters of either case the same) read into INV: and handed to
// `take`, until it answers that the pass has enough. The word index names the few candidates
// when it can answer (true); a short or common text is walked for in code order (false).
bool eachProductHolding(const std::string& text, const std::function<bool()>& take);
}  // namespace products

}  // namespace clinora::core
