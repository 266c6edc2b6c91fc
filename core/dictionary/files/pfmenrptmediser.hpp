#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/pfmenrpt.hpp"

namespace clinora::core {

// The same fields as the report menu.
#define PFMENRPTMEDISER_FIELDS(F) PFMENRPT_FIELDS(F)
#define PFMENRPTMEDISER_KEYS(K) \
    K(KEYRPT01, "", 0x16, "NIVELMENURPT NIVELPROCEDIMIENTORPT MENPROC", "Por Nivel - Menu o Procemiento")
CLINORA_FILE(PFMENRPTMEDISER, RPT2, 393, PFMENRPTMEDISER_FIELDS, PFMENRPTMEDISER_KEYS);

}  // namespace clinora::core
