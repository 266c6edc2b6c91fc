// The amount form of a marked document and the payment windows of today: one
// document with its withholdings (a supplier's payment or debit note, a
// customer's collection), and several documents or the advance-payment
// debit note; the older window is in payment_older.cpp.
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "payables/windows/keyed_party.hpp"
#include "payables/windows/payment_window.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables {

using namespace core;
using D = CPDOCUML_Record::F;

namespace {

// --- the amount to pay of one document ---------------------------------------

class AmountForm : public ui::WindowManager {
public:
    // Control numbers handed back as the constructor declares the entry and the two buttons; the
    // Take methods compare Field() with them.
    int amount, accept, leave;
    // The document's fields are shown straight from the CPD record, so they fill in once Init()
    // has read the row. What is typed goes to amount_ instead, and the record's own balance stays
    // available for comparison.
    explicit AmountForm(std::string control) : WindowManager("PagarDetalleCxP_Frm"), control_(std::move(control)) {
        ui::Window& w = window;
        w.props().title = "Modificando Factura o Letra de cambio";
        // name + 1 drops the leading question mark, so "?CPD:NUMREF" gets a prompt named
        // "?Prompt:CPD:NUMREF".
        auto line = [&](const char* name, const char* caption, int field, const char* picture) {
            w.prompt(std::string("?Prompt:") + (name + 1), caption);
            w.string(name).picture(picture).use(ui::bindField(CPD, field));
        };
        line("?CPD:TIPTRAN", "Documento:", D::TIPTRAN, "@s10");
        line("?CPD:NUMREF", "Numero:", D::NUMREF, "@s20");
        line("?CPD:FECEMIS", "Emisión:", D::FECEMIS, "@d06");
        line("?CPD:FECVENC", "Vencimiento:", D::FECVENC, "@d06");
        line("?CPD:MONTOSAL", "Saldo:", D::MONTOSAL, "@n18.2");
        w.prompt("?Prompt:GLO:MTOANTICIPOMSG", "Anticipos:");
        // Display only: the getter reads the global each time it is asked, and the setter accepts
        // text without storing it.
        w.string("?GLO:MTOANTICIPOMSG")
            .picture("@n18.2")
            .use(ui::bindWith([] { return PGLO.MTOANTICIPOMSG.get().toString(); },
                              [](const std::string&) { return true; }));
        w.prompt("?Prompt:CPD:MONTOPAG", "Monto:");
        amount = w.entry("?CPD:MONTOPAG", "@n18.2").use(amount_).tip("Monto Pagado");
        w.ref(amount).alert(ui::key::ESC).alert(ui::key::UP);
        accept = w.button("?Aceptar", "&Aceptar").isDefault();
        leave = w.button("?Salir", "&Salir");
    }
    // The row must be read before the amount is proposed, because both the shown fields and the
    // starting amount come from it. A failed read is reported and the window closes without
    // offering an amount.
    int Init() override {
        const int rc = WindowManager::Init();
        if (rc != ui::level::Benign) return rc;
        if (int e = detail::readDocument(control_)) {
            ui::Message("Error: Leyendo archivo de documentos. Error : " + rt::errorText(), "Mensaje de error",
                        rt::Icon::None);
            (void)e;
            PostClose();
            return rc;
        }
        // The whole balance is proposed and the user lowers it for a part payment: a balance of
        // 1500.00 starts the entry at 1500.00.
        amount_ = CPD.MONTOSAL.get();
        window.display();
        Select(amount);
        return rc;
    }
    // The amount is checked when the focus reaches the accept button. window.update() first brings
    // the typed text into amount_. With a balance of 500, typing 600 warns and puts 500 back,
    // while exactly 500 passes.
    int TakeSelected() override {
        if (Field() == accept) {
            window.update(amount);
            if (amount_ > CPD.MONTOSAL.get()) {
                ui::Warn("El monto no puede ser mayor que el saldo.");
                amount_ = CPD.MONTOSAL.get();
                window.display();
                Select(amount);
                return ui::level::Notify;
            }
        }
        return WindowManager::TakeSelected();
    }
    // The form reports completion only after the mark has been stored, so a caller that sees
    // RequestCompleted can count on the mark being there.
    int TakeAccepted() override {
        if (Field() == accept) {
            window.update(amount);
            if (!publishMark()) {
                // Refused: said, and the form stays with what was typed.
                tellFailedWrite("El monto del documento no se guardó.");
                Select(amount);
                return ui::level::Notify;
            }
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        if (Field() == leave) return PostClose(), ui::level::Notify;
        return WindowManager::TakeAccepted();
    }
    // Esc or Up in the amount closes the form without calling publishMark(), so the document's
    // mark is left as it was.
    int TakeAlertKey() override {
        if (Field() == amount && (KeyCode() == ui::key::ESC || KeyCode() == ui::key::UP))
            return PostClose(), ui::level::Notify;
        return WindowManager::TakeAlertKey();
    }

private:
    // The base of a stored mark for the payment windows opened by name
    // after it; a mark that failed leaves what was there.
    bool publishMark() {
        // markDocument() fills this and returns 0 on success. The globals are assigned only after
        // that test, and DocumentTaxBase changes only when the result says the document is marked.
        DocumentMark mark;
        if (markDocument(control_, amount_, true, &mark) != 0) return false;
        PGLO.BASEIMPONIBLE = mark.base;
        if (mark.marked) PGLO.DocumentTaxBase = mark.base;
        return true;
    }
    const std::string control_;  // the row whose amount is keyed, as the tab handed it
    Decimal amount_;
};

// --- the payment windows of one document ---------------------------------------

using payment::Kind;
using payment::MeansOfPayment;
using payment::PaymentLook;

// A supplier's document paid or debited, or a customer's collected: the
// withholdings first, then the payment.
class OneDocumentWindow : public payment::PaymentWindow {
public:
    // `customer`: the collection of a customer's document, of `amount` (the
    // amount the receivables window marked).
    OneDocumentWindow(Kind kind, Party party, std::string document, const MarkedTotals& handed = {},
                      bool customer = false, Decimal amount = {})
        : PaymentWindow(look(kind, customer), std::move(party), handed, std::move(document), amount) {
        if (kind == Kind::DebitNote) SharedKeys = core::products::kSystemCalculatorKey;
        // declare() runs here rather than in the base constructor because virtual calls made there
        // would not reach this class's overrides. It must also come before the loop below, which
        // needs the control numbers it assigns.
        declare();
        // Out of the withheld VAT or the amount leaves, out of the date back to the amount.
        for (int c : {groups_.vatEntry, paid, date})
            window.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    }
    // Left backwards from the first amounts, nothing posted.
    bool leftBack() const { return leftBack_; }

    // The key aliases belong to the ui layer and not to this window, so they are removed on
    // closing; otherwise Down could go on acting as Tab in the next window.
    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

protected:
    // A customer's collection also runs as Kind::One, so this is true for it as well; only the
    // debit note answers false.
    bool advanceOffered() const override { return kind_ == Kind::One; }

    // This only adjusts the keys for the field taking the focus. It returns false on each path, so
    // the base window still does its own handling of the selection.
    bool selected(int f) override {
        const bool amounts = f == groups_.vatEntry || f == paid;
        if (!customer_) {
            // While the withheld VAT or the amount has the focus, Down goes on to the next field.
            if (amounts)
                ui::setKeyAlias(ui::key::DOWN, ui::key::TAB);
            else
                ui::clearKeyAliases();
            return false;
        }
        // A customer's: from the first time the focus reaches the VAT withheld,
        // the amount or the date, in the whole window (again after a pick list).
        stepKeysOn_ = stepKeysOn_ || amounts || f == date;
        if (stepKeysOn_) stepKeys();
        return false;
    }

    // Stepping back from the date only returns to the amount paid. From the withheld VAT or the
    // amount, GRABO is set to 0 and leftBack_ is raised before closing, which is how the caller
    // learns that the user backed out.
    bool alerted(int f, int k) override {
        if (!backKey(k) || (f != groups_.vatEntry && f != paid && f != date)) return false;
        if (f == date) return Select(paid), true;
        PGLO.GRABO = 0;
        leftBack_ = true;
        PostClose();
        return true;
    }

private:
    // The customer case is tested first and so takes precedence over the kind. Its trailing true
    // fills PaymentLook::customer by position; the options not listed keep their false defaults.
    static PaymentLook look(Kind kind, bool customer) {
        if (customer) return {"totalpagoCXC_UNO", "Totalizar pago factura", kind, true};
        if (kind == Kind::DebitNote) return {"totalpagoCxPconNotaDebito", "Totalizar N/D", kind};
        return {"totalpagoCxP_UNO", "Totalizar pago factura", kind};
    }

    bool stepKeysOn_ = false;  // the customer's: on since the focus first reached them
    // Read through leftBack() after Run() has returned, so the window object has to outlive its
    // run.
    bool leftBack_ = false;
};

// --- the payment of several documents and the advance note -----------------------

// A field dialogue: each means of payment proposed as what the ones before it
// leave of the payment.
class SeveralDocumentsWindow : public payment::PaymentWindow {
public:
    // The two flags are positional: customer is false and receipt is true, so the next receipt
    // number is shown.
    SeveralDocumentsWindow(Kind kind, Party party, const MarkedTotals& handed)
        : PaymentWindow({"totalpagoCxP_VARIOS", "Totalizar pago", kind, false, true}, std::move(party), handed) {
        SharedKeys = core::products::kCalculatorKeys;
        declare();
        window.ref(means_.advance).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    }

    int Kill() override {
        ui::clearKeyAliases();
        return WindowManager::Kill();
    }

protected:
    void opened() override;
    bool selected(int f) override;
    bool accepted(int f) override;
    // Returns the base class's answer unchanged: the supplier's advance, alerted in the
    // constructor, follows the shared rule for leaving from the first amount.
    bool alerted(int f, int k) override { return leftFirstAmount(f, k); }
    bool kindReady() override;

private:
    // The advance that can be applied: the smaller of the payment and the supplier's advances.
    Decimal advanceProposed() const { return std::min(total_, PRO.ANTICIPOS.get()); }
    // A field taking the focus: the value missing before it (then the focus
    // goes there and true is returned).
    bool missing(int f);
    bool advanceAccepted();
    bool cashAccepted();
    void chequeAccepted();
    void cardAccepted();
    // Returns true so that a caller can pass it on as "handled, the focus has moved". kindReady()
    // needs the opposite sense and negates it.
    bool refuse(const std::string& text, int control) {
        ui::Warn(text);
        Select(control);
        return true;
    }

    // Equal to total_ less the advance, so it is set again wherever either of them changes. The
    // cash, cheque and card limits are all measured against it.
    Decimal saldo_;        // what cash, cheque and card have to cover
    Decimal retIslrBase_;  // the income tax withheld of an advance covering the whole payment
};

// Sets the first proposal and the starting field. An advance note begins at its total, which is
// still to be typed; a supplier with advances is asked whether to apply them; any other payment
// starts at cash.
void SeveralDocumentsWindow::opened() {
    MeansOfPayment::Values& v = means_.v;
    saldo_ = v.cash = total_;
    v.advance = Decimal(0);
    // Cleared first, so that 1 afterwards means the user agreed in this window to apply the
    // advances.
    PGLO.IMPGIR = 0;
    if (kind_ == Kind::Advance) return Select(total);
    if (!PRO.ANTICIPOS.get().isZero() &&
        ui::Confirm("El proveedor posee pagos anticipados, ¿ Desea Ud. aplicarlos a esta cancelación ?.|El monto "
                    "de pagos anticipados es de " +
                    MeansOfPayment::advancesText())) {
        PGLO.IMPGIR = 1;
        // With a payment of 1000 and advances of 300, the advance is 300 and cash is proposed as
        // 700. With advances of 1500 the advance stops at 1000 and cash is 0.
        v.advance = advanceProposed();
        saldo_ = v.cash = total_ - v.advance;
        window.unhide(means_.advance);
        window.unhide(window.find("?Prompt:LOC:MONTOPA"));
        window.display();
        return Select(means_.advance);
    }
    window.display();
    // An ordinary payment steps back with Up and Esc and on with Down.
    stepKeys();
    Select(means_.cash);
}

// Going back to an earlier means of payment discards the later ones, since their amounts were
// worked out from it. The accepted() steps then propose them again in order: advance, cash,
// cheque, card.
bool SeveralDocumentsWindow::selected(int f) {
    MeansOfPayment::Values& v = means_.v;
    if (f == means_.advance) {
        v.cash = v.cheque = v.card = Decimal(0);
        v.cardNumber.clear();
        means_.showGroups();
        retIslrBase_ =
            PRO.CALCIMPUESTO.get() == 1 ? (handed_.base * PRO.PORRET.get() / Decimal(100)).round(2) : Decimal(0);
        // The proposal is rebuilt each time the field takes the focus, so an advance typed earlier
        // is replaced here.
        v.advance = advanceProposed();
        saldo_ = v.cash = total_ - v.advance;
        window.setTouched(means_.advance);  // leaving it always checks it
    } else if (f == means_.cash) {
        if (kind_ == Kind::Advance && total_.isZero()) return refuse("No ha indicado el monto de la nota.", total);
        // Cash is proposed as all that is left to cover, with cheque and card at zero; lowering it
        // is what brings the other means into play.
        v.cash = saldo_;
        v.cheque = v.card = Decimal(0);
        means_.clearCheque();
        v.cardNumber.clear();
        means_.showGroups();
        // Marked as touched so that leaving the proposed cash unchanged still runs cashAccepted(),
        // which works out the cheque.
        window.setTouched(means_.cash);
    } else if (f == means_.cheque) {
        // The cheque amount is kept, because cashAccepted() has just proposed it; only the card
        // number is dropped.
        v.cardNumber.clear();
    } else {
        return missing(f);
    }
    window.display();
    return false;
}

// Each test looks at the field being entered and asks for data that should already have been
// given. Cheque and card data are required only when their amount is not zero, so an all-cash
// payment passes straight through.
bool SeveralDocumentsWindow::missing(int f) {
    const MeansOfPayment& m = means_;
    const bool chequeGiven = !m.v.cheque.isZero(), cardGiven = !m.v.card.isZero();
    if (f == m.card && chequeGiven && rt::blank(m.v.chequeNumber))
        return refuse("No ha indicado el número del cheque.", m.chequeNumber);
    if (f == m.card && chequeGiven && rt::blank(m.v.bank))
        return refuse("No ha indicado el banco al que pertenece al cheque.", m.bank);
    if (f == m.payee && chequeGiven && rt::blank(m.v.chequeNumber))
        return refuse("Debe indicar el número del cheque.", m.chequeNumber);
    if ((f == description || f == receipt) && cardGiven && rt::blank(m.v.cardNumber))
        return refuse("No ha indicado el número de la tarjeta.", m.cardNumber);
    if (f == date && rt::blank(description_)) return refuse("No a indicado la descripción.", description);
    // Touched so that these two are processed on leaving even if the user changes nothing.
    if (f == m.bank || f == m.cardType) window.setTouched(f);
    return false;
}

// An amount accepted: checked, and the next means proposed. False for the
// fields it leaves to the rest of the window.
bool SeveralDocumentsWindow::accepted(int f) {
    // The total is taken here only for an advance note, where it is keyed in this window. For
    // several documents it falls through to false and is left to the base window.
    if (f == total && kind_ == Kind::Advance) {
        saldo_ = means_.v.cash = total_;
    } else if (f == means_.advance) {
        return advanceAccepted();
    } else if (f == means_.cash) {
        return cashAccepted();
    } else if (f == means_.cheque) {
        chequeAccepted();
    } else if (f == means_.card) {
        cardAccepted();
    } else if (f == means_.payee) {
        means_.payeeAccepted();
    } else {
        return false;
    }
    return true;
}

// A refused advance goes back to the proposal and keeps the focus. An accepted one fixes what the
// remaining means must cover.
bool SeveralDocumentsWindow::advanceAccepted() {
    MeansOfPayment::Values& v = means_.v;
    if (const char* refusal = means_.advanceRefusal(total_)) {
        v.advance = advanceProposed();
        return refuse(std::string(refusal) + "|El monto de pagos anticipados es de " + MeansOfPayment::advancesText(),
                      means_.advance);
    }
    // An advance covering the whole payment leaves the income tax withheld to pay.
    if (v.advance == total_) v.advance -= retIslrBase_;
    // For a payment of 1000 with an advance of 400, cash is 600. If the advance is the full 1000
    // and the tax withheld is 30, the advance has just dropped to 970, so cash is 30.
    saldo_ = v.cash = total_ - v.advance;
    Select(means_.cash);
    return true;
}

bool SeveralDocumentsWindow::cashAccepted() {
    MeansOfPayment::Values& v = means_.v;
    // Too much cash falls back to the full amount to cover, and the cheque and card are emptied to
    // match, so the distribution stays consistent while the user corrects it.
    if (v.cash > saldo_) {
        v.cash = saldo_;
        v.cheque = v.card = Decimal(0);
        means_.clearCheque();
        means_.showGroups();
        return refuse("Monto en efectivo no pede ser mayor que el monto del pago.", means_.cash);
    }
    // The cheque is proposed as everything cash leaves, and the card waits at zero: 700 to cover
    // with 200 in cash gives a cheque of 500.
    v.cheque = saldo_ - v.cash;
    v.card = Decimal(0);
    // The supplier's name is proposed as payee only when a cheque is needed.
    if (!v.cheque.isZero()) v.payee = PRO.NOMBRE.get();
    means_.showGroups();
    Select(means_.cheque);
    return true;
}

void SeveralDocumentsWindow::chequeAccepted() {
    MeansOfPayment::Values& v = means_.v;
    const Decimal rest = saldo_ - v.cash;
    // No cheque means the card takes the whole rest. The card group is unhidden explicitly so that
    // its entry can take the focus even when that rest is 0.
    if (v.cheque.isZero()) {
        means_.clearCheque();
        v.card = rest;
        means_.showGroups();
        window.unhide(means_.cardGroup);
        Select(means_.card);
    } else if (v.cheque > rest) {
        // The excess is cut to the rest, which leaves nothing for the card. Both detail groups are
        // hidden until the corrected cheque amount is accepted again.
        v.cheque = rest;
        v.card = Decimal(0);
        means_.clearCheque();
        v.cardNumber.clear();
        window.hide(means_.chequeGroup);
        window.hide(means_.cardGroup);
        refuse("Monto en cheque no pede ser mayor que el saldo del pago.", means_.cheque);
    } else {
        means_.clearCheque();
        // The card is offered what the cheque leaves: a rest of 500 and a cheque of 300 propose
        // 200.
        v.card = rest - v.cheque;
        means_.showGroups();
        Select(means_.bank);
    }
}

// The card is the last means, so a non-zero amount has to close the sum exactly. With 700 to
// cover, 200 in cash and a 300 cheque, 250 is cut to 200, 150 is refused as badly distributed, and
// 200 goes on to the card type.
void SeveralDocumentsWindow::cardAccepted() {
    MeansOfPayment::Values& v = means_.v;
    const Decimal rest = saldo_ - v.cash - v.cheque;
    if (v.card.isZero()) {
        means_.showGroups();
        Select(description);
    } else if (v.card > rest) {
        v.card = rest;
        v.cardNumber.clear();
        refuse("Monto en tarjeta no pede ser mayor que el saldo del pago.", means_.card);
    } else if (v.cash + v.cheque + v.card != saldo_) {
        refuse("El pago fué mal distribuido, verifique.", means_.card);
    } else {
        Select(means_.cardType);
    }
}

// The means' data, then the description and the date, each in its turn.
bool SeveralDocumentsWindow::kindReady() {
    // Much of what missing() asks field by field is tested again here, since a user can reach the
    // end without passing through each field. Only the first gap found is reported, and the focus
    // goes to it.
    const MeansOfPayment& m = means_;
    if (!m.v.cheque.isZero() && rt::blank(m.v.chequeNumber))
        return !refuse("Debe indicar el número del cheque.", m.chequeNumber);
    if (!m.v.cheque.isZero() && rt::blank(m.v.bank)) return !refuse("No ha indicado el banco.", m.bank);
    if (!m.v.card.isZero() && rt::blank(m.v.cardNumber))
        return !refuse("No ha indicado el número de la tarjeta.", m.cardNumber);
    if (rt::blank(description_)) return !refuse("No a indicado la descripción.", description);
    if (date_ == 0) return !refuse("No a indicado la fecha.", date);
    if (kind_ == Kind::Advance && total_.isZero())
        return !refuse("No ha indicado el monto de la nota de débito por pago anticipado.", total);
    return true;
}

}  // namespace

// A blank value is accepted without a lookup and a known one after the key read returns 0. The
// list opens for an unknown value or when pick is set; cancelling it returns false and leaves
// value unchanged.
bool takeClassifier(std::string& value, bool pick) {
    // The record field must be loaded first because the key read searches by it. After a pick the
    // same field holds the chosen code.
    OPE.OPERACIONES = value;
    if (!pick && (rt::blank(value) || OPERACIONES.file().get(OPE.KEYOPER01) == 0)) return true;
    if (ui::Pick([] {
            Tipos_Operaciones();
            return ui::GlobalResponse;
        }) != ui::RequestCompleted)
        return false;
    value = OPE.OPERACIONES.get();
    return true;
}

int PagarDetalleCxP_FrmFor(const std::string& control) { return payment::runPayment<AmountForm>(control); }
// Entry for callers that pass no arguments: the document comes from the globals instead.
int PagarDetalleCxP_Frm() { return PagarDetalleCxP_FrmFor(PGLO.SelectedDocumentControl.str()); }
int totalpagoCxP_UNOFor(const Party& supplier, const std::string& document) {
    return payment::runPayment<OneDocumentWindow>(Kind::One, supplier, document);
}
int totalpagoCxP_UNO() { return totalpagoCxP_UNOFor(partyInGlobals(), PGLO.DocumentToPayControl.str()); }
// The window is built here rather than through runPayment() because leftBack() has to be read
// after Run(), while the object still exists. The files are opened first and close after the
// window is destroyed. leftBack may be null.
int collectOneDocument(const Party& customer, const std::string& document, const Decimal& amount, bool* leftBack) {
    info::FilesOpen files({}, payment::paymentFiles());
    OneDocumentWindow w(Kind::One, customer, document, {}, true, amount);
    const int rc = w.Run();
    if (leftBack) *leftBack = w.leftBack();
    return rc;
}
int totalpagoCxP_VARIOSFor(const Party& supplier, bool advanceNote, const MarkedTotals& marked) {
    return payment::runPayment<SeveralDocumentsWindow>(advanceNote ? Kind::Advance : Kind::Several, supplier, marked);
}
int totalpagoCxP_VARIOS() {
    // The globals are read once, at the call, in the order MarkedTotals expects: total, base,
    // debit-note mode.
    return totalpagoCxP_VARIOSFor(partyInGlobals(), PGLO.NOTAESPECIAL == 1,
                                  {GLO.TOTALPAGO.get(), PGLO.BASEIMPONIBLE.get(), PGLO.DebitNoteMode == 1});
}
int totalpagoCxPconNotaDebitoFor(const Party& supplier, const std::string& document, const Decimal& total) {
    // The type is spelled out because runPayment() deduces its argument types and cannot deduce
    // one from a bare braced list. The base is passed as zero.
    return payment::runPayment<OneDocumentWindow>(Kind::DebitNote, supplier, document, MarkedTotals{total, Decimal(0)});
}
int totalpagoCxPconNotaDebito() {
    return totalpagoCxPconNotaDebitoFor(partyInGlobals(), PGLO.DocumentToPayControl.str(), GLO.TOTALPAGO.get());
}

// Returns true if at least one print succeeded. Without repeat it asks once, with Yes as the
// default; with repeat it asks again after each print until the answer is No, which is then the
// default.
bool offerDocumentPrint(const std::string& kind, const std::string& control, bool repeat) {
    std::string question, format;
    if (kind == "N/DxIMP") {
        question = "Desea imprimir recibo de retención ISLR.";
        format = DCT.RETFUENTECOM.str();
    } else if (kind == "N/DxRET") {
        question = "Desea imprimir recibo de retención " + GLO.IDIMPUESTO.str() + (repeat ? "" : ".");
        format = DCT.FORMATORETIMP.str();
    } else if (kind == "N/DxFAC" && !repeat) {
        // The debit note itself is offered only in the single-question mode; with repeat set it
        // falls to the last branch and nothing is asked.
        question = "Desea imprimir N/D.";
        format = DCT.NDCXP.str();
    } else {
        return false;
    }
    bool printed = false;
    while (ui::Confirm(question, !repeat)) {
        // The print call stands on the left of the || so that it runs on each pass. With printed
        // first, a success would short-circuit the later copies.
        printed = reports::PrintFromWorkFile(control, "Formatos_Documentos", std::string(rt::clip(format))) || printed;
        if (!repeat) break;
    }
    return printed;
}

// The cheque's data travels to MovBancoPagos() in globals, so they are cleared before the question
// and again at the end; nothing from one payment is carried into the next.
void bankMovementAndCheque(const PaymentParts& parts, Long date, const std::string& chequeConcept,
                           const std::string& pendingControl) {
    const auto clear = detail::clearChequeHandOver;
    clear();
    if (ui::Confirm("Desea crear movimiento en bancos.", true)) {
        GLO.PAGOCHEQUE = 1;
        GLO.REFERENCIA = parts.chequeNumber;
        GLO.BENEFICIARIO = parts.payee;
        GLO.MONTOCHE = parts.cheque;
        GLO.FECHACHE = date;
        GLO.CONCEPTOCH = chequeConcept;
        GLO.ESTEBANCOCH = parts.bank;
        // The bank's record is read here because its BAN.NOMBRERPT names the cheque format used
        // further down.
        BAN.CODIGO = parts.bank;
        BANCOS.file().get(BAN.KEYBAN01);
        // Set just before the call so that the bank movement opens as a new record.
        ui::GlobalRequest = ui::InsertRecord;
        if (MovBancoPagos() != ui::RequestCompleted) {
            ui::Warn("No indicó los datos del movimiento bancario.|Los mismos no serán actualizados.");
        } else {
            // The pending mark is cleared only once the movement has been completed; an empty
            // control means there is none to clear.
            if (!pendingControl.empty()) clearBankDue(pendingControl);
            // The cheque prints with its bank's own format when the cheque formats are there.
            if (reports::reportProcedure("Formatos_ChequePago")) {
                bool again = ui::Confirm("Desea imprimir el cheque.", true);
                while (again) {
                    report::FRB.ReportSearchPath = "";
                    report::FRB.ReportFileName = std::string(rt::clip(BAN.NOMBRERPT.get()));
                    report::FRB.ReportEditAction = 0;
                    reports::CallReportType("Formatos_ChequePago");
                    // Asked after each print, so the cheque can be repeated until the user
                    // declines.
                    again = ui::Confirm("Finalizada la impresión de cheque|Desea re-imprimir el cheque.", true);
                }
            }
        }
    }
    clear();
    // Blanked on this path whether or not a movement was made, so the concept does not linger for
    // a later cheque.
    GLO.CONCEPTOCH = "";
}

}  // namespace clinora::payables
