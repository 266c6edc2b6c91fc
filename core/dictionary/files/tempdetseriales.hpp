#pragma once
// TEMPDETSERIALES: serials picked for the lines of the document being keyed in.
// TEMPDETSERIALES1: serials of a TEMPDETMOV row, with a memo.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPDETSERIALES_FIELDS(F) \
    F(CONTROL, CString, 20, 0)    \
    F(CODPRO, CString, 16, 0)     \
    F(SERIAL, CString, 31, 0)     \
    F(FECHORA, String, 20, 0)
#define TEMPDETSERIALES_KEYS(K)                                                       \
    K(KEYTDE01, "", 0x07, "CONTROL", "Por Control")                                   \
    K(KEYTDE02, "", 0x07, "CODPRO", "Por Codigo Producto")                            \
    K(KEYTDE03, "", 0x16, "CONTROL CODPRO SERIAL", "Por Control - Producto - Serial") \
    K(KEYTDE04, "", 0x07, "FECHORA SERIAL", "Por Control del Detalle - Serial")
CLINORA_FILE(TEMPDETSERIALES, TDE, 87, TEMPDETSERIALES_FIELDS, TEMPDETSERIALES_KEYS);

#define TEMPDETSERIALES1_FIELDS(F) \
    F(CONTROLDET, CString, 20, 0)  \
    F(SERIAL, CString, 31, 0)
#define TEMPDETSERIALES1_KEYS(K) K(KEYDES101, "", 0x16, "CONTROLDET SERIAL", "Por Control detalle y serial")
CLINORA_FILE(TEMPDETSERIALES1, DES1, 51, TEMPDETSERIALES1_FIELDS, TEMPDETSERIALES1_KEYS);

}  // namespace clinora::core
