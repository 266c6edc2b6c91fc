// Placeholders until the line posting is written.
#include "sales/posting/posting.hpp"

namespace clinora::sales::posting {

int postDocumentLines(const saving::TotalsValues&) { return 0; }
int computeCommissions(const saving::TotalsValues&) { return 0; }
void writeSalesLog(std::string_view) {}

}  // namespace clinora::sales::posting
