// The sales line form's last steps: the price, the discount and the
// warranty days, a kit's components, and the line's stores.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/line_store.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_commission.hpp"
#include "sales/lines/line_form_window.hpp"
#include "sales/lines/line_globals.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

bool LineForm::tooLarge(int field, std::string_view hint) {
    const std::string refusal =
        lineTooLarge(DET.CANTIDAD.get(), DET.PRECOSUNI.get(),
                     INV.IMPPOR.get().abs() + INV.IMPPOR2.get().abs() + INV.IMPPOR3.get().abs(), hint);
    if (refusal.empty()) return false;
    ui::Warn(refusal);
    backTo(field);
    return true;
}

void LineForm::refusePrice(const std::string& message) {
    ui::Warn(message);
    DET.PRECOSUNI = rt::Value(zero());
    backTo(price_);
}

void LineForm::priceAccepted() {
    const ProductTerms p = ProductTerms::of(INVENTML.buffer());
    if (DET.PRECOSUNI.get().sign() < 0) {
        refusePrice("El precio no puede ser negativo.");
        return;
    }
    if (asksTaxIncluded(DCT.ACTPVPIVA == 1, GLO.PRECIO, DET.PRECOSUNI.get(), proposed_) &&
        ui::Message(taxIncludedQuestion(GLO.IDIMPUESTO.str()), ui::TITLE_CONFIRM, rt::Icon::Exclamation,
                    rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES)
        DET.PRECOSUNI = rt::Value(withoutTax(DET.PRECOSUNI.get(), p.tax1));
    PriceRights rights;
    rights.belowCost = DCT.VENTAMENOS == 1;
    rights.belowLevel = DCT.VENTAMENOSPVP == 1;
    rights.minimumLevel = LDCT.PVPMENOR;
    rights.waivedForMedical = kind_.medical;
    const std::string refusal = checkPrice(p, DET.PRECOSUNI.get(), rights, MedicalInvoicing == 1,
                                           {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()});
    if (!refusal.empty()) {
        refusePrice(refusal);
        return;
    }
    if (tooLarge(price_, "Indique una cantidad o un precio menor.")) return;
    proposed_ = DET.PRECOSUNI.get();
    DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
    if (LineWarranty::applies()) {
        if (DCT.ACTDESCTOPAR == 0) discount_.waive();
        prepareLine();  // the warranty store writes what the line holds
        warranty_.ask();
    } else if (DCT.ACTDESCTOPAR == 1) {
        Select(discount_.field());
    } else {
        discount_.waive();
        directStore();
    }
}

void LineForm::discountAccepted() {
    if (clipped(DET.CODPRO.get()).empty()) {
        Select(code_);
        return;
    }
    if (!discount_.take()) return;
    // A click into another field of the line goes to correct it: the line
    // is stored when the discount is left on (Tab, Enter), not before.
    if (const int to = LeftFor(); to && window.has(to) && ui::takesTyping(window.control(to).type)) return;
    prepareLine();
    if (!LineWarranty::applies())
        storeAfterDiscount();
    else
        warranty_.ask();
}

void LineForm::warrantyAccepted() {
    if (!warranty_.take()) return;
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        if (DCT.PRECIONE == 1) {
            zeroPriceStore();
            return;
        }
    }
    storeAfterDiscount();
}

void LineForm::setTransactionType() {
    DET.TIPTRAN = transactionType(doc());
    if (doc() == DocumentKind::Invoice) DET.PROCESADO = 1;
}

void LineForm::prepareLine() {
    DET.CODIGO = document_.customer;
    setTransactionType();
    takeProviderOrSalesperson(!insert_);
    applyTaxesAndCosts({GLO.TIPOCLI.str(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    DET.CODALENT = GLO.CODALMNEW.str();
}

void LineForm::kitQuantity(const rt::Decimal& q) {
    if (!kit_.take(q, insert_)) {
        Select(code_);
        return;
    }
    DET.CODIGO = document_.customer;
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        if (DCT.PRECIONE == 1) {
            zeroPriceStore();
            return;
        }
    } else if (doc() == DocumentKind::CustomerOrder) {
        DET.TIPTRAN = "PEDxCLI";
    }
    if (doc() != DocumentKind::Return) discountAccepted();
}

void LineForm::finish(bool added) {
    kit_.lineStored();
    window.update(description_);
    showOnPoleDisplay(DET.TOTAL.get(), DET.DESCRIP1.get());
    core::rememberLine(*this);
    GLO.INSERTAR = added ? 1 : 0;
    PostClose();
}

bool LineForm::write(const char* addPrefix) {
    window.update(description_);
    if (insert_) {
        DET.TIPODET = isKit() ? 4 : 0;
        DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
        DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    } else if (DET.TIPODET == 3) {
        DET.TIPODET = 0;
    }
    const std::string failure = storeLine(insert_, addPrefix, kind_.kitPricedByComponents);
    if (failure.empty()) return true;
    ui::ShowError(failure);
    GLO.INSERTAR = 0;
    Select(code_);
    return false;
}

void LineForm::directStore() {
    const LineAmounts a = directAmounts(DET.CANTIDAD.get(), DET.PRECOSUNI.get(), DET.PORDES.get());
    DET.TOTAL = rt::Value(a.total);
    DET.MONTODESCUENTO = rt::Value(a.discount);
    DET.CODIGO = document_.customer;
    DET.CODALREC = "";
    DET.CODALENT = GLO.CODALMNEW.str();
    if (doc() != DocumentKind::DeliveryNote) {
        setTransactionType();
        takeProviderOrSalesperson(!insert_);
    }
    applyTaxesAndCosts({GLO.TIPOCLI.str(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    if (write(MSG_ADD_DIRECT)) finish(insert_);
}

void LineForm::storeAfterDiscount() {
    if (insert_ && DCT.VENPORDET != 1) DET.CODVEN = CPD.CODVEN.get();
    if (write(MSG_ADD_DISCOUNT)) finish(insert_);
}

void LineForm::zeroPriceStore() {
    for (auto* f : {&DET.PRECOSUNI, &DET.TOTAL, &DET.PORDES, &DET.MONTODESCUENTO}) *f = rt::Value(zero());
    DET.CODALREC = "";
    DET.CODALENT = GLO.CODALMNEW.str();
    takeProviderOrSalesperson(!insert_);
    if (write(MSG_ADD_ZERO_PRICE)) finish(insert_);
}

}  // namespace clinora::sales::lines::form
