#pragma once
// "Impresión etiquetas inventario": how many labels each product gets, then
// the inventory label format prints them.

namespace clinora::stock {

void InventarioEtiquetas_Brw();
// Every product's label count back to 0, in one transaction; 0 or the error.
int clearLabelMarks();

}  // namespace clinora::stock
