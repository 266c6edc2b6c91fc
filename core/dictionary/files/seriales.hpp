#pragma once
// SERIALES: one serial number in stock in one warehouse.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERIALES_FIELDS(F)    \
    F(CODIGO, CString, 16, 0) \
    F(CODPRO, CString, 16, 0) \
    F(SERIAL, CString, 31, 0) \
    F(MARCA, Byte, 0, 0)
#define SERIALES_KEYS(K)                                                                      \
    K(KEYSER01, "KeySer01", 0x07, "SERIAL", "Por Serial")                                     \
    K(KEYSER02, "KeySer02", 0x16, "CODIGO CODPRO SERIAL", "Por Deposito - Producto - Serial") \
    K(KEYSER03, "KeySer03", 0x06, "CODPRO CODIGO SERIAL", "Por Producto - Deposito - Serial") \
    K(KEYSER04, "KeySer04", 0x07, "MARCA", "Por Marca")                                       \
    K(KEYSER05, "KeySer05", 0x07, "CODPRO SERIAL", "Por Producto")                            \
    K(KEYSER06, "KeySer06", 0x07, "CODPRO", "Por producto -  Serial")
CLINORA_FILE(SERIALES, SER, 64, SERIALES_FIELDS, SERIALES_KEYS);
CLINORA_ALIAS(SERALIAS, ASER, SERIALES);

}  // namespace clinora::core
