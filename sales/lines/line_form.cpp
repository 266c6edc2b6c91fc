// The sales line form "Detalle" on top of its layers: the product's search
// (code, reference, description, the lists and the station's quick keys)
// and the keys table; the run with the form's files.
#include "sales/lines/line_form.hpp"

#include <array>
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
#include "core/products/product_lists.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/locale.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "sales/lines/line_form_layers.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using rt::clipped;
using form::zero;

namespace {

class LineForm : public form::LineQuantity {
public:
    explicit LineForm(bool phone) : LineQuantity(phone) {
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
        if (phone_)
            onKeys(lineSale_, {key::UP, key::ESC, key::SHIFT_TAB}, [this](int) {
                if (insert_)
                    Select(code_);
                else
                    closeLine(true);
                return level::Notify;
            });
        onKeys(quantity_, {key::UP, key::DOWN, key::ESC, key::SHIFT_TAB}, [this](int) { return quantityLeft(); });
        onKeys(price_, {key::UP, key::ESC, key::SHIFT_TAB}, [this](int) { return focus(quantity_); });
        for (int f : {quantity_, price_}) {
            onKeys(f, {key::F4}, [this, f](int) { return extendedTextKey(f, form::windows().extendedText); });
            onKeys(f, {key::F5}, [this, f](int) { return priceLevels(f); });
            onKeys(f, {key::F6}, [this, f](int) { return changeWarehouse(f); });
        }
        onKeys(discount_, {key::UP, key::ESC, key::SHIFT_TAB},
               [this](int) { return focus(GLO.PRECIO != 0 ? quantity_ : price_); });
    }

    int TakeSelected() override {
        const int f = Field();
        if (f == code_)
            codeEntered();
        else if (f == quantity_)
            quantityEntered();
        else if (f == price_ || f == discount_)
            priceOrDiscountEntered(f);
        return level::Benign;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == code_)
            codeAccepted();
        else if (f == description_)
            descriptionAccepted();
        else if (f == quantity_)
            quantityAccepted();
        else if (f == price_)
            priceAccepted();
        else if (f == discount_)
            discountAccepted();
        else if (f == days_)
            warrantyAccepted();
        return level::Benign;
    }

private:
    int focus(int field) {
        Select(field);
        return level::Notify;
    }

    // --- the keys of the code ---

    // Esc goes on to totalling; Shift+Esc to the short totals of an invoice.
    int toTotals(int k) {
        if (k == key::shift(key::ESC)) ShortTotalsSwap = doc() == DocumentKind::Invoice ? "1" : "0";
        return closeLine(true);
    }

    int switchMode() {
        GLO.BUSCACODREF = GLO.BUSCACODREF == 2 ? 1 : 2;
        showMode();
        DET.CODPRO = "";
        window.display(code_);  // what was typed goes too, or Tab would look it up in the new mode
        return focus(code_);
    }

    int listAll() {
        if (!listByMode("*")) {
            blankSearch();
            return level::Notify;
        }
        if (kitOnReturn()) return level::Notify;
        // The chosen product is taken as it is, not looked up again by its code as a reference.
        fillLine(rt::Decimal(1));
        return focus(openProduct_ ? description_ : quantity_);
    }

    // The station's quick codes on F3 to F12.
    int quickCode(int k) {
        const std::array<const CStr<16>*, 10> keys{&DCT.AF3, &DCT.AF4, &DCT.AF5,  &DCT.AF6,  &DCT.AF7,
                                                   &DCT.AF8, &DCT.AF9, &DCT.AF10, &DCT.AF11, &DCT.AF12};
        const std::string quick = clipped(keys[std::size_t(k - key::F3)]->str());
        DET.CODPRO = quick;
        if (quick.empty()) {
            window.display(code_);  // a key without its code blanks what was typed
            Select(code_);
        } else {
            codeAccepted(false);
        }
        return level::Notify;
    }

    int lastProduct() {
        DET.CODPRO = LastLineProductCode;
        codeAccepted(false);
        return level::Notify;
    }

    // The attribute search (Alt+F2) and the additional-field search (Ctrl+F2).
    int search(int k) {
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

    // --- the product's lists ---

    // Runs a product list for `text`; true when a product (or a replacement) came back in INV:.
    bool runList(void (*full)(), void (*quick)(), char mode, const std::string& text) {
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
        pickerQuery(mode, text);
        GLO.PRODUCTOSELECCTED = "";
        ui::GlobalRequest = ui::SelectRecord;
        (DCT.RAP_VENTAS == 1 ? quick : full)();
        const bool chosen = ui::GlobalResponse != ui::RequestCancelled;
        const bool substitute = !DCT.CODREEMPLAZO.empty() || !DCT.CODEQUIVALENCIA.empty();
        if (!chosen && !substitute) return false;
        substitution();
        if (!GLO.PRODUCTOSELECCTED.empty()) lookUpProduct(GLO.PRODUCTOSELECCTED.str(), false);
        return true;
    }

    // The list of the search mode: by code or by reference.
    bool listByMode(const std::string& text) {
        const bool byRef = GLO.BUSCACODREF == 2;
        return runList(byRef ? SeleccInventarioEstandarREFERENCIA : SeleccInventarioEstandar,
                       byRef ? SeleccInventarioEstandarREFERENCIA_RAPIDA : SeleccInventarioEstandar_RAPIDA,
                       byRef ? 'R' : 'C', text);
    }

    void substitution() {
        if (!DCT.CODREEMPLAZO.empty()) {
            DCT.CODEQUIVALENCIA = "";
            lookUpProduct(DCT.CODREEMPLAZO.str(), false);
        } else if (!DCT.CODEQUIVALENCIA.empty()) {
            lookUpProduct(DCT.CODEQUIVALENCIA.str(), false);
        }
    }

    void blankSearch() {
        DET.DESCRIP1 = "";
        GLO.NOMPRO = "";
    }

    bool kitOnReturn() {
        if (!(isKit() && doc() == DocumentKind::Return)) return false;
        ui::Warn(
            "Kit o producto compuesto no puede ser utilizado para devoluciones.|Debe darle entrada a cada una "
            "de sus partes.");
        DET.CODPRO = "";
        Select(code_);
        return true;
    }

    // Fills the line from the product in INV: with `quantity`.
    void fillLine(const rt::Decimal& quantity) {
        stock_ = totalStock();
        DET.CODPRO = INV.CODPRO.get();
        DET.DESCRIP1 = INV.DESCRIP1.get();
        DET.CANTIDAD = rt::Value(quantity);
        openProduct_ = rt::clip(INV.DESCRIP1.get()).substr(0, 1) == "?";
        applyProposal(proposeOnEntry(ProductTerms::of(INVENTML.buffer()), priceContext()));
        proposed_ = DET.PRECOSUNI.get();
        window.setEnabled(description_, openProduct_);
        DET.TOTAL = rt::Value((DET.CANTIDAD.get() * DET.PRECOSUNI.get()).round(2));
        if (DCT.ACTDESCTOPAR == 0) window.disable(discount_);
        showWarranty();
        window.setTouched(quantity_);
    }

    // --- the code and the description ---

    void codeEntered() {
        LinePriceChosen = 0;
        if (insert_) {
            stock_ = zero();
            for (auto* f : {&DET.CANTIDAD, &DET.PRECOSUNI, &DET.TOTAL}) *f = rt::Value(zero());
            proposed_ = zero();
            DET.MESVENC = 0;
            DET.FECHAVENCE = 0;
            DET.CODPRO = "";
            DET.DESCRIP1 = "";
            window.hide(warranty_);
        }
        GLO.BUSCAR = GLO.BUSCACODREF == 2 ? "R" : "C";
        if (insert_) window.enable(description_);
    }

    // A code that is not a product may be a scanned one carrying it (and its quantity).
    bool scanned(const std::string& code, bool byRef, std::optional<rt::Decimal>& quantity) {
        const std::string inner = embeddedCode(code, layout_, byRef);
        if (inner.empty() || !lookUpProduct(inner, byRef) || INV.LEER_CAN_PRE != 1) return false;
        if (rt::clip(INV.TIPOMEDIDA.get()) == "Cantidad")
            quantity = embeddedQuantity(code, layout_, INV.CAN_DECIMALES_MEDIDA);
        return true;
    }

    void codeAccepted(bool fromScreen = true) {
        if (fromScreen) window.update(code_);
        const bool byRef = GLO.BUSCACODREF == 2;
        std::string code = clipped(DET.CODPRO.get());
        if (!byRef && GLO.USALECTORACODIGO == 1) code = readerRewrite(code, phone_);
        DET.CODPRO = code;
        GLO.SELINFO = byRef ? "R" : "C";
        GLO.CAMPOINFO = code;
        GLO.CODPRO = code;
        if (code.empty()) {
            if (!insert_) GLO.NOMPRO = "";
            noProduct(description_);
            return;
        }
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
        std::optional<rt::Decimal> scannedQuantity;
        bool found = lookUpProduct(code, byRef);
        if (phone_ && byRef) found = false;  // the phone-line form always shows the reference list
        if (!found && !phone_) found = scanned(code, byRef, scannedQuantity);
        if (!found && (!listByMode(code) || clipped(INV.CODPRO.get()).empty())) {
            dropProduct();
            Select(code_);
            return;
        }
        if (kitOnReturn()) return;
        fillLine(scannedQuantity.value_or(rt::Decimal(1)));
        Select(openProduct_ ? description_ : phone_ ? lineSale_ : quantity_);
    }

    void descriptionAccepted() {
        window.update(description_);
        DCT.CODREEMPLAZO = "";
        DCT.CODEQUIVALENCIA = "";
        DCT.CODORG = "";
        GLO.PRODUCTOSELECCTED = "";
        if (openProduct_) {
            window.enable(price_);
            showWarranty();
            Select(phone_ ? lineSale_ : quantity_);
            return;
        }
        const std::string text = clipped(DET.DESCRIP1.get());
        if (text.empty()) {
            Select(description_);
            return;
        }
        GLO.BUSCAR = "N";
        const bool words = text.size() > 2 && text.front() == '*' && text.back() == '*';
        const bool chosen =
            words ? runList(SeleccInventarioEstandarNOMBRE_ASTERISCO, SeleccInventarioEstandarNOMBRE_ASTERISCO_RAPIDA,
                            'N', text)
                  : runList(SeleccInventarioEstandarNOMBRE, SeleccInventarioEstandarNOMBRE_RAPIDA, 'N', text);
        if (!chosen || clipped(INV.CODPRO.get()).empty()) {
            blankSearch();
            Select(description_);
            return;
        }
        if (kitOnReturn()) return;
        fillLine(rt::Decimal(1));
        window.disable(description_);
        Select(phone_ ? lineSale_ : quantity_);
    }
};

// A delete request: the line goes as the document window's delete takes it,
// with a kit's component lines, its extended description and its serials.
bool dropLine() {
    if (int rc = dropLines(DET.CONTROL.get(), DET.FECHORA.get())) {
        ui::ShowError("Error: eliminando la línea. Error: " + rt::errorTextFor(rc));
        return false;
    }
    return true;
}

void runForm(bool phone) {
    runDocumentLine(
        clipped(GLO.CODIGO.str()).empty(),
        {&DETMOVML, &INVENTML, &PARAMEML, &PROCLIML, &VENALIAS, &SERVIDORES, &TEMPDETSERIALES},
        [phone] {
            LineForm form(phone);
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

void MovimientoINFO_Frm() { runForm(false); }
void MovimientoINFO_TELEFONO_Frm() { runForm(true); }

}  // namespace clinora::sales::lines
