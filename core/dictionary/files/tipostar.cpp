/*
 * Declares TIPOSTAR and two aliases of it under DCT.TIPOSTAR.
 */
#include "core/dictionary/files/tipostar.hpp"

namespace clinora::core {

CLINORA_DECLARE(TIPOSTAR, TAR, "TiposTar", 10) {
    // The codes and the labels of FUNCION pair up by position, so code 2 is 'Deposito'; a new code
    // needs an entry in both lists.
    d.name(DCT.TIPOSTAR)
        .related("CPDOCUML")
        .related("TEMPCPDOCU")
        .inList("FUNCION", "Funciona como 0 Tar. Cred., 1 Che, 2 Dep, 3 Tar. Deb., 4 Otros, 5 Cupon",
                "]0[]1[]2[]3[]4[]5[", "'T. Crédito','Cheque','Deposito','T. Débito','Otros','Cupon'");
}
CLINORA_DECLARE_ALIAS(TAR1ALIAS, ATAR1, "TAR1Alias", 10, TIPOSTAR) {}
CLINORA_DECLARE_ALIAS(TAR2ALIAS, ATRA2, "TAR2Alias", 10, TIPOSTAR) {}

}  // namespace clinora::core
