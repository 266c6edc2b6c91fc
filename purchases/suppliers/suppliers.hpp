#pragma once
// Suppliers: parties of register type 0. Both windows take GlobalRequest
// and leave GlobalResponse (1 completed, 2 cancelled).
namespace clinora::purchases {

void Proveedores_Brw();  // the suppliers list: add, change, delete without documents
void Proveedores_Frm();  // one supplier: insert, change or view; GLO:CODIGO gets its code

}  // namespace clinora::purchases
