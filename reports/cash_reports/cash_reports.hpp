#pragma once
// The cash-box reports: the movements of the cash boxes ("Caja", which the
// cashier's window prints as the day's cash report "CierreCaja.rpt") and the
// daily cash closing of a station from its work file CIERREDIARIOTMP
// ("Formato_CierreCajaD").
#include <cstdint>
#include <string>

#include "reports/framework/frame.hpp"

namespace clinora::reports {

void CAJA();
RunOutcome RunCaja();
void FORMATO_CIERRECAJAD_OJO();

// For the movement in the CAM buffer: its cashier, customer, bank and card
// type read into their buffers (a missing one leaves its code in the key).
void prepareCashMovement();

// Empties the station's CIERREDIARIOTMP and writes one line per movement of
// the cash box `box` dated `day`: its amount under its instrument, "A" for
// money in and "D" for money out. Returns the lines written.
int FillDailyCashClosing(std::int32_t day, const std::string& box);

}  // namespace clinora::reports
