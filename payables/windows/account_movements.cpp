// The movements tab of the supplier's account window, and the window of its
// totals in the second currency.
#include "payables/windows/account_movements.hpp"

#include <iterator>
#include <string>
#include <utility>

#include "core/dictionary/files/cpdocuml.hpp"
#include "core/forms/global_binding.hpp"
#include "core/forms/parties/parties.hpp"
#include "core/shared/amounts.hpp"
#include "payables/globals.hpp"
#include "payables/payables.hpp"
#include "payables/windows/keyed_party.hpp"
#include "platform/report/kit.hpp"
#include "platform/rt/text.hpp"
#include "platform/ui/events.hpp"
#include "platform/ui/form.hpp"
#include "platform/ui/keys.hpp"
#include "platform/ui/message.hpp"
#include "platform/ui/render.hpp"
#include "platform/ui/window_manager.hpp"
#include "reports/framework/dispatch.hpp"

namespace clinora::payables {

using namespace core;

// Lists a supplier's documents with the account's totals, and runs the actions offered on the
// highlighted one. refresh is the common path: it reads the totals, derives the movement and the
// balance from them, and resets the list. Actions on a row first call UpdateBuffer, then read the
// record through CPD. The change of a due date spans two calls, startDueChange to open the entry
// and finishDueChange to confirm and store. The second-currency window computes nothing itself: it
// shows the PGLO fields that showSecondCurrency fills just before opening it.
void Saldos_CXP_BC() {
    ui::WindowManager m("Saldos_CXP_BC");
    ui::Window& w = m.window;
    w.props().title = "Saldos otra moneda";
    w.prompt("?Prompt:Saldos", "Saldos en " + std::string(rt::clip(DCT.NOMBREMONEDA.str())));
    const std::pair<const char*, Dec17_2*> rows[] = {{"?LOC:TOTDEBBC", &PGLO.TOTDEBBC},
                                                     {"?LOC:TOTREBC", &PGLO.TOTREBC},
                                                     {"?LOC:TOTSALBC", &PGLO.TOTSALBC},
                                                     {"?LOC:TOTANTIBC", &PGLO.TOTANTIBC},
                                                     {"?LOC:SALDOCLIBC", &PGLO.SALDOCLIBC}};
    const char* captions[] = {"Débito:", "Crédito:", "Saldo movimiento:", "Anticipos:", "Saldo proveedor:"};
    // Rows and captions are matched by position, so an amount added to one array needs its caption
    // at the same place in the other.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        w.prompt(std::string("?Prompt:") + (rows[i].first + 1), captions[i]);
        // The pointer is copied into the binding below, which therefore reads the global's current
        // value and does not depend on this loop's variables. Its setter ignores the text, since
        // the amount is only displayed.
        Dec17_2* value = rows[i].second;
        w.string(rows[i].first)
            .picture("@n(16.2)")
            .use(ui::bindWith([value] { return value->get().toString(2); }, [](const std::string&) { return true; }));
    }
    m.CancelControl = w.button("?Salir", "&Salir");
    m.Run();
}

namespace accounts {

using D = CPDOCUML_Record::F;

namespace {

// An amount in the second currency; 0 when the conversion fails.
Decimal inSecondCurrency(const Decimal& d) {
    bool ok = false;
    // The conversion works on text: the amount goes out with two decimals, and the answer is
    // trimmed before it is parsed.
    const Decimal v = Decimal::parse(std::string(rt::trim(CONVBC(d.toString(2)))), &ok);
    return ok ? v : Decimal(0);
}

}  // namespace

void MovementsTab::declare(int sheet) {
    ui::Window& w = w_;
    tab_ = w.tab("?TAB5", "&Movimiento", sheet);
    list_ = w.list("?Browse:1", tab_);
    w.ref(list_).alert(ui::key::ESC);
    menu_.declare(w, list_, "?PopupMovimiento", "Ver Detalle Factura");
    // The totals side by side, each caption over its amount.
    const int sums = w.group("?Totales", "", tab_);
    total(w, sums, "?LOC:TOTDEB", "Débito:", totals_.debit, 1);
    total(w, sums, "?LOC:TOTRE", "Crédito:", totals_.credit, 2);
    total(w, sums, "?LOC:TOTANTI", "Anticipos:", totals_.advances, 3);
    total(w, sums, "?LOC:TOTSAL", "Saldo movimiento:", movement_, 4);
    total(w, sums, "?LOC:SALDOCLI", "Saldo proveedor:", balance_, 5);
    statement_ = w.button("?ImpEdoCta", "&Imp.Edo.Cta.", tab_).tip("Imprimir el Estado de Cuenta del Proveedor.");
    reprint_ = w.button("?Reimpresion", "&Reimpresión", tab_);
    dueButton_ = w.button("?Vencimiento", "Vencimiento", tab_);
    duePrompt_ = w.prompt("?Prompt:LOC:NUEVAFECHA", "Fecha entrega:", tab_);
    dueEntry_ = w.entry("?LOC:NUEVAFECHA", "@d06b", tab_).use(newDate_);
    w.ref(dueEntry_).alert(ui::key::ENTER);
    modify_ = w.button("?Modificar", "&Modificar", tab_);

    browse_ = std::make_unique<ui::BrowseClass>(host_, list_, CPDOCUML.access());
    auto& m = *browse_;
    // The columns given as lambdas read row_, which holds one record at a time and is filled by
    // OnQueueRecord below. Without that hook they would not follow the record being queued.
    m.AddColumn("Documento", "@s12", [this] { return row_.kind; })
        .AddColumn("Número", "@s10", [this] { return row_.number; })
        .AddField(CPD, D::FECEMIS, "Registro", "@d05")
        .AddField(CPD, D::FECVENC, "Vencimiento", "@d05")
        .AddField(CPD, D::DESCRIP1, "Descripción", "@s40")
        .AddColumn("Débito", "@n13.2B", [this] { return row_.debit.toString(); })
        .AddColumn("Crédito", "@n(13.2)B", [this] { return row_.credit.toString(); })
        .AddHidden(CPD, D::CONTROL)
        .AddHidden(CPD, D::TIPTRAN);
    const int order = m.AddSortOrder(CPD.KEYCPD02);
    m.AddRange(order, "0");
    // The supplier's code is given as a function, so the range can follow the supplier chosen in
    // the header after the list was declared.
    m.AddRange(order, [this] { return account_.supplier().code; });
    m.AddLocator(order, ui::LocatorKind::Step);  // on the document a row belongs to
    // The filter is given twice, as a function and as an expression. A change in the kinds of
    // document listed has to be made in both.
    m.SetFilter(
        "MOVIMIENTO", [] { return listedInMovements(CPD.TIPTRAN.get()); },
        "(CPD:TIPTRAN <> 'DEVxFAC' and CPD:TIPTRAN <> 'N/E' and CPD:TIPTRAN <> 'PED' and "
        "CPD:TIPTRAN <> 'DEVxN/E' and CPD:TIPTRAN <> 'SOL' )");
    m.OnQueueRecord = [this] { row_ = movementRow(); };
    // Icon values other than 1 and 2 leave the row without an image.
    m.StyleRow = [this] {
        ui::RowStyle s;
        if (row_.icon == 1) s.icon = "~..\\imagenes\\DocCxP.ico";
        if (row_.icon == 2) s.icon = "~..\\imagenes\\DocCxP1.ico";
        return s;
    };
}

void MovementsTab::allow(bool dueDate, bool description) {
    w_.setVisible(dueButton_, dueDate);
    w_.setVisible(modify_, description);
}

void MovementsTab::clear() {
    newDate_ = 0;
    w_.hide(duePrompt_);
    w_.hide(dueEntry_);
    CPDOCUML.buffer().clear();
    w_.hide(statement_);
    movement_ = balance_ = Decimal(0);
    browse_->ResetFromTop();
}

void MovementsTab::opened() {
    refresh();
    w_.select(list_);
}

void MovementsTab::refresh() {
    {
        ui::BusyWhile busy;  // every movement of the supplier, not the page
        // With no supplier loaded the totals become an empty AccountTotals, so the amounts of the
        // previous supplier do not stay on screen.
        totals_ = account_.supplierLoaded() ? accountTotals(account_.supplier().code) : AccountTotals{};
    }
    movement_ = totals_.movement();
    balance_ = totals_.balance();
    browse_->ResetFromTop();
    w_.display();
}

// The menu's item opens the detail without testing the row again, because showMenu unhides the
// menu only after loading a highlighted FAC.
bool MovementsTab::accepted(int f) {
    if (f == dueButton_)
        startDueChange();
    else if (f == statement_)
        printStatement();
    else if (f == modify_)
        changeDescription();
    else if (f == reprint_)
        reprint();
    else if (f == menu_.item)
        w_.hide(menu_.menu), VerdetalleFac(), w_.select(list_);
    else
        return false;
    return true;
}

// The supplier's statement in the station's statement format, which reads
// the supplier in the globals, as a reprint's format does.
void MovementsTab::printStatement() {
    publishParty(account_.supplier());
    report::FRB.ReportSearchPath = "";
    report::FRB.ReportFileName = std::string(rt::clip(DCT.EDOCUENTACXP.str()));
    report::FRB.ReportEditAction = 0;
    reports::CallReportType("Formatos_Documentos");
    w_.select(list_);
}

void MovementsTab::reprint() {
    // The count is tested first, so UpdateBuffer is not called on an empty list. CPD is read only
    // once the row has been loaded.
    if (browse_->Records() > 0 && browse_->UpdateBuffer(true)) {
        publishParty(account_.supplier());
        offerDocumentPrint(CPD.TIPTRAN.get(), CPD.CONTROL.get(), false);
    }
    w_.select(list_);
}

void MovementsTab::showSecondCurrency() {
    // The five globals must be set before the window opens, as it reads them directly. An amount
    // that fails to convert appears there as 0.00.
    PGLO.TOTDEBBC = inSecondCurrency(totals_.debit);
    PGLO.TOTREBC = inSecondCurrency(totals_.credit);
    PGLO.TOTSALBC = inSecondCurrency(movement_);
    PGLO.TOTANTIBC = inSecondCurrency(totals_.advances);
    PGLO.SALDOCLIBC = inSecondCurrency(balance_);
    Saldos_CXP_BC();
    w_.select(list_);
}

void MovementsTab::startDueChange() {
    if (browse_->Records() == 0 || !browse_->UpdateBuffer(true) || CPD.TIPTRAN.get() != "FAC")
        return void(w_.select(list_));
    // The stored invoice, not the row: another station may have paid it meanwhile.
    if (CPDOCUML.file().get(CPD.KEYCPD01) != 0) return void(w_.select(list_));
    // The balance and the days are tested on the record just read from the file, so an invoice
    // paid since the list was drawn is refused here.
    if (CPD.MONTOSAL.get().isZero()) return ui::Warn("La factura seleccionada no posee saldo."), void(w_.select(list_));
    if (CPD.DIASVEN.get() == 0)
        return ui::Warn("La factura seleccionada no tiene dias de vencimiento."), void(w_.select(list_));
    // The control number is kept apart from the record buffer, which may hold another document by
    // the time the date is confirmed. finishDueChange works from this copy.
    dueControl_ = CPD.CONTROL.get();
    newDate_ = 0;
    w_.unhide(duePrompt_);
    w_.unhide(dueEntry_);
    w_.display();
    w_.select(dueEntry_);
}

// The "&Modificar" button: the description form on the highlighted document.
void MovementsTab::changeDescription() {
    if (browse_->Records() == 0 || !browse_->UpdateBuffer(true)) return void(w_.select(list_));
    // The request is set before the form is called, so that it opens to change the record and not
    // in whatever mode was left there.
    ui::GlobalRequest = ui::ChangeRecord;
    CambiaDescripcionCxP_FRM();
    refresh();
    w_.select(list_);
}

void MovementsTab::finishDueChange() {
    if (ui::Confirm("Esta ud. seguro de cambiar la fecha de vencimiento, en base a la fecha de entrega?")) {
        // changeDueDate runs only when the entry's text is taken into newDate_. The refresh that
        // follows runs in either case, and also after a failed change.
        if (w_.update(dueEntry_)) core::showFailure(changeDueDate({dueControl_, newDate_}));
        refresh();
    }
    // The entry closes whether the change was stored, failed or was declined. Another attempt
    // starts again from startDueChange, which sets the date back to 0.
    w_.hide(duePrompt_);
    w_.hide(dueEntry_);
    w_.select(list_);
}

void MovementsTab::showMenu(int list) {
    // The order of the tests matters: the kind is read from CPD only after UpdateBuffer has loaded
    // the row. A failed test leaves the menu as it was.
    if (list != list_ || !account_.supplierLoaded() || browse_->Records() == 0 || !browse_->UpdateBuffer(true) ||
        CPD.TIPTRAN.get() != "FAC")
        return;
    w_.unhide(menu_.menu);
}

}  // namespace accounts
}  // namespace clinora::payables
