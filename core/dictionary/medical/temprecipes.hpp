/*
 * Lays out a row of two 1024-wide texts found by a Byte key; the record size is 1+1024+1024 =
 * 2049.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TEMPRECIPES_FIELDS(F)            \
    F(CONTROL_REC, Byte, 0, 0)           \
    F(MEDICAMENTO_REC, CString, 1024, 0) \
    F(DOSIFICACION_REC, CString, 1024, 0)
#define TEMPRECIPES_KEYS(K) K(KEYTEMR01, "", 0x16, "CONTROL_REC", "Por control unico")
CLINORA_FILE(TEMPRECIPES, TEMR, 2049, TEMPRECIPES_FIELDS, TEMPRECIPES_KEYS);

}  // namespace clinora::core
