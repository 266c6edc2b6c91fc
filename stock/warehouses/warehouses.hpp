#pragma once
// The warehouses: always the five codes "01" to "05" (a product holds one
// stock field per warehouse), so only their names and data change.
namespace clinora::stock {

// The five warehouses, name, class and responsible edited on the row; an
// empty file gets the default five first. Takes GlobalRequest, leaves
// GlobalResponse (cancelled when left while selecting).
void Almacen_Brw();

}  // namespace clinora::stock
