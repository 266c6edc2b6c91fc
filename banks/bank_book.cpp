// The bank book: the unreconciled movements of one of the company's
// accounts, with their totals, the release of deferred items whose day has
// come, and the way to the movement form, the monthly balances and the
// pending purchase payments.
#include "banks/banks.hpp"
#include "banks/book.hpp"
#include "banks/book_window.hpp"
#include "banks/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "platform/rt/picture.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/progress.hpp"
#include "reports/bank_reports/bank_reports.hpp"

namespace clinora::banks {

namespace {

using core::BAN;
using core::DCT;
using core::MOV;
using B = core::BANCOS_Record::F;
using M = core::MOVBANCO_Record::F;

// Shows one bank's movements with their totals and opens the balances, the pending purchases and
// the voucher printing from there. The base window handles the choice of bank and the list;
// BankChosen then sends the focus to the list, and taking the focus is what reads the bank again
// and offers its due deferred items. Actions that call another window or print end in afterCall,
// because the BAN buffer is shared and the stored balances may have changed meanwhile. Space acts
// as a mouse click while the list has the focus, through key aliases that must be cleared on
// leaving it.
class BankBook : public BookWindow {
public:
    // Filled by the browse's sum totals and shown through references by the window's texts, so
    // they live as long as the form.
    rt::Decimal totDeb, totCre, totIdb;
    // Control numbers; the first three are found by name once the base has built the window with
    // the two functions passed to it.
    int print = 0, balances = 0, pending = 0, idbPrompt = 0, idbTotal = 0;

    BankBook()
        : BookWindow(
              "MovBancos_Brw", "Movimiento banco",
              [](ui::Window& w) {
                  for (auto [name, caption, field] :
                       {std::tuple{"?BAN:SALACTLIB", "Saldo Actual Libro:", int(B::SALACTLIB)},
                        {"?BAN:DEBDIF", "- Débitos Diferidos:", int(B::DEBDIF)},
                        {"?BAN:CREDIF", "+ Créditos Diferidos:", int(B::CREDIF)},
                        {"?BAN:SALDISPO", "Disponibilidad Actual:", int(B::SALDISPO)}}) {
                      // name + 1 skips the leading question mark, so "?BAN:IDB" would give
                      // "?Prompt:BAN:IDB" and not a second mark in the middle.
                      w.prompt(std::string("?Prompt:") + (name + 1), caption);
                      w.string(name).picture("@n(16.2)").use(ui::bindField(BAN, field));
                  }
              },
              [](ui::Window& w, int tab) {
                  w.button("?Imprimir", "&Imprimir", tab);
                  w.button("?Saldos", "Sal&dos", tab).tip("Muestra ventana con los saldos de bancos.");
                  w.button("?Pendiente", "&Pendiente", tab)
                      .tip("Muestra el Movimiento de compras no actualizado|en Libro de banco.");
              }) {
        print = window.find("?Imprimir");
        balances = window.find("?Saldos");
        pending = window.find("?Pendiente");
        window.ref(list).alert(ui::key::F3).alert(ui::key::F4);
        ui::BrowseClass& brw = Movements();
        // The hidden fields serve code that reads MOV and not the user: reprint needs CODIGO and
        // CONTROL, the void mark and row style NULO, and the tax total MONTOIDB.
        brw.AddColumn("", "@s4", [] { return std::string(MOV.NULO == 1 ? "Nulo" : ""); })
            .AddHidden(MOV, M::CODIGO)
            .AddHidden(MOV, M::CONTROL)
            .AddHidden(MOV, M::NULO)
            .AddHidden(MOV, M::MONTOIDB);
        brw.StyleRow = [] {
            ui::RowStyle s;
            s.icon = MOV.DIFERIDO == 1 ? "~\\Halvane\\Imagenes\\MarkDif.ico" : "~\\Halvane\\Imagenes\\MarkYes.ico";
            if (MOV.NULO == 1) s.fontColor = 255;
            return s;
        };
        brw.AddTotal(ui::TotalKind::Sum, totDeb, [] { return MOV.DEBITOS.get(); });
        brw.AddTotal(ui::TotalKind::Sum, totCre, [] { return MOV.CREDITOS.get(); });
        brw.AddTotal(ui::TotalKind::Sum, totIdb, [] { return MOV.MONTOIDB.get(); });
        window.prompt("?Prompt:Totales", "Total Movimiento No Conciliado:");
        window.string("?LOC:TOTDEB").picture("@n13.2").use(totDeb);
        window.string("?LOC:TOTCRE").picture("@n13.2").use(totCre);
        idbPrompt = window.prompt("?Prompt:TOTIDB", "Total IDB:");
        idbTotal = window.string("?LOC:TOTIDB").picture("@n13.2").use(totIdb);
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == balances) return showBalances();
        if (f == print) return reprint();
        if (f == pending) return showPending();
        return BookWindow::TakeAccepted();
    }

    // F3 needs a chosen bank and without one falls through to the base. F4 works without a bank,
    // as showPending does.
    int TakeAlertKey() override {
        const int k = KeyCode();
        if (Field() == list && k == ui::key::F3 && HasBank()) return showBalances();
        if (Field() == list && k == ui::key::F4) return showPending();
        return BookWindow::TakeAlertKey();
    }

    // The aliases are set through free functions and not on this window, so they are cleared on
    // entry and again in Kill; one left behind could turn Space into a click elsewhere.
    int Init() override {
        ui::clearKeyAliases();
        return BookWindow::Init();
    }

    int Kill() override {
        ui::clearKeyAliases();
        return BookWindow::Kill();
    }

    int TakeSelected() override {
        if (Field() == list) {
            // The list needs a bank: without one the picker comes first.
            if (!HasBank()) return PickBank(), ui::level::Notify;
            // Each time it takes the focus the bank is read again and its due
            // deferred items offered, until the user releases them.
            core::BANCOS.file().get(BAN.KEYBAN01);
            offerDeferred();
        }
        const int rc = BookWindow::TakeSelected();  // the list clears the aliases first
        // Has to follow the base call, or the alias would be wiped at once. For a control other
        // than the list it switches the alias off, so Space types a blank there.
        spaceClicks(Field() == list);
        return rc;
    }

    int TakeNewSelection() override {
        // The alias is put back after the base has dealt with the new row, so Space keeps clicking
        // as the user moves through the list.
        const int rc = BookWindow::TakeNewSelection();
        if (Field() == list) spaceClicks(true);
        return rc;
    }

    int TakeEvent() override {
        const int rc = BookWindow::TakeEvent();
        // Decided after each event, since the chosen bank may have changed in it; without a bank,
        // or with IDB off, the tax total stays hidden.
        window.setVisible(idbPrompt, HasBank() && BAN.IDB == 1);
        window.setVisible(idbTotal, HasBank() && BAN.IDB == 1);
        return rc;
    }

protected:
    void BankChosen() override {
        afterCall();
        window.hide(searchGroup);
        Select(list);  // where the due deferred items are offered
    }

private:
    void offerDeferred() {
        // Due is judged by the program's working date, the same one shown in the question.
        const std::int32_t today = DCT.FECHAPROCESO;
        if (hasDueDeferred(BAN.CODIGO.get(), today) &&
            ui::Confirm("Hoy " + rt::formatDate(today, "@d06b") +
                            " el banco seleccionado posee diferidos.|Desea actualizarlos. ",
                        true)) {
            // Reached when something is due and the user agrees; the question is not asked if
            // nothing is due. After the release the bank is read again, so the deferred amounts
            // and the available balance on screen are the new ones. Declining just refreshes the
            // list, and the offer returns at the next focus.
            ui::ProgressWindow progress("Diferidos");
            progress.open("Un momento por favor actualizando diferidos....");
            releaseDeferred(BAN.CODIGO.get(), today);
            progress.close();
            afterCall();
        } else {
            Movements().Refresh();
            window.display();
        }
    }

    // On the list, and only there, Space is a click of the left button.
    static void spaceClicks(bool on) {
        ui::clearKeyAliases();
        if (on) ui::setKeyAlias(ui::key::SPACE, ui::key::MOUSE_LEFT);
    }
    // "Sal&dos" (F3): the monthly balances of the chosen bank, then the list.
    int showBalances() {
        if (!RequireBank()) return ui::level::Notify;
        Update();
        SaldosBancos_Brw();
        afterCall();
        Select(list);
        return ui::level::Notify;
    }
    // "&Pendiente" (F4): the pending purchase payments, with or without a bank.
    int showPending() {
        Update();
        // The request is a global, so it is reset before the call to keep an earlier insert or
        // change from reaching the purchases list.
        ui::GlobalRequest = 0;
        MuestraCompras_Brw();
        afterCall();
        return ui::level::Notify;
    }

    // The selected row's voucher on its bank's form for the row's kind.
    int reprint() {
        Update();
        // Without rows UpdateBuffer is not called and row is false; MOV is then not trusted, and
        // the kind is asked for with an empty type.
        const bool row = Movements().Records() > 0 && Movements().UpdateBuffer(true);
        const reports::VoucherKind k = reports::voucherKind(row ? MOV.TIPOREF.get() : "");
        if (row && k.known) {
            if (k.form.empty()) {
                ui::Warn(k.missing);
                Select(list);
                return ui::level::Notify;
            }
            if (rt::blank(MOV.CONTROL.get()) || rt::blank(MOV.CODIGO.get())) {
                ui::Warn(k.noRow);
                Select(list);
                return ui::level::Notify;
            }
            // The void test is for cheques alone; a voided movement of another kind goes on to the
            // question.
            if (rt::clip(MOV.TIPOREF.get()) == "CH" && MOV.NULO == 1) {
                ui::Warn("El cheque seleccionado es nulo no se puede imprimir.");
                Select(list);
                return ui::level::Notify;
            }
            if (!ui::Confirm(k.question, true)) {
                PostClose();
                return ui::level::Notify;
            }
            const std::string control = MOV.CONTROL.get();
            core::GLO.CONTROL = control;
            // Movement and bank are read from their files by key just before printing, so the
            // voucher uses the stored values and not the list's copy.
            core::MOVBANCO.file().get(MOV.KEYMOV01);
            core::BANCOS.file().get(BAN.KEYBAN01);
            reports::PrintBankMovement(k.form, control);
        }
        // Points BAN at the bank of the row before afterCall reads it again; afterCall goes by
        // whatever code the buffer holds.
        if (row) {
            BAN.CODIGO = MOV.CODIGO.get();
            core::BANCOS.file().get(BAN.KEYBAN01);
        }
        // The control numbers are globals used to pass the voucher along, so they are emptied on
        // this path whether or not something was printed.
        core::GLO.CONTROL = "";
        core::GLO.CONTROLCH = "";
        afterCall();
        Select(list);
        return ui::level::Notify;
    }

    // The bank as stored now and the list read again.
    void afterCall() {
        // The code left in BAN is the key for this read, so a caller must not leave another bank's
        // code there. The list starts again from its first row, and the previous selection is not
        // kept.
        if (HasBank()) core::BANCOS.file().get(BAN.KEYBAN01);
        Movements().ResetFromTop();
        window.display();
    }
};

}  // namespace

int MovBancos_Brw() {
    // Declared before the book so the files are open when its constructor runs, and so the window
    // is destroyed first.
    core::banks::OpenFiles files({&core::BANCOS, &core::MOVBANCO}, {&core::MOVALIAS, &core::PARAMEML, &core::CONBANCO});
    BankBook w;
    w.SortSettings = &bankmod().settings();
    return w.Run();
}

}  // namespace clinora::banks
