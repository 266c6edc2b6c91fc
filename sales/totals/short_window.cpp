// "Totalizar" at the counter: an invoice paid in full now, the amount
// received split over cash, cheque and card. No credit, discount, withholding
// or payment detail; the totals are those of the full window without them.
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/payment_means.hpp"
#include "core/products/support.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "sales/totals/totals_rules.hpp"
#include "sales/totals/totals_window.hpp"

namespace clinora::sales::totals {

using namespace core;
namespace key = ui::key;
using F = CPDOCUML_Record::F;

namespace {

// The taxes as the window computed them, stored unchanged with the invoice.
struct TaxSnapshot {
    Decimal baseIva, base, baseR, baseL, rate, tax, rateR, taxR, rateL, taxL, exempt;
    // Runs at the end of Init, after computeTaxes, so the copy holds the finished taxes rather
    // than whatever the keyed header brought along.
    void take(const CPDOCUML_Record& h) {
        baseIva = h.BASEIMPONIBLEIVA.get(), base = h.BASEIMPONIBLE.get(), baseR = h.BASEIMPONIBLER.get();
        baseL = h.BASEIMPONIBLEL.get(), rate = h.PORIMP.get(), tax = h.MONTOIMP.get();
        rateR = h.PORIMPR.get(), taxR = h.MONTOIMPR.get(), rateL = h.PORIMPL.get(), taxL = h.MONTOIMPL.get();
        exempt = h.TOTALEXENTAS.get();
    }
    // Writes back the same eleven fields that take reads. A field added to one must be added to
    // the other, or the stored header would mix kept and current figures.
    void restore(CPDOCUML_Record& h) const {
        h.BASEIMPONIBLEIVA = rt::Value(baseIva), h.BASEIMPONIBLE = rt::Value(base);
        h.BASEIMPONIBLER = rt::Value(baseR), h.BASEIMPONIBLEL = rt::Value(baseL);
        h.PORIMP = rt::Value(rate), h.MONTOIMP = rt::Value(tax), h.PORIMPR = rt::Value(rateR);
        h.MONTOIMPR = rt::Value(taxR), h.PORIMPL = rt::Value(rateL), h.MONTOIMPL = rt::Value(taxL);
        h.TOTALEXENTAS = rt::Value(exempt);
    }
};

// Init works out the totals and puts the whole amount in cash. Selecting an amount field then
// offers what the earlier fields left open and clears the later ones, and accepting it checks the
// amount and moves on. TakeCompleted checks the split once more before storing, so cash, cheque
// and card add up to MONTOPAG in a stored invoice.
class CashOnlyWindow : public TotalsWindow {
public:
    CashOnlyWindow(const saving::Document& document, const CPDOCUML_Record& keyed)
        : TotalsWindow("Totalfaccorto", document, OwnCopy{keyed}), files_({}, {&PROCLIML, &TIPOSTAR}) {
        ui::Window& w = window;
        w.props().title = "Totalizar";
        const int top = w.group("?GROUP:MONTOS", "Monto").id();
        w.prompt("?Prompt:MONTOPAG", "Monto pagado:", top);
        paid_ = entry("?CPD:MONTOPAG", F::MONTOPAG, "@n23.2", top, "Monto Pagado");
        w.prompt("?Prompt:MONTOTOT", "Total General:", top);
        w.string("?CPD:MONTOTOT", top).picture("@n23.2").use(header(F::MONTOTOT)).tip("Monto Total");
        const int split = w.group("?GROUP:DISTRIBUCION", "Forma de pago").id();
        w.prompt("?Prompt:MONTOEFE", "Efectivo:", split);
        cash_ = entry("?CPD:MONTOEFE", F::MONTOEFE, "@n-23.2", split, "Monto en Efctivo");
        w.prompt("?Prompt:MONTOCHE", "Cheque:", split);
        cheque_ = entry("?CPD:MONTOCHE", F::MONTOCHE, "@n-23.2", split, "Monto en Cheque");
        w.prompt("?Prompt:MONTOTAR", "Tarjeta:", split);
        card_ = entry("?CPD:MONTOTAR", F::MONTOTAR, "@n-23.2", split, "Monto en Tarjeta");
        w.prompt("?Prompt:CAMBIO", "Cambio:", split);
        // The change repeats the card amount's tip, as the window always had it.
        w.string("?CPD:CAMBIO", split).picture("@n-22.2").use(header(F::CAMBIO)).tip("Monto en Tarjeta");
        ok_ = w.button("?OK", "&Aceptar").isDefault().alert(key::SHIFT_TAB).id();
        OkControl = ok_;
        // Both bcpads beside the system's calculator, each waited for.
        SharedKeys = products::kCalculatorKeysAndSecondPad;
        SharedKeysManner.wait = true;
    }

    int Init() override {
        backKeys();
        const int rc = TotalsWindow::Init();
        // Any other level stops here, before the header or the shared payment globals are touched.
        if (rc != ui::level::Benign) return rc;
        h_.CAMBIO = rt::Value(Decimal(0));
        // GLO and SGLO are shared beyond this window, so amounts left by an earlier document are
        // wiped before this one is totalled.
        core::GLO.TOTALPAGO = Decimal(0);
        SGLO.MONTOMANEJO = Decimal(0);
        SGLO.MONTOINTERES = Decimal(0);
        SGLO.BASERETPAGO = Decimal(0);
        SGLO.GRABOGIROS = 0;
        copies_ = GLO.COPIAS;
        readCustomer(document().customer);
        // Without a warehouse the window leaves before any total is computed or shown; rc is still
        // Benign here, and it is leave() that ends the window.
        if (rt::blank(document().warehouse)) {
            ui::Warn("El código del almacen o deposito no puede ser espacios.");
            leave();
            return rc;
        }
        // Rates and bases go into the header first, because computeTaxes is given nothing but the
        // header.
        setRatesAndBases(h_, stationRates(), document().sums);
        computeTaxes(h_);
        // Withholding, discount and net amount must be settled before documentTotal, which also
        // works from the header alone; figures left in the keyed copy could otherwise enter the
        // total.
        h_.PORRETIMP = rt::Value(Decimal(0));
        h_.MONTORETIMP = rt::Value(Decimal(0));
        h_.PORDES = rt::Value(Decimal(0));
        h_.MONTODES = rt::Value(Decimal(0));
        h_.MONTOSUB = rt::Value(h_.MONTOBRU.get());
        documentTotal(h_);
        // The default is an exact cash payment: a total of 116.00 gives 116.00 paid, 116.00 in
        // cash and no balance.
        h_.MONTOPAG = rt::Value(h_.MONTOTOT.get());
        h_.MONTOEFE = rt::Value(h_.MONTOPAG.get());
        h_.MONTOSAL = rt::Value(Decimal(0));
        snapshot_.take(h_);
        poleTotal(h_);
        window.display();
        Select(paid_);
        return rc;
    }

    // Going back to a field discards the split made after it: the amount is offered afresh from
    // what precedes it, and the fields behind it are emptied.
    int TakeSelected() override {
        if (!current()) return ui::level::Benign;
        const int f = Field();
        const Decimal paid = h_.MONTOPAG.get();
        if (f == paid_) {
            h_.MONTOPAG = rt::Value(h_.MONTOTOT.get());
            h_.CAMBIO = rt::Value(Decimal(0));
            poleTotal(h_);
        } else if (f == cash_) {
            // Cash is offered the whole amount received, change included: 120 received for a total
            // of 100 puts 120 here, which is the figure distributionHolds compares with MONTOPAG.
            h_.MONTOEFE = rt::Value(paid);
            clearChequeFields(h_);
            clearCardFields(h_);
            clearOthers();
        } else if (f == cheque_) {
            clearChequeFields(h_);
            // The remainder is written after the clearing, so that it stands whatever the clearing
            // resets. With 100 paid and 60 in cash, 40 is offered.
            h_.MONTOCHE = rt::Value(paid - h_.MONTOEFE.get());
            clearCardFields(h_);
            clearOthers();
        } else if (f == card_) {
            clearCardFields(h_);
            // With 100 paid, 60 in cash and 30 by cheque, 10 is left for the card.
            h_.MONTOTAR = rt::Value(paid - h_.MONTOEFE.get() - h_.MONTOCHE.get());
            clearOthers();
        } else if (f == ok_) {
            if (!distributionHolds()) return ui::level::Notify;
        }
        if (f != ok_) window.setTouched(f);
        window.display();
        return ui::level::Benign;
    }

    // Shift+Tab walks back one field at a time, and from the first one it leaves the window. The
    // field reached is selected again, so TakeSelected refills it.
    int TakeAlertKey() override {
        if (KeyCode() != key::SHIFT_TAB) return TotalsWindow::TakeAlertKey();
        const int f = Field();
        if (f == paid_)
            leave();
        else if (f == cash_)
            Select(paid_);
        else if (f == cheque_)
            Select(cash_);
        else if (f == card_)
            Select(cheque_);
        else if (f == ok_)
            Select(card_);
        return ui::level::Benign;
    }

    int TakeAccepted() override {
        const int f = Field();
        const Decimal paid = h_.MONTOPAG.get(), total = h_.MONTOTOT.get();
        if (f == paid_) {
            // A smaller amount would leave a balance, which this window cannot store, so the total
            // is put back and the clerk is pointed to the full window.
            if (paid < total) {
                h_.MONTOPAG = rt::Value(total);
                return refuse(
                    std::string("Esta ventana solo permite facturación de contado.|Invoque la ventada expandida "
                                "de totalización ") +
                        (DCT.ACC_TOTALCORTO_FAC == 1 ? "[Shift] + [Esc]" : "[Esc]"),
                    paid_);
            }
            // A zero amount gets this far only when the total is not above zero, and then there is
            // nothing to split.
            if (!paid.isZero()) {
                // With 120 received for 100, CAMBIO becomes 20 and cash 100; selecting the cash
                // field afterwards raises cash to the 120 received.
                h_.CAMBIO = rt::Value(paid - total);
                h_.MONTOSAL = rt::Value(Decimal(0));
                h_.MONTOEFE = rt::Value(paid == total ? paid : total);
                clearChequeFields(h_);
                clearCardFields(h_);
                h_.MONTOPA = rt::Value(Decimal(0));
            }
            goTo(cash_);
            return done();
        }
        if (f == cash_) {
            // Too much cash is cut back to the amount paid and the field is asked again, so the
            // cheque's remainder cannot turn negative from here.
            if (h_.MONTOEFE.get() > paid) {
                h_.MONTOEFE = rt::Value(paid);
                return refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash_);
            }
            clearChequeFields(h_);
            goTo(cheque_);
            return done();
        }
        if (f == cheque_) {
            // The limit is what cash left open: 100 paid with 60 in cash allows a cheque of up to
            // 40, and 50 is replaced by 40.
            const Decimal rest = paid - h_.MONTOEFE.get();
            if (h_.MONTOCHE.get() > rest) {
                clearChequeFields(h_);
                h_.MONTOCHE = rt::Value(rest);
                return refuse("Monto en cheque no pede ser mayor que el saldo del pago.", cheque_);
            }
            // A cheque of zero is no cheque, so its accompanying fields are cleared as well; the
            // card follows the same rule below.
            if (h_.MONTOCHE.get().isZero()) clearChequeFields(h_);
            goTo(card_);
            return done();
        }
        if (f == card_) {
            const Decimal rest = paid - h_.MONTOEFE.get() - h_.MONTOCHE.get();
            if (h_.MONTOTAR.get() > rest) {
                clearCardFields(h_);
                h_.MONTOTAR = rt::Value(rest);
                return refuse("Monto en tarjeta no puede ser mayor que el saldo del pago.", card_);
            }
            if (h_.MONTOTAR.get().isZero()) clearCardFields(h_);
            goTo(ok_);
            return done();
        }
        return TotalsWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // A click on the button straight from a field skips its focus check.
        if (!distributionHolds()) return ui::level::Notify;
        // There is no date field here, so the cash field is passed where the full window passes
        // its issue date.
        if (!periodHolds(cash_)) return ui::level::Notify;
        // Paid in full means no balance, a due date equal to the issue date and no retention.
        h_.MONTOSAL = rt::Value(Decimal(0));
        h_.FECVENC = h_.FECEMIS;
        h_.COMISV = 1;
        h_.MONTORET = rt::Value(Decimal(0));
        h_.PORRET = rt::Value(Decimal(0));
        h_.CODRET = "";
        // Comes before prepare and store, so the invoice is stored with the taxes computed at
        // opening.
        snapshot_.restore(h_);
        prepare("");
        // The flag is raised just around store, since it is shared state and would otherwise still
        // mark the next document as a cash sale.
        SGLO.CASHONLY = 1;
        store(saving::DocumentKind::Invoice, copies_);
        SGLO.CASHONLY = 0;
        return ui::level::Benign;
    }

    int TakeCloseEvent() override {
        // A window closed without completing leaves Response at 0; GRABO is then lowered so that
        // it does not keep a value from before.
        if (Response == 0) SGLO.GRABO = 0;
        return ui::level::Benign;
    }

private:
    // The Shift+Tab alert set here is what brings that key to TakeAlertKey for the amount fields.
    int entry(const char* name, int field, const char* picture, int parent, const char* tip) {
        return window.entry(name, picture, parent).use(header(field)).tip(tip).alert(key::SHIFT_TAB).id();
    }
    // Change may not be combined with cash plus another means. With 120 received for 100, 120 in
    // cash holds, but 70 in cash and 50 by card is refused although it adds up. On refusal
    // everything goes back to cash, a split that passes on the next try.
    bool distributionHolds() {
        const Decimal cash = h_.MONTOEFE.get(), cheque = h_.MONTOCHE.get(), card = h_.MONTOTAR.get();
        const bool mixed = !h_.CAMBIO.get().isZero() && !cash.isZero() && (!cheque.isZero() || !card.isZero());
        if (cash + cheque + card == h_.MONTOPAG.get() && !mixed) return true;
        ui::Message("Distribución de pago erronea.", ui::TITLE_USER, rt::Icon::Exclamation);
        h_.MONTOCHE = rt::Value(Decimal(0));
        h_.MONTOTAR = rt::Value(Decimal(0));
        h_.MONTOEFE = rt::Value(h_.MONTOPAG.get());
        window.display();
        Select(cash_);
        return false;
    }
    // No field here asks for the two other instruments or financing, so anything left in them
    // would go unseen into the stored header.
    void clearOthers() {
        clearInstrumentFields(h_, 0);
        clearInstrumentFields(h_, 1);
        clearFinancing(h_);
    }

    CPDOCUML_Record& h_ = header();  // the header this window keys
    OpenFiles files_;
    TaxSnapshot snapshot_;
    int paid_ = 0, cash_ = 0, cheque_ = 0, card_ = 0, ok_ = 0;
    int copies_ = 0;  // the station's copies: the window asks none
};

}  // namespace

// Run works on the window's own copy of the header; handBack then gets the window and the caller's
// record to form the answer.
saving::Totalled TotalfaccortoFor(const saving::Document& document, CPDOCUML_Record& header) {
    CashOnlyWindow w(document, header);
    w.Run();
    return handBack(w, header);
}

// The same window on the shared CPD record, for callers that keep no header of their own.
saving::Totalled TotalfaccortoFor(const saving::Document& document) { return TotalfaccortoFor(document, CPD); }

}  // namespace clinora::sales::totals
