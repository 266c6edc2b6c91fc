#pragma once
// The warranty of a sales line (products with INV:GARANTIA, on the documents
// that keep serials): its days, and the end date they give from today.

#include "platform/ui/window.hpp"

namespace clinora::sales::lines::form {

class LineWarranty {
public:
    // Declares the "Garantía" group, hidden, in `w`.
    void declare(ui::Window& w);
    int days() const { return days_; }
    int ends() const { return ends_; }
    // The product in INV: has a warranty.
    static bool applies();
    // The group shown for such a product where the document keeps serials.
    void show(bool serialsKept);
    void hide();
    // The focus on the days, accepted on leaving (0 included).
    void ask();
    // The days keyed: the end date from today, or none once 0 is confirmed;
    // false when the user goes back to the days.
    bool take();

private:
    ui::Window* w_ = nullptr;
    int group_ = 0, days_ = 0, ends_ = 0;
};

}  // namespace clinora::sales::lines::form
