#pragma once
// MENSAJESNOTIFY: the notifications kept for the notification service, as the
// station's client filed them: the call that would take each (ORIGEN), its
// event or user number, channels, title and content. The token is never kept.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define MENSAJESNOTIFY_FIELDS(F)   \
    F(FECHA, Long, 0, 0)           \
    F(HORA, Long, 0, 0)            \
    F(CODUSER, CString, 21, 0)     \
    F(ORIGEN, CString, 31, 0)      \
    F(NUMERO, Long, 0, 0)          \
    F(MEDIOS, CString, 21, 0)      \
    F(TITULO, CString, 201, 0)     \
    F(CONTENIDO, CString, 2049, 0) \
    F(ESTADO, Byte, 0, 0)
#define MENSAJESNOTIFY_KEYS(K) K(KEYNTS01, "", 0x07, "FECHA HORA", "Por Fecha - Hora")
CLINORA_FILE(MENSAJESNOTIFY, NTS, 2336, MENSAJESNOTIFY_FIELDS, MENSAJESNOTIFY_KEYS);

}  // namespace clinora::core
