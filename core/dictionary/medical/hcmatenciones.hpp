/*
 * Describes the attention record as one field list and one key list, which CLINORA_FILE takes by
 * name, and puts two aliases over the same table.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMATENCIONES_FIELDS(F)       \
    F(NROATENCION, Long, 0, 0)        \
    F(CEDULAAFI, CString, 20, 0)      \
    F(CONTROLAFILIADO, Long, 0, 0)    \
    F(FECHAATENCION, Long, 0, 0)      \
    F(NROCONTRATO, CString, 11, 0)    \
    F(CODPLAN, CString, 20, 0)        \
    F(CODCOBERTURA, Byte, 0, 0)       \
    F(TIPOATENCION, CString, 20, 0)   \
    F(CLAVEATENCION, CString, 20, 0)  \
    F(DIAGNOSTICO, CString, 61, 0)    \
    F(OBSERVACIONES, CString, 255, 0) \
    F(MONTOCONSUMO, Decimal, 17, 2)   \
    F(ESTADOATENCION, CString, 20, 0) \
    F(CODCLI, Long, 0, 0)             \
    F(CODUSERCREA, CString, 9, 0)     \
    F(FECHACREA, Long, 0, 0)          \
    F(CODUSERCIER, CString, 9, 0)     \
    F(FECHACIERR, Long, 0, 0)         \
    F(FECHA, Long, 0, 0)              \
    F(HORA, Long, 0, 0)
// HCMCONTRATOSAF searches KEYATEN03 before it lets an affiliate go, so CEDULAAFI must stay its
// first part. KEYATEN05 adds the state and so keeps one person's open attentions together.
#define HCMATENCIONES_KEYS(K)                                                            \
    K(KEYATEN01, "", 0x16 | KEY_AUTOINC, "NROATENCION", "Por Numero Atención")           \
    K(KEYATEN02, "", 0x06, "CONTROLAFILIADO NROATENCION", "Por Control - Nro. Atencion") \
    K(KEYATEN03, "", 0x07, "CEDULAAFI", "Por Cedula Afiliado")                           \
    K(KEYATEN04, "", 0x06, "CLAVEATENCION", "Por clave")                                 \
    K(KEYATEN05, "", 0x07, "CEDULAAFI ESTADOATENCION", "Por ced afi - situacion")
// The 487 adds up the packed fields: 420 up to OBSERVACIONES, 9 for MONTOCONSUMO (17 digits and a
// sign, two to a byte) and 58 after it. Changing a length changes this sum.
CLINORA_FILE(HCMATENCIONES, ATEN, 487, HCMATENCIONES_FIELDS, HCMATENCIONES_KEYS);
CLINORA_ALIAS(ATEN1ALIAS, AATEN, HCMATENCIONES);
CLINORA_ALIAS(ATEN2ALIAS, AATEN2, HCMATENCIONES);

}  // namespace clinora::core
