// "Detalle pago": the amount paid of a purchase among advances, cash,
// cheque, card and two other instruments.
#include <string>
#include <utility>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/globals.hpp"
#include "core/dictionary/open_files.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/payment_means.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/window_manager.hpp"
#include "purchases/entry/amounts.hpp"
#include "purchases/entry/document_commands.hpp"
#include "purchases/entry/entry.hpp"
#include "purchases/globals.hpp"

namespace clinora::purchases {

using core::BAN;
using core::GLO;
using core::PRO;
namespace key = ui::key;
namespace level = ui::level;

namespace {

// "Detalle pago": the amount paid among the supplier's advances, cash, one
// cheque, one card and two other instruments. Each means is proposed as what
// the ones above it leave and capped at that; the parts must add up to the
// amount paid. Only the document's header is written: the caller posts it.
class PaymentDetail : public ui::WindowManager {
public:
    // `header` is kept by reference and the fields are bound to it, so what is typed lands in the
    // caller's record and that record must outlive the window. The controls' ids are stored as
    // they are created, since the event methods tell the fields apart by them.
    PaymentDetail(core::CPDOCUML_Record& header, std::string supplier, bool advances)
        : WindowManager("DetallePagoCompras"),
          header_(header),
          supplier_(std::move(supplier)),
          takesAdvances_(advances),
          files_({}, {&core::PARAMEML, &core::PROCLIML, &core::CONCEPTOSRET, &core::BANCOS, &core::TIPOSTAR,
                      &core::TAR1ALIAS, &core::TAR2ALIAS, &core::BAN1ALIAS, &core::BAN2ALIAS}) {
        ui::Window& w = window;
        using C = core::CPDOCUML_Record::F;
        w.props().title = "Detalle pago";
        // The details come and go with their amounts: the window fits what shows.
        ui::givePlace(w);
        w.prompt("?Prompt:MONTOPAG", "A pagar:");
        w.entry("?CPD:MONTOPAG", "@n23.2").use(ui::bindField(header_, C::MONTOPAG)).readOnly().skip();
        // Hidden until Init finds advances and the user agrees to apply them.
        advancePrompt_ = w.prompt("?Prompt:MONTOPA", "Monto Anticipo:").hidden();
        advance_ = amountEntry("?CPD:MONTOPA", C::MONTOPA, "@n18.2", 0);
        w.ref(advance_).hidden();
        // payments_ takes the prompts here, while the cash, cheque and card amounts themselves are
        // left out because showPayments handles them by their own ids.
        payments_.push_back(w.prompt("?Prompt:MONTOEFE", "En Efectivo:"));
        cash_ = amountEntry("?CPD:MONTOEFE", C::MONTOEFE, "@n23.2", 0);
        payments_.push_back(w.prompt("?Prompt:MONTOCHE", "En Cheque:"));
        cheque_ = amountEntry("?CPD:MONTOCHE", C::MONTOCHE, "@n23.2", 0);
        // Marks where the cheque's details begin; section() below closes the group. A control that
        // belongs with the cheque's details has to be created between the two calls, or it will
        // not show and hide with them.
        const int chequeFirst = means_.nextId();
        w.prompt("?Prompt:NUMCHE", "Número:");
        chequeNo_ = w.entry("?CPD:NUMCHE", "@s20").use(ui::bindField(header_, C::NUMCHE));
        w.check("?CPD:OTRAPLAZA", "¿Otra plaza?").values("1", "0").use(ui::bindField(header_, C::OTRAPLAZA));
        w.prompt("?Prompt:CODBANCO", "Banco:");
        // A cheque is drawn only on the company's own banks.
        bank_ =
            means_.codeEntry("?CPD:CODBANCO", "@s15", C::CODBANCO, header_.CODBANCO, 0, core::BANCOS, BAN.KEYBAN01,
                             BAN.CODIGO, "?BAN:NOMBRE", BAN, core::BANCOS_Record::F::NOMBRE, core::SeleccBancoInterno);
        chequeGroup_ = means_.section(chequeFirst);
        payments_.push_back(w.prompt("?Prompt:MONTOTAR", "En Tarjeta:"));
        card_ = amountEntry("?CPD:MONTOTAR", C::MONTOTAR, "@n23.2", 0);
        means_.addCardDetails(0, "@s15");
        payments_.push_back(w.string("?Heading:INSTRUMENTOS").use(heading_));
        // The instruments' amounts are built by amountEntry too, so they get the same binding to
        // the header and the same Shift+Tab alert that TakeAlertKey relies on.
        means_.addInstruments(
            0,
            [this](const std::string& name, int field, int parent) {
                return amountEntry(name, field, "@n23.2", parent);
            },
            "@s15");
        for (const auto& in : means_.instruments) payments_.push_back(in.amount);
        payments_.push_back(w.find("?Prompt:MONTOINSTRU1"));
        payments_.push_back(w.find("?Prompt:MONTOINSTRU2"));
        ok_ = w.button("?OK", "&Aceptar").isDefault().alert(key::SHIFT_TAB);
        CancelControl = w.button("?Cancel", "Cancelar");
    }

    // Starts the distribution from nothing: the supplier's advances are read, what an earlier
    // distribution left is cleared, and the focus goes to the advance if it is applied, otherwise
    // to the cash. Cash itself needs no value here when there is no advance, as TakeSelected
    // proposes it on entry.
    int Init() override {
        backKeys();
        int rc = WindowManager::Init();
        if (rc != level::Benign) return rc;
        readSupplier(supplier_);
        advances_ = PRO.ANTICIPOS.get();
        header_.CODRET = "";
        header_.GIROS = 0;
        for (auto* amount : {&header_.MONTOMANEJO, &header_.MONTOINTERES, &header_.MONTOGIROS, &header_.MONTOPA})
            *amount = dec(Decimal());
        clearCheque();
        means_.clearCard();
        // An instrument left from an earlier distribution would break the sum.
        means_.clearInstrument(0);
        means_.clearInstrument(1);
        BGLO.IMPGIR = 0;
        // Stays 0 unless accept() sets it, which is how paymentDetail tells a cancelled window
        // from an accepted one.
        BGLO.GRABO1 = 0;
        GLO.TOTALPAGO = Decimal();
        int first = cash_;
        // Orders, returns and price requests take no advances.
        if (takesAdvances_ && !advances_.isZero()) {
            if (ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El "
                            "monto de pagos anticipados es de " +
                            advancesText())) {
                BGLO.IMPGIR = 1;
                // With 500 to pay and 200 in advances, 200 is applied and 300 proposed in cash;
                // with 100 to pay, the advance takes 100 and cash is 0.
                header_.MONTOPA = dec(std::min(header_.MONTOPAG.get(), advances_));
                header_.MONTOEFE = dec(header_.MONTOPAG.get() - header_.MONTOPA.get());
                window.unhide(advancePrompt_);
                window.unhide(advance_);
                first = advance_;
            }
        }
        Reset(true);
        Select(first);
        return rc;
    }

    int Kill() override {
        // Drops the aliases set by backKeys, so that Up, Esc and Down stand for themselves again
        // after this window.
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

    // Entering an amount proposes it afresh as what the means above it leave, and empties the ones
    // below, so going back to an earlier means discards the later ones. With 100 to pay and 40 in
    // cash, the cheque is proposed as 60; if it is lowered to 25, the card is proposed as 35.
    int TakeSelected() override {
        const int f = Field();
        if (f != window.focus()) return level::Benign;  // the focus has already moved on
        if (f == keep_) {                               // back after a refusal: what it left stays
            keep_ = 0;
            touch(f);
            return level::Benign;
        }
        keep_ = 0;
        const Decimal paid = header_.MONTOPAG.get();
        if (f == advance_) {
            clearCheque();
            means_.clearCard();
            header_.MONTOPA = dec(std::min(paid, advances_));
            header_.MONTOEFE = dec(paid - header_.MONTOPA.get());
        } else if (f == cash_) {
            header_.MONTOEFE = dec(remainder(Slot::Cash));
            clearCheque();
            means_.clearCard();
            means_.clearInstrument(0);
            means_.clearInstrument(1);
        } else if (f == cheque_) {
            clearCheque();
            // Written after clearCheque, so the clearing cannot wipe the proposal.
            header_.MONTOCHE = dec(remainder(Slot::Cheque));
            means_.clearCard();
            means_.clearInstrument(0);
            means_.clearInstrument(1);
        } else if (f == bank_.entry) {
            // The refusal has already moved the focus to the number, so nothing more is done for
            // the bank field.
            if (missingChequeNumber()) return level::Notify;
        } else if (f == card_) {
            // Reaching the card is the moment to check the cheque just left: its number must be
            // there, and a missing bank brings up the list of banks.
            if (missingChequeNumber()) return level::Notify;
            if (!header_.MONTOCHE.get().isZero() && rt::blank(header_.CODBANCO.get())) lookUp(bank_, true);
            means_.clearCard();
            header_.MONTOTAR = dec(remainder(Slot::Card));
            means_.clearInstrument(0);
            means_.clearInstrument(1);
        } else if (f == means_.cardType.entry) {
            if (missingCardNumber()) return level::Notify;
        } else if (f == means_.instruments[0].amount) {
            // The same check for the card just left: the number is demanded, the type is offered
            // from its list.
            if (missingCardNumber()) return level::Notify;
            if (!header_.MONTOTAR.get().isZero() && rt::blank(header_.CODTAR.get())) lookUp(means_.cardType, true);
            means_.clearInstrument(0);
            header_.MONTOINSTRU1 = dec(remainder(Slot::Instrument1));
            means_.clearInstrument(1);
        } else if (f == means_.instruments[1].amount) {
            // The last means has nothing below it to empty; the first instrument's amount stays
            // and counts in the remainder.
            means_.clearInstrument(1);
            header_.MONTOINSTRU2 = dec(remainder(Slot::Instrument2));
        } else if (f == means_.instruments[0].bank.entry || f == means_.instruments[1].bank.entry) {
            const int n = f == means_.instruments[0].bank.entry ? 0 : 1;
            auto& in = means_.instruments[std::size_t(n)];
            // An instrument with an amount should have its type before its bank, so the list of
            // types opens first.
            if (!means_.instrumentAmount(n).isZero() && rt::blank(in.type.code->get())) lookUp(in.type, true);
        } else if (f == ok_) {
            // The checks run as soon as the focus arrives on the button, before it is pressed;
            // accept() runs them again.
            if (failedCheck()) return level::Notify;
        }
        touch(f);
        Reset(true);
        return level::Benign;
    }

    // Up and Esc also arrive here as Shift+Tab through the aliases. Esc therefore closes the
    // window only from the advance or the cash, and from the later amounts it steps back instead.
    int TakeAlertKey() override {
        const int f = Field();
        if (KeyCode() == key::F2) {
            if (core::MeansLookup* c = lookupAt(f)) lookUp(*c, true);
            return level::Notify;
        }
        if (KeyCode() != key::SHIFT_TAB) return WindowManager::TakeAlertKey();
        // Backwards: out of the window from the first amount, else up a means.
        if (f == advance_) return leave();
        if (f == cash_) {
            // Brings the typed amount into the header first, so the cap is tested on what is on
            // the screen.
            Update();
            if (int rc = cashOverCap()) return rc;
            return leave();
        }
        // The button goes straight back to the cash, which restarts the whole distribution; the
        // others go back one means. Fields not named here, such as the cheque's number, keep the
        // window's usual handling.
        const int before = f == cheque_ || f == ok_            ? cash_
                           : f == card_                        ? cheque_
                           : f == means_.cardType.entry        ? card_
                           : f == means_.instruments[0].amount ? card_
                           : f == means_.instruments[1].amount ? means_.instruments[0].amount
                                                               : 0;
        if (!before) return WindowManager::TakeAlertKey();
        Select(before);
        return level::Notify;
    }

    int TakeAccepted() override {
        const int f = Field();
        Update();
        // Comes before the caps, because a negative amount would pass any test for being too
        // large. For a field that is not an amount it finds nothing and returns 0.
        if (int rc = negativeRefused(f)) return rc;
        if (f == advance_) return takeAdvance();
        if (f == cash_) {
            if (int rc = cashOverCap()) return rc;
            // The cheque is emptied here and gets its proposal when the focus enters it, in
            // TakeSelected.
            clearCheque();
            goTo(cheque_);
            Reset(true);
            return level::Benign;
        }
        // The advance and the cash were dealt with above, so the comparison picks the cheque and
        // everything after it in Slot.
        if (const Slot s = slotOf(f); s >= Slot::Cheque) return takeAmount(s);
        if (core::MeansLookup* c = lookupAt(f)) {
            // The field's button asks for the list; the field itself hands over the code that was
            // typed.
            lookUp(*c, f == c->button);
            return level::Benign;
        }
        if (f == ok_) return accept();
        return WindowManager::TakeAccepted();
    }

private:
    // The order is that of the window and carries meaning: remainder() subtracts the slots before
    // a given one and TakeAccepted compares with `>=`. A new means must be placed where it is
    // paid, and added to slotOf, amountOf, controlOf and the lists of slots in the checks.
    enum class Slot { None, Advance, Cash, Cheque, Card, Instrument1, Instrument2 };

    // Up and Esc as Shift+Tab, Down as Tab: set on opening and after every
    // list this window opens.
    static void backKeys() {
        ui::setKeyAlias(key::UP, key::SHIFT_TAB);
        ui::setKeyAlias(key::ESC, key::SHIFT_TAB);
        ui::setKeyAlias(key::DOWN, key::TAB);
    }

    std::string advancesText() const { return std::string(rt::trim(rt::formatNumber(advances_, "@n18.2"))); }

    int amountEntry(const std::string& name, int field, const char* picture, int parent) {
        return window.entry(name, picture, parent).use(ui::bindField(header_, field)).alert(key::SHIFT_TAB).id();
    }

    // Leaving an amount or the card type raises its accepted event even unchanged.
    void touch(int control) {
        // Without this, tabbing past a proposed amount would not reach takeAmount, and the details
        // of that means would not be shown.
        if (slotOf(control) != Slot::None || control == means_.cardType.entry) window.setTouched(control);
    }

    Slot slotOf(int control) const {
        if (!control) return Slot::None;
        if (control == advance_) return Slot::Advance;
        if (control == cash_) return Slot::Cash;
        if (control == cheque_) return Slot::Cheque;
        if (control == card_) return Slot::Card;
        if (control == means_.instruments[0].amount) return Slot::Instrument1;
        if (control == means_.instruments[1].amount) return Slot::Instrument2;
        return Slot::None;
    }
    data::DecimalRef& amountOf(Slot s) const {
        // The default answers for Instrument2 and would do the same for None, so callers must pass
        // a real slot.
        switch (s) {
        case Slot::Advance: return header_.MONTOPA;
        case Slot::Cash: return header_.MONTOEFE;
        case Slot::Cheque: return header_.MONTOCHE;
        case Slot::Card: return header_.MONTOTAR;
        case Slot::Instrument1: return header_.MONTOINSTRU1;
        default: return header_.MONTOINSTRU2;
        }
    }
    // The amount paid less the means above `s`, in the order of the window.
    Decimal remainder(Slot s) const {
        // With 100 to pay, 20 of advance and 30 in cash, the cheque's remainder is 50. The amount
        // of `s` and those after it are not subtracted, so the result does not depend on what the
        // field holds now.
        Decimal r = header_.MONTOPAG.get();
        for (int i = int(Slot::Advance); i < int(s); ++i) r -= amountOf(Slot(i)).get();
        return r;
    }

    core::MeansLookup* lookupAt(int control) {
        // The cheque's bank belongs to this window and not to means_, so it is tried first.
        // Control 0 stands for no field and must not match an id that is still 0.
        if (control && (control == bank_.entry || control == bank_.button)) return &bank_;
        return means_.lookupAt(control);
    }
    void lookUp(core::MeansLookup& c, bool list) {
        means_.take(c, list);
        // The list may have changed the key aliases, so they are set again before the work goes on
        // here.
        backKeys();
        Reset(true);
    }

    // Where a field left forwards sends the focus: the next control in tab
    // order is left to the window, so a click elsewhere still lands there.
    void goTo(int control) {
        if (window.nextFocusable(Field(), +1) != control) Select(control);
    }

    // Callers put the corrected value in the header before calling, so that Reset shows it. keep_
    // is set before Select because TakeSelected reads it to leave that value alone instead of
    // proposing a new one. The result is not 0, which the callers use to stop.
    int refuse(const std::string& text, int field) {
        ui::Warn(text);
        Reset(true);
        keep_ = field;
        Select(field);
        return level::Notify;
    }

    int leave() {
        // BGLO.GRABO1 is left at 0, so the caller sees the payment as not accepted.
        SetResponse(ui::RequestCancelled);
        PostClose();
        return level::Notify;
    }

    // Cash above what the advance leaves is brought back to it.
    int cashOverCap() {
        // With 100 to pay and 30 of advance, 80 in cash is brought down to 70.
        const Decimal cap = remainder(Slot::Cash);
        if (header_.MONTOEFE.get() <= cap) return 0;
        header_.MONTOEFE = dec(cap);
        return refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash_);
    }

    // A negative part would raise another above the payment (a cheque larger
    // than the debt): `control` (any part when 0) goes back to 0.
    int negativeRefused(int control) {
        // Stops at the first negative part in window order, so with `control` 0 several negative
        // parts are put right one refusal at a time.
        for (Slot s : {Slot::Advance, Slot::Cash, Slot::Cheque, Slot::Card, Slot::Instrument1, Slot::Instrument2}) {
            const int c = controlOf(s);
            if ((control && c != control) || amountOf(s).get().sign() >= 0) continue;
            amountOf(s) = dec(Decimal());
            return refuse("El monto indicado no puede ser negativo.", c);
        }
        return 0;
    }
    int controlOf(Slot s) const {
        // The reverse of slotOf; None gives 0, meaning no control.
        switch (s) {
        case Slot::Advance: return advance_;
        case Slot::Cash: return cash_;
        case Slot::Cheque: return cheque_;
        case Slot::Card: return card_;
        case Slot::Instrument1: return means_.instruments[0].amount;
        case Slot::Instrument2: return means_.instruments[1].amount;
        default: return 0;
        }
    }

    void clearCheque() {
        core::clearChequeFields();
        // The bank's name is shown from the BAN buffer and not from the header, so it has to be
        // emptied separately.
        BAN.NOMBRE = "";
        means_.showSection(chequeGroup_, false);
    }

    bool missingChequeNumber() {
        // No cheque amount means no number is needed. When it is needed, the group is shown before
        // the refusal so that the field receiving the focus is visible.
        if (header_.MONTOCHE.get().isZero() || !rt::blank(header_.NUMCHE.get())) return false;
        means_.showSection(chequeGroup_, true);
        refuse("No ha indicado el número del cheque.", chequeNo_);
        return true;
    }
    bool missingCardNumber() {
        if (header_.MONTOTAR.get().isZero() || !rt::blank(header_.NUMTAR.get())) return false;
        means_.showSection(means_.cardGroup, true);
        refuse("No ha indicado el número de la tarjeta.", means_.cardNumber);
        return true;
    }

    // Cash, cheque and card shown again, or hidden with the instruments when
    // the advance pays everything.
    void showPayments(bool show) {
        for (int c : payments_) window.setVisible(c, show);
        for (int c : {cash_, cheque_, card_}) window.setVisible(c, show);
        // Showing stops here on purpose: the detail groups depend on whether their own amount is
        // 0, and takeAmount brings them back one by one.
        if (show) return;
        means_.showSection(chequeGroup_, false);
        means_.showSection(means_.cardGroup, false);
        means_.showSection(means_.instruments[0].group, false);
        means_.showSection(means_.instruments[1].group, false);
    }

    int takeAdvance() {
        // The supplier's total is tested before the amount to pay. With 200 in advances and 150 to
        // pay, 250 gets the first message and 180 the second, and both are put back to 150.
        const Decimal paid = header_.MONTOPAG.get(), applied = header_.MONTOPA.get();
        const char* problem = applied > advances_ ? "Monto excede del total de anticipo del proveedor."
                              : applied > paid    ? "Monto excede del total a pagar."
                              : applied.isZero()  ? "Monto a aplicar no puede ser cero (0)."
                                                  : nullptr;
        if (problem) {
            header_.MONTOPA = dec(std::min(paid, advances_));
            return refuse(std::string(problem) + "|El monto de pagos anticipados es de " + advancesText(), advance_);
        }
        // A new advance makes the earlier split out of date, so cash, cheque and card are emptied.
        // When something is left to pay, entering the cash proposes it and empties the
        // instruments.
        header_.MONTOEFE = dec(Decimal());
        clearCheque();
        means_.clearCard();
        header_.GIROS = 0;
        for (auto* amount : {&header_.MONTOMANEJO, &header_.MONTOINTERES, &header_.MONTOGIROS})
            *amount = dec(Decimal());
        if (applied < paid) {
            showPayments(true);
            goTo(cash_);
        } else {
            // The advance covers everything: the instruments must be emptied before they are
            // hidden, or an amount no longer on the screen would still count in the sum.
            means_.clearInstrument(0);
            means_.clearInstrument(1);
            showPayments(false);
            Select(ok_);
        }
        Reset(true);
        return level::Notify;
    }

    // Cheque, card and the two other instruments, left forwards by a key: a
    // part above what the ones before leave is cut back to it; 0 skips its
    // details; any other shows them. Left with the mouse only the details
    // follow the amount (the checks of "&Aceptar" catch a wrong sum).
    int takeAmount(Slot s) {
        const int self = controlOf(s);
        // Means something only for the two instruments; for the cheque and the card it is 0 and
        // not used.
        const int n = s == Slot::Instrument2 ? 1 : 0;
        const int group = s == Slot::Cheque ? chequeGroup_
                          : s == Slot::Card ? means_.cardGroup
                                            : means_.instruments[std::size_t(n)].group;
        auto clearOwn = [&] {
            if (s == Slot::Cheque)
                clearCheque();
            else if (s == Slot::Card)
                means_.clearCard();
            else
                means_.clearInstrument(n);
        };
        // Read before clearOwn() runs, since the clearing takes the amount with it; it is written
        // back below when it is not 0.
        const Decimal amount = amountOf(s).get();
        if (LeftBy() <= 0) {
            means_.showSection(group, !amount.isZero());
            return level::Benign;
        }
        const Decimal cap = remainder(s);
        // With 100 to pay and 60 in cash, a cheque of 55 is cut to 40 and its details are emptied.
        if (amount > cap) {
            clearOwn();
            amountOf(s) = dec(cap);
            return refuse(s == Slot::Cheque ? "Monto en cheque no pede ser mayor que el saldo del pago."
                          : s == Slot::Card ? "Monto en tarjeta no puede ser mayor que el saldo del pago."
                                            : "Monto en instrumento no puede ser mayor que el saldo del pago.",
                          self);
        }
        // The details are entered again each time the amount is left forwards, so old ones do not
        // stay with a changed amount.
        clearOwn();
        if (amount.isZero()) {
            goTo(s == Slot::Cheque ? card_
                 : s == Slot::Card ? means_.instruments[0].amount
                 : n == 0          ? means_.instruments[1].amount
                                   : ok_);
        } else {
            amountOf(s) = dec(amount);
            means_.showSection(group, true);
            goTo(s == Slot::Cheque ? chequeNo_
                 : s == Slot::Card ? means_.cardNumber
                                   : means_.instruments[std::size_t(n)].number);
        }
        Reset(true);
        return level::Notify;
    }

    bool bankExists() {
        // On success the bank's record remains in the BAN buffer, where failedCheck reads
        // BANCOINTERNO from it.
        core::BANCOS.buffer().clear();
        BAN.CODIGO = header_.CODBANCO.get();
        return core::BANCOS.access().TryFetch(BAN.KEYBAN01) == data::Level::Benign;
    }

    // A cheque is only drawn on a bank where the company holds an account;
    // a code that fails is emptied so that it cannot be posted as typed.
    int refuseBank(const std::string& text) {
        header_.CODBANCO = "";
        BAN.NOMBRE = "";
        return refuse(text, bank_.entry);
    }

    // The checks of "&Aceptar", in their order, when the focus reaches it;
    // not 0 when one failed and moved the focus.
    int failedCheck() {
        // Takes in what is on the screen before testing. Groups are shown again before their field
        // is refused, as they may be hidden at this point.
        Update();
        const bool cheque = !header_.MONTOCHE.get().isZero(), card = !header_.MONTOTAR.get().isZero();
        // The list of types gets one chance before the refusal further down, which applies if the
        // user leaves it without choosing.
        if (card && rt::blank(header_.CODTAR.get())) lookUp(means_.cardType, true);
        if (cheque && rt::blank(header_.NUMCHE.get())) {
            means_.showSection(chequeGroup_, true);
            return refuse("No ha indicado el número del cheque.", chequeNo_);
        }
        if (cheque && rt::blank(header_.CODBANCO.get())) {
            means_.showSection(chequeGroup_, true);
            return refuse("No ha indicado el banco al que pertenece al cheque.", bank_.entry);
        }
        if (cheque) {
            // The order matters: BANCOINTERNO can be read only after bankExists() has loaded the
            // record of this code.
            if (!bankExists()) return refuseBank("El banco indicado no existe.");
            if (BAN.BANCOINTERNO == 1) return refuseBank("Ud. no posee cuentas en el banco indicado.");
        }
        if (card && rt::blank(header_.NUMTAR.get())) {
            means_.showSection(means_.cardGroup, true);
            return refuse("No ha indicado el número de la tarjeta.", means_.cardNumber);
        }
        if (card && rt::blank(header_.CODTAR.get())) {
            means_.showSection(means_.cardGroup, true);
            return refuse("Debe indicar el tipo de tarjeta.", means_.cardType.entry);
        }
        // Must come before the sum, because parts of 120 and -20 would add up to a correct 100.
        if (int rc = negativeRefused(0)) return rc;
        // The comparison is exact, with no tolerance: for 100.00, parts of 40.00, 35.00 and 24.99
        // are refused and the focus returns to the cash.
        Decimal sum = header_.MONTOGIROS.get();
        for (Slot s : {Slot::Advance, Slot::Cash, Slot::Cheque, Slot::Card, Slot::Instrument1, Slot::Instrument2})
            sum += amountOf(s).get();
        if (sum != header_.MONTOPAG.get()) return refuse("Diferencia en la distribución del pago. Verifique.", cash_);
        return 0;
    }

    int accept() {
        // Repeated although the focus already passed the checks, since the amounts are accepted on
        // their state at this moment.
        if (int rc = failedCheck()) return rc;
        BGLO.GRABO1 = 1;
        SetResponse(ui::RequestCompleted);
        PostClose();
        return level::Notify;
    }

    core::CPDOCUML_Record& header_;  // the document's, as its totals window keys it
    std::string supplier_;
    bool takesAdvances_;
    core::OpenFiles files_;
    // Built from header_, which therefore has to stay declared above it; members are initialised
    // in the order of declaration.
    core::PaymentMeans means_{*this, header_};
    core::MeansLookup bank_;
    // The advances read by Init, kept as the upper limit for the amount applied.
    Decimal advances_;
    std::string heading_ = "Instrumento de pago:";
    std::vector<int> payments_;  // the prompts and amounts hidden when the advance pays everything
    int keep_ = 0;               // the control the focus goes back to without its proposal
    int advancePrompt_ = 0, advance_ = 0, cash_ = 0, cheque_ = 0, chequeNo_ = 0, chequeGroup_ = 0, card_ = 0, ok_ = 0;
};

}  // namespace

bool paymentDetail(PurchaseInput& doc) {
    // Only invoices and delivery notes offer advances. The window works directly on doc.header, so
    // its payment fields may have changed even when false is returned.
    PaymentDetail w(doc.header, doc.supplier, doc.kind == Kind::Invoice || doc.kind == Kind::DeliveryNote);
    w.Run();
    return BGLO.GRABO1 == 1;
}

void DetallePagoCompras() {
    // A working copy is edited and goes to the CPD buffer once the window has closed, whether
    // accepted or cancelled; BGLO.GRABO1 tells which.
    PurchaseInput doc = publishedPurchase();
    paymentDetail(doc);
    core::CPDOCUML.buffer().copyFrom(doc.header);  // opened alone, it answers in CPD:
}

}  // namespace clinora::purchases
