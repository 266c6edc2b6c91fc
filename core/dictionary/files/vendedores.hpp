/*
 * Lays out a person's data, the commission percentages and two tables of five ranges, TCR and TVR,
 * each switched by its own Byte. The relations in the .cpp tie CODVEN to the files that refer to
 * it.
 */
#pragma once
// VENDEDORES: salespersons and collectors with their commissions; VENALIAS reads a second one.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

// Each table range is a D, an H and a CAL field under a number from 1 to 5. The .cpp builds those
// names in a loop, so the pattern must hold for a range added or renamed. TVR1CAL and TVR2CAL have
// 17 digits where the other table fields have 15, so they take 9 bytes instead of 8.
#define VENDEDORES_FIELDS(F)             \
    F(CODVEN, CString, 16, 0)            \
    F(NOMBRE, CString, 41, 0)            \
    F(DIRECC1, CString, 61, 0)           \
    F(DIRECC2, CString, 61, 0)           \
    F(NUMTEL, CString, 41, 0)            \
    F(PORVENBAJO, Decimal, 5, 2)         \
    F(PORVENP1, Decimal, 5, 2)           \
    F(PORVENP2, Decimal, 5, 2)           \
    F(PORVENP3, Decimal, 5, 2)           \
    F(PORCOBP1, Decimal, 5, 2)           \
    F(PORCOBP2, Decimal, 5, 2)           \
    F(PORCOBP3, Decimal, 5, 2)           \
    F(PORVENSER, Decimal, 5, 2)          \
    F(PORCOBSER, Decimal, 5, 2)          \
    F(PORCOBBAJO, Decimal, 5, 2)         \
    F(PORVENGEN, Decimal, 5, 2)          \
    F(PORCOBGEN, Decimal, 5, 2)          \
    F(CLASE, CString, 11, 0)             \
    F(NUMFAX, CString, 41, 0)            \
    F(DIRCORREO, CString, 101, 0)        \
    F(CUENTACON, CString, 23, 0)         \
    F(CUENTATER, CString, 23, 0)         \
    F(USATABCOBROS, Byte, 0, 0)          \
    F(TIPOCALCULOCOBRO, CString, 16, 0)  \
    F(TCR1D, Decimal, 15, 2)             \
    F(TCR1H, Decimal, 15, 2)             \
    F(TCR1CAL, Decimal, 15, 2)           \
    F(TCR2D, Decimal, 15, 2)             \
    F(TCR2H, Decimal, 15, 2)             \
    F(TCR2CAL, Decimal, 15, 2)           \
    F(TCR3D, Decimal, 15, 2)             \
    F(TCR3H, Decimal, 15, 2)             \
    F(TCR3CAL, Decimal, 15, 2)           \
    F(TCR4D, Decimal, 15, 2)             \
    F(TCR4H, Decimal, 15, 2)             \
    F(TCR4CAL, Decimal, 15, 2)           \
    F(TCR5D, Decimal, 15, 2)             \
    F(TCR5H, Decimal, 15, 2)             \
    F(TCR5CAL, Decimal, 15, 2)           \
    F(USATABLAVENTAS, Byte, 0, 0)        \
    F(TIPOCALCULOVENTA, CString, 16, 0)  \
    F(TVR1D, Decimal, 15, 2)             \
    F(TVR1H, Decimal, 15, 2)             \
    F(TVR1CAL, Decimal, 17, 2)           \
    F(TVR2D, Decimal, 15, 2)             \
    F(TVR2H, Decimal, 15, 2)             \
    F(TVR2CAL, Decimal, 17, 2)           \
    F(TVR3D, Decimal, 15, 2)             \
    F(TVR3H, Decimal, 15, 2)             \
    F(TVR3CAL, Decimal, 15, 2)           \
    F(TVR4D, Decimal, 15, 2)             \
    F(TVR4H, Decimal, 15, 2)             \
    F(TVR4CAL, Decimal, 15, 2)           \
    F(TVR5D, Decimal, 15, 2)             \
    F(TVR5H, Decimal, 15, 2)             \
    F(TVR5CAL, Decimal, 15, 2)           \
    F(NOMBREFORMATOFAC, CString, 255, 0) \
    F(FOTO, CString, 81, 0)
#define VENDEDORES_KEYS(K)                                \
    K(KEYVEN01, "KeyVen01", 0x16, "CODVEN", "Por Código") \
    K(KEYVEN02, "KeyVen02", 0x07, "NOMBRE", "Por Nombre")
// 1067 is 787 bytes of CStrings, 36 for twelve 5-digit percentages, 224 for 28 decimals of 15
// digits, 18 for the two of 17 digits and 2 single Bytes.
CLINORA_FILE(VENDEDORES, VEN, 1067, VENDEDORES_FIELDS, VENDEDORES_KEYS);

// The alias has its own label, AVE, over the same fields and keys, so its fields are told apart
// from those of VEN.
CLINORA_ALIAS(VENALIAS, AVE, VENDEDORES);

}  // namespace clinora::core
