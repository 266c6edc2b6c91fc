#pragma once
// Earlier documents loaded into the pending purchase: a price request, a
// purchase order, a supplier's delivery note, a customer order, a held
// invoice. The lines are copied as new
// pending lines (each with its own stamp and its extended description) and
// linked to their source line, which the posting consumes.
#include <string>

#include "purchases/saving/saving.hpp"

namespace clinora::purchases {

enum class Source { Order, DeliveryNote, HeldInvoice, PriceRequest, CustomerOrder };

struct LoadOptions {
    bool partial = false;      // an order received in part: its quantities 0
    bool updateCosts = false;  // a customer order's lines at the products' costs
    Kind purchase = Kind::Invoice;
    std::string supplier;  // the pending document's (requests and customer orders)
};

struct LoadResult {
    int lines = 0;
    bool serials = false;   // a copied product takes serials still to be keyed
    bool imported = false;  // an imported product: its costs need a look
};

// Copies the lines of the stored document `source` into the pending document
// `control` (receiving warehouse `warehouse`, cost centre `centre`) in one
// transaction. `stamp` is the source's kind and number ("PED=000042"), kept
// in each line.
int loadDocument(Source kind, const std::string& source, const std::string& control, const std::string& warehouse,
                 const std::string& centre, const std::string& stamp, const LoadOptions& options, LoadResult& result);

// The picker of the documents of `source` to load (not a delivery note, whose
// picker is the parties'), among those of the parties' register
// `registerType` (a customer order is always a customer's): the chosen
// control number, empty when none or when the picker was left.
std::string chooseToLoad(Source source, int registerType);
// The same pickers opened alone by name, on GLO:TIPREG: the chosen control
// number in BGLO.NUMCON (orders) or the returned text (held invoices), empty
// when none.
void SeleccPedidos();
std::string SeleccFacturaEsperaCompras();
// Price requests of GLO:TIPREG and every customer's orders: the chosen
// control number in BGLO.PEDIDOSCLI (left as it was when cancelled); false
// when the picker was cancelled.
bool SeleccSolicitudes();
bool SeleccPedidosClientes();
// "Mantenimiento detalle ODC": a purchase order's line (change, delete, view).
void Actualiza_Detalle_ODC();

}  // namespace clinora::purchases
