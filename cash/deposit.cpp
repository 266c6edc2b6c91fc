// The bank deposit of the gathered cash movements: a deposit movement with
// its accounting lines, which must balance before it can be accepted. The
// voucher number, the bank's balances, the movement and the marking of the
// gathered movements as deposited go in one transaction: a deposit is in
// the bank book exactly when its cash movements left the box.
#include "cash/box.hpp"
#include "cash/cash.hpp"
#include "cash/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/cajad.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/movement_form.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "reports/framework/dispatch.hpp"

#include <memory>
#include <tuple>

namespace clinora::cash {

using namespace core;

namespace {

using BM = MOVBANCO_Record::F;
using C = CONBANCO_Record::F;
using B = BANCOS_Record::F;

// One form in two stages. The header fields come first, then generateLines writes the bank's line
// to CONBANCO and opens the list for the lines that balance it, and totalised brings up the accept
// button that leads to TakeCompleted. The lines reach the file while the form is still open, so
// the movement's control number is what ties them to this deposit and what Kill uses to remove
// them.
class Deposit : public core::banks::MovementFormBase {
public:
    int codigo, lookup, monto, linesGroup, cancel;

    Deposit() : MovementFormBase("MovBancoDepositos") {
        ui::Window& w = window;
        w.props().title = "Movimiento bancos - depósito";
        fecha = core::banks::fieldEntry(w, "Fecha:", MOV, BM::FECHA, "@d06B");
        w.control(fecha).required = true;
        fechaLib = core::banks::fieldEntry(w, "Liberación:", MOV, BM::FECHALIB, "@d06B");
        w.control(fechaLib).required = true;
        w.string("?LOC:DESDIFERIDO").use(desDiferido);
        codigo = core::banks::fieldEntry(w, "Banco:", MOV, BM::CODIGO, "@s15");
        w.control(codigo).required = true;
        lookup = w.button("?CALLLOOKUP", "...").tip("Seleccionar banco");
        w.string("?BAN:NOMBRE").picture("@s30").use(ui::bindField(BAN, B::NOMBRE));
        // Each name serves twice: name + 5 skips "?BAN:", so "?BAN:SALDISPO" also gives the prompt
        // "?Prompt:SALDISPO". A name with another prefix length would break the prompt's name.
        for (auto [name, caption, field] : {std::tuple{"?BAN:SALACTLIB", "Saldo Act.Libro:", int(B::SALACTLIB)},
                                            {"?BAN:SALDISPO", "Disponibilidad:", int(B::SALDISPO)},
                                            {"?BAN:DEBDIF", "Débitos Dif.:", int(B::DEBDIF)},
                                            {"?BAN:CREDIF", "Créditos Dif.:", int(B::CREDIF)}}) {
            w.prompt(std::string("?Prompt:") + (name + 5), caption);
            w.string(name).picture("@n-15.2").use(ui::bindField(BAN, field));
        }
        referen = core::banks::fieldEntry(w, "Referencia:", MOV, BM::REFEREN, "@s20");
        w.control(referen).required = true;
        benef = core::banks::fieldEntry(w, "Beneficiario:", MOV, BM::BENEFICIARIO, "@s60");
        concepto = core::banks::fieldEntry(w, "Concepto:", MOV, BM::CONCEPTO, "@s60");
        concepto1 = w.entry("?MOV:CONCEPTO1", "@s60").use(ui::bindField(MOV, BM::CONCEPTO1));
        // The base's debits and this form's monto are one control, so base code that works on
        // debits acts on the deposit amount.
        debits = monto = core::banks::fieldEntry(w, "Monto:", MOV, BM::DEBITOS, "@n18.2");
        linesGroup = w.group("?GRUPO3", "");
        list = w.list("?List", linesGroup);
        insert = w.button("?Insert", "&Agregar", linesGroup);
        change = w.button("?Change", "&Modificar", linesGroup);
        remove = w.button("?Delete", "&Borrar", linesGroup);
        w.prompt("?Prompt:Total", "Total:");
        w.string("?LOC:DEBITOS").picture("@n13.2").use(locDebitos);
        w.string("?LOC:CREDITOS").picture("@n13.2").use(locCreditos);
        w.prompt("?Prompt:DIFERENCIA", "Diferencia:");
        // Read from difference() each time it is shown, so there is no stored value to keep in
        // step. The writing half accepts any text and stores nothing.
        w.string("?LOC:DIFERENCIA")
            .picture("@n-14.2")
            .use(ui::bindWith([this] { return difference().toString(); }, [](const std::string&) { return true; }));
        hint = w.string("?MENSAJETOT").text("[ESC] para totalizar");
        const int group5 = w.group("?GRUPO5", "");
        // The button sits in GRUPO5, which enterHeader hides and totalised shows, so a deposit
        // cannot be accepted from the button while its header is being entered.
        ok = OkControl = w.button("?OK", "&Aceptar", group5);
        // Cancelling takes none of what was typed: a date half keyed is no reason to stay.
        cancel = w.button("?CANCEL", "&Cancelar").cancels();

        for (auto [c, f] : {std::pair{fecha, int(BM::FECHA)},
                            {fechaLib, int(BM::FECHALIB)},
                            {codigo, int(BM::CODIGO)},
                            {referen, int(BM::REFEREN)},
                            {benef, int(BM::BENEFICIARIO)},
                            {concepto, int(BM::CONCEPTO)},
                            {concepto1, int(BM::CONCEPTO1)},
                            {monto, int(BM::DEBITOS)}})
            BindField(c, f);
        for (int k : {ui::key::ENTER, ui::key::DOWN, ui::key::ESC, ui::key::SHIFT_TAB, ui::key::UP, ui::key::LEFT,
                      ui::key::RIGHT, ui::key::F2})
            w.alert(k);
        // The arrows are alerted above and get their moves from the route in keys(); treating them
        // as Tab as well would compete with those moves.
        ArrowsAsTab = false;

        lines = std::make_unique<ui::BrowseClass>(*this, list, CONBANCO.access(), &CONBANCO.relate());
        lines->AddField(CON, C::CUENTACON, "Cuenta", "@s22")
            .AddField(CON, C::DESCRIP1, "Descripción", "@s40")
            .AddField(CON, C::DEBITOS, "Débito", "@n18.2b")
            .AddField(CON, C::CREDITOS, "Crédito", "@n18.2b");
        const int order = lines->AddSortOrder(CON.KEYCON01);
        // The control number is read when the range is applied, not here: PrimeRecord assigns it,
        // and a value copied in the constructor would select the lines of whatever movement was in
        // the buffer before.
        lines->AddRange(order, [] { return MOV.CONTROL.get(); });
        lines->AddLocator(order, ui::LocatorKind::Step);
        // The browse sums debits and credits into the two totals shown under the list, so they
        // follow the lines after each refreshLines.
        lines->AddTotal(ui::TotalKind::Sum, locDebitos, [] { return CON.DEBITOS.get(); });
        lines->AddTotal(ui::TotalKind::Sum, locCreditos, [] { return CON.CREDITOS.get(); });
        lines->InsertControl = insert;
        lines->ChangeControl = change;
        lines->DeleteControl = remove;
        lines->UpdateProcedure = [this] { return runLineForm(); };
        keys();
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // Aliases belong to the line form (see lineForm). One still set here would turn Enter or
        // Esc into another key before the route saw it.
        ui::clearKeyAliases();
        desDiferido.clear();
        PAR.CONTROL = 1;
        if (PARAMEML.access().TryFetch(PAR.KEYPAR01) == data::Level::Benign) company_ = rt::clip(PAR.NOMBRE.get());
        MOV.BENEFICIARIO = company_;
        MOV.TIPOREF = "DP";
        // The amount comes from the caller through GLO:MONTOCHE, so the route can pass over the
        // field and go from the second concept line straight to the accounting lines.
        MOV.DEBITOS = rt::Value(GLO.MONTOCHE.get());
        // The bank buffer may still hold a record from earlier work; clearing the name and the
        // code makes the user choose a bank for this deposit.
        BAN.NOMBRE = "";
        MOV.CODIGO = "";
        MOV.REFEREN = "";
        GLO.CONTROL = "";
        refreshLines();
        // Comes after refreshLines because it looks at the number of lines in the list to decide
        // whether there are any to delete.
        enterHeader();
        window.display();
        Select(fecha);
        return rc;
    }

    int Kill() override {
        // A deposit left without saving leaves nothing behind.
        if (!saved_) {
            (void)core::banks::deleteMovementLines(MOV.CONTROL.get());  // a failure is shown by it
            // Set for each close without a stored save, whether by the cancel button or otherwise;
            // TakeCompleted sets it to 0 once the deposit is stored.
            DepositoCancelado = 1;
        }
        return FormWindow::Kill();
    }

    int TakeSelected() override {
        const int p = place(Field());
        if (p < 0) return FormWindow::TakeSelected();
        // Going back to a header field throws away the accounting lines, since they were made from
        // the header as it stood. The bank field is left out here, but the reference that follows
        // it on the route is not, so moving on from a changed bank still drops the old lines.
        if (p <= kMonto && p != kBanco) enterHeader();
        if (p == kFecha) desDiferido.clear();
        // A failed check has already warned and sent the focus to the field at fault, so the
        // selection of this one goes no further.
        if (!checksBefore(p)) return ui::level::Notify;
        if (p == kFechaLib) window.setTouched(fechaLib);  // leaving it always recomputes the deferred text
        // Down leaves the bank field without checking it, so an empty bank is caught here, on
        // reaching the reference. The beneficiary goes back to the company's name at the same
        // point.
        if (p == kReferen) {
            MOV.BENEFICIARIO = company_;
            if (rt::clip(MOV.CODIGO.get()).empty()) chooseBank();
        }
        window.display();
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == fechaLib) {
            takeReleaseDate();
        } else if (runAction(f, {{codigo,
                                  [this] {
                                      // Copies the typed text into MOV.CODIGO first, because
                                      // checkBank reads the record and not the control.
                                      window.update(codigo);
                                      checkBank();
                                  }},
                                 {lookup, [this] { chooseBank(); }},
                                 {cancel, [this] { leave(); }}})) {
            return ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        // The lines are locked before the final checks so that what is checked is what gets
        // stored.
        window.disable(linesGroup);
        Update();
        if (!checksBefore(kAccept)) return ui::level::Notify;
        // Deferred means the money is released on another day: dated the 10th and released the
        // 12th gives 1, both on the 10th gives 0. checksBefore has already refused a release
        // earlier than the date.
        MOV.DIFERIDO = MOV.FECHALIB.get() != MOV.FECHA.get() ? 1 : 0;
        // The saver owns the transaction: a commit that fails is its failure,
        // told once here, and the typed deposit waits for another try.
        if (const core::SaveResult saved = store(); !saved.stored) {
            core::showFailure(saved);
            window.display();  // the bank as stored: the saver read it again
            Select(ok);
            return ui::level::Notify;
        }
        // Must be set before the window closes: Kill deletes the accounting lines of a deposit
        // that is not marked saved, which here would strip a movement already in the bank book.
        saved_ = true;
        DepositoCancelado = 0;
        // The bank and reference are handed over as stored; the caller should read them when
        // DepositoCancelado is 0, as a cancelled form leaves their earlier values in place.
        BancoDeposito = MOV.CODIGO.get();
        ReferenciaDeposito = MOV.REFEREN.get();
        SaveHistory();
        GLO.CONTROLCH = MOV.CONTROL.get();
        // Read again by key to learn the bank's deposit format, whose name decides between the
        // warning and the offer to print. The deposit is already stored, so neither answer affects
        // it.
        BAN.CODIGO = MOV.CODIGO.get();
        BANCOS.file().get(BAN.KEYBAN01);
        if (rt::clip(BAN.NOMBRERPTDEP.get()).empty()) {
            ui::ShowError("No hay formato de depósito asociado para este banco. No se puede imprimir el depósito.");
        } else if (ui::Confirm("Desea imprimir el déposito.", true)) {
            // The bank's deposit format prints the movement named by GLO:CONTROLCH.
            report::FRB.ReportSearchPath = "";
            report::FRB.ReportFileName = std::string(rt::clip(BAN.NOMBRERPTDEP.get()));
            report::FRB.ReportEditAction = 0;
            reports::CallReportType("Formatos_ChequePago");
        }
        // Cleared after the report has run, since the format finds its movement through
        // GLO:CONTROLCH.
        GLO.CONTROL = "";
        GLO.CONTROLCH = "";
        SetResponse(ui::RequestCompleted);
        PostClose();
        return ui::level::Notify;
    }

protected:
    // The control number drawn here is shared by the movement and its CONBANCO lines: the list's
    // range, generateLines and every deletion of lines use it, so it must not change while the
    // form is open. Both dates start on the process date, which makes an untouched deposit not
    // deferred.
    void PrimeRecord() override {
        File().PrimeRecord();
        MOV.CONTROL = GETNUMCONTROL();
        MOV.TIPOREF = "DP";
        MOV.AUTMAN = 1;
        MOV.FECHA = DCT.FECHAPROCESO;
        MOV.FECHALIB = DCT.FECHAPROCESO;
    }

private:
    // The bank takes the kind's place on the route; the deposit has no kind.
    static constexpr int kBanco = kKind, kMonto = kAmount, kAccept = kTotalize;

    // Turns a control into its position on the route, from 0 for the date to 9 for the accept
    // button; other controls, such as the bank lookup or the line buttons, give -1. checksBefore
    // and TakeSelected compare these positions with the k constants, so the array's order and
    // those constants must change together.
    int place(int c) const override {
        const int order[] = {fecha, fechaLib, codigo, referen, benef, concepto, concepto1, monto, list, ok};
        for (int i = 0; i < 10; ++i)
            if (order[i] == c) return i;
        return -1;
    }

    // The form's keys: F2 on the bank, the lines and buttons, then the route.
    void keys() {
        onKeys(codigo, {ui::key::F2}, [this] { chooseBank(); });
        addTotalizeMoves(
            cancel, [this] { totalised(); }, to(concepto1), [this] { return concepto1; });
        route[kFecha] = {to(fechaLib), [this] { leaveFromFirstField(GLO.PAGOCHEQUE == 1, true); }};
        route[kFechaLib] = {[this] {
                                refreshDeferred();
                                Select(codigo);
                            },
                            to(fecha)};
        // Down moves on without checking the bank, while the other forward keys wait until the
        // code is found or one is picked. TakeSelected asks again if the reference is reached with
        // no bank.
        route[kBanco] = {[this] {
                             if (KeyCode() == ui::key::DOWN || checkBank()) Select(referen);
                         },
                         to(fechaLib)};
        // Forward skips the beneficiary, which the form has filled with the company's name; it can
        // still be reached by going back from the concept.
        route[kReferen] = {to(concepto), to(codigo)};
        route[kBenef] = {to(concepto), to(referen)};
        route[kConcepto] = {to(concepto1), to(benef)};
        // The amount was given by the caller, so the lines are made from here without stopping at
        // it. The amount field has the same step for when it is visited, for example after
        // generateLines refuses a zero.
        route[kConcepto1] = {[this] { generateLines(); }, to(concepto)};
        route[kMonto] = {[this] { generateLines(); }, to(concepto1)};
    }

    // The checks of the fields before place `p`; the first failing one
    // warns and takes the focus.
    bool checksBefore(int p) {
        // Returns false so that each check can warn, move the focus and fail in one statement.
        auto fail = [this](const std::string& text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        // A zero GLO:FECPROHAS means no limit. A date past the limit is replaced by the process
        // date before the warning: with a limit of the 31st, the 1st of the next month is refused
        // and the 31st itself passes.
        auto periodOk = [&] {
            if (GLO.FECPROHAS == 0 || MOV.FECHA <= GLO.FECPROHAS) return true;
            MOV.FECHA = DCT.FECHAPROCESO;
            window.display();
            return fail("Fecha de la transacción no puede ser mayor al mes de proceso:|" +
                            rt::formatDate(GLO.FECPROHAS, "@d14"),
                        fecha);
        };
        // The date has nothing before it, and the bank and the lines can be entered without the
        // checks, so the user can still get to them while another field is incomplete.
        if (p == kFecha || p == kBanco || p == kLines) return true;
        if (MOV.FECHA == 0) return fail("No ha indicado la fecha de la transacción.", fecha);
        if (p == kFechaLib) return periodOk();
        if (MOV.FECHALIB == 0) return fail("No ha indicado la fecha de liberación.", fechaLib);
        if (MOV.FECHALIB < MOV.FECHA)
            return fail("La fecha de liberación no puede ser menor a la fecha del movimiento.", fechaLib);
        // The period is checked when the release date is reached and again on accepting, because
        // the date can be changed in between.
        if (p == kAccept && !periodOk()) return false;
        // Applies to places after the reference; on the reference itself it is still allowed to be
        // empty, or it could not be typed.
        if (p > kReferen && rt::clip(MOV.REFEREN.get()).empty())
            return fail("No ha indicado la referencia del documento.", referen);
        if (p == kAccept && MOV.DEBITOS.get().isZero() && MOV.CREDITOS.get().isZero())
            return fail("Monto no puede ser cero (0)", concepto1);
        return true;
    }

    // The code typed stands when the bank exists; otherwise the company's
    // accounts are offered.
    bool checkBank() {
        // Reading the bank also loads its account and name into the BAN buffer, which
        // generateLines copies into the first accounting line, so the buffer must not be moved to
        // another bank between the two.
        BAN.CODIGO = MOV.CODIGO.get();
        if (!rt::clip(MOV.CODIGO.get()).empty() && BANCOS.file().get(BAN.KEYBAN01) == 0) {
            window.display();
            return true;
        }
        return chooseBank();
    }

    bool chooseBank() {
        BAN.CODIGO = MOV.CODIGO.get();
        const bool chosen = ui::Pick(SeleccBancoInterno) == ui::RequestCompleted;
        if (chosen) MOV.CODIGO = BAN.CODIGO.get();
        // The bank is read again whether or not one was chosen, because browsing in the picker can
        // leave another record in the buffer. If the code is not found the buffer is cleared and
        // just the code put back, so no other bank's name and balances are shown beside it.
        BAN.CODIGO = MOV.CODIGO.get();
        if (BANCOS.file().get(BAN.KEYBAN01) != 0) {
            BANCOS.buffer().clear();
            BAN.CODIGO = MOV.CODIGO.get();
        }
        window.display();
        // On a cancel the code stays as typed and the focus returns to it; the false result keeps
        // the route from moving on to the reference.
        if (!chosen) Select(codigo);
        return chosen;
    }

    // Header entry: the lines wait, and any lines are made again.
    void enterHeader() {
        for (int c : {linesGroup, list, insert, change, remove}) window.disable(c);
        window.hide(window.find("?GRUPO5"));
        if (lines->Records() > 0) {
            (void)core::banks::deleteMovementLines(MOV.CONTROL.get());  // a failure is shown by it
            refreshLines();
        }
    }

    // The reverse of enterHeader's hiding: the accept group appears and the lines lock, so the
    // totals cannot change under the accept button.
    void totalised() {
        window.unhide(window.find("?GRUPO5"));
        for (int c : {linesGroup, list, insert, change, remove}) window.disable(c);
        Select(ok);
    }

    // The bank's side of the deposit, from the bank the bank field read.
    void generateLines() {
        // Refused before anything is deleted or written, so the existing lines are left as they
        // were.
        if (MOV.DEBITOS.get().isZero()) {
            ui::Warn("Monto no puede ser cero (0)");
            Select(monto);
            return;
        }
        // A deposit is entered on the debit side alone. For 500.00 the bank's line gets debit
        // 500.00 and credit 0, and the user's lines have to bring 500.00 of credit to bring the
        // difference to 0.
        MOV.CREDITOS = rt::Value(rt::Decimal(0));
        const std::string control = MOV.CONTROL.get();
        // Lines of an earlier try that stay (the failure shown) would unbalance the new one.
        if (core::banks::deleteMovementLines(control) != 0) {
            refreshLines();
            Select(monto);
            return;
        }
        GLO.LINEA = 1;
        CONBANCO.access().PrimeRecord();
        CON.CONTROL = control;
        CON.NUMLIN = 1;
        CON.CUENTACON = BAN.CUENTACON.get();
        CON.DESCRIP1 = BAN.NOMBRE.get();
        CON.DEBITOS = rt::Value(MOV.DEBITOS.get());
        CON.CREDITOS = rt::Value(MOV.CREDITOS.get());
        if (CONBANCO.file().add() != 0) {
            // Without the bank's line the deposit cannot balance: the amount again.
            core::tellFailedWrite("La línea del banco del depósito no se guardó.");
            refreshLines();
            Select(monto);
            return;
        }
        refreshLines();
        // Reached once the bank's line is in the file, so the user cannot add balancing lines to a
        // deposit that lacks it.
        for (int c : {linesGroup, list, insert, change, remove}) window.enable(c);
        Select(list);
    }

    int lineForm() override {
        // In the line form Enter goes forward and Esc back, like Tab and Shift-Tab. A deletion has
        // no fields to walk through, so its keys stay as they are.
        if (ui::GlobalRequest != ui::DeleteRecord) {
            ui::setKeyAlias(ui::key::ENTER, ui::key::TAB);
            ui::setKeyAlias(ui::key::ESC, ui::key::SHIFT_TAB);
        }
        const int r = Act_Cuentas1();
        // Must follow the call on every path: in this form Esc totalizes, and an alias left behind
        // would make it Shift-Tab.
        ui::clearKeyAliases();
        return r;
    }

    // Closes without touching the lines; Kill removes them because saved_ is still false.
    void leave() {
        SetResponse(ui::RequestCancelled);
        PostClose();
    }

    // The bank movement is saved as every other one (voucher, movement,
    // balances); the gathered cash movements are marked in the same save.
    core::SaveResult store() {
        core::banks::MovementSaveInput in;
        in.applyTax = false;
        // Called by the saver among its own writes. An error from depositGathered is reported
        // through writes.fail, so it fails the whole save and the cash movements are not marked
        // without the bank movement.
        in.within = [](core::banks::SaveWrites& writes) {
            return writes.fail(depositGathered(MOV.CODIGO.get(), MOV.REFEREN.get()),
                               "Marcando los movimientos de caja depositados.");
        };
        return core::banks::saveBankMovement(in);
    }

    std::string company_;
    // Tells Kill whether the accounting lines belong to a stored deposit; set true in
    // TakeCompleted after the save succeeds and not reset.
    bool saved_ = false;
};

}  // namespace

int MovBancoDepositos() {
    tillmod().ownWindow("MovBancoDepositos");
    return core::banks::runOpen<Deposit>({&MOVBANCO, &CONBANCO, &BANCOS}, {&PARAMEML, &BENEFICIARIOS, &CAJAM, &CAJAD});
}

}  // namespace clinora::cash
