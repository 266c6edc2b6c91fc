#pragma once
// The base of the two sales document windows (the general one and the
// medical invoice): the header's customer, salesperson and warehouse
// commands, the commands around the document (summaries, balances, second
// currency, reprint, held invoice, imports, leaving), the line commands over
// the document's list, the line totals and the hand-over to the totals
// windows. Each window declares its own controls and says through the hooks
// where it differs.
#include <memory>
#include <string>

#include "platform/rt/decimal.hpp"
#include "platform/ui/browse.hpp"
#include "sales/keying/checks.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/routines.hpp"
#include "sales/keying/shared.hpp"

namespace clinora::sales::keying {

class SalesDocumentWindow : public ui::BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

protected:
    // The window's list of lines, its customer code and its key help, once
    // declared; the line commands work on them.
    void attachLines(ui::BrowseClass& lines, int list, int code, int keyHelp);

    // "&Agregar": the line form while it adds lines, then the totals when
    // asked for from the form.
    int addLines();
    // Back on the list after the line form: the totals again.
    int afterLineForm();
    int changeLine();
    int deleteLine();
    // "Totalizar": the lines checked, the header's totals prepared, the
    // electronic-payment VAT reduction offered and the totals window opened;
    // nothing stored puts the header and the lines back.
    int totalize(bool shortTotal);
    // The lines' totals into totals_ and the header buffer.
    void refreshTotals();

    // --- the commands both windows give ---
    // A button's command run as if it were pressed.
    int press(int button);
    int selectAndStop(int control);
    int redisplay();
    static bool noCustomer();
    // A price level's caption, `otherwise` when the station names none.
    static std::string title(const std::string& t, const char* otherwise);
    // Back from a command: the totals again and the lines, or the customer
    // code while there is none.
    int backToList();
    // A window opened from the header, then back to the lines.
    template <class Fn>
    int around(Fn fn) {
        Update();
        fn();
        return backToList();
    }
    // The day's or month's summary; without a customer the next document starts.
    int summary(void (*report)());
    // "Saldo cliente": the customer's balances, the code when there is none.
    int showBalances();
    // "Moneda": the document's amounts in the second currency.
    int secondCurrency();
    // "&Imprimir": the station's last document again, then the next document.
    int reprintLast();
    // "&Guardar": the document stored as a held invoice.
    int holdInvoice();
    // "&Salir" (`keys` false) or Esc/Up on the customer code.
    int leave(bool keys);
    // The salesperson's and warehouse's entries (or their "..." buttons,
    // `button`): a code typed is looked up, an unknown one or the button
    // opens the list.
    int lookUpSalesperson(bool button);
    int lookUpWarehouse(bool button);
    // "&Cotización", "Fac.&Espera" and the other imports: an earlier
    // document's lines copied into the open one, its header too while the
    // window's header is not settled.
    int importFrom(Source kind);
    // The customer code accepted: ".........." clears it, a code already
    // settled stays, another is looked up.
    int takeCustomer();
    // The customer's "..." button: the customer list.
    int pickCustomer();
    // The customer list run to choose one: true when it completed.
    static bool runCustomerList();
    // The focus on the customer code: a focus arrival queued before the
    // focus moved on (the opening) starts nothing.
    int customerCodeSelected();
    // The customer's salesperson (PRO:) into the header while the user may
    // choose one (`free`): none when the customer has none or the user must
    // name it (DCT:INDICARVENDEDOR).
    void customerSalesperson(bool free);
    // The focus on the lines: the header's customer, salesperson and
    // warehouse are asked for first, then the header is settled.
    int listSelected();
    // A picker run for a field: true when it completed; none while the
    // document is only viewed.
    bool pick(void (*picker)());
    // The code's name into the header's shown text; false when unknown.
    bool readSalesperson(const std::string& code);
    bool readWarehouse(const std::string& code);

    // --- where the windows differ ---
    // A look-up the header does not allow yet (0 lets it go on).
    virtual int salespersonRefused(bool button) = 0;
    virtual int warehouseRefused(bool button) = 0;
    // The salesperson the window's list chose, "" for none.
    virtual std::string pickSalesperson() = 0;
    // A customer code typed (not yet settled) looked up.
    virtual int customerTyped(const std::string& code) = 0;
    // The customer list closed, `completed` when one was chosen.
    virtual int customerListed(bool completed) = 0;
    // The focus arrived on the customer code.
    virtual int customerCodeEntered() = 0;
    // The focus arrives on the lines, before the header is checked.
    virtual void enteringLines() {}
    // The header is complete and settled; the lines are keyed.
    virtual int linesEntered() = 0;
    // An import the window does not start (0 lets it go on).
    virtual int importRefused(Source) { return 0; }
    // The imported document's header is taken (none keyed yet).
    virtual bool takesImportedHeader() const = 0;
    // The imported header's customer read into the window.
    virtual void importedCustomer() = 0;
    // Where an import ends, `chosen` empty when none was.
    virtual int imported(Source kind, const EarlierDocument& chosen) = 0;
    // A warehouse chosen from the list.
    virtual int warehouseChosen() { return redisplay(); }
    // The code of the automatic service the totals count apart (none).
    virtual std::string automaticServiceCode() const { return {}; }
    // The VAT at the station's second and third rates shown apart.
    virtual bool vatByRate() const { return false; }
    // The window's own amounts from the new totals.
    virtual void showTotals(const LineTotals&) {}
    // The lines may not be changed or deleted (a document only viewed).
    virtual bool linesLocked() const { return false; }
    virtual void lineDeleted() {}
    // A totals window (`held` false) or the held-invoice save refused; the
    // first refusal's box shown.
    virtual bool refusedForTotals(bool held) { return linesRefused(totals_, held); }
    // Where the focus goes after a refusal.
    virtual int afterRefusal();
    // Totalling starts, before the checks.
    virtual void totalling() {}
    // The stock warning before the totals (DCT:ADVEXISTENCIAS) for this kind.
    virtual bool warnsOfStock(Mode m) const { return m == Mode::Invoice; }
    // The last warnings before the totals window.
    virtual void beforeTotals() {}
    // The user dropped a document without an amount.
    virtual void documentAbandoned() {}
    // The header totals for the totals window, on the gross or on the rate-A base.
    virtual void prepareHeader(bool onGross);
    // The sale's own values cleared before it goes to the totals window.
    virtual void handingOver(bool /*deliveryNote*/) {}
    virtual void totalsWindowClosed() {}
    // The totals window stored the document `control`.
    virtual int stored(const std::string& control) = 0;
    // Discards the open document and starts the next; false when the window
    // must close.
    virtual bool startNewDocument() = 0;
    // The open document is no longer this station's (the reprint moved it).
    virtual void documentClosed() {}
    // The focus on a new document's first field to key.
    virtual int newDocumentField() = 0;
    enum class Held { Empty, WithoutAmount, Stored, NotStored };
    // Where the held-invoice save ends: no lines, no amount, stored, or its
    // save refused (the header totals are back).
    virtual int heldEnds(Held how) = 0;
    // The user confirmed leaving the window.
    virtual void leaving() {}
    // The amounts "Moneda" shows, as the window shows them.
    virtual CurrencyAmounts currencyAmounts() const = 0;
    // Back on the lines after a summary or "Moneda" with the totals worked
    // again (the medical invoice) or only the focus moved (false).
    bool refreshesOnReturn_ = true;
    // The summary's failed next document still puts the focus on the code
    // before the window closes.
    bool selectsCodeOnClose_ = false;

    rt::Decimal rates_[3];
    LineTotals totals_;
    ReducedVat vat_;
    std::unique_ptr<LineCommands> commands_;
    // The header's controls the shared commands move to, set as each
    // window declares them.
    int salesperson_ = 0, salespersonList_ = 0, warehouse_ = 0, warehouseList_ = 0, insert_ = 0;
    int customerList_ = 0;
    std::string salespersonText_, warehouseText_;
    // The header's customer is settled: keying the code again changes nothing.
    bool customerSettled_ = false;

private:
    ui::BrowseClass* lines_ = nullptr;
    int linesList_ = 0, customerCode_ = 0;
};

}  // namespace clinora::sales::keying
