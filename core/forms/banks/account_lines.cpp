// One accounting line of a bank movement. The form keeps GLO:LINEA and
// GLO:DIFERENCIAS in step with the movement's window, so each new line is
// numbered and proposed with the amount that balances the entry; whether the
// entry balances is the caller's to check.
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::core {

namespace {

using LineField = CONBANCO_Record::F;

class AccountLineForm : public ui::FormWindow {
public:
    int account, accountName, accountSearch, ccPrompt, cc, ccSearch, terPrompt, ter, terSearch, descrip, debit, credit,
        ok, cancel;

    AccountLineForm() : FormWindow("Act_Cuentas1", CONBANCO.access(), &CONBANCO.relate()) {
        ui::Window& w = window;
        w.props().title = "Movimiento banco";
        account = banks::fieldEntry(w, "Cuenta :", CON, LineField::CUENTACON, "@s22");
        w.ref(account).required();
        accountName = w.string("?CUE:NOMBRE").picture("@s40").use(ui::bindField(CUE, CUENTAS_Record::F::NOMBRE));
        accountSearch = w.button("?BuscarCuenta", "").image("buscar.ico");
        cc = banks::fieldEntry(w, "Centro de Costo:", CON, LineField::CODCC, "@s60");
        ccPrompt = w.find("?Prompt:CON:CODCC");
        ccSearch = w.button("?BuscarCC", "...");
        ter = banks::fieldEntry(w, "Tercero:", CON, LineField::NOMBRE, "@s60");
        terPrompt = w.find("?Prompt:CON:NOMBRE");
        terSearch = w.button("?BuscarTercero", "...");
        descrip = banks::fieldEntry(w, "Descripción :", CON, LineField::DESCRIP1, "@s40");
        debit = banks::fieldEntry(w, "Débito :", CON, LineField::DEBITOS, "@n-23.2b");
        credit = banks::fieldEntry(w, "Crédito :", CON, LineField::CREDITOS, "@n-23.2b");
        ok = OkControl = w.button("?OK", "&Aceptar").isDefault();
        cancel = CancelControl = w.button("?Cancel", "Cancelar");
        for (auto [c, f] : {std::pair{account, int(LineField::CUENTACON)},
                            {cc, int(LineField::CODCC)},
                            {ter, int(LineField::NOMBRE)},
                            {descrip, int(LineField::DESCRIP1)},
                            {debit, int(LineField::DEBITOS)},
                            {credit, int(LineField::CREDITOS)}})
            BindField(c, f);
        for (int k : {ui::key::ESC, ui::key::UP, ui::key::DOWN, ui::key::SHIFT_TAB, ui::key::F2}) w.alert(k);
        ArrowsAsTab = false;
        RepeatInsert = true;
        AskOnCancel = false;  // "Cancelar" and Esc drop the line on screen at once
    }

    int Init() override {
        // The calling list's Enter and Esc aliases end here.
        ui::clearKeyAliases();
        if (ui::GlobalRequest == ui::InsertRecord) GLO.LINEA = GLO.LINEA + 1;
        int rc = FormWindow::Init();
        if (rc != ui::level::Benign) return rc;
        original_ = Request == ui::InsertRecord ? std::string() : CON.CUENTACON.get();
        fetchLookups();
        showDependents(Request != ui::InsertRecord);
        Reset(true);
        return rc;
    }

    int Kill() override {
        int rc = FormWindow::Kill();
        // A series of new lines ends with "Cancelar": the caller gives back
        // the number reserved at the opening.
        if (Request == ui::InsertRecord) Response = ui::RequestCancelled;
        return rc;
    }

    int TakeSelected() override {
        if (Request == ui::ViewRecord) return FormWindow::TakeSelected();
        const int f = Field();
        if (f == account) window.setTouched(account);
        if (f == cc && rt::clip(CON.CUENTACON.get()).empty()) {
            searchAccount();
            return ui::level::Notify;
        }
        if (f == debit && Request == ui::InsertRecord) {
            proposeAmounts();
            window.display();
        }
        if ((f == descrip || f == ok) && !requiredGiven()) return ui::level::Notify;
        if (f == ok) {
            if (CUE.TER == 1)
                CON.CODTER = BEN.CODBEN.get().substr(0, 24);
            else
                CON.CODTER = "";
        }
        return FormWindow::TakeSelected();
    }

    int TakeAccepted() override {
        const int f = Field();
        // The final pass of "&Aceptar" only checks what is on screen.
        if (AcceptingAll() || (Request == ui::ViewRecord && f != ok && f != cancel)) return FormWindow::TakeAccepted();
        if (f == account) {
            window.update(account);
            // An empty account waits for the search until the cost centre is reached.
            if (!findAccount() && !rt::clip(CON.CUENTACON.get()).empty()) Post(ui::event::Accepted, accountSearch);
            CON.DESCRIP1 = CUE.NOMBRE.get();
            showDependents(true);
            window.display();
            return FormWindow::TakeAccepted();
        }
        if (f == accountSearch) return searchAccount(), ui::level::Notify;
        if (f == cc || f == ccSearch) return lookupCostCentre(f == ccSearch), ui::level::Notify;
        if (f == ter || f == terSearch) return lookupPayee(f == terSearch), ui::level::Notify;
        if (f == credit) {
            window.update(credit);
            if (!CON.CREDITOS.get().isZero()) CON.DEBITOS = rt::Value(rt::Decimal(0));
            window.display();
        }
        return FormWindow::TakeAccepted();
    }

    int TakeCompleted() override {
        if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
        Update();
        if (!requiredGiven()) return ui::level::Notify;
        if (CUE.TER == 1)
            CON.CODTER = BEN.CODBEN.get().substr(0, 24);
        else
            CON.CODTER = "";
        if (Request != ui::InsertRecord) {
            CUE.NOMBRE = "";
            return FormWindow::TakeCompleted();
        }
        // The number is spent even when the write is refused (a number taken
        // meanwhile): the next try takes the following one. The difference
        // counts the line only once it is stored.
        CON.NUMLIN = (GLO.LINEA + 1) & 0xFF;
        GLO.LINEA = GLO.LINEA + 1;
        const rt::Decimal amount = CON.DEBITOS.get() - CON.CREDITOS.get();
        CUE.NOMBRE = "";
        const int before = Saves();
        const int rc = FormWindow::TakeCompleted();
        if (Saves() > before) {
            GLO.DIFERENCIAS = GLO.DIFERENCIAS.get() + amount;
            proposeAmounts();
            showDependents(false);
            window.display();
        }
        return rc;
    }

    int TakeAlertKey() override {
        const int k = KeyCode(), f = Field();
        const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
        auto go = [&](int target) {
            window.update(f);
            Select(target);
            return ui::level::Notify;
        };
        if (k == ui::key::F2) {
            if (f == account) return searchAccount(), ui::level::Notify;
            if (f == cc) return lookupCostCentre(true), ui::level::Notify;
            if (f == ter) return lookupPayee(true), ui::level::Notify;
        }
        if (f == account && (k == ui::key::ESC || k == ui::key::UP)) {
            SetResponse(ui::RequestCancelled);
            PostClose();
            return ui::level::Notify;
        }
        if (f == descrip) {
            if (back) return go(account);
            if (k == ui::key::DOWN) return go(debit);
        } else if (f == debit) {
            if (back) return go(descrip);
            if (k == ui::key::DOWN) return go(credit);
        } else if (f == credit) {
            if (back) return go(debit);
            if (k == ui::key::DOWN) {
                window.update(credit);
                if (!CON.CREDITOS.get().isZero()) CON.DEBITOS = rt::Value(rt::Decimal(0));
                return go(ok);
            }
        } else if (f == ok) {
            if (back) return go(credit);
            if (k == ui::key::DOWN) return Post(ui::event::Accepted, ok), ui::level::Notify;
        }
        return FormWindow::TakeAlertKey();
    }

protected:
    // A new line keeps the movement the caller primed it for.
    void PrimeRecord() override {
        const std::string control = CON.CONTROL.get();
        File().PrimeRecord();
        CON.CONTROL = control;
        proposeAmounts();
        CUE.NOMBRE = "";
        CUE.CC = 0;
        CUE.TER = 0;
    }

private:
    // What balances the entry so far.
    void proposeAmounts() {
        const rt::Decimal diff = GLO.DIFERENCIAS.get();
        if (diff.sign() < 0) {
            CON.DEBITOS = rt::Value(-diff);
            CON.CREDITOS = rt::Value(rt::Decimal(0));
        } else {
            CON.CREDITOS = rt::Value(diff);
            CON.DEBITOS = rt::Value(rt::Decimal(0));
        }
    }

    bool findAccount() {
        CUE.CUENTACON = CON.CUENTACON.get();
        if (!rt::clip(CON.CUENTACON.get()).empty() && CUENTAS.access().TryFetch(CUE.KEYCUE01) == data::Level::Benign)
            return true;
        CUE.NOMBRE = "";
        CUE.CC = 0;
        CUE.TER = 0;
        return false;
    }

    void fetchLookups() {
        CEN.CENTROCOSTO = CON.CODCC.get();
        CENTROSCOSTOS.access().TryFetch(CEN.KEYCEN01);
        BEN.NOMBRE = CON.NOMBRE.get();
        if (BENEFICIARIOS.access().TryFetch(BEN.KEYBEN01) != data::Level::Benign) BEN.CODBEN = "";
        findAccount();
    }

    // The cost centre and the third party are asked only by the accounts that need them.
    void showDependents(bool accountSet) {
        const bool needsCc = accountSet && CUE.CC == 1;
        const bool needsTer = accountSet && CUE.TER == 1;
        for (int c : {ccPrompt, cc, ccSearch}) window.setVisible(c, needsCc);
        for (int c : {terPrompt, ter, terSearch}) window.setVisible(c, needsTer);
    }

    bool requiredGiven() {
        if (CUE.CC == 1 && rt::clip(CON.CODCC.get()).empty()) {
            ui::Warn("Debe indicar el centro de costo.");
            Select(cc);
            return false;
        }
        if (CUE.TER == 1 && rt::clip(CON.NOMBRE.get()).empty()) {
            ui::Warn("Debe indicar el código del tercero.");
            Select(ter);
            return false;
        }
        return true;
    }

    void searchAccount() {
        Update();
        if (Lookup(Cuentas_Bancos_Brw) != ui::RequestCompleted) {
            Select(account);
            return;
        }
        const std::string chosen = CUE.CUENTACON.get();
        CON.CUENTACON = chosen;
        if (!findAccount()) {
            Select(account);
            return;
        }
        if (chosen != original_) CON.DESCRIP1 = CUE.NOMBRE.get();
        showDependents(true);
        window.display();
    }

    // A coded field's look-up: a value that is not stored opens the list,
    // whose choice comes back into the field; the button opens it at once.
    void lookup(int control, data::TextRef& field, data::TextRef& fileKey, const FileHandle& file, int key,
                int (*list)(), bool button) {
        window.update(control);
        const std::string typed = field.get();
        fileKey = typed;
        if (!button && (rt::clip(typed).empty() || file.access().TryFetch(key) == data::Level::Benign)) return;
        if (Lookup(list) == ui::RequestCompleted)
            field = fileKey.get();
        else if (!button)
            Select(control);
        window.display();
    }
    void lookupCostCentre(bool button) {
        lookup(cc, CON.CODCC, CEN.CENTROCOSTO, CENTROSCOSTOS, CEN.KEYCEN01, CentrosCosto_Brw, button);
    }
    void lookupPayee(bool button) {
        lookup(ter, CON.NOMBRE, BEN.NOMBRE, BENEFICIARIOS, BEN.KEYBEN01, Beneficiarios_Brw, button);
    }

    std::string original_;
};

}  // namespace

int Act_Cuentas1() { return banks::runOpen<AccountLineForm>({&CONBANCO}, {&CUENTAS, &CENTROSCOSTOS, &BENEFICIARIOS}); }

}  // namespace clinora::core
