/*
 * Lays out an agenda entry that can be read per user by date or by notification mark. The record
 * size 75 is 9+4+61+1, the Long counting 4 and the Byte 1.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define VARAGENDA_FIELDS(F)        \
    F(CODUSER, CString, 9, 0)      \
    F(FECHAAGENDA, Long, 0, 0)     \
    F(TEXTOAGENDA, CString, 61, 0) \
    F(NOTIFICAR, Byte, 0, 0)
#define VARAGENDA_KEYS(K)                                                 \
    K(KEYVARAG01, "", 0x07, "CODUSER FECHAAGENDA", "Por Usuario - Fecha") \
    K(KEYVARAG02, "", 0x07, "CODUSER NOTIFICAR", "Por Usuario - Notificacion")
CLINORA_FILE(VARAGENDA, VARAG, 75, VARAGENDA_FIELDS, VARAGENDA_KEYS);

}  // namespace clinora::core
