#pragma once
// ONERECORD: one raw byte, so that a report makes exactly one pass.
#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define ONERECORD_FIELDS(F) F(FIRSTFIELD, String, 1, 0)
#define ONERECORD_KEYS(K)
CLINORA_FILE(ONERECORD, ONE, 1, ONERECORD_FIELDS, ONERECORD_KEYS);

}  // namespace clinora::core
