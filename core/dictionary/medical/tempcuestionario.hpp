/*
 * Lays out a questionnaire row whose one key orders by speciality, question type and description.
 * The record size 200 is the sum of the field widths with each Byte counted as 1:
 * 41+1+61+20+20+31+1+25.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPCUESTIONARIO_FIELDS(F)     \
    F(ESPECIALIDAD_ME, CString, 41, 0) \
    F(TIPOPREGUNTA, Byte, 0, 0)        \
    F(DESCRIP1, CString, 61, 0)        \
    F(PUBLICOPRIV, CString, 20, 0)     \
    F(TIPODATOEVALUAR, CString, 20, 0) \
    F(NOMTABLA, CString, 31, 0)        \
    F(DATOFIJO, Byte, 0, 0)            \
    F(TIPOSISTEMA, CString, 25, 0)
#define TEMPCUESTIONARIO_KEYS(K) \
    K(KEYTMPC01, "", 0x16, "ESPECIALIDAD_ME TIPOPREGUNTA DESCRIP1", "Por Especialidad - Tipo - Descrip")
CLINORA_FILE(TEMPCUESTIONARIO, TMPC, 200, TEMPCUESTIONARIO_FIELDS, TEMPCUESTIONARIO_KEYS);

}  // namespace clinora::core
