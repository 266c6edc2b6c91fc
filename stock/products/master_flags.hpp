#pragma once
// The product master form's flags and what they show: serials and their
// warranty, the kit and its components, the price scales, the sales
// commissions per product, the bar code that carries a measure; with the
// rules between them (a kit has no serials and is never generic).
#include <array>

#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class Flags {
public:
    explicit Flags(const Screen& screen) : screen_(screen) {}

    // The standard edition's flags of tab 1, with the maker's code and "¿Activo?".
    void declareStandard(int general);
    // The price scales and the sale commissions per product, with their check boxes.
    void declareSaleTerms(int general);
    // The medical edition's kit check, and the kit's components button (hidden).
    void declareKit(int general);
    void declareComponents(int general);
    // What a purchase line's product carries: serials, warranty, commission by amount.
    void declarePurchase(int general);

    // A kit keeps no serials: true for a kit.
    static bool settleKit();
    // The checks shown for the flags (before the stock's part), then the parts they open.
    void showChecks(bool kit, bool serials);
    void showTerms(bool kit, bool serials);
    // The purchase's warranty follows its serials.
    void showWarranty();
    // A product's kit and serial flags are settled when it is created.
    void lockSettled();

    // `f` is one of the flags whose change shows or hides a part.
    bool isFlag(int f) const;
    // The kit check ticked on a generic product ("?" description): refused and cleared.
    bool refusesKit(int f) const;
    // Each price scale runs upwards; a reversed one is cleared and keyed again.
    bool checkScales();
    // What the flags leave in the record as it is saved.
    static void settle();

    int serial() const { return serialCheck_; }
    int warranty() const { return warranty_; }
    int kit() const { return kitCheck_; }
    int commission() const { return commissionCheck_; }
    int components() const { return components_; }

private:
    const Screen& screen_;
    std::array<int, 3> scaleFrom_{};
    int serialCheck_ = 0, warranty_ = 0, kitCheck_ = 0, scalesCheck_ = 0, scales_ = 0, commissionCheck_ = 0,
        commissions_ = 0, barcodeCheck_ = 0, decimals_ = 0, components_ = 0;
};

}  // namespace clinora::stock::master
