#pragma once
// The company parameters record (PARAMEML record 1) copied into the globals
// that every module reads: tax names and rates, price titles, category names,
// the processing period and the texts of the additional fields.
#include <cstdint>
#include <utility>

namespace clinora::shell {

// Copies the record in the PAR buffer into the company-parameter globals.
// The company's text-message password is kept sealed in the record and
// arrives readable in DCT:CLAVE_SMS_EMP (blank when it cannot be opened).
void CopyCompanyParameterGlobals();

// Reads record 1 (PAR:CONTROL = 1) and copies it. Without that record the
// globals take the values of an empty buffer. Returns whether it was found.
bool LoadCompanyParameterGlobals();

// The open processing period after a closing date: the first day of the
// next month and the last day of that month; {0, 0} for no valid date.
std::pair<std::int32_t, std::int32_t> processingPeriod(std::int32_t closingDate);

}  // namespace clinora::shell
