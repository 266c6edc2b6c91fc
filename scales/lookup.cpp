// The products and services an item of a scale may price: the shared
// product list by first description, with its products and services tabs.
#include "core/products/product_lists.hpp"
#include "scales/common.hpp"
#include "scales/scales.hpp"

namespace clinora::scales {

void Seleccionar_Productos_Servicios() {
    Running running("Seleccionar_Productos_Servicios");
    core::products::runByName(false);  // the fee-scale windows keep no positions
}

}  // namespace clinora::scales
