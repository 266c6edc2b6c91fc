#include "core/dictionary/files/tempinventml.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPINVENTML, INV1, "TEMPInventML", 29) { d.name(DCT.TEMPINVENTML); }

}  // namespace clinora::core
