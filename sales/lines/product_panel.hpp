#pragma once
// The sales line form's product panel: what the product in INV: holds
// (references, prices with and without tax, its stock) and, to whom the
// station shows them, its costs; on the medical invoice the customer's fee
// scale.
#include <array>

#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"
#include "sales/lines/line_kind.hpp"

namespace clinora::sales::lines::form {

class ProductPanel {
public:
    // Declares the "Producto" and "Costos" groups in `w`.
    void declare(ui::Window& w, const LineKind& kind);
    // At the line's opening: the costs and the fee scale shown as the station
    // and the document say.
    void open();
    // The product's stock over every warehouse, as the line last read it.
    void showStock(const rt::Decimal& stock) { stock_ = stock; }
    // The amounts with tax computed again from INV:, and the window shown.
    void refresh();

private:
    ui::Window* w_ = nullptr;
    int costs_ = 0, scalePrompt_ = 0, scaleName_ = 0;
    bool scale_ = false;
    rt::Decimal stock_;
    std::array<rt::Decimal, 3> withTax_{};
    std::array<rt::Decimal, 2> costWithTax_{};
};

}  // namespace clinora::sales::lines::form
