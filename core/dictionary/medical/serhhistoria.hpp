#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// KEYSERHH05 is unique: one entry per appointment. Appointment numbers come
// back after the highest one is deleted, so the appointment form frees a
// number it hands out from the entries a deleted appointment left under it
// (shell/src/clinic/appointments.hpp: releaseAppointmentNumber).
#define SERHHISTORIA_FIELDS(F)           \
    F(CONTROLCHIS, CString, 20, 0)       \
    F(CODIGO, CString, 26, 0)            \
    F(FECHAHISTORIA, Long, 0, 0)         \
    F(CODSER, CString, 16, 0)            \
    F(ESPECIALIDAD_ME, CString, 41, 0)   \
    F(SEGUROPAR, CString, 20, 0)         \
    F(TIPOCONSULTA, CString, 20, 0)      \
    F(CODCLI, Long, 0, 0)                \
    F(MOTIVOCONSULTA, CString, 1024, 0)  \
    F(CONTROLUNICOCITAO, CString, 20, 0) \
    F(SITCITA, Byte, 0, 0)
#define SERHHISTORIA_KEYS(K)                                                             \
    K(KEYSERHH01, "", 0x16, "CONTROLCHIS", "Por control unico")                          \
    K(KEYSERHH02, "", 0x07, "CODIGO FECHAHISTORIA", "Por paciente - fecha")              \
    K(KEYSERHH03, "", 0x07, "CODSER FECHAHISTORIA", "Por medico - fecha")                \
    K(KEYSERHH04, "", 0x07, "ESPECIALIDAD_ME FECHAHISTORIA", "Por especialidad - fecha") \
    K(KEYSERHH05, "", 0x06, "CONTROLUNICOCITAO", "Por numero de cita origen")
CLINORA_FILE(SERHHISTORIA, SERHH, 1196, SERHHISTORIA_FIELDS, SERHHISTORIA_KEYS);
CLINORA_ALIAS(SERHHALIAS, SERHHA, SERHHISTORIA);

}  // namespace clinora::core
