#pragma once
// The product and service master of the medical edition. Every window takes
// GlobalRequest (1 insert, 2 change, 3 delete, 4 select, 6 view), runs on the
// caller's thread and leaves GlobalResponse (1 completed, 2 cancelled).
#include <string>

namespace clinora::stock {

void Inventario_Medico_Brw();   // products and services; copy, delete, code change
void Updateproductos_Medico();  // one product (1, 2, 6) in the INV: buffer
// The standard edition: the list of products and services, and the product
// form with its stock per warehouse, serials, attributes, replacements and
// equivalences.
void Inventario_Brw();
void Updateproductos();
// The gym edition: its products only ("Productos y servicios") and the
// product form reduced to one tab (descriptions, price 1, tax and photo).
void Inventario_GYM_Brw();
void Updateproductos_GYM();
// "Agregando producto": a product added from a purchase line, its general
// data only (request 1; 2 changes one). A completed insert leaves the new
// code in GLO:CODPRODET.
void UpdateInventarioCompra();
// The gym edition's services: the list, and the form of one service (1, 2,
// 3) with price 1, its tax and the instructor's commission.
void Servicios_GYM_Brw();
void UpdateServicios_GYM();
// One pair of replacing or equivalent products (1, 2, 3, 6) in the PRR: or
// PRE: buffer; the other product lists this one too.
void Update_Reemplazo_INV();
void Update_Equivalencias_INV();
// "Componentes": the components of the kit MGLO.CODPROKIT, whose summed costs
// and prices it leaves in GLO:COSTOPRO, COSTOANT, COSTOACT, P1, P2 and P3;
// "Componente": one component (1, 2, 3) in the RPP: buffer.
void ProPro_Brw();
// "Productos y servicios" over the alias INVALIAS, so the caller's product
// stays in INV:; a choice is left in AIN:. The quick one has no detail panel.
void SeleccInventarioAliasEstandarINV();
void SeleccInventarioAliasEstandarINV_RAPIDA();
// "Cambio manual de precio": a department's products (no services, no kits)
// in code, name or reference order; "Ajuste de precios" changes the prices
// ticked (MGLO.CAMBIOPRECIO) of the product in the INV: buffer.
void Precios_Brw();
// "Histórico de compras": the supplier invoices of the product in INV:.
void Ver_compras();
void Cambiaprecio_Frm();
// "Atributos": one attribute value (change or view) in the PCA: buffer; the
// pick lists of the value tables and of the entries of table PCA:CODORGH.
void UpdateAtributosxProducto();
// "Atributos por producto": the attribute definitions of the department in
// DEP:; "Atributos": one definition (1, 2, 3, 6), applied to the
// department's items when stored.
void Atributos_Brw();
void UpdateAtributos();
void SeleccionarTabla();
void SeleccDetalleTabla();
void UpdateProPro();
void Servicios_Brw();    // services only
void UpdateServicios();  // one service (1, 2, 3) in the INV: buffer
// Code dialogs: a free product code in GLO:CODPROCOPIA / GLO:NUEVOCODIGOPRO
// ("" when left).
void Pideproducto();
void PidenuevoPro();

void Servidores_Medicos_Brw();  // the specialists
void Servidores_Medicos_Frm();  // one specialist in the SVD: buffer (1, 2, 3)
// One provider (1, 2, 3, 6) in the SVD: buffer, writing that record alone;
// one that documents name is not deleted. The gym's instructors: the list
// and the reduced form (no photo, the speciality as typed).
void Servidores_Frm();
void Servidores_GYM_Brw();
void Servidores_GYM_Frm();
void Servidores_Brw();  // service providers, edited in the window itself

// The only user who sees the product list's code change: ".\stockmod.INI",
// section "Productos", key "UsuarioCambioCodigo"; `unset` when not set (the
// medical edition's "QOLT", the standard edition's "ZYGX").
std::string productCodeChangeUser(const std::string& unset = "QOLT");

}  // namespace clinora::stock
