// The sales line form's last steps: the price, the discount and the
// warranty days, the line's commissions and kit components, and its stores.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/forms/line_store.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_layers.hpp"
#include "sales/lines/line_globals.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

bool LineStores::tooLarge(int field, std::string_view hint) {
    const std::string refusal =
        lineTooLarge(DET.CANTIDAD.get(), DET.PRECOSUNI.get(),
                     INV.IMPPOR.get().abs() + INV.IMPPOR2.get().abs() + INV.IMPPOR3.get().abs(), hint);
    if (refusal.empty()) return false;
    ui::Warn(refusal);
    backTo(field);
    return true;
}

void LineStores::refusePrice(const std::string& message) {
    ui::Warn(message);
    DET.PRECOSUNI = rt::Value(zero());
    backTo(price_);
}

void LineStores::withoutDiscountRight() {
    DET.PORDES = rt::Value(zero());
    DET.MONTODESCUENTO = rt::Value(zero());
    discountText_ = "0.00";
    window.disable(discount_);
}

void LineStores::priceAccepted() {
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
    rights.waivedForMedical = !phone_;
    const std::string refusal = checkPrice(p, DET.PRECOSUNI.get(), rights, MedicalInvoicing == 1,
                                           {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()});
    if (!refusal.empty()) {
        refusePrice(refusal);
        return;
    }
    if (tooLarge(price_, "Indique una cantidad o un precio menor.")) return;
    proposed_ = DET.PRECOSUNI.get();
    DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
    if (hasWarranty()) {
        if (DCT.ACTDESCTOPAR == 0) withoutDiscountRight();
        prepareLine();  // the warranty store writes what the line holds
        toWarranty();
    } else if (DCT.ACTDESCTOPAR == 1) {
        Select(discount_);
    } else {
        withoutDiscountRight();
        directStore();
    }
}

void LineStores::discountAccepted() {
    if (clipped(DET.CODPRO.get()).empty()) {
        Select(code_);
        return;
    }
    window.update(discount_);
    const Discount d = readDiscount(discountText_, DET.CANTIDAD.get(), DET.PRECOSUNI.get(), PRO.PORMAXDESPAR.get());
    if (!d.accepted) {
        ui::Warn(d.message);
        discountText_ = "0.00";
        DET.MONTODESCUENTO = rt::Value(zero());
        DET.PORDES = rt::Value(zero());
        Select(discount_);
        return;
    }
    DET.PORDES = rt::Value(d.percent);
    DET.MONTODESCUENTO = rt::Value(d.amount);
    DET.TOTAL = rt::Value(d.total);
    // A click into another field of the line goes to correct it: the line
    // is stored when the discount is left on (Tab, Enter), not before.
    if (const int to = LeftFor(); to && window.has(to) && ui::takesTyping(window.control(to).type)) return;
    prepareLine();
    if (!hasWarranty())
        storeAfterDiscount();
    else
        toWarranty();
}

void LineStores::toWarranty() {
    window.setTouched(days_);
    Select(days_);
}

void LineStores::warrantyAccepted() {
    const std::int32_t days = DET.MESVENC;
    if (days != 0) {
        DET.FECHAVENCE = rt::today() + days;
    } else if (ui::Confirm("No indicó el vencimiento, está seguro de continuar?")) {
        DET.MESVENC = 0;
        DET.FECHAVENCE = 0;
    } else {
        toWarranty();
        return;
    }
    if (doc() == DocumentKind::DeliveryNote) {
        DET.TIPTRAN = "N/E";
        if (DCT.PRECIONE == 1) {
            zeroPriceStore();
            return;
        }
    }
    storeAfterDiscount();
}

void LineStores::setTransactionType() {
    DET.TIPTRAN = transactionType(doc());
    if (doc() == DocumentKind::Invoice) DET.PROCESADO = 1;
}

void LineStores::prepareLine() {
    DET.CODIGO = GLO.CODIGO.str();
    setTransactionType();
    providerAndSalesperson();
    applyTaxesAndCosts({GLO.TIPOCLI.str(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    DET.CODALENT = GLO.CODALMNEW.str();
}

void LineStores::providerAndSalesperson() {
    std::string provider = insert_ ? "" : clipped(DET.CODSER.get());
    std::string seller = insert_ ? "" : clipped(DET.CODVEN.get());
    DET.CODSER = "";
    DET.PORCOMISION = rt::Value(zero());
    DET.MONTOCOMISION = rt::Value(zero());
    const ProductTerms p = ProductTerms::of(INVENTML.buffer());
    if (INV.USASERVIDOR == 1) {
        if (windows().provider) provider = windows().provider(provider);
        if (provider.empty()) return;
        SERVIDORES.buffer().clear();
        SVD.CODSER = provider;
        if (SERVIDORES.file().get(SVD.KEYSVD01) != 0) return;
        DET.CODSER = provider;
        const Commission c = providerCommission(p, {SVD.PORCOMISION.get(), SVD.MONTOCOMISION.get()}, DET.TOTAL.get());
        DET.PORCOMISION = rt::Value(c.percent);
        DET.MONTOCOMISION = rt::Value(c.amount);
        return;
    }
    if (DCT.VENPORDET != 1) return;
    if (windows().salesperson) seller = windows().salesperson(seller);
    if (seller.empty()) return;
    DET.CODVEN = seller;
    VENALIAS.buffer().clear();
    AVE.CODVEN = seller;
    if (VENALIAS.file().get(AVE.KEYVEN01) != 0) return;
    DET.NOMBRE = AVE.NOMBRE.get();
    const SalesCommission c = salespersonCommission(
        p, {AVE.PORVENBAJO.get(), {AVE.PORVENP1.get(), AVE.PORVENP2.get(), AVE.PORVENP3.get()}}, DET.PRECIO,
        DET.PRECOSUNI.get(), DET.PORDES.get(), DET.CANTIDAD.get(), DET.COMISVEN.get());
    DET.COMISVEN = rt::Value(c.sales);
    DET.COMISCOB = rt::Value(zero());
    DET.COMISTIP = c.kind;
    DET.PORCOMISION = rt::Value(c.percent);
    DET.MONTOCOMISION = rt::Value(c.sales);
}

void LineStores::kitQuantity(const rt::Decimal& q) {
    DCT.CODPRO = DET.CODPRO.get();
    DCT.CODIGO = GLO.CODALMNEW.str();
    GLO.FECHORA = DET.FECHORA.get();
    GLO.CANTIDADCOMPONENTES = q;
    rt::Decimal price = DET.PRECOSUNI.get();
    // A phone-line kit takes its price from what the components window leaves.
    if (phone_) GLO.PRECIOCOMPONENTES = rt::Decimal(0);
    if (insert_) {
        if (!componentsWritten_) {
            if (writeComponents(q, phone_) != 0) {
                ui::ShowError("Agregando componentes del producto. Error :" + rt::errorText());
                dropComponents(DET.CONTROL.get(), DET.FECHORA.get());
                Select(code_);
                return;
            }
            componentsWritten_ = true;
        }
        if (windows().components) windows().components();
    } else {
        DET.TIPODET = 4;
        const std::string failure = storeLine(false, MSG_ADD_DISCOUNT, phone_);
        if (!failure.empty()) {
            ui::ShowError(failure);
            Select(code_);
            return;
        }
        if (windows().components) windows().components();
        DET.PORDESGLO = rt::Value(zero());
        DET.MONTODESCUENTOGLO = rt::Value(zero());
    }
    if (phone_) price = GLO.PRECIOCOMPONENTES.get();
    const rt::Decimal kept = phone_ ? q.round(2) : q;
    DET.CANTIDAD = rt::Value(kept);
    DET.PRECOSUNI = rt::Value(price);
    DET.TOTAL = rt::Value((kept * price).round(2));
    DET.CODIGO = GLO.CODIGO.str();
    DET.TIPODET = 4;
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

void LineStores::finish(bool added) {
    stored_ = true;
    window.update(description_);
    showOnPoleDisplay(DET.TOTAL.get(), DET.DESCRIP1.get());
    core::rememberLine(*this);
    GLO.INSERTAR = added ? 1 : 0;
    PostClose();
}

bool LineStores::write(const char* addPrefix) {
    window.update(description_);
    if (insert_) {
        DET.TIPODET = isKit() ? 4 : 0;
        DET.FACTORCAMBIO = rt::Value(DCT.FACTORCAMBIO.get());
        DET.SIGNOMONEDA = DCT.SIGNOMONEDA.str();
    } else if (DET.TIPODET == 3) {
        DET.TIPODET = 0;
    }
    const std::string failure = storeLine(insert_, addPrefix, phone_);
    if (failure.empty()) return true;
    ui::ShowError(failure);
    GLO.INSERTAR = 0;
    Select(code_);
    return false;
}

void LineStores::directStore() {
    const LineAmounts a = directAmounts(DET.CANTIDAD.get(), DET.PRECOSUNI.get(), DET.PORDES.get());
    DET.TOTAL = rt::Value(a.total);
    DET.MONTODESCUENTO = rt::Value(a.discount);
    DET.CODIGO = GLO.CODIGO.str();
    DET.CODALREC = "";
    DET.CODALENT = GLO.CODALMNEW.str();
    if (doc() != DocumentKind::DeliveryNote) {
        setTransactionType();
        providerAndSalesperson();
    }
    applyTaxesAndCosts({GLO.TIPOCLI.str(), DCT.ACTIMP2 == 1, DCT.ACTIMP3 == 1, LDCT.CONTRIFORMAL == 1});
    if (write(MSG_ADD_DIRECT)) finish(insert_);
}

void LineStores::storeAfterDiscount() {
    if (insert_ && DCT.VENPORDET != 1) DET.CODVEN = CPD.CODVEN.get();
    if (write(MSG_ADD_DISCOUNT)) finish(insert_);
}

void LineStores::zeroPriceStore() {
    for (auto* f : {&DET.PRECOSUNI, &DET.TOTAL, &DET.PORDES, &DET.MONTODESCUENTO}) *f = rt::Value(zero());
    DET.CODALREC = "";
    DET.CODALENT = GLO.CODALMNEW.str();
    providerAndSalesperson();
    if (write(MSG_ADD_ZERO_PRICE)) finish(insert_);
}

}  // namespace clinora::sales::lines::form
