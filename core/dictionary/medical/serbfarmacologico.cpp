#include "core/dictionary/medical/serbfarmacologico.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(SERBFARMACOLOGICO, SERBF, "SERBFarmacologico", 3) {
    d.name(DCT.SERBFARMACOLOGICO)
        .relation("SERMMEDICAMENTOS", "SERMM:KEYSERMM04", Action::Cascade, Action::Restrict,
                  {{"SERBF:FARMACOLOGICO", "SERMM:FARMACOLOGICO"}})
        .relation("SERBMEDICAMENTOS", "SERBM:KEYSERBM04", Action::Cascade, Action::Restrict,
                  {{"SERBF:FARMACOLOGICO", "SERBM:FARMACOLOGICO"}});
}

}  // namespace clinora::core
