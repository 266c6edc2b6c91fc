// The monthly reconciliation of an account against the bank's statement:
// the statement window where the movements found on the statement are
// marked, and the summary that reconciles the month once the marked
// movements account for the statement's balance.
#include "banks/banks.hpp"
#include "banks/book.hpp"
#include "banks/book_window.hpp"
#include "banks/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "platform/rt/date.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::banks {

namespace {

using core::BAN;
using core::MOV;
using B = core::BANCOS_Record::F;
using M = core::MOVBANCO_Record::F;

// Focus walks from bank code to month, year, balance and then the list. The list's controls stay
// hidden until storeStatement has written the typed month, year and balance to the bank's record.
// The shared state() links this window with the summary: statementOnly tells whether to stop at
// the statement month, and grabo brings back whether the month was reconciled.
class Statement : public BookWindow {
public:
    int monthField = 0, yearField = 0, balanceField = 0, prompt = 0, reconcileButton = 0, balances = 0, upToMonth = 0;
    // Lets in movements dated up to 31 December 2050, until "Ver" copies the bank's statement
    // month and year here.
    int statementMonth = 12, statementYear = 2050;  // the months the list goes up to

    Statement()
        : BookWindow(
              "Conciliacion_Brw", "Movimiento estado de cuenta (Conciliación)",
              [](ui::Window& w) {
                  // These lambdas build their controls while the BookWindow constructor runs,
                  // before this class's own members are initialised. That is why they capture
                  // nothing and the control numbers are looked up by name in the body.
                  w.prompt("?Prompt:BAN:SALANTCON", "Último Saldo Conciliado:");
                  w.string("?BAN:SALANTCON").picture("@n-18.2").use(ui::bindField(BAN, B::SALANTCON));
                  w.string("?BAN:FECHACON").picture("@d06b").use(ui::bindField(BAN, B::FECHACON));
                  w.prompt("?Prompt:Estado", "Datos Edo. de Cuenta a Conciliar");
                  core::banks::fieldEntry(w, "Mes:", BAN, B::MESEDO, "@n3b");
                  core::banks::fieldEntry(w, "Año:", BAN, B::ANIOEDO, "@n4b");
                  core::banks::fieldEntry(w, "Saldo:", BAN, B::SALDOEDO, "@n-18.2");
                  w.string("?Prompt:Marcar")
                      .text("Use la barra espaciadora para marcar o desmarcar los movimientos a conciliar.");
              },
              [](ui::Window& w, int tab) {
                  w.button("?Conciliar", "C&onciliar", tab).tip("Invoca el proceso de conciliación.");
                  w.button("?Saldos", "Ver Sal&dos", tab)
                      .tip("Muestra ventana con los saldos y movimientos|del banco. (consulta)");
                  w.button("?Ver", "Ver", tab)
                      .tip("Ver unicamente las transacciones|con fecha menor o igual al mes de |conciliación.");
              }) {
        monthField = window.find("?BAN:MESEDO");
        yearField = window.find("?BAN:ANIOEDO");
        balanceField = window.find("?BAN:SALDOEDO");
        prompt = window.find("?Prompt:Marcar");
        reconcileButton = window.find("?Conciliar");
        balances = window.find("?Saldos");
        upToMonth = window.find("?Ver");
        window.ref(window.find("?LookupBanco")).tip("Muestra ventana con bancos disponibles.");
        window.ref(window.find("?Buscar")).tip("Permite buscar movimientos de bancos.");
        window.ref(window.find("?BAN:CODIGO"))
            .tip("Indique el código del banco o tecla F2 para|mostrar bancos disponibles.")
            .statusText("Código");
        window.ref(monthField).tip("Indique el mes de la conciliación.").statusText("Mes de Conciliación");
        window.ref(yearField).tip("Indique el año de la conciliación.").statusText("Año de Conciliación");
        window.ref(balanceField)
            .tip("Saldo según el estado de cuenta par el mes a conciliar.")
            .statusText("Saldo del Edo de Cuenta");
        // These keys have to match the ones tested in TakeAlertKey, where Shift+Tab counts as a
        // way back for the balance alone.
        for (int c : {monthField, yearField, balanceField})
            window.ref(c).alert(ui::key::ESC).alert(ui::key::UP).requiredMark();
        window.ref(balanceField).alert(ui::key::SHIFT_TAB);
        window.ref(list).alert(ui::key::SPACE).alert(ui::key::F3).alert(ui::key::F4);
        ui::BrowseClass& brw = Movements();
        brw.AddHidden(MOV, M::CODIGO).AddHidden(MOV, M::CONTROL).AddHidden(MOV, M::MARCAR);
        brw.StyleRow = [] {
            ui::RowStyle s;
            s.icon = MOV.MARCAR == 1 ? "~..\\Imagenes\\MarkYes.ico" : "~..\\Imagenes\\MarkNo.ico";
            return s;
        };
        // Both members are read at each call, so a change to them takes effect on the next read of
        // the list. With 2 and 2024, the latest movements let in are those of 29 February 2024.
        brw.SetFilter("MES", [this] { return MOV.FECHA.get() <= lastDayOfMonth(statementMonth, statementYear); });
        brw.ChangeOnDoubleClick = false;
    }

    int Init() override {
        // state() outlives the window, so a flag left at 1 by an earlier run must be cleared.
        state().statementOnly = 0;
        const int rc = BookWindow::Init();
        if (rc == ui::level::Benign) listState(false);
        return rc;
    }

    int TakeSelected() override {
        const int f = Field();
        if (f == monthField || f == yearField) {
            // Going back to the month or year hides the buttons again, so the summary's button
            // returns only after the changed values have passed the checks and been stored.
            listState(false);
            if (f == monthField) state().statementOnly = 0;
            if (!checks(false)) return ui::level::Notify;
        } else if (f == balanceField) {
            listState(false);
            if (!checks(true)) return ui::level::Notify;
            window.setTouched(balanceField);
        } else if (f == list) {
            // A failed check has already moved the focus, so the event ends here without reaching
            // the base. Storing comes last because it reveals the list's controls.
            if (!checks(true)) return ui::level::Notify;
            if (!storeStatement()) return ui::level::Notify;
        }
        return BookWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == yearField) {
            // yearChecks reads BAN and not the screen, so the typed year has to be moved there
            // first.
            window.update(yearField);
            if (!yearChecks()) return ui::level::Notify;
        } else if (f == reconcileButton) {
            runSummary();
            return ui::level::Notify;
        } else if (f == balances) {
            if (RequireBank()) SaldosBancos_Brw();
            refresh();
            return ui::level::Notify;
        } else if (f == upToMonth) {
            // Makes the summary keep to the same limit as the list: for month 2 of 2024, a
            // movement of 2 March 2024 drops out of both.
            state().statementOnly = 1;
            statementMonth = BAN.MESEDO;
            statementYear = BAN.ANIOEDO;
            Movements().ResetFromTop();
            return ui::level::Notify;
        }
        return BookWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int f = Field(), k = KeyCode();
        const bool back = k == ui::key::ESC || k == ui::key::UP || (f == balanceField && k == ui::key::SHIFT_TAB);
        // The way back is list, balance, year, month, bank code, one stop per key. Each comma
        // expression moves the focus first and then yields Notify.
        if (back && f == monthField) return Select(code), ui::level::Notify;
        if (back && f == yearField) return Select(monthField), ui::level::Notify;
        if (back && f == balanceField) return Select(yearField), ui::level::Notify;
        if (f == list) {
            if (k == ui::key::ESC) return Select(balanceField), ui::level::Notify;
            if (k == ui::key::SPACE) return toggleMark(), ui::level::Notify;
            if (k == ui::key::F3 || k == ui::key::F4) {
                if (!HasBank()) return Select(code), ui::level::Notify;
                if (k == ui::key::F3)
                    runSummary();
                else
                    SaldosBancos_Brw(), refresh();
                return ui::level::Notify;
            }
        }
        return BookWindow::TakeAlertKey();
    }

protected:
    // The list is ranged on the bank: read it for the one just chosen.
    void BankChosen() override {
        Movements().ResetFromTop();
        Select(monthField);
    }
    void BankEntered() override { listState(false); }

private:
    // Only storeStatement passes true. Opening the window or entering the bank, month, year or
    // balance passes false.
    void listState(bool on) {
        for (int c : {prompt, reconcileButton, balances, upToMonth, search}) window.setVisible(c, on);
        if (on) window.hide(searchGroup);
    }

    // Returns false in every case, so a check can report and refuse in one return statement;
    // control is where the focus lands.
    bool fail(const char* text, int control, const char* title = ui::TITLE_WARNING) {
        ui::Message(text, title, rt::Icon::Exclamation);
        Select(control);
        return false;
    }

    // The statement's month and year: set, in range, after the last
    // reconciliation and not reconciled already.
    bool checks(bool all) {
        if (!HasBank()) return fail("No ha seleccionado el banco.", code);
        if (!all) return true;
        // The month must be known to lie between 1 and 12 before dateChecks hands it to
        // lastDayOfMonth.
        if (!monthChecks()) return false;
        if (BAN.ANIOEDO == 0) return fail("No ha indicado el año del Edo. de cuenta.", yearField);
        return dateChecks();
    }

    // On accepting the year: the month's, then the year's own (a missing
    // one told to the user, one before 2000 cleared), then the date's.
    bool yearChecks() {
        if (!monthChecks()) return false;
        // Zero is tested before the lower limit; otherwise a missing year would be reported as an
        // invalid one.
        if (BAN.ANIOEDO == 0) return fail("No ha indicado el año del Edo. de cuenta.", yearField, "Mensaje al Usuario");
        if (BAN.ANIOEDO < 2000) {
            BAN.ANIOEDO = 0;
            window.display();
            return fail("El año indicado no es válido.", yearField);
        }
        return dateChecks();
    }

    bool monthChecks() {
        if (BAN.MESEDO == 0) return fail("No ha indicado el mes del Edo. de cuenta.", monthField);
        if (BAN.MESEDO > 12) return fail("El rango de valores permitidos es del 1 al 12.", monthField);
        return true;
    }

    bool dateChecks() {
        // The statement closes on the month's last day: month 2 of 2024 gives 29 February 2024.
        // For a bank last reconciled on 31 January 2024 that passes, while month 1 gives 31
        // January again and is refused by the `<=`.
        const std::int32_t closing = lastDayOfMonth(BAN.MESEDO, BAN.ANIOEDO);
        if (closing <= BAN.FECHACON.get())
            return fail("Fecha de conciliación no válida, es menor o igual a la última conciliación.", monthField);
        const std::string bank = BAN.CODIGO.get();
        // A balance record is found by bank and closing date together, so a hit means this bank
        // already has this month closed, even though the date test above let it through.
        if (core::banks::recordExists(core::SALDOBANCOS, core::SAB.KEYSAB01, [&] {
                core::SAB.CODIGO = bank;
                core::SAB.FECHACON = closing;
            }))
            return fail("Existe una conciliación para la fecha indicada.", yearField);
        return true;
    }

    // The statement stays on the bank until it is reconciled.
    bool storeStatement() {
        // Reading the record refills BAN and would wipe what was just typed, so the three values
        // are set aside and put back over the fresh record. The other fields are then written as
        // the file holds them.
        const int month = BAN.MESEDO, year = BAN.ANIOEDO;
        const rt::Decimal balance = BAN.SALDOEDO.get();
        if (core::BANCOS.file().get(BAN.KEYBAN01) == 0) {
            BAN.MESEDO = month;
            BAN.ANIOEDO = year;
            BAN.SALDOEDO = rt::Value(balance);
            if (core::BANCOS.file().put() == 0) {
                listState(true);
                return true;
            }
        }
        core::banks::errors().FileError("Actualizando banco.");
        Select(code);
        return false;
    }

    void toggleMark() {
        // The write below saves whatever movement is in MOV, so the selected row has to be loaded
        // first. If that fails, or there is no bank, nothing is written.
        if (!Movements().UpdateBuffer(true) || !HasBank()) return;
        MOV.MARCAR = MOV.MARCAR == 1 ? 0 : 1;
        // The mark goes to the file at once and does not wait for the month to be reconciled.
        if (core::MOVBANCO.file().put() != 0)
            core::banks::errors().FileError("Actualizando archivo de movimiento bancos.");
        Movements().Refresh();
    }

    void runSummary() {
        if (!checks(true)) return;
        Update();
        // The summary answers only when "&Aceptar" is pressed: an earlier
        // reconciliation's answer is not this one's.
        state().grabo = 0;
        Conciliacion_Win();
        // Has to follow the summary, because it reads the grabo the summary leaves. After a
        // reconciliation the focus goes to the bank code for another statement, otherwise to the
        // list to go on marking.
        refresh();
        Select(state().grabo == 1 ? code : list);
    }

    // Rereads the bank, which the called window may have changed. While grabo is not 1, the typed
    // month, year and balance are put back over the record. Once it is 1 the record's own values
    // stay, since reconciling leaves the statement month at 0 and restoring the old one would
    // bring back a closed statement.
    void refresh() {
        if (HasBank()) {
            const int month = BAN.MESEDO, year = BAN.ANIOEDO;
            const rt::Decimal balance = BAN.SALDOEDO.get();
            core::BANCOS.file().get(BAN.KEYBAN01);
            if (state().grabo != 1) {
                BAN.MESEDO = month;
                BAN.ANIOEDO = year;
                BAN.SALDOEDO = rt::Value(balance);
            }
        }
        Movements().ResetFromTop();
        window.display();
    }
};

// Shows the figures from summarize and offers to close the month only when they agree with the
// statement. The controls are bound to the members of r, so a change to r needs only a new
// display. The tax is the one figure the user can correct.
class Summary : public ui::BrowseWindow {
public:
    Reconciliation r;
    std::string lastMonth, thisMonth;
    rt::Decimal salActLib;  // the book balance as the month closes: the bank's current one
    int taxAmount = 0, ok = 0, exit = 0, differenceLabel = 0;

    Summary() : BrowseWindow("Conciliacion_Win") {
        ui::Window& w = window;
        w.props().title = "Resumen conciliación";
        // value is a reference that the control keeps using after the constructor, so pass a
        // member, not a local.
        auto line = [&](const char* name, const char* caption, rt::Decimal& value) {
            w.prompt(std::string("?Prompt:") + name, caption);
            return int(w.string(std::string("?") + name).picture("@n(19.2)").use(value));
        };
        w.prompt("?Prompt:Anterior", "Saldo  Conciliado  al  mes  de");
        w.string("?LOC:MESULTCONCILIA").use(lastMonth);
        w.string("?BAN:SALANTCON").picture("@n(19.2)").use(ui::bindField(BAN, B::SALANTCON));
        line("LOC:DEPOSITOSCONCILIA", "+ Depósitos", r.deposits);
        line("LOC:NCCONCILIA", "+ Notas de Créditos", r.credits);
        line("LOC:CHEQUESCONCILIA", "- Cheques Cobrados", r.cheques);
        line("LOC:NDCONCILIA", "- Notas de Débitos", r.debits);
        w.prompt("?Prompt:LOC:MONTOIDBCONCILIA", "- &IDB");
        taxAmount = w.entry("?LOC:MONTOIDBCONCILIA", "@n(19.2)").use(r.tax);
        w.prompt("?Prompt:Actual", "Saldo  Conciliado  al  mes  de");
        w.string("?LOC:MESACTCONCILIA").use(thisMonth);
        w.string("?LOC:SALDOACTCONCILIA").picture("@n(19.2)").use(r.balance);
        w.prompt("?Prompt:Estado", "Saldo Edo. de Cuenta mes de");
        w.string("?BAN:SALDOEDO").picture("@n(19.2)").use(ui::bindField(BAN, B::SALDOEDO));
        differenceLabel = w.prompt("?Prompt:Diferencia", "Diferencia en Conciliación");
        w.string("?LOC:DIFERENCIACONCILIA").picture("@n(19.2)").use(r.difference);
        line("LOC:DESPOSITOSTRANSITO", "+ Depósitos en Tránsito", r.depositsOut);
        line("LOC:NCTRANSITO", "+ Notas de Crédito en Tránsito", r.creditsOut);
        line("LOC:CHEQUESTRANSITO", "- Cheques en Tránsito", r.chequesOut);
        line("LOC:NDTRANSITO", "- Notas de Débito en Tránsito", r.debitsOut);
        line("LOC:MONTOIDBTRANSITO", "- IDB en Tránsito", r.taxOut);
        line("LOC:SALACTLIB", "Saldo Libro cierre del mes de", salActLib);
        w.string("?BAN:SALACTLIB").picture("@n(19.2)").use(ui::bindField(BAN, B::SALACTLIB));
        ok = w.button("?OK", "&Aceptar").tip("Crera un registro de conciliación, con los montos|de esta pantalla.");
        exit = CloseControl = w.button("?Close", "&Salir");
        w.ref(taxAmount).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB);
        w.ref(ok).alert(ui::key::RIGHT);
        w.ref(exit).alert(ui::key::LEFT).alert(ui::key::UP).alert(ui::key::SHIFT_TAB).alert(ui::key::ESC);
    }

    int Init() override {
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        const bool tax = BAN.IDB == 1;
        for (const char* n : {"?Prompt:LOC:MONTOIDBCONCILIA", "?LOC:MONTOIDBCONCILIA", "?Prompt:LOC:MONTOIDBTRANSITO",
                              "?LOC:MONTOIDBTRANSITO"})
            window.setVisible(window.find(n), tax);
        lastMonth = monthText(rt::splitDate(BAN.FECHACON.get()).month, rt::year(BAN.FECHACON.get()));
        thisMonth = monthText(BAN.MESEDO, BAN.ANIOEDO);
        // Assigned into the existing r, because the constructor bound the controls to that
        // object's members.
        r = summarize(state().statementOnly == 1);
        salActLib = BAN.SALACTLIB.get();
        showDifference();
        // A bank that bears the tax starts on its amount, the only entry here. Otherwise the focus
        // goes to "&Aceptar" if the difference is zero, which showDifference must have made
        // visible by now.
        Select(tax ? taxAmount : r.difference.isZero() ? ok : exit);
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == taxAmount) {
            // The typed tax must reach r before recompute works out the balance and difference
            // again. A zero difference then reveals "&Aceptar" and moves the focus to it.
            window.update(taxAmount);
            r.recompute(BAN.SALANTCON.get(), BAN.SALDOEDO.get());
            showDifference();
            Select(r.difference.isZero() ? ok : exit);
            return ui::level::Notify;
        }
        if (f == ok) {
            state().grabo = 0;
            // The `&&` keeps reconcile from running when the user declines. It gets the same flag
            // summarize had, so it works on the movements behind the figures shown. After a
            // refusal or a failure the window closes just the same, and the caller finds grabo at
            // 0.
            if (ui::Confirm("Desea Ud. conciliar el mes de " + thisMonth) &&
                reconcile(r, state().statementOnly == 1) == 0)
                state().grabo = 1;
            SetResponse(ui::RequestCompleted);
            PostClose();
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        const int k = KeyCode();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        // Leaves grabo at the 0 set by runSummary, so the focus there returns to the list.
        if (Field() == taxAmount && back) return PostClose(), ui::level::Notify;
        if (Field() == ok && k == ui::key::RIGHT) return Select(exit), ui::level::Notify;
        if (Field() == exit && (back || k == ui::key::LEFT)) {
            // Left only while "&Aceptar" shows; back only to a tax the bank bears.
            if (k == ui::key::LEFT && r.difference.isZero()) Select(ok);
            // When neither condition holds, the key is still consumed and the focus stays on the
            // exit button.
            if (back && BAN.IDB == 1) Select(taxAmount);
            return ui::level::Notify;
        }
        return BrowseWindow::TakeAlertKey();
    }

private:
    // Exactly one of the accept button and the difference label shows. Hiding the button is how
    // this window holds back an unbalanced month, so call this after each change of r.
    void showDifference() {
        window.setVisible(ok, r.difference.isZero());
        window.setVisible(differenceLabel, !r.difference.isZero());
        window.display();
    }
};

}  // namespace

int Conciliacion_Brw() {
    // Declared before the window so that it is destroyed after it, keeping the files open for the
    // list and for the summary called from it.
    core::banks::OpenFiles files({&core::BANCOS, &core::MOVBANCO}, {&core::CONBANCO, &core::SALDOBANCOS});
    Statement w;
    w.SortSettings = &bankmod().settings();
    return w.Run();
}

// Expects BAN to hold the bank with its statement month, year and balance, which runSummary checks
// beforehand. The outcome is read from state().grabo, not from the returned value.
int Conciliacion_Win() {
    Summary w;
    return w.Run();
}

}  // namespace clinora::banks
