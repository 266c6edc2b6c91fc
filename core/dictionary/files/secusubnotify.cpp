#include "core/dictionary/files/secusubnotify.hpp"

namespace clinora::core {

CLINORA_DECLARE(SECUSUBNOTIFY, SECB, "SecUsuBNotify", 0) {
    d.name(DCT.SECUSUBNOTIFY)
        .inList("POR_MAS_MENOS", kAmountCheckText, "]0[]1[]2[", kAmountCheckDisplay)
        .initial("POR_MAS_MENOS", "0");
}

}  // namespace clinora::core
