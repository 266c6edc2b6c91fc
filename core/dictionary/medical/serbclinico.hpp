/*
 * Lays out one clinical item per row, found by its text alone or within its system or speciality.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// TIPOSISTEMA is 25 long because Cardiovascular-Linfatico has 24 characters and the terminator
// takes one more.
#define SERBCLINICO_FIELDS(F)          \
    F(TIPOSISTEMA, CString, 25, 0)     \
    F(DESCRIP1, CString, 61, 0)        \
    F(ESPECIALIDAD_ME, CString, 41, 0) \
    F(PUBLICOPRIV, CString, 20, 0)     \
    F(TIPODATOEVALUAR, CString, 20, 0) \
    F(NOMTABLA, CString, 31, 0)        \
    F(DATOFIJO, Byte, 0, 0)
// Each key ends in DESCRIP1, so the items within a system or speciality come out sorted by text.
#define SERBCLINICO_KEYS(K)                                                               \
    K(KEYSERBC00, "", 0x16, "DESCRIP1", "Por Descripcion")                                \
    K(KEYSERBC01, "", 0x07, "TIPOSISTEMA DESCRIP1", "Por Tipo - descripcion")             \
    K(KEYSERBC02, "", 0x07, "ESPECIALIDAD_ME DESCRIP1", "Por Especialidad - Descripcion") \
    K(KEYSERBC03, "", 0x07, "ESPECIALIDAD_ME TIPOSISTEMA DESCRIP1", "Por Especialidad - TipoSistema - Descripcion")
CLINORA_FILE(SERBCLINICO, SERBC, 199, SERBCLINICO_FIELDS, SERBCLINICO_KEYS);

}  // namespace clinora::core
