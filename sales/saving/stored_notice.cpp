/*
 * Words the notice of a stored document from its kind and number, one switch choosing both the
 * noun and the gender its participle must agree with.
 */
#include "sales/saving/stored_notice.hpp"

#include "platform/rt/text.hpp"

namespace clinora::sales::saving {

std::string storedNotice(DocumentKind kind, const std::string& number) {
    const char* what = "Factura ";
    // Most nouns here are feminine; Presupuesto and Pedido clear the flag, giving "Pedido 000045
    // guardado".
    bool feminine = true;
    switch (kind) {
    case DocumentKind::Invoice: break;
    case DocumentKind::HeldInvoice: what = "Factura en espera "; break;
    case DocumentKind::DeliveryNote: what = "Nota de entrega "; break;
    case DocumentKind::InvoiceReturn: what = "Devolución "; break;
    case DocumentKind::Quote: what = "Presupuesto ", feminine = false; break;
    case DocumentKind::CustomerOrder: what = "Pedido ", feminine = false; break;
    }
    return what + std::string(rt::trim(number)) + (feminine ? " guardada" : " guardado");
}

}  // namespace clinora::sales::saving
