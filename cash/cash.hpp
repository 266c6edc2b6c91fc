#pragma once
// The cash-box windows: the movements of a cash box by instrument, their
// gathering into the deposit list and its deposit into a bank, and the
// hand-entered movements. Each is a window procedure: the caller sets
// GlobalRequest, calls it, and gets the response it also leaves in
// GlobalResponse (1 completed, 2 cancelled).
#include <cstdint>

#include "core/dictionary/globals.hpp"

namespace clinora::cash {

// The cash movements of the cash box in the CAJAH buffer, one tab per
// instrument, with the deposit list of every cash box.
int MovimientoCaja_Brw();
// Picker of the cash boxes (CAJAH) with their cashiers' names; the choice is
// left in the CAH buffer.
int SelectCajaH();
// The bank deposit of the deposit list: amount in GLO:MONTOCHE; hands back
// DepositoCancelado, BancoDeposito and ReferenciaDeposito.
int MovBancoDepositos();

// Hand-entered movements: the supervisor's list (any cash box, every
// request) and the cashier's (GLO:CODUSER's box, inserts only, the cash
// report), each with its movement form.
int MantenimientoCaja_Brw();
int Update_movimientoCaja();
int MantenimientoCajaFactura_Brw();
int Update_movimientoCajaFactura();

// What the deposit form hands back to the cash movements window; one copy
// per process.
extern std::uint8_t DepositoCancelado;
extern core::CStr<21> BancoDeposito;
extern core::CStr<21> ReferenciaDeposito;

}  // namespace clinora::cash
