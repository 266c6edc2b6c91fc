#pragma once
// The sales line form "Detalle" of one kind (general or phone lines): the
// line's own fields and the steps from its code to its store, over the parts
// it holds (the product's search, the product panel, the stock checks, the
// discount, the warranty, a kit's components, the phone-line data). What all document line forms share is
// core::DocumentLineForm's.
#include <optional>
#include <string>
#include <string_view>

#include "core/forms/document_line_form.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/lines/kit_components.hpp"
#include "sales/lines/line_discount.hpp"
#include "sales/lines/line_kind.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_stock.hpp"
#include "sales/lines/line_store.hpp"
#include "sales/lines/line_warranty.hpp"
#include "sales/lines/phone_line.hpp"
#include "sales/lines/product_panel.hpp"
#include "sales/lines/product_search.hpp"

namespace clinora::sales::lines::form {

inline rt::Decimal zero() { return rt::Decimal(0); }

class LineForm : public core::DocumentLineForm {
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
    // --- the screen and the line's opening (line_screen.cpp) ---
    void primeLine() override;
    void openLine(bool isNew) override;
    void addLineFields();
    void addKeys();
    void place();
    void showWarranty() { warranty_.show(serialsKept()); }
    // Where the line goes once its product is taken.
    int afterProduct() const { return phoneData_ ? phoneData_->lineSale() : quantity_; }

    DocumentKind doc() const { return document_.kind; }
    bool serialsKept() const;
    static bool isKit();
    bool noPricesNote() const;
    PriceContext priceContext() const;
    void applyProposal(const Proposal& p);

    // --- the product (line_form.cpp) ---
    int toTotals(int k);
    int switchMode();
    int listAll();
    int quickCode(int k);
    int lastProduct();
    int search(int k);
    int phoneLeft();
    void blankSearch();
    bool kitOnReturn();
    void fillLine(const rt::Decimal& quantity);
    void codeEntered();
    void codeAccepted(bool fromScreen = true);
    void descriptionAccepted();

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
    void setTransactionType();
    // The line as the discount step leaves it for the store.
    void prepareLine();
    void kitQuantity(const rt::Decimal& q);
    void finish(bool added);
    // A store that failed says so, reports no line added, and keeps the form open on the code.
    bool write(const char* addPrefix);
    void directStore();
    void storeAfterDiscount();
    void zeroPriceStore();

    const LineKind& kind_;
    const LineContext document_;
    ProductSearch search_;
    ProductPanel panel_;
    LineStock stock_{document_};
    LineDiscount discount_;
    LineWarranty warranty_;
    KitComponents kit_;
    std::optional<PhoneLineData> phoneData_;
    bool insert_ = true, openProduct_ = false;
    int code_ = 0, description_ = 0, quantity_ = 0, price_ = 0;
    rt::Decimal proposed_, delivered_;
};

}  // namespace clinora::sales::lines::form
