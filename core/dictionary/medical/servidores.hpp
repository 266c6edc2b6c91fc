#pragma once
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SERVIDORES_FIELDS(F)           \
    F(CODSER, CString, 16, 0)          \
    F(NOMBRE, CString, 61, 0)          \
    F(DIRECC1, CString, 41, 0)         \
    F(DIRECC2, CString, 41, 0)         \
    F(NUMTEL, CString, 41, 0)          \
    F(NUMFAX, CString, 41, 0)          \
    F(DIRCORREO, CString, 101, 0)      \
    F(PORCOMISION, Decimal, 5, 2)      \
    F(MONTOCOMISION, Decimal, 17, 2)   \
    F(PORVENBAJO, Decimal, 5, 2)       \
    F(PORVENP1, Decimal, 5, 2)         \
    F(PORVENP2, Decimal, 5, 2)         \
    F(PORVENP3, Decimal, 5, 2)         \
    F(CLASE, CString, 11, 0)           \
    F(REPRESEN, CString, 41, 0)        \
    F(CUENTACON, CString, 23, 0)       \
    F(CUENTATER, CString, 23, 0)       \
    F(LOAFECTARET, Byte, 0, 0)         \
    F(ESPECIALIDAD_ME, CString, 41, 0) \
    F(HORARIO_ME, CString, 255, 0)     \
    F(REGCOLEGIO, CString, 21, 0)      \
    F(CERTIFICADO, CString, 21, 0)     \
    F(CODUSER, CString, 11, 0)         \
    F(FOTO, CString, 81, 0)
#define SERVIDORES_KEYS(K)                                                       \
    K(KEYSVD01, "", 0x16, "CODSER", "Por Código")                                \
    K(KEYSVD02, "", 0x07, "NOMBRE", "Por Nombre")                                \
    K(KEYSVD03, "", 0x07, "ESPECIALIDAD_ME NOMBRE", "Por especialidad - nombre") \
    K(KEYSVD04, "", 0x07, "CODUSER", "Por usuario")
CLINORA_FILE(SERVIDORES, SVD, 895, SERVIDORES_FIELDS, SERVIDORES_KEYS);
CLINORA_ALIAS(ALIASSERVIDORES, ASVD, SERVIDORES);

}  // namespace clinora::core
