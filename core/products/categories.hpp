#pragma once
// Pickers of the three classification levels and of the warehouses. Run with the select request;
// response 1 leaves the chosen record in the file's buffer.
namespace clinora::core {

void SelecDepartamentos();  // DEP:, and its code in GLO:DEPARTAMENTO
void SelecGrupos();         // GRU:
void SelecLineas();         // LIN:, and its code in GLO:LINEAINV
void SelectDepostio();      // ALM:

}  // namespace clinora::core
