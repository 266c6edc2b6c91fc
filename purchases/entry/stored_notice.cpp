/*
 * Composes the sentence shown after a save: a label picked by document kind, the trimmed number,
 * then "guardada".
 */
#include "purchases/entry/stored_notice.hpp"

#include "platform/rt/text.hpp"

namespace clinora::purchases {

namespace {
std::string stored(const char* what, const std::string& number) {
    return what + std::string(rt::trim(number)) + " guardada";
}
}  // namespace

std::string storedNotice(Kind kind, const std::string& number) {
    switch (kind) {
    case Kind::Invoice: return stored("Compra ", number);
    case Kind::DeliveryNote: return stored("Nota de entrega ", number);
    case Kind::Order: return stored("Orden de compra ", number);
    case Kind::Return: return stored("Devolución de compra ", number);
    case Kind::PriceRequest: return stored("Solicitud de precios ", number);
    }
    // A value outside the enumerators handled above falls through to here and is worded as a plain
    // purchase, so the notice is never empty.
    return stored("Compra ", number);
}

std::string heldNotice(const std::string& number) { return stored("Factura en espera ", number); }

}  // namespace clinora::purchases
