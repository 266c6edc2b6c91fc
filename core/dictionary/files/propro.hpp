#pragma once
// PROPRO: one component of a kit.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define PROPRO_FIELDS(F)         \
    F(CODPRO, CString, 16, 0)    \
    F(CODPROPRO, CString, 16, 0) \
    F(CANTIDAD, Decimal, 17, 3)  \
    F(TIPINV, Byte, 0, 0)        \
    F(MARCA, Byte, 0, 0)         \
    F(PRECOSUNI, Decimal, 17, 2)
#define PROPRO_KEYS(K)                                                                      \
    K(KEYRPP01, "KeyRPP01", 0x16, "CODPRO CODPROPRO", "Por Producto - Producto Componente") \
    K(KEYRPP02, "KeyRPP02", 0x06, "CODPROPRO CODPRO", "Por Producto Complemento - Producto")
CLINORA_FILE(PROPRO, RPP, 52, PROPRO_FIELDS, PROPRO_KEYS);
CLINORA_ALIAS(RPPALIAS, ARP, PROPRO);

}  // namespace clinora::core
