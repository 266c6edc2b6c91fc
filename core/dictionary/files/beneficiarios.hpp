/*
 * Lays out a two-field record that can be looked up by name or by code.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define BENEFICIARIOS_FIELDS(F) \
    F(NOMBRE, CString, 101, 0)  \
    F(CODBEN, CString, 26, 0)
#define BENEFICIARIOS_KEYS(K)                             \
    K(KEYBEN01, "KeyBen01", 0x16, "NOMBRE", "Por Nombre") \
    K(KEYBEN02, "KeyBen02", 0x07, "CODBEN", "Por Codigo Tercero")
// 127 is 101 + 26, the two string sizes with their closing zeros.
CLINORA_FILE(BENEFICIARIOS, BEN, 127, BENEFICIARIOS_FIELDS, BENEFICIARIOS_KEYS);

}  // namespace clinora::core
