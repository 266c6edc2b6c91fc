/*
 * Describes the affiliate record, its keys and an alias. CONTROLAFILIADO numbers the enrolment,
 * while CEDULAAFI tells the person and may be searched with or without the contract.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// NROCONTRATO is text here: 11 leaves ten characters beside the terminator, enough for the largest
// Long, 2147483647.
#define HCMCONTRATOSAF_FIELDS(F)    \
    F(CONTROLAFILIADO, Long, 0, 0)  \
    F(NROCONTRATO, CString, 11, 0)  \
    F(TIPOAFILIADO, Byte, 0, 0)     \
    F(CEDULATIT, CString, 20, 0)    \
    F(CEDULAAFI, CString, 20, 0)    \
    F(CODVEN, CString, 16, 0)       \
    F(CODPLAN, CString, 20, 0)      \
    F(TIPOCONTRATO, CString, 10, 0) \
    F(FECHAING, Long, 0, 0)         \
    F(FECHADESDE, Long, 0, 0)       \
    F(FECHAHASTA, Long, 0, 0)       \
    F(PLAZOESPERA, Byte, 0, 0)      \
    F(PREEXISTENCIA, Byte, 0, 0)    \
    F(APENOM, CString, 61, 0)       \
    F(FECHANAC, Long, 0, 0)         \
    F(SEXO, CString, 20, 0)         \
    F(PARENTESCO, CString, 20, 0)   \
    F(DIRCOBRO, CString, 61, 0)     \
    F(MONTOPRIMA, Decimal, 17, 2)   \
    F(SITUACION, CString, 20, 0)    \
    F(FECHASIT, Long, 0, 0)         \
    F(EDAD, Long, 0, 0)
// HCMCONTRATOS finds its affiliates through KEYHCAF02 by NROCONTRATO alone, so that part must stay
// first. Under one CEDULATIT the key then puts the holder (TIPOAFILIADO 1) ahead of the dependants
// (2).
#define HCMCONTRATOSAF_KEYS(K)                                                      \
    K(KEYHCAF01, "", 0x16 | KEY_AUTOINC, "CONTROLAFILIADO", "Por Control afiliado") \
    K(KEYHCAF02, "", 0x07, "NROCONTRATO CEDULATIT TIPOAFILIADO CEDULAAFI",          \
      "Por Contrato - CedTIT - TipoAFI -  CedAFI")                                  \
    K(KEYHCAF03, "", 0x07, "APENOM NROCONTRATO", "Por Nombre - Contrato")           \
    K(KEYHCAF04, "", 0x07, "CEDULAAFI NROCONTRATO", "Por Cedula - Contrato")        \
    K(KEYHCAF05, "", 0x07, "CEDULAAFI", "Por Cedula Afiliado")                      \
    K(KEYHCAF06, "", 0x07, "CODPLAN CONTROLAFILIADO", "Por Plan - Controlafiliado") \
    K(KEYHCAF07, "", 0x07, "NROCONTRATO CEDULAAFI", "Por Contrato - Ced Afi")
// The 319 is 279 for the strings, 28 for seven Longs, 3 for the Bytes and 9 for MONTOPRIMA.
CLINORA_FILE(HCMCONTRATOSAF, HCAF, 319, HCMCONTRATOSAF_FIELDS, HCMCONTRATOSAF_KEYS);
CLINORA_ALIAS(HCAF1ALIAS, AHCA, HCMCONTRATOSAF);

}  // namespace clinora::core
