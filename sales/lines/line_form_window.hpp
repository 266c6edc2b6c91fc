#pragma once
// The sales line form "Detalle" of one kind (general or phone lines): a
// window over the parts of the line (the product, its price, the line's
// store, the product panel, the stock checks, the discount, the warranty, a
// kit's components, the phone-line data), each holding its own state. The
// form keeps the quantity, which ties them together, and dispatches its
// events and keys to the parts. What all document line forms share is
// core::DocumentLineForm's.
#include <optional>
#include <string>

#include "core/forms/document_line_form.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/lines/kit_components.hpp"
#include "sales/lines/line_discount.hpp"
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_parts.hpp"
#include "sales/lines/line_price.hpp"
#include "sales/lines/line_product.hpp"
#include "sales/lines/line_stock.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/line_storing.hpp"
#include "sales/lines/line_warranty.hpp"
#include "sales/lines/phone_line.hpp"
#include "sales/lines/product_panel.hpp"
#include "sales/lines/selected_serials.hpp"

namespace clinora::sales::lines::form {

inline rt::Decimal zero() { return rt::Decimal(0); }

class LineForm : public core::DocumentLineForm, LineHost {
public:
    // A line of `document`, which the form keeps.
    LineForm(const LineKind& kind, const LineContext& document);
    // Over the row of the document's list being keyed, where the document
    // window noted it (GLO:W 0: not known, the form opens over its owner).
    int Open() override;
    int Kill() override;
    void Update() override;
    int TakeEvent() override;
    int TakeSelected() override;
    int TakeAccepted() override;

private:
    // --- what the parts ask of the form (LineHost) ---
    ui::Window& screen() override { return window; }
    bool newLine() const override { return insert_; }
    void go(int field) override { Select(field); }
    int back(int field) override { return backTo(field); }
    void take(const rt::Decimal& quantity) override;
    int next() const override { return phoneData_ ? phoneData_->lineSale() : quantity_; }
    void noProduct() override { DocumentLineForm::noProduct(product_.description()); }
    void dropProduct() override { DocumentLineForm::dropProduct(); }

    // --- the screen and the line's opening (line_screen.cpp) ---
    void primeLine() override;
    void openLine(bool isNew) override;
    void addLineFields();
    void addKeys();
    void place();
    void showWarranty() { warranty_.show(serialsKept()); }
    DocumentKind doc() const { return document_.kind; }
    bool serialsKept() const;
    static bool isKit();

    // --- the keys and the code (line_form.cpp) ---
    int toTotals(int k);
    int phoneLeft();
    void codeEntered();

    // --- the quantity and its keys (line_quantity.cpp) ---
    void quantityEntered();
    void refuseQuantity(const std::string& message, const rt::Decimal& back = rt::Decimal(0));
    void quantityAccepted();
    // Leaving the quantity with Up, Down, Esc or Shift+Tab.
    int quantityLeft();
    // The serials of the line, then where it goes on: a price, a discount, a store.
    void afterStock(const rt::Decimal& q);
    int changeWarehouse(int f);
    int priceLevels(int f);
    bool serialsIncomplete() const;
    void priceOrDiscountEntered(int f);

    // --- the price, the discount, the warranty and the stores (line_stores.cpp) ---
    // A line whose total with its taxes would not fit its amounts is refused
    // with the value kept for correction in `field`.
    bool tooLarge(int field, std::string_view hint);
    void refusePrice(const std::string& message);
    void priceAccepted();
    void discountAccepted();
    void warrantyAccepted();
    void kitQuantity(const rt::Decimal& q);
    // One of the stores of the line; stored, the form closes, else it stays
    // open on the code, reporting no line added.
    void store(bool (LineStoring::*how)(bool) const);
    void finish(bool added);

    const LineKind& kind_;
    const LineContext document_;
    // The warehouse the line takes its stock from: the document's for a new
    // line, a kept line's own, or the one chosen in the stock window.
    std::string warehouse_;
    LineProduct product_;
    LinePrice price_;
    LineStoring storing_{kind_, document_, warehouse_};
    ProductPanel panel_;
    LineStock stock_{document_, warehouse_};
    LineDiscount discount_;
    LineWarranty warranty_;
    KitComponents kit_;
    std::optional<PhoneLineData> phoneData_;
    std::optional<SelectedSerials> chosenSerials_;  // with the phone-line data
    bool insert_ = true;
    int quantity_ = 0;
    rt::Decimal delivered_;  // a line taken from a delivery note: its quantity there
};

}  // namespace clinora::sales::lines::form
