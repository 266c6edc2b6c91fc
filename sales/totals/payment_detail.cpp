// The payment detail: the amount paid now (MONTOPAG of the header it is
// handed) split over the
// customer's advances, the income-tax withholding, cash, one cheque, one card,
// two other instruments and a financed part. The amounts are proposed top
// down; leaving one caps it at what the ones above leave; "&Aceptar" takes
// the detail only when the parts add up to the amount paid exactly.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/payment_means.hpp"
#include "core/forms/parties/parties.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keep_place.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "sales/totals/totals_rules.hpp"
#include "sales/totals/totals_window.hpp"

namespace clinora::sales::totals {

using namespace core;
namespace key = ui::key;
using F = CPDOCUML_Record::F;

namespace {

std::string advancesText() { return shown(PRO.ANTICIPOS.get(), "@n18.2"); }
Decimal zero() { return Decimal(0); }

using CodeLookup = core::MeansLookup;

// One window for two uses, told apart by `returns_`: a sale's payment, or the payment of a return,
// where the withholding base can be typed. Init empties the old split and makes the first
// proposals, TakeSelected proposes an amount as a field is entered, TakeAccepted checks it as the
// field is left, and TakeCompleted tests the whole before acceptDetail. The amounts are written
// straight into the opener's header through `h_`, so they are there whether or not the detail is
// accepted; answer(), read after Run, tells which.
class PaymentDetail : public TotalsWindow {
public:
    PaymentDetail(bool returns, const saving::Document& document, CPDOCUML_Record& keyed)
        : TotalsWindow(returns ? "DetallePago" : "DetallePagoFAC", document, keyed),
          returns_(returns),
          files_({}, {&PROCLIML, &CONCEPTOSRET, &BANCOS, &TIPOSTAR, &TAR1ALIAS, &TAR2ALIAS, &BAN1ALIAS, &BAN2ALIAS}) {
        ui::Window& w = window;
        w.props().title = "Total";
        // The instruments' rows come and go as amounts are typed: the window
        // fits what shows, and opens again at that size.
        ui::givePlace(w);
        if (returns_) w.string("?HEADING").use(heading_);
        w.prompt("?Prompt:MONTOPAG", returns_ ? "Monto a pagar:" : "A pagar:");
        w.string("?CPD:MONTOPAG").picture("@n23.2").use(header(F::MONTOPAG));
        advanceGroup_ = w.group("?GROUP4", "Anticipos").hidden().id();
        w.prompt("?Prompt:MONTOPA", "Monto Anticipo:", advanceGroup_);
        advance_ = amountEntry("?CPD:MONTOPA", F::MONTOPA, "@n18.2", advanceGroup_);
        w.ref(advance_).tip("Indique el monto a aplicar de anticipos.");

        retGroup_ = w.group("?GROUP:RETENCION", "Retención ISLR").id();
        w.prompt("?Prompt:BASEIMPONIBLE", returns_ ? "Base:" : "Base retención ISLR:", retGroup_);
        base_ =
            w.entry("?LOC:BASEIMPONIBLE", "@n23.2", retGroup_).use(base).readOnly(!returns_).alert(key::SHIFT_TAB).id();
        w.prompt("?Prompt:MONTORET", returns_ ? "Monto Ret.:" : "Monto:", retGroup_);
        // A text entry and not a numeric one, because takeWithholding accepts an amount or a
        // percentage here. The parsed figure lives in MONTORET, and the two agree only once the
        // field has been accepted.
        withholding_ = w.entry("?LOC:MONTORET", "@s20", retGroup_).use(withholdingText_, 50).alert(key::SHIFT_TAB).id();
        w.string("?CPD:PORRET", retGroup_).picture("@n8.2~ %~b").use(header(F::PORRET));
        w.prompt("?Prompt:CODRET", "Tipo Ret. ISLR.:", retGroup_);
        concept_.entry = w.entry("?CPD:CODRET", "@s4", retGroup_).use(header(F::CODRET)).alert(key::F2).id();
        concept_.button = w.button("?BUTTON5", returns_ ? "..." : "", retGroup_).image("buscar.ico").id();
        w.string("?RET:NOMBRE", retGroup_).picture("@s35").use(ui::bindField(RET, CONCEPTOSRET_Record::F::NOMBRE));
        concept_.code = &h_.CODRET;
        concept_.file = &CONCEPTOSRET;
        concept_.key = RET.KEYRET01;
        concept_.keyField = &RET.CODRET;
        // The request travels in a global, so it is set right before the list opens, and the
        // list's answer is read from the other global right after.
        concept_.list = [] {
            ui::GlobalRequest = ui::SelectRecord;
            SeleccConceptosRet();
            return ui::GlobalResponse;
        };

        const int money = w.group("?GROUP:INSTRUMENTOS", "Forma de pago").id();
        w.prompt("?Prompt:MONTOEFE", "En Efectivo:", money);
        cash_ = amountEntry("?CPD:MONTOEFE", F::MONTOEFE, "@n23.2", money);
        w.prompt("?Prompt:MONTOCHE", "En Cheque:", money);
        cheque_ = amountEntry("?CPD:MONTOCHE", F::MONTOCHE, "@n23.2", money);
        // Control ids run on in order of declaration, so this id marks where the cheque's rows
        // begin. A control that should show and hide with the cheque has to be declared between
        // here and the call to `section` below.
        const int chequeFirst = means_.nextId();
        w.prompt("?Prompt:NUMCHE", "Número:", money);
        chequeNo_ = w.entry("?CPD:NUMCHE", "@s20", money).use(header(F::NUMCHE)).requiredMark().id();
        w.check("?CPD:OTRAPLAZA", "¿Otra plaza?", money)
            .values("1", "0")
            .use(header(F::OTRAPLAZA))
            .tip("Marque para indicar que el cheque es de otra|plaza.");
        w.prompt("?Prompt:CODBANCO", "Banco:", money);
        bank_ = means_.codeEntry("?CPD:CODBANCO", "@s15", F::CODBANCO, h_.CODBANCO, money, BANCOS, BAN.KEYBAN01,
                                 BAN.CODIGO, "?BAN:NOMBRE", BAN, BANCOS_Record::F::NOMBRE, core::SeleccBanco);
        w.ref(bank_.entry).tip("Indique el código del banco.").requiredMark();
        w.prompt("?Prompt:TELCONF1", "Conformación:", money);
        w.string("?BAN:TELCONF1", money).picture("@s25").use(ui::bindField(BAN, BANCOS_Record::F::TELCONF1));
        w.string("?BAN:TELCONF2", money).picture("@s25").use(ui::bindField(BAN, BANCOS_Record::F::TELCONF2));
        chequeGroup_ = means_.section(chequeFirst);

        // This has to stay between the cheque's rows and the other instruments: it keeps the room
        // of each id from `chequeFirst` up to the last one declared so far, and the instruments'
        // rows are meant to fall outside that range.
        declareCard(money, chequeFirst);
        // The instruments' amounts are built through amountEntry too, so they carry the same
        // Shift+Tab alert as the other amounts and the way back works from them.
        means_.addInstruments(
            money,
            [this](const std::string& name, int field, int parent) {
                return amountEntry(name, field, "@n23.2", parent);
            },
            "@s4");
        financingGroup_ = w.group("?GROUP6", "Financiamiento").hidden().id();
        financing_ = w.check("?CPD:GIROS", "¿Cancelar con financiamiento?:", financingGroup_)
                         .values("1", "0")
                         .use(header(F::GIROS))
                         .tip("Marque para indicar que desea cancelar |la factura con giro o letras).")
                         .alert(key::SHIFT_TAB)
                         .id();
        financedGroup_ = w.group("?GROUP7", "", financingGroup_).hidden().id();
        w.prompt("?Prompt:MONTOGIROS", "Monto a financiar:", financedGroup_);
        financed_ = amountEntry("?CPD:MONTOGIROS", F::MONTOGIROS, "@n18.2", financedGroup_);
        w.ref(financed_).tip("Indique el monto a financiar.");
        accept_ = w.button("?ACEPTAR", "&Aceptar").isDefault().alert(key::SHIFT_TAB).id();
        // The return's window has no cancel button; Shift+Tab on its first field closes it
        // unaccepted instead.
        if (!returns_) CancelControl = w.button("?BUTTON10", "Cancelar").id();
        OkControl = accept_;
    }

    // The card's amount and rows. The cheque's rows, declared from
    // `chequeFirst` on, and the card's keep their room while hidden, so the
    // amounts under them never move from under the pointer as they show (a
    // click meant for "En Tarjeta" landed in the cheque's rows).
    void declareCard(int money, int chequeFirst) {
        window.prompt("?Prompt:MONTOTAR", "En Tarjeta:", money);
        card_ = amountEntry("?CPD:MONTOTAR", F::MONTOTAR, "@n23.2", money);
        means_.addCardDetails(money, "@s4", true);
        for (int id = chequeFirst; id < means_.nextId(); ++id) ui::keepPlace(window, id);
    }

    int Init() override {
        backKeys();
        const int rc = TotalsWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Comes before the rest because the withholding flag, its rate and the advances are read
        // from this record below.
        readCustomer(document().customer);
        if (returns_)
            heading_ = "Detalle del Pago";
        else if (const std::string k = kindName(document().kind); !k.empty())
            window.props().title = k;
        // Financing is offered only for a sale's invoice and with GIRFAC on; otherwise the group
        // stays hidden, and takeAmount then goes from the last instrument straight to the accept
        // button.
        if (!returns_ && isInvoice(document().kind) && DCT.GIRFAC == 1) window.unhide(financingGroup_);
        // An earlier split's concept, financing, cheque, card and advance are dropped here.
        // MONTOPAG, the sum to be split, is left as the opener set it.
        h_.CODRET = "";
        clearFinancing();
        clearCheque();
        clearCard();
        h_.MONTOPA = rt::Value(zero());
        RET.NOMBRE = "";
        advancesApplied_ = false;
        accepted_ = false;
        core::GLO.TOTALPAGO = zero();
        SGLO.MONTOMANEJO = zero();
        SGLO.MONTOINTERES = zero();
        SGLO.GRABOGIROS = 0;
        // A customer with CALCIMPUESTO at zero has no withholding: base, rate and amount go to
        // zero and the group is disabled. The flag is kept because the focus order and later
        // proposals depend on it.
        withholder_ = PRO.CALCIMPUESTO != 0;
        if (withholder_) {
            h_.PORRET = rt::Value(PRO.PORRET.get());
            if (returns_) {
                // The return takes the base back out of the amount paid, which includes the taxes
                // less the part of the first tax that is withheld. With PORIMP 16, the other two
                // rates 0 and PORRETIMP 75, the divisor is 1 + 0.16 - 0.12 = 1.04, so 1040 paid
                // gives a base of 1000.
                const Decimal divisor = Decimal(1) + h_.PORIMP.get() / Decimal(100) + h_.PORIMP2.get() / Decimal(100) +
                                        h_.PORIMP3.get() / Decimal(100) -
                                        h_.PORRETIMP.get() / Decimal(100) * h_.PORIMP.get() / Decimal(100);
                base = money(h_.MONTOPAG.get() / divisor);
            } else {
                // A sale adds up the document's three taxable bases, whatever share of it is being
                // paid now.
                base = h_.BASEIMPONIBLE.get() + h_.BASEIMPONIBLER.get() + h_.BASEIMPONIBLEL.get();
            }
            // A base of 1000 at 3 % proposes 30, shown as "30.00". The text and MONTORET start out
            // equal, but entering the field later sets MONTORET back to zero until the text is
            // accepted again.
            const Decimal held = percentOf(base, PRO.PORRET.get());
            withholdingText_ = held.toString(2);
            h_.MONTORET = rt::Value(held);
        } else {
            withholdingText_.clear();
            base = zero();
            h_.PORRET = rt::Value(zero());
            h_.MONTORET = rt::Value(zero());
            window.disable(retGroup_);
        }
        // Zero means that no field is chosen here, and the focus stays where the base class put
        // it. That is the case of an invoicing document without advances, or whose advances the
        // user declines to apply.
        int first = 0;
        if (!isInvoicing(document().kind)) {
            first = withholder_ ? withholding_ : cash_;
        } else if (!PRO.ANTICIPOS.get().isZero()) {
            if (ui::Confirm("El Cliente posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                            "de pagos anticipados es de " +
                            advancesText())) {
                advancesApplied_ = true;
                // The advance covers what it can and cash is proposed for the rest: 500 to pay
                // with 200 in advances gives 200 and 300; with 800 in advances it gives 500 and 0.
                h_.MONTOPA = rt::Value(std::min(h_.MONTOPAG.get(), PRO.ANTICIPOS.get()));
                h_.MONTOEFE = rt::Value(h_.MONTOPAG.get() - h_.MONTOPA.get());
                window.unhide(advanceGroup_);
                first = advance_;
            }
        }
        window.display();
        if (first) Select(first);
        return rc;
    }

    // Entering a field makes its proposal anew, which overwrites what was typed there and, for the
    // means of payment, empties the ones below. That is why a step backwards restarts the split
    // from that field. Notify is returned when something needed further up is missing.
    int TakeSelected() override {
        if (!current()) return ui::level::Benign;
        const int f = Field();
        // `keep_` counts for one entry only: the next time this field is entered it gets its
        // proposal again.
        if (f == keep_) {  // back after a refusal: what was typed stays
            keep_ = 0;
            window.setTouched(f);
            return ui::level::Benign;
        }
        // The focus went somewhere else than expected, so the mark is dropped; left standing, it
        // would suppress a proposal on some later visit.
        keep_ = 0;
        if (f == advance_ || f == base_ || f == withholding_)
            proposeForHead(f);
        else if (!proposeForMeans(f))
            return ui::level::Notify;
        if (f == advance_ || f == withholding_ || f == cash_ || f == cheque_ || f == card_ ||
            f == instruments_[0].amount || f == instruments_[1].amount || f == financed_)
            window.setTouched(f);
        window.display();
        return ui::level::Benign;
    }

    // The advance and withholding fields: what they leave to the means below them.
    void proposeForHead(int f) {
        const Decimal paid = h_.MONTOPAG.get();
        if (f == advance_) {
            h_.MONTOCHE = rt::Value(zero());
            h_.MONTOTAR = rt::Value(zero());
            h_.NUMCHE = "";
            h_.NUMTAR = "";
            TAR.NOMBRE = "";
            // Goes before the cash figure below: it sets MONTORET to zero, so that cash can be the
            // amount paid less the advance, with no withholding to take off yet.
            if (withholder_) defaultWithholding();
            h_.MONTOPA = rt::Value(std::min(paid, PRO.ANTICIPOS.get()));
            h_.MONTOEFE = rt::Value(paid - h_.MONTOPA.get());
        } else if (f == base_) {
            h_.CODRET = "";
            RET.NOMBRE = "";
        } else if (f == withholding_) {
            defaultWithholding();
            // MONTORET has just been zeroed, so this equals remainder(Slot::Cash). The withholding
            // comes off the cash only when takeWithholding accepts it.
            h_.MONTOEFE = rt::Value(paid - h_.MONTOPA.get());
            h_.MONTOCHE = rt::Value(zero());
            h_.MONTOTAR = rt::Value(zero());
            h_.NUMCHE = "";
            h_.NUMTAR = "";
            TAR.NOMBRE = "";
            // With nothing applied from the advances their group has no use; once an advance is
            // applied it stays visible, since Shift+Tab can lead back to it.
            if (h_.MONTOPA.get().isZero()) window.hide(advanceGroup_);
            means_.showSection(cardGroup_, false);
        }
    }

    // A means of payment taken: it proposes what the ones above leave and empties
    // those below; false when a number or code it needs is missing.
    bool proposeForMeans(int f) {
        // Each amount's branch proposes the whole of what is left, so accepting the proposal
        // finishes the payment. With 1000 to pay, 100 in advances, 30 withheld, 400 in cash and
        // 300 by cheque, the card is proposed 170.
        if (f == cash_) {
            // An amount withheld needs its concept. Entering the cash with the code still blank
            // opens the list at once, before any means of payment is worked out.
            if (rt::blank(h_.CODRET.get()) && !h_.MONTORET.get().isZero()) {
                takeCode(concept_, true);
                backKeys();
            }
            h_.MONTOEFE = rt::Value(remainder(Slot::Cash));
            clearCheque();
            clearCard();
            clearInstrument(0);
            clearInstrument(1);
            clearFinancing();
        } else if (f == cheque_) {
            // A means empties its own fields first and writes its amount afterwards, so the
            // clearing cannot undo the proposal. The same order holds for the card and the
            // instruments.
            clearCheque();
            h_.MONTOCHE = rt::Value(remainder(Slot::Cheque));
            clearCard();
            clearInstrument(0);
            clearInstrument(1);
            clearFinancing();
        } else if (f == card_) {
            // The means above is checked on entering the one below: a cheque with an amount must
            // have its number, or the focus returns to it, and a missing bank opens its list. The
            // first instrument does the same for the card.
            if (missingChequeNumber()) return false;
            if (!h_.MONTOCHE.get().isZero() && rt::blank(h_.CODBANCO.get())) takeCode(bank_, true);
            clearCard();
            h_.MONTOTAR = rt::Value(remainder(Slot::Card));
            clearInstrument(0);
            clearInstrument(1);
            clearFinancing();
        } else if (f == instruments_[0].amount) {
            if (missingCardNumber()) return false;
            if (!h_.MONTOTAR.get().isZero() && rt::blank(h_.CODTAR.get())) takeCode(cardType_, true);
            clearInstrument(0);
            h_.MONTOINSTRU1 = rt::Value(remainder(Slot::Instrument1));
            clearInstrument(1);
            clearFinancing();
        } else if (f == instruments_[1].amount) {
            clearInstrument(1);
            h_.MONTOINSTRU2 = rt::Value(remainder(Slot::Instrument2));
            clearFinancing();
        } else if (f == financing_) {
            clearFinancing();
        } else if (f == financed_) {
            h_.MONTOGIROS = rt::Value(remainder(Slot::Financed));
        } else if (f == bank_.entry) {
            if (missingChequeNumber()) return false;
        } else if (f == cardType_.entry) {
            if (missingCardNumber()) return false;
        } else if (f == instruments_[0].bank.entry || f == instruments_[1].bank.entry) {
            // On entering an instrument's bank, its type comes first: with an amount and no type,
            // the type's list opens. An instrument without an amount asks for nothing.
            const int n = f == instruments_[0].bank.entry ? 0 : 1;
            if (!means_.instrumentAmount(n).isZero() && rt::blank(instruments_[std::size_t(n)].type.code->get()))
                takeCode(instruments_[std::size_t(n)].type, true);
        } else if (f == accept_) {
            // The card's type is asked for here as well, because the accept button can be reached
            // without passing through the first instrument, where a missing type opens its list.
            if (!h_.MONTOTAR.get().isZero() && rt::blank(h_.CODTAR.get())) {
                ui::Warn("No ha indicado el codigo de la tarjeta.");
                Select(cardType_.entry);
                return false;
            }
        }
        return true;
    }

    // F2 opens the list of the code that has the focus and does nothing elsewhere. Shift+Tab walks
    // the fields backwards, and from a field with nothing to step back to it closes the window
    // unaccepted. Other keys go to the base class.
    int TakeAlertKey() override {
        const int f = Field();
        if (KeyCode() == key::F2) {
            for (CodeLookup* c : lookups())
                if (c->entry == f) {
                    takeCode(*c, true);
                    backKeys();
                    window.display();
                }
            return ui::level::Benign;
        }
        if (KeyCode() != key::SHIFT_TAB) return TotalsWindow::TakeAlertKey();
        if (f == advance_ || f == base_)
            closeUnaccepted();
        else if (f == withholding_)
            advancesApplied_ ? (void)Select(advance_) : closeUnaccepted();
        else if (f == cash_)
            withholder_ ? (void)Select(concept_.entry) : closeUnaccepted();
        else if (f == cheque_ || f == accept_)  // from the button too: back to the first amount keyed
            Select(cash_);
        else if (f == card_)
            Select(cheque_);
        else if (f == cardType_.entry)
            Select(card_);
        else if (f == instruments_[0].amount)
            Select(card_);
        else if (f == instruments_[1].amount)
            Select(instruments_[0].amount);
        else if (f == financing_)
            Select(instruments_[1].amount);
        else if (f == financed_) {
            // Stepping back out of the financed amount withdraws the financing: the check goes off
            // and its row is hidden. The second instrument's proposal, made as that field is
            // entered, clears what remains of it.
            h_.GIROS = 0;
            window.hide(financedGroup_);
            Select(instruments_[1].amount);
        }
        window.display();
        return ui::level::Benign;
    }

    int TakeAccepted() override {
        const int f = Field();
        // Goes before the caps, since a negative amount would pass a test that only asks whether
        // it is greater than what is left. The withholding is not covered here; takeWithholding
        // tests its own sign after reading the text.
        if (int rc = negativeRefused(f)) return rc;
        if (f == advance_) return takeAdvance();
        if (f == base_) return takeBase();
        if (f == withholding_) return takeWithholding();
        if (f == cash_) {
            // With 1000 to pay, 200 in advances and 50 withheld, cash can be 750 at most; 800 is
            // replaced by 750 and refused.
            const Decimal cap = remainder(Slot::Cash);
            if (h_.MONTOEFE.get() > cap) {
                h_.MONTOEFE = rt::Value(cap);
                return refuse("Monto en efectivo no pede ser mayor que el monto del pago.", cash_);
            }
            // The cash has changed what is left, so a cheque keyed before no longer fits and is
            // emptied before its field is entered.
            clearCheque();
            goTo(cheque_);
            return done();
        }
        if (f == cheque_) return takeAmount(Slot::Cheque);
        if (f == card_) return takeAmount(Slot::Card);
        if (f == instruments_[0].amount) return takeAmount(Slot::Instrument1);
        if (f == instruments_[1].amount) return takeAmount(Slot::Instrument2);
        if (f == financing_) {
            window.setVisible(financedGroup_, h_.GIROS == 1);
            return done();
        }
        if (f == financed_) return takeFinanced();
        for (CodeLookup* c : lookups()) {
            if (f == c->entry || f == c->button) {
                // Leaving the code looks up what was typed; its button asks for the list whatever
                // the code holds.
                takeCode(*c, f == c->button);
                backKeys();
                window.display();
                return ui::level::Benign;
            }
        }
        return TotalsWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        Update();
        // Gives back the condition it was handed, so that the `||` chain below stops at the first
        // failure: one message is shown and the focus goes to one control.
        auto check = [&](bool fails, const char* text, int control) {
            if (fails) refuse(text, control);
            return fails;
        };
        // The missing codes and numbers come before the sum, so the user is told of the particular
        // gap first. These tests repeat some made between fields because a default button can be
        // pressed from any of them.
        if (check(rt::blank(h_.CODRET.get()) && !h_.MONTORET.get().isZero(), "No ha indicado el tipo de retención.",
                  concept_.entry) ||
            check(rt::blank(h_.NUMCHE.get()) && !h_.MONTOCHE.get().isZero(), "No ha indicado el número del cheque.",
                  chequeNo_) ||
            check(rt::blank(h_.CODBANCO.get()) && !h_.MONTOCHE.get().isZero(),
                  "No ha indicado el banco al que pertenece al cheque.", bank_.entry) ||
            check(rt::blank(h_.NUMTAR.get()) && !h_.MONTOTAR.get().isZero(), "No ha indicado el número de la tarjeta.",
                  cardNo_) ||
            check(rt::blank(h_.CODTAR.get()) && !h_.MONTOTAR.get().isZero(), "Debe indicar el tipo de tarjeta.",
                  cardType_.entry) ||
            check(h_.GIROS == 1 && h_.MONTOGIROS.get().isZero(), "No ha indicado el monto del financiamiento.",
                  financed_) ||
            check(negativePart() != 0, MSG_NEGATIVE, negativePart()) ||
            check(!addsUp(), "Diferencia en la distribución del pago. Verifique.", cash_)) {
            // The refusal has moved the focus to the control at fault. Without this mark, entering
            // it would run its proposal: for a wrong sum that means cash taking the whole
            // remainder and the cheque, card, instruments and financing being emptied, when the
            // user only has one figure to correct.
            keep_ = window.focus();
            return ui::level::Notify;
        }
        acceptDetail();
        return ui::level::Benign;
    }

private:
    // The order is part of the arithmetic: remainder() subtracts the slots with a lower value. It
    // has to match the order of the fields in the window, and a new part belongs at its place
    // there, with a case in amountOf.
    enum class Slot { Advance, Withholding, Cash, Cheque, Card, Instrument1, Instrument2, Financed };
    int amountEntry(const std::string& name, int field, const char* picture, int parent) {
        return window.entry(name, picture, parent).use(header(field)).alert(key::SHIFT_TAB).id();
    }

    // Pointers to the members themselves, not copies: takeCode recognises the concept by its
    // address, and a lookup writes through to the header. A new code field has to be added here to
    // answer to F2, to its button and to being left.
    std::array<CodeLookup*, 7> lookups() {
        return {&concept_,
                &bank_,
                &cardType_,
                &instruments_[0].type,
                &instruments_[0].bank,
                &instruments_[1].type,
                &instruments_[1].bank};
    }

    Decimal amountOf(Slot s) const {
        switch (s) {
        case Slot::Advance: return h_.MONTOPA.get();
        case Slot::Withholding: return h_.MONTORET.get();
        case Slot::Cash: return h_.MONTOEFE.get();
        case Slot::Cheque: return h_.MONTOCHE.get();
        case Slot::Card: return h_.MONTOTAR.get();
        case Slot::Instrument1: return h_.MONTOINSTRU1.get();
        case Slot::Instrument2: return h_.MONTOINSTRU2.get();
        case Slot::Financed: return h_.MONTOGIROS.get();
        }
        return zero();
    }
    // The amount paid less every amount above this one.
    Decimal remainder(Slot s) const {
        Decimal r = h_.MONTOPAG.get();
        // The slot's own amount is not subtracted, so the result is the most it may hold. It can
        // be negative when the parts above exceed the payment: 1000 less 100, 30 and 900 leaves
        // -30 for the cheque.
        for (int i = 0; i < int(s); ++i) r -= amountOf(Slot(i));
        return r;
    }
    // The amount entries and what each holds; a negative one is refused at
    // once, as the line form refuses a negative quantity.
    std::array<std::pair<int, Decimal>, 8> amounts() const {
        // The base is listed although it is no part of the payment, because it may not be negative
        // either. The withholding is left out, being typed as text.
        return {{{advance_, h_.MONTOPA.get()},
                 {base_, base},
                 {cash_, h_.MONTOEFE.get()},
                 {cheque_, h_.MONTOCHE.get()},
                 {card_, h_.MONTOTAR.get()},
                 {instruments_[0].amount, h_.MONTOINSTRU1.get()},
                 {instruments_[1].amount, h_.MONTOINSTRU2.get()},
                 {financed_, h_.MONTOGIROS.get()}}};
    }
    int negativePart() const {
        for (const auto& [control, amount] : amounts())
            if (amount.sign() < 0) return control;
        // Zero can stand for "none" because the control members hold 0 only until the constructor
        // gives them their ids.
        return 0;
    }
    int negativeRefused(int control) {
        for (const auto& [c, amount] : amounts()) {
            if (c != control || amount.sign() >= 0) continue;
            // Back to the proposal when the field is entered again.
            if (c == base_) base = zero();
            // Goes through the seven header amounts and resets whichever is negative, so no table
            // from control to field is needed. The base is a member of the window and not of the
            // header, hence its own line above.
            for (auto* field : {&h_.MONTOPA, &h_.MONTOEFE, &h_.MONTOCHE, &h_.MONTOTAR, &h_.MONTOINSTRU1,
                                &h_.MONTOINSTRU2, &h_.MONTOGIROS})
                if (field->get().sign() < 0) *field = rt::Value(zero());
            return refuse(MSG_NEGATIVE, c);
        }
        return 0;
    }
    // Exact, with no tolerance: 100 + 30 + 400 + 300 + 170 settles 1000, and a difference of 0.01
    // either way fails.
    bool addsUp() const { return remainder(Slot::Financed) - h_.MONTOGIROS.get() == zero(); }

    // Proposes the withholding in the text alone. Amount and rate stay at zero until
    // takeWithholding accepts it, so until then remainder() counts nothing as withheld.
    void defaultWithholding() {
        withholdingText_ = percentOf(base, PRO.PORRET.get()).toString(2);
        h_.MONTORET = rt::Value(zero());
        h_.PORRET = rt::Value(zero());
    }

    void clearCheque() {
        clearChequeFields(h_);
        // The bank's name and telephones on screen come from the file's record buffer, not from
        // the header, so they have to be emptied apart or the previous bank would still show.
        BAN.NOMBRE = "";
        BAN.TELCONF1 = "";
        BAN.TELCONF2 = "";
        means_.showSection(chequeGroup_, false);
    }
    void clearCard() { means_.clearCard(); }
    void clearInstrument(int n) { means_.clearInstrument(n); }
    void clearFinancing() {
        // The qualification is required: inside the class the plain name finds this method, which
        // takes no argument, and hides the function of the namespace.
        totals::clearFinancing(h_);
        window.hide(financedGroup_);
    }
    // The cash, cheque and card controls shown or hidden together.
    void showPayments(bool show) {
        // Showing the amounts does not bring back the cheque's or the card's rows; those open in
        // takeAmount once an amount is given. Hiding closes them too, as they make no sense
        // without their amount.
        for (int c : {cash_, cheque_, card_}) window.setVisible(c, show);
        if (!show) {
            means_.showSection(chequeGroup_, false);
            means_.showSection(cardGroup_, false);
            window.hide(financingGroup_);
        } else if (DCT.GIRFAC == 1 && !returns_) {
            window.unhide(financingGroup_);
        }
    }

    // True means that the refusal has already been shown and the focus moved, so the caller only
    // has to stop. A blank number matters only when there is an amount; missingCardNumber works
    // the same way.
    bool missingChequeNumber() {
        if (h_.MONTOCHE.get().isZero() || !rt::blank(h_.NUMCHE.get())) return false;
        refuse("No ha indicado el número del cheque.", chequeNo_);
        return true;
    }
    bool missingCardNumber() {
        if (h_.MONTOTAR.get().isZero() || !rt::blank(h_.NUMTAR.get())) return false;
        refuse("No ha indicado el número de la tarjeta.", cardNo_);
        return true;
    }

    // A code accepted, or its list asked for: a known code shows its name,
    // an unknown one opens the list; a choice replaces it, a cancel keeps the
    // focus on the code.
    void takeCode(CodeLookup& c, bool list) {
        if (&c == &concept_ && !list && rt::blank(c.code->get())) RET.NOMBRE = "";
        means_.take(c, list);
    }

    int takeAdvance() {
        const Decimal paid = h_.MONTOPAG.get(), advances = PRO.ANTICIPOS.get(), applied = h_.MONTOPA.get();
        // The first test that fails gives the message. With 500 to pay, 200 in advances and 300
        // typed, the advances are exceeded; the field goes back to 200, the lesser of the two
        // limits.
        const char* problem = applied > advances ? "Monto excede del total de anticipo del cliente."
                              : applied > paid   ? "Monto excede del total del monto pagado."
                              : applied.isZero() ? "Monto a aplicar no puede ser cero (0)."
                                                 : nullptr;
        if (problem) {
            h_.MONTOPA = rt::Value(std::min(paid, advances));
            return refuse(std::string(problem) + "|El monto de pagos anticipados es de " + advancesText(), advance_);
        }
        h_.MONTOEFE = rt::Value(paid - applied);
        clearCheque();
        clearCard();
        clearFinancing();
        // The advance pays for everything, so the window ends here without passing through
        // TakeCompleted. The sum still holds, because the other parts are emptied first: the
        // advance equals the amount paid and nothing is withheld.
        if (h_.MONTOEFE.get().isZero()) {
            clearInstrument(0);
            clearInstrument(1);
            showPayments(false);
            withholdingText_.clear();
            base = zero();
            h_.PORRET = rt::Value(zero());
            h_.MONTORET = rt::Value(zero());
            h_.CODRET = "";
            RET.NOMBRE = "";
            window.disable(retGroup_);
            acceptDetail();
            return ui::level::Notify;
        }
        // The remainder was needed only for the test above. Cash is proposed again when its field
        // is entered, by then with the withholding taken off.
        h_.MONTOEFE = rt::Value(zero());
        showPayments(true);
        if (withholder_) {
            defaultWithholding();
            goTo(base_);
        } else {
            goTo(cash_);
        }
        return done();
    }

    int takeBase() {
        // A base equal to the amount paid is accepted; a greater one goes back to zero and has to
        // be typed again.
        if (base > h_.MONTOPAG.get()) {
            base = zero();
            return refuse("El monto base no puede ser mayor al monto pagado.", base_);
        }
        return done();
    }

    int takeWithholding() {
        const Typed t = readTyped(withholdingText_);
        // Each refusal leaves the same state: the text shows the default for the current base,
        // amount and rate are zero, and the focus is back on the field.
        auto reset = [&](const char* text) {
            ui::Warn(text);
            defaultWithholding();
            window.display();
            Select(withholding_);
            return ui::level::Notify;
        };
        if (!t.number) return reset(MSG_NOT_A_NUMBER);
        if (t.value.sign() < 0) return reset(MSG_NEGATIVE);
        // The figure that was not typed is derived from the other. On a base of 1000, an amount of
        // 30 gives a rate of 3, and a rate of 3 gives an amount of 30.
        if (!t.percent) {
            h_.MONTORET = rt::Value(money(t.value));
            // An amount is also held to the document's gross less its discount; a percentage is
            // held to 100 instead.
            if (h_.MONTORET.get() > h_.MONTOBRU.get() - h_.MONTODES.get())
                return reset("Retención no puede ser mayor al monto neto de la transacción.");
            h_.PORRET = rt::Value(percentage(h_.MONTORET.get(), base));
        } else {
            if (t.value > Decimal(100)) return reset("% Retención no puede ser mayor al 100 %.");
            h_.PORRET = rt::Value(money(t.value));
            h_.MONTORET = rt::Value(percentOf(base, h_.PORRET.get()));
        }
        withholdingText_ = shown(h_.MONTORET.get());
        // More withheld than is being paid can leave nothing for the other means, so cash, cheque
        // and card are emptied before the refusal.
        if (h_.MONTORET.get() > h_.MONTOPAG.get()) {
            h_.MONTOEFE = rt::Value(zero());
            h_.MONTOCHE = rt::Value(zero());
            h_.MONTOTAR = rt::Value(zero());
            h_.NUMCHE = "";
            h_.NUMTAR = "";
            return reset("Monto retención no pede ser mayor que el monto del pago.");
        }
        const Decimal cash = remainder(Slot::Cash);
        // The test above ignores the advance, and this one counts it: of 1000 to pay with 980 in
        // advances, withholding 30 would leave -10 in cash.
        if (cash.sign() < 0) return reset("Retención no puede ser mayor al monto neto de la transacción.");
        h_.MONTOEFE = rt::Value(cash);
        clearCheque();
        clearCard();
        clearFinancing();
        // A withholding that uses up the rest leaves no room for cash, cheque or card, and they
        // are hidden. The focus goes to the concept in either case, since an amount withheld needs
        // one.
        showPayments(!cash.isZero());
        goTo(concept_.entry);
        return done();
    }

    // Cheque, card and the two other instruments, left forwards.
    int takeAmount(Slot s) {
        const Decimal cap = remainder(s);
        const bool over = amountOf(s) > cap;
        const bool isCheque = s == Slot::Cheque, isCard = s == Slot::Card;
        // Means something only for the two instruments; for the cheque and the card it is 0 and
        // the tests on `isCheque` and `isCard` come first.
        const int n = s == Slot::Instrument2 ? 1 : 0;
        const int self = isCheque ? cheque_ : isCard ? card_ : instruments_[std::size_t(n)].amount;
        auto clearOwn = [&] {
            if (isCheque)
                clearCheque();
            else if (isCard)
                clearCard();
            else
                clearInstrument(n);
        };
        // The excess is cut to what is left: with 170 remaining, 200 becomes 170 and the field is
        // refused so that the user sees the new figure. `cap` was taken before the clearing and
        // does not depend on this slot's own amount.
        if (over) {
            clearOwn();
            (isCheque ? h_.MONTOCHE
             : isCard ? h_.MONTOTAR
             : n == 0 ? h_.MONTOINSTRU1
                      : h_.MONTOINSTRU2) = rt::Value(cap);
            return refuse(isCheque ? "Monto en cheque no pede ser mayor que el saldo del pago."
                          : isCard ? "Monto en tarjeta no puede ser mayor que el saldo del pago."
                                   : "Monto en instrumento no puede ser mayor que el saldo del pago.",
                          self);
        }
        // Kept aside because the clearing below covers the amount too; it is written back
        // afterwards.
        const Decimal amount = amountOf(s);
        // Nothing by this means: its details are emptied and the focus skips them to the next
        // means. After the second instrument comes the financing, if it is offered, or the accept
        // button.
        if (amount.isZero()) {
            clearOwn();
            if (isCheque)
                goTo(card_);
            else if (isCard)
                goTo(instruments_[0].amount);
            else if (n == 0)
                goTo(instruments_[1].amount);
            else
                goTo(window.shown(financingGroup_) ? financing_ : accept_);
            return done();
        }
        // Number, bank or type from an earlier pass are dropped, so accepting the amount again
        // asks for its details again.
        clearOwn();
        (isCheque ? h_.MONTOCHE
         : isCard ? h_.MONTOTAR
         : n == 0 ? h_.MONTOINSTRU1
                  : h_.MONTOINSTRU2) = rt::Value(amount);
        const int group = isCheque ? chequeGroup_ : isCard ? cardGroup_ : instruments_[std::size_t(n)].group;
        means_.showSection(group, true);
        goTo(isCheque ? chequeNo_ : isCard ? cardNo_ : instruments_[std::size_t(n)].number);
        return done();
    }

    int takeFinanced() {
        const Decimal rest = remainder(Slot::Financed);
        // Nothing comes after the financing, so it must equal the rest exactly. With 170 left, 200
        // fails the second test and 100 the third; in both cases 170 is put back.
        const char* problem =
            h_.GIROS == 1 && h_.MONTOGIROS.get().isZero() ? "No ha indicado el monto del financiamiento."
            : h_.MONTOGIROS.get() > rest ? "Monto de financiamiento no puede ser mayor que el saldo del pago."
            : !addsUp()                  ? "El pago fué mal distribuido, verifique."
                                         : nullptr;
        if (problem) {
            h_.MONTOGIROS = rt::Value(rest);
            return refuse(problem, financed_);
        }
        // The financing window answers through these globals. They are emptied first so that what
        // is read afterwards comes from this call, and GRABOGIROS still at 0 means that no bills
        // were made.
        core::GLO.TOTALPAGO = zero();
        SGLO.MONTOMANEJO = zero();
        SGLO.MONTOINTERES = zero();
        SGLO.VENDEDOR = "";
        SGLO.GRABOGIROS = 0;
        financing()(h_.MONTOGIROS.get());
        backKeys();
        if (SGLO.GRABOGIROS == 0) {
            h_.MONTOGIROS = rt::Value(rest);
            return refuse("No se crearon los giros o letras de cambio.", financed_);
        }
        // Handling charge and interest go into the header only after the bills are confirmed; a
        // refusal leaves before this point.
        h_.MONTOMANEJO = rt::Value(SGLO.MONTOMANEJO.get());
        h_.MONTOINTERES = rt::Value(SGLO.MONTOINTERES.get());
        // The financing window answers its terms in the globals; the
        // document keeps them from here on.
        saving::WindowKept& k = keptValues();
        k.billsDescription = SGLO.DESCRIPGIR.str();
        k.billsCollector = SGLO.VENDEDOR.str();
        k.billsIssue = core::GLO.FECHA;
        k.billsDays = SGLO.DIASGIR;
        goTo(accept_);
        return done();
    }

    // Shared by the accept button, after its checks, and by an advance that pays for everything.
    // answer() goes by `accepted_`, not by the window's response, so both are set together.
    void acceptDetail() {
        accepted_ = true;
        SetResponse(ui::RequestCompleted);
    }
    void closeUnaccepted() { SetResponse(ui::RequestCancelled); }

public:
    // Meant to be read after Run. The base is handed over only with an accepted detail and is zero
    // otherwise; the kept values are returned in both cases.
    PaymentAnswer answer() { return {accepted_, accepted_ ? base : zero(), kept()}; }

private:
    CPDOCUML_Record& h_ = header();  // the opener's header, whose payment this window details
    bool returns_;
    OpenFiles files_;
    bool withholder_ = false;
    bool advancesApplied_ = false;  // the customer's advances pay part of it
    bool accepted_ = false;
    Decimal base;
    std::string withholdingText_, heading_;
    // Has to stay declared before `cardType_`, `instruments_`, `cardGroup_` and `cardNo_`, which
    // are references into it: members are initialised in order of declaration.
    core::PaymentMeans means_{*this, header()};
    CodeLookup concept_, bank_;
    CodeLookup& cardType_ = means_.cardType;
    std::array<core::PaymentMeans::Instrument, 2>& instruments_ = means_.instruments;
    int advanceGroup_ = 0, advance_ = 0, retGroup_ = 0, base_ = 0, withholding_ = 0, cash_ = 0, cheque_ = 0;
    int chequeGroup_ = 0, chequeNo_ = 0, card_ = 0;
    int& cardGroup_ = means_.cardGroup;
    int& cardNo_ = means_.cardNumber;
    int keep_ = 0;  // the control the focus goes back to without its proposal
    int financingGroup_ = 0, financing_ = 0, financedGroup_ = 0, financed_ = 0, accept_ = 0;
};

}  // namespace

// `false` opens the sale's variant: the base is read-only and comes from the document, there is a
// cancel button, and financing may be offered.
PaymentAnswer DetallePagoFAC(const saving::Document& document, CPDOCUML_Record& header) {
    PaymentDetail w(false, document, header);
    w.Run();
    return w.answer();
}

// `true` opens the return's variant: the base is worked out from the amount paid and can be
// changed, and financing is not offered.
PaymentAnswer DetallePago(const saving::Document& document, CPDOCUML_Record& header) {
    PaymentDetail w(true, document, header);
    w.Run();
    return w.answer();
}

namespace {

// Opened alone: the answer goes where its by-name callers read it.
PaymentAnswer published(PaymentAnswer answer) {
    // The flag is written for both outcomes, so a caller does not read one left by an earlier
    // payment. The base is written only on acceptance; after a cancel the global keeps its former
    // value.
    SGLO.GRABO1 = answer.accepted ? 1 : 0;
    if (answer.accepted) SGLO.BASERETPAGO = answer.withholdingBase;
    return answer;
}

}  // namespace

// Works on the shared CPD buffer as its header, so the split is found there afterwards. What the
// window kept is returned to the caller even when the payment was not accepted.
saving::WindowKept DetallePagoFAC(const saving::Document& document) {
    return published(DetallePagoFAC(document, CPD)).kept;
}

void DetallePago(const saving::Document& document) { published(DetallePago(document, CPD)); }

}  // namespace clinora::sales::totals
