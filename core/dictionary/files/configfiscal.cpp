/*
 * Declares the fiscal-printer settings, with a link to the printer model and four options that
 * start at zero.
 */
#include "core/dictionary/files/configfiscal.hpp"

namespace clinora::core {

using Action = data::RelationAction;

CLINORA_DECLARE(CONFIGFISCAL, CFI, "ConfigFiscal", 17) {
    // The link goes by the one-byte MODELOIMPFISCAL, not by the text in MODELOIMP.
    d.name(DCT.CONFIGFISCAL)
        .relation("TIPOSIMPRESORA", "TIMP:KEYTIMP01", Action::None, Action::None,
                  {{"CFI:MODELOIMPFISCAL", "TIMP:MODELOIMPFISCAL"}})
        .initial("IMPRIMECODPRODU", "0")
        .initial("DOSLINEASDESCRIP", "0")
        .initial("IMPRESIONFACTURAS", "0")
        .initial("USACAJON", "0");
}

}  // namespace clinora::core
