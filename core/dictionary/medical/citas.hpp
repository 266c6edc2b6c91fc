#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define CITAS_FIELDS(F)                 \
    F(FECHA, Long, 0, 0)                \
    F(HORA, Long, 0, 0)                 \
    F(CODIGO, CString, 26, 0)           \
    F(CODPRO, CString, 16, 0)           \
    F(CODSER, CString, 16, 0)           \
    F(NOMRESPONSABLES, CString, 50, 0)  \
    F(OBS1, CString, 61, 0)             \
    F(SITCITA, Byte, 0, 0)              \
    F(TIPOCONSULTA, CString, 20, 0)     \
    F(MOTIVOCONSULTA, CString, 1024, 0) \
    F(CONTROLUNICOCITA, Long, 0, 0)     \
    F(ESPECIALIDAD_ME, CString, 41, 0)  \
    F(SEGUROPAR, CString, 20, 0)        \
    F(CODCLI, Long, 0, 0)
#define CITAS_KEYS(K)                                                         \
    K(KEYCIT01, "", 0x03, "FECHA HORA", "Por Fecha - Hora")                   \
    K(KEYCIT02, "", 0x07, "CODIGO FECHA HORA", "Por Cliente - Fecha - Hora")  \
    K(KEYCIT03, "", 0x07, "CODPRO FECHA HORA", "Por Servicio - Fecha - Hora") \
    K(KEYCIT04, "", 0x07, "CODSER FECHA HORA", "Por Servidor - Fecha - Hora") \
    K(KEYCIT05, "", 0x16 | KEY_AUTOINC, "CONTROLUNICOCITA", "Por control")
CLINORA_FILE(CITAS, CIT, 1291, CITAS_FIELDS, CITAS_KEYS);
CLINORA_ALIAS(CITALIAS, CIT1, CITAS);

}  // namespace clinora::core
