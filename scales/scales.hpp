#pragma once
// The fee-scale windows ("Baremos"). Each is a window procedure without
// arguments: the caller sets GlobalRequest, runs it and reads GlobalResponse;
// a list run to select leaves the chosen row in its file's buffer.
namespace clinora::scales {

// The scales, the groups of the selected scale and the priced items of the
// selected group, each with its add, change and delete buttons.
void Baremos_Brw();

// The forms of one scale (BARA:), one group of the current scale (BARB:) and
// one priced item of the current group (BARC:).
void Baremos_Frm();
void UpdateSERBaremosB();
void UpdateSERBaremosC();

// The three level tables: lists (maintenance, pick lists of the group form
// and the import from the product classification) and their forms.
void Baremo_Nivel1_Brw();
void Baremo_Nivel2_Brw();
void Baremo_Nivel3_Brw();
void Update_Bremo_Nivel1();
void Update_Baremo_Nivel2();
void Update_Baremo_Nivel3();

// The products and services an item may price; the choice is in INV:.
void Seleccionar_Productos_Servicios();

}  // namespace clinora::scales
