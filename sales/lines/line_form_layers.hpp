#pragma once
// The sales line form "Detalle" in layers, one concern each, every layer
// calling only those below it: the screen and its opening, the price,
// discount and warranty steps with the three stores, the quantity with its
// stock and serial checks, and on top the product's search with the keys
// table. What all document line forms share is core::DocumentLineForm's.
#include <array>
#include <string>

#include "core/forms/document_line_form.hpp"
#include "platform/rt/decimal.hpp"
#include "sales/lines/line_form.hpp"
#include "sales/lines/line_rules.hpp"
#include "sales/lines/line_store.hpp"

namespace clinora::sales::lines::form {

// The side windows in force (setLineWindows).
LineWindows& windows();
inline rt::Decimal zero() { return rt::Decimal(0); }

// The controls, the opening of the line (a new one primed, a kept one shown
// with its product), the product panel and what the steps ask of the
// document and the product.
class LineScreen : public core::DocumentLineForm {
public:
    explicit LineScreen(bool phone);
    // Over the row of the document's list being keyed, where the document
    // window noted it (GLO:W 0: not known, the form opens over its owner).
    int Open() override;
    int Kill() override;
    void Update() override;
    int TakeEvent() override;

protected:
    void primeLine() override;
    void openLine(bool isNew) override;

    void addLineFields();
    void addPanel();
    void place();
    void showMode();
    void refreshPanel();
    void showWarranty();

    DocumentKind doc() const { return currentDocument(); }
    static bool invoiceOrNote();
    static bool serialsKept();
    static bool isKit();
    static bool hasWarranty();
    bool noPricesNote() const;

    PriceContext priceContext() const;
    void applyProposal(const Proposal& p);

    bool phone_;
    bool insert_ = true, openProduct_ = false, short_ = false, componentsWritten_ = false, stored_ = false;
    int code_ = 0, mode_ = 0, description_ = 0, quantity_ = 0, price_ = 0, discount_ = 0, warranty_ = 0, days_ = 0;
    int costs_ = 0, scalePrompt_ = 0, scaleName_ = 0, ok_ = 0, cancel_ = 0;
    int lineSale_ = 0, contract_ = 0, phoneNo_ = 0;
    std::string discountText_ = "0.00";
    rt::Decimal proposed_, delivered_, stock_;
    std::array<rt::Decimal, 3> withTax_{};
    std::array<rt::Decimal, 2> costWithTax_{};
    BarcodeLayout layout_;
};

// The price, the discount and the warranty days, the line's provider or
// salesperson with their commission, a kit's components, and the three
// stores (direct, after the discount or the warranty, at price 0).
class LineStores : public LineScreen {
public:
    using LineScreen::LineScreen;

protected:
    // A line whose total with its taxes would not fit its amounts is refused
    // with the value kept for correction in `field`.
    bool tooLarge(int field, std::string_view hint);
    void refusePrice(const std::string& message);
    void withoutDiscountRight();
    void priceAccepted();
    void discountAccepted();
    // The days are always accepted on leaving, 0 included.
    void toWarranty();
    void warrantyAccepted();

    void setTransactionType();
    // The line as the discount step leaves it for the store.
    void prepareLine();
    void providerAndSalesperson();
    void kitQuantity(const rt::Decimal& q);

    void finish(bool added);
    // A store that failed says so, reports no line added, and keeps the form open on the code.
    bool write(const char* addPrefix);
    void directStore();
    void storeAfterDiscount();
    void zeroPriceStore();
};

// The quantity and its checks in their order, the stock of the line's
// warehouse, its serials, and the keys on the quantity and the price
// (F5 price levels, F6 warehouse; F4 is the base's extended text).
class LineQuantity : public LineStores {
public:
    using LineStores::LineStores;

protected:
    void quantityEntered();
    // Phone-line data: a line sale needs its contract and phone numbers.
    bool phoneDataGiven(int where);
    void refuseQuantity(const std::string& message, const rt::Decimal& back = rt::Decimal(0));
    void quantityAccepted();
    // Leaving the quantity with Up, Down, Esc or Shift+Tab.
    int quantityLeft();
    // The serials of the line, then where it goes on: a price, a discount, a store.
    void afterStock(const rt::Decimal& q);

    bool lineShort();
    void availabilityCheck();
    bool warehouseChanged() const;
    void dropSerialsIfSerial();
    // The stock checks of invoices and delivery notes; false when the quantity is refused.
    bool stockAllows();
    int changeWarehouse(int f);

    int priceLevels(int f);

    bool serialsIncomplete() const;
    void priceOrDiscountEntered(int f);
};

}  // namespace clinora::sales::lines::form
