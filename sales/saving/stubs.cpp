// Placeholders until the savers are written.
#include "sales/saving/saving.hpp"

namespace clinora::sales::saving {

TotalsValues& windowValues() {
    thread_local TotalsValues v;
    return v;
}
int saveInvoice() { return 1; }
int saveDeliveryNote() { return 1; }
int saveQuote() { return 1; }
int saveCustomerOrder() { return 1; }
int saveInvoiceReturn() { return 1; }
int saveHeldInvoice() { return 0; }

}  // namespace clinora::sales::saving
