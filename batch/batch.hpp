#pragma once
// The window procedures of batchmod. Each runs modally on the caller's
// thread and leaves its response in GlobalResponse.
#include <array>
#include <string>

namespace clinora::batch {

// The module's ten category-code variables (19 characters each); the
// adjustment windows show the first four as GLO:CODCAT1D, 2D, 3D and 1H and
// empty all ten when they open.
extern std::array<std::string, 10> CodCat;

void Cierre_Inventario();     // the monthly close
void Cierre_InventarioGYM();  // the same under its own name
void Limpiar();               // clean-up of movements between two dates
void Contar();                // count per year
void Reparar();               // party totals and advances of 0.01
void AjustePrecios();
void AjustePreciosServicios();
void AjusteImpuesto();
void AjusteImpuestoServicios();
void Ajustecomisionespormonto();
void Aju_Comprometidas();
void Aju_CanPedida();
void Borrar_Conteo();
void Cambiarcodigoproducto();

// Pickers (request 4): the goods of INVENTML (INV: buffer) and the three
// classification levels (DEP:, GRU:, LIN: buffers).
void SeleccInventarioDep();
void SelecProCat1();
void SelecProCat2();
void SelecProCat3();

}  // namespace clinora::batch
