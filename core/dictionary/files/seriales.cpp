#include "core/dictionary/files/seriales.hpp"

namespace clinora::core {

CLINORA_DECLARE(SERIALES, SER, "Seriales", 7) { d.name(DCT.SERIALES).related("INVENTML").initial("MARCA", "0"); }

CLINORA_DECLARE_ALIAS(SERALIAS, ASER, "SERAlias", 7, SERIALES) {}

}  // namespace clinora::core
