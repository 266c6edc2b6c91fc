// The pickers of the batch windows, on coremod's product and category lists.
#include "batch/batch.hpp"
#include "batch/module.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/categories.hpp"
#include "core/products/product_lists.hpp"
#include "platform/ui/events.hpp"

namespace clinora::batch {

std::array<std::string, 10> CodCat;

void SeleccInventarioDep() {
    core::GLO.TIPREG = 0;
    core::GLO.CAMPOINFO = "";
    core::products::runGoodsByDepartmentLookup("SeleccInventarioDep");
    core::GLO.SELINFO = "C";
}

// The batch windows' pickers let the window under them show through.
void SelecProCat1() { core::selectLevel(1, 90); }
void SelecProCat2() { core::selectLevel(2, 90); }
void SelecProCat3() { core::selectLevel(3, 90); }

}  // namespace clinora::batch
