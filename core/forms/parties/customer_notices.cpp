// The notifications a customer form sends when a customer with credit or
// discounts is added, or when its credit limit, discount caps or price level
// change.
#include "core/forms/parties/customer_form.hpp"

#include "core/dictionary/files/procliml.hpp"
#include "core/shared/notify.hpp"

namespace clinora::core::parties {

using core::PRO;

// Copies the four terms by value, so a snapshot taken before the save keeps the old figures when
// PRO is overwritten.
CustomerTerms CustomerTerms::ofCustomer() {
    // Filled by position: limit, partial cap, global cap, price. The first three share one type,
    // so swapping two would still compile and mix up the notifications.
    return {PRO.LIMITECRE.get(), PRO.PORMAXDESPAR.get(), PRO.PORMAXDESGLO.get(), int(PRO.PRECIO)};
}

// PRO must already hold the stored record, because the new terms and the customer's code and name
// are read from it here. `before` has to be taken earlier, and an insert ignores it.
void notifyCustomerSave(bool insert, const CustomerTerms& before) {
    if (!core::notificationsOn()) return;
    const CustomerTerms now = CustomerTerms::ofCustomer();
    const std::string who = "con el código " + PRO.CODIGO.get() + ", nombre " + PRO.NOMBRE.get();
    auto send = [](core::Long number, const char* title, const std::string& body) {
        core::notifySubscribers(number, title, body + ". ");
    };
    auto plain = [](const rt::Decimal& d) { return d.toString(); };
    if (insert) {
        // Tests the credit flag, not the limit: a customer with credit and a limit of 0 is still
        // announced, worded as having no limit validation.
        if (PRO.PERCREDITO == 1)
            send(1, "Notificación de ingreso de cliente con crédito",
                 "Se ingresó un cliente " + who + ", al cual se le permite facturas a crédito " +
                     (now.limit.isZero() ? std::string("sin validación de límite")
                                         : "hasta un límite de " + plain(now.limit)));
        // Independent of the credit notice, so one insert can send both. One nonzero cap is
        // enough: with partial 5 and global 0 the text names both.
        if (!now.partial.isZero() || !now.global.isZero())
            send(6, "Notificación de ingreso de cliente con descuentos",
                 "Se ingresó un cliente " + who + ", al cual le fueron otorgados descuentos. Descuento pacial por " +
                     plain(now.partial) + "%. Descuento global por " + plain(now.global) + "%");
        return;
    }
    // Each term is compared on its own: a change of limit and price sends numbers 2 and 5. The
    // credit flag is not among the terms, so switching it alone sends nothing.
    if (now.limit != before.limit)
        send(
            2, "Notificación de modificación de límite de crédito cliente",
            "Se modificó el límite de crédito a un cliente " + who + ", límite anterior " + plain(before.limit) +
                (now.limit.isZero() ? std::string("nuevo límite sin validación") : "nuevo límite " + plain(now.limit)));
    if (now.partial != before.partial)
        send(3, "Notificación de modificación de dscto. parcial cliente",
             "Se modificó el % de descuento parcial de cliente, " + who + ", % anterior " + plain(before.partial) +
                 "nuevo % de descuento parcial " + plain(now.partial));
    if (now.global != before.global)
        send(4, "Notificación de modificación de dscto. global cliente",
             "Se modificó el % de descuento global de cliente, " + who + ", % anterior " + plain(before.global) +
                 "nuevo % de descuento global " + plain(now.global));
    if (now.price != before.price)
        send(5, "Notificación de modificación del tipo de precio al cliente",
             "Se modificó tipo de precio otrogado al cliente, " + who + ", precio anterior " +
                 std::to_string(before.price) + "precio nuevo " + std::to_string(now.price));
}

}  // namespace clinora::core::parties
