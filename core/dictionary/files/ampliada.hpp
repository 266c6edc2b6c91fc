/*
 * Declares a record of ten text fields found by CONTROL and FECHORA, with one buffer type behind
 * both AMP and AAM.
 */
#pragma once
// AMPLIADA: the extended description of one document line; AMPALIAS reads a second one.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define AMPLIADA_FIELDS(F)         \
    F(CONTROL, CString, 20, 0)     \
    F(FECHORA, String, 20, 0)      \
    F(DESAPLIADA, CString, 81, 0)  \
    F(DESAPLIADA2, CString, 81, 0) \
    F(DESAPLIADA3, CString, 81, 0) \
    F(DESAPLIADA4, CString, 81, 0) \
    F(DESAPLIADA5, CString, 81, 0) \
    F(DESAPLIADA6, CString, 81, 0) \
    F(DESAPLIADA7, CString, 81, 0) \
    F(DESAPLIADA8, CString, 81, 0) \
    F(DESAPLIADA9, CString, 81, 0) \
    F(DESAPLIADA10, CString, 81, 0)
#define AMPLIADA_KEYS(K) K(KEYAMP01, "KeyAmp01", 0x16, "CONTROL FECHORA", "Por Control - Fechahora")
// 20 + 20 + 10 * 81 = 850; resizing or adding a field stops the build until this number agrees.
CLINORA_FILE(AMPLIADA, AMP, 850, AMPLIADA_FIELDS, AMPLIADA_KEYS);

CLINORA_ALIAS(AMPALIAS, AAM, AMPLIADA);

}  // namespace clinora::core
