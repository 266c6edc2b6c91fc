#include "core/dictionary/medical/tempcoberturas.hpp"

namespace clinora::core {

using Action = data::RelationAction;

namespace {

std::string workRowName() {
    std::string folder = GLO.RUTAPROG.str();
    return folder.empty() ? std::string() : folder + "\\TEMPCOBERTURAS.TPS";
}

}  // namespace

CLINORA_DECLARE(TEMPCOBERTURAS, TMP1, "TEMPCoberturas", 1) {
    d.nameFrom(workRowName)
        .relation("HCMCONTRATOSAF", "HCAF:KEYHCAF02", Action::None, Action::None,
                  {{"TMP1:NROCONTRATO", "HCAF:NROCONTRATO"}})
        .inList("TIPOCONSUMO1", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO2", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO3", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO4", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO5", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO6", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO7", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO8", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO9", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .inList("TIPOCONSUMO10", "Tipo Consumo", "]1[]2[", "'Por Monto','Por Veces'")
        .initial("TIPOCONSUMO1", "1")
        .initial("TIPOCONSUMO2", "1")
        .initial("TIPOCONSUMO3", "1")
        .initial("TIPOCONSUMO4", "1")
        .initial("TIPOCONSUMO5", "1")
        .initial("TIPOCONSUMO6", "1")
        .initial("TIPOCONSUMO7", "1")
        .initial("TIPOCONSUMO8", "1")
        .initial("TIPOCONSUMO9", "1")
        .initial("TIPOCONSUMO10", "1");
}

}  // namespace clinora::core
