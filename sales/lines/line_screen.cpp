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
      product_(kind, document.kind, {&lookUpProduct, &pickerQuery}, *this),
      price_(kind, document_),
      kit_(kind, document_, warehouse_) {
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
    product_.declare(w);
    if (kind_.phoneLines) phoneData_.emplace().declare(w);
    const std::string qtyTip =
        "Cantidad.|[F4] para ampliar descripción|[F5] para cambiar precio|[F6] para cambiar depósito";
    w.prompt("?Prompt:CANTIDAD", "&Cantidad:");
    quantity_ = w.entry("?DET:CANTIDAD", products::quantityPicture())
                    .use(ui::bindField(DET, DF::CANTIDAD))
                    .tip(qtyTip)
                    .statusText("Cantidad Entrada o Salida");
    price_.declare(w, qtyTip);
    discount_.declare(w);
    w.prompt("?Prompt:MONTODESCUENTO", "&Monto descto:");
    const int discounted =
        w.string("?DET:MONTODESCUENTO").picture("@n15.2").use(ui::bindField(DET, DF::MONTODESCUENTO));
    w.prompt("?Prompt:TOTAL", "Total:");
    const int total = w.string("?DET:TOTAL").picture("@n18.2").use(ui::bindField(DET, DF::TOTAL));
    warranty_.declare(w);
    if (kind_.phoneLines) chosenSerials_.emplace().declare(w);
    // Ctrl+' recalls these from the last line stored; the discount as typed is not kept.
    const PhoneLineData phone = phoneData_.value_or(PhoneLineData{});
    RegisterHistory({product_.code(), product_.description(), phone.lineSale(), phone.contract(), phone.phone(),
                     quantity_, price_.field(), discounted, total, warranty_.days(), warranty_.ends()});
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
    return DocumentLineForm::Kill();
}

void LineForm::Update() {
    WindowManager::Update();
    panel_.refresh();
}

int LineForm::TakeEvent() {
    if (chosenSerials_ && Event() == ui::event::AlertKey && Field() == chosenSerials_->list())
        if (const int r = chosenSerials_->take(KeyCode()); r >= 0) return r;
    const int rc = WindowManager::TakeEvent();
    panel_.refresh();
    return rc;
}

void LineForm::primeLine() {
    DETMOVML.buffer().clear();
    warehouse_ = document_.warehouse;
    DET.CODALREC = "";
    DET.CODALENT = warehouse_;
    // Kept to the width of DET:FHPRODBASE, so a kit's components always find their kit line.
    stampLine(document_.control, 20);
    DET.TIPREG = 1;
    DET.FECEMIS = DCT.FECHAPROCESO;
    DET.COMPONENTE = 0;
    DET.FHPRODBASE = DET.FECHORA.get();
    DET.ORIGEN = 0;
    discount_.reset();
    LinePriceChosen = 0;
    DET.PROCESADO = 0;
    DET.CODVEN = document_.salesperson;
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
    product_.search().readLayout();
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = document_.customer;
    PROCLIML.file().get(PRO.KEYPRO01);
    panel_.open();
    price_.clear();
    if (DCT.ACTDESCTOPAR == 0) w.disable(discount_.field());
    product_.search().showMode();
    DET.CODALREC = "";
    if (chosenSerials_) chosenSerials_->show(DET.FECHORA.get());
    if (insert_) {
        // The panel shows the product chosen here, not the last line's.
        INVENTML.buffer().clear();
        panel_.showStock(rt::Decimal(0));
        panel_.refresh();
        return;
    }
    // A kept line stays in its own warehouse until the stock window moves it.
    warehouse_ = clipped(DET.CODALENT.get());
    if (warehouse_.empty()) warehouse_ = document_.warehouse;
    if (DET.TIPODET == 1) delivered_ = DET.CANTIDAD.get();
    discount_.show(DET.PORDES.get());
    lookUpProduct(clipped(DET.CODPRO.get()), false);
    panel_.showStock(totalStock());
    product_.taken();
    price_.openKept(product_.open());
    w.disable(product_.code());
    w.disable(product_.description());
    showWarranty();
    Select(quantity_);
}

bool LineForm::serialsKept() const {
    return doc() == DocumentKind::Invoice || doc() == DocumentKind::DeliveryNote || doc() == DocumentKind::Return;
}
bool LineForm::isKit() { return INV.PROCOMPUESTO == 1; }

// The product in INV: into the line with `quantity`.
void LineForm::take(const rt::Decimal& quantity) {
    panel_.showStock(totalStock());
    DET.CODPRO = INV.CODPRO.get();
    DET.DESCRIP1 = INV.DESCRIP1.get();
    DET.CANTIDAD = rt::Value(quantity);
    product_.taken();
    price_.apply(proposeOnEntry(ProductTerms::of(INVENTML.buffer()), price_.context()), product_.open());
    price_.proposeCurrent();
    window.setEnabled(product_.description(), product_.open());
    DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
    if (DCT.ACTDESCTOPAR == 0) window.disable(discount_.field());
    showWarranty();
    window.setTouched(quantity_);
}

}  // namespace clinora::sales::lines::form
