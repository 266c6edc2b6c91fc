/*
 * Lays out one client and class per row and keys the pair both ways, so either a client's classes
 * or a class's clients can be read in order.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// FORMAPAGOCUOTA is 11 long for Trimestral, ten characters and the terminator; a longer period
// name would need a wider field.
#define PROCLIMLCLASES_FIELDS(F)          \
    F(CODIGO, CString, 26, 0)             \
    F(NOMBREPLAN, CString, 51, 0)         \
    F(FORMAPAGOCUOTA, CString, 11, 0)     \
    F(FECHAPRXPAGO, Long, 0, 0)           \
    F(FACTURADO, Byte, 0, 0)              \
    F(FECHINCRIP, Long, 0, 0)             \
    F(MARKAR, Byte, 0, 0)                 \
    F(CANCUOTAS_PROPUESTA, Byte, 0, 0)    \
    F(FECHAPRXPAGO_PROPUESTA, Long, 0, 0) \
    F(MONTO_PROPUESTA, Decimal, 17, 2)
#define PROCLIMLCLASES_KEYS(K)                                          \
    K(KEYPROC01, "", 0x16, "CODIGO NOMBREPLAN", "Por Afiliado - Clase") \
    K(KEYPROC02, "", 0x06, "NOMBREPLAN CODIGO", "Por Plan - Afiliado")
CLINORA_FILE(PROCLIMLCLASES, PROC, 112, PROCLIMLCLASES_FIELDS, PROCLIMLCLASES_KEYS);
CLINORA_ALIAS(APROCLIMLCLASES, APROC, PROCLIMLCLASES);

}  // namespace clinora::core
