#pragma once
#include "core/dictionary/dictionary.hpp"
#include "core/dictionary/files/cpdocuml.hpp"

namespace clinora::core {

// A stored header copied whole: the two layouts are one list, so they cannot drift apart.
#define TEMPCPDOCU_FIELDS(F) CPDOCUML_FIELDS(F)
#define TEMPCPDOCU_KEYS(K)                                                                         \
    K(KEYCPD13, "", 0x07, "IDTABLAADICIONAL", "Por Id Campo Adicional")                            \
    K(KEYCPD01, "", 0x16, "CONTROL", "Por Control")                                                \
    K(KEYCPD02, "", 0x07, "TIPREG CODIGO CONTROLDOC CONTROL FECEMIS",                              \
      "Por Tipo Reg. - Codigo  -  Controldoc -  Control - Fec.Emis.")                              \
    K(KEYCPD03, "", 0x06, "TIPREG CODIGO TIPTRAN NUMREF NUMDOC CONTROL",                           \
      "Por Tip Reg - Codigo - Tip tran - Nro. Ref - Nro Doc - Control")                            \
    K(KEYCPD04, "", 0x07, "MARCA TIPREG CODIGO NUMREF", "Por Macado - Tip.Reg. - Codigo - Numref") \
    K(KEYCPD05, "", 0x07, "CODVEN CODIGO", "Por Vendedor - Codigo")                                \
    K(KEYCPD06, "", 0x07, "TIPREG CONTROL", "Por Tipreg - Control")                                \
    K(KEYCPD07, "", 0x07, "CONTROLCH CONTROL", "Por ControlCH - Control")                          \
    K(KEYCPD08, "", 0x07, "FECEMIS TIPTRAN TIPREG", "Por Fecha Emis - Tipo Tran - Tipo Reg")       \
    K(KEYCPD09, "", 0x07, "TIPTRAN TIPREG FECEMIS", "Por TipTran -  Tip Reg - Fecha Emis")         \
    K(KEY10, "", 0x07, "MARCARE NUMREF", "MarcaRe - Numref")                                       \
    K(KEYCPD11, "", 0x07, "CONTROLDOC CONTROL", "Por Controdoc - Control")                         \
    K(KEYCPD12, "", 0x07, "TIPREG TIPTRAN NUMREF", "Por Tipreg - Tiptran - Numref")
CLINORA_FILE(TEMPCPDOCU, CPT, 2455, TEMPCPDOCU_FIELDS, TEMPCPDOCU_KEYS);

}  // namespace clinora::core
