/*
 * Lays out a general-purpose record of numbered text, date and number fields, found by its own
 * identifier, by customer code or by the first text.
 */
#pragma once
// CLIENTESAMPLIADA: rows of a customer's additional-data table; CLIEAMPALIAS reads a second row.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// STRING06 stands at the end, apart from STRING01 to STRING05; moving it up would shift the fields
// in between.
#define CLIENTESAMPLIADA_FIELDS(F)      \
    F(IDTABLAADICIONAL, CString, 30, 0) \
    F(CODIGO, CString, 26, 0)           \
    F(STRING01, CString, 41, 0)         \
    F(STRING02, CString, 41, 0)         \
    F(STRING03, CString, 41, 0)         \
    F(STRING04, CString, 41, 0)         \
    F(STRING05, CString, 41, 0)         \
    F(FECHA01, Long, 0, 0)              \
    F(FECHA02, Long, 0, 0)              \
    F(NUMERO01, Decimal, 15, 2)         \
    F(NUMERO02, Decimal, 15, 2)         \
    F(FECULTFACTURA, Long, 0, 0)        \
    F(NUMULTDOC, CString, 11, 0)        \
    F(STRING06, CString, 41, 0)
// KEYCAD02 is listed before KEYCAD01, so a key's position does not match its number. Refer to
// these keys by name.
#define CLIENTESAMPLIADA_KEYS(K)                                      \
    K(KEYCAD02, "KeyCad02", 0x07, "CODIGO", "Por Código")             \
    K(KEYCAD01, "KeyCad01", 0x16, "IDTABLAADICIONAL", "CAD:KeyCad01") \
    K(KEYCAD03, "KeyCad03", 0x07, "STRING01", "Por campo texto 01")
// 341 is 313 bytes of strings, 12 for three Longs and 16 for two Decimal(15, 2) fields of 8 bytes
// each.
CLINORA_FILE(CLIENTESAMPLIADA, CAD, 341, CLIENTESAMPLIADA_FIELDS, CLIENTESAMPLIADA_KEYS);

CLINORA_ALIAS(CLIEAMPALIAS, ACLIA, CLIENTESAMPLIADA);

}  // namespace clinora::core
