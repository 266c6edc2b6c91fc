// The chart of accounting accounts the bank side posts to. Every list loads
// the accounting package's two folders from the parameters as it opens: both
// set means the system is linked to the package, and new accounts are then
// marked as posting accounts.
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core {

// Both folders must be non-blank after clipping; one alone does not count as linked.
bool linkedToAccounting() {
    return !rt::clip(GLO.RUTACONTAB.str()).empty() && !rt::clip(GLO.RUTADATOSCONTAB.str()).empty();
}

// Refreshes the two global folders that linkedToAccounting tests. If the parameters cannot be
// opened or their row is not found, both are blanked, so the system then counts as not linked
// instead of keeping old values.
void loadAccountingFolders() {
    data::FileManager& par = PARAMEML.access();
    if (par.Open() != data::Level::Benign) {
        GLO.RUTACONTAB = "";
        GLO.RUTADATOSCONTAB = "";
        return;
    }
    // The buffer may hold a parameters form's unsaved changes (the account
    // lookup opens over it): it is given back as it was.
    data::Record kept(PARAMEML.buffer().def());
    kept.copyFrom(PARAMEML.buffer());
    // The parameters come from the row whose CONTROL is 1. The key is set after the copy was
    // taken, so the restore below undoes this change as well.
    PAR.CONTROL = 1;
    if (par.TryFetch(PAR.KEYPAR01) == data::Level::Benign) {
        GLO.RUTACONTAB = rt::clip(PAR.RUTACONTAB.get());
        GLO.RUTADATOSCONTAB = rt::clip(PAR.RUTADATOSCONTAB.get());
    } else {
        GLO.RUTACONTAB = "";
        GLO.RUTADATOSCONTAB = "";
    }
    PARAMEML.buffer().copyFrom(kept);
    par.Close();
}

namespace {

using AccountField = CUENTAS_Record::F;

// The marks of the cost-centre and third-party columns.
constexpr const char* kMarkYes = "~..\\Imagenes\\MarkYes.ico";
constexpr const char* kMarkNo = "~..\\Imagenes\\MarkNo.ico";

// Edits one account. The number must be filled before the name is reached, both before "&Aceptar",
// and a number already on file is refused. With addOnly the form refuses changes and deletes,
// whichever list calls it.
class AccountForm : public ui::FormWindow {
public:
    int number, search, name, cc, ter, ok, exit;
    AccountForm(const char* procedure, bool addOnly) : FormWindow(procedure, CUENTAS.access(), &CUENTAS.relate()) {
        ui::Window& w = window;
        w.props().title = "Cuenta";
        number = banks::fieldEntry(w, "Cuenta Contable:", CUE, AccountField::CUENTACON, "@s22");
        w.ref(number).tip("Numero Cuenta Contable");
        // Stays hidden until Init finds that the system is linked to the accounting package.
        search = w.button("?BuscarCuenta", "").image("buscar.ico").hidden();
        name = banks::fieldEntry(w, "Descripción:", CUE, AccountField::NOMBRE, "@s40");
        cc = w.check("?CUE:CC", "Maneja centro de costo?").use(ui::bindField(CUE, AccountField::CC));
        ter = w.check("?CUE:TER", "Maneja terceros?").use(ui::bindField(CUE, AccountField::TER));
        for (auto [c, f] : {std::pair{number, int(AccountField::CUENTACON)},
                            {name, int(AccountField::NOMBRE)},
                            {cc, int(AccountField::CC)},
                            {ter, int(AccountField::TER)}})
            BindField(c, f);
        ok = OkControl = w.button("?OK", "&Aceptar").isDefault();
        exit = CancelControl = w.button("?Cancel", "&Salir");
        for (int k : {ui::key::ESC, ui::key::UP, ui::key::DOWN}) w.alert(k);
        w.ref(number).alert(ui::key::F2);
        // The arrows are handled in TakeAlertKey, which sets its own path between the fields.
        ArrowsAsTab = false;
        RepeatInsert = true;
        if (addOnly) ChangeAllowed = DeleteAllowed = false;
    }

    int Init() override {
        ui::clearKeyAliases();
        int rc = FormWindow::Init();
        if (rc == ui::level::Benign) {
            // Read after the base Init, when the buffer holds the row being edited; TakeAccepted
            // compares typed numbers with it.
            original_ = CUE.CUENTACON.get();
            if (linkedToAccounting()) window.unhide(search);
        }
        return rc;
    }
    int Kill() override {
        ui::clearKeyAliases();
        return FormWindow::Kill();
    }

    int TakeAccepted() override {
        if (Field() == number && Request != ui::ViewRecord) {
            window.update(number);
            // A copy is needed because the existence check below sets the key field itself.
            const std::string typed = CUE.CUENTACON.get();
            // The number the row came with is not a duplicate of itself: opened as 1101, the form
            // accepts 1101 again but refuses 1102 if that is on file.
            if (!typed.empty() && typed != original_ &&
                banks::recordExists(CUENTAS, CUE.KEYCUE01, [&] { CUE.CUENTACON = typed; })) {
                ui::ShowError("La cuenta indicada ya existe en el archivo.");
                Select(number);
                return ui::level::Notify;
            }
        }
        if (Field() == search) return ui::level::Notify;  // the accounting package is not reached from here
        return FormWindow::TakeAccepted();
    }

    int TakeSelected() override {
        if (Request == ui::ViewRecord) return FormWindow::TakeSelected();
        if (Field() == name && numberMissing()) return ui::level::Notify;
        if (Field() == ok && !readyToSave()) return ui::level::Notify;
        return FormWindow::TakeSelected();
    }

    int TakeCompleted() override {
        // Saving by another way than through "&Aceptar" must meet the same checks, and readyToSave
        // also sets CUE.MOV before the write.
        if (Request != ui::ViewRecord && !readyToSave()) return ui::level::Notify;
        int rc = FormWindow::TakeCompleted();
        // The next account of the series has no earlier number, so any number typed for it is
        // checked against the file.
        if (Request == ui::InsertRecord) original_.clear();
        return rc;
    }

    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        const bool back = k == ui::key::ESC || k == ui::key::UP;
        if (f == number) {
            if (back) {
                SetResponse(ui::RequestCancelled);
                PostClose();
                return ui::level::Notify;
            }
            if (k == ui::key::DOWN) return Select(name), ui::level::Notify;
            if (k == ui::key::F2) return ui::level::Notify;
        } else if (f == name) {
            if (back) return Select(number), ui::level::Notify;
            // Down goes straight to "&Aceptar", past the two check boxes; from there it alternates
            // between the two buttons, and Up or Esc returns to the name.
            if (k == ui::key::DOWN) return Select(ok), ui::level::Notify;
        } else if (f == ok || f == exit) {
            if (back) return Select(name), ui::level::Notify;
            if (k == ui::key::DOWN) return Select(f == ok ? exit : ok), ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

private:
    // True means the number is blank, and the user has then already been warned and sent back to
    // it.
    bool numberMissing() {
        if (!rt::clip(CUE.CUENTACON.get()).empty()) return false;
        ui::Warn("No se ha indicado el código de la cuenta");
        Select(number);
        return true;
    }
    // Copies the screen into the buffer before testing it, and stops at the first missing field.
    // On success it also sets CUE.MOV, for changed accounts as well as new ones, so it is more
    // than a check.
    bool readyToSave() {
        Update();
        if (numberMissing()) return false;
        if (rt::clip(CUE.NOMBRE.get()).empty()) {
            ui::Warn("No se ha indicado la descripción de la cuenta");
            Select(name);
            return false;
        }
        CUE.MOV = linkedToAccounting() ? 1 : 0;
        return true;
    }
    std::string original_;
};

// The form does not load the accounting folders itself; it relies on the globals set by the list
// that opened it.
int runAccountForm(const char* procedure, bool addOnly) {
    return banks::runOpen<AccountForm>({&CUENTAS}, {&PARAMEML}, procedure, addOnly);
}

// The three lists: the same window, with the buttons and the form each offers.
int runAccountList(const char* procedure, const char* title, unsigned buttons, banks::PatternRule rule, int (*form)(),
                   bool formDeletes) {
    // Must come before the form can be opened from the list, since the form's Init and readyToSave
    // both ask linkedToAccounting.
    loadAccountingFolders();
    banks::BankList w(procedure, title, CUENTAS,
                      {{"&1) Por Cuenta", CUE.KEYCUE01, AccountField::CUENTACON, "@s22", "", "Buscar &Cuenta:"},
                       {"&2) Por Nombre", CUE.KEYCUE02, AccountField::NOMBRE, "@s40", "", "Buscar &Nombre:"}},
                      buttons | banks::SelectButton);
    // Just the value 1 counts as yes; any other flag shows the "no" mark. The columns capture this
    // small function by value and read the flags from the CUE buffer.
    auto icon = [](int flag) { return std::string(flag == 1 ? kMarkYes : kMarkNo); };
    w.Browse()
        .AddField(CUE, AccountField::CUENTACON, "Cuenta", "@s22")
        .AddIconColumn("CC", [icon] { return icon(CUE.CC); })
        .AddIconColumn("T", [icon] { return icon(CUE.TER); })
        .AddField(CUE, AccountField::NOMBRE, "Nombre", "@s40");
    w.Browse().UpdateProcedure = form;
    // When set, a delete goes through the form, which is how CuentasSelect_Frm gets to refuse it.
    w.Browse().DeleteThroughForm = formDeletes;
    w.AddNameSearch(AccountField::NOMBRE, rule, 2);
    // Keeps the parameters open until the list has finished running.
    banks::OpenFiles files({}, {&PARAMEML});
    return w.Run();
}

}  // namespace

int Cuentas_Frm() { return runAccountForm("Cuentas_Frm", false); }
int CuentasSelect_Frm() { return runAccountForm("CuentasSelect_Frm", true); }

int Cuentas_Brw() {
    return runAccountList("Cuentas_Brw", "Cuentas contables",
                          banks::InsertButton | banks::ChangeButton | banks::DeleteButton, banks::PatternRule::Prefix,
                          Cuentas_Frm, false);
}

// Offers adding and selecting but no change or delete button, although its form is the full one
// that Cuentas_Brw uses. It is the account picker of CoreLineForm.
int Cuentas_Bancos_Brw() {
    return runAccountList("Cuentas_Bancos_Brw", "Cuentas contables", banks::InsertButton, banks::PatternRule::Prefix,
                          Cuentas_Frm, false);
}

int SelectCuentas() {
    GLO.CAMPOINFO = "";
    // This list's form only adds: a change or a delete is refused by it.
    return runAccountList("SelectCuentas", "Cuentas", banks::InsertButton | banks::ChangeButton | banks::DeleteButton,
                          banks::PatternRule::Contains, CuentasSelect_Frm, true);
}

}  // namespace clinora::core
