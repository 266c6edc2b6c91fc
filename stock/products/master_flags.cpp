// The product master form's flags: serials, kit, scales, commissions, bar code.
#include "stock/products/master_flags.hpp"

#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "platform/rt/text.hpp"

namespace clinora::stock::master {

using core::INV;

namespace {

// The bounds of the three scales as from and to pairs; the names must match the fields bound in
// declareSaleTerms.
const char* const kScaleFields[] = {"DESCALA1", "HESCALA1", "DESCALA2", "HESCALA2", "DESCALA3", "HESCALA3"};

void clearScales() {
    for (const char* b : kScaleFields) INV.setValue(b, rt::Value(0));
}

}  // namespace

// Declares the kit check itself, so a form that uses this must not call declareKit too: the second
// check would take over kitCheck_ and the first would no longer be followed.
void Flags::declareStandard(int general) {
    ui::Window& w = screen_.window();
    w.prompt("?Prompt:CODFABRICANTE", "Código fabricante:", general);
    screen_.field(general, "CODFABRICANTE", "@s19");
    // The record keeps the opposite flag: 1 is an inactive product.
    const int active = INV.requireField("ACTIVO");
    screen_.form().BindField(
        w.check("?INV:ACTIVO", "¿Activo?", general).use(ui::bindField(INV, active)).values("0", "1").id(), active);
    serialCheck_ = screen_.check(general, "USASERIAL", "¿Producto con seriales?:");
    warranty_ = screen_.check(general, "GARANTIA", "¿Seriales con garantia?");
    kitCheck_ = screen_.check(general, "PROCOMPUESTO", "¿Kit o producto compuesto?:");
    declareSaleTerms(general);
    barcodeCheck_ = screen_.check(general, "LEER_CAN_PRE", "¿Leer cantidad o precio en codigo de barras?");
    decimals_ = w.group("?GROUP8", "", general).id();
    screen_.choice(decimals_, "CAN_DECIMALES_MEDIDA", "Cantidad decimales de la medida",
                   {{"0", "0"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
}

void Flags::declareSaleTerms(int general) {
    ui::Window& w = screen_.window();
    scalesCheck_ = screen_.check(general, "PVPPORESCALA", "¿Precios por escala?");
    scales_ = w.group("?GROUP7", "Escala desde - hasta", general).id();
    for (int n = 1; n <= 3; ++n) {
        // The first field of each scale is remembered, scale 1 at index 0, so that checkScales can
        // send the focus back to it.
        scaleFrom_[n - 1] = screen_.field(scales_, "DESCALA" + std::to_string(n), "@n7");
        screen_.field(scales_, "HESCALA" + std::to_string(n), "@n7");
    }
    commissionCheck_ = screen_.check(general, "ACTIVARCOMXMONTO", "¿Activar comisiones de venta por producto?");
    commissions_ = w.group("?GROUP6", "", general).id();
    screen_.choice(commissions_, "ESCOMISPORCENT", "Tipo de Comisión por producto",
                   {{"Monto", "0"}, {"Porcentaje", "1"}});
    for (int n = 1; n <= 3; ++n) {
        w.prompt("?Prompt:MONTOCOM" + std::to_string(n), "Comisión", commissions_);
        screen_.field(commissions_, "MONTOCOM" + std::to_string(n), "@n14.2");
    }
}

void Flags::declareKit(int general) {
    kitCheck_ = screen_.check(general, "PROCOMPUESTO", "¿Kit o producto compuesto?:");
}

void Flags::declareComponents(int general) {
    components_ = screen_.window().button("?Componentes", "&Co&mponentes", general).hidden().id();
}

void Flags::declarePurchase(int general) {
    serialCheck_ = screen_.check(general, "USASERIAL", "¿Producto con seriales?:");
    warranty_ = screen_.check(general, "GARANTIA", "¿Seriales con garantia?");
    commissionCheck_ = screen_.check(general, "ACTIVARCOMXMONTO", "¿Activar comisiones de venta por monto?");
}

// Changes the record as well as answering, so the serial flag must be read after this call and not
// before.
bool Flags::settleKit() {
    const bool kit = INV.PROCOMPUESTO == 1;
    if (kit) {
        INV.USASERIAL = 0;
        INV.GARANTIA = 0;
    }
    return kit;
}

void Flags::showChecks(bool kit, bool serials) {
    // The medical edition's form has no serial, warranty or bar code check.
    ui::Window& w = screen_.window();
    if (serialCheck_) w.setVisible(serialCheck_, !kit);
    if (warranty_) w.setVisible(warranty_, serials);
}

// Works with showChecks to keep kit and serials apart: a kit hides the serial check, and serials
// hide the kit check. The latter is done only on a new record, since lockSettled has disabled both
// checks on an existing one.
void Flags::showTerms(bool kit, bool serials) {
    ui::Window& w = screen_.window();
    if (screen_.inserting()) w.setVisible(kitCheck_, !serials);
    w.setVisible(components_, kit);
    w.setVisible(scales_, INV.PVPPORESCALA == 1);
    w.setVisible(commissions_, INV.ACTIVARCOMXMONTO == 1);
    if (decimals_) w.setVisible(decimals_, INV.LEER_CAN_PRE == 1);
}

void Flags::showWarranty() { screen_.window().setVisible(warranty_, INV.USASERIAL == 1); }

void Flags::lockSettled() {
    for (int c : {serialCheck_, kitCheck_})
        if (c) screen_.window().disable(c);
}

// Needs a control other than 0: checks the form did not declare have the id 0 and would match it.
// The warranty is left out because no other part depends on it.
bool Flags::isFlag(int f) const {
    return f == kitCheck_ || f == serialCheck_ || f == scalesCheck_ || f == commissionCheck_ || f == barcodeCheck_;
}

bool Flags::refusesKit(int f) const {
    // A description such as "?GUANTES" marks the generic product. When this returns true the
    // record has already been changed, so the caller has to show the flags again.
    if (f != kitCheck_ || INV.PROCOMPUESTO != 1 || rt::clip(INV.DESCRIP1.get()).substr(0, 1) != "?") return false;
    INV.PROCOMPUESTO = 0;
    INV.USASERIAL = 0;
    INV.GARANTIA = 0;
    return true;
}

// Each scale is judged alone, not against the next: 10 to 5 is refused, 10 to 10 and 0 to 0 pass.
// The first reversed one is set to 0 and gets the focus, and later ones wait for the next check.
// With scales switched off, all six bounds are emptied and the check passes.
bool Flags::checkScales() {
    screen_.update();
    if (INV.PVPPORESCALA != 1) {
        clearScales();
        return true;
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string from = "DESCALA" + std::to_string(n), to = "HESCALA" + std::to_string(n);
        if (INV.value(to).toDecimal() >= INV.value(from).toDecimal()) continue;
        INV.setValue(from, rt::Value(0));
        INV.setValue(to, rt::Value(0));
        screen_.display();
        screen_.refuse("Error en definición de escala " + std::to_string(n), scaleFrom_[n - 1]);
        return false;
    }
    return true;
}

void Flags::settle() {
    if (INV.ACTIVARCOMXMONTO == 0)
        for (const char* m : {"MONTOCOM1", "MONTOCOM2", "MONTOCOM3"}) INV.setValue(m, rt::Value(Decimal()));
    if (INV.PVPPORESCALA == 0) clearScales();
    if (INV.LEER_CAN_PRE != 1) {
        // A bar code that carries no measure: the product is counted, not priced, by it.
        INV.TIPOMEDIDA = "Cantidad";
        INV.CAN_DECIMALES_MEDIDA = 0;
    }
    // The order matters, as each line relies on the one before: kit, serials and warranty all
    // ticked end as 1, 0 and 0, because the serial flag is dropped first and the warranty then
    // follows it.
    if (INV.PROCOMPUESTO == 1) INV.USASERIAL = 0;
    if (INV.USASERIAL != 1) INV.GARANTIA = 0;
}

}  // namespace clinora::stock::master
