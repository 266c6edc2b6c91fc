/*
 * Lays out one product line of a vehicle order.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// The widths add up to the record size 418, with the Long as 4 and each Decimal as 9: 17 digits
// and a sign packed two to a byte.
#define VEHODCD_FIELDS(F)             \
    F(CONTROL, CString, 20, 0)        \
    F(PLACA, CString, 20, 0)          \
    F(NROSINIESTRO, CString, 21, 0)   \
    F(NROODC, CString, 61, 0)         \
    F(CODIGOC, CString, 26, 0)        \
    F(NUN_POLIZA, CString, 21, 0)     \
    F(FECHA_ODC, Long, 0, 0)          \
    F(CODIGOP, CString, 16, 0)        \
    F(DIR_DESTINO, CString, 61, 0)    \
    F(NOMBREANALISTA, CString, 41, 0) \
    F(VEH_MARCA, CString, 31, 0)      \
    F(VEH_VERSION, CString, 61, 0)    \
    F(CODPRO, CString, 16, 0)         \
    F(CANTIDAD, Decimal, 17, 2)       \
    F(COSTOUNI, Decimal, 17, 2)       \
    F(ENTREGADO, Byte, 0, 0)
// CONTROL leads the key because VEHODCH relates to its lines by that field alone.
#define VEHODCD_KEYS(K) K(KEYVEHSD01, "", 0x16, "CONTROL CODPRO", "Por control unico - producto")
CLINORA_FILE(VEHODCD, VEHD, 418, VEHODCD_FIELDS, VEHODCD_KEYS);

}  // namespace clinora::core
