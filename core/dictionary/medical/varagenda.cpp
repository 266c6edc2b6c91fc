/*
 * Names VARAGENDA from DCT and gives NOTIFICAR the initial value 0.
 */
#include "core/dictionary/medical/varagenda.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(VARAGENDA, VARAG, "VarAgenda", 11) { d.name(DCT.VARAGENDA).initial("NOTIFICAR", "0"); }

}  // namespace clinora::core
