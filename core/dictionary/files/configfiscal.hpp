/*
 * Lays out one set of printer and port settings, looked up by its code.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// BAUDIOS is one byte, so it cannot hold a rate such as 9600 itself. STRGAVETA is a String, not a
// CString like the other texts here, so its 20 bytes include no closing zero.
#define CONFIGFISCAL_FIELDS(F)       \
    F(CODIGO, CString, 16, 0)        \
    F(NROCOLUMNAS, Long, 0, 0)       \
    F(ESSERIAL, Byte, 0, 0)          \
    F(PUERTOSERIAL, Byte, 0, 0)      \
    F(BAUDIOS, Byte, 0, 0)           \
    F(PARIDAD, Byte, 0, 0)           \
    F(BITSPARADA, Byte, 0, 0)        \
    F(BITSDATOS, Byte, 0, 0)         \
    F(BITSGAVETA, Byte, 0, 0)        \
    F(MODELOIMPFISCAL, Byte, 0, 0)   \
    F(MODELOIMP, CString, 20, 0)     \
    F(SERIALIMP, CString, 20, 0)     \
    F(STRGAVETA, String, 20, 0)      \
    F(IMPRIMECODPRODU, Byte, 0, 0)   \
    F(DOSLINEASDESCRIP, Byte, 0, 0)  \
    F(IMPRESIONFACTURAS, Byte, 0, 0) \
    F(USACAJON, Byte, 0, 0)
#define CONFIGFISCAL_KEYS(K) K(KEYCFI01, "", 0x16, "CODIGO", "Por Código unico")
// 92 is 16 + 4, twelve one-byte fields and three texts of 20.
CLINORA_FILE(CONFIGFISCAL, CFI, 92, CONFIGFISCAL_FIELDS, CONFIGFISCAL_KEYS);

}  // namespace clinora::core
