#include "shell/src/working_date.hpp"

namespace clinora::shell {

void CambioFecha() {}
void CambioMoneda() {}

}  // namespace clinora::shell
