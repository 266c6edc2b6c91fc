// The older payment windows that stay exported for callers of their own:
// the payment of the marked documents and the debit notes with the
// operation's tax.
#include <algorithm>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "core/shared/note_shares.hpp"
#include "core/shared/station_rates.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "payables/windows/keyed_party.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"

namespace clinora::payables {

using namespace core;

namespace {

// Keys the debit note for a supplier's marked documents: a tax on a base, the part of that tax
// withheld, and the net left of the marked total. Init() takes the total, the base and a number
// from globals, and proposeShares() fills the tax fields when they are in use. evaluateTax() turns
// the typed text into tax_, rate_ and shares_, and net() follows from these, so save() evaluates
// once more before it checks and stores. PGLO.GRABO carries the outcome: 1 once stored, 0 when the
// window is left by key.
std::string taxText(const Decimal& v) { return std::string(rt::trim(rt::formatNumber(v, "@n15.2"))); }

class OlderDebitNoteWindow : public ui::WindowManager {
public:
    int classifier, lookup, base, tax, rateShown, number, description, date, accept;

    // `asPayments`: the notes are written as payments (the caller's GLO:MOVIMIENTO 0).
    OlderDebitNoteWindow(Party supplier, bool asPayments)
        : WindowManager("X_totalpagoCxPconNotaDebitoANTERIOR"),
          supplier_(std::move(supplier)),
          asPayments_(asPayments) {
        SharedKeys = core::products::kCalculatorKeys;
        ui::Window& w = window;
        w.prompt("?ActionMessage", "Cuentas por Pagar");
        w.prompt("?Prompt:TotalOperacion", "Total Operación");
        w.prompt("?Prompt:DCT:DES_OPERACIONES", "Clasificador documento:");
        classifier = w.entry("?DCT:DES_OPERACIONES", "@s30").use(classifier_, 30).tip("Clasificador de documento");
        w.ref(classifier).alert(ui::key::F2);
        lookup = w.button("?CallLookup", "...").tip("Seleccionar clasificador");
        // Gathers the tax fields with their prompts, so Init() can hide them together.
        baseGroup_.push_back(w.prompt("?Prompt:LOC:BASEIVA", "Base imponible:"));
        base = w.entry("?LOC:BASEIVA", "@n23.2").use(base_);
        baseGroup_.push_back(w.prompt("?Prompt:Calculo", "% Cálculo impuesto"));
        baseGroup_.push_back(w.prompt("?Prompt:LOC:IMPIVA", GLO.IDIMPUESTO.str()));
        tax = w.entry("?LOC:IMPIVA", "@s50")
                  .use(taxText_, 50)
                  .tip(
                      "Monto de impuesto retenido al proveedor\n, ejemplo :\n\n1000, para indicar un monto de "
                      "retención de 1000.\n\n%10 o 10%, para indicar que desea un 10% de retención.");
        rateShown = w.string("?LOC:PORIVA").picture("@n8.2~ %~b").use(rate_);
        for (int c : {base, tax, rateShown}) baseGroup_.push_back(c);
        w.prompt("?Prompt:GLO:TOTALPAGO", "Total ND:");
        const int total = w.entry("?GLO:TOTALPAGO", "@n23.2").use(total_).tip("Monto Bruto");
        // The total comes from the marks and is only shown.
        w.ref(total).disabled();
        w.prompt("?Prompt:GLO:NUMRECIBO", "Nro. ND.");
        number = w.entry("?GLO:NUMRECIBO", "@s15").use(number_, 15);
        w.prompt("?Prompt:LOC:DESCRIP", "Descripción:");
        description = w.entry("?LOC:DESCRIP", "@s60").use(description_, 60);
        w.prompt("?Prompt:LOC:FECHA", "F. Emisión o expedición:");
        date = w.entry("?LOC:FECHA", "@d06b").use(date_);
        for (int marked : {classifier, date}) w.ref(marked).requiredMark();
        accept = w.button("?ACEPTAR", "&Aceptar").isDefault();
        // On these two entries the keys abandon the window, see TakeAlertKey(). Shift+Tab is among
        // them because Init() makes Up and Esc act as it.
        for (int c : {base, number}) w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    }

    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        // Kept for two uses: the first is the rate proposed, and save() accepts no single rate
        // outside them except zero.
        for (const rt::Decimal& r : core::stationTaxRates()) rates_.push_back(r);
        PGLO.BASEIMPONIBLE = PGLO.DocumentTaxBase;
        // Read before the supplier's withholding percentage is taken from PRO below.
        detail::readSupplier(supplier_.tipreg, supplier_.code);
        // total_ is bound to the entry, while marked_ keeps the opening figure that is handed to
        // the saver.
        total_ = marked_ = GLO.TOTALPAGO;
        net_ = total_;
        date_ = DCT.FECHAPROCESO;
        PGLO.DES_OPERACIONES = "";
        number_ = PGLO.NUMRECIBO.str();
        ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        ui::setKeyAlias(ui::key::DOWN, ui::key::ENTER);
        // With any count but 1 the note carries no tax: the rates and the base are zeroed, their
        // fields hidden, and the keying starts at the number.
        if (PGLO.CONTARNC != 1) {
            base_ = rate_ = withholdingRate_ = Decimal(0);
            taxText_.clear();
            PGLO.DocumentTaxBase = Decimal(0);
            for (int c : baseGroup_) window.hide(c);
            window.display();
            Select(number);
        } else {
            proposeShares();
            withholdingRate_ = PRO.PORRETIMP.get();
            window.display();
            Select(base);
        }
        return rc;
    }

    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    int TakeSelected() override {
        const int f = Field(), from = previous_;
        // Remembered so that the next arrival can tell which field the focus came from.
        previous_ = f;
        if (f == number) {
            // Reaching the number is when the tax text is evaluated. If it is refused,
            // evaluateTax() itself moves the focus back to the tax.
            evaluateTax();
        } else if (f == description && rt::blank(number_)) {
            return Select(number), ui::level::Notify;
        } else if (f == date && from != accept && rt::blank(description_)) {
            ui::Warn("No a indicado la descripción.");
            return Select(description), ui::level::Notify;
        }
        return WindowManager::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        window.update(f);
        if (f == base) {
            if (several_) {
                // The new base is spread over the rates by rebased(), and the tax shown is then
                // taken from the shares.
                shares_ = rebased(shares_, base_, Decimal(0));
                showShares();
            } else if (!base_.isZero()) {
                // One rate: the tax is proposed afresh from the base, replacing what was typed. At
                // 16 % a base of 1000 gives 160.00.
                taxText_ = taxText(rate_ / Decimal(100) * base_);
            } else {
                taxText_.clear();
                rate_ = withholdingRate_ = Decimal(0);
            }
        } else if (f == lookup || f == classifier) {
            // Only a typed classifier that is not settled gets the focus back; a lookup by the
            // button leaves the focus alone.
            if (!takeClassifier(classifier_, f == lookup) && f == classifier) Select(classifier);
        } else if (f == accept) {
            // Returns without the redraw below, since save() may have closed the window.
            save();
            return ui::level::Notify;
        } else {
            return WindowManager::TakeAccepted();
        }
        window.display();
        return ui::level::Notify;
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        // F2 is turned into a press of the button, so both take the same path.
        if (f == classifier && k == ui::key::F2) return Post(ui::event::Accepted, lookup), ui::level::Notify;
        if ((f == base || f == number) && (k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB)) {
            // Tells the caller that nothing was stored.
            PGLO.GRABO = 0;
            PostClose();
            return ui::level::Notify;
        }
        return WindowManager::TakeAlertKey();
    }

private:
    // One marked document: each of its rates' share of the amount marked, as
    // the note keeps them; one that keeps only its percentages is proposed
    // the mark's base at the station's first rate.
    void proposeShares() {
        shares_ = NoteShares{};
        const std::vector<std::string> marked = markedDocuments(supplier_.code);
        // Reading the document fills CPD, whose MONTOPAG gives the amount the shares are worked
        // out for. With no mark, or a failed read, the shares stay empty and the proposal below is
        // used.
        if (!marked.empty() && detail::readDocument(marked.front()) == 0) shares_ = documentShares(CPD.MONTOPAG.get());
        several_ = shares_.carried() > 1;
        slot_ = shares_.single();
        if (shares_.carried() == 0) {
            base_ = PGLO.DocumentTaxBase;
            rate_ = rates_[0];
            // Only the text is set here; tax_ and the shares follow when evaluateTax() runs, on
            // reaching the number or on saving.
            taxText_ = taxText(rate_ / Decimal(100) * base_);
            return;
        }
        showShares();
    }
    // With several rates the tax is each rate's own on its share of the
    // base, so it follows the base alone.
    void showShares() {
        base_ = shares_.base();
        tax_ = shares_.tax();
        // For several rates this is the mean rate, for display. Bases of 1000 at 16 % and 500 at 8
        // % give a tax of 200 on 1500, shown as 13.33. A zero base gives 0 and avoids the
        // division.
        rate_ = !several_        ? shares_.rates[slot_].rate
                : base_.isZero() ? Decimal(0)
                                 : (tax_ * Decimal(100) / base_).round(2);
        taxText_ = taxText(tax_);
        // The tax can be typed only when there is one rate to apply it to.
        window.setEnabled(tax, !several_);
    }
    // The tax typed as an amount or a percentage of the base, and the net.
    // False when refused (the entry reset and given the focus).
    bool evaluateTax() {
        // The tax entry is disabled in this case and tax_ already comes from the shares, so there
        // is no text to evaluate.
        if (several_) {
            net();
            return true;
        }
        const AmountEntry e = amountOrPercent(taxText_, base_, base_);
        if (!e.refusal.empty()) {
            ui::Warn(e.refusal);
            // The text is reset along with the figures, so the next evaluation does not meet the
            // refused text again.
            taxText_ = "0.00";
            tax_ = rate_ = Decimal(0);
            window.display();
            Select(tax);
            return false;
        }
        tax_ = e.amount;
        rate_ = e.rate;
        const std::string t(rt::trim(taxText_));
        // "10%" on a base of 1000 becomes 100.00 in the entry. From then on, as when save()
        // evaluates again, the text is read as an amount.
        if (!t.empty() && (t.front() == '%' || t.back() == '%')) taxText_ = taxText(tax_);  // the percentage's amount
        // One rate keeps what was typed in that rate's place.
        shares_.rates = {};
        shares_.rates[slot_] = {rate_, base_, tax_};
        net();
        return true;
    }
    // What the operation leaves once its tax and the VAT withheld of it are off.
    void net() {
        // Withholding applies only when CONESPECIAL is set. With a total of 1160, a tax of 160 and
        // 75 % withheld, 120 comes off as well and the net is 880; without withholding it is 1000.
        const Decimal withheld = DCT.CONESPECIAL == 0 ? Decimal(0) : (withholdingRate_ / Decimal(100) * tax_).round(2);
        if (DCT.CONESPECIAL == 0) withholdingRate_ = Decimal(0);
        net_ = total_ - tax_ - withheld;
        window.display();
    }

    void save() {
        // Takes in text still standing in an entry that was not accepted. Hidden fields are passed
        // over, so the zeros set by Init() stay.
        for (int c : {classifier, base, tax, number, description, date})
            if (window.control(c).visible) window.update(c);
        // On refusal the message is given and the focus is already on the tax. Otherwise net_ is
        // now up to date for the saver.
        if (!evaluateTax()) return;
        auto refuse = [this](const std::string& text, int control, const char* title = ui::TITLE_WARNING) {
            ui::Message(text, title, rt::Icon::Exclamation);
            Select(control);
        };
        if (rt::blank(description_)) return refuse("No a indicado la descripción.", description);
        if (date_ == 0) return refuse("No a indicado la fecha.", date);
        if (rt::blank(number_)) return refuse("No a indicado en número del recibo.", number);
        // A note may not be dated before a document it affects.
        if (markedAfter(supplier_.code, date_))
            return refuse(
                "Fecha de la nota de débito, menor a la fecha de emisión o expedición del documento al que "
                "afecta.",
                date);
        // A single rate must equal one of the station's exactly, so a typed amount that works out
        // to another percentage is refused too. Zero passes, as no tax. Several rates are exempt
        // because rate_ is then their mean, which need not match any.
        if (!several_ && !rate_.isZero() && std::find(rates_.begin(), rates_.end(), rate_) == rates_.end())
            return refuse("% de " + GLO.IDIMPUESTO.str() + " no puede ser diferente a los configurados", tax,
                          "Mensaje de advertencia");
        OlderDebitNotes n;
        n.supplier = supplier_;
        n.asPayments = asPayments_;
        n.marked = marked_;
        n.date = date_;
        n.number = number_;
        n.description = description_;
        n.classifier = classifier_;
        n.net = net_;
        n.rates = shares_.rates;
        // The classifier and number are published before the saver runs.
        PGLO.DES_OPERACIONES = classifier_;
        PGLO.NUMRECIBO = number_;
        // If storing fails the window stays open with what was keyed, and the steps below, which
        // report success and close, are not reached.
        if (!core::storedElseShown(saveOlderDebitNotes(n))) return Select(accept);
        detail::clearChequeHandOver();
        PGLO.GRABO = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
    }

    Party supplier_;
    bool asPayments_;
    std::vector<int> baseGroup_;
    std::vector<Decimal> rates_;
    NoteShares shares_;
    bool several_ = false;  // the one document noted has several rates
    // The place in shares_.rates that a single rate fills; the general one until proposeShares()
    // chooses.
    std::size_t slot_ = kGeneralRate;
    Decimal base_, rate_, tax_, total_, net_, withholdingRate_;
    Decimal marked_;  // the marks' total as the window opened on it
    std::string taxText_, number_, description_, classifier_;
    int date_ = 0, previous_ = 0;
};

}  // namespace

// Opened by name, with no caller of its own: the party keyed is in the globals.
void X_totalpagoCxPconNotaDebitoANTERIOR() {
    info::FilesOpen files({}, {&CPDALIAS, &CPDOCUML, &PROCLIML, &PARAMEML, &OPERACIONES});
    // The party and the kind of note are taken from the globals once, here, and the window then
    // works on its own copies.
    OlderDebitNoteWindow w(partyInGlobals(), GLO.MOVIMIENTO == 0);
    w.Run();
}

}  // namespace clinora::payables
