// The account window's shared helpers, its customer's header, the
// Movimiento tab and the lists' popup menu.
#include <memory>
#include <string>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/dictionary/files/parameml.hpp"
#include "core/dictionary/files/procliml.hpp"
#include "core/dictionary/files/tempultdocumento.hpp"
#include "core/dictionary/files/vendedores.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/forms/parties/party_form.hpp"
#include "core/shared/amounts.hpp"
#include "core/shared/notify.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/clipped.hpp"
#include "platform/rt/date.hpp"
#include "platform/rt/runtime_error.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/browse.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/picklist.hpp"
#include "platform/ui/render.hpp"
#include "receivables/account/account.hpp"
#include "receivables/account/reprint.hpp"
#include "receivables/globals.hpp"
#include "receivables/windows/account_parts.hpp"
#include "receivables/windows/bind.hpp"
#include "receivables/windows/windows.hpp"
#include "reports/formats/formats.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::receivables::accounts {

using namespace core;
namespace key = ui::key;
namespace level = ui::level;
using detail::bindGlobal;
using detail::publishCustomer;
using detail::shown;
using rt::clipped;

namespace {

// Adapts SelecClientes, which answers through GlobalResponse, to a function returning its
// response, as ui::Pick is given in take(). The chosen customer is left in the PRO buffer.
int pickAccountCustomer() {
    SelecClientes();
    return int(ui::GlobalResponse);
}

}  // namespace

// The prompt is named after its entry without the leading question mark: "?GLO:FECHA" gets
// "?Prompt:GLO:FECHA". The entry is what is returned, so callers chain their settings onto it and
// not onto the prompt.
ui::ControlRef field(ui::Window& w, const char* prompt, const std::string& name, const char* picture, int parent) {
    w.prompt("?Prompt:" + name.substr(1), prompt, parent);
    return w.entry(name, picture, parent);
}

void display(ui::Window& w, const char* prompt, const std::string& name, const char* picture, int parent,
             std::function<std::string()> value) {
    w.prompt("?Prompt:" + name.substr(1), prompt, parent);
    w.string(name, parent).picture(picture).use(shown(std::move(value)));
}

// Finds the party by type 1 and code, and leaves the record in PRO, where the header, the credit
// limit check and customersSalesperson read it. The buffer is cleared first so nothing of the
// previous customer is carried into the lookup.
bool readCustomer(const std::string& code) {
    PROCLIML.buffer().clear();
    PRO.TIPREG = 1;
    PRO.CODIGO = code;
    return PROCLIML.file().get(PRO.KEYPRO01) == 0;
}

// Leaving the list without a choice keeps target as it was.
void pickSalesperson(std::string& target) {
    if (ui::Pick(SeleccVendedores) == ui::RequestCompleted) target = clipped(VEN.CODVEN.get());
}

// Relies on the customer already being in PRO. A code that is not in the salespersons' file gives
// an empty string, so it is not proposed.
std::string customersSalesperson() {
    VENDEDORES.buffer().clear();
    VEN.CODVEN = PRO.CODVEN.get();
    return VENDEDORES.file().get(VEN.KEYVEN01) == 0 ? clipped(VEN.CODVEN.get()) : std::string();
}

namespace {

// What the station's last document of `code` is called when it cannot be printed.
std::string lastDocumentName(int code) {
    // Code 9 falls under the default, together with any code other than 7 and 8.
    switch (code) {
    case 7: return "una nota de débito emitida";
    case 8: return "un recibo de caja emitido";
    default: return "una nota de crédito emitida";
    }
}

}  // namespace

// Two lookups lead to the document: the code finds the station's last CONTROL in ULT, and that
// CONTROL finds the record in CPDOCUML. Each can fail, and each has its own warning. Only then is
// the customer published and something printed.
void reprintLast(const std::string& customer, int code, const char* format) {
    data::RecordFile& f = TEMPULTDOCUMENTO.file();
    TEMPULTDOCUMENTO.buffer().clear();
    // The key field takes one byte, so codes must lie between 0 and 255.
    ULT.CODDOC = std::uint8_t(code);
    // Nothing to print is told, not passed over in silence.
    if (f.get(ULT.KEYULT01) || clipped(ULT.CONTROL.get()).empty()) {
        // Reached when there is no entry for the code, and also when the entry exists with a blank
        // CONTROL.
        ui::Warn("No hay " + lastDocumentName(code) + " en esta estación para reimprimir.");
        return;
    }
    CPDOCUML.buffer().clear();
    CPD.CONTROL = ULT.CONTROL.get();
    if (CPDOCUML.file().get(CPD.KEYCPD01)) {
        ui::Warn("No se puede reimprimir: el documento " + clipped(ULT.CONTROL.get()) +
                 " ya no está en el archivo de documentos.");
        return;
    }
    publishCustomer(customer);
    // A receipt prints its own means, and a credit note its own format and
    // figures, not those of whatever printed last.
    if (code == 8 && reprintReceipt()) return;
    // When the receipt or credit note routine answers false, printing goes on with the general
    // format below. Code 7 goes there directly.
    if (code == 9 && reprintDocument()) return;
    GLO.CONTROL = CPD.CONTROL.get();
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = reports::documentFormat(format);
    report::FRB.ReportEditAction = 0;
    reports::CallReportType("Formatos_Documentos");
}

// --- the customer's header ---

CustomerHeader::CustomerHeader(ui::Window& w) : w_(w) {
    const int g = w.group("?Cabecera", "");
    w.prompt("?Prompt:CODIGO", "&Cliente:", g);
    code_ = w.entry("?GLO:CODIGO", "@s25", g)
                .use(bindGlobal(customer_))
                .tip("Indique el código del cliente.|[F2] para mostrar clientes disponibles.")
                .alert(key::F2)
                .alert(key::ESC)
                .alert(key::UP)
                .required()
                .requiredMark();
    newCustomer_ = w.button("?BUTTON38", "Nuevo", g).tip("Permite incluir un cliente");
    search_ = w.button("?BUTTON6", "...", g).tip("Muestra ventana con los clientes diponibles.");
    // The name is a copy made in taken(), while the representative and the address are read from
    // PRO when asked for. Reading another party into PRO therefore changes those two but not the
    // name.
    display(w, "Nombre:", "?LOC:NOMBRE", "@s40", g, [this] { return name_; });
    display(w, "Representante:", "?PRO:REPRESEN", "@s40", g, [] { return clipped(PRO.REPRESEN.get()); });
    display(w, "Dirección:", "?PRO:DIRECC1", "@s60", g,
            [] { return clipped(PRO.DIRECC1.get()) + " " + clipped(PRO.DIRECC2.get()); });
    // The delivery date of a due-date change, shown while one is asked.
    deliveryPrompt_ = w.prompt("?Prompt:NUEVAFECHA", "Fecha entrega:", g).hidden();
    delivery_ = w.entry("?LOC:NUEVAFECHA", "@d06b", g).use(deliveryValue_).hidden();
}

// The record buffers are emptied along with the header's own values, because parts of the window
// read CPD and PRO directly and would go on showing the previous customer.
void CustomerHeader::clear() {
    hideDelivery();
    CPDOCUML.buffer().clear();
    PROCLIML.buffer().clear();
    customer_ = "";
    name_.clear();
    credit_ = false;
}

// With pick false the typed code is tried first, and the customer list opens if it is blank or not
// on file; with pick true the list opens at once. True means a customer is loaded in PRO and the
// header; on false the cursor is back on the code.
bool CustomerHeader::take(bool pick) {
    // The reserved party's code is no customer: it empties the code and waits there.
    if (!pick && clipped(customer_.str()) == parties::kReservedCode) {
        customer_ = "";
        w_.select(code_);
        return false;
    }
    if (!pick && !rt::clip(customer_.str()).empty() && readCustomer(customer_.str())) return taken();
    ui::GlobalRequest = ui::SelectRecord;
    if (ui::Pick(pickAccountCustomer) != ui::RequestCompleted) {
        w_.select(code_);
        return false;
    }
    customer_ = PRO.CODIGO.get();  // the list leaves its choice in PRO
    // The choice is read again by its key, so the header works from a freshly read record and not
    // from whatever the list left in the buffer. If the read fails, nothing is taken.
    if (!readCustomer(customer_.str())) {
        w_.select(code_);
        return false;
    }
    return taken();
}

// Expects the customer in PRO. The code is copied back from the record, so the stored form
// replaces what was typed, and any nonzero PERCREDITO counts as credit.
bool CustomerHeader::taken() {
    customer_ = PRO.CODIGO.get();
    name_ = clipped(PRO.NOMBRE.get());
    credit_ = PRO.PERCREDITO != 0;
    RGLO.TOTALANTICIPO = PRO.ANTICIPOS.get();
    return true;
}

bool CustomerHeader::add() {
    w_.update(code_);
    ui::clearKeyAliases();
    customer_ = "";
    // The customer form proposes the code in GLO:CODIGO (none) and answers the stored one there.
    GLO.CODIGO = "";
    ui::GlobalRequest = ui::InsertRecord;
    // CARGACLIRAP chooses the form: 0 the full one, 1 the express one. For other values no form
    // opens and the response is set to cancelled, since one left by an earlier window could
    // otherwise pass for a completed insert.
    if (DCT.CARGACLIRAP == 0)
        Clientes_CxC_Frm();
    else if (DCT.CARGACLIRAP == 1)
        Clientes_CxC_EXPRESS_Frm();
    else
        ui::GlobalResponse = ui::RequestCancelled;
    // A code typed into a form that was then left stores nothing: it is no customer to load.
    if (ui::GlobalResponse == ui::RequestCompleted && !rt::blank(GLO.CODIGO.str())) {
        customer_ = GLO.CODIGO.str();
        // The new customer is loaded the same way as a typed code, so the header is filled in one
        // place only.
        return take(false);
    }
    // Back at the entry, which starts the window afresh.
    customer_ = "";
    w_.display();
    w_.select(code_);
    return false;
}

void CustomerHeader::setEnabled(bool on) {
    w_.setEnabled(code_, on);
    w_.setEnabled(search_, on);
    w_.setEnabled(newCustomer_, on);
}

void CustomerHeader::askDelivery() {
    // Zero stands for no date in changeDue, so a date from an earlier request cannot be used again
    // by accident.
    deliveryValue_ = 0;
    w_.unhide(deliveryPrompt_);
    w_.unhide(delivery_);
    w_.select(delivery_);
}

void CustomerHeader::hideDelivery() {
    w_.hide(deliveryPrompt_);
    w_.hide(delivery_);
}

// --- Movimiento ---

MovementsTab::MovementsTab(ui::BrowseWindow& host, int sheet, CustomerHeader& header) : host_(host), header_(header) {
    ui::Window& w = host.window;
    tab_ = w.tab("?Tab:Movimiento", "&Movimiento", sheet);
    const int list = w.list("?LIST:2", tab_).alert(key::ESC).alert(key::MOUSE_RIGHT);
    // The browse reads CPDOCUML through its shared record buffer. Plain fields come straight from
    // CPD; the kind, number, debit and credit columns come from row_, which is worked out for each
    // record.
    movements_ = std::make_unique<ui::BrowseClass>(host, list, CPDOCUML.access());
    using F = CPDOCUML_Record::F;
    // Columns narrower than the fields so the list fits the window; a
    // cell shows its whole text all the same.
    movements_->AddColumn("Documento", "@s11", [this] { return row_.kind; })
        .AddColumn("Número", "@s14", [this] { return row_.number; })
        .AddField(CPD, F::COM_FISCAL, "Com.Fiscal", "@n08b")
        .AddField(CPD, F::FECEMIS, "Emis", "@d05")
        .AddField(CPD, F::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, F::DESCRIP1, "Descripción", "@s28")
        .AddField(CPD, F::ODC, "ODC", "@s10")
        .AddColumn("Débito", "@n13.2b", [this] { return row_.debit.toString(2); })
        .AddColumn("Crédito", "@n(15.2)b", [this] { return row_.credit.toString(2); });
    // The range fixes the key's leading parts, first "1" and then the customer. The customer is
    // asked for through a callback, so after a change of customer the list only needs a reset, not
    // a new range.
    const int order = movements_->AddSortOrder(CPD.KEYCPD02);
    movements_->AddRange(order, "1");
    movements_->AddRange(order, [this] { return header_.customer(); });
    movements_->AddLocator(order, ui::LocatorKind::Step);  // on the document a row belongs to
    // Applied on top of the range: documents whose type does not belong among the movements are
    // left out.
    movements_->SetFilter("CXC", [] { return isListedInMovements(clipped(CPD.TIPTRAN.get())); });
    // One row_ serves all the computed columns and StyleRow, so it must be filled from the CPD
    // buffer before they are read for that record.
    movements_->OnQueueRecord = [this] { row_ = movementRow(); };
    movements_->StyleRow = [this] {
        ui::RowStyle s;
        // Icon 0 leaves the row without one, 1 gives DocCxC.ico and any other value DocCxC1.ico.
        if (row_.icon) s.icon = row_.icon == 1 ? "DocCxC.ico" : "DocCxC1.ico";
        return s;
    };
    movements_->ItemsPerPage = 10;
    // The four buttons start hidden; showPrints reveals the two for printing, and allow the other
    // two.
    print_ = w.button("?BUTTON21", "&Imp.Edo.Cta.", tab_).tip("Imprimir el Estado de Cuenta del Cliente.").hidden();
    reprint_ = w.button("?BUTTON37", "&Reimpresión", tab_).tip("Reimpresión de Documentos").hidden();
    dueChange_ = w.button("?BUTTON33", "Cambiar Vcto.", tab_).hidden();
    change_ = w.button("?CHANGE", "&Modificar", tab_).hidden();
    // The totals side by side, each caption over its amount.
    const int totals = w.group("?Totales", "", tab_);
    const std::pair<const char*, std::function<std::string()>> sums[] = {
        {"Débitos:", [this] { return totals_.debits.toString(2); }},
        {"Créditos:", [this] { return totals_.credits.toString(2); }},
        {"Saldo movimiento:", [this] { return totals_.balance().toString(2); }},
        {"Anticipos:", [this] { return totals_.advances.toString(2); }},
        {"Saldo cliente:", [this] { return totals_.customerBalance().toString(2); }},
    };
    // Runs parallel to sums: the same index gives a total's control name here and its caption and
    // value there, so both must keep the same order and the length of five used by the loop.
    const char* names[] = {"?LOC:TOTDEB", "?LOC:TOTRE", "?LOC:TOTSAL", "?LOC:TOTANTI", "?LOC:SALDOCLI"};
    for (int i = 0; i < 5; ++i) {
        // Adding 1 to the name skips its question mark, so "?LOC:TOTDEB" gives the prompt
        // "?Prompt:LOC:TOTDEB".
        w.prompt(std::string("?Prompt:") + (names[i] + 1), sums[i].first, totals).hint(i + 1, 1);
        w.string(names[i], totals).picture(kTotals).hint(i + 1, 2).use(shown(sums[i].second));
    }
}

void MovementsTab::clear() { totals_ = MovementTotals{}; }

void MovementsTab::recount() {
    ui::BusyWhile busy;  // every movement of the customer, not the page
    totals_ = movementTotals(header_.customer());
}

// For changes that can move amounts: totals first, then the list from its top. resetList reloads
// the list alone and leaves the totals as last counted.
void MovementsTab::refresh() {
    recount();
    movements_->ResetFromTop();
}

void MovementsTab::resetList() { movements_->ResetFromTop(); }

void MovementsTab::allow(bool dueChange, bool change) {
    host_.window.setVisible(dueChange_, dueChange);
    host_.window.setVisible(change_, change);
}

void MovementsTab::showPrints(bool on) {
    host_.window.setVisible(print_, on);
    host_.window.setVisible(reprint_, on);
}

// Loads the highlighted row's document into CPD, which the callers then read. With no row selected
// UpdateBuffer is not called and the answer is false, so callers must not use CPD after it.
bool MovementsTab::rowDocument() { return movements_->Selected() != 0 && movements_->UpdateBuffer(true); }

int MovementsTab::accepted(int f) {
    if (f == print_) return statement();
    if (f == reprint_) {
        if (rowDocument()) {
            publishCustomer(header_.customer());
            reprintDocument();
        }
        return level::Notify;
    }
    if (f == dueChange_) return startDueChange();
    if (f == change_) return changeDescription();
    // The delivery date entry sits in the header but is handled here, since accepting it completes
    // the change begun by startDueChange.
    if (f == header_.delivery()) return changeDue();
    return -1;
}

int MovementsTab::statement() {
    publishCustomer(header_.customer());
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = reports::documentFormat("edocuentacxc");
    report::FRB.ReportEditAction = 0;
    reports::CallReportType("Formatos_Documentos");
    return level::Notify;
}

// Only a highlighted invoice, type FAC, with a balance and a number of due days goes on to the
// delivery date. Other document types are passed over without a message, while a missing balance
// or missing days is told.
int MovementsTab::startDueChange() {
    if (!rowDocument() || clipped(CPD.TIPTRAN.get()) != "FAC") return level::Notify;
    if (CPD.MONTOSAL.get().isZero()) {
        ui::Warn("La factura seleccionada no posee saldo.");
    } else if (CPD.DIASVEN.get() == 0) {
        ui::Warn("La factura seleccionada no tiene dias de vencimiento.");
    } else {
        // Kept because the CPD buffer may hold another record by the time the date is entered;
        // changeDue finds the invoice again by this value.
        dueControl_ = CPD.CONTROL.get();
        header_.askDelivery();
    }
    return level::Notify;
}

// The second half of the due date change. Nothing is written if the question is declined or the
// date is zero, yet in every case the entry is hidden, the list refreshed and the focus returned
// to it.
int MovementsTab::changeDue() {
    if (ui::Confirm("Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?") &&
        header_.deliveryDate() != 0) {
        const int delivered = header_.deliveryDate();
        // The invoice is read afresh by the CONTROL kept earlier, so the put writes back this
        // record and not the one last loaded by the list.
        CPDOCUML.buffer().clear();
        CPD.CONTROL = dueControl_;
        if (CPDOCUML.file().get(CPD.KEYCPD01) == 0) {
            // The term runs from delivery: delivered on 15 March with 30 days, the invoice falls
            // due on 14 April.
            CPD.FECVENC = delivered + CPD.DIASVEN.get();
            // FECVENCS is the same due date as digits. It is derived after FECVENC is set, and the
            // two must be changed together.
            CPD.FECVENCS = dateDigits(CPD.FECVENC.get());
            CPD.FECHAENTREGA = delivered;
            // A nonzero result is a failed write, which is shown; subscribers are notified only
            // once the new date is stored.
            if (CPDOCUML.file().put())
                ui::ShowError("Error modificando factura " + rt::errorText());
            else
                notifySubscribers(71, "Notificación de cambio fecha de vencimiento",
                                  "Se cambió la fecha de vencimiento de la factura " + clipped(CPD.NUMREF.get()) +
                                      ", código cliente " + clipped(CPD.CODIGO.get()) +
                                      " nueva fecha de vencimiento, " + rt::formatDate(CPD.FECVENC.get(), "@d06b") +
                                      ". ");
        }
    }
    header_.hideDelivery();
    refresh();
    host_.Select(list());
    return level::Notify;
}

int MovementsTab::changeDescription() {
    if (!rowDocument()) return level::Notify;
    ui::GlobalRequest = ui::ChangeRecord;
    CambiaDescripcionCxC_FRM();
    // This refreshes the browse only, unlike refresh(), which would also recount the totals and go
    // back to the top.
    movements_->Refresh();
    host_.Select(list());
    return level::Notify;
}

int MovementsTab::secondCurrency() {
    // CONVBC works on text, so the amount goes in with two decimals and its answer is trimmed and
    // parsed. An answer that is not a number counts as zero.
    auto convert = [](const Decimal& d) {
        bool ok = false;
        const Decimal v = Decimal::parse(std::string(rt::trim(CONVBC(d.toString(2)))), &ok);
        return ok ? v : Decimal(0);
    };
    // The five figures are placed in RGLO before the window that follows is opened. Each is
    // converted on its own, balances included, so a converted balance can differ by rounding from
    // the difference of the converted debits and credits. They are as current as the last recount.
    RGLO.TOTDEBBC = convert(totals_.debits);
    RGLO.TOTREBC = convert(totals_.credits);
    RGLO.TOTSALBC = convert(totals_.balance());
    RGLO.TOTANTIBC = convert(totals_.advances);
    RGLO.SALDOCLIBC = convert(totals_.customerBalance());
    Saldos_CXC_BC();
    return level::Notify;
}

// --- the lists' popup menu ---

ListPopup::ListPopup(ui::Window& w) : w_(w) {
    popup_ = w.menu("?Popup", "").hidden().popup().id();
    detail_ = w.menuItem("?Popup:1", "Ver Detalle Factura", popup_).id();
    mark_ = w.menuItem("?Popup:2", "&Modificar", popup_).id();
}

// One popup serves both kinds of list: the movements get the invoice detail, another list gets the
// change item. The list is remembered for hide().
void ListPopup::show(int list, bool movements) {
    list_ = list;
    w_.setVisible(detail_, movements);
    w_.setVisible(mark_, !movements);
    w_.unhide(popup_);
}

// Returns the list the popup was last shown for, so the caller knows which one the menu choice
// concerns.
int ListPopup::hide() {
    w_.hide(popup_);
    return list_;
}

}  // namespace clinora::receivables::accounts
