#include "core/dictionary/files/secusunotify.hpp"

namespace clinora::core {

CLINORA_DECLARE(SECUSUNOTIFY, SECN, "SecUsuNotify", 3) {
    d.name(DCT.SECUSUNOTIFY)
        .relation("SECUSUDNOTIFY", "SECD:KEYSECD01", data::RelationAction::None, data::RelationAction::Cascade,
                  {{"SECN:CODUSER", "SECD:CODUSER"}})
        .initial("MEDIA_SMS", "0")
        .initial("MEDIA_EMAIL", "0")
        .initial("MEDIA_IPHONE", "0");
}

}  // namespace clinora::core
