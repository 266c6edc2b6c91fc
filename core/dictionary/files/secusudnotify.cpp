#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusubnotify.hpp"

namespace clinora::core {

CLINORA_DECLARE(SECUSUDNOTIFY, SECD, "SecUsuDNotify", 3) {
    d.name(DCT.SECUSUDNOTIFY)
        .related("SECUSUNOTIFY")
        .related("SECUSUML")
        .inList("POR_MAS_MENOS", kAmountCheckText, "]0[]1[]2[", kAmountCheckDisplay)
        .initial("POR_MAS_MENOS", "0");
}

}  // namespace clinora::core
