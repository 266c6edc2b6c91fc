/*
 * Builds the Spanish error text for a station where the configured office program is missing,
 * quoting the configured name.
 */
#include "platform/suite/suite.hpp"

namespace clinora::suite {

std::string noSuiteMessage(const std::string& program) {
    return "No hay un programa de oficina en esta estación («" + program +
           "» no existe). Instale LibreOffice o indique su programa en la sección Oficina, clave Programa, "
           "de la configuración de la estación.";
}

}  // namespace clinora::suite
