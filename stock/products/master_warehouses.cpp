// The product master form's five warehouses and their serials.
#include "stock/products/master_warehouses.hpp"

#include "core/dictionary/files/almacen.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/prices.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "stock/module.hpp"
#include "stock/movements/movements.hpp"
#include "stock/products/shown_field.hpp"
#include "stock/serials/serials.hpp"

namespace clinora::stock::master {

using core::DCT;
using core::INV;
using rt::clipped;

namespace {

// Indexed by warehouse, 0 to 4, in step with code_, name_, stock_ and serialButton_. The first
// field carries no digit, so the names cannot be built from the number alone.
const char* const kStockFields[] = {"EXISTENCIA", "EXISTENCIA2", "EXISTENCIA3", "EXISTENCIA4", "EXISTENCIA5"};

}  // namespace

void Warehouses::declare(int tab) {
    ui::Window& w = screen_.window();
    const std::string picture = core::products::quantityPicture();
    w.prompt("?Prompt:TOTALEXISTENCIAS", "Total Existencias:", tab);
    w.string("?LOC:TOTALEXISTENCIAS", tab).picture(picture).use(total_);
    group_ = w.group("?GRUPO2", "Existencias por almacen", tab).id();
    // One row per warehouse, whichever of its parts are shown.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i + 1);
        const int row = i + 1;
        w.string("?LOC:CODALM" + n, group_).use(code_[i]).hint(1, row);
        w.string("?LOC:DESALM" + n, group_).use(name_[i]).hint(2, row);
        stock_[i] = screen_.field(group_, kStockFields[i], picture);
        w.ref(stock_[i]).hint(3, row);
        w.string("?LOC:UNIDAD" + n, group_).use(shownField(INV, "UNIDAD")).hint(4, row);
        w.prompt("?Prompt:UBICACION" + n, "Ubicación", group_).hint(5, row);
        w.ref(screen_.field(group_, "UBICACION" + n, "@s15")).hint(6, row);
        serialButton_[i] = w.button("?Seriales" + n, "Seriales", group_)
                               .tip("Mantenimiento de Seriales en Almacen " + n)
                               .hint(7, row)
                               .id();
    }
}

// Sets stock_[0] alone, the control lockShown disables; it makes no group, serial buttons or
// total.
void Warehouses::declareShown(int general) {
    screen_.window().prompt("?Prompt:EXISTENCIA", "Existencia:", general);
    stock_[0] = screen_.field(general, "EXISTENCIA", core::products::quantityPicture());
}

// The codes come from the position, "01" to "05", so serials() has them even when ALMACEN lacks
// the row; then just the name falls back.
void Warehouses::read() {
    core::ALMACEN.access().Open();
    for (int i = 0; i < 5; ++i) {
        code_[i] = "0" + std::to_string(i + 1);
        core::ALM.clear();
        core::ALM.CODIGO = code_[i];
        name_[i] = core::ALMACEN.file().get(core::ALM.KEYALM01) == 0 ? clipped(core::ALM.NOMBRE.get())
                                                                     : std::string("Desconocido");
    }
    core::ALMACEN.access().Close();
}

int Warehouses::serialButtonOf(int control) const {
    for (int i = 0; i < 5; ++i)
        if (control == serialButton_[i]) return i;
    return -1;
}

int Warehouses::serials(int warehouse, int code) {
    screen_.update();
    // Serials typed for no code would belong to no product.
    if (clipped(INV.CODPRO.get()).empty()) return screen_.refuse("No ha indicado el código del producto.", code);
    DCT.CODIGO = code_[warehouse];
    DCT.CODPRO = INV.CODPRO.get();
    if (DCT.MODIFEXIS == 1) {
        if (screen_.inserting()) {
            // Written through the reference given to the constructor, so the owner of the string
            // learns under which code the serials were keyed.
            serialsOf_ = INV.CODPRO.get();
            SerialesTMP_Frm();
        } else {
            Seriales_Frm();
        }
        INV.setValue(kStockFields[warehouse], rt::Value(Decimal(int(MGLO.TOTSERIAL))));
        sum();
        screen_.display();
    }
    screen_.select(serialButton_[warehouse]);
    return ui::level::Notify;
}

// With serials the buttons appear and the amounts lock, because the count sets them; with a kit
// the whole group is disabled. Amounts can be typed just when DCT.MODIFEXIS is 1 and the product
// is neither.
void Warehouses::show(bool serials, bool kit) {
    ui::Window& w = screen_.window();
    for (int b : serialButton_) w.setVisible(b, serials);
    const bool typedStock = DCT.MODIFEXIS == 1 && !serials && !kit;
    for (int c : stock_) w.setEnabled(c, typedStock);
    w.setEnabled(group_, !kit);
}

// Adds up the fields of INV itself, so it needs no sum() before it. The total is signed: stocks of
// 5 and -5 give the negative warning but, adding up to 0, not the one about costs.
void Warehouses::warnOnSave(const ProductPrices& prices) {
    Decimal total;
    bool negative = false;
    for (const char* f : kStockFields) {
        const Decimal q = INV.value(f).toDecimal();
        negative = negative || q < Decimal();
        total = total + q;
    }
    if (negative) warn("Este producto posee existencias en negativo.");
    const bool noCost = prices.current.isZero() || prices.previous.isZero() || prices.average.isZero();
    if (!total.isZero() && noCost) warn("Este producto posee existencias y alguno de los costos esta en cero (0).");
}

// Call it after a stock field of INV changes; the callers then redraw the window to show the new
// total.
void Warehouses::sum() {
    Decimal t;
    for (const char* f : kStockFields) t = t + INV.value(f).toDecimal();
    total_ = t;
}

}  // namespace clinora::stock::master
