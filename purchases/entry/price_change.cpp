// "Actualizar precio": the three sale prices of a purchased product, as
// prices, as margins over the new average cost, as prices with tax, or by the
// product's preset margins. Edits the line buffer only; the posting carries
// the prices to the product.
#include <string>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/entry.hpp"
#include "stock/products/pricing.hpp"

namespace clinora::purchases {

using core::DET;
using core::GLO;
using core::INV;
namespace key = ui::key;
namespace level = ui::level;
using rt::Decimal;

namespace {

// The line's three prices and margins, by number.
auto& price(int i) { return i == 0 ? DET.PRECIO1 : i == 1 ? DET.PRECIO2 : DET.PRECIO3; }
// Like price(), this returns a reference into the DET buffer, so an assignment through it changes
// the line itself. Any index other than 0 or 1 gives the third one; the callers loop from 0 to 2.
auto& margin(int i) { return i == 0 ? DET.UTILPRECIO1 : i == 1 ? DET.UTILPRECIO2 : DET.UTILPRECIO3; }

// Keeps three figures in step for each of the three prices: the price, its margin and the price
// with tax. The prices and margins live in the DET buffer, while the price with tax is only a
// member of the window. Whichever one is typed, TakeAccepted derives the other two, and the
// margins are measured against average_.
class PriceChange : public ui::WindowManager {
public:
    PriceChange() : WindowManager("CambioPrecio") {
        ui::Window& w = window;
        using D = core::DETMOVML_Record::F;
        w.props().title = "Actualizar precio";
        w.prompt("?Prompt:PRECOSUNI", "Nuevo Costo:");
        w.string("?DET:PRECOSUNI").picture("@n13.2").use(ui::bindField(DET, D::PRECOSUNI));
        w.prompt("?Prompt:PROMEDIO", "Nuevo Promedio:");
        w.string("?LOC:PROMEDIO").picture("@n13.2").use(average_);
        w.prompt("?Prompt:COSTOPRO", "Prom. Actual:");
        w.string("?INV:COSTOPRO").picture("@n13.2").use(current_);
        const int block = w.group("?GROUP:PRECIOS", "Precios de Venta Actuales:").id();
        const int prices[3] = {D::PRECIO1, D::PRECIO2, D::PRECIO3};
        const int margins[3] = {D::UTILPRECIO1, D::UTILPRECIO2, D::UTILPRECIO3};
        const std::string titles[3] = {GLO.TITPRECIO1.str(), GLO.TITPRECIO2.str(), GLO.TITPRECIO3.str()};
        const std::string tax(rt::clip(GLO.IDIMPUESTO.str()));
        // A table: a row per price under the captions of the margin, the
        // price with tax and the preset margin, each caption once.
        w.prompt("?Prompt:UTILIDAD", "Nueva Utilidad:", block).hint(4, 1);
        w.prompt("?Prompt:PRECIOIVA", "Precio con " + tax, block).hint(5, 1);
        w.prompt("?Prompt:PRESTABLECIDA", "Utilidad Prestablecida:", block).hint(6, 1);
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            // Row 1 holds the captions, so the first price stands in row 2 and the third in row 4.
            const int row = i + 2;
            // A blank configured title falls back to "Precio 1:", "Precio 2:" or "Precio 3:", so
            // no entry is left without a caption.
            w.prompt("?Prompt:PRECIO" + n, std::string(rt::clip(titles[i])).empty() ? "Precio " + n + ":" : titles[i],
                     block)
                .hint(1, row);
            price_[i] = w.entry("?DET:PRECIO" + n, "@n18.2", block)
                            .use(ui::bindField(DET, prices[i]))
                            .tip("Indique el Precio " + n + " del producto")
                            .statusText("Indique el Precio " + n + " del producto")
                            .hint(2, row);
            w.prompt("?Prompt:UTILPRECIO" + n, "% Utilidad " + n + ":", block).hint(3, row);
            margin_[i] = w.entry("?DET:UTILPRECIO" + n, "@n-9.2", block)
                             .use(ui::bindField(DET, margins[i]))
                             .tip("Porcentaje de Utilidad Precio " + n)
                             .statusText("Porcentaje de Utilidad Precio " + n)
                             .hint(4, row);
            // Bound to a member and not to the record. What is typed here reaches the line only
            // through the price that TakeAccepted works out from it.
            taxed_[i] = w.entry("?LOC:PRECIOIVA" + n, "@n13.2", block).use(ui::bindDecimal(withTax_[i])).hint(5, row);
            w.string("?INV:UTILPRECIO" + n, block).picture("@n-9.2").use(preset_[i]).hint(6, row);
        }
        preset_button_ = w.button("?Prestablecido", "A&plicar % Prestablecido");
        ok_ = w.button("?OK", "&Aceptar").isDefault();
    }

    int Init() override {
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        const Decimal cost = DET.PRECOSUNI.get();
        current_ = INV.COSTOPRO.get();
        // Taken once, when the window opens, and used for every margin and price below. The cost
        // is not editable here, so the average does not have to be worked out again.
        average_ = averageCostAfterLine();
        preset_[0] = INV.UTILPRECIO1.get();
        preset_[1] = INV.UTILPRECIO2.get();
        preset_[2] = INV.UTILPRECIO3.get();
        // An exempt product gets a zero tax rate on the line. This has to come before the loop,
        // which uses that rate for the prices with tax.
        if (INV.EXENTO == 1) DET.IMPPOR = dec(Decimal());
        for (int i = 0; i < 3; ++i) {
            // With no cost there is nothing to measure a margin against, so prices and margins
            // start at zero. Otherwise the prices already in the line are kept and only their
            // margins are worked out over the new average.
            if (cost.isZero()) {
                price(i) = dec(Decimal());
                margin(i) = dec(Decimal());
            } else {
                margin(i) = dec(stock::utilityFromPrice(average_, price(i).get(), stock::UtilityRule::Entry));
            }
            withTax_[i] = stock::taxedPrice(price(i).get(), DET.IMPPOR.get());
        }
        Reset(true);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        // Moves what was typed from the screen into the bound fields. Everything below reads those
        // fields, so without this it would work with the values from before the edit.
        Update();
        // At most one of the nine entries matches the event. A match recalculates its own row and
        // returns; when none does, the loop runs out and the buttons are tried.
        for (int i = 0; i < 3; ++i) {
            if (f == price_[i]) {
                margin(i) = dec(stock::utilityFromPrice(average_, price(i).get(), stock::UtilityRule::Entry));
                withTax_[i] = stock::taxedPrice(price(i).get(), DET.IMPPOR.get());
            } else if (f == margin_[i]) {
                if (!marginTyped(i)) return level::Notify;
            } else if (f == taxed_[i]) {
                // Kept aside because withTax_ is overwritten two steps further down, and the
                // comparison needs the figure the user entered.
                const Decimal typed = withTax_[i];
                // Takes the tax out and rounds to cents: at 16 %, 116.00 becomes 116.00 / 1.16 =
                // 100.00.
                price(i) = dec((typed / (Decimal(1) + INV.IMPPOR.get() / Decimal(100))).round(2));
                margin(i) = dec(stock::utilityFromPrice(average_, price(i).get(), stock::UtilityRule::Entry));
                withTax_[i] = stock::taxedPrice(price(i).get(), INV.IMPPOR.get());
                // Rounding the price to cents means that not every total can be reached. At 16 %,
                // 10.04 gives a price of 8.66, and 8.66 plus 16 % is 10.0456. The user is told the
                // calculated figures, which stay in the fields, and the focus returns to the
                // entry.
                if (withTax_[i] != typed) {
                    const std::string tax(rt::clip(GLO.IDIMPUESTO.str()));
                    auto n = [](const Decimal& v) { return rt::format(rt::Value(v), "@n12.2"); };
                    const Decimal amount = withTax_[i] - price(i).get();
                    ui::Warn("El precio con " + tax + " indicado, no se corresponde al calculo de " +
                             (i == 0 ? tax : std::string("iva")) + " sobre el PVP.|Precio calculado      = " +
                             n(price(i).get()) + "|" + tax + (i == 0 ? " calculado = " : " calculado         = ") +
                             n(amount) + "|Precio + " + tax + " calculado= " + n(withTax_[i]));
                    Reset(true);
                    Select(taxed_[i]);
                    return level::Notify;
                }
            } else {
                continue;
            }
            Reset(true);
            return level::Benign;
        }
        if (f == preset_button_) {
            for (int i = 0; i < 3; ++i) {
                margin(i) = dec(preset_[i]);
                // Without an average no price can be derived, so the price stays as it is and the
                // margin is set to 100. This is the same outcome as in marginTyped.
                if (!average_.isZero())
                    price(i) = dec(stock::priceFromUtility(average_, preset_[i], GLO.REDONDEO));
                else
                    margin(i) = dec(Decimal(100));
                withTax_[i] = stock::taxedPrice(price(i).get(), DET.IMPPOR.get());
            }
            Reset(true);
            Select(ok_);
            return level::Notify;
        }
        if (f == ok_) {
            // What the warnings on the way in announced: nothing negative reaches the line.
            for (int i = 0; i < 3; ++i) {
                // The margin and the price are tested separately. A negative margin is set to 0
                // while its price, if not negative, stays as it was.
                if (margin(i).get().sign() < 0) margin(i) = dec(Decimal());
                if (price(i).get().sign() < 0) {
                    price(i) = dec(Decimal());
                    withTax_[i] = Decimal();
                }
            }
            SetResponse(ui::RequestCompleted);
            PostClose();
            return level::Notify;
        }
        return WindowManager::TakeAccepted();
    }

    int TakeSelected() override {
        remapKeys(Field());
        // The warnings come when the button is reached, before it is pressed, so the user can
        // still go back and correct. They do not block anything, and each appears once however
        // many of the three rows are negative.
        if (Field() == ok_) {
            bool negativePrice = false, negativeMargin = false;
            for (int i = 0; i < 3; ++i) {
                negativePrice = negativePrice || price(i).get().sign() < 0;
                negativeMargin = negativeMargin || margin(i).get().sign() < 0;
            }
            if (negativePrice) ui::Warn("Existen precios con monto negativo.");
            if (negativeMargin) ui::Warn("Existen porcentaje de utilidad en negativo.");
        }
        return WindowManager::TakeSelected();
    }

    int Kill() override {
        // The aliases set in remapKeys are not tied to this window. Left in place, Up, Down and
        // Esc would go on acting as Tab keys in the window underneath.
        for (int k : {key::UP, key::ESC, key::DOWN}) ui::clearKeyAlias(k);
        return WindowManager::Kill();
    }

private:
    // Up and Esc step back as Shift+Tab and Down goes on as Tab, except from
    // the first price; the prices with tax keep what is in force.
    void remapKeys(int f) {
        if (f == price_[0]) {
            for (int k : {key::UP, key::ESC, key::DOWN}) ui::clearKeyAlias(k);
            return;
        }
        const bool back = f == price_[1] || f == price_[2] || f == margin_[0] || f == margin_[1] || f == margin_[2] ||
                          f == preset_button_ || f == ok_;
        if (!back) return;
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
    }

    // Applies a typed margin to its price and returns false only when it was refused. The order of
    // the tests matters: a zero average is settled first, so the later cases can count on a cost
    // to work from.
    bool marginTyped(int i) {
        const Decimal m = margin(i).get();
        if (average_.isZero()) {
            margin(i) = dec(Decimal(100));
        } else if (m > Decimal::parse("99.99")) {
            // 99.99 is still accepted, while 100 is refused: the margin goes back to 0, the price
            // is untouched and the focus stays on the entry.
            margin(i) = dec(Decimal());
            Reset(true);
            Select(margin_[i]);
            return false;
        } else if (m.isZero()) {
            // A margin of zero sells at the average cost itself, without going through
            // priceFromUtility and its rounding setting.
            price(i) = dec(average_);
        } else if (m >= Decimal(1)) {
            price(i) = dec(stock::priceFromUtility(average_, m, GLO.REDONDEO));
        }
        // Every accepted margin ends here, so the price with tax follows the price even when that
        // was left unchanged.
        withTax_[i] = stock::taxedPrice(price(i).get(), DET.IMPPOR.get());
        return true;
    }

    Decimal average_, current_, withTax_[3], preset_[3];
    int price_[3] = {}, margin_[3] = {}, taxed_[3] = {}, preset_button_ = 0, ok_ = 0;
};

}  // namespace

// Works on the rows already in the DET and INV buffers. It reads and stores neither, so the caller
// must have the line and its product loaded before the call and has to store the line afterwards.
void CambioPrecio() {
    PriceChange w;
    w.Run();
}

}  // namespace clinora::purchases
