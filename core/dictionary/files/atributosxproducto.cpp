/*
 * Gives the attribute-value file its dictionary name and the three files it is related to.
 */
#include "core/dictionary/files/atributosxproducto.hpp"

namespace clinora::core {

CLINORA_DECLARE(ATRIBUTOSXPRODUCTO, PCA, "AtributosxProducto", 8) {
    d.name(DCT.ATRIBUTOSXPRODUCTO).related("TABDETALLE").related("ATRIBUTOS").related("INVENTML");
}

}  // namespace clinora::core
