#include "core/dictionary/files/tempcpdocu.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPCPDOCU, CPT, "TEMPCPDOCU", 55) { d.name(DCT.CPDOCUTM); }

}  // namespace clinora::core
