#pragma once
// Pickers of the three classification levels and of the warehouses. Run with the select request;
// response 1 leaves the chosen record in the file's buffer.
namespace clinora::core {

void SelecDepartamentos();  // DEP:, and its code in GLO:DEPARTAMENTO
void SelecGrupos();         // GRU:
void SelecLineas();         // LIN:, and its code in GLO:LINEAINV
void SelectDepostio();      // ALM:
// Level 1, 2 or 3 as above, drawn `opacity` percent opaque over the caller's window.
void selectLevel(int level, double opacity);

}  // namespace clinora::core
