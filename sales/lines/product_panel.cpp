// The sales line form's product panel.
#include "sales/lines/product_panel.hpp"

#include <string>

#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/ui/form.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using IF = INVENTML_Record::F;
using rt::clipped;

void ProductPanel::declare(ui::Window& w, const LineKind& kind) {
    w_ = &w;
    const int panel = w.group("?ProductPanel", "Producto");
    // Declares a caption and its value as a pair under the same parent. The value is bound to the
    // INV: field itself, so it needs no copy in the panel.
    auto show = [&](const char* name, const char* caption, int field, const char* picture, int parent) {
        w.prompt(std::string("?Prompt:") + name, caption, parent);
        w.string(std::string("?INV:") + name, parent).picture(picture).use(ui::bindField(INV, field));
    };
    show("CODREF", "Referencia:", IF::CODREF, "@s25", panel);
    show("DESCRIP2", "Descripción 2:", IF::DESCRIP2, "@s60", panel);
    if (kind.phoneLines) show("DESCRIP3", "Descripción 3:", IF::DESCRIP3, "@s60", panel);
    show("UNIDAD", "Unidad:", IF::UNIDAD, "@s3", panel);
    const std::array<int, 3> prices{IF::PRECIO1, IF::PRECIO2, IF::PRECIO3};
    const std::array<const std::string*, 3> titles{&GLO.TITPRECIO1.str(), &GLO.TITPRECIO2.str(), &GLO.TITPRECIO3.str()};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        w.prompt("?Prompt:PRECIO" + n, clipped(*titles[i]) + ":", panel);
        w.string("?INV:PRECIO" + n, panel).picture("@n15.2").use(ui::bindField(INV, prices[i]));
        // Bound to the panel's own array, which refresh() fills. The panel must therefore live as
        // long as the window that shows it, and the same holds for the stock and the costs with
        // tax.
        w.string("?LOC:IVAPRECIO" + n, panel).picture("@n15.2").use(withTax_[i]);
    }
    w.prompt("?GLO:IDIMPUESTO", clipped(GLO.IDIMPUESTO.str()) + ":", panel);
    w.string("?INV:IMPPOR", panel).picture("@n7.2").use(ui::bindField(INV, IF::IMPPOR));
    show("CANTEMPAQUE", "Cantidad emp.", IF::CANTEMPAQUE, "@n-12.3", panel);
    show("CANRESERVADA", "Comprometidas", IF::CANRESERVADA, "@n-12.3", panel);
    w.prompt("?Prompt:TOTALEXISTENCIAS", "Existencias", panel);
    w.string("?LOC:TOTALEXISTENCIAS", panel).picture(products::quantityPicture()).use(stock_);
    costs_ = w.group("?CostPanel", "Costos");
    // The phone-line form has a single cost and no fee scale. Returning here leaves scale_ false,
    // which keeps open() away from two controls that were not declared.
    if (kind.phoneLines) {
        show("COSTOACT", "Costo:", IF::COSTOACT, "@n15.2", costs_);
        return;
    }
    // Each cost with its amount with tax beside it, then the date.
    show("COSTOACT", "Costo ult.", IF::COSTOACT, "@n15.2", costs_);
    w.string("?LOC:COSTOULTCONIVA", costs_).picture("@n15.2").use(costWithTax_[0]);
    show("COSTOPRO", "Costo prom.", IF::COSTOPRO, "@n15.2", costs_);
    w.string("?LOC:COSTOPROCONIVA", costs_).picture("@n15.2").use(costWithTax_[1]);
    show("FECCOM", "Fecha ult. compra", IF::FECCOM, "@d06b", costs_);
    scalePrompt_ = w.prompt("?Prompt:NOMBREBAREMO", "Precio según baremo:");
    scaleName_ = w.string("?PRO:NOMBREBAREMO").use(ui::bindField(PRO, PROCLIML_Record::F::NOMBREBAREMO));
    // Set only once both fee scale controls exist, so that open() can rely on their numbers.
    scale_ = true;
}

void ProductPanel::open() {
    // This only hides the pair; no method of the panel shows it again. On the medical invoice the
    // controls simply stay as they were declared.
    if (scale_ && MedicalInvoicing != 1) {
        w_->hide(scalePrompt_);
        w_->hide(scaleName_);
    }
    // Unlike the fee scale, the cost group is set both ways at each opening, so it follows the
    // right held in SEC: at that moment.
    w_->setVisible(costs_, SEC.VERCOSTOINFOVENT == 1);
}

// To be called after INV: changes. The fields bound to INV: need only the display, but the amounts
// with tax are derived and would still belong to the previous product. showStock() merely stores
// its figure, so it should come before this call for the new stock to appear with the rest.
void ProductPanel::refresh() {
    const std::array<rt::Decimal, 3> p{INV.PRECIO1.get(), INV.PRECIO2.get(), INV.PRECIO3.get()};
    for (std::size_t i = 0; i < 3; ++i) withTax_[i] = products::priceWithTax(p[i], INV.IMPPOR.get());
    // Computed for the phone-line form as well, where no control shows these two amounts.
    costWithTax_[0] = products::priceWithTax(INV.COSTOACT.get(), INV.IMPPOR.get());
    costWithTax_[1] = products::priceWithTax(INV.COSTOPRO.get(), INV.IMPPOR.get());
    w_->display();
}

}  // namespace clinora::sales::lines::form
