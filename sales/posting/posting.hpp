#pragma once
// Posting of a stored sales document's lines: stock per warehouse, serials,
// product statistics, consumption of the source documents, commissions.
// Everything joins the saver's transaction (core::withinTransaction), so a
// failure undoes the whole document.
#include <string_view>

#include "sales/saving/saving.hpp"

namespace clinora::sales::posting {

// The lines stored under GLO:CONTROL of the header in CPD:; leaves CPD:
// holding the re-read and updated header. 0 or the runtime error.
int postDocumentLines(const saving::TotalsValues& values);
// The salespersons' commissions of the document under GLO:CONTROL. 0 or the runtime error.
int computeCommissions(const saving::TotalsValues& values);
// Appends `entry`, " X " and the runtime's error text to "EroresVentas.txt".
void writeSalesLog(std::string_view entry);

}  // namespace clinora::sales::posting
