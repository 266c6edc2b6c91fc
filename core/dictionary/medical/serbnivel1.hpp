#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBNIVEL1_FIELDS(F)  \
    F(CODIGO, CString, 16, 0) \
    F(NOMBRE, CString, 61, 0)
#define SERBNIVEL1_KEYS(K)                                       \
    K(KEYSERBN101, "", 0x16, "CODIGO", "Por Código Categoria 1") \
    K(KEYSERBN102, "", 0x07, "NOMBRE", "Por Nombre")
CLINORA_FILE(SERBNIVEL1, SERBN1, 77, SERBNIVEL1_FIELDS, SERBNIVEL1_KEYS);

}  // namespace clinora::core
