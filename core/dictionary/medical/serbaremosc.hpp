/*
 * Lays out one product per row, with its price inside a group of a scale.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBAREMOSC_FIELDS(F)       \
    F(NOMBREBAREMO, CString, 41, 0) \
    F(CODIGO, CString, 16, 0)       \
    F(GRUPOINV, CString, 20, 0)     \
    F(LINEAINV, CString, 20, 0)     \
    F(CODPRO, CString, 16, 0)       \
    F(PRECIO1, Decimal, 17, 2)      \
    F(SEIMPRIME, Byte, 0, 0)
// KEYBARC01 begins with the four parts of KEYBARB01, so a group finds its products through it.
// KEYBARC02 finds a product in a scale without knowing its group.
#define SERBAREMOSC_KEYS(K)                                                                                  \
    K(KEYBARC01, "", 0x16, "NOMBREBAREMO CODIGO GRUPOINV LINEAINV CODPRO", "Por Baremo -Dpto -Grupo -Linea") \
    K(KEYBARC02, "", 0x06, "NOMBREBAREMO CODPRO", "Por Baremo - Producto")                                   \
    K(KEYBARC03, "", 0x06, "CODPRO NOMBREBAREMO", "Por Producto - Baremo")
CLINORA_FILE(SERBAREMOSC, BARC, 123, SERBAREMOSC_FIELDS, SERBAREMOSC_KEYS);

}  // namespace clinora::core
