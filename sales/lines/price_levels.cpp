/*
 * Shows three price levels of the product in INV: and writes the one under the cursor into DET:.
 * The constructor copies the prices and works out the amounts with tax, and the window then shows
 * those copies. Up and Down only move the focus between the selectors; the focus event is what
 * calls choose(), which sets the line's price and level and repaints the names. Both INV: and DET:
 * must therefore be loaded before Precios() is called.
 */
#include "sales/lines/price_levels.hpp"

#include <array>

#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/inventml.hpp"
#include "core/dictionary/globals.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::sales::lines {

using namespace core;
namespace key = ui::key;

namespace {

constexpr std::int32_t kNavy = 8388608;
constexpr std::int32_t kBlack = 0;

class PriceLevels : public ui::WindowManager {
public:
    PriceLevels() : WindowManager("Precios") {
        ui::Window& w = window;
        w.props().title = "Cambio precio";
        w.props().rect = {0, 0, 240, 140};
        const std::array<const std::string*, 3> titles{&GLO.TITPRECIO1.str(), &GLO.TITPRECIO2.str(),
                                                       &GLO.TITPRECIO3.str()};
        const std::array<rt::Decimal, 3> prices{INV.PRECIO1.get(), INV.PRECIO2.get(), INV.PRECIO3.get()};
        // The selectors come first in the tab order.
        for (std::size_t i = 0; i < 3; ++i) {
            // The selectors are there to receive the focus. The value bound to them in entry_ is
            // not read by the window.
            selector_[i] = w.entry("?LOC:ENTRADA" + std::to_string(i + 1), "@n3b").use(entry_[i]);
            // Up and Down are alerted so that they arrive at TakeAlertKey(). The selectors are
            // hidden unless DCT:CAMBIARPRECIO is 1.
            w.ref(selector_[i]).alert(key::UP).alert(key::DOWN).hidden(DCT.CAMBIARPRECIO != 1);
        }
        w.prompt("?Prompt:Precio", "Precio");
        w.prompt("?Prompt:PrecioIva", "Precio + " + std::string(rt::clip(GLO.IDIMPUESTO.str())));
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            price_[i] = prices[i];
            // A price of 200 with a rate of 19 gives 200 + 200 * 19 / 100 = 238. Three decimals
            // are kept, though the picture shows two.
            withTax_[i] = (prices[i] + prices[i] * INV.IMPPOR.get() / rt::Decimal(100)).round(3);
            name_[i] = w.string("?LOC:NOMBRE" + n).text(std::string(rt::clip(*titles[i])));
            w.string("?INV:PRECIO" + n).picture("@n15.2").use(price_[i]);
            w.string("?LOC:SALDO" + n).picture("@n15.2b").use(withTax_[i]);
        }
        ok_ = w.button("?Aceptar", "&Aceptar").isDefault();
    }

    int Init() override {
        const int rc = WindowManager::Init();
        // The focus is set only when the base class has opened the window without trouble;
        // otherwise its result goes back untouched.
        if (rc == ui::level::Benign) Select(selector_[0]);
        return rc;
    }

    int TakeSelected() override {
        for (std::size_t i = 0; i < 3; ++i)
            if (Field() == selector_[i]) choose(i);
        return ui::level::Benign;
    }

    int TakeAlertKey() override {
        for (std::size_t i = 0; i < 3; ++i) {
            if (Field() != selector_[i]) continue;
            // Adding 2 modulo 3 is a step back that does not go below zero: from index 0 it gives
            // 2, from 2 it gives 1. Down wraps the other way, from 2 to 0.
            if (KeyCode() == key::UP)
                Select(selector_[(i + 2) % 3]);
            else if (KeyCode() == key::DOWN)
                Select(selector_[(i + 1) % 3]);
            else
                return WindowManager::TakeAlertKey();
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

    int TakeAccepted() override {
        // The line already carries the chosen level by now, so accepting has only to close the
        // window.
        if (Field() == ok_) PostClose();
        return WindowManager::TakeAccepted();
    }

private:
    void choose(std::size_t i) {
        // The line takes the price without tax. The level is stored counting from 1, so the
        // selector at index 1 stores 2 in DET:PRECIO.
        DET.PRECOSUNI = rt::Value(price_[i]);
        DET.PRECIO = int(i) + 1;
        for (std::size_t j = 0; j < 3; ++j) {
            ui::ControlState& c = window.control(name_[j]);
            c.font.bold = j == i;  // weight 700 against 400
            c.fontColor = j == i ? kNavy : kBlack;
        }
    }

    std::array<int, 3> selector_{}, name_{};
    std::array<std::uint8_t, 3> entry_{};
    std::array<rt::Decimal, 3> price_{}, withTax_{};
    int ok_ = 0;
};

}  // namespace

void Precios() {
    PriceLevels w;
    w.Run();
}

}  // namespace clinora::sales::lines
