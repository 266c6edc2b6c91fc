#pragma once
// PRODREEMPLAZOS: a product and a product that replaces it.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define PRODREEMPLAZOS_FIELDS(F)    \
    F(CODPRO, CString, 16, 0)       \
    F(CODREEMPLAZO, CString, 16, 0) \
    F(INDICE, CString, 26, 0)
#define PRODREEMPLAZOS_KEYS(K)                              \
    K(KEYPRR01, "KeyPRR01", 0x07, "CODPRO", "Por Producto") \
    K(KEYPRR02, "KeyPRR02", 0x16, "INDICE", "Por Indice")
// The unique row index of a replacement or equivalence row: a new record,
// through the file or its alias, gets a numeric text no other row has, so
// that a pair and its reverse pair can both be stored.
std::string newRowIndex();
void primeRowIndex(data::Record& r);  // INDICE, the third field of both files

CLINORA_FILE(PRODREEMPLAZOS, PRR, 58, PRODREEMPLAZOS_FIELDS, PRODREEMPLAZOS_KEYS);
CLINORA_ALIAS(ALIASREEMPLAZOS, PRRA, PRODREEMPLAZOS);

}  // namespace clinora::core
