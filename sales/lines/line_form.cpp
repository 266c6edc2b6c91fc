// The sales line form "Detalle": its keys, its events dispatched to the
// parts of the line, a new try from the code, and the run with the form's
// files.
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

// The control numbers are copied here, so the controls, and the phone-line data where the form has
// it, must exist before the keys are bound.
void LineForm::addKeys() {
    const int code = product_.code(), description = product_.description(), price = price_.field();
    onKeys(code, {key::ESC, key::shift(key::ESC)}, [this](int k) { return toTotals(k); });
    onKeys(code, {key::UP, key::DOWN}, [this](int) { return closeLine(false); });
    onKeys(code, {key::ctrl(key::TAB)}, [this](int) { return product_.switchMode(); });
    onKeys(code, {key::F2}, [this](int) { return product_.listAll(); });
    onKeys(code, {key::alt(key::F2), key::ctrl(key::F2)}, [this](int k) { return product_.search(k); });
    onKeys(code, {key::ctrl('V')}, [this](int) { return product_.lastProduct(); });
    std::vector<int> quick;
    // One handler serves the ten keys F3 to F12 and is handed the key pressed, from which the
    // product part tells them apart.
    for (int k = key::F3; k <= key::F12; ++k) quick.push_back(k);
    onKeys(code, quick, [this](int k) { return product_.quickCode(k); });
    onKeys(description, {key::UP, key::DOWN, key::ESC}, [this](int) { return closeLine(false); });
    if (phoneData_)
        onKeys(phoneData_->lineSale(), {key::UP, key::ESC, key::SHIFT_TAB}, [this](int) { return phoneLeft(); });
    onKeys(quantity_, {key::UP, key::DOWN, key::ESC, key::SHIFT_TAB}, [this](int) { return quantityLeft(); });
    onKeys(price, {key::UP, key::ESC, key::SHIFT_TAB}, [this](int) { return focus(quantity_); });
    // The control is captured by value: the handlers run long after this loop has ended, and each
    // must still know whether it was pressed on the quantity or on the price.
    for (int f : {quantity_, price}) {
        onKeys(f, {key::F4}, [this, f](int) { return extendedTextKey(f, windows().extendedText); });
        onKeys(f, {key::F5}, [this, f](int) { return priceLevels(f); });
        onKeys(f, {key::F6}, [this, f](int) { return changeWarehouse(f); });
    }
    // Going back from the discount skips the price when the document has a price level: with level
    // 2 the focus lands on the quantity, with level 0 on the price.
    onKeys(discount_.field(), {key::UP, key::ESC, key::SHIFT_TAB},
           [this](int) { return focus(document_.priceLevel != 0 ? quantity_ : price_.field()); });
}

// Runs as a control gains the focus, before anything is typed in it; what was typed is handled in
// TakeAccepted.
int LineForm::TakeSelected() {
    const int f = Field();
    if (f == product_.code())
        codeEntered();
    else if (f == quantity_)
        quantityEntered();
    else if (f == price_.field() || f == discount_.field())
        priceOrDiscountEntered(f);
    return level::Benign;
}

int LineForm::TakeAccepted() {
    const int f = Field();
    if (f == product_.code()) {
        product_.accepted();
    } else if (f == product_.description()) {
        // When the description is not accepted nothing moves on from here. Otherwise the price is
        // opened and the focus goes to next(): the line-sale check of the phone form, the quantity
        // in the general one.
        if (product_.descriptionAccepted()) {
            window.enable(price_.field());
            showWarranty();
            Select(next());
        }
    } else if (f == quantity_) {
        quantityAccepted();
    } else if (f == price_.field()) {
        priceAccepted();
    } else if (f == discount_.field()) {
        discountAccepted();
    } else if (f == warranty_.days()) {
        warrantyAccepted();
    }
    return level::Benign;
}

// Esc goes on to totalling; Shift+Esc to the short totals of an invoice.
int LineForm::toTotals(int k) {
    // Written on Shift+Esc alone: "1" for an invoice, "0" for another document. A plain Esc leaves
    // the value as it stands.
    if (k == key::shift(key::ESC)) ShortTotalsSwap = doc() == DocumentKind::Invoice ? "1" : "0";
    return closeLine(true);
}

// Back from the line-sale check: a new line to its code, a kept one out to totalling.
int LineForm::phoneLeft() {
    if (insert_)
        Select(product_.code());
    else
        closeLine(true);
    return level::Notify;
}

// A new try from the code: nothing of the last product is left on the line.
void LineForm::codeEntered() {
    // Reset for a kept line too, while the amounts below are emptied just for a new one: going
    // back to the code of a kept line must not wipe its quantity, price and total.
    LinePriceChosen = 0;
    if (insert_) {
        panel_.showStock(zero());
        for (auto* f : {&DET.CANTIDAD, &DET.PRECOSUNI, &DET.TOTAL}) *f = rt::Value(zero());
        price_.clear();
        DET.MESVENC = 0;
        DET.FECHAVENCE = 0;
        warranty_.hide();
    }
    // Comes after the clearing, so that the product part starts from an already emptied new line.
    product_.entered();
}

}  // namespace clinora::sales::lines::form

namespace clinora::sales::lines {

namespace {

using namespace core;
using rt::clipped;

// A delete request: the line goes as the document window's delete takes it,
// with a kit's component lines, its extended description and its serials.
bool dropLine() {
    // Zero means the lines were dropped; another value is the error code, shown as text and
    // answered with false. The line is found by its control and stamp in DET:, which must still be
    // those of the line to delete.
    if (int rc = dropLines(DET.CONTROL.get(), DET.FECHORA.get())) {
        ui::ShowError("Error: eliminando la línea. Error: " + rt::errorTextFor(rc));
        return false;
    }
    return true;
}

// The form lives just for the length of the run handed to runDocumentLine, with the listed files.
// It copies the document but keeps the kind by reference, which is why the kinds passed here are
// lasting constants. The first argument is true when the document has no customer, a code of
// blanks counting as none.
void runForm(const form::LineKind& kind, const LineContext& document) {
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

// Replaces the whole set: a window left unset in `w` becomes unset even if it was set before. The
// former set is returned so that a caller can put it back later.
LineWindows setLineWindows(LineWindows w) {
    LineWindows previous = form::windows();
    form::windows() = std::move(w);
    return previous;
}

// The two forms differ in the kind they are given and share everything else, so a change to
// runForm reaches both.
void MovimientoINFO_FrmFor(const LineContext& document) { runForm(form::kGeneralLine, document); }
void MovimientoINFO_TELEFONO_FrmFor(const LineContext& document) { runForm(form::kPhoneLine, document); }
// The document is taken from publishedLine() at each call, so the globals must name it before the
// form is opened this way.
void MovimientoINFO_Frm() { MovimientoINFO_FrmFor(publishedLine()); }
void MovimientoINFO_TELEFONO_Frm() { MovimientoINFO_TELEFONO_FrmFor(publishedLine()); }

}  // namespace clinora::sales::lines
