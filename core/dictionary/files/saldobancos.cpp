#include "core/dictionary/files/saldobancos.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SALDOBANCOS, SAB, "SaldoBancos", 4) {
    d.name(DCT.SALDOBANCOS)
        .related("BANCOS")
        .relation("MOVBANCO", "MOV:KEYMOV06", Action::None, Action::None,
                  {{"SAB:CODIGO", "MOV:CODIGO"}, {"SAB:FECHACON", "MOV:FECHACON"}});
}

}  // namespace clinora::core
