// One accounting line of a bank movement (account_line_form.hpp), and
// coremod's line form made of it.
#include "core/dictionary/files/beneficiarios.hpp"
#include "core/dictionary/files/centroscostos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/cuentas.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/account_line_form.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/banks.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"

namespace clinora::core::banks {

namespace {
using LineField = CONBANCO_Record::F;
}  // namespace

// The style is copied, so a temporary may be passed, but the texts it points to are not and must
// outlive the form. ArrowsAsTab is off because TakeAlertKey moves the focus on the arrows itself.
AccountLineFormBase::AccountLineFormBase(const LineFormStyle& style)
    : FormWindow(style.procedure, CONBANCO.access(), &CONBANCO.relate()), style_(style) {
    window.props().title = style.title;
    ArrowsAsTab = false;
    RepeatInsert = style.repeatInsert;
    AskOnCancel = false;  // "Cancelar" and Esc drop the line on screen at once
}

void AccountLineFormBase::declareAccount(ui::Window& w) {
    account = fieldEntry(w, "Cuenta :", CON, LineField::CUENTACON, "@s22");
    w.ref(account).required();
    accountName = w.string("?CUE:NOMBRE").picture("@s40").use(ui::bindField(CUE, CUENTAS_Record::F::NOMBRE));
    accountSearch = w.button("?BuscarCuenta", "").image("buscar.ico");
    cc = fieldEntry(w, "Centro de Costo:", CON, LineField::CODCC, "@s60");
    // The prompt is looked up by name after fieldEntry has made it. Its number is kept so that
    // showDependents can hide the label along with its field and button.
    ccPrompt = w.find("?Prompt:CON:CODCC");
    ccSearch = w.button("?BuscarCC", "...");
    ter = fieldEntry(w, "Tercero:", CON, LineField::NOMBRE, "@s60");
    terPrompt = w.find("?Prompt:CON:NOMBRE");
    terSearch = w.button("?BuscarTercero", "...");
}

void AccountLineFormBase::declareAmounts(ui::Window& w) {
    descrip = fieldEntry(w, "Descripción :", CON, LineField::DESCRIP1, "@s40");
    debit = fieldEntry(w, "Débito :", CON, LineField::DEBITOS, "@n-23.2b");
    credit = fieldEntry(w, "Crédito :", CON, LineField::CREDITOS, "@n-23.2b");
    ok = OkControl = w.button("?OK", "&Aceptar").isDefault();
    cancel = CancelControl = w.button("?Cancel", "Cancelar");
    // The controls of both halves are bound here, so declareAccount must run first; otherwise
    // account, cc and ter would still be 0.
    for (auto [c, f] : {std::pair{account, int(LineField::CUENTACON)},
                        {cc, int(LineField::CODCC)},
                        {ter, int(LineField::NOMBRE)},
                        {descrip, int(LineField::DESCRIP1)},
                        {debit, int(LineField::DEBITOS)},
                        {credit, int(LineField::CREDITOS)}})
        BindField(c, f);
    // TakeAlertKey acts on these keys, so a key it is to handle must also be listed here.
    for (int k : {ui::key::ESC, ui::key::UP, ui::key::DOWN, ui::key::SHIFT_TAB, ui::key::F2}) w.alert(k);
}

int AccountLineFormBase::Init() {
    // The calling list's Enter and Esc aliases end here.
    ui::clearKeyAliases();
    // The global request is read because the form's own Request is not relied on until the base
    // Init has run.
    if (ui::GlobalRequest == ui::InsertRecord) GLO.LINEA = GLO.LINEA + 1;
    int rc = FormWindow::Init();
    if (rc != ui::level::Benign) return rc;
    const bool insert = Request == ui::InsertRecord;
    // Keeps the account a stored line came with, so that searchAccount can tell a new choice from
    // the same one. It is empty for a new line, where a found account counts as new.
    original_ = insert ? std::string() : CON.CUENTACON.get();
    // This must come before showDependents, which decides from the flags in the CUE buffer.
    fetchLookups();
    if (insert && style_.dependentsOnInsert)
        for (int c : {ccPrompt, cc, ccSearch, terPrompt, ter, terSearch}) window.unhide(c);
    else
        showDependents(!insert);
    Reset(true);
    return rc;
}

int AccountLineFormBase::Kill() {
    int rc = FormWindow::Kill();
    // A series of new lines ends with "Cancelar": the caller gives back
    // the number reserved at the opening.
    if (Request == ui::InsertRecord && style_.repeatInsert) Response = ui::RequestCancelled;
    return rc;
}

int AccountLineFormBase::TakeSelected() {
    if (Request == ui::ViewRecord) return FormWindow::TakeSelected();
    const int f = Field();
    if (f == account) window.setTouched(account);
    // Reaching the cost centre without an account opens the account list instead, and the
    // selection goes no further.
    if (f == cc && rt::clip(CON.CUENTACON.get()).empty()) {
        searchAccount();
        return ui::level::Notify;
    }
    if (f == debit) enteringDebit();
    // The description and "&Aceptar" are gates: entering either without a cost centre or third
    // party that the account demands sends the focus back to the missing field.
    if ((f == descrip || f == ok) && !requiredGiven()) return ui::level::Notify;
    if (f == ok) takeThirdPartyCode();
    return FormWindow::TakeSelected();
}

// The proposal replaces both amounts, so coming back to the debit of a new line discards what was
// typed there. A stored line keeps its amounts.
void AccountLineFormBase::enteringDebit() {
    if (Request != ui::InsertRecord) return;
    proposeAmounts();
    window.display();
}

int AccountLineFormBase::TakeAccepted() {
    const int f = Field();
    // The final pass of "&Aceptar" only checks what is on screen.
    if (AcceptingAll() || (Request == ui::ViewRecord && f != ok && f != cancel)) return FormWindow::TakeAccepted();
    if (f == account) {
        // The typed text has to reach CON before findAccount reads it. A code that is not on file
        // posts to the search button, and the list then opens from that button's own event.
        window.update(account);
        // An empty account waits for the search until the cost centre is reached.
        if (!findAccount() && !rt::clip(CON.CUENTACON.get()).empty()) Post(ui::event::Accepted, accountSearch);
        // After a miss CUE.NOMBRE is blank, so the description is emptied as well instead of
        // keeping the former account's name.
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
        // A nonzero credit clears the debit so that the line carries one side: debit 50 with
        // credit 20 becomes 0 and 20. A zero credit leaves the debit as it is.
        if (!CON.CREDITOS.get().isZero()) CON.DEBITOS = rt::Value(rt::Decimal(0));
        window.display();
    }
    return FormWindow::TakeAccepted();
}

// Checks and completes the line, hands it to the base class to write, then brings the running
// difference up to date. The checks are repeated here because the form can be completed without
// the focus having passed through the gates in TakeSelected.
int AccountLineFormBase::TakeCompleted() {
    if (Request == ui::ViewRecord || Request == ui::DeleteRecord) return FormWindow::TakeCompleted();
    Update();
    if (!requiredGiven()) return ui::level::Notify;
    takeThirdPartyCode();
    const bool insert = Request == ui::InsertRecord;
    rt::Decimal amount;
    if (insert) {
        // The number is spent even when the write is refused (a number taken
        // meanwhile): the next try takes the following one. The difference
        // counts the line only once it is stored.
        CON.NUMLIN = (GLO.LINEA + 1) & 0xFF;
        GLO.LINEA = GLO.LINEA + 1;
        // Read before the write, while CON still holds this line; a repeating form reuses the
        // buffer for the next one.
        amount = CON.DEBITOS.get() - CON.CREDITOS.get();
    }
    CUE.NOMBRE = "";
    // The count of saves, not the result code, tells whether the line was stored. If it has not
    // moved, the difference and the proposal stay as they were.
    const int before = Saves();
    const int rc = FormWindow::TakeCompleted();
    if (Saves() == before) return rc;
    // An override of lineStored still sees the difference without this line, since it is added
    // below.
    lineStored();
    if (insert) {
        GLO.DIFERENCIAS = GLO.DIFERENCIAS.get() + amount;
        if (style_.repeatInsert) {
            // Proposed again because the difference has just changed: with -100 open, a debit of
            // 60 leaves -40, and the next line is offered a debit of 40.
            proposeAmounts();
            showDependents(false);
            window.display();
        }
    }
    return rc;
}

int AccountLineFormBase::TakeAlertKey() {
    const int k = KeyCode(), f = Field();
    const bool back = k == ui::key::ESC || k == ui::key::UP || k == ui::key::SHIFT_TAB;
    // Saves the text of the field being left before the focus moves, since Select is called
    // straight from the key.
    auto go = [&](int target) {
        window.update(f);
        Select(target);
        return ui::level::Notify;
    };
    // F2 does what the search buttons do, so the list opens even when the typed value is on file.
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
        // Going back from the description skips the cost centre and the third party, which may be
        // hidden.
        if (back) return go(account);
        if (k == ui::key::DOWN) return go(debit);
    } else if (f == debit) {
        if (back) return go(descrip);
        if (k == ui::key::DOWN) return go(credit);
    } else if (f == credit) {
        if (back) return go(debit);
        if (k == ui::key::DOWN) {
            window.update(credit);
            // The same rule as in TakeAccepted, applied here because this key moves straight on to
            // "&Aceptar".
            if (!CON.CREDITOS.get().isZero()) CON.DEBITOS = rt::Value(rt::Decimal(0));
            return go(ok);
        }
    } else if (f == ok) {
        if (back) return go(credit);
        if (k == ui::key::DOWN) return Post(ui::event::Accepted, ok), ui::level::Notify;
    }
    return FormWindow::TakeAlertKey();
}

// A new line keeps the movement the caller primed it for.
void AccountLineFormBase::PrimeRecord() {
    // The movement's number is set aside first because priming resets the record. The account's
    // name and flags are cleared too, so that requiredGiven does not judge the new line by the
    // previous account.
    const std::string control = CON.CONTROL.get();
    File().PrimeRecord();
    CON.CONTROL = control;
    proposeAmounts();
    CUE.NOMBRE = "";
    CUE.CC = 0;
    CUE.TER = 0;
}

// The difference is debits minus credits. At -116 with divisor 1.16 the line gets a debit of
// 100.00; at 75 with divisor 1 it gets a credit of 75.00. A difference of zero sets both amounts
// to zero. The divisor must not be zero.
void AccountLineFormBase::proposeAmounts(const rt::Decimal& divisor) {
    const rt::Decimal diff = GLO.DIFERENCIAS.get();
    const rt::Decimal zero(0);
    if (diff.sign() < 0) {
        CON.DEBITOS = rt::Value((-diff / divisor).round(2));
        CON.CREDITOS = rt::Value(zero);
    } else {
        CON.CREDITOS = rt::Value((diff / divisor).round(2));
        CON.DEBITOS = rt::Value(zero);
    }
}

// Loads the account's row into CUE. On an empty or unknown code it blanks the name and both flags,
// because showDependents and requiredGiven would otherwise go by the account read before.
bool AccountLineFormBase::findAccount() {
    CUE.CUENTACON = CON.CUENTACON.get();
    if (!rt::clip(CON.CUENTACON.get()).empty() && CUENTAS.access().TryFetch(CUE.KEYCUE01) == data::Level::Benign)
        return true;
    CUE.NOMBRE = "";
    CUE.CC = 0;
    CUE.TER = 0;
    return false;
}

void AccountLineFormBase::fetchLookups() {
    CEN.CENTROCOSTO = CON.CODCC.get();
    CENTROSCOSTOS.access().TryFetch(CEN.KEYCEN01);
    BEN.NOMBRE = CON.NOMBRE.get();
    // takeThirdPartyCode copies BEN.CODBEN into the line, so a failed fetch must not leave another
    // payee's code in the buffer.
    if (BENEFICIARIOS.access().TryFetch(BEN.KEYBEN01) != data::Level::Benign) BEN.CODBEN = "";
    findAccount();
}

// The cost centre and the third party are asked only by the accounts that need them.
void AccountLineFormBase::showDependents(bool accountSet) {
    const bool needsCc = accountSet && CUE.CC == 1;
    const bool needsTer = accountSet && CUE.TER == 1;
    for (int c : {ccPrompt, cc, ccSearch}) window.setVisible(c, needsCc);
    for (int c : {terPrompt, ter, terSearch}) window.setVisible(c, needsTer);
}

bool AccountLineFormBase::requiredGiven() {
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

// Takes the code from the BEN buffer, not from the screen, so it depends on the payee's row having
// been fetched by lookup or fetchLookups. At most 24 characters are kept, and an account without
// third parties gets an empty code.
void AccountLineFormBase::takeThirdPartyCode() {
    if (CUE.TER == 1)
        CON.CODTER = BEN.CODBEN.get().substr(0, 24);
    else
        CON.CODTER = "";
}

void AccountLineFormBase::searchAccount() {
    // Saves what is on screen first, so that the display at the end does not bring back older
    // values.
    Update();
    if (Lookup(style_.accountList) != ui::RequestCompleted) {
        Select(account);
        return;
    }
    const std::string chosen = CUE.CUENTACON.get();
    CON.CUENTACON = chosen;
    if (!findAccount()) {
        Select(account);
        return;
    }
    // Choosing the stored line's own account again keeps its description, which may have been
    // edited by hand; another account brings its own name.
    if (chosen != original_) CON.DESCRIP1 = CUE.NOMBRE.get();
    showDependents(true);
    window.display();
}

bool AccountLineFormBase::lookup(int control, const std::string& typed, const std::function<void()>& keyFromTyped,
                                 const FileHandle& file, int key, const std::function<int()>& list,
                                 const std::function<void()>& take, bool button, bool emptyOpens) {
    keyFromTyped();
    const bool empty = rt::clip(typed).empty();
    const bool stored = !empty && file.access().TryFetch(key) == data::Level::Benign;
    // Without the button, a stored value returns true and an accepted empty one returns false,
    // both without a list. An unknown value, or the button, goes on to the list.
    if (!button && (stored || (empty && !emptyOpens))) return stored;
    const bool chosen = Lookup(list) == ui::RequestCompleted;
    if (chosen)
        take();
    else if (!button)
        Select(control);
    window.display();
    // Leaving the list opened by the button without a choice still gives true when the typed value
    // was on file.
    return chosen || stored;
}

void AccountLineFormBase::lookupCostCentre(bool button) {
    // The update comes first because the value passed to lookup is read from CON, not from the
    // control.
    window.update(cc);
    lookup(
        cc, CON.CODCC.get(), [] { CEN.CENTROCOSTO = CON.CODCC.get(); }, CENTROSCOSTOS, CEN.KEYCEN01, CentrosCosto_Brw,
        [] { CON.CODCC = CEN.CENTROCOSTO.get(); }, button, style_.emptyCodeLooksUp);
}

void AccountLineFormBase::lookupPayee(bool button) {
    window.update(ter);
    lookup(
        ter, CON.NOMBRE.get(), [] { BEN.NOMBRE = CON.NOMBRE.get(); }, BENEFICIARIOS, BEN.KEYBEN01, Beneficiarios_Brw,
        [] { CON.NOMBRE = BEN.NOMBRE.get(); }, button, style_.emptyCodeLooksUp);
}

}  // namespace clinora::core::banks

namespace clinora::core {

namespace {

// Adds no parts of its own: new lines repeat until "Cancelar", the cost centre and third party
// wait for an account that needs them, and an empty code does not open its list.
class CoreLineForm final : public banks::AccountLineFormBase {
public:
    CoreLineForm() : AccountLineFormBase({"Act_Cuentas1", "Movimiento banco", Cuentas_Bancos_Brw, true, false, false}) {
        declareAccount(window);
        declareAmounts(window);
    }
};

}  // namespace

// The three files beside CONBANCO are the ones that fetchLookups and the searches read.
int Act_Cuentas1() { return banks::runOpen<CoreLineForm>({&CONBANCO}, {&CUENTAS, &CENTROSCOSTOS, &BENEFICIARIOS}); }

}  // namespace clinora::core
