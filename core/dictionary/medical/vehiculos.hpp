/*
 * Lays out a vehicle row of size 20+31+61+11+21 = 144.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define VEHICULOS_FIELDS(F)        \
    F(PLACA, CString, 20, 0)       \
    F(VEH_MARCA, CString, 31, 0)   \
    F(VEH_VERSION, CString, 61, 0) \
    F(VEH_ANIO, CString, 11, 0)    \
    F(SERIAL_VEH, CString, 21, 0)
// The relations declared by VEHMARCAS and VEHVERSION reach vehicles through KEYVEH02 and KEYVEH03,
// so those two keys must keep their leading fields.
#define VEHICULOS_KEYS(K)                           \
    K(KEYVEH01, "", 0x16, "PLACA", "Por Placa")     \
    K(KEYVEH02, "", 0x07, "VEH_MARCA", "Por Marca") \
    K(KEYVEH03, "", 0x07, "VEH_VERSION", "Por Version")
CLINORA_FILE(VEHICULOS, VEH, 144, VEHICULOS_FIELDS, VEHICULOS_KEYS);

}  // namespace clinora::core
