#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/templibroventas.hpp"

namespace clinora::core {

// The staging copy of the sales book: the same fields.
#define TEMPLIBROVENTAS1_FIELDS(F) TEMPLIBROVENTAS_FIELDS(F)
#define TEMPLIBROVENTAS1_KEYS(K)                                                        \
    K(KEYLIBV01, "", 0x07, "TIPREG FECHALIBRO TIPODOC", "Por Tipreg - Fecha - Tipodoc") \
    K(KEYLIBV02, "", 0x07, "FECHALIBRO TIPODOC NRODOC", "Por Fecha - Tipo - Numero")
CLINORA_FILE(TEMPLIBROVENTAS1, LIBV1, 479, TEMPLIBROVENTAS1_FIELDS, TEMPLIBROVENTAS1_KEYS);

}  // namespace clinora::core
