#pragma once
// What the parts of the sales line form ask of the form itself: the few calls
// they make back into it. Each concern of the line is a part of its own (the
// product, the price, the store); the form holds them and dispatches its
// events to them.
#include "platform/rt/decimal.hpp"
#include "platform/ui/window.hpp"

namespace clinora::sales::lines::form {

class LineHost {
public:
    virtual ui::Window& screen() = 0;
    // The line is new (not a kept one being changed).
    virtual bool newLine() const = 0;
    // The focus to `field`.
    virtual void go(int field) = 0;
    // A value refused: the line is checked again from `field`.
    virtual int back(int field) = 0;
    // The product found (in INV:) taken into the line with `quantity`: its
    // price offered, its stock and warranty shown.
    virtual void take(const rt::Decimal& quantity) = 0;
    // Where the line goes once its product is taken.
    virtual int next() const = 0;
    // No code: on a changed line the description opens for a line without product.
    virtual void noProduct() = 0;
    // No product of that code: it leaves the line and the screen.
    virtual void dropProduct() = 0;

protected:
    ~LineHost() = default;
};

}  // namespace clinora::sales::lines::form
