#pragma once
// The user form: every right and default of a users-file record on thirteen
// tabs, with the rules that keep dependent rights consistent.
namespace clinora::shell {

// Update form on the SECUSUML buffer; the request comes from GlobalRequest
// (1 insert, 2 change, 3 delete, 6 view). Returns the response: 1 saved,
// 2 cancelled. Saving the signed-in user's own record copies the rights into
// the globals at once; saving a cashier makes sure the cash box has a header
// under the user's code.
int Usuarios_Frm();

}  // namespace clinora::shell
