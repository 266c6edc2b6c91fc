#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CLASES_FIELDS(F)              \
    F(NOMBREPLAN, CString, 51, 0)     \
    F(PAGMENSUAL, Byte, 0, 0)         \
    F(MONMENSUAL, Decimal, 11, 2)     \
    F(PAGTRIMESTRAL, Byte, 0, 0)      \
    F(MONTRIMESTRAL, Decimal, 11, 2)  \
    F(PAGSEMESTRAL, Byte, 0, 0)       \
    F(MONSEMESTRAL, Decimal, 11, 2)   \
    F(PAGANUAL, Byte, 0, 0)           \
    F(MONANUAL, Decimal, 11, 2)       \
    F(MONINSCRIPCION, Decimal, 11, 2) \
    F(CODSERVCUOTA, CString, 16, 0)   \
    F(CODSERVINSCRIP, CString, 16, 0) \
    F(MONDIARIO, Decimal, 11, 2)      \
    F(MONSEMANAL, Decimal, 11, 2)     \
    F(MONQUINCENAL, Decimal, 11, 2)   \
    F(PAGDIARIO, Byte, 0, 0)          \
    F(PAGSEMANAL, Byte, 0, 0)         \
    F(PAGQUINCENAL, Byte, 0, 0)
#define CLASES_KEYS(K) K(KEYCLA01, "", 0x06, "NOMBREPLAN", "Por Clase")
CLINORA_FILE(CLASES, CLA, 138, CLASES_FIELDS, CLASES_KEYS);
CLINORA_ALIAS(ACLASES, ACLA, CLASES);

}  // namespace clinora::core
