/*
 * Lays out a code, its name and a document kind, found by the code.
 */
#pragma once
// TIPTRAN: transaction types.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TIPTRAN_FIELDS(F)      \
    F(TIPTRAN, CString, 11, 0) \
    F(NOMBRE, CString, 61, 0)  \
    F(TIPDOC, Byte, 0, 0)
#define TIPTRAN_KEYS(K) K(KEYTIP01, "KeyTIP01", 0x16, "TIPTRAN", "Por Tipo de Transaccion")
// 73 is 11 bytes for TIPTRAN, 61 for NOMBRE and 1 for TIPDOC.
CLINORA_FILE(TIPTRAN, TIP, 73, TIPTRAN_FIELDS, TIPTRAN_KEYS);

}  // namespace clinora::core
