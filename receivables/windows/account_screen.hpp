#pragma once
// "Cuentas por cobrar" in layers, each calling only those below it: the
// screen (the customer's header, every tab's controls, the lists and the
// state they show), the entry of invoices and debit notes (their amounts,
// checks, saves and reprints), and on top the window's events, the
// customer, the movements, the payments and credit notes, the bills of
// exchange and the ageing (account_window.cpp).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "receivables/account/account.hpp"
#include "receivables/saving/saving.hpp"

namespace clinora::receivables::accounts {

// The seven ageing amounts: caption, tip and the bucket each lists.
struct AgeAmount {
    const char* caption;
    const char* tip;
    char bucket;
    Decimal Ageing::*value;
};
inline const AgeAmount kAges[] = {
    {"Por Vencer :", "Doble Click para mostrar documentos por Vencer", '0', &Ageing::notDue},
    {"Vencido :", "Doble Click para mostrar documentos Vencidos", '*', &Ageing::overdue},
    {"A 30 días :", "Doble Click para mostrar documentos a 30 días", '1', &Ageing::days30},
    {"A 60 días :", "Doble Click para mostrar documentos a 60 días", '2', &Ageing::days60},
    {"A 90 días :", "Doble Click para mostrar documentos a 90 días", '3', &Ageing::days90},
    {"A 120 días :", "Doble Click para mostrar documentos a 120 días", '4', &Ageing::days120},
    {"A mas de 120 días :", "Doble Click para mostrar documentos a mas de 120 días", '5', &Ageing::over120},
};

class AccountScreen : public ui::BrowseWindow {
public:
    AccountScreen();

protected:
    // The tab brought forward: what it shows and where the focus goes.
    virtual void tabChosen(int tab) = 0;

    ui::ControlRef field(const char* prompt, const std::string& name, const char* picture, int parent);

    void display(const char* prompt, const std::string& name, const char* picture, int parent,
                 std::function<std::string()> value);

    void header();

    void movementTab();

    void invoiceTab();

    void heading(int parent);

    // One line of a tax table at row y: its name, its base (when it has its
    // own), rate and amount. The ids go to `ids` (name, rate, amount) when
    // given, so the line can be shown and hidden whole. Returns the base's id.
    int taxLine(int parent, int y, const std::string& name, const std::string& baseName, Decimal* base,
                const std::string& rateName, Decimal& rate, const std::string& amountName, Decimal& amount,
                std::vector<int>* ids);

    // From row `y` of a document's tax table: the second and third taxes, the
    // tax withheld (its ids into `withholding`) and the document's total. The
    // controls' names carry the tab's `suffix` ("?LOC:PORIMP" suffix "2").
    void otherTaxLines(int taxes, int y, const std::string& suffix, KeyedDocument& d, std::vector<int>& withholding,
                       const char* totalCaption);

    void debitNoteTab();

    // The Pago o Abono tab, or with `credit` the Nota de Crédito tab.
    void markTab(bool credit);

    void billsTab();

    void ageingTab();

    bool loaded() const;

    void refreshMovements();

    void chooseTab(int tab);

    // --- state ---
    std::vector<const core::FileHandle*> opened_;
    bool tabSwitched_ = false;  // the focus moving because a tab came forward
    int sheet_ = 0, code_ = 0, search_ = 0, newCustomer_ = 0, currency_ = 0, close_ = 0;
    int tabMovements_ = 0, tabInvoice_ = 0, tabDebit_ = 0, tabPayment_ = 0, tabCredit_ = 0, tabBills_ = 0,
        tabAgeing_ = 0;
    std::unique_ptr<ui::BrowseClass> movements_, payments_, credits_;
    MovementRow row_;
    MovementTotals totals_;
    std::string name_;
    bool credit_ = false;
    Decimal rateA_, rateB_, rateC_;
    int debitFirst_ = 0;
    int print_ = 0, reprint_ = 0, dueChange_ = 0, change_ = 0, newDuePrompt_ = 0, newDue_ = 0;
    int newDueValue_ = 0;
    std::string dueControl_;
    std::vector<int> tax2Controls_, tax3Controls_, withholdingControls_, debitWithholdingControls_;
    // Factura
    KeyedDocument inv_;
    std::string numberValue_, salespersonValue_, descriptionValue_, classifierValue_;
    int issueValue_ = 0, daysValue_ = 0, dueValue_ = 0;
    std::uint8_t bookValue_ = 0;
    int number_ = 0, salesperson_ = 0, issue_ = 0, days_ = 0, due_ = 0, classifier_ = 0, net_ = 0, base_[3] = {},
        tax_[3] = {}, withholdingRate_ = 0, withheld_ = 0, acceptInvoice_ = 0, cancelInvoice_ = 0;
    // Nota de Débito
    KeyedDocument debit_;
    std::string debitNumber_, classifier1Value_;
    int debitIssueValue_ = 0, debitDaysValue_ = 0, debitDueValue_ = 0, debitCopies_ = 0;
    std::uint8_t debitBook_ = 0;
    int debitIssue_ = 0, debitDays_ = 0, debitDue_ = 0, classifier1_ = 0, debitBase_ = 0, debitTax_ = 0,
        debitWithholdingRate_ = 0, debitWithheld_ = 0, reprintDebit_ = 0, acceptDebit_ = 0, cancelDebit_ = 0;
    // Pago o Abono, Nota de Crédito
    std::int64_t number_shown_ = 0;
    int markPayment_ = 0, totalPayment_ = 0, reprintReceipt_ = 0, cancelPayment_ = 0, advanceNote_ = 0,
        reprintCredit_ = 0, markCredit_ = 0, billsFromCredit_ = 0, changeBill_ = 0, totalCredit_ = 0, cancelCredit_ = 0;
    // Giros
    std::vector<Bill> bills_;
    int billCountValue_ = 0, billIssueValue_ = 0, billDaysValue_ = 0, billFirstValue_ = 0;
    Decimal billTotalValue_;
    std::string billDescription_, billCollector_;
    std::uint8_t printBillsValue_ = 0;
    int billCount_ = 0, billDescriptionField_ = 0, billIssue_ = 0, billDays_ = 0, billFirst_ = 0, billTotal_ = 0,
        collector_ = 0, printBills_ = 0, billList_ = 0, acceptBills_ = 0, cancelBills_ = 0, billEntries_ = 0;
    // The lists' popup menu: an invoice's lines, or the marking of a document.
    int popup_ = 0, detailItem_ = 0, markItem_ = 0, popupList_ = 0;
    // Saldos
    Ageing ageing_;
    int ageButtons_[7] = {}, ageList_ = 0;
};

class AccountDocuments : public AccountScreen {
protected:
    // --- Factura, Nota de Débito ---

    void prepareInvoice();

    // The taxes follow their bases; the withholding follows the taxes.
    void computeInvoice();

    int invoiceAccepted(int f);

    bool duplicateInvoice();

    void pickSalesperson(std::string& target);

    void prepareDebitNote();

    void computeDebitNote();

    int debitNoteAccepted(int f);

    // The station's last document of a kind printed again.
    void reprintLast(int code, const char* format);
};

}  // namespace clinora::receivables::accounts
