#pragma once
// stockmod's lists of the three classification levels and their forms.

namespace clinora::stock {

void Categoria1_Brw();
void Grupos_Brw();
void Lineas_Brw();
void ArbolCategorias_FRM1();
void Grupos_FRM();
void Lineas_FRM();

}  // namespace clinora::stock
