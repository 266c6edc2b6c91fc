/*
 * Lays out the station copy from the shared row fields plus SORTRPT.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/cierrediario.hpp"

namespace clinora::core {

// SORTRPT moves LSTPRODUCTOS from offset 117 to 118, so a row cannot be copied to or from
// CIERREDIARIO as one block of bytes; go field by field.
#define CIERREDIARIOTMP_FIELDS(F) \
    CIERREDIARIO_ROW_FIELDS(F)    \
    F(SORTRPT, Byte, 0, 0)        \
    F(LSTPRODUCTOS, CString, 2000, 0)
#define CIERREDIARIOTMP_KEYS(K)                                 \
    K(KEYTTCD01, "", 0x07, "TIPTRAN", "Por Tipo de Movimiento") \
    K(KEYTTCD02, "", 0x07, "FECHA", "Por Fecha")                \
    K(KEYTTCD03, "", 0x16, "IDENTIFICADOR", "Por Identificador")
CLINORA_FILE(CIERREDIARIOTMP, TTCD, 2118, CIERREDIARIOTMP_FIELDS, CIERREDIARIOTMP_KEYS);

}  // namespace clinora::core
