// Hand-entered cash movements: the supervisor's list of any cash box and the
// cashier's list of his own, each with its movement form. A movement taken
// out ("MOV-") is stored negative and edited as a positive amount; every new
// movement is numbered from the company's cash-movement counter.
#include <array>
#include <memory>

#include "cash/box.hpp"
#include "cash/cash.hpp"
#include "cash/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cajah.hpp"
#include "core/dictionary/files/cajam.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/secusuml.hpp"
#include "core/dictionary/files/tipostar.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/shared/control_number.hpp"
#include "core/shared/transaction.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "reports/cash_reports/cash_reports.hpp"

namespace clinora::cash {

using namespace core;

namespace {

using M = CAJAM_Record::F;

// Each text is both the radio's caption and the value written to CAM:TIPTRAN. Changing a spelling
// changes what new records hold, and "MOV-" must stay as takenOut compares it, or withdrawals lose
// their negative sign.
constexpr std::array<const char*, 12> kKinds{"INI",       "MOV+",      "MOV-",      "FAC",
                                             "N/C",       "PAG x FAC", "PAG x N/C", "N/D x N/C",
                                             "N/D x FAC", "DEV x COM", "DEV x FAC", "FAC x ESP"};
// The position is the code stored in CAM:TIPOCOBRO, from 0 for "Efectivo" to 4 for "Otros", so new
// entries go at the end and the order must agree with instrumentName.
constexpr std::array<const char*, 5> kInstrumentNames{"Efectivo", "Cheque", "Tarjeta", "Deposito", "Otros"};
constexpr std::int32_t kLastNumber = 999999;

// Goes by the kind in the record buffer, so a kind just picked on screen has to be brought in with
// window.update before asking.
bool takenOut() { return rt::clip(CAM.TIPTRAN.get()) == "MOV-"; }

// The two windows differ only in whose cash box they show and what they allow.
struct Role {
    bool cashier;
    const char* list;
    const char* form;
    // Evaluated at each call: for the supervisor it follows the CAH buffer, so choosing another
    // box changes the list's range and the box of new movements without rebuilding the window.
    std::string box() const { return cashier ? GLO.CODUSER.str() : CAH.CODCAJA.get(); }
};
// The windows keep a reference to their role, which is valid because these two live as long as the
// program.
constexpr Role kSupervisor{false, "MantenimientoCaja_Brw", "Update_movimientoCaja"};
constexpr Role kCashier{true, "MantenimientoCajaFactura_Brw", "Update_movimientoCajaFactura"};

// The next movement number, taken from the counter in the parameters
// record; called inside the transaction of the insert, so no two stations
// draw the same one. `wrapped`: the counter began again from one, for the
// caller to tell once the transaction is over.
int takeNumber(bool& wrapped) {
    PAR.CONTROL = 1;
    if (int rc = PARAMEML.file().get(PAR.KEYPAR01)) return rc;
    std::int64_t counter = PAR.CONTADORCAJA.get();
    // The counter holds the next number to hand out, and 0 counts as not started. A counter of 0
    // gives 1 and stores 2. A counter of 999998 gives 999998 and stores 999999; the following call
    // then wraps, gives 1 and stores 2.
    std::int64_t number = counter == 0 ? 1 : counter;
    wrapped = number > kLastNumber - 1;
    if (wrapped) number = 1;
    // Goes into the movement's buffer, so this has to run before the form writes the record.
    CAM.NUMREF = std::to_string(number);
    PAR.CONTADORCAJA = number + 1;
    // An error here is returned like one from the read, and the caller's rollback undoes the draw.
    return PARAMEML.file().put();
}

// The movement form for both roles. The user edits `amount` and not the stored field: Init turns
// the stored sign into a positive figure and TakeCompleted turns it back according to the kind. An
// insert also draws its number at save time, in the same transaction as the record.
class MovementForm : public ui::FormWindow {
public:
    int fecha, monto, descrip, kind, instrument, numero, banco, bancoLookup, tarjeta, tarjetaLookup;
    // The figure on screen, kept apart from CAM:MONTOCOBRADO, so the record has no new amount
    // until TakeCompleted copies it.
    rt::Decimal amount;
    std::vector<int> kindRadios;

    explicit MovementForm(const Role& role) : FormWindow(role.form, CAJAM.access(), &CAJAM.relate()), role_(role) {
        ui::Window& w = window;
        w.props().title = "Movimiento caja";
        const int tab = w.tab("?Tab:1", "&1) Datos del movimiento", w.sheet("?CurrentTab"));
        fecha = core::banks::fieldEntry(w, "Fecha:", CAM, M::FECEMIS, "@d06b", tab);
        w.prompt("?Prompt:MONTOCOBRADO", "Monto:", tab);
        monto = w.entry("?CAM:MONTOCOBRADO", "@n-15.2", tab).use(amount).tip("Monto en Efctivo");
        descrip = core::banks::fieldEntry(w, "Descripción:", CAM, M::DESCRIP1, "@s60", tab);
        kind = w.option("?CAM:TIPTRAN", "Tipo de movimiento", tab).use(ui::bindField(CAM, M::TIPTRAN));
        for (std::size_t i = 0; i < kKinds.size(); ++i)
            kindRadios.push_back(w.radio("?TIPTRAN:" + std::to_string(i + 1), kKinds[i], kind).value(kKinds[i]));
        instrument = w.option("?CAM:TIPOCOBRO", "Tipo de instrumento", tab).use(ui::bindField(CAM, M::TIPOCOBRO));
        for (std::size_t i = 0; i < kInstrumentNames.size(); ++i)
            w.radio("?TIPOCOBRO:" + std::to_string(i), kInstrumentNames[i], instrument).value(std::to_string(i));
        numero = core::banks::fieldEntry(w, "Nro. Cheque/Tarjeta:", CAM, M::NUMCHETAR, "@s20", tab);
        banco = core::banks::fieldEntry(w, "Cód. banco:", CAM, M::CODBANCO, "@s15", tab);
        bancoLookup = w.button("?LookupBanco", "...", tab);
        w.string("?BAN:NOMBRE", tab).use(bankShown_);
        tarjeta = core::banks::fieldEntry(w, "Tipo Tarjeta:", CAM, M::CODTAR, "@s15", tab);
        tarjetaLookup = w.button("?LookupTarjeta", "...", tab);
        w.string("?TAR:NOMBRE", tab).use(cardShown_);
        OkControl = w.button("?OK", "&Aceptar").isDefault();
        CancelControl = w.button("?Cancel", "&Salir");
        for (auto [c, f] : {std::pair{fecha, int(M::FECEMIS)},
                            {descrip, int(M::DESCRIP1)},
                            {kind, int(M::TIPTRAN)},
                            {instrument, int(M::TIPOCOBRO)},
                            {numero, int(M::NUMCHETAR)},
                            {banco, int(M::CODBANCO)},
                            {tarjeta, int(M::CODTAR)}})
            BindField(c, f);
        HistoryKey = ui::key::ctrl('H');
        for (int c : {banco, tarjeta}) w.ref(c).alert(ui::key::F2);
        // The cashier may insert but not change or delete; the list sends its deletions through
        // this form so that the refusal applies there too.
        if (role.cashier) ChangeAllowed = DeleteAllowed = false;
    }

    int Init() override {
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        // The base Init has the record ready by now. A stored "MOV-" of -50.00 is shown as 50.00;
        // other kinds are shown with the sign they were stored with.
        amount = takenOut() ? -CAM.MONTOCOBRADO.get() : CAM.MONTOCOBRADO.get();
        bankShown_ = nameOf(CAM.CODBANCO.get(), [](const std::string& c) { return bankName(c); });
        cardShown_ = nameOf(CAM.CODTAR.get(), [](const std::string& c) { return cardName(c); });
        // The kind decides the sign of the amount, so it is fixed once the movement exists. The
        // radios are disabled one by one as well as their option group.
        if (Request == ui::ChangeRecord) {
            window.disable(kind);
            for (int r : kindRadios) window.disable(r);
        }
        window.display();
        return rc;
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == banco || f == bancoLookup) {
            // The code typed in the entry must be in the record before takeBank looks it up; the
            // button works with the code already there.
            if (f == banco) window.update(banco);
            takeBank(f == bancoLookup);
            // An accepted entry goes on to the base handling, while the button's work ends with
            // the picker.
            return f == banco ? FormWindow::TakeAccepted() : ui::level::Notify;
        }
        if (f == tarjeta || f == tarjetaLookup) {
            if (f == tarjeta) window.update(tarjeta);
            takeCard(f == tarjetaLookup);
            return f == tarjeta ? FormWindow::TakeAccepted() : ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    // F2 in a code opens its picker, as the lookup button beside it does.
    int TakeAlertKey() override {
        const int f = Field();
        if (KeyCode() == ui::key::F2 && (f == banco || f == tarjeta)) {
            window.update(f);
            f == banco ? takeBank(true) : takeCard(true);
            return ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

    int TakeCompleted() override {
        // Deleting or viewing must not rewrite the amount or draw a number.
        if (Request == ui::DeleteRecord || Request == ui::ViewRecord) return FormWindow::TakeCompleted();
        // The amount and kind are brought in from the screen first, since the sign stored below
        // depends on both.
        window.update(monto);
        window.update(kind);
        // With "MOV-", 50.00 on screen is stored as -50.00; with other kinds it is stored as
        // typed.
        CAM.MONTOCOBRADO = rt::Value(takenOut() ? -amount : amount);
        if (Request != ui::InsertRecord) return FormWindow::TakeCompleted();
        // The count of saves before the attempt; comparing it afterwards tells whether this
        // attempt wrote the record, which the base's return level alone is not used for.
        const int before = Saves();
        // The level returned if no number could be drawn, in which case the base's completion does
        // not run and the form stays open with what was typed.
        int level = ui::level::Notify;
        std::string counterFailure;
        bool wrapped = false;
        // The counter and the movement are written together. A non-zero result from the block
        // makes the transaction fail, so a movement the form did not save gives its number back.
        const int rc = withinTransaction({&PARAMEML.file(), &CAJAM.file()}, [&] {
            // The error text is captured here and not after the transaction, where the rollback
            // could have replaced it.
            if (int rc = takeNumber(wrapped)) {
                counterFailure = "Error leyendo contador de movimientos de caja. Error : " + rt::errorText();
                return rc;
            }
            level = FormWindow::TakeCompleted();
            // The base reports a refused save through its level and not as an error, so the 1
            // stands for "nothing written" and keeps the counter from advancing alone.
            return Saves() > before ? 0 : 1;
        });
        // Told after the rollback, so that no other station waits on the box.
        if (!counterFailure.empty())
            ui::ShowError(counterFailure);
        else if (rc != 0 && Saves() > before)  // saved by the form but not committed: nothing of it stands
            tellFailedWrite("El movimiento de caja no se guardó.");
        else if (rc == 0 && wrapped)
            ui::Warn("Se ha excedido el contador de movimiento de caja.|Se iniciara desde uno (1).");
        return level;
    }

protected:
    // Sets the box, control number, time, kind and date of a new movement. NUMREF is left out on
    // purpose of order: takeNumber fills it at save time, so a form opened and cancelled uses up
    // no number from the counter.
    void PrimeRecord() override {
        File().PrimeRecord();
        CAM.CODCAJA = role_.box();
        CAM.CONTROL = GETNUMCONTROL();
        CAM.HORA = rt::clock();
        CAM.TIPTRAN = "INI";
        CAM.FECEMIS = rt::today();
    }

private:
    void takeBank(bool button) {
        takeCode(
            button, CAM.CODBANCO, banco, BAN.CODIGO, SeleccBanco, BANCOS, BAN.KEYBAN01,
            [](const std::string& c) { return bankName(c); }, bankShown_);
    }
    void takeCard(bool button) {
        takeCode(
            button, CAM.CODTAR, tarjeta, TAR.CODTAR, SeleccTarjeta, TIPOSTAR, TAR.KEYTAR01,
            [](const std::string& c) { return cardName(c); }, cardShown_);
    }

    template <class Name>
    static std::string nameOf(const std::string& code, Name name) {
        // A blank code gives a blank name; passing it on would show the "No existe" text beside a
        // field that was simply not filled in.
        return rt::clip(code).empty() ? std::string() : name(code);
    }

    // A code accepted (or its lookup button): an unknown code opens the
    // picker; a choice replaces it, a cancel keeps the focus on it.
    template <class Field, class KeyField, class Name>
    void takeCode(bool button, Field& field, int control, KeyField& keyField, int (*picker)(), const FileHandle& file,
                  int key, Name name, std::string& shown) {
        const std::string code = field.get();
        // The button skips the lookup by code and goes straight to the picker, even when the code
        // present is valid.
        if (!button) {
            // Bank and card are optional here: an emptied code clears the name beside it and opens
            // no picker.
            if (rt::clip(code).empty()) {
                shown.clear();
                window.display();
                return;
            }
            keyField = code;
            data::RecordFile& f = file.file();
            // Zero means the record was found; the code stands and its name is shown.
            if (f.get(key) == 0) {
                shown = name(code);
                window.display();
                return;
            }
        }
        // Puts the code in the key field before the picker opens. The picker returns its choice
        // through the same field, which is why it is read back from there after a completed
        // request.
        keyField = code;
        if (Lookup(picker) == ui::RequestCompleted) {
            field = keyField.get();
            shown = name(field.get());
        } else {
            // The code typed stays in the record and on the screen, even if unknown; returning the
            // focus invites the user to correct it.
            Select(control);
        }
        window.display();
    }

    const Role& role_;
    std::string bankShown_, cardShown_;
};

// The list of one box's movements within a range of dates. The box comes from the role at each
// reading, and the dates take effect when applied, so a refill has to follow a change of either.
class MovementList : public ui::BrowseWindow {
public:
    int list, cajero, desde, hasta, apply, extra;
    // Two pairs: the first is what the entries show, the second is what the filter uses. Typing a
    // date therefore does not alter which rows pass until the apply button copies it over.
    std::int32_t fechaDesde = 0, fechaHasta = 0, appliedDesde = 0, appliedHasta = 0;
    std::string cashier, kindName;
    std::unique_ptr<ui::BrowseClass> brw;

    explicit MovementList(const Role& role) : BrowseWindow(role.list), role_(role) {
        ui::Window& w = window;
        w.props().title = "Movimiento de caja - cajero";
        SortSettings = &tillmod().settings();
        const int tab = w.tab("?Tab:1", "&1) Movimientos", w.sheet("?CurrentTab"));
        list = w.list("?List", tab);
        w.prompt("?Prompt:Cajero", "Cajero:", tab);
        cajero = w.string("?LOC:CAJERO", tab).use(cashier);
        w.prompt("?Prompt:FECHADESDE", "Fecha desde:", tab);
        desde = w.entry("?LOC:FECHADESDE", "@d06b", tab).use(fechaDesde);
        w.prompt("?Prompt:FECHAHASTA", "Fecha hasta:", tab);
        hasta = w.entry("?LOC:FECHAHASTA", "@d06b", tab).use(fechaHasta);
        apply = w.button("?AplicarFechas", "Aplicar fechas", tab);
        brw = std::make_unique<ui::BrowseClass>(*this, list, CAJAM.access(), &CAJAM.relate());
        const int order = brw->AddSortOrder(CAM.KEYCAJM03);
        // Reads the box at each refill, so chooseBox needs just ResetFromTop to move the list to
        // another box.
        brw->AddRange(order, [this] { return role_.box(); });
        brw->AddLocator(order, ui::LocatorKind::Step);
        // Both ends are included: the same date in both shows that day's movements, and a start
        // later than the end shows none.
        brw->SetFilter("fechas", [this] { return CAM.FECEMIS >= appliedDesde && CAM.FECEMIS <= appliedHasta; });
        brw->AddField(CAM, M::TIPTRAN, "Tipo", "@s10")
            .AddField(CAM, M::NUMREF, "Numero", "@s40")
            .AddField(CAM, M::FECEMIS, "Fecha", "@d06b")
            .AddField(CAM, M::DESCRIP1, "Descripción", "@s60")
            .AddField(CAM, M::MONTOCOBRADO, "Monto", "@n(15.2)")
            .AddColumn("Tipo", "@s9", [this] { return kindName; });
        // Runs for each row as it is loaded, before the last column reads kindName. Passing the
        // previous name in means that a row with a code outside 0 to 4 repeats the name of the row
        // loaded before it.
        brw->OnQueueRecord = [this] { kindName = instrumentName(CAM.TIPOCOBRO, kindName); };
        brw->InsertControl = w.button("?Insert", "&Agregar");
        brw->ChangeControl = w.button("?Change", "&Modificar");
        brw->DeleteControl = w.button("?Delete", "&Borrar");
        brw->DeleteThroughForm = role.cashier;  // the cashier's form refuses it
        // Runs the form directly and not through runForm, so the files and window name it needs
        // are those arranged in runList.
        brw->UpdateProcedure = [this] { return MovementForm(role_).Run(); };
        // One control number, two uses: it prints for the cashier and chooses a box for the
        // supervisor, so TakeAccepted tests the role together with it.
        if (role.cashier) {
            extra = w.button("?Imprimir", "&Imprimir").tip("Imprimir movimiento de caja");
        } else {
            extra = w.button("?Cajero", "Cajero");
        }
        CloseControl = w.button("?Close", "&Salir");
    }

    void SetAlerts() override {
        BrowseWindow::SetAlerts();
        // F2 chooses a box, which the cashier is not offered: his box is his user code.
        if (!role_.cashier) window.alert(ui::key::F2);
    }

    int Init() override {
        // Set before the base Init so that the filter has today's date if the list is loaded
        // there; with zeros it would let no dated movement through.
        fechaDesde = fechaHasta = appliedDesde = appliedHasta = rt::today();
        int rc = BrowseWindow::Init();
        if (rc != ui::level::Benign) return rc;
        showCashier();
        return rc;
    }

    int TakeAlertKey() override {
        if (!role_.cashier && KeyCode() == ui::key::F2) return chooseBox(), ui::level::Notify;
        return BrowseWindow::TakeAlertKey();
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == apply) {
            // Brings in both entries, since the one with the focus may hold text not yet copied to
            // its variable.
            window.update(desde);
            window.update(hasta);
            appliedDesde = fechaDesde;
            appliedHasta = fechaHasta;
            brw->ResetFromTop();
            return ui::level::Notify;
        }
        if (f == extra && !role_.cashier) return chooseBox(), ui::level::Notify;
        if (f == extra && role_.cashier) return printDay(), ui::level::Notify;
        return BrowseWindow::TakeAccepted();
    }

private:
    void chooseBox() {
        // The picker takes its mode from GlobalRequest, so this has to come right before the call.
        // It leaves the box in the CAH buffer, from which role_.box() takes it for the refill and
        // for the cashier's name.
        ui::GlobalRequest = ui::SelectRecord;
        SelectCajaH();
        brw->ResetFromTop();
        showCashier();
    }

    // The day's cash report: the dates as they stand in the window, applied
    // or not, through the cash-box report's "CierreCaja.rpt".
    void printDay() {
        window.update(desde);
        window.update(hasta);
        if (ui::Message("Desea imprimir el reporte de movimiento de caja de hoy ?", ui::TITLE_CONFIRM,
                        rt::Icon::Exclamation, rt::BUTTON_YES | rt::BUTTON_NO, rt::BUTTON_YES) == rt::BUTTON_YES) {
            // The report takes its dates from these globals, so they are set before it is called;
            // the box's applied dates are not used or changed.
            GLO.FECHADESDE = fechaDesde;
            GLO.FECHAHASTA = fechaHasta;
            report::FRB.ReportSearchPath = "";
            report::FRB.ReportFileName = std::string(rt::clip(GLO.RUTAREPORTES.str() + "\\CierreCaja.rpt"));
            report::FRB.ReportEditAction = 0;
            reports::CAJA();
        }
        Select(list);
    }

    // Shows the code and the user's name, so code "C01" is followed by a space and its
    // SEC:DESCRIP. With no box in the buffer the text stays empty and no user is looked up.
    void showCashier() {
        const std::string box = role_.box();
        cashier = rt::clip(box);
        if (!cashier.empty()) cashier += " " + cashierName(box);
        window.display();
    }

    const Role& role_;
};

// Names both windows and lists the form's files too, because MovementList runs MovementForm
// itself. A file added to the form's needs has to be added here as well as in runForm.
int runList(const Role& role) {
    tillmod().ownWindow(role.list);
    tillmod().ownWindow(role.form);
    return core::banks::runOpen<MovementList>({&BANCOS, &CAJAH}, {&CAJAM, &PARAMEML, &SECUSUML, &TIPOSTAR}, role);
}

// For opening the movement form on its own, without the list; the caller sets GlobalRequest first,
// and the supervisor's box must already be in the CAH buffer for an insert.
int runForm(const Role& role) {
    tillmod().ownWindow(role.form);
    return core::banks::runOpen<MovementForm>({}, {&CAJAM, &PARAMEML, &BANCOS, &TIPOSTAR}, role);
}

}  // namespace

int MantenimientoCaja_Brw() { return runList(kSupervisor); }
int Update_movimientoCaja() { return runForm(kSupervisor); }
int MantenimientoCajaFactura_Brw() { return runList(kCashier); }
int Update_movimientoCajaFactura() { return runForm(kCashier); }

}  // namespace clinora::cash
