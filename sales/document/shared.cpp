/*
 * Hands the OpenFiles base the list of tables the sales document window works on, so that a single
 * object declared ahead of the window covers them all.
 */
#include "sales/document/shared.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/ampliada.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/detseriales.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/observaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/seriales.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/medical/vehodcd.hpp"
#include "core/dictionary/medical/vehodch.hpp"

namespace clinora::sales::document {

using namespace core;

// Code run by the window counts on this list. ProductPanel::show, for one, reads INVALIAS without
// opening it, so an alias has to be listed beside its main table.
DocumentWindowFiles::DocumentWindowFiles()
    : OpenFiles({}, {&CPDOCUML,        &CPDALIAS,    &CDPALIAS2, &DETMOVML,      &DETALIAS, &DETALIASB, &AMPLIADA,
                     &TEMPDETSERIALES, &DETSERIALES, &SERIALES,  &INVENTML,      &INVALIAS, &PROCLIML,  &VENDEDORES,
                     &ALMACEN,         &PARAMEML,    &SECUSUML,  &OBSERVACIONES, &VEHODCH,  &VEHODCD}) {}

}  // namespace clinora::sales::document
