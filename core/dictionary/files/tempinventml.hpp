/*
 * Describes a wide product record as two macro lists, fields and keys, and hands both to
 * CLINORA_FILE together with the record's length. The field list is the one source of names, types
 * and widths; the keys and the rules in the .cpp refer to those names as text. A change to a field
 * therefore has to be carried by hand into the key strings, the initial values and the length.
 */
#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// For a CString the first number is the width with its ending zero, so CODPRO holds 15 characters.
// For a Decimal the two numbers are total digits and decimal places: 17, 3 leaves 14 digits before
// the point and 17, 2 leaves 15. Byte, Short and Long have their size from the type and carry
// zeros. Stock and unit quantities keep three places, costs and prices two.
#define TEMPINVENTML_FIELDS(F)         \
    F(CODPRO, CString, 16, 0)          \
    F(CODIGO, CString, 16, 0)          \
    F(DESCRIP1, CString, 61, 0)        \
    F(DESCRIP2, CString, 61, 0)        \
    F(DESCRIP3, CString, 61, 0)        \
    F(UNIDAD, CString, 4, 0)           \
    F(COSTOACT, Decimal, 17, 2)        \
    F(COSTOPRO, Decimal, 17, 2)        \
    F(PRECIO1, Decimal, 17, 2)         \
    F(UTILPRECIO1, Decimal, 7, 2)      \
    F(PRECIO2, Decimal, 17, 2)         \
    F(UTILPRECIO2, Decimal, 7, 2)      \
    F(PRECIO3, Decimal, 17, 2)         \
    F(UTILPRECIO3, Decimal, 7, 2)      \
    F(EXISTENCIA, Decimal, 17, 3)      \
    F(EXISTENCIAANT, Decimal, 17, 3)   \
    F(EXENTO, Byte, 0, 0)              \
    F(IMPPOR, Decimal, 7, 2)           \
    F(UNDVEN, Decimal, 17, 3)          \
    F(UNDDEV, Decimal, 17, 3)          \
    F(UNDCOM, Decimal, 17, 3)          \
    F(UNDDEC, Decimal, 17, 3)          \
    F(DIFERENCIA, Decimal, 17, 3)      \
    F(MOVMES, Byte, 0, 0)              \
    F(TIPINV, Byte, 0, 0)              \
    F(TIPPRO, Byte, 0, 0)              \
    F(COSTOANT, Decimal, 17, 2)        \
    F(EXIMINIMA, Decimal, 17, 3)       \
    F(EXIMAXIMA, Decimal, 17, 3)       \
    F(COSTOEXT, Decimal, 17, 2)        \
    F(CAMBIOEXT, Decimal, 17, 2)       \
    F(CODREF, CString, 26, 0)          \
    F(COSTOPOR, Decimal, 7, 2)         \
    F(CODPROV, CString, 16, 0)         \
    F(UNDCARG, Decimal, 17, 3)         \
    F(UNDDESC, Decimal, 17, 3)         \
    F(UNDAJUP, Decimal, 17, 3)         \
    F(UNDAJUN, Decimal, 17, 3)         \
    F(MARCA, Byte, 0, 0)               \
    F(EXISTENCIA2, Decimal, 17, 3)     \
    F(EXISTENCIA3, Decimal, 17, 3)     \
    F(EXISTENCIA4, Decimal, 17, 3)     \
    F(EXISTENCIA5, Decimal, 17, 3)     \
    F(USASERIAL, Byte, 0, 0)           \
    F(CANPEDIDA, Decimal, 17, 3)       \
    F(CANODC, Decimal, 17, 3)          \
    F(CANRESERVADA, Decimal, 17, 3)    \
    F(PROCOMPUESTO, Byte, 0, 0)        \
    F(FOTO, CString, 81, 0)            \
    F(USASERVIDOR, Byte, 0, 0)         \
    F(PORCOMISION, Decimal, 5, 2)      \
    F(MONTOCOMISION, Decimal, 17, 2)   \
    F(CODCAT2, CString, 16, 0)         \
    F(CODCAT3, CString, 16, 0)         \
    F(CODCAT4, CString, 16, 0)         \
    F(CODCAT5, CString, 16, 0)         \
    F(FECCOM, Long, 0, 0)              \
    F(CANCOM, Decimal, 17, 3)          \
    F(FECVEN, Long, 0, 0)              \
    F(CANVEN, Decimal, 17, 3)          \
    F(CONTEO1, Decimal, 11, 3)         \
    F(CONTEO2, Decimal, 11, 3)         \
    F(CONTEO3, Decimal, 11, 3)         \
    F(CONTEO4, Decimal, 11, 3)         \
    F(CONTEO5, Decimal, 11, 3)         \
    F(UBICACION1, CString, 16, 0)      \
    F(UBICACION2, CString, 16, 0)      \
    F(UBICACION3, CString, 16, 0)      \
    F(UBICACION4, CString, 16, 0)      \
    F(UBICACION5, CString, 16, 0)      \
    F(IMPPOR2, Decimal, 7, 2)          \
    F(IMPPOR3, Decimal, 7, 2)          \
    F(IMPPOR4, Decimal, 7, 2)          \
    F(UNDNECOM, Decimal, 17, 3)        \
    F(UNDDNECOM, Decimal, 17, 3)       \
    F(UNDNEVEN, Decimal, 17, 3)        \
    F(UNDDNEVEN, Decimal, 17, 3)       \
    F(CUENTAVENTACON, CString, 23, 0)  \
    F(CUENTAVENTACRE, CString, 23, 0)  \
    F(CUENTACOMPRACON, CString, 23, 0) \
    F(CUENTACOMPRACRE, CString, 23, 0) \
    F(CCVENTA, CString, 25, 0)         \
    F(CCCOMPRA, CString, 25, 0)        \
    F(CANTEMPAQUE, Decimal, 9, 3)      \
    F(GRUPOINV, CString, 20, 0)        \
    F(MONTOCOM1, Decimal, 11, 2)       \
    F(MONTOCOM2, Decimal, 11, 2)       \
    F(MONTOCOM3, Decimal, 11, 2)       \
    F(ACTIVARCOMXMONTO, Byte, 0, 0)    \
    F(COSTOPROANT, Decimal, 17, 2)     \
    F(CODIGOPROV, CString, 16, 0)      \
    F(GARANTIA, Byte, 0, 0)            \
    F(LINEAINV, CString, 20, 0)        \
    F(CODFABRICANTE, CString, 20, 0)   \
    F(PVPPORESCALA, Byte, 0, 0)        \
    F(DESCALA1, Short, 0, 0)           \
    F(HESCALA1, Short, 0, 0)           \
    F(DESCALA2, Short, 0, 0)           \
    F(HESCALA2, Short, 0, 0)           \
    F(DESCALA3, Short, 0, 0)           \
    F(HESCALA3, Short, 0, 0)
// A key of several fields sorts by the first one, then by the next within equal values: KEYINV104
// groups by TIPINV, then CODIGO, then CODPRO. A search on CODPRO alone is therefore served by
// KEYINV101 and not by KEYINV106. KEYINV103 and KEYINV106 list the same fields but differ in their
// flag byte, so they are not interchangeable.
#define TEMPINVENTML_KEYS(K)                                                                                 \
    K(KEYINV101, "", 0x16, "CODPRO", "Por Código")                                                           \
    K(KEYINV102, "", 0x07, "DESCRIP1", "Por Descripcion")                                                    \
    K(KEYINV103, "", 0x06, "CODIGO CODPRO", "Por Departamento y Codigo")                                     \
    K(KEYINV104, "", 0x07, "TIPINV CODIGO CODPRO", "Por Tipo Inventario - Departamento - Producto")          \
    K(KEYINV105, "", 0x07, "CODREF", "Por Referencia")                                                       \
    K(KEYINV106, "", 0x07, "CODIGO CODPRO", "Por Departamento - Producto")                                   \
    K(KEYINV107, "", 0x07, "GRUPOINV CODPRO", "Por Grupo  - Producto")                                       \
    K(KEYINV108, "", 0x07, "CODIGO GRUPOINV LINEAINV CODPRO", "Por Departamento - Grupo - Linea - Producto") \
    K(KEYINV111, "", 0x07, "MARCA CODIGO CODPRO", "Por Marca - Departamento - Producto")                     \
    K(KEYINV112, "", 0x07, "CODFABRICANTE", "Por Código Fabricante")
// 1147 is the sum of the field widths with no gaps: 704 bytes of CStrings, 412 of packed decimals,
// 8 for two Longs, 12 for six Shorts and 11 single Bytes. A decimal of D digits takes D / 2 + 1
// bytes, the division rounded down: 17 digits take 9, 11 take 6, 9 take 5, 7 take 4 and 5 take 3.
// Adding, dropping or widening a field changes the sum, and this number with it.
CLINORA_FILE(TEMPINVENTML, INV1, 1147, TEMPINVENTML_FIELDS, TEMPINVENTML_KEYS);

}  // namespace clinora::core
