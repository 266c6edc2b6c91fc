#pragma once
// Document numbers from the company parameters (PARAMEML, the one record with
// CONTROL 1). Every number of every kind is taken here, so that two stations
// never get the same one.
#include <cstdint>
#include <string_view>

namespace clinora::core {

// Takes the next value of the counter field `field` ("NROINIFAC" or
// "PAR:NROINIFAC") and writes the record back with the counter advanced:
//   - counters that hold the next number give their value and store value + 1
//     (NRO_NC_DEV_VENTAS: 0 counts as 1);
//   - CONTADORCONTROL, CONTADORSER, NROINIATRIBUTOS and PREAUTO hold the last
//     number given: the next is that plus one, stored back; CONTADORCONTROL
//     follows 99999 with 1, NROINIATRIBUTOS 999999 with 1.
// The take runs inside the caller's transaction on the data folder when there
// is one (the number is then given back by the caller's rollback), else in a
// transaction of its own. On the embedded store it holds the parameters
// file's whole-file lock while it reads and writes, retried while another
// station holds it, for up to `waitSeconds`; on a server the lock is waited
// for the same way but let go before the read, since the record read is
// locked to the transaction until it ends and another station's take waits
// for that. Returns 0 and the number, or the runtime error code (32 when
// the lock stayed taken, 35 when the record is missing, 80 for a field that is
// not a counter); the PAR buffer then holds the record as stored.
int takeCounter(std::string_view field, std::int64_t& number, int waitSeconds = 30);

// A counter that holds the next number taken as a receipt counter: 0 counts
// as 1, and a value above `top` gives 1 (stored back as 2), so no number
// outside 1..top is ever given and none is given twice in a row.
int takeReceiptCounter(std::string_view field, std::int64_t top, std::int64_t& number, int waitSeconds = 30);

// Whether a field of PARAMEML is one of its document counters.
bool isCounter(std::string_view field);

}  // namespace clinora::core
