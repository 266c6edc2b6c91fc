#pragma once
// The working date and currency windows the frame opens with Alt+F and Alt+M.
// Neither writes a record file: they change DCT:FECHAPROCESO, and
// DCT:SIGNOMONEDA with DCT:FACTORCAMBIO, until the program ends.
namespace clinora::shell {

// The working date; it never closes with a date of 0. The caller checks the
// user's right DCT:MODIFFEC first.
void CambioFecha();

// Picks the currency in effect from TIPOSMONEDA; changed only when one is
// selected.
void CambioMoneda();

}  // namespace clinora::shell
