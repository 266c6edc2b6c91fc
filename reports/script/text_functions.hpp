#pragma once
// The pure text functions of report formulas: an amount in Spanish words
// (cheques, invoices) and a text centred between runs of asterisks.
#include <string>
#include <string_view>

namespace clinora::reports {

// "1234.5" gives "Un Mil Doscientos Treinta y Cuatro con 50/100"; 0 or a
// text that is no number gives "". Only units to hundreds of millions are
// written. A negative amount is written as its absolute value after "Menos".
std::string MontoEscrito(std::string_view amount);

// The text without trailing blanks between two equal runs of "*" over 120
// columns; a text of 119 columns or more comes back clipped, unpadded.
std::string Rellenar(std::string_view text);

}  // namespace clinora::reports
