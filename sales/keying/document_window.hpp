#pragma once
// The base of the two sales document windows (the general one and the
// medical invoice): the line commands over the document's list, the line
// totals and the hand-over to the totals windows. Each window declares its
// own controls and says through the hooks where it differs.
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

    // --- where the windows differ ---
    virtual bool readWarehouse(const std::string& code) = 0;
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

    rt::Decimal rates_[3];
    LineTotals totals_;
    ReducedVat vat_;
    std::unique_ptr<LineCommands> commands_;

private:
    ui::BrowseClass* lines_ = nullptr;
    int linesList_ = 0, customerCode_ = 0;
};

}  // namespace clinora::sales::keying
