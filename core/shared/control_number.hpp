#pragma once
// The internal control number that keys every transaction of the system:
// today's date, the clock, the five-digit control counter of the company
// parameters and the station code, written one after the other.
//
// Uniqueness. The callers keep the number in CSTRING(20) fields, so only its
// first 19 characters count, and after the date (5 digits), the clock and the
// counter (5 digits) that leaves two characters of the station code: two
// stations whose codes begin alike could not be told apart. So the date and
// clock pieces are made unique on their own: the data folder keeps the last
// stamp given (date and clock, file SELLOCONTROL) and every number takes a
// stamp later than it, in the same transaction that takes the counter under
// the parameters lock. Two calls — on one thread, two threads, two processes
// or two stations of one data folder — never share a stamp, whatever their
// station codes. The clock is written with seven digits (leading zeros), so
// that the pieces always stand at the same places and two stamps can never
// make the same text.
#include <string>

#include "core/dictionary/dictionary.hpp"

namespace clinora::core {

#define SELLOCONTROL_FIELDS(F) \
    F(CLAVE, Long, 0, 0)       \
    F(FECHA, Long, 0, 0)       \
    F(HORA, Long, 0, 0)
#define SELLOCONTROL_KEYS(K) K(KEYSCT01, "KeySct01", 0x10, "CLAVE", "Por Clave")
CLINORA_FILE(SELLOCONTROL, SCT, 12, SELLOCONTROL_FIELDS, SELLOCONTROL_KEYS);

// Takes the next control number into `number`: the counter advanced under
// the parameters lock (99999 is followed by 1) and the stamp, inside the
// caller's transaction on the data folder when there is one, else in one of
// its own. The PAR buffer holds the parameters record afterwards, DCT:CK the
// clock piece. Returns 0, or the runtime error (number left empty).
int takeControlNumber(std::string& number);

// GETNUMCONTROL: the next control number. A failed take shows
// "Error:leyendo parametros en getcontrol.Error: " and the runtime's text in
// an error box and tries again; after the third failure it gives up and
// returns an empty text with the runtime error still set, so that the caller
// can refuse to save under an empty key. Inside a transaction (a save) it
// takes once and shows nothing: a failure is the empty text and the runtime
// error, for the saver to roll back and tell.
std::string GETNUMCONTROL();

}  // namespace clinora::core
