/*
 * Lays out a contact row keyed by user and then by name; the record size 314 is 9 for CODUSER plus
 * five fields of 61.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define VARDIRECTORIO_FIELDS(F)   \
    F(CODUSER, CString, 9, 0)     \
    F(NOMBREDIR, CString, 61, 0)  \
    F(EMPRESADIR, CString, 61, 0) \
    F(TELF_DIR1, CString, 61, 0)  \
    F(TELF_DIR2, CString, 61, 0)  \
    F(CORREO_DIR, CString, 61, 0)
#define VARDIRECTORIO_KEYS(K) K(KEYVARDI01, "", 0x07, "CODUSER NOMBREDIR", "Usuario - Nombre")
CLINORA_FILE(VARDIRECTORIO, VARDI, 314, VARDIRECTORIO_FIELDS, VARDIRECTORIO_KEYS);

}  // namespace clinora::core
