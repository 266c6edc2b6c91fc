#pragma once
// A text key numbered as a number: the prescription control (SERHRC:CONTROLCHIS)
// is text, but "11" follows "10" and "9" does not follow "10". The driver's
// own numbering takes the highest text in key order, so this one walks the
// stored values and compares them as numbers.
#include <cstdint>
#include <string_view>

#include "core/dictionary/dictionary.hpp"

namespace clinora::core::medical {

// The value of a stored control as a number: digits only, blanks around
// allowed; -1 for anything else (it takes no part in the numbering).
std::int64_t controlNumber(std::string_view text);

// Primes a new prescription through its file manager (its initial values),
// gives SERHRC:CONTROLCHIS one more than the highest stored number (1 in an
// empty file), written without leading zeros, and adds the record at once to
// hold it. A failed add (another station took the number) numbers again,
// three tries, then message 35 and, on yes, three more. Benign when held; the
// form then completes the record with access().Update().
data::Level primePrescription();

// Deletes the record held by primePrescription when the form is abandoned.
data::Level cancelPrescription();

}  // namespace clinora::core::medical
