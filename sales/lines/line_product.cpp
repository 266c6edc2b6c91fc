// The sales line form's product: the code and its keys, the description,
// and the product's search taken into the line.
#include "sales/lines/line_product.hpp"

#include <optional>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/info/info.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_rules.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using DF = DETMOVML_Record::F;
namespace level = ui::level;
using rt::clipped;

void LineProduct::declare(ui::Window& w) {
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
                       .tip("[Esc] para salir de incluir o modificar. Llama a Totalizar")
                       .statusText("Ingrese la descripción del producto");
}

// open_ changes only here. The form has to call this while it takes a product, since the focus
// after host_.take depends on it.
void LineProduct::taken() { open_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?"; }

bool LineProduct::isKit() { return INV.PROCOMPUESTO == 1; }

// The typed code is dropped because it belongs to the mode just left: a code is not looked up as a
// reference, nor the reverse.
int LineProduct::switchMode() {
    search_.switchMode();
    DET.CODPRO = "";
    host_.screen().display(code_);  // what was typed goes too, or Tab would look it up in the new mode
    host_.go(code_);
    return level::Notify;
}

int LineProduct::listAll() {
    // Leaving the list without a choice clears the description and the name, and the focus is not
    // moved.
    if (!search_.list("*")) {
        blankSearch();
        return level::Notify;
    }
    // The kit check comes before host_.take, so a refused kit never gets its price or stock onto
    // the line. kitOnReturn has already sent the focus to the code.
    if (kitOnReturn()) return level::Notify;
    // The chosen product is taken as it is, not looked up again by its code as a reference.
    host_.take(rt::Decimal(1));
    host_.go(open_ ? description_ : host_.next());
    return level::Notify;
}

// The attribute search (Alt+F2) and the additional-field search (Ctrl+F2).
int LineProduct::search(int key) {
    const std::string found = key == ui::key::alt(ui::key::F2) ? AsiSearch() : AdvSearch();
    if (found.empty()) {
        // Alt+F2 left without a choice looks up whatever is typed in the code entry; Ctrl+F2 only
        // returns the focus there.
        if (key == ui::key::alt(ui::key::F2))
            accepted();
        else
            host_.go(code_);
        return level::Notify;
    }
    DET.CODPRO = found;
    // The code was set in DET and not typed. Updating from the screen would put the entry's old
    // text over it, hence false.
    accepted(false);
    return level::Notify;
}

int LineProduct::lastProduct() {
    // The code remembered when the quantity, price or discount was entered. If it is empty,
    // accepted ends in host_.noProduct.
    DET.CODPRO = LastLineProductCode;
    accepted(false);
    return level::Notify;
}

// The station's quick codes on F3 to F12.
int LineProduct::quickCode(int key) {
    const std::string quick = ProductSearch::quickCode(key);
    DET.CODPRO = quick;
    if (quick.empty()) {
        host_.screen().display(code_);  // a key without its code blanks what was typed
        host_.go(code_);
    } else {
        accepted(false);
    }
    return level::Notify;
}

void LineProduct::blankSearch() {
    DET.DESCRIP1 = "";
    GLO.NOMPRO = "";
}

// True means the kit was refused and the focus already moved, so callers must stop at once.
bool LineProduct::kitOnReturn() {
    if (!(isKit() && doc_ == DocumentKind::Return)) return false;
    ui::Warn(
        "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada una "
        "de sus partes.");
    DET.CODPRO = "";
    host_.go(code_);
    return true;
}

void LineProduct::entered() {
    // A kept line holds on to its product when the focus comes back to the code; only a new one
    // starts blank.
    if (host_.newLine()) {
        DET.CODPRO = "";
        DET.DESCRIP1 = "";
    }
    GLO.BUSCAR = ProductSearch::byReference() ? "R" : "C";
    if (host_.newLine()) host_.screen().enable(description_);
}

// Takes the code through reader correction, lookup, kit check and host_.take, in that order. Each
// failure ends the path and leaves the focus or the line to the call that handled it.
void LineProduct::accepted(bool fromScreen) {
    if (fromScreen) host_.screen().update(code_);
    const bool byRef = ProductSearch::byReference();
    std::string code = clipped(DET.CODPRO.get());
    // Reader correction is for codes only: a reference may really contain the characters it
    // replaces.
    if (!byRef && GLO.USALECTORACODIGO == 1) code = readerRewrite(code, kind_.readerPlusSign);
    DET.CODPRO = code;
    // The search globals are set before the empty check, so an empty code also replaces the one
    // from the previous search.
    GLO.SELINFO = byRef ? "R" : "C";
    GLO.CAMPOINFO = code;
    GLO.CODPRO = code;
    if (code.empty()) {
        if (!host_.newLine()) GLO.NOMPRO = "";
        host_.noProduct();
        return;
    }
    std::optional<rt::Decimal> scannedQuantity;
    if (!search_.find(code, scannedQuantity)) {
        host_.dropProduct();
        host_.go(code_);
        return;
    }
    if (kitOnReturn()) return;
    // The quantity read from a scanned code goes with the product; when the search gives none, the
    // line starts at 1.
    host_.take(scannedQuantity.value_or(rt::Decimal(1)));
    host_.go(open_ ? description_ : host_.next());
}

// Returns false even when a product was found and taken, because the focus has then been set here.
// True leaves the next step to the caller.
bool LineProduct::descriptionAccepted() {
    ui::Window& w = host_.screen();
    w.update(description_);
    // Done before the open product's early return, so no substitute or selection of an earlier
    // search remains in either case.
    ProductSearch::clearSubstitutes();
    GLO.PRODUCTOSELECCTED = "";
    if (open_) return true;
    const std::string text = clipped(DET.DESCRIP1.get());
    if (text.empty()) {
        host_.go(description_);
        return false;
    }
    if (!search_.byDescription(text)) {
        blankSearch();
        host_.go(description_);
        return false;
    }
    if (kitOnReturn()) return false;
    host_.take(rt::Decimal(1));
    // The name now comes from the product, so it is closed to typing before the form is asked
    // where the line goes next.
    w.disable(description_);
    host_.go(host_.next());
    return false;
}

}  // namespace clinora::sales::lines::form
