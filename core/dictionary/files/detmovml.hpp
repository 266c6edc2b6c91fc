/*
 * Describes the stored document line: its fields, twelve keys and three aliases. CLINORA_FILE
 * expands the two lists into the file under the prefix DET, and the aliases reuse that layout
 * under prefixes of their own. CONTROL says which document a line belongs to, and FECHORA tells
 * the lines of that document apart and links a line to its serials. A change to the field list
 * therefore reaches the record size, the keys that name the field and the aliases.
 */
#pragma once
// DETMOVML: one line of a stored document; DET:FECHORA is the line's stamp.
// DETALIAS, DETALIASB and DETALIASC read further lines on the same file.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// Decimal gives the total digits and then the decimals, so a 7,2 percentage goes up to 99999.99.
// CANTIDAD keeps three decimals while CANTIDADDEV and CANTIDADFAC keep two: 1.125 fits the first
// exactly but not the others. The twelve fields from FACCAM1 to COSTOFIN1 come again with the
// ending 2 in the same order and shapes, with NUMPLANILLA between the sets. FECHORA is a String of
// 20, the same type and size as FECHORA in DETSERIALES, and the two must stay alike because the
// relation compares them.
#define DETMOVML_FIELDS(F)               \
    F(CONTROL, CString, 20, 0)           \
    F(CODPRO, CString, 16, 0)            \
    F(CANTIDAD, Decimal, 17, 3)          \
    F(PRECOSUNI, Decimal, 17, 2)         \
    F(COSTOACT, Decimal, 17, 2)          \
    F(COSTOPRO, Decimal, 17, 2)          \
    F(IMPPOR, Decimal, 7, 2)             \
    F(MONTOIMP, Decimal, 17, 2)          \
    F(TOTAL, Decimal, 17, 2)             \
    F(DESCRIP1, CString, 61, 0)          \
    F(TIPTRAN, CString, 11, 0)           \
    F(FECEMIS, Long, 0, 0)               \
    F(FECEMISS, CString, 11, 0)          \
    F(PRECIO1, Decimal, 17, 2)           \
    F(UTILPRECIO1, Decimal, 7, 2)        \
    F(PRECIO2, Decimal, 17, 2)           \
    F(UTILPRECIO2, Decimal, 7, 2)        \
    F(PRECIO3, Decimal, 17, 2)           \
    F(UTILPRECIO3, Decimal, 7, 2)        \
    F(MONTOCOS, Decimal, 17, 2)          \
    F(TIPINV, Byte, 0, 0)                \
    F(FACCAM1, Decimal, 7, 2)            \
    F(VALFOB1, Decimal, 17, 2)           \
    F(COSTOFLE1, Decimal, 17, 2)         \
    F(COSTOSEG1, Decimal, 17, 2)         \
    F(VALORCIF1, Decimal, 17, 2)         \
    F(COSTOARA1, Decimal, 17, 2)         \
    F(COSTONAC1, Decimal, 17, 2)         \
    F(COSTOADU1, Decimal, 17, 2)         \
    F(PAGOCOM1, Decimal, 17, 2)          \
    F(GASTOADU1, Decimal, 17, 2)         \
    F(OTROGAS1, Decimal, 17, 2)          \
    F(COSTOFIN1, Decimal, 17, 2)         \
    F(NUMPLANILLA, CString, 31, 0)       \
    F(FACCAM2, Decimal, 7, 2)            \
    F(VALFOB2, Decimal, 17, 2)           \
    F(COSTOFLE2, Decimal, 17, 2)         \
    F(COSTOSEG2, Decimal, 17, 2)         \
    F(VALORCIF2, Decimal, 17, 2)         \
    F(COSTOARA2, Decimal, 17, 2)         \
    F(COSTONAC2, Decimal, 17, 2)         \
    F(COSTOADU2, Decimal, 17, 2)         \
    F(PAGOCOM2, Decimal, 17, 2)          \
    F(GASTOADU2, Decimal, 17, 2)         \
    F(OTROGAS2, Decimal, 17, 2)          \
    F(COSTOFIN2, Decimal, 17, 2)         \
    F(PRECIOE1, Decimal, 17, 2)          \
    F(PRECIOE2, Decimal, 17, 2)          \
    F(PRECIOE3, Decimal, 17, 2)          \
    F(TIPODET, Byte, 0, 0)               \
    F(TIPPRO, Byte, 0, 0)                \
    F(TIPREG, Byte, 0, 0)                \
    F(CODIGO, CString, 26, 0)            \
    F(COMISVEN, Decimal, 17, 2)          \
    F(COMISCOB, Decimal, 17, 2)          \
    F(COMISTIP, Byte, 0, 0)              \
    F(CODALREC, CString, 4, 0)           \
    F(CODALENT, CString, 4, 0)           \
    F(FECHORA, String, 20, 0)            \
    F(PORDES, Decimal, 7, 2)             \
    F(MONTODESCUENTO, Decimal, 17, 2)    \
    F(FHIMPORTAR, CString, 20, 0)        \
    F(COMPONENTE, Byte, 0, 0)            \
    F(FHPRODBASE, CString, 20, 0)        \
    F(CODSER, CString, 16, 0)            \
    F(PORCOMISION, Decimal, 5, 2)        \
    F(MONTOCOMISION, Decimal, 17, 2)     \
    F(DEVUELTA, Byte, 0, 0)              \
    F(CANTIDADDEV, Decimal, 17, 2)       \
    F(ORIGEN, Byte, 0, 0)                \
    F(PRECIO, Byte, 0, 0)                \
    F(FACTORCAMBIO, Decimal, 7, 2)       \
    F(SIGNOMONEDA, CString, 16, 0)       \
    F(IMPPOR2, Decimal, 7, 2)            \
    F(MONTOIMP2, Decimal, 17, 2)         \
    F(IMPPOR3, Decimal, 7, 2)            \
    F(MONTOIMP3, Decimal, 17, 2)         \
    F(PROCESADO, Byte, 0, 0)             \
    F(CODIGODEP, CString, 16, 0)         \
    F(GRUPOINV, CString, 20, 0)          \
    F(CONLINEA, Byte, 0, 0)              \
    F(NUMCONTRATO, CString, 21, 0)       \
    F(NUMTELEFONO, CString, 21, 0)       \
    F(CODVEN, CString, 16, 0)            \
    F(PORRETTAR, Decimal, 7, 2)          \
    F(MONTORETTAR, Decimal, 17, 2)       \
    F(MESVENC, Long, 0, 0)               \
    F(FECHAVENCE, Long, 0, 0)            \
    F(LINEAOINV, CString, 20, 0)         \
    F(CODFABRICANTE, CString, 20, 0)     \
    F(CENTROCOSTO, CString, 61, 0)       \
    F(NROSNEDET, CString, 21, 0)         \
    F(NOMBRE, CString, 41, 0)            \
    F(PORCOMISDETAIL, Decimal, 13, 2)    \
    F(MTOCOMISDETAIL, Decimal, 13, 2)    \
    F(PORDESGLO, Decimal, 7, 2)          \
    F(MONTODESCUENTOGLO, Decimal, 17, 2) \
    F(CANTIDADFAC, Decimal, 17, 2)       \
    F(PORREC, Decimal, 7, 2)             \
    F(MONTORECARGA, Decimal, 17, 2)      \
    F(PORRECARGOGLO, Decimal, 7, 2)      \
    F(MONTORECARGOGLO, Decimal, 17, 2)
// Component names are separated by spaces and must be spelled as in the field list. Their order
// decides what a key can look up: KEYDET01 gives the lines of one CONTROL in FECHORA order, while
// KEYDET05 starts with FECHORA and so finds a line when only its stamp is known, which is what a
// serial offers. KEYDET06 and KEYDET07 hold the same three fields with CODSER and CODPRO swapped,
// one for each starting point. Moving a component changes which of these reads still work.
#define DETMOVML_KEYS(K)                                                                      \
    K(KEYDET01, "KeyDet01", 0x16, "CONTROL FECHORA", "Por Control")                           \
    K(KEYDET02, "KeyDet02", 0x07, "CODPRO FECEMIS", "Por Codigo Producto")                    \
    K(KEYDET03, "KeyDet03", 0x07, "CONTROL CODPRO", "Por Control - Producto")                 \
    K(KEYDET04, "KeyDet04", 0x07, "TIPTRAN CODPRO", "Por Tipo Transaccion - Producto")        \
    K(KEYDET05, "KeyDet05", 0x06, "FECHORA CODPRO", "Por Fechora - Codpro")                   \
    K(KEYDET06, "KeyDet06", 0x07, "CODSER CODPRO FECEMIS", "Por servidor - servicio - Fecha") \
    K(KEYDET07, "KeyDet07", 0x07, "CODPRO CODSER FECEMIS", "Por Servicio - Servidor - Fecha") \
    K(KEYDET08, "KeyDet08", 0x07, "CODPRO TIPREG TIPTRAN FECEMIS FECHORA",                    \
      "Por Producto -  Tipreg - Tiptran - Fecha - Control")                                   \
    K(KEYDET09, "KeyDet09", 0x07, "FECEMIS TIPREG TIPTRAN CODPRO",                            \
      "Por Fecha Emisión o expedición, TipReg, TipTran, Cod. Producto")                       \
    K(KEYDET10, "KeyDet10", 0x07, "CENTROCOSTO FECEMIS", "Por CC - Fecha")                    \
    K(KEYDET11, "KeyDet11", 0x07, "CENTROCOSTO CODPRO", "Por CC - Producto")                  \
    K(KEYDET12, "KeyDet12", 0x07, "TIPTRAN PROCESADO", "Por Tipo de Transaccion - Procesado")
// The size 1052 has to equal the sum of the widths. A Decimal packs two digits to a byte and adds
// half a byte for the sign: 47 fields of 17 digits take 9 bytes each (423), 14 of 7 digits take 4
// (56), two of 13 take 7 (14) and PORCOMISION takes 3, together 496. Three Longs add 12, eleven
// Bytes add 11, and the String and CString fields add their declared sizes, 533. One more Decimal
// 17,2 would make it 1061.
CLINORA_FILE(DETMOVML, DET, 1052, DETMOVML_FIELDS, DETMOVML_KEYS);

// An alias takes its fields and keys from DETMOVML, so it has no list or size to keep in step. The
// prefix ADE is also given in the alias's CLINORA_DECLARE_ALIAS, and the two must agree.
CLINORA_ALIAS(DETALIAS, ADE, DETMOVML);
CLINORA_ALIAS(DETALIASB, ALIB, DETMOVML);
CLINORA_ALIAS(DETALIASC, ALIC, DETMOVML);

}  // namespace clinora::core
