// The service provider's commission on the product master form.
#include "stock/products/master_commission.hpp"

#include "core/dictionary/files/inventml.hpp"

namespace clinora::stock::master {

using core::INV;

// Percentage and amount sit in one group so that show() hides or shows them together. Forms that
// never call this keep all the ids at 0, which the other methods test for.
void ProviderCommission::declare(int parent, const char* providerCaption, const char* percentCaption) {
    using F = core::INVENTML_Record::F;
    ui::Window& w = screen_.window();
    provider_ = w.check("?INV:USASERVIDOR", providerCaption, parent)
                    .use(ui::bindField(INV, F::USASERVIDOR))
                    .values("1", "0")
                    .id();
    group_ = w.group("?GrupoComision", "", parent).id();
    w.prompt("?Prompt:PORCOMISION", percentCaption, group_);
    percent_ = screen_.field(group_, "PORCOMISION", "@n5.2");
    w.prompt("?Prompt:MONTOCOMISION", "Monto comisión:", group_);
    amount_ = screen_.field(group_, "MONTOCOMISION", "@n16.2");
}

void ProviderCommission::show() {
    if (group_) screen_.window().setVisible(group_, INV.USASERVIDOR == 1);
}

void ProviderCommission::providerTaken() {
    if (INV.USASERVIDOR == 1) return;
    INV.PORCOMISION = rt::Value(Decimal());
    INV.MONTOCOMISION = rt::Value(Decimal());
}

// Only a value other than zero clears its partner, so passing through an empty field does no harm:
// with an amount of 50, accepting a percentage of 0 keeps the 50, while typing 10 sets the amount
// to 0.
void ProviderCommission::follow(int f) const {
    if (f == percent_ && f && !INV.PORCOMISION.get().isZero()) INV.MONTOCOMISION = rt::Value(Decimal());
    if (f == amount_ && f && !INV.MONTOCOMISION.get().isZero()) INV.PORCOMISION = rt::Value(Decimal());
}

bool ProviderCommission::check() {
    screen_.update();
    // Passes without a provider, or when at least one of the two is zero. A record with 10 % and
    // an amount of 50 is refused, and both become 0 as it cannot be told which was meant.
    if (INV.USASERVIDOR != 1 || INV.PORCOMISION.get().isZero() || INV.MONTOCOMISION.get().isZero()) return true;
    INV.PORCOMISION = rt::Value(Decimal());
    INV.MONTOCOMISION = rt::Value(Decimal());
    screen_.display();
    screen_.refuse("% y monto de comisión de servidor, erroneo, debe indicar % o monto",
                   percent_ ? percent_ : screen_.form().OkControl, "Mensaje de Error");
    return false;
}

}  // namespace clinora::stock::master
