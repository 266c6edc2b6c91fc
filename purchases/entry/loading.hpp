#pragma once
// Earlier documents loaded into the pending purchase: a purchase order, a
// supplier's delivery note, a held invoice. The lines are copied as new
// pending lines (each with its own stamp and its extended description) and
// linked to their source line, which the posting consumes.
#include <string>

namespace clinora::purchases {

enum class Source { Order, DeliveryNote, HeldInvoice };

struct LoadResult {
    int lines = 0;
    bool serials = false;   // a copied product takes serials still to be keyed
    bool imported = false;  // an imported product: its costs need a look
};

// Copies the lines of the stored document `source` into the pending document
// `control` (receiving warehouse `warehouse`, cost centre `centre`) in one
// transaction. `partial`: an order received in part, its quantities 0.
// `stamp` is the source's kind and number ("PED=000042"), kept in each line.
int loadDocument(Source kind, const std::string& source, const std::string& control, const std::string& warehouse,
                 const std::string& centre, const std::string& stamp, bool partial, LoadResult& result);

// The pickers of the documents to load; the chosen control number in
// BGLO.NUMCON (orders) or the returned text (held invoices), empty when none.
void SeleccPedidos();
std::string SeleccFacturaEsperaCompras();

}  // namespace clinora::purchases
