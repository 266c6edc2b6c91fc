/*
 * Lays out one wide row that carries a document's identity, party, totals, taxes, payment
 * instruments and withholdings side by side. Two list macros hold the fields and the keys,
 * CLINORA_FILE takes both, and the aliases then reuse the result under the prefixes ACP and ACDP2.
 * CONTROL ties the row to what hangs on it: cpdocuml.cpp links DETMOVML, CPDOCUAUX and
 * OBSERVACIONES through it. Other declarations reach these rows by key name, as CLIENTESAMPLIADA
 * does with CPD:KEYCPD17, so the names below are also used as plain text elsewhere.
 */
#pragma once
// CPDOCUML: one stored document of any kind (header, totals, payments).
// CPDALIAS and CDPALIAS2 read a second and a third header on the same file.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// Repeated groups are spelled out as numbered fields, so a third instrument or withholding would
// need new fields. Number formats differ between fields that look alike: PORDES and PORIMP are (7,
// 2) and reach 99999.99, PORRETIMP and PORFIN1 to PORFIN3 are (5, 2) and reach 999.99, and the two
// PORCENTAJERET fields are as wide as an amount. FACTORCAMBIO keeps two decimals, so a factor of
// 1.2345 cannot be stored exactly. The backslashes join the list into one line, which means a //
// note placed inside it would swallow the entries that follow.
#define CPDOCUML_FIELDS(F)                    \
    F(CONTROL, CString, 20, 0)                \
    F(TIPREG, Byte, 0, 0)                     \
    F(CODIGO, CString, 26, 0)                 \
    F(TIPTRAN, CString, 11, 0)                \
    F(NUMREF, CString, 31, 0)                 \
    F(NUMDOC, CString, 31, 0)                 \
    F(DESCRIP1, CString, 61, 0)               \
    F(DESCRIP2, CString, 61, 0)               \
    F(FECEMIS, Long, 0, 0)                    \
    F(FECEMISS, CString, 11, 0)               \
    F(DIASVEN, Long, 0, 0)                    \
    F(FECVENC, Long, 0, 0)                    \
    F(FECVENCS, CString, 11, 0)               \
    F(MONTOBRU, Decimal, 17, 2)               \
    F(MONTODES, Decimal, 17, 2)               \
    F(PORDES, Decimal, 7, 2)                  \
    F(MONTOSUB, Decimal, 17, 2)               \
    F(MONTOIMP, Decimal, 17, 2)               \
    F(PORIMP, Decimal, 7, 2)                  \
    F(MONTOPAG, Decimal, 17, 2)               \
    F(MONTOTOT, Decimal, 17, 2)               \
    F(MONTOSAL, Decimal, 17, 2)               \
    F(MONTOEFE, Decimal, 17, 2)               \
    F(MONTOCHE, Decimal, 17, 2)               \
    F(MONTOTAR, Decimal, 17, 2)               \
    F(NUMCHE, CString, 21, 0)                 \
    F(NUMTAR, CString, 21, 0)                 \
    F(NOMBRE, CString, 101, 0)                \
    F(MARCA, Byte, 0, 0)                      \
    F(CONTADOR, Long, 0, 0)                   \
    F(TOTCONTADOR, Long, 0, 0)                \
    F(CONTROLDOC, CString, 20, 0)             \
    F(MONTOPAGF, Decimal, 17, 2)              \
    F(RIF, CString, 26, 0)                    \
    F(NIT, CString, 26, 0)                    \
    F(MONTOCOS, Decimal, 17, 2)               \
    F(TIPODOC, Byte, 0, 0)                    \
    F(CODTAR, CString, 16, 0)                 \
    F(CAMBIO, Decimal, 17, 2)                 \
    F(ODC, CString, 21, 0)                    \
    F(CODVEN, CString, 16, 0)                 \
    F(NUMPRE, CString, 11, 0)                 \
    F(TIPOCLI, CString, 20, 0)                \
    F(TIPOPRO, CString, 20, 0)                \
    F(COMISV, Byte, 0, 0)                     \
    F(COMISC, Byte, 0, 0)                     \
    F(MONTORET, Decimal, 17, 2)               \
    F(PORRET, Decimal, 7, 2)                  \
    F(MONTOPA, Decimal, 17, 2)                \
    F(COMISVEN, Decimal, 17, 2)               \
    F(COMISCOB, Decimal, 17, 2)               \
    F(DIRECCION, CString, 121, 0)             \
    F(CODALREC, CString, 4, 0)                \
    F(CODALENT, CString, 4, 0)                \
    F(CODBANCO, CString, 16, 0)               \
    F(CONTROLCH, CString, 20, 0)              \
    F(ACTBANCO, Byte, 0, 0)                   \
    F(MONTODESCUENTO, Decimal, 17, 2)         \
    F(MARCARE, Byte, 0, 0)                    \
    F(HORA, Long, 0, 0)                       \
    F(MONTOMANEJO, Decimal, 17, 2)            \
    F(MONTOINTERES, Decimal, 17, 2)           \
    F(GIROS, Byte, 0, 0)                      \
    F(MONTOGIROS, Decimal, 17, 2)             \
    F(CONTROLDEV, CString, 20, 0)             \
    F(NUMREFDEV, CString, 21, 0)              \
    F(CODDEV, CString, 16, 0)                 \
    F(DEVUELTA, Byte, 0, 0)                   \
    F(CODUSER, CString, 11, 0)                \
    F(CONTROLGIR, CString, 20, 0)             \
    F(TOTALEXENTAS, Decimal, 17, 2)           \
    F(BASEIMPONIBLE, Decimal, 17, 2)          \
    F(CODRET, CString, 16, 0)                 \
    F(OTRAPLAZA, Byte, 0, 0)                  \
    F(BASEIMPONIBLEIVA, Decimal, 17, 2)       \
    F(FACTORCAMBIO, Decimal, 7, 2)            \
    F(SIGNOMONEDA, CString, 16, 0)            \
    F(PORRETIMP, Decimal, 5, 2)               \
    F(MONTORETIMP, Decimal, 17, 2)            \
    F(NROCONTROLDOC, CString, 21, 0)          \
    F(NROCOMRET, CString, 11, 0)              \
    F(MONTOINSTRU1, Decimal, 17, 2)           \
    F(NUMINSTRU1, CString, 21, 0)             \
    F(CODBANINSTRU1, CString, 16, 0)          \
    F(CODTARINSTRU1, CString, 16, 0)          \
    F(MONTOINSTRU2, Decimal, 17, 2)           \
    F(NUMINSTRU2, CString, 21, 0)             \
    F(CODBANINSTRU2, CString, 16, 0)          \
    F(CODTARINSTRU2, CString, 16, 0)          \
    F(FUNCION1, Byte, 0, 0)                   \
    F(FUNCION2, Byte, 0, 0)                   \
    F(MONTOIMP2, Decimal, 17, 2)              \
    F(PORIMP2, Decimal, 7, 2)                 \
    F(MONTOIMP3, Decimal, 17, 2)              \
    F(PORIMP3, Decimal, 7, 2)                 \
    F(CODCOB, CString, 16, 0)                 \
    F(NROCONTRATO, CString, 11, 0)            \
    F(CENTROCOSTO, CString, 61, 0)            \
    F(NOMPACIENTE, CString, 51, 0)            \
    F(CEDPACIENTE, CString, 21, 0)            \
    F(DIRPACIENTE, CString, 51, 0)            \
    F(AFECTALIBRO, Byte, 0, 0)                \
    F(COMORETIMP, Byte, 0, 0)                 \
    F(CEDTIT, CString, 21, 0)                 \
    F(NOMTIT, CString, 51, 0)                 \
    F(MONTOAPAGARPAC, Decimal, 17, 2)         \
    F(IDCAJERO, CString, 11, 0)               \
    F(NOMMED, CString, 31, 0)                 \
    F(NROCLAVE, CString, 11, 0)               \
    F(FECHAENTREGA, Long, 0, 0)               \
    F(TEMP_BASE_IMP, Decimal, 17, 2)          \
    F(TEMP_PORIMP, Decimal, 7, 2)             \
    F(MODELOIMP, CString, 20, 0)              \
    F(SERIALIMP, CString, 20, 0)              \
    F(COM_FISCAL, Long, 0, 0)                 \
    F(COM_FISCAL_Z, Long, 0, 0)               \
    F(NROCONTROLCOMPRA, CString, 31, 0)       \
    F(MONTOFLETE, Decimal, 17, 2)             \
    F(OPERACIONES, CString, 31, 0)            \
    F(FECULTIMOPAGO, Long, 0, 0)              \
    F(FUNCIONTAR, Byte, 0, 0)                 \
    F(FUNCIONINSTRU1, Byte, 0, 0)             \
    F(FUNCIONINSTRU2, Byte, 0, 0)             \
    F(IDTABLAADICIONAL, CString, 30, 0)       \
    F(KILOMETROS, Decimal, 15, 0)             \
    F(DIASPROXREVIS, Long, 0, 0)              \
    F(FECPROXREVIS, Long, 0, 0)               \
    F(DIASFIN1, Byte, 0, 0)                   \
    F(PORFIN1, Decimal, 5, 2)                 \
    F(DIASFIN2, Byte, 0, 0)                   \
    F(PORFIN2, Decimal, 5, 2)                 \
    F(DIASFIN3, Byte, 0, 0)                   \
    F(PORFIN3, Decimal, 5, 2)                 \
    F(MONTONCTRANSITO, Decimal, 17, 2)        \
    F(DIRECCION2, CString, 41, 0)             \
    F(TELEFCLIEV, CString, 41, 0)             \
    F(CODRESPCOMP, CString, 16, 0)            \
    F(NOMRESPCOMP, CString, 41, 0)            \
    F(DESDEMODULO, CString, 26, 0)            \
    F(TIPOFACTURA, CString, 11, 0)            \
    F(FECDOCORIG, Long, 0, 0)                 \
    F(FECVENCDOCORIG, Long, 0, 0)             \
    F(NROSINIESTRO, CString, 21, 0)           \
    F(TIPOREGIMEN, Byte, 0, 0)                \
    F(CODCLI, Long, 0, 0)                     \
    F(NROAUTORIZA, CString, 21, 0)            \
    F(FECHAAUTORIZA, Long, 0, 0)              \
    F(NROPTOEMISION, CString, 21, 0)          \
    F(NROFACTURARD, CString, 21, 0)           \
    F(MONTORECARGO, Decimal, 17, 2)           \
    F(NUMEROSRI, CString, 41, 0)              \
    F(FECHASRI, Long, 0, 0)                   \
    F(FECHAVENCESRI, Long, 0, 0)              \
    F(NROSERIE, CString, 21, 0)               \
    F(CORTEX, CString, 21, 0)                 \
    F(PORFLETE, Decimal, 7, 2)                \
    F(FECHAEMISIONCOMPRA, Long, 0, 0)         \
    F(PORIMPR, Decimal, 7, 2)                 \
    F(MONTOIMPR, Decimal, 17, 2)              \
    F(PORIMPL, Decimal, 7, 2)                 \
    F(MONTOIMPL, Decimal, 17, 2)              \
    F(BASEIMPONIBLER, Decimal, 17, 2)         \
    F(BASEIMPONIBLEL, Decimal, 17, 2)         \
    F(BASEPARARET_ISLR, Decimal, 17, 2)       \
    F(SUSTRAENDOPARARET_ISLR, Decimal, 17, 2) \
    F(CODRET_OTR1, CString, 16, 0)            \
    F(BASEPARARET_OTR1, Decimal, 17, 2)       \
    F(MONTORET_OTR1, Decimal, 17, 2)          \
    F(PORCENTAJERET_OTR1, Decimal, 17, 2)     \
    F(SUSTRAENDOPARARET_OTR1, Decimal, 17, 2) \
    F(TOTALMONTORET_OTR1, Decimal, 17, 2)     \
    F(CODRET_OTR2, CString, 16, 0)            \
    F(BASEPARARET_OTR2, Decimal, 17, 2)       \
    F(MONTORET_OTR2, Decimal, 17, 2)          \
    F(PORCENTAJERET_OTR2, Decimal, 17, 2)     \
    F(SUSTRAENDOPARARET_OTR2, Decimal, 17, 2) \
    F(TOTALMONTORET_OTR2, Decimal, 17, 2)
// The order of the parts decides what a key can find, since a search narrows from the left.
// KEYCPD08 starts with FECEMIS and suits a span of dates across document kinds; KEYCPD09 holds the
// same three fields with TIPTRAN and TIPREG first, which suits one kind over a span of dates.
// KEYCPD03 and KEYCPD18 both begin with TIPREG CODIGO TIPTRAN, then go on by number or by
// DEVUELTA. Where CONTROL comes last, as in KEYCPD06, it orders the rows that agree on the parts
// before it. KEY10 has no CPD in its name, unlike its neighbours, and must be written that way.
#define CPDOCUML_KEYS(K)                                                                                   \
    K(KEYCPD01, "Keycpd01", 0x16, "CONTROL", "Por Control")                                                \
    K(KEYCPD02, "Keycpd02", 0x07, "TIPREG CODIGO CONTROLDOC CONTROL FECEMIS",                              \
      "Por Tipo Reg. - Codigo  -  Controldoc -  Control - Fec.Emis.")                                      \
    K(KEYCPD03, "Keycpd03", 0x06, "TIPREG CODIGO TIPTRAN NUMREF NUMDOC CONTROL",                           \
      "Por Tip Reg - Codigo - Tip tran - Nro. Ref - Nro Doc - Control")                                    \
    K(KEYCPD04, "Keycpd04", 0x07, "MARCA TIPREG CODIGO NUMREF", "Por Macado - Tip.Reg. - Codigo - Numref") \
    K(KEYCPD05, "Keycpd05", 0x07, "CODVEN CODIGO", "Por Vendedor - Codigo")                                \
    K(KEYCPD06, "Keycpd06", 0x07, "TIPREG CONTROL", "Por Tipreg - Control")                                \
    K(KEYCPD07, "Keycpd07", 0x07, "CONTROLCH CONTROL", "Por ControlCH - Control")                          \
    K(KEYCPD08, "Keycpd08", 0x07, "FECEMIS TIPTRAN TIPREG", "Por Fecha Emis - Tipo Tran - Tipo Reg")       \
    K(KEYCPD09, "Keycpd09", 0x07, "TIPTRAN TIPREG FECEMIS", "Por TipTran -  Tip Reg - Fecha Emis")         \
    K(KEY10, "Key10", 0x07, "MARCARE NUMREF", "MarcaRe - Numref")                                          \
    K(KEYCPD11, "KeyCpd11", 0x07, "CONTROLDOC CONTROL", "Por Controdoc - Control")                         \
    K(KEYCPD12, "KeyCpd12", 0x07, "TIPREG TIPTRAN NUMREF", "Por Tipreg - Tiptran - Numref")                \
    K(KEYCPD13, "KeyCpd13", 0x07, "NROCONTRATO TIPTRAN", "Por Contrato MEPRE - TipTran")                   \
    K(KEYCPD14, "KeyCpd14", 0x07, "CENTROCOSTO FECEMIS", "Por CC - Fecha")                                 \
    K(KEYCPD15, "KeyCpd15", 0x07, "CODIGO", "Por Codigo Cli. Prov.")                                       \
    K(KEYCPD16, "KeyCpd16", 0x07, "OPERACIONES", "Por Clasificador de documento")                          \
    K(KEYCPD17, "KeyCpd17", 0x07, "IDTABLAADICIONAL", "Por identificador de campo adicional")              \
    K(KEYCPD18, "KeyCpd18", 0x07, "TIPREG CODIGO TIPTRAN DEVUELTA", "Por Facturas pendientes")             \
    K(KEYCPD19, "KeyCpd19", 0x07, "TIPODOC FECEMIS TIPTRAN DEVUELTA NUMREF CODIGO", "Para devoluciones")   \
    K(KEYCPD20, "", 0x07, "TIPREG FECEMIS CONTROL", "Por TipReg - Fecha - Control")
// 2455 is the packed size of the field list. A CString counts in full, a Long is 4 and a Byte 1. A
// Decimal stores two digits to a byte with half a byte for the sign: 17 digits make 9 bytes, 15
// make 8, 7 make 4 and 5 make 3. The end of the list shows the sum at work: the fields before
// CODRET_OTR1 take 2333, and each of the two OTR groups adds 16 + 5 x 9 = 61, which gives 2455.
// Widening a CString by 10 would make it 2465.
CLINORA_FILE(CPDOCUML, CPD, 2455, CPDOCUML_FIELDS, CPDOCUML_KEYS);

// The alias is given the file's name and no lists, so it has no layout of its own to maintain. It
// is there for code that needs two documents at hand at once, such as a document and the one it
// refers to, without the second read replacing the first. Its declaration in cpdocuml.cpp has an
// empty body.
CLINORA_ALIAS(CPDALIAS, ACP, CPDOCUML);
// Both the name and the prefix are spelled with CDP here, where the file itself has CPD. Text that
// refers to a field through this alias must follow that spelling, as ACDP2:CEDPACIENTE does in
// cpdocuml.cpp. Unlike CPDALIAS, this one declares a link, so the two are not interchangeable
// where the patient's PROCLIML row is wanted.
CLINORA_ALIAS(CDPALIAS2, ACDP2, CPDOCUML);

}  // namespace clinora::core
