#include "core/dictionary/files/onerecord.hpp"

namespace clinora::core {

// Not registered for structure upgrade: a raw file has no stored layout.
CLINORA_DECLARE(ONERECORD, ONE, "OneRecord", 0) { d.name(DCT.ONERECORD).driver(data::DriverKind::Raw); }

}  // namespace clinora::core
