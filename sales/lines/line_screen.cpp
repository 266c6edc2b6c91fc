// The sales line form's screen: its controls and parts, the opening of a
// line, and what the steps ask of the document and the product.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/support.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_window.hpp"
#include "sales/lines/line_globals.hpp"
#include "sales/lines/line_windows.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using DF = DETMOVML_Record::F;
using rt::clipped;

LineForm::LineForm(const LineKind& kind, const LineContext& document)
    : DocumentLineForm(kind.name),
      kind_(kind),
      document_(document),
      search_(kind, {&lookUpProduct, &pickerQuery}),
      kit_(kind) {
    SharedKeys = *kind.sharedKeys;
    ui::Window& w = window;
    w.props().title = "Detalle";
    w.props().rect = {0, 0, 420, 0};  // as tall as what it shows: no empty bottom
    addLineFields();
    panel_.declare(w, kind);
    w.button("?OK", "Aceptar").hidden();
    w.button("?Cancel", "Cancelar").hidden();
    addKeys();
}

// The line's own fields: code, description, the phone-line data, quantity,
// price, discount, total and the warranty.
void LineForm::addLineFields() {
    ui::Window& w = window;
    w.prompt("?Prompt:CODPRO",
             kind_.phoneLines ? (ProductSearch::byReference() ? "&Referencia" : "&Producto") : "Código:");
    code_ = w.entry("?DET:CODPRO", "@s15")
                .use(ui::bindField(DET, DF::CODPRO))
                .tip(
                    "Indique el código del producto o referencia|[CtrlTab] Para cambiar entre busqueda por "
                    "codigo o referencia.|[F2] Buscar|[AltF2] para búsqueda asistida|[CtrlF2] para búsqueda "
                    "avanzada.");
    search_.declareMode(w);
    w.prompt("?Prompt:DESCRIP1", "&Descripción:");
    description_ = w.entry("?DET:DESCRIP1", "@s60")
                       .use(ui::bindField(DET, DF::DESCRIP1))
                       .tip("[Esc] para salir de incluir o modificar. Llama a Totalizar");
    if (kind_.phoneLines) phoneData_.emplace().declare(w);
    const std::string qtyTip =
        "Cantidad.|[F4] para ampliar descripción|[F5] para cambiar precio|[F6] para cambiar depósito";
    w.prompt("?Prompt:CANTIDAD", "&Cantidad:");
    quantity_ = w.entry("?DET:CANTIDAD", products::quantityPicture()).use(ui::bindField(DET, DF::CANTIDAD)).tip(qtyTip);
    w.prompt("?Prompt:PRECOSUNI", "&Precio:");
    price_ = w.entry("?DET:PRECOSUNI", "@n15.2").use(ui::bindField(DET, DF::PRECOSUNI)).tip(qtyTip);
    discount_.declare(w);
    w.prompt("?Prompt:MONTODESCUENTO", "&Monto descto:");
    const int discounted =
        w.string("?DET:MONTODESCUENTO").picture("@n15.2").use(ui::bindField(DET, DF::MONTODESCUENTO));
    w.prompt("?Prompt:TOTAL", "Total:");
    const int total = w.string("?DET:TOTAL").picture("@n18.2").use(ui::bindField(DET, DF::TOTAL));
    warranty_.declare(w);
    // Ctrl+' recalls these from the last line stored; the discount as typed is not kept.
    const PhoneLineData phone = phoneData_.value_or(PhoneLineData{});
    RegisterHistory({code_, description_, phone.lineSale(), phone.contract(), phone.phone(), quantity_, price_,
                     discounted, total, warranty_.days(), warranty_.ends()});
}

int LineForm::Open() {
    const bool placed = GLO.W > 0;
    if (placed) place();
    const int rc = WindowManager::Open();
    if (placed && !(window.props().rect.x == GLO.XPOS && window.props().rect.y == GLO.YPOS)) {
        place();
        window.display();
    }
    return rc;
}

void LineForm::place() {
    window.props().rect.x = GLO.XPOS;
    window.props().rect.y = GLO.YPOS;
}

int LineForm::Kill() {
    kit_.leave();
    return WindowManager::Kill();
}

void LineForm::Update() {
    WindowManager::Update();
    panel_.refresh();
}

int LineForm::TakeEvent() {
    // What the event opens or stores finds this form's document in the globals.
    publish(document_);
    const int rc = WindowManager::TakeEvent();
    panel_.refresh();
    return rc;
}

void LineForm::primeLine() {
    DETMOVML.buffer().clear();
    GLO.CODALMNEW = document_.warehouse;
    DET.CODALREC = "";
    DET.CODALENT = GLO.CODALMNEW.str();
    // Kept to the width of DET:FHPRODBASE, so a kit's components always find their kit line.
    stampLine(20);
    DET.CONTROL = document_.control;
    DET.TIPREG = 1;
    DET.FECEMIS = DCT.FECHAPROCESO;
    DET.COMPONENTE = 0;
    DET.FHPRODBASE = DET.FECHORA.get();
    DET.ORIGEN = 0;
    discount_.reset();
    LinePriceChosen = 0;
    DET.PROCESADO = 0;
    DET.CODVEN = CPD.CODVEN.get();
}

void LineForm::openLine(bool isNew) {
    ui::Window& w = window;
    insert_ = isNew;
    PARAMEML.buffer().clear();
    PAR.CONTROL = 1;
    PARAMEML.file().get(PAR.KEYPAR01);
    // The default price level under free price comes from the company parameters.
    LDCT.PRECIOVENTAD = PAR.PRECIOVENTAD.get();
    if (!insert_ && rt::clip(DET.NROSNEDET.get()).substr(0, 3) == "N/E") w.disable(quantity_);
    search_.readLayout();
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = document_.customer;
    PROCLIML.file().get(PRO.KEYPRO01);
    panel_.open();
    proposed_ = rt::Decimal(0);
    if (DCT.ACTDESCTOPAR == 0) w.disable(discount_.field());
    search_.showMode();
    DET.CODALREC = "";
    if (insert_) {
        // The panel shows the product chosen here, not the last line's.
        INVENTML.buffer().clear();
        panel_.showStock(rt::Decimal(0));
        panel_.refresh();
        return;
    }
    if (DET.TIPODET == 1) delivered_ = DET.CANTIDAD.get();
    const bool free = GLO.PRECIO == 0;
    w.setEnabled(price_, free || (kind_.freePrice && DCT.ALLPVP == 1));
    if (free) proposed_ = DET.PRECOSUNI.get();
    discount_.show(DET.PORDES.get());
    lookUpProduct(clipped(DET.CODPRO.get()), false);
    panel_.showStock(totalStock());
    openProduct_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?";
    if (openProduct_) w.enable(price_);
    w.disable(code_);
    w.disable(description_);
    showWarranty();
    Select(quantity_);
}

bool LineForm::serialsKept() const {
    return doc() == DocumentKind::Invoice || doc() == DocumentKind::DeliveryNote || doc() == DocumentKind::Return;
}
bool LineForm::isKit() { return INV.PROCOMPUESTO == 1; }
bool LineForm::noPricesNote() const { return doc() == DocumentKind::DeliveryNote && DCT.PRECIONE == 1; }

PriceContext LineForm::priceContext() const {
    PriceContext c;
    c.documentLevel = GLO.PRECIO;
    c.defaultLevel = LDCT.PRECIOVENTAD;
    c.editableUnderLevel = kind_.freePrice && DCT.ALLPVP == 1;
    c.noPricesOnDeliveryNote = noPricesNote();
    c.medical = kind_.medical && MedicalInvoicing == 1;
    c.feeScale = PRO.NOMBREBAREMO.get();
    return c;
}

void LineForm::applyProposal(const Proposal& p) {
    if (p.price) {
        if (!p.price->feeScaleError.empty()) ui::ShowError(p.price->feeScaleError);
        DET.PRECOSUNI = rt::Value(p.price->price);
        if (p.price->level) DET.PRECIO = p.price->level;
    }
    window.setEnabled(price_, p.priceEnabled || openProduct_);
}

}  // namespace clinora::sales::lines::form
