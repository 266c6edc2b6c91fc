#pragma once
// SECUSUNOTIFY: one recipient of notifications. CLAVE holds the recipient's
// password sealed (core/security/passwords.hpp), so it is wider than the 11
// characters of the readable form.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SECUSUNOTIFY_FIELDS(F)     \
    F(CODUSER, CString, 11, 0)     \
    F(DESCRIP, CString, 61, 0)     \
    F(CLAVE, CString, 101, 0)      \
    F(CORREOUSU, CString, 61, 0)   \
    F(TELEFONOUSU, CString, 61, 0) \
    F(MEDIA_SMS, Byte, 0, 0)       \
    F(MEDIA_EMAIL, Byte, 0, 0)     \
    F(MEDIA_IPHONE, Byte, 0, 0)    \
    F(NROREGISTRO, Long, 0, 0)
#define SECUSUNOTIFY_KEYS(K)                         \
    K(KEYSECN01, "", 0x16, "CODUSER", "Por Usuario") \
    K(KEYSECN02, "", 0x07, "DESCRIP", "Por Nombre Usuario")
CLINORA_FILE(SECUSUNOTIFY, SECN, 302, SECUSUNOTIFY_FIELDS, SECUSUNOTIFY_KEYS);

}  // namespace clinora::core
