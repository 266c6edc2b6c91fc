#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/pfmenrpt.hpp"

namespace clinora::core {

// The same fields as the report menu.
#define PFMENRPTMEDIPRE_FIELDS(F) PFMENRPT_FIELDS(F)
#define PFMENRPTMEDIPRE_KEYS(K) \
    K(KEYRPT01, "", 0x16, "NIVELMENURPT NIVELPROCEDIMIENTORPT MENPROC", "Por Nivel - Menu o Procemiento")
CLINORA_FILE(PFMENRPTMEDIPRE, RPT1, 393, PFMENRPTMEDIPRE_FIELDS, PFMENRPTMEDIPRE_KEYS);

}  // namespace clinora::core
