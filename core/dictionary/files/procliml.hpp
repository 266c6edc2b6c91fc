/*
 * Defines one wide record for every kind of party and the ten keys that read it. Fields for
 * suppliers, customers, health data and affiliation share the row, and TIPREG is what separates
 * the kinds. The field and key lists feed CLINORA_FILE, after which two aliases give the same
 * layout the prefixes APR and ACLI2, so that several parties can be named at once without mixing
 * their fields.
 */
#pragma once
// PROCLIML: customers, patients (customers) and suppliers, told apart by PRO:TIPREG.
// PROALIAS and CLIALIAS2 read a second and a third party on the same file.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// CODIGO is 26 long here, in HISPROCLI and in CODIGOPAGADOR, which holds another party's code.
// Widening one without the others would leave codes that no longer fit where they are copied or
// compared.
#define PROCLIML_FIELDS(F)             \
    F(TIPREG, Byte, 0, 0)              \
    F(CODIGO, CString, 26, 0)          \
    F(NOMBRE, CString, 101, 0)         \
    F(REPRESEN, CString, 41, 0)        \
    F(DIRECC1, CString, 61, 0)         \
    F(DIRECC2, CString, 61, 0)         \
    F(NUMTEL, CString, 41, 0)          \
    F(RIF, CString, 26, 0)             \
    F(NIT, CString, 26, 0)             \
    F(PRECIO, Byte, 0, 0)              \
    F(FECHA1, Long, 0, 0)              \
    F(FECHA2, Long, 0, 0)              \
    F(FECHA1S, CString, 11, 0)         \
    F(FECHA2S, CString, 11, 0)         \
    F(MONTODEB, Decimal, 17, 2)        \
    F(MONTOCRE, Decimal, 17, 2)        \
    F(LIMITECRE, Decimal, 17, 2)       \
    F(CODVEN, CString, 16, 0)          \
    F(DIASBLOQUEO, Long, 0, 0)         \
    F(TIPOCLI, CString, 20, 0)         \
    F(DIASCRE, Long, 0, 0)             \
    F(PORRET, Decimal, 5, 2)           \
    F(TIPOPRO, CString, 20, 0)         \
    F(ANTICIPOS, Decimal, 13, 2)       \
    F(CODZON, CString, 5, 0)           \
    F(NUMFAX, CString, 41, 0)          \
    F(DIRCORREO, CString, 101, 0)      \
    F(CLASE, CString, 11, 0)           \
    F(PERCREDITO, Byte, 0, 0)          \
    F(CUENTACON, CString, 23, 0)       \
    F(CUENTATER, CString, 23, 0)       \
    F(CALCIMPUESTO, Byte, 0, 0)        \
    F(DIRECCALTERNA1, CString, 61, 0)  \
    F(DIRECCALTERNA2, CString, 61, 0)  \
    F(PORRETIMP, Decimal, 5, 2)        \
    F(CONESPECIAL, Byte, 0, 0)         \
    F(TIPOPROVEEDOR, Byte, 0, 0)       \
    F(PORMAXDESPAR, Decimal, 7, 2)     \
    F(PORMAXDESGLO, Decimal, 7, 2)     \
    F(SERFuma, Byte, 0, 0)             \
    F(SERAlergias, Byte, 0, 0)         \
    F(SERDiabetes, Byte, 0, 0)         \
    F(SERSida, Byte, 0, 0)             \
    F(SERTensionBaja, Byte, 0, 0)      \
    F(SERTensionAlta, Byte, 0, 0)      \
    F(SERAsma, Byte, 0, 0)             \
    F(SERProblemasRenales, Byte, 0, 0) \
    F(SERInfarto, Byte, 0, 0)          \
    F(SEREpilepsia, Byte, 0, 0)        \
    F(SERCancer, Byte, 0, 0)           \
    F(SEROtros1, CString, 40, 0)       \
    F(SEROtros2, CString, 40, 0)       \
    F(FECHANAC, Long, 0, 0)            \
    F(SEXO, CString, 20, 0)            \
    F(FOTO, CString, 81, 0)            \
    F(PREFIJO_MOVIL, CString, 5, 0)    \
    F(NUMERO_MOVIL, CString, 11, 0)    \
    F(MARKAR, Byte, 0, 0)              \
    F(NUMTELCONTACTO, CString, 41, 0)  \
    F(NOMBREGERENTE, CString, 41, 0)   \
    F(NUMTELGERENTE, CString, 41, 0)   \
    F(FECNACCONTACTO, Long, 0, 0)      \
    F(FECNACGERENTE, Long, 0, 0)       \
    F(TIPOCOMERCIO, CString, 31, 0)    \
    F(MENSAFACTURAR, CString, 61, 0)   \
    F(NOMBREEGEO1, CString, 41, 0)     \
    F(NOMBREEGEO2, CString, 41, 0)     \
    F(NOMBREEGEO3, CString, 41, 0)     \
    F(NOMBRE1, CString, 31, 0)         \
    F(NOMBRE2, CString, 31, 0)         \
    F(APELLIDO1, CString, 31, 0)       \
    F(APELLIDO2, CString, 31, 0)       \
    F(CODIGOPOSTAL, CString, 21, 0)    \
    F(NOMBREBAREMO, CString, 41, 0)    \
    F(APLICADSTOFAC, Byte, 0, 0)       \
    F(TIPOAFILIADO, Byte, 0, 0)        \
    F(CODIGOPAGADOR, CString, 26, 0)   \
    F(SITAFILIADO, Byte, 0, 0)         \
    F(INTEGRADO, Byte, 0, 0)
// Keys that begin with TIPREG keep customers and suppliers apart, while KEYPRO03 and KEYPRO05 mix
// them, so a reader of those must check TIPREG itself. With code A1 used by both a customer and a
// supplier, KEYPRO03 puts the two rows side by side, and KEYPRO01 puts them in separate blocks.
// KEYPRO09 gathers the dependents of one payer, ordered by their own code.
#define PROCLIML_KEYS(K)                                                       \
    K(KEYPRO01, "KeyPro01", 0x16, "TIPREG CODIGO", "Por Tipo - Código")        \
    K(KEYPRO02, "KeyPro02", 0x07, "TIPREG NOMBRE", "Por Tipo - Nombre")        \
    K(KEYPRO03, "KeyPro03", 0x07, "CODIGO", "Por Código")                      \
    K(KEYPRO04, "KeyPro04", 0x07, "CODVEN", "Por Código del Vendedor")         \
    K(KEYPRO05, "KeyPro05", 0x07, "NOMBRE", "Por Nombre")                      \
    K(KEYPRO06, "KeyPro06", 0x07, "RIF", "Por Identificador fiscal")           \
    K(KEYPRO07, "", 0x07, "MARKAR TIPREG", "Por Marcar - Tipreg")              \
    K(KEYPRO08, "", 0x07, "NOMBREBAREMO CODIGO", "Por Baremo - Codigo")        \
    K(KEYPRO09, "", 0x07, "CODIGOPAGADOR CODIGO", "Por Pagador - Dependiente") \
    K(KEYPRO10, "", 0x07, "INTEGRADO TIPREG CODIGO", "Por Integrado - Tipreg - Codigo")
// 1632 is made up of 1534 for the strings, 28 for seven Longs, 22 for the Byte fields and 48 for
// the decimals. A packed decimal takes two digits a byte with half a byte for the sign, so 17
// digits need 9 bytes, 13 need 7, 7 need 4 and 5 need 3.
CLINORA_FILE(PROCLIML, PRO, 1632, PROCLIML_FIELDS, PROCLIML_KEYS);

// The alias names and prefixes here are the ones that the alias declarations in the source file
// use, so both places change together.
CLINORA_ALIAS(PROALIAS, APR, PROCLIML);
CLINORA_ALIAS(CLIALIAS2, ACLI2, PROCLIML);

}  // namespace clinora::core
