#pragma once
// The "&Factura " tab of the account window: a supplier's invoice keyed with
// its three bases and their taxes, the second and third taxes and the VAT
// withheld, checked field by field as the focus moves on, and saved.
#include "payables/saving/saving.hpp"
#include "payables/windows/account_entry.hpp"
#include "payables/windows/account_parts.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

class InvoiceTab : public DocumentTab {
public:
    InvoiceTab(ui::Window& w, AccountHost& account, SentBack& sentBack) : DocumentTab(w, account, sentBack) {}
    void declare(int sheet);

    // A new invoice, registered and issued on the working date.
    void prepare() override;
    // The checks of the fields before `f`, as the focus reaches it (all of them for
    // "&Aceptar"). A missing number is said and the rest still checked; any other failure ends
    // there. False when the focus was sent back.
    bool checks(int f);
    // The tab's entries and buttons; false for any other control.
    bool accepted(int f);

private:
    // The rates the invoice starts from, and starts from again when its amount is keyed anew.
    void startRates();
    void recalc();
    void fromNet();
    void fromBases();
    void taxTyped(int f);
    void withholding();
    void save() override;

    Decimal baseA_, baseB_, baseC_, appliedA_, appliedB_, appliedC_, withholdingRate_;
    TaxField taxA_, taxB_, taxC_;
    int description_ = 0, registered_ = 0, issued_ = 0, days_ = 0, due_ = 0, net_ = 0, baseAEntry_ = 0, baseBEntry_ = 0,
        baseCEntry_ = 0;
};

}  // namespace clinora::payables::accounts
