#pragma once
// The physical count: every product listed, its counted quantity typed
// straight into the list and stored in the product's INV:CONTEO1.

#include <string>

#include "platform/rt/decimal.hpp"

namespace clinora::stock {

// "Carga conteo inventario": tabs by code, description and reference, each
// with its locator; "&Modificar" (or a double click) opens the count of the
// highlighted product, Enter or Tab stores it, Up and Down store it and go
// on with the row above or below, Esc leaves it. A service is refused.
// Without departments it warns and does not open.
void InventarioConteo1_Brw();

// Stores a product's count on its own (re-read and written in one
// transaction, so a stock change another station made meanwhile stays).
// Returns 0 or the runtime error (35 when the product is gone).
int storeCount(const std::string& product, const rt::Decimal& count);

}  // namespace clinora::stock
