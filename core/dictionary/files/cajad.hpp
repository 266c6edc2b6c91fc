/*
 * Builds the deposit list on the field macro of cajam.hpp, with two keys of its own.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/cajam.hpp"

namespace clinora::core {

#define CAJAD_FIELDS(F) CAJAM_DEPOSIT_FIELDS(F)
#define CAJAD_KEYS(K)                                         \
    K(KEYCAJD01, "KeyCAJD01", 0x16, "CONTROL", "Por Control") \
    K(KEYCAJD02, "KeyCAJD02", 0x07, "CODCAJA TIPOCOBRO FECEMIS", "Por Código de Caja - Tipo - Fecha")
// 338 is one less than CAJAM's 339, for the single ESTADOCAJA byte that is not part of this
// record.
CLINORA_FILE(CAJAD, CAM1, 338, CAJAD_FIELDS, CAJAD_KEYS);

}  // namespace clinora::core
