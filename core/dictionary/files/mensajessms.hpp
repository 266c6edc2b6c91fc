#pragma once
// MENSAJESSMS: the text messages handed to the text-message service, as the
// station's sender filed them (the account's password is never kept).
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define MENSAJESSMS_FIELDS(F)   \
    F(FECHA, Long, 0, 0)        \
    F(HORA, Long, 0, 0)         \
    F(CODUSER, CString, 21, 0)  \
    F(ORIGEN, CString, 31, 0)   \
    F(DESTINO, CString, 41, 0)  \
    F(MENSAJE, CString, 201, 0) \
    F(ESTADO, Byte, 0, 0)
#define MENSAJESSMS_KEYS(K) K(KEYSMS01, "", 0x07, "FECHA HORA", "Por Fecha - Hora")
CLINORA_FILE(MENSAJESSMS, SMS, 303, MENSAJESSMS_FIELDS, MENSAJESSMS_KEYS);

}  // namespace clinora::core
