/*
 * Lays out the coverages a plan offers, in fields that HCMCONTRATOSCO repeats per affiliate.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define HCMDETALLEPLAN_FIELDS(F)       \
    F(CODPLAN, CString, 20, 0)         \
    F(CODCOBERTURA, Byte, 0, 0)        \
    F(NOMCOBERTURA, CString, 60, 0)    \
    F(TIPOCONSUMO, Byte, 0, 0)         \
    F(LIMITECPBERTURA, Decimal, 17, 2) \
    F(VER, Byte, 0, 0)
// CODPLAN must lead, since HCMCABECERAPLAN looks for a plan's rows by that part alone.
#define HCMDETALLEPLAN_KEYS(K) K(KEYDETPH01, "", 0x16, "CODPLAN CODCOBERTURA", "Por Plan - Cobertura")
CLINORA_FILE(HCMDETALLEPLAN, HDET, 92, HCMDETALLEPLAN_FIELDS, HCMDETALLEPLAN_KEYS);
CLINORA_ALIAS(AHDET1ALIAS, AHDET1, HCMDETALLEPLAN);

}  // namespace clinora::core
