#pragma once
// The general sales document window: its header (customer, a casual buyer's
// data, salesperson, price level, warehouse, claim number), the lines with
// the totals by tax rate, the imports, the held invoices and the hand-over to
// the totals windows, on the sales windows' base. Its members are defined by
// concern in window.cpp (events, rights, the product panel), header.cpp (the
// declaration), customer.cpp (the customer and the look-ups) and
// documents.cpp (new documents, lines, totals, imports); the product panel,
// the totals panel and the casual buyer's entries are parts of their own.
#include <cstdint>
#include <string>

#include "platform/rt/decimal.hpp"
#include "sales/document/casual_buyer.hpp"
#include "sales/document/info_panel.hpp"
#include "sales/document/totals_panel.hpp"
#include "sales/keying/document_window.hpp"

namespace clinora::sales::document {

class DocumentWindow : public keying::SalesDocumentWindow {
public:
    DocumentWindow();
    int TakeEvent() override;
    int TakeNewSelection() override;

private:
    // --- opening, closing, the window's own events -------------------------------

    void opening() override;
    void opened(bool) override;
    void closing() override;
    int selected(int f) override;
    int accepted(int f) override;
    bool shortTotalPressed() const override;
    bool customerFree() const override;
    int keyFirst(int f, int k) override;
    int fieldKey(int f, int k) override;

    // The casual buyer's entries: up and down between them.
    int casualKey(int f, int k);

    // --- declaration ------------------------------------------------------------

    keying::HeaderLook headerLook() const override;
    int headerParent(ui::Window& w) override;

    // The new-customer button and the casual buyer's data, hidden until one is chosen.
    void customerDeclared(ui::Window& w, int head) override;
    void headerDeclared(ui::Window& w, int head) override;
    void declareList();

    void declareCommands();

    // --- small helpers -------------------------------------------------------------

    int refuse(const std::string& text, int focus);
    void readRates();

    // The user's restrictions, the same for every document (the first and the next).
    void applyRights();

    // --- documents -----------------------------------------------------------------

    // Discards the open document and starts the next. False when the window
    // must close (parameters unreadable, counter exhausted, a fixed customer,
    // salesperson or warehouse missing).
    bool startNewDocument() override;
    bool keepsLines() override;

    // The number the save will take, shown; false at the end of the counter.
    bool takeCounterShown();

    // The user's fixed customer, salesperson, warehouse and price level.
    bool applyFixedValues();
    int customerCodeEntered() override;

    // After a stored document (and the first one of a user with a fixed customer).
    int afterSave();

    // --- the customer ------------------------------------------------------------------

    void showCasual(bool on);
    std::int32_t customerPriceLevel(Origin from) const override;
    bool priceLevelFree() const override;
    bool salespersonFree() const override;
    rt::Icon customerAlertIcon() const override;

    // A customer whose name begins with "?" is a casual buyer: his data is typed on the document.
    bool customerTaken() override;

    // The customer in PRO: loaded and the focus on (the casual name or the
    // salesperson), or, when none was chosen, the code emptied.
    int chosen(bool found, Origin from);
    int customerTyped(const std::string& code) override;
    int customerListed(bool completed) override;

    // The add button (the form by DCT:CARGACLIRAP), Insert and Ctrl+Insert (the complete form).
    int addCustomer(bool complete);

    // The casual buyer's data is complete: on to the salesperson.
    int casualDone();

    // A casual buyer needs name, fiscal id and address before the header goes on.
    int casualRefusal(bool address);
    int salespersonSelected();
    int priceSelected();
    int warehouseSelected();

    // --- look-ups ------------------------------------------------------------------------

    int salespersonRefused(bool button) override;
    int warehouseRefused(bool button) override;

    // The salesperson list starts on the code typed.
    int lookUpClaim(bool button);

    // --- the lines ------------------------------------------------------------------------

    std::string automaticServiceCode() const override;
    bool vatByRate() const override;
    void showTotals(const keying::LineTotals& t) override;
    void enteringLines() override;
    int linesEntered() override;
    void lineDeleted() override;

    // --- totalling ------------------------------------------------------------------------

    void totalling() override;
    bool warnsOfStock(keying::Mode m) const override;
    void beforeTotals() override;
    void totalsWindowClosed() override;
    void automaticServiceWarnings();

    // The header amounts for the totals window, on `base`.
    void prepareHeader(bool onGross) override;
    int stored(const std::string&, const saving::Totalled& sale) override;
    int heldEnds(Held how) override;
    void documentClosed() override;
    int newDocumentField() override;
    keying::CurrencyAmounts currencyAmounts() const override;

    // --- imports ------------------------------------------------------------------------------

    int importRefused(keying::Source kind) override;
    bool takesImportedHeader() const override;
    void importedCustomer() override;
    int imported(keying::Source kind, const keying::EarlierDocument& chosen) override;

    // --- the product panel ------------------------------------------------------------------

    // The highlighted line's product code, "" without lines.
    std::string highlightedProduct();
    void showHighlightedProduct();
    int toggleInfo();
    void leaving() override;

    // controls
    int regimeText_ = 0, locator_ = 0, automatic_ = 0, head_ = 0;
    ProductPanel panel_;
    TotalsPanel totalsPanel_;
    int addCustomer_ = 0, claim_ = 0, claimList_ = 0;
    CasualBuyer buyer_;
    int orders_ = 0, deliveryNotes_ = 0, invoices_ = 0, buttons_ = 0, info_ = 0, commandSheet_ = 0;
    bool receivablesRight_ = false;
    // shown values
    std::string regime_, locatorText_;
    // state
    bool leaving_ = false, headerSettled_ = false;
    bool autoInsertDone_ = false;
};

}  // namespace clinora::sales::document
