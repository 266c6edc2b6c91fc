#include "core/dictionary/files/tempatributos.hpp"

namespace clinora::core {

CLINORA_DECLARE(TEMPATRIBUTOS, CAX, "TEMPATRIBUTOS", 2) { d.name(DCT.ATRIBUTOSTMP).initial("BUSQUEDAS", "0"); }

}  // namespace clinora::core
