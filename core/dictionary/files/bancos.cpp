#include "core/dictionary/files/bancos.hpp"

namespace clinora::core {

CLINORA_DECLARE(BANCOS, BAN, "Bancos", 52) { d.name(DCT.BANCOS); }
CLINORA_DECLARE_ALIAS(BAN1ALIAS, ABAN1, "BAN1Alias", 52, BANCOS) {}
CLINORA_DECLARE_ALIAS(BAN2ALIAS, ABAN2, "BAN2Alias", 52, BANCOS) {}

}  // namespace clinora::core
