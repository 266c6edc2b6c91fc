#pragma once
// The account window of one supplier in layers, each calling only those
// below it: the screen (the controls of every tab, the lists and the state
// they show), the entry of invoices and credit notes (their amounts, taxes,
// checks and saves), and on top the window's events, the supplier, the
// payments, the due date, the bills of exchange and the ageing
// (account_window.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/products/info/common.hpp"
#include "payables/account/account.hpp"
#include "payables/saving/saving.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"

namespace clinora::payables::accounts {

// One tax entry of a document tab: its text and the number it stands for.
struct TaxField {
    std::string text = "0.00";
    Decimal value, rate;
    int control = 0;
    void set(const Decimal& amount) {
        value = amount.round(2);
        text = shown(value);
    }
    void clear() {
        value = Decimal(0);
        rate = Decimal(0);
        text = "0.00";
    }
};

class AccountScreen : public core::info::CalculatorList {
public:
    int code, lookup, header, sheet, tabMoves, tabInvoice, tabCredit, tabPay, tabDebit, tabAgeing;
    int moves, statement, reprint, dueButton, duePrompt, dueEntry, modify, leave, currency;
    // invoice tab
    int invNumber, invControl, invDescription, invClassifier, invRegistered, invIssued, invDays, invDue, invNet,
        invBaseA, invBaseB, invBaseC, invAccept, invCancel, invBook, invFinance, invLookup;
    TaxField taxA, taxB, taxC, tax2, tax3, withheld;
    // credit-note tab
    int ncNumber, ncDescription, ncDescription2, ncRegistered, ncDays, ncDue, ncNet, ncBase, ncAccept, ncCancel;
    int ncFinance, ncClassifier, ncLookup, ncControl, ncBook;
    TaxField ncVat, ncTax2, ncTax3, ncWithheld;
    // payment and debit-note tabs
    int payList, payChange, payTotal, payCancel, ndList, ndChange, ndTotal, ndAdvance, ndCancel;
    // the one-item menus of a right click on the lists
    int movesMenu, movesDetail, payMenu, payModify, ndMenu, ndModify;
    // bills of exchange
    int tabBills, billCount, billDescription, billIssued, billDays, billFirst, billTotal, billList, billAccept,
        billChange = 0, billCancel, billHelp;
    // ageing
    int agedSummary, agedList;

    AccountScreen();

protected:
    struct BillsValues {
        int count = 0, days = 0, issued = 0, first = 0;
        std::string description;
        Decimal total;
    };

    // A prompt and its entry on a tab, bound to `var`.
    template <class V>
    static int promptedEntry(ui::Window& w, int tab, const char* name, const char* caption, const char* picture, V& var,
                             int chars) {
        w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
        if constexpr (std::is_same_v<V, std::string>)
            return int(w.entry(name, picture, tab).use(var, std::size_t(chars)));
        else
            return int(w.entry(name, picture, tab).use(var));
    }

    // A total under its caption; with `column`, in that column of a band.
    void total(int tab, const std::string& name, const char* caption, Decimal& value, int column = 0);

    std::unique_ptr<ui::BrowseClass> documentList(int list, const char* issued, const char* balance,
                                                  const char* amount);

    bool loaded() const;

    void billsTab(ui::Window& w);

    int taxEntry(ui::Window& w, int tab, const char* name, const char* caption, TaxField& t);

    void invoiceTab(ui::Window& w);

    void creditTab(ui::Window& w);

    // A popup menu of one item, shown by a right click on `list`.
    int listMenu(ui::Window& w, int list, const char* name, const char* item, int& itemId);

    // The classifier, fiscal control number and purchase-book box of a document tab.
    int financeGroup(ui::Window& w, int tab, const char* suffix, std::string& classifier, std::string& control,
                     std::uint8_t& book, int& classifierId, int& lookupId, int& controlId, int& bookId);

    std::unique_ptr<ui::BrowseClass> movesBrowse_, payBrowse_, ndBrowse_;
    MovementRow row_;
    AccountTotals totals_;
    Decimal movement_, balance_, toPay_, base_, marked_;
    Ageing ageing_;
    BillsValues bills_;
    std::vector<Bill> series_;
    int billsShown_ = 0;
    Decimal billsSum_;
    std::string name_, dueControl_;
    int newDate_ = 0;
    bool loaded_ = false;
    SupplierDocument invoice_, credit_;
    Decimal baseA_, baseB_, baseC_, invoiceTotal_, creditTotal_;
    Decimal rateA_, rateB_, rateC_, appliedA_, appliedB_, appliedC_, withholdingRate_, companyRate_;
    std::uint8_t affectsBook_ = 1, creditAffectsBook_ = 1;
    std::vector<int> sentBack_;  // the fields the last checks sent the focus to
};

class AccountDocuments : public AccountScreen {
protected:
    void prepareInvoice();

    void prepareCreditNote();

    bool exempt() const;

    // The rates a document starts from, and starts from again when its amount is keyed anew.
    void invoiceRates();

    void creditRates();

    void recalcInvoice();

    void otherTaxes(TaxField& t2, TaxField& t3, const Decimal& base);

    void invoiceFromNet();

    void invoiceFromBases();

    // An amount or a percentage typed into a tax entry of a tab.
    bool taxTyped(TaxField& t, const Decimal& base, Decimal& rate);

    void roundingQuestion(Decimal& rate);

    void invoiceTaxEntry(int f);

    void invoiceWithholding();

    void recalcCredit();

    void creditFromNet(bool fromNet);

    void creditTaxEntry(int f);

    void creditWithholding();

    void checkDuplicate(const char* kind, std::string& number, int control);

    // A check sends the focus back to the field to mend; arriving there is not checked again.
    void sendBack(int control);

    bool documentChecks(int f);

    // The first tax's rate of a tab is none, or one of the station's three.
    bool configuredRate(const Decimal& rate);

    // The checks of the invoice's fields before `f`, as the focus reaches it (all of them for
    // "&Aceptar"). A missing number is said and the rest still checked; any other failure ends
    // there. False when the focus was sent back.
    bool invoiceChecks(int f);

    // The same for the credit note, with its own texts: every failure is said and moves the
    // focus, and the later checks still run; a zero amount before the base and a rate that is
    // not configured end there.
    bool creditChecks(int f);

    SupplierDocument filled(SupplierDocument d, const TaxField& a, const TaxField& t2, const TaxField& t3,
                            const TaxField& w, const Decimal& rateA) const;

    void saveInvoice();

    void saveCreditNote();
};

}  // namespace clinora::payables::accounts
