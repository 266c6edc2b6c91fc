/*
 * Opens the shared classification lists and forms for levels 1, 2 and 3: each list passes its
 * level, its window's name and the form of that same level, so numbers and forms have to stay
 * paired.
 */
#include "stock/classification/classification.hpp"

#include "core/products/info/info.hpp"
#include "stock/module.hpp"

namespace clinora::stock {

void ArbolCategorias_FRM1() { core::classificationForm(1, "ArbolCategorias_FRM1"); }
void Grupos_FRM() { core::classificationForm(2, "Grupos_FRM"); }
void Lineas_FRM() { core::classificationForm(3, "Lineas_FRM"); }

// Only the departments' headings keep their order in the module's settings.
void Categoria1_Brw() {
    core::classificationList(1, "Categoria1_Brw", ArbolCategorias_FRM1, &stockmod().ownSettings());
}
void Grupos_Brw() { core::classificationList(2, "Grupos_Brw", Grupos_FRM, nullptr); }
void Lineas_Brw() { core::classificationList(3, "Lineas_Brw", Lineas_FRM, nullptr); }

}  // namespace clinora::stock
