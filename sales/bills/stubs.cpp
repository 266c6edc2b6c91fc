// Placeholders until the bills of exchange are written.
#include "sales/bills/bills.hpp"

namespace clinora::sales::bills {

void Giros_Win() {}
int postBills() { return 0; }

}  // namespace clinora::sales::bills
