// The module's smaller windows: the card-type and cashier pickers, the
// query of accounts, the monthly balances, the movement viewer, the pending
// purchase payments and the third party's code.
#include <tuple>

#include "banks/banks.hpp"
#include "banks/book.hpp"
#include "banks/book_window.hpp"
#include "banks/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/detmovml.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::banks {

namespace {

using core::ACP;
using core::ASEC;
using core::BAN;
using core::CON;
using core::GLO;
using core::MOV;
using core::SAB;
using core::TAR;
using B = core::BANCOS_Record::F;
using C = core::CONBANCO_Record::F;
using M = core::MOVBANCO_Record::F;
using S = core::SALDOBANCOS_Record::F;
using A = core::CPDOCUML_Record::F;

// A picker of the module: its captions, the module's sort settings.
void pickerCaptions(core::banks::BankList& w) {
    // ButtonSelect is 0 in a window built without that button, hence the test. SortSettings holds
    // a pointer, so it must point at settings that outlive the window.
    w.SortSettings = &bankmod().settings();
    if (w.ButtonSelect()) w.window.setText(w.ButtonSelect(), "&Seleccionar");
    w.window.setText(w.window.find("?Close"), "&Cerrar");
}

// The movement's lines with their sums, shown read-only or for editing.
void addLineColumns(ui::BrowseClass& lines, rt::Decimal& debits, rt::Decimal& credits) {
    lines.AddField(CON, C::CUENTACON, "Cuenta", "@s22")
        .AddField(CON, C::DESCRIP1, "Descripción", "@s40")
        .AddField(CON, C::DEBITOS, "Débito", "@n18.2b")
        .AddField(CON, C::CREDITOS, "Crédito", "@n18.2b")
        .AddField(CON, C::CONTROL, "Control", "@s19")
        .AddField(CON, C::NUMLIN, "Línea", "@n3");
    // The number returned ties the range and the locator to this order. The range follows the
    // control number in the MOV buffer, so MOV must hold the movement before the lines are filled.
    const int order = lines.AddSortOrder(CON.KEYCON01);
    lines.AddRange(order, [] { return MOV.CONTROL.get(); });
    lines.AddLocator(order, ui::LocatorKind::Step);
    // The sums are written into the caller's own variables, which therefore must live as long as
    // the list.
    lines.AddTotal(ui::TotalKind::Sum, debits, [] { return CON.DEBITOS.get(); });
    lines.AddTotal(ui::TotalKind::Sum, credits, [] { return CON.CREDITOS.get(); });
}

// Shows the movement in the MOV buffer with its accounting lines, without any entry to change it.
// The declaration order matters, since members are initialized in it: `list` must exist before
// `lines` is built on it, and the two sums come earlier so that they outlive the list that adds
// into them.
class Viewer : public ui::BrowseWindow {
public:
    rt::Decimal debits, credits;
    std::string desDiferido;
    int list;
    ui::BrowseClass lines;

    Viewer()
        : BrowseWindow("VerMovBanco_Frm"),
          list(window.list("?List")),
          lines(*this, list, core::CONBANCO.access(), &core::CONBANCO.relate()) {
        ui::Window& w = window;
        // The first entry fixes the tuple type that the other braces convert to. The last has an
        // empty caption, so its text stands unlabelled under the concept.
        for (auto [caption, field, picture] : {std::tuple{"Fecha:", int(M::FECHA), "@d06B"},
                                               {"Liberación:", int(M::FECHALIB), "@d06B"},
                                               {"Tipo:", int(M::TIPOREF), "@s3"},
                                               {"Referencia:", int(M::REFEREN), "@s20"},
                                               {"Beneficiario:", int(M::BENEFICIARIO), "@s60"},
                                               {"Concepto:", int(M::CONCEPTO), "@s60"},
                                               {"", int(M::CONCEPTO1), "@s60"}}) {
            // Field numbers count from 1 and the dictionary's table from 0, hence the minus one. A
            // field named FECHALIB gives "?MOV:FECHALIB" and, with the question mark dropped,
            // "?Prompt:MOV:FECHALIB". Init finds the amount controls by names of the same pattern.
            const std::string name =
                "?MOV:" + std::string(core::MOVBANCO.buffer().def().fields[std::size_t(field - 1)].name);
            w.prompt("?Prompt:" + name.substr(1), caption);
            w.string(name).picture(picture).use(ui::bindField(MOV, field));
        }
        w.string("?LOC:DESDIFERIDO").use(desDiferido);
        w.prompt("?Prompt:Monto", "Monto:");
        w.string("?MOV:DEBITOS").picture("@n18.2").use(ui::bindField(MOV, M::DEBITOS));
        w.string("?MOV:CREDITOS").picture("@n18.2").use(ui::bindField(MOV, M::CREDITOS));
        w.prompt("?Prompt:Total", "Total:");
        w.string("?LOC:DEBITOS").picture("@n(16.2)").use(debits);
        w.string("?LOC:CREDITOS").picture("@n(16.2)").use(credits);
        w.prompt("?Prompt:Diferencia", "Diferencia:");
        // Worked out from the two sums whenever it is shown, with a setter that ignores its text.
        // Lines with debits of 1500 and credits of 1200 show 300; balanced lines show 0.
        w.string("?LOC:DIFERENCIA")
            .picture("@n(16.2)")
            .use(ui::bindWith([this] { return (debits - credits).toString(); },
                              [](const std::string&) { return true; }));
        CloseControl = w.button("?Close", "&Salir");
        addLineColumns(lines, debits, credits);
        lines.ChangeOnDoubleClick = false;
    }

    int Init() override {
        ui::clearKeyAliases();
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // The request decides nothing but the title here. Balances opens this window with
        // ChangeRecord and so gets the last one, "Consultando Movimiento ".
        const int request = Request;
        window.props().title = request == ui::ViewRecord     ? "Ver registro"
                               : request == ui::InsertRecord ? "Incluyendo Movimiento Libro"
                               : request == ui::DeleteRecord ? "Eliminando Movimiento Libro"
                                                             : "Consultando Movimiento ";
        // The days between the movement's date and its release: day numbers 100 and 105 give
        // "Diferido por 5 días". Releasing or reconciling a deferred movement sets both dates
        // equal, so the text is then empty.
        const long days = long(MOV.FECHALIB.get()) - long(MOV.FECHA.get());
        desDiferido = days == 0 ? std::string() : "Diferido por " + std::to_string(days) + " días";
        // Kinds that take money out carry their amount in the credits and the others in the
        // debits, so one of the two controls is shown and the other hidden.
        const bool out = core::banks::takesOut(MOV.TIPOREF.get());
        window.setVisible(window.find("?MOV:CREDITOS"), out);
        window.setVisible(window.find("?MOV:DEBITOS"), !out);
        window.display();
        return rc;
    }
};

// Two linked lists over the bank in the BAN buffer: the reconciled months above and the movements
// reconciled in the selected month. Moving to another month fills the labels from the SAB buffer,
// copies its reconciliation date to fechaCon_ and refills the movements. The caller must have read
// the bank beforehand.
class Balances : public ui::BrowseWindow {
public:
    std::string lastMonth, thisMonth;
    int months, movements, view;
    ui::BrowseClass monthList, movementList;

    Balances()
        : BrowseWindow("SaldosBancos_Brw"),
          months(window.list("?List:Meses")),
          movements(window.list("?List:Movimientos")),
          view(window.button("?Ver", "&Ver Movimiento").tip("Muestra ventana con el movimiento bancario.")),
          monthList(*this, months, core::SALDOBANCOS.access()),
          movementList(*this, movements, core::MOVBANCO.access()) {
        ui::Window& w = window;
        w.props().title = "Saldo conciliaciones";
        w.prompt("?Prompt:Banco", "Banco:");
        w.string("?BAN:CODIGO").picture("@s15").use(ui::bindField(BAN, B::CODIGO));
        w.string("?BAN:NOMBRE").picture("@s60").use(ui::bindField(BAN, B::NOMBRE));
        w.prompt("?Prompt:Cuenta", "Cuenta:");
        w.string("?BAN:CUENTA").picture("@s20").use(ui::bindField(BAN, B::CUENTA));
        w.prompt("?Prompt:CuentaCon", "Cuenta Contable:");
        w.string("?BAN:CUENTACON").picture("@s22").use(ui::bindField(BAN, B::CUENTACON));
        // Adds one labelled amount of the month's record. Where `month` is given, a text bound to
        // that string is placed too, named without the five characters "?SAB:". The string is
        // bound by reference and is filled later by OnNewRow.
        auto line = [&](const char* caption, int field, std::string* month = nullptr) {
            const std::string name =
                "?SAB:" + std::string(core::SALDOBANCOS.buffer().def().fields[std::size_t(field - 1)].name);
            w.prompt("?Prompt:" + name.substr(1), caption);
            if (month) w.string("?Mes:" + name.substr(5)).use(*month);
            w.string(name).picture("@n(18.2)").use(ui::bindField(SAB, field));
        };
        line("Saldo  Conciliado  al  mes  de", S::SALDOCONANT, &lastMonth);
        line("+ Depósitos", S::DEPOCON);
        line("+ Notas de Créditos", S::NCCON);
        // Cheques, debit notes and tax are stored negative, as summarize added them up, so the
        // minus in these captions tells the kind of line and is not one more change of sign.
        line("- Cheques Cobrados", S::CHCON);
        line("- Notas de Débitos", S::NDCON);
        line("- IDB", S::IDBCON);
        line("Saldo  Conciliado  al  mes  de", S::SALDOCONACT, &thisMonth);
        line("Saldo Edo. de Cuenta mes de", S::SALDOEDOCTA);
        line("+ Depósitos en Tránsito", S::DEPOTRA);
        line("+ Notas de Crédito en Tránsito", S::NCTRA);
        line("- Cheques en Tránsito", S::CHTRA);
        line("- Notas de Débito en Tránsito", S::NDTRA);
        line("- IDB en Tránsito", S::IDBTRA);
        line("Saldo Libro cierre del mes de", S::SALLIBROACT);
        const int sheet = w.sheet("?Sheet");
        const int tab = w.tab("?Tab1", "Tab 1", sheet);
        w.prompt("?Prompt:Situacion", "Situación  Actual", tab);
        // These four come from the bank record and show its present state, so they stay the same
        // from one month to the next.
        for (auto [name, caption, field] : {std::tuple{"?BAN:SALACTLIB", "Saldo Actual Libro:", int(B::SALACTLIB)},
                                            {"?BAN:DEBDIF", "- Débitos Diferidos:", int(B::DEBDIF)},
                                            {"?BAN:CREDIF", "+ Créditos Diferidos:", int(B::CREDIF)},
                                            {"?BAN:SALDISPO", "Disponibilidad Actual:", int(B::SALDISPO)}}) {
            // `name + 1` skips the question mark, which gives for instance "?Prompt:BAN:SALDISPO".
            w.prompt(std::string("?Prompt:") + (name + 1), caption, tab);
            w.string(name, tab).picture("@n(16.2)").use(ui::bindField(BAN, field));
        }
        CloseControl = w.button("?Close", "&Salir");
        w.ref(movements).alert(ui::key::F3);

        monthList.AddColumn("Mes", "@s11", [] { return monthName(SAB.MESCON); })
            .AddField(SAB, S::ANIOCON, "Año", "@n04");
        // The months are limited to the bank in BAN. This is the list's first sort order, which is
        // why the locator below can name it as 1.
        monthList.AddRange(monthList.AddSortOrder(SAB.KEYSAB01), [] { return BAN.CODIGO.get(); });
        monthList.AddLocator(1, ui::LocatorKind::Step);
        // The labels above are bound to SAB fields that are not columns of this list, so a row has
        // to bring its whole record.
        monthList.ReadWholeRecord = true;
        monthList.ChangeOnDoubleClick = false;
        monthList.OnNewRow = [this] {
            // A previous date that yields no month from 1 to 12 leaves the caption empty, and its
            // year is then not asked for.
            const int m = rt::splitDate(SAB.FECHACONANT.get()).month;
            lastMonth = m >= 1 && m <= 12 ? monthText(m, rt::year(SAB.FECHACONANT.get())) : std::string();
            thisMonth = monthText(SAB.MESCON, SAB.ANIOCON);
            // Must be set before the movement list is reset, because that list's bounds read it.
            fechaCon_ = SAB.FECHACON.get();
            movementList.ResetFromTop();
            window.display();
        };
        addMovementColumns(movementList, "@n17.2b");
        // Not shown, but carried with the rows: the bank and the reconciliation date decide the
        // range, and the control number identifies the movement.
        movementList.AddHidden(MOV, M::CONTROL).AddHidden(MOV, M::CODIGO).AddHidden(MOV, M::FECHACON);
        const int order = movementList.AddSortOrder(MOV.KEYMOV06);
        movementList.AddRange(order, [] { return BAN.CODIGO.get(); });
        // The month's reconciliation date as bounds, so the step locator has it.
        const auto month = [this] { return std::to_string(fechaCon_); };
        // Equal lower and upper bounds pick a single date. It matches because reconcile writes the
        // same closing day into the month's record and into the movements: for March 2024 both
        // hold the day number of 31 March.
        movementList.AddRangeBetween(order, month, month);
        movementList.AddLocator(order, ui::LocatorKind::Step);
        movementList.ReadWholeRecord = true;
        movementList.ChangeOnDoubleClick = false;
    }

    int Init() override {
        const int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // A bank without the tax hides the captions as well as the amounts of both tax lines.
        const bool tax = BAN.IDB == 1;
        for (const char* n : {"?Prompt:SAB:IDBCON", "?SAB:IDBCON", "?Prompt:SAB:IDBTRA", "?SAB:IDBTRA"})
            window.setVisible(window.find(n), tax);
        window.hide(view);
        return rc;
    }

    int TakeSelected() override {
        window.setVisible(view, Field() == movements);
        return BrowseWindow::TakeSelected();
    }

    int TakeAccepted() override {
        if (Field() == view) return showMovement(), ui::level::Notify;
        return BrowseWindow::TakeAccepted();
    }
    int TakeAlertKey() override {
        if (Field() == movements && KeyCode() == ui::key::F3) return showMovement(), ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

private:
    void showMovement() {
        // The viewer works from the MOV buffer, so the selected row's record must be loaded first.
        // With an empty list, or when the load fails, nothing opens.
        if (movementList.Records() == 0 || !movementList.UpdateBuffer(true)) return;
        // VerMovBanco_Frm takes its mode from this global, which must be set right before the
        // call. Its result is not used, as the viewer changes nothing.
        ui::GlobalRequest = ui::ChangeRecord;
        VerMovBanco_Frm();
        movementList.Refresh();
        // The focus goes back to the months, not to the movement just seen.
        Select(months);
    }
    // No day number is -1, so the movement list finds nothing until a month's row has set the
    // date.
    std::int32_t fechaCon_ = -1;
};

// The pending purchase payments: a list that takes a payment off, or a
// picker whose choice hands its cheque to the movement form.
class Payments : public core::banks::BankList {
public:
    int takeOff;

    Payments()
        : BankList("MuestraCompras_Brw", "Pagos realizados con cheque, pendientes de registrar en libro banco",
                   core::CPDALIAS, {{"Pendientes", ACP.KEYCPD02}}, core::banks::SelectButton) {
        // The module's settings are attached here directly, as this window keeps the captions it
        // was built with and does not use pickerCaptions.
        SortSettings = &bankmod().settings();
        ui::BrowseClass& brw = Browse();
        brw.AddField(ACP, A::NUMREF, "Documento", "@s10")
            .AddField(ACP, A::NUMDOC, "Pago", "@s10")
            .AddField(ACP, A::NUMCHE, "Referencia", "@s20")
            .AddField(ACP, A::FECEMIS, "Fecha", "@d06")
            .AddField(ACP, A::NOMBRE, "Nombre", "@s60")
            .AddField(ACP, A::MONTOCHE, "Monto", "@n13.2")
            .AddHidden(ACP, A::CONTROL)
            .AddHidden(ACP, A::TIPTRAN)
            .AddHidden(ACP, A::ACTBANCO);
        // The list covers one record type, the one in GLO.TIPREG, which the caller must have set.
        brw.AddRange(1, [] { return std::to_string(GLO.TIPREG); });
        brw.AddLocator(1, ui::LocatorKind::Step);
        // ACTBANCO 1 means the payment still waits to be entered in the bank book. Both fields
        // tested are added above as hidden ones, since no column shows them.
        brw.SetFilter(
            "PENDIENTE", [] { return ACP.TIPTRAN.get() == "PAGxFAC" && ACP.ACTBANCO == 1; },
            "(ACP:TIPTRAN ='PAGxFAC' and ACP:ACTBANCO = 1)");
        takeOff = window.button("?Quitar", "Quitar del pendiente")
                      .tip("Permite cambiar el movimiento seleccionado|a registrado, se elimina de esta lista.");
        window.ref(List()).alert(ui::key::F4);
    }

    int Init() override {
        ui::clearKeyAliases();
        // The results are emptied before the list opens, so a window left without a choice hands
        // over no payment from an earlier run. Callers can tell by GLO.PAGOCHEQUE, which is 1 just
        // after a choice.
        state().pagoPendiente.clear();
        GLO.REFERENCIA = "";
        GLO.BENEFICIARIO = "";
        GLO.CONCEPTOCH = "";
        GLO.PAGOCHEQUE = 0;
        GLO.FECHACHE = 0;
        GLO.MONTOCHE = rt::Decimal(0);
        return BankList::Init();
    }

    int TakeAccepted() override {
        if (Field() == takeOff) return takeOffPending(), ui::level::Notify;
        // The choice must succeed before the base class handles the button. When the question is
        // answered no or the record cannot be read, the event ends here and the window stays open.
        if (Field() == ButtonSelect() && !choose()) return ui::level::Notify;
        return BankList::TakeAccepted();
    }
    int TakeAlertKey() override {
        if (Field() == List() && KeyCode() == ui::key::F4) return takeOffPending(), ui::level::Notify;
        return BankList::TakeAlertKey();
    }

private:
    // Loads the selected row and then its full record by key. The second read matters twice:
    // takeOffPending writes the record back, and choose needs DESCRIP1, which is not among the
    // list's fields. It returns false on an empty list and also, after a message, on a failed
    // read.
    bool readRow() {
        if (Browse().Records() == 0 || !Browse().UpdateBuffer()) return false;
        if (core::CPDALIAS.file().get(ACP.KEYCPD01) != 0) {
            core::banks::errors().FileError("Leyendo documento.");
            return false;
        }
        return true;
    }

    void takeOffPending() {
        if (Browse().Records() == 0 || !Browse().UpdateBuffer() || rt::clip(ACP.NUMREF.get()).empty()) return;
        // The record is read after the answer and not before, so what is written back is the
        // record as it stands at that moment. A refusal and a failed read both end at the list
        // with nothing changed.
        if (!ui::Confirm("Esta Ud. seguro de cambiar el movimiento número :" + ACP.NUMREF.get(), true) || !readRow())
            return Select(List());
        // With 0 the payment no longer meets the PENDIENTE filter, so it drops out when the list
        // is reset. The document itself is kept.
        ACP.ACTBANCO = 0;
        if (core::CPDALIAS.file().put() != 0) {
            core::banks::errors().FileError("Actualizando documento.");
            return Select(List());
        }
        Browse().ResetFromTop();
        Select(List());
    }

    bool choose() {
        if (Browse().Records() == 0 || !Browse().UpdateBuffer()) return false;
        if (!ui::Confirm("Desea emitir el cheque de pago del documento " + ACP.NUMREF.get()) || !readRow()) {
            Select(List());
            return false;
        }
        // Hands the payment over through the module state and the globals. Nothing is written to
        // the document here, so it remains pending after the choice; the control number is what
        // identifies it later.
        state().pagoPendiente = ACP.CONTROL.get();
        GLO.PAGOCHEQUE = 1;
        // The cheque is dated today, not with the document's date.
        GLO.FECHACHE = rt::today();
        GLO.REFERENCIA = ACP.NUMCHE.get();
        // Cut to 60 characters, and the concept below to 40; shorter texts pass whole, since
        // substr stops at the end of the string.
        GLO.BENEFICIARIO = ACP.NOMBRE.get().substr(0, 60);
        GLO.MONTOCHE = ACP.MONTOCHE.get();
        GLO.CONCEPTOCH = ACP.DESCRIP1.get().substr(0, 40);
        return true;
    }
};

// Lists the bank accounts and opens the monthly balances of the selected one, by button or F3. It
// is built without a select button, so it serves to look and not to pick.
class AccountsQuery : public core::banks::BankList {
public:
    int balances;
    AccountsQuery()
        : BankList("Consulta_Conciliacion", "Consulta conciliación", core::BANCOS,
                   {{"Bancos por Código", BAN.KEYBAN01, B::CODIGO, "@s15", "Indique el código del banco a buscar."}},
                   0) {
        SortSettings = &bankmod().settings();
        Browse()
            .AddField(BAN, B::CODIGO, "Código", "@s15")
            .AddField(BAN, B::NOMBRE, "Descripción", "@s40")
            .AddField(BAN, B::CUENTA, "Cuenta", "@s20")
            .AddField(BAN, B::CUENTACON, "Cuenta Contable", "@s22")
            .AddHidden(BAN, B::BANCOINTERNO);
        // Lists just the accounts with BANCOINTERNO 0; the field is fetched as a hidden one for
        // this test.
        Browse().SetFilter(
            "INTERNO", [] { return BAN.BANCOINTERNO == 0; }, "(BAN:BANCOINTERNO = 0)");
        // SaldosBancos_Brw shows the bank's balances and checks its IDB flag straight from BAN,
        // and neither is a column here, so the whole record has to be read.
        Browse().ReadWholeRecord = true;
        balances = window.button("?Saldos", "Sal&dos").tip("Muestra saldos de banco seleccionado.");
        window.ref(List()).alert(ui::key::F3);
    }
    int TakeAccepted() override {
        if (Field() == balances) return showBalances(), ui::level::Notify;
        return BankList::TakeAccepted();
    }
    int TakeAlertKey() override {
        if (Field() == List() && KeyCode() == ui::key::F3) return showBalances(), ui::level::Notify;
        return BankList::TakeAlertKey();
    }

private:
    void showBalances() {
        // Loading the row puts the bank into BAN, where the balances window looks for it. With no
        // rows the window does not open, and the focus simply returns to the list.
        if (Browse().Records() && Browse().UpdateBuffer(true)) SaldosBancos_Brw();
        Browse().Refresh();
        Select(List());
    }
};

// Asks for the third party's code and leaves it in the module state, where the caller reads it
// after a completed response. The entry is bound to that shared string with room for 24
// characters.
class ThirdParty : public ui::BrowseWindow {
public:
    int codeEntry, ok;
    ThirdParty() : BrowseWindow("Tercero_Win") {
        window.props().title = "Indique código tercero";
        window.prompt("?Prompt:GLO:CODTER", "Código:");
        codeEntry = window.entry("?GLO:CODTER", "@s24")
                        .use(state().codTer, 24)
                        .required()
                        .tip("Rif, Nit o Cédula de indentidad")
                        .statusText("Indique el código del tercero,");
        ok = window.button("?OK", "&Aceptar").isDefault();
    }
    int Init() override {
        // Emptied before the window starts, so the entry does not offer the code typed the time
        // before.
        state().codTer.clear();
        return BrowseWindow::Init();
    }
    int TakeAccepted() override {
        if (Field() != ok) return BrowseWindow::TakeAccepted();
        // Fetches the text from the control first, so that the test below sees what was typed
        // last.
        window.update(codeEntry);
        // A code of blanks counts as empty: the focus returns to the entry and the window stays
        // open.
        if (rt::clip(state().codTer).empty()) return Select(codeEntry), ui::level::Notify;
        // The completed response is set before closing; it is what Tercero_Win returns to its
        // caller.
        SetResponse(ui::RequestCompleted);
        PostClose();
        return ui::level::Notify;
    }
};

}  // namespace

// Picks a card type, by code or by name. The constructor's list numbers the sort orders from 1, so
// 1 is the code and 2 the name, and both get a step locator.
int SelTarjetas() {
    core::banks::BankList w("SelTarjetas", "Medios de pago", core::TIPOSTAR,
                            {{"&1) Por Código", TAR.KEYTAR01}, {"&2) Por Nombre", TAR.KEYTAR02}},
                            core::banks::SelectButton);
    pickerCaptions(w);
    // The users' picker has no tips on these; the card types' has.
    w.window.ref(w.ButtonSelect()).tip("Seleccionar un registro");
    w.window.ref(w.window.find("?Close")).tip("Cierra la ventana");
    using T = core::TIPOSTAR_Record::F;
    w.Browse()
        .AddField(TAR, T::CODTAR, "Código", "@s15")
        .AddField(TAR, T::NOMBRE, "Nombre", "@s40")
        .AddField(TAR, T::PORRET, "% Retención", "@n6.2")
        .AddField(TAR, T::PORIMP, "% Impuesto", "@n6.2")
        .AddField(TAR, T::FUNCION, "Función", "@n3");
    for (int order : {1, 2}) w.Browse().AddLocator(order, ui::LocatorKind::Step);
    return w.Run();
}

// Picks a cashier, by user code or by description, among the users whose ACTUALIZACAJA is 1. That
// field is fetched hidden, as the filter tests it and no column shows it.
int Seleccionarususario_Brw() {
    core::banks::BankList w("Seleccionarususario_Brw", "Usuarios", core::ASECUSUML,
                            {{"&1) Por Usuario", ASEC.KEYSEC01}, {"&2) Por Descripción", ASEC.KEYSEC02}},
                            core::banks::SelectButton);
    pickerCaptions(w);
    using U = core::SECUSUML_Record::F;
    w.Browse().AddField(ASEC, U::CODUSER, "Usuario", "@s10").AddField(ASEC, U::DESCRIP, "Descripción", "@s60");
    w.Browse().AddHidden(ASEC, U::ACTUALIZACAJA);
    w.Browse().SetFilter(
        "CAJA", [] { return ASEC.ACTUALIZACAJA == 1; }, "(ASEC:ACTUALIZACAJA = 1)");
    for (int order : {1, 2}) w.Browse().AddLocator(order, ui::LocatorKind::Step);
    return w.Run();
}

int Consulta_Conciliacion() {
    AccountsQuery w;
    return w.Run();
}

int SaldosBancos_Brw() {
    // Declared before the window, and so destroyed after it: the files stay open for as long as
    // the window can use them. The same order holds in the viewer and the payments below.
    core::banks::OpenFiles files({&core::BANCOS}, {&core::SALDOBANCOS, &core::MOVBANCO, &core::CONBANCO});
    Balances w;
    w.SortSettings = &bankmod().settings();
    return w.Run();
}

int VerMovBanco_Frm() {
    core::banks::OpenFiles files({}, {&core::MOVBANCO, &core::CONBANCO, &core::BANCOS, &core::PARAMEML});
    Viewer w;
    w.Run();
    // Cancelled is reported however the window was closed, so a caller does not take a look at the
    // movement for a change. MOV must already hold the movement when this is called.
    ui::GlobalResponse = ui::RequestCancelled;
    return ui::RequestCancelled;
}

int MuestraCompras_Brw() {
    core::banks::OpenFiles files({}, {&core::CPDALIAS, &core::DETALIAS});
    Payments w;
    return w.Run();
}

int Tercero_Win() {
    ThirdParty w;
    return w.Run();
}

}  // namespace clinora::banks
