/*
 * Lays out a group whose fields are all part of its key.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERBAREMOSB_FIELDS(F)       \
    F(NOMBREBAREMO, CString, 41, 0) \
    F(CODIGO, CString, 16, 0)       \
    F(GRUPOINV, CString, 20, 0)     \
    F(LINEAINV, CString, 20, 0)
// NOMBREBAREMO must lead, because SERBAREMOSA reaches its groups by that part alone.
#define SERBAREMOSB_KEYS(K) \
    K(KEYBARB01, "", 0x16, "NOMBREBAREMO CODIGO GRUPOINV LINEAINV", "Por Baremo -Dpto -Grupo -Linea")
CLINORA_FILE(SERBAREMOSB, BARB, 97, SERBAREMOSB_FIELDS, SERBAREMOSB_KEYS);

}  // namespace clinora::core
