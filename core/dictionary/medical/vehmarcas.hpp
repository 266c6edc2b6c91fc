/*
 * Lays out a one-field brand row, so the record size 31 is the width of VEH_MARCA.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define VEHMARCAS_FIELDS(F) F(VEH_MARCA, CString, 31, 0)
#define VEHMARCAS_KEYS(K) K(KEYVEHMA01, "", 0x16, "VEH_MARCA", "Por Marca")
CLINORA_FILE(VEHMARCAS, VEHMA, 31, VEHMARCAS_FIELDS, VEHMARCAS_KEYS);

}  // namespace clinora::core
