/*
 * Common base of the windows that enter a bank movement with its accounting lines. Header entries
 * write into the MOVBANCO buffer, the list shows the CONBANCO lines with the same CONTROL, and the
 * difference between the lines' totals is kept in GLO.DIFERENCIAS. The declare methods create the
 * controls and must run before bindHeader, which uses their ids. Keys reach TakeAlertKey, which
 * tries the moves registered by onKeys and then the route table, indexed by place(). headerState,
 * linesState and acceptState switch the window between its stages.
 */
#include "core/forms/banks/movement_form.hpp"

#include <algorithm>
#include <tuple>

#include "core/dictionary/files/bancos.hpp"
#include "core/dictionary/files/conbanco.hpp"
#include "core/dictionary/files/movbanco.hpp"
#include "core/dictionary/globals.hpp"
#include "core/forms/banks/bank_list.hpp"
#include "core/forms/banks/movement_save.hpp"
#include "platform/rt/picture.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/message.hpp"

namespace clinora::core::banks {

namespace {
using M = MOVBANCO_Record::F;
using C = CONBANCO_Record::F;
using B = BANCOS_Record::F;
}  // namespace

MovementFormBase::MovementFormBase(std::string procedure)
    : FormWindow(std::move(procedure), MOVBANCO.access(), &MOVBANCO.relate()) {}

void MovementFormBase::declareDates(ui::Window& w, int parent) {
    fecha = fieldEntry(w, "Fecha:", MOV, M::FECHA, "@d06B", parent);
    fechaLib = fieldEntry(w, "Liberación:", MOV, M::FECHALIB, "@d06B", parent);
    // Shows desDiferido, a text of the form and not of the record; refreshDeferred fills it.
    w.string("?LOC:DESDIFERIDO").use(desDiferido);
    // The option stores the chosen radio's two-letter code in TIPOREF, which tipo() reads back.
    kind = w.option("?MOV:TIPOREF", "Tipo de Referencia", parent).use(ui::bindField(MOV, M::TIPOREF));
    ch = w.radio("?TIPOREF:CH", "CHeque", kind).value("CH");
    dp = w.radio("?TIPOREF:DP", "Depósito", kind).value("DP");
    nc = w.radio("?TIPOREF:NC", "NCrédito ", kind).value("NC");
    nd = w.radio("?TIPOREF:ND", "NDébito", kind).value("ND");
}

void MovementFormBase::declareReference(ui::Window& w) {
    referen = fieldEntry(w, "Referencia:", MOV, M::REFEREN, "@s20");
}

void MovementFormBase::declarePayee(ui::Window& w, int parent) {
    benef = fieldEntry(w, "Beneficiario:", MOV, M::BENEFICIARIO, "@s60", parent);
    concepto = fieldEntry(w, "Concepto:", MOV, M::CONCEPTO, "@s60", parent);
    concepto1 = w.entry("?MOV:CONCEPTO1", "@s60", parent).use(ui::bindField(MOV, M::CONCEPTO1));
    debGroup = w.group("?Group:Debitos", "Débitos", parent);
    debits = fieldEntry(w, "Monto:", MOV, M::DEBITOS, "@n18.2", debGroup);
    credGroup = w.group("?Group:Creditos", "Créditos", parent);
    credits = fieldEntry(w, "Monto:", MOV, M::CREDITOS, "@n18.2", credGroup);
}

void MovementFormBase::declareBalances(ui::Window& w, const char* picture) {
    for (auto [name, caption, field] : {std::tuple{"?BAN:SALACTLIB", "Saldo Act.Libro:", int(B::SALACTLIB)},
                                        {"?BAN:DEBDIF", "Débitos Dif.:", int(B::DEBDIF)},
                                        {"?BAN:CREDIF", "Créditos Dif.:", int(B::CREDIF)},
                                        {"?BAN:SALDISPO", "Disponibilidad:", int(B::SALDISPO)}}) {
        // Adding 5 skips "?BAN:", so "?BAN:DEBDIF" gets the prompt name "?Prompt:DEBDIF".
        w.prompt(std::string("?Prompt:") + (name + 5), caption);
        w.string(name).picture(picture).use(ui::bindField(BAN, field));
    }
}

void MovementFormBase::declareLines(ui::Window& w, const char* descriptionPicture, const char* totalsPicture,
                                    const char* hintText) {
    list = w.list("?List");
    insert = w.button("?Insert", "&Agregar");
    change = w.button("?Change", "&Modificar");
    remove = w.button("?Delete", "&Borrar");
    w.prompt("?Prompt:Total", "Total:");
    w.string("?LOC:DEBITOS").picture(totalsPicture).use(locDebitos);
    w.string("?LOC:CREDITOS").picture(totalsPicture).use(locCreditos);
    w.prompt("?Prompt:DIFERENCIA", "Diferencia:");
    // The difference has no variable of its own: it is worked out when the control reads it, and
    // the setter accepts a text and drops it.
    w.string("?LOC:DIFERENCIA")
        .picture(totalsPicture)
        .use(ui::bindWith([this] { return difference().toString(); }, [](const std::string&) { return true; }));
    hint = w.string("?Hint").text(hintText);

    lines = std::make_unique<ui::BrowseClass>(*this, list, CONBANCO.access(), &CONBANCO.relate());
    lines->AddField(CON, C::CUENTACON, "Cuenta", "@s22")
        .AddField(CON, C::DESCRIP1, "Descripción", descriptionPicture)
        .AddField(CON, C::DEBITOS, "Débito", "@n18.2b")
        .AddField(CON, C::CREDITOS, "Crédito", "@n18.2b");
    // Limits the list to the lines of the current movement. The control number is read when the
    // range is evaluated, so it follows the MOV buffer and is not fixed at declaration.
    lines->AddRange(lines->AddSortOrder(CON.KEYCON01), [] { return MOV.CONTROL.get(); });
    // The sums land in the same two variables that the total strings above display.
    lines->AddTotal(ui::TotalKind::Sum, locDebitos, [] { return CON.DEBITOS.get(); });
    lines->AddTotal(ui::TotalKind::Sum, locCreditos, [] { return CON.CREDITOS.get(); });
    lines->InsertControl = insert;
    lines->ChangeControl = change;
    lines->DeleteControl = remove;
    lines->ChangeOnDoubleClick = true;
    // Goes through runLineForm and not straight to lineForm, because a new line needs its control
    // number and the line form needs a current difference.
    lines->UpdateProcedure = [this] { return runLineForm(); };
}

// Copies the control ids into a table, so the controls must have been declared by then.
void MovementFormBase::bindHeader() {
    for (auto [c, f] : {std::pair{fecha, int(M::FECHA)},
                        {fechaLib, int(M::FECHALIB)},
                        {kind, int(M::TIPOREF)},
                        {referen, int(M::REFEREN)},
                        {benef, int(M::BENEFICIARIO)},
                        {concepto, int(M::CONCEPTO)},
                        {concepto1, int(M::CONCEPTO1)},
                        {debits, int(M::DEBITOS)},
                        {credits, int(M::CREDITOS)}})
        BindField(c, f);
    // Alerting the keys on the window brings them to TakeAlertKey from whichever header field has
    // the focus.
    for (int k :
         {ui::key::ENTER, ui::key::DOWN, ui::key::ESC, ui::key::SHIFT_TAB, ui::key::UP, ui::key::LEFT, ui::key::RIGHT})
        window.alert(k);
    // The arrows have their own moves in the route, so the base class must not treat them as Tab.
    ArrowsAsTab = false;
}

// The difference is renewed after the base has handled the event, so a change made by that event
// already counts. The hint shows only while the difference is zero.
int MovementFormBase::TakeEvent() {
    const int rc = FormWindow::TakeEvent();
    GLO.DIFERENCIAS = difference();
    window.setVisible(hint, difference().isZero());
    return rc;
}

const std::vector<int> MovementFormBase::kBackKeys = {ui::key::ESC, ui::key::SHIFT_TAB, ui::key::UP};

// The wrapper returns true, which tells TakeAlertKey that the key has been dealt with. A move put
// in keyMoves directly may return false to let the search go on.
void MovementFormBase::onKeys(int control, std::vector<int> keys, std::function<void()> act) {
    keyMoves.push_back({control, std::move(keys), [act = std::move(act)] {
                            act();
                            return true;
                        }});
}

void MovementFormBase::addTotalizeMoves(int cancel, std::function<void()> balanced, std::function<void()> unbalanced,
                                        std::function<int()> backFromSave) {
    cancelButton_ = cancel;
    // Whether the lines balance is tested when the key is pressed, not when the move is
    // registered.
    onKeys(list, {ui::key::ESC, ui::key::SHIFT_TAB},
           [this, balanced = std::move(balanced), unbalanced = std::move(unbalanced)] {
               if (difference().isZero())
                   balanced();
               else
                   unbalanced();
           });
    onKeys(ok, {ui::key::RIGHT}, to(cancel));
    // backFromSave is asked at the moment of going back, so the control it names can depend on
    // what was entered.
    onKeys(ok, kBackKeys, [this, backFromSave = std::move(backFromSave)] { Select(backFromSave()); });
    onKeys(cancel, {ui::key::LEFT}, to(ok));
}

// Returns true when the window is closing and false when the user declines. With asks false the
// question is skipped and the window closes at once.
bool MovementFormBase::leaveFromFirstField(bool asks, bool yesDefault) {
    if (asks && !ui::Confirm("Si cancela esta operación no se actualizaran los movimientos bancarios.|"
                             "Desea cancelar la operación.",
                             yesDefault))
        return false;
    SetResponse(ui::RequestCancelled);
    PostClose();
    return true;
}

// Registered moves come first, in the order they were added; an empty key list matches any key,
// and a move whose act returns false passes the key on. Next the list and the closing buttons go
// to the base class, and what remains is looked up in the route by place.
int MovementFormBase::TakeAlertKey() {
    const int k = KeyCode(), f = Field();
    for (const KeyMove& m : keyMoves)
        if (m.control == f && (m.keys.empty() || std::find(m.keys.begin(), m.keys.end(), k) != m.keys.end()) && m.act())
            return ui::level::Notify;
    if (f == list || f == ok || (cancelButton_ && f == cancelButton_)) return FormWindow::TakeAlertKey();
    const bool forward = k == ui::key::ENTER || k == ui::key::DOWN;
    const bool back = std::find(kBackKeys.begin(), kBackKeys.end(), k) != kBackKeys.end();
    const int p = place(f);
    // Controls outside the route have place -1. Left and Right are neither forward nor back, so
    // without a registered move they also go to the base class.
    if (p < 0 || p >= kLines || (!forward && !back)) return FormWindow::TakeAlertKey();
    // A value the field cannot hold ("01" in a date) is refused where it was
    // typed; going back keeps the field's value as it was.
    if (!isKindControl(f) && !window.update(f) && forward) {
        window.refuse(f);
        Select(f);
        return ui::level::Notify;
    }
    // A route entry may lack a move in one direction; the key is then used up and nothing else
    // happens.
    const RouteMove& m = route[std::size_t(p)];
    if (forward) {
        if (m.forward) m.forward();
        // A forward step may have changed values in the buffer, so the window is redrawn after it.
        window.display();
    } else if (m.back) {
        m.back();
    }
    return ui::level::Notify;
}

// The focus can be on the option or on one of its four radios; all five count as one place.
bool MovementFormBase::isKindControl(int c) const { return c == kind || c == ch || c == dp || c == nc || c == nd; }

// Turns a control into its position in the route. checkHeader compares these positions with >=, so
// the constants must keep the order in which the fields are visited.
int MovementFormBase::place(int c) const {
    if (c == fecha) return kFecha;
    if (c == fechaLib) return kFechaLib;
    if (isKindControl(c)) return kKind;
    if (c == referen) return kReferen;
    if (c == benef) return kBenef;
    if (c == concepto) return kConcepto;
    if (c == concepto1) return kConcepto1;
    if (c == debits || c == credits) return kAmount;
    if (c == list) return kLines;
    if (c == ok) return kTotalize;
    return -1;
}

std::string MovementFormBase::tipo() const { return MOV.TIPOREF.get(); }
// The movement type decides which of the two amount entries is in use: credits when takesOut holds
// for it, debits otherwise.
int MovementFormBase::amountControl() const { return takesOut(tipo()) ? credits : debits; }
// A blank or unknown type falls to the cheque radio.
int MovementFormBase::kindControl() const {
    const std::string t = tipo();
    return t == "DP" ? dp : t == "NC" ? nc : t == "ND" ? nd : ch;
}

// Dates subtract as day numbers: the 5th with release on the 8th gives "Diferido por 3 días", and
// equal dates clear the text.
void MovementFormBase::refreshDeferred() {
    const long days = long(MOV.FECHALIB.get()) - long(MOV.FECHA.get());
    desDiferido = days == 0 ? std::string() : "Diferido por " + std::to_string(days) + " días";
}

// Here p is the place being entered, and a field is checked only for places beyond it. The first
// failure warns, selects the field at fault and returns false, so the caller must not move on.
bool MovementFormBase::checkHeader(int p, bool payeeNeeded) {
    auto fail = [this](const std::string& text, int control) {
        ui::Warn(text);
        Select(control);
        return false;
    };
    if (p >= kFechaLib && MOV.FECHA == 0) return fail("No ha indicado la fecha de la transacción.", fecha);
    // A limit of 0 turns this check off, and a date equal to the limit passes. A later date is
    // replaced by the process date before the warning, so the field already shows the new value
    // when the focus returns to it.
    if ((p == kFechaLib || p == kTotalize) && GLO.FECPROHAS != 0 && MOV.FECHA > GLO.FECPROHAS) {
        MOV.FECHA = DCT.FECHAPROCESO;
        window.display();
        return fail(
            "Fecha de la transacción no puede ser mayor al mes de proceso:|" + rt::formatDate(GLO.FECPROHAS, "@d14"),
            fecha);
    }
    if (p >= kKind) {
        if (MOV.FECHALIB == 0) return fail("No ha indicado la fecha de liberación.", fechaLib);
        // Release on the day of the movement itself is accepted.
        if (MOV.FECHALIB < MOV.FECHA)
            return fail("La fecha de liberación no puede ser menor a la fecha del movimiento.", fechaLib);
    }
    // Clipping makes a reference of nothing but blanks count as empty.
    if (p >= kBenef && rt::clip(MOV.REFEREN.get()).empty())
        return fail("No ha indicado la referencia del documento.", referen);
    if ((p == kConcepto || p == kConcepto1 || p == kAmount || p == kTotalize) && payeeNeeded &&
        rt::clip(MOV.BENEFICIARIO.get()).empty())
        return fail("No ha indicado el beneficiario.", benef);
    return true;
}

// Returning to the header during an insert deletes the lines stored so far, so none made from
// earlier header values stay behind. In a change they are kept.
void MovementFormBase::headerState() {
    for (int c : {list, insert, change, remove}) window.disable(c);
    window.hide(ok);
    // withOk is optional, and 0 means the window has no such button.
    if (withOk) window.hide(withOk);
    if (Request == ui::InsertRecord && lines->Records() > 0) {
        (void)deleteMovementLines(MOV.CONTROL.get());  // a failure is shown by it
        refreshLines();
    }
}

// The list is enabled before it is selected, because a disabled control cannot take the focus.
void MovementFormBase::linesState() {
    for (int c : {list, insert, change, remove}) window.enable(c);
    window.hide(ok);
    if (withOk) window.hide(withOk);
    Select(list);
}

// The lines are locked while the user confirms; the button has to be visible before it is given
// the focus.
void MovementFormBase::acceptState() {
    for (int c : {list, insert, change, remove}) window.disable(c);
    window.unhide(ok);
    if (withOk) window.unhide(withOk);
    Select(ok);
}

// The difference is taken after the list has been reset, so the global follows the lines just
// read.
void MovementFormBase::refreshLines() {
    lines->ResetFromTop();
    GLO.DIFERENCIAS = difference();
}

// GLO.LINEA moves to the last line made only when the lines were stored. The list is refreshed in
// both cases, and the result tells the caller whether to go on.
bool MovementFormBase::makeLines(bool applyTax) {
    const Saved<BankLines> made = makeBankLines({applyTax});
    showFailure(made.saved);
    if (made.saved.stored) GLO.LINEA = made.last;
    refreshLines();
    return made.saved.stored;
}

// Only a change with unbalanced lines is held back. The list may have been disabled by headerState
// or acceptState, so it is enabled again before it is selected.
bool MovementFormBase::mayLeave() {
    if (Request != ui::ChangeRecord || difference().isZero()) return true;
    ui::Warn("Comprobante de pago está descuadrado.");
    window.enable(list);
    Select(list);
    return false;
}

int MovementFormBase::runLineForm() {
    if (ui::GlobalRequest == ui::InsertRecord) {
        // Clearing comes first, as it would wipe the control number; that number is what puts the
        // new line in this movement's range.
        CONBANCO.buffer().clear();
        CON.CONTROL = MOV.CONTROL.get();
    }
    GLO.DIFERENCIAS = difference();
    const int r = lineForm();
    // A cancelled line gives its number back, but never below 1: 5 becomes 4, and 1 stays 1.
    if (r == ui::RequestCancelled) GLO.LINEA = std::max(1, GLO.LINEA - 1);
    return r;
}

}  // namespace clinora::core::banks
