/*
 * Describes a report menu entry, found by its two levels and MENPROC; PFMENRPTMEDIPRE and
 * PFMENRPTMEDISER reuse its field list.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define PFMENRPT_FIELDS(F)                  \
    F(NIVELMENURPT, Long, 0, 0)             \
    F(NIVELPROCEDIMIENTORPT, String, 20, 0) \
    F(MENPROC, CString, 65, 0)              \
    F(NOMRPTCORTO, String, 13, 0)           \
    F(NOMRPTLARGO, String, 255, 0)          \
    F(TIPORPT, String, 32, 0)               \
    F(POSICION, Long, 0, 0)
#define PFMENRPT_KEYS(K) \
    K(KEYRPT01, "", 0x16, "NIVELMENURPT NIVELPROCEDIMIENTORPT MENPROC", "Por Nivel - Menu o Procemiento")
// 393 is the sum 4 + 20 + 65 + 13 + 255 + 32 + 4. A changed field alters the other two files and
// their lengths as well.
CLINORA_FILE(PFMENRPT, RPT, 393, PFMENRPT_FIELDS, PFMENRPT_KEYS);

}  // namespace clinora::core
