#pragma once
// The base of the two sales document windows (the general one and the
// medical invoice): the header (declared by its SalesHeader) and its
// customer, salesperson and warehouse commands, the commands around the document (summaries,
// balances, second currency, reprint, held invoice, imports, leaving), the
// window's events and keys, the line commands over the document's list, the
// line totals and the hand-over to the totals windows. Each window declares
// its own controls and says through the hooks where it differs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/forms/line_menu.hpp"
#include "platform/rt/decimal.hpp"
#include "platform/rt/message.hpp"
#include "platform/ui/browse.hpp"
#include "sales/keying/checks.hpp"
#include "sales/keying/handover.hpp"
#include "sales/keying/pending.hpp"
#include "sales/keying/routines.hpp"
#include "sales/keying/sales_header.hpp"
#include "sales/keying/shared.hpp"

namespace clinora::sales::keying {

class SalesDocumentWindow : public ui::BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;
    // Keying a document of mode `m`, not of the menu's mode.
    SalesDocumentWindow(std::string procedure, Mode m) : BrowseWindow(std::move(procedure)), mode_(m) {}

    // What the windows share of opening, closing and their events; the
    // hooks below take what is each window's own.
    int Init() override;
    int Open() override;
    int Kill() override;
    int TakeSelected() override;
    int TakeAccepted() override;
    int TakeAlertKey() override;

protected:
    // A hook's answer that leaves the event to the shared handling.
    static constexpr int Unhandled = -1;

    // The header's customer, salesperson, price level and warehouse as the
    // window's look says, the window's own header controls between them (the
    // hooks), then the list of lines.
    void declareHeader();
    // The line commands and the list's menu, once the buttons are declared.
    void attachLines();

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
    bool noCustomer() const;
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
    // Esc from the header or an empty list: the customer code while it may
    // be keyed, else the window closes.
    int backFromHeader();
    // Down from an invoice's salesperson: the price level when it takes the
    // focus, else on to the warehouse (or the lines when it is fixed too).
    int downFromSalesperson();
    // Up, Esc or Shift+Tab from the warehouse: the price level while it is
    // free, else the salesperson when `salespersonMay`, else the window closes.
    int backFromWarehouse(bool salespersonMay);
    // The salesperson's and warehouse's entries (or their "..." buttons,
    // `button`): a code typed is looked up, an unknown one or the button
    // opens the list.
    int lookUpSalesperson(bool button);
    int lookUpWarehouse(bool button);
    // A code's entry accepted, or its "..." button (`button`): a code that is
    // blank or `known` stays; an unknown one or the button opens the picker
    // (`choose`, true when it took a choice); an unknown code left without a
    // choice has its entry selected again.
    int lookUp(bool button, int entry, const std::function<bool()>& known, const std::function<bool()>& choose);
    // "&Cotización", "Fac.&Espera" and the other imports: an earlier
    // document's lines copied into the open one, its header too while the
    // window's header is not settled.
    int importFrom(Source kind);
    // The customer code accepted: ".........." clears it, a code already
    // settled stays, another is looked up.
    int takeCustomer();
    // Before a new customer's form: the screen taken, the header's customer
    // cleared when the form comes from the code (or none is typed), and the
    // code typed handed to the form with an insert request.
    void prepareNewCustomer();
    // The customer's "..." button: the customer list.
    int pickCustomer();
    // The customer list run to choose one: true when it completed.
    bool runCustomerList();
    // The focus on the customer code: a focus arrival queued before the
    // focus moved on (the opening) starts nothing.
    int customerCodeSelected();
    // Where the customer in PRO: came from: its code typed, the list, a new
    // customer's form, or the user's fixed (or the appointment's) customer.
    enum class Origin { Code, List, Added, Preassigned };
    // The customer in PRO: into the header: its price level, its salesperson,
    // the greetings and its alert when chosen by the user.
    void loadCustomer(Origin from);
    // The focus on the lines: the header's customer, salesperson and
    // warehouse are asked for first, then the header is settled.
    int listSelected();
    // A picker run for a field: true when it completed; none while the
    // document is only viewed.
    bool pick(void (*picker)());
    // The next document's header emptied: the customer, salesperson and
    // warehouse with their names and credit, the date, the line form's
    // flags, the VAT reduction and the line form's row; the price level and
    // "&Agregar" disabled until the header is settled.
    void emptyHeader();
    // The kind's caption on the number, the fiscal number shown for a fiscal
    // station's invoice, the user as cashier of what goes through the cash
    // box; the kind's title with the cashier.
    std::string showKind();
    // The kind of document the window keys: the menu's when it opened.
    Mode mode() const { return mode_; }

    // The commands both windows show or hide alike by the user's rights and
    // the document's kind.
    void showCommandRights();
    // The new document's kind on its header, the pole display's greeting and
    // its empty list with the totals.
    void documentStarted();

    // --- where the windows differ ---
    // The window's own start, before the user is read, and its end of the
    // opening, after the company parameters (`parameters` false: unread).
    virtual void opening() = 0;
    virtual void opened(bool parameters) = 0;
    // The window closes: its own globals back.
    virtual void closing() {}
    // The window's own controls' events, before the shared ones; Unhandled
    // leaves the event to them.
    virtual int selected(int /*control*/) { return Unhandled; }
    virtual int accepted(int /*control*/) { return Unhandled; }
    // The window's own keys before the shared ones (`keyFirst`) and after
    // them (`fieldKey`).
    virtual int keyFirst(int /*control*/, int /*key*/) { return Unhandled; }
    virtual int fieldKey(int /*control*/, int /*key*/) { return Unhandled; }
    // "Totalizar" pressed asks for the short totals window.
    virtual bool shortTotalPressed() const { return false; }
    // "&1.- Aceptar" closes the window.
    virtual bool closesOnAccept() const { return true; }
    // The customer code may be keyed (the user has no fixed customer).
    virtual bool customerFree() const = 0;
    // The window's header captions, pictures and keys.
    virtual HeaderLook headerLook() const = 0;
    // The header's parent, declared with what comes before it; the
    // window's controls after the customer's name and after the warehouse.
    virtual int headerParent(ui::Window& w) = 0;
    virtual void customerDeclared(ui::Window&, int /*head*/) {}
    virtual void headerDeclared(ui::Window&, int /*head*/) {}
    // The customer's price level as it is loaded from `from`.
    virtual std::int32_t customerPriceLevel(Origin from) const = 0;
    // The user may choose the price level, the salesperson.
    virtual bool priceLevelFree() const = 0;
    virtual bool salespersonFree() const = 0;
    // The customer loaded into the window's own fields; true for a casual
    // buyer, whose data is keyed on the document (no alert then).
    virtual bool customerTaken() { return false; }
    // The box of the customer's alert (PRO:MENSAFACTURAR).
    virtual rt::Icon customerAlertIcon() const = 0;
    // A look-up the header does not allow yet (0 lets it go on).
    virtual int salespersonRefused(bool button) = 0;
    virtual int warehouseRefused(bool button) = 0;
    // The salesperson chosen from the whole salespersons' list (the per-line
    // list is the line forms'), "" for none.
    std::string pickSalesperson();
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
    virtual bool refusedForTotals(bool held) { return linesRefused(totals_, held, mode_); }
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
    // The totals window stored the document `control` and answered `sale`.
    virtual int stored(const std::string& control, const saving::Totalled& sale) = 0;
    // Discards the open document and starts the next; false when the window
    // must close.
    virtual bool startNewDocument() = 0;
    virtual bool keepsLines() = 0;  // keepsKeyedLines before another customer takes the document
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

    // The document the window keys, its kind the menu's mode as it opens:
    // handed as a value to what it opens, so that what another window left
    // in the globals is not taken for it.
    const Mode mode_ = currentMode();
    KeyedDocument doc_{mode_};

    rt::Decimal rates_[3];
    LineTotals totals_;
    ReducedVat vat_;
    SalesHeader header_;
    // The commands both windows show, set as each window declares them.
    int insert_ = 0, change_ = 0, delete_ = 0, total_ = 0, hold_ = 0, reprint_ = 0, quotes_ = 0, held_ = 0;
    int stock_ = 0, prices_ = 0, balances_ = 0, receivables_ = 0, cashBox_ = 0, customers_ = 0, daily_ = 0;
    int monthly_ = 0, currency_ = 0, keyHelp_ = 0, exit_ = 0, accept_ = 0;
    // The document's lines, declared with the header.
    std::optional<ui::BrowseClass> brw_;
    std::unique_ptr<LineCommands> commands_;
    std::unique_ptr<core::LineMenu> menu_;
    std::string cashier_;
    rt::Decimal products_, services_;
    // The header's customer is settled: keying the code again changes nothing.
    bool customerSettled_ = false;
    // The customer code had the focus once (the first document started).
    bool started_ = false;
    // The customer whose overdue invoices were checked.
    std::string overdueChecked_;
};

}  // namespace clinora::sales::keying
