// The bank movement form of the bank book and the reconciliation: a
// cheque, deposit, credit or debit note keyed field by field, its bank
// lines made when the amount is left, balanced by the user's lines, and
// saved (with a voided one, a change, a void or a deletion) only when the
// lines balance. A cheque may replenish a cashier's cash box.
#include <algorithm>
#include <filesystem>
#include <tuple>

#include "banks/banks.hpp"
#include "banks/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusudnotify.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/secusunotify.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/movement_form.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/products/support.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "reports/bank_reports/bank_reports.hpp"

namespace clinora::banks {

namespace {

using core::ACP;
using core::ASEC;
using core::BAN;
using core::BEN;
using core::CAH;
using core::CAM;
using core::CON;
using core::DCT;
using core::GLO;
using core::MOV;
using core::PAR;
using M = core::MOVBANCO_Record::F;
using B = core::BANCOS_Record::F;
using C = core::CONBANCO_Record::F;
using core::banks::takesOut;

rt::Value amountValue(const rt::Decimal& d) { return rt::Value(d); }
using rt::blank;

// Loads the parameter record with key 1 into PAR. On false each caller has its own fallback: the
// cash counter starts at 1, the accounting folders go blank, and the voucher number and payee stay
// as they were.
bool readParameters() {
    PAR.CONTROL = 1;
    return core::PARAMEML.file().get(PAR.KEYPAR01) == 0;
}

// A cheque paid out in cash into a cashier's cash box. Its warnings are
// shown once the save is stored.
int replenishCashBox(const std::string& cashier, core::banks::SaveWrites& writes) {
    ASEC.CODUSER = cashier;
    const bool known = core::ASECUSUML.file().get(ASEC.KEYSEC01) == 0;
    // Returning 0 here is deliberate: the cheque is still stored, only without a cash movement,
    // and the user is told why.
    if (known && ASEC.ACTUALIZACAJA != 1) {
        writes.notice("El cajero indicado no tiene acceso a caja, no se creará el movimiento en caja.",
                      "Mensaje de advertencia");
        return 0;
    }
    if (known) {
        CAH.CODCAJA = cashier;
        // A cashier's first replenishment creates the cash box. The buffer is cleared after the
        // failed read, which also wipes the key, so the code is set a second time before the add.
        if (core::CAJAH.file().get(CAH.KEYCAJ01) != 0) {
            core::CAJAH.buffer().clear();
            CAH.CODCAJA = cashier;
            if (int rc = core::CAJAH.file().add()) return writes.fail(rc, "Agregando la caja del cajero.");
        }
    }
    std::int64_t number = 1;
    if (readParameters()) {
        // The stored counter is the number to use now, and the one after it is written back. With
        // 41 stored, this movement takes 41 and 42 is saved. With 999999 stored, next would be
        // 1000000, so this movement takes 1 and 2 is saved. A stored zero is raised to 1.
        number = std::max<std::int64_t>(1, PAR.CONTADORCAJA.get());
        std::int64_t next = number + 1;
        if (next > 999999) {
            writes.notice("Se ha excedido el contador de movimiento de caja.|Se iniciará desde uno (1).",
                          ui::TITLE_WARNING);
            number = 1;
            next = 2;
        }
        PAR.CONTADORCAJA = next;
        if (int rc = core::PARAMEML.file().put())
            return writes.fail(rc, "Actualizando contador de movimientos de caja.");
    }
    core::CAJAM.buffer().clear();
    CAM.CONTROL = core::GETNUMCONTROL();
    CAM.CODCAJA = cashier;
    CAM.NUMREF = std::to_string(number);
    CAM.FECEMIS = MOV.FECHA.get();
    // The cash box receives the cheque less the bank tax: a credit of 1000 with a tax of 5 enters
    // the box as 995.
    CAM.MONTOCOBRADO = amountValue(MOV.CREDITOS.get() - MOV.MONTOIDB.get());
    CAM.TIPOCOBRO = 0;
    CAM.NUMCHETAR = MOV.REFEREN.get();
    CAM.CODBANCO = MOV.CODIGO.get();
    CAM.TIPTRAN = "MOV+";
    CAM.DESCRIP1 = "Reposición caja desde CH banco";
    CAM.ESTADOCAJA = 0;
    return writes.fail(core::CAJAM.file().add(), "Agregando movimiento de caja.");
}

// The pending purchase payment this cheque pays is no longer pending.
int markPaymentDone(core::banks::SaveWrites& writes) {
    ACP.CONTROL = state().pagoPendiente;
    // A payment that can't be read is not treated as a failure; the cheque is saved all the same.
    if (core::CPDALIAS.file().get(ACP.KEYCPD01) != 0) return 0;
    ACP.NUMCHE = MOV.REFEREN.get();
    ACP.ACTBANCO = 0;
    return writes.fail(core::CPDALIAS.file().put(), "Actualizando el pago pendiente del cheque.");
}

// Keys move the user through the header by the route table, and TakeSelected checks the earlier
// fields on each arrival. Leaving the amount makes the bank lines and opens the line form.
// TakeCompleted then checks everything again and hands one request to saveBankMovement. The MOV
// buffer is shared by all these steps, and GLO and state() carry values to and from the other
// windows.
class MovementForm : public core::banks::MovementFormBase {
public:
    int appliesBankTax, pointOfSale, cashReplenish, cashierPrompt, cashier, cashierLookup, voided, payeeGroup,
        payeeLookup, pending, cancel;
    // Code of the cashier whose box is replenished. It belongs to the form, not to the MOV record,
    // and reaches the save through replenishCashBox.
    std::string cashierUser;
    // Number shown beside the movement: proposed from the parameters on an insert, read from the
    // record on a change.
    std::int64_t voucher = 0;

    MovementForm() : MovementFormBase("UpdateMovbanco") {
        ui::Window& w = window;
        w.props().title = "Movimiento bancos";
        SharedKeys = core::products::kSystemCalculatorKey;
        w.string("?ActionMessage");
        declareDates(w, w.group("?GRUPO6", ""));
        appliesBankTax = w.check("?GLO:APLICAIDB", "Aplicar IDB:").use(state().aplicaIdb);
        pointOfSale = w.check("?GLO:ESPUNTODEVENTA", "¿Por punto de venta?").use(state().esPuntoDeVenta);
        cashReplenish = w.check("?MOV:REPCAJA", "¿Reposición caja?").use(ui::bindField(MOV, M::REPCAJA));
        cashierPrompt = w.prompt("?Prompt:Cajero", "Cajero:");
        cashier = w.entry("?LOC:USUARIOCAJERO", "@s19").use(cashierUser, 19);
        cashierLookup = w.button("?LookupCajero", "...");
        w.prompt("?Prompt:Comprobante", "Comprobante:");
        w.string("?LOC:COMPROBANTE").picture("@n06").use(voucher);
        declareReference(w);
        voided = w.check("?MOV:NULO", "¿Anular Transacción?").use(ui::bindField(MOV, M::NULO));
        payeeGroup = w.group("?Group:Beneficiario", "");
        declarePayee(w, payeeGroup);
        w.ref(benef).tip(" [F2] para llamar ventana de beneficiarios disponibles.").alert(ui::key::F2);
        payeeLookup =
            w.button("?LookupBeneficiario", "...", payeeGroup).tip("Muestra ventana de beneficiarios disponibles.");
        declareBalances(w, "@n(16.2)");
        declareLines(w, "@s40", "@n(15.2)", "[Esc] Para terminar carga de movimiento");
        lines->AddHidden(CON, C::CONTROL).AddHidden(CON, C::NUMLIN);
        lines->AddLocator(1, ui::LocatorKind::Step);
        lines->DeleteThroughForm = true;
        pending = w.button("?Pendiente", "&Pendiente")
                      .tip("Permite crear el movimiento en el libro de bancos,|a partir de movimientos pendientes.");
        ok = OkControl = w.button("?OK", "&Totalizar");
        cancel = w.button("?Cancel", "&Cancelar");
        bindHeader();
        w.ref(cashier).alert(ui::key::F2);
        keys();
    }

    int Init() override {
        // The request is taken from ui::GlobalRequest because FormWindow::Init has not run yet.
        // Testing the rights first means a refused user gets a warning and nothing is set up. A
        // view request passes without a test.
        const int request = ui::GlobalRequest;
        const auto refused =
            request == ui::InsertRecord && DCT.AGREGARBAN != 1     ? "Ud. no está autorizado para agregar registros"
            : request == ui::ChangeRecord && DCT.MODIFICARBAN != 1 ? "Ud. no está autorizado para modificar registros"
            : request == ui::DeleteRecord && DCT.ELIMINARBAN != 1  ? "Ud. no está autorizado para borrar registros"
                                                                   : nullptr;
        if (refused) {
            ui::Warn(refused);
            return ui::level::Notify;
        }
        const int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setText(
            window.find("?ActionMessage"),
            core::banks::actionText(Request, "Incluyendo Movimiento Libro Banco", "Modificando Movimiento Libro Banco",
                                    "Eliminando Movimiento Libro Banco", "Ver registro"));
        loadFolders();
        // state() outlives the form, so what an earlier movement left in it is reset before the
        // user can act.
        state().codTer.clear();
        state().esPuntoDeVenta = 0;
        state().lineasAceptadas = 0;
        GLO.CONTROL = "";
        if (DCT.ANULARBAN != 1) window.hide(voided);
        layout();
        // A cheque brought in from a purchase payment has its kind fixed, so the other three
        // radios are shut.
        if (cheque_) {
            for (int c : {dp, nc, nd}) window.disable(c);
        } else if (Request != ui::InsertRecord) {
            refreshDeferred();
        }
        if (Request == ui::ChangeRecord) {
            window.disable(window.find("?GRUPO6"));
            voucher = MOV.NROCOMPROBANTE.get();
            // Keeps the amounts as stored, before the user edits them, for the save to compare
            // with. For a kind that takes money out, CREDITOS 500 and MONTOIDB 2 give an old
            // amount of 500, an old tax of 2 and a ticked tax box. This follows layout(), which
            // sets the tick itself only on an insert.
            oldAmount_ = takesOut(tipo()) ? MOV.CREDITOS.get() : MOV.DEBITOS.get();
            oldTax_ = takesOut(tipo()) ? MOV.MONTOIDB.get() : rt::Decimal(0);
            state().aplicaIdb = oldTax_.isZero() ? 0 : 1;
        }
        refreshLines();
        enterHeader();
        // A movement already voided goes straight to saving, as its payee can't be edited and
        // TakeCompleted asks for no balance.
        if (Request == ui::ChangeRecord && MOV.NULO == 1) {
            window.disable(payeeGroup);
            window.unhide(ok);
        }
        // Viewing and deleting share a read-only form where the save button is the one thing left
        // to press.
        if (Request == ui::DeleteRecord || Request == ui::ViewRecord) {
            DisableEntries();
            for (int c : {list, insert, change, remove, pending}) window.disable(c);
            window.unhide(ok);
            Select(ok);
        } else {
            Select(Request == ui::ChangeRecord ? referen : fecha);  // the dates and kind stay on a change
        }
        return rc;
    }

    int Kill() override {
        // A failure is shown by it.
        if (Request == ui::InsertRecord && !saved_) (void)core::banks::deleteMovementLines(MOV.CONTROL.get());
        // These globals are how another window hands over a cheque. PrimeRecord reads PAGOCHEQUE,
        // so leaving it at 1 would turn the next insert into that same cheque.
        GLO.CONTROL = "";
        state().pagoPendiente.clear();
        GLO.REFERENCIA = "";
        GLO.BENEFICIARIO = "";
        GLO.CONCEPTOCH = "";
        GLO.PAGOCHEQUE = 0;
        GLO.FECHACHE = 0;
        GLO.MONTOCHE = rt::Decimal(0);
        ui::clearKeyAliases();
        return FormWindow::Kill();
    }

    int TakeSelected() override {
        const int f = Field();
        const int p = place(f);
        // The pending button is offered from the date field alone. It is not hidden when it takes
        // the focus itself, or it would vanish just as the user reached it.
        if (f == fecha)
            window.unhide(pending);
        else if (f != pending)
            window.hide(pending);
        if (p < 0 || Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeSelected();
        // Entering a field checks those before it, which covers a mouse click that skips ahead as
        // well as the keys.
        if (!checksBefore(p)) return ui::level::Notify;
        if (p == kReferen) presetPayee(false);
        // Coming back to any field up to the amount reopens the header state and re-arms the
        // automatic first line.
        if (p <= kAmount) enterHeader();
        if (f == fechaLib || (f == benef && tipo() == "CH")) window.setTouched(f);
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == fechaLib) {
            takeReleaseDate();
        } else if (isKindControl(f)) {
            // A new kind may move the money to the other column, so the side it doesn't use is
            // zeroed. Going from a deposit to a cheque clears DEBITOS; otherwise both sides would
            // hold an amount.
            window.update(kind);
            readParameters();
            layout();
            (takesOut(tipo()) ? MOV.DEBITOS : MOV.CREDITOS) = amountValue(0);
            window.display();
        } else if (f == voided) {
            // Voiding needs no lines, so the payee is shut and the save button appears with the
            // focus on it. Clearing the tick puts both back.
            window.update(voided);
            window.setEnabled(payeeGroup, MOV.NULO != 1);
            window.setVisible(ok, MOV.NULO == 1);
            if (MOV.NULO == 1) Select(ok);
        } else if (f == benef && !saving_) {
            // Skipped while saving_ is set, so totalizing doesn't ask about an unknown payee a
            // second time.
            window.update(benef);
            if (!offerNewPayee()) return ui::level::Notify;
        } else if (runAction(f, {{payeeLookup, [this] { pickPayee(); }},
                                 {cashier,
                                  [this] {
                                      window.update(cashier);
                                      // A blank code is accepted here, because a cashier is
                                      // demanded only when totalizing a replenishment. The list
                                      // opens just for a code that isn't on file.
                                      if (!blank(cashierUser) && !cashierExists()) pickCashier();
                                  }},
                                 {cashierLookup, [this] { pickCashier(); }},
                                 {pending, [this] { takePending(); }},
                                 {cancel, [this] { leave(); }}})) {
            // The action has been dealt with in full, so the base class doesn't get the event.
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request == ui::ViewRecord) {
            SetResponse(ui::RequestCancelled);
            return ui::level::Benign;
        }
        // Set before Update() and cleared on each path that keeps the form open. Left on, it would
        // silence the new-payee question for the rest of the entry.
        saving_ = true;
        Update();
        if (Request != ui::DeleteRecord) {
            if (!checksBefore(kTotalize)) return saving_ = false, ui::level::Notify;
            // Debit and credit lines must cancel out exactly. With a difference the user goes back
            // to the list, while a voided movement is let through.
            if (MOV.NULO != 1 && !difference().isZero()) {
                saving_ = false;
                Select(list);
                return ui::level::Notify;
            }
        }
        // Deferred means the release date differs from the movement's date: dated the 10th and
        // released the 12th gives 1, both on the 10th gives 0.
        MOV.DIFERIDO = MOV.FECHALIB.get() != MOV.FECHA.get() ? 1 : 0;
        core::banks::MovementSaveInput in;
        in.applyTax = state().aplicaIdb == 1;
        in.oldAmount = oldAmount_;
        in.oldTax = oldTax_;
        const bool voided = MOV.NULO == 1;
        // Delete is decided first, so removing a voided movement is still a Delete. An insert or
        // change then splits on the void tick.
        in.op = Request == ui::DeleteRecord ? core::banks::MovementSave::Delete
                : Request == ui::InsertRecord
                    ? (voided ? core::banks::MovementSave::InsertVoid : core::banks::MovementSave::Insert)
                : voided ? core::banks::MovementSave::Void
                         : core::banks::MovementSave::Change;
        // Tied to a plain insert, so changing the cheque later doesn't put the cash into the box
        // again.
        const bool replenish = in.op == core::banks::MovementSave::Insert && takesOut(tipo()) && MOV.REPCAJA == 1;
        const bool payment = GLO.PAGOCHEQUE == 1 && !state().pagoPendiente.empty();
        const std::string cashierCode = cashierUser;
        // Extra writes handed to the save, cash box first and then the payment; an error from the
        // first returns before the second. The lambda holds references to this method's locals, so
        // it must not be kept beyond the call.
        in.within = [&](core::banks::SaveWrites& writes) -> int {
            if (replenish)
                if (int rc = replenishCashBox(cashierCode, writes)) return rc;
            if (payment) return markPaymentDone(writes);
            return 0;
        };
        // After a failure the form stays open for another try. saved_ is still false, so
        // abandoning an insert from here removes its lines in Kill.
        if (const core::SaveResult saved = core::banks::saveBankMovement(in); !saved.stored) {
            core::showFailure(saved);
            saving_ = false;
            Select(ok);
            return ui::level::Notify;
        }
        // Set as soon as the movement is stored and before any printing, because Kill deletes the
        // lines of an insert without it.
        saved_ = true;
        printVoucher(in.op == core::banks::MovementSave::Insert, voided, in.op == core::banks::MovementSave::Delete);
        if (in.op == core::banks::MovementSave::Insert && tipo() == "CH") core::banks::notifyChequeAboveMaximum();
        GLO.CONTROL = "";
        GLO.CONTROLCH = "";
        SaveHistory();
        SetResponse(ui::RequestCompleted);
        return ui::level::Benign;
    }

protected:
    // The saved movement on its bank's form of the kind, when the bank has one.
    void printVoucher(bool insert, bool voided, bool deleted) {
        // Cheques are offered for printing only after a plain insert. Deposits and notes are
        // offered after a change or a void as well.
        const std::string t = tipo(), control = MOV.CONTROL.get();
        // A deleted movement has no lines left to print.
        if (deleted || (t == "CH" && (!insert || voided))) return;
        // The bank is read first because voucherKind is given the kind alone, while the form
        // depends on the bank.
        BAN.CODIGO = MOV.CODIGO.get();
        core::BANCOS.file().get(BAN.KEYBAN01);
        struct Kind {
            const char *tipo, *missing, *question;
        } static const kinds[] = {
            {"CH", "No hay formato de cheque asociado para este banco. No se puede imprimir el cheque.",
             "Desea imprimir el cheque."},
            {"DP", "No hay formato de depósito asociado para este banco. No se puede imprimir el depósito.",
             "Desea imprimir el déposito."},
            {"ND", "No hay formato de nota de débito asociada para este banco. No se puede imprimir la nota de débito.",
             "Desea imprimir la nota de débito."},
            {"NC",
             "No hay formato de nota de crédito asociada para este banco. No se puede imprimir la nota de crédito.",
             "Desea imprimir la nota de crédito."},
        };
        for (const Kind& k : kinds) {
            if (t != k.tipo) continue;
            const std::string form = reports::voucherKind(t).form;
            if (form.empty()) {
                ui::Warn(k.missing);
                return;
            }
            if (!ui::Confirm(k.question, true)) return;
            // A cheque can be printed again until the user declines, for instance after a paper
            // jam; the other kinds leave the loop after one copy.
            do {
                reports::PrintBankMovement(form, control);
            } while (t == "CH" && ui::Confirm("Finalizada la impresión de cheque|Desea re-imprimir el cheque.", true));
            return;
        }
    }

    void PrimeRecord() override {
        // Noted before anything else so that Init can lock the kind later.
        cheque_ = GLO.PAGOCHEQUE == 1;
        File().PrimeRecord();
        MOV.CONTROL = core::GETNUMCONTROL();
        // The bank comes from the BAN buffer, so the caller must have the right bank loaded when
        // it opens the form.
        MOV.CODIGO = BAN.CODIGO.get();
        MOV.TIPOREF = "CH";
        MOV.AUTMAN = 1;
        MOV.FECHA = DCT.FECHAPROCESO;
        MOV.FECHALIB = DCT.FECHAPROCESO;
        // Runs last, since the cheque's date, reference, payee and amount replace the defaults
        // above.
        if (cheque_) takeCheque();
    }

private:
    // The form's keys: its own controls, the lines and buttons, then the route.
    void keys() {
        onKeys(benef, {ui::key::F2}, [this] { pickPayee(); });
        onKeys(cashier, {ui::key::F2}, [this] { pickCashier(); });
        onKeys(cashier, {ui::key::ENTER}, to(referen));
        for (int c : {appliesBankTax, pointOfSale}) onKeys(c, {ui::key::ENTER, ui::key::DOWN}, to(referen));
        onKeys(pointOfSale, kBackKeys, to(dp));
        onKeys(cashier, kBackKeys, to(cashReplenish));
        // A voided movement has its payee shut: on to "&Totalizar" instead.
        onKeys(voided, {ui::key::ENTER, ui::key::DOWN}, [this] { Select(window.focusable(benef) ? benef : ok); });
        onKeys(voided, kBackKeys, to(referen));
        // Left and Right take the neighbouring kind, as in any group of radios.
        const int kinds[] = {ch, dp, nc, nd};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) onKeys(kinds[i], {ui::key::LEFT}, [this, r = kinds[i - 1]] { takeKind(r); });
            if (i < 3) onKeys(kinds[i], {ui::key::RIGHT}, [this, r = kinds[i + 1]] { takeKind(r); });
        }
        // Deleting, any key but Enter on the save button closes the form.
        keyMoves.push_back({ok, {}, [this] {
                                // False passes the key on to its usual handling; true means it was
                                // used up here.
                                if (Request != ui::DeleteRecord || KeyCode() == ui::key::ENTER) return false;
                                PostClose();
                                return true;
                            }});
        addTotalizeMoves(
            cancel, [this] { acceptState(); },
            [this] {
                // amountLeft() shut the payee group when the lines were made, so it has to be
                // opened again before the user is sent back to the amount.
                ui::Inform("Existe diferencia en el detalle de movimiento, no se puede totalizar");
                window.enable(payeeGroup);
                Select(amountControl());
            },
            [this] { return amountControl(); });
        // Each route entry pairs the step forward with the step back.
        route[kFecha] = {to(fechaLib), [this] {
                             if (!leaveFromFirstField(cheque_, true)) Select(fecha);
                         }};
        route[kFechaLib] = {[this] {
                                refreshDeferred();
                                Select(kindControl());
                            },
                            to(fecha)};
        route[kKind] = {[this] {
                            window.update(kind);
                            layout();
                            presetPayee(true);
                            // Chosen after layout(), which decides what is visible. A deposit goes
                            // to the point-of-sale box, a kind with the tax box showing goes
                            // there, and anything else goes to the reference.
                            Select(tipo() == "DP"                           ? pointOfSale
                                   : window.control(appliesBankTax).visible ? appliesBankTax
                                                                            : referen);
                        },
                        to(fechaLib)};
        route[kReferen] = {[this] { Select(window.control(voided).visible ? voided : benef); },
                           [this] {
                               // On a change the dates and kind are shut, so there is no earlier
                               // field to return to and stepping back cancels the form.
                               if (Request != ui::InsertRecord) {
                                   SetResponse(ui::RequestCancelled);
                                   PostClose();
                               } else {
                                   Select(kindControl());
                               }
                           }};
        route[kBenef] = {[this] {
                             if (offerNewPayee()) Select(concepto);
                         },
                         to(referen)};
        route[kConcepto] = {to(concepto1), to(benef)};
        route[kConcepto1] = {[this] { Select(amountControl()); }, to(concepto)};
        route[kAmount] = {[this] { amountLeft(); }, to(concepto1)};
    }

    void takeKind(int radio) {
        window.press(radio);
        Select(radio);
    }

    void loadFolders() {
        // Blank folders mean there is no accounting link, which offerNewPayee() relies on to skip
        // the third-party step.
        if (readParameters()) {
            GLO.RUTACONTAB = rt::clip(PAR.RUTACONTAB.get());
            GLO.RUTADATOSCONTAB = rt::clip(PAR.RUTADATOSCONTAB.get());
        } else {
            GLO.RUTACONTAB = "";
            GLO.RUTADATOSCONTAB = "";
        }
    }

    void takeCheque() {
        MOV.FECHA = GLO.FECHACHE;
        MOV.FECHALIB = GLO.FECHACHE;
        MOV.TIPOREF = "CH";
        MOV.REFEREN = GLO.REFERENCIA.str();
        MOV.BENEFICIARIO = GLO.BENEFICIARIO.str();
        // A cheque takes money out, so its amount goes to CREDITOS and the debit side is zeroed.
        MOV.DEBITOS = amountValue(0);
        MOV.CREDITOS = amountValue(GLO.MONTOCHE.get());
        MOV.AUTMAN = 0;
        MOV.CONCEPTO = GLO.CONCEPTOCH.str();
    }

    // The controls of the kind in the buffer.
    void layout() {
        const std::string t = tipo();
        const bool out = takesOut(t);
        window.setVisible(credGroup, out);
        window.setVisible(debGroup, !out);
        const bool tax = out && BAN.IDB == 1;
        window.setVisible(appliesBankTax, tax);
        // On an insert the tick returns to its default with each layout: on when the kind takes
        // money out and the bank has IDB at 1, off otherwise. Other requests keep the value
        // derived from the stored tax.
        if (Request == ui::InsertRecord) state().aplicaIdb = tax ? 1 : 0;
        window.setVisible(pointOfSale, t == "DP");
        const bool cash = t == "CH";
        for (int c : {cashReplenish, cashierPrompt, cashier, cashierLookup}) window.setVisible(c, cash);
        // Cleared so that a tick left from a cheque can't ask for a cashier after the kind has
        // changed.
        if (!cash) MOV.REPCAJA = 0;
        if (Request == ui::InsertRecord && readParameters())
            voucher = t == "CH"   ? PAR.NROINIBANCHE.get()
                      : t == "ND" ? PAR.NROINIBANND.get()
                      : t == "DP" ? PAR.NROINIBANDEP.get()
                                  : PAR.NROINIBANNC.get();
    }

    bool checksBefore(int p) {
        if (!checkHeader(p, tipo() == "CH" && MOV.OTRAPLAZA != 1 && MOV.NULO != 1)) return false;
        // The amount and the cashier matter only when totalizing, and a voided movement needs
        // neither.
        if (p != kTotalize || MOV.NULO == 1) return true;
        if (MOV.DEBITOS.get().isZero() && MOV.CREDITOS.get().isZero()) {
            ui::Warn("Monto no puede ser menor o igual a cero (0)");
            Select(concepto1);
            return false;
        }
        if (MOV.REPCAJA == 1 && blank(cashierUser)) {
            ui::Warn("No indicó el cajero para reposición");
            // The result is false even when a cashier is picked, so the user totalizes again with
            // the choice on screen.
            pickCashier();
            return false;
        }
        if (MOV.REPCAJA != 1) cashierUser.clear();
        return true;
    }

    // Runs when the kind is left and again when the reference is entered. Deposits and notes get a
    // fixed payee both times, replacing whatever was there. A cheque number is proposed only on
    // entering a blank reference of an insert: a CORRELATIVO of 1041 proposes 1042.
    void presetPayee(bool leavingKind) {
        const std::string t = tipo();
        if (t == "DP") {
            if (readParameters()) MOV.BENEFICIARIO = std::string(rt::clip(PAR.NOMBRE.get()));
        } else if (t == "NC") {
            MOV.BENEFICIARIO = "NOTA DE CREDITO";
        } else if (t == "ND") {
            MOV.BENEFICIARIO = "NOTA DE DEBITO";
        } else if (!leavingKind && Request == ui::InsertRecord && blank(MOV.REFEREN.get())) {
            MOV.REFEREN = std::to_string(BAN.CORRELATIVO.get() + 1);
        }
        window.setVisible(payeeLookup, t == "CH");
        window.display();
    }

    void enterHeader() {
        headerState();
        firstLine_ = true;
    }

    void amountLeft() {
        const bool out = takesOut(tipo());
        // Only the side in use is tested; the other is then zeroed before the lines are made from
        // the amount.
        if ((out ? MOV.CREDITOS : MOV.DEBITOS).get().isZero()) {
            ui::Warn("Monto no puede ser menor o igual a cero (0)");
            Select(amountControl());
            return;
        }
        (out ? MOV.DEBITOS : MOV.CREDITOS) = amountValue(0);
        // When the lines can't be made the header stays open and the form doesn't move on to the
        // list.
        if (!makeLines(state().aplicaIdb == 1)) return;
        linesState();
        for (int c : {voided, referen, payeeGroup}) window.disable(c);
        // The line form opens by itself once per pass through the header; enterHeader() sets the
        // flag again.
        if (firstLine_) {
            firstLine_ = false;
            ui::GlobalRequest = ui::InsertRecord;
            runLineForm();
            refreshLines();
        }
    }

    int lineForm() override { return Act_Cuentas(); }

    // A payee not in the file is offered for it (and for the accounting
    // package when linked); false when the form is abandoned.
    bool offerNewPayee() {
        const std::string name = MOV.BENEFICIARIO.get();
        // True means the form goes on, not that the payee was added: a blank name, a known one, a
        // refusal and a failed add all return it.
        if (blank(name)) return true;
        if (core::banks::recordExists(core::BENEFICIARIOS, BEN.KEYBEN01, [&] { BEN.NOMBRE = name; })) return true;
        if (!ui::Confirm("El beneficiario no existe en el archivo. ¿Desea agregarlo?", true)) return true;
        // Clears what the last payee read left in the buffer, so the new record starts with just
        // its name.
        core::BENEFICIARIOS.buffer().clear();
        BEN.NOMBRE = name;
        if (core::BENEFICIARIOS.file().add() != 0) {
            core::tellFailedWrite("El beneficiario no se agregó.");
            return true;
        }
        if (blank(GLO.RUTACONTAB.str()) || blank(GLO.RUTADATOSCONTAB.str())) return true;
        // Emptied before the window opens, so createThirdParty can't receive the code of an
        // earlier payee.
        state().codTer.clear();
        Tercero_Win();
        namespace fs = std::filesystem;
        // The programs folder is tested before the data folder and the first bad one is reported.
        // By then the payee is already in the file, and it stays there although the form closes.
        const char* wrong = !fs::is_directory(std::string(rt::clip(GLO.RUTACONTAB.str())))
                                ? "La Ubicación de los programas de Contabilidad, es erronea"
                            : !fs::is_directory(std::string(rt::clip(GLO.RUTADATOSCONTAB.str())))
                                ? "La Ubicación de los datos de Contabilidad, es erronea"
                                : nullptr;
        if (!wrong) {
            if (!createThirdParty(GLO.RUTADATOSCONTAB.str(), state().codTer, name))
                ui::ShowError("Error en la creación del tercero en contabilidad.");
            return true;
        }
        ui::ShowError(wrong);
        SetResponse(ui::RequestCancelled);
        PostClose();
        return false;
    }

    void pickPayee() {
        GLO.SELINFO = "N";
        GLO.CAMPOINFO = std::string(rt::clip(MOV.BENEFICIARIO.get()));
        ui::GlobalRequest = ui::SelectRecord;
        if (core::SelecBeneficiario() != ui::RequestCompleted) {
            Select(benef);
            return;
        }
        // Names are cut to 60 characters; shorter ones are copied whole.
        MOV.BENEFICIARIO = BEN.NOMBRE.get().substr(0, 60);
        window.display();
        Select(concepto);
    }

    bool cashierExists() {
        const std::string c = cashierUser;
        return core::banks::recordExists(core::ASECUSUML, ASEC.KEYSEC01, [&] { ASEC.CODUSER = c; });
    }
    void pickCashier() {
        ASEC.CODUSER = cashierUser;
        ui::GlobalRequest = ui::SelectRecord;
        if (Seleccionarususario_Brw() == ui::RequestCompleted) {
            cashierUser = ASEC.CODUSER.get();
            window.display();
        } else {
            Select(cashier);
        }
    }

    void takePending() {
        GLO.CONTROL = "";
        // Brings what is on screen into the record first, so the display() below doesn't overwrite
        // typed values with older ones.
        Update();
        ui::GlobalRequest = ui::SelectRecord;
        MuestraCompras_Brw();
        // The list reports a chosen payment through this flag. Init has already run, so the layout
        // and the locking of the other kinds are repeated here.
        if (GLO.PAGOCHEQUE == 1) {
            cheque_ = true;
            takeCheque();
            layout();
            for (int c : {dp, nc, nd}) window.disable(c);
        }
        window.display();
        Select(fecha);
    }

    void leave() {
        if (!mayLeave()) return;
        SetResponse(ui::RequestCancelled);
        PostClose();
    }

    // cheque_ marks a movement brought in from a payment, saved_ keeps Kill from deleting lines,
    // saving_ is on during TakeCompleted, and firstLine_ allows one automatic line form.
    bool cheque_ = false, saved_ = false, saving_ = false, firstLine_ = true;
    rt::Decimal oldAmount_, oldTax_;
};

}  // namespace

int UpdateMovbanco() {
    // Declared before the form, so it is destroyed after it: the form's own cleanup still finds
    // this object alive.
    core::banks::OpenFiles files(
        {&core::MOVBANCO, &core::CONBANCO},
        {&core::ASECUSUML, &core::BANCOS, &core::BENEFICIARIOS, &core::CPDALIAS, &core::CAJAH, &core::CPDOCUML,
         &core::PARAMEML, &core::SECUSUDNOTIFY, &core::CUENTAS, &core::SECUSUNOTIFY, &core::CAJAM});
    MovementForm w;
    return w.Run();
}

}  // namespace clinora::banks
