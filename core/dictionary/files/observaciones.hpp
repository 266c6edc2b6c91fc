/*
 * Stores the lines as ten separate fields beside the CONTROL of their document, which is also the
 * only key.
 */
#pragma once
// OBSERVACIONES: the ten observation lines of one document.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define OBSERVACIONES_FIELDS(F) \
    F(CONTROL, CString, 20, 0)  \
    F(OBS1, CString, 61, 0)     \
    F(OBS2, CString, 61, 0)     \
    F(OBS3, CString, 61, 0)     \
    F(OBS4, CString, 61, 0)     \
    F(OBS5, CString, 61, 0)     \
    F(OBS6, CString, 61, 0)     \
    F(OBS7, CString, 61, 0)     \
    F(OBS8, CString, 61, 0)     \
    F(OBS9, CString, 61, 0)     \
    F(OBS10, CString, 61, 0)
#define OBSERVACIONES_KEYS(K) K(KEYOBS01, "KeyObs01", 0x16, "CONTROL", "Por Control")
// 630 is 20 for CONTROL and ten lines of 61, so an eleventh line would make it 691.
CLINORA_FILE(OBSERVACIONES, OBS, 630, OBSERVACIONES_FIELDS, OBSERVACIONES_KEYS);

}  // namespace clinora::core
