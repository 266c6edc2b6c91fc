#pragma once
// TIPOSCOMERCIO: commerce types of a party.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define TIPOSCOMERCIO_FIELDS(F)     \
    F(TIPOCOMERCIO, CString, 31, 0) \
    F(TIPODESCRIP, Byte, 0, 0)
#define TIPOSCOMERCIO_KEYS(K) K(KEYTIPC01, "", 0x16, "TIPOCOMERCIO", "Por Tipo Comercio")
CLINORA_FILE(TIPOSCOMERCIO, TIPC, 32, TIPOSCOMERCIO_FIELDS, TIPOSCOMERCIO_KEYS);

}  // namespace clinora::core
