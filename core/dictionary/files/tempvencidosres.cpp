#include "core/dictionary/files/tempvencidosres.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPVENCIDOSRES, CPV1, "TEMPVENCIDOSRES", 41) { d.name(DCT.CPDOCVENTMPRES); }

}  // namespace clinora::core
