/*
 * Lays out the directory record, which can be reached by number, name or fiscal identifier.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMDIRECTORIO_FIELDS(F) \
    F(CODCLI, Long, 0, 0)       \
    F(RIFCLI, CString, 20, 0)   \
    F(NITCLI, CString, 20, 0)   \
    F(DESCRIP, CString, 61, 0)  \
    F(TELCLI, CString, 30, 0)   \
    F(DIRCLI, CString, 60, 0)   \
    F(PUBLICO, Byte, 0, 0)      \
    F(NROSSO, CString, 20, 0)
// HCMATENCIONES links through KEYSICLI01, which also numbers CODCLI automatically, so that key
// must keep CODCLI as its only part.
#define HCMDIRECTORIO_KEYS(K)                                     \
    K(KEYSICLI01, "", 0x16 | KEY_AUTOINC, "CODCLI", "Por Código") \
    K(KEYSICLI02, "", 0x05, "DESCRIP", "Por Nombre")              \
    K(KEYSICLI03, "", 0x07, "RIFCLI", "Por identificador fiscal/Cedula")
CLINORA_FILE(HCMDIRECTORIO, HDIR, 216, HCMDIRECTORIO_FIELDS, HCMDIRECTORIO_KEYS);

}  // namespace clinora::core
