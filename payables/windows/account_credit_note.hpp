#pragma once
// The "Nota de &Crédito  " tab of the account window: a supplier's credit
// note keyed with its base, its VAT, second and third taxes and the VAT
// withheld, checked field by field as the focus moves on, and saved.
#include "payables/saving/saving.hpp"
#include "payables/windows/account_entry.hpp"
#include "payables/windows/account_parts.hpp"
#include "platform/ui/window.hpp"

namespace clinora::payables::accounts {

class CreditNoteTab : public DocumentTab {
public:
    CreditNoteTab(ui::Window& w, AccountHost& account, SentBack& sentBack) : DocumentTab(w, account, sentBack) {}
    void declare(int sheet);

    // A new credit note, registered on the working date.
    void prepare() override;
    // The checks of the fields before `f`, as the focus reaches it (all of them for
    // "&Aceptar"): every failure is said and moves the focus, and the later checks still run;
    // a zero amount before the base and a rate that is not configured end there. False when
    // the focus was sent back.
    bool checks(int f);
    // The tab's entries and buttons; false for any other control.
    bool accepted(int f);

private:
    // The rates the note starts from, and starts from again when its amount is keyed anew.
    void startRates();
    void recalc();
    void fromNet(bool net);
    void taxTyped(int f);
    void withholding();
    void save() override;

    TaxField vat_;
    int description_ = 0, description2_ = 0, registered_ = 0, days_ = 0, due_ = 0, net_ = 0, base_ = 0;
};

}  // namespace clinora::payables::accounts
