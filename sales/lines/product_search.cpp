// Finding the product of a sales line.
#include "sales/lines/product_search.hpp"

#include <array>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/products/product_lists.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::sales::lines::form {

using namespace core;
using rt::clipped;

void ProductSearch::declareMode(ui::Window& w) {
    w_ = &w;
    mode_ = w.image("?SearchMode", "");
}

// Only the value 2 means reference; anything else, 0 included, counts as code. The mode lives in
// GLO: and not in the object, so it is shared by each search that reads it.
bool ProductSearch::byReference() { return GLO.BUSCACODREF == 2; }

void ProductSearch::showMode() { w_->ref(mode_).image(byReference() ? "PorReferencia.ico" : "PorProducto.ico"); }

void ProductSearch::switchMode() {
    GLO.BUSCACODREF = byReference() ? 1 : 2;
    showMode();
}

void ProductSearch::readLayout() {
    // In the other forms layout_ keeps its initial state. That does no harm, because find() calls
    // scanned() only when the form takes scanned codes.
    if (kind_.scannedCodes)
        layout_ = {PAR.LEER_CAN_PRE_EN.get(), PAR.POS_INICIAL_CODREF, PAR.LARGO_CODREF, PAR.POS_INICIAL_MEDIDA,
                   PAR.LARGO_MEDIDA};
}

// The lists hand back a replacement or an equivalence through these fields. A value left from an
// earlier search would make runList() take a cancelled list for a successful one.
void ProductSearch::clearSubstitutes() {
    DCT.CODREEMPLAZO = "";
    DCT.CODEQUIVALENCIA = "";
    DCT.CODORG = "";
}

bool ProductSearch::find(const std::string& code, std::optional<rt::Decimal>& quantity) {
    clearSubstitutes();
    const bool byRef = byReference();
    // The order matters: first the code as it stands, then the code read as a scanned one, and the
    // list only when both have failed. The quantity is changed by the scanned reading alone.
    bool found = catalogue_.lookUp(code, byRef);
    if (!kind_.scannedCodes && byRef) found = false;  // a reference then always shows the list
    if (!found && kind_.scannedCodes) found = scanned(code, byRef, quantity);
    // A list that returns true is not enough, since the look-up after it may leave no product;
    // INV:CODPRO must hold a code too.
    return found || (list(code) && !clipped(INV.CODPRO.get()).empty());
}

// A code that is not a product may be a scanned one carrying it (and its quantity).
bool ProductSearch::scanned(const std::string& code, bool byRef, std::optional<rt::Decimal>& quantity) {
    // The look-up must come before the test of INV:LEER_CAN_PRE, because that field belongs to the
    // product just read. When the test fails, INV: may already hold that product although the
    // answer is false.
    const std::string inner = embeddedCode(code, layout_, byRef);
    if (inner.empty() || !catalogue_.lookUp(inner, byRef) || INV.LEER_CAN_PRE != 1) return false;
    // For any other kind of measure the quantity stays as the caller passed it.
    if (rt::clip(INV.TIPOMEDIDA.get()) == "Cantidad")
        quantity = embeddedQuantity(code, layout_, INV.CAN_DECIMALES_MEDIDA);
    return true;
}

// Runs a product list for `text`; true when a product (or a replacement) came back in INV:.
bool ProductSearch::runList(void (*full)(), void (*quick)(), char mode, const std::string& text) {
    clearSubstitutes();
    catalogue_.query(mode, text);
    // Emptied before the list runs, so that a code found here afterwards can only come from this
    // run.
    GLO.PRODUCTOSELECCTED = "";
    ui::GlobalRequest = ui::SelectRecord;
    (DCT.RAP_VENTAS == 1 ? quick : full)();
    const bool chosen = ui::GlobalResponse != ui::RequestCancelled;
    // A list may end as cancelled and still have left a replacement or an equivalence, which
    // counts as a choice.
    const bool substitute = !DCT.CODREEMPLAZO.empty() || !DCT.CODEQUIVALENCIA.empty();
    if (!chosen && !substitute) return false;
    // The substitution is applied first and the product named by the list last, so the latter is
    // what stays in INV: when both are present.
    substitution();
    if (!GLO.PRODUCTOSELECCTED.empty()) catalogue_.lookUp(GLO.PRODUCTOSELECCTED.str(), false);
    return true;
}

bool ProductSearch::list(const std::string& text) {
    const bool byRef = byReference();
    return runList(byRef ? SeleccInventarioEstandarREFERENCIA : SeleccInventarioEstandar,
                   byRef ? SeleccInventarioEstandarREFERENCIA_RAPIDA : SeleccInventarioEstandar_RAPIDA,
                   byRef ? 'R' : 'C', text);
}

bool ProductSearch::byDescription(const std::string& text) {
    GLO.BUSCAR = "N";
    // The length test rules out "*" and "**", which hold no word. "*gel*" goes to the word list,
    // while "*gel" goes to the ordinary list by name.
    const bool words = text.size() > 2 && text.front() == '*' && text.back() == '*';
    const bool chosen = words
                            ? runList(SeleccInventarioEstandarNOMBRE_ASTERISCO,
                                      SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA, 'N', text)
                            : runList(SeleccInventarioEstandarNOMBRE, SeleccInventarioEstandarNOMBRE_RAPIDA, 'N', text);
    return chosen && !clipped(INV.CODPRO.get()).empty();
}

void ProductSearch::substitution() {
    // A replacement wins over an equivalence, which is then emptied. Both are looked up by product
    // code, whatever the search mode.
    if (!DCT.CODREEMPLAZO.empty()) {
        DCT.CODEQUIVALENCIA = "";
        catalogue_.lookUp(DCT.CODREEMPLAZO.str(), false);
    } else if (!DCT.CODEQUIVALENCIA.empty()) {
        catalogue_.lookUp(DCT.CODEQUIVALENCIA.str(), false);
    }
}

// The key's distance from F3 is the index: F5 gives 2, which is DCT:AF5. There is no range check,
// so the caller must pass only F3 to F12.
std::string ProductSearch::quickCode(int key) {
    const std::array<const CStr<16>*, 10> keys{&DCT.AF3, &DCT.AF4, &DCT.AF5,  &DCT.AF6,  &DCT.AF7,
                                               &DCT.AF8, &DCT.AF9, &DCT.AF10, &DCT.AF11, &DCT.AF12};
    return clipped(keys[std::size_t(key - ui::key::F3)]->str());
}

}  // namespace clinora::sales::lines::form
