// The sales counter's product browse: the product lookups of the global
// library, as a consultation window whose heading sorts salesmod keeps.
#include "core/products/product_lists.hpp"
#include "sales/module.hpp"
#include "sales/pickers/pickers.hpp"

namespace clinora::sales {

void Inventario_Fac_Brw() {
    salesmod().ownWindow("Inventario_Fac_Brw");
    core::products::runCounterBrowse("Inventario_Fac_Brw", &salesmod().ownSettings());
}

}  // namespace clinora::sales
