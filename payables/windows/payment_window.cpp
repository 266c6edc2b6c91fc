// What every payment window shows and does: its controls, its opening, the
// events the kinds share, the checks and the posting.
#include "payables/windows/payment_window.hpp"

#include <algorithm>
#include <utility>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/conceptosret.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/operaciones.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/products/support.hpp"
#include "payables/account/account.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/saving/saving_common.hpp"
#include "payables/windows/keyed_party.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::payables::payment {

using namespace core;
using D = CPDOCUML_Record::F;

// Only stores what the caller hands over; declare() creates the controls and Init() reads the
// records. The callback given to groups_ captures this, so the object must stay at the address
// where it was built.
PaymentWindow::PaymentWindow(const PaymentLook& look, Party party, const MarkedTotals& handed, std::string document,
                             Decimal marked)
    : WindowManager(look.name),
      look_(look),
      party_(std::move(party)),
      handed_(handed),
      document_(std::move(document)),
      kind_(look.kind),
      customer_(look.customer),
      groups_(window, vat_, [this] { withheldChanged(); }),
      means_(window),
      marked_(marked) {}

// Must run before Init(), since showParts() and firstField() use the ids assigned here and look up
// captions by name. The parts are declared from the document at the top down to the buttons, with
// the window's own withholdings between the groups and the amount paid.
void PaymentWindow::declare() {
    ui::Window& w = window;
    w.props().title = look_.title;
    if (oneDocument()) declareDocument();
    w.prompt("?Prompt:GLO:TOTALPAGO", kind_ == Kind::Advance ? "Anticipo:" : "Monto a pagar:");
    total = w.entry(kind_ == Kind::Advance ? "?LOC:MONTOANTICIPO" : "?GLO:TOTALPAGO", "@n23.2")
                .use(total_)
                .tip("Monto Bruto");
    if (kind_ != Kind::Advance) w.ref(total).readOnly();
    groups_.declare();
    declareOwnWithholdings();
    w.prompt("?Prompt:CPD:MONTOPAG", kind_ == Kind::DebitNote ? "Nota débito:" : "Pago:");
    paid = w.entry("?CPD:MONTOPAG", "@n23.2").use(paid_).tip("Monto Pagado");
    w.ref(paid).readOnly(kind_ != Kind::DebitNote);
    means_.declare(!customer_);
    // An advance starts on its total instead of on a means of payment, so the keys that leafing
    // backwards uses are alerted there; leftFirstAmount() recognises them on that field.
    if (kind_ == Kind::Advance) w.ref(total).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
    declareClosing();
}

// The three lines are bound to the shared CPD record and not to copies, so they show what
// readDocument() loads during Init(), and would follow any later read into that record.
void PaymentWindow::declareDocument() {
    auto line = [this](const char* name, const char* caption, int field, const char* picture) {
        window.prompt(std::string("?Prompt:") + (name + 1), caption);
        window.string(name).picture(picture).use(ui::bindField(CPD, field));
    };
    line("?CPD:TIPTRAN", "Documento:", D::TIPTRAN, "@s10");
    line("?CPD:NUMREF", "Número:", D::NUMREF, "@s20");
    line("?CPD:MONTOSAL", "Saldo:", D::MONTOSAL, "@n-18.2");
}

// The document's own data, the receipt, the date and the buttons.
void PaymentWindow::declareClosing() {
    ui::Window& w = window;
    w.prompt("?Prompt:LOC:NUMEROND", "Número:");
    noteNumber = w.entry("?LOC:NUMEROND", "@s30").use(noteNumber_, 30);
    w.prompt("?Prompt:LOC:NUMEROCONTROLND", "Control:");
    noteControl = w.entry("?LOC:NUMEROCONTROLND", "@s30").use(noteControl_, 30);
    w.prompt("?Prompt:DCT:DES_OPERACIONES", "Clasificador:");
    classifier = w.entry("?DCT:DES_OPERACIONES", "@s30").use(classifier_, 30).tip("Clasificador de documento");
    w.ref(classifier).alert(ui::key::F2);
    classifierLookup = w.button("?LookupClasificador", "...").tip("Seleccionar clasificador");
    w.prompt("?Prompt:LOC:DESCRIP", "Descripción:");
    description = w.entry("?LOC:DESCRIP", "@s60").use(description_, 60);
    // The receipt line and the purchase control depend on separate settings of the look, so a
    // window may have the one without the other.
    if (look_.receipt) {
        w.prompt("?Prompt:GLO:NUMRECIBO", "Nro. Recibo:");
        receipt = w.string("?GLO:NUMRECIBO").picture("@s15").use(receiptShown_);
    }
    if (look_.older) {
        w.prompt("?Prompt:LOC:NROCONTROLCOMPRA", "Control fiscal compra:");
        purchaseControl = w.entry("?LOC:NROCONTROLCOMPRA", "@s30").use(purchaseControl_, 30);
        // Ctrl+' brings back the concept (one document only) and the card number of the last payment stored.
        RegisterHistory({historyConcept(), means_.cardNumber});
    }
    w.prompt("?Prompt:LOC:FECHA", oneDocument() && !look_.older ? "Fecha registro:" : "Fecha Emisión o expedición:");
    date = w.entry("?LOC:FECHA", "@d06b").use(date_).tip("Fecha de Emisión o expedición del Documento");
    w.control(date).required = true;
    if (kind_ == Kind::DebitNote && !look_.older)
        for (int marked : {date, classifier}) w.ref(marked).requiredMark();
    accept = w.button("?ACEPTAR", "&Aceptar").isDefault();
    // Cancelling drops what the focused amount holds, instead of checking it.
    leave = w.button("?Cancelar", "Cancelar").standardClose();
}

// The order matters: the party is read before the payee and the advances that depend on it, the
// document before showParts(), and the amounts are computed before the cash is proposed from them.
// The window is displayed once all of that is in place.
int PaymentWindow::Init() {
    const int rc = WindowManager::Init();
    if (rc != ui::level::Benign) return rc;
    date_ = DCT.FECHAPROCESO;
    total_ = handed_.total;
    PGLO.DES_OPERACIONES = "";
    SEC.CODUSER = GLO.CODUSER.str();
    // When the user has no record the buffer is cleared, so that post() does not decide on the
    // bank movement with the ACCBAN of a record read earlier.
    if (SECUSUML.file().get(SEC.KEYSEC01) != 0) SECUSUML.buffer().clear();
    // The first argument tells a customer (1) from a supplier (0). The record lands in PRO, from
    // which the payee's name is taken next and the advances later in showParts().
    detail::readSupplier(customer_ ? 1 : 0, party_.code);
    means_.v.payee = PRO.NOMBRE.get();
    if (look_.receipt) {
        // The next receipt, shown only: the save takes its number under the lock.
        PAR.CONTROL = 1;
        // A failed read counts as 0, and 0 is shown as 1. A stored 57 is shown as 57, formatted by
        // sixDigits; nothing is written back here.
        const long next = PARAMEML.file().get(PAR.KEYPAR01) == 0 ? long(PAR.NROPAGOCXP.get()) : 0;
        receiptShown_ = detail::sixDigits(next == 0 ? 1 : next);
    }
    GLO.TIPCOMPRA = 0;
    // A document that cannot be paid still returns the Benign level: the window is ended by the
    // posted close, before anything of it has been displayed.
    if (oneDocument() && !readDocument()) {
        PostClose();
        return rc;
    }
    showParts();
    recompute();
    // The whole payment is first proposed in cash. For one document that is paid_, already net of
    // withholdings by the recompute() above; for several documents or an advance it is total_. A
    // debit note moves no money and proposes 0.
    means_.v.cash = kind_ == Kind::DebitNote ? Decimal(0) : kind_ == Kind::One ? paid_ : total_;
    means_.showGroups();
    window.display();
    opened();
    return rc;
}

// The document to pay and its withholdings; false (told) when it cannot be paid.
bool PaymentWindow::readDocument() {
    // An empty document key fails without a message, while a key that was given but cannot be read
    // is reported. Both make Init() close the window.
    if (detail::readDocument(document_) != 0) {
        if (!document_.empty())
            ui::Message("Error leyendo factura. Error: " + rt::errorText(), ui::TITLE_ERROR, rt::Icon::None);
        return false;
    }
    // A customer's collection starts from the amount marked by the caller, a supplier's payment
    // from the amount held in the document. recompute() subtracts the withholdings from this
    // figure each time, so it must be set before the first call.
    initial_ = customer_ ? marked_ : CPD.MONTOPAG.get();
    if (customer_ && initial_.isZero()) {
        ui::Message("Error monto a pagar no puede ser cero. Error: " + rt::errorText(), ui::TITLE_ERROR,
                    rt::Icon::None);
        return false;
    }
    groups_.prepare(initial_, kind_ == Kind::DebitNote);
    return true;
}

// What each kind shows of the parts.
void PaymentWindow::showParts() {
    // Relies on the party and the document having been read. Each field is shown or hidden
    // together with its caption, which is found by name because captions keep no id of their own.
    groups_.show(oneDocument(), customer_);
    const bool note = kind_ == Kind::DebitNote;
    for (int c : {noteNumber, noteControl}) window.setVisible(c, note);
    // A customer's cheque has no payee to name.
    for (int c : {means_.payee, means_.payeeLookup, window.find("?Prompt:LOC:BENEFICIARIO")})
        window.setVisible(c, !customer_);
    window.setVisible(window.find("?Prompt:LOC:NUMEROND"), note);
    window.setVisible(window.find("?Prompt:LOC:NUMEROCONTROLND"), note);
    // A debit note has no payment detail; the advance note takes none of the advances.
    // Nor do the debit notes of the windows that number a receipt.
    const bool detail = !note && !(look_.receipt && handed_.debitNote);
    // Hiding these fields has an effect beyond the display: post() refreshes only visible
    // controls, so a hidden amount keeps the value it has in means_.
    for (int c : {means_.cash, means_.cheque, means_.card}) window.setVisible(c, detail);
    for (const char* p : {"?Prompt:LOC:MONTOEFE", "?Prompt:LOC:MONTOCHE", "?Prompt:LOC:MONTOTAR"})
        window.setVisible(window.find(p), detail);
    // Both conditions are needed: the window must offer advances and the party must have a balance
    // of them above zero.
    const bool advances = advanceOffered() && PRO.ANTICIPOS.get() > Decimal(0);
    window.setVisible(means_.advance, advances);
    window.setVisible(window.find("?Prompt:LOC:MONTOPA"), advances);
    window.setVisible(paid, oneDocument());
    window.setVisible(window.find("?Prompt:CPD:MONTOPAG"), oneDocument());
}

// Picks a starting point by kind, then lets an open withholding of a single document take its
// place. The fallback is remembered to tell later whether an open concept was found.
int PaymentWindow::firstField() {
    int first = kind_ == Kind::Advance ? total : kind_ == Kind::DebitNote ? paid : means_.cash;
    if (!oneDocument()) return first;
    const int fallback = first;
    if (const int code = groups_.firstOpen()) first = code;
    // A proposed VAT goes by (it is withheld as proposed) for a withholding
    // still to make, and a supplier's payment for its means; a customer's
    // window and the debit note, whose first stop it is, fall back on it.
    const bool vatLast = customer_ || kind_ == Kind::DebitNote;
    // An open VAT of 0 takes the focus even over an open concept. With 120 proposed, an open
    // concept keeps the focus; without one, a supplier's payment starts on the cash, whereas a
    // customer's window or a debit note starts on the VAT.
    if (groups_.vatOpen() && (vat_.amount.isZero() || (first == fallback && vatLast))) first = groups_.vatEntry;
    return first;
}

// With 500 to pay, 60 of VAT and 10 by concept the result is 430, or 490 when vat_.done says the
// VAT is not to be subtracted again. Starting from initial_ makes it harmless to call this
// repeatedly.
void PaymentWindow::recompute() {
    if (oneDocument()) {
        paid_ = initial_ - (vat_.done ? Decimal(0) : vat_.amount) - conceptsWithheld();
        if (kind_ == Kind::One) total_ = paid_;
    }
}

void PaymentWindow::withheldChanged() {
    recompute();
    MeansOfPayment::Values& v = means_.v;
    // Cash is the balancing amount: with 430 to pay, an advance of 100 and a cheque of 200, it
    // becomes 130. It never goes below 0, so means that exceed the payment are left for
    // amountsReady() to refuse.
    if (kind_ == Kind::One) v.cash = std::max(paid_ - v.advance - v.cheque - v.card, Decimal(0));
}

// TakeAccepted() passes the field just typed and ready() passes 0, which checks the whole list.
// The amount is corrected through its pointer, and true tells the caller to stop, since the focus
// has already been sent back.
bool PaymentWindow::negativeRefused(int control) {
    std::vector<std::pair<int, Decimal*>> amounts = {{paid, &paid_}};
    for (const auto& a : means_.amounts()) amounts.push_back(a);
    for (auto& [c, value] : amounts) {
        if ((control && c != control) || value->sign() >= 0) continue;
        if (c == paid && kind_ != Kind::DebitNote) continue;  // computed: its withholdings are checked
        *value = Decimal(0);
        means_.showGroups();
        ui::Warn("El monto indicado no puede ser negativo.");
        Select(c);
        return true;
    }
    return false;
}

bool PaymentWindow::backKey(int k) { return k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB; }

// Leaving backwards from the first amount abandons the payment. GRABO is set to 0 here and to 1
// only after a save in post(), which tells the two endings apart. False means the key has not been
// dealt with.
bool PaymentWindow::leftFirstAmount(int f, int k) {
    if (!backKey(k) || (f != means_.advance && f != total)) return false;
    PGLO.GRABO = 0;
    PostClose();
    return true;
}

// With these aliases Esc and Up can arrive as Shift+Tab. backKey() accepts all three, so stepping
// back works with or without them.
void PaymentWindow::stepKeys() {
    ui::setKeyAlias(ui::key::UP, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
    ui::setKeyAlias(ui::key::DOWN, ui::key::ENTER);
}

int PaymentWindow::TakeSelected() {
    const int f = Field();
    // A true result means the window's own handling has dealt with the focus, so neither the
    // groups nor the base class see the event.
    if (selected(f)) return ui::level::Notify;
    groups_.baseEntered(f);
    return WindowManager::TakeSelected();
}

int PaymentWindow::TakeAccepted() {
    const int f = Field();
    // The control's text has to reach its bound variable first, because the checks that follow
    // read the variables. A refused negative also keeps accepted() from running on that field.
    window.update(f);
    if (negativeRefused(f) || accepted(f)) {
        window.display();
        return ui::level::Notify;
    }
    if (f == total && kind_ == Kind::Advance) {
        // The cash takes the entire new total. Amounts already entered for a cheque or a card are
        // not deducted, so the payment is refused at the end until the sum agrees again.
        means_.v.cash = total_;
    } else if (f == classifierLookup || f == classifier) {
        // A code typed without a match returns the focus to the entry. A look-up that yields
        // nothing leaves the focus alone, as nothing wrong was typed.
        if (!takeClassifier(classifier_, f == classifierLookup) && f == classifier) Select(classifier);
    } else if (f == accept) {
        post();
        return ui::level::Notify;
    } else if (!groups_.accepted(f) && !means_.accepted(f)) {
        // The groups are asked first and the means only if the groups do not claim the field; what
        // neither claims, the Cancel button for instance, goes to the base class.
        return WindowManager::TakeAccepted();
    }
    window.display();
    return ui::level::Notify;
}

int PaymentWindow::TakeAlertKey() {
    const int f = Field(), k = KeyCode();
    // The window's own keys come first, so a kind can override any of the shared handling below by
    // returning true.
    if (alerted(f, k)) return ui::level::Notify;
    if (const int lookup = means_.lookupOf(f); lookup && k == ui::key::F2) {
        // F2 posts the button's own event instead of opening the list directly, so key and click
        // follow the same path through TakeAccepted().
        Post(ui::event::Accepted, lookup);
        return ui::level::Notify;
    }
    const MeansOfPayment& m = means_;
    if (!customer_ && backKey(k) && (f == m.cash || f == m.cheque || f == m.card || f == m.bank)) {
        if (f == m.cash) {
            PGLO.GRABO = 0;
            PostClose();
        } else {
            // Steps back along the means: from the card or the bank to the cheque, from the cheque
            // to the cash. From the cash there is nowhere left to go, so the branch above closes
            // the window without a payment.
            Select(f == m.card ? m.cheque : f == m.cheque ? m.cash : m.cheque);
        }
        return ui::level::Notify;
    }
    if (k == ui::key::F2) {
        groups_.lookup(f);
        if (f == classifier) Post(ui::event::Accepted, classifierLookup);
        window.display();
        return ui::level::Notify;
    }
    return WindowManager::TakeAlertKey();
}

// The checks before posting; the first that fails warns and takes the focus.
bool PaymentWindow::ready() {
    // Returns false so that a check can warn, move the focus and refuse in a single return
    // statement.
    auto fail = [this](const std::string& text, int control) {
        ui::Warn(text);
        Select(control);
        return false;
    };
    // Negative amounts are ruled out before the sums are compared; otherwise a negative cash could
    // balance a cheque that is too large.
    if (negativeRefused(0) || !kindReady()) return false;
    if (date_ == 0) {
        // The working date is put back into the field, but the posting is still refused, so the
        // user sees the date and has to accept again.
        date_ = DCT.FECHAPROCESO;
        return fail("No indicó la fecha de registro de la transacción.", date);
    }
    if (oneDocument()) {
        // A payment on the document's own date passes; only an earlier one is refused. With
        // several documents this comparison is not made.
        if (date_ < CPD.FECEMIS.get())
            return fail("La fecha del pago no puede ser menos a la fecha de la factura.", date);
        if (!withholdingsReady()) return false;
    }
    if (kind_ == Kind::DebitNote) {
        // A note of 0 needs no number. The branch returns before amountsReady(), because a debit
        // note has no means of payment that could add up to its amount.
        if (rt::blank(noteNumber_) && !paid_.isZero()) return fail("Debe indicar el numero del documento.", noteNumber);
        return true;
    }
    if (kind_ == Kind::Several && rt::blank(description_)) return fail("No a indicado la descripción.", description);
    return amountsReady();
}

// The means cover what is due, each with its data.
bool PaymentWindow::amountsReady() {
    const MeansOfPayment::Values& v = means_.v;
    // One document of 850 with an advance of 200 leaves 650 due, met by 150 in cash and a cheque
    // of 500. An advance note subtracts nothing, as it creates an advance instead of using one.
    const Decimal due = (kind_ == Kind::One ? paid_ : total_) - (kind_ == Kind::Advance ? Decimal(0) : v.advance);
    // The sum must match exactly, so paying too much is refused just like paying too little.
    if (v.cash + v.cheque + v.card != due) {
        ui::Warn("La suma de los instrumentos de pago debe ser igual al monto a pagar (" + shown(due) + ").");
        Select(means_.cash);
        return false;
    }
    // A null text means that every instrument used has its data; otherwise the pair holds the
    // warning and the control to fill in.
    const auto [text, control] = means_.missing();
    if (!text) return true;
    ui::Warn(text);
    Select(control);
    return false;
}

void PaymentWindow::post() {
    // Refreshes the variables from the screen before checking, since Accept can be triggered while
    // a field still holds text that was not accepted. Controls hidden by showParts() are skipped.
    for (int c : {paid, means_.advance, means_.cash, means_.cheque, means_.card, date, description})
        if (window.control(c).visible) window.update(c);
    groups_.update();
    updateOwn();
    if (purchaseControl) window.update(purchaseControl);
    recompute();
    if (!ready()) return;
    core::Saved<PaymentWritten> out;
    const PaymentParts parts = means_.parts();
    std::string chequeConcept;
    if (oneDocument()) {
        out = saveOne(parts, chequeConcept);
    } else {
        SeveralPayment p;
        p.party = party_;
        p.date = date_;
        p.description = description_;
        p.classifier = classifier_;
        p.total = total_;
        // Only a payment of several documents applies an advance; for an advance note the field is
        // sent as 0 whatever means_ holds.
        p.advance = kind_ == Kind::Several ? means_.v.advance : Decimal(0);
        p.parts = parts;
        p.debitNotes = look_.debitNotes;
        p.purchaseControl = purchaseControl_;
        PGLO.DES_OPERACIONES = classifier_;
        out = kind_ == Kind::Advance ? saveAdvanceNote(p) : saveSeveralPayment(p);
        chequeConcept = GLO.CONCEPTOCH.str();
    }
    // On failure the window stays open with all that was entered and GRABO is not set to 1, so the
    // user can correct the cause and accept again.
    if (!out.saved.stored) {
        core::showFailure(out.saved);
        return Select(accept);
    }
    // The receipts, the bank movement and the cheque print read the party there.
    publishParty(party_);
    if (oneDocument()) receipts(out);
    // All conditions must hold: a supplier's payment, a cheque reported by the save, a cheque
    // number that is not blank, and a user whose ACCBAN is 1. The payment's control is passed on
    // only for one document.
    if (!customer_ && out.cheque && !rt::blank(parts.chequeNumber) && SEC.ACCBAN == 1)
        bankMovementAndCheque(parts, date_, chequeConcept, kind_ == Kind::One ? out.paymentControl : std::string());
    GLO.CONTROL = "";
    // Set only after the save has succeeded, as the sign to the caller that a payment was posted.
    PGLO.GRABO = 1;
    SaveHistory();  // the fields the window keeps a history of (the older window's)
    SetResponse(ui::RequestCompleted);
    PostClose();
}

core::Saved<PaymentWritten> PaymentWindow::saveOne(const PaymentParts& parts, std::string& chequeConcept) {
    SinglePayment p;
    p.party = party_;
    p.document = document_;
    p.date = date_;
    p.classifier = classifier_;
    p.amount = paid_;
    // A debit note sends no advance and empty parts, so cash left in means_ cannot be saved along
    // with it.
    p.advance = kind_ == Kind::One ? means_.v.advance : Decimal(0);
    p.parts = kind_ == Kind::One ? parts : PaymentParts{};
    // VAT is handed over only when it has not been withheld before and CONESPECIAL is not 0;
    // otherwise both fields keep the defaults of SinglePayment.
    if (!vat_.done && DCT.CONESPECIAL != 0) {
        p.vat = vat_.amount;
        p.vatRate = vat_.rate;
    }
    fillConcepts(p);
    p.debitNote = kind_ == Kind::DebitNote;
    p.customer = customer_;
    p.noteNumber = noteNumber_;
    p.noteControl = noteControl_;
    p.purchaseControl = purchaseControl_;
    // Taken now because receipts() reads other documents into CPD before the cheque is handled.
    // For NUMREF 123 the text is "Pago con cheque Pago a factura 123".
    chequeConcept = "Pago con cheque " + ("Pago a factura " + CPD.NUMREF.get());
    return saveSinglePayment(p);
}

// Each note written by the save is read again by its control, and one that cannot be read is
// skipped without a message. Afterwards CPD no longer describes the document that was paid.
void PaymentWindow::receipts(const core::Saved<PaymentWritten>& out) {
    for (const std::string& control : out.notes)
        if (detail::readDocument(control) == 0) offerDocumentPrint(CPD.TIPTRAN.get(), control, !look_.older);
}

// Returns the addresses of the shared file objects, so the caller owns the list but not the files.
// It covers those read directly here, such as PARAMEML and SECUSUML, as well as the look-up files.
std::vector<const FileHandle*> paymentFiles() {
    return {&CPDALIAS,     &CPDOCUML,    &PROCLIML, &PARAMEML,      &SECUSUML,
            &CONCEPTOSRET, &OPERACIONES, &BANCOS,   &BENEFICIARIOS, &TIPOSTAR};
}

}  // namespace clinora::payables::payment
