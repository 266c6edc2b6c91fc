/*
 * Lays out the header of a vehicle order, whose lines are VEHODCD rows with the same CONTROL.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The twelve text widths add up to 480 and the Long adds 4, which gives the record size 484; a
// changed width changes that total.
#define VEHODCH_FIELDS(F)              \
    F(CONTROL, CString, 20, 0)         \
    F(PLACA, CString, 20, 0)           \
    F(NROSINIESTRO, CString, 21, 0)    \
    F(NROODC, CString, 61, 0)          \
    F(NUN_POLIZA, CString, 21, 0)      \
    F(FECHA_ODC, Long, 0, 0)           \
    F(DIR_DESTINO, CString, 61, 0)     \
    F(NOMBREANALISTA, CString, 41, 0)  \
    F(VEH_MARCA, CString, 31, 0)       \
    F(VEH_VERSION, CString, 61, 0)     \
    F(EMP_SOLICITANTE, CString, 61, 0) \
    F(EMP_ENVIO, CString, 61, 0)       \
    F(GUIA_ENVIO, CString, 21, 0)
// KEYVEHSH02 begins with PLACA because VEHICULOS relates to its orders through that field alone.
#define VEHODCH_KEYS(K)                                                                 \
    K(KEYVEHSH01, "", 0x16, "CONTROL", "Por control unico")                             \
    K(KEYVEHSH02, "", 0x07, "PLACA NROSINIESTRO NROODC", "Por Placa - Siniestro - ODC") \
    K(KEYVEHSH03, "", 0x06, "NROSINIESTRO", "Por Siniestro")                            \
    K(KEYVEHSH04, "", 0x06, "NROODC", "Por ODC")
CLINORA_FILE(VEHODCH, VEHH, 484, VEHODCH_FIELDS, VEHODCH_KEYS);

}  // namespace clinora::core
