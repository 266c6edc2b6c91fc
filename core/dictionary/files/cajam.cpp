/*
 * Declares the cash movements with four marks at zero; the fields of the CAJAH link are paired in
 * cajah.cpp.
 */
#include "core/dictionary/files/cajam.hpp"

namespace clinora::core {

CLINORA_DECLARE(CAJAM, CAM, "CajaM", 13) {
    d.name(DCT.CAJAM)
        .related("CAJAH")
        .related("CAJEROS")
        .initial("MARCADEP", "0")
        .initial("DEPOSITADO", "0")
        .initial("OTRAPLAZA", "0")
        .initial("ESTADOCAJA", "0");
}

}  // namespace clinora::core
