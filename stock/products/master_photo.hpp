#pragma once
// The product master form's photo: the image of INV:FOTO, enlarged, chosen
// from a file or taken with the station's camera under the product's code.
#include "stock/products/master_screen.hpp"

namespace clinora::stock::master {

class Photo {
public:
    explicit Photo(const Screen& screen) : screen_(screen) {}

    // The image and its buttons; the purchase's form cannot enlarge it.
    // `enlarge`: the "Ampliar imagen" button, which the purchasing form has not;
    // that form tells what "Buscar imagen" does instead.
    void declare(int parent, bool enlarge = true);
    void show();
    // The button `f` pressed (without a code the focus goes to `code`); 0 when `f` is none of them.
    int accept(int f, int code);
    int enlarge();

private:
    int find();
    int take(int code);

    const Screen& screen_;
    int image_ = 0, enlarge_ = 0, find_ = 0, shoot_ = 0;
};

}  // namespace clinora::stock::master
