#pragma once
// The product master form's stock in the five warehouses: each one's code and
// name, its stock with the product's unit, its location and the button of its
// serials (whose count is its stock), and the total over them.
#include <array>
#include <string>

#include "stock/products/master_screen.hpp"
#include "stock/products/pricing.hpp"

namespace clinora::stock::master {

class Warehouses {
public:
    // A new product's serials wait under the code left in `serialsOf`.
    Warehouses(const Screen& screen, std::string& serialsOf) : screen_(screen), serialsOf_(serialsOf) {}

    void declare(int tab);
    // The gym's one stock, shown and never typed.
    void declareShown(int general);
    void lockShown() { screen_.window().disable(stock_[0]); }

    // The warehouses' names (or "Desconocido").
    void read();
    // The warehouse (0 to 4) whose serial button is `control`, or -1.
    int serialButtonOf(int control) const;
    // The warehouse's serials; without a code the focus goes to `code`.
    int serials(int warehouse, int code);
    // Serials and kits lock the typed stock; a kit keeps none.
    void show(bool serials, bool kit);
    // What the stock says about the record being saved; the save goes on.
    static void warnOnSave(const ProductPrices& prices);
    void sum();

private:
    const Screen& screen_;
    std::string& serialsOf_;
    std::array<std::string, 5> code_, name_;
    std::array<int, 5> stock_{}, serialButton_{};
    Decimal total_;
    int group_ = 0;
};

}  // namespace clinora::stock::master
