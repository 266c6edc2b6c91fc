// The bank movement of a payment: a cheque (or a deposit, a credit or a debit
// note) entered in the bank book with its accounting lines. The header is
// keyed first; leaving the amount generates the bank's own lines, the user
// balances them with counterpart lines, and only a balanced movement can be
// accepted. Acceptance numbers the movement, moves the bank's balances and
// writes the movement in one transaction, then sends the notifications.
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/movement_form.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/notify.hpp"
#include "platform/data/errorclass.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

#include <cstdlib>
#include <tuple>

namespace clinora::core {

namespace {

using M = MOVBANCO_Record::F;
using C = CONBANCO_Record::F;
using B = BANCOS_Record::F;

using rt::dec;

// Decides which side carries the amount throughout this form: true puts it in MOV.CREDITOS, false
// in MOV.DEBITOS. The visible entry, the zero check and the remembered old amount all depend on
// this answer.
bool decreases(const std::string& kind) { return banks::takesOut(kind); }

// The window runs in two modes. Keyed by hand, the focus follows the route through all header
// fields; with a handed-over cheque (`cheque_`), PrimeRecord fills most of the header from GLO and
// the route skips those fields. Either way makeLines runs before the lines are balanced,
// TakeCompleted stores the movement, and Kill removes the lines of an insert that never got that
// far.
class PaymentMovement : public banks::MovementFormBase {
public:
    int secondCurrency, exit;
    // Bound to the ?LOC:MONTODISPOBC control, so it has to live as long as the window; TakeEvent
    // renews its text.
    std::string dispoBc;

    PaymentMovement() : MovementFormBase("MovBancoPagos") {
        ui::Window& w = window;
        w.props().title = "Movimiento banco";
        w.string("?ActionMessage");
        declareDates(w);
        declareReference(w);
        declarePayee(w);
        declareBalances(w, "@n(14.2)");
        secondCurrency = w.group("?Group:Reconversion", "Disponibilidad");
        // Display only: the text is read from DCT each time, and the setter accepts a value
        // without storing it.
        w.string("?DCT:NOMBREMONEDA", secondCurrency)
            .use(ui::bindWith([] { return DCT.NOMBREMONEDA.str(); }, [](const std::string&) { return true; }));
        w.string("?LOC:MONTODISPOBC", secondCurrency).use(dispoBc);
        w.prompt("?Prompt:CODIGO", "CODIGO:");
        w.string("?MOV:CODIGO").picture("@s15").use(ui::bindField(MOV, M::CODIGO));
        declareLines(w, "@s60", "@n-18.2", "[ESC] para terminar la carga de movimiento");
        ok = OkControl = w.button("?OK", "&Totalizar");
        withOk = exit = w.button("?Cancel", "&Salir");
        bindHeader();
        // Must follow the declarations above, because keys() passes control ids such as `exit` and
        // `fechaLib` by the value they have at that moment.
        keys();
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setText(window.find("?ActionMessage"), Request == ui::InsertRecord   ? "Incluyendo Movimiento Libro "
                                                      : Request == ui::ChangeRecord ? "Modificando Movimiento Libro"
                                                      : Request == ui::DeleteRecord ? "Eliminando Movimiento Libro"
                                                                                    : "Ver registro");
        GLO.CONTROL = "";
        // What the movement weighed before the change, handed to the save later. An outgoing
        // movement with credits 500 and MONTOIDB 2 gives 500 and 2; an incoming one with debits
        // 500 gives 500 and 0, since tax is only taken from the outgoing side.
        if (Request == ui::ChangeRecord) {
            oldAmount_ = decreases(tipo()) ? MOV.CREDITOS.get() : MOV.DEBITOS.get();
            oldTax_ = decreases(tipo()) ? MOV.MONTOIDB.get() : rt::Decimal(0);
        }
        // These values came with the cheque and stay as handed over; both dates and the two
        // concept lines remain open to the user.
        if (cheque_) {
            for (int c : {kind, ch, dp, nc, nd, referen, benef, credits}) window.disable(c);
        }
        showKind();
        refreshLines();
        headerState();
        Reset(true);
        Select(fecha);
        return rc;
    }

    // `saved_` turns true only after a successful store, so leaving by the button, by ESC or after
    // a failed save all end in this clean-up. The lines are found by MOV.CONTROL, which must still
    // hold this movement's number here. Lines of a changed movement are not deleted.
    int Kill() override {
        // Lines generated for a movement that was not stored go with it.
        if (Request == ui::InsertRecord && !saved_)
            (void)banks::deleteMovementLines(MOV.CONTROL.get());  // a failure is shown by it
        return FormWindow::Kill();
    }

    // The second-currency figure is recomputed after the base has handled the event, so it follows
    // whatever that event did to BAN.SALDISPO. With RECONVERSION other than 1 the group is hidden
    // and the old text stays unseen.
    int TakeEvent() override {
        int rc = MovementFormBase::TakeEvent();
        if (DCT.RECONVERSION == 1) dispoBc = CONVBC(BAN.SALDISPO.get().toString());
        window.setVisible(secondCurrency, DCT.RECONVERSION == 1);
        return rc;
    }

    // Guards jumps by mouse as well as by key: a field on the route is entered only if the checks
    // for its place pass. A negative place means a control outside the route, which goes straight
    // to the base, as does everything in view mode.
    int TakeSelected() override {
        const int p = place(Field());
        if (p < 0 || Request == ui::ViewRecord) return FormWindow::TakeSelected();
        if (!checksBefore(p)) return ui::level::Notify;
        if (p <= kAmount) headerState();
        return FormWindow::TakeSelected();
    }

    // The date and the kind are copied from the screen into the record first, because
    // refreshDeferred and showKind work from the record. The exit button is settled here and never
    // reaches the base.
    int TakeAccepted() override {
        const int f = Field();
        if (f == fechaLib) {
            window.update(fechaLib);
            refreshDeferred();
        } else if (isKindControl(f)) {
            window.update(kind);
            showKind();
        } else if (f == exit) {
            leave();
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    // Viewing and deleting are left to the base. Otherwise the header must pass, the lines must
    // balance and the save must succeed; each failure puts the focus where the user can act and
    // keeps the window open.
    int TakeCompleted() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        Update();
        if (!checksBefore(kTotalize)) return ui::level::Notify;
        if (!difference().isZero()) {
            Select(list);
            return ui::level::Notify;
        }
        // Deferred means the two dates differ: dated the 10th and released the 15th gives 1, both
        // on the 10th gives 0.
        MOV.DIFERIDO = MOV.FECHALIB.get() != MOV.FECHA.get() ? 1 : 0;
        banks::MovementSaveInput in;
        in.op = Request == ui::InsertRecord ? banks::MovementSave::Insert : banks::MovementSave::Change;
        in.oldAmount = oldAmount_;
        in.oldTax = oldTax_;
        if (const SaveResult saved = banks::saveBankMovement(in); !saved.stored) {
            showFailure(saved);
            Select(ok);
            return ui::level::Notify;
        }
        // Set before anything else, so that Kill leaves the stored movement's lines alone.
        saved_ = true;
        sendNotifications();
        SaveHistory();
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

protected:
    // The file's own priming comes first so that the values assigned here stand. `cheque_` is
    // decided here and nowhere else.
    void PrimeRecord() override {
        cheque_ = GLO.PAGOCHEQUE == 1;
        File().PrimeRecord();
        // A cheque that brings its control number keeps it; GETNUMCONTROL is called only when
        // there is none.
        MOV.CONTROL = cheque_ && !GLO.CONTROLCH.empty() ? GLO.CONTROLCH.str() : GETNUMCONTROL();
        MOV.CODIGO = BAN.CODIGO.get();
        MOV.TIPOREF = "CH";
        MOV.AUTMAN = 1;
        MOV.FECHA = DCT.FECHAPROCESO;
        MOV.FECHALIB = DCT.FECHAPROCESO;
        desDiferido.clear();
        if (!cheque_) return;
        MOV.FECHA = GLO.FECHACHE;
        MOV.FECHALIB = GLO.FECHACHE;
        MOV.REFEREN = GLO.REFERENCIA.str();
        MOV.BENEFICIARIO = GLO.BENEFICIARIO.str();
        MOV.DEBITOS = dec(0);
        MOV.CREDITOS = dec(GLO.MONTOCHE.get());
        MOV.AUTMAN = 0;
        const std::string text = GLO.CONCEPTOCH.str();
        // The concept is split over two fields of 60 characters: a text of 80 gives 60 and 20, and
        // one of 150 loses its last 30. The size test matters because substr throws when its start
        // lies beyond the end.
        MOV.CONCEPTO = text.substr(0, std::min<std::size_t>(60, text.size()));
        MOV.CONCEPTO1 = text.size() > 60 ? text.substr(60, 60) : std::string();
        if (!GLO.CONTROLCH.empty()) MOV.CONTROL = GLO.CONTROLCH.str();
        if (rt::clip(MOV.CODIGO.get()).empty()) {
            // The caller named the bank only by its code: its lines and figures come from it.
            MOV.CODIGO = GLO.ESTEBANCOCH.str();
            BAN.CODIGO = MOV.CODIGO.get();
            if (BANCOS.file().get(BAN.KEYBAN01) != 0) BAN.CODIGO = MOV.CODIGO.get();
        }
    }

private:
    // The form's keys: the lines and buttons, then the route. A handed-over
    // cheque skips the kind, reference, payee and amount it brought.
    void keys() {
        // Going back from the lines leads to the last header field that is open: the amount, or
        // the second concept line for a cheque, whose amount is disabled.
        const auto backFromLines = [this] { return cheque_ ? concepto1 : amountControl(); };
        addTotalizeMoves(
            exit, [this] { acceptState(); }, [this, backFromLines] { Select(backFromLines()); }, backFromLines);
        onKeys(exit, {ui::key::ESC}, [this] { leave(); });
        // Each route entry pairs the move forward with the move back.
        route[kFecha] = {to(fechaLib), [this] { leaveFromFirstField(cheque_, false); }};
        route[kFechaLib] = {[this] {
                                refreshDeferred();
                                Select(cheque_ ? concepto : kindControl());
                            },
                            to(fecha)};
        route[kKind] = {[this] {
                            presetPayee();
                            Select(referen);
                        },
                        to(fechaLib)};
        // Going back from the reference returns to the kind only during an insert; for any other
        // request it cancels and closes the window.
        route[kReferen] = {to(benef), [this] {
                               if (Request != ui::InsertRecord) {
                                   SetResponse(ui::RequestCancelled);
                                   PostClose();
                               } else {
                                   Select(cheque_ ? fechaLib : kindControl());
                               }
                           }};
        route[kBenef] = {to(concepto), [this] { Select(cheque_ ? fechaLib : referen); }};
        route[kConcepto] = {to(concepto1), [this] { Select(cheque_ ? fechaLib : benef); }};
        // For a cheque this is the last header step, so it does the amount's work: it runs the
        // checks that entering the amount would have run, clears the debit side and generates the
        // lines.
        route[kConcepto1] = {[this] {
                                 if (!cheque_) return Select(amountControl());
                                 if (!checksBefore(kAmount)) return;
                                 MOV.DEBITOS = dec(0);
                                 if (makeLines(true)) linesState();
                             },
                             to(concepto)};
        // Only one side may hold an amount. If the kind was switched after keying, debits of 300
        // may remain beside credits of 200; the unused side is zeroed before the lines are
        // generated from the movement.
        route[kAmount] = {[this] {
                              const bool down = decreases(tipo());
                              const rt::Decimal amount = down ? MOV.CREDITOS.get() : MOV.DEBITOS.get();
                              if (amount.isZero()) {
                                  ui::Warn("Monto no puede ser cero (0)");
                                  return Select(amountControl());
                              }
                              (down ? MOV.DEBITOS : MOV.CREDITOS) = dec(0);
                              if (makeLines(true)) linesState();
                          },
                          to(concepto1)};
    }

    // The zero test waits for totalizing, since before that the amount may simply not have been
    // keyed yet. It fails only when both sides are zero, as one of them normally is.
    bool checksBefore(int p) {
        if (!checkHeader(p, tipo() == "CH")) return false;
        if (p == kTotalize && MOV.DEBITOS.get().isZero() && MOV.CREDITOS.get().isZero()) {
            ui::Warn("Monto no puede ser cero (0)");
            Select(amountControl());
            return false;
        }
        return true;
    }

    // Runs each time the user moves forward from the kind and replaces any payee already there for
    // these three kinds. A deposit takes the name from the parameter record with key 1, and keeps
    // the present payee if that read fails; a cheque's payee is untouched.
    void presetPayee() {
        const std::string t = tipo();
        if (t == "DP") {
            PAR.CONTROL = 1;
            if (PARAMEML.access().TryFetch(PAR.KEYPAR01) == data::Level::Benign) MOV.BENEFICIARIO = PAR.NOMBRE.get();
        } else if (t == "NC") {
            MOV.BENEFICIARIO = "NOTA DE CREDITO";
        } else if (t == "ND") {
            MOV.BENEFICIARIO = "NOTA DE DEBITO";
        }
    }

    void showKind() {
        const bool down = decreases(tipo());
        window.setVisible(credGroup, down);
        window.setVisible(debGroup, !down);
    }

    // The aliases hold only while the line form runs. They must be cleared afterwards, as ESC has
    // its own meaning in this window.
    int lineForm() override {
        ui::setKeyAlias(ui::key::ENTER, ui::key::TAB);
        ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        const int r = Act_Cuentas1();
        ui::clearKeyAliases();
        return r;
    }

    // Shared by the exit button and ESC. mayLeave can refuse, and then nothing changes.
    void leave() {
        if (!mayLeave()) return;
        SetResponse(ui::RequestCancelled);
        PostClose();
    }

    // Called only after the movement is stored. The payee message depends on a difference from
    // GLO.BENEFICIARIO, while the check against the maximum runs for every cheque that gets past
    // the first test.
    void sendNotifications() {
        // Every cheque, keyed by hand or handed over by a payment window.
        if (!notificationsOn() || tipo() != "CH") return;
        const std::string amount = MOV.CREDITOS.get().toString(2);
        if (MOV.BENEFICIARIO.get() != GLO.BENEFICIARIO.str())
            notifySubscribers(ChequePayeeChanged, "Notificación de cambio de beneficiario",
                              "Se cambió el beneficiario en pago con cheque numero " + MOV.REFEREN.get() +
                                  ", beneficiario original " + GLO.BENEFICIARIO.str() + " nuevo beneficiario, " +
                                  MOV.BENEFICIARIO.get() + ", banco " + MOV.CODIGO.get() + ", monto " + amount + ". ");
        banks::notifyChequeAboveMaximum();
    }

    bool cheque_ = false;
    bool saved_ = false;
    rt::Decimal oldAmount_, oldTax_;  // of a change, as loaded
};

}  // namespace

// PrimeRecord reads BANCOS and presetPayee reads PARAMEML without opening them, so both have to be
// listed here.
int MovBancoPagos() { return banks::runOpen<PaymentMovement>({&MOVBANCO, &CONBANCO}, {&BANCOS, &PARAMEML}); }

}  // namespace clinora::core
