#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SALDOBANCOS_FIELDS(F)      \
    F(CODIGO, CString, 16, 0)      \
    F(FECHACON, Long, 0, 0)        \
    F(ANIOCON, Long, 0, 0)         \
    F(MESCON, Byte, 0, 0)          \
    F(FECHACONANT, Long, 0, 0)     \
    F(SALDOCONANT, Decimal, 17, 2) \
    F(DEPOCON, Decimal, 17, 2)     \
    F(NCCON, Decimal, 17, 2)       \
    F(CHCON, Decimal, 17, 2)       \
    F(NDCON, Decimal, 17, 2)       \
    F(SALDOCONACT, Decimal, 17, 2) \
    F(SALDOEDOCTA, Decimal, 17, 2) \
    F(DEPOTRA, Decimal, 17, 2)     \
    F(NCTRA, Decimal, 17, 2)       \
    F(CHTRA, Decimal, 17, 2)       \
    F(NDTRA, Decimal, 17, 2)       \
    F(SALLIBROACT, Decimal, 17, 2) \
    F(IDBCON, Decimal, 17, 2)      \
    F(IDBTRA, Decimal, 17, 2)
#define SALDOBANCOS_KEYS(K) K(KEYSAB01, "KeySab01", 0x16, "CODIGO FECHACON", "Por Banco - Fecha Conciliación")
CLINORA_FILE(SALDOBANCOS, SAB, 155, SALDOBANCOS_FIELDS, SALDOBANCOS_KEYS);

}  // namespace clinora::core
