/*
 * Describes the note record, in which TIPREG and CODIGO together say whom a note is about.
 */
#pragma once
// HISNOTAS: dated notes on a supplier, customer or salesperson.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HISNOTAS_FIELDS(F)            \
    F(OBSERVACIONES, String, 3000, 0) \
    F(TIPREG, Byte, 0, 0)             \
    F(CODIGO, CString, 26, 0)         \
    F(NOTA, String, 60, 0)            \
    F(FECHA, Long, 0, 0)              \
    F(HORA, Long, 0, 0)               \
    F(RECORDAR, Byte, 0, 0)           \
    F(FECHARECORDAR, Long, 0, 0)
// With TIPREG and CODIGO fixed, KEYHIS01 gives the notes in order of FECHA and then HORA.
#define HISNOTAS_KEYS(K)                                                      \
    K(KEYHIS01, "KeyHis01", 0x14, "TIPREG CODIGO FECHA HORA", "HNO:KeyHis01") \
    K(KEYHIS02, "KeyHis02", 0x03, "CODIGO TIPREG", "HNO:KeyHis02")
// OBSERVACIONES takes 3000 of the 3100 bytes; the other fields add 1 + 26 + 60 + 4 + 4 + 1 + 4.
CLINORA_FILE(HISNOTAS, HNO, 3100, HISNOTAS_FIELDS, HISNOTAS_KEYS);

}  // namespace clinora::core
