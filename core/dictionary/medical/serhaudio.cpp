#include "core/dictionary/medical/serhaudio.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERHAUDIO, SERHU, "SERHAudio", 5) {
    d.name(DCT.SERHAUDIO)
        .inList("TIPODISPO", "Tipo dispositivo 1 Audi, 2 Imagen, 3 Video", "]1[]2[]3[", "'Audio','Imagen','Video'");
}

}  // namespace clinora::core
