// The sales line form "Detalle": its keys, the product's search taken into
// the line (code, description, the lists and the station's quick keys), and
// the run with the form's files.
#include "sales/lines/line_form.hpp"

#include <optional>
#include <vector>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempdetseriales.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/medical/servidores.hpp"
#include "core/products/info/info.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_window.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/line_windows.hpp"

namespace clinora::sales::lines::form {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using rt::clipped;

void LineForm::addKeys() {
    onKeys(code_, {key::ESC, key::shift(key::ESC)}, [this](int k) { return toTotals(k); });
    onKeys(code_, {key::UP, key::DOWN}, [this](int) { return closeLine(false); });
    onKeys(code_, {key::ctrl(key::TAB)}, [this](int) { return switchMode(); });
    onKeys(code_, {key::F2}, [this](int) { return listAll(); });
    onKeys(code_, {key::alt(key::F2), key::ctrl(key::F2)}, [this](int k) { return search(k); });
    onKeys(code_, {key::ctrl('V')}, [this](int) { return lastProduct(); });
    std::vector<int> quick;
    for (int k = key::F3; k <= key::F12; ++k) quick.push_back(k);
    onKeys(code_, quick, [this](int k) { return quickCode(k); });
    onKeys(description_, {key::UP, key::DOWN, key::ESC}, [this](int) { return closeLine(false); });
    if (phoneData_)
        onKeys(phoneData_->lineSale(), {key::UP, key::ESC, key::SHIFT_TAB}, [this](int) { return phoneLeft(); });
    onKeys(quantity_, {key::UP, key::DOWN, key::ESC, key::SHIFT_TAB}, [this](int) { return quantityLeft(); });
    onKeys(price_, {key::UP, key::ESC, key::SHIFT_TAB}, [this](int) { return focus(quantity_); });
    for (int f : {quantity_, price_}) {
        onKeys(f, {key::F4}, [this, f](int) { return extendedTextKey(f, windows().extendedText); });
        onKeys(f, {key::F5}, [this, f](int) { return priceLevels(f); });
        onKeys(f, {key::F6}, [this, f](int) { return changeWarehouse(f); });
    }
    onKeys(discount_.field(), {key::UP, key::ESC, key::SHIFT_TAB},
           [this](int) { return focus(GLO.PRECIO != 0 ? quantity_ : price_); });
}

int LineForm::TakeSelected() {
    const int f = Field();
    if (f == code_)
        codeEntered();
    else if (f == quantity_)
        quantityEntered();
    else if (f == price_ || f == discount_.field())
        priceOrDiscountEntered(f);
    return level::Benign;
}

int LineForm::TakeAccepted() {
    const int f = Field();
    if (f == code_)
        codeAccepted();
    else if (f == description_)
        descriptionAccepted();
    else if (f == quantity_)
        quantityAccepted();
    else if (f == price_)
        priceAccepted();
    else if (f == discount_.field())
        discountAccepted();
    else if (f == warranty_.days())
        warrantyAccepted();
    return level::Benign;
}

// --- the keys of the code ---

// Esc goes on to totalling; Shift+Esc to the short totals of an invoice.
int LineForm::toTotals(int k) {
    if (k == key::shift(key::ESC)) ShortTotalsSwap = doc() == DocumentKind::Invoice ? "1" : "0";
    return closeLine(true);
}

int LineForm::switchMode() {
    search_.switchMode();
    DET.CODPRO = "";
    window.display(code_);  // what was typed goes too, or Tab would look it up in the new mode
    return focus(code_);
}

int LineForm::listAll() {
    if (!search_.list("*")) {
        blankSearch();
        return level::Notify;
    }
    if (kitOnReturn()) return level::Notify;
    // The chosen product is taken as it is, not looked up again by its code as a reference.
    fillLine(rt::Decimal(1));
    return focus(openProduct_ ? description_ : quantity_);
}

// The station's quick codes on F3 to F12.
int LineForm::quickCode(int k) {
    const std::string quick = ProductSearch::quickCode(k);
    DET.CODPRO = quick;
    if (quick.empty()) {
        window.display(code_);  // a key without its code blanks what was typed
        Select(code_);
    } else {
        codeAccepted(false);
    }
    return level::Notify;
}

int LineForm::lastProduct() {
    DET.CODPRO = LastLineProductCode;
    codeAccepted(false);
    return level::Notify;
}

// The attribute search (Alt+F2) and the additional-field search (Ctrl+F2).
int LineForm::search(int k) {
    const std::string found = k == key::alt(key::F2) ? AsiSearch() : AdvSearch();
    if (found.empty()) {
        if (k == key::alt(key::F2))
            codeAccepted();
        else
            Select(code_);
        return level::Notify;
    }
    DET.CODPRO = found;
    codeAccepted(false);
    return level::Notify;
}

// Back from the line-sale check: a new line to its code, a kept one out to totalling.
int LineForm::phoneLeft() {
    if (insert_)
        Select(code_);
    else
        closeLine(true);
    return level::Notify;
}

// --- the product's lists ---

void LineForm::blankSearch() {
    DET.DESCRIP1 = "";
    GLO.NOMPRO = "";
}

bool LineForm::kitOnReturn() {
    if (!(isKit() && doc() == DocumentKind::Return)) return false;
    ui::Warn(
        "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada una "
        "de sus partes.");
    DET.CODPRO = "";
    Select(code_);
    return true;
}

// Fills the line from the product in INV: with `quantity`.
void LineForm::fillLine(const rt::Decimal& quantity) {
    panel_.showStock(totalStock());
    DET.CODPRO = INV.CODPRO.get();
    DET.DESCRIP1 = INV.DESCRIP1.get();
    DET.CANTIDAD = rt::Value(quantity);
    openProduct_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?";
    applyProposal(proposeOnEntry(ProductTerms::of(INVENTML.buffer()), priceContext()));
    proposed_ = DET.PRECOSUNI.get();
    window.setEnabled(description_, openProduct_);
    DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
    if (DCT.ACTDESCTOPAR == 0) window.disable(discount_.field());
    showWarranty();
    window.setTouched(quantity_);
}

// --- the code and the description ---

void LineForm::codeEntered() {
    LinePriceChosen = 0;
    if (insert_) {
        panel_.showStock(zero());
        for (auto* f : {&DET.CANTIDAD, &DET.PRECOSUNI, &DET.TOTAL}) *f = rt::Value(zero());
        proposed_ = zero();
        DET.MESVENC = 0;
        DET.FECHAVENCE = 0;
        DET.CODPRO = "";
        DET.DESCRIP1 = "";
        warranty_.hide();
    }
    GLO.BUSCAR = ProductSearch::byReference() ? "R" : "C";
    if (insert_) window.enable(description_);
}

void LineForm::codeAccepted(bool fromScreen) {
    if (fromScreen) window.update(code_);
    const bool byRef = ProductSearch::byReference();
    std::string code = clipped(DET.CODPRO.get());
    if (!byRef && GLO.USALECTORACODIGO == 1) code = readerRewrite(code, kind_.readerPlusSign);
    DET.CODPRO = code;
    GLO.SELINFO = byRef ? "R" : "C";
    GLO.CAMPOINFO = code;
    GLO.CODPRO = code;
    if (code.empty()) {
        if (!insert_) GLO.NOMPRO = "";
        noProduct(description_);
        return;
    }
    std::optional<rt::Decimal> scannedQuantity;
    if (!search_.find(code, scannedQuantity)) {
        dropProduct();
        Select(code_);
        return;
    }
    if (kitOnReturn()) return;
    fillLine(scannedQuantity.value_or(rt::Decimal(1)));
    Select(openProduct_ ? description_ : afterProduct());
}

void LineForm::descriptionAccepted() {
    window.update(description_);
    ProductSearch::clearSubstitutes();
    GLO.PRODUCTOSELECCTED = "";
    if (openProduct_) {
        window.enable(price_);
        showWarranty();
        Select(afterProduct());
        return;
    }
    const std::string text = clipped(DET.DESCRIP1.get());
    if (text.empty()) {
        Select(description_);
        return;
    }
    if (!search_.byDescription(text)) {
        blankSearch();
        Select(description_);
        return;
    }
    if (kitOnReturn()) return;
    fillLine(rt::Decimal(1));
    window.disable(description_);
    Select(afterProduct());
}

}  // namespace clinora::sales::lines::form

namespace clinora::sales::lines {

namespace {

using namespace core;
using rt::clipped;

// A delete request: the line goes as the document window's delete takes it,
// with a kit's component lines, its extended description and its serials.
bool dropLine() {
    if (int rc = dropLines(DET.CONTROL.get(), DET.FECHORA.get())) {
        ui::ShowError("Error: eliminando la línea. Error: " + rt::errorTextFor(rc));
        return false;
    }
    return true;
}

void runForm(const form::LineKind& kind, const LineContext& document) {
    publish(document);
    runDocumentLine(
        clipped(document.customer).empty(),
        {&DETMOVML, &INVENTML, &PARAMEML, &PROCLIML, &VENALIAS, &SERVIDORES, &TEMPDETSERIALES},
        [&kind, &document] {
            form::LineForm form(kind, document);
            form.Run();
        },
        dropLine);
}

}  // namespace

LineWindows setLineWindows(LineWindows w) {
    LineWindows previous = form::windows();
    form::windows() = std::move(w);
    return previous;
}

void MovimientoINFO_FrmFor(const LineContext& document) { runForm(form::kGeneralLine, document); }
void MovimientoINFO_TELEFONO_FrmFor(const LineContext& document) { runForm(form::kPhoneLine, document); }
void MovimientoINFO_Frm() { MovimientoINFO_FrmFor(publishedLine()); }
void MovimientoINFO_TELEFONO_Frm() { MovimientoINFO_TELEFONO_FrmFor(publishedLine()); }

}  // namespace clinora::sales::lines
