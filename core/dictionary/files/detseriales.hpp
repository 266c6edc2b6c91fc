/*
 * Describes the serial record to CLINORA_FILE. CONTROL, CODPRO and FECHORA have the same types and
 * sizes as in DETMOVML, so values can be compared between a line and its serials.
 */
#pragma once
// DETSERIALES: one serial moved by one document line (control, product and stamp).
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define DETSERIALES_FIELDS(F)        \
    F(CONTROL, CString, 20, 0)       \
    F(CODPRO, CString, 16, 0)        \
    F(SERIAL, CString, 31, 0)        \
    F(PROCOMPUESTO, Byte, 0, 0)      \
    F(FECHORA, String, 20, 0)        \
    F(DEVUELTA, Byte, 0, 0)          \
    F(FECHACOMPRAVENTA, Long, 0, 0)  \
    F(MESVENC, Long, 0, 0)           \
    F(FECHAVENCE, Long, 0, 0)        \
    F(CODIGOPROVCLI, CString, 16, 0) \
    F(NUMREF, CString, 21, 0)
// KEYDES04 must keep FECHORA first, because DETMOVML reaches a line's serials through it with the
// stamp alone. The minus in "-NUMREF" belongs to the key's notation; the field itself is NUMREF.
#define DETSERIALES_KEYS(K)                                                                   \
    K(KEYDES01, "KeyDes01", 0x07, "CONTROL", "Por Control")                                   \
    K(KEYDES02, "KeyDes02", 0x07, "CODPRO", "Por Codigo Producto")                            \
    K(KEYDES03, "KeyDes03", 0x16, "CONTROL CODPRO SERIAL", "Por Control - Producto - Serial") \
    K(KEYDES04, "Keydes04", 0x07, "FECHORA SERIAL", "Por Fechora - Serial")                   \
    K(KEYDES05, "Keydes05", 0x07, "CODPRO SERIAL", "Por Producto - Serial")                   \
    K(KEYDES06, "Keydes06", 0x07, "SERIAL CODPRO", "Por Serial - Producto")                   \
    K(KEYDES07, "Keydes07", 0x07, "-NUMREF", "Por Número de Documento")                       \
    K(KEYDES08, "Keydes08", 0x07, "SERIAL", "Por Serial")
// The size 138 is 104 for the CString fields, 20 for FECHORA, 12 for three Longs and 2 for two
// Bytes.
CLINORA_FILE(DETSERIALES, DES, 138, DETSERIALES_FIELDS, DETSERIALES_KEYS);

}  // namespace clinora::core
