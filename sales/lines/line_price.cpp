// The sales line form's price: the price offered, the checks of a typed
// price and the price levels.
#include "sales/lines/line_price.hpp"

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/price_levels.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using DF = DETMOVML_Record::F;

rt::Decimal LinePrice::linePrice() { return DET.PRECOSUNI.get(); }

// Keeps the window and the entry's number; openKept and apply use both, so this must run before
// either.
void LinePrice::declare(ui::Window& w, const std::string& tip) {
    w_ = &w;
    w.prompt("?Prompt:PRECOSUNI", "&Precio:");
    field_ = w.entry("?DET:PRECOSUNI", "@n15.2")
                 .use(ui::bindField(DET, DF::PRECOSUNI))
                 .tip(tip)
                 .statusText("Precio o Costo Unitario");
}

void LinePrice::openKept(bool openProduct) {
    const bool free = document_.priceLevel == 0;
    w_->setEnabled(field_, free || (kind_.freePrice && DCT.ALLPVP == 1));
    // The refusal compares a typed price with the offered one only under free price, so only then
    // is the kept price recorded.
    if (free) proposed_ = DET.PRECOSUNI.get();
    // An open product's price is typed by the user, so its entry opens even when the document has
    // a fixed level.
    if (openProduct) w_->enable(field_);
}

bool LinePrice::noPricesNote() const { return document_.kind == DocumentKind::DeliveryNote && DCT.PRECIONE == 1; }

// Built afresh on each call, so a proposal follows the parameters and the customer record as they
// are at that moment.
PriceContext LinePrice::context() const {
    PriceContext c;
    c.documentLevel = document_.priceLevel;
    c.defaultLevel = LDCT.PRECIOVENTAD;
    c.editableUnderLevel = kind_.freePrice && DCT.ALLPVP == 1;
    c.noPricesOnDeliveryNote = noPricesNote();
    c.medical = kind_.medical && MedicalInvoicing == 1;
    c.feeScale = PRO.NOMBREBAREMO.get();
    return c;
}

void LinePrice::apply(const Proposal& p, bool openProduct) {
    // Without an offered price the line keeps the one it has; a level of zero likewise leaves
    // DET.PRECIO alone.
    if (p.price) {
        if (!p.price->feeScaleError.empty()) ui::ShowError(p.price->feeScaleError);
        DET.PRECOSUNI = rt::Value(p.price->price);
        if (p.price->level) DET.PRECIO = p.price->level;
    }
    w_->setEnabled(field_, p.priceEnabled || openProduct);
}

std::string LinePrice::refusal() {
    const ProductTerms p = ProductTerms::of(INVENTML.buffer());
    if (DET.PRECOSUNI.get().sign() < 0) return "El precio no puede ser negativo.";
    // The tax comes off before checkPrice, so the cost and level limits are compared with the
    // untaxed price: 116 typed at 16% is checked as 100.00.
    if (asksTaxIncluded(DCT.ACTPVPIVA == 1, document_.priceLevel, DET.PRECOSUNI.get(), proposed_) &&
        ui::Message(taxIncludedQuestion(GLO.IDIMPUESTO.str()), ui::TITLE_CONFIRM, rt::Icon::Exclamation,
                    rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES)
        DET.PRECOSUNI = rt::Value(withoutTax(DET.PRECOSUNI.get(), p.tax1));
    PriceRights rights;
    rights.belowCost = DCT.VENTAMENOS == 1;
    rights.belowLevel = DCT.VENTAMENOSPVP == 1;
    rights.minimumLevel = LDCT.PVPMENOR;
    // The form's kind only allows the waiver; checkPrice grants it when the invoice is medical as
    // well.
    rights.waivedForMedical = kind_.medical;
    return checkPrice(p, DET.PRECOSUNI.get(), rights, MedicalInvoicing == 1,
                      {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()});
}

bool LinePrice::levels() {
    if (DCT.CAMBIARPRECIO != 1) {
        ui::Warn("Ud. no esta autorizado para cambiar precio");
        return false;
    }
    Precios();
    // Makes proposeOnQuantity leave a new line's price alone, so accepting the quantity does not
    // put the document level's price over the chosen one. Scale prices still follow the quantity.
    LinePriceChosen = 1;
    return true;
}

}  // namespace clinora::sales::lines::form
