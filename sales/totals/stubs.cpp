// Placeholders until the totals windows are written.
#include "sales/totals/totals.hpp"

namespace clinora::sales::totals {

void TotalFac() {}
void Totalfaccorto() {}
void DetallePagoFAC() {}
void DetallePago() {}
void Limite() {}

}  // namespace clinora::sales::totals
