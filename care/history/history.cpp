#include "care/history/history.hpp"

namespace clinora::care {

void Historia_paciente_Brw() {}

void Consulta_Brw() {}

}  // namespace clinora::care
