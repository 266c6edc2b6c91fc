// The company's banks: the list and the bank form. A bank is either one of
// the company's accounts (balances, reconciliation, tax and print formats)
// or a bank where the company holds no account, kept only to name the bank
// of third parties' payments; saving the second kind erases the first's data.
#include <tuple>

#include "banks/banks.hpp"
#include "banks/module.hpp"
#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/saldobancos.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "core/products/info/common.hpp"
#include "core/products/support.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/dialogs.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "reports/bank_reports/bank_reports.hpp"
#include "reports/formats/formats.hpp"

namespace clinora::banks {

namespace {

using core::BAN;
using core::CUE;
using core::DCT;
using core::GLO;
using B = core::BANCOS_Record::F;

// Lists the company's banks and edits one BANCOS record at a time, with the form run as the list's
// update procedure. Focus handlers can refuse to go on while an earlier field is empty, acceptance
// handlers check accounts and dates as they are entered, and TakeCompleted checks the whole record
// again before it resets fields and passes to the base class. BANCOINTERNO steers the form: 0 is a
// bank with a company account, 1 a bank without one, and it decides which controls show, which
// checks run and what saving clears. Entries, checks and lookups share the global BAN and CUE
// buffers.
rt::Value decValue(const rt::Decimal& d) { return rt::Value(d); }
bool empty(const std::string& s) { return rt::clip(s).empty(); }
std::string reportsFolder() { return std::string(rt::clip(GLO.RUTAREPORTES.str())); }

// One print format: its field, caption, default file and dialog.
struct Format {
    // Index of the BANCOS column that holds the path; the buffer's text and setText take it, so
    // one loop serves the five formats.
    int field;
    const char* caption;
    const char* fileName;
    const char* title;
    // Label of the dialog's second filter; chooseFormat appends the "*.*" pattern to it.
    const char* all;
};
// The position in this table is also the index into format[] and formatLookup[], and walkKey,
// showSections and checksOnAccept use the positions as literals: 0 is the cheque for collections,
// 1 the payment cheque, 2 the deposit, 3 the debit note, 4 the credit note. Reordering the rows
// means changing those methods too.
const Format kFormats[] = {
    {B::NOMBRECHE, "Formato de cheque de cobro asociado:", reports::kDefaultChequeFormat,
     "Seleccione el Formato de cheque cobro", "Mostrar todos"},
    {B::NOMBRERPT, "Formato de cheque de pago asociado:", reports::kBankChequeFormat, "Seleccione el Formato de Pago",
     "Mostrar Todos"},
    {B::NOMBRERPTDEP, "Formato de depósito:", reports::kBankDepositFormat, "Seleccione el Formato de depósito",
     "Todos los Archivos"},
    {B::NOMBRERPTND, "Formato de nota de débito:", reports::kBankDebitNoteFormat,
     "Seleccione el Formato de Nota Débito", "Todos los Archivos"},
    {B::NOMBRERPTNC, "Formato de nota de crédito:", reports::kBankCreditNoteFormat,
     "Seleccione el Formato de Nota Crédito", "Todos los Archivos"},
};

// The lambda fills the key field that KEYCUE01 searches by, so the number has to be a copy or a
// string that does not live in the CUE buffer.
bool accountExists(const std::string& number) {
    return core::banks::recordExists(core::CUENTAS, CUE.KEYCUE01, [&] { CUE.CUENTACON = number; });
}

// The key has two parts, bank and date, and both must be set: the question is whether this bank
// has a balance record for that very day, not whether the date is used by some other bank.
bool reconciliationExists(const std::string& bank, std::int32_t date) {
    return core::banks::recordExists(core::SALDOBANCOS, core::SAB.KEYSAB01, [&] {
        core::SAB.CODIGO = bank;
        core::SAB.FECHACON = date;
    });
}

// The controls are bound straight to the BAN buffer, so a check reads what the record holds. Where
// a handler needs what was just typed or ticked, it first calls window.update on that control.
class BankForm : public ui::FormWindow {
public:
    int code, name, noAccount, accountGroup, account, accountName, accountLookup, salAntCon, fechaCon, salActLib, idb,
        porIdb, cuentaIdb, idbLookup, tel1, tel2, ok, cancel;
    // Parallel arrays: format[i] is the path entry and formatLookup[i] its "..." button, both for
    // row i of kFormats.
    int format[5], formatLookup[5];
    // Text behind the account name line. It is no column of the bank; TakeEvent works it out again
    // from the account number.
    std::string cuentaNombre;

    BankForm() : FormWindow("UpdateBancos", core::BANCOS.access(), &core::BANCOS.relate()) {
        SharedKeys = core::products::kSystemCalculatorKey;
        ui::Window& w = window;
        w.props().title = "Detalle banco";
        w.string("?ActionMessage");
        code = core::banks::fieldEntry(w, "Código:", BAN, B::CODIGO, "@s15");
        name = core::banks::fieldEntry(w, "Nombre:", BAN, B::NOMBRE, "@s40");
        // Ticked stores 1, which means no company account here, and clear stores 0. The rest of
        // the form tests for 0 to recognise a company bank.
        noAccount =
            w.check("?BAN:BANCOINTERNO", "No poseo cuentas en este banco").use(ui::bindField(BAN, B::BANCOINTERNO));
        accountGroup = w.group("?Group:Cuenta", "");
        account = core::banks::fieldEntry(w, "Número de Cuenta:", BAN, B::CUENTA, "@s30", accountGroup);
        accountName = core::banks::fieldEntry(w, "Cuenta Contable", BAN, B::CUENTACON, "@s22", accountGroup);
        w.string("?CUE:NOMBRE", accountGroup).use(cuentaNombre);
        accountLookup =
            w.button("?LookupCuenta", "...", accountGroup).tip("Muestra ventana con las cuentas disponibles.");
        salAntCon =
            core::banks::fieldEntry(w, "Saldo Anterior Conciliado:", BAN, B::SALANTCON, "@n(18.2)", accountGroup);
        fechaCon = core::banks::fieldEntry(w, "Fecha Última Conciliación:", BAN, B::FECHACON, "@d06b", accountGroup);
        salActLib = core::banks::fieldEntry(w, "Saldo Actual en Libros:", BAN, B::SALACTLIB, "@n(18.2)", accountGroup);
        idb = w.check("?BAN:IDB", "Activar Impuesto al débito bancario (IDB)", accountGroup)
                  .use(ui::bindField(BAN, B::IDB));
        porIdb = core::banks::fieldEntry(w, "% IDB:", BAN, B::PORIDB, "@n5.2", accountGroup);
        cuentaIdb = core::banks::fieldEntry(w, "Cuenta IDB:", BAN, B::CUENTAIDB, "@s22", accountGroup);
        idbLookup =
            w.button("?LookupCuentaIDB", "...", accountGroup).tip("Muestra ventana con las cuentas disponibles.");
        for (int i = 0; i < 5; ++i) {
            format[i] = core::banks::fieldEntry(w, kFormats[i].caption, BAN, kFormats[i].field, "@s254");
            formatLookup[i] = w.button("?LookupFormato" + std::to_string(i + 1), "...");
        }
        tel1 = core::banks::fieldEntry(w, "Teléfonos de Conformación 1:", BAN, B::TELCONF1, "@s30");
        tel2 = core::banks::fieldEntry(w, "Teléfonos de Conformación 2:", BAN, B::TELCONF2, "@s30");
        ok = OkControl = w.button("?OK", "&Aceptar").isDefault();
        cancel = CancelControl = w.button("?Cancel", "Cancelar");
        // Ties each entry to its column for the base form; the format entries follow in the loop
        // below. The lookup buttons and the account name have no column and stay out. A new entry
        // for a stored field needs a row here as well.
        for (auto [c, f] : {std::pair{code, int(B::CODIGO)},
                            {name, int(B::NOMBRE)},
                            {noAccount, int(B::BANCOINTERNO)},
                            {account, int(B::CUENTA)},
                            {accountName, int(B::CUENTACON)},
                            {salAntCon, int(B::SALANTCON)},
                            {fechaCon, int(B::FECHACON)},
                            {salActLib, int(B::SALACTLIB)},
                            {idb, int(B::IDB)},
                            {porIdb, int(B::PORIDB)},
                            {cuentaIdb, int(B::CUENTAIDB)},
                            {tel1, int(B::TELCONF1)},
                            {tel2, int(B::TELCONF2)}})
            BindField(c, f);
        for (int i = 0; i < 5; ++i) BindField(format[i], kFormats[i].field);
        // A key reaches TakeAlertKey from a control that has it alerted; F2 opens the account list
        // on these two entries and the file dialog on the formats.
        for (int c : {accountName, cuentaIdb}) w.ref(c).alert(ui::key::F2);
        for (int c : format) w.ref(c).alert(ui::key::F2).requiredMark();
        // What "Aceptar" refuses empty; the form's own checks do it, the marks only show it.
        for (int c : {code, name, account, accountName, fechaCon}) w.ref(c).requiredMark();
        // The arrows are the form's own walk (Down passes the formats' "..."), not Tab.
        ArrowsAsTab = false;
        // walkKey handles these four keys, so an entry left out of this list would not take part
        // in the walk.
        for (int c : {code, name, noAccount, account, accountName, salAntCon, fechaCon, salActLib, idb, porIdb,
                      cuentaIdb, tel1, tel2, format[0], format[1], format[2], format[3], format[4]})
            w.ref(c).alert(ui::key::ESC).alert(ui::key::UP).alert(ui::key::SHIFT_TAB).alert(ui::key::DOWN);
    }

    // The account and reconciliation files are opened before the base starts, since the checks and
    // the account name read them, and Kill closes them in reverse order after the base has
    // finished.
    int Init() override {
        core::CUENTAS.access().Open();
        core::SALDOBANCOS.access().Open();
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        window.setText(window.find("?ActionMessage"),
                       core::banks::actionText(Request, "Agregando", "Modificando", "Borrando", "View Record"));
        // The date is emptied before loadedDate_ is taken, so a new bank starts with 0 in both and
        // has to be given a date by the user.
        if (Request == ui::InsertRecord) BAN.FECHACON = 0;
        // The code is the key by which the bank is found, for example by its reconciliation
        // records, so it is fixed once the bank exists.
        if (Request == ui::ChangeRecord) window.disable(code);
        loadedDate_ = BAN.FECHACON.get();
        showSections();
        return rc;
    }
    int Kill() override {
        int rc = FormWindow::Kill();
        core::SALDOBANCOS.access().Close();
        core::CUENTAS.access().Close();
        return rc;
    }

    // The account name is looked up after the base has handled the event, so it follows a typed
    // number, a picked one and a newly loaded record alike. An empty or unknown number leaves it
    // blank.
    int TakeEvent() override {
        int rc = FormWindow::TakeEvent();
        const std::string number = BAN.CUENTACON.get();
        cuentaNombre.clear();
        if (!empty(number) && accountExists(number)) {
            CUE.CUENTACON = number;
            if (core::CUENTAS.file().get(CUE.KEYCUE01) == 0) cuentaNombre = CUE.NOMBRE.get();
        }
        return rc;
    }

    // Runs when a control receives the focus and checks the fields that come before it. A refusal
    // moves the focus back to the field at fault and returns Notify without reaching the base.
    // Viewing and deleting skip the checks, as nothing is being entered.
    int TakeSelected() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeSelected();
        const int f = Field();
        const bool company = BAN.BANCOINTERNO == 0;
        if (f == name) {
            if (empty(BAN.CODIGO.get())) return fail("No ha indicado el código del banco.", code);
            // Tested on insertion alone: when changing, the bank's own stored record would be
            // found and its code reported as taken.
            if (Request == ui::InsertRecord && codeTaken()) {
                BAN.CODIGO = "";
                return fail("El código asignado ya existe en el archivo.", code);
            }
        } else if (f == account && empty(BAN.NOMBRE.get())) {
            return fail("No ha indicado el nombre del banco", name);
        } else if (company && f == accountName && empty(BAN.CUENTA.get())) {
            return fail("No ha indicado el numero de la cuenta.", account);
        } else if (company && f == salAntCon && empty(BAN.CUENTACON.get())) {
            // The balance belongs to an account: the list of accounts opens for it.
            if (!checkAccount(B::CUENTACON, true)) return ui::level::Notify;
        } else if (company && (f == fechaCon || f == salActLib || f == format[0] || f == format[1])) {
            // The date needs just the account; the book balance and the first two formats need the
            // date as well. So entering the date field with an account but no date passes, while
            // entering the balance in that state sends the user back to the date.
            if (empty(BAN.CUENTACON.get())) return fail("No ha indicado el nro. de la cuenta contable.", accountName);
            if (f != fechaCon && BAN.FECHACON == 0)
                return fail("No ha indicado la fecha de la última conciliación.", fechaCon);
            if (f == salActLib && !dateRules(false)) return ui::level::Notify;
            if (f == format[1] && empty(BAN.NOMBRECHE.get()))
                return fail("No ha indicado el formato para los cobros con cheque.", format[0]);
        }
        return FormWindow::TakeSelected();
    }

    // A new bank names the default formats of the reports folder, so it can be
    // saved before the clinic has designed its own (they stay changeable).
    void PrimeFields() override {
        // The base primes the record first; the defaults then go into the formats still empty, so
        // a value primed there is kept.
        FormWindow::PrimeFields();
        defaultFormats();
    }

    void defaultFormats() {
        for (const Format& fm : kFormats)
            if (empty(core::BANCOS.buffer().text(fm.field)))
                core::BANCOS.buffer().setText(fm.field, reportsFolder() + "\\" + fm.fileName);
    }

    int TakeAccepted() override {
        const int f = Field();
        if (f == noAccount) {
            window.update(noAccount);
            // Saving a bank without an account blanks its payment cheque format. When the box is
            // cleared again the empty formats get their defaults back, otherwise checksOnAccept
            // would refuse the bank.
            if (BAN.BANCOINTERNO == 0) defaultFormats();
            showSections();
            window.display();
        } else if (f == idb) {
            window.update(idb);
            showSections();
        } else if (f == accountName || f == cuentaIdb) {
            // Moves the typed number into the buffer first, because checkAccount reads it from
            // there and not from the control.
            window.update(f);
            if (!checkAccount(f == accountName ? B::CUENTACON : B::CUENTAIDB, false)) return ui::level::Notify;
        } else if (f == accountLookup || f == idbLookup) {
            // The button has done its work whether or not an account was chosen, so the result is
            // not looked at; checkAccount has already written the choice or returned the focus.
            checkAccount(f == accountLookup ? B::CUENTACON : B::CUENTAIDB, true);
            return ui::level::Notify;
        } else if (f == fechaCon && BAN.BANCOINTERNO == 0) {
            window.update(fechaCon);
            if (!dateRules(true)) return ui::level::Notify;
        } else {
            for (int i = 0; i < 5; ++i)
                if (f == formatLookup[i]) return chooseFormat(i), ui::level::Notify;
        }
        return FormWindow::TakeAccepted();
    }

    int TakeAlertKey() override {
        // The walk comes first and answers -1 for keys it leaves alone; zero or more is a finished
        // result. F2 is handled after it, and the remaining keys go to the base.
        if (const int rc = walkKey(Field(), KeyCode()); rc >= 0) return rc;
        if (KeyCode() != ui::key::F2) return FormWindow::TakeAlertKey();
        const int f = Field();
        if (f == accountName || f == cuentaIdb) checkAccount(f == accountName ? B::CUENTACON : B::CUENTAIDB, true);
        for (int i = 0; i < 5; ++i)
            if (f == format[i]) chooseFormat(i);
        return ui::level::Notify;
    }

    // Esc, Up and Shift+Tab back a field, out of the form from its first one
    // (the name when changing); Down along the formats to "&Aceptar". -1 for
    // a key the walk does not take.
    int walkKey(int f, int k) {
        if (k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB) {
            // When changing, the code is disabled, so the name is the first field that can take
            // the focus and leaving it backwards cancels the form.
            if (f == code || (f == name && Request == ui::ChangeRecord))
                SetResponse(ui::RequestCancelled);
            else
                Select(previousField(f));
            return ui::level::Notify;
        }
        if (k != ui::key::DOWN) return -1;
        // The entry at i is where Down leads from format[i]. A bank without an account shows
        // format[0] alone, so from there it goes straight to the accept button.
        const int next[5] = {BAN.BANCOINTERNO == 1 ? ok : format[1], ok, format[3], format[4], ok};
        for (int i = 0; i < 5; ++i)
            if (f == format[i]) return Select(next[i]), ui::level::Notify;
        window.moveFocus(+1);
        return ui::level::Notify;
    }

    // The field before `f`, past the lookup buttons between them.
    int previousField(int f) const {
        // From the previous balance, the step back meets the "..." button of the ledger account
        // first and goes on to its entry. The loop ends on no control, on coming round to f, or
        // after 64 steps, so a window with nothing but buttons cannot hang it.
        int p = window.nextFocusable(f, -1);
        for (int guard = 0; p && p != f && window.control(p).type == ui::ControlType::Button && guard < 64; ++guard)
            p = window.nextFocusable(p, -1);
        return p;
    }

    // Update brings the entries into the buffer before they are checked. The resets below then
    // have to come before the base's TakeCompleted, which completes the request with the buffer as
    // it stands. Viewing and deleting go straight to the base, with the record untouched.
    int TakeCompleted() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        Update();
        if (!checksOnAccept()) return ui::level::Notify;
        if (BAN.BANCOINTERNO == 1) {
            for (int f : {B::CUENTA, B::CUENTACON, B::NOMBRERPT, B::CUENTAIDB}) core::BANCOS.buffer().setText(f, "");
            for (auto* d : {&BAN.SALANTCON, &BAN.SALACTLIB, &BAN.SALDISPO, &BAN.DEBDIF, &BAN.CREDIF, &BAN.SALDOEDO,
                            &BAN.PORIDB, &BAN.MONTOIDB})
                *d = decValue(0);
            BAN.MARCA = 0;
            BAN.MESEDO = 0;
            BAN.ANIOEDO = 0;
            BAN.FECHACON = 0;
            BAN.CORRELATIVO = 0;
            BAN.CLASE = "";
            BAN.IDB = 0;
        }
        // Also reached by a bank without an account, whose IDB was set to 0 just above. It keeps a
        // rate or account from staying behind once the tax is switched off.
        if (BAN.IDB != 1) {
            BAN.PORIDB = decValue(0);
            BAN.CUENTAIDB = "";
        }
        // Derived on each save and never typed: a book balance of 1000.00 with deferred debits of
        // 200.00 and deferred credits of 50.00 gives 850.00 available. It must follow the resets,
        // so that a bank without an account comes out at zero.
        BAN.SALDISPO = decValue(BAN.SALACTLIB.get() - BAN.DEBDIF.get() + BAN.CREDIF.get());
        BAN.MARCA = 0;
        return FormWindow::TakeCompleted();
    }

private:
    // Returns Notify so that a handler can refuse in one statement: warn, move the focus, and
    // leave without calling the base.
    int fail(const char* text, int control) {
        ui::Warn(text);
        Select(control);
        return ui::level::Notify;
    }

    // The code is copied before the probe, because the lambda writes to the same BAN field the
    // copy comes from.
    bool codeTaken() {
        const std::string c = BAN.CODIGO.get();
        return core::banks::recordExists(core::BANCOS, BAN.KEYBAN01, [&] { BAN.CODIGO = c; });
    }

    // The working-date, existing-month and year rules of the last reconciliation.
    bool dateRules(bool withYear) {
        // A date of 0 passes, as an empty date has its own message in the callers that require
        // one. The rules run in order and the first one broken is reported.
        const std::int32_t d = BAN.FECHACON.get();
        if (d == 0) return true;
        // With clear set the date is wiped and has to be typed again; without it the refused date
        // stays in view for the user to correct.
        auto refuse = [&](const char* text, bool clear) {
            if (clear) BAN.FECHACON = 0;
            window.display();
            ui::Warn(text);
            Select(fechaCon);
            return false;
        };
        // The limit is the program's working date, not the computer's clock; the working date
        // itself is accepted.
        if (d > DCT.FECHAPROCESO)
            return refuse("Fecha de última conciliación no puede ser mayor a la fecha actual.", true);
        // Applies when a stored date is changed to another. With 31 March loaded, keeping 31 March
        // passes even if that day has a reconciliation, while typing 28 February is refused if the
        // bank has one for that day.
        if (Request == ui::ChangeRecord && loadedDate_ != 0 && d != loadedDate_ &&
            reconciliationExists(BAN.CODIGO.get(), d))
            return refuse("Existe una conciliación para la fecha indicada.", false);
        if (withYear && rt::year(d) < 2000) return refuse("El año indicado no es válido.", true);
        return true;
    }

    // Needed although the focus checks cover much of this, since the accept button can be reached
    // without passing through each field. Stops at the first failure and puts the focus on its
    // control.
    bool checksOnAccept() {
        auto f = [this](const char* text, int control) {
            ui::Warn(text);
            Select(control);
            return false;
        };
        if (empty(BAN.CODIGO.get())) return f("No ha indicado el código del banco.", code);
        if (empty(BAN.NOMBRE.get())) return f("No ha indicado el nombre del banco", name);
        // A bank without an account needs its code, its name and the collection cheque format; the
        // remaining checks concern the controls hidden for it.
        if (BAN.BANCOINTERNO == 1) {
            if (empty(BAN.NOMBRECHE.get()))
                return f("No ha indicado el formato para los cobros con cheque.", format[0]);
            return true;
        }
        if (empty(BAN.CUENTA.get())) return f("No ha indicado el numero de la cuenta.", account);
        if (empty(BAN.CUENTACON.get())) return f("No ha indicado el nro. de la cuenta contable.", accountName);
        if (BAN.IDB == 1 && empty(BAN.CUENTAIDB.get()))
            return f("No ha indicado el nro. de la cuenta para IDB.", cuentaIdb);
        if (BAN.FECHACON == 0) return f("No ha indicado la fecha de la última conciliación.", fechaCon);
        if (rt::year(BAN.FECHACON.get()) < 2000) {
            BAN.FECHACON = 0;
            window.display();
            return f("El año indicado no es válido.", fechaCon);
        }
        const std::tuple<int, const char*> formats[] = {{0, "No ha indicado el formato para los cobros con cheque."},
                                                        {1, "No ha indicado el formato para el pago con cheque."},
                                                        {2, "No ha indicado el formato para los depósitos."},
                                                        {3, "No ha indicado el formato para las notas de débito."},
                                                        {4, "No ha indicado el formato para las notas de crédito."}};
        for (auto [i, text] : formats)
            if (empty(core::BANCOS.buffer().text(kFormats[i].field))) return f(text, format[i]);
        // The year was tested above, so this call leaves it out and applies the working-date and
        // existing-reconciliation rules.
        return dateRules(false);
    }

    // The loop starts at 1 because format[0] is wanted for both kinds of bank. The tax rate and
    // its account need a company bank with IDB ticked, so a stored IDB of 1 does not show them
    // while the bank has no account. Call it after either box changes.
    void showSections() {
        const bool company = BAN.BANCOINTERNO == 0;
        window.setVisible(accountGroup, company);
        for (int i = 1; i < 5; ++i) {
            window.setVisible(format[i], company);
            window.setVisible(formatLookup[i], company);
        }
        const bool tax = company && BAN.IDB == 1;
        for (int c : {porIdb, cuentaIdb, idbLookup}) window.setVisible(c, tax);
    }

    // An account field's value must be in the chart; the picker otherwise
    // (or always, from the button).
    bool checkAccount(int field, bool always) {
        // Returns true when the caller may go on. Without always, an empty or known number passes
        // with no window. Otherwise the list opens, starting from the typed number; a choice
        // replaces the field, while leaving without one keeps the old text, returns the focus to
        // the entry and gives false.
        const std::string v = core::BANCOS.buffer().text(field);
        const int control = field == B::CUENTACON ? accountName : cuentaIdb;
        if (!always && (empty(v) || accountExists(v))) return true;
        CUE.CUENTACON = v;
        if (Lookup(core::SelectCuentas) != ui::RequestCompleted) {
            Select(control);
            return false;
        }
        core::BANCOS.buffer().setText(field, CUE.CUENTACON.get());
        window.display();
        return true;
    }

    void chooseFormat(int i) {
        const Format& f = kFormats[i];
        const std::string path = ui::chooseFile(ui::FileRequest{
            f.title, reportsFolder(), std::string("Formatos de Reportes|*.rpt|") + f.all + "|*.*", "*.rpt"});
        // An empty path means the dialog was left without a choice, and the current format stays.
        if (path.empty()) return;
        core::BANCOS.buffer().setText(f.field, path.substr(0, 255));
        window.display();
    }

    // Last reconciliation date as the record was opened. dateRules compares with it to tell a
    // changed date from an untouched one; 0 switches that comparison off.
    std::int32_t loadedDate_ = 0;
};

}  // namespace

int UpdateBancos() {
    // A fresh form for each call, so loadedDate_ and the control states never carry over from one
    // bank to the next.
    BankForm w;
    return w.Run();
}

int Bancos_Brw() {
    // The browse total and the window's text both refer to this variable, so it is declared before
    // the list and outlives it.
    rt::Decimal counted;
    core::banks::BankList w(
        "Bancos_Brw", "Bancos", core::BANCOS,
        {{"&1) Por Código", BAN.KEYBAN01, B::CODIGO, "@s15", "Indique el código del banco a buscar.",
          "&Buscar:", "Código del Banco"},
         {"&2) Por nombre", BAN.KEYBAN03, B::NOMBRE, "@s40", "Indique el Nombre", "&Buscar:", "Nombre Empresa"}},
        core::banks::InsertButton | core::banks::ChangeButton | core::banks::DeleteButton);
    w.SortSettings = &bankmod().settings();
    w.SharedKeys = core::products::kSystemCalculatorKey;
    ui::BrowseClass& brw = w.Browse();
    // The type column and the row icon both come from BANCOINTERNO, added as a hidden field for
    // them: 0 shows "Uso Interno" with the icon, another value "Uso Externo" without it.
    brw.AddField(BAN, B::CODIGO, "Código", "@s15")
        .AddField(BAN, B::NOMBRE, "Descripción", "@s40")
        .AddField(BAN, B::CUENTA, "Cuenta", "@s20")
        .AddColumn("Tipo banco", "@s19",
                   [] { return std::string(BAN.BANCOINTERNO == 0 ? "Uso Interno" : "Uso Externo"); })
        .AddHidden(BAN, B::BANCOINTERNO);
    brw.StyleRow = [] {
        ui::RowStyle s;
        if (BAN.BANCOINTERNO == 0) s.icon = "~..\\imagenes\\bancointerno.ico";
        return s;
    };
    brw.AddTotal(ui::TotalKind::Count, counted);
    w.window.prompt("?Prompt:Total", "Total:");
    w.window.string("?LOC:CONTADOR").picture("@n6").use(counted);
    brw.UpdateProcedure = UpdateBancos;
    core::banks::OpenFiles files({&core::BANCOS}, {&core::CUENTAS});
    return w.Run();
}

}  // namespace clinora::banks
