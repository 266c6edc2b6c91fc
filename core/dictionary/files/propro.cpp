#include "core/dictionary/files/propro.hpp"

namespace clinora::core {

CLINORA_DECLARE(PROPRO, RPP, "ProPro", 3) {
    d.name(DCT.PROPRO).related("INVENTML").initial("TIPINV", "0").initial("MARCA", "0");
}

CLINORA_DECLARE_ALIAS(RPPALIAS, ARP, "RPPAlias", 3, PROPRO) {}

}  // namespace clinora::core
