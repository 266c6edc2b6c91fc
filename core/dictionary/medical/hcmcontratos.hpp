/*
 * Describes the contract record, its two keys and an alias over the same table. A contract is
 * reached by client and number, or by its number alone.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// TIPOCONTRATO is 10 long because Colectivo, its longest value, needs nine characters and the
// terminator.
#define HCMCONTRATOS_FIELDS(F)          \
    F(CODIGO, CString, 26, 0)           \
    F(NROCONTRATO, Long, 0, 0)          \
    F(CODVEN, CString, 16, 0)           \
    F(CODPLAN, CString, 20, 0)          \
    F(TIPOCONTRATO, CString, 10, 0)     \
    F(FECHAING, Long, 0, 0)             \
    F(FECHADESDE, Long, 0, 0)           \
    F(FECHAHASTA, Long, 0, 0)           \
    F(PLAZOESPERA, Byte, 0, 0)          \
    F(PREEXISTENCIA, Byte, 0, 0)        \
    F(TIPODEPAGO, CString, 20, 0)       \
    F(CODCOB, CString, 16, 0)           \
    F(DIRCOBRO, CString, 61, 0)         \
    F(DIRFISCAL, CString, 61, 0)        \
    F(FTOTALPRIMAANUAL, Decimal, 17, 2) \
    F(FPORINICIAL, Decimal, 5, 2)       \
    F(FMONTOINICIAL, Decimal, 17, 2)    \
    F(FMONTOFINANCIAR, Decimal, 17, 2)  \
    F(FCUOTAS, Long, 0, 0)              \
    F(FFACTOR, Decimal, 7, 2)           \
    F(FMONTOINTERESES, Decimal, 17, 2)  \
    F(FTOTALINICIAL, Decimal, 17, 2)    \
    F(FMONTOCUOTA, Decimal, 17, 2)      \
    F(FFECAHVCTO, Long, 0, 0)           \
    F(TOTALMONTOPRIMA, Decimal, 17, 2)  \
    F(SITUACION, CString, 20, 0)        \
    F(FECHASIT, Long, 0, 0)             \
    F(MESFAC, Long, 0, 0)               \
    F(MONTOPRIMA, Decimal, 17, 2)       \
    F(FMONTOPRIMA, Decimal, 17, 2)      \
    F(TIPOCALCULO, CString, 20, 0)      \
    F(TOTALAFILIADOS, Long, 0, 0)
// KEY_AUTOINC sits on KEYHCON02, which holds NROCONTRATO alone, so the numbering runs across all
// clients and doesn't start again for each CODIGO.
#define HCMCONTRATOS_KEYS(K)                                               \
    K(KEYHCON01, "", 0x16, "CODIGO NROCONTRATO", "Por Cliente - Contrato") \
    K(KEYHCON02, "", 0x06 | KEY_AUTOINC, "NROCONTRATO", "Por Contrato")
// In the 396, packed decimals count by digits: 3 bytes for FPORINICIAL (5 digits), 4 for FFACTOR
// (7) and 9 for each 17-digit amount.
CLINORA_FILE(HCMCONTRATOS, HCON, 396, HCMCONTRATOS_FIELDS, HCMCONTRATOS_KEYS);
CLINORA_ALIAS(HCONALIAS, AHCON, HCMCONTRATOS);

}  // namespace clinora::core
