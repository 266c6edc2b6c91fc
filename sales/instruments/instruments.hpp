#pragma once
// The payment instruments (TIPOSTAR) the payment windows offer. Both take
// GlobalRequest and leave GlobalResponse (1 completed, 2 cancelled).
namespace clinora::sales {

void Tarjetas_Brw();  // the list, by code or by name; an empty file gets three cards first
void Tarjetas_Frm();  // one instrument in the TAR: buffer (1, 2, 3, 6)

}  // namespace clinora::sales
