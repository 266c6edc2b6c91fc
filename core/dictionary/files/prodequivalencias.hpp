#pragma once
// PRODEQUIVALENCIAS: a product and an equivalent product.
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/prodreemplazos.hpp"

namespace clinora::core {

#define PRODEQUIVALENCIAS_FIELDS(F)    \
    F(CODPRO, CString, 16, 0)          \
    F(CODEQUIVALENCIA, CString, 16, 0) \
    F(INDICE, CString, 26, 0)
#define PRODEQUIVALENCIAS_KEYS(K)                           \
    K(KEYPRE01, "KeyPRE01", 0x07, "CODPRO", "Por Producto") \
    K(KEYPRE02, "KeyPRE02", 0x16, "INDICE", "Por Indice")
CLINORA_FILE(PRODEQUIVALENCIAS, PRE, 58, PRODEQUIVALENCIAS_FIELDS, PRODEQUIVALENCIAS_KEYS);
CLINORA_ALIAS(ALIASEQUIVALENCIAS, PRREA, PRODEQUIVALENCIAS);

}  // namespace clinora::core
