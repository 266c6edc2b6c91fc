#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define GYMDCLASES_FIELDS(F)  \
    F(CODCLASES, Long, 0, 0)  \
    F(CODIGO, CString, 26, 0) \
    F(AFILIADOCONDEUDA, Byte, 0, 0)
#define GYMDCLASES_KEYS(K) K(KEYGYMDC01, "", 0x16, "CODCLASES CODIGO", "Por Codigo clase - Cedula")
CLINORA_FILE(GYMDCLASES, GYMDC, 31, GYMDCLASES_FIELDS, GYMDCLASES_KEYS);

}  // namespace clinora::core
