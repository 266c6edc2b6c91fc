/*
 * Lays out a brand and version pair of size 31+61 = 92; VEH_MARCA leads the key because VEHMARCAS
 * relates by it.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define VEHVERSION_FIELDS(F)     \
    F(VEH_MARCA, CString, 31, 0) \
    F(VEH_VERSION, CString, 61, 0)
#define VEHVERSION_KEYS(K) K(KEYVEHVE01, "", 0x16, "VEH_MARCA VEH_VERSION", "Por Marca - Version")
CLINORA_FILE(VEHVERSION, VEHVER, 92, VEHVERSION_FIELDS, VEHVERSION_KEYS);

}  // namespace clinora::core
