/*
 * Lays out one anamnesis item per row, with its text in DESCRIP1 as a key of its own.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBANAMNESIS_FIELDS(F)        \
    F(DESCRIP1, CString, 61, 0)        \
    F(PUBLICOPRIV, CString, 20, 0)     \
    F(ESPECIALIDAD_ME, CString, 41, 0) \
    F(TIPODATOEVALUAR, CString, 20, 0) \
    F(NOMTABLA, CString, 31, 0)        \
    F(DATOFIJO, Byte, 0, 0)
// KEYSERBA02 keeps the items of one speciality together, sorted by their text.
#define SERBANAMNESIS_KEYS(K)                             \
    K(KEYSERB01, "", 0x16, "DESCRIP1", "Por Descripción") \
    K(KEYSERBA02, "", 0x07, "ESPECIALIDAD_ME DESCRIP1", "Por Especialidad - Descripcion")
CLINORA_FILE(SERBANAMNESIS, SERBA, 174, SERBANAMNESIS_FIELDS, SERBANAMNESIS_KEYS);

}  // namespace clinora::core
